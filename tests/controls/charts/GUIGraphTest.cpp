// The graph: label grids and formats on linear and logarithmic axes, sampling of the attached
// functions, panning and resetting, colours, refused indices and spacings, streaming.
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/charts/GUIGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// f(x) = slope * x, recording every argument.
class CLinear : public CGUIGraphFunction
{
public:
    explicit CLinear(Qe_Value vSlope = 1.0f) : m_vSlope(vSlope) {}
    Qe_Value Evaluate(const Qe_Value& vX) override
    {
        m_avArguments.push_back(vX);
        return m_vSlope * vX;
    }
    Qe_Value m_vSlope;
    std::vector<Qe_Value> m_avArguments;
};

class CGUIGraphTest : public CControlFixture
{
protected:
    // A graph of 200 x 100 at (100, 100): the origin at (200, 150).
    CGUIGraph* MakeGraph()
    {
        CGUIGraph* pkGraph = new CGUIGraph(&Dialog(), 100, 100, 200, 100);
        Settle();
        return pkGraph;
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
    void DrawGraph(CGUIGraph& rkGraph)
    {
        m_kFonts.ClearDrawn();
        Draw(rkGraph);
    }
    // The lines drawn after the foreground colour was last set to the colour.
    std::vector<CRecordingGfxWrap::Call_t> LinesInColor(Qe_UInt uiColor) const
    {
        return m_kGfx.CallsInColor("Line", uiColor);
    }
};

TEST_F(CGUIGraphTest, LabelGridsAndFormats)
{
    CGUIGraph* pkGraph = MakeGraph();
    DrawGraph(*pkGraph);
    // X every 20 pixels from the left edge (one unit a label), then Y from above the top.
    const std::vector<std::string> akDefault = {"-5", "-4", "-3", "-2", "-1", "0", "1",  "2", "3",
                                                "4",  "5",  "3",  "2",  "1",  "0", "-1", "-2"};
    EXPECT_EQ(Texts(), akDefault);
    EXPECT_FALSE(pkGraph->GetFloatForX());
    // The axes cross at the origin.
    const std::vector<CRecordingGfxWrap::Call_t> akLines = m_kGfx.CallsNamed("Line");
    ASSERT_GE(akLines.size(), 2u);
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{100, 150, 300, 150}));
    EXPECT_EQ(akLines[1].m_avArgs, (std::vector<Qe_Value>{200, 100, 200, 200}));

    // Half a unit a label: one decimal.
    pkGraph->SetScaling(0.025f, 0.05f);
    EXPECT_TRUE(pkGraph->GetFloatForX());
    EXPECT_EQ(pkGraph->GetDecimalsX(), 1u);
    DrawGraph(*pkGraph);
    const std::vector<std::string> akTexts = Texts();
    ASSERT_GE(akTexts.size(), 3u);
    EXPECT_EQ(akTexts[0], "-2.5");
    EXPECT_EQ(akTexts[1], "-2.0");
    EXPECT_EQ(akTexts[5], "0.0");

    // A pan of 30 pixels moves the grid by its remainder (10) and the values with the origin: the
    // grid steps back from 210 to the first position not right of the left edge, 90.
    pkGraph->SetScaling(0.05f, 0.05f);
    pkGraph->SetOffset(30.0f, 0.0f);
    DrawGraph(*pkGraph);
    EXPECT_EQ(Texts()[0], "-7");
    EXPECT_EQ(m_kFonts.Drawn()[0].m_vX, 90.0f - 10.0f);

    // A logarithmic axis labels base ^ value with the most decimals the text shows.
    pkGraph->SetOffset(0.0f, 0.0f);
    pkGraph->SetAxisStyle(CGUICommonEnums::AS_LOGARITHMIC, CGUICommonEnums::AS_LINEAR);
    EXPECT_EQ(pkGraph->GetDecimalsX(), CGUIGraph::MAX_NUMBER_OF_DECIMALS);
    DrawGraph(*pkGraph);
    EXPECT_EQ(Texts()[5], "1.000000");
    EXPECT_EQ(Texts()[6], "10.000000");
    delete pkGraph;
}

