/*
 * Tests the primitive button, a button that shows one of its child objects per state and hides the
 * others, choosing them by handle. The fixture builds the button with five full-size children
 * whose handles 21 to 25 stand for the standard, pressed, highlighted, grayed out and focussed
 * states, and SetHandles must be called before any of them is hidden. Tests set the event
 * handler's pressed, highlighted and focussed objects, fire an event, and read which children are
 * visible. Further tests check command queuing on click, the label, copying and the streamed form.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/controls/StreamedTestCommand.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "controls/buttons/GUIPrimitiveButton.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// State objects: standard 21, pressed 22, highlighted 23, grayed out 24, focussed 25.
const Qe_Int ciStandard = 21;

// Handles are made from plain integers so the expected IDs can be written as numbers.
ObjectHandle_t Handle(Qe_Int i)
{
    return static_cast<ObjectHandle_t>(i);
}

class CGUIPrimitiveButtonTest : public CControlFixture
{
protected:
    // The streamed test command is registered so that a button carrying one can be read back from
    // a stream.
    CGUIPrimitiveButtonTest() { CStreamedTestCommand::Register(); }

    // (200, 100), 100 x 50 with the five state objects as children (all visible until the handles are set).
    CGUIPrimitiveButton* MakeButton(const char* pcLabel = "", CGUICommandPtr pkCommand = CGUICommandPtr())
    {
        // The button's own handle is 20, just below the state objects' range.
        CGUIPrimitiveButton* pkButton =
            new CGUIPrimitiveButton(&Dialog(), 200, 100, 100, 50, Qe_String(pcLabel), pkCommand, Handle(20));
        for (Qe_Int i = 0; i < 5; ++i)
        {
            // Each child covers the whole button, so a click anywhere on it lands on a state
            // object first.
            new CGUIObject(pkButton, 0, 0, 100, 50, Handle(ciStandard + i));
        }
        return pkButton;
    }
    static void SetAllHandles(CGUIPrimitiveButton& rkButton)
    {
        // Order is standard, pressed, highlighted, grayed out, focussed, matching handles 21 to
        // 25.
        rkButton.SetHandles(Handle(21), Handle(22), Handle(23), Handle(24), Handle(25));
    }
    // The IDs of the visible state objects.
    static std::vector<Qe_Int> Visible(CGUIPrimitiveButton& rkButton)
    {
        std::vector<Qe_Int> ai;
        for (Qe_Int i = 0; i < 5; ++i)
        {
            // A handle with no child gives null and counts as not visible.
            CGUIObject* pkObject = rkButton.GetObjectByID(Handle(ciStandard + i));
            if (pkObject != nullptr && !pkObject->IsInvisible())
            {
                ai.push_back(ciStandard + i);
            }
        }
        return ai;
    }
};

TEST_F(CGUIPrimitiveButtonTest, EachEventShowsExactlyTheObjectOfTheNewState)
{
    CGUIPrimitiveButton* pkButton = MakeButton();
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 500, 100, 10, 10);
    // Before SetHandles no state is assigned, so all five children keep the visibility they were
    // built with.
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{21, 22, 23, 24, 25}));
    SetAllHandles(*pkButton);
    // Assigning handles hides every state object except the standard one.
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{21}));

    using Event_t = std::function<Qe_Bool(CGUIPrimitiveButton&)>;
    struct Case_t
    {
        const char* pcName;
        bool bPressed, bHighlighted, bFocussed;
        Event_t fnEvent;
        Qe_Int iVisible;
    };
    // Rows run in order on the same button, each starting from the state the previous one left,
    // and every handler must return false. The handler's state decides the object: button up goes
    // to highlighted while highlighted, entering shows pressed while pressed, leaving shows
    // focussed while focussed, and focus gives way to highlight. The drag row runs all three calls
    // only while each returns false, since || stops at the first true.
    const Case_t akCases[] = {
        {"button down", false, false, false, [](CGUIPrimitiveButton& rk) { return rk.DoButtonDown(0, 0); }, 22},
        {"button up, highlighted", false, true, false,
         [](CGUIPrimitiveButton& rk) { return rk.DoButtonUp(0, 0); }, 23},
        {"button up", false, false, false, [](CGUIPrimitiveButton& rk) { return rk.DoButtonUp(0, 0); }, 21},
        {"enter, pressed", true, false, false, [](CGUIPrimitiveButton& rk) { return rk.DoMouseEnter(0, 0); }, 22},
        {"enter", false, false, false, [](CGUIPrimitiveButton& rk) { return rk.DoMouseEnter(0, 0); }, 23},
        {"leave, focussed", false, false, true, [](CGUIPrimitiveButton& rk) { return rk.DoMouseLeave(0, 0); }, 25},
        {"leave", false, false, false, [](CGUIPrimitiveButton& rk) { return rk.DoMouseLeave(0, 0); }, 21},
        {"focus, highlighted", false, true, false,
         [](CGUIPrimitiveButton& rk)
         {
             rk.GetFocus();
             return false;
         },
         23},
        {"focus", false, false, false,
         [](CGUIPrimitiveButton& rk)
         {
             rk.GetFocus();
             return false;
         },
         25},
        {"focus lost", false, false, false,
         [](CGUIPrimitiveButton& rk)
         {
             rk.LoseFocus();
             return false;
         },
         21},
        {"drag changes nothing", false, false, false,
         [](CGUIPrimitiveButton& rk) { return rk.DoDrag(1, 1, 0, 0) || rk.DoDragEnd(0, 0) || rk.DoMouseMove(0, 0); },
         21},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The other object takes each role a row leaves off the button, so the previous row's
        // state cannot linger.
        Events().SetPressedObject(rkCase.bPressed ? static_cast<CGUIObject*>(pkButton) : pkOther, true);
        Events().SetHighlightedObject(rkCase.bHighlighted ? static_cast<CGUIObject*>(pkButton) : pkOther);
        Events().SetFocussedObject(rkCase.bFocussed ? static_cast<CGUIObject*>(pkButton) : pkOther);
        EXPECT_FALSE(rkCase.fnEvent(*pkButton)) << rkCase.pcName;
        EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{rkCase.iVisible})) << rkCase.pcName;
    }

    // Graying out shows the grayed-out object, and losing the focus keeps it; ungraying picks the state
    // from the event handler.
    Events().SetPressedObject(pkOther, true);
    Events().SetHighlightedObject(pkOther);
    Events().SetFocussedObject(pkOther);
    // Graying shows object 24 although nothing in the handler points at the button.
    pkButton->SetGrayedOut(true);
    EXPECT_TRUE(pkButton->IsGrayedOut());
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{24}));
    pkButton->LoseFocus();
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{24}));
    pkButton->SetGrayedOut(false);
    // With every role on the other object, ungraying falls back to the standard object 21.
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{21}));

    // Missing state objects are skipped: with only a standard object nothing shows while pressed, and
    // an object serving two states is shown in both.
    pkButton->SetHandles(Handle(21), NO_HANDLE, Handle(21), Handle(99), NO_HANDLE);
    pkButton->DoButtonDown(0, 0);
    // Pressed maps to no handle, so every state object is hidden and nothing shows.
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{}));
    pkButton->DoMouseEnter(0, 0);
    // Entering highlights, which uses object 21, so the shared object appears again.
    EXPECT_EQ(Visible(*pkButton), (std::vector<Qe_Int>{21}));
}

TEST_F(CGUIPrimitiveButtonTest, AClickQueuesTheCommandAndTravelsOn)
{
    std::vector<std::string> akRun;
    // The command records its runs into akRun, letting the test see when it actually executes.
    CGUIPrimitiveButton* pkButton = MakeButton("", CGUICommandPtr(new CRecordingCommand(akRun)));
    SetAllHandles(*pkButton);
    // DoClick returns false and only queues the command; it runs in RunCommandPhase, which is why
    // akRun is still empty here.
    EXPECT_FALSE(pkButton->DoClick(250, 120));
    EXPECT_TRUE(akRun.empty());
    RunCommandPhase();
    EXPECT_EQ(akRun, (std::vector<std::string>{"command"}));

    pkButton->SetCommand(CGUICommandPtr());
    // With a null command a click queues nothing, so the later phase adds no run.
    EXPECT_FALSE(pkButton->DoClick(250, 120));
    RunCommandPhase();
    EXPECT_EQ(akRun.size(), 1u);

    // A click through the event handler reaches the button through a state object and then the dialog.
    pkButton->SetCommand(CGUICommandPtr(new CRecordingCommand(akRun, "again")));
    Settle();
    // 250, 120 lies inside the button, which spans 200 to 300 by 100 to 150.
    Click(250, 120);
    RunCommandPhase();
    EXPECT_EQ(akRun.back(), "again");
}

TEST_F(CGUIPrimitiveButtonTest, TheLabelIsDrawnUnderTheStateObjects)
{
    CGUIPrimitiveButton* pkButton = MakeButton("Go");
    // The label is a separate object whose containing object is the button.
    ASSERT_NE(pkButton->GetLabel(), nullptr);
    EXPECT_EQ(pkButton->GetLabel()->GetContainingObject(), pkButton);
    Draw(*pkButton);
    // Drawing the button draws the label text once through the font recorder.
    ASSERT_EQ(m_kFonts.Drawn().size(), 1u);
    EXPECT_EQ(m_kFonts.Drawn()[0].m_kText, "Go");

    // Copying keeps the label text but not the command.
    CGUIPrimitiveButton kCopy(*pkButton);
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    EXPECT_EQ(*kCopy.GetLabel()->GetText(), Qe_String("Go"));
    EXPECT_FALSE(kCopy.GetCommand());
}

// ---- Streaming ----

TEST_F(CGUIPrimitiveButtonTest, WhatIsWrittenReadsBackWithOnlyTheStateObjectOfTheStreamedState)
{
    // Runs once as a plain pressed button and once with the grayed flag added.
    for (bool bGrayed : {false, true})
    {
        CGUIPrimitiveButton* pkButton = MakeButton("Label", CGUICommandPtr(new CStreamedTestCommand(3)));
        SetAllHandles(*pkButton);
        pkButton->DoButtonDown(0, 0);
        if (bGrayed)
        {
            // Calls CGUIObject's SetGrayedOut directly, bypassing the button's own. The copy below
            // shows 21 or 24, never the pressed 22, so the read chooses its object from the grayed
            // flag alone.
            pkButton->CGUIObject::SetGrayedOut(true);
        }
        CScriptedStreamWriter kWriter;
        pkButton->WriteToStream(true);
        const Script_t kScript = kWriter.GetScript();
        ASSERT_GE(kScript.size(), 3u);
        EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIPrimitiveButton"));
        EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -50));
        EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 1));
        EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIPrimitiveButton"));

        CGUIStandardFactory kFactory;
        std::unique_ptr<CGUIObject> pkMade(kFactory.CreateControl(GUI_PRIMITIVE_BUTTON));
        CGUIPrimitiveButton* pkCopy = dynamic_cast<CGUIPrimitiveButton*>(pkMade.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetXMLTag(), Qe_String("GUIPrimitiveButton"));
        // A child added before the read shows that reading replaces the children rather than
        // adding to them.
        new CGUIObject(pkCopy, 0, 0, 5, 5, Handle(77));
        {
            // The reader gets the fields from ClassVersion up to the closing comment, the part
            // ReadFromStream consumes.
            CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
            pkCopy->ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd());
        }
        // The former child is gone; the streamed ones came in.
        EXPECT_EQ(pkCopy->GetObjectByID(Handle(77)), nullptr);
        EXPECT_EQ(Visible(*pkCopy), (std::vector<Qe_Int>{bGrayed ? 24 : 21})) << bGrayed;
        ASSERT_NE(pkCopy->GetLabel(), nullptr);
        EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy);
        // The streamed test command came back as a command, recreated through its registration.
        EXPECT_TRUE(pkCopy->GetCommand());
        ObjectHandle_t ae[5];
        pkCopy->GetHandles(ae[0], ae[1], ae[2], ae[3], ae[4]);
        // Handles survive the round trip in the same order.
        EXPECT_EQ(std::vector<Qe_Int>(ae, ae + 5), (std::vector<Qe_Int>{21, 22, 23, 24, 25}));

        // The written stream carries the visibility the state gave; what the copy writes reads the same
        // way again.
        CScriptedStreamWriter kWriterAgain;
        pkCopy->WriteToStream(true);
        const Script_t kScriptAgain = kWriterAgain.GetScript();
        CScriptedStreamReader kReaderAgain(Script_t(kScriptAgain.begin() + 2, kScriptAgain.end() - 1));
        CGUIPrimitiveButton kThird;
        // A third read from the copy's output shows the same visible object, so repeated rounds do
        // not drift.
        kThird.ReadFromStream();
        EXPECT_EQ(Visible(kThird), Visible(*pkCopy));
        // Only the source is deleted here; pkCopy is freed by its unique_ptr at the end of each
        // iteration.
        delete pkButton;
    }
}

TEST_F(CGUIPrimitiveButtonTest, OnlyVersionOneIsRead)
{
    for (Qe_Int iVersion : {0, 2})
    {
        CGUIPrimitiveButton kButton;
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", iVersion)});
        // Versions 0 and 2, one on each side of the only accepted version, both throw
        // CGUIStreamingException.
        EXPECT_THROW(kButton.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

} // namespace
