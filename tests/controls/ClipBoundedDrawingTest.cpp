// Drawing loops over evenly spaced items are bounded by the clip rectangle they draw into: a huge
// object, or one far from the origin, costs no more than the part of the screen being redrawn, and a
// small step far from 0 still advances.
#include "tests/controls/ControlFixture.h"

#include "controls/buttons/GUIBlendButton.h"
#include "controls/buttons/GUIButton.h"
#include "controls/charts/GUIChart.h"
#include "controls/charts/GUIGraph.h"
#include "controls/images/GUIImage.h"
#include "controls/charts/GUIPlot.h"
#include "controls/values/GUIProgressBar.h"
#include "controls/values/GUISegmentBar.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

const ImageResource_t ceOnePixel = static_cast<ImageResource_t>(9);

class ClipBoundedDrawingTest : public CControlFixture
{
protected:
    ClipBoundedDrawingTest()
    {
        Resources().RegisterImageResource(Qe_String("one.png"), ceOnePixel, false);
        m_kGfx.AddImage(ceOnePixel, 1, 1);
    }

    // Draws the object as a redraw of only kDamage would.
    void DrawDamaged(CGUIObject& rkObject, const CGUIRect& kDamage)
    {
        rkObject.UpdateInvalidation();
        m_kGfx.SetInvalidatedRect(kDamage);
        m_kGfx.SetGlobalAlpha(255);
        m_kGfx.Clear();
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    // Destination (x, y) of every blit, in order.
    std::vector<std::pair<Qe_Value, Qe_Value>> BlitPositions() const
    {
        std::vector<std::pair<Qe_Value, Qe_Value>> akPositions;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
        {
            akPositions.emplace_back(rkCall.m_avArgs[5], rkCall.m_avArgs[6]);
        }
        return akPositions;
    }
};

// ---- Tiles ----

struct TiledCase
{
    const char* pcName;
    std::function<CGUIObject*(CGUICompositeObject&)> fnMake;
};

std::vector<TiledCase> TiledCases(Qe_Value vX, Qe_Value vWidth, ImageResource_t eTile)
{
    return {
        {"image",
         [=](CGUICompositeObject& rkParent)
         {
             CGUIImage* pkImage = new CGUIImage(&rkParent, vX, 100, vWidth, 40, eTile);
             pkImage->SetBlitType(CGUIImage::IBT_TILED);
             return pkImage;
         }},
        {"button",
         [=](CGUICompositeObject& rkParent)
         {
             CGUIButton* pkButton = new CGUIButton(&rkParent, vX, 100, vWidth, 40, Qe_String(""));
             pkButton->SetImages(eTile, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
             pkButton->SetBlitType(CGUIButton::BBT_TILED);
             return pkButton;
         }},
        {"blend button",
         [=](CGUICompositeObject& rkParent)
         {
             CGUIBlendButton* pkButton = new CGUIBlendButton(&rkParent, vX, 100, vWidth, 40, Qe_String(""));
             pkButton->SetImages(eTile, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
             pkButton->SetBlitType(CGUIButton::BBT_TILED);
             return pkButton;
         }},
    };
}

TEST_F(ClipBoundedDrawingTest, AHugeTiledObjectDrawsOnlyTheTilesOfTheDamage)
{
    // Two million pixels wide, starting far left of the screen: the tiles keep their grid (x = -999995 +
    // 30 k, so 85, 115, 145 reach the damage from 100 to 160), rows at 100 and 120.
    for (const TiledCase& rkCase : TiledCases(-999995.0f, 2000000.0f, Image(IMG_TILE)))
    {
        CGUIObject* pkObject = rkCase.fnMake(Dialog());
        Settle();
        DrawDamaged(*pkObject, CGUIRect(100, 100, 160, 140));
        const std::vector<std::pair<Qe_Value, Qe_Value>> akBlits = BlitPositions();
        EXPECT_LE(akBlits.size(), 5u * 3u) << rkCase.pcName;
        std::set<std::pair<Qe_Value, Qe_Value>> akDrawn(akBlits.begin(), akBlits.end());
        for (Qe_Value vY : {100.0f, 120.0f})
        {
            for (Qe_Value vX : {85.0f, 115.0f, 145.0f})
            {
                EXPECT_EQ(akDrawn.count({vX, vY}), 1u) << rkCase.pcName << " " << vX << ", " << vY;
            }
        }
        for (const std::pair<Qe_Value, Qe_Value>& rkBlit : akBlits)
        {
            EXPECT_EQ(static_cast<Qe_Int>(rkBlit.first + 5.0f) % 30, 0)
                << rkCase.pcName << " " << rkBlit.first;
        }
        delete pkObject;
    }
}

TEST_F(ClipBoundedDrawingTest, AOnePixelTileFarFromTheOriginStillAdvances)
{
    // Beyond 2^24 a float position plus one pixel is the same position: stepping it never ended.
    const Qe_Value vFar = -33554432.0f;
    for (const TiledCase& rkCase : TiledCases(vFar, -vFar * 2.0f, ceOnePixel))
    {
        CGUIObject* pkObject = rkCase.fnMake(Dialog());
        Settle();
        DrawDamaged(*pkObject, CGUIRect(10, 100, 14, 102));
        std::set<std::pair<Qe_Value, Qe_Value>> akDrawn;
        for (const std::pair<Qe_Value, Qe_Value>& rkBlit : BlitPositions())
        {
            akDrawn.insert(rkBlit);
        }
        for (Qe_Value vX = 10.0f; vX < 14.0f; vX += 1.0f)
        {
            EXPECT_EQ(akDrawn.count({vX, 100.0f}), 1u) << rkCase.pcName << " " << vX;
            EXPECT_EQ(akDrawn.count({vX, 101.0f}), 1u) << rkCase.pcName << " " << vX;
        }
        EXPECT_LE(akDrawn.size(), 8u * 6u) << rkCase.pcName;
        delete pkObject;
    }
}

// ---- Segment bar ----

TEST_F(ClipBoundedDrawingTest, ASegmentBarOfHugeRangeDrawsAtMostASegmentPerPixel)
{
    // 2^31 - 1 segments in 200 pixels, the first half active: each far thinner than a pixel.
    CGUISegmentBar* pkBar = new CGUISegmentBar(&Dialog(), 100, 100, 200, 20);
    pkBar->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
    pkBar->SetRange(0, INT_MAX);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(1 << 30)));
    Settle();
    Draw(*pkBar);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = m_kGfx.CallsNamed("BlitImgExtImpl");
    EXPECT_LE(akBlits.size(), 2u * 202u);
    // Every pixel column of the bar still gets a segment: active ones on the left half, inactive ones
    // on the right half (the boundary column may get both).
    std::set<Qe_Int> aiColumns;
    for (const CRecordingGfxWrap::Call_t& rkBlit : akBlits)
    {
        const Qe_Int iColumn = static_cast<Qe_Int>(rkBlit.m_avArgs[5]);
        aiColumns.insert(iColumn);
        if (rkBlit.m_avArgs[0] == static_cast<Qe_Value>(IMG_PRESSED))
        {
            EXPECT_TRUE(iColumn >= 100 && iColumn <= 200) << iColumn;
        }
        else
        {
            EXPECT_TRUE(iColumn >= 199 && iColumn <= 300) << iColumn;
        }
    }
    for (Qe_Int iColumn = 100; iColumn < 300; ++iColumn)
    {
        EXPECT_EQ(aiColumns.count(iColumn), 1u) << iColumn;
    }
    delete pkBar;
}

TEST_F(ClipBoundedDrawingTest, AHugeSegmentBarDrawsOnlyTheSegmentsOfTheDamage)
{
    // Segments of 100 pixels along ten million: those at 100 and 200 reach the damage from 150 to 210.
    CGUISegmentBar* pkBar = new CGUISegmentBar(&Dialog(), 0, 100, 10000000, 20);
    pkBar->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
    pkBar->SetRange(0, 100000);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(2)));
    Settle();
    DrawDamaged(*pkBar, CGUIRect(150, 100, 210, 120));
    std::set<Qe_Value> avStarts;
    for (const CRecordingGfxWrap::Call_t& rkBlit : m_kGfx.CallsNamed("BlitImgExtImpl"))
    {
        avStarts.insert(rkBlit.m_avArgs[5]);
    }
    EXPECT_EQ(avStarts.count(100.0f), 1u);
    EXPECT_EQ(avStarts.count(200.0f), 1u);
    EXPECT_LE(avStarts.size(), 4u);
    delete pkBar;
}

