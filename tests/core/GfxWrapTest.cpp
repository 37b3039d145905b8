/*
 * Tests the graphics wrapper's damage list, its clip and global alpha state, drawing shifted by
 * the rendering offset, and the redraw pass that a root object drives. Helpers turn rectangles and
 * recorded calls into plain values that gtest can compare and print. The painted objects each draw
 * one filled rectangle, so the recording shows draw order, clip and alpha. Tests that need no tree
 * use a bare recording wrapper. Redraw tests build an 800 by 480 root after the wrapper and start
 * from cleared damage and recording. Tests that register a font wrapper with the component manager
 * unregister it before it goes out of scope.
 */
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "core/platform/FntWrap.h"
#include "core/GUI.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Plain corners without the comprehensive flag, so expectations can be written as brace lists.
struct RectValues
{
    Qe_Value x1, y1, x2, y2;
};

// Lets EXPECT_EQ compare these values and vectors of them.
bool operator==(const RectValues& a, const RectValues& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Lets gtest print mismatching rectangles readably.
std::ostream& operator<<(std::ostream& os, const RectValues& r)
{
    return os << "(" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ")";
}

// Drops the comprehensive flag. Tests check IsComprehensive separately where it matters.
RectValues Values(const CGUIRect& kRect)
{
    return RectValues{kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()};
}

// Walks the damage list front to back, so expectations also fix the order of the rectangles.
std::vector<RectValues> Damage(const CGfxWrap& rkGfx)
{
    std::vector<RectValues> akRects;
    for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = rkGfx.GetInvalidatedRectList().GetBegin();
         kIter.IsValid(); ++kIter)
    {
        akRects.push_back(Values(*kIter));
    }
    return akRects;
}

// The first argument of each Refresh call is the refresh kind.
std::vector<Qe_Value> RefreshKinds(const CRecordingGfxWrap& rkGfx)
{
    std::vector<Qe_Value> avKinds;
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("Refresh"))
    {
        avKinds.push_back(rkCall.m_avArgs[0]);
    }
    return avKinds;
}

// Draws one filled rectangle over its drawn area, so the recording shows when, where, with which
// clip and with which alpha the object drew.
class CPaintedObject : public CGUIObject
{
public:
    CPaintedObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vWidth, Qe_Value vHeight)
        : CGUIObject(pkParent, vX, vY, vWidth, vHeight, NO_HANDLE)
    {
    }
    // Draws through the wrapper registered with the component manager and reports success.
    Qe_Bool DoDraw() override
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().FilledRect(GetAbsRect());
        return true;
    }
};

// A composite, so it can hold painted children and draw beneath them.
class CPaintedComposite : public CGUICompositeObject
{
public:
    CPaintedComposite(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vWidth,
                      Qe_Value vHeight)
        : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, NO_HANDLE)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().FilledRect(GetAbsRect());
        return true;
    }
};

// Damage merging and the plain state of the wrapper need no object tree.
class GfxWrapDamageTest : public ::testing::Test
{
protected:
    CRecordingGfxWrap m_kGfx;
};

struct MergeCase
{
    const char* pcName;
    std::vector<RectValues> akAdded;
    std::vector<RectValues> akExpected;
};

class GfxWrapMergeTest : public ::testing::TestWithParam<MergeCase>
{
};

// A fresh wrapper per case, so no damage carries over.
TEST_P(GfxWrapMergeTest, KeepsNoTwoRectanglesOverlapping)
{
    CRecordingGfxWrap kGfx;
    for (const RectValues& rkRect : GetParam().akAdded)
    {
        kGfx.InvalidateRect(rkRect.x1, rkRect.y1, rkRect.x2, rkRect.y2);
    }
    EXPECT_EQ(Damage(kGfx), GetParam().akExpected);
}

