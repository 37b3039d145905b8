// The plot: the ring buffers under timer steps and manual refreshes, retained and dropped values, the
// window, resizing the buffers, axis and labels, vertical panning, colours and streaming.
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/charts/GUIPlot.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controltest;

namespace
{

class CGUIPlotTest : public CControlFixture
{
protected:
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // A plot of 350 x 200 at (0, 0): 30 segments with the default padding and scaling; the zero line
    // at y = 100.
    CGUIPlot* MakePlot()
    {
        CGUIPlot* pkPlot = new CGUIPlot(&Dialog(), 0, 0, 350, 200);
        Settle();
        return pkPlot;
    }
    void Step(Qe_UInt uiMs = 100)
    {
        m_kClock.AdvanceMs(uiMs);
        Timer().Process();
    }
    // The curve's segments: the lines drawn in the colour.
    std::vector<std::vector<Qe_Value>> Curve(Qe_UInt uiColor) const
    {
        std::vector<std::vector<Qe_Value>> akLines;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsInColor("Line", uiColor))
        {
            akLines.push_back(rkCall.m_avArgs);
        }
        return akLines;
    }
};

TEST_F(CGUIPlotTest, WindowFollowsWidthPaddingAndScaling)
{
    CGUIPlot* pkPlot = MakePlot();
    EXPECT_EQ(pkPlot->GetBufferSize(), 300u);
    EXPECT_EQ(pkPlot->GetReadLength(), 30u);
    EXPECT_TRUE(pkPlot->IsAnimating());
    pkPlot->SetScaling(0.5f, 0.05f);
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    pkPlot->GetScaling(vX, vY);
    EXPECT_EQ(vX, 1.0f) << "raised to one pixel a sample";
    EXPECT_EQ(pkPlot->GetReadLength(), 300u) << "at most the buffer";
    pkPlot->SetScaling(10.0f, 0.05f);
    // Narrower than the padding: nothing is shown.
    pkPlot->SetWidth(40.0f);
    EXPECT_EQ(pkPlot->GetReadLength(), 0u);
    Settle();
    Draw(*pkPlot);
    EXPECT_TRUE(Curve(0xFFFF0000u).empty());
    delete pkPlot;
}

TEST_F(CGUIPlotTest, TimerStepsKeepTheLastValueAndRetainOrDrop)
{
    CGUIPlot* pkPlot = MakePlot();
    pkPlot->SetNumberOfDataSources(2);
    pkPlot->SetLineColor(1, 0xFF0000FFu);
    Step();
    // Between two steps the last value added wins.
    pkPlot->AddData(0, 5.0f);
    pkPlot->AddData(0, 6.0f);
    pkPlot->AddData(0, 7.0f);
    pkPlot->AddData(1, 2.0f);
    pkPlot->AddData(2, 9.0f); // no such source
    Step();
    EXPECT_EQ(pkPlot->GetReadIndex(), 2u);
    // Retained: the new position starts with the previous value.
    EXPECT_EQ(pkPlot->GetSample(0, 2), 7.0f);
    Settle();
    Draw(*pkPlot);
    const std::vector<std::vector<Qe_Value>> akCurve = Curve(0xFFFF0000u);
    ASSERT_EQ(akCurve.size(), 30u);
    // The last segment ends at the sample before the one in progress: 7 is 140 pixels up.
    EXPECT_EQ(akCurve.back(), (std::vector<Qe_Value>{50 + 290, 100, 50 + 300, 100 - 140}));
    EXPECT_EQ(akCurve.front()[0], 50.0f);
    EXPECT_EQ(Curve(0xFF0000FFu).back()[3], 100.0f - 40.0f);

    // Dropped: a source without new values falls to 0 at each step.
    pkPlot->SetRetainValues(false);
    Step();
    EXPECT_EQ(pkPlot->GetSample(0, 3), 0.0f);
    pkPlot->SetRetainValues(true);
    pkPlot->AddData(0, 3.0f);
    Step();
    Step();
    EXPECT_EQ(pkPlot->GetSample(0, 5), 3.0f);

    // An interval of 0 advances on every pass.
    pkPlot->SetRefresh(true, 0);
    const Qe_UInt uiRead = pkPlot->GetReadIndex();
    Timer().Process();
    Timer().Process();
    EXPECT_EQ(pkPlot->GetReadIndex(), uiRead + 2);
    delete pkPlot;
}

