#ifndef VELTRANE_CLI_COMMANDLINE_H
#define VELTRANE_CLI_COMMANDLINE_H

// The whole of veltrane-cli: reads the command line, runs the command named
// there and returns the exit status (exitstatus.h). Results go to standard
// output or the files asked for, messages to standard error as
// "veltrane-cli: ...".
int RunCommandLine(int argc, char** argv);

#endif
