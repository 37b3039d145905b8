// The graphics wrapper's plane table, the switch of the drawing target between the screen and a plane,
// and the forwarding of text operations to the font wrapper.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TraceRecorder.h"

#include "core/platform/FntWrap.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceManager.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Compares the four corners and the comprehensive flag, so an empty rectangle does not match a
// valid one that has the same coordinates.
bool SameRect(const CGUIRect& kA, const CGUIRect& kB)
{
    return kA.GetX1() == kB.GetX1() && kA.GetY1() == kB.GetY1() && kA.GetX2() == kB.GetX2() &&
           kA.GetY2() == kB.GetY2() && kA.IsComprehensive() == kB.IsComprehensive();
}

class GfxWrapPlaneTest : public ::testing::Test
{
protected:
    // Both objects have no parent: the owner is 200 by 100 and the other is 50 by 50. Each plane
    // is made through m_kPlanes's factory, which records the calls made on the plane and counts
    // deletions.
    GfxWrapPlaneTest() : m_kOwner(nullptr, 0, 0, 200, 100), m_kOther(nullptr, 0, 0, 50, 50)
    {
        m_kGfx.SetPlaneFactory(m_kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
    }
    // The destructor body runs before any member is destroyed, so the planes are released while
    // the plane log and their parent objects still exist.
    ~GfxWrapPlaneTest() override { m_kGfx.DeInit(); }

    // GetCliprect fills an out parameter, and this returns that value for direct comparison.
    CGUIRect Clip()
    {
        CGUIRect kClip;
        m_kGfx.GetCliprect(kClip);
        return kClip;
    }

    CRecordingGfxWrap m_kGfx;
    CPlaneLog m_kPlanes;
    CGUIObject m_kOwner;
    CGUIObject m_kOther;
    CTraceRecorder m_kLog;
};
} // namespace

// Deleting ID 1 frees table index 0. The next plane reuses it, and the width of 30 shows that the
// new plane sits there.
TEST_F(GfxWrapPlaneTest, IDsAreTableIndexPlusOneAndFreedSlotsAreReused)
{
    EXPECT_EQ(m_kGfx.CreateBitmapPlane(m_kOwner, 10, 10), 1u);
    EXPECT_EQ(m_kGfx.CreateBitmapPlane(m_kOwner, 20, 10), 2u);
    m_kGfx.DeleteBitmapPlane(1);
    EXPECT_EQ(m_kPlanes.m_iDeleted, 1);
    EXPECT_EQ(m_kGfx.CreateBitmapPlane(m_kOther, 30, 10), 1u);
    EXPECT_EQ(m_kGfx.GetBitmapPlane(1).GetWidth(), 30);
    EXPECT_EQ(m_kGfx.GetBitmapPlane(2).GetWidth(), 20);
    // The table kept two slots: the next plane is the third.
    EXPECT_EQ(m_kGfx.CreateBitmapPlane(m_kOther, 40, 10), 3u);
    EXPECT_TRUE(m_kLog.Lines().empty());
}

// The 2D position is the owner's origin. The 3D position of -50 and -25 equals minus half the
// plane's 100 by 50 size.
TEST_F(GfxWrapPlaneTest, NewPlaneIsPlacedAtItsParentsOriginAndAtItsPlaneDistance)
{
    const GUIBitmapPlaneID_t uiID = m_kGfx.CreateBitmapPlane(m_kOwner, 100, 50);
    CGUIBitmapPlane& rkPlane = m_kGfx.GetBitmapPlane(uiID);
    EXPECT_EQ(&rkPlane.GetParentGUIObject(), &m_kOwner);
    EXPECT_EQ(rkPlane.GetXPos2D(), 0);
    EXPECT_EQ(rkPlane.GetYPos2D(), 0);
    EXPECT_EQ(rkPlane.GetXPos(), -50);
    EXPECT_EQ(rkPlane.GetYPos(), -25);
    EXPECT_NEAR(rkPlane.GetZPos(), 857.8f, 0.1f);
}

