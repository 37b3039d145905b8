/*
 * Tests the factory manager's dialog loading, reached through the component manager. A fixture
 * builds small object trees and writes them as XML dialog files. Tests then edit the text (class
 * IDs, widths, file version, nesting depth) or the binary bytes, reload through
 * LoadDialogFromFile, and check the returned tree, the manager's error and skip flags, and the
 * lines counted by the trace recorder. Each test declares a stream reader before loading, and the
 * kind of reader decides which file suffix is tried. The manager and its settings outlive a single
 * test, so the fixture resets skipping, deletes the root and removes every file handed out by
 * PathOf.
 */
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIResourceManagerStreams.h"

#include "core/GUICompositeObject.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "core/GUIObject.h"
#include "streaming/GUIProperties.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Makes a factory manager without the standard factory, as an application could misconfigure it.
namespace
{

// An application's control class under a positive ID.
const ControlClassID_t eAppControl = static_cast<ControlClassID_t>(500);

// A user factory that creates a plain CGUIObject only for eAppControl (500) and returns null for
// every other ID. For each call it records the asked ID and the value of
// GUI_PROP_USE_STANDARD_IMAGES at that moment, so tests can see which IDs reached it and what the
// property was during creation.
class CAppFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        // Recorded before the ID is checked, so the IDs it refuses are recorded too.
        m_kAsked.push_back(eID);
        m_kStandardImages.push_back(
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
        return eID == eAppControl ? new CGUIObject() : nullptr;
    }
    std::vector<Qe_Int> m_kAsked;
    std::vector<bool> m_kStandardImages;
};

