/*
 * Tests the group container, which draws a frame inside given margins and sets a text label into a
 * gap of the frame's top edge. A shared container fixture supplies the dialog, recording graphics,
 * fonts and trace log. SetUp hangs one group with ID 90 at 100, 50, sized 200 x 100, under the
 * dialog and settles, so each test starts from an empty call record. Cases cover frame geometry,
 * the ways a label is set and owned, auto size grown by children, and version 1 streaming.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "core/GUIComponentManager.h"
#include "controls/containers/GUIGroupContainer.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

class GUIGroupContainerTest : public containertest::CContainerFixture
{
protected:
    void SetUp() override
    {
        m_pkGroup = new CGUIGroupContainer(&Dialog(), 100, 50, 200, 100, static_cast<ObjectHandle_t>(90));
        Settle();
    }
    // The lines drawn, each as x1, y1, x2, y2.
    std::vector<std::vector<Qe_Value>> Lines() const
    {
        std::vector<std::vector<Qe_Value>> akLines;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("Line"))
        {
            akLines.push_back(rkCall.m_avArgs);
        }
        return akLines;
    }

    CGUIGroupContainer* m_pkGroup = nullptr;
};

TEST_F(GUIGroupContainerTest, DrawsTheFrameWithTheLabelInTheGapOfTheTopEdge)
{
    m_pkGroup->SetFrameMargin(4.0f, 6.0f);
    m_pkGroup->SetFrameColor(0xFF336699u);
    m_pkGroup->SetLabel(Qe_String("Group"));
    m_pkGroup->GetLabel()->SetRelXPos(12.0f);
    Qe_Value vTextWidth = 0.0f;
    Qe_Value vTextHeight = 0.0f;
    m_pkGroup->GetLabel()->GetRequiredTextSpace(vTextWidth, vTextHeight);
    ASSERT_GT(vTextWidth, 0.0f);
    Draw(*m_pkGroup);
    // Margins 4 and 6 put the frame at x 104 to 296 and y 56 to 144; the label at relative x 12
    // splits the top edge at 112 and at 112 plus the text width.
    EXPECT_EQ(Lines(), (std::vector<std::vector<Qe_Value>>{{104, 56, 104, 144},
                                                           {296, 56, 296, 144},
                                                           {104, 144, 296, 144},
                                                           {104, 56, 112, 56},
                                                           {112 + vTextWidth, 56, 296, 56}}));
    EXPECT_EQ(m_kGfx.CallsNamed("SetForegroundColorImpl")[0].m_avArgs,
              (std::vector<Qe_Value>{0x33, 0x66, 0x99, 0xFF}));
    ASSERT_FALSE(m_kFonts.Drawn().empty());
    EXPECT_EQ(m_kFonts.Drawn().back().m_kText, "Group");
    // The frame colour is set again after the label, for the right part of the top edge.
    std::vector<CRecordingGfxWrap::Call_t> akCalls;
    // Clip rectangles are dropped, because only the order of colour and line calls is checked.
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
    {
        if (rkCall.m_kName != "SetCliprect")
        {
            akCalls.push_back(rkCall);
        }
    }
    ASSERT_GE(akCalls.size(), 2u);
    EXPECT_EQ(akCalls.back().m_kName, "Line");
    EXPECT_EQ(akCalls[akCalls.size() - 2].m_kName, "SetForegroundColorImpl");
    EXPECT_EQ(akCalls[akCalls.size() - 2].m_avArgs, (std::vector<Qe_Value>{0x33, 0x66, 0x99, 0xFF}));

    // Margins 0 and a label at 0: the frame on the outer edges, the gap at the start of the top edge.
    m_pkGroup->SetFrameMargin(0.0f, 0.0f);
    m_pkGroup->GetLabel()->SetRelXPos(0.0f);
    Draw(*m_pkGroup);
    EXPECT_EQ(Lines()[0], (std::vector<Qe_Value>{100, 50, 100, 150}));
    // With the label at 0, the left piece of the top edge shrinks to a single point.
    EXPECT_EQ(Lines()[3], (std::vector<Qe_Value>{100, 50, 100, 50}));
    EXPECT_EQ(Lines()[4], (std::vector<Qe_Value>{100 + vTextWidth, 50, 300, 50}));

    // Without a label three edges only.
    m_pkGroup->SetText(nullptr);
    EXPECT_EQ(m_pkGroup->GetLabel(), nullptr);
    Draw(*m_pkGroup);
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(GUIGroupContainerTest, TakesItsLabelFromAStringATextIDOrATextObject)
{
    Settle();
    m_pkGroup->SetLabel(Qe_String("A"));
    m_kGfx.ResetInvalidation();
    // The same label again, plus a colour and an X margin that cause no invalidation, so they
    // equal the values the group already holds; only the new text B invalidates.
    m_pkGroup->SetLabel(Qe_String("A"));
    m_pkGroup->SetFrameColor(0xFF000000u);
    m_pkGroup->SetFrameMarginX(0.0f);
    EXPECT_EQ(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    m_pkGroup->SetLabel(Qe_String("B"));
    EXPECT_GT(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    EXPECT_EQ(*m_pkGroup->GetLabel()->GetText(), Qe_String("B"));

    // An unknown text ID is logged and used all the same.
    m_kLog.Clear();
    const TextResource_t eUnknown = static_cast<TextResource_t>(4711);
    // The ID is out of range; the group logs it and still stores it on the label.
    m_pkGroup->SetLabel(eUnknown);
    EXPECT_EQ(m_kLog.Count("CGUIGroupContainer::SetLabel: The given text-ID (4711) is out of range.\n"), 1u);
    EXPECT_EQ(m_pkGroup->GetLabel()->GetTextID(), eUnknown);

    // A text object made elsewhere is taken over.
    CGUIText* pkText = new CGUIText(nullptr, Qe_String("Made"), 3.0f, 0.0f, true);
    // The group takes over a text object built without a parent and becomes its containing object.
    m_pkGroup->SetText(pkText);
    EXPECT_EQ(m_pkGroup->GetLabel(), pkText);
    EXPECT_EQ(pkText->GetContainingObject(), m_pkGroup);
    m_pkGroup->SetText(nullptr);
    // After the label is removed, a new string label is built and owned by the group.
    m_pkGroup->SetLabel(Qe_String("New"));
    ASSERT_NE(m_pkGroup->GetLabel(), nullptr);
    EXPECT_EQ(m_pkGroup->GetLabel()->GetContainingObject(), m_pkGroup);
}

TEST_F(GUIGroupContainerTest, AutoSizeGrowsToHoldEachChildWithMarginAndPadding)
{
    m_pkGroup->SetWidth(80.0f);
    m_pkGroup->SetFrameMargin(2.0f, 3.0f);
    m_pkGroup->SetAutoSize(true);
    CGUIObject* pkChild = new CGUIObject(m_pkGroup, 60, 20, 40, 30);
    // The child's right edge at 60 + 40 = 100 gives width 107, and the label width of 93 is that
    // width less 14; the height stays 100 because the child's bottom at 50 fits.
    EXPECT_FLOAT_EQ(m_pkGroup->GetWidth(), 107.0f);
    EXPECT_FLOAT_EQ(m_pkGroup->GetLabel()->GetTextWidth(), 93.0f);
    EXPECT_FLOAT_EQ(m_pkGroup->GetHeight(), 100.0f);
    // A child that fits changes nothing; a deeper one grows the height only.
    new CGUIObject(m_pkGroup, 0, 0, 10, 10);
    EXPECT_FLOAT_EQ(m_pkGroup->GetWidth(), 107.0f);
    new CGUIObject(m_pkGroup, 0, 90, 10, 20);
    // Bottom edge 90 + 20 = 110 gives height 118; so the group grows 7 past the child's right edge
    // and 8 past its bottom, with margins of 2 and 3.
    EXPECT_FLOAT_EQ(m_pkGroup->GetHeight(), 118.0f);
    EXPECT_FLOAT_EQ(m_pkGroup->GetLabel()->GetTextWidth(), 93.0f);
    // Growing the group does not move the child.
    EXPECT_FLOAT_EQ(pkChild->GetRelXPos(), 60.0f);
    // Without auto size nothing grows.
    m_pkGroup->SetAutoSize(false);
    new CGUIObject(m_pkGroup, 500, 500, 10, 10);
    // With auto size off, a child far outside leaves the size unchanged.
    EXPECT_FLOAT_EQ(m_pkGroup->GetWidth(), 107.0f);
}

TEST_F(GUIGroupContainerTest, StreamsVersionOneWithItsLabel)
{
    m_pkGroup->SetFrameMargin(2.0f, 8.0f);
    m_pkGroup->SetFrameColor(0x80FF0000u);
    m_pkGroup->SetAutoSize(true);
    m_pkGroup->SetLabel(Qe_String("Title"));
    new CGUIObject(m_pkGroup, 10, 10, 20, 20, static_cast<ObjectHandle_t>(91));
    CScriptedStreamWriter kWriter;
    m_pkGroup->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // Class ID -61, version 1.
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -61));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 1));
    Script_t::const_iterator kAt = kScript.begin();
    // Skips the opening entry and stops at the next GUIGroupContainer tag, where the group's own
    // data begins.
    while (!(kAt->kTag == "GUIGroupContainer" && kAt != kScript.begin()))
    {
        ++kAt;
    }
    EXPECT_EQ(Script_t(kAt, kAt + 5), (Script_t{S::Comment("GUIGroupContainer"), S::Float("FrameMarginX", 2.0f),
                                                S::Float("FrameMarginY", 8.0f), S::Hex("FrameColor", 0x80FF0000u),
                                                S::Bool("AutoSize", true)}));

    CGUIStandardFactory kFactory;
    CGUIGroupContainer* pkCopy = static_cast<CGUIGroupContainer*>(kFactory.CreateControl(GUI_GROUPCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    {
        // Same slicing as in the fragment tests: from the class version on, without the last
        // closing entry.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 1u);
    EXPECT_FLOAT_EQ(pkCopy->GetFrameMarginY(), 8.0f);
    EXPECT_EQ(pkCopy->GetFrameColor(), 0x80FF0000u);
    EXPECT_TRUE(pkCopy->GetAutoSize());
    ASSERT_NE(pkCopy->GetLabel(), nullptr);
    EXPECT_EQ(*pkCopy->GetLabel()->GetText(), Qe_String("Title"));
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // Round trip: the copy writes the identical script, label and child included.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // No label is written as a text of type 0 and read back as none.
    pkCopy->SetText(nullptr);
    // The group still streams with no label, and reading it back gives a group with no label.
    CScriptedStreamWriter kNoLabel;
    pkCopy->WriteToStream(false);
    CGUIGroupContainer kEmpty;
    {
        CScriptedStreamReader kReader(kNoLabel.GetScript());
        kEmpty.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kEmpty.GetLabel(), nullptr);
    delete pkCopy;

    CTraceRecorder kLog;
    // Version 2 is refused with a streaming exception.
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 2)});
    CGUIGroupContainer kBad;
    EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
}

} // namespace
