// The road of one click through streamed behaviours: a dialog file with behaviours loads through
// the factories, the event handler delivers the click, the commands run in the command phase.
#include "tests/dynamics/BehaviourTestSupport.h"

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"

#include "dynamics/commands/GUICallAPICmd.h"
#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "core/GUICompositeObject.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUIFileSysWrap.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"

#include <cstdio>

using namespace behaviourtest;

namespace
{
// Each entry is one recorded call, such as "api Clicked(61)" or "root click".
typedef std::vector<std::string> Lines_t;

// This is global because the root's overrides cannot reach the fixture; the fixture points it at
// m_kTrail for the length of each test.
Lines_t* g_pkTrail = nullptr;

// Records the hook's calls and the clicks that bubble up to it.
class CTrailRoot : public CTestRoot
{
public:
    CTrailRoot() : CTestRoot(800, 480) {}
    // Records each API call the commands make, with the name and parameter converted to UTF-8.
    void DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter) override
    {
        g_pkTrail->push_back("api " + ScriptItem::ToUTF8(kAPIName) + "(" + ScriptItem::ToUTF8(kParameter) + ")");
    }
    // Returning false reports that the root did not handle the click.
    Qe_Bool DoClick(const Qe_Value&, const Qe_Value&) override
    {
        g_pkTrail->push_back("root click");
        return false;
    }
};

class ClickRoadTest : public CommandLogTest
{
protected:
    // The trail pointer is set before the root is created, so every call the root records has a
    // place to go.
    ClickRoadTest()
    {
        g_pkTrail = &m_kTrail;
        m_pkRoot = new CTrailRoot();
    }
    // Removes the dialog file the test wrote and clears the trail pointer after the root is gone.
    ~ClickRoadTest() override
    {
        delete m_pkRoot;
        std::remove(m_kPath.c_str());
        g_pkTrail = nullptr;
    }

    CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    // Builds a mouse event at (iX, iY) and hands it to the event handler, the way input arrives.
    void Mouse(EventType_t eType, Qe_Int iX, Qe_Int iY)
    {
        CGUIMouseEvent kEvent(eType, iX, iY, false, false, 0, 0);
        Handler().HandleEvent(&kEvent);
    }
    // Swapping empties the trail, so each check sees only what was recorded since the previous
    // one.
    Lines_t Trail()
    {
        Lines_t kTrail;
        kTrail.swap(m_kTrail);
        return kTrail;
    }

    // Dialog 60 (0, 0, 400, 300):
    //   object 61 (10, 10, 100, 50): composite behaviour { single: click -> api Clicked(61);
    //                                                      tab switch: show 64 of 63 }
    //   object 62 (200, 10, 100, 50): multi-command: click -> api Multi(click), double -> Multi(double)
    //   composite 63 (10, 100, 300, 100) with pages 64 (hidden) and 65
    void WriteDialogFile()
    {
        // The dialog lives on the stack only long enough to be written; the test later loads the
        // file, not this tree.
        CGUICompositeObject kDialog(nullptr, CGUIRect(0, 0, 400, 300), static_cast<ObjectHandle_t>(60));
        CGUIObject* pkFirst = new CGUIObject(&kDialog, 10, 10, 100, 50, static_cast<ObjectHandle_t>(61));
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour(pkFirst);
        CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
        pkSingle->SetCmdForBehaviour(CGUICommandPtr(new CGUICallAPICmd("Clicked", "61")), BT_CLICK);
        pkComposite->AddBehaviour(pkSingle, false);
        pkComposite->AddBehaviour(
            new CGUITabSwitchBehaviour(static_cast<ObjectHandle_t>(63), static_cast<ObjectHandle_t>(64)), false);
        CGUIObject* pkSecond = new CGUIObject(&kDialog, 200, 10, 100, 50, static_cast<ObjectHandle_t>(62));
        CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
        pkMulti->SetCmdForBehaviour(CGUICommandPtr(new CGUICallAPICmd("Multi", "click")), BT_CLICK);
        pkMulti->SetCmdForBehaviour(CGUICommandPtr(new CGUICallAPICmd("Multi", "double")), BT_DOUBLE_CLICK);
        pkSecond->SetBehaviour(pkMulti);
        CGUICompositeObject* pkPages =
            new CGUICompositeObject(&kDialog, CGUIRect(10, 100, 310, 200), static_cast<ObjectHandle_t>(63));
        CGUIObject* pkHidden = new CGUIObject(pkPages, 0, 0, 50, 50, static_cast<ObjectHandle_t>(64));
        pkHidden->SetInvisible(true);
        new CGUIObject(pkPages, 0, 0, 50, 50, static_cast<ObjectHandle_t>(65));

        // The file holds a header of version 1 and the dialog, framed by Dialog comment tags. The
        // file is detached from the writer before pkFile closes it.
        CGUIStreamWriterXML kWriter;
        std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(m_kPath.c_str(), FS_WRITEACCESS));
        kWriter.SetStreamingFile(pkFile.get());
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        kDialog.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        kWriter.SetStreamingFile(nullptr);
    }

    CRecordingGfxWrap m_kGfx;
    // The clock starts at 5000 ms, and the test advances it by hand between clicks.
    CTestClock m_kClock{5000};
    Lines_t m_kTrail;
    CTrailRoot* m_pkRoot;
    std::string m_kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/click_road_dialog.xml";
};

TEST_F(ClickRoadTest, AStreamedDialogsBehavioursQueueCommandsThatRunInTheCommandPhase)
{
    WriteDialogFile();
    CGUIStreamReaderXML kReader;
    // Loading the dialog is itself a command, so Process must run before any object of the dialog
    // exists.
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
        CGUICommandPtr(new CGUILoadDialogCmd(m_kPath.c_str(), NO_HANDLE, NO_HANDLE)));
    CGUICommandHandlerAccess::Process();
    ASSERT_NE(m_pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(61)), nullptr);
    CGUIObject* pkHidden = m_pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(64));
    CGUIObject* pkShown = m_pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(65));
    ASSERT_NE(pkHidden, nullptr);
    ASSERT_TRUE(pkHidden->IsInvisible());
    m_kGfx.SetDrawTree(false);
    m_kGfx.RedrawGUI();
    m_kGfx.RedrawGUI();

    // (20, 20) lies inside object 61, which sits at (10, 10) and is 100 by 50.
    Mouse(ET_LBUTTONDOWN, 20, 20);
    Mouse(ET_LBUTTONUP, 20, 20);
    // The behaviours did not handle the click: it bubbled up to the root. The command has not run.
    EXPECT_EQ(Trail(), (Lines_t{"root click"}));
    // The tab switch acted at once.
    EXPECT_FALSE(pkHidden->IsInvisible());
    EXPECT_TRUE(pkShown->IsInvisible());
    // Only the command phase runs the queued API call.
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(Trail(), (Lines_t{"api Clicked(61)"}));

    // Two clicks on the multi-command object: a click, then a double click and a click.
    Mouse(ET_LBUTTONDOWN, 210, 20);
    Mouse(ET_LBUTTONUP, 210, 20);
    m_kClock.AdvanceMs(100);
    Mouse(ET_LBUTTONDOWN, 210, 20);
    Mouse(ET_LBUTTONUP, 210, 20);
    // Both clicks bubble up to the root before any command has run.
    EXPECT_EQ(Trail(), (Lines_t{"root click", "root click"}));
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(Trail(), (Lines_t{"api Multi(click)", "api Multi(double)", "api Multi(click)"}));
}
} // namespace
