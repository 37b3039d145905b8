// The transition command: finding and placing the destination, making and starting the transition of
// its type, handing on its additional commands at once, releasing transitions it holds, and its
// stream format.
#include "tests/dynamics/BehaviourTestSupport.h"
#include "tests/dynamics/TransitionTestSupport.h"

#include "core/GUICommandHandler.h"
#include "core/GUIFileSysWrap.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "dynamics/transitions/GUITransitionBlend.h"
#include "dynamics/commands/GUITransitionCmd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace behaviourtest;

namespace
{
// Matches a substring anywhere in a logged line. It is true if any line contains the text.
bool HasLine(const CTraceRecorder& rkLog, const std::string& kText)
{
    for (const std::string& rkLine : rkLog.Lines())
    {
        if (rkLine.find(kText) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Source and destination already sit in the tree. ceLoaded is the ID of the composite stored in
// the dialog file that DialogFile writes.
const ObjectHandle_t ceSource = static_cast<ObjectHandle_t>(10);
const ObjectHandle_t ceDest = static_cast<ObjectHandle_t>(20);
const ObjectHandle_t ceLoaded = static_cast<ObjectHandle_t>(30);

// A transition that counts its destructions.
class CCountedBlend : public CGUITransitionBlend
{
public:
    // Its final constructor argument is false, whereas the blend that deletes itself at its end in
    // a later test passes true.
    explicit CCountedBlend(int* piDeleted)
        : CGUITransitionBlend(100, BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false), m_piDeleted(piDeleted)
    {
    }
    // Counts into the caller's int, which must outlive every instance.
    ~CCountedBlend() override { ++*m_piDeleted; }
    int* m_piDeleted;
};

class TransitionCmdTest : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        // The command handler is reset at the start and end of each test, so nothing held in it
        // carries over between tests.
        CGUICommandHandlerAccess::DeInit();
        // The source sits in a panel among other children; the destination elsewhere in the tree.
        m_pkPanel = new CGUICompositeObject(&Root(), CGUIRect(0, 0, 800, 480));
        // A filler child is drawn before the source and m_pkAbove after it. The tests use this to
        // check that the destination lands directly above the source and below m_pkAbove.
        new CGUIObject(m_pkPanel, CGUIRect(0, 0, 10, 10));
        m_pkSource = new CProbeComposite(m_pkPanel, 0, 0, 800, 480, ceSource, "source");
        m_pkAbove = new CGUIObject(m_pkPanel, CGUIRect(0, 0, 10, 10));
        m_pkDest = new CProbeComposite(&Root(), 0, 0, 800, 480, ceDest, "dest");
        m_pkDest->SetInvisible(true); // found also when hidden
        // Draws once so that every test starts from a drawn screen.
        Redraw();
    }
    void TearDown() override
    {
        CGUICommandHandlerAccess::DeInit();
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
        TransitionTest::TearDown();
    }

    void Run(const CGUICommandPtr& pkCommand)
    {
        // The command is executed and processed at once. By the time Run returns, Do and any
        // additional commands it hands on have run.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
        CGUICommandHandlerAccess::Process();
    }

    // A dialog composite with ID 30, 800 x 480, written as a text dialog file; returns its path.
    std::string DialogFile()
    {
        // The path is fixed and recorded for removal in TearDown. Calling this twice records it
        // twice, and the second removal just fails.
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/transition_dest.xml";
        m_akFiles.push_back(kPath);
        CGUICompositeObject kDialog(nullptr, CGUIRect(0, 0, 800, 480), ceLoaded);
        CGUIStreamWriterXML kWriter;
        // The file is owned by pkFile. The writer is detached from it before the function returns
        // and pkFile closes it.
        std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        kDialog.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
        return kPath;
    }

    // Index of the child in the parent's draw order, -1 when absent.
    static int DrawIndex(const CGUICompositeObject& rkParent, const CGUIObject* pkChild)
    {
        // Indices count from 0. Before a command runs, the panel's order is filler 0, source 1,
        // m_pkAbove 2.
        int i = 0;
        for (auto kIter = rkParent.GetDrawOrderList().GetBegin(); kIter.IsValid(); ++kIter, ++i)
        {
            if (*kIter == pkChild)
            {
                return i;
            }
        }
        return -1;
    }

    CGUICompositeObject* m_pkPanel = nullptr;
    CProbeComposite* m_pkSource = nullptr;
    CGUIObject* m_pkAbove = nullptr;
    CProbeComposite* m_pkDest = nullptr;
    CGUIStreamReaderXML m_kReader;
    std::vector<std::string> m_akFiles;
    // Names of the counting commands in the order they ran.
    std::vector<std::string> m_akRuns;
};
} // namespace

TEST_F(TransitionCmdTest, DestinationByIDGoesDirectlyAboveTheSourceAndAdditionalCommandsRunAtOnce)
{
    CGUITransitionCmd* pkCmd = new CGUITransitionCmd(CGUITransitionCmd::PUSH_FROM_LEFT, ceSource, ceDest, 500);
    // pkKeep owns the command, and the raw pkCmd is kept only to inspect it after it has run.
    CGUICommandPtr pkKeep(pkCmd);
    pkCmd->AddAdditionalCmd(CGUICommandPtr(new CCountingCmd(&m_akRuns, "after")), false);
    Run(pkKeep);

    EXPECT_EQ(m_pkDest->GetParent(), m_pkPanel);
    // For example, with the source at 1 the destination is inserted at 2, and m_pkAbove moves to
    // 3.
    EXPECT_EQ(DrawIndex(*m_pkPanel, m_pkDest), DrawIndex(*m_pkPanel, m_pkSource) + 1);
    EXPECT_LT(DrawIndex(*m_pkPanel, m_pkDest), DrawIndex(*m_pkPanel, m_pkAbove));
    ASSERT_NE(pkCmd->GetTransition(), nullptr);
    EXPECT_TRUE(pkCmd->GetTransition()->IsActive());
    EXPECT_EQ(pkCmd->GetTransition()->GetTransitionTime(), 500u);
    // The additional command ran in the same phase, while the transition is only starting.
    EXPECT_EQ(m_akRuns, (std::vector<std::string>{"after"}));
    // Input stays off while the transition runs.
    EXPECT_TRUE(InputOff());

    // Steps of 16 until the end. Only then is the source destroyed and the destination shown at x
    // 0.
    RunOut(pkCmd->GetTransition(), 16);
    EXPECT_TRUE(Destroyed(m_pkSource));
    EXPECT_FALSE(m_pkDest->IsInvisible());
    EXPECT_EQ(m_pkDest->GetRelXPos(), 0);
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionCmdTest, TheFileComesFirstAndAFileThatCannotBeOpenedEndsTheCommand)
{
    CGUITransitionCmd* pkCmd =
        new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY, ceSource, Qe_String(DialogFile().c_str()), 200);
    // A destination ID is also given, but the file is used instead and m_pkDest stays where it
    // was.
    pkCmd->SetDestinationObjectID(ceDest);
    CGUICommandPtr pkKeep(pkCmd);
    Run(pkKeep);
    CGUIObject* pkLoaded = Root().GetObjectByID(ceLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetParent(), m_pkPanel);
    EXPECT_EQ(DrawIndex(*m_pkPanel, pkLoaded), DrawIndex(*m_pkPanel, m_pkSource) + 1);
    EXPECT_EQ(m_pkDest->GetParent(), &Root()); // not used
    RunOut(pkCmd->GetTransition(), 16);
    EXPECT_TRUE(Destroyed(m_pkSource));

