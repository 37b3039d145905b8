// Stream files and resource containers.
//
// Reading: a large dialog (thousands of objects, written with the XML writer, and the same values in the
// binary form) read value by value from a memory file, in MB/s and as a ratio against reading the same
// bytes with one Read8 per byte from the same kind of memory file; the peak heap the read takes. Writing:
// allocations per written number (none expected).
// Containers: Open (and Close) of an entry in containers of 10^2 to 10^5 entries against a binary search
// over a sorted vector of the same paths; the time to load one container.
// Texts: a dialog with a text of 20,000 entities against one with a plain text of the file's size.
#include "bench/BenchTiming.h"
#include "controls/containers/GUITabItem.h"
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"
#include "tests/core/RecordingGfxWrap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <time.h>
#include <string>
#include <vector>

// Heap accounting for the whole program: current and peak bytes, and the number of allocations.
namespace
{
std::atomic<size_t> g_uiHeapNow{0};
std::atomic<size_t> g_uiHeapPeak{0};
std::atomic<size_t> g_uiAllocations{0};

void* CountedAlloc(size_t uiSize)
{
    void* pv = std::malloc(uiSize + 16);
    if (pv == nullptr)
    {
        throw std::bad_alloc();
    }
    *static_cast<size_t*>(pv) = uiSize;
    const size_t uiNow = g_uiHeapNow.fetch_add(uiSize) + uiSize;
    size_t uiPeak = g_uiHeapPeak.load();
    while (uiNow > uiPeak && !g_uiHeapPeak.compare_exchange_weak(uiPeak, uiNow))
    {
    }
    ++g_uiAllocations;
    return static_cast<char*>(pv) + 16;
}

void CountedFree(void* pv)
{
    if (pv == nullptr)
    {
        return;
    }
    void* pvBase = static_cast<char*>(pv) - 16;
    g_uiHeapNow -= *static_cast<size_t*>(pvBase);
    std::free(pvBase);
}
} // namespace

void* operator new(size_t uiSize)
{
    return CountedAlloc(uiSize);
}
void* operator new[](size_t uiSize)
{
    return CountedAlloc(uiSize);
}
void operator delete(void* pv) noexcept
{
    CountedFree(pv);
}
void operator delete[](void* pv) noexcept
{
    CountedFree(pv);
}
void operator delete(void* pv, size_t) noexcept
{
    CountedFree(pv);
}
void operator delete[](void* pv, size_t) noexcept
{
    CountedFree(pv);
}

namespace
{
const int ciObjects = 4000;

// Mean CPU seconds of the calling thread for one run of fn, best of three rounds of about 50 ms: the
// machine may be shared, and the ratios should not depend on what else runs.
template <class F>
double CpuSecondsPerRun(F fn)
{
    auto Now = []
    {
        timespec kTime;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kTime);
        return static_cast<double>(kTime.tv_sec) + static_cast<double>(kTime.tv_nsec) * 1e-9;
    };
    fn();
    double dBest = 1e9;
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        int iRuns = 0;
        const double dStart = Now();
        double dElapsed = 0.0;
        do
        {
            fn();
            ++iRuns;
            dElapsed = Now() - dStart;
        } while (dElapsed < 0.05);
        dBest = std::min(dBest, dElapsed / iRuns);
    }
    return dBest;
}

// A dialog of ciObjects controls, each a marker, its class ID, a version and a dozen attributes.
struct Dialog
{
    std::vector<char> aXML;
    std::vector<char> aBinary;
};

void PutBinary32(std::vector<char>& rkOut, std::uint32_t uiValue)
{
    rkOut.push_back(static_cast<char>(uiValue >> 24));
    rkOut.push_back(static_cast<char>(uiValue >> 16));
    rkOut.push_back(static_cast<char>(uiValue >> 8));
    rkOut.push_back(static_cast<char>(uiValue));
}

void PutBinaryString(std::vector<char>& rkOut, const std::string& kText)
{
    rkOut.insert(rkOut.end(), kText.begin(), kText.end());
    rkOut.push_back(0);
    const size_t uiSize = kText.size() + 1;
    rkOut.insert(rkOut.end(), (4 - uiSize % 4) % 4, 0);
}