// ---- Progress bar ----

TEST_F(ClipBoundedDrawingTest, AHugeTiledProgressBarDrawsOnlyTheTilesOfTheDamage)
{
    for (const Qe_Value vX : {0.0f, -33554432.0f})
    {
        // Full, filled with tiles of 30 pixels, and with one-pixel tiles far from the origin.
        CGUIProgressBar* pkBar = new CGUIProgressBar(&Dialog(), vX, 100, -2.0f * vX + 1000000.0f, 20);
        pkBar->SetImages(vX == 0.0f ? Image(IMG_TILE) : ceOnePixel, DUMMY_IMAGE);
        pkBar->SetLoopMode(CGUIProgressBar::LM_FILL_UP_TILE);
        pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(100)));
        Settle();
        DrawDamaged(*pkBar, CGUIRect(100, 100, 160, 120));
        std::set<Qe_Value> avStarts;
        for (const CRecordingGfxWrap::Call_t& rkBlit : m_kGfx.CallsNamed("BlitImgExtImpl"))
        {
            avStarts.insert(rkBlit.m_avArgs[5]);
        }
        const Qe_Value vTile = vX == 0.0f ? 30.0f : 1.0f;
        EXPECT_LE(avStarts.size(), static_cast<size_t>(60.0f / vTile) + 4u) << vX;
        for (Qe_Value vStart = vX == 0.0f ? 90.0f : 100.0f; vStart < 160.0f; vStart += vTile)
        {
            EXPECT_EQ(avStarts.count(vStart), 1u) << vX << " " << vStart;
        }
        delete pkBar;
    }
}

