// Chart drawing: background, axes with ticks, labels and helper lines, every representation within
// the visible window under the chart-area clip, the bar fallback and the selection label.
#include "tests/controls/ControlFixture.h"

#include "streaming/DataPoolEntry.h"
#include "controls/charts/GUIChart.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

class CGUIChartDrawingTest : public CControlFixture
{
protected:
    // A chart at (20, 30) whose chart area is 300 x 200 with the default margins (50 left, 32 below).
    CGUIChart* MakeChart()
    {
        CGUIChart* pkChart = new CGUIChart(&Dialog(), 20, 30, 360, 242);
        pkChart->SetRangeY(-50.0f, 150.0f);
        pkChart->GetDataPoolConnector();
        Settle();
        return pkChart;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> akTexts;
        for (const CTestFontWrap::Drawn_t& rkDrawn : m_kFonts.Drawn())
        {
            akTexts.push_back(rkDrawn.m_kText);
        }
        return akTexts;
    }
    void DrawChart(CGUIChart& rkChart)
    {
        m_kFonts.ClearDrawn();
        Draw(rkChart);
    }
    size_t Count(const char* pcName) const { return m_kGfx.CallsNamed(pcName).size(); }
    // The calls of that name made while the foreground colour was the colour.
    size_t CountInColor(const char* pcName, Qe_UInt uiColor) const
    {
        return m_kGfx.CallsInColor(pcName, uiColor).size();
    }
    size_t LinesInColor(Qe_UInt uiColor) const { return CountInColor("Line", uiColor); }
    size_t FilledInColor(Qe_UInt uiColor) const { return CountInColor("FilledRect", uiColor); }
};

TEST_F(CGUIChartDrawingTest, AxesTicksLabelsAndHelperLines)
{
    CGUIChart* pkChart = MakeChart();
    DrawChart(*pkChart);
    const CGUIRect kArea = pkChart->GetChartArea();
    ASSERT_EQ(kArea.GetWidth(), 300.0f);
    ASSERT_EQ(kArea.GetHeight(), 200.0f);
    // X: 0 to 90 every 30 pixels from the left edge; Y: -40 to 140 every 20 pixels, 150 unlabelled.
    const std::vector<std::string> akExpected = {"0",  "10", "20", "30",  "40",  "50", "60",
                                                 "70", "80", "90", "-40", "-20", "0",  "20",
                                                 "40", "60", "80", "100", "120", "140"};
    EXPECT_EQ(Texts(), akExpected);
    const std::vector<CTestFontWrap::Drawn_t>& rkDrawn = m_kFonts.Drawn();
    // X labels centred under their ticks, 2 pixels below the tick's end.
    EXPECT_EQ(rkDrawn[1].m_vX, kArea.GetX1() + 30.0f - 10.0f);
    EXPECT_EQ(rkDrawn[1].m_vY, kArea.GetY2() + 10.0f + 2.0f);
    // Y labels end at the tick's outer end, centred on it; the first tick is 10 pixels up.
    EXPECT_EQ(rkDrawn[10].m_vX, kArea.GetX1() - 10.0f - 30.0f);
    EXPECT_EQ(rkDrawn[10].m_vY, kArea.GetY2() - 10.0f - 6.0f);

    // Axis lines, one tick per label, and helper lines across the area at each.
    const std::vector<CRecordingGfxWrap::Call_t> akLines = m_kGfx.CallsNamed("Line");
    EXPECT_EQ(akLines[0].m_avArgs,
              (std::vector<Qe_Value>{kArea.GetX1(), kArea.GetY2(), kArea.GetX2(), kArea.GetY2()}));
    EXPECT_EQ(akLines.size(), 2u + 2u * 10u + 2u * 10u);
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    DrawChart(*pkChart);
    EXPECT_EQ(Count("Line"), 2u + 10u + 10u);
    pkChart->SetRepresentationXAxis(CGUIChart::LINE);
    pkChart->SetRepresentationYAxis(CGUIChart::NONE);
    DrawChart(*pkChart);
    EXPECT_EQ(Count("Line"), 1u);
    EXPECT_TRUE(Texts().empty());

    // The starting number shifts the X labels only.
    pkChart->SetRepresentationXAxis(CGUIChart::LINE_SCALING_AND_TEXT);
    pkChart->SetStartLabelValue(1);
    DrawChart(*pkChart);
    EXPECT_EQ(Texts()[0], "1");
    EXPECT_EQ(Texts()[1], "11");

    // Two visible items on a wide area: labels on whole items only.
    pkChart->SetStartLabelValue(0);
    pkChart->SetRangeX(0, 2);
    DrawChart(*pkChart);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "1"}));
    delete pkChart;
}

