/*
 * Tests the composite behaviour, which passes events on to a list of child behaviours.
 * CLogBehaviour children append "name.event" to a shared log and answer handled or not as
 * configured. Each can also run an action that removes children or deletes the owning object in
 * the middle of a dispatch. The static ms_iAlive count lets every test check that all children
 * were freed. The fixture builds an object and a composite bound to it, and at teardown deletes
 * only the object, so the tests rely on that deletion freeing the composite and its children.
 * Log() returns and clears the entries gathered since its previous call.
 */
#include "tests/dynamics/BehaviourTestSupport.h"

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "core/GUIObject.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "dynamics/commands/GUIQuitCmd.h"

#include <functional>

using namespace behaviourtest;

namespace
{
// A behaviour that logs what reaches it, answers as told and runs an action first.
class CLogBehaviour : public CGUIBehaviourDecorator
{
public:
    CLogBehaviour(std::vector<std::string>* pkLog, const std::string& kName, bool bHandles = false)
        : m_pkLog(pkLog), m_kName(kName), m_bHandles(bHandles)
    {
        // ms_iAlive counts live instances. The fixture destructor and several tests require it to
        // be back at 0, which shows the composite deleted each child it held.
        ++ms_iAlive;
    }
    ~CLogBehaviour() override { --ms_iAlive; }

    Qe_Bool DoClick(const Qe_Value&, const Qe_Value&) override { return Note("click"); }
    Qe_Bool DoButtonUp(const Qe_Value&, const Qe_Value&) override { return Note("up"); }
    Qe_Bool Decrease() override { return Note("decrease"); }
    Qe_Bool Increase() override { return Note("increase"); }
    void GetFocus() override { Note("focus"); }
    void OnShow() override { Note("show"); }

    // Every override funnels through here. The returned bool is the handled answer the composite
    // sees; GetFocus and OnShow drop it.
    Qe_Bool Note(const char* pcEvent)
    {
        m_pkLog->push_back(m_kName + "." + pcEvent);
        // Copied first: the action may delete this behaviour.
        const bool bHandles = m_bHandles;
        if (m_fnAction)
        {
            // The function is copied as well. If the action deletes this object, m_fnAction is
            // destroyed, and the local copy keeps the running lambda alive until it returns.
            std::function<void()> fnAction = m_fnAction;
            fnAction();
        }
        return bHandles;
    }

    std::vector<std::string>* m_pkLog;
    std::string m_kName;
    bool m_bHandles;
    std::function<void()> m_fnAction;
    static inline int ms_iAlive = 0;
};

class CompositeBehaviourTest : public CommandLogTest
{
protected:
    CompositeBehaviourTest()
    {
        // The 10x10 object sits at 0,0 under the 100x100 test root. The composite gets the object
        // as its owner, and the tests expect deleting the object to delete the composite too.
        m_pkObject = new CGUIObject(&m_kRoot, 0, 0, 10, 10);
        m_pkComposite = new CGUICompositeBehaviour(m_pkObject);
    }
    ~CompositeBehaviourTest() override
    {
        // Tests that delete m_pkObject themselves set m_bObjectDeleted, so the object is not
        // deleted a second time here.
        if (!m_bObjectDeleted)
        {
            delete m_pkObject;
        }
        // This is checked after the object is gone, so any child still counted here was never
        // freed by the composite.
        EXPECT_EQ(CLogBehaviour::ms_iAlive, 0);
    }

    CLogBehaviour* Add(const std::string& kName, bool bHandles = false)
    {
        CLogBehaviour* pkChild = new CLogBehaviour(&m_kLog, kName, bHandles);
        // The composite takes over the child. Children leave through RemoveBehaviour,
        // RemoveAllBehaviours or the owner's deletion; the tests never delete them directly.
        m_pkComposite->AddBehaviour(pkChild, false);
        return pkChild;
    }
    std::vector<std::string> Log()
    {
        std::vector<std::string> kLog;
        // Swapping leaves m_kLog empty, so each comparison sees only the events since the previous
        // call.
        kLog.swap(m_kLog);
        return kLog;
    }

