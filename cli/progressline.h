#ifndef VELTRANE_CLI_PROGRESSLINE_H
#define VELTRANE_CLI_PROGRESSLINE_H

// The progress of long work on standard error: one line, rewritten in
// place, "veltrane-cli: сетка: 42 %". Shown only when standard error is a
// terminal and only once the work has run for a second, so that short runs,
// pipes and log files see nothing of it.

#include <chrono>
#include <cstddef>
#include <string>

class ProgressLine {
public:
    // what names the work: "сетка", "пакет".
    explicit ProgressLine(std::string what);
    // Clears the line if it was shown.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // done of total units are finished. Not thread-safe: one call at a time.
    void Update(std::size_t done, std::size_t total);

private:
    std::string what_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    int shown_ = -1; // the percentage on the line, -1 before it is shown
};

#endif
