// Replays inputs through a fuzzing harness without libFuzzer: every regular file of the folders named on
// the command line (in name order; a missing folder is skipped) is read and handed to
// LLVMFuzzerTestOneInput once. A fault in the harness ends the program, so an ordinary test built with
// the sanitizers fails on any input that ever made a harness fail.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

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
    if (LLVMFuzzerInitialize != nullptr)
    {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    size_t uiInputs = 0;
    for (int i = 1; i < argc; ++i)
    {
        std::error_code kError;
        std::vector<std::filesystem::path> akFiles;
        for (const auto& rkEntry : std::filesystem::directory_iterator(argv[i], kError))
        {
            if (rkEntry.is_regular_file())
            {
                akFiles.push_back(rkEntry.path());
            }
        }
        if (kError)
        {
            std::printf("replay: %s skipped (%s)\n", argv[i], kError.message().c_str());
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
            LLVMFuzzerTestOneInput(pubData, aubInput.size());
            ++uiInputs;
        }
    }
    std::printf("replay: %zu inputs, no fault\n", uiInputs);
    return 0;
}
