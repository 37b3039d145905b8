/*
 * Tests the localisation handler, reached through the component manager, and CGUILocalisationTable
 * used directly. Areas covered: loading language files (byte-order mark, line endings, "\n"
 * escapes, suffix rules), fragments filling placeholders, dynamic text IDs, observer
 * notifications, DeInit/Init, and writing files back. The fixture deletes the handler before and
 * after each test, so every test starts with a fresh table, and it counts the handler's
 * notifications with an observer. Get turns a text ID into a std::string through Text, which shows
 * a null text as "<null>". Files written through WriteFile are removed at the end.
 */
#include "tests/core/TraceRecorder.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIObserver.h"
#include "resources/GUIResourceFileHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Lines_t;

// UTF-8 byte-order mark. Files are written with it unless a test checks the warning for its
// absence.
const std::string ckBOM = "\xEF\xBB\xBF";

class CCountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification() override { ++m_uiCalls; }
    unsigned m_uiCalls = 0;
};

TextResource_t Txt(Qe_Int iID)
{
    return static_cast<TextResource_t>(iID);
}

std::string Text(const Qe_String* pkText)
{
    if (pkText == nullptr)
    {
        return "<null>";
    }
    // The UTF-8 copy is allocated by ToUTF8_Alloc and released with delete[]. A null copy reads as
    // an empty string.
    Qe_UTF8* pubText = pkText->ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

class CGUILocalisationHandlerTest : public ::testing::Test
{
protected:
    CGUILocalisationHandlerTest()
    {
        // A handler left by an earlier test is deleted, so the Handler() call below gets one with
        // a fresh table.
        CGUILocalisationHandler::DeleteInstance();
        Handler().AddObserver(&m_kObserver);
    }
    ~CGUILocalisationHandlerTest() override
    {
        // The handler is deleted here in the body, before the observer member is destroyed.
        CGUILocalisationHandler::DeleteInstance();
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    static CGUILocalisationHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    static std::string Get(Qe_Int iID) { return Text(Handler().GetText(Txt(iID))); }

    // A language file in the test output folder; its path without the folder is the name to load.
    std::string WriteFile(const std::string& kName, const std::string& kBytes)
    {
        // kName may include a subfolder, which must already exist.
        const std::string kPath = Dir() + kName;
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << kBytes;
        m_akFiles.push_back(kPath);
        return kPath;
    }
    static std::string Dir() { return std::string(SKYLET_TEST_OUTPUT_DIR) + "/"; }

    CCountingObserver m_kObserver;
    CTraceRecorder m_kLog;
    std::vector<std::string> m_akFiles;
};

TEST_F(CGUILocalisationHandlerTest, FreshTableHasTheEmptyDummyText)
{
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), cuiNOFTextResources);
    EXPECT_EQ(Get(0), "");
    EXPECT_EQ(Get(5), "");
    EXPECT_EQ(Get(-1), "");
    // IDs outside the table still read as "" instead of throwing. 31 is the highest valid ID of a
    // fresh table.
    EXPECT_EQ(Get(32), "");
    EXPECT_TRUE(Handler().IsValidID(Txt(31)));
    EXPECT_FALSE(Handler().IsValidID(Txt(32)));
    EXPECT_FALSE(Handler().IsValidID(Txt(-1)));
}

