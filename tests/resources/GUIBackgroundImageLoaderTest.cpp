// The image prefetch thread of the resource manager. Every wait for the thread is a bounded wait on
// the recording graphics wrapper's call list; the thread's pause is shortened to 1 ms.
#include "tests/resources/GUIResourceManagerFakes.h"

#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;

const unsigned cuiPatienceMs = 5000;

ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}

class CGUIBackgroundImageLoaderTest : public CResourceManagerFixture
{
protected:
    // Runs main-loop prefetch steps until the call is recorded; false when it is not within the bound.
    bool PrefetchUntil(const std::string& kCall)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cuiPatienceMs);
        while (std::chrono::steady_clock::now() < kDeadline)
        {
            Resources().PrefetchNow();
            if (m_kCalls.WaitFor(kCall, 2))
            {
                return true;
            }
        }
        return false;
    }

    // Queues a registered image and lets the thread load it.
    void Prefetch(ImageResource_t eID, const std::string& kPath)
    {
        Resources().RegisterImageResource(kPath.c_str(), eID, false);
        Resources().SetPrefetchDelay(1);
        Resources().AddToPrefetchQueue(eID);
        ASSERT_TRUE(PrefetchUntil("LoadImg " + std::to_string(eID) + " " + kPath));
    }
};

TEST_F(CGUIBackgroundImageLoaderTest, WithoutPrefetchCallsThereIsNoLoader)
{
    Resources().PrefetchNow();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CGUIBackgroundImageLoaderTest, QueuedImageLoadsOnlyThroughTheGate)
{
    Resources().RegisterImageResource("next.png", Image(9), false);
    m_kCalls.Clear();
    Resources().SetPrefetchDelay(1);
    Resources().AddToPrefetchQueue(Image(9));
    EXPECT_EQ(m_kLog.Count("DEBUG: Creating CGUIBackgroundImageLoader. \n"), 1u);
    // The main thread holds the gate: the thread may not load while it is closed.
    EXPECT_FALSE(m_kCalls.WaitFor("LoadImg 9 next.png", 50));
    EXPECT_EQ(Resources().GetNofImagesInPrefetchList(), 1u);

    EXPECT_TRUE(PrefetchUntil("LoadImg 9 next.png"));
    EXPECT_EQ(Resources().GetNofImagesInPrefetchList(), 0u);
    // Prefetching counts nothing; the first request finds the image loaded and only counts.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(9)), 0);
    Resources().RequestImageResource(Image(9));
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 9 next.png"}));
    Resources().FreeImageResource(Image(9));
}

TEST_F(CGUIBackgroundImageLoaderTest, QueueHoldsOneRecordPerIDAndPath)
{
    Resources().RegisterImageResource("a.png", Image(1), false);
    Resources().AddToPrefetchQueue(Image(1));
    Resources().AddToPrefetchQueue(Image(1));
    EXPECT_EQ(Resources().GetNofImagesInPrefetchList(), 1u);
    Resources().RegisterImageResource("b.png", Image(1), false);
    Resources().AddToPrefetchQueue(Image(1));
    EXPECT_EQ(Resources().GetNofImagesInPrefetchList(), 2u);

    // Removing takes the record of the current path.
    EXPECT_TRUE(Resources().RemoveFromPrefetchQueue(Image(1)));
    EXPECT_FALSE(Resources().RemoveFromPrefetchQueue(Image(1)));
    EXPECT_EQ(Resources().GetNofImagesInPrefetchList(), 1u);
}

TEST_F(CGUIBackgroundImageLoaderTest, ReleasedPrefetchedImageIsUnloadedInTheNextStep)
{
    Prefetch(Image(4), "four.png");
    // The thread has loaded it and nobody wants it now.
    EXPECT_FALSE(Resources().RemoveFromPrefetchQueue(Image(4)));
    EXPECT_TRUE(PrefetchUntil("UnloadImg 4"));
    EXPECT_FALSE(m_kGfx.ImageExists(Image(4)));
}

TEST_F(CGUIBackgroundImageLoaderTest, ReleasedImageRequestedAgainStaysLoaded)
{
    Prefetch(Image(6), "six.png");
    m_kCalls.Clear();
    EXPECT_FALSE(Resources().RemoveFromPrefetchQueue(Image(6)));
    Resources().RequestImageResource(Image(6));
    Resources().PrefetchNow();
    Resources().PrefetchNow();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(m_kGfx.ImageExists(Image(6)));
    Resources().FreeImageResource(Image(6));
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 6"}));
}

TEST_F(CGUIBackgroundImageLoaderTest, ImagesNotLoadedAreNotPutOnTheReleaseList)
{
    Resources().RegisterImageResource("x.png", Image(3), false);
    m_kCalls.Clear();
    EXPECT_FALSE(Resources().RemoveFromPrefetchQueue(Image(3)));
    EXPECT_FALSE(Resources().RemoveFromPrefetchQueue(DUMMY_IMAGE));
    Resources().PrefetchNow();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(CGUIBackgroundImageLoaderTest, DeletingTheManagerEndsAThreadWaitingAtTheGateWithoutALoad)
{
    Resources().RegisterImageResource("late.png", Image(2), false);
    Resources().AddToPrefetchQueue(Image(2));
    m_kCalls.Clear();
    CGUIResourceManager::DeleteInstance();
    for (const std::string& rkCall : Calls())
    {
        EXPECT_EQ(rkCall.find("LoadImg"), std::string::npos) << rkCall;
    }
}
} // namespace
