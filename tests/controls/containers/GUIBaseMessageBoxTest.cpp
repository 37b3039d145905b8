/*
 * Tests for the base message box: how it lays out its background, text and OK button, how a modal
 * box covers its parent and holds the focus, that only the OK button closes it, that drags keep it
 * inside its parent, how streaming replaces its parts, and how the standard factory creates it.
 * The fixture's helpers work on the event log and on the dialog's pointers, never on the box
 * itself. This matters because the box may already be deleted when a test checks it.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIBaseButton.h"
#include "controls/containers/GUIBaseMessageBox.h"
#include "controls/text/GUIBaseTextField.h"
#include "base/GUIException.h"
#include "controls/images/GUIGeometryObject.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

class CMessageBoxTest : public CControlFixture
{
protected:
    // Counts exact matches only, so a line must equal kLine in full to be counted.
    Qe_UInt Count(const std::string& kLine) const
    {
        return static_cast<Qe_UInt>(std::count(m_kEvents.m_akLines.begin(), m_kEvents.m_akLines.end(), kLine));
    }
    static CGUIRect Rel(const CGUIObject* pkObject) { return pkObject->GetRelRect(); }
    // Whether the dialog still has the object as a direct child (without touching the object).
    Qe_Bool IsChildOfDialog(const CGUIObject* pkObject) const
    {
        // Compares addresses only, so it can still be asked after the OK button has deleted the
        // box; a deleted box just yields false.
        for (Qe_UInt i = 0; i < m_pkDialog->GetNumberOfChildren(); ++i)
        {
            if (m_pkDialog->GetChild(i) == pkObject)
            {
                return true;
            }
        }
        return false;
    }
};

// The ASSERT leaves only this helper on a null object, so the test goes on and reports the later
// checks too; positions are relative to the parent and compared exactly.
void ExpectRect(const CGUIObject* pkObject, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH, const char* pcWhat)
{
    ASSERT_NE(pkObject, nullptr) << pcWhat;
    EXPECT_EQ(pkObject->GetRelXPos(), vX) << pcWhat;
    EXPECT_EQ(pkObject->GetRelYPos(), vY) << pcWhat;
    EXPECT_EQ(pkObject->GetWidth(), vW) << pcWhat;
    EXPECT_EQ(pkObject->GetHeight(), vH) << pcWhat;
}

TEST_F(CMessageBoxTest, TheBoxBuildsBackgroundTextAndOKButtonInItsOwnArea)
{
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(&Dialog(), 50, 60, 300, 200, Qe_String("Descale now"), false);
    ExpectRect(pkBox, 50, 60, 300, 200, "box");
    EXPECT_EQ(pkBox->GetContainer(), pkBox);
    ExpectRect(pkBox->GetBackground(), 0, 0, 300, 200, "background");
    // The OK button sits centred, (300 - 100) / 2 = 100, and 10 above the bottom, 200 - 30 - 10 =
    // 160; the text fills the 160 above it.
    ExpectRect(pkBox->GetOKButton(), 100, 160, 100, 30, "OK");
    ExpectRect(pkBox->GetMessageBoxText(), 0, 0, 300, 160, "text");
    EXPECT_EQ(pkBox->GetBackground()->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(pkBox->GetBackground()->GetBorderColor(), 0xFF000000u);
    EXPECT_TRUE(pkBox->GetBackground()->GetFilled());
    EXPECT_EQ(*pkBox->GetOKButton()->GetLabel()->GetText(), Qe_String("OK"));
    EXPECT_EQ(pkBox->GetText(), Qe_String("Descale now"));
    EXPECT_EQ(pkBox->GetTextColor(), 0xFF000000u);
    EXPECT_EQ(pkBox->GetXMLTag(), Qe_String("GUIBaseMessageBox"));
    // Drawn on top of the dialog's other children, and holding the focus.
    EXPECT_EQ(Dialog().GetChild(Dialog().GetNumberOfChildren() - 1), pkBox);
    EXPECT_EQ(Events().GetFocussedObject(), pkBox);

    pkBox->SetBackgroundColor(0xFF102030);
    pkBox->SetTextColor(0xFF405060);
    pkBox->SetText(Qe_String("Refill water"));
    EXPECT_EQ(pkBox->GetBackgroundColor(), 0xFF102030u);
    EXPECT_EQ(pkBox->GetTextColor(), 0xFF405060u);
    // The text colour also reaches the pressed colour of the text field's label.
    EXPECT_EQ(pkBox->GetMessageBoxText()->GetLabel()->GetTextColorPressed(), 0xFF405060u);
    EXPECT_EQ(pkBox->GetText(), Qe_String("Refill water"));

    // Without a parent a modal box is built like one that is not modal.
    CGUIBaseMessageBox kLoose(nullptr, 10, 20, 300, 200, Qe_String("x"), true);
    ExpectRect(&kLoose, 10, 20, 300, 200, "loose");
    EXPECT_EQ(kLoose.GetContainer(), &kLoose);

    // The factory's box is 100 wide in its children until a stream replaces them.
    CGUIBaseMessageBox kDefault;
    ExpectRect(kDefault.GetOKButton(), 0, 60, 100, 30, "default OK");
}

TEST_F(CMessageBoxTest, AModalBoxCoversItsParentSwallowsClicksAndKeepsTheFocus)
{
    // A focussable object outside the box's area, where the click below would land if the shade
    // did not take it.
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 700, 400, 50, 50);
    pkOther->SetFocussable(true);
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(&Dialog(), 50, 60, 300, 200, Qe_String("m"), true);
    Settle();
    // The modal box grows to its parent's full 800 x 480; its own area moves into the container at
    // (50, 60).
    ExpectRect(pkBox, 0, 0, 800, 480, "modal box");
    CGUIGeometryObject* pkShade = dynamic_cast<CGUIGeometryObject*>(pkBox->GetChild(0));
    ASSERT_NE(pkShade, nullptr);
    ExpectRect(pkShade, 0, 0, 800, 480, "shade");
    EXPECT_EQ(pkShade->GetColor(), 0x66222222u);
    ExpectRect(pkBox->GetContainer(), 50, 60, 300, 200, "container");
    ExpectRect(pkBox->GetOKButton(), 100, 160, 100, 30, "OK");
    EXPECT_EQ(pkBox->GetOKButton()->GetParent(), pkBox->GetContainer());

    // A click beside the box, over another object, ends on the shade and the box.
    m_kEvents.m_akLines.clear();
    Click(720, 420);
    EXPECT_TRUE(IsChildOfDialog(pkBox));
    // The dialog logged no click or button-down, so the shade took the press.
    EXPECT_EQ(Count("D.DoClick"), 0u);
    EXPECT_EQ(Count("D.DoButtonDown"), 0u);

    // The focus stays with the box, also when one of its parts holds it.
    EXPECT_FALSE(pkOther->RequestFocus());
    EXPECT_EQ(Events().GetFocussedObject(), pkBox);
}

TEST_F(CMessageBoxTest, OnlyTheOKButtonClosesTheBoxAndNothingDeletedIsCalledAfterwards)
{
    for (Qe_Bool bModal : {false, true})
    {
        CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(&Dialog(), 50, 60, 300, 200, Qe_String("m"), bModal);
        Settle();
        // The text field and the background leave it open.
        Click(200, 100);
        Click(55, 250);
        ASSERT_TRUE(IsChildOfDialog(pkBox)) << bModal;
        m_kEvents.m_akLines.clear();
        // Down and up on the OK button (at 150..250, 220..250 on screen) through the event handler;
        // the sanitizer reports any call on the deleted box or its parts.
        Mouse(ET_LBUTTONDOWN, 200, 235);
        Mouse(ET_MOUSEMOVE, 205, 236);
        m_kClock.AdvanceMs(50);
        Mouse(ET_LBUTTONUP, 205, 236);
        // Releasing on the button removes the box from the dialog and clears both focus and
        // pressed object, so no later event reaches freed memory.
        EXPECT_FALSE(IsChildOfDialog(pkBox)) << bModal;
        EXPECT_EQ(Count("D.DoClick"), 0u) << bModal;
        EXPECT_EQ(Events().GetFocussedObject(), nullptr) << bModal;
        EXPECT_EQ(Events().GetPressedObject(), nullptr) << bModal;
        // Input goes on normally afterwards.
        Click(400, 400);
        // Exactly one dialog click shows that the event handler still passes input on.
        EXPECT_EQ(Count("D.DoClick"), 1u) << bModal;
        Settle();
    }
}

TEST_F(CMessageBoxTest, DraggingKeepsTheBoxInsideItsParent)
{
    // With a threshold of 1, the first move already starts the drag.
    Events().SetDragThreshold(1);
    for (Qe_Bool bModal : {false, true})
    {
        CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(&Dialog(), 100, 100, 300, 200, Qe_String("m"), bModal);
        // The non-modal box is dragged itself; the modal one moves its container inside the
        // full-size box.
        CGUIObject* pkDragged = pkBox->GetContainer();
        Settle();
        // Pressed on the text field 50 right of and 50 below the box's corner.
        Mouse(ET_LBUTTONDOWN, 150, 150);
        // The move of (+100, +20) takes the corner from (100, 100) to (200, 120).
        Mouse(ET_MOUSEMOVE, 250, 170);
        EXPECT_EQ(Rel(pkDragged).GetX1(), 200) << bModal;
        EXPECT_EQ(Rel(pkDragged).GetY1(), 120) << bModal;
        // 100 + 640 = 740 would leave the parent, so x stops at 800 - 300 = 500.
        Mouse(ET_MOUSEMOVE, 790, 170);
        EXPECT_EQ(Rel(pkDragged).GetX1(), 500) << bModal;
        Mouse(ET_MOUSEMOVE, 790, 10);
        EXPECT_EQ(Rel(pkDragged).GetY1(), 0) << bModal;
        // x is 100 - 140 = -40, clamped to 0; y is 100 + 320 = 420, clamped to 480 - 200 = 280.
        Mouse(ET_MOUSEMOVE, 10, 470);
        EXPECT_EQ(Rel(pkDragged).GetX1(), 0) << bModal;
        EXPECT_EQ(Rel(pkDragged).GetY1(), 280) << bModal;
        Mouse(ET_LBUTTONUP, 10, 470);
        if (bModal)
        {
            ExpectRect(pkBox, 0, 0, 800, 480, "modal box stays");
        }
        EXPECT_TRUE(IsChildOfDialog(pkBox)) << bModal;
        // Not closed through its button, so the test deletes the box itself.
        delete pkBox;
    }
}

TEST_F(CMessageBoxTest, TheStreamReplacesThePartsAndRoundTrips)
{
    CGUIBaseMessageBox kSource(nullptr, 0, 0, 300, 200, Qe_String("Clean the milk system"), false);
    CScriptedStreamWriter kWriter;
    // The scripted writer in scope collects what WriteToStream writes.
    kSource.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIBaseMessageBox"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -7));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    {
        // Starts at ClassVersion and drops the closing item, which is exactly what ReadFromStream
        // takes, as AtEnd confirms.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        CGUIBaseMessageBox kCopy;
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        ASSERT_EQ(kCopy.GetNumberOfChildren(), 3u);
        // The background came first in the written box, so there is no OK button; the parts made by
        // the constructor are gone and their operations do nothing.
        EXPECT_EQ(kCopy.GetOKButton(), nullptr);
        EXPECT_EQ(kCopy.GetBackgroundColor(), 0u);
        EXPECT_EQ(kCopy.GetText(), Qe_String(""));
        kCopy.SetText(Qe_String("ignored"));
        kCopy.SetButtonFont(static_cast<FontResource_t>(1));
        // The button font stays 0 because there is no button to carry it.
        EXPECT_EQ(kCopy.GetButtonFont(), static_cast<FontResource_t>(0));
        CScriptedStreamWriter kAgain;
        kCopy.WriteToStream(true);
        // Writing the copy again gives the same script, parts included.
        EXPECT_EQ(kAgain.GetScript(), kScript);
    }

    // A stream whose first child is a button gives the box its OK button.
    CGUIBaseMessageBox kWithButton(nullptr, 0, 0, 300, 200, Qe_String("m"), false);
    CGUIGeometryObject* pkBackground = kWithButton.GetBackground();
    // With the background removed, the OK button becomes the first child, so the written stream
    // starts with a button.
    kWithButton.RemoveObject(pkBackground);
    delete pkBackground;
    ASSERT_EQ(kWithButton.GetChild(0), kWithButton.GetOKButton());
    CScriptedStreamWriter kButtonWriter;
    kWithButton.WriteToStream(true);
    const Script_t kButtonScript = kButtonWriter.GetScript();
    {
        CScriptedStreamReader kReader(Script_t(kButtonScript.begin() + 2, kButtonScript.end() - 1));
        CGUIBaseMessageBox kCopy;
        kCopy.ReadFromStream();
        ASSERT_NE(kCopy.GetOKButton(), nullptr);
        EXPECT_EQ(kCopy.GetOKButton(), kCopy.GetChild(0));
    }

    // Only version 2 is read.
    for (Qe_Int iVersion : {1, 3})
    {
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", iVersion)});
        CGUIBaseMessageBox kBox;
        EXPECT_THROW(kBox.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CMessageBoxTest, AStreamedBoxWithoutOKButtonStaysOpenOnClicks)
{
    CGUIBaseMessageBox kSource(nullptr, 0, 0, 300, 200, Qe_String("m"), false);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox();
    pkBox->ReadFromStream();
    Dialog().AddObject(pkBox);
    Settle();
    ASSERT_EQ(pkBox->GetOKButton(), nullptr);
    // y 175 is where an OK button would lie (160..190); no click closes the box.
    for (Qe_Int iY : {10, 100, 175})
    {
        Click(150, iY);
        EXPECT_TRUE(IsChildOfDialog(pkBox)) << iY;
    }
}

TEST_F(CMessageBoxTest, TheStandardFactoryCreatesTheMessageBox)
{
    CGUIStandardFactory kFactory;
    // The unique_ptr owns and deletes the created control.
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_BASEMESSAGEBOX));
    ASSERT_NE(pkObject, nullptr);
    EXPECT_NE(dynamic_cast<CGUIBaseMessageBox*>(pkObject.get()), nullptr);
    EXPECT_EQ(pkObject->GetXMLTag(), Qe_String("GUIBaseMessageBox"));
}

} // namespace
