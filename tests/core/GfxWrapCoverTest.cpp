// A composite's fill leaves out what its children paint over opaque in the same pass, and only that.
#include "tests/core/PaintedObject.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const Qe_UInt cuiGround = 0xFF112233u;
const Qe_UInt cuiPaint = 0xFF445566u;

// The ground: a composite filling under its children.
class CFillingComposite : public CPainted<CGUICompositeObject>
{
public:
    CFillingComposite(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
        : CPainted<CGUICompositeObject>(pkParent, vX, vY, vW, vH, cuiGround, false)
    {
    }
};

// Paints its rectangle opaque and says so.
class COpaqueObject : public CPainted<CGUIObject>
{
public:
    COpaqueObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH)
        : CPainted<CGUIObject>(pkParent, vX, vY, vW, vH, cuiPaint, true)
    {
    }
};

// A plain object filling its rectangle with the ground colour.
typedef CPainted<CGUIObject> CFillingObject;

class GfxWrapCoverTest : public ::testing::Test
{
protected:
    GfxWrapCoverTest() : m_kRoot(800, 480)
    {
        m_kGfx.RedrawGUI();
        m_kGfx.Clear();
    }

    // The ground fills of a full redraw.
    std::vector<CGUIRect> GroundFills()
    {
        m_kGfx.Clear();
        m_kGfx.InvalidateRect(0, 0, 800, 480);
        m_kGfx.RedrawGUI();
        // In the ground colour at any alpha (a translucent composite scales it).
        std::vector<CGUIRect> akFills;
        Qe_Bool bGround = false;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
        {
            if (rkCall.m_kName == "SetForegroundColorImpl")
            {
                bGround =
                    rkCall.m_avArgs[0] == 0x11 && rkCall.m_avArgs[1] == 0x22 && rkCall.m_avArgs[2] == 0x33;
            }
            else if (rkCall.m_kName == "FilledRect" && bGround)
            {
                akFills.push_back(
                    CGUIRect(rkCall.m_avArgs[0], rkCall.m_avArgs[1], rkCall.m_avArgs[2], rkCall.m_avArgs[3]));
            }
        }
        return akFills;
    }

    static Qe_Value Area(const CGUIRect& kRect) { return kRect.GetWidth() * kRect.GetHeight(); }
    static Qe_Value Overlap(const CGUIRect& kA, const CGUIRect& kB)
    {
        const Qe_Value vW = std::min(kA.GetX2(), kB.GetX2()) - std::max(kA.GetX1(), kB.GetX1());
        const Qe_Value vH = std::min(kA.GetY2(), kB.GetY2()) - std::max(kA.GetY1(), kB.GetY1());
        return vW > 0 && vH > 0 ? vW * vH : 0;
    }

    // The fills tile kFill but the (disjoint) covers exactly: no two overlap, none reaches into a cover,
    // and together they have the area left.
    static void ExpectFillAround(const std::vector<CGUIRect>& akFills, const CGUIRect& kFill,
                                 const std::vector<CGUIRect>& akCovers)
    {
        Qe_Value vArea = 0;
        for (size_t i = 0; i < akFills.size(); ++i)
        {
            EXPECT_EQ(Overlap(akFills[i], kFill), Area(akFills[i])) << "piece " << i << " outside the fill";
            for (size_t j = i + 1; j < akFills.size(); ++j)
            {
                EXPECT_EQ(Overlap(akFills[i], akFills[j]), 0) << "pieces " << i << " and " << j;
            }
            for (const CGUIRect& rkCover : akCovers)
            {
                EXPECT_EQ(Overlap(akFills[i], rkCover), 0) << "piece " << i << " under a cover";
            }
            vArea += Area(akFills[i]);
        }
        Qe_Value vCovered = 0;
        for (const CGUIRect& rkCover : akCovers)
        {
            vCovered += Overlap(rkCover, kFill);
        }
        EXPECT_EQ(vArea, Area(kFill) - vCovered);
    }

    CRecordingGfxWrap m_kGfx;
    CTestRoot m_kRoot;
};

TEST_F(GfxWrapCoverTest, AFillLeavesOutWhatChildrenPaintOpaque)
{
    CFillingComposite* pkGround = new CFillingComposite(&m_kRoot, 0, 0, 600, 400);
    new COpaqueObject(pkGround, 100, 50, 200, 200);
    // Side by side in the same rows, and one within a plain composite that clips it.
    new COpaqueObject(pkGround, 350, 50, 150, 200);
    CGUICompositeObject* pkClip = new CGUICompositeObject(pkGround, 100, 300, 300, 60, NO_HANDLE);
    new COpaqueObject(pkClip, -50, 10, 500, 200);

    const std::vector<CGUIRect> akFills = GroundFills();
    ExpectFillAround(
        akFills, CGUIRect(0, 0, 600, 400),
        {CGUIRect(100, 50, 300, 250), CGUIRect(350, 50, 500, 250), CGUIRect(100, 310, 400, 360)});
    // Band by band: three bands of whole rows (above, between and below the covers), three gaps beside
    // and between the first two covers, two beside the third.
    EXPECT_EQ(akFills.size(), 8u);
    // The children still draw.
    EXPECT_EQ(m_kGfx.CallsInColor("FilledRect", cuiPaint).size(), 3u);
}

