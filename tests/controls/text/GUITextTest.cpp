/*
 * Tests what a CGUIText shows and keeps: literal versus localised content, BiDi conversion, fixed
 * and property-bound colours, font requests, which setters mark the layout stale, copying, and
 * reading and writing through scripted streams. SetUp extends the shared fixture with two font
 * resources and two localised texts, one of which contains a soft-hyphen mark. Log output is
 * captured with CTraceRecorder wherever a refused ID or a bad version is expected. The streaming
 * tests depend on a reader or writer being alive in the enclosing scope while ReadFromStream or
 * WriteToStream runs.
 */
#include "tests/controls/text/TextFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUILocalisationHandler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"

#include <functional>

namespace
{
const FontResource_t ceFontA = static_cast<FontResource_t>(1);
const FontResource_t ceFontB = static_cast<FontResource_t>(2);
const TextResource_t ceHello = static_cast<TextResource_t>(1);
const TextResource_t ceWorld = static_cast<TextResource_t>(2);

class CTextTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first so that the component manager and its resource manager exist
        // before fonts are registered.
        CTextFixture::SetUp();
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.RegisterFontResource("a.ttf", ceFontA, 10, CFntWrap::FNT_NORMAL, false);
        rkResources.RegisterFontResource("b.ttf", ceFontB, 14, CFntWrap::FNT_NORMAL, false);
        Localisation().SetText(ceHello, Str("Hello"), false);
        // This entry holds a soft-hyphen mark, so the mark-stripping and local-copy paths have
        // something to remove.
        Localisation().SetText(ceWorld, Str("Wo\\-rld"), false);
    }

    static CGUILocalisationHandler& Localisation()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
};

TEST_F(CTextTest, LiteralAndLocalisedContent)
{
    CGUIText kText(&Object(), Str("abc"), 0.0f, 0.0f, true);
    EXPECT_FALSE(kText.IsTextID());
    EXPECT_EQ(kText.GetTextID(), static_cast<TextResource_t>(-1));
    // A literal text has no table entry to copy, so creating a local copy is refused.
    EXPECT_FALSE(kText.CreateLocalTextCopy());

    kText.SetTextID(ceHello);
    EXPECT_TRUE(kText.IsTextID());
    EXPECT_EQ(Utf8(*kText.GetText()), "Hello");
    // Passing true acts as a language change, which texts bound to the ID pick up. The false calls
    // below only replace the table entry.
    Localisation().SetText(ceHello, Str("Hallo"), true);
    EXPECT_EQ(Utf8(*kText.GetText()), "Hallo") << "a language change reaches the text";

    kText.SetTextString(Str("xyz"));
    EXPECT_FALSE(kText.IsTextID());
    Localisation().SetText(ceHello, Str("Bonjour"), true);
    EXPECT_EQ(Utf8(*kText.GetText()), "xyz") << "a literal text no longer follows the handler";

    CGUIText kLocal(&Object(), ceWorld, 0.0f, 0.0f, true);
    // The local copy pins the current "Wo\-rld", so a table update without a language change is
    // not shown.
    EXPECT_TRUE(kLocal.CreateLocalTextCopy());
    Localisation().SetText(ceWorld, Str("Welt"), false);
    EXPECT_EQ(Utf8(*kLocal.GetText()), "Wo\\-rld") << "the local copy is shown";
    Localisation().SetText(ceWorld, Str("Wel\\-t"), true);
    EXPECT_EQ(Utf8(*kLocal.GetText()), "Wel\\-t") << "a language change drops the local copy";
    kLocal.AdaptText();
    // Single-line layout needs a mark-free string. It makes one as a local copy, so the table
    // entry keeps its marks.
    EXPECT_EQ(Utf8(*kLocal.GetText()), "Welt") << "a single-line layout strips the marks into a local copy";
    EXPECT_EQ(Utf8(*Localisation().GetText(ceWorld)), "Wel\\-t") << "the table keeps its text";
    kLocal.SetTextSingleLine(false);
    EXPECT_EQ(Utf8(*kLocal.GetText()), "Wel\\-t") << "switching to multi-line drops the copy";
}