TEST_F(CGUIPlotTest, ManualRefreshAndRingWrap)
{
    CGUIPlot* pkPlot = MakePlot();
    pkPlot->SetBufferSize(4);
    pkPlot->SetRefresh(false, 100);
    EXPECT_FALSE(pkPlot->IsAnimating());
    EXPECT_EQ(pkPlot->GetReadLength(), 4u);
    std::vector<Qe_UInt> auiReads;
    for (int n = 0; n < 6; ++n)
    {
        pkPlot->AddData(0, static_cast<Qe_Value>(n + 1));
        pkPlot->Refresh();
        auiReads.push_back(pkPlot->GetReadIndex());
        EXPECT_LT(pkPlot->GetWriteIndex(), 4u);
    }
    // The read position jumps to each written one; writing wraps at the buffer's end.
    EXPECT_EQ(auiReads, (std::vector<Qe_UInt>{1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(pkPlot->GetSample(0, 2), 6.0f);
    EXPECT_EQ(pkPlot->GetSample(0, 1), 5.0f);
    delete pkPlot;
}

TEST_F(CGUIPlotTest, ResizingTheBuffersStartsOverInsideThem)
{
    CGUIPlot* pkPlot = MakePlot();
    for (int n = 0; n < 250; ++n)
    {
        Step();
    }
    ASSERT_EQ(pkPlot->GetReadIndex(), 250u);
    pkPlot->AddData(0, 4.0f);
    pkPlot->SetBufferSize(100);
    EXPECT_EQ(pkPlot->GetReadIndex(), 0u);
    EXPECT_LT(pkPlot->GetWriteIndex(), 100u);
    EXPECT_EQ(pkPlot->GetReadLength(), 30u);
    // Writes and steps stay inside (the sanitizer would catch a stray one).
    pkPlot->AddData(0, 1.0f);
    Step();
    pkPlot->SetBufferSize(0);
    EXPECT_EQ(pkPlot->GetBufferSize(), 1u);
    EXPECT_EQ(pkPlot->GetReadLength(), 1u);
    pkPlot->AddData(0, 2.0f);
    Step();
    Settle();
    Draw(*pkPlot);

    // A source count above ten changes nothing; another count clears every sample.
    pkPlot->SetBufferSize(10);
    pkPlot->AddData(0, 8.0f);
    pkPlot->SetNumberOfDataSources(11);
    EXPECT_EQ(pkPlot->GetNumberOfDataSources(), 1u);
    EXPECT_EQ(pkPlot->GetSample(0, pkPlot->GetWriteIndex()), 8.0f);
    pkPlot->SetNumberOfDataSources(2);
    EXPECT_EQ(pkPlot->GetSample(0, pkPlot->GetWriteIndex()), 0.0f);
    delete pkPlot;
}

TEST_F(CGUIPlotTest, AxisLabelsAndVerticalPan)
{
    CGUIPlot* pkPlot = MakePlot();
    m_kFonts.ClearDrawn();
    Draw(*pkPlot);
    std::vector<std::string> akTexts;
    for (const CTestFontWrap::Drawn_t& rkDrawn : m_kFonts.Drawn())
    {
        akTexts.push_back(rkDrawn.m_kText);
    }
    EXPECT_EQ(akTexts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"}));
    // Right-aligned 5 pixels left of the axis, centred on the tick.
    EXPECT_EQ(m_kFonts.Drawn()[5].m_vX, 50.0f - 10.0f - 5.0f);
    EXPECT_EQ(m_kFonts.Drawn()[5].m_vY, 100.0f - 6.0f);
    const std::vector<CRecordingGfxWrap::Call_t> akLines = m_kGfx.CallsNamed("Line");
    ASSERT_GE(akLines.size(), 2u);
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{50, 100, 350, 100}));
    EXPECT_EQ(akLines[1].m_avArgs, (std::vector<Qe_Value>{50, 5, 50, 195}));

    // The horizontal part of a drag is ignored; a double click brings the curves back.
    EXPECT_TRUE(pkPlot->DoDrag(30, 12, 0, 0));
    EXPECT_EQ(pkPlot->GetOffset(), 12.0f);
    Draw(*pkPlot);
    EXPECT_EQ(m_kGfx.CallsNamed("Line")[0].m_avArgs, (std::vector<Qe_Value>{50, 112, 350, 112}));
    EXPECT_TRUE(pkPlot->DoDoubleClick(0, 0));
    EXPECT_EQ(pkPlot->GetOffset(), 0.0f);
    pkPlot->SetInteractive(false);
    EXPECT_FALSE(pkPlot->DoDrag(0, 5, 0, 0));
    EXPECT_FALSE(pkPlot->DoDoubleClick(0, 0));
    EXPECT_EQ(pkPlot->GetOffset(), 0.0f);

    // Labels as fractions when a label step is not a whole number of units.
    pkPlot->SetScaling(10.0f, 0.025f);
    EXPECT_TRUE(pkPlot->GetFloatForAxis());
    EXPECT_EQ(pkPlot->GetDecimals(), 1u);
    pkPlot->SetLabelSpacingY(0);
    EXPECT_EQ(pkPlot->GetLabelSpacingY(), 20u);

    // A source without its own colour draws with the value 0.
    pkPlot->SetNumberOfDataSources(2);
    EXPECT_EQ(pkPlot->GetLineColor(1), 0u);
    pkPlot->SetLineColor(12, 0xFFFFFFFFu);
    EXPECT_EQ(pkPlot->GetNumberLineColors(), 1u);
    delete pkPlot;
}

// ---- Streaming ----

Script_t PlotStream(Qe_Int iVersion, Qe_UInt uiBufferSize, Qe_UInt uiLabelSpacing, Qe_Int iColors)
{
    ColorValue_t kAxis;
    kAxis.eType = CT_COLOR;
    kAxis.uiColor = 0xFF222222u;
    Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 0, 0, 250, 100, static_cast<ObjectHandle_t>(6));
        kObject.WriteToStream(false);
        kScript.insert(kScript.end(), kWriter.GetScript().begin(), kWriter.GetScript().end());
    }
    const Script_t kOwn = {ScriptItem::Comment("GUIPlot"),
                           ScriptItem::UInt("NumberOfDataSources", 3),
                           ScriptItem::UInt("BufferSize", uiBufferSize),
                           ScriptItem::Bool("AutomaticRefresh", true),
                           ScriptItem::UInt("RefreshInterval", 40),
                           ScriptItem::Bool("RetainValues", false),
                           ScriptItem::UInt("Label-Spacing", uiLabelSpacing),
                           ScriptItem::Float("ScalingX", 5.0f),
                           ScriptItem::Float("ScalingY", 0.1f),
                           ScriptItem::Float("Offset", 2.0f),
                           ScriptItem::Float("PaddingX", 30.0f),
                           ScriptItem::Float("PaddingY", 4.0f),
                           ScriptItem::Int("Font", 0),
                           ScriptItem::Color("AxisColor", kAxis),
                           ScriptItem::Float("AxisLineWidth", 2.0f),
                           ScriptItem::Int("LineColors", iColors)};
    kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
    for (Qe_Int n = 0; n < iColors; ++n)
    {
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0xFF000010u + static_cast<Qe_UInt>(n);
        kScript.push_back(ScriptItem::Color("Color", kColor));
    }
    const Script_t kRest = {ScriptItem::Float("DrawLineWidth", 3.0f), ScriptItem::Bool("Interactive", false),
                            ScriptItem::Comment("/GUIPlot")};
    kScript.insert(kScript.end(), kRest.begin(), kRest.end());
    return kScript;
}