TEST_F(CGUILocalisationHandlerTest, LineFormsReadTheSameTexts)
{
    struct Case_t
    {
        const char* pcName;
        std::string kBytes;
        bool bWarning;
    };
    const Case_t akCases[] = {
        {"lf", ckBOM + "Latte\n\na\\nb\n", false},
        {"crlf", ckBOM + "Latte\r\n\r\na\\nb\r\n", false},
        {"open", ckBOM + "Latte\n\r\na\\nb", false},
        {"nobom", "Latte\n\na\\nb\r\n", true},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUILocalisationHandler::DeleteInstance();
        m_kLog.Clear();
        WriteFile(std::string(rkCase.pcName) + ".lng", rkCase.kBytes);
        // The name is given without ".lng", so the suffix is added, while the stored file name
        // stays as given.
        Handler().LoadLocalisationFile((Dir() + rkCase.pcName).c_str());
        EXPECT_EQ(Get(1), "Latte") << rkCase.pcName;
        EXPECT_EQ(Get(2), "") << rkCase.pcName;
        EXPECT_EQ(Get(3), "a\nb") << rkCase.pcName;
        EXPECT_EQ(Handler().GetLocalisationFilename(), Qe_String((Dir() + rkCase.pcName).c_str()));
        EXPECT_EQ(m_kLog.Count("WARNING: CGUILocalisationTable::LoadLocalisationFile: Language file does not "
                               "contain a UTF-8 byte-order mark.\n"),
                  rkCase.bWarning ? 1u : 0u)
            << rkCase.pcName;
    }
}

TEST_F(CGUILocalisationHandlerTest, CarriageReturnInsideALineBelongsToTheText)
{
    // Only a carriage return directly before the line feed ends the line: "a\rb" keeps its inner
    // one, and "c\r\r\n" keeps one.
    WriteFile("cr.lng", ckBOM + "a\rb\r\nc\r\r\n");
    Handler().LoadLocalisationFile((Dir() + "cr").c_str());
    EXPECT_EQ(Get(1), "a\rb");
    EXPECT_EQ(Get(2), "c\r");
}

// Only the file name, the last component of the path, decides: a dot in a folder's name is no suffix,
// and neither is a leading "./".
TEST_F(CGUILocalisationHandlerTest, NamesWhoseFileNameHasNoDotGetTheLanguageSuffix)
{
    std::filesystem::create_directories(Dir() + "lang 2.1");
    WriteFile("de.lng", ckBOM + "Kaffee\n");
    WriteFile("de.txt", ckBOM + "Tee\n");
    // A file named exactly "de" holds other text; the cases below show that the bare name "de"
    // loads de.lng instead.
    WriteFile("de", ckBOM + "Wasser\n");
    WriteFile("lang 2.1/fr.lng", ckBOM + "Caf\xC3\xA9\n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    struct Case_t
    {
        std::string kName;
        bool bInOutputFolder; // relative to the output folder (as the resource path prefix)
        const char* pcText;
    };
    const Case_t akCases[] = {
        {Dir() + "de", false, "Kaffee"}, // the output folder's own name holds a dot
        {Dir() + "de.txt", false, "Tee"},
        {"de", true, "Kaffee"},
        {"./de", true, "Kaffee"},
        {"lang 2.1/fr", true, "Caf\xC3\xA9"},
        {"de.txt", true, "Tee"},
    };
    for (const Case_t& rkCase : akCases)
    {
        m_kLog.Clear();
        // Relative names are resolved against the resource path prefix, set per case.
        rkFiles.SetResourcePathPrefix(rkCase.bInOutputFolder ? Dir().c_str() : "");
        // Reset before each load, so a load that read nothing would show "before".
        Handler().SetText(Txt(1), "before", false);
        Handler().LoadLocalisationFile(Qe_String(rkCase.kName.c_str(), 0, Qe_String::eUTF8));
        EXPECT_EQ(Get(1), rkCase.pcText) << rkCase.kName;
        EXPECT_EQ(Handler().GetLocalisationFilename(), Qe_String(rkCase.kName.c_str(), 0, Qe_String::eUTF8))
            << rkCase.kName;
        EXPECT_EQ(m_kLog.Count("ERROR: "), 0u) << rkCase.kName;
    }
    rkFiles.SetResourcePathPrefix("");
}

// After DeInit the handler has no table until Init: it changes nothing, tells nobody and answers as
// an empty table would.
TEST_F(CGUILocalisationHandlerTest, WithoutItsTableTheHandlerChangesNothingAndTellsNobody)
{
    Handler().SetText(Txt(1), "kept", false);
    Handler().DeInit();
    const std::string kPath = Dir() + "never.lng";
    std::remove(kPath.c_str());
    // Without a table, none of these calls throws or notifies.
    Handler().SetText(Txt(1), "x", true);
    Handler().SetTextFragment(Txt(1), 0, "y", true);
    Handler().RegisterTextFragments(Txt(1), 2);
    Handler().UnregisterTextFragments(Txt(1));
    EXPECT_EQ(Handler().AddDynamicText("z"), DUMMY_TEXT);
    Handler().FreeDynamicText(Txt(32));
    EXPECT_FALSE(Handler().SetNOFLocalisationTexts(40));
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 0u);
    EXPECT_FALSE(Handler().IsValidID(Txt(1)));
    // Writing fails and creates no file.
    EXPECT_FALSE(Handler().WriteLocalisationFile(kPath.c_str()));
    EXPECT_FALSE(std::ifstream(kPath).good());
    EXPECT_EQ(Get(1), "");
    EXPECT_EQ(m_kObserver.m_uiCalls, 0u);

    // Init brings back a table of the standard size, and notifications resume.
    Handler().Init();
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), cuiNOFTextResources);
    Handler().SetText(Txt(1), "back", true);
    EXPECT_EQ(Get(1), "back");
    EXPECT_EQ(m_kObserver.m_uiCalls, 1u);
}