TEST_F(CTextTest, RefusedTextIDsBecomeTheDummyText)
{
    // The recorder collects every log line written while it is in scope, which lets the test count
    // lines and search them.
    CTraceRecorder kLog;
    CGUIText kText(&Object(), static_cast<TextResource_t>(999), 0.0f, 0.0f, true);
    EXPECT_EQ(kText.GetTextID(), DUMMY_TEXT);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    // 999 is outside the localisation table, so the constructor falls back to DUMMY_TEXT and logs
    // one error line.
    EXPECT_NE(kLog.Lines()[0].find("ERROR: CGUIText::CGUIText: The text ID 999 is out of range. Using DUMMY_TEXT "
                                    "instead.\n"),
              std::string::npos);

    CGUIText kLiteral(&Object(), Str("abc"), 0.0f, 0.0f, true);
    kLiteral.SetTextID(static_cast<TextResource_t>(-1));
    EXPECT_EQ(kLiteral.GetTextID(), DUMMY_TEXT) << "-1 refused becomes a localised text with ID 0";
    ASSERT_EQ(kLog.Lines().size(), 2u);
    EXPECT_NE(kLog.Lines()[1].find("WARNING: CGUIText::SetTextID: Text ID -1 is not a valid ID. \n"), std::string::npos);
}

TEST_F(CTextTest, RightToLeftConversionOnlyWithTheSwitch)
{
    const Qe_String kArabic(reinterpret_cast<const Qe_UTF16*>(u"\u0628\u0628"));
    // kShaped is the expected converted form of kArabic, compared as whole strings.
    const Qe_String kShaped(reinterpret_cast<const Qe_UTF16*>(u"\uFE90\uFE91"));
    CGUIText kText(&Object(), kArabic, 0.0f, 0.0f, true);
    // With the BiDi switch off, the string is stored as given and the text is not marked
    // right-to-left.
    kText.SetTextString(kArabic);
    EXPECT_EQ(*kText.GetText(), kArabic);
    EXPECT_FALSE(kText.IsBidi());

    CGUIBiDiHelper::SetActive(true);
    kText.SetTextString(kArabic);
    EXPECT_EQ(*kText.GetText(), kShaped);
    EXPECT_TRUE(kText.IsBidi());
    CGUIText kCopy(kText);
    EXPECT_EQ(*kCopy.GetText(), kShaped) << "a converted string is not converted a second time";

    Localisation().SetText(ceHello, kArabic, false);
    CGUIText kLocal(&Object(), Str(""), 0.0f, 0.0f, true);
    // Setting an ID while the switch is on converts the table text into a local copy and leaves
    // the table entry unchanged.
    kLocal.SetTextID(ceHello);
    EXPECT_EQ(*kLocal.GetText(), kShaped) << "the converted string becomes the local copy";
    EXPECT_EQ(*Localisation().GetText(ceHello), kArabic);
    // The switch is global, so it is turned off again for the tests that follow.
    CGUIBiDiHelper::SetActive(false);
}

TEST_F(CTextTest, FixedAndPropertyBoundColours)
{
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFF010203u)));
    // The construction copies the default colour into all four states: standard, highlighted,
    // grayed out and pressed.
    CGUIText kText(&Object(), Str("abc"), 0.0f, 0.0f, true);
    Qe_UInt auiColors[4] = {};
    kText.GetTextColor(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    for (Qe_UInt uiColor : auiColors)
    {
        EXPECT_EQ(uiColor, 0xFF010203u) << "every colour starts as the default text colour";
    }
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFF0000FFu)));
    EXPECT_EQ(kText.GetTextColorStandard(), 0xFF010203u) << "the default is copied, not followed";

    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFF00FF00u)));
    kText.SetTextColor(0xFF111111u, 0xFF222222u, 0xFF333333u, 0xFF444444u);
    // Passing a global property instead of a colour value binds the pressed colour to that
    // property.
    kText.SetTextColorPressed(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR);
    EXPECT_EQ(kText.GetTextColorPressed(), 0xFF00FF00u);
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFF00FFFFu)));
    EXPECT_EQ(kText.GetTextColorPressed(), 0xFF00FFFFu) << "a bound colour follows its property";
    EXPECT_EQ(kText.GetTextColorGrayedOut(), 0xFF333333u);
    GlobalProperty_t aeProperties[4];
    // The GlobalProperty_t overload reports the bindings in the same order as the colours, so
    // index 3 is pressed.
    kText.GetTextColor(aeProperties[0], aeProperties[1], aeProperties[2], aeProperties[3]);
    EXPECT_EQ(aeProperties[3], GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR);

    CGUIText kCopy(kText);
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFFABCDEFu)));
    EXPECT_EQ(kCopy.GetTextColorPressed(), 0xFFABCDEFu) << "a copy follows the same property";
    EXPECT_EQ(kCopy.GetTextColorStandard(), 0xFF111111u);
}