    CRecordingGfxWrap m_kGfx;
    CTestRoot m_kRoot{100, 100};
    CGUIObject* m_pkObject;
    bool m_bObjectDeleted = false;
    CGUICompositeBehaviour* m_pkComposite;
    std::vector<std::string> m_kLog;
};

TEST_F(CompositeBehaviourTest, EventsGoInOrderUntilAChildHandlesThem)
{
    Add("a");
    Add("b", true);
    Add("c");
    // a answers false, so the walk moves on. b answers true, so c is never asked and the composite
    // reports true.
    EXPECT_TRUE(m_pkComposite->DoClick(0, 0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.click", "b.click"}));
    EXPECT_TRUE(m_pkComposite->Increase());
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.increase", "b.increase"}));
    // Decrease and the focus reach every child; Decrease reports the last child's answer.
    EXPECT_FALSE(m_pkComposite->Decrease());
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.decrease", "b.decrease", "c.decrease"}));
    m_pkComposite->GetFocus();
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.focus", "b.focus", "c.focus"}));
    // Life notifications are not passed on.
    m_pkComposite->OnShow();
    EXPECT_TRUE(Log().empty());
}

TEST_F(CompositeBehaviourTest, TwoCommandChildrenBothRunAndTheClickStaysUnhandled)
{
    for (const char* pcName : {"first", "second"})
    {
        // Each single-command child answers false to a click, so the walk reaches the second one
        // as well. Process() then yields both command names in the order the children were added.
        CGUISingleCmdBehaviour* pkChild = new CGUISingleCmdBehaviour();
        pkChild->SetCmdForBehaviour(Cmd(pcName), BT_CLICK);
        m_pkComposite->AddBehaviour(pkChild, false);
    }
    CGUISingleCmdBehaviour* pkOnShow = new CGUISingleCmdBehaviour();
    pkOnShow->SetCmdForBehaviour(Cmd("show"), BT_ONSHOW);
    m_pkComposite->AddBehaviour(pkOnShow, true);
    EXPECT_FALSE(m_pkComposite->DoClick(0, 0));
    m_pkComposite->OnShow();
    // Only the two click commands come out; the command of the OnShow child never runs.
    EXPECT_EQ(Process(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(CompositeBehaviourTest, AddingIgnoresNullAndDuplicatesAndRemovingDeletes)
{
    CLogBehaviour* pkA = Add("a");
    // Adding the same pointer again and adding null both leave the list as it was, so the count
    // below is 2, not 4.
    m_pkComposite->AddBehaviour(pkA, true);
    m_pkComposite->AddBehaviour(nullptr, false);
    Add("b");
    EXPECT_EQ(m_pkComposite->GetBehaviourList().GetQuantity(), 2u);
    // RemoveBehaviour deletes the child, so only b is still alive.
    m_pkComposite->RemoveBehaviour(pkA);
    EXPECT_EQ(CLogBehaviour::ms_iAlive, 1);
    m_pkComposite->RemoveAllBehaviours();
    EXPECT_EQ(CLogBehaviour::ms_iAlive, 0);
}

// For every event kind the walk stops right after the child whose handler deleted the owner, and
// the composite is not touched again (the sanitizer build checks the memory).
TEST_F(CompositeBehaviourTest, AChildDeletingTheOwnerEndsTheDispatchSafely)
{
    // Each entry raises one kind of event that every child, the killer included, answers through
    // Note.
    const std::vector<std::function<void(CGUICompositeBehaviour&)>> kCalls = {
        [](CGUICompositeBehaviour& r) { r.DoClick(0, 0); },
        [](CGUICompositeBehaviour& r) { r.DoButtonUp(0, 0); },
        [](CGUICompositeBehaviour& r) { r.Decrease(); },
        [](CGUICompositeBehaviour& r) { r.GetFocus(); },
    };
    for (const auto& fnCall : kCalls)
    {
        // A fresh object and composite are needed each round, because the killer deleted the
        // previous pair.
        CGUIObject* pkObject = new CGUIObject(&m_kRoot, 0, 0, 10, 10);
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour(pkObject);
        CLogBehaviour* pkKiller = new CLogBehaviour(&m_kLog, "killer");
        // Deleting the object also deletes pkComposite and its three children, including the
        // killer while its own Note is still running.
        pkKiller->m_fnAction = [pkObject] { delete pkObject; };
        pkComposite->AddBehaviour(new CLogBehaviour(&m_kLog, "before"), false);
        pkComposite->AddBehaviour(pkKiller, false);
        pkComposite->AddBehaviour(new CLogBehaviour(&m_kLog, "after"), false);
        fnCall(*pkComposite);
        const std::vector<std::string> kLog = Log();
        // Exactly two entries means "after" never logged: the walk stopped right after the killer.
        ASSERT_EQ(kLog.size(), 2u);
        EXPECT_EQ(kLog[0].substr(0, 7), "before.");
        EXPECT_EQ(kLog[1].substr(0, 7), "killer.");
        // Zero here shows the owner's deletion freed all three children of this round.
        EXPECT_EQ(CLogBehaviour::ms_iAlive, 0);
    }
}

TEST_F(CompositeBehaviourTest, ADeletionDuringANestedDispatchStopsTheOuterOneToo)
{
    CLogBehaviour* pkOuter = Add("outer");
    CLogBehaviour* pkInner = Add("inner");
    Add("last");
    bool bNested = false;
    // The first child starts a second dispatch on the same composite; inside it the second child
    // deletes the object. Both dispatches must stop.
    pkOuter->m_fnAction = [&]
    {
        // bNested makes only the first run of outer's action start a nested click. Inside that
        // nested click, outer runs again and does nothing.
        if (!bNested)
        {
            bNested = true;
            m_pkComposite->DoClick(0, 0);
        }
    };
    pkInner->m_fnAction = [&]
    {
        if (bNested)
        {
            m_bObjectDeleted = true;
            delete m_pkObject;
        }
    };
    m_pkComposite->DoClick(0, 0);
    // Trace: outer logs and starts the nested click. There outer logs again and inner deletes the
    // object. Neither the nested walk nor the outer one goes on to inner or last afterwards.
    EXPECT_EQ(Log(), (std::vector<std::string>{"outer.click", "outer.click", "inner.click"}));
    EXPECT_EQ(CLogBehaviour::ms_iAlive, 0);
}

TEST_F(CompositeBehaviourTest, ANestedDispatchThatEndsNormallyKeepsTheOuterOneProtected)
{
    CLogBehaviour* pkFirst = Add("first");
    CLogBehaviour* pkSecond = Add("second");
    Add("third");
    bool bNested = false;
    // A whole nested dispatch runs and ends inside the first child; only then, back in the outer
    // dispatch, the second child deletes the object.
    pkFirst->m_fnAction = [&]
    {
        if (!bNested)
        {
            bNested = true;
            // The nested Decrease reaches all three children and returns before the outer click
            // continues. first's action runs again inside it, but bNested is already set.
            m_pkComposite->Decrease();
            // This is set only after the nested dispatch has ended. So second deletes the object
            // on its click in the outer walk, not on its decrease.
            pkSecond->m_fnAction = [this]
            {
                m_bObjectDeleted = true;
                delete m_pkObject;
            };
        }
    };
    m_pkComposite->DoClick(0, 0);
    // third.click is missing: the outer walk still stops after the deletion, even though a
    // complete nested walk ran in between.
    EXPECT_EQ(Log(), (std::vector<std::string>{"first.click", "first.decrease", "second.decrease", "third.decrease",
                                               "second.click"}));
    EXPECT_EQ(CLogBehaviour::ms_iAlive, 0);
}

TEST_F(CompositeBehaviourTest, ChildrenRemovedDuringADispatchAreSkippedSafely)
{
    CLogBehaviour* pkA = Add("a");
    CLogBehaviour* pkB = Add("b");
    Add("c");
    // a removes itself (it is deleted under the walk) and the next entry, b.
    pkA->m_fnAction = [&]
    {
        // b goes first, while a's Note is running. a's own removal then deletes it under the walk,
        // which Note survives because it works on copies.
        m_pkComposite->RemoveBehaviour(pkB);
        m_pkComposite->RemoveBehaviour(pkA);
    };
    // No child answers true, so the click is unhandled; c still receives it after both removals.
    EXPECT_FALSE(m_pkComposite->DoClick(0, 0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.click", "c.click"}));
    // Only c is left in the list.
    EXPECT_EQ(m_pkComposite->GetBehaviourList().GetQuantity(), 1u);
}

TEST_F(CompositeBehaviourTest, StreamingSkipsPlaceholdersAndRoundTrips)
{
    // The count says three, but one of the three entries is a null placeholder.
    Script_t kBody{ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("NumberOfBehaviours", 3)};
    CGUISingleCmdBehaviour kSingle;
    kSingle.SetCmdForBehaviour(CGUICommandPtr(new CGUIQuitCmd()), BT_CLICK);
    const Script_t kChild = WriteScript(kSingle);
    CScriptedStreamWriter kWriter;
    // Writing a null behaviour produces the placeholder items that the reader has to skip.
    kWriter.WriteBehaviourToFile(nullptr);
    const Script_t kPlaceholder = kWriter.GetScript();
    kBody.insert(kBody.end(), kChild.begin(), kChild.end());
    kBody.insert(kBody.end(), kPlaceholder.begin(), kPlaceholder.end());
    kBody.insert(kBody.end(), kChild.begin(), kChild.end());
    std::unique_ptr<CGUIBehaviourDecorator> pkRead =
        ReadBehaviour(Framed("GUICompositeBehaviour", "BehaviourClassID", BEHAVIOUR_COMPOSITE, kBody));
    auto* pkComposite = dynamic_cast<CGUICompositeBehaviour*>(pkRead.get());
    ASSERT_NE(pkComposite, nullptr);
    // Two children remain, because the placeholder between the two copies of kChild is dropped.
    EXPECT_EQ(pkComposite->GetBehaviourList().GetQuantity(), 2u);
    ExpectBehaviourRoundTrip(*pkComposite);

    // Reading again replaces the children.
    const Script_t kEmpty = Framed("GUICompositeBehaviour", "BehaviourClassID", BEHAVIOUR_COMPOSITE,
                                   {ScriptItem::Int("ClassVersion", 2), ScriptItem::Int("NumberOfBehaviours", 0)});
    // ReadFromStream takes no argument, so it reads from kReader, which stays in scope across the
    // call. The slice drops the first two items and the last one of the framed script.
    CScriptedStreamReader kReader(Script_t(kEmpty.begin() + 2, kEmpty.end() - 1));
    pkComposite->ReadFromStream();
    // The two children read earlier are replaced, not added to.
    EXPECT_EQ(pkComposite->GetBehaviourList().GetQuantity(), 0u);
}

TEST_F(CompositeBehaviourTest, ClonesCloneEveryChildInOrder)
{
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    CGUICommandPtr pkCommand = Cmd("c");
    pkSingle->SetCmdForBehaviour(pkCommand, BT_CLICK);
    m_pkComposite->AddBehaviour(pkSingle, false);
    Add("plain"); // no Clone of its own: comes back as an inert decorator
    // Clone copies the children in order. The single-command child keeps its command, and the log
    // child becomes inert.
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(m_pkComposite->Clone());
    auto* pkCopy = dynamic_cast<CGUICompositeBehaviour*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    ASSERT_EQ(pkCopy->GetBehaviourList().GetQuantity(), 2u);
    // The copied command child queues "c" but answers false, so the click stays unhandled.
    EXPECT_FALSE(pkCopy->DoClick(0, 0));
    EXPECT_EQ(Log(), std::vector<std::string>{}); // the inert copy logs nothing
    EXPECT_EQ(Process(), (std::vector<std::string>{"c"}));

    CGUICompositeBehaviour kAssigned;
    kAssigned.AddBehaviour(new CLogBehaviour(&m_kLog, "old"), false);
    // Assignment replaces "old" with copies of the two children of pkCopy, so the count is 2
    // rather than 3.
    kAssigned = *pkCopy;
    EXPECT_EQ(kAssigned.GetBehaviourList().GetQuantity(), 2u);
}
} // namespace
