// The chart: data-pool input and appended values, mapping and label steps, margins, panning, zooming,
// selection by click, colour lists and streaming.
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "streaming/DataPoolConnector.h"
#include "streaming/DataPoolEntry.h"
#include "controls/charts/GUIChart.h"
#include "base/GUIException.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// A data-pool table of its own values, columns by rows.
class CTableEntry : public CDataPoolEntry
{
public:
    CTableEntry(Qe_UInt uiColumns, Qe_UInt uiRows) : m_uiColumns(uiColumns), m_akValues(uiColumns * uiRows)
    {
        SetQuantity(uiColumns, uiRows, false);
    }
    void Put(Qe_UInt uiColumn, Qe_UInt uiRow, Qe_Value vValue)
    {
        m_akValues[uiColumn + uiRow * m_uiColumns] = CGUIValue(vValue);
    }
    const CGUIValue& Get(Qe_UInt uiX, Qe_UInt uiY) override { return m_akValues[uiX + uiY * m_uiColumns]; }

private:
    Qe_UInt m_uiColumns;
    std::vector<CGUIValue> m_akValues;
};

std::vector<Qe_Value> Values(const CGUIChart& rkChart, Qe_UInt uiSeries)
{
    std::vector<Qe_Value> avValues;
    for (Qe_UInt i = 0; i < rkChart.GetNumberOfItems(uiSeries); ++i)
    {
        avValues.push_back(rkChart.GetData(uiSeries, i)->vData);
    }
    return avValues;
}

class CGUIChartTest : public CControlFixture
{
protected:
    // A bound chart of 300 x 250 at (20, 30) in the dialog, geometry settled.
    CGUIChart* MakeChart()
    {
        CGUIChart* pkChart = new CGUIChart(&Dialog(), 20, 30, 300, 250);
        pkChart->GetDataPoolConnector();
        Settle();
        return pkChart;
    }
    static void Fill(CGUIChart& rkChart, Qe_UInt uiSeries, std::initializer_list<Qe_Value> avValues)
    {
        for (Qe_Value vValue : avValues)
        {
            rkChart.AddData(vValue, uiSeries);
        }
    }
};

TEST_F(CGUIChartTest, ConstructorsRangesAndMargins)
{
    CGUIChart kDefault;
    Qe_Value vMin = 0.0f;
    Qe_Value vMax = 0.0f;
    kDefault.GetRangeY(vMin, vMax);
    EXPECT_EQ(vMin, -50.0f);
    EXPECT_EQ(vMax, 150.0f);
    EXPECT_EQ(kDefault.GetPointSize(), 6.0f);
    EXPECT_EQ(kDefault.GetNumberOfSeries(), 1u);
    EXPECT_EQ(kDefault.GetAxisColor(), 0xFF000000u);
    EXPECT_EQ(kDefault.GetTextLabelColor(), 0xFF9A3001u);
    EXPECT_EQ(kDefault.GetPointColor(0), 0xFF5D06E9u);
    EXPECT_EQ(kDefault.GetLineColor(0), 0xFF4B6113u);
    EXPECT_EQ(kDefault.GetSelectionColor(), 0xFF000000u);
    // Margins: labels "-49" and "150" (10 pixels a character) and a 12-pixel text height, plus the
    // border and the tick length.
    EXPECT_EQ(kDefault.GetChartOffsetX(), 10.0f + 30.0f + 10.0f);
    EXPECT_EQ(kDefault.GetChartOffsetY(), 10.0f + 12.0f + 10.0f);

    CGUIChart kPlain(nullptr, 0, 0, 100, 100);
    kPlain.GetRangeY(vMin, vMax);
    EXPECT_EQ(vMin, 0.0f);
    EXPECT_EQ(vMax, 100.0f);
    // The ranges are ordered; the focus area follows them.
    kPlain.SetRangeX(40, 10);
    kPlain.SetRangeY(5.0f, -5.0f);
    Qe_Int iMin = 0;
    Qe_Int iMax = 0;
    kPlain.GetRangeX(iMin, iMax);
    EXPECT_EQ(iMin, 10);
    EXPECT_EQ(iMax, 40);
    const CGUIRect kFocus = kPlain.GetFocusArea();
    EXPECT_EQ(kFocus.GetX1(), 10.0f);
    EXPECT_EQ(kFocus.GetX2(), 40.0f);
    EXPECT_EQ(kFocus.GetY1(), -5.0f);
    EXPECT_EQ(kFocus.GetY2(), 5.0f);
    // The Y edges move the focus only; one beyond the other edge swaps them.
    kPlain.SetMaxValueY(-8.0f);
    EXPECT_EQ(kPlain.GetFocusArea().GetY1(), -8.0f);
    EXPECT_EQ(kPlain.GetFocusArea().GetY2(), -5.0f);
    kPlain.SetMinValueY(2.0f);
    EXPECT_EQ(kPlain.GetFocusArea().GetY1(), -5.0f);
    EXPECT_EQ(kPlain.GetFocusArea().GetY2(), 2.0f);
    kPlain.GetRangeY(vMin, vMax);
    EXPECT_EQ(vMin, -5.0f);
}