TEST_F(CGUIChartDrawingTest, WithoutAnAxisItsHelperLinesStillShow)
{
    CGUIChart* pkChart = MakeChart();
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_BOTH);
    const Qe_UInt uiVertical = 0xFF0000A1u;
    const Qe_UInt uiHorizontal = 0xFF0000B2u;
    pkChart->SetVerticalHelperLineColor(uiVertical);
    pkChart->SetHorizontalHelperLineColor(uiHorizontal);
    DrawChart(*pkChart);
    const size_t uiVerticalHelpers = LinesInColor(uiVertical);
    const size_t uiHorizontalHelpers = LinesInColor(uiHorizontal);
    ASSERT_EQ(uiVerticalHelpers, 10u);
    ASSERT_EQ(uiHorizontalHelpers, 10u);

    // Each axis without its line, ticks and labels keeps the helper lines of its direction.
    pkChart->SetRepresentationXAxis(CGUIChart::NONE);
    DrawChart(*pkChart);
    EXPECT_EQ(LinesInColor(uiVertical), uiVerticalHelpers);
    EXPECT_EQ(LinesInColor(uiHorizontal), uiHorizontalHelpers);
    EXPECT_EQ(Texts().size(), 10u) << "the Y labels only";
    pkChart->SetRepresentationYAxis(CGUIChart::NONE);
    DrawChart(*pkChart);
    EXPECT_EQ(LinesInColor(uiVertical), uiVerticalHelpers);
    EXPECT_EQ(LinesInColor(uiHorizontal), uiHorizontalHelpers);
    EXPECT_EQ(Count("Line"), uiVerticalHelpers + uiHorizontalHelpers) << "no axis lines and no ticks";
    EXPECT_TRUE(Texts().empty());
    delete pkChart;
}