const Dialog& TheDialog()
{
    static Dialog kDialog;
    if (!kDialog.aXML.empty())
    {
        return kDialog;
    }
    std::vector<char> aBlock(64u << 20);
    Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(3);
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0xFF336699u;
        for (int i = 0; i < ciObjects; ++i)
        {
            kWriter.WriteCommentTag("GUIButton");
            kWriter.WriteInt(-3, "ControlClassID");
            kWriter.WriteInt(2, "ClassVersion");
            kWriter.WriteObjectID(static_cast<ObjectHandle_t>(i + 1), "ObjectID");
            kWriter.WriteFloat(static_cast<float>(i % 800), "XPos");
            kWriter.WriteFloat(static_cast<float>(i % 480), "YPos");
            kWriter.WriteFloat(120.0f, "Width");
            kWriter.WriteFloat(48.0f, "Height");
            kWriter.WriteBool(i % 3 == 0, "Invisible");
            kWriter.WriteBool(false, "Disabled");
            kWriter.WriteColor(kColor, "BackgroundColor");
            kWriter.WriteUInt(static_cast<Qe_UInt>(i * 7), "ImageNormal");
            kWriter.WriteString(Qe_String(("Button " + std::to_string(i) + " & more").c_str()), "Label");
            kWriter.WriteHex(0xFF00FF00u, "Flags");
            kWriter.WriteInt(i, "Reserved");
            kWriter.WriteCommentTag("/GUIButton");
        }
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
    }
    kDialog.aXML.assign(aBlock.begin(), aBlock.begin() + kFile.GetPosition());

    // The same values in the binary form: big-endian, 32-bit alignment.
    std::vector<char>& rkBin = kDialog.aBinary;
    PutBinary32(rkBin, 0x00020003u);
    for (int i = 0; i < ciObjects; ++i)
    {
        PutBinary32(rkBin, static_cast<std::uint32_t>(-3));
        PutBinary32(rkBin, 2);
        PutBinary32(rkBin, static_cast<std::uint32_t>(i + 1));
        float afFloats[4] = {static_cast<float>(i % 800), static_cast<float>(i % 480), 120.0f, 48.0f};
        for (float f : afFloats)
        {
            std::uint32_t uiBits;
            std::memcpy(&uiBits, &f, 4);
            PutBinary32(rkBin, uiBits);
        }
        PutBinary32(rkBin, i % 3 == 0 ? 1u : 0u);
        PutBinary32(rkBin, 0);
        PutBinary32(rkBin, 0);
        PutBinary32(rkBin, 0xFF336699u);
        PutBinary32(rkBin, static_cast<std::uint32_t>(i * 7));
        PutBinaryString(rkBin, "Button " + std::to_string(i) + " & more");
        PutBinary32(rkBin, 0xFF00FF00u);
        PutBinary32(rkBin, static_cast<std::uint32_t>(i));
    }
    return kDialog;
}

