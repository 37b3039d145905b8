/*
 * Checks the stream writer side. Writers stack up like readers: the newest is active, out-of-order
 * destruction is logged and repaired, and GetInstance throws when no writer exists. Other tests
 * show that an attached memory file takes the writer's byte order and that typed ID writes record
 * plain integers. They also show that writing a null behaviour, layouter, command, animation or
 * text emits a placeholder frame on the active writer, while present objects write their own frame
 * through WriteToStream. The tests compare the script items that CScriptedStreamWriter returns
 * from GetScript.
 */
#include "core/GUIStreamWriter.h"
#include "dynamics/animations/GUIAnimation.h"
#include "core/GUICommand.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "controls/text/GUIText.h"
#include "base/Qe_File.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Exact text logged when a writer is destroyed while it is not on top of the stack.
const char* const cpcOutOfOrder =
    "CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the stack. Will try "
    "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";

class CGUIStreamWriterTest : public ::testing::Test
{
protected:
    // Deleting the stack before and after each test keeps writers from other tests out of the
    // counts.
    void SetUp() override { CGUIStreamWriter::DeleteInstance(); }
    void TearDown() override { CGUIStreamWriter::DeleteInstance(); }
};

TEST_F(CGUIStreamWriterTest, NewestWriterIsActiveAndOutOfOrderDestructionIsRepaired)
{
    CTraceRecorder kLog;
    std::unique_ptr<CScriptedStreamWriter> pkA(new CScriptedStreamWriter());
    std::unique_ptr<CScriptedStreamWriter> pkB(new CScriptedStreamWriter());
    std::unique_ptr<CScriptedStreamWriter> pkC(new CScriptedStreamWriter());
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkC.get());
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetStreamWriter(), pkC.get());

    // B is in the middle, so its destruction gives one log line and C stays active.
    pkB.reset();
    EXPECT_EQ(kLog.Count(cpcOutOfOrder), 1u);
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkC.get());
    pkC.reset();
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkA.get());
    pkA.reset();
    // C and then A were on top when destroyed, so the count stays at one and the stack ends empty.
    EXPECT_EQ(kLog.Count(cpcOutOfOrder), 1u);
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetStreamWriterStack()->GetQuantity(), 0u);
}

TEST_F(CGUIStreamWriterTest, NoWriterLogsAndThrows)
{
    CTraceRecorder kLog;
    // Without a writer, GetInstance logs this line once and throws CGUIException.
    EXPECT_THROW(CGUIStreamWriter::GetInstance(), CGUIException);
    EXPECT_EQ(
        kLog.Count("ERROR: CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs "
                   "to be initialized before requesting the active stream writer.\n"),
        1u);
    EXPECT_THROW(CGUIComponentManager::GetInstance().GetStreamWriter(), CGUIException);
}

// Pairs a writer endianness with the 32-bit word that the four file bytes form when taken in
// memory order.
struct EndianCase
{
    FileEndianess_t eWriter;
    Qe_UInt uiExpectedWord; // 0x12345678 written, read back as raw bytes in memory order
};

TEST_F(CGUIStreamWriterTest, FileByteOrderFollowsTheWriter)
{
    // Little-endian writers write little-endian; every other value (big, invalid) big-endian.
    const EndianCase akCases[] = {
        {FILE_ENDIANESS_LITTLE, 0x78563412u},
        {FILE_ENDIANESS_BIG, 0x12345678u},
        {FILE_ENDIANESS_INVALID, 0x12345678u},
    };
    for (const EndianCase& kCase : akCases)
    {
        unsigned char aubData[4] = {0, 0, 0, 0};
        // The file is opened little-endian; attaching it to the writer then sets its byte order
        // from the writer.
        Qe_MemoryFile kFile(aubData, sizeof(aubData), FS_WRITEACCESS | FS_LITTLEENDIAN);
        CScriptedStreamWriter kWriter(kCase.eWriter);
        kWriter.SetStreamingFile(&kFile);
        const Qe_UInt uiValue = 0x12345678u;
        kFile.Write32(&uiValue, 1);
        // Assembles the bytes with aubData[0] as the most significant. A little-endian write of
        // 0x12345678 (bytes 78 56 34 12) therefore gives 0x78563412, and a big-endian write gives
        // 0x12345678.
        const Qe_UInt uiRaw = static_cast<Qe_UInt>(aubData[0]) << 24 |
                              static_cast<Qe_UInt>(aubData[1]) << 16 | static_cast<Qe_UInt>(aubData[2]) << 8 |
                              aubData[3];
        EXPECT_EQ(uiRaw, kCase.uiExpectedWord) << kCase.eWriter;
        kWriter.SetStreamingFile(nullptr); // detaching touches nothing
    }
}

