#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include "controls/text/GUIEditableText.h"
#include "base/GUIException.h"
#include "streaming/GUILocalisationHandler.h"

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Pos = CGUIEditableText::CursorPos_t;

class CEditableTextTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // A narrow object, so that wrap widths below the fixture object's 201 pixels stand.
        m_pkNarrow = new CGUIObject(m_pkRoot, 10.0f, 20.0f, 20.0f, 100.0f);
    }

    CGUIObject& Narrow() { return *m_pkNarrow; }

    static std::vector<Qe_Value> Widths(const CGUIEditableText& rkText)
    {
        return std::vector<Qe_Value>(rkText.GetWidthList().begin(), rkText.GetWidthList().end());
    }

    // The invariants of the width list, checked after every step of an edit script.
    static void CheckInvariants(CGUIEditableText& rkText, const std::string& kWhere)
    {
        SCOPED_TRACE(kWhere);
        const std::string kShown = rkText.GetText() != nullptr ? Utf8(*rkText.GetText()) : "";
        const size_t n = rkText.GetText() != nullptr ? rkText.GetText()->GetLength() : 0;
        const std::vector<Qe_Value> av = Widths(rkText);
        ASSERT_FALSE(av.empty());
        const Qe_Value vParentWidth =
            rkText.GetContainingObject() != nullptr ? rkText.GetContainingObject()->GetWidth() : 0.0f;
        EXPECT_GE(rkText.GetTextWidth(), vParentWidth);
        if (rkText.IsTextSingleLine())
        {
            ASSERT_EQ(av.size(), n + 1);
            EXPECT_EQ(av[0], 0.0f);
            EXPECT_TRUE(rkText.GetLines().IsEmpty());
            EXPECT_EQ(rkText.GetTextWidth(), std::max(av.back() + rkText.GetCursorWidth(), vParentWidth));
        }
        else
        {
            const std::vector<std::string> akLines = Lines(rkText);
            ASSERT_FALSE(akLines.empty());
            std::string kJoined;
            size_t uiIndex = 0;
            const Qe_Value vWrap = rkText.GetTextWidth();
            bool bAfterLineFeed = false;
            for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid(); ++kIt)
            {
                const Qe_UInt uiLength = (*kIt).GetText().GetLength();
                const Qe_UTF16* pwc = (*kIt).GetText().GetInternalUTF16();
                kJoined += Utf8((*kIt).GetText());
                ASSERT_LT(uiIndex + uiLength, av.size());
                EXPECT_EQ(av[uiIndex], 0.0f) << "one leading 0 per line";
                for (Qe_UInt k = 1; k <= uiLength; ++k)
                {
                    if (pwc[k - 1] == '\n')
                    {
                        EXPECT_EQ(k, uiLength) << "a line feed ends its line";
                        EXPECT_EQ(av[uiIndex + k], av[uiIndex + k - 1]) << "a line feed adds no width";
                    }
                    else
                    {
                        EXPECT_GT(av[uiIndex + k], 0.0f);
                    }
                }
                // A line feed adds no width; a word may overflow by the one space behind it, as the text
                // element lays it out.
                Qe_UInt uiShown = uiLength;
                uiShown -= uiShown > 0 && pwc[uiShown - 1] == '\n' ? 1 : 0;
                if (uiShown > 1)
                {
                    uiShown -= pwc[uiShown - 1] == ' ' ? 1 : 0;
                    EXPECT_LE(av[uiIndex + uiShown], vWrap) << "a line wider than the wrap width";
                }
                bAfterLineFeed = uiLength > 0 && pwc[uiLength - 1] == '\n';
                uiIndex += uiLength + 1;
            }
            EXPECT_FALSE(bAfterLineFeed) << "the line behind a line feed is there, even when empty";
            EXPECT_EQ(uiIndex, av.size()) << "characters + lines entries";
            EXPECT_EQ(kJoined, kShown);
            EXPECT_EQ(rkText.GetTextHeight(), rkText.GetLineHeight() * static_cast<Qe_Value>(akLines.size()));
        }
        EXPECT_LT(rkText.GetIndexOfWidthList(), av.size());
        EXPECT_LE(rkText.GetSelStartIndexOfWidthList(), rkText.GetSelEndIndexOfWidthList());
        EXPECT_LT(rkText.GetSelEndIndexOfWidthList(), av.size());
        if (rkText.IsPasswordMode())
        {
            ASSERT_NE(rkText.GetPassword(), nullptr);
            EXPECT_EQ(rkText.GetPassword()->GetLength(), n);
        }
    }

    CGUIObject* m_pkNarrow = nullptr;
};

TEST_F(CEditableTextTest, NewTextsHoldTheirWidthsAndDefaults)
{
    CGUIEditableText kText(&Object(), Str("abc"), 0.0f, 0.0f, 100.0f, false);
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0.0f, 10.0f, 20.0f, 30.0f}));
    EXPECT_EQ(kText.GetIndexOfWidthList(), 0u);
    EXPECT_FALSE(kText.HasSelection());
    EXPECT_EQ(kText.GetCursorWidth(), 1.0f);
    EXPECT_EQ(Utf8(kText.GetPasswordCharacter()), "*");
    EXPECT_FALSE(kText.IsCursorVisible());
    EXPECT_EQ(kText.GetTextWidth(), 201.0f) << "raised to the parent's width";

    CGUIEditableText kWide(&Narrow(), Str("abc"), 0.0f, 0.0f, 100.0f, false);
    EXPECT_EQ(kWide.GetTextWidth(), 31.0f);

    // Two lines "ab " and "cd" at a wrap width of 35.
    CGUIEditableText kMulti(&Narrow(), Str("ab cd"), 0.0f, 0.0f, 35.0f, true);
    EXPECT_EQ(Lines(kMulti), (std::vector<std::string>{"ab ", "cd"}));
    EXPECT_EQ(Widths(kMulti), (std::vector<Qe_Value>{0, 10, 20, 30, 0, 10, 20}));
    EXPECT_EQ(kMulti.GetCursorPositionFromIndex(4), Pos(0, 1));
    EXPECT_EQ(kMulti.GetCursorPositionFromIndex(3), Pos(3, 0));
    EXPECT_EQ(kMulti.GetCursorPositionFromIndex(7), Pos(0, 0)) << "the quantity itself";
    EXPECT_EQ(kMulti.LinePosToIndexOfWidthList(Pos(5, 1)), 6u) << "clamped to the end of line 1";
    EXPECT_EQ(kMulti.LinePosToIndexOfWidthList(Pos(0, 9)), 6u) << "no such line: kept inside the list";
    EXPECT_EQ(kMulti.GetCursorPosByCharIndex(3), Pos(3, 0));
    EXPECT_EQ(kMulti.GetCursorPosByCharIndex(4), Pos(1, 1));
    EXPECT_EQ(Utf8(kMulti.GetStrOfLine(1)), "cd");
    EXPECT_EQ(Utf8(kMulti.GetStrOfLine(2)), "");
    EXPECT_EQ(kMulti.GetLastCursorPos(), Pos(2, 1));
    EXPECT_EQ(kMulti.GetTextHeight(), 24.0f);
    CheckInvariants(kMulti, "constructed");

    // The text element's layout at print time keeps the lines of the editable text.
    kMulti.PrintText();
    EXPECT_EQ(Lines(kMulti), (std::vector<std::string>{"ab ", "cd"}));
}

