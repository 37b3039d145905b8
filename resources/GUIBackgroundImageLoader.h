// The image prefetch loader of the resource manager: a queue of images to load ahead of their first
// request and a thread that loads them through the graphics wrapper.
//
// The thread loads at most one image per opening of a gate that the thread which made the loader (the
// main thread) holds; the main loop opens it for about a millisecond in each pass (PrefetchNow), so
// prefetching starts right after a pass's redraw and never competes with it for long. Loads are
// serialised with the main thread's by the graphics wrapper's own image semaphore.
#ifndef GUIBACKGROUNDIMAGELOADER_H
#define GUIBACKGROUNDIMAGELOADER_H

#include "resources/GUIResourceManager.h"
#include "core/platform/GUIThread.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"

#include <atomic>

class CGUIResourceManager::CGUIBackgroundImageLoader
{
public:
    // One queued image: its ID and its registered path when it was queued.
    struct PrefetchImage_t
    {
        ImageResource_t m_eID;
        Qe_String m_kPath;

        bool operator==(const PrefetchImage_t& kOther) const
        {
            return m_eID == kOther.m_eID && m_kPath == kOther.m_kPath;
        }
        bool operator!=(const PrefetchImage_t& kOther) const { return !(*this == kOther); }
    };

    // Takes the gate, then starts the thread, which waits at the gate.
    CGUIBackgroundImageLoader();
    // Stops the thread (opening the gate so that a thread waiting there sees the request), waits for
    // its end and empties the queue.
    ~CGUIBackgroundImageLoader();

    // Appends the record unless an equal one is queued; always true.
    Qe_Bool AddImageToPrefetchList(ImageResource_t eID, const Qe_String& kPath);
    // Removes the first equal record; false when there was none.
    Qe_Bool RemoveImageFromPrefetchList(ImageResource_t eID, const Qe_String& kPath);
    void SetDelay(Qe_UInt uiDelay);

    void LockList() { m_kPrefetchImageListSema.Enter(Qe_Semaphore::INFINITE_WAIT); }
    void UnlockList() { m_kPrefetchImageListSema.Leave(); }
    void LockThread() { m_kImageLoaderThreadSema.Enter(Qe_Semaphore::INFINITE_WAIT); }
    void UnlockThread() { m_kImageLoaderThreadSema.Leave(); }

    // Takes the front record out of the queue under the list semaphore; false when it is empty.
    Qe_Bool GetFirstImage(PrefetchImage_t& rkImage);
    void SetUsedImageID(ImageResource_t eID) { m_eUsedImage = eID; }
    // The image the thread is loading at this moment; DUMMY_IMAGE when none.
    ImageResource_t GetUsedImagedID() const { return m_eUsedImage; }
    // The queue's length, read under the list semaphore.
    Qe_UInt GetNOFImagesInPrefetchList();

private:
    class CGUIBackgroundImageLoaderThread : public CGUIThread
    {
    public:
        explicit CGUIBackgroundImageLoaderThread(CGUIBackgroundImageLoader* pkBackgroundLoader);

        void SetDelay(Qe_UInt uiDelay) { m_uiDelay = uiDelay; }

    protected:
        void Execute(void* pArg) override;

    private:
        CGUIBackgroundImageLoader* m_pkBackgroundLoader;
        // Pause after every attempt to take an image; set by the main thread.
        std::atomic<Qe_UInt> m_uiDelay;
    };

    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&) = delete;
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&) = delete;

    Qe_TListDoubleLinked<PrefetchImage_t> m_kaPrefetchImageList;
    Qe_Semaphore m_kPrefetchImageListSema;
    Qe_Semaphore m_kImageLoaderThreadSema;
    CGUIBackgroundImageLoaderThread* m_pBackgroundImageLoaderThread;
    std::atomic<ImageResource_t> m_eUsedImage;
};

// Stack the prefetch thread asks for; the thread class raises it to the platform's minimum.
const Qe_UInt cuiDefaultImageLoaderThreadStackSize = 16384;

#endif // GUIBACKGROUNDIMAGELOADER_H