// ID 0 is the dummy, and 2 is past a table that holds one plane. Neither call deletes anything,
// and plane 1 survives.
TEST_F(GfxWrapPlaneTest, DeletingIDZeroOrBeyondTheTableChangesNothing)
{
    m_kGfx.CreateBitmapPlane(m_kOwner, 10, 10);
    m_kGfx.DeleteBitmapPlane(0);
    m_kGfx.DeleteBitmapPlane(2);
    EXPECT_EQ(m_kPlanes.m_iDeleted, 0);
    EXPECT_EQ(m_kGfx.GetBitmapPlane(1).GetID(), 1u);
}

// Planes 1 and 3 belong to the owner and are deleted. Plane 2 belongs to the other object and
// stays at its ID.
TEST_F(GfxWrapPlaneTest, DeleteBitmapPlanesRemovesThePlanesOfOneObjectOnly)
{
    m_kGfx.CreateBitmapPlane(m_kOwner, 10, 10);
    m_kGfx.CreateBitmapPlane(m_kOther, 10, 10);
    m_kGfx.CreateBitmapPlane(m_kOwner, 10, 10);
    m_kGfx.DeleteBitmapPlanes(&m_kOwner);
    EXPECT_EQ(m_kPlanes.m_iDeleted, 2);
    EXPECT_EQ(&m_kGfx.GetBitmapPlane(2).GetParentGUIObject(), &m_kOther);
    // The freed slots are empty: asking for them gives the dummy with an error.
    EXPECT_EQ(m_kGfx.GetBitmapPlane(1).GetID(), 0u);
    EXPECT_EQ(m_kLog.Count("You tried to access a bitmap-plane that does not exist"), 1u);
}

// Destroying the object deletes only its own plane. The other object's plane keeps ID 2.
TEST_F(GfxWrapPlaneTest, ObjectsDeleteTheirPlanesWhenTheyDie)
{
    std::unique_ptr<CGUIObject> pkObject(new CGUIObject(nullptr, 0, 0, 10, 10));
    m_kGfx.CreateBitmapPlane(*pkObject, 10, 10);
    m_kGfx.CreateBitmapPlane(m_kOther, 10, 10);
    pkObject.reset();
    EXPECT_EQ(m_kPlanes.m_iDeleted, 1);
    EXPECT_EQ(m_kGfx.GetBitmapPlane(2).GetID(), 2u);
}

// ID 0 returns the 1 by 1 dummy with a warning. A missing ID returns that same object, checked by
// address, with an error.
TEST_F(GfxWrapPlaneTest, MissingPlanesAreReplacedByTheDummyWithAMessage)
{
    CGUIBitmapPlane& rkZero = m_kGfx.GetBitmapPlane(0);
    EXPECT_EQ(rkZero.GetID(), 0u);
    EXPECT_EQ(rkZero.GetWidth(), 1.0f);
    EXPECT_EQ(rkZero.GetHeight(), 1.0f);
    CGUIBitmapPlane& rkMissing = m_kGfx.GetBitmapPlane(7);
    EXPECT_EQ(&rkMissing, &rkZero);
    const std::vector<std::string> akLines = m_kLog.Lines();
    // Exactly two lines, in call order: the warning for ID 0, then the error for ID 7.
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_EQ(akLines[0], "WARNING: CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was this "
                          "really intended?\n");
    EXPECT_EQ(akLines[1].rfind("GfxWrap(", 0), 0u);
    EXPECT_NE(
        akLines[1].find("): ERROR: CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does "
                        "not exist\n"),
        std::string::npos);
}

