/*
 * Tests for the simple commands: calling the application hook, delaying, quitting, loading
 * dialogs, playing sounds, loading animations, and streaming each of them. SimpleCommandsTest runs
 * commands through the component manager's command handler. Its Process/Passes helpers return the
 * log lines written by the Cmd("…") commands inherited from CommandLogTest. Dialog files are
 * written into the test output directory with the XML writer; each path goes through PathOf so the
 * destructor can remove it. A recording root, a recording sound wrapper and Messages, which strips
 * the "file(line): " prefix from trace lines, let the tests compare hook calls, played sounds and
 * error texts exactly.
 */
#include "tests/dynamics/AnimationTestSupport.h"
#include "tests/dynamics/BehaviourTestSupport.h"

#include "tests/core/FakeInputMedia.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "dynamics/animations/GUIAnimationChain.h"
#include "dynamics/commands/GUICallAPICmd.h"
#include "core/GUICompositeObject.h"
#include "dynamics/commands/GUIDelayCmd.h"
#include "core/GUIFileSysWrap.h"
#include "dynamics/commands/GUILoadAnimationsCmd.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "dynamics/commands/GUIPlaybackSoundCmd.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "core/platform/SndWrapNull.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

using namespace behaviourtest;

namespace
{
typedef std::vector<std::string> Lines_t;

// A root that records the application hook's calls.
class CApiRoot : public CTestRoot
{
public:
    // 800 by 480 matches the root size used by the other dialog tests.
    CApiRoot() : CTestRoot(800, 480) {}
    void DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter) override
    {
        // Records "Name(Parameter)"; two empty strings give "()", which the test checks.
        m_akCalls.push_back(ScriptItem::ToUTF8(kAPIName) + "(" + ScriptItem::ToUTF8(kParameter) + ")");
    }
    Lines_t m_akCalls;
};

// A silent sound wrapper that notes every sound it is asked to play, with its flags.
class CRecordingSndWrap : public CSndWrapNull
{
public:
    Qe_Bool PlaySnd(const SoundResource_t& eID, Qe_UInt uiFlags) override
    {
        m_akPlayed.push_back(std::make_pair(static_cast<Qe_Int>(eID), uiFlags));
        // Passing on to the null wrapper keeps its return value, so only the recording is added.
        return CSndWrapNull::PlaySnd(eID, uiFlags);
    }
    std::vector<std::pair<Qe_Int, Qe_UInt>> m_akPlayed;
};

// Log lines without the "file(line): " in front.
Lines_t Messages(const CTraceRecorder& rkLog, const std::string& kContaining)
{
    // A line without "): " is kept whole; "x.cpp(12): ERROR: …" becomes "ERROR: …" before the
    // substring test.
    Lines_t akLines;
    for (std::string kLine : rkLog.Lines())
    {
        const std::string::size_type uiPos = kLine.find("): ");
        if (uiPos != std::string::npos)
        {
            // Erasing up to and including the first "): " leaves the message text only.
            kLine.erase(0, uiPos + 3);
        }
        if (kLine.find(kContaining) != std::string::npos)
        {
            akLines.push_back(kLine);
        }
    }
    return akLines;
}