// Reads the whole file as raw bytes. If the file cannot be opened, the stream fails and the
// iterator range is empty, giving an empty string.
std::string Slurp(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

// Replaces the n-th (from 0) class ID value of the given kind.
std::string ReplaceClassID(std::string kText, const std::string& kFrom, const std::string& kTo, int iNth)
{
    // The key includes the closing '>' of the tag name and the '<' after the value, so searching
    // for "-2" cannot match "-21" or "-22".
    const std::string kKey = "ControlClassID>" + kFrom + "<";
    std::string::size_type uiPos = 0;
    for (int i = 0; i <= iNth; ++i)
    {
        // After the first hit, each search restarts one character past the previous hit. With iNth
        // 1 this lands on the second occurrence.
        uiPos = kText.find(kKey, i == 0 ? 0 : uiPos + 1);
        if (uiPos == std::string::npos)
        {
            // Marks the test failed without aborting it and hands back the text unchanged.
            ADD_FAILURE() << "no class ID " << kFrom << " number " << iNth;
            return kText;
        }
    }
    // 15 is the length of "ControlClassID>", so uiPos + 15 is the first character of the value.
    // Replacing "-22" with "4711" swaps 3 characters for 4.
    kText.replace(uiPos + 15, kFrom.size(), kTo);
    return kText;
}

class CGUIFactoryManagerTest : public ::testing::Test
{
protected:
    CGUIFactoryManagerTest()
    {
        // The root is created before StandardFactories() runs and is deleted in the destructor.
        m_pkRoot = new CTestRoot(800, 480);
        StandardFactories();
    }
    ~CGUIFactoryManagerTest() override
    {
        // The manager is shared across tests, so a test that turned skipping on would otherwise
        // leave it on for later tests.
        Manager().SetSkipCorruptedData(false);
        delete m_pkRoot;
        // Removes every path handed out by PathOf, including ones that were never written;
        // std::remove on a missing file just returns an error.
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // Registers the path for deletion by the destructor before returning it. A name used twice is
    // registered twice.
    std::string PathOf(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }

    // Writes the tree as a text dialog file and gives its text.
    std::string WriteDialog(CGUIObject& rkRoot, const std::string& kName)
    {
        const std::string kPath = PathOf(kName);
        CGUIStreamWriterXML kWriter;
        std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
        // The comment tags wrap the header and the tree. The writer is detached before reset()
        // closes the file, and the text is read back only after the close.
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        rkRoot.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
        pkFile.reset();
        return Slurp(kPath);
    }

    std::string Save(const std::string& kName, const std::string& kText)
    {
        const std::string kPath = PathOf(kName);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(kPath, std::ios::binary) << kText;
        return kPath;
    }

    // Root composite {composite 2 {composite 3 {plain 5}}, plain 4}: the inner composites share a tag.
    std::string Tree(const std::string& kName)
    {
        // Handles 1 to 5. The tree is written depth first in the order 1, 2, 3, 5, 4. So the
        // composite class ID "-21" occurs for 1, 2 and 3 (occurrences 0, 1, 2), and the plain
        // "-22" occurs for 5, then 4. ReplaceClassID relies on this order.
        CGUICompositeObject kRoot(nullptr, CGUIRect(0, 0, 100, 100), static_cast<ObjectHandle_t>(1));
        CGUICompositeObject* pkOuter = new CGUICompositeObject(&kRoot, CGUIRect(0, 0, 50, 50), static_cast<ObjectHandle_t>(2));
        CGUICompositeObject* pkInner = new CGUICompositeObject(pkOuter, CGUIRect(0, 0, 20, 20), static_cast<ObjectHandle_t>(3));
        new CGUIObject(pkInner, CGUIRect(0, 0, 5, 5), static_cast<ObjectHandle_t>(5));
        // Added to the root after composite 2, so its element follows composite 2's whole subtree
        // in the file.
        new CGUIObject(&kRoot, CGUIRect(0, 60, 10, 70), static_cast<ObjectHandle_t>(4));
        return WriteDialog(kRoot, kName);
    }

    CRecordingGfxWrap m_kGfx;
    CTraceRecorder m_kLog;
    CTestRoot* m_pkRoot = nullptr;
    std::vector<std::string> m_akFiles;
};

TEST_F(CGUIFactoryManagerTest, ADialogLoadsUnderTheNameWithTheReaderSuffixFirst)
{
    CGUIStreamReaderXML kReader;
    const std::string kText = Tree("tree.xml");
    // A file named exactly "tree" holds no dialog. The load below succeeds only because "tree.xml"
    // is tried first.
    Save("tree", "not a dialog");
    const std::string kBase = std::string(SKYLET_TEST_OUTPUT_DIR) + "/tree";
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Qe_String(kBase.c_str())));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    EXPECT_NE(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(5)), nullptr);
    EXPECT_NE(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(4)), nullptr);
    // The current file name is cleared again once the load has finished.
    EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
    // Without the suffix file, the name itself is tried.
    Save("bare", kText);
    std::unique_ptr<CGUIObject> pkBare(
        Manager().LoadDialogFromFile(Qe_String((std::string(SKYLET_TEST_OUTPUT_DIR) + "/bare").c_str())));
    EXPECT_NE(pkBare, nullptr);
    // Neither name exists: the load throws CGUIException and logs the open failure exactly once.
    EXPECT_THROW(Manager().LoadDialogFromFile(Qe_String(SKYLET_TEST_OUTPUT_DIR "/missing")), CGUIException);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: Could not open file '"), 1u);
}

// A name given with the reader's suffix opens as given, without first looking for the name with the
// suffix twice (which a start-up would log as a missing file).
TEST_F(CGUIFactoryManagerTest, ADialogNamedWithTheReaderSuffixOpensAsGivenWithoutAnError)
{
    CGUIStreamReaderXML kReader;
    Tree("dlg.xml");
    std::unique_ptr<CGUIObject> pkDialog(
        Manager().LoadDialogFromFile(Qe_String((std::string(SKYLET_TEST_OUTPUT_DIR) + "/dlg.xml").c_str())));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_NE(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(5)), nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    // No log line names the doubled suffix, so "dlg.xml.xml" was never tried.
    EXPECT_EQ(m_kLog.Count("dlg.xml.xml"), 0u);
}