TEST_F(CGUIChartTest, DataPoolTableFillsSeriesThenUpdatesInPlace)
{
    CGUIChart* pkChart = MakeChart();
    Fill(*pkChart, 0, {99.0f});
    CTableEntry kEntry(4, 3);
    for (Qe_UInt r = 0; r < 3; ++r)
    {
        for (Qe_UInt c = 0; c < 4; ++c)
        {
            kEntry.Put(c, r, static_cast<Qe_Value>(10 * r + c));
        }
    }
    EXPECT_TRUE(pkChart->SetValue(kEntry));
    // More rows than series: three fresh series, the earlier data dropped.
    ASSERT_EQ(pkChart->GetNumberOfSeries(), 3u);
    EXPECT_EQ(Values(*pkChart, 0), (std::vector<Qe_Value>{0, 1, 2, 3}));
    EXPECT_EQ(Values(*pkChart, 2), (std::vector<Qe_Value>{20, 21, 22, 23}));
    EXPECT_EQ(pkChart->GetData(1, 3)->iNumberForLabel, 4);
    // Stacking offsets: the sum of the lower series at the index.
    EXPECT_EQ(pkChart->GetData(0, 1)->vOffset, 0.0f);
    EXPECT_EQ(pkChart->GetData(2, 1)->vOffset, 1.0f + 11.0f);
    EXPECT_TRUE(pkChart->IsDataAreaDirty());

    // A second delivery replaces in place; a smaller table leaves the rest alone.
    CTableEntry kSmaller(2, 1);
    kSmaller.Put(0, 0, 7.0f);
    kSmaller.Put(1, 0, 8.0f);
    EXPECT_TRUE(pkChart->SetValue(kSmaller));
    EXPECT_EQ(Values(*pkChart, 0), (std::vector<Qe_Value>{7, 8, 2, 3}));
    EXPECT_EQ(pkChart->GetNumberOfSeries(), 3u);
    EXPECT_EQ(pkChart->GetData(2, 0)->vOffset, 7.0f + 10.0f);

    // Appended values go to their series while bound; a series the chart lacks is ignored.
    pkChart->AddData(5.0f, 1);
    pkChart->AddData(6.0f, 3);
    EXPECT_EQ(pkChart->GetNumberOfItems(1), 5u);
    EXPECT_EQ(pkChart->GetData(1, 4)->iNumberForLabel, 5);
    EXPECT_EQ(pkChart->GetNumberOfItems(0), 4u);
    delete pkChart;

    // Unbound, every value goes to series 0.
    CGUIChart kUnbound(nullptr, 0, 0, 100, 100);
    kUnbound.AddData(1.0f, 2);
    kUnbound.AddData(2.0f, 0);
    EXPECT_EQ(Values(kUnbound, 0), (std::vector<Qe_Value>{1, 2}));
}