TEST_F(CGUILocalisationHandlerTest, LoadCountsLinesAndGrowsByTen)
{
    std::string kBytes = ckBOM;
    for (int i = 1; i <= 40; ++i)
    {
        kBytes += "T" + std::to_string(i) + "\n";
    }
    WriteFile("forty.lng", kBytes);
    Handler().LoadLocalisationFile((Dir() + "forty.lng").c_str());
    // ID 40 needs 41 entries. The table grows in steps of ten past the 32 IDs of a fresh table,
    // reaching 42.
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 42u);
    EXPECT_EQ(Get(40), "T40");
    EXPECT_EQ(m_kObserver.m_uiCalls, 1u);

    // A shorter file after a longer one leaves the higher IDs in place.
    WriteFile("three.lng", ckBOM + "a\nb\nc\n");
    Handler().LoadLocalisationFile((Dir() + "three.lng").c_str());
    EXPECT_EQ(Get(1), "a");
    EXPECT_EQ(Get(4), "T4");
    EXPECT_EQ(Get(40), "T40");
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 42u);
}

TEST_F(CGUILocalisationHandlerTest, ReadCountIsTheNumberOfLines)
{
    CGUILocalisationTable kTable;
    WriteFile("t.lng", ckBOM + "word\n\na\\nb\n");
    kTable.LoadLocalisationFile((Dir() + "t.lng").c_str());
    // Three lines, the empty middle one included.
    EXPECT_EQ(kTable.GetNOFReadTextResources(), 3u);
    // An empty file reads no line.
    WriteFile("empty.lng", "");
    // An empty file reads no line and leaves the earlier texts in place.
    kTable.LoadLocalisationFile((Dir() + "empty.lng").c_str());
    EXPECT_EQ(kTable.GetNOFReadTextResources(), 0u);
    EXPECT_EQ(Text(kTable.GetText(Txt(1))), "word");
}