TEST_F(CGUIGraphTest, SamplesEachFunctionTwicePerStepAcrossTheWidth)
{
    CGUIGraph* pkGraph = MakeGraph();
    CLinear kLine;
    CLinear kOther(2.0f);
    pkGraph->SetFunction(0, &kLine);
    pkGraph->SetFunction(3, &kOther);
    pkGraph->SetLineColor(0, 0xFF123456u);
    DrawGraph(*pkGraph);
    // 21 steps right of the centre (200 to 300), 21 from the centre leftwards (200 to 100).
    EXPECT_EQ(kLine.m_avArguments.size(), 2u * 42u);
    EXPECT_EQ(kOther.m_avArguments.size(), 2u * 42u);
    const std::vector<CRecordingGfxWrap::Call_t> akCurve = LinesInColor(0xFF123456u);
    ASSERT_EQ(akCurve.size(), 42u);
    // f(x) = x: from the origin, one step of 5 pixels is 0.25 units up, 5 pixels on the screen.
    EXPECT_EQ(akCurve[0].m_avArgs, (std::vector<Qe_Value>{200, 150, 205, 145}));
    // The function in slot 3 has no colour of its own: it draws with the value 0.
    EXPECT_EQ(LinesInColor(0).size(), 42u);
    EXPECT_EQ(pkGraph->GetLineColor(3), 0u);

    // Indices of 10 and more are refused; null detaches.
    pkGraph->SetFunction(10, &kLine);
    pkGraph->SetFunction(3, nullptr);
    EXPECT_EQ(pkGraph->GetFunction(10), nullptr);
    kLine.m_avArguments.clear();
    kOther.m_avArguments.clear();
    DrawGraph(*pkGraph);
    EXPECT_TRUE(kOther.m_avArguments.empty());
    EXPECT_EQ(kLine.m_avArguments.size(), 84u);

    // A sample spacing of 0 is refused: the loops keep their step.
    pkGraph->SetValueSpacing(0);
    EXPECT_EQ(pkGraph->GetValueSpacing(), 5u);
    pkGraph->SetValueSpacing(10);
    kLine.m_avArguments.clear();
    DrawGraph(*pkGraph);
    EXPECT_EQ(kLine.m_avArguments.size(), 2u * 22u);
    delete pkGraph;
}

TEST_F(CGUIGraphTest, LogarithmicAxesSampleAndPlaceByPowers)
{
    CGUIGraph* pkGraph = MakeGraph();
    CLinear kLine(-1.0f);
    pkGraph->SetFunction(0, &kLine);
    pkGraph->SetLineColor(0, 0xFF00FF00u);
    pkGraph->SetAxisStyle(CGUICommonEnums::AS_LOGARITHMIC, CGUICommonEnums::AS_LOGARITHMIC);
    DrawGraph(*pkGraph);
    // At the origin the argument is base ^ 0.
    ASSERT_FALSE(kLine.m_avArguments.empty());
    EXPECT_FLOAT_EQ(kLine.m_avArguments[0], 1.0f);
    EXPECT_NEAR(kLine.m_avArguments[1], std::pow(10.0f, 0.25f), 1e-4);
    // Negative values on a logarithmic Y axis lie on the X axis.
    for (const CRecordingGfxWrap::Call_t& rkLine : LinesInColor(0xFF00FF00u))
    {
        EXPECT_EQ(rkLine.m_avArgs[1], 150.0f);
        EXPECT_EQ(rkLine.m_avArgs[3], 150.0f);
    }
    EXPECT_FLOAT_EQ(CGUIGraph::Log2Lin(10, 1000.0f), 3.0f);
    EXPECT_EQ(CGUIGraph::Log2Lin(10, -5.0f), 0.0f);
    EXPECT_FLOAT_EQ(CGUIGraph::Lin2Log(2, 3.0f), 8.0f);

    // f(x) = 0 has no logarithm: its segments are left out instead of reaching to infinity.
    CLinear kZero(0.0f);
    pkGraph->SetFunction(0, &kZero);
    DrawGraph(*pkGraph);
    EXPECT_TRUE(LinesInColor(0xFF00FF00u).empty());
    delete pkGraph;
}