TEST_F(GfxWrapPlaneTest, DrawingToAPlaneAndBackRestoresTheScreensRectangles)
{
    const GUIBitmapPlaneID_t uiID = m_kGfx.CreateBitmapPlane(m_kOwner, 64, 32);
    // The invalidated rectangle is set before the clip, because the clip is kept inside the
    // invalidated rectangle. Here 15, 25, 100, 80 lies within 10, 20, 300, 200.
    m_kGfx.SetInvalidatedRect(10, 20, 300, 200);
    m_kGfx.SetCliprect(CGUIRect(15, 25, 100, 80));
    const CGUIRect kInvalidated = m_kGfx.GetInvalidatedRect();
    const CGUIRect kClip = Clip();

    EXPECT_TRUE(m_kGfx.DrawToBitmap(uiID));
    EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), uiID);
    // The whole plane is damaged and is the clip.
    EXPECT_TRUE(SameRect(m_kGfx.GetInvalidatedRect(), CGUIRect(0, 0, 64, 32)));
    EXPECT_TRUE(SameRect(Clip(), CGUIRect(0, 0, 64, 32)));
    // Drawing between the two switches must not disturb the saved rectangles or add plane calls.
    m_kGfx.FilledRect(CGUIRect(1, 1, 5, 5));

    EXPECT_TRUE(m_kGfx.DrawToScreen());
    EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), 0u);
    EXPECT_TRUE(SameRect(m_kGfx.GetInvalidatedRect(), kInvalidated));
    EXPECT_TRUE(SameRect(Clip(), kClip));
    // Switching back first finishes the plane and then hands it DrawToScreen.
    EXPECT_EQ(m_kPlanes.m_akCalls,
              (std::vector<std::string>{"1.DrawToBitmap", "1.Finish", "1.DrawToScreen"}));
    EXPECT_TRUE(m_kLog.Lines().empty());
}

// The switch from the first plane to the second must not overwrite the saved screen rectangles
// with the first plane's rectangles.
TEST_F(GfxWrapPlaneTest, SwitchingFromPlaneToPlaneStillReturnsToTheScreensRectangles)
{
    const GUIBitmapPlaneID_t uiFirst = m_kGfx.CreateBitmapPlane(m_kOwner, 64, 32);
    const GUIBitmapPlaneID_t uiSecond = m_kGfx.CreateBitmapPlane(m_kOther, 16, 8);
    m_kGfx.SetInvalidatedRect(10, 20, 300, 200);
    m_kGfx.SetCliprect(CGUIRect(15, 25, 100, 80));
    const CGUIRect kInvalidated = m_kGfx.GetInvalidatedRect();
    const CGUIRect kClip = Clip();

    m_kGfx.DrawToBitmap(uiFirst);
    m_kGfx.DrawToBitmap(uiSecond);
    EXPECT_TRUE(SameRect(m_kGfx.GetInvalidatedRect(), CGUIRect(0, 0, 16, 8)));
    m_kGfx.DrawToScreen();
    EXPECT_TRUE(SameRect(m_kGfx.GetInvalidatedRect(), kInvalidated));
    EXPECT_TRUE(SameRect(Clip(), kClip));
    // The first plane is finished before the second one begins, and only the second receives
    // DrawToScreen.
    EXPECT_EQ(m_kPlanes.m_akCalls, (std::vector<std::string>{"1.DrawToBitmap", "1.Finish", "2.DrawToBitmap",
                                                             "2.Finish", "2.DrawToScreen"}));
}

