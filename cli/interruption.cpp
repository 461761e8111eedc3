#include "cli/interruption.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so that the handler may set it.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int)
{
    interrupted.store(true);
}

} // namespace

void CatchInterruption()
{
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    // A write the signal lands in goes on; the command stops at its next look.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted()
{
    return interrupted.load(std::memory_order_relaxed);
}

void StopIfInterrupted()
{
    if (Interrupted())
        throw InterruptedError();
}