// Reads the whole dialog through the active reader; returns a checksum so that nothing is optimised away.
Qe_UInt ReadDialog(CGUIStreamReader& rkReader)
{
    Qe_UInt uiSum = 0;
    rkReader.DeleteCommentTag("Dialog");
    uiSum += static_cast<Qe_UInt>(rkReader.ReadStreamingFileHeader());
    for (int i = 0; i < ciObjects; ++i)
    {
        rkReader.DeleteCommentTag("");
        uiSum += static_cast<Qe_UInt>(rkReader.ReadInt("ControlClassID"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadInt("ClassVersion"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadObjectID("ObjectID"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadFloat("XPos"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadFloat("YPos"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadFloat("Width"));
        uiSum += static_cast<Qe_UInt>(rkReader.ReadFloat("Height"));
        uiSum += rkReader.ReadBool("Invisible") ? 1u : 0u;
        uiSum += rkReader.ReadBool("Disabled") ? 1u : 0u;
        uiSum += rkReader.ReadColor("BackgroundColor").uiColor;
        uiSum += rkReader.ReadUInt("ImageNormal");
        uiSum += rkReader.ReadString("Label").GetLength();
        uiSum += rkReader.ReadHex("Flags");
        uiSum += static_cast<Qe_UInt>(rkReader.ReadInt("Reserved"));
        rkReader.DeleteCommentTag("/GUIButton");
    }
    rkReader.DeleteCommentTag("/Dialog");
    return uiSum;
}

// The reference: every byte of the memory file fetched with its own Read8 call.
double SecondsRead8PerByte(const std::vector<char>& rkBytes)
{
    return CpuSecondsPerRun(
        [&]
        {
            Qe_MemoryFile kFile(const_cast<char*>(rkBytes.data()), static_cast<Qe_UInt>(rkBytes.size()),
                                FS_READACCESS);
            Qe_UByte ubByte = 0;
            Qe_UInt uiSum = 0;
            while (kFile.Read8(&ubByte, 1) == 1)
            {
                uiSum += ubByte;
            }
            benchmark::DoNotOptimize(uiSum);
        });
}

template <class Reader>
void ReadBenchmark(benchmark::State& rkState, const std::vector<char>& rkBytes)
{
    Reader kReader;
    auto fnRead = [&]
    {
        Qe_MemoryFile kFile(const_cast<char*>(rkBytes.data()), static_cast<Qe_UInt>(rkBytes.size()), FS_READACCESS);
        kReader.SetStreamingFile(&kFile);
        benchmark::DoNotOptimize(ReadDialog(kReader));
        kReader.ResetStreamingFile();
    };
    const double dReference = SecondsRead8PerByte(rkBytes);
    for (auto _ : rkState)
    {
        fnRead();
    }
    const double dSeconds = CpuSecondsPerRun(fnRead);
    const size_t uiBase = g_uiHeapNow.load();
    g_uiHeapPeak = uiBase;
    fnRead();
    rkState.counters["MB_per_s"] = static_cast<double>(rkBytes.size()) / dSeconds / 1e6;
    rkState.counters["Read8_MB_per_s"] = static_cast<double>(rkBytes.size()) / dReference / 1e6;
    rkState.counters["x_Read8"] = dReference / dSeconds;
    rkState.counters["peak_heap_bytes"] = static_cast<double>(g_uiHeapPeak.load() - uiBase);
    rkState.counters["file_bytes"] = static_cast<double>(rkBytes.size());
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations() * rkBytes.size()));
}

void BM_ReadDialogXML(benchmark::State& rkState)
{
    ReadBenchmark<CGUIStreamReaderXML>(rkState, TheDialog().aXML);
}
BENCHMARK(BM_ReadDialogXML)->Unit(benchmark::kMillisecond);

void BM_ReadDialogBinary(benchmark::State& rkState)
{
    ReadBenchmark<CGUIStreamReaderBinary>(rkState, TheDialog().aBinary);
}
BENCHMARK(BM_ReadDialogBinary)->Unit(benchmark::kMillisecond);

// Allocations per written number (int, float, hex, colour, bool).
void BM_WriteNumbers(benchmark::State& rkState)
{
    std::vector<char> aBlock(1u << 20);
    CGUIStreamWriterXML kWriter;
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0xFF102030u;
    size_t uiAllocations = 0;
    size_t uiWrites = 0;
    for (auto _ : rkState)
    {
        Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS);
        kWriter.SetStreamingFile(&kFile);
        const size_t uiBefore = g_uiAllocations.load();
        for (int i = 0; i < 1000; ++i)
        {
            kWriter.WriteInt(i, "Value");
            kWriter.WriteFloat(static_cast<float>(i) * 0.5f, "Float");
            kWriter.WriteHex(static_cast<Qe_UInt>(i), "Hex");
            kWriter.WriteColor(kColor, "Color");
            kWriter.WriteBool(i & 1, "Bool");
        }
        uiAllocations += g_uiAllocations.load() - uiBefore;
        uiWrites += 5000;
        kWriter.SetStreamingFile(nullptr);
    }
    rkState.counters["allocations_per_write"] = static_cast<double>(uiAllocations) / static_cast<double>(uiWrites);
    rkState.SetItemsProcessed(static_cast<int64_t>(uiWrites));
}
BENCHMARK(BM_WriteNumbers)->Unit(benchmark::kMicrosecond);

// A container of n entries with paths like the ones of a real GUI.
std::vector<std::string> ContainerPaths(int iCount)
{
    std::vector<std::string> akPaths;
    akPaths.reserve(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i)
    {
        char acPath[96];
        std::snprintf(acPath, sizeof(acPath), "images/dialog_%03d/button_%05d_pressed.png", i % 97, i);
        akPaths.push_back(acPath);
    }
    return akPaths;
}

std::vector<unsigned char> MakeContainer(const std::vector<std::string>& rkPaths)
{
    std::vector<unsigned char> aOut;
    auto Put = [&](std::uint32_t uiValue)
    {
        for (int iShift = 24; iShift >= 0; iShift -= 8)
        {
            aOut.push_back(static_cast<unsigned char>(uiValue >> iShift));
        }
    };
    Put(1);
    Put(0);
    Put(static_cast<std::uint32_t>(rkPaths.size()));
    Put(0);
    for (const std::string& rkPath : rkPaths)
    {
        aOut.insert(aOut.end(), rkPath.begin(), rkPath.end());
        aOut.push_back(0);
        aOut.insert(aOut.end(), 3 - rkPath.size() % 4, 0);
        Put(4);
        Put(0); // every entry shares the 4 data bytes at the header (inside the container)
    }
    const std::uint32_t uiSize = static_cast<std::uint32_t>(aOut.size());
    for (int i = 0; i < 4; ++i)
    {
        aOut[4 + i] = static_cast<unsigned char>(uiSize >> (24 - 8 * i));
        aOut[12 + i] = static_cast<unsigned char>(uiSize >> (24 - 8 * i));
    }
    return aOut;
}

void BM_ContainerOpen(benchmark::State& rkState)
{
    const int iCount = static_cast<int>(rkState.range(0));
    const std::vector<std::string> akPaths = ContainerPaths(iCount);
    const std::vector<unsigned char> aContainer = MakeContainer(akPaths);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);

    const double dLoad = CpuSecondsPerRun(
        [&]
        {
            rkFiles.SetResourceData(aContainer.data());
            rkFiles.UnloadResourceFile();
        });
    rkFiles.SetResourceData(aContainer.data());

    std::vector<Qe_String> akQueries;
    std::vector<std::string> akSorted = akPaths;
    std::sort(akSorted.begin(), akSorted.end());
    for (int i = 0; i < 1024; ++i)
    {
        akQueries.push_back(Qe_String(akPaths[static_cast<size_t>((i * 7919) % iCount)].c_str()));
    }
    std::vector<std::string> akStdQueries;
    for (int i = 0; i < 1024; ++i)
    {
        akStdQueries.push_back(akPaths[static_cast<size_t>((i * 7919) % iCount)]);
    }
    const double dReference = CpuSecondsPerRun(
        [&]
        {
            size_t uiFound = 0;
            for (const std::string& rkQuery : akStdQueries)
            {
                uiFound += std::binary_search(akSorted.begin(), akSorted.end(), rkQuery) ? 1 : 0;
            }
            benchmark::DoNotOptimize(uiFound);
        }) / 1024.0;

    size_t uiQuery = 0;
    for (auto _ : rkState)
    {
        Qe_File* pkFile = rkFiles.Open(akQueries[uiQuery++ & 1023], CGUIResourceFileHandler::BUFFERING_OFF);
        benchmark::DoNotOptimize(pkFile);
        rkFiles.Close(pkFile);
    }
    const double dOpen = CpuSecondsPerRun(
        [&]
        {
            for (const Qe_String& rkQuery : akQueries)
            {
                rkFiles.Close(rkFiles.Open(rkQuery, CGUIResourceFileHandler::BUFFERING_OFF));
            }
        }) / 1024.0;
    rkFiles.UnloadResourceFile();
    rkState.counters["open_close_ns"] = dOpen * 1e9;
    rkState.counters["binary_search_ns"] = dReference * 1e9;
    rkState.counters["x_binary_search"] = dOpen / dReference;
    rkState.counters["load_ms"] = dLoad * 1e3;
}
BENCHMARK(BM_ContainerOpen)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

// A dialog file of one tab item whose text takes 100 KB in the file: a plain text, and the same size of
// 20,000 entities ("&amp;"). The reader unescapes every text in one pass, so the two load in about the
// same time (x_plain well below 2); unescaping entity by entity took time quadratic in their number.
const int ciEntities = 20000;

std::vector<char> TabItemDialog(const Qe_String& rkText)
{
    std::vector<char> aBlock(1u << 20);
    Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    CGUITabItem kItem(CGUIRect(0, 0, 200, 40), rkText, static_cast<ObjectHandle_t>(1));
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    kItem.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
    kWriter.SetStreamingFile(nullptr);
    return std::vector<char>(aBlock.begin(), aBlock.begin() + kFile.GetPosition());
}

void BM_LoadDialogWithEntities(benchmark::State& rkState)
{
    static CRecordingGfxWrap* s_pkGfx = new CRecordingGfxWrap();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    if (!rkRegistry.HasFactoryManager())
    {
        CGUIFactoryManager::CreateInstance();
        rkRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    // "&" is written as "&amp;": both texts take 100,000 bytes in the file.
    const std::vector<char> aEntities = TabItemDialog(Qe_String(std::string(ciEntities, '&').c_str()));
    const std::vector<char> aPlain = TabItemDialog(Qe_String(std::string(5 * ciEntities, 'x').c_str()));

    CGUIStreamReaderXML kReader;
    auto fnLoad = [&](const std::vector<char>& rkFile)
    {
        Qe_MemoryFile kFile(const_cast<char*>(rkFile.data()), static_cast<Qe_UInt>(rkFile.size()),
                            FS_READACCESS);
        CGUIObject* pkDialog = rkRegistry.GetFactoryManager().LoadDialogFromFile(&kFile);
        if (pkDialog == nullptr)
        {
            std::abort();
        }
        delete pkDialog;
        s_pkGfx->Clear();
    };
    for (auto _ : rkState)
    {
        fnLoad(aEntities);
    }
    const double dEntities = CpuSecondsPerRun([&] { fnLoad(aEntities); });
    const double dPlain = CpuSecondsPerRun([&] { fnLoad(aPlain); });
    rkState.counters["entities_ms"] = dEntities * 1e3;
    rkState.counters["plain_ms"] = dPlain * 1e3;
    rkState.counters["x_plain"] = dEntities / dPlain;
    rkState.counters["entities_file_bytes"] = static_cast<double>(aEntities.size());
    rkState.counters["plain_file_bytes"] = static_cast<double>(aPlain.size());
}
BENCHMARK(BM_LoadDialogWithEntities)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