// ---- Chart, graph and plot ----

// Vertical and horizontal lines by their position (x of a vertical one, y of a horizontal one).
void LinesByPosition(const CRecordingGfxWrap& rkGfx, std::set<Qe_Value>& ravVertical,
                     std::set<Qe_Value>& ravHorizontal, size_t& ruiCount)
{
    const std::vector<CRecordingGfxWrap::Call_t> akLines = rkGfx.CallsNamed("Line");
    ruiCount = akLines.size();
    for (const CRecordingGfxWrap::Call_t& rkLine : akLines)
    {
        if (rkLine.m_avArgs[0] == rkLine.m_avArgs[2])
        {
            ravVertical.insert(rkLine.m_avArgs[0]);
        }
        if (rkLine.m_avArgs[1] == rkLine.m_avArgs[3])
        {
            ravHorizontal.insert(rkLine.m_avArgs[1]);
        }
    }
}

TEST_F(ClipBoundedDrawingTest, AHugeChartDrawsOnlyTheTicksAndHelperLinesOfTheDamage)
{
    // A chart area of 100000 x 100000 pixels over as many items and values, a label every pixel.
    CGUIChart* pkChart = new CGUIChart(&Dialog(), 0, 0, 100060, 100042);
    pkChart->GetDataPoolConnector();
    pkChart->SetRangeX(0, 100000);
    pkChart->SetRangeY(0.0f, 100000.0f);
    pkChart->SetScalingXAxis(100000);
    pkChart->SetScalingYAxis(100000);
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_BOTH);
    Settle();
    const CGUIRect kArea = pkChart->GetChartArea();
    ASSERT_LT(kArea.GetX1(), 100.0f);
    ASSERT_LT(kArea.GetY1(), 100.0f);
    DrawDamaged(*pkChart, CGUIRect(100, 100, 120, 110));
    std::set<Qe_Value> avVertical;
    std::set<Qe_Value> avHorizontal;
    size_t uiLines = 0;
    LinesByPosition(m_kGfx, avVertical, avHorizontal, uiLines);
    // Ticks and helper lines near the damage only (labels reach a little further).
    EXPECT_LE(uiLines, 2000u);
    for (Qe_Value vX = 100.0f; vX < 120.0f; vX += 1.0f)
    {
        EXPECT_EQ(avVertical.count(vX), 1u) << vX;
    }
    for (Qe_Value vY = 100.0f; vY < 110.0f; vY += 1.0f)
    {
        EXPECT_EQ(avHorizontal.count(vY), 1u) << vY;
    }
    delete pkChart;
}