    CTraceRecorder kLog;
    // No source and a file that cannot be opened. The command aborts before any transition is
    // made, leaving the destination hidden under the root and input on.
    CGUITransitionCmd* pkMissing = new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY, NO_HANDLE, "no_such_dialog");
    pkMissing->SetDestinationObjectID(ceDest);
    CGUICommandPtr pkKeepMissing(pkMissing);
    Run(pkKeepMissing);
    EXPECT_TRUE(HasLine(kLog, "DEBUG: CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n"));
    EXPECT_EQ(pkMissing->GetTransition(), nullptr);
    EXPECT_EQ(m_pkDest->GetParent(), &Root());
    EXPECT_TRUE(m_pkDest->IsInvisible());
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionCmdTest, NoDestinationIsAnErrorAndNoSourceAWarning)
{
    {
        CTraceRecorder kLog;
        // With no destination at all, the command logs at error level and input is never turned
        // off.
        Run(CGUICommandPtr(new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY, ceSource, NO_HANDLE)));
        EXPECT_TRUE(HasLine(kLog, "CGUITransitionCmd::Do: Destination object not found. Aborting\n"));
        EXPECT_TRUE(HasLine(kLog, "ERROR: "));
        EXPECT_FALSE(InputOff());
    }
    CTraceRecorder kLog;
    // Shown beforehand, so the final check also covers a destination that was visible from the
    // start.
    m_pkDest->SetInvisible(false);
    CGUITransitionCmd* pkCmd = new CGUITransitionCmd(CGUITransitionCmd::BLEND_FADE, NO_HANDLE, ceDest, 100);
    CGUICommandPtr pkKeep(pkCmd);
    Run(pkKeep);
    EXPECT_TRUE(HasLine(kLog, "WARNING: CGUITransitionCmd::Do: Source object not found. ID 0. Dialog will not be "
                              "deleted at the end of the transition.\n"));
    // Without a source to sit above, the destination is placed last in the root's draw order.
    EXPECT_EQ(DrawIndex(Root(), m_pkDest), static_cast<int>(Root().GetNumberOfChildren()) - 1);
    RunOut(pkCmd->GetTransition(), 16);
    // The source was not named, so the transition neither destroys nor hides it.
    EXPECT_FALSE(Destroyed(m_pkSource));
    EXPECT_FALSE(m_pkSource->IsInvisible());
    EXPECT_FALSE(m_pkDest->IsInvisible());
}

