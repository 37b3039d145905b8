// A contact sheet for a person to look at: charts of the same three series in each representation, a
// graph of two functions and a running plot of two sources, drawn through the renderer's graphics
// wrapper with FreeType labels, written as "charts-contact-sheet.png" under the test output folder.
//
// Top row: points, points and lines, lines, bars. Bottom row: stacked lines, stacked bars (both with
// the third item of the middle series selected and labelled in the stacked lines), a graph of
// sin(2x) and x^2 / 4 - 1 with helper lines, and a plot of a sine and a slower cosine.
#include "tests/controls/ContactSheetSupport.h"
#include "tests/platform/PngWriter.h"

#include "streaming/DataPoolEntry.h"
#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "controls/charts/GUIChart.h"
#include "core/GUIComponentManager.h"
#include "controls/charts/GUIGraph.h"
#include "controls/charts/GUIPlot.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 800;
const Qe_UInt cuiHeight = 420;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const Qe_UInt acuiSeries[3] = {0xFF2060C0u, 0xFFD05020u, 0xFF30A040u};

// Three series of ten items.
class CSeriesTable : public CDataPoolEntry
{
public:
    CSeriesTable() { SetQuantity(10, 3, false); }
    const CGUIValue& Get(Qe_UInt uiX, Qe_UInt uiY) override
    {
        static const Qe_Value aavValues[3][10] = {
            {3, 5, 4, 7, 6, 8, 5, 9, 7, 10}, {2, 3, 2, 4, 3, 3, 4, 2, 3, 4}, {1, 2, 1, 1, 2, 1, 2, 2, 1, 1}};
        m_kValue = CGUIValue(aavValues[uiY % 3][uiX % 10]);
        return m_kValue;
    }
    CGUIValue m_kValue;
};

class CSine : public CGUIGraphFunction
{
public:
    Qe_Value Evaluate(const Qe_Value& vX) override { return std::sin(2.0f * vX); }
};

class CParabola : public CGUIGraphFunction
{
public:
    Qe_Value Evaluate(const Qe_Value& vX) override { return vX * vX * 0.25f - 1.0f; }
};

class CDataControlsContactSheetTest : public CContactSheetFixture
{
protected:
    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }

    void DrawObject(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth),
                                 static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(
            CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    // Pixels within the rectangle whose colour is within a few steps of the colour.
    int CountNear(const CGUIRect& kRect, uint32_t uiRgb) const
    {
        int iCount = 0;
        for (Qe_UInt y = static_cast<Qe_UInt>(kRect.GetY1()); y < static_cast<Qe_UInt>(kRect.GetY2()); ++y)
        {
            for (Qe_UInt x = static_cast<Qe_UInt>(kRect.GetX1()); x < static_cast<Qe_UInt>(kRect.GetX2());
                 ++x)
            {
                const uint32_t uiPixel = Rgb(DrawPixel(x, y));
                bool bNear = true;
                for (int iShift = 0; iShift < 24; iShift += 8)
                {
                    const int iDelta = static_cast<int>((uiPixel >> iShift) & 0xFF) -
                                       static_cast<int>((uiRgb >> iShift) & 0xFF);
                    bNear = bNear && iDelta <= 12 && iDelta >= -12;
                }
                iCount += bNear ? 1 : 0;
            }
        }
        return iCount;
    }
};