TEST_F(GfxWrapCoverTest, OnlyCoverThatIsSurelyPaintedOverCounts)
{
    struct Case_t
    {
        const char* m_pcName;
        std::function<void(CFillingComposite&, COpaqueObject&)> m_fnSetUp;
    } akCases[] = {
        {"invisible child", [](CFillingComposite&, COpaqueObject& rkChild) { rkChild.SetInvisible(true); }},
        {"translucent child", [](CFillingComposite&, COpaqueObject& rkChild) { rkChild.SetAlpha(254); }},
        {"translucent composite",
         [](CFillingComposite& rkGround, COpaqueObject&) { rkGround.SetAlpha(128); }},
        {"fill at a fractional edge",
         [](CFillingComposite& rkGround, COpaqueObject&) { rkGround.SetRelXPos(0.5f); }},
        {"cover narrower than a row piece is worth",
         [](CFillingComposite&, COpaqueObject& rkChild) { rkChild.SetWidth(100.0f); }},
        {"child outside the damage",
         [](CFillingComposite&, COpaqueObject& rkChild) { rkChild.SetRelYPos(900); }},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CFillingComposite* pkGround = new CFillingComposite(&m_kRoot, 0, 0, 600, 400);
        COpaqueObject* pkChild = new COpaqueObject(pkGround, 100, 50, 200, 200);
        rkCase.m_fnSetUp(*pkGround, *pkChild);
        const std::vector<CGUIRect> akFills = GroundFills();
        ASSERT_EQ(akFills.size(), 1u);
        EXPECT_EQ(akFills[0].GetX1(), pkGround->GetAbsXPos());
        EXPECT_EQ(akFills[0].GetX2(), pkGround->GetAbsXPos() + 600);
        EXPECT_EQ(akFills[0].GetY2(), 400);
        delete pkGround;
    }
}

TEST_F(GfxWrapCoverTest, APlainObjectsFillAndFillsAfterTheChildrenAreNeverCut)
{
    // A plain object fills under a later opaque sibling: only a composite's own drawing comes before
    // what it covers.
    CGUICompositeObject* pkPanel = new CGUICompositeObject(&m_kRoot, 0, 0, 600, 400, NO_HANDLE);
    new CFillingObject(pkPanel, 0, 0, 600, 400, cuiGround, false);
    new COpaqueObject(pkPanel, 100, 50, 200, 200);
    std::vector<CGUIRect> akFills = GroundFills();
    ASSERT_EQ(akFills.size(), 1u);
    EXPECT_EQ(Area(akFills[0]), 600 * 400);

    // Outside a redraw pass no composite is drawing: a fill is whole.
    m_kGfx.Clear();
    m_kGfx.SetForegroundColor(cuiGround);
    m_kGfx.FilledRect(CGUIRect(0, 0, 600, 400));
    ASSERT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
}

TEST(GfxWrapCoverRectTest, ACoverIsCutToTheClipAndShrunkToWholePixels)
{
    std::vector<CGUIRect> akCover;
    CGfxWrap::AddCoverRect(akCover, CGUIRect(10.5f, 20.25f, 100.75f, 60.0f), CGUIRect(0, 0, 90, 480), 0.0f);
    CGfxWrap::AddCoverRect(akCover, CGUIRect(10, 20, 100, 60), CGUIRect(0, 0, 800, 480), 1.0f);
    // Nothing left: a sliver, and a rectangle beside the clip.
    CGfxWrap::AddCoverRect(akCover, CGUIRect(10.2f, 0, 10.9f, 50), CGUIRect(0, 0, 800, 480), 0.0f);
    CGfxWrap::AddCoverRect(akCover, CGUIRect(10, 20, 100, 60), CGUIRect(200, 0, 800, 480), 0.0f);
    ASSERT_EQ(akCover.size(), 2u);
    EXPECT_EQ(akCover[0].GetX1(), 11);
    EXPECT_EQ(akCover[0].GetY1(), 21);
    EXPECT_EQ(akCover[0].GetX2(), 90);
    EXPECT_EQ(akCover[0].GetY2(), 60);
    EXPECT_EQ(akCover[1].GetX1(), 11);
    EXPECT_EQ(akCover[1].GetY1(), 21);
    EXPECT_EQ(akCover[1].GetX2(), 99);
    EXPECT_EQ(akCover[1].GetY2(), 59);
}
} // namespace