TEST_F(CGUIChartTest, StackingTreatsItemsBeyondAShorterSeriesAsAbsent)
{
    CGUIChart* pkChart = MakeChart();
    CTableEntry kEntry(3, 3);
    const Qe_Value avTable[3][3] = {{1, 2, 3}, {10, 20, 30}, {100, 200, 300}};
    for (Qe_UInt r = 0; r < 3; ++r)
    {
        for (Qe_UInt c = 0; c < 3; ++c)
        {
            kEntry.Put(c, r, avTable[r][c]);
        }
    }
    ASSERT_TRUE(pkChart->SetValue(kEntry));
    // Series 1 is shortened and series 0 lengthened by hand: column 2 of series 1 is missing.
    pkChart->WipeAllData();
    Fill(*pkChart, 0, {1, 2, 3, 4});
    CTableEntry kShort(2, 2);
    kShort.Put(0, 0, 1);
    kShort.Put(1, 0, 2);
    kShort.Put(0, 1, 10);
    kShort.Put(1, 1, 20);
    ASSERT_TRUE(pkChart->SetValue(kShort));
    EXPECT_EQ(pkChart->GetNumberOfItems(1), 3u);
    EXPECT_EQ(pkChart->GetData(2, 2)->vOffset, 3.0f + 30.0f);
    EXPECT_EQ(pkChart->GetData(2, 0)->vOffset, 1.0f + 10.0f);

    // A series shorter than series 0 adds nothing to the stacked box beyond its end.
    pkChart->SetDataRepresentation(CGUIChart::STACKED_BARS);
    pkChart->WipeAllData();
    Fill(*pkChart, 0, {1, 2, 3, 4, 5, 6});
    Draw(*pkChart);
    const CGUIRect kBox = pkChart->GetDataBoundingBox();
    EXPECT_EQ(kBox.GetX2(), 6.0f);
    // The largest column sum is column 2 (3 + 30 + 300); widened by 10 %.
    EXPECT_FLOAT_EQ(kBox.GetY2(), 333.0f * 1.1f);
    EXPECT_FALSE(pkChart->IsDataAreaDirty());
    delete pkChart;
}

TEST_F(CGUIChartTest, KeepLastWipeAndBoundingBox)
{
    CGUIChart* pkChart = MakeChart();
    Fill(*pkChart, 0, {5, -10, 20, 40});
    pkChart->KeepLastXElemenets(3);
    EXPECT_EQ(Values(*pkChart, 0), (std::vector<Qe_Value>{-10, 20, 40}));
    EXPECT_EQ(pkChart->GetData(0, 0)->iNumberForLabel, 1);
    EXPECT_EQ(pkChart->GetData(0, 2)->iNumberForLabel, 3);
    pkChart->KeepLastXElemenets(5);
    EXPECT_EQ(pkChart->GetNumberOfItems(0), 3u);

    pkChart->JumpToTheEnd();
    const CGUIRect kBox = pkChart->GetDataBoundingBox();
    EXPECT_EQ(kBox.GetX1(), 0.0f);
    EXPECT_EQ(kBox.GetX2(), 3.0f);
    EXPECT_FLOAT_EQ(kBox.GetY2(), 44.0f);
    EXPECT_FLOAT_EQ(kBox.GetY1(), 44.0f - (44.0f + 10.0f) * 1.1f);
    // The window ends where the data ends, but does not start before it.
    EXPECT_EQ(pkChart->GetFocusArea().GetX1(), 0.0f);
    // Dropping items makes the box that limits navigation out of date.
    Draw(*pkChart);
    EXPECT_FALSE(pkChart->IsDataAreaDirty());
    pkChart->AddData(1.0f, 0);
    Draw(*pkChart);
    pkChart->KeepLastXElemenets(3);
    EXPECT_TRUE(pkChart->IsDataAreaDirty());

    pkChart->SetDataRepresentation(CGUIChart::BARS);
    EXPECT_TRUE(pkChart->IsDataAreaDirty());
    pkChart->WipeAllData();
    Draw(*pkChart);
    EXPECT_EQ(pkChart->GetDataBoundingBox().GetX1(), -0.5f);
    EXPECT_EQ(pkChart->GetDataBoundingBox().GetX2(), 0.5f);
    delete pkChart;
}

