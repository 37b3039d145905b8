/*
 * Tests that a keyboard control builds its key pages from layout files and types into an edit
 * through them. CLayoutFile records one layout as a flat list of tagged items and renders it
 * either as tag text or as big-endian binary, so the same description can feed both readers. The
 * fixture registers those bytes as in-memory files, loads them through LoadLayout, then inspects
 * page containers, buttons, layouter fractions and key codes. Taps go through the click handler
 * and the command phase, so characters reach the focused edit as a user's would. Later tests cover
 * built-in layouts, broken and hostile files, setters, HandleKey targeting and stream versions.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIButton.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIEditableText.h"
#include "base/GUIException.h"
#include "controls/text/GUIKeyboard.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using controltest::CControlFixture;

namespace
{
// Short alias for the script item constructors used when comparing streamed scripts.
typedef ScriptItem S;

// A keyboard layout file described once and rendered in the text form or the binary form (big-endian
// values, no header, structure tags taking no bytes).
class CLayoutFile
{
public:
    // A tag-only item: Text writes it as a bare tag line and Binary writes nothing for it. Closing
    // tags are added through the same call with a leading slash.
    CLayoutFile& Open(const std::string& kTag) { return Add(TAG, kTag, 0); }
    // Kept as 64 bits so that negative and oversized counts can be described. Binary truncates it
    // to one 32-bit word, so -1 becomes 0xFFFFFFFF.
    CLayoutFile& Int(const std::string& kTag, std::int64_t iValue) { return Add(WORD, kTag, iValue); }
    // Differs from Int only in the text form, which writes 0x and eight upper-case hex digits. In
    // binary both take one 4-byte word.
    CLayoutFile& Hex(const std::string& kTag, std::uint32_t uiValue) { return Add(HEX, kTag, uiValue); }
    // One byte in binary, a decimal number in text.
    CLayoutFile& UByte(const std::string& kTag, std::uint8_t ubValue) { return Add(BYTE8, kTag, ubValue); }
    // Stored in fValue because iValue is an integer. Binary writes the float's bit pattern as a
    // big-endian word. Text uses std::to_string, so 0.8 becomes "0.800000".
    CLayoutFile& Float(const std::string& kTag, float fValue)
    {
        Add(FLOAT, kTag, 0);
        m_akItems.back().fValue = fValue;
        return *this;
    }
    // Text writes the string as it is. Binary appends a NUL terminator after it.
    CLayoutFile& Str(const std::string& kTag, const std::string& kValue)
    {
        Add(STRING, kTag, 0);
        m_akItems.back().kText = kValue;
        return *this;
    }

    // Version 1: per group, rows of (row width, characters).
    typedef std::vector<std::pair<float, std::vector<std::string>>> Group_t;
    // The group count is not written; the reader takes the groups in order. Each group gives
    // RowCount, each row RowWidth and CharCount followed by that many Char strings. iVersion lets
    // a test pair a rejected version number with a well-formed body.
    static CLayoutFile Version1(const std::vector<Group_t>& akGroups, std::int64_t iVersion = 1)
    {
        CLayoutFile k;
        k.Open("KeyboardLayout").Int("Version", iVersion);
        for (const Group_t& rkGroup : akGroups)
        {
            // Counts come from the container sizes, so the file always matches what was described
            // unless a test builds items by hand.
            k.Open("Group").Int("RowCount", static_cast<std::int64_t>(rkGroup.size()));
            for (const auto& rkRow : rkGroup)
            {
                k.Open("Row")
                    .Float("RowWidth", rkRow.first)
                    .Int("CharCount", static_cast<std::int64_t>(rkRow.second.size()));
                for (const std::string& rkChar : rkRow.second)
                {
                    k.Str("Char", rkChar);
                }
                k.Open("/Row");
            }
            k.Open("/Group");
        }
        return k.Open("/KeyboardLayout");
    }

    // Version 2: per page its type and rows of keys (type, label, code, weight, number of sub-keys).
    struct Key_t
    {
        // In Version2File, type 1 keys type their code and type 2 marks the special keys. Types 4
        // to 7 are the page keys: 4 leads to the page of type 2, 5 to type 1, 6 to type 3 and 7 to
        // type 4.
        std::uint32_t uiType;
        std::string kLabel;
        // Written through Hex; the label falls back to the character of this code when kLabel is
        // empty.
        std::uint32_t uiCode;
        // The key's share of its row's width, written as a single byte. A row whose weights are
        // all 0 makes no buttons in the tests.
        std::uint8_t ubWeight;
        // Version2 writes this many SubKey records with empty labels and codes counting up from
        // 0x61. Sub-keys never add buttons to a page.
        std::uint32_t uiSubKeys;
    };
    typedef std::vector<Key_t> Row_t;
    struct Page_t
    {
        // Version2File uses 2, 1, 3, 4 for the upper-case, lower-case, number and symbol pages,
        // and 1 again for the extra fifth page that gets dropped.
        std::uint32_t uiType;
        std::vector<Row_t> akRows;
    };
    // The item order is page count, then per page Type and Rows, per row NumKeys, and per key
    // Type, String, Code, Weight, NumSubKeys and the sub-keys. Hostile cases rely on this order
    // when they write partial files by hand.
    static CLayoutFile Version2(const std::vector<Page_t>& akPages, std::int64_t iVersion = 2)
    {
        CLayoutFile k;
        k.Open("KeyboardLayout")
            .Int("Version", iVersion)
            .Int("Pages", static_cast<std::int64_t>(akPages.size()));
        for (const Page_t& rkPage : akPages)
        {
            k.Open("Page")
                .Int("Type", rkPage.uiType)
                .Int("Rows", static_cast<std::int64_t>(rkPage.akRows.size()));
            for (const Row_t& rkRow : rkPage.akRows)
            {
                k.Open("Row").Int("NumKeys", static_cast<std::int64_t>(rkRow.size()));
                for (const Key_t& rkKey : rkRow)
                {
                    k.Open("Key")
                        .Int("Type", rkKey.uiType)
                        .Str("String", rkKey.kLabel)
                        .Hex("Code", rkKey.uiCode);
                    // Weight is the only one-byte field. A binary key is therefore 4 bytes of
                    // type, the string with its NUL, 4 of code, 1 of weight and 4 of sub-key
                    // count.
                    k.UByte("Weight", rkKey.ubWeight).Int("NumSubKeys", rkKey.uiSubKeys);
                    // Each sub-key is a full record, so a large count inflates the file without
                    // adding buttons.
                    for (std::uint32_t ui = 0; ui < rkKey.uiSubKeys; ++ui)
                    {
                        k.Open("SubKey")
                            .Int("Type", 1)
                            .Str("String", "")
                            .Hex("Code", 0x61 + ui)
                            .Open("/SubKey");
                    }
                    k.Open("/Key");
                }
                k.Open("/Row");
            }
            k.Open("/Page");
        }
        return k.Open("/KeyboardLayout");
    }

    // Each item goes on its own line as <Tag>value</Tag>, and tag-only items as a lone <Tag>. The
    // result for a Row is "<Row>", the values, then "</Row>" written through Open("/Row").
    std::string Text() const
    {
        std::string k;
        for (const Item_t& rkItem : m_akItems)
        {
            const std::string kOpen = "<" + rkItem.kTag + ">";
            switch (rkItem.eKind)
            {
                case TAG:
                    k += kOpen + "\n";
                    break;
                case WORD:
                case BYTE8:
                    k += kOpen + std::to_string(rkItem.iValue);
                    break;
                case HEX:
                {
                    char acHex[16];
                    // Sixteen bytes hold "0x", eight hex digits and the terminator. The 64-bit
                    // value is cast to unsigned first.
                    std::snprintf(acHex, sizeof(acHex), "0x%08X", static_cast<unsigned>(rkItem.iValue));
                    k += kOpen + acHex;
                    break;
                }
                case FLOAT:
                    k += kOpen + std::to_string(rkItem.fValue);
                    break;
                case STRING:
                    k += kOpen + rkItem.kText;
                    break;
            }
            // Structure tags get no closer here because their closers are separate items.
            if (rkItem.eKind != TAG)
            {
                k += "</" + rkItem.kTag + ">\n";
            }
        }
        return k;
    }
    // There is no header or framing, and structure tags add zero bytes, so a reader of this form
    // can only follow the counts.
    std::string Binary() const
    {
        std::string k;
        for (const Item_t& rkItem : m_akItems)
        {
            switch (rkItem.eKind)
            {
                case TAG:
                    break;
                case WORD:
                case HEX:
                    // Both WORD and HEX are truncated to 32 bits and written as four bytes.
                    Word(k, static_cast<std::uint32_t>(rkItem.iValue));
                    break;
                case BYTE8:
                    // Only the low 8 bits are kept.
                    k.push_back(static_cast<char>(rkItem.iValue));
                    break;
                case FLOAT:
                {
                    std::uint32_t uiBits = 0;
                    // memcpy copies the float's bytes into the integer so its bit pattern can be
                    // split into big-endian bytes.
                    std::memcpy(&uiBits, &rkItem.fValue, sizeof(uiBits));
                    Word(k, uiBits);
                    break;
                }
                case STRING:
                    k += rkItem.kText;
                    // The NUL terminator is written even after an empty string, so an empty label
                    // still takes one byte.
                    k.push_back('\0');
                    break;
            }
        }
        return k;
    }

private:
    // The kind decides both how an item is formatted in text and how many bytes it takes in
    // binary.
    enum Kind_t
    {
        TAG,
        WORD,
        HEX,
        BYTE8,
        FLOAT,
        STRING
    };
    // One flat record for every kind. fValue is used only by FLOAT and kText only by STRING.
    struct Item_t
    {
        Kind_t eKind;
        std::string kTag;
        std::int64_t iValue;
        float fValue;
        std::string kText;
    };
    // Float and text start empty; Float and Str fill them in after the push.
    CLayoutFile& Add(Kind_t eKind, const std::string& kTag, std::int64_t iValue)
    {
        m_akItems.push_back(Item_t{eKind, kTag, iValue, 0.0f, std::string()});
        return *this;
    }
    // Writes the most significant byte first. For example, 0x2190 becomes 00 00 21 90.
    static void Word(std::string& rk, std::uint32_t ui)
    {
        for (int iShift = 24; iShift >= 0; iShift -= 8)
        {
            rk.push_back(static_cast<char>((ui >> iShift) & 0xFFu));
        }
    }
    // Items are kept in file order; both renderers walk them front to back.
    std::vector<Item_t> m_akItems;
};

// Version 1: an upper-case page of two rows (eight letters in 0.8 of the width; the special and page
// words with U+00E9) and one row on each other page.
CLayoutFile Version1File(std::int64_t iVersion = 1)
{
    // The groups become pages 0 to 3 in order. In the tests the words BACK, SPACE and ENTER come
    // out as special keys, and abc, 123, SYM and ABC as page keys; none of them is typed as text.
    return CLayoutFile::Version1({{{0.8f, {"A", "B", "C", "D", "E", "F", "G", "H"}},
                                   {1.0f, {"BACK", "SPACE", "ENTER", "abc", "\xC3\xA9"}}},
                                  {{1.0f, {"a", "123"}}},
                                  {{1.0f, {"1", "SYM"}}},
                                  {{1.0f, {"#", "ABC"}}}},
                                 iVersion);
}

// Version 2: the upper-case page has four rows: weights 1, 2, 1 (the middle key without a label, the
// first with two sub-keys); the cursor keys and delete; backspace, space, enter and the lower-case page
// key; a row of weights 0. A fifth page is dropped.
CLayoutFile Version2File()
{
    // Page 0 makes 3 + 3 + 4 + 0 = 10 buttons, because the two sub-keys on A add none. The empty
    // labels on 0x42 and 0x7F are filled from their codes.
    return CLayoutFile::Version2(
        {{2,
          {{{1, "A", 0x41, 1, 2}, {1, "", 0x42, 2, 0}, {1, "C", 0x43, 1, 0}},
           {{2, "\xE2\x86\x90", 0x2190, 1, 0}, {2, "\xE2\x86\x92", 0x2192, 1, 0}, {1, "", 0x7F, 1, 0}},
           {{2, "\xE2\x8C\xAB", 8, 1, 0},
            {2, "Space", 0x20, 1, 0},
            {2, "\xE2\x8F\x8E", 0x0D, 1, 0},
            {5, "abc", 0, 1, 0}},
           {{1, "Z", 0x5A, 0, 0}, {1, "Y", 0x59, 0, 0}}}},
         {1, {{{1, "a", 0x61, 1, 0}, {6, "123", 0, 1, 0}}}},
         {3, {{{1, "1", 0x31, 1, 0}, {7, "#+=", 0, 1, 0}}}},
         {4, {{{1, "#", 0x23, 1, 0}, {4, "ABC", 0, 1, 0}}}},
         {1, {{{1, "x", 0x78, 1, 0}}}}});
}

// The log message in HandleKeySendsToTheTargetOrTheFocus depends on the keyboard's handle being 9.
const ObjectHandle_t ceEditID = static_cast<ObjectHandle_t>(7);
const ObjectHandle_t ceKeyboardID = static_cast<ObjectHandle_t>(9);
// Expected IDs of the keyboard's children, in child order; ExpectPages compares against them.
const ObjectHandle_t caePages[4] = {OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, OBJ_KEYBOARD_LAYOUT_ABC,
                                    OBJ_KEYBOARD_LAYOUT_123, OBJ_KEYBOARD_LAYOUT_SYM};

// Converts a control's text to UTF-8 so it can be compared with string literals.
std::string Utf8(const Qe_String& kText)
{
    return ScriptItem::ToUTF8(kText);
}

class GUIKeyboardTest : public CControlFixture
{
protected:
    // The five keyboard button images are registered and sized to 50x30, because the built buttons
    // use them by default. The edit takes focus so that taps without a target reach it.
    GUIKeyboardTest()
    {
        for (ImageResource_t eImage : {IMG_STDCTRL_KEYBOARDBTN_STANDARD, IMG_STDCTRL_KEYBOARDBTN_PRESSED,
                                       IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED,
                                       IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT, IMG_STDCTRL_KEYBOARDBTN_FOCUSED})
        {
            Resources().RegisterImageResource(Qe_String("key.png"), eImage, false);
            m_kGfx.AddImage(eImage, 50, 30);
        }
        m_pkEdit =
            new CGUIEdit(&Dialog(), 10.0f, 10.0f, 300.0f, 20.0f, Qe_String(), CGUIEdit::AC_ALL, ceEditID);
        m_pkKeyboard = new CGUIKeyboard(&Dialog(), 0.0f, 280.0f, 400.0f, 200.0f, NO_HANDLE, ceKeyboardID);
        m_pkEdit->RequestFocus();
    }
    // Runs before the members are destroyed, so each memory resource is unregistered while its
    // bytes in m_akBlocks still exist.
    ~GUIKeyboardTest() override
    {
        for (const std::string& rkName : m_akFiles)
        {
            Files().RemoveMemoryResource(Qe_String(rkName.c_str()));
        }
    }

    // The component manager's singleton file handler, which holds the in-memory files.
    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }
    // Makes the bytes readable under the name (kept until the test ends).
    void AddFile(const std::string& kName, const std::string& kBytes)
    {
        // The block is moved, not copied, if m_akBlocks grows, so the pointer handed to the
        // handler stays valid until the fixture ends.
        m_akBlocks.emplace_back(kBytes.begin(), kBytes.end());
        // The extra zero lies past the registered length; the size passed below is the original
        // byte count.
        m_akBlocks.back().push_back(0);
        // Reused names such as "bad.xml" or "hostile" are removed first, so a load reads the
        // newest bytes.
        Files().RemoveMemoryResource(Qe_String(kName.c_str()));
        Files().AddMemoryResource(Qe_String(kName.c_str()), static_cast<Qe_UInt>(kBytes.size()),
                                  m_akBlocks.back().data());
        // Names repeat in the list when reused; the destructor then removes the same name more
        // than once.
        m_akFiles.push_back(kName);
    }
    // Returns LoadLayout's own result: true for a built layout, false for a refused or failed one.
    Qe_Bool Load(const std::string& kName) { return m_pkKeyboard->LoadLayout(Qe_String(kName.c_str())); }
    // Builds from the version-2 file and brings the drawn geometry up to date.
    void LoadVersion2()
    {
        // The text form, under a name ending in .xml.
        AddFile("v2.xml", Version2File().Text());
        ASSERT_TRUE(Load("v2.xml"));
        // Brings geometry up to date so that Tap's absolute positions are valid.
        Settle();
    }

    static CGUICompositeObject* Page(CGUIKeyboard& rkKeyboard, Qe_UInt uiPage)
    {
        // Null when the child is not a composite object.
        return dynamic_cast<CGUICompositeObject*>(rkKeyboard.GetChild(uiPage));
    }
    CGUICompositeObject* Page(Qe_UInt uiPage) { return Page(*m_pkKeyboard, uiPage); }
    CGUIButton* Button(Qe_UInt uiPage, Qe_UInt uiButton)
    {
        // Dereferences the page without a check, so uiPage must be below the child count.
        return dynamic_cast<CGUIButton*>(Page(uiPage)->GetChild(uiButton));
    }
    // The button's place as fractions of its page: x, y, width, height.
    static std::vector<Qe_Value> Place(const CGUIObject* pkObject)
    {
        // An empty vector comes back when the layouter is not a percentage one, so size checks in
        // the tests fail instead of reading past the end.
        const CGUILayouterPercentage* pkLayouter =
            dynamic_cast<CGUILayouterPercentage*>(pkObject->GetLayouter());
        if (pkLayouter == nullptr)
        {
            return {};
        }
        return {pkLayouter->GetXPosPercentage(), pkLayouter->GetYPosPercentage(),
                pkLayouter->GetWidthPercentage(), pkLayouter->GetHeightPercentage()};
    }
    static std::string Label(const CGUIButton* pkButton)
    {
        // An empty string for a button without a label object.
        return pkButton->GetLabel() != nullptr ? Utf8(*pkButton->GetLabel()->GetText()) : "";
    }
    // The code the button types; -1 for a button without keyboard behaviour.
    static std::int64_t Code(const CGUIButton* pkButton)
    {
        // Page keys carry a command rather than a keyboard behaviour, so they report -1.
        const CGUIKeyboardBehaviour* pkKey = dynamic_cast<CGUIKeyboardBehaviour*>(pkButton->GetBehaviour());
        return pkKey != nullptr ? static_cast<std::int64_t>(pkKey->GetKeyCode()) : -1;
    }
    // The focused edit's current text, in UTF-8.
    std::string Text() const { return Utf8(*m_pkEdit->GetLabel()->GetText()); }
    // A click on the button's centre through the event handler, then the command phase.
    void Tap(Qe_UInt uiPage, Qe_UInt uiButton)
    {
        // The centre is the absolute position plus half the size, truncated to whole pixels. For
        // the first version-1 key, 40 + 40 / 2 gives x 60.
        const CGUIButton* pkButton = Button(uiPage, uiButton);
        ASSERT_NE(pkButton, nullptr);
        Click(static_cast<Qe_Int>(pkButton->GetAbsXPos() + pkButton->GetWidth() / 2),
              static_cast<Qe_Int>(pkButton->GetAbsYPos() + pkButton->GetHeight() / 2));
        // Page keys act through commands, so page switching happens only in this phase.
        RunCommandPhase();
        // A newly shown page needs layout before its buttons have absolute positions for the next
        // tap.
        Settle();
    }
    // One flag per keyboard child, in page order; true means hidden.
    std::vector<bool> Invisible() const
    {
        std::vector<bool> ab;
        for (Qe_UInt ui = 0; ui < m_pkKeyboard->GetNumberOfChildren(); ++ui)
        {
            ab.push_back(m_pkKeyboard->GetChild(ui)->IsInvisible());
        }
        return ab;
    }
    // The last log line, or an empty string when nothing was logged.
    std::string LastLog() const { return m_kLog.Lines().empty() ? "" : m_kLog.Lines().back(); }

    CGUIEdit* m_pkEdit = nullptr;
    CGUIKeyboard* m_pkKeyboard = nullptr;
    // Owns the bytes of every in-memory file for the life of the test.
    std::vector<std::vector<Qe_UByte>> m_akBlocks;
    std::vector<std::string> m_akFiles;
};

// The four page containers, each filling the keyboard, the upper-case one shown.
void ExpectPages(CGUIKeyboard& rkKeyboard, const std::string& kCase)
{
    // ASSERT stops this helper only, not the calling test.
    ASSERT_EQ(rkKeyboard.GetNumberOfChildren(), 4u) << kCase;
    for (Qe_UInt ui = 0; ui < 4; ++ui)
    {
        const CGUIObject* pkPage = rkKeyboard.GetChild(ui);
        EXPECT_TRUE(pkPage->IsCompositeObject()) << kCase;
        EXPECT_EQ(pkPage->GetID(), caePages[ui]) << kCase;
        const CGUILayouterPercentage* pkLayouter =
            dynamic_cast<CGUILayouterPercentage*>(pkPage->GetLayouter());
        ASSERT_NE(pkLayouter, nullptr) << kCase;
        EXPECT_EQ(pkLayouter->GetWidthPercentage(), 1.0f) << kCase;
        EXPECT_EQ(pkLayouter->GetHeightPercentage(), 1.0f) << kCase;
        // Only page 0 is shown after a complete load.
        EXPECT_EQ(pkPage->IsInvisible(), ui != 0) << kCase;
        // A page's laid-out width equals the keyboard's width only when its width fraction of 1.0
        // has been applied.
        EXPECT_EQ(pkPage->GetWidth(), rkKeyboard.GetWidth()) << kCase;
    }
}
} // namespace

// The suffix picks the reader: only "v1.xml" gets text, while "v1.bin" and the suffix-less "v1"
// get binary.
TEST_F(GUIKeyboardTest, BuildsVersion1FilesInBothForms)
{
    const CLayoutFile kFile = Version1File();
    for (const char* pcName : {"v1.xml", "v1.bin", "v1"})
    {
        // The same layout goes through each reader in turn, and each load replaces the previous
        // pages.
        AddFile(pcName, std::string(pcName) == "v1.xml" ? kFile.Text() : kFile.Binary());
        ASSERT_TRUE(Load(pcName)) << pcName;
        ExpectPages(*m_pkKeyboard, pcName);
        // Eight letters in a row 0.8 wide: 0.1 each, centred from 0.1; two rows of 0.5.
        ASSERT_EQ(Page(0)->GetNumberOfChildren(), 13u) << pcName;
        for (Qe_UInt ui = 0; ui < 8; ++ui)
        {
            const std::vector<Qe_Value> avPlace = Place(Button(0, ui));
            ASSERT_EQ(avPlace.size(), 4u);
            // 0.8 spread over 8 keys gives 0.1 each, starting at (1 - 0.8) / 2 = 0.1. Key 3
            // therefore sits at 0.4.
            EXPECT_NEAR(avPlace[0], 0.1f + 0.1f * static_cast<Qe_Value>(ui), 1e-6f) << pcName << ui;
            EXPECT_NEAR(avPlace[2], 0.1f, 1e-6f);
            EXPECT_EQ(avPlace[1], 0.0f);
            EXPECT_EQ(avPlace[3], 0.5f);
            EXPECT_EQ(Code(Button(0, ui)), 'A' + static_cast<std::int64_t>(ui));
        }
        // The second row is 1.0 wide with five keys, so each key is 0.2 and the row starts at 0.
        // Being the second of two rows, it sits at y 0.5.
        EXPECT_EQ(Place(Button(0, 8)), (std::vector<Qe_Value>{0.0f, 0.5f, 0.2f, 0.5f})) << pcName;
        // The label BACK is replaced by a symbol label and the key types 8; SPACE and ENTER do the
        // same with 32 and 13.
        EXPECT_EQ(Label(Button(0, 8)), "\xE2\x8C\xAB");
        EXPECT_EQ(Code(Button(0, 8)), 8);
        EXPECT_EQ(Label(Button(0, 9)), "\xE2\x90\xA3");
        EXPECT_EQ(Code(Button(0, 9)), 32);
        EXPECT_EQ(Label(Button(0, 10)), "\xE2\x8F\x8E");
        EXPECT_EQ(Code(Button(0, 10)), 13);
        EXPECT_EQ(Label(Button(0, 12)), "\xC3\xA9");
        // A two-byte UTF-8 character is typed as its code point, 0xE9.
        EXPECT_EQ(Code(Button(0, 12)), 0xE9);
        // Page keys: no key behaviour, a command.
        for (const auto& rkPageKey : {std::make_pair(0u, 11u), std::make_pair(1u, 1u), std::make_pair(2u, 1u),
                                      std::make_pair(3u, 1u)})
        {
            // Index 11 on page 0 is "abc", and index 1 on each other page is its page key.
            const CGUIButton* pkKey = Button(rkPageKey.first, rkPageKey.second);
            EXPECT_EQ(Code(pkKey), -1) << pcName << Label(pkKey);
            EXPECT_TRUE(pkKey->GetCommand()) << pcName << Label(pkKey);
        }
        // The page key keeps the word from the file here.
        EXPECT_EQ(Label(Button(2, 1)), "SYM");
        // Every button is unfocussable, with the keyboard's images and borders of 5.
        for (Qe_UInt uiPage = 0; uiPage < 4; ++uiPage)
        {
            for (Qe_UInt ui = 0; ui < Page(uiPage)->GetNumberOfChildren(); ++ui)
            {
                CGUIButton* pkButton = Button(uiPage, ui);
                // Keys are not focussable, so tapping one leaves the focus on the edit.
                EXPECT_FALSE(pkButton->IsFocussable());
                ImageResource_t aeImages[5];
                pkButton->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
                EXPECT_EQ(aeImages[0], IMG_STDCTRL_KEYBOARDBTN_STANDARD);
                EXPECT_EQ(aeImages[1], IMG_STDCTRL_KEYBOARDBTN_PRESSED);
                EXPECT_EQ(aeImages[2], IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED);
                EXPECT_EQ(aeImages[3], IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT);
                EXPECT_EQ(aeImages[4], IMG_STDCTRL_KEYBOARDBTN_FOCUSED);
                // The nine-patch border is checked on two sides only.
                EXPECT_EQ(pkButton->GetNinePatch().GetLeft(), 5u);
                EXPECT_EQ(pkButton->GetNinePatch().GetBottom(), 5u);
                EXPECT_EQ(pkButton->GetLabel()->GetFont(), FNT_KEYBOARD);
            }
        }
    }
    // The laid-out geometry: the first letter 40 pixels wide at x 40 of the keyboard.
    Settle();
    // 0.1 of the keyboard's 400 pixels is 40 wide, at x 0 + 0.1 * 400 = 40. The page fills the
    // keyboard, so y is the keyboard's 280.
    EXPECT_EQ(Button(0, 0)->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(Button(0, 0)->GetAbsXPos(), 40.0f);
    EXPECT_EQ(Button(0, 0)->GetAbsYPos(), 280.0f);
}

TEST_F(GUIKeyboardTest, BuildsVersion2FilesInBothForms)
{
    const CLayoutFile kFile = Version2File();
    // "v2.XML" is read as binary, because only the exact lower-case suffix selects text.
    for (const char* pcName : {"v2.xml", "v2.bin", "v2.XML"})
    {
        AddFile(pcName, std::string(pcName) == "v2.xml" ? kFile.Text() : kFile.Binary());
        ASSERT_TRUE(Load(pcName)) << pcName << " (only the exact suffix xml is text)";
        ExpectPages(*m_pkKeyboard, pcName);
        // Weights 1, 2, 1 in a page of four rows; the row of weights 0 makes nothing.
        ASSERT_EQ(Page(0)->GetNumberOfChildren(), 10u) << pcName;
        // Weights 1, 2 and 1 sum to 4, giving widths 0.25, 0.5 and 0.25. Four rows give each row a
        // height of 0.25.
        EXPECT_EQ(Place(Button(0, 0)), (std::vector<Qe_Value>{0.0f, 0.0f, 0.25f, 0.25f}));
        EXPECT_EQ(Place(Button(0, 1)), (std::vector<Qe_Value>{0.25f, 0.0f, 0.5f, 0.25f}));
        EXPECT_EQ(Place(Button(0, 2)), (std::vector<Qe_Value>{0.75f, 0.0f, 0.25f, 0.25f}));
        // Button 6 starts the third row at y 0.5. The empty fourth row still counts toward the row
        // height.
        EXPECT_EQ(Place(Button(0, 6)), (std::vector<Qe_Value>{0.0f, 0.5f, 0.25f, 0.25f}));
        // An empty label is the character of the code; type and code make the special and page keys.
        const std::vector<std::pair<std::string, std::int64_t>> akExpected = {{"A", 'A'},
                                                                              {"B", 'B'},
                                                                              {"C", 'C'},
                                                                              {"\xE2\x86\x90", 0x2190},
                                                                              {"\xE2\x86\x92", 0x2192},
                                                                              {"\x7F", 127},
                                                                              {"\xE2\x8C\xAB", 8},
                                                                              {"\xE2\x90\xA3", 32},
                                                                              {"\xE2\x8F\x8E", 13},
                                                                              {"abc", -1}};
        // The order is first row, then cursor row, then special row; the page key comes last as
        // index 9.
        for (Qe_UInt ui = 0; ui < akExpected.size(); ++ui)
        {
            EXPECT_EQ(Label(Button(0, ui)), akExpected[ui].first) << pcName << ui;
            EXPECT_EQ(Code(Button(0, ui)), akExpected[ui].second) << pcName << ui;
        }
        // The label follows the key type, not the "#+=" from the file.
        EXPECT_EQ(Label(Button(2, 1)), "SYM") << "the symbols page key of any label";
        EXPECT_EQ(Code(Button(2, 1)), -1);
        // The fifth page is dropped.
        for (Qe_UInt uiPage = 1; uiPage < 4; ++uiPage)
        {
            // The fifth page's key does not end up on any of the four pages.
            EXPECT_EQ(Page(uiPage)->GetNumberOfChildren(), 2u) << pcName << uiPage;
        }
    }
}

TEST_F(GUIKeyboardTest, ClicksTypeIntoTheFocussedEditAndPageKeysSwitchPages)
{
    LoadVersion2();
    // A, then the unlabelled key that types B, then C.
    Tap(0, 0);
    Tap(0, 1);
    Tap(0, 2);
    EXPECT_EQ(Text(), "ABC");
    EXPECT_EQ(Events().GetFocussedObject(), m_pkEdit) << "the focus stays on the edit";
    // With the cursor at the end of "ABC", two lefts put it after A, so delete removes B.
    Tap(0, 3); // left
    Tap(0, 3);
    Tap(0, 5); // delete
    EXPECT_EQ(Text(), "AC");
    // Backspace removes the A before the cursor, leaving the cursor at 0.
    Tap(0, 6); // backspace
    EXPECT_EQ(Text(), "C");
    // Right moves the cursor past C, so the space follows it.
    Tap(0, 4); // right
    Tap(0, 7); // space
    EXPECT_EQ(Text(), "C ");
    // Typing letters on the upper-case page never switches pages by itself.
    EXPECT_EQ(Invisible(), (std::vector<bool>{false, true, true, true})) << "no shift state";

    Tap(0, 9); // to lower case
    EXPECT_EQ(Invisible(), (std::vector<bool>{true, false, true, true}));
    // Appended at the cursor after the space.
    Tap(1, 0);
    EXPECT_EQ(Text(), "C a");
    Tap(1, 1); // to numbers
    Tap(2, 1); // to symbols
    EXPECT_EQ(Invisible(), (std::vector<bool>{true, true, true, false}));
    // The symbols page types '#' onto the end of "C a".
    Tap(3, 0);
    Tap(3, 1); // back to upper case
    EXPECT_EQ(Invisible(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(Text(), "C a#");
    EXPECT_EQ(Events().GetFocussedObject(), m_pkEdit);
    // Enter reaches the edit as the action key, which ends its editing.
    Tap(0, 8);
    EXPECT_EQ(Text(), "C a#");
    // Ending the edit leaves it no longer focussable.
    EXPECT_FALSE(m_pkEdit->IsFocussable());
}

TEST_F(GUIKeyboardTest, BuildsEachBuiltInLayoutThroughTheGeneralResource)
{
    const std::pair<GeneralResource_t, const char*> akLayouts[] = {{KBD_LAYOUT_GERMAN, "german"},
                                                                   {KBD_LAYOUT_ENGLISH, "english"},
                                                                   {KBD_LAYOUT_RUSSIAN, "russian"},
                                                                   {KBD_LAYOUT_ARABIC, "arabic"}};
    // A resource without a path loads nothing.
    m_pkKeyboard->LoadLayout(KBD_LAYOUT_ARABIC);
    // The message carries a number from the control's source, so it is compared in full.
    EXPECT_EQ(LastLog(), "GUIKeyboard(243): ERROR: layout file not found!\n");
    EXPECT_EQ(m_pkKeyboard->GetNumberOfChildren(), 0u);
    // The failed load leaves the resource's request count at 0.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(KBD_LAYOUT_ARABIC), 0);
    for (const auto& rkLayout : akLayouts)
    {
        // Paths are built from the test source directory, so the layout data must be present
        // beside the tests.
        const std::string kPath =
            std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/keyboard_" + rkLayout.second + ".xml";
        Resources().RegisterGeneralResource(Qe_String(kPath.c_str()), rkLayout.first, false);
        // Setting a new layout loads and builds it straight away.
        m_pkKeyboard->SetLayout(rkLayout.first);
        EXPECT_EQ(m_pkKeyboard->GetLayout(), rkLayout.first);
        // Building does not leave the general resource requested.
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(rkLayout.first), 0) << rkLayout.second;
        ExpectPages(*m_pkKeyboard, rkLayout.second);
        // Every page has keys with labels; every key types a code or switches pages.
        std::vector<std::int64_t> aiCodes;
        for (Qe_UInt uiPage = 0; uiPage < 4; ++uiPage)
        {
            Qe_UInt uiPageKeys = 0;
            // More than ten keys on every page, which rules out the small test layouts.
            ASSERT_GT(Page(uiPage)->GetNumberOfChildren(), 10u) << rkLayout.second;
            for (Qe_UInt ui = 0; ui < Page(uiPage)->GetNumberOfChildren(); ++ui)
            {
                const CGUIButton* pkButton = Button(uiPage, ui);
                EXPECT_FALSE(Label(pkButton).empty()) << rkLayout.second << uiPage << " " << ui;
                aiCodes.push_back(Code(pkButton));
                // A page key is a button without key behaviour but with a command.
                uiPageKeys += Code(pkButton) == -1 && pkButton->GetCommand() ? 1 : 0;
            }
            EXPECT_GE(uiPageKeys, 1u) << rkLayout.second << uiPage;
        }
        // Every built-in layout has backspace, enter, space and both arrow codes somewhere on its
        // pages.
        for (std::int64_t iCode : {8, 13, 32, 0x2190, 0x2192})
        {
            EXPECT_NE(std::find(aiCodes.begin(), aiCodes.end(), iCode), aiCodes.end())
                << rkLayout.second << iCode;
        }
        // No key of any layout types code 0.
        EXPECT_EQ(std::find(aiCodes.begin(), aiCodes.end(), 0), aiCodes.end()) << rkLayout.second;
    }
    // The English upper-case page types its first key through a click.
    Resources().RegisterGeneralResource(
        Qe_String((std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/keyboard_english.xml").c_str()),
        KBD_LAYOUT_ENGLISH, false);
    // The loop ended on Arabic, so switching to English rebuilds the pages.
    m_pkKeyboard->SetLayout(KBD_LAYOUT_ENGLISH);
    Settle();
    Tap(0, 0);
    // The first key of the English upper-case page types Q.
    EXPECT_EQ(Text(), "Q");
}

TEST_F(GUIKeyboardTest, RefusedAndBrokenFilesKeepWhatThereIs)
{
    LoadVersion2();
    // The container pointer and its button count show later whether a failed load replaced
    // anything.
    const CGUIObject* pkFirst = Page(0);
    const Qe_UInt uiButtons = Page(0)->GetNumberOfChildren();

    // A version other than 1 or 2 keeps the old buttons.
    for (std::int64_t iVersion : {0, 3, -1})
    {
        // A version-1 body with a bad version number is refused before anything is built.
        AddFile("bad.xml", Version1File(iVersion).Text());
        EXPECT_FALSE(Load("bad.xml"));
        // The line number inside the message is compared too.
        EXPECT_EQ(
            LastLog(),
            "GUIKeyboard(426): ERROR: CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n");
        EXPECT_EQ(Page(0), pkFirst);
        EXPECT_EQ(Page(0)->GetNumberOfChildren(), uiButtons);
    }
    // A missing file is refused and leaves the built pages in place.
    EXPECT_FALSE(Load("missing.xml"));
    EXPECT_EQ(Page(0), pkFirst);

    // A file that breaks in its second row keeps the containers and the first row, with no page
    // shown or hidden.
    const std::string kText = Version2File().Text();
    // The first "<Type>2</Type>" is the page type; the second is the first key of the second row.
    const size_t uiBreak = kText.find("<Type>2</Type>", kText.find("<Type>2</Type>") + 1);
    // Keeping uiBreak + 7 characters leaves "<Type>2", and the appended "x" turns the value into
    // "2x", which fails to read.
    AddFile("broken.xml", kText.substr(0, uiBreak + 7) + "x</Type>\n");
    EXPECT_FALSE(Load("broken.xml"));
    EXPECT_EQ(LastLog().rfind(
                  "GUIKeyboard(433): ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception.", 0),
              0u)
        << LastLog();
    // The failure comes after the new containers replaced the old ones.
    ASSERT_EQ(m_pkKeyboard->GetNumberOfChildren(), 4u);
    EXPECT_NE(Page(0), pkFirst);
    // Only the three buttons of the first row were made before the failure.
    EXPECT_EQ(Page(0)->GetNumberOfChildren(), 3u);
    // Visibility is set only after a complete load, so all four pages are left shown.
    EXPECT_EQ(Invisible(), (std::vector<bool>{false, false, false, false}));
}

// Counts from a hostile file are checked before anything is made for them; rows without width make
// nothing.
TEST_F(GUIKeyboardTest, HostileCountsAreCheckedAndEmptyRowsMakeNothing)
{
    // The expected result of Load, the file, and a name used in failure messages and for the
    // "negative" check.
    struct Case_t
    {
        const char* pcName;
        CLayoutFile kFile;
        bool bBuilt;
    };
    typedef CLayoutFile F;
    // Only Binary is used below, so tag items such as a missing Open("Group") change no bytes.
    // Cases differ only in their counts.
    const Case_t akCases[] = {
        {"negative rows", F().Open("KeyboardLayout").Int("Version", 1).Open("Group").Int("RowCount", -1),
         false},
        {"negative characters",
         F().Open("KeyboardLayout")
             .Int("Version", 1)
             .Open("Group")
             .Int("RowCount", 1)
             .Float("RowWidth", 1)
             .Int("CharCount", -5),
         false},
        {"huge group rows", F().Open("KeyboardLayout").Int("Version", 1).Int("RowCount", 0x10000000), false},
        {"huge characters",
         F().Open("KeyboardLayout")
             .Int("Version", 1)
             .Int("RowCount", 1)
             .Float("RowWidth", 1)
             .Int("CharCount", 0x20000000),
         false},
        {"huge pages", F().Open("KeyboardLayout").Int("Version", 2).Int("Pages", 0xFFFFFFFF), false},
        {"huge rows",
         F().Open("KeyboardLayout").Int("Version", 2).Int("Pages", 1).Int("Type", 2).Int("Rows", 100000000),
         false},
        {"huge keys",
         F().Open("KeyboardLayout")
             .Int("Version", 2)
             .Int("Pages", 1)
             .Int("Type", 2)
             .Int("Rows", 1)
             .Int("NumKeys", 0x40000000),
         false},
        {"huge sub-keys",
         F().Open("KeyboardLayout")
             .Int("Version", 2)
             .Int("Pages", 1)
             .Int("Type", 2)
             .Int("Rows", 1)
             .Int("NumKeys", 1)
             .Int("Type", 1)
             .Str("String", "")
             .Hex("Code", 65)
             .UByte("Weight", 1)
             .Int("NumSubKeys", 0x7FFFFFFF),
         false},
        {"no keys, no characters, weights 0, a page of another type",
         F::Version2({{2, {{}, {{1, "Z", 0x5A, 0, 0}}}}, {0, {{{1, "q", 0x71, 1, 0}}}}}), true},
        {"no characters", F::Version1({{{0.5f, {}}}, {}, {}, {}}), true},
    };
    // Each case reuses the name "hostile"; AddFile swaps in the new bytes.
    for (const Case_t& rkCase : akCases)
    {
        AddFile("hostile", rkCase.kFile.Binary());
        // Cleared so that Count sees only this load's messages.
        m_kLog.Clear();
        EXPECT_EQ(Load("hostile"), rkCase.bBuilt) << rkCase.pcName;
        if (!rkCase.bBuilt)
        {
            EXPECT_EQ(
                LastLog().rfind(
                    "GUIKeyboard(433): ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception.", 0),
                0u)
                << rkCase.pcName << ": " << LastLog();
        }
        // A negative count is logged exactly once for the cases whose names start with "negative".
        if (std::string(rkCase.pcName).rfind("negative", 0) == 0)
        {
            EXPECT_EQ(m_kLog.Count("CGUIKeyboard::LoadLayout: Negative count"), 1u) << rkCase.pcName;
        }
        // Every case, refused or built, ends with four containers and no buttons.
        ASSERT_EQ(m_pkKeyboard->GetNumberOfChildren(), 4u) << rkCase.pcName;
        for (Qe_UInt uiPage = 0; uiPage < 4; ++uiPage)
        {
            EXPECT_EQ(Page(uiPage)->GetNumberOfChildren(), 0u) << rkCase.pcName;
        }
    }

    // Weights beyond 8 bits in total still share the row.
    AddFile("heavy",
            CLayoutFile::Version2({{2, {{{1, "u", 0x75, 200, 0}, {1, "v", 0x76, 100, 0}}}}}).Binary());
    // Weights 200 and 100 sum to 300, more than one byte holds.
    ASSERT_TRUE(Load("heavy"));
    ASSERT_EQ(Page(0)->GetNumberOfChildren(), 2u);
    // 200 / 300 gives 2/3 for u; v starts at 2/3 with width 100 / 300 = 1/3.
    EXPECT_FLOAT_EQ(Place(Page(0)->GetChild(0))[2], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Place(Page(0)->GetChild(1))[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Place(Page(0)->GetChild(1))[2], 1.0f / 3.0f);

    // The row maker itself refuses what cannot make a row, and tells where a row begins.
    Qe_Value avWidths[2] = {0.5f, 0.5f};
    Qe_String akLabels[2] = {Qe_String("u"), Qe_String("v")};
    // CreateKeyboardRow takes an array of label pointers.
    Qe_String* apkLabels[2] = {&akLabels[0], &akLabels[1]};
    CGUICompositeObject* pkPage = Page(1);
    // A null page is refused and returns 0.
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(nullptr, 1, 0, 0, 2, avWidths, apkLabels), 0u);
    // A row count of 0 is refused.
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(pkPage, 0, 0, 0, 2, avWidths, apkLabels), 0u);
    // Null widths and null labels are refused.
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(pkPage, 1, 0, 0, 2, nullptr, apkLabels), 0u);
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(pkPage, 1, 0, 0, 2, avWidths, nullptr), 0u);
    // None of the refused calls added a button.
    EXPECT_EQ(pkPage->GetNumberOfChildren(), 0u);
    // The return value is the index of the row's first button. Row 0 starts at 0, which looks the
    // same as a refusal.
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(pkPage, 2, 0, 0, 2, avWidths, apkLabels), 0u);
    // Row 0 made two buttons, so row 1 starts at child 2.
    EXPECT_EQ(m_pkKeyboard->CreateKeyboardRow(pkPage, 2, 1, 0, 2, avWidths, apkLabels), 2u);
    // Two rows of two half-width keys: the second key of row 1 sits at x 0.5 and y 0.5.
    EXPECT_EQ(Place(pkPage->GetChild(3)), (std::vector<Qe_Value>{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(GUIKeyboardTest, SettersActOnTheButtonsAsTold)
{
    LoadVersion2();
    CGUIButton* pkButton = Button(1, 0);
    const ImageResource_t eOther = Image(controltest::IMG_NORMAL);
    // SetImages only stores the images; existing buttons keep theirs until something reapplies
    // them.
    m_pkKeyboard->SetImages(eOther, eOther, eOther, eOther, eOther);
    ImageResource_t aeImages[5];
    pkButton->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(aeImages[0], IMG_STDCTRL_KEYBOARDBTN_STANDARD) << "stored only";
    m_pkKeyboard->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(aeImages[4], eOther);

    // SetFont reapplies the stored images along with the font, so the buttons pick up eOther here.
    m_pkKeyboard->SetFont(static_cast<FontResource_t>(1));
    pkButton->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(aeImages[0], eOther);
    EXPECT_EQ(pkButton->GetLabel()->GetFont(), static_cast<FontResource_t>(1));

    // The colours are normal, highlight, grayed out and pressed, in that order, and they are
    // applied to the labels at once.
    m_pkKeyboard->SetColors(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    Qe_UInt auiColors[4];
    m_pkKeyboard->GetColors(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    EXPECT_EQ(auiColors[2], 0xFF000003u);
    EXPECT_EQ(pkButton->GetLabel()->GetTextColorGrayedOut(), 0xFF000003u);
    EXPECT_EQ(pkButton->GetLabel()->GetTextColorPressed(), 0xFF000004u);
    // Bound colours stay bound on the labels.
    m_pkKeyboard->SetColors(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, GUI_PROP_DEFAULT_COLOR,
                            GUI_PROP_DEFAULT_PRESSED_COLOR);
    // A property ID is resolved to the fixture's pressed colour instead of being stored as a
    // number.
    EXPECT_EQ(pkButton->GetLabel()->GetTextColorPressed(), controltest::cuiColorPressed);
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR,
                                                                               0xFF0000FFu);
    // Changing the global property shows on the label, so the label stays bound to the property.
    EXPECT_EQ(pkButton->GetLabel()->GetTextColorPressed(), 0xFF0000FFu);

    // The layout already set, and 0, do nothing; another layout rebuilds.
    Resources().RegisterGeneralResource(
        Qe_String((std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/keyboard_english.xml").c_str()),
        KBD_LAYOUT_ENGLISH, false);
    // A keyboard with no handle argument and no layout yet.
    CGUIKeyboard kFresh(&Dialog(), 0.0f, 0.0f, 400.0f, 200.0f, NO_HANDLE);
    // DUMMY_RESOURCE builds nothing.
    kFresh.SetLayout(DUMMY_RESOURCE);
    EXPECT_EQ(kFresh.GetNumberOfChildren(), 0u);
    // The font set before a layout exists is used for the buttons built later.
    kFresh.SetFont(static_cast<FontResource_t>(1));
    kFresh.SetLayout(KBD_LAYOUT_ENGLISH);
    const CGUIObject* pkFirst = Page(kFresh, 0);
    // The English upper-case page has 34 keys.
    EXPECT_EQ(Page(kFresh, 0)->GetNumberOfChildren(), 34u);
    EXPECT_EQ(static_cast<CGUIButton*>(Page(kFresh, 0)->GetChild(0))->GetLabel()->GetFont(),
              static_cast<FontResource_t>(1));
    // Setting the same layout again and then DUMMY_RESOURCE keeps both the pages and the layout.
    kFresh.SetLayout(KBD_LAYOUT_ENGLISH);
    kFresh.SetLayout(DUMMY_RESOURCE);
    EXPECT_EQ(Page(kFresh, 0), pkFirst);
    EXPECT_EQ(kFresh.GetLayout(), KBD_LAYOUT_ENGLISH);
}

TEST_F(GUIKeyboardTest, HandleKeySendsToTheTargetOrTheFocus)
{
    // Without a target, keys go to the focused edit: 'x', then backspace removes it, then 'y'.
    m_pkKeyboard->HandleKey('x');
    m_pkKeyboard->HandleKey(8);
    m_pkKeyboard->HandleKey('y');
    EXPECT_EQ(Text(), "y");
    // The second edit gets handle 8 and is hidden before it is targeted.
    CGUIEdit* pkOther = new CGUIEdit(&Dialog(), 10.0f, 40.0f, 300.0f, 20.0f, Qe_String(), CGUIEdit::AC_ALL,
                                     static_cast<ObjectHandle_t>(8));
    pkOther->SetInvisible(true);
    m_pkKeyboard->SetTargetObject(static_cast<ObjectHandle_t>(8));
    m_pkKeyboard->HandleKey('z');
    EXPECT_EQ(Utf8(*pkOther->GetLabel()->GetText()), "z") << "invisible targets are found";
    EXPECT_EQ(Text(), "y");

    // The keyboard's own handle is found but is not an edit, so a warning is logged and nothing is
    // typed.
    m_pkKeyboard->SetTargetObject(ceKeyboardID);
    m_pkKeyboard->HandleKey('z');
    EXPECT_EQ(LastLog(),
              "WARNING: CGUIKeyboard::HandleKey: Target object (ID: 9) is not of type CGUIEdit \n");
    // An unknown handle only logs a warning.
    m_pkKeyboard->SetTargetObject(static_cast<ObjectHandle_t>(55));
    m_pkKeyboard->HandleKey('z');
    EXPECT_EQ(LastLog(), "WARNING: CGUIKeyboard::HandleKey: No target object found with ID 55\n");
}

TEST_F(GUIKeyboardTest, StreamVersionsAndAVersion3RoundTrip)
{
    Resources().RegisterGeneralResource(
        Qe_String((std::string(SKYLET_TEST_SOURCE_DIR) + "/../data/keyboards/keyboard_english.xml").c_str()),
        KBD_LAYOUT_ENGLISH, false);
    m_pkKeyboard->SetLayout(KBD_LAYOUT_ENGLISH);
    m_pkKeyboard->SetTargetObject(ceEditID);
    m_pkKeyboard->SetColors(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    // A mark that a rebuild from the layout would lose.
    Button(0, 0)->SetLabel(Qe_String("mark"));
    // While kWriter exists, WriteToStream's output is collected into its script.
    CScriptedStreamWriter kWriter;
    m_pkKeyboard->WriteToStream(false);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_EQ(kScript[0], S::Int("ClassVersion", 3));
    // The keyboard's own part is the last 14 items: a comment, then layout, target, four colours,
    // font and five image IDs.
    const Script_t kTail(kScript.end() - 14, kScript.end());
    EXPECT_EQ(kTail[0], S::Comment("GUIKeyboard"));
    EXPECT_EQ(kTail[1], S::Int("Layout", KBD_LAYOUT_ENGLISH));
    EXPECT_EQ(kTail[2], S::Int("TargetObject", ceEditID));
    EXPECT_EQ(kTail[7], S::Int("Font", FNT_KEYBOARD));
    EXPECT_EQ(kTail[12], S::Int("ImageIDFocused", IMG_STDCTRL_KEYBOARDBTN_FOCUSED));

    // An empty keyboard made the way a dialog reader would make one.
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkCreated(kFactory.CreateControl(GUI_KEYBOARD));
    CGUIKeyboard* pkCopy = dynamic_cast<CGUIKeyboard*>(pkCreated.get());
    ASSERT_NE(pkCopy, nullptr);
    {
        CScriptedStreamReader kReader(kScript);
        pkCopy->ReadFromStream();
        // The reader must consume the whole script, so no item is skipped or left over.
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetLayout(), KBD_LAYOUT_ENGLISH);
    EXPECT_EQ(pkCopy->GetTargetObject(), ceEditID);
    ExpectPages(*pkCopy, "read back");
    // The buttons come from the streamed composite part, so the marked label survives.
    EXPECT_EQ(Label(static_cast<CGUIButton*>(Page(*pkCopy, 0)->GetChild(0))), "mark")
        << "the layout is not read again";
    EXPECT_EQ(Page(*pkCopy, 0)->GetNumberOfChildren(), Page(0)->GetNumberOfChildren());
    Qe_UInt auiColors[4];
    pkCopy->GetColors(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    EXPECT_EQ(auiColors[3], 0xFF000004u);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(false);
        const Script_t kRewritten = kRewriter.GetScript();
        // Writing the copy again yields the same script item for item.
        ASSERT_EQ(kRewritten.size(), kScript.size());
        for (size_t ui = 0; ui < kScript.size(); ++ui)
        {
            EXPECT_EQ(kRewritten[ui], kScript[ui]) << ui;
        }
    }

    // Versions 1 and 2: the composite part and the target in their order; no layout is set.
    const Script_t kComposite(kScript.begin() + 1, kScript.end() - 14);
    for (int iVersion : {1, 2})
    {
        // Version 1 reads the target before the composite part, version 2 after it.
        Script_t kOld{S::Int("ClassVersion", iVersion)};
        if (iVersion == 1)
        {
            kOld.push_back(S::Int("TargetObject", 55));
        }
        kOld.insert(kOld.end(), kComposite.begin(), kComposite.end());
        if (iVersion == 2)
        {
            kOld.push_back(S::Int("TargetObject", 55));
        }
        CGUIKeyboard kOld1;
        CScriptedStreamReader kReader(kOld);
        kOld1.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        EXPECT_EQ(kOld1.GetTargetObject(), static_cast<ObjectHandle_t>(55));
        // Old versions carry no layout, so it stays DUMMY_RESOURCE while the pages come from the
        // stream.
        EXPECT_EQ(kOld1.GetLayout(), DUMMY_RESOURCE);
        ExpectPages(kOld1, "old version");
    }
    // Versions outside 1 to 3 throw a streaming exception.
    for (int iVersion : {0, 4})
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        CGUIKeyboard kBad;
        EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}
