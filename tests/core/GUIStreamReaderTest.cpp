/*
 * Checks how stream readers register themselves as the active reader and what a reader reports
 * about its own state. Each CScriptedStreamReader built in a test is pushed on the stack held by
 * CGUIComponentManager, and CGUIStreamReader::GetInstance returns the newest one. Destruction
 * takes a reader off the stack again and logs an error when that reader is not on top. The fixture
 * deletes the stack before and after every test, so counts start from zero. Further tests cover
 * typed ID reads, the slot check for image and font IDs, attaching a streaming file, the read
 * buffer and cloning.
 */
#include "core/GUIStreamReader.h"
#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "base/Qe_File.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Exact text the reader destructor logs when its reader is not the top of the stack. Tests count
// occurrences of it to tell out-of-order destruction from in-order destruction.
const char* const cpcOutOfOrder =
    "CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. Will try "
    "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";

// Every test starts and ends without a reader stack.
class CGUIStreamReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { CGUIStreamReader::DeleteInstance(); }
    void TearDown() override { CGUIStreamReader::DeleteInstance(); }

    // Returns 0 instead of dereferencing when DeleteInstance has left the manager without a stack,
    // so it also works right after SetUp.
    static Qe_UInt StackSize()
    {
        Qe_TArrayStack<CGUIStreamReader*>* pkStack =
            CGUIComponentManager::GetInstance().GetStreamReaderStack();
        return pkStack != nullptr ? pkStack->GetQuantity() : 0;
    }
};

TEST_F(CGUIStreamReaderTest, NewestReaderIsActiveAndPreviousReturnsWhenItGoes)
{
    CScriptedStreamReader kA({});
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kA);
    {
        CScriptedStreamReader kB({});
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kB);
        // The manager's accessor returns the same top reader as the static one.
        EXPECT_EQ(&CGUIComponentManager::GetInstance().GetStreamReader(), &kB);
    }
    // Leaving the block destroyed kB while it was on top, so kA is active again.
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kA);
}

