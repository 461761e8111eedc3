#ifndef VELTRANE_FUZZ_CHECK_H
#define VELTRANE_FUZZ_CHECK_H

// A broken property ends the process with a message, so that libFuzzer keeps
// the input and the replay test fails. Independent of NDEBUG: the fuzz and
// replay builds are Release builds.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,     \
                         #condition);                                                 \
            std::abort();                                                             \
        }                                                                             \
    } while (false)

#endif