TEST_F(CGUIGraphTest, PanScaleAndReset)
{
    CGUIGraph* pkGraph = MakeGraph();
    EXPECT_TRUE(pkGraph->DoDrag(15, -7, 0, 0));
    Qe_Value vX = 0.0f;
    Qe_Value vY = 0.0f;
    pkGraph->GetOffset(vX, vY);
    EXPECT_EQ(vX, 15.0f);
    EXPECT_EQ(vY, -7.0f);
    // Doubling the scaling halves the offset: the point under the pan position stays.
    pkGraph->SetScaling(0.1f, 0.05f);
    pkGraph->GetOffset(vX, vY);
    EXPECT_FLOAT_EQ(vX, 7.5f);
    EXPECT_EQ(vY, -7.0f);
    // Scalings of 0 or below are ignored.
    pkGraph->SetScaling(0.0f, -1.0f);
    Qe_Value vSX = 0.0f;
    Qe_Value vSY = 0.0f;
    pkGraph->GetScaling(vSX, vSY);
    EXPECT_EQ(vSX, 0.1f);
    EXPECT_EQ(vSY, 0.05f);
    EXPECT_TRUE(pkGraph->DoDoubleClick(0, 0));
    pkGraph->GetOffset(vX, vY);
    EXPECT_EQ(vX, 0.0f);
    EXPECT_EQ(vY, 0.0f);

    pkGraph->SetInteractive(false);
    EXPECT_FALSE(pkGraph->DoDrag(15, -7, 0, 0));
    pkGraph->SetOffset(3.0f, 4.0f);
    EXPECT_FALSE(pkGraph->DoDoubleClick(0, 0));
    pkGraph->GetOffset(vX, vY);
    EXPECT_EQ(vX, 3.0f);

    // Label spacings of 0 are refused per axis.
    pkGraph->SetLabelSpacing(0, 40);
    Qe_UInt uiX = 0;
    Qe_UInt uiY = 0;
    pkGraph->GetLabelSpacing(uiX, uiY);
    EXPECT_EQ(uiX, 20u);
    EXPECT_EQ(uiY, 40u);

    // A copy shares the functions and takes the colours.
    CLinear kLine;
    pkGraph->SetFunction(2, &kLine);
    pkGraph->SetLineColor(2, 0xFF010203u);
    CGUIGraph kCopy(*pkGraph);
    EXPECT_EQ(kCopy.GetFunction(2), &kLine);
    EXPECT_EQ(kCopy.GetLineColor(2), 0xFF010203u);
    EXPECT_EQ(kCopy.GetNumberLineColors(), 3u);
    EXPECT_FALSE(kCopy.GetInteractive());
    delete pkGraph;
}

// ---- Streaming ----