TEST_F(CEditableTextTest, SetTextStringAndCopies)
{
    CGUIEditableText kText(&Object(), Str("abc"), 0.0f, 0.0f, 100.0f, false);
    kText.SetIndexOfWidthList(1);
    kText.SetTextString(Str("abc"));
    EXPECT_EQ(kText.GetIndexOfWidthList(), 1u) << "the same text moves nothing";
    kText.SetTextString(Str("wxyz"));
    EXPECT_EQ(kText.GetIndexOfWidthList(), 4u) << "behind the new text";
    kText.SetSelection(1, 3);
    kText.SetSelectionColor(0xFF123456u);

    CGUIEditableText kCopy(kText);
    EXPECT_EQ(Utf8(*kCopy.GetText()), "wxyz");
    EXPECT_EQ(Widths(kCopy), Widths(kText));
    EXPECT_EQ(kCopy.GetIndexOfWidthList(), 4u);
    EXPECT_EQ(kCopy.GetSelStartIndexOfWidthList(), 1u);
    EXPECT_EQ(kCopy.GetSelEndIndexOfWidthList(), 3u);
    EXPECT_EQ(kCopy.GetSelectionColor(), 0xFF123456u);

    std::unique_ptr<CGUIText> pkClone(kText.Clone());
    EXPECT_EQ(Widths(*static_cast<CGUIEditableText*>(pkClone.get())), Widths(kText));
}

// The width list keeps its invariants through every step of these scripts.
TEST_F(CEditableTextTest, EditScriptsKeepTheInvariants)
{
    Fonts().SetAdvance(FNT_KEYBOARD, 6.0f);
    Fonts().AddKerning('A', 'V', -2.0f);
    typedef std::function<void(CGUIEditableText&)> Step_t;
    struct Script_t
    {
        const char* m_pcName;
        const char* m_pcText;
        bool m_bWordWrap;
        std::vector<Step_t> m_akSteps;
    };
    auto Ins = [](const char* pc) { return [pc](CGUIEditableText& t) { t.Insert(Str(pc)); }; };
    auto Cur = [](Qe_UInt i) { return [i](CGUIEditableText& t) { t.SetIndexOfWidthList(i); }; };
    auto Rem = [](Qe_UInt a, Qe_UInt b) { return [a, b](CGUIEditableText& t) { t.RemoveString(a, b); }; };
    auto Back = [](CGUIEditableText& t) {
        if (t.GetIndexOfWidthList() > 0)
        {
            t.RemoveString(t.GetIndexOfWidthList() - 1, t.GetIndexOfWidthList());
        }
    };
    auto WrapOn = [](Qe_Value w) { return [w](CGUIEditableText& t) { t.SetWordWrap(true, w); }; };
    Step_t WrapOff = [](CGUIEditableText& t) { t.SetWordWrap(false, 0.0f); };
    Step_t Font = [](CGUIEditableText& t) { t.SetFont(FNT_KEYBOARD); };
    Step_t FontBack = [](CGUIEditableText& t) { t.SetFont(FNT_DEFAULT); };
    Step_t SelAllDel = [](CGUIEditableText& t) {
        t.SelectAll();
        t.DeleteSelection();
    };
    Step_t PwOn = [](CGUIEditableText& t) { t.SetPasswordMode(true); };
    Step_t PwOff = [](CGUIEditableText& t) { t.SetPasswordMode(false); };

    const std::vector<Script_t> akScripts = {
        {"typing into an empty line", "", false, {Ins("a"), Ins("b"), Ins("AV"), Cur(1), Ins("xyz"), Back, Back}},
        {"removing ranges", "hello world", false, {Rem(0, 2), Rem(3, 9), Rem(0, 3), Ins("again")}},
        {"typing until lines wrap", "", true, {Ins("one"), Ins(" two"), Ins(" three"), Ins(" four"), Ins("longword")}},
        {"words move up and down", "aaa bbb ccc ddd", true, {Cur(2), Ins("xx"), Ins(" "), Back, Back, Back}},
        {"lines join after deletions", "aa bb cc dd ee", true, {Rem(0, 3), Rem(0, 6), SelAllDel, Ins("x y")}},
        {"word wrap switched both ways", "alpha beta gamma", false, {WrapOn(60), Ins(" delta"), WrapOff, WrapOn(45)}},
        {"font changes re-measure", "abc def ghi jkl", true, {Font, Ins(" mno"), FontBack, WrapOff, Font}},
        {"narrower than a character", "abcdef", true, {WrapOn(5), Ins("gh"), Cur(3), Back}},
        {"password mode", "secret", false, {PwOn, Ins("1"), Cur(2), Back, PwOff, WrapOn(30), PwOn, Ins("ab cd")}},
        {"text replaced", "one two", true, {[](CGUIEditableText& t) { t.SetTextString(Str("three four five")); },
                                             [](CGUIEditableText& t) { t.SetTextString(Str("")); }, Ins("x")}},
        {"line feeds", "ab\ncd ef\n", true,
         {Cur(2), Ins("\n"), Cur(6), Ins("x y\nz"), Back, Back, Rem(0, 4), Font, Ins("\n"), FontBack, WrapOff,
          Ins("\n"), WrapOn(45), PwOn, Ins("q"), PwOff, SelAllDel, Ins("\n\n")}},
    };
    for (const Script_t& rkScript : akScripts)
    {
        for (CGUIObject* pkParent : {&Narrow(), &Object(), static_cast<CGUIObject*>(nullptr)})
        {
            CGUIEditableText kText(pkParent, Str(rkScript.m_pcText), 0.0f, 0.0f, 50.0f, rkScript.m_bWordWrap);
            const std::string kName = std::string(rkScript.m_pcName) + (pkParent == &Narrow() ? " (narrow)" : pkParent == nullptr ? " (no parent)" : "");
            CheckInvariants(kText, kName + ": constructed");
            for (size_t i = 0; i < rkScript.m_akSteps.size(); ++i)
            {
                rkScript.m_akSteps[i](kText);
                CheckInvariants(kText, kName + ": step " + std::to_string(i + 1));
            }
        }
    }
}