TEST_F(CGUIStreamReaderTest, DestroyingAReaderBelowTheTopLogsAndKeepsTheOthersInOrder)
{
    CTraceRecorder kLog;
    std::unique_ptr<CScriptedStreamReader> pkA(new CScriptedStreamReader({}));
    std::unique_ptr<CScriptedStreamReader> pkB(new CScriptedStreamReader({}));
    std::unique_ptr<CScriptedStreamReader> pkC(new CScriptedStreamReader({}));

    // B sits between A and C, so its destructor finds it below the top. It is still removed, which
    // leaves A and C with C on top.
    pkB.reset();
    ASSERT_EQ(kLog.Count(cpcOutOfOrder), 1u);
    // The logged line holds "): ERROR: ", the form that follows a source location.
    EXPECT_NE(kLog.Lines()[0].find("): ERROR: "), std::string::npos) << "error lines carry file and line";
    EXPECT_EQ(StackSize(), 2u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkC.get());

    pkC.reset();
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkA.get());
    pkA.reset();
    // Still one line, because C and then A were each on top when destroyed.
    EXPECT_EQ(kLog.Count(cpcOutOfOrder), 1u) << "in-order destruction is silent";
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(CGUIStreamReaderTest, OldestDestroyedWhileNewerExistsLeavesNewerActive)
{
    CTraceRecorder kLog;
    std::unique_ptr<CScriptedStreamReader> pkA(new CScriptedStreamReader({}));
    CScriptedStreamReader kB({});
    // A is at the bottom with B above it. Removing A logs the error, but B stays active and one
    // entry remains.
    pkA.reset();
    EXPECT_EQ(kLog.Count(cpcOutOfOrder), 1u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kB);
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(CGUIStreamReaderTest, ReaderNotOnTheStackLeavesItUnchanged)
{
    CTraceRecorder kLog;
    CScriptedStreamReader kA({});
    CScriptedStreamReader kB({});
    {
        CScriptedStreamReader kStray({});
        // Take the stray reader off by hand, as if its stack had been replaced meanwhile.
        CGUIComponentManager::GetInstance().GetStreamReaderStack()->Pop();
    }
    // kStray's destructor ran with kB on top and kStray nowhere in the stack. It logs once and
    // leaves both A and B in place.
    EXPECT_EQ(kLog.Count(cpcOutOfOrder), 1u);
    EXPECT_EQ(StackSize(), 2u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kB);
}

TEST_F(CGUIStreamReaderTest, NoReaderLogsAndThrows)
{
    CTraceRecorder kLog;
    // With no reader, GetInstance logs and throws CGUIException, and it still creates the stack,
    // as the next check shows.
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    EXPECT_NE(CGUIComponentManager::GetInstance().GetStreamReaderStack(), nullptr) << "the stack is made";
    EXPECT_EQ(
        kLog.Count("ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs "
                   "to be initialized before requesting the active stream reader.\n"),
        1u);
    // The manager's accessor fails in the same way.
    EXPECT_THROW(CGUIComponentManager::GetInstance().GetStreamReader(), CGUIException);
}

TEST_F(CGUIStreamReaderTest, StackGrowsBeyondItsStepAndDeleteInstanceLeavesReaders)
{
    std::vector<std::unique_ptr<CScriptedStreamReader>> akReaders;
    // Twelve readers pushed one after another all stay on the stack in order.
    for (int i = 0; i < 12; ++i)
    {
        akReaders.emplace_back(new CScriptedStreamReader({}));
    }
    EXPECT_EQ(StackSize(), 12u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), akReaders.back().get());
    // Popping from the back destroys the readers newest first, so each step makes the one below
    // active.
    while (!akReaders.empty())
    {
        akReaders.pop_back();
        if (!akReaders.empty())
        {
            EXPECT_EQ(&CGUIStreamReader::GetInstance(), akReaders.back().get());
        }
    }

    CScriptedStreamReader kSurvivor({ScriptItem::Int("X", 1)});
    // DeleteInstance drops the stack but not the readers on it, so kSurvivor can still read its
    // script afterwards.
    CGUIStreamReader::DeleteInstance();
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetStreamReaderStack(), nullptr);
    EXPECT_EQ(kSurvivor.ReadInt("X"), 1) << "the reader itself is not deleted";
    // A new stack with kSurvivor pushed back on top lets its destructor find it there at the end
    // of the test instead of logging.
    CGUIStreamReader::CreateInstance();
    CGUIComponentManager::GetInstance().GetStreamReaderStack()->Push(&kSurvivor);
}

// Pairs a case name with a call that reads tag "X" through one typed ID method and widens the
// result to Qe_Int for comparison.
struct IDReadCase
{
    const char* pcName;
    std::function<Qe_Int(CGUIStreamReader&)> fnRead;
};

