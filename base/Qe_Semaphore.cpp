// Counting semaphore on a POSIX mutex and condition variable.
#include "base/Qe_Platform.h"

#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <time.h>

// The native record, owned by the semaphore and allocated through Qe_Malloc.
struct PThreadStruct
{
    pthread_cond_t cond;
    pthread_mutex_t mutex;
    Qe_Int count;     // free units
    Qe_Bool bCreated; // mutex and condition variable are initialised
};

namespace
{
std::atomic<Qe_TimedWaitObserver_t> s_pfnTimedWaitObserver(nullptr);
} // namespace

void Qe_SetTimedWaitObserver(Qe_TimedWaitObserver_t pfnObserver)
{
    s_pfnTimedWaitObserver.store(pfnObserver);
}

void Qe_NotifyTimedWait(const timespec& kDeadline)
{
    const Qe_TimedWaitObserver_t pfnObserver = s_pfnTimedWaitObserver.load(std::memory_order_acquire);
    if (pfnObserver != nullptr)
    {
        pfnObserver(kDeadline);
    }
}

timespec Qe_SemaphoreDeadline(const timespec& kNow, Qe_UInt uiMs)
{
    timespec kDeadline;
    kDeadline.tv_sec = kNow.tv_sec + static_cast<time_t>(uiMs / 1000);
    kDeadline.tv_nsec = kNow.tv_nsec + static_cast<long>(uiMs % 1000) * 1000000L;
    if (kDeadline.tv_nsec > 999999999L)
    {
        kDeadline.tv_sec += 1;
        kDeadline.tv_nsec -= 1000000000L;
    }
    return kDeadline;
}

Qe_Semaphore::Qe_Semaphore() : pHandle(static_cast<PThreadStruct*>(Qe_Malloc(sizeof(PThreadStruct))))
{
    if (pHandle != nullptr)
    {
        Qe_Memset(pHandle, 0, sizeof(PThreadStruct));
    }
}

Qe_Semaphore::~Qe_Semaphore()
{
    if (pHandle == nullptr)
    {
        return;
    }
    if (pHandle->bCreated)
    {
        pthread_mutex_destroy(&pHandle->mutex);
        pthread_cond_destroy(&pHandle->cond);
    }
    Qe_Free(pHandle);
    pHandle = nullptr;
}

Qe_Bool Qe_Semaphore::Create(const Qe_Char* /*pcName*/)
{
    // Initialising a mutex a second time while it may be held is undefined, so a repeated
    // Create is refused and leaves the semaphore as it is.
    if (pHandle == nullptr || pHandle->bCreated)
    {
        return false;
    }
    if (pthread_mutex_init(&pHandle->mutex, nullptr) != 0)
    {
        return false;
    }

    // Timed waits run on the monotonic clock: setting the system time must neither stretch nor cut
    // them.
    pthread_condattr_t kAttr;
    if (pthread_condattr_init(&kAttr) != 0)
    {
        pthread_mutex_destroy(&pHandle->mutex);
        return false;
    }
    const bool bCondOk = pthread_condattr_setclock(&kAttr, CLOCK_MONOTONIC) == 0 &&
                         pthread_cond_init(&pHandle->cond, &kAttr) == 0;
    pthread_condattr_destroy(&kAttr);
    if (!bCondOk)
    {
        pthread_mutex_destroy(&pHandle->mutex);
        return false;
    }

    pHandle->count = 1;
    pHandle->bCreated = true;
    return true;
}

Qe_Bool Qe_Semaphore::Enter(Qe_UInt uiMs)
{
    if (pHandle == nullptr || !pHandle->bCreated)
    {
        return false;
    }

    timespec kDeadline = {0, 0};
    if (uiMs != INFINITE_WAIT)
    {
        timespec kNow;
        if (clock_gettime(CLOCK_MONOTONIC, &kNow) != 0)
        {
            return false;
        }
        kDeadline = Qe_SemaphoreDeadline(kNow, uiMs);
    }

    if (pthread_mutex_lock(&pHandle->mutex) != 0)
    {
        return false;
    }
    while (pHandle->count <= 0)
    {
        // A wake-up without error (a signal to another waiter, or a spurious one) tests the count
        // again and keeps the same deadline; a time-out or an error ends the attempt.
        int iResult = 0;
        if (uiMs == INFINITE_WAIT)
        {
            iResult = pthread_cond_wait(&pHandle->cond, &pHandle->mutex);
        }
        else
        {
            Qe_NotifyTimedWait(kDeadline);
            iResult = pthread_cond_timedwait(&pHandle->cond, &pHandle->mutex, &kDeadline);
        }
        if (iResult != 0)
        {
            pthread_mutex_unlock(&pHandle->mutex);
            return false;
        }
    }
    pHandle->count -= 1;
    return pthread_mutex_unlock(&pHandle->mutex) == 0;
}

Qe_Bool Qe_Semaphore::Leave()
{
    if (pHandle == nullptr || !pHandle->bCreated)
    {
        return false;
    }
    if (pthread_mutex_lock(&pHandle->mutex) != 0)
    {
        return false;
    }
    pHandle->count += 1;
    if (pthread_mutex_unlock(&pHandle->mutex) != 0)
    {
        return false;
    }
    return pthread_cond_signal(&pHandle->cond) == 0;
}
