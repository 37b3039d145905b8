// Platform services at the bottom of the base library: atomic counter steps, the tracked heap and its
// memory figures, memory copy and fill, the microsecond clock and its conversions, waiting, console
// output, the counting semaphore, the stdio file layer and the fixed-point sine and cosine tables.
// This is the only place where the portable code touches the operating system.
#ifndef QE_PLATFORM_H
#define QE_PLATFORM_H

#include "base/Qe_Types.h"

#include <cstddef>
#include <time.h>

// ---------------------------------------------------------------------------------------------------------
// Atomic counter steps (the reference counts rest on these).
// ---------------------------------------------------------------------------------------------------------
class Qe_Atomic_gcc
{
public:
    // Adds 1 atomically (sequentially consistent).
    static void increment(volatile Qe_Int* piCounter);
    // Subtracts 1 atomically (sequentially consistent) and returns the new value.
    static Qe_Int decrement(volatile Qe_Int* piCounter);
};

// ---------------------------------------------------------------------------------------------------------
// Tracked heap. Only blocks obtained through Qe_Malloc are counted in the memory figures.
// ---------------------------------------------------------------------------------------------------------

// Allocates uiSize uninitialised bytes; null when the heap is exhausted (nothing is counted then).
// The identifier byte is not used.
void* Qe_Malloc(size_t uiSize, Qe_UByte ubID = 0);
// Releases a block of Qe_Malloc and takes it out of the figures; null is ignored.
void Qe_Free(void* pvBlock, Qe_UByte ubID = 0);

void* Qe_Memcpy(void* pvDest, const void* pvSrc, size_t uiCount);  // regions must not overlap
void* Qe_Memmove(void* pvDest, const void* pvSrc, size_t uiCount); // regions may overlap
void* Qe_Memset(void* pvDest, Qe_Int iValue, size_t uiCount);

// Memory available to the system: informational only, no allocation is refused on its account.
void Qe_SetAvailableMemory(const size_t& uiAvailable);
size_t Qe_GetAvailableMemory();
// Bytes currently allocated through Qe_Malloc and not yet released.
size_t Qe_GetUsedMemory();
// Highest used figure since start or since the last Qe_ClearUsedMemoryMax.
size_t Qe_GetUsedMemoryMax();
// Largest single request since start or since the last Qe_ClearUsedMemoryLargestBlock.
size_t Qe_GetUsedMemoryLargestBlock();
// Number of live blocks.
size_t Qe_GetNumAllocs();
// Available minus used, unsigned (wraps when more is used than announced as available).
size_t Qe_GetFreeMemory();
// Sets the peak to 0 (not to the current use); the next allocation raises it again.
void Qe_ClearUsedMemoryMax();
void Qe_ClearUsedMemoryLargestBlock();

// ---------------------------------------------------------------------------------------------------------
// Time: a 64-bit count of microseconds held in two unsigned 32-bit words.
// ---------------------------------------------------------------------------------------------------------
struct Qe_Time64
{
    Qe_UInt m_uiHigh;
    Qe_UInt m_uiLow;

    Qe_Time64() : m_uiHigh(0), m_uiLow(0) {}
    Qe_Time64(int iZero) : m_uiHigh(0), m_uiLow(static_cast<Qe_UInt>(iZero)) {}
    Qe_Time64(Qe_UInt uiHigh, Qe_UInt uiLow) : m_uiHigh(uiHigh), m_uiLow(uiLow) {}

    void Set(Qe_UInt uiHigh, Qe_UInt uiLow)
    {
        m_uiHigh = uiHigh;
        m_uiLow = uiLow;
    }

    bool operator==(const Qe_Time64& kOther) const
    {
        return m_uiHigh == kOther.m_uiHigh && m_uiLow == kOther.m_uiLow;
    }
    bool operator!=(const Qe_Time64& kOther) const { return !(*this == kOther); }