TEST_F(CGUIFactoryManagerTest, ABrokenChildGivesOneLinePerEnclosingControlAndNull)
{
    CGUIStreamReaderXML kReader;
    // Occurrence 0 of "-22" is plain object 5, inside composites 3, 2 and the root.
    const std::string kText = ReplaceClassID(Tree("t.xml"), "-22", "4711", 0); // plain 5, three levels down
    const std::string kPath = Save("broken.xml", kText);
    EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 4711.\n"), 1u);
    // After the unknown ID, each enclosing control logs its own line as the failure climbs out.
    // Composites 3, 2 and root 1 all have class -21, hence 3.
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -21.\n"), 3u);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n"), 1u);
    EXPECT_TRUE(Manager().DialogLoadingError());
}

// A value that is no finite number (here the width of the innermost object) damages the file: the
// dialog is not created, and the lines say why and where.
TEST_F(CGUIFactoryManagerTest, ANumberThatIsNotFiniteRefusesTheDialog)
{
    CGUIStreamReaderXML kReader;
    const std::string kTree = Tree("t.xml");
    // NaN, infinity, and -1e39, which lies beyond the range of a float.
    for (const char* pcValue : {"nan", "inf", "-1e39"})
    {
        // The log is cleared per value, so each count below belongs to that value alone.
        m_kLog.Clear();
        std::string kText = kTree;
        const std::string kWidth = "<Width>5.000000</Width>";
        // find replaces the first width element equal to 5.000000.
        const std::string::size_type uiAt = kText.find(kWidth);
        ASSERT_NE(uiAt, std::string::npos);
        kText.replace(uiAt, kWidth.size(), std::string("<Width>") + pcValue + "</Width>");
        // The same file name is reused for every value. Each Save registers the path again, and
        // the repeated removals in the destructor just fail.
        const std::string kPath = Save("not-finite.xml", kText);
        EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr) << pcValue;
        EXPECT_EQ(m_kLog.Count(std::string("CGUIStreamReaderXML::ReadFloat: Not a finite number (") + pcValue + ")"),
                  1u);
        EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n"), 1u);
        EXPECT_TRUE(Manager().DialogLoadingError());
    }
}

TEST_F(CGUIFactoryManagerTest, WithSkippingAnUnknownControlIsPassedOverAcrossNestedTagsOfItsName)
{
    CGUIStreamReaderXML kReader;
    // Composite 2 becomes unknown; composite 3 inside it has the same tag.
    const std::string kPath = Save("skip.xml", ReplaceClassID(Tree("t.xml"), "-21", "4711", 1));
    Manager().SetSkipCorruptedData(true);
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())));
    ASSERT_NE(pkDialog, nullptr);
    // Both composite 2 and its nested composite 3 are gone, while plain 4 after them survives. So
    // the skip ran to composite 2's own closing tag, not to the first closing tag with the shared
    // name, which belongs to composite 3.
    EXPECT_EQ(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(2)), nullptr);
    EXPECT_EQ(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(3)), nullptr);
    EXPECT_NE(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(4)), nullptr); // the sibling after it
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line "), 1u);
    EXPECT_EQ(m_kLog.Count(" ID: 4711 Tag: "), 1u);
    EXPECT_TRUE(Manager().DialogHasSkippedElements());
}

TEST_F(CGUIFactoryManagerTest, RefusedHeadersAndRootsGiveNull)
{
    CGUIStreamReaderXML kReader;
    const std::string kText = Tree("t.xml");
    struct Case
    {
        const char* pcName;
        std::string kText;
        const char* pcLine;
    };
    std::string kVersion2 = kText;
    // "FileVersion>" is 12 characters, so +12 points at the version digit.
    kVersion2.replace(kVersion2.find("FileVersion>1<") + 12, 1, "2");
    // The three cases are: version 2; root class ID 0 (occurrence 0 of "-21" is the root); and the
    // text up to and including its first '>' replaced by an unexpected "<Dlg>" tag.
    const Case akCases[] = {
        {"v2.xml", kVersion2, "CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2.\n"},
        {"zero.xml", ReplaceClassID(kText, "-21", "0", 0), "CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 0.\n"},
        {"nodialog.xml", "<Dlg>" + kText.substr(kText.find('>') + 1),
         "CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. "},
    };
    for (const Case& rkCase : akCases)
    {
        m_kLog.Clear();
        const std::string kPath = Save(rkCase.pcName, rkCase.kText);
        EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr) << rkCase.pcName;
        EXPECT_EQ(m_kLog.Count(rkCase.pcLine), 1u) << rkCase.pcName;
    }
}

