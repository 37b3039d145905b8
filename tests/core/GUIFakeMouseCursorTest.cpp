// The software mouse cursor: the areas it damages as it follows the mouse, and how it draws itself
// with and without a cursor image.
#include "tests/core/TreeFixture.h"

#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUIFakeMouseCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GUIFakeMouseCursorTest : public CTreeFixture
{
protected:
    // Sends a mouse-move event through the component manager's event handler, then resets the
    // recorded invalidation so that the move itself leaves no damage and only the cursor's own
    // Invalidate call is measured afterwards.
    void MoveMouse(Qe_Int iX, Qe_Int iY)
    {
        CGUIMouseEvent kEvent(ET_MOUSEMOVE, iX, iY, false, false, 0, 0);
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
        Gfx().ResetInvalidation();
    }

    // Turns each damaged rectangle into an x1, y1, x2, y2 list, then clears the damage so that the
    // next call reports only newly damaged areas.
    std::vector<std::vector<Qe_Value>> TakeDamage()
    {
        std::vector<std::vector<Qe_Value>> aavDamage;
        for (const CGUIRect& rkRect : Damage())
        {
            aavDamage.push_back({rkRect.GetX1(), rkRect.GetY1(), rkRect.GetX2(), rkRect.GetY2()});
        }
        Gfx().ResetInvalidation();
        return aavDamage;
    }
};
} // namespace

TEST_F(GUIFakeMouseCursorTest, TheDrawnArrowFollowsTheMouse)
{
    CGUIFakeMouseCursor kCursor;
    MoveMouse(100, 100);
    kCursor.Invalidate();
    // The first time there is no old place.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{99, 99, 117, 117}}));
    MoveMouse(200, 150);
    kCursor.Invalidate();
    // The old place comes first, then the new one; the same offsets hold at 200,150, giving
    // 199,149 to 217,167.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{99, 99, 117, 117}, {199, 149, 217, 167}}));

    Gfx().SetGlobalAlpha(128);
    kCursor.DoDraw();
    const std::vector<CRecordingGfxWrap::Call_t> akLines = Gfx().CallsNamed("Line");
    ASSERT_EQ(akLines.size(), 8u);
    EXPECT_EQ(akLines[3].m_avArgs, (std::vector<Qe_Value>{201, 152, 209, 160}));
    EXPECT_EQ(akLines[6].m_avArgs, (std::vector<Qe_Value>{200, 150, 200, 166}));
    const std::vector<CRecordingGfxWrap::Call_t> akColours = Gfx().CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColours.size(), 2u);
    // The global alpha of 128 becomes the fourth component of both colours, white first and then
    // black.
    EXPECT_EQ(akColours[0].m_avArgs, (std::vector<Qe_Value>{255, 255, 255, 128}));
    EXPECT_EQ(akColours[1].m_avArgs, (std::vector<Qe_Value>{0, 0, 0, 128}));
    EXPECT_EQ(Gfx().GetLineWidth(), 1.0f);
    EXPECT_TRUE(Gfx().CallsNamed("BlitImgExtImpl").empty());
}

TEST_F(GUIFakeMouseCursorTest, ALoadedCursorImageIsDrawnAtItsOwnSize)
{
    Gfx().AddImage(IMG_STDCTRL_FAKE_MOUSE_CURSOR, 12, 20);
    CGUIFakeMouseCursor kCursor;
    MoveMouse(10, 10);
    kCursor.Invalidate();
    // With a 12 by 20 image the damage also grows one pixel on each side: 10 - 1 = 9, 10 + 12 + 1
    // = 23, 10 + 20 + 1 = 31.
    EXPECT_EQ(TakeDamage(), (std::vector<std::vector<Qe_Value>>{{9, 9, 23, 31}}));
    kCursor.DoDraw();
    // The image replaces the arrow completely; the arguments carry the image's 12 by 20 size and
    // the mouse position 10,10.
    EXPECT_EQ(Gfx().Names(), (std::vector<std::string>{"BlitImgExtImpl"}));
    EXPECT_EQ(Gfx().Calls()[0].m_avArgs,
              (std::vector<Qe_Value>{-48, 0, 0, 12, 20, 10, 10, 12, 20, 255, 0, 0.5f, 0.5f}));

    // Another image, not loaded: the arrow again.
    kCursor.SetCursorImage(static_cast<ImageResource_t>(3));
    // Drops the recorded calls of the first draw so that only the second draw is counted.
    Gfx().Clear();
    kCursor.DoDraw();
    EXPECT_EQ(Gfx().CallsNamed("Line").size(), 8u);
}
