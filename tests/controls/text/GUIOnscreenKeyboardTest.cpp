/*
 * Exercises the onscreen keyboard control by driving it through presses, releases, drags and a
 * test clock, then checking the focused edit's text, the keyboard's page, size and position, and
 * what the recording graphics and font wrappers drew. The fixture builds one focused edit and a
 * 400 by 200 keyboard at (0, 280) with the hand-made layout from MakeLayout, so key centres follow
 * from fixed arithmetic in KeyX and KeyY. Timed behaviour (long press, backspace repeat) only
 * happens when Advance moves the clock and then processes the component manager's timer. Further
 * tests cover layout ownership, loading layouts from memory files and general resources, stream
 * versions, factory creation and balanced resource requests.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "controls/text/GUIBaseInputField.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIEditableText.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "controls/text/GUIOnscreenKeyboard.h"
#include "controls/text/GUIOnscreenKeyboardLayout.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout_t;

// Creates the texts a streamed edit holds.
class CTextFactory : public CGUIFactory
{
public:
    CGUIText* CreateText(const TextTypeID_t& eID) override
    {
        return eID == TT_EDITABLE_TEXT ? new CGUIEditableText(nullptr, Qe_String(), 0.0f, 0.0f, 0.0f, false) : nullptr;
    }
};

// A layout whose destruction is seen.
class CWatchedLayout : public CGUIOnscreenKeyboardLayout
{
public:
    // Writes true through the given flag when the layout is destroyed; the flag must outlive the
    // layout, so tests keep it in a local and destroy the keyboard before returning.
    explicit CWatchedLayout(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~CWatchedLayout() override { *m_pbDeleted = true; }
    bool* m_pbDeleted;
};

// Appends a key to the line and fills its type, code and UTF-8 label; each character of kSubChars
// becomes one sub-key whose code and label are that character.
Layout_t::KeyboardKey_t* AddKey(Layout_t& rkLayout, Layout_t::KeyboardLine_t* pkLine, Layout_t::KeyboardKeyType_t eType,
                                Qe_UInt uiCode, const std::string& kLabel, const std::string& kSubChars = "")
{
    Layout_t::KeyboardKey_t* pkKey = rkLayout.AddKey(pkLine);
    pkKey->eType = eType;
    pkKey->uiKeyCode = uiCode;
    pkKey->kString = Qe_String(kLabel.c_str(), 0, Qe_String::eUTF8);
    for (char c : kSubChars)
    {
        Layout_t::KeyboardKey_t* pkSub = rkLayout.AddSubKey(pkKey);
        pkSub->uiKeyCode = static_cast<Qe_UInt>(c);
        pkSub->kString = Qe_String(std::string(1, c).c_str());
    }
    // The sub-key row count is only set when the key has a sub-key block, so keys without
    // sub-characters are left as AddKey made them.
    if (pkKey->pkSubChars != nullptr)
    {
        // More than five sub-keys take two rows, otherwise one: "1234567" (seven) gives 2 rows,
        // "xyz" and "HI" give 1.
        pkKey->pkSubChars->uiNumRows = kSubChars.size() > 5 ? 2 : 1;
    }
    return pkKey;
}

// Lower-case page (4 rows of 50 pixels on a 400 by 200 keyboard, keys 100 wide):
//   row 0: a (7 sub-keys: 1..7), b, c, d (3 sub-keys: x y z)
//   row 1: e, f, backspace, page key to upper case
//   row 2: g, h (2 sub-keys: H I), page key to symbols (no such page), enter
//   row 3: space, cursor left, cursor right, separator
// Upper-case page: one row "A", page key to lower case.
Layout_t* MakeLayout()
{
    // Returns a new layout that the caller hands to SetLayout, which then owns it; with four keys
    // in each of four rows on a 400 by 200 keyboard every lower-case key is 100 by 50.
    Layout_t* pkLayout = new Layout_t();
    Layout_t::KeyboardPage_t* pkLower = pkLayout->AddPage();
    pkLower->eType = Layout_t::PT_LOWERCASE;
    Layout_t::KeyboardLine_t* pkRow = pkLayout->AddLine(pkLower);
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'a', "a", "1234567");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'b', "b");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'c', "c");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'd', "d", "xyz");
    pkRow = pkLayout->AddLine(pkLower);
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'e', "e");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'f', "f");
    AddKey(*pkLayout, pkRow, Layout_t::KT_SPECIAL_KEY, 8, "Back");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PAGE_UPPERCASE, 0, "ABC");
    pkRow = pkLayout->AddLine(pkLower);
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'g', "g");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'h', "h", "HI");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PAGE_SYMBOLS, 0, "SYM");
    AddKey(*pkLayout, pkRow, Layout_t::KT_SPECIAL_KEY, 13, "Enter");
    pkRow = pkLayout->AddLine(pkLower);
    AddKey(*pkLayout, pkRow, Layout_t::KT_SPECIAL_KEY, 32, "Space");
    AddKey(*pkLayout, pkRow, Layout_t::KT_SPECIAL_KEY, 0x2190, "<");
    AddKey(*pkLayout, pkRow, Layout_t::KT_SPECIAL_KEY, 0x2192, ">");
    AddKey(*pkLayout, pkRow, Layout_t::KT_SEPARATOR, 0, "|");
    Layout_t::KeyboardPage_t* pkUpper = pkLayout->AddPage();
    pkUpper->eType = Layout_t::PT_UPPERCASE;
    pkRow = pkLayout->AddLine(pkUpper);
    AddKey(*pkLayout, pkRow, Layout_t::KT_PRINTABLE_KEY, 'A', "A");
    AddKey(*pkLayout, pkRow, Layout_t::KT_PAGE_LOWERCASE, 0, "abc");
    return pkLayout;
}

// These handles match the IDs given to the fixture's edit and to the second edit in the targeting
// test, so SetTargetObject can find them.
const ObjectHandle_t ceEditID = static_cast<ObjectHandle_t>(7);
const ObjectHandle_t ceOtherEditID = static_cast<ObjectHandle_t>(8);

class COnscreenKeyboardTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The clock is installed before the timer is deleted, and TearDown deletes the timer
        // before dropping the clock, keeping that pairing across tests.
        m_pkClock.reset(new CTestClock(1000));
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkEdit = new CGUIEdit(m_pkRoot, 10.0f, 10.0f, 300.0f, 20.0f, Qe_String(), CGUIEdit::AC_ALL, ceEditID);
        // The keyboard: 400 by 200 at (0, 280), bottom edge at 480.
        m_pkKeyboard = new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 280.0f, 400.0f, 200.0f);
        m_pkKeyboard->SetLayout(MakeLayout());
        // With no target object set, keys go to the focused edit, so most tests read their result
        // from this edit.
        m_pkEdit->RequestFocus();
    }
    void TearDown() override
    {
        CTextFixture::TearDown();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkClock.reset();
    }

    // Reads the edit label's text as UTF-8, which is what every text expectation compares against.
    std::string Text() const { return Utf8(*m_pkEdit->GetLabel()->GetText()); }
    static void Process() { CGUIComponentManager::GetInstance().GetTimer().Process(); }
    // Moves the test clock and then runs the timer once, so long-press and repeat events fire at
    // exact millisecond counts.
    void Advance(Qe_UInt uiMs)
    {
        m_pkClock->AdvanceMs(uiMs);
        Process();
    }
    // Centre of a key of the current page (keys are 100 by 50).
    static Qe_Value KeyX(Qe_UInt uiKey) { return 50.0f + 100.0f * static_cast<Qe_Value>(uiKey); }
    // Row centres start half a key height below the keyboard top: row 0 is 280 + 25 = 305, row 3
    // is 455; KeyX gives 50 for key 0 and 350 for key 3.
    static Qe_Value KeyY(Qe_UInt uiRow) { return 305.0f + 50.0f * static_cast<Qe_Value>(uiRow); }
    // Press and release at the same point with no clock advance between them, so no long press or
    // repeat can start.
    void Tap(Qe_UInt uiRow, Qe_UInt uiKey)
    {
        m_pkKeyboard->DoButtonDown(KeyX(uiKey), KeyY(uiRow));
        m_pkKeyboard->DoButtonUp(KeyX(uiKey), KeyY(uiRow));
    }
    // Only the last two arguments carry the position in these tests; the first two are always
    // passed as zero.
    void Drag(Qe_Value vX, Qe_Value vY) { m_pkKeyboard->DoDrag(0.0f, 0.0f, vX, vY); }
    // A redraw, as the main loop makes it: drawn geometry brought up to date, then the keyboard drawn.
    void Draw()
    {
        m_pkKeyboard->UpdateInvalidation();
        Gfx().Clear();
        // Remembers how many texts the font wrapper had drawn before this redraw so that Labels
        // returns only the ones from this Draw.
        m_uiDrawnBefore = Fonts().Drawn().size();
        m_pkKeyboard->DoDraw();
    }
    // Labels drawn by the last Draw.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> ak;
        for (size_t ui = m_uiDrawnBefore; ui < Fonts().Drawn().size(); ++ui)
        {
            ak.push_back(Fonts().Drawn()[ui].m_kText);
        }
        return ak;
    }
    // Index into the font wrapper's drawn list where the last Draw began; zero until Draw is first
    // called.
    size_t m_uiDrawnBefore = 0;

    std::unique_ptr<CTestClock> m_pkClock;
    CGUIEdit* m_pkEdit = nullptr;
    CGUIOnscreenKeyboard* m_pkKeyboard = nullptr;
};
} // namespace

TEST_F(COnscreenKeyboardTest, TapInsertsOnReleaseAndPagesStayUntilChanged)
{
    // The keyboard must not take focus, otherwise pressing it would move the focus away from the
    // edit it types into.
    EXPECT_FALSE(m_pkKeyboard->IsFocussable());
    m_pkKeyboard->DoButtonDown(KeyX(1), KeyY(0));
    EXPECT_EQ(Text(), "") << "nothing on press";
    Advance(100);
    m_pkKeyboard->DoButtonUp(KeyX(1), KeyY(0));
    EXPECT_EQ(Text(), "b");
    // After the release no animation of the keyboard is left running on the timer.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(m_pkKeyboard));

    // Page key to upper case; typing there keeps the page (no shift state).
    Tap(1, 3);
    // Page index 1 is the upper-case page, the second one MakeLayout adds.
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 1u);
    // (One row of two keys, 200 by 200.)
    m_pkKeyboard->DoButtonDown(100.0f, 330.0f);
    m_pkKeyboard->DoButtonUp(100.0f, 330.0f);
    EXPECT_EQ(Text(), "bA");
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 1u);
    m_pkKeyboard->DoButtonDown(300.0f, 330.0f);
    m_pkKeyboard->DoButtonUp(300.0f, 330.0f);
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 0u);
    // A page key whose page the layout lacks does nothing; a separator types nothing.
    Tap(2, 2);
    Tap(3, 3);
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 0u);
    EXPECT_EQ(Text(), "bA");
    // Special keys: cursor left, space, cursor right, backspace.
    Tap(3, 1);
    Tap(3, 0);
    Tap(3, 2);
    Tap(1, 2);
    EXPECT_EQ(Text(), "b ") << "a space before the A, then the A deleted from behind it";

    // An out-of-range index leaves the page at 0, while a valid index is taken.
    m_pkKeyboard->SetPageIndex(5);
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 0u);
    m_pkKeyboard->SetPageIndex(1);
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 1u);
}

TEST_F(COnscreenKeyboardTest, NeverLogsWhatIsTyped)
{
    // The recorder collects log lines while it exists, so every line logged by the two taps is
    // checked for "char:".
    CTraceRecorder kLog;
    Tap(0, 2);
    Tap(1, 0);
    EXPECT_EQ(Text(), "ce");
    for (const std::string& rkLine : kLog.Lines())
    {
        EXPECT_EQ(rkLine.find("char:"), std::string::npos) << rkLine;
    }
}

TEST_F(COnscreenKeyboardTest, BackspaceRepeatsWhileHeldAndNotOnRelease)
{
    m_pkEdit->SetTextString(Qe_String("abcdefgh"));
    // The cursor is put at the end of the eight characters so each backspace removes the last one.
    m_pkEdit->GetLabel()->SetCursorPosition(8, 0);
    m_pkKeyboard->DoButtonDown(KeyX(2), KeyY(1));
    // The first repeat comes at 500 ms of holding, then one every 250 ms: 499 ms deletes nothing,
    // 500, 750 and 1000 ms delete one character each.
    Advance(499);
    EXPECT_EQ(Text(), "abcdefgh");
    Advance(1);
    EXPECT_EQ(Text(), "abcdefg") << "500 ms";
    Advance(250);
    EXPECT_EQ(Text(), "abcdef") << "750 ms";
    Advance(250);
    EXPECT_EQ(Text(), "abcde") << "1000 ms";
    // Released at 1020 ms, between repeats; since a repeat already fired, the release deletes
    // nothing, and the next 1000 ms show the repeat has stopped.
    Advance(20);
    m_pkKeyboard->DoButtonUp(KeyX(2), KeyY(1));
    EXPECT_EQ(Text(), "abcde") << "nothing more on release";
    Advance(1000);
    EXPECT_EQ(Text(), "abcde");

    // A short tap deletes one character, on release.
    m_pkKeyboard->DoButtonDown(KeyX(2), KeyY(1));
    // Released at 300 ms, before the first repeat, so the deletion comes from the release instead.
    Advance(300);
    EXPECT_EQ(Text(), "abcde");
    m_pkKeyboard->DoButtonUp(KeyX(2), KeyY(1));
    EXPECT_EQ(Text(), "abcd");
}

TEST_F(COnscreenKeyboardTest, LongPressOpensTheSubKeyPopupAndGrowsUpward)
{
    // Sub-key popups only open when allowed; the next test shows a long press without this setting
    // opens none.
    m_pkKeyboard->SetAllowSubChars(true);
    m_pkKeyboard->DoButtonDown(KeyX(0), KeyY(0));
    Advance(500);
    // Two rows of sub-keys above the top row: the keyboard grows by twice the key height, bottom kept.
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 300.0f);
    EXPECT_EQ(m_pkKeyboard->GetRelYPos(), 180.0f);
    Draw();
    // 4 sub-keys a row; 4 x 100 exceeds 400 - 10, so each is 97.5 wide; the popup starts 5 inside.
    const std::vector<CRecordingGfxWrap::Call_t> akOutline = Gfx().CallsNamed("Rect");
    ASSERT_EQ(akOutline.size(), 1u);
    // The popup spans 5 to 395 (390 wide, 4 x 97.5) and from 185, 5 below the new top, to 285, two
    // 50-high rows.
    EXPECT_EQ(akOutline[0].m_avArgs, (std::vector<Qe_Value>{5.0f, 185.0f, 395.0f, 285.0f}));
    const std::vector<std::string> akLabels = Labels();
    ASSERT_GE(akLabels.size(), 7u);
    // The sub-key labels are the last seven drawn, in row order.
    EXPECT_EQ(std::vector<std::string>(akLabels.end() - 7, akLabels.end()),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));

    // Onto sub-key 6 (second row, second column), back onto the key itself: the sub-key stays chosen.
    Drag(150.0f, 250.0f);
    Drag(KeyX(0), KeyY(0));
    // Releasing on the main key still types the sub-key chosen during the drag, and the keyboard
    // returns to its original height and position.
    m_pkKeyboard->DoButtonUp(KeyX(0), KeyY(0));
    EXPECT_EQ(Text(), "6");
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 200.0f);
    EXPECT_EQ(m_pkKeyboard->GetRelYPos(), 280.0f);

    // From a sub-key onto another main key: the popup goes, the new key is typed.
    m_pkKeyboard->DoButtonDown(KeyX(0), KeyY(0));
    Advance(500);
    Draw();
    // (20, 200) is on sub-key "1"; dragging on to key "c" then hides the popup, and "c" is typed
    // on release.
    Drag(20.0f, 200.0f);
    Drag(KeyX(2), KeyY(0));
    Draw();
    EXPECT_TRUE(Gfx().CallsNamed("Rect").empty()) << "popup hidden";
    // The keyboard keeps its grown height until the release, even with the popup hidden.
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 300.0f) << "stays grown until the release";
    m_pkKeyboard->DoButtonUp(KeyX(2), KeyY(0));
    EXPECT_EQ(Text(), "6c");
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 200.0f);
}

TEST_F(COnscreenKeyboardTest, PopupNearTheRightEdgeEndsFivePixelsInside)
{
    m_pkKeyboard->SetAllowSubChars(true);
    m_pkKeyboard->DoButtonDown(KeyX(3), KeyY(0));
    Advance(500);
    // Key "d" has three sub-keys in one row, so the height grows by one key height to 250 and the
    // top moves to 230.
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 250.0f) << "one row of sub-keys";
    Draw();
    const std::vector<CRecordingGfxWrap::Call_t> akOutline = Gfx().CallsNamed("Rect");
    ASSERT_EQ(akOutline.size(), 1u);
    // Three 100-wide sub-keys fit in the 390 available, and the popup is pushed left to end 5
    // inside the right edge: 395 - 300 = 95, rows from 235 to 285.
    EXPECT_EQ(akOutline[0].m_avArgs, (std::vector<Qe_Value>{95.0f, 235.0f, 395.0f, 285.0f}));
    // x 370 lies in the third sub-key (295 to 395), which is "z".
    Drag(370.0f, 260.0f);
    m_pkKeyboard->DoButtonUp(370.0f, 260.0f);
    EXPECT_EQ(Text(), "z");

    // A key lower down whose popup fits does not grow the keyboard.
    m_pkKeyboard->DoButtonDown(KeyX(1), KeyY(2));
    Advance(500);
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 200.0f);
    m_pkKeyboard->DoButtonUp(KeyX(1), KeyY(2));
    EXPECT_EQ(Text(), "zh");
}

TEST_F(COnscreenKeyboardTest, WithoutSubKeysALongPressInsertsTheKeyOnRelease)
{
    // Sub-keys are not allowed here, so even 800 ms of holding shows no popup and only types the
    // key when released.
    m_pkKeyboard->DoButtonDown(KeyX(0), KeyY(0));
    Advance(800);
    EXPECT_EQ(m_pkKeyboard->GetHeight(), 200.0f);
    Draw();
    EXPECT_TRUE(Gfx().CallsNamed("Rect").empty());
    m_pkKeyboard->DoButtonUp(KeyX(0), KeyY(0));
    EXPECT_EQ(Text(), "a");
}

TEST_F(COnscreenKeyboardTest, TargetsAnEditByIDOrTheFocussedEdit)
{
    CGUIEdit* pkOther = new CGUIEdit(m_pkRoot, 10.0f, 40.0f, 300.0f, 20.0f, Qe_String(), CGUIEdit::AC_ALL, ceOtherEditID);
    // Targets are looked up by ID whether or not they are visible.
    pkOther->SetInvisible(true);
    m_pkKeyboard->SetTargetObject(ceOtherEditID);
    EXPECT_EQ(m_pkKeyboard->GetTargetObject(), ceOtherEditID);
    Tap(0, 1);
    EXPECT_EQ(Utf8(*pkOther->GetLabel()->GetText()), "b") << "invisible targets are found too";
    EXPECT_EQ(Text(), "");
    // NO_HANDLE returns to typing into the focused edit.
    m_pkKeyboard->SetTargetObject(NO_HANDLE);
    Tap(0, 2);
    EXPECT_EQ(Text(), "c");
    // No edit: the key is dropped.
    m_pkKeyboard->SetTargetObject(static_cast<ObjectHandle_t>(99));
    Tap(0, 3);
    EXPECT_EQ(Text(), "c");
    EXPECT_EQ(Utf8(*pkOther->GetLabel()->GetText()), "b");
}

TEST_F(COnscreenKeyboardTest, AnInputFieldAsTargetTypesIntoItsEdit)
{
    const ObjectHandle_t eFieldID = static_cast<ObjectHandle_t>(77);
    // An input field passed as target is not an edit itself; keys go to the edit it holds.
    CGUIBaseInputField* pkField =
        new CGUIBaseInputField(m_pkRoot, 10.0f, 70.0f, 300.0f, 30.0f, Qe_String(), CGUIEdit::AC_ALL, eFieldID);
    ASSERT_NE(pkField->GetEdit(), nullptr);
    m_pkKeyboard->SetTargetObject(eFieldID);
    Tap(0, 1);
    EXPECT_EQ(Utf8(*pkField->GetEdit()->GetLabel()->GetText()), "b");
    EXPECT_EQ(Text(), "");
}

TEST_F(COnscreenKeyboardTest, DrawsKeysWithColoursOrImages)
{
    // With the key image 0 the key area is one rectangle in the background colour and keys are labels.
    m_pkKeyboard->SetBackgroundColor(0xFF102030u);
    m_pkKeyboard->SetBackgroundColorSelected(0xFF405060u);
    // DUMMY_IMAGE as the key image selects the colour drawing: one fill over the whole keyboard, 0
    // to 400 by 280 to 480, then one label per key.
    EXPECT_EQ(m_pkKeyboard->GetBackgroundImage(), DUMMY_IMAGE);
    Draw();
    std::vector<CRecordingGfxWrap::Call_t> akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 1u);
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{0.0f, 280.0f, 400.0f, 480.0f}));
    // The lower-case page has 4 rows of 4 keys, so 16 labels are drawn.
    EXPECT_EQ(Labels().size(), 16u);
    EXPECT_EQ(Labels()[0], "a");
    EXPECT_TRUE(Gfx().CallsNamed("BlitImgExtImpl").empty());

    // A pressed key without overlay: the selected background, then its label again.
    m_pkKeyboard->DoButtonDown(KeyX(1), KeyY(1));
    Draw();
    akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 3u);
    // The pressed key "f" (row 1, key 1) is filled with the selected colour over its own
    // rectangle, 100 to 200 by 330 to 380, and its label is drawn again last.
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{100.0f, 330.0f, 200.0f, 380.0f}));
    EXPECT_EQ(Labels().back(), "f");
    // With the overlay the key is drawn enlarged upward.
    m_pkKeyboard->SetUseOverlay(true);
    m_pkKeyboard->SetOverlayColor(0xFFFFFF00u);
    Draw();
    akFills = Gfx().CallsNamed("FilledRect");
    // With the overlay, the pressed key's fill reaches one key height higher, from 380 up to 280.
    EXPECT_EQ(akFills.back().m_avArgs, (std::vector<Qe_Value>{100.0f, 280.0f, 200.0f, 380.0f}));
    m_pkKeyboard->DoButtonUp(KeyX(1), KeyY(1));

    // With a key image every key is a nine-patch of it and no background rectangle is filled.
    const ImageResource_t eImage = static_cast<ImageResource_t>(-41);
    // The recording graphics needs the image and its size before the keyboard can draw
    // nine-patches from it.
    Gfx().AddImage(eImage, 20, 20);
    m_pkKeyboard->SetBackgroundImage(eImage);
    Draw();
    EXPECT_TRUE(Gfx().CallsNamed("FilledRect").empty());
    EXPECT_FALSE(Gfx().CallsNamed("BlitImgExtImpl").empty());
    EXPECT_EQ(Labels().size(), 16u);

    // Keys outside the rectangle being redrawn are skipped.
    Gfx().SetInvalidatedRect(0.0f, 280.0f, 100.0f, 330.0f);
    Draw();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a"}));
}

TEST_F(COnscreenKeyboardTest, WithoutLayoutShowsNoLayoutLoaded)
{
    // Without a layout the keyboard still fills its background and shows one centred message.
    m_pkKeyboard->SetLayout(nullptr);
    Draw();
    const std::vector<CRecordingGfxWrap::Call_t> akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 1u);
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{0.0f, 280.0f, 400.0f, 480.0f}));
    ASSERT_EQ(Labels(), std::vector<std::string>{"No Layout Loaded"});
    // 16 characters of 10 pixels, 12 high, centred.
    EXPECT_EQ(Fonts().Drawn().back().m_vX, 120.0f);
    EXPECT_EQ(Fonts().Drawn().back().m_vY, 374.0f);
    // Presses do nothing.
    Tap(0, 0);
    EXPECT_EQ(Text(), "");
}

TEST_F(COnscreenKeyboardTest, SetLayoutDeletesTheLayoutItReplaces)
{
    bool bFirstDeleted = false;
    bool bSecondDeleted = false;
    CWatchedLayout* pkFirst = new CWatchedLayout(&bFirstDeleted);
    m_pkKeyboard->SetLayout(pkFirst);
    // Passing the layout the keyboard already holds must not delete it, or the keyboard would keep
    // a deleted layout.
    m_pkKeyboard->SetLayout(pkFirst);
    EXPECT_FALSE(bFirstDeleted) << "setting the same layout again keeps it";
    m_pkKeyboard->SetLayout(new CWatchedLayout(&bSecondDeleted));
    EXPECT_TRUE(bFirstDeleted);
    EXPECT_FALSE(bSecondDeleted);
    // Destroying the keyboard deletes its current layout; the pointer is cleared since the
    // keyboard is gone.
    delete m_pkKeyboard;
    m_pkKeyboard = nullptr;
    EXPECT_TRUE(bSecondDeleted);
}

TEST_F(COnscreenKeyboardTest, ResizingRecomputesTheKeys)
{
    m_pkKeyboard->SetWidth(800.0f);
    m_pkKeyboard->SetHeight(400.0f);
    // Row 1, key 1 of the first page after resizing to 800 by 400.
    const Layout_t::KeyboardKey_t& rkKey = *m_pkKeyboard->GetLayout()->GetPage(0u)->pkLines[1]->pkKeys[1];
    // Keys are recomputed in keyboard-relative coordinates: 800 / 4 = 200 wide and 400 / 4 = 100
    // high, so this key starts at x 200 and spans y 100 to 200.
    EXPECT_EQ(rkKey.kRect.GetX1(), 200.0f);
    EXPECT_EQ(rkKey.kRect.GetY1(), 100.0f);
    EXPECT_EQ(rkKey.kRect.GetY2(), 200.0f);
}

TEST_F(COnscreenKeyboardTest, LoadsLayoutFilesInBothFormsAndDropsBrokenOnes)
{
    // A one-page, one-row, one-key text layout whose key types "z".
    const std::string kText = "<KeyboardLayout>\n<Version>2</Version>\n<Pages>1</Pages>\n<Page>\n<Type>1</Type>\n"
                              "<Rows>1</Rows>\n<Row>\n<NumKeys>1</NumKeys>\n<Key>\n<Type>1</Type>\n<String></String>\n"
                              "<Code>0x0000007A</Code>\n<Weight>1</Weight>\n<NumSubKeys>0</NumSubKeys>\n</Key>\n"
                              "</Row>\n</Page>\n</KeyboardLayout>\n";
    std::string kBinary = std::string("\0\0\0\2\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\1", 24);
    kBinary += std::string("\0\0\0\0\x79\1\0\0\0\0", 10); // "", 'y', weight 1, no sub-keys
    std::vector<Qe_UByte> aText(kText.begin(), kText.end());
    std::vector<Qe_UByte> aBinary(kBinary.begin(), kBinary.end());
    // The first 60 bytes of the text layout, cut off so that parsing fails.
    std::vector<Qe_UByte> aBroken(aText.begin(), aText.begin() + 60);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The layouts are served from memory under file names; the same bytes under "kbd.XML" check
    // how the suffix picks the format.
    rkFiles.AddMemoryResource("kbd.xml", static_cast<Qe_UInt>(aText.size()), aText.data());
    rkFiles.AddMemoryResource("kbd.bin", static_cast<Qe_UInt>(aBinary.size()), aBinary.data());
    rkFiles.AddMemoryResource("kbd.XML", static_cast<Qe_UInt>(aText.size()), aText.data());
    rkFiles.AddMemoryResource("broken.xml", static_cast<Qe_UInt>(aBroken.size()), aBroken.data());

    // The page index is set before loading to show a load keeps it, even though the new layout has
    // one page.
    m_pkKeyboard->SetPageIndex(1);
    EXPECT_TRUE(m_pkKeyboard->LoadLayout(Qe_String("kbd.xml")));
    EXPECT_EQ(m_pkKeyboard->GetPageIndex(), 1u) << "loading keeps the page index";
    m_pkKeyboard->SetPageIndex(0);
    ASSERT_NE(m_pkKeyboard->GetLayout(), nullptr);
    // The single key of weight 1 spans the whole 400-pixel width.
    EXPECT_EQ(m_pkKeyboard->GetLayout()->GetPage(0u)->pkLines[0]->pkKeys[0]->kRect.GetX2(), 400.0f);
    Tap(0, 0);
    EXPECT_EQ(Text(), "z");

    EXPECT_TRUE(m_pkKeyboard->LoadLayout(Qe_String("kbd.bin")));
    // (200, 400) lies inside the binary layout's only key, which types "y".
    m_pkKeyboard->DoButtonDown(200.0f, 400.0f);
    m_pkKeyboard->DoButtonUp(200.0f, 400.0f);
    EXPECT_EQ(Text(), "zy");

    {
        CTraceRecorder kLog;
        // With an upper-case suffix the text bytes are read as the binary form, the read throws,
        // the error is logged and the layout is dropped.
        EXPECT_FALSE(m_pkKeyboard->LoadLayout(Qe_String("kbd.XML"))) << "only the exact suffix xml is text";
        EXPECT_EQ(m_pkKeyboard->GetLayout(), nullptr);
        ASSERT_FALSE(kLog.Lines().empty());
        EXPECT_NE(kLog.Lines().back().find("CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception."),
                  std::string::npos);
    }
    EXPECT_TRUE(m_pkKeyboard->LoadLayout(Qe_String("kbd.xml")));
    // A failed load leaves no layout even when a valid one was loaded before it.
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(Qe_String("broken.xml")));
    EXPECT_EQ(m_pkKeyboard->GetLayout(), nullptr);
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(Qe_String("missing.xml")));
    // The memory files are removed so later tests do not find them.
    for (const char* pcName : {"kbd.xml", "kbd.bin", "kbd.XML", "broken.xml"})
    {
        rkFiles.RemoveMemoryResource(pcName);
    }
}

TEST_F(COnscreenKeyboardTest, LoadsABuiltInLayoutAsAGeneralResource)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The layout file is registered under the resource ID so LoadLayout can find it by that ID.
    rkResources.RegisterGeneralResource(
        Qe_String((std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/keyboard_german.xml").c_str()),
        KBD_LAYOUT_GERMAN, false);
    m_pkKeyboard->LoadLayout(KBD_LAYOUT_GERMAN);
    ASSERT_NE(m_pkKeyboard->GetLayout(), nullptr);
    EXPECT_EQ(m_pkKeyboard->GetLayout()->GetNumberOfPages(), 4u);
    // Loading releases the resource again, leaving its request count at zero.
    EXPECT_EQ(rkResources.GetGeneralResourceRequestCount(KBD_LAYOUT_GERMAN), 0);
    m_pkKeyboard->SetPageIndex(1);
    // Lower-case page, first row: q w e r t z u i o p ü, eleven keys of equal weight.
    m_pkKeyboard->DoButtonDown(400.0f / 11.0f * 5.5f, 300.0f);
    m_pkKeyboard->DoButtonUp(400.0f / 11.0f * 5.5f, 300.0f);
    EXPECT_EQ(Text(), "z");

    // A resource without a path leaves the layout as it was.
    CTraceRecorder kLog;
    // This ID has no registered path: the current layout stays, an error is logged, and nothing
    // stays requested.
    m_pkKeyboard->LoadLayout(KBD_LAYOUT_ARABIC);
    EXPECT_EQ(m_pkKeyboard->GetLayout()->GetNumberOfPages(), 4u);
    EXPECT_EQ(kLog.Lines().back(), "GUIOnscreenKeyboard(190): ERROR: layout file not found!\n");
    EXPECT_EQ(rkResources.GetGeneralResourceRequestCount(KBD_LAYOUT_ARABIC), 0);
}

TEST_F(COnscreenKeyboardTest, StreamVersionsAndDefaults)
{
    m_pkKeyboard->SetTargetObject(ceEditID);
    m_pkKeyboard->SetFontColor(0xFF111111u);
    m_pkKeyboard->SetOverlayColor(0xFF222222u);
    m_pkKeyboard->SetUseOverlay(false);
    m_pkKeyboard->SetAllowSubChars(false);
    m_pkKeyboard->GetNinePatch().Assign(1, 2, 3, 4);
    CScriptedStreamWriter kWriter;
    // The scripted writer records every item the keyboard writes; the first item is its class
    // version, 3.
    m_pkKeyboard->WriteToStream(false);
    Script_t kScript = kWriter.GetScript();
    ASSERT_EQ(kScript[0], ScriptItem::Int("ClassVersion", 3));

    {
        // Version 3 keeps what was written.
        Script_t kV3(kScript);
        CScriptedStreamReader kReader(kV3);
        CGUIOnscreenKeyboard kCopy;
        // AtEnd after reading shows that version 3 reads exactly the items it wrote.
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kCopy.GetTargetObject(), ceEditID);
        EXPECT_EQ(kCopy.GetFontColor(), 0xFF111111u);
        EXPECT_EQ(kCopy.GetOverlayColor(), 0xFF222222u);
        EXPECT_EQ(kCopy.GetOverlayImage(), DUMMY_IMAGE);
        EXPECT_FALSE(kCopy.GetUseOverlay());
        EXPECT_FALSE(kCopy.GetAllowSubChars());
        EXPECT_EQ(kCopy.GetNinePatch().GetRight(), 4u);
        // The layout is not part of the stream, so a read keyboard has none until one is set or
        // loaded.
        EXPECT_EQ(kCopy.GetLayout(), nullptr);
        EXPECT_FALSE(kCopy.IsFocussable());
        EXPECT_EQ(Utf8(kCopy.GetXMLTag()), "OnScreenKeyboard");
    }
    // Older versions: without the later attributes, with their defaults.
    for (int iVersion : {1, 2})
    {
        Script_t kOld;
        for (size_t ui = 0; ui < kScript.size(); ++ui)
        {
            ScriptItem kItem = kScript[ui];
            // Only the first ClassVersion item is rewritten to the older version.
            if (kItem.kTag == "ClassVersion" && kOld.empty())
            {
                kItem.iValue = iVersion;
            }
            const bool bV2 = kItem.kTag == "OverlayImage" || kItem.kTag == "BackgroundColorOverlay" ||
                             kItem.kTag == "UseOverlay";
            // Version 1 lacks the overlay items and both older versions lack AllowSubChars, so
            // these items are left out of the script.
            if ((bV2 && iVersion < 2) || kItem.kTag == "AllowSubChars")
            {
                continue;
            }
            kOld.push_back(kItem);
        }
        CScriptedStreamReader kReader(kOld);
        CGUIOnscreenKeyboard kCopy;
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        // Missing items take their defaults: sub-keys allowed, and for version 1 the overlay on
        // with colour 0xFFFFFFFF; version 2 reads the overlay values written.
        EXPECT_TRUE(kCopy.GetAllowSubChars()) << iVersion;
        EXPECT_EQ(kCopy.GetUseOverlay(), iVersion == 1);
        EXPECT_EQ(kCopy.GetOverlayColor(), iVersion == 1 ? 0xFFFFFFFFu : 0xFF222222u);
        EXPECT_EQ(kCopy.GetTargetObject(), ceEditID);
    }
    // Version 4 is refused.
    Script_t kV4(kScript);
    kV4[0].iValue = 4;
    CScriptedStreamReader kReader(kV4);
    CGUIOnscreenKeyboard kCopy;
    // A version newer than the keyboard knows makes ReadFromStream throw.
    EXPECT_THROW(kCopy.ReadFromStream(), CGUIStreamingException);
}

TEST_F(COnscreenKeyboardTest, StandardFactoryCreatesTheKeyboard)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_ONSCREEN_KEYBOARD));
    EXPECT_NE(dynamic_cast<CGUIOnscreenKeyboard*>(pkObject.get()), nullptr);
}

// The keyboard requests its font and images once each and frees exactly what it requested, through
// setters, a stream read and its destruction.
TEST_F(COnscreenKeyboardTest, ResourceRequestsBalance)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t eStandard = static_cast<ImageResource_t>(-41);
    const ImageResource_t ePressed = static_cast<ImageResource_t>(-44);
    const ImageResource_t eOther = static_cast<ImageResource_t>(-40);
    const Qe_Int iStandard = rkResources.GetImageRequestCount(eStandard);
    const Qe_Int iPressed = rkResources.GetImageRequestCount(ePressed);
    const Qe_Int iOther = rkResources.GetImageRequestCount(eOther);
    const Qe_Int iFont = rkResources.GetFontRequestCount(FNT_KEYBOARD);
    {
        CGUIOnscreenKeyboard kKeyboard;
        // A default keyboard requests this image once, the second image twice (selected and
        // overlay) and the keyboard font once.
        EXPECT_EQ(rkResources.GetImageRequestCount(eStandard), iStandard + 1);
        EXPECT_EQ(rkResources.GetImageRequestCount(ePressed), iPressed + 2) << "selected and overlay image";
        EXPECT_EQ(rkResources.GetFontRequestCount(FNT_KEYBOARD), iFont + 1);
        kKeyboard.SetBackgroundImage(eOther);
        // Setting the same image twice requests it only once, and the replaced image is released.
        kKeyboard.SetBackgroundImage(eOther);
        EXPECT_EQ(rkResources.GetImageRequestCount(eStandard), iStandard);
        EXPECT_EQ(rkResources.GetImageRequestCount(eOther), iOther + 1);
        kKeyboard.SetOverlayColor(0xFF00FF00u);
        // Setting an overlay colour drops the overlay image and releases its request.
        EXPECT_EQ(kKeyboard.GetOverlayImage(), DUMMY_IMAGE);
        EXPECT_EQ(rkResources.GetImageRequestCount(ePressed), iPressed + 1);

        CScriptedStreamWriter kWriter;
        // The fixture keyboard's stream holds the default images, so reading it releases the other
        // image and requests the defaults again.
        m_pkKeyboard->WriteToStream(false);
        CScriptedStreamReader kReader(kWriter.GetScript());
        kKeyboard.ReadFromStream();
        EXPECT_EQ(rkResources.GetImageRequestCount(eOther), iOther);
        EXPECT_EQ(rkResources.GetImageRequestCount(eStandard), iStandard + 1);
        EXPECT_EQ(rkResources.GetImageRequestCount(ePressed), iPressed + 2);
    }
    // Destroying the keyboard releases every request, returning all counts to where they started.
    EXPECT_EQ(rkResources.GetImageRequestCount(eStandard), iStandard);
    EXPECT_EQ(rkResources.GetImageRequestCount(ePressed), iPressed);
    EXPECT_EQ(rkResources.GetImageRequestCount(eOther), iOther);
    EXPECT_EQ(rkResources.GetFontRequestCount(FNT_KEYBOARD), iFont);
}
