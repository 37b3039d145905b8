/*
 * Runs the resource manager's prefetch queue: the main thread queues image IDs with their paths,
 * and a worker thread takes them one at a time and loads them through the graphics wrapper. Two
 * semaphores link the two threads: the list semaphore guards the queue, and the gate semaphore is
 * held by the main thread from construction on. PrefetchNow opens the gate briefly so that the
 * worker can pass. PrefetchNow also releases images whose prefetch was withdrawn after they
 * loaded, sparing the one the worker is loading at that moment.
 */
#include "resources/GUIBackgroundImageLoader.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

namespace
{
void LogDebug(const Qe_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", kMessage, "", "");
}

// The pause of a loader thread that was made before the delay was changed.
const Qe_UInt cuiDefaultPrefetchDelay = 50;
} // namespace

typedef CGUIResourceManager::CGUIBackgroundImageLoader CLoader;

CLoader::CGUIBackgroundImageLoader()
    : m_kaPrefetchImageList(), m_kPrefetchImageListSema(), m_kImageLoaderThreadSema(),
      m_pBackgroundImageLoaderThread(nullptr), m_eUsedImage(DUMMY_IMAGE)
{
    LogDebug("Creating CGUIBackgroundImageLoader. \n");
    m_kImageLoaderThreadSema.Create("BackgroundImageLoaderSema");
    // The gate is created and taken before the thread starts, so the thread's first pass blocks at
    // the gate until PrefetchNow opens it.
    LockThread();
    m_kPrefetchImageListSema.Create("PrefetchImageListSema");
    LogDebug("Creating BackgroundImageLoaderThread. \n");
    m_pBackgroundImageLoaderThread = new CGUIBackgroundImageLoaderThread(this);
    m_pBackgroundImageLoaderThread->Start(nullptr);
    m_pBackgroundImageLoaderThread->SetPriority(GUITHREAD_PRIORITY_ABOVE_IDLE);
}

CLoader::~CGUIBackgroundImageLoader()
{
    // The request must come before the gate opens; otherwise the woken thread would find IsRunning
    // still true and take one more record.
    m_pBackgroundImageLoaderThread->InitShutdown();
    // A thread waiting at the gate passes it, sees the request and ends without a load.
    UnlockThread();
    m_pBackgroundImageLoaderThread->WaitForShutdown();
    delete m_pBackgroundImageLoaderThread;
    m_pBackgroundImageLoaderThread = nullptr;
    // Records still queued are dropped without being loaded.
    LockList();
    m_kaPrefetchImageList.RemoveAll();
    UnlockList();
}

Qe_Bool CLoader::AddImageToPrefetchList(ImageResource_t eID, const Qe_String& kPath)
{
    PrefetchImage_t kImage;
    kImage.m_eID = eID;
    kImage.m_kPath = kPath;
    LockList();
    // Equality covers both ID and path, so one ID queued with two different paths gives two
    // records.
    m_kaPrefetchImageList.AddUniqueAtEnd(kImage);
    UnlockList();
    return true;
}

Qe_Bool CLoader::RemoveImageFromPrefetchList(ImageResource_t eID, const Qe_String& kPath)
{
    PrefetchImage_t kImage;
    kImage.m_eID = eID;
    kImage.m_kPath = kPath;
    LockList();
    // The path must match too: if the ID's registered path changed after queuing, the record is
    // not found and false is returned.
    const Qe_Bool bRemoved = m_kaPrefetchImageList.Remove(kImage);
    UnlockList();
    return bRemoved;
}

void CLoader::SetDelay(Qe_UInt uiDelay)
{
    m_pBackgroundImageLoaderThread->SetDelay(uiDelay);
}

Qe_Bool CLoader::GetFirstImage(PrefetchImage_t& rkImage)
{
    LockList();
    // Because the record is taken out under the lock, each queued record is handed to the thread
    // at most once, even while the main thread edits the queue.
    const Qe_Bool bTaken = m_kaPrefetchImageList.RemoveFront(rkImage);
    UnlockList();
    return bTaken;
}

Qe_UInt CLoader::GetNOFImagesInPrefetchList()
{
    LockList();
    const Qe_UInt uiCount = m_kaPrefetchImageList.GetQuantity();
    UnlockList();
    return uiCount;
}

CLoader::CGUIBackgroundImageLoaderThread::CGUIBackgroundImageLoaderThread(CLoader* pkBackgroundLoader)
    : CGUIThread(cuiDefaultImageLoaderThreadStackSize), m_pkBackgroundLoader(pkBackgroundLoader),
      m_uiDelay(cuiDefaultPrefetchDelay)
{
}