class SimpleCommandsTest : public CommandLogTest
{
protected:
    ~SimpleCommandsTest() override
    {
        // Removes each file handed out by PathOf, whether or not the test passed.
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // Two command phases at the same time.
    Lines_t Passes()
    {
        // Runs one command phase directly and then a second through the fixture's Process, whose
        // lines are the result; a command made due in the first phase runs in the second.
        CGUICommandHandlerAccess::Process();
        return Process();
    }

    void Execute(CGUICommand* pkCommand)
    {
        // The handler receives the only reference; tests that must run a command again or query it
        // afterwards keep their own CGUICommandPtr instead.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(CGUICommandPtr(pkCommand));
    }

    std::string PathOf(const std::string& kName)
    {
        // Every path is remembered so the destructor deletes the file.
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }

    // Writes the tree as a text dialog file; returns its path.
    std::string WriteDialog(CGUIObject& rkDialog, const std::string& kName)
    {
        const std::string kPath = PathOf(kName);
        CGUIStreamWriterXML kWriter;
        std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
        // The writer streams to the platform file opened above.
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        // The comment tags and the version 1 header frame the tree written by WriteToStream(true).
        rkDialog.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        // The writer lets go of the file before the unique_ptr closes it at return, so it never
        // holds a closed file.
        kWriter.SetStreamingFile(nullptr);
        return kPath;
    }

    // A dialog composite with ID 50 holding a plain object with ID 51.
    std::string SmallDialog()
    {
        CGUICompositeObject kDialog(nullptr, CGUIRect(0, 0, 100, 100), static_cast<ObjectHandle_t>(50));
        // The child's constructor puts it under kDialog; only the written file outlives this
        // function.
        new CGUIObject(&kDialog, CGUIRect(0, 0, 10, 10), static_cast<ObjectHandle_t>(51));
        return WriteDialog(kDialog, "small_dialog.xml");
    }

    CRecordingGfxWrap m_kGfx;
    // The test clock starts at 20000 ms.
    CTestClock m_kClock{20000};
    CGUIStreamReaderXML m_kReader;
    std::vector<std::string> m_akFiles;
};

TEST_F(SimpleCommandsTest, CallApiReachesTheRootsHookAlsoWithEmptyStrings)
{
    CApiRoot kRoot;
    Execute(new CGUICallAPICmd("SetPrice", "3.20"));
    Execute(new CGUICallAPICmd());
    // Execute only queues; neither hook call happens until the handler processes.
    EXPECT_TRUE(kRoot.m_akCalls.empty());
    CGUICommandHandlerAccess::Process();
    // Both calls arrive in queue order, the default-constructed command with two empty strings.
    EXPECT_EQ(kRoot.m_akCalls, (Lines_t{"SetPrice(3.20)", "()"}));
}

TEST_F(SimpleCommandsTest, DelayPostponesItsAdditionalCommandsAndRearms)
{
    Process(); // the handler's clock starts now
    CGUIDelayCmd* pkDelay = new CGUIDelayCmd(500);
    // A kept reference lets the same delay command be queued a second time below.
    CGUICommandPtr pkShared(pkDelay);
    pkDelay->AddAdditionalCmd(Cmd("after"), false);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkShared);
    EXPECT_TRUE(Process().empty());
    m_kClock.AdvanceMs(499);
    // At 499 of 500 ms the additional command is still held back.
    EXPECT_TRUE(Process().empty());
    m_kClock.AdvanceMs(1);
    // The pass in which the countdown reaches zero makes it due; the next pass runs it.
    EXPECT_EQ(Passes(), (Lines_t{"after"}));
    // Queued again, it waits its duration again.
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkShared);
    EXPECT_TRUE(Passes().empty());
    m_kClock.AdvanceMs(500);
    // Re-queued, the delay counts its full 500 ms again rather than firing at once.
    EXPECT_EQ(Passes(), (Lines_t{"after"}));

    // A delay of 0 runs its additional commands in the same command phase.
    CGUIDelayCmd* pkNow = new CGUIDelayCmd(0);
    pkNow->AddAdditionalCmd(Cmd("now"), false);
    Execute(pkNow);
    // One Process is enough here, unlike the 500 ms delay above.
    EXPECT_EQ(Process(), (Lines_t{"now"}));
}

