#ifndef VELTRANE_CLI_EXITSTATUS_H
#define VELTRANE_CLI_EXITSTATUS_H

// The exit statuses of veltrane-cli.
enum ExitStatus : int {
    kExitComputed = 0,     // every value was computed
    kExitFaulted = 1,      // some point, case, cell or row faulted (each carries its
                           // error), or the command's one result did
    kExitUsage = 2,        // a usage error or input that cannot be read; nothing written
    kExitInterrupted = 130 // stopped by Ctrl+C (128 + SIGINT, as shells report it);
                           // nothing written
};

#endif