TEST_F(TransitionCmdTest, AnUnknownTypeStartsNothingButPlacesTheDestination)
{
    // 23 is one past the highest type used by the loops in this file, which run from 0 to 22.
    CGUITransitionCmd* pkCmd =
        new CGUITransitionCmd(static_cast<CGUITransitionCmd::TransitionType_t>(23), ceSource, ceDest);
    CGUICommandPtr pkKeep(pkCmd);
    Run(pkKeep);
    // No transition is made, yet the destination is still moved into the panel. Input is not
    // turned off, and the source remains.
    EXPECT_EQ(pkCmd->GetTransition(), nullptr);
    EXPECT_EQ(m_pkDest->GetParent(), m_pkPanel);
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(Destroyed(m_pkSource));
}

TEST_F(TransitionCmdTest, EveryTypeEndsWithTheDestinationShownInPlaceAndTheSourceGone)
{
    for (Qe_UInt uiType = 0; uiType <= 22; ++uiType)
    {
        SCOPED_TRACE(uiType);
        // A new pair is made in each iteration with IDs 100 and 101. The destination gets one
        // child, so its content is not empty.
        CProbeComposite* pkFrom = new CProbeComposite(m_pkPanel, 0, 0, 800, 480, static_cast<ObjectHandle_t>(100));
        CProbeComposite* pkTo = new CProbeComposite(&Root(), 0, 0, 800, 480, static_cast<ObjectHandle_t>(101));
        new CProbeObject(pkTo, 100, 100, 50, 50);
        // Planes alive before the command (made minus deleted). The same count after the end means
        // the transition released every plane it made.
        const int iPlanesBefore = m_iPlanesMade - m_kPlanes.m_iDeleted;
        CGUITransitionCmd* pkCmd = new CGUITransitionCmd(static_cast<CGUITransitionCmd::TransitionType_t>(uiType),
                                                         static_cast<ObjectHandle_t>(100),
                                                         static_cast<ObjectHandle_t>(101), 300);
        pkCmd->SetEasing(CGUIEasing::EASE_IN_OUT_QUAD);
        CGUICommandPtr pkKeep(pkCmd);
        Run(pkKeep);
        ASSERT_NE(pkCmd->GetTransition(), nullptr);
        EXPECT_TRUE(InputOff());
        // RunOut is capped at 100 steps. With time 300 and steps of 16, 19 steps reach the end (19
        // x 16 = 304), and the bound of 20 allows one more.
        const int iSteps = RunOut(pkCmd->GetTransition(), 16, 100);
        EXPECT_LE(iSteps, 20);
        Redraw();
        EXPECT_TRUE(Destroyed(pkFrom));
        EXPECT_FALSE(InputOff());
        EXPECT_FALSE(pkTo->IsInvisible());
        // After the end, the destination must be fully restored: opaque, in place, at full size
        // and not drawing a snapshot.
        EXPECT_EQ(pkTo->GetAlpha(), 255);
        EXPECT_EQ(pkTo->GetRelXPos(), 0);
        EXPECT_EQ(pkTo->GetRelYPos(), 0);
        EXPECT_EQ(pkTo->GetWidth(), 800);
        EXPECT_EQ(pkTo->GetHeight(), 480);
        EXPECT_FALSE(pkTo->IsDrawingSnapshot());
        EXPECT_EQ(m_iPlanesMade - m_kPlanes.m_iDeleted, iPlanesBefore);
        // Only the destination is deleted here, because the transition already destroyed the
        // source.
        delete pkTo;
    }
}

