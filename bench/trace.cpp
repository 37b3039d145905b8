// What it costs that the log file gets each line as it is logged: one typical error line written to a
// file the way the file observer writes it, flushed (as now) and left in stdio's buffer (as before,
// out in blocks; the reference), and the whole way of one line through the trace into the file.
// Each case writes the same number of lines into a file of its own under the temporary folder
// (about 10 MB, removed afterwards); a 10^5-touch soak of the demo logs 2.4 MB.
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
const Qe_Char* const cpcMessage = "CGUIResourceFileHandler::Open: Could not find file 'Main.xml'.\n";
const Qe_Char* const cpcLine =
    "GUIResourceFileHandler(196): ERROR: CGUIResourceFileHandler::Open: Could not find file 'Main.xml'.\n";
const benchmark::IterationCount ciLines = 100000;

std::string ScratchFile(const char* pcName)
{
    return (std::filesystem::temp_directory_path() / (std::string("skylet_bench_") + pcName)).string();
}

void WriteLines(benchmark::State& rkState, bool bFlush, const char* pcName)
{
    const std::string kPath = ScratchFile(pcName);
    {
        Qe_PlatformFile kFile(kPath.c_str(), FS_WRITEACCESS);
        const Qe_UInt uiLength = static_cast<Qe_UInt>(std::strlen(cpcLine));
        for (auto _ : rkState)
        {
            kFile.Write8(reinterpret_cast<const Qe_UByte*>(cpcLine), uiLength);
            if (bFlush)
            {
                kFile.Flush();
            }
        }
    }
    std::remove(kPath.c_str());
    rkState.SetItemsProcessed(rkState.iterations());
}

// The reference: the line goes into stdio's buffer and out with the next full block.
void BM_FileLineBuffered(benchmark::State& rkState)
{
    WriteLines(rkState, false, "buffered.log");
}

// Each line handed to the system at once, as the file observer does now.
void BM_FileLineFlushed(benchmark::State& rkState)
{
    WriteLines(rkState, true, "flushed.log");
}

// The whole way of one error line: the trace's lock, the line assembled from prefix, message, source
// and line number, its 8-bit form, and the flushed file.
void BM_TraceLogLineToFile(benchmark::State& rkState)
{
    const std::string kPath = ScratchFile("trace.log");
    CGUITrace::DeleteInstance();
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.CreateFileTrace(kPath.c_str());
    const Qe_String kPrefix("ERROR: ");
    const Qe_String kMessage(cpcMessage);
    const Qe_String kSource("GUIResourceFileHandler");
    const Qe_String kLine("196");
    for (auto _ : rkState)
    {
        rkTrace.Log(kPrefix, kMessage, kSource, kLine);
    }
    CGUITrace::DeleteInstance();
    std::remove(kPath.c_str());
    rkState.SetItemsProcessed(rkState.iterations());
}

BENCHMARK(BM_FileLineBuffered)->Iterations(ciLines);
BENCHMARK(BM_FileLineFlushed)->Iterations(ciLines);
BENCHMARK(BM_TraceLogLineToFile)->Iterations(ciLines);
} // namespace

BENCHMARK_MAIN();