TEST_F(SimpleCommandsTest, QuitEndsTheMainLoopAfterThePass)
{
    // No idle time; the OnWait guard quits after 20 waits so a failing test cannot loop forever.
    CGUIMainLoopAccess::SetIdleTime(0);
    CFakeInputMedia* pkInput = new CFakeInputMedia(&m_kClock);
    CGUIComponentManager::GetInstance().SetInputMedia(pkInput);
    pkInput->SetOnWait(
        [pkInput](Qe_UInt)
        {
            if (pkInput->Waits().size() >= 20)
            {
                ADD_FAILURE() << "the loop did not end";
                CGUI::Quit();
            }
        });
    {
        CTestRoot kRoot(100, 100);
        Execute(new CGUIQuitCmd());
        // Run returns false after the quit, and the loop must have waited only once, in the pass
        // that ran the command.
        EXPECT_FALSE(kRoot.Run());
        EXPECT_EQ(pkInput->Waits().size(), 1u);
    }
    // The manager deletes the fake input media it was given.
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

TEST_F(SimpleCommandsTest, LoadDialogAttachesToTheRootOrTheNamedParent)
{
    CTraceRecorder kLog;
    CTestRoot kRoot(800, 480);
    // Panel ID 10 with button ID 11 gives a composite parent and a leaf parent for the cases
    // below.
    CGUICompositeObject* pkPanel = new CGUICompositeObject(&kRoot, CGUIRect(0, 0, 200, 200), static_cast<ObjectHandle_t>(10));
    pkPanel->SetInvisible(true); // hidden parents are found as well
    CGUIObject* pkButton = new CGUIObject(pkPanel, CGUIRect(0, 0, 20, 20), static_cast<ObjectHandle_t>(11));
    const Qe_String kPath(SmallDialog().c_str());

    // No parent and nothing to delete: the dialog goes under the root.
    CGUILoadDialogCmd* pkToRoot = new CGUILoadDialogCmd(kPath, NO_HANDLE, NO_HANDLE);
    CGUICommandPtr pkKeep(pkToRoot);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeep);
    CGUICommandHandlerAccess::Process();
    ASSERT_NE(pkToRoot->GetLoadedDialog(), nullptr);
    EXPECT_EQ(pkToRoot->GetLoadedDialog()->GetParent(), &kRoot);
    // Twice: two instances, the command remembers the second.
    CGUIObject* pkFirst = pkToRoot->GetLoadedDialog();
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeep);
    CGUICommandHandlerAccess::Process();
    EXPECT_NE(pkToRoot->GetLoadedDialog(), pkFirst);
    // The root now holds the panel and two dialog instances.
    EXPECT_EQ(kRoot.GetNumberOfChildren(), 3u);

    CGUILoadDialogCmd* pkToPanel = new CGUILoadDialogCmd(kPath, static_cast<ObjectHandle_t>(10), NO_HANDLE);
    CGUICommandPtr pkKeepPanel(pkToPanel);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeepPanel);
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(pkToPanel->GetLoadedDialog()->GetParent(), pkPanel);

    // A parent that is no composite: its parent is used, with an error.
    CGUILoadDialogCmd* pkToButton = new CGUILoadDialogCmd(kPath, static_cast<ObjectHandle_t>(11), NO_HANDLE);
    CGUICommandPtr pkKeepButton(pkToButton);
    // Queued together with the next command; one Process runs both, so both messages are logged in
    // this order.
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeepButton);
    // A parent that does not exist: the root, with an error.
    Execute(new CGUILoadDialogCmd(kPath, static_cast<ObjectHandle_t>(99), NO_HANDLE));
    CGUICommandHandlerAccess::Process();
    // The button is a leaf, so its parent, the panel, takes the dialog; the button itself stays
    // where it was.
    EXPECT_EQ(pkToButton->GetLoadedDialog()->GetParent(), pkPanel);
    EXPECT_EQ(pkButton->GetParent(), pkPanel);
    EXPECT_EQ(Messages(kLog, "CGUILoadDialogCmd"),
              (Lines_t{"ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 11 is no composite object. "
                       "Using its parent instead.\n",
                       "ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 99 not found. Using root "
                       "object.\n"}));
    // The panel, the two root dialogs and the one from the missing parent ID 99.
    EXPECT_EQ(kRoot.GetNumberOfChildren(), 4u);
}

