// The harnesses of the replay program (ReplayMain.cpp): each is compiled with its libFuzzer entry points
// renamed to SkyletFuzz_<name>_TestOneInput and SkyletFuzz_<name>_Initialize, and fuzz/CMakeLists.txt
// writes the table of them into the build folder.
#ifndef FUZZ_SUPPORT_REPLAYHARNESS_H
#define FUZZ_SUPPORT_REPLAYHARNESS_H

#include <cstddef>
#include <cstdint>

struct ReplayHarness
{
    const char* pcName;
    int (*pfnTestOneInput)(const uint8_t* data, size_t size);
    // Null when the harness has no initialisation (it is optional, as in libFuzzer).
    int (*pfnInitialize)(int* argc, char*** argv);
};

extern const ReplayHarness g_akReplayHarnesses[];
extern const size_t g_uiReplayHarnessCount;

#endif // FUZZ_SUPPORT_REPLAYHARNESS_H