TEST_F(TransitionCmdTest, ARefusedTransitionAndAHandedInOneAreReleasedByTheCommand)
{
    CGUITransitionCmd* pkCmd = new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY_SIMPLE, ceSource, ceDest);
    CGUICommandPtr pkKeep(pkCmd);
    Run(pkKeep);
    // The first transition is kept so it can be run out after the command's pointer has been
    // cleared.
    CGUITransitionBase* pkFirst = pkCmd->GetTransition();
    ASSERT_NE(pkFirst, nullptr);
    {
        // Again while the first runs: refused, and the refused transition does not leak.
        CTraceRecorder kLog;
        // The same command is run again while its source is still in a transition. Do's new
        // transition is refused and released, and GetTransition turns null, while pkFirst keeps
        // running.
        Run(pkKeep);
        EXPECT_TRUE(HasLine(kLog, " Transition source is already part of a transition. Transition is aborted \n"));
        EXPECT_EQ(pkCmd->GetTransition(), nullptr);
    }
    RunOut(pkFirst, 16);
    EXPECT_TRUE(Destroyed(m_pkSource));

    int iDeleted = 0;
    {
        // A command holding a handed-in blend goes out of scope without ever running, and must
        // delete that blend once.
        CGUICommandPtr pkHanded(new CGUITransitionCmd(new CCountedBlend(&iDeleted), NO_HANDLE, "never_loaded"));
        EXPECT_EQ(iDeleted, 0);
    }
    EXPECT_EQ(iDeleted, 1); // the command went
    // An empty file name with a destination ID set. Do makes its own transition and deletes the
    // handed-in one, taking the count from 1 to 2.
    CGUITransitionCmd* pkReplacing = new CGUITransitionCmd(new CCountedBlend(&iDeleted), NO_HANDLE, "");
    pkReplacing->SetDestinationObjectID(ceDest);
    pkReplacing->SetTransitionTime(50);
    CGUICommandPtr pkKeepReplacing(pkReplacing);
    Run(pkKeepReplacing);
    EXPECT_EQ(iDeleted, 2); // replaced by the transition Do made
    // Run out so the transition finishes before TearDown.
    RunOut(pkReplacing->GetTransition(), 16);
}

