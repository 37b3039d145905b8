// The geometry of a bitmap plane: 2D position relative to its parent, resizing, texture coordinates
// of the corners and the plane distance of the perspective.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include "core/platform/GUIBitmapPlane.h"
#include "core/GUIObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Shows the stored corner values.
class CPlaneProbe : public CGUIBitmapPlane
{
public:
    CPlaneProbe(CGUIObject& rkParent, Qe_Value vWidth, Qe_Value vHeight)
        : CGUIBitmapPlane(1, rkParent, vWidth, vHeight)
    {
    }
    Qe_Float Stored(Qe_UInt uiSlot) const { return m_avUVValues[uiSlot]; }
};

class GUIBitmapPlaneTest : public ::testing::Test
{
protected:
    GUIBitmapPlaneTest() : m_kGfx(800, 480), m_kParent(nullptr, 10, 20, 200, 100) {}

    CRecordingGfxWrap m_kGfx;
    CGUIObject m_kParent;
};
} // namespace

TEST_F(GUIBitmapPlaneTest, TwoDPositionIsTheLeftAndTopEdgeRelativeToTheParent)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    // A stored position of 0 centres the plane on its parent.
    EXPECT_EQ(kPlane.GetXPos2D(), 50);
    EXPECT_EQ(kPlane.GetYPos2D(), 25);
    kPlane.SetPos2D(0, 0);
    EXPECT_EQ(kPlane.GetXPos(), -50);
    EXPECT_EQ(kPlane.GetYPos(), -25);
    EXPECT_EQ(kPlane.GetXPos2D(), 0);
    EXPECT_EQ(kPlane.GetYPos2D(), 0);
    EXPECT_EQ(kPlane.GetZPos(), kPlane.Get2DPlaneDistance());
}

TEST_F(GUIBitmapPlaneTest, ResizingKeepsTheLeftEdgeOrTheCentre)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    kPlane.SetPos2D(30, 10);
    kPlane.SetWidth(80, false);
    EXPECT_EQ(kPlane.GetXPos2D(), 30);
    kPlane.SetHeight(20, false);
    EXPECT_EQ(kPlane.GetYPos2D(), 10);

    CPlaneProbe kCentred(m_kParent, 100, 50);
    const Qe_Value vCentre = kCentred.GetXPos2D() + 50;
    kCentred.SetWidth(80, true);
    EXPECT_EQ(kCentred.GetXPos2D() + 40, vCentre);
    EXPECT_EQ(kCentred.GetWidth(), 80);
}

TEST_F(GUIBitmapPlaneTest, CornersAreStoredScaledByTheUsedPartOfTheTexture)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    EXPECT_EQ(kPlane.GetBottomLeftV(), 1);
    EXPECT_EQ(kPlane.GetTopRightU(), 1);
    kPlane.SetTexUsed(0.5f, 0.25f);
    kPlane.SetBottomRightU(1);
    EXPECT_EQ(kPlane.Stored(4), 0.5f);
    EXPECT_EQ(kPlane.GetBottomRightU(), 1);
    // The corners set before were rescaled to the new fractions.
    EXPECT_EQ(kPlane.Stored(3), 0.25f);
    EXPECT_EQ(kPlane.GetBottomLeftV(), 1);

    kPlane.SetTexUsed(1, 1);
    EXPECT_EQ(kPlane.Stored(4), 1.0f);
    EXPECT_EQ(kPlane.Stored(3), 1.0f);

    // A fraction of 0 stays 0, and every getter gives 0.
    kPlane.SetTexUsed(0, 1);
    kPlane.SetTexUsed(0.5f, 0.5f);
    EXPECT_EQ(kPlane.GetTopRightU(), 0);
    EXPECT_EQ(kPlane.GetBottomLeftV(), 1);
}

TEST_F(GUIBitmapPlaneTest, PlaneDistanceFollowsTheFieldOfViewAndTheVirtualScreen)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    EXPECT_NEAR(kPlane.Get2DPlaneDistance(), 400.0f / std::tan(25.0f * 3.14159265f / 180.0f), 0.01f);
    EXPECT_NEAR(kPlane.Get2DPlaneDistance(), 857.8f, 0.05f);
    // The distance is cached per screen size: a new field of view counts only with a new size.
    kPlane.SetFOV(0);
    EXPECT_NEAR(kPlane.Get2DPlaneDistance(), 857.8f, 0.05f);
    CRecordingGfxWrap* pkOld = &m_kGfx;
    CGUIComponentManager::GetInstance().SetGfxWrap(nullptr);
    {
        CRecordingGfxWrap kWide(1000, 480);
        // Half of 0 degrees counts as 1 degree.
        EXPECT_NEAR(kPlane.Get2DPlaneDistance(), 500.0f / std::tan(3.14159265f / 180.0f), 2.0f);
    }
    CGUIComponentManager::GetInstance().SetGfxWrap(pkOld);
}

TEST_F(GUIBitmapPlaneTest, CorrectedSizeFollowsTheParent)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    m_kParent.SetWidth(300);
    m_kParent.SetHeight(50);
    EXPECT_EQ(kPlane.GetWidthCorrected(), 150);
    EXPECT_EQ(kPlane.GetHeightCorrected(), 25);
    // Setting the size takes the parent's size as the new reference.
    kPlane.SetWidth(100, true);
    EXPECT_EQ(kPlane.GetWidthCorrected(), 100);

    CGUIObject kEmpty(nullptr, 0, 0, 0, 0);
    CTraceRecorder kLog;
    CPlaneProbe kOnEmpty(kEmpty, 10, 0);
    EXPECT_EQ(kOnEmpty.GetWidthCorrected(), 0);
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"WARNING: CGUIBitmapPlane: Width or Height == 0\n"}));
}

TEST_F(GUIBitmapPlaneTest, CentreOfProjectionIsTheParentsCentreRelativeToTheScreensCentre)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    // Parent drawn at (10, 20), 200 by 100, on an 800 by 480 screen.
    EXPECT_EQ(kPlane.GetCenterOfProjectionAbsX(), 100 - 400 + 10);
    EXPECT_EQ(kPlane.GetCenterOfProjectionAbsY(), 50 - 240 + 20);
}

TEST_F(GUIBitmapPlaneTest, TheBasePlaneCannotDrawItself)
{
    CPlaneProbe kPlane(m_kParent, 100, 50);
    CTraceRecorder kLog;
    kPlane.DoDraw();
    const std::vector<std::string> akLines = kLog.Lines();
    ASSERT_EQ(akLines.size(), 1u);
    EXPECT_EQ(akLines[0].rfind("GUIBitmapPlane(", 0), 0u);
    EXPECT_NE(
        akLines[0].find("): ERROR: DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used "
                        "GfxWrapper does not support render2Bitmap\n"),
        std::string::npos);
}
