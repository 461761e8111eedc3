#include "cli/progressline.h"

#include <cstdio>
#include <unistd.h>

ProgressLine::ProgressLine(std::string what)
    : what_(std::move(what)), terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now())
{
}

ProgressLine::~ProgressLine()
{
    if (shown_ >= 0) {
        // Back to the start of the line and erase it.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void ProgressLine::Update(std::size_t done, std::size_t total)
{
    if (!terminal_ || total == 0)
        return;
    if (shown_ < 0 && std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1))
        return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == shown_)
        return;
    shown_ = percent;
    std::fprintf(stderr, "\rveltrane-cli: %s: %d %%", what_.c_str(), percent);
    std::fflush(stderr);
}