TEST_F(CEditableTextTest, PairWidthsCarryKerningAndInsertionsShiftOneAmount)
{
    Fonts().AddKerning('A', 'V', -2.0f);
    CGUIEditableText kText(&Narrow(), Str("AVA"), 0.0f, 0.0f, 100.0f, false);
    EXPECT_EQ(Widths(kText), (std::vector<Qe_Value>{0, 10, 18, 28})) << "each sum is the width of its prefix";

    // The character behind an edit is credited again with its new neighbour: no kerning is left
    // over from a pair that no longer exists, none is missing from a pair that now does.
    CGUIEditableText kJoin(&Narrow(), Str("AV"), 0.0f, 0.0f, 100.0f, false);
    kJoin.SetIndexOfWidthList(1);
    kJoin.Insert(Str("x"));
    EXPECT_EQ(Widths(kJoin), (std::vector<Qe_Value>{0, 10, 20, 30}));
    kJoin.RemoveString(1, 2);
    EXPECT_EQ(Widths(kJoin), (std::vector<Qe_Value>{0, 10, 18}));

    // An insertion in the middle shifts every following entry by the inserted width.
    CGUIEditableText kMiddle(&Narrow(), Str("abcd"), 0.0f, 0.0f, 100.0f, false);
    kMiddle.SetIndexOfWidthList(2);
    kMiddle.Insert(Str("AV"));
    EXPECT_EQ(Widths(kMiddle), (std::vector<Qe_Value>{0, 10, 20, 30, 38, 48, 58}));
    EXPECT_EQ(kMiddle.GetIndexOfWidthList(), 4u);
    EXPECT_EQ(kMiddle.GetTextWidth(), 59.0f);

    // Nothing inserted: nothing moves, nothing is logged.
    CTraceRecorder kLog;
    kMiddle.Insert(Str(""));
    EXPECT_EQ(kMiddle.GetIndexOfWidthList(), 4u);
    EXPECT_TRUE(kLog.Lines().empty());

    // Removal: the entries behind move back by the removed width.
    kMiddle.RemoveString(2, 4);
    EXPECT_EQ(Widths(kMiddle), (std::vector<Qe_Value>{0, 10, 20, 30, 40}));
    EXPECT_EQ(kMiddle.GetIndexOfWidthList(), 2u);
    kMiddle.RemoveString(2, 2);
    EXPECT_TRUE(kLog.Lines().empty());
    kMiddle.RemoveString(3, 2);
    kMiddle.RemoveString(0, 5);
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"DEBUG: CGUIEditableText::RemoveString: Invalid parameters.\n",
                                                      "DEBUG: CGUIEditableText::RemoveString: Invalid parameters.\n"}));
    EXPECT_EQ(Utf8(*kMiddle.GetText()), "abcd");
}

TEST_F(CEditableTextTest, PasswordModeShowsMasksAndIsNeverWritten)
{
    CGUIEditableText kText(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
    kText.SetPasswordMode(true);
    kText.Insert(Str("a"));
    kText.Insert(Str("b"));
    kText.Insert(Str("c"));
    EXPECT_EQ(Utf8(*kText.GetText()), "***");
    EXPECT_EQ(Utf8(*kText.GetPassword()), "abc");
    EXPECT_EQ(kText.GetIndexOfWidthList(), 3u);

    kText.SetPasswordMode(false);
    EXPECT_EQ(Utf8(*kText.GetText()), "abc");
    kText.SetPasswordMode(true);
    EXPECT_EQ(Utf8(*kText.GetText()), "***");
    EXPECT_EQ(Utf8(*kText.GetPassword()), "abc");
    EXPECT_EQ(kText.GetIndexOfWidthList(), 3u);

    kText.SetSelection(1, 2);
    kText.DeleteSelection();
    EXPECT_EQ(Utf8(*kText.GetText()), "**");
    EXPECT_EQ(Utf8(*kText.GetPassword()), "ac");
    EXPECT_EQ(Utf8(kText.GetSelectedText()), "");
    kText.SelectAll();
    EXPECT_EQ(Utf8(kText.GetSelectedText()), "**") << "the shown text, never the password";

    CTraceRecorder kLog;
    Qe_String kMask = Str("#+");
    kText.SetPasswordCharacter(kMask);
    EXPECT_EQ(Utf8(kMask), "#");
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"WARNING: CGUIEditableText::SetPasswordMode: password "
                                                      "obfuscation string is truncated to one character.\n"}));
    kText.Insert(Str("d"));
    EXPECT_EQ(Utf8(*kText.GetText()), "**#") << "masks already shown stay";
    EXPECT_EQ(Utf8(*kText.GetPassword()), "acd");

    // Written: the mode and the mask, an empty text; the text itself is untouched by writing.
    CScriptedStreamWriter kWriter;
    kText.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    for (const ScriptItem& rkItem : kScript)
    {
        EXPECT_NE(rkItem, ScriptItem::String("Text", Str("ac")));
    }
    EXPECT_NE(std::find(kScript.begin(), kScript.end(), ScriptItem::String("Text", Str(""))), kScript.end());
    EXPECT_NE(std::find(kScript.begin(), kScript.end(), ScriptItem::Bool("PasswordMode", true)), kScript.end());
    EXPECT_NE(std::find(kScript.begin(), kScript.end(), ScriptItem::String("PasswordCharacter", Str("#"))),
              kScript.end());
    EXPECT_EQ(kText.GetPassword()->GetLength(), 3u);
    EXPECT_EQ(kText.GetText()->GetLength(), 3u);

    // Read back: an empty field in password mode with the same mask.
    CGUIEditableText kRead(&Object(), Str("old"), 0.0f, 0.0f, 100.0f, false);
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    kRead.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_TRUE(kRead.IsPasswordMode());
    EXPECT_EQ(Utf8(*kRead.GetText()), "");
    EXPECT_EQ(Utf8(kRead.GetPasswordCharacter()), "#");
    EXPECT_EQ(kRead.GetWidthListQuantity(), 1u);
}