    // 64-bit difference: the low words modulo 2^32 with a borrow from the high word.
    Qe_Time64 operator-(const Qe_Time64& kOther) const
    {
        const Qe_UInt uiLow = m_uiLow - kOther.m_uiLow;
        const Qe_UInt uiBorrow = (kOther.m_uiLow > m_uiLow) ? 1u : 0u;
        return Qe_Time64(m_uiHigh - kOther.m_uiHigh - uiBorrow, uiLow);
    }

    // 64-bit sum with the carry into the high word.
    Qe_Time64 operator+(const Qe_Time64& kOther) const
    {
        const Qe_UInt uiLow = m_uiLow + kOther.m_uiLow;
        const Qe_UInt uiCarry = (uiLow < m_uiLow) ? 1u : 0u;
        return Qe_Time64(m_uiHigh + kOther.m_uiHigh + uiCarry, uiLow);
    }

    double toDouble() const { return static_cast<double>(m_uiHigh) * 4294967296.0 + m_uiLow; }
};

// Microseconds of the current clock source (the monotonic clock unless a source was set).
Qe_Time64 Qe_GetTicks64();

// Microseconds of the monotonic clock, counted from the machine's start.
Qe_Time64 Qe_GetMonotonicTicks64();

// The clock source behind Qe_GetTicks64, and so behind every millisecond time of the framework and
// the active Qe_Wait. Tests (and simulations) set their own source to step time without sleeping;
// null restores the monotonic clock. Semaphore time-outs always use the real monotonic clock.
typedef Qe_Time64 (*Qe_TickSource_t)();
void Qe_SetTickSource(Qe_TickSource_t pfnSource);

// Milliseconds of a microsecond count, modulo 2^32: the millisecond clock wraps after about 49.7 days,
// so intervals must be taken as unsigned 32-bit differences of two readings.
Qe_UInt Qe_GetMS(Qe_Time64 kTime);
// Microseconds modulo 2^32 (wraps after about 71.6 minutes); for the debug statistics.
Qe_UInt Qe_GetMicroSec(Qe_Time64 kTime);

// Waits uimSec milliseconds. Active (bActive non-zero): busy-waits on the millisecond clock.
// Passive: sleeps Qe_WaitSleepMS(uimSec) milliseconds, resuming after interruptions. Always true.
Qe_Bool Qe_Wait(Qe_UInt uimSec, Qe_UInt bActive);
// How long a passive wait sleeps: 5 ms less than asked above 5 ms, the full time otherwise.
Qe_UInt Qe_WaitSleepMS(Qe_UInt uimSec);

// ---------------------------------------------------------------------------------------------------------
// Console output to standard output: no newline added, no flush.
// ---------------------------------------------------------------------------------------------------------
void Qe_PlatformStringOut(const Qe_Char* pcText);
void Qe_PlatformCharOut(Qe_Char cChar);
// Hands what the two above have buffered to the system.
void Qe_PlatformStringFlush();

// ---------------------------------------------------------------------------------------------------------
// Counting semaphore. Every lock of the system is one of these, created with one unit.
// ---------------------------------------------------------------------------------------------------------
struct PThreadStruct;

class Qe_Semaphore
{
public:
    // Time-out of Enter that waits without limit.
    static const Qe_UInt INFINITE_WAIT = 0xFFFFFFFFu;

    Qe_Semaphore();
    ~Qe_Semaphore();

    // Makes the semaphore usable with one free unit. The name is a label only and is not kept.
    // False when the record is missing, when it was already created or when initialisation fails.
    Qe_Bool Create(const Qe_Char* pcName);

    // Takes one unit. uiMs: 0 tries once, INFINITE_WAIT waits without limit, other values wait at most
    // that long (measured on the monotonic clock). False on time-out or failure.
    Qe_Bool Enter(Qe_UInt uiMs);

    // Returns one unit (no upper bound) and wakes one waiter.
    Qe_Bool Leave();

private:
    Qe_Semaphore(const Qe_Semaphore&) = delete;
    Qe_Semaphore& operator=(const Qe_Semaphore&) = delete;

    PThreadStruct* pHandle;
};