TEST_F(CGUIChartTest, MappingAndYLabelStep)
{
    CGUIChart* pkChart = MakeChart();
    pkChart->SetRangeX(0, 100);
    pkChart->SetRangeY(-50.0f, 150.0f);
    Draw(*pkChart);
    const CGUIRect kArea = pkChart->GetChartArea();
    ASSERT_GT(kArea.GetWidth(), 0.0f);
    EXPECT_EQ(kArea.GetX1(), 20.0f + pkChart->GetChartOffsetX());
    EXPECT_EQ(kArea.GetY1(), 30.0f + 10.0f);
    EXPECT_EQ(kArea.GetX2(), 20.0f + 300.0f - 10.0f);
    EXPECT_EQ(kArea.GetY2(), 30.0f + 250.0f - pkChart->GetChartOffsetY());
    EXPECT_FLOAT_EQ(pkChart->TranslateDataPosToAbsXPos(0.0f), kArea.GetX1());
    EXPECT_FLOAT_EQ(pkChart->TranslateDataPosToAbsXPos(100.0f), kArea.GetX2());
    EXPECT_FLOAT_EQ(pkChart->TranslateDataPosToAbsYPos(-50.0f), kArea.GetY2());
    EXPECT_FLOAT_EQ(pkChart->TranslateDataPosToAbsYPos(150.0f), kArea.GetY1());
    // Pixel distances from the left and from the bottom; upwards is negative.
    EXPECT_FLOAT_EQ(pkChart->TranslateRelXPosToDataPos(kArea.GetWidth() / 2), 50.0f);
    EXPECT_FLOAT_EQ(pkChart->TranslateRelYPosToDataPos(-kArea.GetHeight()), 150.0f);

    struct Case_t
    {
        Qe_Value vHeight; // of the chart area
        Qe_Value vMinY;
        Qe_Value vMaxY;
        Qe_UInt uiScaling;
        Qe_Value vStep;
    };
    const Case_t akCases[] = {
        {200, -50, 150, 10, -20},  // 20 pixels are 20 units
        {200, 0, 1, 10, -0.125f},  // 0.1 units: the power of two above it
        {200, 0, 7, 10, -1},       // 0.7 units: 1 (two to the power 0)
        {200, 0, 35, 10, -4},      // 3.5 units: floor of -3.5
        {200, 0, 100, 200, -0.5f}, // one pixel per interval: half a unit, a power of two
        {200, 0, 100, 0, 0},       // no intervals: no scale
    };
    for (const Case_t& rkCase : akCases)
    {
        pkChart->SetHeight(rkCase.vHeight + 10.0f + pkChart->GetChartOffsetY());
        Settle();
        pkChart->SetScalingYAxis(rkCase.uiScaling);
        pkChart->SetRangeY(rkCase.vMinY, rkCase.vMaxY);
        Draw(*pkChart);
        ASSERT_EQ(pkChart->GetChartArea().GetHeight(), rkCase.vHeight);
        EXPECT_FLOAT_EQ(pkChart->CalculateYLabelStepSizeInData(), rkCase.vStep)
            << rkCase.vMinY << ".." << rkCase.vMaxY << " / " << rkCase.uiScaling;
    }
    delete pkChart;
}

TEST_F(CGUIChartTest, LabelTrimming)
{
    const std::pair<const char*, const char*> akCases[] = {
        {"12.000000", "12"},
        {"12.500000", "12.5"},
        {"12.345000", "12.345"},
        {"-20.000000", "-20"},
        {"0.125000", "0.125"},
        {"100", "100"},
        // Zeros of the integer part stay.
        {"10000.500000", "10000.5"},
        {"20000.000000", "20000"},
        {"1000.250000", "1000.25"},
    };
    for (const auto& rkCase : akCases)
    {
        const Qe_String kTrimmed = CGUIChart::FormatString(Qe_String(rkCase.first));
        EXPECT_TRUE(kTrimmed == Qe_String(rkCase.second)) << rkCase.first;
    }
}