void CLoader::CGUIBackgroundImageLoaderThread::Execute(void*)
{
    while (IsRunning())
    {
        LogDebug("CGUIBackgroundImageLoaderThread is idling... \n");
        // Entering and leaving at once blocks only until the main thread opens the gate, then
        // hands the gate straight back so that PrefetchNow's LockThread can retake it.
        m_pkBackgroundLoader->LockThread();
        m_pkBackgroundLoader->UnlockThread();
        // The gate also opens for the loader's destruction: then nothing more is loaded.
        if (!IsRunning())
        {
            break;
        }
        Qe_Bool bTaken = false;
        // The inner loop ends as soon as one record is taken, so at most one image loads per
        // opening of the gate. With an empty queue the thread stays here, polling every m_uiDelay
        // outside the gate until a record arrives or shutdown begins.
        do
        {
            PrefetchImage_t kImage;
            kImage.m_eID = DUMMY_IMAGE;
            bTaken = m_pkBackgroundLoader->GetFirstImage(kImage);
            // A record with an empty path counts as taken, but nothing is loaded for it.
            if (bTaken && !kImage.m_kPath.IsEmpty())
            {
                // Published so that PrefetchNow does not release this image while it is being
                // loaded; it is reset to DUMMY_IMAGE right after the load.
                m_pkBackgroundLoader->SetUsedImageID(kImage.m_eID);
                LogDebug(Qe_String("BackgroundImageLoaderThread: Preparing to prefetch file '") +
                         kImage.m_kPath + "' for ImageID " + Qe_String(static_cast<Qe_Int>(kImage.m_eID)) +
                         " ...\n");
                CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
                // Without a graphics wrapper the record is dropped unloaded.
                if (rkRegistry.HasGfxWrap())
                {
                    rkRegistry.GetGfxWrap().LoadImg(kImage.m_kPath, kImage.m_eID);
                }
                m_pkBackgroundLoader->SetUsedImageID(DUMMY_IMAGE);
            }
            // The pause follows every attempt, whether the queue was empty or an image was loaded.
            Qe_Wait(m_uiDelay, 0);
        } while (!bTaken && IsRunning());
    }
}

// ---------------------------------------------------------------------------------------------------------
// The prefetch operations of the resource manager
// ---------------------------------------------------------------------------------------------------------

CLoader& CGUIResourceManager::BackgroundLoader()
{
    // The loader, and with it the thread, is created on first use. PrefetchNow alone does not
    // create it.
    if (m_pkBackgroundLoader == nullptr)
    {
        m_pkBackgroundLoader = new CGUIBackgroundImageLoader();
    }
    return *m_pkBackgroundLoader;
}

void CGUIResourceManager::AddToPrefetchQueue(ImageResource_t eID)
{
    CLoader& rkLoader = BackgroundLoader();
    // The path is looked up now, and the record keeps it even if the ID's registration changes
    // later.
    rkLoader.AddImageToPrefetchList(eID, GetImagePath(eID));
}

Qe_Bool CGUIResourceManager::RemoveFromPrefetchQueue(ImageResource_t eID)
{
    CLoader& rkLoader = BackgroundLoader();
    // Still queued: the prefetch is withdrawn before any load took place.
    if (rkLoader.RemoveImageFromPrefetchList(eID, GetImagePath(eID)))
    {
        return true;
    }
    Qe_UInt uiIndex = 0;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Already loaded, and no request holds the image: it is listed for release by the next
    // PrefetchNow rather than released here, and false is still returned. An ID listed twice is
    // harmless, because the later copy finds the image unloaded and is dropped.
    if (eID != DUMMY_IMAGE && ImageIndex(eID, uiIndex) && rkRegistry.HasGfxWrap() &&
        rkRegistry.GetGfxWrap().ImageExists(eID) && m_kaImageTable[uiIndex].iRequestCount == 0)
    {
        m_aeReleasedPreloadedImages.Add(eID);
    }
    return false;
}

void CGUIResourceManager::SetPrefetchDelay(Qe_UInt uiDelay)
{
    BackgroundLoader().SetDelay(uiDelay);
}

Qe_UInt CGUIResourceManager::GetNofImagesInPrefetchList()
{
    return BackgroundLoader().GetNOFImagesInPrefetchList();
}

void CGUIResourceManager::PrefetchNow()
{
    // Without a loader there is nothing to prefetch or release, and none is created here.
    if (m_pkBackgroundLoader == nullptr)
    {
        return;
    }
    // The gate opens for about a millisecond, and only when there is work. The thread leaves the
    // gate right after entering it, so LockThread only briefly waits for it.
    if (m_pkBackgroundLoader->GetNOFImagesInPrefetchList() != 0)
    {
        m_pkBackgroundLoader->UnlockThread();
        Qe_Wait(1, 0);
        m_pkBackgroundLoader->LockThread();
    }

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A removed ID leaves the iterator in the gap, from where ++ reaches the next one.
    Qe_TListDoubleLinked<ImageResource_t>::SafeIterator kIter = m_aeReleasedPreloadedImages.GetBeginSafe();
    for (; kIter.IsValid(); ++kIter)
    {
        const ImageResource_t eID = *kIter;
        Qe_UInt uiIndex = 0;
        // Such entries are skipped and stay in the list.
        if (eID == DUMMY_IMAGE || !ImageIndex(eID, uiIndex))
        {
            continue;
        }
        const Qe_Bool bLoaded = rkRegistry.HasGfxWrap() && rkRegistry.GetGfxWrap().ImageExists(eID);
        // The image is no longer loaded, or is requested again: there is nothing to release, so
        // only the entry goes.
        if (!bLoaded || m_kaImageTable[uiIndex].iRequestCount > 0)
        {
            m_aeReleasedPreloadedImages.Remove(kIter);
        }
        else if (eID != m_pkBackgroundLoader->GetUsedImagedID())
        {
            ReleaseImage(eID, uiIndex);
            m_aeReleasedPreloadedImages.Remove(kIter);
        }
    }
}