TEST_F(CGUIFactoryManagerTest, ARootWithoutItsClosingTagIsReturned)
{
    CGUIStreamReaderXML kReader;
    CGUIObject kPlain(nullptr, CGUIRect(0, 0, 5, 5), static_cast<ObjectHandle_t>(9));
    std::string kText = WriteDialog(kPlain, "plain.xml");
    // The inner rfind finds the last "</". The outer one searches from one character before it,
    // finding the "</" before that. Cutting there drops the last two closing tags.
    kText = kText.substr(0, kText.rfind("</", kText.rfind("</") - 1)); // drop the closing markers
    const std::string kPath = Save("open.xml", kText);
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())));
    // The root is still returned even though a streaming control exception is logged once.
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(pkDialog->GetID(), static_cast<ObjectHandle_t>(9));
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n"), 1u);
}

TEST_F(CGUIFactoryManagerTest, LaterFactoriesSeeOnlyRefusedIDs)
{
    CGUIStreamReaderXML kReader;
    CAppFactory* pkApp = new CAppFactory();
    Manager().AddUserFactory(pkApp, true);
    // Occurrence 1 of "-22" is plain object 4, which becomes the application class 500.
    const std::string kText = ReplaceClassID(Tree("t.xml"), "-22", "500", 1); // plain 4
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Qe_String(Save("app.xml", kText).c_str())));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_NE(pkDialog->GetObjectByID(static_cast<ObjectHandle_t>(4)), nullptr);
    // Only 500 reached the user factory. The -21 and -22 controls were created by the standard
    // factory, so it was never asked about them.
    EXPECT_EQ(pkApp->m_kAsked, std::vector<Qe_Int>{500});
}

TEST_F(CGUIFactoryManagerTest, StandardImagesAreOffOnlyWhileAFactoryCreatesAControl)
{
    CGUIStreamReaderXML kReader;
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(true));
    CAppFactory* pkApp = new CAppFactory();
    Manager().AddUserFactory(pkApp, true);
    const std::string kText = ReplaceClassID(Tree("t.xml"), "-22", "500", 1);
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Qe_String(Save("img.xml", kText).c_str())));
    ASSERT_NE(pkDialog, nullptr);
    // While the user factory created control 500, the property read false.
    EXPECT_EQ(pkApp->m_kStandardImages, std::vector<bool>{false});
    // After the load the property is back to the true set above.
    EXPECT_TRUE(rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
}

TEST_F(CGUIFactoryManagerTest, DeepNestingIsAStreamingErrorNotACrash)
{
    CGUIStreamReaderXML kReader;
    CGUICompositeObject kRoot(nullptr, CGUIRect(0, 0, 100, 100), NO_HANDLE);
    CGUICompositeObject* pkParent = &kRoot;
    // The chain of 300 composites below the root gives 301 levels of nesting.
    for (int i = 0; i < 300; ++i)
    {
        pkParent = new CGUICompositeObject(pkParent, CGUIRect(0, 0, 10, 10), NO_HANDLE);
    }
    const std::string kText = WriteDialog(kRoot, "deep-source.xml");
    const std::string kPath = Save("deep.xml", kText);
    EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr);
    // The depth limit ends the load with one line and a null result, rather than recursing through
    // every level.
    EXPECT_EQ(m_kLog.Count("Controls nested deeper than 256 levels"), 1u);
}