TEST_F(CGUIChartTest, PanningFollowsTheFingerWithinTheData)
{
    CGUIChart* pkChart = MakeChart();
    for (int i = 0; i < 50; ++i)
    {
        pkChart->AddData(static_cast<Qe_Value>(i % 10), 0);
    }
    pkChart->SetRangeX(10, 30);
    pkChart->SetRangeY(0.0f, 10.0f);
    Draw(*pkChart);
    const CGUIRect kArea = pkChart->GetChartArea();
    const Qe_Value vPixelsPerItem = kArea.GetWidth() / 20.0f;

    // A press outside the chart area (in the left margin) does not start panning.
    EXPECT_FALSE(pkChart->DoButtonDown(kArea.GetX1() - 2, kArea.GetY1() + 5));
    EXPECT_FALSE(pkChart->DoDrag(-10, 0, 0, 0));
    EXPECT_FALSE(pkChart->DoDragEnd(0, 0));

    ASSERT_TRUE(pkChart->DoButtonDown(kArea.GetX1() + 5, kArea.GetY1() + 5));
    // Dragging left by two items shows later items.
    EXPECT_TRUE(pkChart->DoDrag(-2 * vPixelsPerItem, 0, 0, 0));
    EXPECT_NEAR(pkChart->GetFocusArea().GetX1(), 12.0f, 1e-3);
    // Far to the right the window stops at the data's end (50); far to the left at 0.
    pkChart->DoDrag(-100 * vPixelsPerItem, 0, 0, 0);
    EXPECT_NEAR(pkChart->GetFocusArea().GetX2(), 50.0f, 1e-3);
    pkChart->DoDrag(200 * vPixelsPerItem, 0, 0, 0);
    EXPECT_NEAR(pkChart->GetFocusArea().GetX1(), 0.0f, 1e-3);
    // Vertically the box is 0 to 9 widened: Y2 9.9, Y1 9.9 - 10.89. Dragging down shows higher values.
    pkChart->DoDrag(0, 1000, 0, 0);
    EXPECT_NEAR(pkChart->GetFocusArea().GetY2(), 9.9f, 1e-3);
    pkChart->DoDrag(0, -1000, 0, 0);
    EXPECT_NEAR(pkChart->GetFocusArea().GetY1(), 9.9f - 10.89f, 1e-3);
    EXPECT_TRUE(pkChart->DoDragEnd(0, 0));
    EXPECT_FALSE(pkChart->DoDrag(-10, 0, 0, 0));

    // Without restriction the window goes where the finger takes it.
    pkChart->SetRestrictNavigation(false);
    pkChart->SetRangeX(10, 30);
    ASSERT_TRUE(pkChart->DoButtonDown(kArea.GetX1() + 5, kArea.GetY1() + 5));
    pkChart->DoDrag(-100 * vPixelsPerItem, 0, 0, 0);
    EXPECT_NEAR(pkChart->GetFocusArea().GetX1(), 110.0f, 1e-2);
    // A drag that would make half a pixel vanish against the bounds is refused whole.
    const CGUIRect kBefore = pkChart->GetFocusArea();
    pkChart->DoDrag(0, 1e30f, 0, 0);
    EXPECT_EQ(pkChart->GetFocusArea().GetY1(), kBefore.GetY1());
    EXPECT_EQ(pkChart->GetFocusArea().GetY2(), kBefore.GetY2());
    delete pkChart;
}

TEST_F(CGUIChartTest, ZoomStaysWithinLimits)
{
    CGUIChart* pkChart = MakeChart();
    for (int i = 0; i < 40; ++i)
    {
        pkChart->AddData(static_cast<Qe_Value>(i), 0);
    }
    pkChart->SetRangeX(0, 20);
    pkChart->SetRangeY(0.0f, 40.0f);
    Draw(*pkChart);
    // Zooming in stops once the window is 2 items wide or less.
    for (int n = 0; n < 40; ++n)
    {
        pkChart->ZoomInX();
    }
    const Qe_Value vWidth = pkChart->GetFocusArea().GetWidth();
    EXPECT_LE(vWidth, 2.0f);
    EXPECT_GT(vWidth, 2.0f / 1.2f - 1e-3f);
    // Zooming out stops at one and a half times the data, starting at 0.
    for (int n = 0; n < 40; ++n)
    {
        pkChart->ZoomOutX();
    }
    EXPECT_NEAR(pkChart->GetFocusArea().GetWidth(), 60.0f, 1e-3);
    EXPECT_EQ(pkChart->GetFocusArea().GetX1(), 0.0f);
    // Vertically the window grows to one and a half times the box and starts inside it.
    for (int n = 0; n < 40; ++n)
    {
        pkChart->ZoomOutY();
    }
    const CGUIRect kBox = pkChart->GetDataBoundingBox();
    EXPECT_NEAR(pkChart->GetFocusArea().GetHeight(), 1.5f * kBox.GetHeight(), 1e-3);
    EXPECT_NEAR(pkChart->GetFocusArea().GetY1(), kBox.GetY1(), 1e-3);

    // Unrestricted, zooming out ends before the window leaves the float range, and zooming in
    // before half a pixel falls below the window's resolution.
    pkChart->SetRestrictNavigation(false);
    for (int n = 0; n < 2000; ++n)
    {
        pkChart->ZoomOutY();
        pkChart->ZoomOutX();
    }
    const CGUIRect kFar = pkChart->GetFocusArea();
    EXPECT_TRUE(std::isfinite(kFar.GetY1()) && std::isfinite(kFar.GetY2()));
    EXPECT_TRUE(std::isfinite(kFar.GetX1()) && std::isfinite(kFar.GetX2()));
    EXPECT_GT(kFar.GetHeight(), 1e30f);
    pkChart->SetRangeY(1e6f, 1e6f + 100.0f);
    for (int n = 0; n < 2000; ++n)
    {
        pkChart->ZoomInY();
    }
    const CGUIRect kNear = pkChart->GetFocusArea();
    EXPECT_GT(kNear.GetHeight(), 0.0f);
    EXPECT_NE(kNear.GetY2() + kNear.GetHeight() / pkChart->GetChartArea().GetHeight() * 0.5f, kNear.GetY2());
    delete pkChart;
}