TEST_F(SimpleCommandsTest, LoadDialogDeletesAfterAttachingAndAlsoWithoutALoad)
{
    CTraceRecorder kLog;
    CTestRoot kRoot(800, 480);
    CGUIObject* pkOld = new CGUIObject(&kRoot, CGUIRect(0, 0, 20, 20), static_cast<ObjectHandle_t>(30));
    pkOld->SetInvisible(true);
    new CGUIObject(&kRoot, CGUIRect(0, 0, 20, 20), static_cast<ObjectHandle_t>(31));
    // Only a deletion.
    Execute(new CGUILoadDialogCmd("", NO_HANDLE, static_cast<ObjectHandle_t>(30)));
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(kRoot.GetObjectByID(static_cast<ObjectHandle_t>(30)), nullptr);
    // Only object 31 remains.
    EXPECT_EQ(kRoot.GetNumberOfChildren(), 1u);

    // Load the new dialog and replace the old screen.
    Execute(new CGUILoadDialogCmd(SmallDialog().c_str(), NO_HANDLE, static_cast<ObjectHandle_t>(31)));
    // A missing file still deletes; a missing deletion target is logged.
    Execute(new CGUILoadDialogCmd("no_such_dialog.xml", NO_HANDLE, static_cast<ObjectHandle_t>(51)));
    // ID 77 exists nowhere, so only this command logs; the missing file above logs nothing under
    // CGUILoadDialogCmd.
    Execute(new CGUILoadDialogCmd("", NO_HANDLE, static_cast<ObjectHandle_t>(77)));
    CGUICommandHandlerAccess::Process();
    ASSERT_EQ(kRoot.GetNumberOfChildren(), 1u);
    EXPECT_EQ(kRoot.GetChild(0)->GetID(), static_cast<ObjectHandle_t>(50));
    EXPECT_EQ(kRoot.GetObjectByID(static_cast<ObjectHandle_t>(51)), nullptr);
    EXPECT_EQ(Messages(kLog, "CGUILoadDialogCmd"),
              (Lines_t{"ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 77.\n"}));

    // Deleting the parent the dialog was just attached to forgets the dialog.
    CGUILoadDialogCmd* pkSelf =
        new CGUILoadDialogCmd(SmallDialog().c_str(), static_cast<ObjectHandle_t>(50), static_cast<ObjectHandle_t>(50));
    CGUICommandPtr pkKeep(pkSelf);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeep);
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(pkSelf->GetLoadedDialog(), nullptr);
    // The old dialog 50 and the new one inside it are both gone.
    EXPECT_EQ(kRoot.GetNumberOfChildren(), 0u);
}

TEST_F(SimpleCommandsTest, ALoadedDialogDeletedLaterIsNoLongerReported)
{
    CTestRoot kRoot(800, 480);
    CGUILoadDialogCmd* pkLoad = new CGUILoadDialogCmd(SmallDialog().c_str(), NO_HANDLE, NO_HANDLE);
    CGUICommandPtr pkKeep(pkLoad);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeep);
    CGUICommandHandlerAccess::Process();
    ASSERT_NE(pkLoad->GetLoadedDialog(), nullptr);
    EXPECT_EQ(pkLoad->GetLoadedDialog()->GetID(), static_cast<ObjectHandle_t>(50));

    // Another command deletes it: the first one no longer hands out the dead dialog.
    Execute(new CGUILoadDialogCmd("", NO_HANDLE, static_cast<ObjectHandle_t>(50)));
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(kRoot.GetObjectByID(static_cast<ObjectHandle_t>(50)), nullptr);
    EXPECT_EQ(pkLoad->GetLoadedDialog(), nullptr);
}