TEST_F(CGUIPlotTest, StreamsBothVersionsAndRefusesDamagedCounts)
{
    for (Qe_Int iVersion : {0, 1})
    {
        CGUIPlot kPlot;
        CScriptedStreamReader kReader(PlotStream(iVersion, 64, 10, 2));
        kPlot.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kPlot.GetNumberOfDataSources(), 3u);
        EXPECT_EQ(kPlot.GetBufferSize(), 64u);
        // (250 - 30) / 5 = 44 segments, at most the buffer.
        EXPECT_EQ(kPlot.GetReadLength(), 44u);
        EXPECT_EQ(kPlot.GetLineColor(1), 0xFF000011u);
        EXPECT_FALSE(kPlot.GetRetainValues());
        Qe_Bool bAutomatic = false;
        Qe_UInt uiInterval = 0;
        kPlot.GetRefresh(bAutomatic, uiInterval);
        EXPECT_TRUE(bAutomatic);
        EXPECT_EQ(uiInterval, 40u);
        EXPECT_TRUE(kPlot.IsAnimating());
    }
    // A label spacing of 0 keeps the previous one; twelve colours keep ten, and it all writes back.
    CGUIPlot kPlot;
    {
        CScriptedStreamReader kReader(PlotStream(1, 64, 0, 12));
        kPlot.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kPlot.GetLabelSpacingY(), 20u);
    EXPECT_EQ(kPlot.GetNumberLineColors(), 10u);
    CScriptedStreamWriter kWriter;
    kPlot.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GT(kScript.size(), 2u);
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -9));
    EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), PlotStream(1, 64, 20, 10));

    CGUIPlot kNegative;
    CScriptedStreamReader kNegativeReader(PlotStream(1, 64, 10, -1));
    EXPECT_THROW(kNegative.ReadFromStream(), CGUIStreamingException);
    // A buffer size out of all proportion is a damaged stream, not an allocation.
    CGUIPlot kHuge;
    CScriptedStreamReader kHugeReader(PlotStream(1, 0xFFFFFFF0u, 10, 1));
    EXPECT_THROW(kHuge.ReadFromStream(), CGUIStreamingException);
    EXPECT_FALSE(kHuge.IsAnimating());
}

} // namespace
