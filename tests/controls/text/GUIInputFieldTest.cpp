/*
 * Tests the bordered input field and its image variant. For each test, the fixture installs a
 * nine-patch recording graphics object, a test clock and new event, timer and factory singletons.
 * Each test builds a field and drives it either by calling its Do* methods directly or by sending
 * synthetic key and touch events through the global event handler. It then checks the focus,
 * selection, text, observer log, recorded drawing or stream script that results. Observers append
 * "name:text" lines to a shared vector, so the order of notifications can be compared. The
 * streaming tests cut a written script into parts and put them back together in the orders older
 * class versions use, then read them back.
 */
#include "tests/controls/text/NinePatchGfx.h"
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/GUIBaseInputField.h"
#include "core/utils/GUIClipboard.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "controls/text/GUIEdit.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "controls/text/GUIInputField.h"
#include "core/GUIObserver.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "controls/text/GUIValidator.h"
#include "core/GUIValue.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records value notifications as "name:text".
class CLogObserver : public CGUIObserver
{
public:
    // Holds a reference to the caller's log, so the log must outlive the observer.
    CLogObserver(std::vector<std::string>& rkLog, const std::string& kName) : m_rkLog(rkLog), m_kName(kName) {}
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        const Qe_String kText = kValue.ToString();
        // The caller owns the returned buffer and frees it with delete[].
        Qe_UTF8* pub = kText.ToUTF8_Alloc();
        // A null conversion is logged with nothing after the colon, e.g. "started:".
        m_rkLog.push_back(m_kName + ":" + (pub != nullptr ? reinterpret_cast<const char*>(pub) : ""));
        delete[] pub;
    }
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

// Gives std::string values that gtest can compare. A null buffer yields "", and the buffer is
// freed as in the observer.
std::string ToUtf8(const Qe_String& kText)
{
    Qe_UTF8* pub = kText.ToUTF8_Alloc();
    std::string kResult = pub != nullptr ? reinterpret_cast<const char*>(pub) : "";
    delete[] pub;
    return kResult;
}

// Accepts digits only; corrects by dropping everything else.
class CDigitsValidator : public CGUIValidator
{
public:
    bool IsValid(const Qe_String& rkText) const override
    {
        const std::string kText = ToUtf8(rkText);
        // An empty text contains no non-digit, so it counts as valid.
        return kText.find_first_not_of("0123456789") == std::string::npos;
    }
    void MakeValid(Qe_String& rkText) const override
    {
        std::string kDigits;
        // Works byte by byte on the UTF-8 form and keeps the digits in order. For example, "4a2"
        // becomes "42".
        for (char c : ToUtf8(rkText))
        {
            if (c >= '0' && c <= '9')
            {
                kDigits += c;
            }
        }
        rkText = Qe_String(kDigits.c_str());
    }
};

// A command class of the test factory (ID 7), noting whether it was queued.
class CNoteCmd : public CGUICommand
{
public:
    CNoteCmd() : CGUICommand(0, 0, true) {}
    // The comment tag and the class ID 7 are written only when the class ID is requested, which
    // lets CNoteFactory recreate the command on reading. The base data is always written without
    // an ID of its own.
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        if (bWriteClassID)
        {
            rkWriter.WriteCommentTag("GUINoteCmd");
            rkWriter.WriteInt(7, "CommandClassID");
        }
        CGUICommand::WriteToStream(false);
        if (bWriteClassID)
        {
            rkWriter.WriteCommentTag("/GUINoteCmd");
        }
    }

protected:
    // Executing has no effect, because the tests only ask whether the command sits in the queue.
    void Do() override {}
};

class CNoteFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        // Any other command class ID yields null.
        return eID == static_cast<CommandClassID_t>(7) ? new CNoteCmd() : nullptr;
    }
};

class CInputFieldTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The fixture's graphics object is replaced by a nine-patch recorder. NinePatchGfx()
        // relies on this type.
        m_pkGfx.reset();
        m_pkGfx.reset(new CNinePatchGfx());
        // The invalidated and clip rectangles cover the whole 800 by 480 area, so no drawing in
        // the tests is clipped away.
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
        m_pkClock.reset(new CTestClock(1000));
        // The timer, event handler and factory manager are deleted first, so this test does not
        // reuse instances left by an earlier one.
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIEventHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        // The standard factory and the note factory are both registered, so streamed controls and
        // CNoteCmd (ID 7) can be recreated when reading.
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        rkFactories.AddUserFactory(new CNoteFactory(), true);
    }
    void TearDown() override
    {
        CTextFixture::TearDown();
        // The singletons are deleted again so the next test does not see this test's handlers,
        // factories or timer. The clock is freed last.
        CGUIFactoryManager::DeleteInstance();
        CGUIEventHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }

    // A field at (100, 50), 200 by 30; its edit lies at (102, 52), 196 by 26.
    CGUIBaseInputField* MakeField(const std::string& kText)
    {
        return new CGUIBaseInputField(m_pkRoot, 100.0f, 50.0f, 200.0f, 30.0f, Str(kText));
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    // Returns the character indices of the label's selection start and end. For example, "hello"
    // fully selected gives (0, 5).
    static std::pair<Qe_UInt, Qe_UInt> Selection(const CGUIBaseInputField& rkField)
    {
        return {rkField.GetLabel()->GetSelectionStart().m_uiCharIndex,
                rkField.GetLabel()->GetSelectionEnd().m_uiCharIndex};
    }
    // The event goes through the global event handler, so it reaches whatever object holds the
    // focus, not a chosen field.
    static void Key(EventType_t eType, Qe_UInt uiKey, GUIKeyIdentifier_t eKey)
    {
        CGUIKeyboardEvent kEvent(eType, uiKey, eKey, 0);
        Events().HandleEvent(&kEvent);
    }
    // A full tap: button down, then button up at the same point. Both are routed through the event
    // handler, so its focus and click handling take part.
    static void Touch(Qe_Int iX, Qe_Int iY)
    {
        CGUIMouseEvent kDown(ET_LBUTTONDOWN, iX, iY, true, false, 0, 0.0f);
        Events().HandleEvent(&kDown);
        CGUIMouseEvent kUp(ET_LBUTTONUP, iX, iY, false, false, 0, 0.0f);
        Events().HandleEvent(&kUp);
    }

    CNinePatchGfx& NinePatchGfx() { return static_cast<CNinePatchGfx&>(*m_pkGfx); }

    // Recreated at 1000 in every SetUp and freed in TearDown.
    std::unique_ptr<CTestClock> m_pkClock;
};

TEST_F(CInputFieldTest, ConstructionPutsTheEditInsideABorder)
{
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField("12"));
    CGUIEdit* pkEdit = pkField->GetEdit();
    ASSERT_NE(pkEdit, nullptr);
    EXPECT_EQ(pkField->GetChild(0), pkEdit);
    EXPECT_TRUE(pkField->IsFocussable());
    EXPECT_FALSE(pkEdit->IsFocussable());
    EXPECT_TRUE(pkEdit->IsClickThrough());
    Qe_Value vL, vR, vT, vB;
    pkField->GetBorderWidths(vL, vR, vT, vB);
    // A new field has the default border of 2 on every side.
    EXPECT_EQ(std::vector<Qe_Value>({vL, vR, vT, vB}), std::vector<Qe_Value>({2.0f, 2.0f, 2.0f, 2.0f}));
    pkField->SetBorderWidths(5.0f, 7.0f, 3.0f, 4.0f);
    // With left 5 and right 7 the edit starts at x 5 and is 200 - 5 - 7 = 188 wide. With top 3 and
    // bottom 4 it is 30 - 3 - 4 = 23 high.
    EXPECT_EQ(pkEdit->GetRelXPos(), 5.0f);
    EXPECT_EQ(pkEdit->GetWidth(), 188.0f);
    EXPECT_EQ(pkEdit->GetHeight(), 23.0f);
    // Resizing must keep the custom borders rather than going back to the default of 2.
    pkField->SetWidth(240.0f);
    pkField->SetHeight(40.0f);
    pkField->GetBorderWidths(vL, vR, vT, vB);
    EXPECT_EQ(std::vector<Qe_Value>({vL, vR, vT, vB}), std::vector<Qe_Value>({5.0f, 7.0f, 3.0f, 4.0f}))
        << "resizing keeps the borders";
    EXPECT_EQ(Utf8(pkField->GetXMLTag()), "GUIBaseInputField");

    // Without an edit every forwarding does nothing and answers empty.
    CGUIBaseInputField kEmpty;
    // A default-constructed field has no edit child.
    EXPECT_EQ(kEmpty.GetEdit(), nullptr);
    EXPECT_EQ(kEmpty.GetAcceptedChars(), CGUIEdit::AC_NONE);
    EXPECT_EQ(kEmpty.GetMaxLength(), 0);
    EXPECT_EQ(Utf8(kEmpty.GetText()), "");
    EXPECT_EQ(kEmpty.GetBorderWidthRight(), 0.0f);
    EXPECT_FALSE(kEmpty.DoKeyDown(GK_COPY, 0));
    EXPECT_FALSE(kEmpty.DoKeyDown(GK_DELETE, 0));
    // Unlike copy and delete, the action key is still reported as handled when there is no edit.
    EXPECT_TRUE(kEmpty.DoKeyDown(GK_ACTION, 0));

    // Removing the edit forgets it.
    pkField->RemoveObject(pkEdit);
    EXPECT_EQ(pkField->GetEdit(), nullptr);
    delete pkEdit;
}