TEST_F(CGUIStreamWriterTest, IDWritesAreIntegerWrites)
{
    const std::function<void(CGUIStreamWriter&, Qe_Int)> afnWrites[] = {
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteObjectID(static_cast<ObjectHandle_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteImageID(static_cast<ImageResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteTextID(static_cast<TextResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteFontID(static_cast<FontResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteSoundID(static_cast<SoundResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i)
        { w.WriteAnimationChainID(static_cast<AnimationHandle_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i)
        { w.WriteGeneralResourceID(static_cast<GeneralResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WriteDataPoolID(static_cast<DataPoolResource_t>(i), "X"); },
        [](CGUIStreamWriter& w, Qe_Int i) { w.WritePropertyID(static_cast<GlobalProperty_t>(i), "X"); },
    };
    for (size_t i = 0; i < sizeof(afnWrites) / sizeof(afnWrites[0]); ++i)
    {
        // Each typed ID write records an Int item with tag "X" and the given value, for -77 and
        // for the largest Qe_Int alike.
        CScriptedStreamWriter kWriter;
        afnWrites[i](kWriter, -77);
        afnWrites[i](kWriter, 0x7FFFFFFF);
        EXPECT_EQ(kWriter.GetScript(),
                  (Script_t{ScriptItem::Int("X", -77), ScriptItem::Int("X", 0x7FFFFFFF)}))
            << "write #" << i;
    }
}

// One null-object write: the case name, the call, and the structure and class ID tags of the
// expected placeholder.
struct PlaceholderCase
{
    const char* pcName;
    std::function<void(const CGUIStreamWriter&)> fnWriteNull;
    const char* pcStructureTag;
    const char* pcClassIDTag;
};

TEST_F(CGUIStreamWriterTest, MissingObjectsBecomePlaceholdersOnTheActiveWriter)
{
    const PlaceholderCase akCases[] = {
        {"behaviour", [](const CGUIStreamWriter& w) { w.WriteBehaviourToFile(nullptr); }, "GUIBehaviour",
         "BehaviourClassID"},
        {"layouter", [](const CGUIStreamWriter& w) { w.WriteLayouterToFile(nullptr); }, "GUILayouter",
         "LayouterClassID"},
        {"command", [](const CGUIStreamWriter& w) { w.WriteCommandToFile(CGUICommandPtr()); }, "GUICommand",
         "CommandClassID"},
        {"animation", [](const CGUIStreamWriter& w) { w.WriteAnimationToFile(nullptr); }, "GUIAnimation",
         "AnimationClassID"},
        {"text", [](const CGUIStreamWriter& w) { w.WriteTextToFile(nullptr); }, "GUIText", "TextTypeID"},
    };
    for (const PlaceholderCase& kCase : akCases)
    {
        // kActive is built after kOwner, so it is the top of the stack and is destroyed first,
        // which keeps destruction in order.
        CScriptedStreamWriter kOwner;
        CScriptedStreamWriter kActive; // the call goes to the active writer, not to the one it is made on
        kCase.fnWriteNull(kOwner);
        // The writer the call is made on receives nothing.
        EXPECT_TRUE(kOwner.GetScript().empty()) << kCase.pcName;
        // The placeholder is an opening comment with the structure tag, class ID 0 under the
        // family's class ID tag, and a closing comment with a leading slash.
        EXPECT_EQ(kActive.GetScript(),
                  (Script_t{ScriptItem::Comment(kCase.pcStructureTag), ScriptItem::Int(kCase.pcClassIDTag, 0),
                            ScriptItem::Comment(std::string("/") + kCase.pcStructureTag)}))
            << kCase.pcName;
    }
}

// Streamable objects of three families that write a recognisable frame.
template <class Base>
class CFramed : public Base
{
public:
    // Forwards any constructor arguments to the base and sets the tag that opens and closes the
    // frame.
    template <class... Args>
    explicit CFramed(const char* pcTag, Args... args) : Base(args...)
    {
        this->SetXMLTag(pcTag);
    }
    // Writes a header with class ID -3 under "FamilyClassID" and version 2, then one Bool, then
    // the footer. With bWriteClassID true this yields the five items of kExpected below.
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        this->WriteStreamingHeader(bWriteClassID, "FamilyClassID", -3, 2);
        CGUIStreamWriter::GetInstance().WriteBool(true, "Own");
        this->WriteStreamingFooter(bWriteClassID);
    }
};

// The animation base leaves ApplyAnimation to the concrete classes.
class CTestAnimation : public CGUIAnimation
{
public:
    // Does nothing; the tests only stream the object.
    void ApplyAnimation(Qe_UInt) override {}
};

class CTestCommand : public CGUICommand
{
public:
    // Passes fixed arguments to the base; Do does nothing.
    CTestCommand() : CGUICommand(0, 0, true) {}
    void Do() override {}
};

TEST_F(CGUIStreamWriterTest, PresentObjectsWriteThemselvesWithTheirClassID)
{
    // Each Write...ToFile call below writes a present object with its class ID, so all three
    // families must give this same framed script.
    const Script_t kExpected{ScriptItem::Comment("Thing"), ScriptItem::Int("FamilyClassID", -3),
                             ScriptItem::Int("ClassVersion", 2), ScriptItem::Bool("Own", true),
                             ScriptItem::Comment("/Thing")};
    CScriptedStreamWriter kWriter;

    CFramed<CGUIText> kText("Thing", static_cast<const CGUIObject*>(nullptr), Qe_String(), 0.0f, 0.0f, true);
    kWriter.WriteTextToFile(&kText);
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    // Clear empties the recorded script between families.
    kWriter.Clear();
    CFramed<CTestAnimation> kAnimation("Thing");
    kWriter.WriteAnimationToFile(&kAnimation);
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    kWriter.Clear();
    CGUICommandPtr pkCommand(new CFramed<CTestCommand>("Thing"));
    kWriter.WriteCommandToFile(pkCommand);
    EXPECT_EQ(kWriter.GetScript(), kExpected);
}

TEST_F(CGUIStreamWriterTest, ConstructionStoresTheFormAndTheBaseSuffixIsEmpty)
{
    // The endianness and alignment given to the constructor are reported back, the type is
    // FILE_TYPE_CUSTOM, and the qualified call checks the base class's suffix, which is empty.
    CScriptedStreamWriter kWriter(FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT);
    EXPECT_EQ(kWriter.GetFileType(), FILE_TYPE_CUSTOM);
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_32BIT);
    EXPECT_TRUE(kWriter.CGUIStreamWriter::GetFileSuffix().IsEmpty());
}

} // namespace