TEST_F(CGUIFactoryManagerTest, SubObjectsOfClassZeroAreNullAndUnknownOnesFail)
{
    CGUIStreamReaderXML kReader;
    // Six small elements read in order, each carrying a class ID tag. The first five use class 0,
    // the last uses the unknown class 77.
    const std::string kPath = Save("subs.xml",
                                   "<L><LayouterClassID>0</LayouterClassID></L>"
                                   "<B><BehaviourClassID>0</BehaviourClassID></B>"
                                   "<A><AnimationClassID>0</AnimationClassID></A>"
                                   "<T><TextTypeID>0</TextTypeID></T>"
                                   "<C><CommandClassID>0</CommandClassID></C>"
                                   "<C><CommandClassID>77</CommandClassID></C>");
    std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_READACCESS));
    // The reader is bound directly to the file, so the Load...FromStream calls below read from it
    // without LoadDialogFromFile.
    kReader.SetStreamingFile(pkFile.get());
    // Class 0 stands for "none": each loader returns null or false and logs no error.
    EXPECT_EQ(Manager().LoadLayouterFromStream(), nullptr);
    EXPECT_EQ(Manager().LoadBehaviourFromStream(), nullptr);
    EXPECT_EQ(Manager().LoadAnimationFromStream(), nullptr);
    EXPECT_EQ(Manager().LoadTextFromStream(), nullptr);
    EXPECT_FALSE(Manager().LoadCommandFromStream());
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    // The unknown command class 77 throws and logs two lines.
    EXPECT_THROW(Manager().LoadCommandFromStream(), CGUIStreamingException);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadCommandFromStream: Invalid command ID 77.\n"), 1u);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n"), 1u);
    // The reader is detached before pkFile, declared later, is destroyed at the end of the scope.
    kReader.ResetStreamingFile();
}

// The binary form of the same dialog: the tree written by the binary writer, which stores no tags.
TEST_F(CGUIFactoryManagerTest, ABinaryDialogLoadsToTheSameTreeAndCannotSkip)
{
    // Unlike Tree(), composite 2 directly holds plain object 3, so the root and composite 2 are
    // the only composites.
    CGUICompositeObject kRoot(nullptr, CGUIRect(0, 0, 100, 100), static_cast<ObjectHandle_t>(1));
    CGUICompositeObject* pkOuter =
        new CGUICompositeObject(&kRoot, CGUIRect(0, 0, 50, 50), static_cast<ObjectHandle_t>(2));
    new CGUIObject(pkOuter, CGUIRect(1, 2, 3, 4), static_cast<ObjectHandle_t>(3));
    new CGUIObject(&kRoot, CGUIRect(0, 60, 10, 70), static_cast<ObjectHandle_t>(4));
    // The XML text of the tree serves as the reference for the binary round trip.
    const std::string kText = WriteDialog(kRoot, "reference.xml");
    std::string kBinary;
    {
        // kForm is confined to this block; the XML writes later in the test come after it has
        // ended.
        CStreamForm kForm(CStreamForm::BINARY);
        // Only "tree.bin" is written. Loading ".../tree" with the binary reader below must
        // therefore add that suffix.
        const std::string kPath = PathOf("tree.bin");
        std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.SetStreamingFile(pkFile.get());
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        kRoot.WriteToStream(true);
        rkWriter.SetStreamingFile(nullptr);
        pkFile.reset();
        kBinary = Slurp(kPath);
    }
    {
        CGUIStreamReaderBinary kReader;
        // The name with the binary reader's suffix is found.
        std::unique_ptr<CGUIObject> pkDialog(
            Manager().LoadDialogFromFile(Qe_String((std::string(SKYLET_TEST_OUTPUT_DIR) + "/tree").c_str())));
        ASSERT_NE(pkDialog, nullptr);
        // Writing the loaded tree back as XML must give the reference text exactly, so every
        // written field survived the binary form.
        EXPECT_EQ(WriteDialog(*pkDialog, "fromBinary.xml"), kText);
        EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
    }

    // Plain object 3 (class ID -22, the first such word) becomes unknown. Without tags the binary form
    // cannot skip it: the load fails as with skipping off.
    const std::string kPlainID("\xFF\xFF\xFF\xEA", 4);
    // find locates the first occurrence of the word.
    const std::string::size_type uiPos = kBinary.find(kPlainID);
    ASSERT_NE(uiPos, std::string::npos);
    kBinary.replace(uiPos, 4, std::string("\x00\x00\x12\x67", 4));
    const std::string kBroken = Save("broken.bin", kBinary);
    // Skipping is turned on, yet the load below still fails.
    Manager().SetSkipCorruptedData(true);
    CGUIStreamReaderBinary kReader;
    EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kBroken.c_str())), nullptr);
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 4711.\n"), 1u);
    // Two lines: composite 2, then the root, as the failure climbs out of this two-composite tree.
    EXPECT_EQ(m_kLog.Count("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -21.\n"), 2u);
    EXPECT_EQ(m_kLog.Count("skipped corrupted data"), 0u);
    EXPECT_FALSE(Manager().DialogHasSkippedElements());
}

