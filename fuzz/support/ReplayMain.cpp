// Replays inputs through the fuzzing harnesses without libFuzzer. One program holds every harness:
//
//   fuzz_replay NAME FOLDER...
//
// hands every regular file of the folders (in name order; a missing folder is skipped) once to the
// harness NAME (fuzz/NAME_fuzzer.cpp). A fault in the harness ends the program, so an ordinary test
// built with the sanitizers fails on any input that ever made a harness fail.
//
// Every harness is compiled once for all of them (one program to link instead of one per harness); only
// the chosen one runs, and the harnesses keep their state in function-local statics, so the others cost
// nothing at run time.
#include "fuzz/support/ReplayHarness.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// The fuzzers' bound on a single allocation (-malloc_limit_mb in .ci/fuzz; keep the two equal): under
// AddressSanitizer a larger request ends the program, so that an input which made a decoder ask for the
// memory a header declares fails its replay as it failed the fuzzer, even when the request would have
// been served. Without the sanitizer this has no effect.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=40";
}

int main(int argc, char** argv)
{
    const ReplayHarness* pkHarness = nullptr;
    if (argc >= 2)
    {
        for (size_t i = 0; i < g_uiReplayHarnessCount; ++i)
        {
            if (std::strcmp(g_akReplayHarnesses[i].pcName, argv[1]) == 0)
            {
                pkHarness = &g_akReplayHarnesses[i];
            }
        }
    }
    if (pkHarness == nullptr)
    {
        std::printf("usage: %s NAME FOLDER...\nNAME is one of:", argc > 0 ? argv[0] : "fuzz_replay");
        for (size_t i = 0; i < g_uiReplayHarnessCount; ++i)
        {
            std::printf(" %s", g_akReplayHarnesses[i].pcName);
        }
        std::printf("\n");
        return 2;
    }
    // The harness sees the command line a fuzzer of its own would: the program, then the folders.
    std::vector<char*> apcArgs(argv, argv + argc);
    apcArgs.erase(apcArgs.begin() + 1);
    int iArgs = static_cast<int>(apcArgs.size());
    apcArgs.push_back(nullptr);
    char** ppcArgs = apcArgs.data();
    if (pkHarness->pfnInitialize != nullptr)
    {
        pkHarness->pfnInitialize(&iArgs, &ppcArgs);
    }
    size_t uiInputs = 0;
    for (int i = 1; i < iArgs; ++i)
    {
        std::error_code kError;
        std::vector<std::filesystem::path> akFiles;
        for (const auto& rkEntry : std::filesystem::directory_iterator(ppcArgs[i], kError))
        {
            if (rkEntry.is_regular_file())
            {
                akFiles.push_back(rkEntry.path());
            }
        }
        if (kError)
        {
            std::printf("replay: %s skipped (%s)\n", ppcArgs[i], kError.message().c_str());
            continue;
        }
        std::sort(akFiles.begin(), akFiles.end());
        for (const std::filesystem::path& rkFile : akFiles)
        {
            std::ifstream kIn(rkFile, std::ios::binary);
            const std::vector<char> acBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
            if (!kIn.good() && !kIn.eof())
            {
                std::printf("replay: cannot read %s\n", rkFile.c_str());
                return 1;
            }
            // A copy of exactly the input's size, so that the address sanitizer sees every read past it.
            std::vector<uint8_t> aubInput(acBytes.begin(), acBytes.end());
            static const uint8_t cubEmpty = 0;
            const uint8_t* pubData = aubInput.empty() ? &cubEmpty : aubInput.data();
            std::printf("replay: %s\n", rkFile.c_str());
            std::fflush(stdout);
            pkHarness->pfnTestOneInput(pubData, aubInput.size());
            ++uiInputs;
        }
    }
    std::printf("replay: %zu inputs, no fault\n", uiInputs);
    return 0;
}
