// A redraw of a damaged rectangle gives, inside it, exactly the pixels of a full redraw of the same state:
// translucent filled rectangles and anti-aliased lines of an object, redrawn through small damaged
// rectangles that cut through their edges, leave the screen as the full redraw left it.
#include "core/GUIObject.h"
#include "tests/platform/GfxVrelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// An object that draws what its function draws.
class CShapeObject : public CGUIObject
{
public:
    CShapeObject(CGUICompositeObject* pkParent, Qe_Value vW, Qe_Value vH,
                 std::function<void(CGfxWrap&)> fnDraw)
        : CGUIObject(pkParent, 0, 0, vW, vH), m_fnDraw(std::move(fnDraw))
    {
    }
    Qe_Bool DoDraw() override
    {
        m_fnDraw(CGUIComponentManager::GetInstance().GetGfxWrap());
        return true;
    }

private:
    std::function<void(CGfxWrap&)> m_fnDraw;
};

class CGfxWrapVrelPartialRedrawTest : public CGfxVrelFixture
{
protected:
    static constexpr Qe_UInt cuiWidth = 480;
    static constexpr Qe_UInt cuiHeight = 240;

    std::vector<uint32_t> Screen() const
    {
        std::vector<uint32_t> kPixels;
        for (Qe_UInt y = 0; y < cuiHeight; ++y)
        {
            for (Qe_UInt x = 0; x < cuiWidth; ++x)
            {
                kPixels.push_back(DrawPixel(x, y));
            }
        }
        return kPixels;
    }

    // Redraws the whole screen, then each damaged rectangle alone, and expects the screen unchanged.
    void ExpectDamageRedrawsAsTheWhole(const std::function<void(CGfxWrap&)>& fnDraw,
                                       const std::vector<CGUIRect>& akDamage)
    {
        Make(cuiWidth, cuiHeight);
        MakeRoot();
        new CShapeObject(&Root(), cuiWidth, cuiHeight,
                         [&fnDraw](CGfxWrap& rkGfx)
                         {
                             // The ground, then the shape over it.
                             rkGfx.SetForegroundColor(0xFF1CD387u);
                             rkGfx.FilledRect(0, 0, cuiWidth, cuiHeight);
                             fnDraw(rkGfx);
                         });
        Gfx().InvalidateRect(0, 0, cuiWidth, cuiHeight);
        Gfx().RedrawGUI();
        const std::vector<uint32_t> kWhole = Screen();
        for (const CGUIRect& kDamage : akDamage)
        {
            Gfx().InvalidateRect(kDamage);
            Gfx().RedrawGUI();
            const std::vector<uint32_t> kPartial = Screen();
            int iDiffering = 0;
            std::ostringstream kFirst;
            for (size_t i = 0; i < kWhole.size(); ++i)
            {
                if (kWhole[i] != kPartial[i] && iDiffering++ == 0)
                {
                    kFirst << "(" << i % cuiWidth << ", " << i / cuiWidth << "): " << std::hex << kPartial[i]
                           << " instead of " << kWhole[i];
                }
            }
            EXPECT_EQ(0, iDiffering) << "damage (" << kDamage.GetX1() << ", " << kDamage.GetY1() << ")-("
                                     << kDamage.GetX2() << ", " << kDamage.GetY2() << "), first pixel "
                                     << kFirst.str();
            // The next damage starts from the whole screen again.
            Gfx().InvalidateRect(0, 0, cuiWidth, cuiHeight);
            Gfx().RedrawGUI();
        }
    }
};
} // namespace

// A translucent rectangle from x = 410.5: the damage's last column holds its partly covered edge.
TEST_F(CGfxWrapVrelPartialRedrawTest, ATranslucentRectangleKeepsItsEdgeColumnInEveryDamage)
{
    ExpectDamageRedrawsAsTheWhole(
        [](CGfxWrap& rkGfx)
        {
            rkGfx.SetForegroundColor(0x80FF4010u);
            rkGfx.FilledRect(410.5f, 60.5f, 470.25f, 200.75f);
        },
        {CGUIRect(407, 90, 411, 210), CGUIRect(400, 50, 411, 61), CGUIRect(469, 199, 471, 202),
         CGUIRect(410, 100, 411, 101), CGUIRect(300, 200, 480, 201)});
}

// The anti-aliased diagonal of a layer container's placeholder and a wider line, through small damage.
TEST_F(CGfxWrapVrelPartialRedrawTest, AntiAliasedLinesAreTheSameInEveryDamage)
{
    ExpectDamageRedrawsAsTheWhole(
        [](CGfxWrap& rkGfx)
        {
            rkGfx.SetForegroundColor(0xFFFF0000u);
            rkGfx.SetLineWidth(1.0f);
            rkGfx.Line(20.0f, 10.0f, 300.0f, 230.0f);
            rkGfx.SetLineWidth(3.5f);
            rkGfx.Line(460.3f, 15.6f, 100.2f, 180.9f);
            rkGfx.SetLineWidth(1.0f);
        },
        {CGUIRect(100, 70, 140, 110), CGUIRect(150, 120, 153, 123), CGUIRect(0, 100, 480, 104),
         CGUIRect(299, 220, 320, 240), CGUIRect(380, 40, 420, 80), CGUIRect(101, 170, 110, 190)});
}