TEST_F(GfxWrapPlaneTest, SwitchesThatChangeNothing)
{
    const GUIBitmapPlaneID_t uiID = m_kGfx.CreateBitmapPlane(m_kOwner, 8, 8);
    // The screen while the screen is the target.
    EXPECT_TRUE(m_kGfx.DrawToBitmap(0));
    EXPECT_TRUE(m_kLog.Lines().empty());
    EXPECT_FALSE(m_kGfx.DrawToScreen());
    EXPECT_EQ(m_kLog.Lines(),
              (std::vector<std::string>{
                  "WARNING: CGfxWrap::DrawToScreen: You are already drawing to the screen!\n"}));
    // Returns false because no plane is the target.
    EXPECT_FALSE(m_kGfx.FinishDrawToBitmap());

    // The plane while the plane is the target.
    m_kLog.Clear();
    m_kGfx.DrawToBitmap(uiID);
    EXPECT_TRUE(m_kGfx.DrawToBitmap(uiID));
    EXPECT_TRUE(m_kLog.Lines().empty());
    // Re-selecting the current plane succeeds without a second DrawToBitmap on it.
    EXPECT_EQ(m_kPlanes.m_akCalls, (std::vector<std::string>{"1.DrawToBitmap"}));

    // A plane that does not exist: the target stays.
    EXPECT_FALSE(m_kGfx.DrawToBitmap(5));
    EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), uiID);
    const std::vector<std::string> akLines = m_kLog.Lines();
    // The missing-plane error from the lookup comes first, then the refusal to draw to the dummy.
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_NE(akLines[0].find("You tried to access a bitmap-plane that does not exist"), std::string::npos);
    EXPECT_EQ(
        akLines[1],
        "WARNING: CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! RenderTarget NOT changed.\n");
}

TEST_F(GfxWrapPlaneTest, PlaneDataIsCopiedWithoutChangingTheTarget)
{
    const GUIBitmapPlaneID_t uiID = m_kGfx.CreateBitmapPlane(m_kOwner, 4, 3);
    // The cast holds because every plane is made by the test factory. The 4 by 3 plane's data is
    // 48 bytes.
    static_cast<CTestBitmapPlane&>(m_kGfx.GetBitmapPlane(uiID)).m_aubPixels.assign(48, 0xAB);
    // The caller owns the returned array, so it is kept in a unique_ptr.
    std::unique_ptr<Qe_TArray<Qe_UByte>> pkData(m_kGfx.GetBitmapPlaneData(uiID));
    ASSERT_EQ(pkData->GetQuantity(), 48u);
    EXPECT_EQ(pkData->GetArray()[0], 0xAB);
    EXPECT_EQ(pkData->GetArray()[47], 0xAB);
    EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), 0u);
    // Reading the data switches to the plane, reads, finishes, and returns to the screen, which
    // was the target before the call.
    EXPECT_EQ(m_kPlanes.m_akCalls,
              (std::vector<std::string>{"1.DrawToBitmap", "1.GetData", "1.Finish", "1.DrawToScreen"}));

    // From another plane, the other plane is the target again afterwards.
    const GUIBitmapPlaneID_t uiOther = m_kGfx.CreateBitmapPlane(m_kOther, 2, 2);
    m_kGfx.DrawToBitmap(uiOther);
    pkData.reset(m_kGfx.GetBitmapPlaneData(uiID));
    EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), uiOther);
}

TEST_F(GfxWrapPlaneTest, DeletingThePlaneBeingDrawnToReturnsDrawingToTheScreen)
{
    // By ID, with the planes of its object, and with every plane: the screen's rectangles come back and
    // no later call reaches the deleted plane.
    for (int iHow = 0; iHow < 3; ++iHow)
    {
        const GUIBitmapPlaneID_t uiID = m_kGfx.CreateBitmapPlane(m_kOwner, 64, 32);
        m_kGfx.SetInvalidatedRect(10, 20, 300, 200);
        m_kGfx.SetCliprect(CGUIRect(15, 25, 100, 80));
        const CGUIRect kInvalidated = m_kGfx.GetInvalidatedRect();
        const CGUIRect kClip = Clip();
        m_kGfx.DrawToBitmap(uiID);
        // Cleared so that only the calls caused by the deletion are compared.
        m_kPlanes.m_akCalls.clear();
        if (iHow == 0)
        {
            m_kGfx.DeleteBitmapPlane(uiID);
        }
        else if (iHow == 1)
        {
            m_kGfx.DeleteBitmapPlanes(&m_kOwner);
        }
        else
        {
            // DeInit empties the table, so the next round's plane again gets ID 1 and "1.Finish"
            // still matches.
            m_kGfx.DeInit();
        }
        EXPECT_EQ(m_kGfx.GetUsedBitmapPlaneID(), 0u) << iHow;
        EXPECT_TRUE(SameRect(m_kGfx.GetInvalidatedRect(), kInvalidated)) << iHow;
        EXPECT_TRUE(SameRect(Clip(), kClip)) << iHow;
        EXPECT_EQ(m_kPlanes.m_akCalls, (std::vector<std::string>{"1.Finish", "1.DrawToScreen"})) << iHow;
        // Returns false because no plane is left as the target after the deletion.
        EXPECT_FALSE(m_kGfx.FinishDrawToBitmap()) << iHow;
        EXPECT_TRUE(m_kLog.Lines().empty()) << iHow;
    }
}

