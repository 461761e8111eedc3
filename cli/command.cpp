#include "cli/command.h"

#include <cstdio>

#include "cli/interruption.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"

void Tell(const std::string& message)
{
    std::fprintf(stderr, "veltrane-cli: %s\n", message.c_str());
}

Results::Results(const OutputOptions& options) : style_(options.Style()), file_(options.Path())
{
}

void Results::Finish(const PlotOption* plot, const std::function<Picture()>& picture,
                     OutputFile* extra)
{
    if (plot && plot->given())
        plot->Save(picture(), style_.separator);
    StopIfInterrupted();
    file_.Commit();
    if (extra)
        extra->Commit();
}