TEST_F(CGUIChartDrawingTest, VisitsOnlyTheVisibleWindowUnderTheAreaClip)
{
    CGUIChart* pkChart = MakeChart();
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    for (int i = 0; i < 1000; ++i)
    {
        pkChart->AddData(static_cast<Qe_Value>(i % 7), 0);
    }
    pkChart->SetRangeX(100, 110);
    pkChart->SetRangeY(-1.0f, 8.0f);
    pkChart->SetImages(Image(IMG_BIG));
    DrawChart(*pkChart);
    const CGUIRect kArea = pkChart->GetChartArea();
    const Qe_Value vUnit = kArea.GetWidth() / 10.0f;
    // Background stretched over the control first.
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = m_kGfx.CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 1u);
    EXPECT_EQ((std::vector<Qe_Value>(akBlits[0].m_avArgs.begin() + 5, akBlits[0].m_avArgs.begin() + 9)),
              (std::vector<Qe_Value>{20, 30, 360, 242}));
    // Points of items 100 to 110; segments ending at 99 to 111 (one more left, two more right).
    const std::vector<CRecordingGfxWrap::Call_t> akPoints = m_kGfx.CallsNamed("Ellipse");
    EXPECT_EQ(akPoints.size(), 11u);
    EXPECT_EQ(LinesInColor(0xFF4B6113u), 13u);
    for (const CRecordingGfxWrap::Call_t& rkPoint : akPoints)
    {
        EXPECT_EQ(rkPoint.m_kClip.GetX1(), kArea.GetX1());
        EXPECT_EQ(rkPoint.m_kClip.GetY2(), kArea.GetY2());
    }
    // The control's clip is given back afterwards.
    const CGUIRect kClip = akBlits[0].m_kClip;
    EXPECT_EQ(m_kGfx.CallsNamed("SetCliprect").back().m_avArgs,
              (std::vector<Qe_Value>{kClip.GetX1(), kClip.GetY1(), kClip.GetX2(), kClip.GetY2()}));

    // Bars: one series, 90 % of an item wide, starting at the item's pixel.
    pkChart->SetDataRepresentation(CGUIChart::BARS);
    DrawChart(*pkChart);
    EXPECT_FLOAT_EQ(pkChart->GetBarWidth(), vUnit * 0.9f);
    // Items 100 to 109 (item 110 starts at the area's right edge), but for 105, whose 0 has no height.
    const std::vector<CRecordingGfxWrap::Call_t> akBars = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akBars.size(), 9u);
    // (The left edge is floored again after half a width out and back: it may land a pixel lower.)
    EXPECT_NEAR(akBars[0].m_avArgs[0], std::floor(kArea.GetX1()), 1.0f);
    EXPECT_FLOAT_EQ(akBars[0].m_avArgs[2], std::floor(kArea.GetX1()) + vUnit * 0.9f);
    // Bars a pixel wide or less fall back to lines.
    pkChart->SetRangeX(0, 1000);
    DrawChart(*pkChart);
    EXPECT_TRUE(m_kGfx.CallsNamed("FilledRect").empty());
    EXPECT_GT(LinesInColor(0xFF4B6113u), 900u);

    // Pie and ring draw axes and labels only.
    pkChart->SetRangeX(100, 110);
    for (CGUIChart::DataRepresentation_t eRepresentation : {CGUIChart::PIE, CGUIChart::RING})
    {
        pkChart->SetDataRepresentation(eRepresentation);
        DrawChart(*pkChart);
        EXPECT_EQ(Count("Ellipse") + Count("FilledRect"), 0u);
        EXPECT_EQ(LinesInColor(0xFF4B6113u), 0u);
        EXPECT_GT(Count("Line"), 2u);
        EXPECT_FALSE(Texts().empty());
    }
    delete pkChart;
}

// The data-pool table of three series of two items: 10 + x, 20 + x, 30 + x.
class CTable : public CDataPoolEntry
{
public:
    CTable() { SetQuantity(2, 3, false); }
    const CGUIValue& Get(Qe_UInt uiX, Qe_UInt uiY) override
    {
        m_kValue = CGUIValue(static_cast<Qe_Value>(10 * (uiY + 1) + uiX));
        return m_kValue;
    }
    CGUIValue m_kValue;
};

TEST_F(CGUIChartDrawingTest, SeriesColoursBarsSideBySideAndStacking)
{
    CGUIChart* pkChart = MakeChart();
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0.0f, 40.0f);
    pkChart->SetBarColor(0, 0xFF000001u);
    pkChart->SetBarColor(1, 0xFF000002u);
    CTable kTable;
    ASSERT_TRUE(pkChart->SetValue(kTable));
    pkChart->SetDataRepresentation(CGUIChart::BARS);
    DrawChart(*pkChart);
    const Qe_Value vUnit = pkChart->GetChartArea().GetWidth() / 10.0f;
    const Qe_Value vBar = vUnit * 0.9f / 3.0f;
    EXPECT_FLOAT_EQ(pkChart->GetBarWidth(), vBar);
    const std::vector<CRecordingGfxWrap::Call_t> akBars = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akBars.size(), 6u);
    const Qe_Value vLeft = std::floor(pkChart->GetChartArea().GetX1());
    EXPECT_EQ(akBars[0].m_avArgs[0], vLeft);
    EXPECT_EQ(akBars[2].m_avArgs[0], std::floor(vLeft + vBar)) << "series 1 right of series 0";
    EXPECT_EQ(akBars[4].m_avArgs[0], std::floor(vLeft + 2.0f * vBar));
    // Each series in its own colour; series 2 has none: the value 0.
    EXPECT_EQ(FilledInColor(0xFF000001u), 2u);
    EXPECT_EQ(FilledInColor(0xFF000002u), 2u);
    EXPECT_EQ(FilledInColor(0u), 2u);

    // Stacked bars are 90 % of an item wide and stand on the series below. (The stacked box is
    // higher: the margins and with them the unit change.)
    pkChart->SetDataRepresentation(CGUIChart::STACKED_BARS);
    DrawChart(*pkChart);
    EXPECT_FLOAT_EQ(pkChart->GetBarWidth(), pkChart->GetChartArea().GetWidth() / 10.0f * 0.9f);
    const std::vector<CRecordingGfxWrap::Call_t> akStacked = m_kGfx.CallsNamed("FilledRect");
    ASSERT_EQ(akStacked.size(), 6u);
    // Item 0: series 0 from 0 to 10, series 1 from 10 to 30: they meet.
    EXPECT_EQ(akStacked[0].m_avArgs[1], akStacked[2].m_avArgs[3]);
    EXPECT_EQ(akStacked[0].m_avArgs[0], akStacked[2].m_avArgs[0]);
    delete pkChart;
}