TEST_F(CInputFieldTest, EditingStartsWithTheWholeTextSelected)
{
    std::vector<std::string> kLog;
    CLogObserver kStarted(kLog, "started");
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField("hello"));
    pkField->AddInputStartedObserver(&kStarted);
    // The drawn geometry, as before a redraw.
    pkField->UpdateInvalidation();
    // Both the field and its edit need current geometry, so that the hit tests below use the drawn
    // rectangles.
    pkField->GetEdit()->UpdateInvalidation();

    // Inside the border but outside the edit: no start by the touch itself.
    EXPECT_FALSE(pkField->DoButtonDown(101.0f, 60.0f));
    EXPECT_TRUE(kLog.empty());
    // Inside the edit.
    EXPECT_TRUE(pkField->DoButtonDown(102.0f, 52.0f));
    EXPECT_EQ(Events().GetFocussedObject(), pkField->GetEdit());
    EXPECT_EQ(Selection(*pkField), std::make_pair(0u, 5u));
    // While editing, the edit is no longer click-through, so touches reach it directly.
    EXPECT_FALSE(pkField->GetEdit()->IsClickThrough());
    EXPECT_EQ(kLog, (std::vector<std::string>{"started:hello"}));
    pkField->StartEditing();
    EXPECT_EQ(kLog.size(), 1u) << "no second start while the edit has the focus";

    // The first character replaces everything.
    Key(ET_CHAR, 'x', GK_X);
    EXPECT_EQ(Utf8(pkField->GetText()), "x");

    // Leaving: the edit becomes idle again.
    Events().FocusLost();
    EXPECT_FALSE(pkField->GetEdit()->IsFocussable());
    EXPECT_TRUE(pkField->GetEdit()->IsClickThrough());

    // A touch in the border: the event handler focusses the field, which starts editing.
    kLog.clear();
    // This time the tap goes through the event handler rather than DoButtonDown.
    Touch(101, 60);
    EXPECT_EQ(Events().GetFocussedObject(), pkField->GetEdit());
    // (0, 1) is the whole of the one-character text "x".
    EXPECT_EQ(Selection(*pkField), std::make_pair(0u, 1u));
    EXPECT_EQ(kLog, (std::vector<std::string>{"started:x"}));

    // A printable key typed at the focussed field starts editing and its character replaces the text.
    Events().FocusLost();
    pkField->RequestFocus();
    Events().FocusLost();
    // Another focussable object takes the focus, so the key below reaches the field only through
    // the direct DoKeyDown call.
    CGUIObject kOther(m_pkRoot, 500.0f, 400.0f, 10.0f, 10.0f);
    kOther.SetFocussable(true);
    kOther.RequestFocus();
    // The selection is cleared first, so the replacement seen below must come from editing
    // starting.
    pkField->GetEdit()->GetLabel()->ResetSelection();
    // DoKeyDown moves the focus to the edit but reports the key as unhandled. The ET_CHAR event
    // that follows then inserts the '7'.
    EXPECT_FALSE(pkField->DoKeyDown(GK_7, 0));
    EXPECT_EQ(Events().GetFocussedObject(), pkField->GetEdit());
    Key(ET_CHAR, '7', GK_7);
    EXPECT_EQ(Utf8(pkField->GetText()), "7");
    EXPECT_FALSE(pkField->DoKeyDown(GK_F1, 0));
    EXPECT_TRUE(pkField->DoKeyUp(GK_F1, 0));
    pkField.reset();
}

TEST_F(CInputFieldTest, LeavingValidatesAndTellsTheObserversBeforeTheCommandIsQueued)
{
    std::vector<std::string> kLog;
    CLogObserver kChanged(kLog, "changed");
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField("12"));
    pkField->AddTextChangedObserver(&kChanged);
    // The field takes ownership of the validator; this test never deletes it.
    pkField->SetValidator(new CDigitsValidator());
    // The test keeps its own pointer so it can check the queue and remove the command at the end.
    CGUICommandPtr pkCommand(new CNoteCmd());
    pkField->SetActionCommand(pkCommand);
    // When notified, it logs the finished text together with whether the action command is already
    // in the queue at that moment.
    struct CFinished : public CGUIObserver
    {
        CFinished(std::vector<std::string>& rkLog, CGUICommandPtr pkCommand) : m_rkLog(rkLog), m_pkCommand(pkCommand) {}
        void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
        {
            Qe_UTF8* pub = kValue.ToString().ToUTF8_Alloc();
            const bool bQueued =
                CGUIComponentManager::GetInstance().GetCommandHandler().IsCommandInQueue(m_pkCommand);
            m_rkLog.push_back(std::string("finished:") + reinterpret_cast<const char*>(pub) +
                              (bQueued ? " (queued)" : " (not queued)"));
            delete[] pub;
        }
        std::vector<std::string>& m_rkLog;
        CGUICommandPtr m_pkCommand;
    } kFinished(kLog, pkCommand);
    pkField->AddInputFinishedObserver(&kFinished);

    // The edit is focussable here, so the field passes the focus on to it.
    pkField->RequestFocus();
    ASSERT_EQ(Events().GetFocussedObject(), pkField->GetEdit());
    Key(ET_CHAR, '4', GK_4);
    // The 'a' makes the text "4a2", which the digits validator rejects, so leaving must correct
    // it.
    Key(ET_CHAR, 'a', GK_A);
    Key(ET_CHAR, '2', GK_2);
    // The notifications caused by typing are dropped, so only those caused by leaving are
    // compared.
    kLog.clear();
    Key(ET_KEYDOWN, 0, GK_ACTION);
    EXPECT_EQ(kLog, (std::vector<std::string>{"changed:42", "finished:42 (not queued)"}))
        << "the validator's correction reaches the edit's observers, then the end of editing is told";
    // After the observers have run, the command is in the queue and the focus has left the edit.
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetCommandHandler().IsCommandInQueue(pkCommand));
    EXPECT_NE(Events().GetFocussedObject(), pkField->GetEdit());
    EXPECT_EQ(Utf8(pkField->GetText()), "42");
    // Taking the command out of the queue means the handler no longer holds it after this test.
    CGUIComponentManager::GetInstance().GetCommandHandler().RemoveCommand(pkCommand);

    // A valid text is left alone; the validator is replaced (the old one deleted).
    pkField->SetValidator(new CDigitsValidator());
    kLog.clear();
    // "42" is already valid, so validating changes nothing and nobody is notified.
    pkField->Validate();
    EXPECT_TRUE(kLog.empty());
    // kFinished is destroyed before the field, so both observers are detached while they still
    // exist.
    pkField->RemoveTextChangedObserver(&kChanged);
    pkField->RemoveInputFinishedObserver(&kFinished);
}

TEST_F(CInputFieldTest, ClipboardKeysActOnTheEdit)
{
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField("coffee"));
    CGUIEditableText* pkLabel = pkField->GetLabel();
    // Putting the cursor at 0 and extending to 3 selects "cof".
    pkLabel->SetCursorPosition(0, 0);
    pkLabel->ExtendSelection(3, 0);
    EXPECT_TRUE(pkField->DoKeyDown(GK_COPY, 0));
    EXPECT_EQ(Utf8(CGUIComponentManager::GetInstance().GetClipboard().GetString()), "cof");
    pkLabel->SetCursorPosition(3, 0);
    pkLabel->ExtendSelection(6, 0);
    // Cutting the selected "fee" leaves "cof" and puts "fee" on the clipboard.
    EXPECT_TRUE(pkField->DoKeyDown(GK_CUT, 0));
    EXPECT_EQ(Utf8(pkField->GetText()), "cof");
    EXPECT_EQ(Utf8(CGUIComponentManager::GetInstance().GetClipboard().GetString()), "fee");
    // Pasting at the cursor, which is now after "cof", restores "coffee".
    EXPECT_TRUE(pkField->DoKeyDown(GK_PASTE, 0));
    EXPECT_EQ(Utf8(pkField->GetText()), "coffee");
    EXPECT_TRUE(pkField->DoKeyDown(GK_SELECT_ALL, 0));
    EXPECT_EQ(Selection(*pkField), std::make_pair(0u, 6u));
    // Only checks that the delete key is handled; the resulting text is not checked.
    EXPECT_TRUE(pkField->DoKeyDown(GK_DELETE, 0));
    // The global clipboard is cleared, so later tests do not find "fee" in it.
    CGUIComponentManager::GetInstance().GetClipboard().ClearClipboard();
}

TEST_F(CInputFieldTest, TextPasswordAndDataPool)
{
    std::vector<std::string> kLog;
    CLogObserver kChanged(kLog, "changed");
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField(""));
    pkField->AddTextChangedObserver(&kChanged);
    // With a maximum of 3, "12345" is cut to "123". The one notification carries the shortened
    // text.
    pkField->SetMaxLength(3);
    pkField->SetText(Str("12345"));
    EXPECT_EQ(Utf8(pkField->GetText()), "123");
    EXPECT_EQ(kLog, (std::vector<std::string>{"changed:123"}));
    pkField->SetText(Str("123"));
    EXPECT_EQ(kLog.size(), 1u) << "an unchanged text is not set again";

    // Setting the value as a string keeps all five characters despite the maximum of 3, and sends
    // no text-changed notification.
    EXPECT_TRUE(pkField->SetValue(CGUIValue(Str("98765"), CGUIValue::QE_STRING)));
    EXPECT_EQ(Utf8(pkField->GetText()), "98765") << "the data pool bypasses the maximum length";
    EXPECT_EQ(kLog.size(), 1u) << "and tells no text-changed observer";

    Qe_String kMask = Str("*#");
    // The mask is taken by reference and cut to its first character, so "*#" becomes "*".
    pkField->SetPasswordMode(kMask);
    EXPECT_EQ(Utf8(kMask), "*");
    // GetPassword returns the real text, while GetText shows one mask character per character:
    // five '*' for "98765".
    EXPECT_EQ(Utf8(pkField->GetPassword()), "98765");
    EXPECT_EQ(Utf8(pkField->GetText()), "*****");
    Qe_String kNone;
    // An empty mask switches password mode off, and the real text is shown again.
    pkField->SetPasswordMode(kNone);
    EXPECT_EQ(Utf8(pkField->GetText()), "98765");

    pkField->SetAcceptedChars(CGUIEdit::AC_DIGITS);
    EXPECT_EQ(pkField->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    pkField->SetSelectedTextColor(0xFF123456u);
    EXPECT_EQ(pkField->GetSelectedTextColor(), 0xFF123456u);
    pkField->RemoveTextChangedObserver(&kChanged);
}

TEST_F(CInputFieldTest, DrawingByState)
{
    std::unique_ptr<CGUIBaseInputField> pkBase(MakeField("a"));
    m_pkRoot->UpdateInvalidation();
    pkBase->UpdateInvalidation();
    // The base field draws two filled rectangles given as corners. The outer one runs from (100,
    // 50) to (100 + 200, 50 + 30) = (300, 80). The inner one is inset by 1 on each side: (101, 51)
    // to (299, 79).
    EXPECT_TRUE(pkBase->DoDraw());
    const auto akFills = m_pkGfx->CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 2u);
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{100.0f, 50.0f, 300.0f, 80.0f}));
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{101.0f, 51.0f, 299.0f, 79.0f}));
    pkBase.reset();

    // These values are used only as image IDs to tell the draws apart.
    const ImageResource_t aeImages[] = {static_cast<ImageResource_t>(1), static_cast<ImageResource_t>(2),
                                        static_cast<ImageResource_t>(3), static_cast<ImageResource_t>(4)};
    CTraceRecorder kLog; // no paths for the test images
    std::unique_ptr<CGUIInputField> pkField(new CGUIInputField(m_pkRoot, 100.0f, 50.0f, 200.0f, 30.0f, Str("a")));
    // Before SetImages, the nine-patch top is 10 and the normal image is DUMMY_IMAGE.
    EXPECT_EQ(pkField->GetNinePatch().GetTop(), 10u);
    EXPECT_EQ(pkField->GetNormalImage(), DUMMY_IMAGE);
    // The arguments are in the order normal, highlighted, focussed, grayed out, as the getters and
    // the stream items below confirm.
    pkField->SetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3]);
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceManager().GetImageRequestCount(aeImages[2]), 1);
    m_pkRoot->UpdateInvalidation();
    pkField->UpdateInvalidation();
    std::vector<ImageResource_t> aeDrawn;
    // Clears the recorded nine-patches and draws once. It expects exactly one nine-patch at full
    // alpha and records which image that draw used.
    const auto Draw = [&]()
    {
        NinePatchGfx().m_akNinePatches.clear();
        pkField->DoDraw();
        ASSERT_EQ(NinePatchGfx().m_akNinePatches.size(), 1u);
        EXPECT_EQ(NinePatchGfx().m_akNinePatches[0].m_ubAlpha, 255);
        aeDrawn.push_back(NinePatchGfx().m_akNinePatches[0].m_eID);
    };
    Draw(); // normal
    pkField->StartEditing();
    // The expected list shows that editing with the focus on the edit still uses the normal image.
    Draw(); // editing: the edit holds the focus
    Events().FocusLost();
    Events().SetHighlightedObject(pkField.get());
    // Highlighted and not editing, so the highlighted image (2) is drawn.
    Draw(); // highlighted, not editing
    Events().SetHighlightedObject(nullptr);
    // An edit that cannot take the focus leaves it with the field itself.
    pkField->GetEdit()->SetGrayedOut(true);
    pkField->RequestFocus();
    ASSERT_EQ(Events().GetFocussedObject(), pkField.get());
    Draw();
    Events().FocusLost();
    pkField->GetEdit()->SetGrayedOut(false);
    // A grayed-out field draws the grayed-out image (4).
    pkField->SetGrayedOut(true);
    Draw();
    EXPECT_EQ(aeDrawn, (std::vector<ImageResource_t>{aeImages[0], aeImages[0], aeImages[1], aeImages[2], aeImages[3]}));

    // The standard images when the global property asks for them.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    CGUIInputField kStandard(m_pkRoot, 0.0f, 0.0f, 100.0f, 40.0f, Str(""));
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    EXPECT_EQ(kStandard.GetNormalImage(), IMG_STDCTRL_INPUTFIELD_STANDARD);
    EXPECT_EQ(kStandard.GetFocussedImage(), IMG_STDCTRL_INPUTFIELD_FOCUSSED);
    EXPECT_EQ(kStandard.GetBorderWidthLeft(), 10.0f);

    // Copies take the images and the nine-patch.
    pkField->GetNinePatch().Assign(1, 2, 3, 4);
    // The copy gets its own edit, parented to the copy, while the original still has one child.
    // Copying requests the images again, so the count for image 3 rises from 1 to 2.
    CGUIInputField kCopy(*pkField);
    EXPECT_EQ(kCopy.GetGrayedOutImage(), aeImages[3]);
    EXPECT_EQ(kCopy.GetNinePatch().GetRight(), 4u);
    EXPECT_NE(kCopy.GetEdit(), pkField->GetEdit());
    ASSERT_NE(kCopy.GetEdit(), nullptr);
    EXPECT_EQ(kCopy.GetEdit()->GetParent(), &kCopy);
    EXPECT_EQ(pkField->GetNumberOfChildren(), 1u);
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceManager().GetImageRequestCount(aeImages[2]), 2);
}

TEST_F(CInputFieldTest, StreamVersions)
{
    std::unique_ptr<CGUIBaseInputField> pkField(MakeField("espresso"));
    pkField->SetActionCommand(CGUICommandPtr(new CNoteCmd()));
    CScriptedStreamWriter kWriter;
    // Passing true writes the tag, class ID and version before the body and a closing tag after
    // it.
    pkField->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIBaseInputField"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -8));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIBaseInputField"));
    // The command is the last part: find its frame.
    size_t uiCommand = 0;
    // The loop keeps the last "GUINoteCmd" tag it meets, which marks where the command's frame
    // starts.
    for (size_t i = 0; i < kScript.size(); ++i)
    {
        if (kScript[i] == ScriptItem::Comment("GUINoteCmd"))
        {
            uiCommand = i;
        }
    }
    // The command must come after the three header items: tag, class ID and version.
    ASSERT_GT(uiCommand, 3u);
    // The composite part runs from after the header up to the command. The command part runs from
    // its tag up to, but not including, the closing field tag.
    const Script_t kComposite(kScript.begin() + 3, kScript.begin() + uiCommand);
    const Script_t kCommand(kScript.begin() + uiCommand, kScript.end() - 1);
    // Versions 0 and 1 put the command before the composite data; version 2 puts it after. Each
    // order is read back from the same two parts.
    for (Qe_Int iVersion = 0; iVersion <= 2; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        // The read script starts at the version item, with no tag or class ID in front of it.
        Script_t kRead{ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t& rkFirst = iVersion < 2 ? kCommand : kComposite;
        const Script_t& rkSecond = iVersion < 2 ? kComposite : kCommand;
        kRead.insert(kRead.end(), rkFirst.begin(), rkFirst.end());
        kRead.insert(kRead.end(), rkSecond.begin(), rkSecond.end());
        CGUIBaseInputField kField;
        // The reader is not passed to ReadFromStream; the field reads from the scripted reader
        // while it exists in this scope.
        CScriptedStreamReader kReader(kRead);
        kField.ReadFromStream();
        // AtEnd confirms that every scripted item was consumed.
        EXPECT_TRUE(kReader.AtEnd());
        ASSERT_NE(kField.GetEdit(), nullptr);
        // Reading must not add a second edit next to the one from the stream.
        EXPECT_EQ(kField.GetNumberOfChildren(), 1u);
        EXPECT_TRUE(kField.GetEdit()->IsClickThrough());
        EXPECT_EQ(Utf8(kField.GetText()), "espresso");
        EXPECT_TRUE(kField.GetActionCommand());
    }

    // Without an edit child: a new edit inside a border of 2, and the command of the stream is dropped.
    CGUICompositeObject kBare(nullptr, 100.0f, 50.0f, 200.0f, 30.0f);
    CScriptedStreamWriter kBareWriter;
    kBare.WriteToStream(false);
    Script_t kRead{ScriptItem::Int("ClassVersion", 2)};
    kRead.insert(kRead.end(), kBareWriter.GetScript().begin(), kBareWriter.GetScript().end());
    kRead.insert(kRead.end(), kCommand.begin(), kCommand.end());
    {
        CGUIBaseInputField kField;
        CScriptedStreamReader kReader(kRead);
        kField.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        ASSERT_NE(kField.GetEdit(), nullptr);
        // The new edit is 200 - 2 - 2 = 196 wide, inside the default border of 2.
        EXPECT_EQ(kField.GetEdit()->GetWidth(), 196.0f);
        EXPECT_EQ(kField.GetBorderWidthTop(), 2.0f);
        EXPECT_FALSE(kField.GetActionCommand());
        EXPECT_TRUE(kField.IsFocussable());
    }

    // A first child that is no edit: the new edit goes before it, so that the field writes its edit
    // first and reads back to the same tree and the same text (not one more edit per round trip).
    CGUICompositeObject kPlainFirst(nullptr, 100.0f, 50.0f, 200.0f, 30.0f);
    // This plain child becomes the composite's first and only child.
    new CGUIObject(&kPlainFirst, 5.0f, 5.0f, 10.0f, 10.0f);
    CScriptedStreamWriter kPlainWriter;
    kPlainFirst.WriteToStream(false);
    Script_t kPlainRead{ScriptItem::Int("ClassVersion", 2)};
    kPlainRead.insert(kPlainRead.end(), kPlainWriter.GetScript().begin(), kPlainWriter.GetScript().end());
    kPlainRead.insert(kPlainRead.end(), kCommand.begin(), kCommand.end());
    Script_t kFirstWrite;
    {
        CGUIBaseInputField kField;
        CScriptedStreamReader kReader(kPlainRead);
        kField.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        ASSERT_EQ(kField.GetNumberOfChildren(), 2u);
        EXPECT_EQ(kField.GetChild(0), kField.GetEdit());
        CScriptedStreamWriter kFieldWriter;
        kField.WriteToStream(false);
        kFirstWrite = kFieldWriter.GetScript();
    }
    {
        CGUIBaseInputField kField;
        CScriptedStreamReader kReader(kFirstWrite);
        kField.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kField.GetNumberOfChildren(), 2u);
        CScriptedStreamWriter kFieldWriter;
        kField.WriteToStream(false);
        // The second write equals the first, so one round trip neither adds an edit nor reorders
        // the children.
        EXPECT_EQ(kFieldWriter.GetScript(), kFirstWrite);
    }

    // The image field: version 4 as written, version 3 with the images first.
    CTraceRecorder kLog;
    CGUIInputField kImages(m_pkRoot, 100.0f, 50.0f, 200.0f, 30.0f, Str("ristretto"));
    kImages.SetImages(static_cast<ImageResource_t>(1), static_cast<ImageResource_t>(2),
                      static_cast<ImageResource_t>(3), static_cast<ImageResource_t>(4));
    CScriptedStreamWriter kImageWriter;
    // The image field writes version 4.
    kImages.WriteToStream(true);
    const Script_t kImageScript = kImageWriter.GetScript();
    EXPECT_EQ(kImageScript[1], ScriptItem::Int("ControlClassID", -40));
    EXPECT_EQ(kImageScript[2], ScriptItem::Int("ClassVersion", 4));
    // The last 13 items, minus the closing tag, form the field's own part: 12 items, starting with
    // its tag and then the four image IDs.
    const Script_t kOwn(kImageScript.end() - 13, kImageScript.end() - 1);
    EXPECT_EQ(kOwn[0], ScriptItem::Comment("GUIInputField"));
    EXPECT_EQ(kOwn[1], ScriptItem::Int("ImageIDNormal", 1));
    EXPECT_EQ(kOwn[2], ScriptItem::Int("ImageIDHighlighted", 2));
    EXPECT_EQ(kOwn[3], ScriptItem::Int("ImageIDGrayedOut", 4));
    EXPECT_EQ(kOwn[4], ScriptItem::Int("ImageIDFocussed", 3));
    // The base part lies between the three header items and the image field's own part.
    const Script_t kBase(kImageScript.begin() + 3, kImageScript.end() - 13);
    // Version 3 lists the images first, in the order standard, focussed, grayed out, highlighted.
    // Then come the rest of the own items, without their tags, and then the base part.
    Script_t kVersion3{ScriptItem::Int("ClassVersion", 3), ScriptItem::Int("ImageIDStandard", 1),
                       ScriptItem::Int("ImageIDFocussed", 3), ScriptItem::Int("ImageIDGrayedOut", 4),
                       ScriptItem::Int("ImageIDHighlighted", 2)};
    kVersion3.insert(kVersion3.end(), kOwn.begin() + 5, kOwn.end() - 1);
    kVersion3.insert(kVersion3.end(), kBase.begin(), kBase.end());
    // Version 4 is the base part followed by the own part with its tags, as written above.
    Script_t kVersion4{ScriptItem::Int("ClassVersion", 4)};
    kVersion4.insert(kVersion4.end(), kBase.begin(), kBase.end());
    kVersion4.insert(kVersion4.end(), kOwn.begin(), kOwn.end());
    // Both layouts must give the same images, text and tag.
    for (const Script_t& rkScript : {kVersion3, kVersion4})
    {
        CGUIInputField kField;
        CScriptedStreamReader kReader(rkScript);
        kField.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kField.GetNormalImage(), static_cast<ImageResource_t>(1));
        EXPECT_EQ(kField.GetHighlightedImage(), static_cast<ImageResource_t>(2));
        EXPECT_EQ(kField.GetFocussedImage(), static_cast<ImageResource_t>(3));
        EXPECT_EQ(kField.GetGrayedOutImage(), static_cast<ImageResource_t>(4));
        EXPECT_EQ(Utf8(kField.GetText()), "ristretto");
        EXPECT_EQ(Utf8(kField.GetXMLTag()), "GUIInputField");
    }
    CGUIInputField kRefused;
    // The image field refuses a version 2 stream with a streaming exception.
    CScriptedStreamReader kReader(Script_t{ScriptItem::Int("ClassVersion", 2)});
    EXPECT_THROW(kRefused.ReadFromStream(), CGUIStreamingException);
}

TEST_F(CInputFieldTest, AFieldWhoseStreamBreaksOffStillHasItsEdit)
{
    // The loader keeps such a damaged field when it skips corrupted data; it must still work.
    for (const Script_t& rkScript : {Script_t{ScriptItem::Int("ClassVersion", 2)}, Script_t{}})
    {
        CGUIBaseInputField kField;
        CScriptedStreamReader kReader(rkScript);
        EXPECT_ANY_THROW(kField.ReadFromStream());
        // Even after the read fails, the field has an edit and it is the first child.
        ASSERT_NE(kField.GetEdit(), nullptr);
        EXPECT_EQ(kField.GetChild(0), kField.GetEdit());
    }
    // The same two cases for the image field, here with version 4.
    for (const Script_t& rkScript : {Script_t{ScriptItem::Int("ClassVersion", 4)}, Script_t{}})
    {
        CGUIInputField kField;
        CScriptedStreamReader kReader(rkScript);
        EXPECT_ANY_THROW(kField.ReadFromStream());
        ASSERT_NE(kField.GetEdit(), nullptr);
        // The failed read leaves the image field's XML tag unchanged.
        EXPECT_EQ(Utf8(kField.GetXMLTag()), "GUIInputField");
    }
}
} // namespace