ColorValue_t Plain(Qe_UInt uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

Qe_String Str(const char* pc)
{
    return Qe_String(pc, 0, Qe_String::eUTF8);
}

Script_t EditableScript(Qe_Int iVersion, bool bPassword, const char* pcText)
{
    Script_t kText = {ScriptItem::Int("ClassVersion", 7)};
    for (const char* pcTag : {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"})
    {
        kText.push_back(ScriptItem::Color(pcTag, Plain(0xFF000000u)));
    }
    kText.push_back(ScriptItem::Int("TextFontID", FNT_DEFAULT));
    kText.push_back(ScriptItem::Float("TextFontSpacing", 0.0f));
    kText.push_back(ScriptItem::Float("LineSpacing", 1.0f));
    kText.push_back(ScriptItem::Bool("SingleLine", true));
    kText.push_back(ScriptItem::Int("VerticalAlignment", 0));
    kText.push_back(ScriptItem::Int("HorizontalAlignment", 0));
    kText.push_back(ScriptItem::Float("TextXPos", 0.0f));
    kText.push_back(ScriptItem::Float("TextYPos", 0.0f));
    kText.push_back(ScriptItem::Float("TextWidth", 100.0f));
    kText.push_back(ScriptItem::Float("TextHeight", 20.0f));
    kText.push_back(ScriptItem::Bool("AutoSize", false));
    kText.push_back(ScriptItem::UInt("Rotation", 2));
    kText.push_back(ScriptItem::Int("TextID", -1));
    kText.push_back(ScriptItem::String("Text", Str(pcText)));

    Script_t kOwn;
    kOwn.push_back(ScriptItem::Float("CursorWidth", 2.0f));
    if (iVersion >= 5)
    {
        kOwn.push_back(ScriptItem::Color("SelectionColor", Plain(0xFF00FF00u)));
    }
    else
    {
        kOwn.push_back(ScriptItem::Hex("SelectionColor", 0xFF00FF00u));
    }
    kOwn.push_back(ScriptItem::Bool("PasswordMode", bPassword));
    kOwn.push_back(ScriptItem::String("PasswordCharacter", Str("xy")));

    Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
    if (iVersion == 2)
    {
        kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
        kScript.insert(kScript.end(), kText.begin(), kText.end());
    }
    else
    {
        kScript.insert(kScript.end(), kText.begin(), kText.end());
        kScript.push_back(ScriptItem::Comment("GUIEditableText"));
        kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
        kScript.push_back(ScriptItem::Comment("/GUIEditableText"));
    }
    return kScript;
}

TEST_F(CEditableTextTest, StreamVersionsTwoToFive)
{
    for (Qe_Int iVersion = 2; iVersion <= 5; ++iVersion)
    {
        for (bool bPassword : {false, true})
        {
            CTraceRecorder kLog;
            CGUIEditableText kText(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
            CScriptedStreamReader kReader(EditableScript(iVersion, bPassword, "pin"));
            kText.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kText.GetCursorWidth(), 2.0f);
            EXPECT_EQ(kText.GetSelectionColor(), 0xFF00FF00u) << iVersion;
            EXPECT_EQ(kText.GetRotation(), CGUICommonEnums::RO_0) << "never rotated";
            EXPECT_EQ(Utf8(kText.GetPasswordCharacter()), "x");
            EXPECT_EQ(kLog.Count("WARNING: "), 1u);
            EXPECT_EQ(Utf8(*kText.GetText()), bPassword ? "xxx" : "pin");
            EXPECT_EQ(Utf8(*kText.GetPassword()), "pin");
            EXPECT_EQ(kText.GetWidthListQuantity(), 4u);
        }
    }
    for (Qe_Int iVersion : {1, 6})
    {
        CTraceRecorder kLog;
        CGUIEditableText kText(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
        CScriptedStreamReader kReader(EditableScript(iVersion, false, "x"));
        EXPECT_THROW(kText.ReadFromStream(), CGUIStreamingException) << iVersion;
    }
    // Outside password mode the text is written as it stands.
    CGUIEditableText kText(&Object(), Str("plain"), 0.0f, 0.0f, 100.0f, false);
    CScriptedStreamWriter kWriter;
    kText.WriteToStream(true);
    const Script_t& rkScript = kWriter.GetScript();
    EXPECT_EQ(rkScript[0], ScriptItem::Comment("GUIEditableText"));
    EXPECT_EQ(rkScript[1], ScriptItem::Int("TextTypeID", -1));
    EXPECT_EQ(rkScript[2], ScriptItem::Int("ClassVersion", 5));
    EXPECT_NE(std::find(rkScript.begin(), rkScript.end(), ScriptItem::String("Text", Str("plain"))), rkScript.end());
    EXPECT_EQ(rkScript.back(), ScriptItem::Comment("/GUIEditableText"));
}

// An edit loaded from a dialog keeps the text ID it was given. A language switch to a longer string
// measures the new string: a tap behind it finds the end of the text and reads no entry that is not
// there.
TEST_F(CEditableTextTest, TextIDIsMeasuredAgainAfterALanguageSwitch)
{
    const TextResource_t eGreeting = static_cast<TextResource_t>(1);
    CGUILocalisationHandler& rkLocalisation = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    rkLocalisation.SetText(eGreeting, Str("Hi"), false);
    Script_t kScript = EditableScript(5, false, "");
    const auto kText = std::find(kScript.begin(), kScript.end(), ScriptItem::String("Text", Str("")));
    ASSERT_NE(kText, kScript.end());
    kScript.erase(kText);
    *std::find(kScript.begin(), kScript.end(), ScriptItem::Int("TextID", -1)) = ScriptItem::Int("TextID", eGreeting);

    CGUIEditableText kEdit(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
    CScriptedStreamReader kReader(kScript);
    kEdit.ReadFromStream();
    ASSERT_TRUE(kEdit.IsTextID());
    EXPECT_EQ(Widths(kEdit), (std::vector<Qe_Value>{0.0f, 10.0f, 20.0f}));

    rkLocalisation.SetText(eGreeting, Str("Good morning"), true);
    ASSERT_EQ(Utf8(*kEdit.GetText()), "Good morning");
    EXPECT_EQ(kEdit.GetWidthListQuantity(), 13u);
    EXPECT_EQ(kEdit.GetWidthList().back(), 120.0f);
    EXPECT_EQ(kEdit.GetBestCursorPosition(180.0f, 5.0f), Pos(12, 0));
    EXPECT_EQ(kEdit.GetBestCursorPosition(56.0f, 5.0f), Pos(6, 0));

    // Another ID set directly, and back to a shorter string.
    const TextResource_t eOther = static_cast<TextResource_t>(2);
    rkLocalisation.SetText(eOther, Str("abc"), false);
    kEdit.SetIndexOfWidthList(12);
    kEdit.SetTextID(eOther);
    EXPECT_EQ(kEdit.GetWidthListQuantity(), 4u);
    EXPECT_LE(kEdit.GetIndexOfWidthList(), 3u);
    EXPECT_EQ(kEdit.GetBestCursorPosition(180.0f, 5.0f), Pos(3, 0));
}

TEST_F(CEditableTextTest, CursorMovesAndSelections)
{
    CGUIEditableText kText(&Object(), Str("abcde"), 0.0f, 0.0f, 100.0f, false);
    kText.SetCursorPosition(99, 0);
    EXPECT_EQ(kText.GetIndexOfWidthList(), 5u);

    CTraceRecorder kLog;
    kText.SetSelection(0, 6);
    kText.SetSelection(3, 1);
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"DEBUG: CGUIEditableText::SetSelection: Invalid parameters.\n",
                                                      "DEBUG: CGUIEditableText::SetSelection: Invalid parameters.\n"}));
    EXPECT_FALSE(kText.HasSelection());
    kText.SetSelection(0, 5);
    EXPECT_TRUE(kText.HasSelection());
    EXPECT_EQ(kText.GetIndexOfWidthList(), 5u) << "the cursor does not move";

    struct Case_t
    {
        Qe_UInt uiCursor, uiSelStart, uiSelEnd, uiTarget, uiExpStart, uiExpEnd;
    };
    const Case_t akCases[] = {
        {3, 3, 3, 5, 3, 5}, // no selection: from the cursor
        {3, 3, 3, 1, 1, 3},
        {5, 3, 5, 1, 1, 3}, // cursor on the end: the start is the anchor
        {3, 3, 5, 4, 4, 5}, // cursor on the start: the end is the anchor
        {1, 1, 3, 5, 3, 5},
        {3, 3, 3, 3, 3, 3}, // its own position: nothing
    };
    for (const Case_t& rkCase : akCases)
    {
        kText.SetIndexOfWidthList(rkCase.uiCursor);
        kText.SetSelection(rkCase.uiSelStart, rkCase.uiSelEnd);
        kText.ExtendSelection(rkCase.uiTarget, 0);
        EXPECT_EQ(kText.GetSelStartIndexOfWidthList(), rkCase.uiExpStart) << rkCase.uiCursor << "->" << rkCase.uiTarget;
        EXPECT_EQ(kText.GetSelEndIndexOfWidthList(), rkCase.uiExpEnd) << rkCase.uiCursor << "->" << rkCase.uiTarget;
        EXPECT_EQ(kText.GetIndexOfWidthList(), rkCase.uiTarget);
    }

    kText.SelectAll();
    EXPECT_EQ(kText.GetIndexOfWidthList(), 5u);
    EXPECT_TRUE(kText.HasSelection());
    CGUIEditableText kEmpty(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
    kEmpty.SelectAll();
    EXPECT_FALSE(kEmpty.HasSelection());

    // Multi-line: "ab ", "cd ", "ef".
    CGUIEditableText kMulti(&Narrow(), Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    ASSERT_EQ(Lines(kMulti), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    kMulti.SetCursorPosition(99, 1);
    EXPECT_EQ(kMulti.GetIndexOfWidthList(), 7u);
    kMulti.SetCursorPosition(0, 99);
    EXPECT_EQ(kMulti.GetIndexOfWidthList(), 10u);
    kMulti.SetSelection(1, 9);
    EXPECT_EQ(Utf8(kMulti.GetSelectedText()), "b cd e") << "no separator between lines";
}

TEST_F(CEditableTextTest, HitTest)
{
    // Object at (100, 50): points are relative to it. Characters are 10 wide, lines 12 high.
    CGUIEditableText kText(&Object(), Str("abcde"), 0.0f, 0.0f, 100.0f, false);
    EXPECT_EQ(kText.GetBestCursorPosition(-5.0f, 5.0f), Pos(0, 0)) << "left of the start";
    EXPECT_EQ(kText.GetBestCursorPosition(4.0f, 5.0f), Pos(0, 0));
    EXPECT_EQ(kText.GetBestCursorPosition(6.0f, 5.0f), Pos(1, 0));
    EXPECT_EQ(kText.GetBestCursorPosition(46.0f, 5.0f), Pos(5, 0)) << "past the middle of the last character";
    EXPECT_EQ(kText.GetBestCursorPosition(150.0f, 5.0f), Pos(5, 0));

    CGUIEditableText kMulti(&Narrow(), Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    EXPECT_EQ(kMulti.GetBestCursorPosition(16.0f, 200.0f), Pos(2, 2)) << "below the last line";
    EXPECT_EQ(kMulti.GetBestCursorPosition(16.0f, -20.0f), Pos(2, 0)) << "above the first line";
    // Second line: its own entries only, not those of the lines before it.
    EXPECT_EQ(kMulti.GetBestCursorPosition(14.0f, 15.0f), Pos(1, 1));
    EXPECT_EQ(kMulti.GetBestCursorPosition(26.0f, 15.0f), Pos(3, 1));
    kMulti.SetCursorPosition(1, 1);
    EXPECT_EQ(kMulti.GetIndexOfWidthList(), 5u);
}

TEST_F(CEditableTextTest, WordWrap)
{
    // New texts: the lines of the text element's layout.
    struct Case_t
    {
        const char* pcText;
        Qe_Value vWidth;
        std::vector<std::string> akLines;
    };
    const Case_t akCases[] = {
        {"ab cd", 60.0f, {"ab cd"}},               // fits: one line
        {"ab cdef", 45.0f, {"ab ", "cdef"}},       // the space stays, the second word moves
        {"abcdefgh", 35.0f, {"abc", "def", "gh"}}, // one word: cut before the first that does not fit
        {"abcdefghij", 35.0f, {"abc", "def", "ghi", "j"}},
        {"abcd", 5.0f, {"a", "b", "c", "d"}},  // narrower than a character: one each
        {"a bb ccc", 45.0f, {"a bb ", "ccc"}}, // a word that overflows by its space only keeps it
        {"abcd ef", 45.0f, {"abcd ", "ef"}},   // the same for a first word
    };
    for (const Case_t& rkCase : akCases)
    {
        // No parent object, so that no parent's width raises the wrap width.
        CGUIEditableText kText(nullptr, Str(rkCase.pcText), 0.0f, 0.0f, rkCase.vWidth, true);
        EXPECT_EQ(Lines(kText), rkCase.akLines) << rkCase.pcText;
    }

    // "ab cdef" at 45: second line's entries are 0 then its old entries less the width at the cut.
    CGUIEditableText kTwo(&Narrow(), Str("ab cdef"), 0.0f, 0.0f, 100.0f, false);
    kTwo.SetWordWrap(true, 45.0f);
    EXPECT_EQ(Lines(kTwo), (std::vector<std::string>{"ab ", "cdef"}));
    EXPECT_EQ(Widths(kTwo), (std::vector<Qe_Value>{0, 10, 20, 30, 0, 10, 20, 30, 40}));
    EXPECT_EQ(kTwo.GetIndexOfWidthList(), 0u);

    // A word moves up after a typed space.
    CGUIEditableText kUp(&Narrow(), Str("ab cdefg"), 0.0f, 0.0f, 55.0f, true);
    ASSERT_EQ(Lines(kUp), (std::vector<std::string>{"ab ", "cdefg"}));
    kUp.SetCursorPosition(1, 1);
    kUp.Insert(Str(" "));
    EXPECT_EQ(Lines(kUp), (std::vector<std::string>{"ab c ", "defg"}));
    EXPECT_EQ(kUp.GetCursorPosition(), Pos(5, 0));
    // ... and down when a line overflows.
    kUp.SetCursorPosition(2, 0);
    kUp.Insert(Str("x"));
    EXPECT_EQ(Lines(kUp), (std::vector<std::string>{"abx ", "c ", "defg"}));

    // Deleting the last character of the first line joins the next line when it fits.
    CGUIEditableText kJoin(&Narrow(), Str("abcd ef"), 0.0f, 0.0f, 55.0f, true);
    ASSERT_EQ(Lines(kJoin), (std::vector<std::string>{"abcd ", "ef"}));
    kJoin.RemoveString(2, 4);
    EXPECT_EQ(Lines(kJoin), (std::vector<std::string>{"ab ef"}));

    // Word wrap off: one list whose last entry is the sum of the lines' widths.
    CGUIEditableText kOff(&Narrow(), Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    kOff.SetWordWrap(false, 0.0f);
    EXPECT_EQ(kOff.GetWidthListQuantity(), 9u);
    EXPECT_EQ(kOff.GetWidthList().back(), 80.0f);
    EXPECT_TRUE(kOff.GetLines().IsEmpty());
    EXPECT_EQ(kOff.GetTextHeight(), 12.0f);

    // A smaller font: fewer lines, a smaller height.
    Fonts().SetAdvance(FNT_KEYBOARD, 5.0f);
    CGUIEditableText kFont(&Narrow(), Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    ASSERT_EQ(kFont.GetTextHeight(), 36.0f);
    kFont.SetFont(FNT_KEYBOARD);
    EXPECT_EQ(Lines(kFont), (std::vector<std::string>{"ab cd ", "ef"}));
    EXPECT_EQ(kFont.GetTextHeight(), 24.0f);
    EXPECT_EQ(kFont.GetWidthListQuantity(), 10u);
}

// Every constructor, a text ID and a font change lay a multi-line text out as the text element lays out
// the same text at the same width with the same font; a line feed stays in the text as the last
// character of the line it ends, and adds no width. The entries of a line are the widths of its
// paragraph from the line's start: a kerned pair across a line break counts as it does on a single
// line.
TEST_F(CEditableTextTest, ConstructedLinesAreTheTextElementsLines)
{
    Fonts().AddKerning('A', 'V', -2.0f);
    Fonts().AddKerning('V', 'A', -3.0f);
    Fonts().SetAdvance(FNT_KEYBOARD, 5.0f);
    std::string kLong;
    for (int i = 0; i < 40; ++i)
    {
        kLong += i % 3 == 0 ? "words " : "word ";
    }
    struct Case_t
    {
        std::string kText;
        Qe_Value vWidth;
    };
    const Case_t akCases[] = {
        {"abcd ef", 45.0f},       // a word that overflows by its space only keeps it: "abcd ", "ef"
        {"a bb ccc", 45.0f},      // the same behind a shorter word: "a bb ", "ccc"
        {"word  two", 45.0f},     // of two spaces the second begins the next line
        {" abc def", 45.0f},      // a leading space is no break
        {"ab cdef", 45.0f},       // the space stays, the second word moves on
        {"abcdefghij", 35.0f},    // one word: cut where it stops fitting
        {"AVAVAVA VAVAV", 35.0f}, // "AVA " follows a V that it is kerned with
        {"ab cd", 60.0f},         // fits
        {"", 45.0f},
        {kLong, 125.0f},          // a paragraph whose beginning the layout measures first
        {"ab\ncd ef", 45.0f},     // a line feed inside: "ab\n", "cd ", "ef"
        {"abcd ef\n\ngh", 45.0f}, // two: "abcd ", "ef\n", "\n", "gh"
        {"\nab", 45.0f},          // first: "\n", "ab"
        {"ab cd\n", 45.0f},       // last: "ab ", "cd\n", ""
        {"\n", 45.0f},
        {"AV\nAVAVA VA", 35.0f},  // no kerned pair across a line feed
        {kLong + "\n" + kLong, 125.0f},
    };
    const TextResource_t eID = static_cast<TextResource_t>(1);
    CGUILocalisationHandler& rkLocalisation = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    for (const Case_t& rkCase : akCases)
    {
        const Qe_String kString = Str(rkCase.kText);
        rkLocalisation.SetText(eID, kString, false);
        CGUIText kElement(nullptr, kString, 0.0f, 0.0f, false);
        kElement.SetTextWidth(rkCase.vWidth);
        kElement.SetTextHeight(FLT_MAX);
        kElement.AdaptText();
        // The text element's lines, each with the line feed that ends it.
        std::vector<std::string> akLines;
        size_t uiEnd = 0;
        for (const std::string& rkLine : Lines(kElement))
        {
            akLines.push_back(rkLine);
            uiEnd += rkLine.size();
            if (uiEnd < rkCase.kText.size() && rkCase.kText[uiEnd] == '\n')
            {
                akLines.back() += '\n';
                ++uiEnd;
            }
        }
        const auto Width = [this, &rkCase](size_t uiFrom, size_t uiTo)
        {
            const Qe_String kPart = Str(rkCase.kText.substr(uiFrom, uiTo - uiFrom));
            Qe_Value vWidth = 0.0f;
            Qe_Value vHeight = 0.0f;
            Gfx().RequiredSpace(&kPart, vWidth, vHeight);
            return vWidth;
        };
        std::vector<Qe_Value> avWidths;
        size_t uiParagraph = 0;
        size_t uiStart = 0;
        for (const std::string& rkLine : akLines)
        {
            avWidths.push_back(0.0f);
            for (size_t k = 1; k <= rkLine.size(); ++k)
            {
                avWidths.push_back(rkLine[k - 1] == '\n' ? avWidths.back()
                                                         : Width(uiParagraph, uiStart + k) - Width(uiParagraph, uiStart));
            }
            uiStart += rkLine.size();
            if (!rkLine.empty() && rkLine.back() == '\n')
            {
                uiParagraph = uiStart;
            }
        }
        // No containing object, so that no parent's width raises the wrap width.
        CGUIEditableText kFromString(nullptr, kString, 0.0f, 0.0f, rkCase.vWidth, true);
        CGUIEditableText kFromPointer(nullptr, &kString, 0.0f, 0.0f, rkCase.vWidth, true);
        CGUIEditableText kFromID(nullptr, eID, 0.0f, 0.0f, rkCase.vWidth, true);
        CGUIEditableText kIDSet(nullptr, Str("x"), 0.0f, 0.0f, rkCase.vWidth, true);
        kIDSet.SetTextID(eID);
        CGUIEditableText kFontBack(nullptr, kString, 0.0f, 0.0f, rkCase.vWidth, true);
        kFontBack.SetFont(FNT_KEYBOARD);
        kFontBack.SetFont(FNT_DEFAULT);
        for (CGUIEditableText* pkText : {&kFromString, &kFromPointer, &kFromID, &kIDSet, &kFontBack})
        {
            SCOPED_TRACE("'" + rkCase.kText + "' at " + std::to_string(rkCase.vWidth));
            EXPECT_EQ(Lines(*pkText), akLines);
            EXPECT_EQ(Widths(*pkText), avWidths);
            EXPECT_EQ(pkText->GetTextHeight(), 12.0f * static_cast<Qe_Value>(akLines.size()));
            CheckInvariants(*pkText, "constructed");
        }
    }

    // A font change lays the text out as construction does; an edit re-flows by the edits' rule, which
    // cuts before a space that does not fit.
    CGUIEditableText kText(nullptr, Str("abcd ef"), 0.0f, 0.0f, 45.0f, true);
    const std::vector<Qe_Value> avConstructed = Widths(kText);
    kText.SetFont(FNT_KEYBOARD);
    kText.SetFont(FNT_DEFAULT);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abcd ", "ef"}));
    EXPECT_EQ(Widths(kText), avConstructed);
    kText.SetIndexOfWidthList(kText.GetWidthListQuantity() - 1);
    kText.Insert(Str("x"));
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"abcd", " efx"}));
    CheckInvariants(kText, "edited");
}

TEST_F(CEditableTextTest, CursorAndSelectionDrawing)
{
    // Object at (100, 50): the text starts there.
    CGUIEditableText kText(&Object(), Str("abcde"), 0.0f, 0.0f, 100.0f, false);
    kText.SetSelectionColor(0xFF0000FFu);
    kText.SetIndexOfWidthList(2);
    const CGUIRect kCursor = kText.GetCursorAbsRect();
    EXPECT_EQ(kCursor.GetX1(), 120.0f);
    EXPECT_EQ(kCursor.GetY1(), 50.0f);
    EXPECT_EQ(kCursor.GetWidth(), 1.0f);
    EXPECT_EQ(kCursor.GetHeight(), 12.0f);

    Gfx().ResetInvalidation();
    kText.SetCursorVisible(true);
    ASSERT_EQ(Gfx().GetInvalidatedRectList().GetQuantity(), 1u);
    EXPECT_EQ((*Gfx().GetInvalidatedRectList().GetBegin()).GetX1(), kCursor.GetX1());
    EXPECT_EQ((*Gfx().GetInvalidatedRectList().GetBegin()).GetX2(), kCursor.GetX2());
    Gfx().ResetInvalidation();
    kText.SetCursorVisible(true);
    EXPECT_EQ(Gfx().GetInvalidatedRectList().GetQuantity(), 0u) << "no change, no damage";
    kText.ToggleCursor();
    EXPECT_FALSE(kText.IsCursorVisible());
    EXPECT_EQ(Gfx().GetInvalidatedRectList().GetQuantity(), 1u);
    kText.SetCursorVisible(true);
    Gfx().SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);

    kText.SetSelection(1, 3);
    Gfx().Clear();
    kText.PrintText();
    const auto akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 2u) << "the selection, then the cursor";
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{110.0f, 50.0f, 130.0f, 62.0f}));
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{120.0f, 50.0f, 121.0f, 62.0f}));

    // An empty text: the cursor at the start, one cursor width wide.
    CGUIEditableText kEmpty(&Object(), Str(""), 0.0f, 0.0f, 100.0f, false);
    EXPECT_EQ(kEmpty.GetCursorAbsRect().GetX1(), 100.0f);

    // Multi-line selection from the middle of line 0 to the middle of line 2: three rectangles.
    CGUIEditableText kMulti(&Narrow(), Str("ab cd ef"), 0.0f, 0.0f, 35.0f, true);
    kMulti.SetSelection(1, 10);
    Gfx().Clear();
    kMulti.DrawSelection();
    const auto akLines = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akLines.size(), 3u);
    EXPECT_EQ(akLines[0].m_avArgs, (std::vector<Qe_Value>{20.0f, 20.0f, 40.0f, 32.0f}));
    EXPECT_EQ(akLines[1].m_avArgs, (std::vector<Qe_Value>{10.0f, 32.0f, 40.0f, 44.0f}));
    EXPECT_EQ(akLines[2].m_avArgs, (std::vector<Qe_Value>{10.0f, 44.0f, 30.0f, 56.0f}));
    kMulti.SetSelection(5, 6);
    Gfx().Clear();
    kMulti.DrawSelection();
    EXPECT_EQ(Gfx().CallsNamed("FilledRect").size(), 1u) << "within one line";
}