// Two planes plus the dummy, which is reached through ID 0 before DeInit, give the three
// deletions.
TEST_F(GfxWrapPlaneTest, DeInitDeletesEveryPlaneAndTheDummy)
{
    m_kGfx.CreateBitmapPlane(m_kOwner, 4, 3);
    m_kGfx.CreateBitmapPlane(m_kOther, 4, 3);
    m_kGfx.GetBitmapPlane(0);
    m_kGfx.DeInit();
    EXPECT_EQ(m_kPlanes.m_iDeleted, 3);
}

TEST(GfxWrapPowerOf2Test, NextPowerOfTwoOfTheTruncatedSize)
{
    // The size is truncated first, so 128.9 becomes 128, which is already a power of two. 129 goes
    // to 256, and 0 stays 0.
    EXPECT_EQ(CGfxWrap::GetNextPowerOf2(100.0f), 128u);
    EXPECT_EQ(CGfxWrap::GetNextPowerOf2(128.9f), 128u);
    EXPECT_EQ(CGfxWrap::GetNextPowerOf2(1.0f), 1u);
    EXPECT_EQ(CGfxWrap::GetNextPowerOf2(0.0f), 0u);
    EXPECT_EQ(CGfxWrap::GetNextPowerOf2(129.0f), 256u);
}

namespace
{
// Records every forwarded font operation with its arguments.
class CFontCalls : public CFntWrap
{
public:
    // Text does nothing here. The other overrides record their name and argument and return fixed
    // values (12 and 34, 3, 5, 11, -4, 2, 42), so the test can see results travel back through the
    // graphics wrapper.
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        m_akCalls.push_back("RequiredSpace");
        rvWidth = 12;
        rvHeight = 34;
    }
    void SetFont(FontResource_t eFontID) override
    {
        m_akCalls.push_back("SetFont " + std::to_string(eFontID));
    }
    void SetFontSpacing(Qe_Float vSpacing) override
    {
        // Cast to int so the record reads "2" rather than to_string's "2.000000".
        m_akCalls.push_back("SetFontSpacing " + std::to_string(static_cast<int>(vSpacing)));
    }
    void FittingNumChars(const Qe_String*, Qe_Value, Qe_UInt& ruiCount, Qe_Bool bStartAtEnd) override
    {
        m_akCalls.push_back(std::string("FittingNumChars ") + (bStartAtEnd ? "end" : "start"));
        ruiCount = 3;
    }
    Qe_Int GetAscender() override { return 11; }
    Qe_Int GetDescender() override { return -4; }
    Qe_Int GetInternalLeading() override { return 2; }
    void GetGlyphMetrics(Qe_UByte ubChar, GlyphMetrics_t& rkMetrics) override
    {
        m_akCalls.push_back("GetGlyphMetrics " + std::to_string(ubChar));
        rkMetrics.vWidth = 5;
    }
    void LoadFont(FontResource_t eFontID) override
    {
        m_akCalls.push_back("LoadFont " + std::to_string(eFontID));
    }
    void UnloadFont(FontResource_t eFontID) override
    {
        m_akCalls.push_back("UnloadFont " + std::to_string(eFontID));
    }
    Qe_Bool SetNOFFonts(Qe_UInt uiNOFFonts) override
    {
        m_akCalls.push_back("SetNOFFonts " + std::to_string(uiNOFFonts));
        return true;
    }
    Qe_UInt GetNOFFonts() override { return 42; }
    Qe_Float GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment) override
    {
        // Adding 0.5 to the enum value shows which alignment arrived: H_RIGHT gives 2.5, so its
        // value is 2.
        return static_cast<Qe_Float>(eAlignment) + 0.5f;
    }
    Qe_Float GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment) override
    {
        // The 0.25 does the same for vertical alignment: value 1 gives 1.25.
        return static_cast<Qe_Float>(eAlignment) + 0.25f;
    }

    std::vector<std::string> m_akCalls;
};
} // namespace