TEST_F(CGUIStreamReaderTest, IDReadsAreIntegerReads)
{
    const IDReadCase akCases[] = {
        {"ObjectID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadObjectID("X")); }},
        {"ImageID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadImageID("X")); }},
        {"TextID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadTextID("X")); }},
        {"FontID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadFontID("X")); }},
        {"SoundID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadSoundID("X")); }},
        {"GeneralResourceID",
         [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadGeneralResourceID("X")); }},
        {"DataPoolID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadDataPoolID("X")); }},
        {"PropertyID", [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadPropertyID("X")); }},
        {"AnimationChainID",
         [](CGUIStreamReader& r) { return static_cast<Qe_Int>(r.ReadAnimationChainID("X")); }},
    };
    for (const IDReadCase& kCase : akCases)
    {
        // Negative, zero and the largest Qe_Int all come back unchanged. No font or graphics
        // wrapper is set up in this test, and image and font IDs such as -78 are returned as
        // written.
        for (Qe_Int iValue : {-78, -1, 0, 7, 0x7FFFFFFF})
        {
            CScriptedStreamReader kReader({ScriptItem::Int("X", iValue)});
            EXPECT_EQ(kCase.fnRead(kReader), iValue) << kCase.pcName;
            // The read consumes exactly the one scripted item.
            EXPECT_TRUE(kReader.AtEnd()) << kCase.pcName;
        }
        // The same typed failure as ReadInt: another tag is refused.
        CScriptedStreamReader kWrongTag({ScriptItem::Int("Y", 1)});
        EXPECT_THROW(kCase.fnRead(kWrongTag), CGUIStreamingException) << kCase.pcName;
    }
}

// A font wrapper of the default 13 slots that draws and measures nothing.
class CSlotsOnlyFonts : public CFntWrap
{
public:
    // Text and RequiredSpace do nothing here; the slot count comes from CFntWrap's GetNOFFonts.
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 0.0f;
        rvHeight = 0.0f;
    }
};

TEST_F(CGUIStreamReaderTest, ImageAndFontIDsThatNameNoSlotAreReadAsNoneAndLoggedOnce)
{
    CRecordingGfxWrap kGfx;
    CSlotsOnlyFonts kFonts;
    // The manager needs a font wrapper for the font-slot check. It is removed again at the end,
    // because kFonts is a local.
    CGUIComponentManager::GetInstance().SetFntWrap(&kFonts);
    // The slot counts are taken from the wrappers so the range edges follow them. Each valid range
    // spans exactly as many IDs as there are slots, for example (iImages - 78) - (-77) + 1 =
    // iImages.
    const Qe_Int iImages = static_cast<Qe_Int>(kGfx.GetNOFImages());
    const Qe_Int iFonts = static_cast<Qe_Int>(kFonts.GetNOFFonts());
    // Each case says whether to read an image or a font ID, the stored value, and whether it must
    // come back unchanged (true) or as 0 with one error line.
    struct Case
    {
        bool bImage;
        Qe_Int iID;
        bool bNamesSlot;
    };
    // Built-in IDs are negative: images from -77, fonts from -2.
    const Case akCases[] = {{true, -77, true},
                            {true, iImages - 78, true},
                            {true, 0, true},
                            {true, -78, false},
                            {true, iImages - 77, false},
                            {true, 2147483647, false},
                            {true, 2147483571, false},
                            {true, -2147483647 - 1, false},
                            {false, -2, true},
                            {false, iFonts - 3, true},
                            {false, -3, false},
                            {false, iFonts - 2, false},
                            {false, 2147483647, false},
                            {false, 2147483646, false},
                            {false, -2147483647 - 1, false}};
    // 2147483571 + 77 and 2147483646 + 2 each reach 2147483648, one past the largest Qe_Int, and
    // the minimum Qe_Int lies at the other end. All of these must still come out as 0 with a log
    // line.
    for (const Case& rkCase : akCases)
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader({ScriptItem::Int("Skipped", 0), ScriptItem::Int("Tag", rkCase.iID)});
        kReader.ReadInt("Skipped");
        const Qe_Int iRead = rkCase.bImage ? static_cast<Qe_Int>(kReader.ReadImageID("Tag"))
                                           : static_cast<Qe_Int>(kReader.ReadFontID("Tag"));
        const std::string kWhat =
            std::string(rkCase.bImage ? "image " : "font ") + std::to_string(rkCase.iID);
        // An ID inside the range is returned unchanged; any other ID is replaced by 0.
        EXPECT_EQ(iRead, rkCase.bNamesSlot ? rkCase.iID : 0) << kWhat;
        if (rkCase.bNamesSlot)
        {
            EXPECT_TRUE(kLog.Lines().empty()) << kWhat;
            continue;
        }
        ASSERT_EQ(kLog.Lines().size(), 1u) << kWhat;
        const std::string kCaller =
            rkCase.bImage ? "CGUIStreamReader::ReadImageID: image" : "CGUIStreamReader::ReadFontID: font";
        // The message names the calling method, the ID, the tag and the reader line, after the
        // source location prefix.
        EXPECT_NE(kLog.Lines()[0].find("): ERROR: " + kCaller + " ID " + std::to_string(rkCase.iID) +
                                       " of 'Tag' in line 2 names no " + (rkCase.bImage ? "image" : "font") +
                                       "; none is used.\n"),
                  std::string::npos)
            << kLog.Lines()[0];
    }
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
}

TEST_F(CGUIStreamReaderTest, StreamingFileAttachAndDetach)
{
    CScriptedStreamReader kReader(
        {ScriptItem::Int("A", 1), ScriptItem::Int("B", 2), ScriptItem::Int("C", 3)});
    // The line counter starts at 1 and reports 2 after the two scripted items have been read.
    EXPECT_EQ(kReader.GetCurLine(), 1u);
    kReader.ReadInt("A");
    kReader.ReadInt("B");
    EXPECT_EQ(kReader.GetCurLine(), 2u);

    // A little-endian memory file is switched to big-endian reads when it is attached.
    unsigned char aubData[4] = {0x12, 0x34, 0x56, 0x78};
    Qe_MemoryFile kFile(aubData, sizeof(aubData), FS_READACCESS | FS_LITTLEENDIAN);
    // Attaching stores the file and resets the line counter to 1.
    kReader.SetStreamingFile(&kFile);
    EXPECT_EQ(kReader.GetStreamingFile(), &kFile);
    EXPECT_EQ(kReader.GetCurLine(), 1u);
    // The bytes 0x12, 0x34, 0x56, 0x78 come back as 0x12345678, most significant byte first,
    // although the file was opened with FS_LITTLEENDIAN.
    EXPECT_EQ(kFile.Read32i(), 0x12345678u);

    kReader.ReadInt("C"); // reading moves the line on; detaching brings it back
    // C is the third scripted item, so the counter reads 3 after it, even though attaching had
    // reset it to 1.
    EXPECT_EQ(kReader.GetCurLine(), 3u);
    kReader.SetStreamingFile(nullptr);
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    EXPECT_EQ(kReader.GetCurLine(), 1u);

    kReader.SetStreamingFile(&kFile);
    // ResetStreamingFile detaches the file and resets the line, just as SetStreamingFile(nullptr)
    // does.
    kReader.ResetStreamingFile();
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    EXPECT_EQ(kReader.GetCurLine(), 1u);
}

TEST_F(CGUIStreamReaderTest, ConstructionStoresTheFormAndEmptyState)
{
    // The endianness and alignment passed in are reported back unchanged. The type reads as
    // FILE_TYPE_CUSTOM, no tag has been read and no read buffer exists yet.
    CScriptedStreamReader kReader({}, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT);
    EXPECT_EQ(kReader.GetFileType(), FILE_TYPE_CUSTOM);
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    EXPECT_TRUE(kReader.GetLastReadTag().IsEmpty());
    EXPECT_EQ(kReader.GetReadBufferSize(), 0u);
    // The qualified call skips any override and checks the base class's suffix, which is empty.
    EXPECT_TRUE(kReader.CGUIStreamReader::GetFileSuffix().IsEmpty());
}

TEST_F(CGUIStreamReaderTest, ReadBufferResetsTo128AndDoublesKeepingContents)
{
    CScriptedStreamReader kReader({});
    // With false the size is doubled (128 becomes 256 below), and doubling 0 leaves 0.
    kReader.ResizeReadBuffer(false);
    EXPECT_EQ(kReader.GetReadBufferSize(), 0u) << "an empty buffer stays empty";

    // With true the buffer is set to 128 bytes, whatever its size was before.
    kReader.ResizeReadBuffer(true);
    ASSERT_EQ(kReader.GetReadBufferSize(), 128u);
    kReader.GetReadBuffer()[0] = 'a';
    kReader.GetReadBuffer()[127] = 'z';
    // Growing to 256 keeps the first 128 bytes, checked at both ends.
    kReader.ResizeReadBuffer(false);
    ASSERT_EQ(kReader.GetReadBufferSize(), 256u);
    EXPECT_EQ(kReader.GetReadBuffer()[0], 'a');
    EXPECT_EQ(kReader.GetReadBuffer()[127], 'z');
    // Resetting shrinks the buffer from 256 back to 128.
    kReader.ResizeReadBuffer(true);
    EXPECT_EQ(kReader.GetReadBufferSize(), 128u);
}

TEST_F(CGUIStreamReaderTest, CloneIsANewActiveReader)
{
    CScriptedStreamReader kReader({ScriptItem::Int("A", 5)});
    // The clone pushes itself as the new active reader and reads the same script from its start.
    // pkClone is declared after kReader, so it is destroyed first and both leave the stack in
    // order.
    std::unique_ptr<CGUIStreamReader> pkClone(kReader.Clone());
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone.get());
    EXPECT_EQ(pkClone->ReadInt("A"), 5);
}

} // namespace