TEST_F(CGUIChartTest, ClickSelectsTheFirstItemWithinTheTolerance)
{
    CGUIChart* pkChart = MakeChart();
    Fill(*pkChart, 0, {10, 20, 30, 40});
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0.0f, 50.0f);
    Draw(*pkChart);
    const Qe_Value vX = pkChart->TranslateDataPosToAbsXPos(2.0f);
    const Qe_Value vY = pkChart->TranslateDataPosToAbsYPos(30.0f);

    struct Case_t
    {
        CGUIChart::DataRepresentation_t eRepresentation;
        Qe_Value vTolerance;
        Qe_Value vDX;
        Qe_Bool bHit;
    };
    const Case_t akCases[] = {
        {CGUIChart::POINTS, 0, 2.9f, true},
        {CGUIChart::POINTS, 0, 3.1f, false},
        // Half size 3 + 2, then the rectangle widened by 2 again.
        {CGUIChart::POINTS_AND_LINES, 2, 6.9f, true},
        {CGUIChart::POINTS_AND_LINES, 2, 7.1f, false},
        {CGUIChart::STACKED_LINES, 0, 0, true},
        {CGUIChart::LINES, 5, 0, false},
        {CGUIChart::PIE, 5, 0, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        pkChart->SetDataRepresentation(rkCase.eRepresentation);
        pkChart->SetPointSelectionTolerance(rkCase.vTolerance);
        EXPECT_EQ(pkChart->DoClick(vX + rkCase.vDX, vY), rkCase.bHit)
            << rkCase.eRepresentation << " " << rkCase.vDX;
        EXPECT_EQ(pkChart->IsSelectionShown(), rkCase.bHit);
        if (rkCase.bHit)
        {
            EXPECT_EQ(pkChart->GetSelectedChartIndex(), 0u);
            EXPECT_EQ(pkChart->GetSelectedDataIndex(), 2u);
        }
    }
    // A negative tolerance that empties the rectangle never hits.
    pkChart->SetDataRepresentation(CGUIChart::POINTS);
    pkChart->SetPointSelectionTolerance(-2.0f);
    EXPECT_FALSE(pkChart->DoClick(vX, vY));
    // A miss keeps the indices but hides the selection.
    EXPECT_EQ(pkChart->GetSelectedDataIndex(), 2u);
    delete pkChart;
}

TEST_F(CGUIChartTest, SeriesColourLists)
{
    CGUIChart kChart(nullptr, 0, 0, 100, 100);
    kChart.SetLineColor(3, 0xFF112233u);
    EXPECT_EQ(kChart.GetNumberLineColors(), 4u);
    EXPECT_EQ(kChart.GetLineColor(1), 0xFF000000u);
    EXPECT_EQ(kChart.GetLineColor(2), 0xFF000000u);
    EXPECT_EQ(kChart.GetLineColor(3), 0xFF112233u);
    // Beyond the list, a colour reads 0.
    EXPECT_EQ(kChart.GetLineColor(5), 0u);
    // A bound slot follows its property.
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    kChart.SetBarColor(1, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kChart.GetBarColor(1), cuiColorNormal);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF445566u);
    EXPECT_EQ(kChart.GetBarColor(1), 0xFF445566u);
    // Ten colours per kind: index 10 would be the next kind's first slot.
    kChart.SetPointColor(10, 0xFFABCDEFu);
    EXPECT_EQ(kChart.GetNumberPointColors(), 1u);
    EXPECT_EQ(kChart.GetLineColor(0), 0xFF4B6113u);
    for (int n = 0; n < 12; ++n)
    {
        kChart.AddDrawPointColor(0xFF000100u + static_cast<Qe_UInt>(n));
    }
    EXPECT_EQ(kChart.GetNumberPointColors(), 10u);
    EXPECT_EQ(kChart.GetLineColor(0), 0xFF4B6113u);

    Qe_TArray<Qe_UInt> kList;
    EXPECT_EQ(CGUIChart::GetChartColor(0, kList), 0xFF000000u);
    kList.AddElement(7u, true);
    kList.AddElement(8u, true);
    EXPECT_EQ(CGUIChart::GetChartColor(1, kList), 8u);
    EXPECT_EQ(CGUIChart::GetChartColor(5, kList), 7u);
}