TEST_F(SimpleCommandsTest, PlaybackSoundHoldsOneRequestAndPlaysThroughTheWrapper)
{
    CTestRoot kRoot(100, 100);
    CRecordingSndWrap* pkSound = new CRecordingSndWrap();
    CGUIComponentManager::GetInstance().SetSndWrap(pkSound);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Sound ID 1; the recorder stores IDs as plain integers.
    const SoundResource_t eSound = static_cast<SoundResource_t>(1);
    {
        CGUICommandPtr pkPlay(new CGUIPlaybackSoundCmd(eSound));
        // The request is counted as soon as the command is constructed, before it is executed or
        // played.
        EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 1);
        EXPECT_TRUE(pkSound->m_akPlayed.empty());
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkPlay);
        CGUICommandHandlerAccess::Process();
        // Played once, through the wrapper, with the flags 2.
        EXPECT_EQ(pkSound->m_akPlayed, (std::vector<std::pair<Qe_Int, Qe_UInt>>{{1, 2u}}));
        ExpectCommandRoundTrip(pkPlay); // the copy requested and freed its own
        // The round-trip copy must not leave an extra request behind, so the count is back to 1.
        EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 1);

        // Reading another ID moves the request.
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("SoundID", 0),
                                       ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 0)});
        pkPlay->ReadFromStream();
        // Reading SoundID 0 releases the request for sound 1.
        EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 0);
        CScriptedStreamReader kBack({ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("SoundID", 1),
                                     ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 0)});
        pkPlay->ReadFromStream();
        EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 1);
        // A read that fails after the old request was freed frees nothing more later.
        CTraceRecorder kLog;
        // The script stops after SoundID, so the read throws after the old request has been
        // released.
        CScriptedStreamReader kBroken({ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("SoundID", 1)});
        EXPECT_THROW(pkPlay->ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 0);
    }
    // Destroying pkPlay after the failed read leaves the count at 0 rather than going below it.
    EXPECT_EQ(rkResources.GetSoundRequestCount(eSound), 0);
    SoundResource_t eDynamic = DUMMY_SOUND;
    {
        // By file name: a dynamic sound slot, requested while the command lives.
        CGUIPlaybackSoundCmd kByName("beep.wav");
        // Naming a file gives a sound ID other than DUMMY_SOUND, requested once for the command's
        // lifetime.
        eDynamic = kByName.GetSoundID();
        EXPECT_NE(eDynamic, DUMMY_SOUND);
        EXPECT_EQ(rkResources.GetSoundRequestCount(eDynamic), 1);
    }
    // The request ends with the command's scope.
    EXPECT_EQ(rkResources.GetSoundRequestCount(eDynamic), 0);
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}

TEST_F(SimpleCommandsTest, EveryCommandStreamsItsCurrentVersionAndReadsItBack)
{
    CTestRoot kRoot(100, 100);
    CGUICommandPtr pkCall(new CGUICallAPICmd("Name", "Param"));
    // The additional quit command is part of the round trip as well.
    pkCall->AddAdditionalCmd(CGUICommandPtr(new CGUIQuitCmd()), true);
    ExpectCommandRoundTrip(pkCall);
    ExpectCommandRoundTrip(CGUICommandPtr(new CGUIDelayCmd(250)));
    ExpectCommandRoundTrip(CGUICommandPtr(new CGUILoadAnimationsCmd("anims", false)));
    ExpectCommandRoundTrip(CGUICommandPtr(new CGUILoadDialogCmd("screen", static_cast<ObjectHandle_t>(3),
                                                                static_cast<ObjectHandle_t>(4))));
    ExpectCommandRoundTrip(CGUICommandPtr(new CGUIQuitCmd()));

    // The exact sequence of one command.
    EXPECT_EQ(WriteCommandScript(CGUICommandPtr(new CGUILoadDialogCmd("screen", static_cast<ObjectHandle_t>(3),
                                                                       static_cast<ObjectHandle_t>(4)))),
              (Script_t{ScriptItem::Comment("GUILoadDialogCommand"), ScriptItem::Int("CommandClassID", CMD_LOAD_DIALOG),
                        ScriptItem::Int("ClassVersion", 1), ScriptItem::String("DialogFileName", "screen"),
                        ScriptItem::Int("ParentObjectID", 3), ScriptItem::Int("DeleteObjectID", 4),
                        ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 0),
                        ScriptItem::Comment("/GUILoadDialogCommand")}));

    // Reading the duration also arms the delay.
    CGUICommandPtr pkDelay = ReadCommand(Framed("GUIDelayCmd", "CommandClassID", CMD_DELAY,
                                                {ScriptItem::Int("ClassVersion", 0), ScriptItem::UInt("Duration", 70),
                                                 ScriptItem::Int("ClassVersion", 1),
                                                 ScriptItem::Int("AdditionalCmdCount", 0)}));
    ASSERT_TRUE(static_cast<bool>(pkDelay));
    EXPECT_EQ(pkDelay->GetTimeUntilNextExecution(), 70u);

    CTraceRecorder kLog;
    CGUIQuitCmd kQuit;
    // Version 2 is beyond what the quit command accepts, so reading throws.
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2)});
    EXPECT_THROW(kQuit.ReadFromStream(), CGUIStreamingException);
}