TEST_F(CDataControlsContactSheetTest, ChartsInEveryRepresentationAGraphAndAPlot)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    Resources().RegisterFontResource(Qe_String(cpcFont), FNT_DEFAULT, 11, CFntWrap::FNT_NORMAL, false);
    CGUICompositeObject& rkRoot = Root();

    const CGUIChart::DataRepresentation_t aeRepresentations[6] = {
        CGUIChart::POINTS, CGUIChart::POINTS_AND_LINES, CGUIChart::LINES,
        CGUIChart::BARS,   CGUIChart::STACKED_LINES,    CGUIChart::STACKED_BARS};
    std::vector<CGUIChart*> apkCharts;
    CSeriesTable kTable;
    for (int i = 0; i < 6; ++i)
    {
        const Qe_Value vX = 5.0f + static_cast<Qe_Value>(i % 4) * 198.0f;
        const Qe_Value vY = 5.0f + static_cast<Qe_Value>(i / 4) * 208.0f;
        CGUIChart* pkChart = new CGUIChart(&rkRoot, vX, vY, 192, 200);
        pkChart->SetFont(FNT_DEFAULT);
        pkChart->SetScalingXAxis(5);
        pkChart->SetScalingYAxis(5);
        pkChart->SetHorizontalHelperLineColor(0xFFD8D8D8u);
        pkChart->SetVerticalHelperLineColor(0xFFD8D8D8u);
        pkChart->SetDrawLineWidth(2.0f);
        for (Qe_UInt s = 0; s < 3; ++s)
        {
            pkChart->SetPointColor(s, acuiSeries[s]);
            pkChart->SetLineColor(s, acuiSeries[s]);
            pkChart->SetBarColor(s, acuiSeries[s]);
        }
        pkChart->GetDataPoolConnector();
        pkChart->SetValue(kTable);
        pkChart->SetDataRepresentation(aeRepresentations[i]);
        pkChart->SetRangeX(0, 10);
        pkChart->SetRangeY(0.0f, i >= 4 ? 16.0f : 11.0f);
        apkCharts.push_back(pkChart);
    }
    // The stacked lines show a selection: the third item of series 1, labelled above.
    apkCharts[4]->SetShowBarData(true);
    apkCharts[4]->SetSelectionColor(0xFFE0C000u);
    apkCharts[4]->SetPointSize(10.0f);

    CGUIGraph* pkGraph = new CGUIGraph(&rkRoot, 401, 213, 192, 200);
    pkGraph->SetFontID(FNT_DEFAULT);
    pkGraph->SetAxisLineWidth(1.0f);
    pkGraph->SetLabelSpacing(40, 40);
    pkGraph->SetScaling(0.025f, 0.025f);
    CSine kSine;
    CParabola kParabola;
    pkGraph->SetFunction(0, &kSine);
    pkGraph->SetFunction(1, &kParabola);
    pkGraph->SetLineColor(0, acuiSeries[0]);
    pkGraph->SetLineColor(1, acuiSeries[1]);
    pkGraph->SetLineWidth(2.0f);

    CGUIPlot* pkPlot = new CGUIPlot(&rkRoot, 599, 213, 196, 200);
    pkPlot->SetRefresh(false, 100);
    pkPlot->SetFontID(FNT_DEFAULT);
    pkPlot->SetNumberOfDataSources(2);
    pkPlot->SetLineColor(0, acuiSeries[0]);
    pkPlot->SetLineColor(1, acuiSeries[2]);
    pkPlot->SetLineWidth(2.0f);
    pkPlot->SetScaling(4.0f, 0.05f);
    for (int n = 0; n < 60; ++n)
    {
        pkPlot->AddData(0, 3.0f * std::sin(static_cast<Qe_Value>(n) * 0.3f));
        pkPlot->AddData(1, 2.0f * std::cos(static_cast<Qe_Value>(n) * 0.1f));
        pkPlot->Refresh();
    }

    // Background. (The rectangle forms are the base's.)
    CGfxWrap& rkGfx = Gfx();
    Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
    Gfx().SetCliprect(
        CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    Gfx().SetForegroundColor(0xFFFFFFFFu);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));

    // The selection is made by a click on the item, as a user would, once the chart has its geometry.
    DrawObject(*apkCharts[4]);
    CGUIChart& rkStacked = *apkCharts[4];
    const Qe_Value vSelectX = rkStacked.TranslateDataPosToAbsXPos(2.0f);
    const Qe_Value vSelectY = rkStacked.TranslateDataPosToAbsYPos(4.0f + 2.0f);
    ASSERT_TRUE(rkStacked.DoClick(vSelectX, vSelectY));
    EXPECT_EQ(rkStacked.GetSelectedChartIndex(), 1u);
    EXPECT_EQ(rkStacked.GetSelectedDataIndex(), 2u);
    Gfx().SetForegroundColor(0xFFFFFFFFu);
    rkGfx.FilledRect(rkStacked.GetAbsRect());
    for (CGUIChart* pkChart : apkCharts)
    {
        DrawObject(*pkChart);
    }
    DrawObject(*pkGraph);
    DrawObject(*pkPlot);

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/charts-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // Every chart shows each series in its colour inside its chart area; the lines chart no points.
    for (int i = 0; i < 6; ++i)
    {
        const CGUIRect kArea = apkCharts[static_cast<size_t>(i)]->GetChartArea();
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_GT(CountNear(kArea, acuiSeries[s] & 0xFFFFFFu), 10) << "chart " << i << " series " << s;
        }
    }
    // A bar of the bar chart is filled solid: the middle of item 7 of series 0 (value 9).
    CGUIChart& rkBars = *apkCharts[3];
    const Qe_Value vBarX = rkBars.TranslateDataPosToAbsXPos(7.0f) + rkBars.GetBarWidth() * 0.5f;
    const Qe_Value vBarY = rkBars.TranslateDataPosToAbsYPos(4.5f);
    EXPECT_EQ(Rgb(DrawPixel(static_cast<Qe_UInt>(vBarX), static_cast<Qe_UInt>(vBarY))),
              acuiSeries[0] & 0xFFFFFFu);
    // The selected point in the selection colour.
    EXPECT_GT(CountNear(CGUIRect(vSelectX - 4, vSelectY - 4, vSelectX + 4, vSelectY + 4), 0xE0C000u), 20);
    // The graph's curves and the plot's two sources.
    EXPECT_GT(CountNear(pkGraph->GetAbsRect(), acuiSeries[0] & 0xFFFFFFu), 100);
    EXPECT_GT(CountNear(pkGraph->GetAbsRect(), acuiSeries[1] & 0xFFFFFFu), 100);
    EXPECT_GT(CountNear(pkPlot->GetAbsRect(), acuiSeries[0] & 0xFFFFFFu), 100);
    EXPECT_GT(CountNear(pkPlot->GetAbsRect(), acuiSeries[2] & 0xFFFFFFu), 100);
    // A tick of the graph's X axis, 40 pixels right of the centre, in the axis colour (the helper
    // line at the origin, drawn later, covers the axis itself).
    int iDark = 0;
    for (Qe_UInt y = 213 + 94; y < 213 + 106; ++y)
    {
        const uint32_t uiPixel = Rgb(DrawPixel(401 + 96 + 40, y));
        iDark += ((uiPixel >> 16) & 0xFF) < 0x80 && ((uiPixel >> 8) & 0xFF) < 0x80 && (uiPixel & 0xFF) < 0x80 ? 1 : 0;
    }
    EXPECT_GE(iDark, 4);
}

} // namespace