// A line feed ends its line but is not shown: it is neither drawn nor measured, and typing or removing
// one breaks or joins the lines.
TEST_F(CEditableTextTest, ALineFeedIsNotShown)
{
    // Object at (10, 20); lines "ab\n", "cd ", "ef" (entries 0 10 20 20, 0 10 20 30, 0 10 20).
    CGUIEditableText kText(&Narrow(), Str("ab\ncd ef"), 0.0f, 0.0f, 45.0f, true);
    ASSERT_EQ(Lines(kText), (std::vector<std::string>{"ab\n", "cd ", "ef"}));
    Fonts().ClearDrawn();
    kText.PrintText();
    EXPECT_EQ(Fonts().DrawnTexts(), (std::vector<std::string>{"ab", "cd ", "ef"}));

    // A selection over the line feed: the text holds it, the drawing shows nothing for it.
    kText.SetSelection(1, 5);
    EXPECT_EQ(Utf8(kText.GetSelectedText()), "b\nc");
    Gfx().Clear();
    kText.DrawSelection();
    const auto akFills = Gfx().CallsNamed("FilledRect");
    ASSERT_EQ(akFills.size(), 2u);
    EXPECT_EQ(akFills[0].m_avArgs, (std::vector<Qe_Value>{20.0f, 20.0f, 30.0f, 32.0f}));
    EXPECT_EQ(akFills[1].m_avArgs, (std::vector<Qe_Value>{10.0f, 32.0f, 20.0f, 44.0f}));

    // Line feeds typed: one inside a paragraph, one at the end of the text, which ends with an empty line.
    kText.SetIndexOfWidthList(9);
    kText.Insert(Str("\n"));
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"ab\n", "cd e\n", "f"}));
    kText.SetIndexOfWidthList(kText.GetWidthListQuantity() - 1);
    kText.Insert(Str("\n"));
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"ab\n", "cd e\n", "f\n", ""}));
    EXPECT_EQ(kText.GetTextHeight(), 48.0f);
    // Removed again: the lines join.
    kText.RemoveString(11, 13);
    kText.RemoveString(8, 10);
    EXPECT_EQ(Utf8(*kText.GetText()), "ab\ncd ef");
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"ab\n", "cd ", "ef"}));

    // A password shows its masks only, on lines wrapped without line feeds.
    kText.SetPasswordMode(true);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"****", "****"}));
    EXPECT_EQ(Utf8(*kText.GetPassword()), "ab\ncd ef");
    kText.SetPasswordMode(false);
    EXPECT_EQ(Lines(kText), (std::vector<std::string>{"ab\n", "cd ", "ef"}));
}