class LoadAnimationsTest : public AnimationTest
{
protected:
    LoadAnimationsTest()
    {
        // DeInit resets the command handler before the test animation factory is registered, and
        // again in the destructor.
        CGUICommandHandlerAccess::DeInit();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CTestAnimationFactory(), true);
    }
    ~LoadAnimationsTest() override
    {
        CGUICommandHandlerAccess::DeInit();
        std::remove(m_kPath.c_str());
    }

    void Run(CGUICommand* pkCommand)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(CGUICommandPtr(pkCommand));
        // One handler pass runs the queued command.
        CGUICommandHandlerAccess::Process();
    }

    // An animation file with one animation of ID 7.
    Qe_String WriteFile()
    {
        CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
        // The animation gets ID 7 before writing, so the file holds exactly one animation with
        // that ID.
        Handler().SetID(pkAnimation, 7);
        CGUIStreamWriterXML kWriter;
        EXPECT_TRUE(Handler().WriteAnimationsToFile(Qe_String(m_kPath.c_str())));
        // Removing all animations leaves the file as the only source of ID 7.
        Handler().RemoveAllAnimations();
        return Qe_String(m_kPath.c_str());
    }

    std::string m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/animations_loadcmd.xml";
};

TEST_F(LoadAnimationsTest, DeleteExistingRemovesTheOldOnesAndKeepsWhatTheFileHolds)
{
    const Qe_String kPath = WriteFile();
    // Created after the file was written, so it exists only in memory.
    new CTestAnimation(nullptr, 100, 20, false); // ID 1
    new CGUIAnimationChain();
    CGUIStreamReaderXML kReader;
    // Delete-existing removes animation 1 and the chain, then loads 7 from the file.
    Run(new CGUILoadAnimationsCmd(kPath, true));
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
    EXPECT_NE(Handler().GetAnimation(7), nullptr);
    EXPECT_TRUE(Handler().GetAnimationChains().IsEmpty());
}

TEST_F(LoadAnimationsTest, WithoutDeleteExistingTheFileAdds)
{
    const Qe_String kPath = WriteFile();
    new CTestAnimation(nullptr, 100, 20, false); // ID 1
    CGUIStreamReaderXML kReader;
    // Without delete-existing, animation 1 stays next to 7 from the file.
    Run(new CGUILoadAnimationsCmd(kPath, false));
    EXPECT_NE(Handler().GetAnimation(1), nullptr);
    EXPECT_NE(Handler().GetAnimation(7), nullptr);
}

TEST_F(LoadAnimationsTest, AFileThatCannotBeOpenedLeavesTheExistingOnes)
{
    new CTestAnimation(nullptr, 100, 20, false);
    CGUIStreamReaderXML kReader;
    CTraceRecorder kLog;
    // The file cannot be opened, so animation 1 survives despite delete-existing, and the failure
    // is logged once.
    Run(new CGUILoadAnimationsCmd("no_such_animations.xml", true));
    EXPECT_NE(Handler().GetAnimation(1), nullptr);
    EXPECT_EQ(kLog.Count("Could not load file"), 1u);
    // No file name and delete-existing: only the removal.
    Run(new CGUILoadAnimationsCmd("", true));
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
}
} // namespace