TEST_F(CTextTest, ExactlyOneFontRequestIsHeld)
{
    {
        CGUIText kText(&Object(), Str("abc"), 0.0f, 0.0f, true);
        kText.SetFont(ceFontA);
        // Each entry is a request recorded by the fixture's font wrapper. Setting font 1 adds one
        // entry.
        EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1}));
        kText.SetFont(ceFontA);
        kText.SetFont(ceFontB);
        // Setting the same font again adds nothing. Switching to font 2 adds -101, which goes with
        // leaving font 1, and then 2.
        EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1, -101, 2}));
        {
            CGUIText kCopy(kText);
            CGUIText kAssigned(&Object(), Str("x"), 0.0f, 0.0f, true);
            kAssigned = kText;
            EXPECT_EQ(kAssigned.GetFont(), ceFontB);
        }
        EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1, -101, 2})) << "copies hold requests of their own";
        EXPECT_EQ(kText.GetFontSize(), 14u);
    }
    // Destroying the holder of font 2 adds -102.
    EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1, -101, 2, -102}));

    Fonts().m_akLoads.clear();
    {
        CGUIText kHolder(&Object(), Str("abc"), 0.0f, 0.0f, true);
        kHolder.SetFont(ceFontA);
        // A text without containing object holds no request, so it gives none back.
        CGUIText* pkOrphan = new CGUIText(nullptr, Str("abc"), 0.0f, 0.0f, true);
        delete pkOrphan;
        EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1}));
    }
}

struct StaleCase
{
    const char* pcName;
    // fnChange applies one change to a freshly laid-out single-line text, and bStale is the
    // expected IsLayoutStale afterwards.
    std::function<void(CGUIText&)> fnChange;
    bool bStale;
};

TEST_F(CTextTest, WhichChangesMarkTheLayoutStale)
{
    // Setting the same string still marks the layout stale, but the same width does not. 201 is
    // the width a text at offset 0 already has from the object, the same box seen as W = 191 at
    // offset 10.
    const StaleCase akCases[] = {
        {"same string", [](CGUIText& r) { r.SetTextString(Qe_String("abc")); }, true},
        {"text ID", [](CGUIText& r) { r.SetTextID(ceHello); }, true},
        {"font", [](CGUIText& r) { r.SetFont(ceFontA); }, true},
        {"font spacing", [](CGUIText& r) { r.SetFontSpacing(1.0f); }, true},
        {"line spacing", [](CGUIText& r) { r.SetLineSpacing(2.0f); }, true},
        {"width", [](CGUIText& r) { r.SetTextWidth(50.0f); }, true},
        {"height of a single line", [](CGUIText& r) { r.SetTextHeight(50.0f); }, false},
        {"single-line mode", [](CGUIText& r) { r.SetTextSingleLine(false); }, true},
        {"auto-size", [](CGUIText& r) { r.SetAutoSize(true); }, true},
        {"rotation", [](CGUIText& r) { r.SetRotation(CGUICommonEnums::RO_90); }, true},
        {"colour", [](CGUIText& r) { r.SetTextColorStandard(0xFF123456u); }, false},
        {"alignment", [](CGUIText& r) { r.SetAligned(CGUIText::V_BOTTOM, CGUIText::H_RIGHT); }, false},
        {"position", [](CGUIText& r) { r.SetRelRect(CGUIRect(3.0f, 4.0f, 3.0f + 201.0f, 4.0f + 100.0f)); }, false},
        {"adjustment", [](CGUIText& r) { r.SetAdjustment(1.0f, 1.0f); }, false},
        {"same width", [](CGUIText& r) { r.SetTextWidth(201.0f); }, false},
    };
    for (const StaleCase& rkCase : akCases)
    {
        CGUIText kText(&Object(), Str("abc"), 0.0f, 0.0f, true);
        kText.AdaptText();
        ASSERT_FALSE(kText.IsLayoutStale());
        rkCase.fnChange(kText);
        EXPECT_EQ(kText.IsLayoutStale(), rkCase.bStale) << rkCase.pcName;
    }

    // A multi-line text built from an ID. Here, unlike the single-line rows, a height change
    // matters.
    CGUIText kMulti(&Object(), ceHello, 0.0f, 0.0f, false);
    kMulti.AdaptText();
    kMulti.SetTextID(ceHello);
    EXPECT_FALSE(kMulti.IsLayoutStale()) << "the same ID changes nothing";
    kMulti.SetTextHeight(20.0f);
    EXPECT_TRUE(kMulti.IsLayoutStale()) << "the height of a multi-line text";

    CGUIText kOrphan(nullptr, Str("abc"), 0.0f, 0.0f, true);
    // Without a containing object, auto-size has nothing to follow, and the width setter leaves
    // the width at 0.
    kOrphan.SetAutoSize(true);
    kOrphan.SetTextWidth(50.0f);
    kOrphan.SetTextHeight(50.0f);
    EXPECT_EQ(kOrphan.GetTextWidth(), 0.0f) << "auto-size without containing object changes nothing";
    CGUIText kAuto(&Object(), Str("abc"), 1.0f, 2.0f, true);
    kAuto.SetAutoSize(true);
    kAuto.SetTextWidth(5.0f);
    // At x offset 1 the object width of 201 gives 200, and the width of 5 that was passed is
    // ignored.
    EXPECT_EQ(kAuto.GetTextWidth(), 200.0f) << "auto-size follows the object";
}