// "BridgeSwallowsBoth": (5, 5, 25, 25) overlaps both rectangles, giving one union 0..30.
// "MergedResultMovesToTheEnd": only the first overlaps, and the union 0, 0, 15, 15 is appended
// after the untouched ones. Rectangles that share only the edge x = 10 stay separate. A
// zero-width, an inverted and an all-zero rectangle each add nothing.
INSTANTIATE_TEST_SUITE_P(
    Damage, GfxWrapMergeTest,
    ::testing::Values(
        MergeCase{"Disjoint", {{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        MergeCase{"BridgeSwallowsBoth", {{0, 0, 10, 10}, {20, 20, 30, 30}, {5, 5, 25, 25}}, {{0, 0, 30, 30}}},
        MergeCase{"MergedResultMovesToTheEnd",
                  {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {5, 5, 15, 15}},
                  {{20, 0, 30, 10}, {40, 0, 50, 10}, {0, 0, 15, 15}}},
        MergeCase{"TouchingRectanglesStayApart",
                  {{0, 0, 10, 10}, {10, 0, 20, 10}},
                  {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        MergeCase{"ContainedRectangleIsSwallowed", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        // The union with the second rectangle grows into the first one, which the new rectangle
        // itself does not touch: the walk must look at the front of the list again.
        MergeCase{"GrownUnionReachesEarlierRectangle",
                  {{14, 20, 30, 30}, {0, 0, 12, 25}, {10, 0, 15, 5}},
                  {{0, 0, 30, 30}}},
        MergeCase{"EmptyAndInvertedRectanglesAreIgnored", {{5, 5, 5, 10}, {10, 10, 0, 0}, {0, 0, 0, 0}}, {}}),
    [](const ::testing::TestParamInfo<MergeCase>& rkInfo) { return std::string(rkInfo.param.pcName); });

// After the reset, the invalidated rectangle is 0, 0, 0, 0 and not comprehensive, and the list is
// empty.
TEST_F(GfxWrapDamageTest, ResetInvalidationEmptiesTheListAndTheInvalidatedRect)
{
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    m_kGfx.SetInvalidatedRect(1, 2, 3, 4);
    m_kGfx.ResetInvalidation();
    EXPECT_TRUE(Damage(m_kGfx).empty());
    EXPECT_FALSE(m_kGfx.GetInvalidatedRect().IsComprehensive());
    EXPECT_EQ(Values(m_kGfx.GetInvalidatedRect()), (RectValues{0, 0, 0, 0}));
}

TEST_F(GfxWrapDamageTest, ClipIsTheGivenRectangleInsideTheInvalidatedRect)
{
    CGUIRect kClip;
    // Outside a redraw pass the invalidated rectangle is empty, so is every clip.
    m_kGfx.SetCliprect(CGUIRect(0, 0, 10, 10));
    m_kGfx.GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsComprehensive());

    // The clip becomes the intersection: (50, 60, 200, 200) within (0, 0, 100, 100) is (50, 60,
    // 100, 100). A clip outside the invalidated rectangle is empty.
    m_kGfx.SetInvalidatedRect(0, 0, 100, 100);
    m_kGfx.SetCliprect(CGUIRect(50, 60, 200, 200));
    m_kGfx.GetCliprect(kClip);
    EXPECT_TRUE(kClip.IsComprehensive());
    EXPECT_EQ(Values(kClip), (RectValues{50, 60, 100, 100}));

    m_kGfx.SetCliprect(CGUIRect(150, 150, 200, 200));
    m_kGfx.GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsComprehensive());

    m_kGfx.SetCliprect(CGUIRect(10, 10, 20, 20));
    m_kGfx.ResetCliprect();
    m_kGfx.GetCliprect(kClip);
    EXPECT_FALSE(kClip.IsComprehensive());
}

// UpdateGlobalAlpha multiplies into the current value, while SetGlobalAlpha replaces it.
// ApplyGlobalAlpha(3) at 64 gives 3 x 64 / 255 = 0.75.
TEST_F(GfxWrapDamageTest, GlobalAlphaMultipliesAndTruncates)
{
    EXPECT_EQ(m_kGfx.GetGlobalAlpha(), 255);
    m_kGfx.UpdateGlobalAlpha(128);
    EXPECT_EQ(m_kGfx.GetGlobalAlpha(), 128);
    EXPECT_FLOAT_EQ(m_kGfx.GetGlobalAlphaFactor(), 128.0f / 255.0f);
    m_kGfx.UpdateGlobalAlpha(128);
    EXPECT_EQ(m_kGfx.GetGlobalAlpha(), 64); // 128 x 128 / 255 = 64.25
    EXPECT_EQ(m_kGfx.ApplyGlobalAlpha(255), 64);
    EXPECT_EQ(m_kGfx.ApplyGlobalAlpha(3), 0); // 0.75, truncated
    m_kGfx.SetGlobalAlpha(255);
    EXPECT_EQ(m_kGfx.ApplyGlobalAlpha(200), 200);
}

// The colour 0x80FF8040 reaches the implementation as 255, 128, 64, with its alpha of 128 scaled
// to 64. The stored colour keeps the scaled alpha: 255 becomes 128, hence 0x80010203.
TEST_F(GfxWrapDamageTest, ForegroundColourAlphaIsScaledByTheGlobalAlpha)
{
    m_kGfx.SetGlobalAlpha(128);
    m_kGfx.SetForegroundColor(0x80FF8040u);
    m_kGfx.SetForegroundColor(1, 2, 3, 255);
    const std::vector<CRecordingGfxWrap::Call_t> akCalls = m_kGfx.CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akCalls.size(), 2u);
    EXPECT_EQ(akCalls[0].m_avArgs, (std::vector<Qe_Value>{255, 128, 64, 64}));
    EXPECT_EQ(akCalls[1].m_avArgs, (std::vector<Qe_Value>{1, 2, 3, 128}));
    EXPECT_EQ(m_kGfx.GetForegroundColor(), 0x80010203u);
}

TEST_F(GfxWrapDamageTest, SetLineWidthReturnsThePreviousWidth)
{
    // The line width starts at 1.0.
    EXPECT_EQ(m_kGfx.SetLineWidth(3.0f), 1.0f);
    EXPECT_EQ(m_kGfx.SetLineWidth(2.0f), 3.0f);
}

// Both corners are shifted by 5 and 7. The reversed line (30, 40, 10, 20) becomes (35, 47, 15, 27)
// unchanged in order. Flags and angles follow the corners, with true as 1 and false as 0.
TEST_F(GfxWrapDamageTest, RectangleFormsAddTheRenderingOffset)
{
    m_kGfx.SetRenderingOffset(5, 7);
    const CGUIRect kRect(30, 40, 10, 20); // Line need not be normalised
    m_kGfx.Line(kRect);
    m_kGfx.Rect(CGUIRect(0, 0, 10, 10));
    m_kGfx.FilledRect(CGUIRect(0, 0, 10, 10));
    m_kGfx.Ellipse(CGUIRect(0, 0, 10, 10), true);
    m_kGfx.Arc(CGUIRect(0, 0, 10, 10), 1, 2, 3, false);
    m_kGfx.Ring(CGUIRect(0, 0, 10, 10), 4, 1, 2, 3, true);

    const std::vector<CRecordingGfxWrap::Call_t>& akCalls = m_kGfx.Calls();
    ASSERT_EQ(akCalls.size(), 6u);
    EXPECT_EQ(akCalls[0].m_avArgs, (std::vector<Qe_Value>{35, 47, 15, 27}));
    EXPECT_EQ(akCalls[1].m_avArgs, (std::vector<Qe_Value>{5, 7, 15, 17}));
    EXPECT_EQ(akCalls[2].m_avArgs, (std::vector<Qe_Value>{5, 7, 15, 17}));
    EXPECT_EQ(akCalls[3].m_avArgs, (std::vector<Qe_Value>{5, 7, 15, 17, 1}));
    EXPECT_EQ(akCalls[4].m_avArgs, (std::vector<Qe_Value>{5, 7, 15, 17, 1, 2, 3, 0}));
    EXPECT_EQ(akCalls[5].m_avArgs, (std::vector<Qe_Value>{5, 7, 15, 17, 4, 1, 2, 3, 1}));
    Qe_Value vX = 0;
    Qe_Value vY = 0;
    m_kGfx.GetRenderingOffset(vX, vY);
    EXPECT_EQ(vX, 5);
    EXPECT_EQ(vY, 7);
}

// Records the texts the graphics wrapper hands on.
class CRecordingFntWrap : public CFntWrap
{
public:
    // Records the position and the string pointer, so the test can see that the same object was
    // passed on rather than a copy.
    void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString) override
    {
        m_avPositions.push_back({vX, vY});
        m_apkStrings.push_back(pkString);
    }
    // Reports zero size. The test does not use it.
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 0;
        rvHeight = 0;
    }

    std::vector<std::vector<Qe_Value>> m_avPositions;
    std::vector<const Qe_String*> m_apkStrings;
};

TEST_F(GfxWrapDamageTest, TextGoesToTheFontWrapperWithTheRenderingOffset)
{
    CRecordingFntWrap kFonts;
    CGUIComponentManager::GetInstance().SetFntWrap(&kFonts);
    const Qe_String kText("Espresso");
    m_kGfx.SetRenderingOffset(-5, 3);
    // 100 - 5 = 95 and 50 + 3 = 53.
    m_kGfx.Text(100, 50, &kText);
    // Unregistered before the checks, so the global never keeps a pointer to kFonts.
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    EXPECT_EQ(kFonts.m_avPositions, (std::vector<std::vector<Qe_Value>>{{95, 53}}));
    EXPECT_EQ(kFonts.m_apkStrings, (std::vector<const Qe_String*>{&kText}));
}

// The redraw pass needs a root object: it lets the tree add its pending damage and draws it.
class GfxWrapRedrawTest : public ::testing::Test
{
protected:
    // m_kGfx is declared before m_kRoot, so the root is built while the wrapper exists and is
    // destroyed before it.
    GfxWrapRedrawTest() : m_kRoot(800, 480)
    {
        // The root's own construction damaged the screen; start each test from a clean state.
        m_kGfx.RedrawGUI();
        m_kGfx.RedrawGUI();
        // Drops the calls from those passes, so each test sees only its own.
        m_kGfx.Clear();
    }

    CRecordingGfxWrap m_kGfx;
    CTestRoot m_kRoot;
};

// Without damage, the pass makes no draw or refresh call between the two hooks.
TEST_F(GfxWrapRedrawTest, PassWithoutDamageOnlyCallsTheHooks)
{
    m_kGfx.RedrawGUI();
    EXPECT_EQ(m_kGfx.Names(), (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
}

TEST(GfxWrapFirstPassTest, FirstPassWithoutDamageEndsLikeAFullPassButRefreshesNothing)
{
    std::unique_ptr<CRecordingGfxWrap> pkFirst(new CRecordingGfxWrap());
    // pkRoot is created while pkFirst exists. The first wrapper's pass consumes the root's
    // construction damage before that wrapper is destroyed.
    std::unique_ptr<CTestRoot> pkRoot(new CTestRoot(800, 480));
    pkFirst->RedrawGUI();
    pkFirst.reset();

    // A new wrapper over a tree without pending damage.
    CRecordingGfxWrap kGfx;
    kGfx.SetInvalidatedRect(1, 2, 3, 4);
    kGfx.RedrawGUI();
    // The invalidated rectangle 1, 2, 3, 4 is not damage, so nothing is drawn.
    EXPECT_EQ(kGfx.Names(), (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
    // The first pass ends with the reset of the invalidation ...
    EXPECT_FALSE(kGfx.GetInvalidatedRect().IsComprehensive());

    // ... a later pass without damage stops right after the hooks.
    kGfx.Clear();
    kGfx.SetInvalidatedRect(1, 2, 3, 4);
    kGfx.RedrawGUI();
    EXPECT_EQ(kGfx.Names(), (std::vector<std::string>{"StartRedrawGUI", "EndRedrawGUI"}));
    EXPECT_TRUE(kGfx.GetInvalidatedRect().IsComprehensive());
    // Locals are destroyed in reverse order, so without this reset kGfx would go before the root.
    pkRoot.reset(); // while a wrapper is registered
}

struct RefreshCase
{
    std::vector<RectValues> akDamage;
    std::vector<Qe_Value> avKinds;
};

class GfxWrapRefreshKindTest : public GfxWrapRedrawTest, public ::testing::WithParamInterface<RefreshCase>
{
};

// The rectangles are disjoint, so none merges. One rectangle gives SINGLE_REFRESH, two give FIRST
// and LAST, and four give FIRST, two INTERMEDIATE and LAST.
TEST_P(GfxWrapRefreshKindTest, EachRectangleIsDrawnThenRefreshedWithItsPlaceInThePass)
{
    for (const RectValues& rkRect : GetParam().akDamage)
    {
        m_kGfx.InvalidateRect(rkRect.x1, rkRect.y1, rkRect.x2, rkRect.y2);
    }
    m_kGfx.RedrawGUI();
    EXPECT_EQ(RefreshKinds(m_kGfx), GetParam().avKinds);

    // Per rectangle: ClearInvalidRect, StartHandleDraw with the rectangle, Refresh. (The root sets
    // its clip while it draws; those calls are left out here.)
    std::vector<std::string> akExpectedNames{"StartRedrawGUI"};
    for (size_t i = 0; i < GetParam().akDamage.size(); ++i)
    {
        akExpectedNames.insert(akExpectedNames.end(), {"ClearInvalidRect", "StartHandleDraw", "Refresh"});
    }
    akExpectedNames.push_back("EndRedrawGUI");
    std::vector<std::string> akNames = m_kGfx.Names();
    // The root's clip calls are removed, so only the pass's own sequence is compared.
    akNames.erase(std::remove(akNames.begin(), akNames.end(), "SetCliprect"), akNames.end());
    EXPECT_EQ(akNames, akExpectedNames);

    const std::vector<CRecordingGfxWrap::Call_t> akDraws = m_kGfx.CallsNamed("StartHandleDraw");
    ASSERT_EQ(akDraws.size(), GetParam().akDamage.size());
    for (size_t i = 0; i < akDraws.size(); ++i)
    {
        const RectValues& rkRect = GetParam().akDamage[i];
        EXPECT_EQ(akDraws[i].m_avArgs, (std::vector<Qe_Value>{rkRect.x1, rkRect.y1, rkRect.x2, rkRect.y2}));
    }

    // After a full pass the list and the invalidated rectangle are empty and the redrawing flag is
    // cleared.
    EXPECT_TRUE(Damage(m_kGfx).empty());
    EXPECT_FALSE(m_kGfx.GetInvalidatedRect().IsComprehensive());
    EXPECT_FALSE(m_kGfx.IsCurrentlyRedrawing());
}

INSTANTIATE_TEST_SUITE_P(
    Redraw, GfxWrapRefreshKindTest,
    ::testing::Values(RefreshCase{{{0, 0, 10, 10}}, {CGfxWrap::SINGLE_REFRESH}},
                      RefreshCase{{{0, 0, 10, 10}, {20, 0, 30, 10}},
                                  {CGfxWrap::FIRST_REFRESH_OF_FRAME, CGfxWrap::LAST_REFRESH_OF_FRAME}},
                      RefreshCase{{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}},
                                  {CGfxWrap::FIRST_REFRESH_OF_FRAME, CGfxWrap::INTERMEDIATE_REFRESH,
                                   CGfxWrap::INTERMEDIATE_REFRESH, CGfxWrap::LAST_REFRESH_OF_FRAME}}));

TEST_F(GfxWrapRedrawTest, TheRectangleBeingDrawnIsTheInvalidatedRectAndLimitsTheClip)
{
    std::vector<RectValues> akSeen;
    // The hook runs inside each StartHandleDraw and captures the invalidated rectangle at that
    // moment.
    m_kGfx.SetOnHandleDraw([&] { akSeen.push_back(Values(m_kGfx.GetInvalidatedRect())); });
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    m_kGfx.InvalidateRect(20, 0, 30, 10);
    m_kGfx.RedrawGUI();
    EXPECT_EQ(akSeen, (std::vector<RectValues>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
    // The root clips itself to the rectangle being drawn.
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("SetCliprect"))
    {
        // Every clip the root set equals one of the two rectangles being drawn.
        EXPECT_TRUE(Values(rkCall.m_kClip) == (RectValues{0, 0, 10, 10}) ||
                    Values(rkCall.m_kClip) == (RectValues{20, 0, 30, 10}));
    }
}

TEST_F(GfxWrapRedrawTest, DamageReportedWhileTheTreeIsDrawnIsDropped)
{
    size_t uiDuring = 0;
    m_kGfx.SetOnHandleDraw(
        [&]
        {
            m_kGfx.InvalidateRect(100, 100, 200, 200);
            // During the draw the list holds one rectangle, and after the pass it is empty. The
            // next pass draws nothing, so the rectangle added during the draw was dropped.
            uiDuring = Damage(m_kGfx).size();
        });
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    m_kGfx.RedrawGUI();
    EXPECT_EQ(uiDuring, 1u);
    EXPECT_TRUE(Damage(m_kGfx).empty());
    m_kGfx.SetOnHandleDraw(nullptr);
    m_kGfx.Clear();
    m_kGfx.RedrawGUI();
    EXPECT_TRUE(m_kGfx.CallsNamed("StartHandleDraw").empty());
}

TEST_F(GfxWrapRedrawTest, ForcedRefreshHappensOnceAtTheStartOfTheNextPass)
{
    m_kGfx.ForceRefresh();
    m_kGfx.RedrawGUI();
    m_kGfx.RedrawGUI();
    const std::vector<std::string> akNames = m_kGfx.Names();
    ASSERT_FALSE(akNames.empty());
    // The forced refresh comes before StartRedrawGUI of the first pass. The second pass adds no
    // further refresh.
    EXPECT_EQ(akNames.front(), "Refresh");
    EXPECT_EQ(RefreshKinds(m_kGfx), (std::vector<Qe_Value>{CGfxWrap::FORCED_REFRESH}));
}

TEST_F(GfxWrapRedrawTest, PassStartsWithFullGlobalAlpha)
{
    // The pass resets the global alpha to 255, so a leftover value of 10 is gone.
    m_kGfx.SetGlobalAlpha(10);
    m_kGfx.RedrawGUI();
    EXPECT_EQ(m_kGfx.GetGlobalAlpha(), 255);
}

TEST_F(GfxWrapRedrawTest, DoubleBufferingAlsoRedrawsThePreviousPassDamage)
{
    // With flipping enforced, each pass redraws its own damage first and then the previous pass's
    // damage.
    m_kGfx.SetDoubleBufferingEnforcesFlipping(true);
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    m_kGfx.RedrawGUI();
    m_kGfx.Clear();

    m_kGfx.InvalidateRect(50, 50, 60, 60);
    m_kGfx.RedrawGUI();
    std::vector<std::vector<Qe_Value>> aavDrawn;
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("StartHandleDraw"))
    {
        aavDrawn.push_back(rkCall.m_avArgs);
    }
    EXPECT_EQ(aavDrawn, (std::vector<std::vector<Qe_Value>>{{50, 50, 60, 60}, {0, 0, 10, 10}}));
    m_kGfx.Clear();

    // The third pass has no damage of its own and redraws only the second pass's.
    m_kGfx.RedrawGUI();
    aavDrawn.clear();
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("StartHandleDraw"))
    {
        aavDrawn.push_back(rkCall.m_avArgs);
    }
    EXPECT_EQ(aavDrawn, (std::vector<std::vector<Qe_Value>>{{50, 50, 60, 60}}));
}

TEST_F(GfxWrapRedrawTest, AfterAnExceptionWhileDrawingTheDamageIsKeptAndNewDamageIsAccepted)
{
    m_kGfx.SetOnHandleDraw([] { throw std::runtime_error("drawing failed"); });
    m_kGfx.InvalidateRect(0, 0, 10, 10);
    // The exception leaves RedrawGUI, but the redrawing flag is still cleared and the unfinished
    // damage stays in the list.
    EXPECT_THROW(m_kGfx.RedrawGUI(), std::runtime_error);
    EXPECT_FALSE(m_kGfx.IsCurrentlyRedrawing());
    EXPECT_EQ(Damage(m_kGfx), (std::vector<RectValues>{{0, 0, 10, 10}}));

    // Damage reported before the next pass merges with what is left.
    m_kGfx.InvalidateRect(5, 5, 20, 20);
    // Damage reported now merges with the kept rectangle: 0..10 and 5..20 give 0..20.
    EXPECT_EQ(Damage(m_kGfx), (std::vector<RectValues>{{0, 0, 20, 20}}));

    m_kGfx.SetOnHandleDraw(nullptr);
    m_kGfx.Clear();
    m_kGfx.RedrawGUI();
    const std::vector<CRecordingGfxWrap::Call_t> akDraws = m_kGfx.CallsNamed("StartHandleDraw");
    ASSERT_EQ(akDraws.size(), 1u);
    // The merged rectangle is drawn once and then leaves the list.
    EXPECT_EQ(akDraws[0].m_avArgs, (std::vector<Qe_Value>{0, 0, 20, 20}));
    EXPECT_TRUE(Damage(m_kGfx).empty());
}

// A small tree drawn through the recording wrapper: z-order, per-child clipping, multiplied alpha
// and merged damage.
TEST_F(GfxWrapRedrawTest, TreeDrawsInZOrderClippedToParentsWithMultipliedAlpha)
{
    // panel (alpha 128) at (100, 100) 200 x 100, holding a child that sticks out to the right and
    // a smaller one above it; a sibling of the panel lies on top of the panel's right part.
    CPaintedComposite* pkPanel = new CPaintedComposite(&m_kRoot, 100, 100, 200, 100);
    // Its absolute box is 110..410, which sticks out past the panel's right edge at 300.
    CPaintedObject* pkWide = new CPaintedObject(pkPanel, 10, 10, 300, 50);
    CPaintedObject* pkSmall = new CPaintedObject(pkPanel, 20, 20, 20, 20);
    CPaintedObject* pkOnTop = new CPaintedObject(&m_kRoot, 250, 100, 100, 100);
    pkPanel->SetAlpha(128);
    pkSmall->SetAlpha(128);

    // The damage from building the tree is discarded, so the full-screen rectangle is the only
    // damage in the pass.
    m_kGfx.ResetInvalidation();
    m_kGfx.Clear();
    m_kGfx.InvalidateRect(0, 0, 800, 480);
    m_kGfx.RedrawGUI();

    const std::vector<CRecordingGfxWrap::Call_t> akFills = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 4u);
    // Bottom first: the panel, its children in draw order, then the sibling on top.
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{100, 100, 300, 200}));
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{110, 110, 410, 160}));
    EXPECT_EQ(akFills[2].m_avArgs, (std::vector<Qe_Value>{120, 120, 140, 140}));
    EXPECT_EQ(akFills[3].m_avArgs, (std::vector<Qe_Value>{250, 100, 350, 200}));
    // The wide child is clipped to the panel.
    EXPECT_EQ(Values(akFills[1].m_kClip), (RectValues{110, 110, 300, 160}));
    EXPECT_EQ(Values(akFills[3].m_kClip), (RectValues{250, 100, 350, 200}));
    // Alpha multiplies down the tree: 128, 128, 128 x 128 / 255 = 64, and back to 255 beside it.
    EXPECT_EQ(akFills[0].m_ubAlpha, 128);
    EXPECT_EQ(akFills[1].m_ubAlpha, 128);
    // 128 x 128 / 255 = 64.25, truncated to 64.
    EXPECT_EQ(akFills[2].m_ubAlpha, 64);
    EXPECT_EQ(akFills[3].m_ubAlpha, 255);
    EXPECT_EQ(m_kGfx.GetGlobalAlpha(), 255);

    // Damage from two overlapping objects merges into one rectangle, drawn once and clipped to it.
    m_kGfx.Clear();
    pkSmall->InvalidateArea();
    pkWide->InvalidateArea();
    // The wide child's damage is clipped to the panel (110..300 by 110..160), and the small
    // child's 120..140 lies inside it and is swallowed.
    EXPECT_EQ(Damage(m_kGfx), (std::vector<RectValues>{{110, 110, 300, 160}}));
    m_kGfx.RedrawGUI();
    EXPECT_EQ(RefreshKinds(m_kGfx), (std::vector<Qe_Value>{CGfxWrap::SINGLE_REFRESH}));
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("FilledRect"))
    {
        EXPECT_TRUE(rkCall.m_kClip.IsComprehensive());
        EXPECT_GE(rkCall.m_kClip.GetX1(), 110);
        EXPECT_LE(rkCall.m_kClip.GetX2(), 300);
        EXPECT_GE(rkCall.m_kClip.GetY1(), 110);
        EXPECT_LE(rkCall.m_kClip.GetY2(), 160);
    }
    (void)pkOnTop;
}
} // namespace