// No position lies behind a line feed on its line: the end of the line is before the line feed, and the
// place behind it is the start of the next line, where the cursor stands after a line feed is typed.
TEST_F(CEditableTextTest, NoPositionLiesBehindALineFeed)
{
    // Object at (10, 20); lines "ab\n", "cd ", "ef" (entries 0 10 20 20, 0 10 20 30, 0 10 20).
    CGUIEditableText kText(&Narrow(), Str("ab\ncd ef"), 0.0f, 0.0f, 45.0f, true);
    kText.SetCursorPosition(99, 0);
    EXPECT_EQ(kText.GetCursorPosition(), Pos(2, 0));
    EXPECT_EQ(kText.LinePosToIndexOfWidthList(Pos(3, 0)), 2u);
    EXPECT_EQ(kText.GetCursorPosByCharIndex(3), Pos(0, 1));
    kText.SetIndexOfWidthList(3);
    EXPECT_EQ(kText.GetIndexOfWidthList(), 4u);
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), 10.0f);
    EXPECT_EQ(kText.GetCursorAbsRect().GetY1(), 32.0f);
    kText.SetSelection(3, 3);
    EXPECT_EQ(kText.GetSelStartIndexOfWidthList(), 4u);
    kText.ExtendSelection(99, 0);
    EXPECT_EQ(kText.GetSelStartIndexOfWidthList(), 2u);
    EXPECT_EQ(kText.GetSelEndIndexOfWidthList(), 4u);
    EXPECT_EQ(kText.GetBestCursorPosition(150.0f, 5.0f), Pos(2, 0)) << "right of a line: before its line feed";
    EXPECT_EQ(kText.GetBestCursorPosition(25.0f, 5.0f), Pos(2, 0));

    kText.SetCursorPosition(1, 2);
    kText.Insert(Str("\n"));
    EXPECT_EQ(kText.GetCursorPosition(), Pos(0, 2));
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), 10.0f);
    EXPECT_EQ(kText.GetCursorAbsRect().GetY1(), 44.0f);
    kText.SetIndexOfWidthList(kText.GetWidthListQuantity() - 1);
    kText.Insert(Str("\n"));
    EXPECT_EQ(kText.GetCursorPosition(), Pos(0, 3));
    // The line feed removed from behind: the cursor stands where it stood.
    kText.RemoveString(11, 13);
    EXPECT_EQ(kText.GetCursorPosition(), Pos(1, 2));
}
} // namespace
