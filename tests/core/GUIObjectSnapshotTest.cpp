// Snapshots: an object and its subtree rendered into the object's bitmap plane, and drawn from there
// instead of live.
#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TreeFixture.h"

#include "core/GUIObject.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture holds a 200 by 100 dialog at (100,50) with a 50 by 20 child at (10,10) inside it.
// Planes come from m_kPlanes, which logs each call prefixed by the plane's ID.
class GUIObjectSnapshotTest : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        // Installed before the tree is built, so every plane created later comes from the
        // recording factory.
        Gfx().SetPlaneFactory(m_kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
        m_pkDialog = new CProbeComposite(&Root(), 100, 50, 200, 100, NO_HANDLE, "dialog");
        m_pkChild = new CProbeObject(m_pkDialog, 10, 10, 50, 20, NO_HANDLE, "child");
        // Redraw here settles the drawn geometry and the damage, so later checks of positions and
        // Damage() start clean.
        Redraw();
    }

    // The cast relies on the installed factory making only CTestBitmapPlane objects.
    CTestBitmapPlane& Plane(GUIBitmapPlaneID_t uiID)
    {
        return static_cast<CTestBitmapPlane&>(Gfx().GetBitmapPlane(uiID));
    }

    CPlaneLog m_kPlanes;
    CProbeComposite* m_pkDialog = nullptr;
    CProbeObject* m_pkChild = nullptr;
};
} // namespace

TEST_F(GUIObjectSnapshotTest, SnapshotRendersTheSubtreeAsIfItWereARootAtTheOrigin)
{
    // As the next checks show, the colour is alpha 0x80, red 0x10, green 0x20 and blue 0x30.
    m_pkDialog->CreateSnapshot(0x80102030u);
    const GUIBitmapPlaneID_t uiID = m_pkDialog->GetBitmapID();
    // An ID of 0 means no plane, which is what DisableSnapshotDrawing(true) restores.
    ASSERT_NE(uiID, 0u);
    CTestBitmapPlane& rkPlane = Plane(uiID);
    EXPECT_EQ(rkPlane.GetWidth(), 200);
    EXPECT_EQ(rkPlane.GetHeight(), 100);
    // Cleared to the background colour (blue, green, red, alpha in this plane's format).
    EXPECT_EQ(std::vector<Qe_UByte>(rkPlane.m_aubPixels.begin(), rkPlane.m_aubPixels.begin() + 4),
              (std::vector<Qe_UByte>{0x30, 0x20, 0x10, 0x80}));
    // The first plane gets ID 1. Its drawing target is switched to the bitmap, cleared, finished
    // and then handed back to the screen, in that order.
    EXPECT_EQ(m_kPlanes.m_akCalls,
              (std::vector<std::string>{"1.DrawToBitmap", "1.Clear", "1.Finish", "1.DrawToScreen"}));

    // Drawn at the plane's origin, the child clipped to its place there.
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"dialog", "child", "dialog/post"}));
    // The clips are in plane coordinates: the dialog covers the whole plane, and the child sits at
    // its relative place (10,10)-(60,30), not at its screen place.
    EXPECT_TRUE(SameRect(CProbeObject::ms_akDrawn[0].m_kClip, CGUIRect(0, 0, 200, 100)));
    EXPECT_TRUE(SameRect(CProbeObject::ms_akDrawn[1].m_kClip, CGUIRect(10, 10, 60, 30)));

    // Everything is as before: screen target, parent, place, and no damage from the detour.
    EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
    EXPECT_EQ(m_pkDialog->GetParent(), &Root());
    EXPECT_EQ(m_pkDialog->GetAbsXPos(), 100);
    EXPECT_EQ(m_pkChild->GetAbsXPos(), 110);
    EXPECT_EQ(m_pkChild->GetAbsYPos(), 60);
    EXPECT_TRUE(Damage().empty());
    EXPECT_FALSE(m_pkDialog->IsDrawingSnapshot());
}

TEST_F(GUIObjectSnapshotTest, ASecondSnapshotReusesThePlane)
{
    m_pkDialog->CreateSnapshot(0);
    const GUIBitmapPlaneID_t uiID = m_pkDialog->GetBitmapID();
    // The second call clears the same plane to all ones, which the first byte confirms.
    m_pkDialog->CreateSnapshot(0xFFFFFFFFu);
    EXPECT_EQ(m_pkDialog->GetBitmapID(), uiID);
    EXPECT_EQ(Plane(uiID).m_aubPixels[0], 0xFF);
    // A new plane then gets the next ID, so the second snapshot allocated none.
    EXPECT_EQ(Gfx().CreateBitmapPlane(*m_pkChild, 1, 1), uiID + 1);
}

