#include "cli/commandline.h"
#include "translations/language.h"

int main(int argc, char** argv)
{
    UseLocaleLanguage();
    return RunCommandLine(argc, argv);
}