// Absolute deadline uiMs milliseconds after kNow, with the nanoseconds normalised below one second.
timespec Qe_SemaphoreDeadline(const timespec& kNow, Qe_UInt uiMs);

// Observer of the timed waits on condition variables (the semaphore's, the evdev input queue's): called
// on the waiting thread just before it blocks, with the wait's absolute deadline on the monotonic clock,
// while it holds the mutex the wait releases (so a thread told of it is certain to be in the wait once it
// gets that mutex). Tests use it to see the deadlines and to know that a thread has reached its wait.
// Null (the default) calls nothing. Set it only while no timed wait is in progress.
typedef void (*Qe_TimedWaitObserver_t)(const timespec& kDeadline);
void Qe_SetTimedWaitObserver(Qe_TimedWaitObserver_t pfnObserver);
// Tells the observer, if any, of a timed wait that is about to block.
void Qe_NotifyTimedWait(const timespec& kDeadline);

// ---------------------------------------------------------------------------------------------------------
// Stdio file layer under the platform file. The handle is the standard library's stream pointer.
// ---------------------------------------------------------------------------------------------------------
class Qe_PlatformFileIO
{
public:
    struct _FILE_FIND_DATA
    {
        Qe_UTF16 pwcFileName[256];
    };
    typedef _FILE_FIND_DATA FILE_FIND_DATA;

    // The mode text goes to the standard open call unchanged; null on failure.
    static void* Qe_PlatformFOpen(const Qe_Char* pcName, const Qe_Char* pcMode);
    // UTF-16 file names are not supported on this platform: always null.
    static void* Qe_PlatformFOpen(const Qe_UTF16* pwcName, const Qe_UTF16* pwcMode);
    static void Qe_PlatformFClose(void* pvHandle);
    // Origin 0 start, 1 current position, 2 end (handed on unchanged).
    static Qe_Bool Qe_PlatformFSeek(void* pvHandle, Qe_Int iOffset, Qe_UInt uiOrigin);
    static Qe_UInt Qe_PlatformFTell(void* pvHandle);
    static Qe_UInt Qe_PlatformFWrite(void* pvHandle, const void* pvData, Qe_UInt uiCount);
    // Hands the buffered writes to the system; false when that fails or there is no file.
    static Qe_Bool Qe_PlatformFFlush(void* pvHandle);
    static Qe_UInt Qe_PlatformFRead(void* pvHandle, void* pvBuffer, Qe_UInt uiCount);

    // Directory search is not done by this layer (the file-system wrapper lists directories):
    // FindFirstFile always gives null, FindNextFile and FindClose always false.
    static void* Qe_PlatformFindFirstFile(const Qe_UTF16* pwcPattern, FILE_FIND_DATA* pkData);
    static Qe_Bool Qe_PlatformFindNextFile(void* pvHandle, FILE_FIND_DATA* pkData);
    static Qe_Bool Qe_PlatformFindClose(void* pvHandle);
};

// ---------------------------------------------------------------------------------------------------------
// Fixed-point trigonometry: 8192 entries per full turn, 16.16 values, constant data.
// ---------------------------------------------------------------------------------------------------------
const Qe_UInt QE_TRIG_TABLE_SIZE = 8192;
// Entry i is 65536 * sin(2*pi*i/8192) resp. 65536 * cos(2*pi*i/8192), truncated toward zero.
extern const Qe_Fixed s_STable[QE_TRIG_TABLE_SIZE];
extern const Qe_Fixed s_CTable[QE_TRIG_TABLE_SIZE];

// Start-up hook of the tables; nothing to do, since they are constant data.
void Qe_MathInitTable();
// Table index (0 to 8191) of a 16.16 angle in radians; whole turns, also negative ones, wrap.
Qe_UInt RadToId(Qe_Fixed fxAngle);
Qe_Fixed Qe_FixSin_Table(Qe_Fixed fxAngle);
Qe_Fixed Qe_FixCos_Table(Qe_Fixed fxAngle);

#endif // QE_PLATFORM_H