// f(x) = x, counting its evaluations.
class CCountedLine : public CGUIGraphFunction
{
public:
    Qe_Value Evaluate(const Qe_Value& vX) override
    {
        ++m_uiCalls;
        return vX;
    }
    size_t m_uiCalls = 0;
};

TEST_F(ClipBoundedDrawingTest, AHugeGraphDrawsOnlyTheGridAndSegmentsOfTheDamage)
{
    for (const Qe_Value vSize : {2000000.0f, 1e30f})
    {
        // Grid lines every 20 pixels from the middle, curve segments every 5.
        CGUIGraph* pkGraph = new CGUIGraph(&Dialog(), 0, 0, vSize, vSize);
        CCountedLine kLine;
        pkGraph->SetFunction(0, &kLine);
        Settle();
        DrawDamaged(*pkGraph, CGUIRect(100, 100, 160, 140));
        std::set<Qe_Value> avVertical;
        std::set<Qe_Value> avHorizontal;
        size_t uiLines = 0;
        LinesByPosition(m_kGfx, avVertical, avHorizontal, uiLines);
        EXPECT_LE(uiLines, 200u) << vSize;
        EXPECT_LE(kLine.m_uiCalls, 2u * 2u * 16u) << vSize;
        if (vSize < 1e10f)
        {
            for (Qe_Value vX : {100.0f, 120.0f, 140.0f})
            {
                EXPECT_EQ(avVertical.count(vX), 1u) << vX;
            }
            for (Qe_Value vY : {100.0f, 120.0f})
            {
                EXPECT_EQ(avHorizontal.count(vY), 1u) << vY;
            }
        }
        pkGraph->SetFunction(0, nullptr);
        delete pkGraph;
    }
}

TEST_F(ClipBoundedDrawingTest, AHugePlotDrawsOnlyTheTicksLabelsAndSegmentsOfTheDamage)
{
    // A tick every pixel along a million, labels every 20 pixels along a million, 65536 samples.
    CGUIPlot* pkPlot = new CGUIPlot(&Dialog(), 0, 0, 1000000, 1000000);
    pkPlot->SetNumberOfDataSources(1);
    pkPlot->SetBufferSize(65536);
    pkPlot->SetScaling(1.0f, 1.0f);
    pkPlot->SetPadding(0.0f, 0.0f);
    for (int i = 0; i < 65536; ++i)
    {
        pkPlot->AddData(0, static_cast<Qe_Value>(i % 50));
    }
    Settle();
    m_kFonts.ClearDrawn();
    DrawDamaged(*pkPlot, CGUIRect(100, 100, 160, 140));
    EXPECT_LE(m_kGfx.CallsNamed("Line").size(), 300u);
    EXPECT_LE(m_kFonts.Drawn().size(), 10u);
    delete pkPlot;
}

} // namespace
