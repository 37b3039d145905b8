// Platform services on Linux: heap figures, clocks, waiting, console output and the stdio file layer.
#include "base/Qe_Platform.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>

// ---------------------------------------------------------------------------------------------------------
// Atomic counter steps
// ---------------------------------------------------------------------------------------------------------
void Qe_Atomic_gcc::increment(volatile Qe_Int* piCounter)
{
    __atomic_add_fetch(piCounter, 1, __ATOMIC_SEQ_CST);
}

Qe_Int Qe_Atomic_gcc::decrement(volatile Qe_Int* piCounter)
{
    return __atomic_sub_fetch(piCounter, 1, __ATOMIC_SEQ_CST);
}

// ---------------------------------------------------------------------------------------------------------
// Tracked heap
// ---------------------------------------------------------------------------------------------------------
namespace
{
// Every block carries its requested size in a header in front of it, so that Qe_Free can take exactly
// that many bytes out of the figures. The header keeps the block aligned for any scalar type.
const size_t kBlockHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t)
                                                                       : sizeof(size_t);

// The figures are updated from several threads (image decoding, semaphore records); relaxed atomics
// keep each figure consistent without ordering anything else.
std::atomic<size_t> s_tUsedMemory(0);
std::atomic<size_t> s_tUsedMemoryMax(0);
std::atomic<size_t> s_tUsedMemoryLargestBlock(0);
std::atomic<size_t> s_tNumAllocs(0);
std::atomic<size_t> s_tAvailableBytes(0);

void RaiseTo(std::atomic<size_t>& kFigure, size_t uiValue)
{
    size_t uiSeen = kFigure.load(std::memory_order_relaxed);
    while (uiValue > uiSeen && !kFigure.compare_exchange_weak(uiSeen, uiValue, std::memory_order_relaxed))
    {
    }
}
} // namespace

void* Qe_Malloc(size_t uiSize, Qe_UByte /*ubID*/)
{
    if (uiSize > static_cast<size_t>(-1) - kBlockHeader)
    {
        return nullptr;
    }
    unsigned char* pubRaw = static_cast<unsigned char*>(std::malloc(uiSize + kBlockHeader));
    if (pubRaw == nullptr)
    {
        // A failed request holds no memory, so it is not counted.
        return nullptr;
    }
    std::memcpy(pubRaw, &uiSize, sizeof(uiSize));

    const size_t uiUsed = s_tUsedMemory.fetch_add(uiSize, std::memory_order_relaxed) + uiSize;
    RaiseTo(s_tUsedMemoryMax, uiUsed);
    RaiseTo(s_tUsedMemoryLargestBlock, uiSize);
    s_tNumAllocs.fetch_add(1, std::memory_order_relaxed);
    return pubRaw + kBlockHeader;
}

void Qe_Free(void* pvBlock, Qe_UByte /*ubID*/)
{
    if (pvBlock == nullptr)
    {
        return;
    }
    unsigned char* pubRaw = static_cast<unsigned char*>(pvBlock) - kBlockHeader;
    size_t uiSize = 0;
    std::memcpy(&uiSize, pubRaw, sizeof(uiSize));
    s_tUsedMemory.fetch_sub(uiSize, std::memory_order_relaxed);
    std::free(pubRaw);
    s_tNumAllocs.fetch_sub(1, std::memory_order_relaxed);
}

void* Qe_Memcpy(void* pvDest, const void* pvSrc, size_t uiCount)
{
    if (uiCount == 0)
    {
        return pvDest;
    }
    return std::memcpy(pvDest, pvSrc, uiCount);
}

void* Qe_Memmove(void* pvDest, const void* pvSrc, size_t uiCount)
{
    if (uiCount == 0)
    {
        return pvDest;
    }
    return std::memmove(pvDest, pvSrc, uiCount);
}

void* Qe_Memset(void* pvDest, Qe_Int iValue, size_t uiCount)
{
    if (uiCount == 0)
    {
        return pvDest;
    }
    return std::memset(pvDest, iValue, uiCount);
}

void Qe_SetAvailableMemory(const size_t& uiAvailable)
{
    s_tAvailableBytes.store(uiAvailable, std::memory_order_relaxed);
}