TEST_F(TransitionCmdTest, StreamsVersion2ReadsVersion1AndTheFactoryMakesIt)
{
    CGUITransitionCmd* pkCmd = new CGUITransitionCmd(CGUITransitionCmd::ENTER_FROM_TOP, ceSource, "next_screen", 750);
    pkCmd->SetEasing(CGUIEasing::EASE_OUT_BOUNCE);
    CGUICommandPtr pkKeep(pkCmd);
    ExpectCommandRoundTrip(pkKeep);
    // Version 2 puts EasingType between TransitionType and TransitionTime, followed by the base
    // command part. This script shows ENTER_FROM_TOP written as 17.
    EXPECT_EQ(WriteCommandScript(pkKeep),
              (Script_t{ScriptItem::Comment("GUITransitionCmd"), ScriptItem::Int("CommandClassID", CMD_DIALOG_TRANSITION),
                        ScriptItem::Int("ClassVersion", 2), ScriptItem::String("DestDialogFileName", "next_screen"),
                        ScriptItem::Int("SourceObjectID", 10), ScriptItem::Int("TransitionType", 17),
                        ScriptItem::Int("EasingType", CGUIEasing::EASE_OUT_BOUNCE),
                        ScriptItem::Int("TransitionTime", 750), ScriptItem::Int("ClassVersion", 1),
                        ScriptItem::Int("AdditionalCmdCount", 0), ScriptItem::Comment("/GUITransitionCmd")}));

    // Version 1 has no EasingType. The base command part from CommandBase is appended after the
    // body, as it is in the stream.
    Script_t kVersion1{ScriptItem::Int("ClassVersion", 1), ScriptItem::String("DestDialogFileName", "old"),
                       ScriptItem::Int("SourceObjectID", 4), ScriptItem::Int("TransitionType", 12),
                       ScriptItem::Int("TransitionTime", 300)};
    const Script_t kBase = CommandBase();
    kVersion1.insert(kVersion1.end(), kBase.begin(), kBase.end());
    CGUICommandPtr pkRead = ReadCommand(Framed("GUITransitionCmd", "CommandClassID", CMD_DIALOG_TRANSITION, kVersion1));
    ASSERT_TRUE(static_cast<bool>(pkRead));
    CGUITransitionCmd* pkOld = dynamic_cast<CGUITransitionCmd*>(&*pkRead);
    ASSERT_NE(pkOld, nullptr);
    // Reading version 1 defaults the easing to linear. Type 12 reads back as DISSOLVE, and a file
    // name leaves the destination ID unset.
    EXPECT_EQ(pkOld->GetEasing(), CGUIEasing::EASE_LINEAR);
    EXPECT_EQ(pkOld->GetTransitionType(), CGUITransitionCmd::DISSOLVE);
    EXPECT_EQ(pkOld->GetTransitionTime(), 300u);
    EXPECT_EQ(pkOld->GetSourceObjectID(), static_cast<ObjectHandle_t>(4));
    EXPECT_EQ(pkOld->GetDestinationObjectID(), NO_HANDLE);

    CTraceRecorder kLog;
    CGUITransitionCmd kCmd;
    // Version 3 is above the current 2, so the read throws.
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 3)});
    EXPECT_THROW(kCmd.ReadFromStream(), CGUIStreamingException);
}

TEST_F(TransitionCmdTest, ATransitionWhoseSourceOrDestinationIsDeletedBesideItEndsShowingWhatIsLeft)
{
    const ObjectHandle_t eFrom = static_cast<ObjectHandle_t>(100);
    const ObjectHandle_t eTo = static_cast<ObjectHandle_t>(101);
    // Both deletion cases are tried for each of the 23 types, giving 46 runs in all.
    for (const bool bDeleteSource : {true, false})
    {
        for (Qe_UInt uiType = 0; uiType <= 22; ++uiType)
        {
            SCOPED_TRACE(std::string(bDeleteSource ? "source deleted, type " : "destination deleted, type ") +
                         std::to_string(uiType));
            // Clears the destruction records, so Destroyed in this iteration sees only this
            // iteration's objects.
            ForgetDestroyed();
            CProbeComposite* pkFrom = new CProbeComposite(m_pkPanel, 0, 0, 800, 480, eFrom);
            CProbeComposite* pkTo = new CProbeComposite(&Root(), 0, 0, 800, 480, eTo);
            new CProbeObject(pkTo, 100, 100, 50, 50);
            const int iPlanesBefore = m_iPlanesMade - m_kPlanes.m_iDeleted;
            CGUITransitionCmd* pkCmd = new CGUITransitionCmd(
                static_cast<CGUITransitionCmd::TransitionType_t>(uiType), eFrom, eTo, 300);
            CGUICommandPtr pkKeep(pkCmd);
            // Run beside the transition, right after it started: a load-dialog command that only deletes.
            pkCmd->AddAdditionalCmd(
                CGUICommandPtr(new CGUILoadDialogCmd("", NO_HANDLE, bDeleteSource ? eFrom : eTo)), false);
            Run(pkKeep);
            const CGUITransitionBase* pkTransition = pkCmd->GetTransition();
            ASSERT_NE(pkTransition, nullptr);
            // The deletion has already happened during Run, because additional commands run at
            // once.
            ASSERT_TRUE(Destroyed(bDeleteSource ? static_cast<CGUIObject*>(pkFrom) : pkTo));
            EXPECT_TRUE(InputOff());

            // The next step ends it.
            Step(16);
            // A single step of 16 ends the transition, although its time is 300.
            EXPECT_FALSE(Timer().IsAnimating(pkTransition));
            EXPECT_TRUE(Destroyed(pkTransition));
            EXPECT_EQ(pkCmd->GetTransition(), nullptr);
            EXPECT_FALSE(InputOff());
            EXPECT_EQ(m_iPlanesMade - m_kPlanes.m_iDeleted, iPlanesBefore);
            // The survivor must be left as a normal, visible, full-size object that is no longer
            // in any transition.
            CProbeComposite* pkLeft = bDeleteSource ? pkTo : pkFrom;
            EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(pkLeft));
            EXPECT_FALSE(Destroyed(pkLeft));
            EXPECT_FALSE(pkLeft->IsInvisible());
            EXPECT_FALSE(pkLeft->IsDrawingSnapshot());
            EXPECT_EQ(pkLeft->GetAlpha(), 255);
            EXPECT_EQ(pkLeft->GetRelXPos(), 0);
            EXPECT_EQ(pkLeft->GetRelYPos(), 0);
            EXPECT_EQ(pkLeft->GetWidth(), 800);
            EXPECT_EQ(pkLeft->GetHeight(), 480);
            Redraw();
            // The survivor is deleted here, because the other object is already gone.
            delete pkLeft;
        }
    }
}

