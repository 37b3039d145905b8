/*
 * Tests how CGUIBaseButton draws, clicks, labels, copies and streams. Drawing is checked against a
 * recorded list of graphics calls: the capsule is a filled middle rectangle plus two clipped end
 * ellipses, and its colour depends on the pressed, highlighted and focussed state. Clicks are
 * checked by the event names that the probes log, and by when the queued command runs. The
 * streaming fixture builds expected scripts from real writers, so each version layout matches what
 * the classes write themselves.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/controls/StreamedTestCommand.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIBaseButton.h"
#include "base/GUIException.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// Fixture that places every button on the fixture's dialog at the same geometry, so the shape
// lists below can use fixed coordinates.
class CGUIBaseButtonTest : public CControlFixture
{
protected:
    // (100, 50), 120 x 40: L 100, T 50, R 220, B 90, h 40, h/2 20.
    CGUIBaseButton* MakeButton(const char* pcLabel = "", CGUICommandPtr pkCommand = CGUICommandPtr())
    {
        // The command is optional; the default empty CGUICommandPtr gives a button without
        // command, and ID 7 is never checked here.
        CGUIBaseButton* pkButton = new CGUIBaseButton(&Dialog(), 100, 50, 120, 40, Qe_String(pcLabel), pkCommand,
                                                      static_cast<ObjectHandle_t>(7));
        Settle();
        return pkButton;
    }

    // The button events that reached the probes, in order.
    std::vector<std::string> Clicks() const
    {
        // Keeps only the button and click events from everything the probes logged, so the tests
        // can compare the order in which button, behaviour and dialog received them.
        return m_kEvents.Select([](const std::string& rkLine)
                                { return rkLine.find("DoButton") != std::string::npos ||
                                         rkLine.find("DoClick") != std::string::npos; });
    }

    // The shape calls (colour, rectangles, ellipses, clip changes) in order, as text.
    std::vector<std::string> Shapes() const
    {
        // Turns the recorded graphics calls into short strings, so a whole draw can be compared
        // with one EXPECT_EQ and a failure prints readable text.
        std::vector<std::string> akShapes;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.Calls())
        {
            if (rkCall.m_kName == "SetForegroundColorImpl")
            {
                char acText[32];
                // Argument 3 is printed first and then arguments 0, 1 and 2, so the expected
                // strings read as four hex bytes with argument 3 leading.
                std::snprintf(acText, sizeof(acText), "colour %02X%02X%02X%02X",
                              static_cast<unsigned>(rkCall.m_avArgs[3]), static_cast<unsigned>(rkCall.m_avArgs[0]),
                              static_cast<unsigned>(rkCall.m_avArgs[1]), static_cast<unsigned>(rkCall.m_avArgs[2]));
                akShapes.push_back(acText);
            }
            else if (rkCall.m_kName == "FilledRect" || rkCall.m_kName == "SetCliprect" ||
                     rkCall.m_kName == "Ellipse")
            {
                std::string kText = rkCall.m_kName;
                // All three shape calls take four coordinates, printed as integers, so fractional
                // values would be truncated in the text.
                for (size_t i = 0; i < 4; ++i)
                {
                    kText += " " + std::to_string(static_cast<int>(rkCall.m_avArgs[i]));
                }
                akShapes.push_back(kText);
            }
        }
        return akShapes;
    }
};

// For the 120 x 40 button with radius 20: the middle runs from 100 + 20 to 220 - 20, each end
// ellipse is 40 wide, the left end is clipped to 100..120, the right end to 200..219, and the last
// call restores the button's full clip.
const std::vector<std::string> kOuterCapsule = {
    "FilledRect 120 50 200 90", "SetCliprect 100 50 120 90", "Ellipse 100 50 140 90",
    "SetCliprect 200 50 219 90", "Ellipse 180 50 220 90", "SetCliprect 100 50 220 90"};
// The same capsule inset by 2 on every side: the ellipses shrink to 36 x 36 (102..138 and
// 182..218) while the middle rectangle keeps x 120..200 and loses 2 at the top and bottom.
const std::vector<std::string> kInnerCapsule = {
    "FilledRect 120 52 200 88", "SetCliprect 102 52 120 88", "Ellipse 102 52 138 88",
    "SetCliprect 200 52 218 88", "Ellipse 182 52 218 88", "SetCliprect 100 50 220 90"};

// Takes the first list by value, so it can be appended to and returned without changing the
// caller's vector.
std::vector<std::string> Join(std::vector<std::string> akFirst, const std::vector<std::string>& akSecond)
{
    akFirst.insert(akFirst.end(), akSecond.begin(), akSecond.end());
    return akFirst;
}

TEST_F(CGUIBaseButtonTest, TheCapsuleTakesTheColourOfTheStateAndAnInnerCapsuleWhilePressed)
{
    CGUIBaseButton* pkButton = MakeButton();
    // A second button that receives the states a case does not give to the tested button, so each
    // state really moves away between cases.
    CGUIBaseButton* pkOther = new CGUIBaseButton(&Dialog(), 400, 50, 60, 40, Qe_String(""));
    Settle();
    struct Case_t
    {
        const char* pcName;
        bool bPressed, bHighlighted, bFocussed;
        std::vector<std::string> akExpected;
    };
    // Every draw opens by clipping to the button, then sets the state colour, then draws the outer
    // capsule.
    const std::vector<std::string> kNormal = Join({"SetCliprect 100 50 220 90", "colour FF102030"}, kOuterCapsule);
    const std::vector<std::string> kHighlight =
        Join({"SetCliprect 100 50 220 90", "colour FF405060"}, kOuterCapsule);
    // A pressed button draws the outer capsule in the pressed colour and then the inner capsule in
    // the highlight colour, whether the press comes with highlight or with focus.
    const std::vector<std::string> kPressed = Join(
        Join(Join({"SetCliprect 100 50 220 90", "colour FF708090"}, kOuterCapsule), {"colour FF405060"}),
        kInnerCapsule);
    const Case_t akCases[] = {
        {"normal", false, false, false, kNormal},
        {"highlighted", false, true, false, kHighlight},
        {"focussed", false, false, true, kHighlight},
        {"pressed and highlighted", true, true, false, kPressed},
        {"pressed and focussed", true, false, true, kPressed},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Each state is assigned on every pass, either to the button or to the other object, so no
        // state from an earlier case stays behind.
        Events().SetPressedObject(rkCase.bPressed ? pkButton : pkOther, true);
        Events().SetHighlightedObject(rkCase.bHighlighted ? pkButton : pkOther);
        Events().SetFocussedObject(rkCase.bFocussed ? pkButton : pkOther);
        Draw(*pkButton);
        EXPECT_EQ(Shapes(), rkCase.akExpected) << rkCase.pcName;
    }
}

TEST_F(CGUIBaseButtonTest, TheEndsStayWithinTheClipOfTheObjectsAncestors)
{
    // A container cuts the button at x = 150: the right end must not paint beyond it.
    CGUIBaseButton* pkButton = MakeButton();
    // The whole screen is invalidated and the recording cleared, so only the calls from the
    // HandleDraw below are checked.
    m_kGfx.SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
    m_kGfx.Clear();
    // The rectangle passed in stands for the clip of the ancestors; it ends at x = 150, inside the
    // button's right half.
    pkButton->HandleDraw(CGUIRect(0.0f, 0.0f, 150.0f, 480.0f));
    const std::vector<CRecordingGfxWrap::Call_t> akEllipses = m_kGfx.CallsNamed("Ellipse");
    // Both ends are still drawn; only their clip is checked.
    ASSERT_EQ(akEllipses.size(), 2u);
    EXPECT_TRUE(akEllipses[0].m_kClip.IsComprehensive());
    EXPECT_EQ(akEllipses[0].m_kClip.GetX2(), 120.0f);
    const CGUIRect& rkRightClip = akEllipses[1].m_kClip;
    // The right end's clip is accepted if it is not comprehensive or if it stops at or before the
    // ancestors' edge at 150.
    EXPECT_TRUE(!rkRightClip.IsComprehensive() || rkRightClip.GetX2() <= 150.0f);
}

TEST_F(CGUIBaseButtonTest, AClickQueuesTheCommandWhichRunsInTheCommandPhaseAndTheClickReachesTheContainer)
{
    std::vector<std::string> akRuns;
    CGUIBaseButton* pkButton = MakeButton("", CGUICommandPtr(new CRecordingCommand(akRuns)));
    // The click at (110, 60) lies inside the button at L 100, T 50.
    Click(110, 60);
    // Clicking only queues the command; nothing runs before the command phase.
    EXPECT_TRUE(akRuns.empty());
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"D.DoButtonDown", "D.DoButtonUp", "D.DoClick"}));
    RunCommandPhase();
    EXPECT_EQ(akRuns, std::vector<std::string>{"command"});

    // Two clicks before one command phase are queued separately: the run count goes from 1 to 3,
    // so the clicks are not merged.
    Click(110, 60);
    Click(110, 60);
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 3u);
    // Calling DoClick directly returns false and still queues one more run.
    EXPECT_FALSE(pkButton->DoClick(110, 60));
    RunCommandPhase();
    EXPECT_EQ(akRuns.size(), 4u);
    // The button keeps its reference.
    EXPECT_TRUE(static_cast<bool>(pkButton->GetCommand()));
}

TEST_F(CGUIBaseButtonTest, ABehaviourThatHandlesTheClickSkipsTheCommand)
{
    std::vector<std::string> akRuns;
    CGUIBaseButton* pkButton = MakeButton("", CGUICommandPtr(new CRecordingCommand(akRuns)));
    eventtest::CProbeBehaviour* pkBehaviour = new eventtest::CProbeBehaviour("B", m_kEvents, pkButton);
    // The behaviour is told to handle DoClick, so the click stops at the behaviour.
    pkBehaviour->Core().Handle("DoClick");
    Click(110, 60);
    RunCommandPhase();
    EXPECT_TRUE(akRuns.empty());
    // Down and up go to the behaviour and then to the dialog, but DoClick reaches only the
    // behaviour, and with no command run.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"B/b.DoButtonDown", "D.DoButtonDown", "B/b.DoButtonUp",
                                                  "D.DoButtonUp", "B/b.DoClick"}));
}

TEST_F(CGUIBaseButtonTest, AButtonWithoutCommandOnlyPassesTheClickOn)
{
    MakeButton();
    Click(110, 60);
    RunCommandPhase();
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"D.DoButtonDown", "D.DoButtonUp", "D.DoClick"}));
    // Without a command the click still reaches the dialog, and nothing is written to the log.
    EXPECT_TRUE(m_kLog.Lines().empty());
}

TEST_F(CGUIBaseButtonTest, PressingAndReleasingRedrawTheButton)
{
    CGUIBaseButton* pkButton = MakeButton();
    m_kGfx.ResetInvalidation();
    // Both DoButtonDown and DoButtonUp return false, yet each adds at least one invalidated
    // rectangle.
    EXPECT_FALSE(pkButton->DoButtonDown(110, 60));
    EXPECT_GT(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    m_kGfx.ResetInvalidation();
    EXPECT_FALSE(pkButton->DoButtonUp(110, 60));
    EXPECT_GT(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
}

TEST_F(CGUIBaseButtonTest, LabelsAreCentredOverTheWholeButtonAndFollowItsSize)
{
    CGUIBaseButton* pkButton = MakeButton("OK");
    CGUIText* pkLabel = pkButton->GetLabel();
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_EQ(pkLabel->GetContainingObject(), pkButton);
    EXPECT_EQ(pkLabel->GetHorAlign(), CGUIText::H_CENTERED);
    EXPECT_EQ(pkLabel->GetVerAlign(), CGUIText::V_CENTERED);
    const Qe_Value vWidth = pkLabel->GetTextWidth();
    const Qe_Value vHeight = pkLabel->GetTextHeight();
    // The label's text area follows the button's size: 120 to 140 adds 20 to the width and 40 to
    // 30 takes 10 from the height.
    pkButton->SetWidth(140);
    pkButton->SetHeight(30);
    EXPECT_EQ(pkLabel->GetTextWidth(), vWidth + 20);
    EXPECT_EQ(pkLabel->GetTextHeight(), vHeight - 10);

    // One string drawn by the fonts shows that the label is painted with the button.
    Draw(*pkButton);
    ASSERT_EQ(m_kFonts.Drawn().size(), 1u);
    EXPECT_EQ(m_kFonts.Drawn()[0].m_kText, "OK");

    // An empty label text creates no label object at all.
    EXPECT_EQ(MakeButton("")->GetLabel(), nullptr);
}

TEST_F(CGUIBaseButtonTest, SetLabelInvalidatesOnlyForANewText)
{
    CGUIBaseButton* pkButton = MakeButton("OK");
    m_kGfx.ResetInvalidation();
    // Setting the same text again leaves the invalidation list empty; only a different text adds
    // to it.
    pkButton->SetLabel(Qe_String("OK"));
    EXPECT_EQ(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    pkButton->SetLabel(Qe_String("Cancel"));
    EXPECT_GT(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    EXPECT_EQ(ScriptItem::ToUTF8(*pkButton->GetLabel()->GetText()), "Cancel");

    // A button without label gets one with the text's default alignment.
    CGUIBaseButton* pkBare = MakeButton("");
    // SetLabel creates the missing label, but with the text's default H_LEFT and V_TOP rather than
    // the centred alignment the constructor sets.
    pkBare->SetLabel(Qe_String("New"));
    ASSERT_NE(pkBare->GetLabel(), nullptr);
    EXPECT_EQ(pkBare->GetLabel()->GetHorAlign(), CGUIText::H_LEFT);
    EXPECT_EQ(pkBare->GetLabel()->GetVerAlign(), CGUIText::V_TOP);
}

TEST_F(CGUIBaseButtonTest, TextIDLabelsRefuseUnknownIDsInTheConstructorButNotInSetLabel)
{
    // A DUMMY_TEXT label leaves the button without label and logs nothing.
    CGUIBaseButton kDummy(nullptr, 0, 0, 10, 10, DUMMY_TEXT);
    EXPECT_EQ(kDummy.GetLabel(), nullptr);
    EXPECT_EQ(m_kLog.Count("CGUIBaseButton"), 0u);

    // The constructor logs an out-of-range text ID once and creates no label.
    CGUIBaseButton kUnknown(nullptr, 0, 0, 10, 10, static_cast<TextResource_t>(9999));
    EXPECT_EQ(kUnknown.GetLabel(), nullptr);
    EXPECT_EQ(m_kLog.Count("CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n"), 1u);

    // SetLabel logs its own message for the same ID but still creates a label.
    kUnknown.SetLabel(static_cast<TextResource_t>(9999));
    EXPECT_EQ(m_kLog.Count("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n"), 1u);
    EXPECT_NE(kUnknown.GetLabel(), nullptr);
}

TEST_F(CGUIBaseButtonTest, ACopyHasAnEqualLabelButNoCommand)
{
    std::vector<std::string> akRuns;
    CGUIBaseButton* pkButton = MakeButton("Copy me", CGUICommandPtr(new CRecordingCommand(akRuns)));
    // The copy constructor copies the label but not the command.
    CGUIBaseButton* pkCopy = new CGUIBaseButton(*pkButton);
    EXPECT_FALSE(static_cast<bool>(pkCopy->GetCommand()));
    ASSERT_NE(pkCopy->GetLabel(), nullptr);
    // The copy owns a new label object whose containing object is the copy, with the same text.
    EXPECT_NE(pkCopy->GetLabel(), pkButton->GetLabel());
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy);
    EXPECT_EQ(ScriptItem::ToUTF8(*pkCopy->GetLabel()->GetText()), "Copy me");

    // Assignment from a button without label drops the label.
    CGUIBaseButton kBare(nullptr, 0, 0, 10, 10, Qe_String(""));
    *pkCopy = kBare;
    // Assigning from a button without label deletes the copy's label instead of keeping it.
    EXPECT_EQ(pkCopy->GetLabel(), nullptr);
    delete pkCopy;
}

TEST_F(CGUIBaseButtonTest, SetValueShowsTheValueAsLabel)
{
    CGUIBaseButton* pkButton = MakeButton("0");
    // With a label, SetValue writes the value as label text; the integer 42 becomes "42".
    EXPECT_TRUE(pkButton->SetValue(CGUIValue(static_cast<Qe_Int>(42))));
    EXPECT_EQ(ScriptItem::ToUTF8(*pkButton->GetLabel()->GetText()), "42");
    CGUIBaseButton* pkBare = MakeButton("");
    // Without a label, SetValue still returns true but creates no label.
    EXPECT_TRUE(pkBare->SetValue(CGUIValue(static_cast<Qe_Int>(42))));
    EXPECT_EQ(pkBare->GetLabel(), nullptr);
}

// ---- Streaming ----

class CGUIBaseButtonStreamTest : public CGUIBaseButtonTest
{
protected:
    // Registers the test command class so that command data read from a stream can be created
    // again.
    CGUIBaseButtonStreamTest() { CStreamedTestCommand::Register(); }

    // The object part of a button at (5, 6), 70 x 30, ID 9, as the object writes it.
    static Script_t ObjectPart()
    {
        // The writer collects what WriteToStream emits; with false the object writes its body
        // without the opening tag, class ID and closing tag that a true call adds in the
        // round-trip tests.
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 70, 30, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t NoCommand()
    {
        // A command class ID of 0 stands for a button without command, so no further command data
        // follows.
        return {ScriptItem::Comment("GUICommand"), ScriptItem::Int("CommandClassID", 0),
                ScriptItem::Comment("/GUICommand")};
    }
    static Script_t NoText()
    {
        // A text type ID of 0 stands for a button without label.
        return {ScriptItem::Comment("GUIText"), ScriptItem::Int("TextTypeID", 0), ScriptItem::Comment("/GUIText")};
    }
    // Concatenates script parts in the order given.
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
};

TEST_F(CGUIBaseButtonStreamTest, OlderVersionsReadCommandAndLabelBeforeTheObjectAndVersion3IsRefused)
{
    for (Qe_Int iVersion : {0, 1, 2})
    {
        // Versions 0 and 1 expect the command and label before the object part, while version 2
        // expects the object part first; each must be read to its end.
        const Script_t kScript =
            iVersion < 2 ? Cat({{ScriptItem::Int("ClassVersion", iVersion)}, NoCommand(), NoText(), ObjectPart()})
                         : Cat({{ScriptItem::Int("ClassVersion", iVersion)}, ObjectPart(), NoCommand(), NoText()});
        CScriptedStreamReader kReader(kScript);
        CGUIBaseButton kButton;
        kButton.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        EXPECT_EQ(kButton.GetRelXPos(), 5.0f) << iVersion;
        EXPECT_EQ(kButton.GetWidth(), 70.0f) << iVersion;
        EXPECT_EQ(kButton.GetID(), static_cast<ObjectHandle_t>(9)) << iVersion;
    }
    // Version 3 is beyond what the reader accepts.
    CScriptedStreamReader kReader(Cat({{ScriptItem::Int("ClassVersion", 3)}, ObjectPart(), NoCommand(), NoText()}));
    CGUIBaseButton kButton(nullptr, 0, 0, 10, 10, Qe_String("old"));
    EXPECT_THROW(kButton.ReadFromStream(), CGUIStreamingException);
    // The old label "old" is already gone after the throw, so a refused stream leaves the button
    // without label.
    EXPECT_EQ(kButton.GetLabel(), nullptr);
}

TEST_F(CGUIBaseButtonStreamTest, WhatIsWrittenReadsBackEqual)
{
    CGUICommandPtr pkCommand(new CStreamedTestCommand(17));
    // Command tag 17 checks that the command's own data survives the round trip.
    CGUIBaseButton kButton(nullptr, 5, 6, 70, 30, Qe_String("Label"), pkCommand, static_cast<ObjectHandle_t>(9));
    CScriptedStreamWriter kWriter;
    kButton.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 3u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIBaseButton"));
    // The frame carries class ID -19 and then version 2, the version the version-2 layout above
    // stands for.
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -19));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIBaseButton"));

    // The factory consumes the frame: read from the version on, up to the closing tag.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    // Reading starts at the version item, because the factory has already consumed the opening tag
    // and class ID, and it stops before the closing tag.
    CGUIBaseButton kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    ASSERT_TRUE(static_cast<bool>(kCopy.GetCommand()));
    // The command read back is a new CStreamedTestCommand that carries tag 17.
    EXPECT_EQ(static_cast<CStreamedTestCommand*>(kCopy.GetCommand().RawPtr())->m_iTag, 17);
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
    EXPECT_EQ(ScriptItem::ToUTF8(*kCopy.GetLabel()->GetText()), "Label");

    // Writing the read copy again must give exactly the first script, which covers every field
    // both ways.
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace
