/*
 * Tests CGUIEdit, a single-line edit around a CGUIEditableText, both through its own methods and
 * through the event handler. It covers key and character handling with selections, accepted
 * character classes, provisional characters, the maximum length, keeping the cursor in view,
 * cursor blinking on the timer, the order of notifications, and streaming across class versions.
 * CEditTest builds on CTextFixture and installs a test clock that tests advance by hand. It also
 * drops the timer and the factory manager before adding CTextFactory, so each test starts with a
 * fresh timer. Edits sit under the fixture's root, so the pixel coordinates in the tests are
 * absolute.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObserver.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "streaming/DataPoolConnector.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Records every value notification as "name:text@source".
class CRecordingObserver : public CGUIObserver
{
public:
    // Keeps a reference to the caller's log, which must outlive the observer; kName tells text and
    // data-pool notifications apart.
    CRecordingObserver(std::vector<std::string>& rkLog, const std::string& kName) : m_rkLog(rkLog), m_kName(kName) {}
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, Qe_UInt, Qe_UInt) override
    {
        const Qe_String kText = kValue.ToString();
        // The caller frees the UTF-8 buffer with delete[]; a null buffer is logged as empty text.
        Qe_UTF8* pub = kText.ToUTF8_Alloc();
        // Each entry reads "name:text@isString@source". The middle field is 1 when the value is a
        // string, and source is the notifying object's address, which tests build with Source().
        m_rkLog.push_back(m_kName + ":" + (pub != nullptr ? reinterpret_cast<const char*>(pub) : "") + "@" +
                          std::to_string(kValue.GetType() == CGUIValue::QE_STRING) + "@" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(pkSource)));
        delete[] pub;
    }
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

// Creates the texts a stream may hold in place of an edit's editable text.
class CTextFactory : public CGUIFactory
{
public:
    // Other type IDs give null. A plain CGUIText is still created so that a stream holding one can
    // be read to its end before the edit rejects it.
    CGUIText* CreateText(const TextTypeID_t& eID) override
    {
        if (eID == TT_EDITABLE_TEXT)
        {
            return new CGUIEditableText(nullptr, Qe_String(), 0.0f, 0.0f, 0.0f, false);
        }
        if (eID == TT_STANDARD_TEXT)
        {
            return new CGUIText(nullptr, Qe_String(), 0.0f, 0.0f, true);
        }
        return nullptr;
    }
};

class CEditTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The clock starts at 1000 ms; blink tests advance it and then call Process().
        m_pkClock.reset(new CTestClock(1000));
        // The timer and the factory manager are process-wide, so deleting them here means no timer
        // entries or user factories from an earlier test remain.
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CTextFactory(), true);
    }
    void TearDown() override
    {
        // The fixture goes first, then the process-wide objects, and the clock is released last.
        CTextFixture::TearDown();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }

    // An edit at (100, 50), 200 by 20 pixels: wide enough for 19 characters of the test font.
    CGUIEdit* MakeEdit(const std::string& kText, Qe_Value vWidth = 200.0f,
                       CGUIEdit::AcceptedChars_t eClass = CGUIEdit::AC_ALL)
    {
        // The test font is 10 pixels per character, so x = 100 + 10 × index is the boundary before
        // a character.
        return new CGUIEdit(m_pkRoot, 100.0f, 50.0f, vWidth, 20.0f, Str(kText), eClass);
    }
    static std::string Text(const CGUIEdit& rkEdit) { return Utf8(*rkEdit.GetLabel()->GetText()); }
    static Qe_UInt Cursor(const CGUIEdit& rkEdit) { return rkEdit.GetLabel()->GetCursorPosition().m_uiCharIndex; }
    // Start and end come back ordered, whichever side of the anchor the cursor is on.
    static std::pair<Qe_UInt, Qe_UInt> Selection(const CGUIEdit& rkEdit)
    {
        return {rkEdit.GetLabel()->GetSelectionStart().m_uiCharIndex,
                rkEdit.GetLabel()->GetSelectionEnd().m_uiCharIndex};
    }
    // Runs the timer entries that are due at the test clock's time, such as blink toggles.
    static void Process() { CGUIComponentManager::GetInstance().GetTimer().Process(); }
    static Qe_Bool Blinking(const CGUIEdit& rkEdit)
    {
        // True while the timer holds an animation entry for this edit, which is how blinking is
        // seen.
        return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&rkEdit);
    }

    std::unique_ptr<CTestClock> m_pkClock;
};

std::string Source(const CGUIObject* pkObject)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(pkObject));
}

TEST_F(CEditTest, ConstructionCentresTheTextAndSetsTheDefaults)
{
    CGUIEdit* pkEdit = MakeEdit("abc", 200.0f, CGUIEdit::AC_DIGITS);
    CGUIEditableText* pkText = pkEdit->GetLabel();
    ASSERT_NE(pkText, nullptr);
    EXPECT_EQ(pkText->GetContainingObject(), pkEdit);
    EXPECT_EQ(pkText->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(pkText->GetHorAlign(), CGUIText::H_LEFT);
    EXPECT_EQ(pkText->GetTextHeight(), 20.0f);
    EXPECT_EQ(pkText->GetTextWidth(), 200.0f);
    EXPECT_EQ(pkEdit->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    EXPECT_EQ(pkEdit->GetMaxLength(), INT_MAX);
    EXPECT_TRUE(pkEdit->GetResetCursorWhenFocusLost());
    EXPECT_TRUE(pkEdit->IsStopFocus());
    EXPECT_FALSE(pkEdit->IsHighlightable());
    EXPECT_EQ(Utf8(pkEdit->GetXMLTag()), "GUIEdit");
    // The line is centred in the edit's 20 pixels (the test font's internal leading counts above).
    EXPECT_EQ(pkText->GetCursorAbsRect().GetY1(), 53.0f);
    // The cursor starts at index 0 and '7' passes AC_DIGITS, so the text becomes "7abc".
    pkEdit->DoChar('7', GK_7, 0);
    EXPECT_EQ(pkText->GetCursorAbsRect().GetY1(), 53.0f) << "typing keeps the text centred";

    CGUIEdit kDefault;
    EXPECT_EQ(kDefault.GetAcceptedChars(), CGUIEdit::AC_ALL);
    ASSERT_NE(kDefault.GetLabel(), nullptr);
    EXPECT_EQ(Text(kDefault), "");

    // Copies own their texts.
    pkEdit->SetMaxLength(9);
    pkEdit->SetResetCursorWhenFocusLost(false);
    // A copy gets its own text object, contained by the copy, along with the length, the reset
    // flag and the class.
    CGUIEdit* pkCopy = new CGUIEdit(*pkEdit);
    EXPECT_NE(pkCopy->GetLabel(), pkEdit->GetLabel());
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy);
    EXPECT_EQ(Text(*pkCopy), "7abc");
    EXPECT_EQ(pkCopy->GetMaxLength(), 9);
    EXPECT_FALSE(pkCopy->GetResetCursorWhenFocusLost());
    EXPECT_EQ(pkCopy->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    // Assignment also leaves the target with a text that names the target as its container.
    kDefault = *pkCopy;
    EXPECT_EQ(Text(kDefault), "7abc");
    EXPECT_EQ(kDefault.GetLabel()->GetContainingObject(), &kDefault);

    // SetLabel takes the text (or makes an empty one) and notifies.
    std::vector<std::string> akLog;
    CRecordingObserver kObserver(akLog, "text");
    pkEdit->AddTextChangedObserver(&kObserver);
    // SetLabel takes the given text and makes the edit its container; null puts an empty text in
    // its place.
    pkEdit->SetLabel(new CGUIEditableText(nullptr, Str("new"), 0.0f, 0.0f, 0.0f, false));
    EXPECT_EQ(Text(*pkEdit), "new");
    EXPECT_EQ(pkEdit->GetLabel()->GetContainingObject(), pkEdit);
    pkEdit->SetLabel(nullptr);
    EXPECT_EQ(Text(*pkEdit), "");
    // One notification for each SetLabel call.
    EXPECT_EQ(akLog.size(), 2u);
    pkEdit->RemoveTextChangedObserver(&kObserver);
}

struct KeyCase_t
{
    const char* pcName;
    Qe_UInt uiAnchor; // the selection runs from the anchor to the cursor
    Qe_UInt uiCursor;
    GUIKeyIdentifier_t eKey;
    bool bShift;
    const char* pcText;
    Qe_UInt uiCursorAfter;
    Qe_UInt uiSelStart;
    Qe_UInt uiSelEnd;
    // The number of text-change notifications the key must cause.
    size_t uiNotified;
};

TEST_F(CEditTest, KeyTableWithAndWithoutShift)
{
    // Without Shift, left and right first collapse a selection to its start or end: anchor 1,
    // cursor 3 and right leave the cursor at 3. With Shift the anchor stays and only the cursor
    // moves: anchor 4, cursor 2 and shift right give cursor 3 with a selection from 3 to 4. Delete
    // removes a selection even with Shift, escape collapses to the cursor, and page up changes
    // nothing.
    const KeyCase_t akCases[] = {
        {"right", 2, 2, GK_RIGHT, false, "abcdef", 3, 3, 3, 0},
        {"down is right", 2, 2, GK_DOWN, false, "abcdef", 3, 3, 3, 0},
        {"right at the end", 6, 6, GK_RIGHT, false, "abcdef", 6, 6, 6, 0},
        {"right collapses to the end", 1, 3, GK_RIGHT, false, "abcdef", 3, 3, 3, 0},
        {"right from the start bound", 3, 1, GK_RIGHT, false, "abcdef", 3, 3, 3, 0},
        {"shift right selects", 2, 2, GK_RIGHT, true, "abcdef", 3, 2, 3, 0},
        {"shift right grows", 1, 3, GK_RIGHT, true, "abcdef", 4, 1, 4, 0},
        {"shift right shrinks", 4, 2, GK_RIGHT, true, "abcdef", 3, 3, 4, 0},
        {"shift right at the end", 2, 6, GK_RIGHT, true, "abcdef", 6, 2, 6, 0},
        {"left", 2, 2, GK_LEFT, false, "abcdef", 1, 1, 1, 0},
        {"up is left", 2, 2, GK_UP, false, "abcdef", 1, 1, 1, 0},
        {"left at the start", 0, 0, GK_LEFT, false, "abcdef", 0, 0, 0, 0},
        {"left collapses to the start", 1, 3, GK_LEFT, false, "abcdef", 1, 1, 1, 0},
        {"shift left selects", 2, 2, GK_LEFT, true, "abcdef", 1, 1, 2, 0},
        {"shift left grows", 4, 2, GK_LEFT, true, "abcdef", 1, 1, 4, 0},
        {"shift left shrinks", 1, 3, GK_LEFT, true, "abcdef", 2, 1, 2, 0},
        {"shift left at the start", 3, 0, GK_LEFT, true, "abcdef", 0, 0, 3, 0},
        {"escape", 1, 3, GK_ESCAPE, false, "abcdef", 3, 3, 3, 0},
        {"delete", 2, 2, GK_DELETE, false, "abdef", 2, 2, 2, 1},
        {"delete at the end", 6, 6, GK_DELETE, false, "abcdef", 6, 6, 6, 0},
        {"delete a selection", 1, 3, GK_DELETE, true, "adef", 1, 1, 1, 1},
        {"backspace", 2, 2, GK_BACKSPACE, false, "acdef", 1, 1, 1, 1},
        {"backspace at the start", 0, 0, GK_BACKSPACE, false, "abcdef", 0, 0, 0, 0},
        {"backspace a selection", 4, 2, GK_BACKSPACE, false, "abef", 2, 2, 2, 1},
        {"home", 4, 4, GK_HOME, false, "abcdef", 0, 0, 0, 0},
        {"shift home", 4, 4, GK_HOME, true, "abcdef", 0, 0, 4, 0},
        {"end", 1, 1, GK_END, false, "abcdef", 6, 6, 6, 0},
        {"shift end", 1, 1, GK_END, true, "abcdef", 6, 1, 6, 0},
        {"another key", 1, 3, GK_PAGEUP, false, "abcdef", 3, 1, 3, 0},
    };
    for (const KeyCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abcdef"));
        std::vector<std::string> akLog;
        CRecordingObserver kObserver(akLog, "text");
        pkEdit->AddTextChangedObserver(&kObserver);
        // The anchor is placed first; ExtendSelection then moves the cursor and leaves the anchor
        // in place.
        pkEdit->GetLabel()->SetIndexOfWidthList(rkCase.uiAnchor);
        pkEdit->GetLabel()->ExtendSelection(rkCase.uiCursor, 0);
        // DoKeyDown returns false for each of these keys, so the event is passed on.
        EXPECT_FALSE(pkEdit->DoKeyDown(rkCase.eKey, rkCase.bShift ? GKM_SHIFT : GKM_NONE)) << "passed on";
        EXPECT_EQ(Text(*pkEdit), rkCase.pcText);
        EXPECT_EQ(Cursor(*pkEdit), rkCase.uiCursorAfter);
        EXPECT_EQ(Selection(*pkEdit), std::make_pair(rkCase.uiSelStart, rkCase.uiSelEnd));
        EXPECT_EQ(akLog.size(), rkCase.uiNotified);
        pkEdit->RemoveTextChangedObserver(&kObserver);
    }
}

TEST_F(CEditTest, ActionKeyLeavesTheEditUnfocussable)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abcdef"));
    ASSERT_TRUE(pkEdit->IsFocussable());
    // This double click comes while the edit is still focussable; the cursor is placed again right
    // after it.
    pkEdit->DoDoubleClick(0.0f, 0.0f);
    pkEdit->GetLabel()->SetIndexOfWidthList(2);
    EXPECT_FALSE(pkEdit->DoKeyDown(GK_ACTION, GKM_NONE));
    EXPECT_FALSE(pkEdit->IsFocussable());
    // A click moves nothing, a drag places the cursor without selecting, a double click selects nothing.
    EXPECT_FALSE(pkEdit->DoButtonDown(141.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 2u);
    // x = 131 is nearest the boundary at 130, so the drag puts the cursor at index 3.
    EXPECT_TRUE(pkEdit->DoDrag(0.0f, 0.0f, 131.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 3u);
    EXPECT_FALSE(pkEdit->GetLabel()->HasSelection());
    EXPECT_FALSE(pkEdit->DoDoubleClick(131.0f, 55.0f));
    EXPECT_FALSE(pkEdit->GetLabel()->HasSelection());
}

TEST_F(CEditTest, CharacterClasses)
{
    struct ClassCase_t
    {
        Qe_UInt uiChar;
        bool abAccepted[5]; // AC_ALL, AC_LETTERS, AC_DIGITS, AC_ALPHANUMERIC, AC_NONE
    };
    const ClassCase_t akCases[] = {
        {'a', {true, true, false, true, false}},   {'Z', {true, true, false, true, false}},
        {'5', {true, false, true, true, false}},   {' ', {true, true, false, true, false}},
        {'-', {true, false, false, false, false}}, {0x7F, {true, false, false, false, false}},
        {0xE9, {true, false, false, false, false}},   // e acute: no letter in the POSIX locale
        {0xB2, {true, false, false, false, false}},   // superscript two: no digit
        {0xA0, {true, false, false, false, false}},   // no-break space: no white space
        {0x0663, {true, false, false, false, false}}, // Arabic-Indic digit three
        {0x0628, {true, false, false, false, false}}, // Arabic letter beh
    };
    for (const ClassCase_t& rkCase : akCases)
    {
        for (Qe_UInt uiClass = 0; uiClass < 5; ++uiClass)
        {
            SCOPED_TRACE(std::to_string(rkCase.uiChar) + " in class " + std::to_string(uiClass));
            // The loop index maps to AC_ALL through AC_NONE in the order given in the comment on
            // abAccepted.
            const auto eClass = static_cast<CGUIEdit::AcceptedChars_t>(uiClass);
            EXPECT_EQ(CGUIEdit::IsCharAllowed(rkCase.uiChar, eClass), rkCase.abAccepted[uiClass]);
            std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("", 200.0f, eClass));
            // DoChar returns false whether or not the character is taken; only the text length
            // shows the result.
            EXPECT_FALSE(pkEdit->DoChar(rkCase.uiChar, GK_NONE, 0));
            EXPECT_EQ(pkEdit->GetLabel()->GetText()->GetLength(), rkCase.abAccepted[uiClass] ? 1u : 0u);
        }
    }
    // The POSIX white space: tab to carriage return.
    for (Qe_UInt c = '\t'; c <= '\r'; ++c)
    {
        EXPECT_TRUE(CGUIEdit::IsCharAllowed(c, CGUIEdit::AC_ALPHANUMERIC));
    }
    // A class value outside the enumeration accepts nothing.
    EXPECT_FALSE(CGUIEdit::IsCharAllowed('a', static_cast<CGUIEdit::AcceptedChars_t>(9)));

    // Control codes are never typed, and only the low 16 bits of a key code are the character.
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit(""));
    // 0, 8, 13 and 31 are control codes. The low 16 bits of 0x10000 and 0x1000A are 0 and 10, also
    // control codes, so nothing is typed.
    for (Qe_UInt uiKey : {0u, 8u, 13u, 31u, 0x10000u, 0x1000Au})
    {
        EXPECT_FALSE(pkEdit->DoChar(uiKey, GK_NONE, 0));
    }
    EXPECT_EQ(Text(*pkEdit), "");
    // The low 16 bits of 0x10041 are 0x41, so "A" is typed.
    pkEdit->DoChar(0x10041u, GK_NONE, 0);
    EXPECT_EQ(Text(*pkEdit), "A");
}

TEST_F(CEditTest, ProvisionalCharacters)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("", 200.0f, CGUIEdit::AC_DIGITS));
    // GK_INTERMIT marks the character as provisional, and the class check is skipped for it.
    pkEdit->DoChar('a', GK_INTERMIT, 0);
    EXPECT_EQ(Text(*pkEdit), "a") << "a provisional letter passes the digit class";
    pkEdit->DoChar('b', GK_INTERMIT, 0);
    EXPECT_EQ(Text(*pkEdit), "b") << "one provisional character replaces the other";
    pkEdit->DoChar('1', GK_1, 0);
    EXPECT_EQ(Text(*pkEdit), "1") << "the definitive character replaces the provisional one";
    pkEdit->DoChar('2', GK_2, 0);
    EXPECT_EQ(Text(*pkEdit), "12");

    // A provisional character, a cursor move, a definitive character: the character before the new
    // cursor position is replaced.
    std::unique_ptr<CGUIEdit> pkMoved(MakeEdit("xyz"));
    pkMoved->GetLabel()->SetIndexOfWidthList(3);
    // "xyzp" with the cursor after p. Two lefts bring the cursor to 2. The definitive Q then
    // replaces y, the character before the cursor, giving "xQzp" with the cursor still at 2.
    pkMoved->DoChar('p', GK_INTERMIT, 0);
    EXPECT_EQ(Text(*pkMoved), "xyzp");
    pkMoved->DoKeyDown(GK_LEFT, GKM_NONE);
    pkMoved->DoKeyDown(GK_LEFT, GKM_NONE);
    pkMoved->DoChar('Q', GK_Q, 0);
    EXPECT_EQ(Text(*pkMoved), "xQzp");
    EXPECT_EQ(Cursor(*pkMoved), 2u);

    // A refused definitive character keeps the provisional one.
    std::unique_ptr<CGUIEdit> pkRefused(MakeEdit("", 200.0f, CGUIEdit::AC_DIGITS));
    pkRefused->DoChar('a', GK_INTERMIT, 0);
    // 'b' fails AC_DIGITS, and the provisional 'a' stays.
    pkRefused->DoChar('b', GK_B, 0);
    EXPECT_EQ(Text(*pkRefused), "a");
}

TEST_F(CEditTest, MaximumLength)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit(""));
    std::vector<std::string> akLog;
    CRecordingObserver kObserver(akLog, "text");
    pkEdit->AddTextChangedObserver(&kObserver);
    pkEdit->SetMaxLength(3);
    // SetTextString truncates to three characters and sends one notification carrying the
    // truncated text.
    pkEdit->SetTextString(Str("abcdef"));
    EXPECT_EQ(Text(*pkEdit), "abc");
    ASSERT_EQ(akLog.size(), 1u);
    // The prefix leaves out the source address, which differs from run to run.
    EXPECT_EQ(akLog[0].substr(0, 9), "text:abc@");

    pkEdit->DoChar('x', GK_X, 0);
    EXPECT_EQ(Text(*pkEdit), "abc") << "full";
    pkEdit->GetLabel()->SetIndexOfWidthList(1);
    pkEdit->GetLabel()->ExtendSelection(2, 0);
    // Replacing the one selected character keeps the length at 3, so 'x' is accepted.
    pkEdit->DoChar('x', GK_X, 0);
    EXPECT_EQ(Text(*pkEdit), "axc") << "a selection makes room";
    EXPECT_EQ(akLog.size(), 2u);

    // A provisional character that would replace the previous provisional one is refused when full.
    pkEdit->SetTextString(Str("ab"));
    pkEdit->GetLabel()->SetIndexOfWidthList(2);
    pkEdit->DoChar('p', GK_INTERMIT, 0);
    EXPECT_EQ(Text(*pkEdit), "abp");
    pkEdit->DoChar('q', GK_INTERMIT, 0);
    EXPECT_EQ(Text(*pkEdit), "abp");

    // Lowering the maximum deletes the excess without notification.
    akLog.clear();
    // "abp" is cut to "a". The width list holds one entry per character plus one for the end, so
    // it has 2 entries.
    pkEdit->SetMaxLength(1);
    EXPECT_EQ(Text(*pkEdit), "a");
    EXPECT_TRUE(akLog.empty());
    EXPECT_EQ(pkEdit->GetLabel()->GetWidthListQuantity(), 2u);

    // Insertion is cut to the room left.
    pkEdit->SetMaxLength(4);
    pkEdit->GetLabel()->SetIndexOfWidthList(1);
    // With a maximum of 4 and the text "a", only three units fit: "a123", with the cursor after
    // them at 4.
    pkEdit->InsertTextString(Str("123456"));
    EXPECT_EQ(Text(*pkEdit), "a123");
    EXPECT_EQ(Cursor(*pkEdit), 4u);
    pkEdit->InsertTextString(Str("9"));
    EXPECT_EQ(Text(*pkEdit), "a123");
    EXPECT_EQ(akLog.size(), 2u) << "InsertTextString notifies, also when nothing fits";
    pkEdit->GetLabel()->SetIndexOfWidthList(1);
    pkEdit->GetLabel()->ExtendSelection(3, 0);
    EXPECT_EQ(Utf8(pkEdit->GetSelectedTextString()), "12");
    // Returns the deleted text, and the cursor and anchor collapse to its start.
    EXPECT_EQ(Utf8(pkEdit->DeleteSelectedTextString()), "12");
    EXPECT_EQ(Text(*pkEdit), "a3");

    // A maximum of 0 takes nothing.
    pkEdit->SetMaxLength(0);
    // Lowering the maximum to 0 empties the text. After that, SetTextString, typing and insertion
    // all add nothing.
    EXPECT_EQ(Text(*pkEdit), "");
    pkEdit->SetTextString(Str("abc"));
    EXPECT_EQ(Text(*pkEdit), "");
    pkEdit->DoChar('a', GK_A, 0);
    pkEdit->InsertTextString(Str("abc"));
    EXPECT_EQ(Text(*pkEdit), "");
    pkEdit->RemoveTextChangedObserver(&kObserver);
}

TEST_F(CEditTest, KeepsTheCursorInView)
{
    // 50 pixels: five characters of the test font.
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("", 50.0f));
    CGUIEditableText& rkText = *pkEdit->GetLabel();
    for (char c : std::string("abcdefgh"))
    {
        // After each character, the cursor's left edge must stay inside the edit, from x 100 to
        // 150.
        pkEdit->DoChar(static_cast<Qe_UInt>(c), GK_NONE, 0);
        const CGUIRect kCursor = rkText.GetCursorAbsRect();
        EXPECT_GE(kCursor.GetX1(), 100.0f) << c;
        EXPECT_LE(kCursor.GetX1(), 150.0f) << c;
    }
    // 80 pixels of text and the cursor: the text ends at the edit's right edge.
    EXPECT_EQ(rkText.GetTextWidth(), 81.0f);
    // The text is shifted left by 81 − 50 = 31 pixels, so its end meets the edit's right edge, and
    // the cursor sits at 100 − 31 + 80 = 149.
    EXPECT_EQ(rkText.GetRelXPos(), 50.0f - 81.0f);
    EXPECT_EQ(rkText.GetCursorAbsRect().GetX1(), 149.0f);

    pkEdit->DoKeyDown(GK_HOME, GKM_NONE);
    EXPECT_EQ(rkText.GetRelXPos(), 0.0f);
    pkEdit->DoKeyDown(GK_END, GKM_NONE);
    // End scrolls back to the same −31 offset that typing reached.
    EXPECT_EQ(rkText.GetRelXPos(), -31.0f);
    // Going left past the visible start shifts the text by the step.
    for (int i = 0; i < 7; ++i)
    {
        pkEdit->DoKeyDown(GK_LEFT, GKM_NONE);
        EXPECT_GE(rkText.GetCursorAbsRect().GetX1(), 100.0f);
    }
    // A text narrower than the edit is always shown from its start.
    pkEdit->SetTextString(Str("ab"));
    // Text narrower than the edit is scrolled back to offset 0 even when the cursor is at its end.
    pkEdit->EnsureCursorVisible();
    EXPECT_EQ(rkText.GetRelXPos(), 0.0f);
    pkEdit->DoKeyDown(GK_END, GKM_NONE);
    EXPECT_EQ(rkText.GetRelXPos(), 0.0f);
}

TEST_F(CEditTest, KeepsARightToLeftCursorInView)
{
    CGUIBiDiHelper::SetActive(true);
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("", 50.0f));
    CGUIEditableText& rkText = *pkEdit->GetLabel();
    for (int i = 0; i < 8; ++i)
    {
        // Beh and teh alternate so that every letter joins both neighbours, with the switch on so
        // the text is laid out right to left.
        pkEdit->DoChar(i % 2 == 0 ? 0x0628u : 0x062Au, GK_NONE, 0);
        ASSERT_TRUE(rkText.IsBidi());
        const Qe_Value x = rkText.GetCursorAbsRect().GetX1();
        EXPECT_GE(x, 100.0f) << i;
        EXPECT_LE(x, 150.0f) << i;
    }
    // Eight letters give nine width-list entries; none of them merge into a ligature.
    EXPECT_EQ(rkText.GetWidthListQuantity(), 9u);
    for (GUIKeyIdentifier_t eKey : {GK_HOME, GK_RIGHT, GK_END, GK_LEFT, GK_HOME})
    {
        pkEdit->DoKeyDown(eKey, GKM_NONE);
        const Qe_Value x = rkText.GetCursorAbsRect().GetX1();
        EXPECT_GE(x, 100.0f) << eKey;
        EXPECT_LE(x, 150.0f) << eKey;
    }
    // After Home, Delete removes one letter and the cursor stays at index 0.
    pkEdit->DoKeyDown(GK_DELETE, GKM_NONE);
    EXPECT_EQ(rkText.GetWidthListQuantity(), 8u);
    EXPECT_EQ(Cursor(*pkEdit), 0u);
}

TEST_F(CEditTest, TouchDragAndDoubleClick)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abcdef"));
    // Text from x = 100; the character c covers 120 to 130.
    EXPECT_TRUE(pkEdit->DoButtonDown(124.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 2u);
    EXPECT_TRUE(pkEdit->GetLabel()->IsCursorVisible());
    EXPECT_TRUE(Blinking(*pkEdit));
    EXPECT_TRUE(pkEdit->DoButtonDown(126.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 3u);
    EXPECT_TRUE(pkEdit->DoButtonDown(50.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 0u) << "left of the text";
    EXPECT_TRUE(pkEdit->DoButtonDown(299.0f, 55.0f));
    EXPECT_EQ(Cursor(*pkEdit), 6u) << "beyond its end";

    pkEdit->DoButtonDown(111.0f, 55.0f);
    // The button went down at 111, nearest index 1, and the drag ends at 141, nearest index 4: the
    // selection runs from 1 to 4 with the cursor at 4.
    EXPECT_TRUE(pkEdit->DoDrag(30.0f, 0.0f, 141.0f, 55.0f));
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(1u, 4u));
    EXPECT_EQ(Cursor(*pkEdit), 4u);
    // Dragging to 101, nearest index 0, puts the cursor before the anchor, so the selection
    // becomes 0 to 1.
    EXPECT_TRUE(pkEdit->DoDrag(-40.0f, 0.0f, 101.0f, 55.0f));
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(0u, 1u)) << "dragged back past the anchor";

    EXPECT_TRUE(pkEdit->DoDoubleClick(120.0f, 55.0f));
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(0u, 6u));
    EXPECT_EQ(Utf8(pkEdit->GetSelectedTextString()), "abcdef");
}

TEST_F(CEditTest, ThroughTheEventHandler)
{
    // A fresh handler, so no focus or click state from an earlier test remains.
    CGUIEventHandler::DeleteInstance();
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abcdef"));
    const auto Mouse = [&rkHandler](EventType_t eType, Qe_Int iX, Qe_UInt uiModifiers)
    {
        CGUIMouseEvent kEvent(eType, iX, 55, eType == ET_LBUTTONDOWN, false, uiModifiers, 0.0f);
        rkHandler.HandleEvent(&kEvent);
    };
    const auto Key = [&rkHandler](EventType_t eType, Qe_UInt uiKey, GUIKeyIdentifier_t eKey, Qe_UInt uiModifiers)
    {
        CGUIKeyboardEvent kEvent(eType, uiKey, eKey, uiModifiers);
        rkHandler.HandleEvent(&kEvent);
    };

    // A touch focusses the edit and places the cursor; with Shift held the next one selects.
    Mouse(ET_LBUTTONDOWN, 111, 0);
    Mouse(ET_LBUTTONUP, 111, 0);
    EXPECT_EQ(rkHandler.GetFocussedObject(), pkEdit.get());
    EXPECT_TRUE(Blinking(*pkEdit));
    EXPECT_EQ(Cursor(*pkEdit), 1u);
    // Two seconds pass so that the next touch is not taken as the second half of a double click.
    m_pkClock->AdvanceMs(2000);
    Mouse(ET_LBUTTONDOWN, 141, GKM_SHIFT);
    Mouse(ET_LBUTTONUP, 141, GKM_SHIFT);
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(1u, 4u));
    EXPECT_EQ(Cursor(*pkEdit), 4u);

    // Keys and characters reach the focussed edit.
    Key(ET_CHAR, 'X', GK_X, GKM_SHIFT);
    EXPECT_EQ(Text(*pkEdit), "aXef");
    // The anchor sits after X at 2, so shift left moves the cursor to 1 and selects from 1 to 2.
    Key(ET_KEYDOWN, 0, GK_LEFT, GKM_SHIFT);
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(1u, 2u));

    // Two quick touches select everything.
    m_pkClock->AdvanceMs(2000);
    Mouse(ET_LBUTTONDOWN, 121, 0);
    Mouse(ET_LBUTTONUP, 121, 0);
    // 50 ms between the two touches is quick enough to count as a double click, so all four
    // characters of "aXef" are selected.
    m_pkClock->AdvanceMs(50);
    Mouse(ET_LBUTTONDOWN, 121, 0);
    Mouse(ET_LBUTTONUP, 121, 0);
    EXPECT_EQ(Selection(*pkEdit), std::make_pair(0u, 4u));

    // The action key gives the focus up.
    Key(ET_KEYDOWN, 0, GK_ACTION, GKM_NONE);
    EXPECT_FALSE(pkEdit->IsFocussable());
    // After the action key, a null event is enough for the handler to take the focus away from the
    // edit.
    rkHandler.HandleEvent(nullptr);
    EXPECT_NE(rkHandler.GetFocussedObject(), pkEdit.get());
    // The edit is destroyed before the handler that still knew it as focussed.
    pkEdit.reset();
    CGUIEventHandler::DeleteInstance();
}

TEST_F(CEditTest, BlinksEvery500MillisecondsFromFocusGain)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abc"));
    CGUIEditableText& rkText = *pkEdit->GetLabel();
    rkText.SetIndexOfWidthList(2);
    const CGUIRect kCursor = rkText.GetCursorAbsRect();
    EXPECT_FALSE(rkText.IsCursorVisible());
    EXPECT_FALSE(Blinking(*pkEdit));

    Gfx().ResetInvalidation();
    // Gaining focus shows the cursor at once, starts the blink, and invalidates one rectangle.
    pkEdit->GetFocus();
    EXPECT_TRUE(rkText.IsCursorVisible());
    EXPECT_TRUE(Blinking(*pkEdit));
    EXPECT_EQ(Gfx().GetInvalidatedRectList().GetQuantity(), 1u);

    m_pkClock->AdvanceMs(499);
    Process();
    EXPECT_TRUE(rkText.IsCursorVisible());
    // Exactly 500 ms after focus the cursor hides, and the invalidated rectangles cover only the
    // cursor's horizontal span.
    m_pkClock->AdvanceMs(1);
    Gfx().ResetInvalidation();
    Process();
    EXPECT_FALSE(rkText.IsCursorVisible());
    ASSERT_GE(Gfx().GetInvalidatedRectList().GetQuantity(), 1u);
    for (auto kIt = Gfx().GetInvalidatedRectList().GetBegin(); kIt.IsValid(); ++kIt)
    {
        EXPECT_EQ((*kIt).GetX1(), kCursor.GetX1());
        EXPECT_EQ((*kIt).GetX2(), kCursor.GetX2());
    }
    m_pkClock->AdvanceMs(500);
    Process();
    EXPECT_TRUE(rkText.IsCursorVisible());

    // A key restarts the blink: visible, and the next toggle 500 ms later.
    m_pkClock->AdvanceMs(300);
    // A key 300 ms into a visible phase restarts the 500 ms: 300 ms later the cursor is still
    // shown, and 200 ms after that it hides.
    pkEdit->DoKeyDown(GK_RIGHT, GKM_NONE);
    m_pkClock->AdvanceMs(300);
    Process();
    EXPECT_TRUE(rkText.IsCursorVisible());
    m_pkClock->AdvanceMs(200);
    Process();
    EXPECT_FALSE(rkText.IsCursorVisible());

    // Losing the focus resets the cursor and ends the blink.
    rkText.SetSelection(1, 2);
    // With the reset flag on, losing focus hides the cursor, stops the timer entry, moves the
    // cursor to 0 and clears the selection.
    pkEdit->LoseFocus();
    EXPECT_FALSE(rkText.IsCursorVisible());
    EXPECT_FALSE(Blinking(*pkEdit));
    EXPECT_EQ(Cursor(*pkEdit), 0u);
    EXPECT_FALSE(rkText.HasSelection());

    // Without the reset the cursor keeps its place and keeps blinking.
    pkEdit->SetResetCursorWhenFocusLost(false);
    pkEdit->GetFocus();
    rkText.SetIndexOfWidthList(2);
    rkText.ExtendSelection(3, 0);
    // With the reset flag off, only the selection is dropped; the cursor stays at 3 and the timer
    // entry remains.
    pkEdit->LoseFocus();
    EXPECT_TRUE(Blinking(*pkEdit));
    EXPECT_EQ(Cursor(*pkEdit), 3u);
    EXPECT_FALSE(rkText.HasSelection());

    // A deleted edit leaves the timer.
    CGUIEdit* pkGone = MakeEdit("x");
    pkGone->GetFocus();
    delete pkGone;
    m_pkClock->AdvanceMs(1000);
    // Process runs after the edit is gone, so its destructor must have removed the focussed edit
    // from the timer.
    Process();
}

TEST_F(CEditTest, NotifiesObserversThenTheDataPool)
{
    CGUICompositeObject* pkField = new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 400.0f, 100.0f);
    // The edit's parent is a composite object so that the two sources can be told apart: the text
    // observer sees the parent, the pool observer the edit.
    CGUIEdit* pkEdit = new CGUIEdit(pkField, 10.0f, 10.0f, 200.0f, 20.0f, Str("ab"), CGUIEdit::AC_ALL);
    std::vector<std::string> akLog;
    CRecordingObserver kText(akLog, "text");
    CRecordingObserver kPool(akLog, "pool");
    // Registered in the other order: the order of notification is the edit's, not the registration's.
    pkEdit->GetDataPoolConnector()->AddObserver(&kPool);
    pkEdit->AddTextChangedObserver(&kText);
    pkEdit->GetLabel()->SetIndexOfWidthList(2);
    // Three changes, 'c' and two backspaces, each notify the text observer first and then the data
    // pool.
    pkEdit->DoChar('c', GK_C, 0);
    pkEdit->DoKeyDown(GK_BACKSPACE, GKM_NONE);
    pkEdit->DoKeyDown(GK_BACKSPACE, GKM_NONE);
    EXPECT_EQ(akLog, (std::vector<std::string>{"text:abc@1@" + Source(pkField), "pool:abc@1@" + Source(pkEdit),
                                               "text:ab@1@" + Source(pkField), "pool:ab@1@" + Source(pkEdit),
                                               "text:a@1@" + Source(pkField), "pool:a@1@" + Source(pkEdit)}));

    // A password goes out as typed, so that the pool's echo does not replace it by its masks.
    akLog.clear();
    pkEdit->GetLabel()->SetPasswordMode(true);
    // The label shows two masks, but the notification carries "az", the text as typed.
    pkEdit->DoChar('z', GK_Z, 0);
    EXPECT_EQ(Text(*pkEdit), "**");
    EXPECT_EQ(akLog[0], "text:az@1@" + Source(pkField));
    pkEdit->RemoveTextChangedObserver(&kText);
    pkEdit->GetDataPoolConnector()->RemoveObserver(&kPool);
}

TEST_F(CEditTest, SetTextIDKeepsAPlainCopy)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abc"));
    // The ID has no string, so the text stays as it was and the label is not marked as an ID text.
    pkEdit->SetTextID(static_cast<TextResource_t>(123456));
    EXPECT_EQ(Text(*pkEdit), "abc") << "no string for the ID: nothing changes";
    EXPECT_FALSE(pkEdit->GetLabel()->IsTextID());
}

// ---------------------------------------------------------------------------------------------------
// Streaming

size_t IndexOf(const Script_t& rkScript, const ScriptItem& rkItem, size_t uiFrom)
{
    // Returns the script's size when the item is not found from uiFrom on.
    const auto it = std::find(rkScript.begin() + static_cast<std::ptrdiff_t>(uiFrom), rkScript.end(), rkItem);
    return static_cast<size_t>(it - rkScript.begin());
}

// The parts of a written edit: its object attributes, its text, its own three values.
struct EditParts_t
{
    Script_t kObject;
    Script_t kText;
    Script_t kOwn;
};

EditParts_t Split(const Script_t& rkScript)
{
    EditParts_t kParts;
    // Items 0 to 2 are the opening comment, the control class ID and the class version, so the
    // object attributes start at 3 and run up to the editable text's comment.
    const size_t uiText = IndexOf(rkScript, ScriptItem::Comment("GUIEditableText"), 3);
    // The search starts at 1, past the opening "GUIEdit" comment, so it finds the inner comment
    // that opens the edit's own values.
    const size_t uiOwn = IndexOf(rkScript, ScriptItem::Comment("GUIEdit"), 1);
    kParts.kObject.assign(rkScript.begin() + 3, rkScript.begin() + static_cast<std::ptrdiff_t>(uiText));
    kParts.kText.assign(rkScript.begin() + static_cast<std::ptrdiff_t>(uiText),
                        rkScript.begin() + static_cast<std::ptrdiff_t>(uiOwn));
    // The own values are the three items after that comment: AcceptedCharSet, MaxLength and
    // ResetCursorWhenFocusLost.
    kParts.kOwn.assign(rkScript.begin() + static_cast<std::ptrdiff_t>(uiOwn) + 1,
                       rkScript.begin() + static_cast<std::ptrdiff_t>(uiOwn) + 4);
    return kParts;
}

Script_t Join(std::initializer_list<Script_t> akParts)
{
    Script_t kScript;
    for (const Script_t& rkPart : akParts)
    {
        kScript.insert(kScript.end(), rkPart.begin(), rkPart.end());
    }
    return kScript;
}

// Builds a stream body in the layout of each class version. Version 2 has the text first and only
// two own values, version 3 has the text first and all three, version 4 has the object attributes
// first, and version 5 and later wrap the own values in "GUIEdit" comments. ReadFromStream reads
// it from the class version on.
Script_t VersionScript(Qe_Int iVersion, const EditParts_t& rkParts, const Script_t& rkText)
{
    const Script_t kHeader = {ScriptItem::Int("ClassVersion", iVersion)};
    // The first two own values, without the reset flag that version 2 lacks.
    const Script_t kTwo(rkParts.kOwn.begin(), rkParts.kOwn.begin() + 2);
    switch (iVersion)
    {
        case 2:
            return Join({kHeader, rkText, kTwo, rkParts.kObject});
        case 3:
            return Join({kHeader, rkText, rkParts.kOwn, rkParts.kObject});
        case 4:
            return Join({kHeader, rkParts.kObject, rkText, rkParts.kOwn});
        default:
            return Join({kHeader, rkParts.kObject, rkText, {ScriptItem::Comment("GUIEdit")}, rkParts.kOwn,
                         {ScriptItem::Comment("/GUIEdit")}});
    }
}

TEST_F(CEditTest, StreamVersionsTwoToFive)
{
    std::unique_ptr<CGUIEdit> pkEdit(
        new CGUIEdit(m_pkRoot, 30.0f, 40.0f, 120.0f, 24.0f, Str("1234"), CGUIEdit::AC_DIGITS));
    pkEdit->SetMaxLength(8);
    pkEdit->SetResetCursorWhenFocusLost(false);
    CScriptedStreamWriter kWriter;
    // What is written goes to the writer above, whose script is taken next.
    pkEdit->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 8u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIEdit"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -28));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 5));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIEdit"));
    const EditParts_t kParts = Split(kScript);
    EXPECT_EQ(kParts.kText[1], ScriptItem::Int("TextTypeID", -1));
    EXPECT_EQ(kParts.kOwn, (Script_t{ScriptItem::Int("AcceptedCharSet", 2), ScriptItem::Int("MaxLength", 8),
                                     ScriptItem::Bool("ResetCursorWhenFocusLost", false)}));

    for (Qe_Int iVersion = 2; iVersion <= 5; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        CTraceRecorder kLog;
        std::unique_ptr<CGUIEdit> pkRead(new CGUIEdit());
        CScriptedStreamReader kReader(VersionScript(iVersion, kParts, kParts.kText));
        pkRead->ReadFromStream();
        // Each version's layout must be read completely and without warnings.
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kLog.Count("WARNING: "), 0u);
        EXPECT_EQ(pkRead->GetRelXPos(), 30.0f);
        EXPECT_EQ(pkRead->GetWidth(), 120.0f);
        EXPECT_EQ(Text(*pkRead), "1234");
        EXPECT_EQ(pkRead->GetLabel()->GetContainingObject(), pkRead.get());
        EXPECT_EQ(pkRead->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
        EXPECT_EQ(pkRead->GetMaxLength(), 8);
        // Version 2 carries no reset flag, so the default of true stays.
        EXPECT_EQ(pkRead->GetResetCursorWhenFocusLost(), iVersion == 2) << "version 2 keeps the default";
        // The maximum length and the digit class were both read, so 'x' is refused.
        pkRead->DoChar('x', GK_X, 0);
        EXPECT_EQ(Text(*pkRead), "1234");
    }
    for (Qe_Int iVersion : {1, 6})
    {
        CTraceRecorder kLog;
        CGUIEdit kRead;
        CScriptedStreamReader kReader(VersionScript(iVersion, kParts, kParts.kText));
        // Versions 1 and 6 are outside the accepted range and make ReadFromStream throw.
        EXPECT_THROW(kRead.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}

TEST_F(CEditTest, StreamWithoutEditableTextFallsBackToAnEmptyOne)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abc"));
    CScriptedStreamWriter kWriter;
    pkEdit->WriteToStream(true);
    const EditParts_t kParts = Split(kWriter.GetScript());

    // No text at all, and a plain text in its place.
    CGUIText kPlain(nullptr, Str("plain"), 0.0f, 0.0f, true);
    CScriptedStreamWriter kPlainWriter;
    kPlain.WriteToStream(true);
    // A text entry with type ID 0 and nothing in it.
    const Script_t kNone = {ScriptItem::Comment("GUIText"), ScriptItem::Int("TextTypeID", 0),
                            ScriptItem::Comment("/GUIText")};
    for (const Script_t& rkText : {kNone, kPlainWriter.GetScript()})
    {
        CTraceRecorder kLog;
        std::unique_ptr<CGUIEdit> pkRead(new CGUIEdit());
        CScriptedStreamReader kReader(VersionScript(5, kParts, rkText));
        pkRead->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        // Both missing and plain texts give exactly this warning and an empty editable text that
        // still accepts typing.
        EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{
                                    "WARNING: CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a "
                                    "default one. \n"}));
        ASSERT_NE(pkRead->GetLabel(), nullptr);
        EXPECT_EQ(Text(*pkRead), "");
        EXPECT_EQ(pkRead->GetLabel()->GetContainingObject(), pkRead.get());
        EXPECT_EQ(pkRead->GetLabel()->GetTextWidth(), 200.0f) << "never narrower than the edit";
        pkRead->DoChar('k', GK_K, 0);
        EXPECT_EQ(Text(*pkRead), "k");
    }
}

// Writing an edit, reading what was written and writing again gives one stream: also when the stream
// held no editable text (an empty one stands in for it), and when it held a multi-line text narrower
// than the edit, whose box then becomes the edit's area.
TEST_F(CEditTest, ReadEditsWriteWhatTheyRead)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abc"));
    Script_t kWritten;
    {
        CScriptedStreamWriter kWriter;
        pkEdit->WriteToStream(true);
        kWritten = kWriter.GetScript();
    }
    const EditParts_t kParts = Split(kWritten);
    // Replaces every item whose tag matches, keeping its place in the script.
    const auto Replaced = [](Script_t kScript, const ScriptItem& rkItem) {
        for (ScriptItem& rkOld : kScript)
        {
            if (rkOld.kTag == rkItem.kTag)
            {
                rkOld = rkItem;
            }
        }
        return kScript;
    };
    struct Case_t
    {
        const char* pcName;
        Script_t kText;
    };
    const Case_t akCases[] = {
        {"no text",
         {ScriptItem::Comment("GUIText"), ScriptItem::Int("TextTypeID", 0), ScriptItem::Comment("/GUIText")}},
        {"multi-line, narrower", Replaced(Replaced(kParts.kText, ScriptItem::Bool("SingleLine", false)),
                                          ScriptItem::Float("TextWidth", 50.0f))},
        {"as written", kParts.kText},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CTraceRecorder kLog;
        std::unique_ptr<CGUIEdit> pkFirst(new CGUIEdit());
        {
            CScriptedStreamReader kReader(VersionScript(5, kParts, rkCase.kText));
            pkFirst->ReadFromStream();
            ASSERT_TRUE(kReader.AtEnd());
        }
        // After reading, the text box takes the edit's 200 by 20 area whatever width or line mode
        // the stream held.
        EXPECT_EQ(pkFirst->GetLabel()->GetTextHeight(), 20.0f) << "the edit's area";
        EXPECT_EQ(pkFirst->GetLabel()->GetTextWidth(), 200.0f);
        Script_t kFirst;
        {
            CScriptedStreamWriter kWriter;
            pkFirst->WriteToStream(true);
            kFirst = kWriter.GetScript();
        }
        std::unique_ptr<CGUIEdit> pkSecond(new CGUIEdit());
        {
            // Leaves out the opening comment, the control class ID and the closing comment, so the
            // reader starts at the class version as ReadFromStream expects.
            CScriptedStreamReader kReader(Script_t(kFirst.begin() + 2, kFirst.end() - 1));
            pkSecond->ReadFromStream();
        }
        CScriptedStreamWriter kWriter;
        pkSecond->WriteToStream(true);
        // Writing what was read gives back exactly the first written stream.
        EXPECT_EQ(kWriter.GetScript(), kFirst);
    }
}

TEST_F(CEditTest, PasswordIsNeverWritten)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit(""));
    pkEdit->GetLabel()->SetPasswordMode(true);
    for (char c : std::string("secret"))
    {
        pkEdit->DoChar(static_cast<Qe_UInt>(c), GK_NONE, 0);
    }
    CScriptedStreamWriter kWriter;
    pkEdit->WriteToStream(true);
    // Neither the typed password nor its masks appear in any streamed item.
    for (const ScriptItem& rkItem : kWriter.GetScript())
    {
        EXPECT_EQ(rkItem.kUTF8.find("secret"), std::string::npos);
        EXPECT_EQ(rkItem.kUTF8.find("***"), std::string::npos);
    }
    // The password is still held in memory.
    EXPECT_EQ(Utf8(*pkEdit->GetLabel()->GetPassword()), "secret");
}

TEST_F(CEditTest, StandardFactoryCreatesEdits)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_EDIT));
    ASSERT_NE(dynamic_cast<CGUIEdit*>(pkObject.get()), nullptr);
}

TEST_F(CEditTest, DrawsItsTextSelectionAndCursor)
{
    std::unique_ptr<CGUIEdit> pkEdit(MakeEdit("abc"));
    pkEdit->GetFocus();
    // The selection covers "b", from index 1 to 2.
    pkEdit->GetLabel()->SetIndexOfWidthList(1);
    pkEdit->GetLabel()->ExtendSelection(2, 0);
    Gfx().Clear();
    EXPECT_TRUE(pkEdit->DoDraw());
    const auto akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 2u);
    // The first fill is the selection, x 110 to 120; the second is the one-pixel cursor at 120.
    // Both span y 53 to 65, the centred line.
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{110.0f, 53.0f, 120.0f, 65.0f}));
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{120.0f, 53.0f, 121.0f, 65.0f}));

    // The text box follows the edit's size.
    pkEdit->SetHeight(30.0f);
    // Resizing the edit resizes its text box to match.
    EXPECT_EQ(pkEdit->GetLabel()->GetTextHeight(), 30.0f);
    pkEdit->SetWidth(250.0f);
    EXPECT_EQ(pkEdit->GetLabel()->GetTextWidth(), 250.0f);
}
} // namespace