// ---- Streaming ----

class CGUIChartStreamTest : public CGUIChartTest
{
protected:
    static Script_t ObjectPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 300, 200, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    static ColorValue_t Color(Qe_UInt uiColor)
    {
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = uiColor;
        return kColor;
    }
    static void Colors(Script_t& rkScript, const char* pcGroup, const char* pcCount, Qe_Int iCount,
                       Qe_UInt uiFirst)
    {
        rkScript.push_back(ScriptItem::Comment(pcGroup));
        rkScript.push_back(ScriptItem::Int(pcCount, iCount));
        for (Qe_Int n = 0; n < iCount; ++n)
        {
            rkScript.push_back(ScriptItem::Color("Color", Color(uiFirst + static_cast<Qe_UInt>(n))));
        }
        rkScript.push_back(ScriptItem::Comment(std::string("/") + pcGroup));
    }
    // A stream of the version with iLineColors line colours.
    static Script_t Stream(Qe_Int iVersion, Qe_Int iLineColors = 2)
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kObject = ObjectPart();
        kScript.insert(kScript.end(), kObject.begin(), kObject.end());
        const Script_t kOwn = {ScriptItem::Comment("GUIChart"),
                               ScriptItem::Int("ImageIDBackground", IMG_BIG),
                               ScriptItem::Comment("Representation"),
                               ScriptItem::Int("DataRepresentation", 3),
                               ScriptItem::Int("X-Axis-Representation", 2),
                               ScriptItem::Int("Y-Axis-Representation", 1),
                               ScriptItem::Int("TextFontID", 0),
                               ScriptItem::Color("TextColor", Color(0xFF010203)),
                               ScriptItem::Float("AxisLineWidth", 3.0f),
                               ScriptItem::Color("AxisColor", Color(0xFF040506)),
                               ScriptItem::Float("PointSize", 6.0f),
                               ScriptItem::Comment("/Representation"),
                               ScriptItem::Comment("HelperLines"),
                               ScriptItem::Int("AxisAlignment", 1),
                               ScriptItem::Color("HorizontalColor", Color(0xFF070809)),
                               ScriptItem::Color("VerticalColor", Color(0xFF0A0B0C)),
                               ScriptItem::Comment("/HelperLines"),
                               ScriptItem::Float("DrawLineWidth", 4.0f)};
        kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
        Colors(kScript, "DrawLineColor", "LineColors", iLineColors, 0xFF200000);
        Colors(kScript, "DrawPointColor", "PointColors", 1, 0xFF100000);
        Colors(kScript, "BarColor", "BarColors", 3, 0xFF300000);
        if (iVersion >= 2)
        {
            kScript.push_back(ScriptItem::Float("MinValueX", 5.0f));
            kScript.push_back(ScriptItem::Float("MaxValueX", 25.0f));
            kScript.push_back(ScriptItem::Float("MinValueY", -1.0f));
            kScript.push_back(ScriptItem::Float("MaxValueY", 9.0f));
        }
        else
        {
            kScript.push_back(ScriptItem::Float("MinValue", -1.0f));
            kScript.push_back(ScriptItem::Float("MaxValue", 9.0f));
        }
        const Script_t kRest = {ScriptItem::Bool("RestrictNavigation", false),
                                ScriptItem::UInt("ScalingXAxis", 4),
                                ScriptItem::UInt("ScalingYAxis", 5),
                                ScriptItem::Float("LengthOfScaling", 7.0f),
                                ScriptItem::Float("ZoomFactorX", 2.0f),
                                ScriptItem::Float("ZoomFactorY", 3.0f),
                                ScriptItem::Int("StartValueX", 1),
                                ScriptItem::Comment("Selection"),
                                ScriptItem::Bool("EnableSelection", true),
                                ScriptItem::Color("SelectionColor", Color(0xFF0D0E0F)),
                                ScriptItem::Float("PointSelectionTolerance", 2.5f),
                                ScriptItem::Comment("/Selection"),
                                ScriptItem::Comment("/GUIChart")};
        kScript.insert(kScript.end(), kRest.begin(), kRest.end());
        return kScript;
    }
};

