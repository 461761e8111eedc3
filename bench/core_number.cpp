// The yardstick of veltrane-cli's start-up: a program linked to Qt Core
// alone that prints a number, as `veltrane-cli point` does. bench/startup.sh
// runs both side by side.

#include <QString>
#include <cstdio>

int main()
{
    std::puts(QString::number(288.78278, 'f', 7).toUtf8().constData());
    return 0;
}
