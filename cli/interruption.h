#ifndef VELTRANE_CLI_INTERRUPTION_H
#define VELTRANE_CLI_INTERRUPTION_H

// Ctrl+C: instead of killing the program half-way through writing a file,
// SIGINT sets a flag that the long loops (grid columns, batch rows) look at;
// the command then stops, writes nothing and exits with kExitInterrupted.

#include <stdexcept>

#include "text/text.h"

// Installs the handler of SIGINT. Call once, before any work.
void CatchInterruption();

// Whether Ctrl+C has been pressed since. Safe from any thread.
bool Interrupted();

// Thrown by a command that saw Interrupted(), so that nothing gets committed.
class InterruptedError : public std::runtime_error {
public:
    InterruptedError() : std::runtime_error(Tr("cli", "прервано")) {}
};

// Throws InterruptedError when Interrupted().
void StopIfInterrupted();

#endif