Script_t GraphStream(Qe_Int iVersion, Qe_UInt uiLabelSpacingX, Qe_Int iColors)
{
    ColorValue_t kAxis;
    kAxis.eType = CT_COLOR;
    kAxis.uiColor = 0xFF111111u;
    ColorValue_t kHelper;
    kHelper.eType = CT_PROPERTY;
    kHelper.iProperty = static_cast<Qe_Int>(GUI_PROP_DEFAULT_COLOR);
    Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 1, 2, 200, 100, static_cast<ObjectHandle_t>(4));
        kObject.WriteToStream(false);
        kScript.insert(kScript.end(), kWriter.GetScript().begin(), kWriter.GetScript().end());
    }
    const Script_t kOwn = {ScriptItem::Comment("GUIGraph"),
                           ScriptItem::Comment("X-Axis"),
                           ScriptItem::UInt("AxisStyle", 0),
                           ScriptItem::Float("Scaling", 0.1f),
                           ScriptItem::UInt("Label-Spacing", uiLabelSpacingX),
                           ScriptItem::UInt("LogBase", 2),
                           ScriptItem::UInt("Value-Spacing", 0),
                           ScriptItem::Comment("/X-Axis"),
                           ScriptItem::Comment("Y-Axis"),
                           ScriptItem::UInt("AxisStyle", 1),
                           ScriptItem::Float("Scaling", 0.2f),
                           ScriptItem::UInt("Label-Spacing", 25),
                           ScriptItem::UInt("LogBase", 10),
                           ScriptItem::Comment("/Y-Axis"),
                           ScriptItem::Float("OffsetX", 3.0f),
                           ScriptItem::Float("OffsetY", 4.0f),
                           ScriptItem::Int("Font", 0),
                           ScriptItem::Color("AxisColor", kAxis),
                           ScriptItem::Float("AxisLineWidth", 1.5f),
                           ScriptItem::Comment("HelperLines"),
                           ScriptItem::UInt("AxisAlignment", 2),
                           ScriptItem::Color("HelperColor", kHelper),
                           ScriptItem::Float("HelperLineWidth", 0.5f),
                           ScriptItem::Comment("/HelperLines"),
                           ScriptItem::Int("LineColors", iColors)};
    kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
    for (Qe_Int n = 0; n < iColors; ++n)
    {
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0xFF000000u + static_cast<Qe_UInt>(n);
        kScript.push_back(ScriptItem::Color("Color", kColor));
    }
    const Script_t kRest = {ScriptItem::Float("DrawLineWidth", 2.5f), ScriptItem::Bool("Interactive", false),
                            ScriptItem::Comment("/GUIGraph")};
    kScript.insert(kScript.end(), kRest.begin(), kRest.end());
    return kScript;
}

TEST_F(CGUIGraphTest, StreamsBothVersionsAndRefusesWhatWouldHang)
{
    for (Qe_Int iVersion : {0, 1})
    {
        CGUIGraph kGraph;
        CScriptedStreamReader kReader(GraphStream(iVersion, 30, 2));
        kGraph.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        Qe_UInt uiX = 0;
        Qe_UInt uiY = 0;
        kGraph.GetLabelSpacing(uiX, uiY);
        EXPECT_EQ(uiX, 30u);
        EXPECT_EQ(uiY, 25u);
        // A sample spacing of 0 from the stream keeps the previous one.
        EXPECT_EQ(kGraph.GetValueSpacing(), 5u);
        EXPECT_EQ(kGraph.GetHelperLinesColor(), cuiColorNormal);
        EXPECT_EQ(kGraph.GetNumberLineColors(), 2u);
        EXPECT_EQ(kGraph.GetLineColor(1), 0xFF000001u);
        EXPECT_FALSE(kGraph.GetInteractive());
        EXPECT_EQ(kGraph.GetDecimalsY(), CGUIGraph::MAX_NUMBER_OF_DECIMALS);
    }
    // Written back, the stream is the one read but for the corrected sample spacing.
    CGUIGraph kGraph;
    {
        CScriptedStreamReader kReader(GraphStream(1, 0, 12));
        kGraph.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kGraph.GetNumberLineColors(), 10u);
    CScriptedStreamWriter kWriter;
    kGraph.WriteToStream(true);
    Script_t kStream = GraphStream(1, 20, 10);
    for (ScriptItem& rkItem : kStream)
    {
        if (rkItem.kTag == "Value-Spacing")
        {
            rkItem.iValue = 5;
        }
    }
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GT(kScript.size(), 2u);
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -66));
    EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), kStream);

    CGUIGraph kBroken;
    CScriptedStreamReader kNegative(GraphStream(1, 20, -3));
    EXPECT_THROW(kBroken.ReadFromStream(), CGUIStreamingException);
}

} // namespace