TEST_F(CGUIFactoryManagerTest, WithoutFactoriesTheFirstControlEndsTheLoadWithTheNoFactoriesLine)
{
    CGUIStreamReaderXML kReader;
    const std::string kPath = Save("nofactories.xml", Tree("t.xml"));
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A new manager has no factory: the runtime root adds the standard one, nobody else.
    rkRegistry.DeleteFactoryManager();
    // The recreated manager starts with an empty factory list. Manager() now returns this new
    // instance.
    CGUIFactoryManager::CreateInstance();
    // The first control stops the load at the factory count check. The stream-level and file-level
    // failure lines follow, and no ID is ever validated, hence no "Invalid control ID" line.
    EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr);
    EXPECT_EQ(m_kLog.Count(
                  "ERROR: CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory "
                  "list. Please create and add at least the standard factory.\n"),
              1u);
    EXPECT_EQ(m_kLog.Count(
                  "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n"),
              1u);
    EXPECT_EQ(
        m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                     "file.\n"),
        1u);
    EXPECT_EQ(
        m_kLog.Count("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                     "file '" +
                     kPath + "'.\n"),
        1u);
    EXPECT_EQ(m_kLog.Count("Invalid control ID"), 0u);
    EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
    // The next user gets a manager with the standard factory again.
    rkRegistry.DeleteFactoryManager();
}

TEST_F(CGUIFactoryManagerTest, AThrowingCreateControlEndsTheLoadAndRestoresStandardImages)
{
    // A factory that throws std::runtime_error for 500 and refuses every other ID with null.
    class CThrowingFactory : public CGUIFactory
    {
    public:
        CGUIObject* CreateControl(const ControlClassID_t& eID) override
        {
            if (eID == eAppControl)
            {
                throw std::runtime_error("out of controls");
            }
            return nullptr;
        }
    };
    CGUIStreamReaderXML kReader;
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(true));
    Manager().AddUserFactory(new CThrowingFactory(), true);
    // Occurrence 0 of "-21" is the root, so the very first control created throws.
    const std::string kPath = Save("throwing.xml", ReplaceClassID(Tree("t.xml"), "-21", "500", 0));
    EXPECT_EQ(Manager().LoadDialogFromFile(Qe_String(kPath.c_str())), nullptr);
    // The complete, ordered list of manager error lines: the exception from CreateControl is
    // reported as a failed creation, followed by the stream and file failure lines.
    const std::vector<std::string> akExpected = {
        "CGUIFactoryManager::LoadDialogFromStream: Can not construct control. ControlID 500. ID is valid, "
        "but call "
        "to CreateControl failed.\n",
        "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n",
        "CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file.\n",
        "CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file '" +
            kPath + "'.\n"};
    // Collects only the manager's ERROR lines. 7 is the length of "ERROR: ", so the prefix is
    // stripped before comparing.
    std::vector<std::string> akErrors;
    for (const std::string& rkLine : m_kLog.Lines())
    {
        if (rkLine.find("ERROR: CGUIFactoryManager::") != std::string::npos)
        {
            akErrors.push_back(rkLine.substr(rkLine.find("ERROR: ") + 7));
        }
    }
    EXPECT_EQ(akErrors, akExpected);
    // The property is restored even though creation ended in an exception.
    EXPECT_TRUE(rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
}

} // namespace
