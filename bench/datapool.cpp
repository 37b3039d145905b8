// The data pool under writers on 1, 2 and 4 threads: CGUIDataPool::Set on distinct entries (one per
// thread) and on one shared entry, against as many Enter/Leave pairs of one Qe_Semaphore (the reference:
// a Set takes the pool semaphore once and, when the value changed, the queue semaphore once). Every Set
// writes a new value, so each one changes the entry; the queue holds each entry once.
#include "streaming/GUIDataPool.h"
#include "core/GUIValue.h"
#include "base/Qe_Platform.h"

#include <benchmark/benchmark.h>

// Reaches the pool's set-up, which the root object calls in the running system.
class CGUIDataPoolAccess
{
public:
    static void Init() { CGUIDataPool::Init(); }
    static void DeInit() { CGUIDataPool::DeInit(); }
};

namespace
{
Qe_Semaphore g_kReference;
DataPoolResource_t g_aeEntries[4];

void Setup(const benchmark::State&)
{
    CGUIDataPoolAccess::Init();
    g_kReference.Create("Reference");
    for (DataPoolResource_t& reEntry : g_aeEntries)
    {
        reEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
    }
}

void Teardown(const benchmark::State&)
{
    CGUIDataPoolAccess::DeInit();
}

void BM_SemaphorePairs(benchmark::State& rkState)
{
    for (auto _ : rkState)
    {
        g_kReference.Enter(Qe_Semaphore::INFINITE_WAIT);
        g_kReference.Leave();
    }
    rkState.SetItemsProcessed(rkState.iterations());
}

void BM_SetDistinctEntries(benchmark::State& rkState)
{
    const DataPoolResource_t eID = g_aeEntries[rkState.thread_index() % 4];
    Qe_Int iValue = 0;
    for (auto _ : rkState)
    {
        CGUIDataPool::Set(eID, CGUIValue(++iValue));
    }
    rkState.SetItemsProcessed(rkState.iterations());
}

void BM_SetSharedEntry(benchmark::State& rkState)
{
    Qe_Int iValue = rkState.thread_index() * 100000000;
    for (auto _ : rkState)
    {
        CGUIDataPool::Set(g_aeEntries[0], CGUIValue(++iValue));
    }
    rkState.SetItemsProcessed(rkState.iterations());
}
} // namespace

BENCHMARK(BM_SemaphorePairs)->Setup(Setup)->Teardown(Teardown)->Threads(1)->Threads(2)->Threads(4)->UseRealTime();
BENCHMARK(BM_SetDistinctEntries)->Setup(Setup)->Teardown(Teardown)->Threads(1)->Threads(2)->Threads(4)->UseRealTime();
BENCHMARK(BM_SetSharedEntry)->Setup(Setup)->Teardown(Teardown)->Threads(1)->Threads(2)->Threads(4)->UseRealTime();

BENCHMARK_MAIN();