TEST_F(CTextTest, CopyAndAssignment)
{
    CGUIText kText(&Object(), Str("abc def"), 3.0f, 4.0f, false);
    kText.SetAligned(CGUIText::V_CENTERED, CGUIText::H_RIGHT);
    kText.SetRotation(CGUICommonEnums::RO_270);
    kText.SetLineSpacing(1.5f);
    kText.SetSpecificClipRect(CGUIRect(0.0f, 0.0f, 5.0f, 5.0f));
    kText.SetTextWidth(40.0f);
    kText.AdaptText();

    // Clone copies the settings but not the containing object, the line list or the specific clip
    // rectangle.
    CGUIText* pkClone = kText.Clone();
    EXPECT_EQ(pkClone->GetContainingObject(), nullptr) << "a copy belongs to nobody";
    EXPECT_EQ(Utf8(*pkClone->GetText()), "abc def");
    EXPECT_EQ(pkClone->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(pkClone->GetHorAlign(), CGUIText::H_RIGHT);
    EXPECT_EQ(pkClone->GetRotation(), CGUICommonEnums::RO_270);
    EXPECT_EQ(pkClone->GetLineSpacing(), 1.5f);
    EXPECT_EQ(pkClone->GetRelXPos(), 3.0f);
    EXPECT_EQ(pkClone->GetTextWidth(), 40.0f);
    EXPECT_TRUE(pkClone->GetLines().IsEmpty()) << "the line list is not copied";
    EXPECT_EQ(pkClone->GetSpecificClipRect().GetWidth(), 0.0f);
    pkClone->PrintText();
    EXPECT_TRUE(Fonts().Drawn().empty()) << "no printing without containing object";
    pkClone->SetContainingObject(&Object());
    pkClone->PrintText();
    EXPECT_FALSE(Fonts().Drawn().empty());
    // Clone returns a heap object that the caller deletes.
    delete pkClone;

    CGUIText kLocal(&Object(), ceHello, 0.0f, 0.0f, true);
    CGUIText kAssigned(&Object(), Str("x"), 0.0f, 0.0f, true);
    // Assignment keeps the source's text ID, so the target follows later language changes.
    kAssigned = kLocal;
    EXPECT_TRUE(kAssigned.IsTextID());
    Localisation().SetText(ceHello, Str("Servus"), true);
    EXPECT_EQ(Utf8(*kAssigned.GetText()), "Servus") << "the assigned text follows the language";
}

// Builds, in read order, the items that ReadFromStream expects for one class version. Colours are
// a ColorValue_t from version 5, hex values before that, and property IDs at indexes 0 and 2 in
// version 4, where a flags value of 5 precedes them. LineSpacing appears from version 4, AutoSize
// from 6 and Rotation from 7. A Text item follows only when the text ID is -1.
Script_t TextScript(Qe_Int iVersion, Qe_Int iTextID)
{
    Script_t kScript{ScriptItem::Int("ClassVersion", iVersion)};
    if (iVersion == 4)
    {
        kScript.push_back(ScriptItem::Int("ColorPropertyFlags", 5));
    }
    const char* apcTags[] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"};
    for (int i = 0; i < 4; ++i)
    {
        if (iVersion >= 5)
        {
            ColorValue_t kColor;
            kColor.eType = CT_COLOR;
            kColor.uiColor = 0xFF000010u + static_cast<Qe_UInt>(i);
            kScript.push_back(ScriptItem::Color(apcTags[i], kColor));
        }
        else if (iVersion == 4 && (i == 0 || i == 2))
        {
            kScript.push_back(ScriptItem::Int(apcTags[i], GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR));
        }
        else
        {
            kScript.push_back(ScriptItem::Hex(apcTags[i], 0xFF000010u + static_cast<Qe_UInt>(i)));
        }
    }
    kScript.push_back(ScriptItem::Int("TextFontID", ceFontA));
    kScript.push_back(ScriptItem::Float("TextFontSpacing", 0.5f));
    if (iVersion >= 4)
    {
        kScript.push_back(ScriptItem::Float("LineSpacing", 2.0f));
    }
    kScript.push_back(ScriptItem::Bool("SingleLine", false));
    kScript.push_back(ScriptItem::Int("VerticalAlignment", 2));
    kScript.push_back(ScriptItem::Int("HorizontalAlignment", 1));
    kScript.push_back(ScriptItem::Float("TextXPos", 1.0f));
    kScript.push_back(ScriptItem::Float("TextYPos", 2.0f));
    kScript.push_back(ScriptItem::Float("TextWidth", 30.0f));
    kScript.push_back(ScriptItem::Float("TextHeight", 40.0f));
    if (iVersion >= 6)
    {
        kScript.push_back(ScriptItem::Bool("AutoSize", true));
    }
    if (iVersion >= 7)
    {
        // Rotation 3 is read back as RO_270, vertical alignment 2 as V_BOTTOM and horizontal
        // alignment 1 as H_CENTERED.
        kScript.push_back(ScriptItem::UInt("Rotation", 3));
    }
    kScript.push_back(ScriptItem::Int("TextID", iTextID));
    if (iTextID == -1)
    {
        kScript.push_back(ScriptItem::String("Text", Qe_String("ab\\-c")));
    }
    return kScript;
}

TEST_F(CTextTest, StreamVersionsTwoToSevenAreReadAndSevenWritten)
{
    // The version 4 script binds two colours to this property, so they read back as 0xFF00FF00.
    Properties().SetGlobalProperty(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, CGUIValue(static_cast<Qe_UInt>(0xFF00FF00u)));
    for (Qe_Int iVersion = 2; iVersion <= 7; ++iVersion)
    {
        CGUIText kText(nullptr, Str(""), 0.0f, 0.0f, true);
        {
            // The reader feeds ReadFromStream while it is in scope, and AtEnd confirms that every
            // scripted item was consumed.
            CScriptedStreamReader kReader(TextScript(iVersion, -1));
            kText.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
        }
        EXPECT_EQ(Utf8(*kText.GetText()), "ab\\-c");
        EXPECT_EQ(kText.GetFont(), ceFontA);
        EXPECT_EQ(kText.GetFontSpacing(), 0.5f);
        // Versions without a LineSpacing item keep the default spacing of 1.
        EXPECT_EQ(kText.GetLineSpacing(), iVersion >= 4 ? 2.0f : 1.0f) << iVersion;
        EXPECT_EQ(kText.GetAutoSize(), iVersion >= 6) << iVersion;
        EXPECT_EQ(kText.GetRotation(), iVersion >= 7 ? CGUICommonEnums::RO_270 : CGUICommonEnums::RO_0);
        EXPECT_EQ(kText.GetVerAlign(), CGUIText::V_BOTTOM);
        EXPECT_EQ(kText.GetHorAlign(), CGUIText::H_CENTERED);
        EXPECT_EQ(kText.GetTextHeight(), 40.0f);
        EXPECT_EQ(kText.GetTextColorStandard(), iVersion == 4 ? 0xFF00FF00u : 0xFF000010u) << iVersion;
        EXPECT_EQ(kText.GetTextColorHighlighted(), 0xFF000011u) << iVersion;
        EXPECT_EQ(kText.GetTextColorGrayedOut(), iVersion == 4 ? 0xFF00FF00u : 0xFF000012u) << iVersion;
        EXPECT_TRUE(kText.IsLayoutStale());
    }
    EXPECT_EQ(Fonts().m_akLoads, (std::vector<Qe_Int>{1, -101, 1, -101, 1, -101, 1, -101, 1, -101, 1, -101}))
        << "each streamed text holds one request";

    // Versions outside 2..7 throw. The recorder keeps the accompanying log output out of the test
    // log.
    for (Qe_Int iVersion : {1, 8})
    {
        CGUIText kText(nullptr, Str(""), 0.0f, 0.0f, true);
        CScriptedStreamReader kReader(TextScript(iVersion, -1));
        CTraceRecorder kLog;
        EXPECT_THROW(kText.ReadFromStream(), CGUIStreamingException) << iVersion;
    }

    // Written: version 7 with every field, the single-line text with its marks put back.
    CGUIText kText(&Object(), Str("ab\\-c"), 1.0f, 2.0f, true);
    kText.AdaptText();
    CScriptedStreamWriter kWriter;
    // The argument true adds the header items: a comment, the type ID and the version.
    kText.WriteToStream(true);
    const Script_t& rkScript = kWriter.GetScript();
    ASSERT_GE(rkScript.size(), 4u);
    EXPECT_EQ(rkScript.front(), ScriptItem::Comment("StandardText"));
    // The header identifies the text type as -2.
    EXPECT_EQ(rkScript[1], ScriptItem::Int("TextTypeID", -2));
    EXPECT_EQ(rkScript[2], ScriptItem::Int("ClassVersion", 7));
    EXPECT_EQ(rkScript.back(), ScriptItem::Comment("/StandardText"));
    EXPECT_EQ(rkScript[rkScript.size() - 2], ScriptItem::String("Text", Qe_String("ab\\-c")));

    // What is written reads back.
    CGUIText kRead(nullptr, Str(""), 0.0f, 0.0f, true);
    // The body starts at ClassVersion and drops the closing comment, which matches what
    // ReadFromStream reads.
    Script_t kBody(rkScript.begin() + 2, rkScript.end() - 1);
    CScriptedStreamReader kReader(kBody);
    kRead.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(Utf8(*kRead.GetText()), "ab\\-c");
    EXPECT_EQ(kRead.GetRelYPos(), 2.0f);

    CTraceRecorder kLog;
    CGUIText kBadID(nullptr, Str(""), 0.0f, 0.0f, true);
    // ID 500 is outside the table, so reading falls back to DUMMY_TEXT and logs the error line
    // checked below.
    CScriptedStreamReader kBadReader(TextScript(7, 500));
    kBadID.ReadFromStream();
    EXPECT_EQ(kBadID.GetTextID(), DUMMY_TEXT);
    ASSERT_FALSE(kLog.Lines().empty());
    EXPECT_NE(kLog.Lines()[0].find("ERROR: CGUIText::ReadFromStream: Encountered invalid text ID 500.\n"),
              std::string::npos);
}

TEST_F(CTextTest, LocalisedTextStreamsItsID)
{
    CGUIText kText(&Object(), ceHello, 0.0f, 0.0f, true);
    CScriptedStreamWriter kWriter;
    // Without the header the script starts at ClassVersion. A localised text ends with its TextID
    // and writes no Text item.
    kText.WriteToStream(false);
    const Script_t& rkScript = kWriter.GetScript();
    EXPECT_EQ(rkScript.front(), ScriptItem::Int("ClassVersion", 7));
    EXPECT_EQ(rkScript.back(), ScriptItem::Int("TextID", ceHello));
}
} // namespace