TEST_F(CGUIChartStreamTest, ReadsBothVersionsAndWritesVersionTwoBack)
{
    const Qe_Int iBefore = Requests(IMG_BIG);
    {
        CGUIChart kChart;
        CScriptedStreamReader kReader(Stream(2));
        kChart.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kChart.GetImage(), Image(IMG_BIG));
        EXPECT_EQ(Requests(IMG_BIG), iBefore + 1);
        EXPECT_EQ(kChart.GetDataRepresentation(), CGUIChart::BARS);
        EXPECT_EQ(kChart.GetPointSize(), 6.0f);
        EXPECT_EQ(kChart.GetNumberLineColors(), 2u);
        EXPECT_EQ(kChart.GetLineColor(1), 0xFF200001u);
        EXPECT_EQ(kChart.GetNumberBarColors(), 3u);
        EXPECT_EQ(kChart.GetBarColor(2), 0xFF300002u);
        EXPECT_EQ(kChart.GetFocusArea().GetX1(), 5.0f);
        EXPECT_EQ(kChart.GetFocusArea().GetX2(), 25.0f);
        EXPECT_EQ(kChart.GetFocusArea().GetY2(), 9.0f);
        EXPECT_EQ(kChart.GetStartLabelValue(), 1);
        EXPECT_TRUE(kChart.GetShowBarData());
        EXPECT_EQ(kChart.GetPointSelectionTolerance(), 2.5f);

        CScriptedStreamWriter kWriter;
        kChart.WriteToStream(true);
        const Script_t kScript = kWriter.GetScript();
        ASSERT_GT(kScript.size(), 2u);
        EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -54));
        EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), Stream(2));
    }
    EXPECT_EQ(Requests(IMG_BIG), iBefore);

    // Version 1: one Y range, X from 0 to 100.
    CGUIChart kOld;
    CScriptedStreamReader kReader(Stream(1));
    kOld.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kOld.GetFocusArea().GetX1(), 0.0f);
    EXPECT_EQ(kOld.GetFocusArea().GetX2(), 100.0f);
    EXPECT_EQ(kOld.GetFocusArea().GetY1(), -1.0f);
    EXPECT_EQ(kOld.GetFocusArea().GetY2(), 9.0f);
}

TEST_F(CGUIChartStreamTest, ColourCountsKeepTenAndRefuseNegatives)
{
    CGUIChart kChart;
    {
        CScriptedStreamReader kReader(Stream(2, 12));
        kChart.ReadFromStream();
        // All twelve were read (the stream stays in step), ten kept: the point colours are intact.
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kChart.GetNumberLineColors(), 10u);
    EXPECT_EQ(kChart.GetLineColor(9), 0xFF200009u);
    EXPECT_EQ(kChart.GetPointColor(0), 0xFF100000u);
    {
        CScriptedStreamWriter kWriter;
        kChart.WriteToStream(false);
        const Script_t& rkScript = kWriter.GetScript();
        size_t uiColors = 0;
        for (const ScriptItem& rkItem : rkScript)
        {
            uiColors += rkItem.kTag == "Color" ? 1 : 0;
        }
        EXPECT_EQ(uiColors, 10u + 1u + 3u);
    }

    CGUIChart kBroken;
    CScriptedStreamReader kReader(Stream(2, -1));
    EXPECT_THROW(kBroken.ReadFromStream(), CGUIStreamingException);
    // Versions outside 1 to 2 are refused.
    CGUIChart kTooNew;
    CScriptedStreamReader kNewer(Stream(3));
    EXPECT_THROW(kTooNew.ReadFromStream(), CGUIStreamingException);
}

} // namespace