TEST_F(CGUILocalisationHandlerTest, MissingFileKeepsTheTextsAndTellsTheObserversOnce)
{
    WriteFile("en.lng", ckBOM + "Coffee\n");
    Handler().LoadLocalisationFile((Dir() + "en.lng").c_str());
    m_kObserver.m_uiCalls = 0;
    m_kLog.Clear();
    // The handler catches the table's failure. It still notifies once and logs the error, keeping
    // the texts and the file name of en.lng.
    Handler().LoadLocalisationFile((Dir() + "xx.lng").c_str());
    EXPECT_EQ(m_kObserver.m_uiCalls, 1u);
    EXPECT_EQ(m_kLog.CountFrom("GUILocalisationTable",
                               "ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '" +
                                   Dir() + "xx.lng'.\n"),
              1u);
    // The language in use stays on the screen.
    EXPECT_EQ(Get(1), "Coffee");
    EXPECT_EQ(Handler().GetLocalisationFilename(), Qe_String((Dir() + "en.lng").c_str()));
    // The table itself reports the failure.
    CGUILocalisationTable kTable;
    EXPECT_THROW(kTable.LoadLocalisationFile((Dir() + "xx.lng").c_str()), CGUIException);
}

TEST_F(CGUILocalisationHandlerTest, FragmentsFillTheirPlaceholders)
{
    Handler().SetText(Txt(5), "{1} cups for {2} {1}", false);
    // Two fragments: fragment 0 fills "{1}", fragment 1 fills "{2}".
    Handler().RegisterTextFragments(Txt(5), 2);
    EXPECT_EQ(Get(5), "{1} cups for {2} {1}");
    // Only the first "{1}" is replaced; the second stays.
    Handler().SetTextFragment(Txt(5), 0, "3", false);
    EXPECT_EQ(Get(5), "3 cups for {2} {1}");
    // Only calls passing true notify, so there is exactly one notification.
    Handler().SetTextFragment(Txt(5), 1, "7", true);
    EXPECT_EQ(Get(5), "3 cups for 7 {1}");
    EXPECT_EQ(m_kObserver.m_uiCalls, 1u);

    // A fragment may hold the placeholder of a later one.
    Handler().SetText(Txt(6), "x{1}", false);
    Handler().RegisterTextFragments(Txt(6), 2);
    // Fragment 0 inserts "{2}", which fragment 1 then fills, giving "x[y]".
    Handler().SetTextFragment(Txt(6), 0, "[{2}]", false);
    Handler().SetTextFragment(Txt(6), 1, "y", false);
    EXPECT_EQ(Get(6), "x[y]");

    // Registered twice, unregistered twice, bad indices.
    m_kLog.Clear();
    // The second register and the second unregister only log. The single unregister in between
    // drops the fragments, so the text reads raw again.
    Handler().RegisterTextFragments(Txt(6), 1);
    Handler().UnregisterTextFragments(Txt(6));
    Handler().UnregisterTextFragments(Txt(6));
    EXPECT_EQ(m_kLog.Count("TextFragments already registered for text ID 6.\n"), 1u);
    EXPECT_EQ(m_kLog.Count("UnregisterTextFragment: No TextFragments registered for text ID 6.\n"), 1u);
    EXPECT_EQ(Get(6), "x{1}");
    // The calls that throw: ID 6 no longer has fragments, index 2 lies beyond text 5's two
    // fragments, and IDs 32 and -1 are outside the table.
    EXPECT_THROW(Handler().SetTextFragment(Txt(6), 0, "z", false), CGUIException);
    EXPECT_THROW(Handler().SetTextFragment(Txt(5), 2, "z", false), CGUIException);
    EXPECT_THROW(Handler().SetTextFragment(Txt(32), 0, "z", false), CGUIException);
    EXPECT_THROW(Handler().RegisterTextFragments(Txt(-1), 1), CGUIException);
    EXPECT_THROW(Handler().UnregisterTextFragments(Txt(32)), CGUIException);
}

TEST_F(CGUILocalisationHandlerTest, SetTextTurnsBackslashNIntoLineBreaks)
{
    // SetText turns the two characters backslash and n into a line break.
    Handler().SetText(Txt(2), "a\\nb", true);
    EXPECT_EQ(Get(2), "a\nb");
    EXPECT_EQ(m_kObserver.m_uiCalls, 1u);
    EXPECT_THROW(Handler().SetText(Txt(32), "x", false), CGUIException);
    EXPECT_EQ(m_kLog.Count("CGUILocalisationTable::SetText: Invalid text ID 32.\n"), 1u);
}

