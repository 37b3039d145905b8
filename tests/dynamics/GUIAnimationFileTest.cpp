/*
 * Checks how the animation handler writes its animations and chains to a file and reads them back,
 * using the real XML streams or a scripted reader and writer that replay or record stream items.
 * The fixture registers the test animation factory so stored test animations can be recreated. It
 * hands out output paths that are deleted at teardown, and strips the source location from log
 * lines so messages can be compared exactly. Element and File build item scripts in the order the
 * handler streams them, so one builder serves both write expectations and read input. Readers and
 * writers are made before the handler call and are not passed in; the handler is expected to use
 * them, as the AtEnd and GetStreamingFile checks show.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "dynamics/animations/GUIAnimationChain.h"
#include "base/GUIException.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "tests/core/ScriptedStream.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
typedef std::vector<std::string> Lines_t;

// Fixture for the file tests, extending the shared animation fixture with a factory, temporary
// files and script builders.
class AnimationFileTest : public AnimationTest
{
protected:
    AnimationFileTest()
    {
        // Without this factory the reader could not rebuild a CTestAnimation from its stored class
        // ID; the unknown-class test relies on ID 77 not being served by it.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CTestAnimationFactory(),
                                                                               true);
    }
    ~AnimationFileTest() override
    {
        // Every path handed out by PathOf is removed, including ones a test expects never to
        // exist; std::remove on a missing file only returns an error, which is ignored.
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // Records the path before returning it so teardown deletes the file even when an assertion
    // ends the test early; calling it twice with one name records the path twice.
    std::string PathOf(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }
    // A file the resource file handler can open; the scripted reader supplies the values.
    Qe_String MakeFile(const std::string& kName)
    {
        const std::string kPath = PathOf(kName);
        std::ofstream kOut(kPath, std::ios::binary);
        // Sixty-four spaces make the file exist and be non-empty; the scripted reader, not this
        // content, supplies what the handler reads.
        kOut << std::string(64, ' ');
        return Qe_String(kPath.c_str());
    }
    static bool Exists(const std::string& kPath) { return std::ifstream(kPath).good(); }

    // Log lines without the "file(line): " in front.
    static Lines_t Messages(const CTraceRecorder& rkLog)
    {
        Lines_t akLines = rkLog.Lines();
        for (std::string& rkLine : akLines)
        {
            // Only the first "): " counts, so "x.cpp(12): DEBUG: a): b" becomes "DEBUG: a): b";
            // lines without it are kept whole.
            const std::string::size_type uiPos = rkLine.find("): ");
            if (uiPos != std::string::npos)
            {
                rkLine.erase(0, uiPos + 3);
            }
        }
        return akLines;
    }

    // One animation element as the stream holds it: class wrapper, class ID, two version entries
    // back to back, the base animation block, then the test class's payload block and two closing
    // tags.
    static Script_t Element(Qe_Int iClassID, Qe_Int iID, Qe_Int iPayload)
    {
        return Script_t{
            ScriptItem::Comment("GUIAnimationTest"), ScriptItem::Int("AnimationClassID", iClassID),
            ScriptItem::Int("ClassVersion", 1),      ScriptItem::Int("ClassVersion", 2),
            ScriptItem::Comment("GUIAnimation"),     ScriptItem::Int("AnimationID", iID),
            ScriptItem::Int("StepTime", 20),         ScriptItem::Int("Duration", 300),
            ScriptItem::Int("AnimatedObject", 0),    ScriptItem::Bool("DeleteAfterFinish", false),
            ScriptItem::Comment("/GUIAnimation"),    ScriptItem::Comment("GUIAnimationTest"),
            ScriptItem::Int("Payload", iPayload),    ScriptItem::Comment("/GUIAnimationTest"),
            ScriptItem::Comment("/GUIAnimationTest")};
    }
    // Header, count, then the elements as given; iCount is written as passed, so it may disagree
    // with the element list on purpose.
    static Script_t File(const std::vector<Script_t>& akElements, Qe_Int iCount, bool bClose = true)
    {
        Script_t kScript{ScriptItem::Comment("Animations"), ScriptItem::FileHeader(1),
                         ScriptItem::Int("AnimationCount", iCount)};
        for (const Script_t& rkElement : akElements)
        {
            kScript.insert(kScript.end(), rkElement.begin(), rkElement.end());
        }
        // Leaving the file open lets a caller append chains or cut items off the end to make a
        // broken file.
        if (bClose)
        {
            kScript.push_back(ScriptItem::Int("AnimationChainCount", 0));
            kScript.push_back(ScriptItem::Comment("/Animations"));
        }
        return kScript;
    }

    std::vector<std::string> m_akFiles;
};

// pkA takes the first generated ID 1 and pkB is moved to 12, so the read back must restore both
// stored IDs rather than generate new ones.
TEST_F(AnimationFileTest, WrittenAnimationsReadBackWithTheirIdsAndValues)
{
    const std::string kPath = PathOf("animations_roundtrip.xml");
    {
        CTestAnimation* pkA = new CTestAnimation(nullptr, 250, 0, true);
        pkA->m_iPayload = -3;
        pkA->SetAnimatedObjectID(static_cast<ObjectHandle_t>(42));
        CTestAnimation* pkB = new CTestAnimation(nullptr, 80, 40, false);
        pkB->m_iPayload = 9;
        Handler().SetID(pkB, 12);
        pkA->StartAnimation(); // the step time of 0 becomes 20 and is written so
        pkA->StopAnimation();
        // The scope ends the writer and both local pointers before the animations are removed and
        // read back.
        CGUIStreamWriterXML kWriter;
        EXPECT_TRUE(Handler().WriteAnimationsToFile(Qe_String(kPath.c_str())));
    }
    ASSERT_TRUE(Exists(kPath));
    // Clearing the registry first proves the checked animations come from the file, not from
    // memory.
    Handler().RemoveAllAnimations();
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);

    CGUIStreamReaderXML kReader;
    // Exactly one DEBUG line is expected, so a clean read logs nothing else.
    CTraceRecorder kLog;
    EXPECT_TRUE(Handler().ReadAnimationsFromFile(Qe_String(kPath.c_str())));
    EXPECT_EQ(Messages(kLog), (Lines_t{"DEBUG: CGUIAnimationHandler::ReadAnimationsFromFile: Opening file '" +
                                       kPath + "'.\n"}));
    CTestAnimation* pkA = dynamic_cast<CTestAnimation*>(Handler().GetAnimation(1));
    CTestAnimation* pkB = dynamic_cast<CTestAnimation*>(Handler().GetAnimation(12));
    ASSERT_NE(pkA, nullptr);
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkA->GetDuration(), 250u);
    EXPECT_EQ(pkA->GetStepTime(), 20u);
    EXPECT_TRUE(pkA->IsDeletedAfterFinish());
    EXPECT_EQ(pkA->GetAnimatedObjectID(), static_cast<ObjectHandle_t>(42));
    // Only the object ID is restored; the pointer stays null because no object with handle 42
    // exists.
    EXPECT_EQ(pkA->GetAnimatedObject(), nullptr); // no such object yet
    EXPECT_EQ(pkA->m_iPayload, -3);
    EXPECT_EQ(pkB->GetDuration(), 80u);
    EXPECT_EQ(pkB->GetStepTime(), 40u);
    EXPECT_FALSE(pkB->IsDeletedAfterFinish());
    EXPECT_EQ(pkB->m_iPayload, 9);
    // The next generated ID is one above the highest read ID: 12 + 1 = 13.
    EXPECT_EQ(Handler().GenerateAnimationId(), 13u);
}

// The recorded script must match item for item: header, animation count, each element, chain
// count, each chain, closing tag.
TEST_F(AnimationFileTest, TheWriterWritesTheFileInItsOrder)
{
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 300, 20, false);
    pkAnimation->m_iPayload = 4;
    // A default chain is registered with ID 1 and no animations; it is written after all
    // animations and after AnimationChainCount.
    new CGUIAnimationChain();
    CScriptedStreamWriter kWriter;
    Handler().WriteToStream();
    Script_t kExpected{ScriptItem::Comment("Animations"), ScriptItem::FileHeader(1),
                       ScriptItem::Int("AnimationCount", 1)};
    const Script_t kElement = Element(CTestAnimation::ciClassID, 1, 4);
    kExpected.insert(kExpected.end(), kElement.begin(), kElement.end());
    kExpected.push_back(ScriptItem::Int("AnimationChainCount", 1));
    const Script_t kChain{ScriptItem::Comment("AnimationChain"),
                          ScriptItem::Int("ClassVersion", 2),
                          ScriptItem::Int("ChainType", 1),
                          ScriptItem::Int("AnimationChainID", 1),
                          ScriptItem::Bool("CyclicAnimation", false),
                          ScriptItem::Int("NofAnimations", 0),
                          ScriptItem::Comment("/AnimationChain")};
    kExpected.insert(kExpected.end(), kChain.begin(), kChain.end());
    kExpected.push_back(ScriptItem::Comment("/Animations"));
    EXPECT_EQ(kWriter.GetScript(), kExpected);
}

TEST_F(AnimationFileTest, AnEmptyRegistryWritesNoFile)
{
    // With nothing registered the handler gives false and creates no file at the path.
    const std::string kPath = PathOf("animations_empty.xml");
    CGUIStreamWriterXML kWriter;
    EXPECT_FALSE(Handler().WriteAnimationsToFile(Qe_String(kPath.c_str())));
    EXPECT_FALSE(Exists(kPath));
}

TEST_F(AnimationFileTest, AFileThatCannotBeWrittenRaises)
{
    new CTestAnimation();
    CGUIStreamWriterXML kWriter;
    CTraceRecorder kLog;
    // Not taken from PathOf because no file can be created under a missing directory.
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/no/such/dir/a.xml";
    // The handler logs two ERROR lines, one for opening and one for writing, and then throws
    // rather than returning false.
    EXPECT_THROW(Handler().WriteAnimationsToFile(Qe_String(kPath.c_str())), CGUIException);
    EXPECT_EQ(
        Messages(kLog),
        (Lines_t{"ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '" + kPath + "'.\n",
                 "ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '" +
                     kPath + "'.\n"}));
}

// Two inputs that register nothing: a count of 0, and one element whose class ID 0 is skipped
// without error.
TEST_F(AnimationFileTest, EmptyCountsAndNullElementsLoadNothing)
{
    const Script_t kNull{ScriptItem::Comment("GUIAnimation"), ScriptItem::Int("AnimationClassID", 0),
                         ScriptItem::Comment("/GUIAnimation")};
    for (const Script_t& rkScript : {File({}, 0), File({kNull}, 1)})
    {
        CScriptedStreamReader kReader(rkScript);
        // Both iterations reuse one name; MakeFile rewrites the file and records the path a second
        // time.
        EXPECT_TRUE(Handler().ReadAnimationsFromFile(MakeFile("animations_null")));
        EXPECT_TRUE(kReader.AtEnd());
        // Still 1, so no animation was registered and no ID was taken.
        EXPECT_EQ(Handler().GenerateAnimationId(), 1u);
        // The reader's file is released once reading ends.
        EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    }
}

TEST_F(AnimationFileTest, AStoredIdThatIsTakenIsReportedAndTheOlderAnimationIsFound)
{
    CTestAnimation* pkOld = new CTestAnimation();
    Handler().SetID(pkOld, 5);
    // The file claims ID 5, which pkOld already holds.
    CScriptedStreamReader kReader(File({Element(CTestAnimation::ciClassID, 5, 1)}, 1));
    CTraceRecorder kLog;
    EXPECT_TRUE(Handler().ReadAnimationsFromFile(MakeFile("animations_dup")));
    const Lines_t akLines = Messages(kLog);
    // The read still succeeds; the first line is the opening message and the second reports the
    // clash.
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_EQ(akLines[1],
              "ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 5 already exists. "
              "The animation will not be added.\n");
    // The ID keeps pointing at the animation that held it before the read.
    EXPECT_EQ(Handler().GetAnimation(5), pkOld);
}

// A malformed file is reported; what was read before the fault stays registered, and the caller learns
// that the file was not read whole.
TEST_F(AnimationFileTest, AMalformedFileKeepsWhatWasReadAndGivesFalse)
{
    Script_t kBroken =
        File({Element(CTestAnimation::ciClassID, 3, 7), Element(CTestAnimation::ciClassID, 4, 8)}, 2, false);
    // Header 3 items plus two elements of 15 make 33; cutting 5 drops the second element's items
    // from its "/GUIAnimation" tag on, leaving 28.
    kBroken.resize(kBroken.size() - 5); // the second element breaks off
    CScriptedStreamReader kReader(kBroken);
    CTraceRecorder kLog;
    const Qe_String kName = MakeFile("animations_broken");
    EXPECT_FALSE(Handler().ReadAnimationsFromFile(kName));
    const Lines_t akLines = Messages(kLog);
    ASSERT_GE(akLines.size(), 2u);
    // rfind with start 0 can only match at position 0, so this is a starts-with check on the last
    // log line.
    EXPECT_EQ(akLines.back().rfind("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming "
                                   "exception.Problem encountered while streaming file " +
                                       ScriptItem::ToUTF8(kName),
                                   0),
              0u);
    CTestAnimation* pkFirst = dynamic_cast<CTestAnimation*>(Handler().GetAnimation(3));
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(pkFirst->m_iPayload, 7);
    // The half-read second animation was deleted again.
    EXPECT_EQ(Handler().GetAnimations(nullptr).GetQuantity(), 1u);
    // The streaming file is released even though reading ended in a fault.
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
}

TEST_F(AnimationFileTest, AnUnknownClassIsReportedAsAMalformedFile)
{
    // Class ID 77 has no factory, so the element cannot be created.
    CScriptedStreamReader kReader(File({Element(77, 3, 7)}, 1));
    CTraceRecorder kLog;
    EXPECT_FALSE(Handler().ReadAnimationsFromFile(MakeFile("animations_unknown")));
    const Lines_t akLines = Messages(kLog);
    // The factory manager reports the unknown class, then that the element could not be loaded.
    ASSERT_EQ(akLines.size(), 4u);
    EXPECT_EQ(akLines[1], "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID 77.\n");
    EXPECT_EQ(akLines[2], "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from "
                          "streaming file.\n");
    // Still 1: the unknown element registered nothing and took no ID.
    EXPECT_EQ(Handler().GenerateAnimationId(), 1u);
}

TEST_F(AnimationFileTest, AMissingFileRaisesAfterTwoErrorLinesWithTheNameRulesApplied)
{
    // A reader whose file suffix is ".bin", so the handler's name rules can be seen in the log.
    class CSuffixReader : public CScriptedStreamReader
    {
    public:
        using CScriptedStreamReader::CScriptedStreamReader;
        const Qe_String& GetFileSuffix() const override
        {
            static const Qe_String kSuffix(".bin");
            return kSuffix;
        }
    };
    // The script is empty because the file is never opened and nothing is read.
    CSuffixReader kReader(Script_t{});
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // With extension prediction and prefixing on, the name "A" is opened as "animations_A.bin", as
    // the expected log shows.
    rkResources.SetPredictResourceFileExtension(true);
    rkResources.SetAddResourceFilePrefix(true);
    CTraceRecorder kLog;
    EXPECT_THROW(Handler().ReadAnimationsFromFile("A"), CGUIException);
    Lines_t akHandlerLines;
    // Other components also log while the file fails to load; only the handler's own lines are
    // compared.
    for (const std::string& rkLine : Messages(kLog))
    {
        if (rkLine.find(": CGUIAnimationHandler::") != std::string::npos)
        {
            akHandlerLines.push_back(rkLine);
        }
    }
    // The last expected line has no trailing newline, unlike the two before it.
    EXPECT_EQ(
        akHandlerLines,
        (Lines_t{"DEBUG: CGUIAnimationHandler::ReadAnimationsFromFile: Opening file 'animations_A.bin'.\n",
                 "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file "
                 "'animations_A.bin'.\n",
                 "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation "
                 "file."}));
}

TEST_F(AnimationFileTest, ChainsReadFromTheFileAreRegistered)
{
    // Chains come after the animations and find them by ID; an ID that names none is dropped.
    Script_t kScript = File({Element(CTestAnimation::ciClassID, 3, 0)}, 1, false);
    kScript.push_back(ScriptItem::Int("AnimationChainCount", 2));
    // Two chains with IDs 2 and 7, each naming animation 3 at offset 40 and the unregistered
    // animation 9.
    for (Qe_Int iChain : {2, 7})
    {
        const Script_t kChain{
            ScriptItem::Comment("AnimationChain"),     ScriptItem::Int("ClassVersion", 2),
            ScriptItem::Int("ChainType", 0),           ScriptItem::Int("AnimationChainID", iChain),
            ScriptItem::Bool("CyclicAnimation", true), ScriptItem::Int("NofAnimations", 2),
            ScriptItem::Comment("Animation"),          ScriptItem::Int("AnimationID", 3),
            ScriptItem::Int("AnimationOffset", 40),    ScriptItem::Comment("/Animation"),
            ScriptItem::Comment("Animation"),          ScriptItem::Int("AnimationID", 9),
            ScriptItem::Int("AnimationOffset", 0),     ScriptItem::Comment("/Animation"),
            ScriptItem::Comment("/AnimationChain")};
        kScript.insert(kScript.end(), kChain.begin(), kChain.end());
    }
    kScript.push_back(ScriptItem::Comment("/Animations"));
    CScriptedStreamReader kReader(kScript);
    // The read succeeds and consumes every item although each chain names an unknown animation.
    EXPECT_TRUE(Handler().ReadAnimationsFromFile(MakeFile("animations_chains")));
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(Handler().GetAnimationChains().GetQuantity(), 2u);
    CGUIAnimationChain* pkChain = Handler().GetAnimationChain(7);
    ASSERT_NE(pkChain, nullptr);
    // A stored ChainType of 0 reads back as PARALLEL_ANIMATION.
    EXPECT_EQ(pkChain->GetChainType(), CGUIAnimationChain::PARALLEL_ANIMATION);
    EXPECT_TRUE(pkChain->GetCyclicAnimation());
    // Of the two stored entries only the one naming animation 3 is kept.
    ASSERT_EQ(pkChain->GetAnimations().GetQuantity(), 1u);
    EXPECT_EQ((*pkChain->GetAnimations().GetBegin()).m_pkAnimation, Handler().GetAnimation(3));
    EXPECT_EQ((*pkChain->GetAnimations().GetBegin()).m_uiOffset, 40u);
    // An unknown chain ID is passed to check the call returns without raising.
    Handler().StartAnimationChain(99); // no such chain: nothing happens
}
} // namespace

namespace
{
// Counts are checked against what is left of the file before anything is created for them.
TEST_F(AnimationFileTest, CountsTheFileCannotHoldAreRefusedBeforeAnythingIsCreated)
{
    // Two headers with impossible counts: 2000000000 animations in a file this short, and a chain
    // count of -1 after zero animations.
    for (const char* pcCounts :
         {"<AnimationCount>2000000000</AnimationCount>\n",
          "<AnimationCount>0</AnimationCount>\n<AnimationChainCount>-1</AnimationChainCount>\n"})
    {
        // Both iterations write the same path; the ofstream truncates it, and teardown removes it.
        const std::string kPath = PathOf("animations_counts.xml");
        {
            std::ofstream kOut(kPath, std::ios::binary);
            kOut << "<Animations>\n<FileVersion>1</FileVersion>\n" << pcCounts << "</Animations>\n";
        }
        CGUIStreamReaderXML kReader;
        CTraceRecorder kLog;
        // The streamed count text is attached to a failure message so the failing case is named.
        EXPECT_FALSE(Handler().ReadAnimationsFromFile(Qe_String(kPath.c_str()))) << pcCounts;
        EXPECT_EQ(Handler().GetAnimations(nullptr).GetQuantity(), 0u);
        EXPECT_EQ(Handler().GetAnimationChains().GetQuantity(), 0u);
    }
}
} // namespace