size_t Qe_GetAvailableMemory()
{
    return s_tAvailableBytes.load(std::memory_order_relaxed);
}
size_t Qe_GetUsedMemory()
{
    return s_tUsedMemory.load(std::memory_order_relaxed);
}
size_t Qe_GetUsedMemoryMax()
{
    return s_tUsedMemoryMax.load(std::memory_order_relaxed);
}
size_t Qe_GetUsedMemoryLargestBlock()
{
    return s_tUsedMemoryLargestBlock.load(std::memory_order_relaxed);
}
size_t Qe_GetNumAllocs()
{
    return s_tNumAllocs.load(std::memory_order_relaxed);
}

size_t Qe_GetFreeMemory()
{
    return Qe_GetAvailableMemory() - Qe_GetUsedMemory();
}

void Qe_ClearUsedMemoryMax()
{
    s_tUsedMemoryMax.store(0, std::memory_order_relaxed);
}
void Qe_ClearUsedMemoryLargestBlock()
{
    s_tUsedMemoryLargestBlock.store(0, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------------------
// Clocks
// ---------------------------------------------------------------------------------------------------------
namespace
{
std::atomic<Qe_TickSource_t> s_pfnTickSource(nullptr);

Qe_Time64 FromMicroseconds(Qe_UInt64 uiMicros)
{
    return Qe_Time64(static_cast<Qe_UInt>(uiMicros >> 32), static_cast<Qe_UInt>(uiMicros));
}

// The millisecond factor is the single-precision value of 0.001, widened: every reading of the
// framework's millisecond time is derived with it, so differences stay consistent.
const double kMillisPerMicro = static_cast<double>(0.001f);

// Truncates toward zero and keeps the low 32 bits, so the count wraps instead of sticking at its
// maximum. The value is below 2^64 * 0.001, well inside the 64-bit range.
Qe_UInt TruncateModulo32(double dValue)
{
    return static_cast<Qe_UInt>(static_cast<Qe_UInt64>(dValue));
}
} // namespace

Qe_Time64 Qe_GetMonotonicTicks64()
{
    timespec kNow;
    clock_gettime(CLOCK_MONOTONIC, &kNow);
    const Qe_UInt64 uiMicros =
        static_cast<Qe_UInt64>(kNow.tv_sec) * 1000000u + static_cast<Qe_UInt64>(kNow.tv_nsec) / 1000u;
    return FromMicroseconds(uiMicros);
}

Qe_Time64 Qe_GetTicks64()
{
    const Qe_TickSource_t pfnSource = s_pfnTickSource.load(std::memory_order_acquire);
    return pfnSource != nullptr ? pfnSource() : Qe_GetMonotonicTicks64();
}

void Qe_SetTickSource(Qe_TickSource_t pfnSource)
{
    s_pfnTickSource.store(pfnSource, std::memory_order_release);
}

Qe_UInt Qe_GetMS(Qe_Time64 kTime)
{
    return TruncateModulo32(kTime.toDouble() * kMillisPerMicro);
}

Qe_UInt Qe_GetMicroSec(Qe_Time64 kTime)
{
    return kTime.m_uiLow;
}

// ---------------------------------------------------------------------------------------------------------
// Waiting
// ---------------------------------------------------------------------------------------------------------
Qe_UInt Qe_WaitSleepMS(Qe_UInt uimSec)
{
    return uimSec > 5 ? uimSec - 5 : uimSec;
}

Qe_Bool Qe_Wait(Qe_UInt uimSec, Qe_UInt bActive)
{
    if (bActive != 0)
    {
        // Elapsed time as an unsigned difference, so a wait across the wrap of the millisecond clock
        // lasts as long as any other.
        const Qe_UInt uiStart = Qe_GetMS(Qe_GetTicks64());
        while (static_cast<Qe_UInt>(Qe_GetMS(Qe_GetTicks64()) - uiStart) < uimSec)
        {
        }
        return true;
    }

    const Qe_UInt uiSleep = Qe_WaitSleepMS(uimSec);
    if (uiSleep == 0)
    {
        return true;
    }
    timespec kRequest;
    kRequest.tv_sec = static_cast<time_t>(uiSleep / 1000);
    kRequest.tv_nsec = static_cast<long>(uiSleep % 1000) * 1000000L;
    timespec kRemaining;
    while (nanosleep(&kRequest, &kRemaining) != 0 && errno == EINTR)
    {
        kRequest = kRemaining;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Console output
// ---------------------------------------------------------------------------------------------------------
void Qe_PlatformStringOut(const Qe_Char* pcText)
{
    if (pcText != nullptr)
    {
        std::fputs(pcText, stdout);
    }
}

void Qe_PlatformCharOut(Qe_Char cChar)
{
    std::fputc(static_cast<unsigned char>(cChar), stdout);
}

void Qe_PlatformStringFlush()
{
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------------------------------------
// Stdio file layer
// ---------------------------------------------------------------------------------------------------------
void* Qe_PlatformFileIO::Qe_PlatformFOpen(const Qe_Char* pcName, const Qe_Char* pcMode)
{
    if (pcName == nullptr || pcMode == nullptr)
    {
        return nullptr;
    }
    return std::fopen(pcName, pcMode);
}

void* Qe_PlatformFileIO::Qe_PlatformFOpen(const Qe_UTF16* /*pwcName*/, const Qe_UTF16* /*pwcMode*/)
{
    return nullptr;
}

void Qe_PlatformFileIO::Qe_PlatformFClose(void* pvHandle)
{
    if (pvHandle != nullptr)
    {
        std::fclose(static_cast<FILE*>(pvHandle));
    }
}

Qe_Bool Qe_PlatformFileIO::Qe_PlatformFSeek(void* pvHandle, Qe_Int iOffset, Qe_UInt uiOrigin)
{
    if (pvHandle == nullptr)
    {
        return false;
    }
    return std::fseek(static_cast<FILE*>(pvHandle), static_cast<long>(iOffset), static_cast<int>(uiOrigin)) ==
           0;
}

Qe_UInt Qe_PlatformFileIO::Qe_PlatformFTell(void* pvHandle)
{
    if (pvHandle == nullptr)
    {
        return 0;
    }
    return static_cast<Qe_UInt>(std::ftell(static_cast<FILE*>(pvHandle)));
}

Qe_UInt Qe_PlatformFileIO::Qe_PlatformFWrite(void* pvHandle, const void* pvData, Qe_UInt uiCount)
{
    if (pvHandle == nullptr || pvData == nullptr || uiCount == 0)
    {
        return 0;
    }
    return static_cast<Qe_UInt>(std::fwrite(pvData, 1, uiCount, static_cast<FILE*>(pvHandle)));
}

Qe_Bool Qe_PlatformFileIO::Qe_PlatformFFlush(void* pvHandle)
{
    return pvHandle != nullptr && std::fflush(static_cast<FILE*>(pvHandle)) == 0;
}

Qe_UInt Qe_PlatformFileIO::Qe_PlatformFRead(void* pvHandle, void* pvBuffer, Qe_UInt uiCount)
{
    if (pvHandle == nullptr || pvBuffer == nullptr || uiCount == 0)
    {
        return 0;
    }
    return static_cast<Qe_UInt>(std::fread(pvBuffer, 1, uiCount, static_cast<FILE*>(pvHandle)));
}

void* Qe_PlatformFileIO::Qe_PlatformFindFirstFile(const Qe_UTF16* /*pwcPattern*/, FILE_FIND_DATA* /*pkData*/)
{
    return nullptr;
}

Qe_Bool Qe_PlatformFileIO::Qe_PlatformFindNextFile(void* /*pvHandle*/, FILE_FIND_DATA* /*pkData*/)
{
    return false;
}

Qe_Bool Qe_PlatformFileIO::Qe_PlatformFindClose(void* /*pvHandle*/)
{
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Fixed-point trigonometry
// ---------------------------------------------------------------------------------------------------------
void Qe_MathInitTable() {}

Qe_UInt RadToId(Qe_Fixed fxAngle)
{
    // One table step is 2*pi/8192 radians; in 16.16 units scaled once more by 65536 that is
    // 2*pi * 2^32 / 8192 = 3294198.05... Dividing by the rounded step makes the 16.16 value nearest to a
    // full turn (411775) land on index 8192, which the mask folds back to 0.
    const Qe_Int64 iStep = 3294198;
    const Qe_Int64 iIndex = (static_cast<Qe_Int64>(fxAngle) * 65536) / iStep;
    return static_cast<Qe_UInt>(iIndex) & (QE_TRIG_TABLE_SIZE - 1);
}

Qe_Fixed Qe_FixSin_Table(Qe_Fixed fxAngle)
{
    return s_STable[RadToId(fxAngle)];
}

Qe_Fixed Qe_FixCos_Table(Qe_Fixed fxAngle)
{
    return s_CTable[RadToId(fxAngle)];
}