TEST_F(TransitionCmdTest, TearingDownTheRootMidWayDeletesTheRunningTransitionAndReleasesItsPlanes)
{
    CGUITransitionCmd* pkCmd =
        new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY, ceSource, Qe_String(DialogFile().c_str()), 500);
    CGUICommandPtr pkKeep(pkCmd);
    Run(pkKeep);
    // One step leaves the transition midway when the root is destroyed.
    Step(16);
    ASSERT_NE(pkCmd->GetTransition(), nullptr);
    ASSERT_TRUE(pkCmd->GetTransition()->IsActive());
    ASSERT_GT(m_iPlanesMade, 0);

    // Destroying the root deletes the running transition. Every plane made must be deleted, and
    // the command must not keep a stale pointer.
    DestroyRoot();
    // The command's pointer follows the transition's destruction.
    EXPECT_EQ(pkCmd->GetTransition(), nullptr);
    EXPECT_EQ(m_kPlanes.m_iDeleted, m_iPlanesMade);
}

TEST_F(TransitionCmdTest, AHandedInTransitionThatRanAndDeletedItselfIsNotReleasedAgain)
{
    // Started by someone else, it deletes itself at its end, before the command goes.
    CGUITransitionBase* pkHanded =
        new CGUITransitionBlend(50, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, true);
    {
        // The command receives the blend, but the blend is started directly, not by Do. After it
        // has deleted itself at its end, the command's destruction at the end of this scope must
        // not delete it again.
        CGUICommandPtr pkKeep(new CGUITransitionCmd(pkHanded, NO_HANDLE, "never_loaded"));
        pkHanded->StartTransition(m_pkSource, m_pkDest, false);
        RunOut(pkHanded, 16);
        EXPECT_TRUE(Destroyed(pkHanded));
    }
    // The self-deleting transition still turned input back on.
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionCmdTest, ANegativeStreamedTransitionTimeIsADamagedStream)
{
    // A version 2 body with no comment frame or class ID, read straight through ReadFromStream.
    // Only the TransitionTime of -1 is out of range.
    const Script_t kBody{
        ScriptItem::Int("ClassVersion", 2),    ScriptItem::String("DestDialogFileName", "next"),
        ScriptItem::Int("SourceObjectID", 10), ScriptItem::Int("TransitionType", 0),
        ScriptItem::Int("EasingType", 1),      ScriptItem::Int("TransitionTime", -1),
        ScriptItem::Int("ClassVersion", 1),    ScriptItem::Int("AdditionalCmdCount", 0)};
    CTraceRecorder kLog;
    CGUITransitionCmd kCmd;
    CScriptedStreamReader kReader(kBody);
    // The read throws, an error line is logged, and the transition time is not overwritten.
    EXPECT_THROW(kCmd.ReadFromStream(), CGUIStreamingException);
    EXPECT_TRUE(HasLine(kLog, "ERROR: "));
    EXPECT_EQ(kCmd.GetTransitionTime(), 1000u); // as the constructor left it
}