TEST(GfxWrapFontTest, TextOperationsReachTheFontWrapper)
{
    CRecordingGfxWrap kGfx;
    CFontCalls kFonts;
    // The component manager is global and is left holding a pointer to this local, so the pointer
    // is cleared again at the end.
    CGUIComponentManager::GetInstance().SetFntWrap(&kFonts);
    const Qe_String kText("Latte");
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    Qe_UInt uiCount = 0;
    CFntWrap::GlyphMetrics_t kMetrics{0, 0};

    kGfx.SetFont(static_cast<FontResource_t>(3));
    kGfx.SetFontSpacing(2);
    kGfx.RequiredSpace(&kText, vWidth, vHeight);
    kGfx.FittingNumChars(&kText, 100, uiCount, true);
    // 'A' is recorded through its numeric value, 65.
    kGfx.GetGlyphMetrics('A', kMetrics);
    EXPECT_TRUE(kGfx.SetNOFFonts(7));
    kGfx.LoadFont(static_cast<FontResource_t>(4));
    kGfx.UnloadFont(static_cast<FontResource_t>(4));
    EXPECT_EQ(kFonts.m_akCalls, (std::vector<std::string>{"SetFont 3", "SetFontSpacing 2", "RequiredSpace",
                                                          "FittingNumChars end", "GetGlyphMetrics 65",
                                                          "SetNOFFonts 7", "LoadFont 4", "UnloadFont 4"}));
    EXPECT_EQ(vWidth, 12);
    EXPECT_EQ(vHeight, 34);
    EXPECT_EQ(uiCount, 3u);
    EXPECT_EQ(kMetrics.vWidth, 5);
    EXPECT_EQ(kGfx.GetAscender(), 11);
    EXPECT_EQ(kGfx.GetDescender(), -4);
    EXPECT_EQ(kGfx.GetInternalLeading(), 2);
    EXPECT_EQ(kGfx.GetNOFFonts(), 42u);
    EXPECT_EQ(kGfx.GetTextXPosAdjustment(CGUIText::H_RIGHT), 2.5f);
    EXPECT_EQ(kGfx.GetTextYPosAdjustment(static_cast<CGUIText::VerAligned_t>(1)), 1.25f);

    // The path of a changed font arrives as text.
    kFonts.m_akCalls.clear();
    // Changing a font unloads and reloads that font ID and stores the path and size in the
    // resource manager.
    kGfx.ChangeFont(static_cast<FontResource_t>(3), "fonts/Cafe.ttf", 12, CFntWrap::FNT_BOLD);
    EXPECT_EQ(kFonts.m_akCalls, (std::vector<std::string>{"UnloadFont 3", "LoadFont 3"}));
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    EXPECT_TRUE(rkResources.GetFontPath(static_cast<FontResource_t>(3)) == Qe_String("fonts/Cafe.ttf"));
    EXPECT_EQ(rkResources.GetFontSize(static_cast<FontResource_t>(3)), 12u);
    CGUIResourceManager::DeleteInstance();
    // Cleared because kFonts is destroyed when the test returns.
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
}