TEST_F(CGUIChartDrawingTest, SelectionIsHighlightedAndLabelled)
{
    CGUIChart* pkChart = MakeChart();
    pkChart->SetSelectionColor(0xFF00FF00u);
    for (Qe_Value vValue : {1.0f, 2.0f, 3.0f, 4.0f, 12.5f})
    {
        pkChart->AddData(vValue, 0);
    }
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0.0f, 20.0f);
    pkChart->SetDataRepresentation(CGUIChart::POINTS);
    DrawChart(*pkChart);
    ASSERT_TRUE(pkChart->DoClick(pkChart->TranslateDataPosToAbsXPos(4.0f),
                                 pkChart->TranslateDataPosToAbsYPos(12.5f)));
    // Not enabled: neither highlighted nor labelled.
    DrawChart(*pkChart);
    const std::vector<std::string> akHidden = Texts();
    EXPECT_EQ(std::find(akHidden.begin(), akHidden.end(), "(4, 12.500000)"), akHidden.end());
    pkChart->SetShowBarData(true);
    DrawChart(*pkChart);
    const std::vector<std::string> akTexts = Texts();
    ASSERT_FALSE(akTexts.empty());
    EXPECT_EQ(akTexts.back(), "(4, 12.500000)");
    // Centred over the chart area at the control's top.
    const CGUIRect kArea = pkChart->GetChartArea();
    EXPECT_EQ(m_kFonts.Drawn().back().m_vX, (kArea.GetX1() + kArea.GetX2() - 140.0f) / 2.0f);
    EXPECT_EQ(m_kFonts.Drawn().back().m_vY, 30.0f);
    // The selected point only is drawn in the selection colour.
    Qe_UInt uiColor = 0;
    std::vector<Qe_UInt> auiPointColors;
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
    {
        if (rkCall.m_kName == "SetForegroundColorImpl")
        {
            uiColor = (static_cast<Qe_UInt>(rkCall.m_avArgs[3]) << 24) |
                      (static_cast<Qe_UInt>(rkCall.m_avArgs[0]) << 16) |
                      (static_cast<Qe_UInt>(rkCall.m_avArgs[1]) << 8) |
                      static_cast<Qe_UInt>(rkCall.m_avArgs[2]);
        }
        else if (rkCall.m_kName == "Ellipse")
        {
            auiPointColors.push_back(uiColor);
        }
    }
    EXPECT_EQ(auiPointColors,
              (std::vector<Qe_UInt>{0xFF5D06E9u, 0xFF5D06E9u, 0xFF5D06E9u, 0xFF5D06E9u, 0xFF00FF00u}));

    // A series of one item draws its point and no line.
    pkChart->WipeAllData();
    pkChart->AddData(3.0f, 0);
    pkChart->SetDataRepresentation(CGUIChart::POINTS_AND_LINES);
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    DrawChart(*pkChart);
    EXPECT_EQ(Count("Ellipse"), 1u);
    // The selected item went with the data: no label.
    EXPECT_NE(Texts().back().front(), '(');
    delete pkChart;
}

} // namespace