TEST_F(CGUILocalisationHandlerTest, DynamicTextsReuseFreedIDs)
{
    // The first dynamic text takes ID 32, just past the static IDs, and the table grows to 42.
    EXPECT_EQ(Handler().AddDynamicText("a\\nb"), Txt(32));
    EXPECT_EQ(Handler().GetNOFLocalisationTexts(), 42u);
    // Unlike SetText, AddDynamicText keeps "\n" literally.
    EXPECT_EQ(Get(32), "a\\nb");
    EXPECT_EQ(Handler().AddDynamicText("c"), Txt(33));
    // A freed ID reads "" and is handed out again before a new one.
    Handler().FreeDynamicText(Txt(32));
    EXPECT_EQ(Get(32), "");
    EXPECT_EQ(Handler().AddDynamicText("d"), Txt(32));
    // 42 is beyond the table, so freeing it throws.
    EXPECT_THROW(Handler().FreeDynamicText(Txt(42)), CGUIException);

    // Language lines beyond the static IDs overwrite dynamic texts.
    std::string kBytes = ckBOM;
    // 33 lines also cover ID 33, which holds the dynamic text "c", and overwrite it.
    for (int i = 1; i <= 33; ++i)
    {
        kBytes += "L" + std::to_string(i) + "\n";
    }
    WriteFile("long.lng", kBytes);
    Handler().LoadLocalisationFile((Dir() + "long.lng").c_str());
    EXPECT_EQ(Get(33), "L33");
}

TEST_F(CGUILocalisationHandlerTest, WrittenFileReloadsToTheSameIDs)
{
    Handler().SetText(Txt(1), "Espresso", false);
    Handler().SetText(Txt(2), "gone", false);
    Handler().SetText(Txt(3), "two\\nlines", false);
    Handler().SetText(Txt(4),
                      Qe_String("Stra\xC3\x9F"
                                "e",
                                0, Qe_String::eUTF8),
                      false);
    // Freeing static ID 2 empties it, so it is written as an empty line.
    Handler().FreeDynamicText(Txt(2));
    const std::string kPath = Dir() + "written.lng";
    m_akFiles.push_back(kPath);
    EXPECT_TRUE(Handler().WriteLocalisationFile(kPath.c_str()));

    std::ifstream kIn(kPath, std::ios::binary);
    const std::string kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    // The file holds the BOM and then IDs 1 to 4, each ending in CRLF. ID 0 is not written, line
    // breaks stay as "\n" escapes, and the UTF-8 bytes are written unchanged.
    EXPECT_EQ(kBytes, ckBOM + "Espresso\r\n\r\ntwo\\nlines\r\nStra\xC3\x9F"
                              "e\r\n");

    CGUILocalisationHandler::DeleteInstance();
    // The reloaded file gives the same texts at the same IDs, with the escape turned back into a
    // line break.
    Handler().LoadLocalisationFile(kPath.c_str());
    EXPECT_EQ(Get(1), "Espresso");
    EXPECT_EQ(Get(2), "");
    EXPECT_EQ(Get(3), "two\nlines");
    EXPECT_EQ(Get(4), "Stra\xC3\x9F"
                      "e");

    m_kLog.Clear();
    // A missing folder throws, and two lines are logged: the failure to open and the failure to
    // write.
    EXPECT_THROW(Handler().WriteLocalisationFile((Dir() + "no/such/dir/x.lng").c_str()), CGUIException);
    EXPECT_EQ(m_kLog.Count("CGUILocalisationTable::WriteLocalisationFile: Could not open file '"), 1u);
    EXPECT_EQ(
        m_kLog.Count("CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '"),
        1u);
}
} // namespace