TEST_F(GUIObjectSnapshotTest, AnInvisibleObjectIsRenderedAndStaysInvisible)
{
    m_pkChild->SetInvisible(true);
    Redraw();
    const GUIBitmapPlaneID_t uiID = Gfx().CreateBitmapPlane(*m_pkChild, 50, 20);
    // The child is drawn at offset (5,6) even though it is invisible. Its clip is cut by the
    // plane's 50 by 20 edge, giving (5,6)-(50,20).
    m_pkChild->RenderToBitmap(uiID, 5, 6);
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"child"}));
    EXPECT_TRUE(SameRect(CProbeObject::ms_akDrawn[0].m_kClip, CGUIRect(5, 6, 50, 20)));
    // Rendering restores the flag, the relative place and the parent.
    EXPECT_TRUE(m_pkChild->IsInvisible());
    EXPECT_EQ(m_pkChild->GetRelXPos(), 10);
    EXPECT_EQ(m_pkChild->GetParent(), m_pkDialog);
}

TEST_F(GUIObjectSnapshotTest, ADrawingSnapshotReplacesTheObjectAndItsChildren)
{
    m_pkDialog->CreateSnapshot(0);
    m_pkDialog->EnableSnapshotDrawing();
    EXPECT_TRUE(m_pkDialog->IsDrawingSnapshot());
    // The alpha is set after enabling, and it still shows as the fourth colour value below.
    m_pkDialog->SetAlpha(128);
    m_kPlanes.m_akCalls.clear();
    Gfx().Clear();
    CProbeObject::ms_akDrawn.clear();
    // From the snapshot, no probe draws live; the plane is drawn once with DoDraw.
    Gfx().RedrawGUI();
    EXPECT_TRUE(DrawnNames().empty());
    EXPECT_EQ(m_kPlanes.m_akCalls, (std::vector<std::string>{"1.DoDraw"}));
    // White with the global alpha in force while the object draws.
    const std::vector<CRecordingGfxWrap::Call_t> akColours = Gfx().CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColours.size(), 1u);
    EXPECT_EQ(akColours[0].m_avArgs, (std::vector<Qe_Value>{255, 255, 255, 128}));

    // Live again; the plane stays until it is asked to go.
    m_pkDialog->DisableSnapshotDrawing(false);
    EXPECT_EQ(m_pkDialog->GetBitmapID(), 1u);
    m_pkDialog->DisableSnapshotDrawing(true);
    EXPECT_EQ(m_pkDialog->GetBitmapID(), 0u);
    EXPECT_EQ(m_kPlanes.m_iDeleted, 1);
}

TEST_F(GUIObjectSnapshotTest, SnapshotDrawingOfAPlainObject)
{
    // Enabling without an earlier CreateSnapshot still gives the child a plane.
    m_pkChild->EnableSnapshotDrawing();
    EXPECT_NE(m_pkChild->GetBitmapID(), 0u);
    m_pkChild->InvalidateArea();
    Redraw();
    // The second invalidation, made after the first redraw, is what makes the logged RedrawGUI
    // repaint the child's area. There the dialog draws live and the child comes from its plane.
    m_pkChild->InvalidateArea();
    m_kPlanes.m_akCalls.clear();
    Gfx().RedrawGUI();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"dialog", "dialog/post"}));
    EXPECT_EQ(m_kPlanes.m_akCalls, (std::vector<std::string>{"1.DoDraw"}));
    m_pkChild->DeleteSnapshot();
    EXPECT_EQ(m_kPlanes.m_iDeleted, 1);
}

TEST_F(GUIObjectSnapshotTest, ACopyHasNoPlaneOfItsOwn)
{
    m_pkChild->CreateSnapshot(0);
    // The copy starts with plane ID 0, and deleting it deletes no plane, so the source keeps its
    // own.
    CGUIObject* pkCopy = new CGUIObject(*m_pkChild);
    EXPECT_EQ(pkCopy->GetBitmapID(), 0u);
    EXPECT_FALSE(pkCopy->IsDrawingSnapshot());
    delete pkCopy;
    EXPECT_EQ(m_kPlanes.m_iDeleted, 0);
}
