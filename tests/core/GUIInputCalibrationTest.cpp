// The touch calibration screen: driven by scripted touches through its own main loop, it shows a dot
// per step, measures offset and size and ends its loop.
#include "tests/core/FakeInputMedia.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIInputCalibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<Qe_Value> Args;

class GUIInputCalibrationTest : public ::testing::Test
{
protected:
    GUIInputCalibrationTest() : m_kGfx(800, 480)
    {
        CGUIMainLoopAccess::SetIdleTime(0);
        m_pkInput = new CFakeInputMedia(&m_kClock);
        m_pkInput->SetSize(800, 480);
        m_pkInput->SetOffset(0, 0);
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkInput);
        // Each wait starts a pass: the drawing of the pass before is kept as one frame. A loop that does
        // not end by itself fails the test instead of hanging it.
        m_pkInput->SetOnWait(
            [this](Qe_UInt)
            {
                TakeFrame();
                if (m_pkInput->Waits().size() >= 50)
                {
                    ADD_FAILURE() << "the calibration loop did not end";
                    CGUI::Quit();
                }
            });
    }
    ~GUIInputCalibrationTest() override
    {
        CGUI::Quit();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }

    void Touch(Qe_Int iX, Qe_Int iY)
    {
        m_pkInput->Push(new CGUIMouseEvent(ET_LBUTTONDOWN, iX, iY, false, false, 0, 0));
        m_pkInput->Push(new CGUIMouseEvent(ET_LBUTTONUP, iX, iY, false, false, 0, 0));
    }

    // The dots (filled ellipses) of each frame that drew the screen.
    void TakeFrame()
    {
        if (m_kGfx.CallsNamed("FilledRect").empty())
        {
            m_kGfx.Clear();
            return;
        }
        std::vector<Args> aavDots;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("Ellipse"))
        {
            aavDots.push_back(rkCall.m_avArgs);
        }
        m_aaavFrames.push_back(aavDots);
        m_kGfx.Clear();
    }

    CTestClock m_kClock{10000};
    CRecordingGfxWrap m_kGfx;
    CFakeInputMedia* m_pkInput = nullptr;
    std::vector<std::vector<Args>> m_aaavFrames;
};
} // namespace

TEST_F(GUIInputCalibrationTest, TwoTouchesGiveOffsetAndSizeAndEndTheLoop)
{
    CGUIInputCalibration* pkCalibration = new CGUIInputCalibration(800, 480);
    Touch(3, 5);
    Touch(795, 478);
    EXPECT_FALSE(pkCalibration->Run());
    TakeFrame();

    Qe_Int iX = 0;
    Qe_Int iY = 0;
    pkCalibration->GetOffset(iX, iY);
    EXPECT_EQ(iX, 3);
    EXPECT_EQ(iY, 5);
    pkCalibration->GetSize(iX, iY);
    EXPECT_EQ(iX, 795);
    EXPECT_EQ(iY, 478);

    // First the top-left dot, after the first touch the bottom-right one, after the second none.
    ASSERT_GE(m_aaavFrames.size(), 3u);
    EXPECT_EQ(m_aaavFrames.front(), (std::vector<Args>{{0, 0, 10, 10, 1}}));
    EXPECT_EQ(m_aaavFrames.back(), (std::vector<Args>{}));
    std::vector<std::vector<Args>> aaavDistinct;
    for (const std::vector<Args>& rkFrame : m_aaavFrames)
    {
        if (aaavDistinct.empty() || aaavDistinct.back() != rkFrame)
        {
            aaavDistinct.push_back(rkFrame);
        }
    }
    EXPECT_EQ(aaavDistinct,
              (std::vector<std::vector<Args>>{{{0, 0, 10, 10, 1}}, {{790, 470, 800, 480, 1}}, {}}));
    delete pkCalibration;
}

TEST_F(GUIInputCalibrationTest, TouchesAreTruncatedTowardZero)
{
    CGUIInputCalibration kCalibration(800, 480);
    EXPECT_TRUE(kCalibration.DoClick(3.7f, 5.2f));
    EXPECT_TRUE(kCalibration.DoClick(795.9f, 478.1f));
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kCalibration.GetOffset(iX, iY);
    EXPECT_EQ(iX, 3);
    EXPECT_EQ(iY, 5);
    kCalibration.GetSize(iX, iY);
    EXPECT_EQ(iX, 795);
    EXPECT_EQ(iY, 478);
}

TEST_F(GUIInputCalibrationTest, EveryTouchFromTheSecondOnQueuesAQuitAndOnlyTwoAreKept)
{
    CGUIInputCalibration kCalibration(800, 480);
    kCalibration.DoClick(10, 20);
    EXPECT_TRUE(kCalibration.RunOnce());
    kCalibration.DoClick(700, 400);
    EXPECT_FALSE(kCalibration.RunOnce());
    // A pass without a touch keeps running; each later touch ends its pass again.
    EXPECT_TRUE(kCalibration.RunOnce());
    kCalibration.DoClick(1, 1);
    EXPECT_FALSE(kCalibration.RunOnce());
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kCalibration.GetOffset(iX, iY);
    EXPECT_EQ(iX, 10);
    kCalibration.GetSize(iX, iY);
    EXPECT_EQ(iX, 700);
    EXPECT_EQ(iY, 400);
}

TEST_F(GUIInputCalibrationTest, ResultsReadBeforeTheTouchesLeaveTheInputAsItWas)
{
    m_pkInput->SetSize(1024, 600);
    m_pkInput->SetOffset(-12, 7);
    CGUIInputCalibration kCalibration(800, 480);
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kCalibration.GetOffset(iX, iY);
    EXPECT_EQ(iX, -12);
    EXPECT_EQ(iY, 7);
    kCalibration.GetSize(iX, iY);
    EXPECT_EQ(iX, 1024);
    EXPECT_EQ(iY, 600);

    // After one touch only the offset is measured.
    kCalibration.DoClick(4, 6);
    kCalibration.GetOffset(iX, iY);
    EXPECT_EQ(iX, 4);
    kCalibration.GetSize(iX, iY);
    EXPECT_EQ(iX, 1024);
    EXPECT_EQ(iY, 600);
}
