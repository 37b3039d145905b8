/*
 * Checks the two command behaviours against every event operation of the behaviour interface. It
 * covers which behaviour type each operation maps to, and that commands are only queued inside the
 * event call and run later in the command phase. It also checks that clones share their command
 * objects, and how both classes stream, including older and refused class versions. AllEvents is
 * the table the first two tests walk. Cmd, Process and Runs come from the shared fixture; as the
 * assertions use it, Process returns the names of the commands it ran.
 */
#include "tests/dynamics/BehaviourTestSupport.h"

#include "tests/core/TraceRecorder.h"

#include "dynamics/commands/GUICallAPICmd.h"
#include "base/GUIException.h"
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"

#include <functional>

using namespace behaviourtest;

namespace
{
// Every event operation of the behaviour interface with the type it must map to (BT_DUMMY: none).
struct EventCase_t
{
    // Name of the operation, used in failure messages.
    const char* pcName;
    // The type that must trigger a command for this operation, or BT_DUMMY where none may.
    BehaviourType_t eType;
    // Calls the operation and returns its result.
    std::function<Qe_Bool(CGUIBehaviour&)> fnCall;
};

std::vector<EventCase_t> AllEvents()
{
    // Wraps operations that return nothing so they fit the table's Qe_Bool signature; the wrapper
    // always reports false.
    const auto fnNoResult = [](std::function<void(CGUIBehaviour&)> fnCall)
    {
        return [fnCall](CGUIBehaviour& rkBehaviour)
        {
            fnCall(rkBehaviour);
            return false;
        };
    };
    // Scrolling left counts as wheel up and scrolling right as wheel down; mouse move and user
    // events map to no type.
    return {
        {"DoClick", BT_CLICK, [](CGUIBehaviour& r) { return r.DoClick(1, 2); }},
        {"DoLongClick", BT_LONG_CLICK, [](CGUIBehaviour& r) { return r.DoLongClick(1, 2); }},
        {"DoDoubleClick", BT_DOUBLE_CLICK, [](CGUIBehaviour& r) { return r.DoDoubleClick(1, 2); }},
        {"DoButtonDown", BT_BUTTON_DOWN, [](CGUIBehaviour& r) { return r.DoButtonDown(1, 2); }},
        {"DoButtonUp", BT_BUTTON_UP, [](CGUIBehaviour& r) { return r.DoButtonUp(1, 2); }},
        {"FocusPrevious", BT_FOCUS_PREVIOUS, [](CGUIBehaviour& r) { return r.FocusPrevious(nullptr, false); }},
        {"FocusNext", BT_FOCUS_NEXT, [](CGUIBehaviour& r) { return r.FocusNext(nullptr, false); }},
        {"Decrease", BT_DECREASE, [](CGUIBehaviour& r) { return r.Decrease(); }},
        {"Increase", BT_INCREASE, [](CGUIBehaviour& r) { return r.Increase(); }},
        {"DoDrag", BT_DRAG, [](CGUIBehaviour& r) { return r.DoDrag(1, 1, 2, 2); }},
        {"DoMouseEnter", BT_MOUSE_ENTER, [](CGUIBehaviour& r) { return r.DoMouseEnter(1, 2); }},
        {"DoMouseLeave", BT_MOUSE_LEAVE, [](CGUIBehaviour& r) { return r.DoMouseLeave(1, 2); }},
        {"DoMouseMove", BT_DUMMY, [](CGUIBehaviour& r) { return r.DoMouseMove(1, 2); }},
        {"DoScrollUp", BT_WHEEL_UP, [](CGUIBehaviour& r) { return r.DoScrollUp(1, 2); }},
        {"DoScrollLeft", BT_WHEEL_UP, [](CGUIBehaviour& r) { return r.DoScrollLeft(1, 2); }},
        {"DoScrollDown", BT_WHEEL_DOWN, [](CGUIBehaviour& r) { return r.DoScrollDown(1, 2); }},
        {"DoScrollRight", BT_WHEEL_DOWN, [](CGUIBehaviour& r) { return r.DoScrollRight(1, 2); }},
        {"DoUserEvent", BT_DUMMY, [](CGUIBehaviour& r) { return r.DoUserEvent(nullptr); }},
        {"DoKeyDown", BT_KEY_DOWN, [](CGUIBehaviour& r) { return r.DoKeyDown(GK_ACTION, 0); }},
        {"DoKeyUp", BT_KEY_UP, [](CGUIBehaviour& r) { return r.DoKeyUp(GK_ACTION, 0); }},
        {"DoChar", BT_CHAR, [](CGUIBehaviour& r) { return r.DoChar('a', GK_NONE, 0); }},
        {"GetFocus", BT_GETFOCUS, fnNoResult([](CGUIBehaviour& r) { r.GetFocus(); })},
        {"LoseFocus", BT_LOSEFOCUS, fnNoResult([](CGUIBehaviour& r) { r.LoseFocus(); })},
        {"DoDragEnd", BT_DRAGEND, [](CGUIBehaviour& r) { return r.DoDragEnd(1, 2); }},
        {"OnCreate", BT_ONCREATE, fnNoResult([](CGUIBehaviour& r) { r.OnCreate(); })},
        {"OnDelete", BT_ONDELETE, fnNoResult([](CGUIBehaviour& r) { r.OnDelete(); })},
        {"OnShow", BT_ONSHOW, fnNoResult([](CGUIBehaviour& r) { r.OnShow(); })},
        {"OnHide", BT_ONHIDE, fnNoResult([](CGUIBehaviour& r) { r.OnHide(); })},
    };
}

class CmdBehaviourTest : public CommandLogTest
{
};

TEST_F(CmdBehaviourTest, EverySingleCommandTypeRunsOnExactlyItsEventsAndNeverReportsThemHandled)
{
    // Each of the 26 types, and BT_DUMMY: which operations queue the command.
    for (Qe_Int iType = 0; iType <= BT_DUMMY; ++iType)
    {
        // A fresh behaviour for each type, with one command named "c" bound to that type.
        CGUISingleCmdBehaviour kBehaviour;
        kBehaviour.SetCmdForBehaviour(Cmd("c"), static_cast<BehaviourType_t>(iType));
        std::vector<std::string> kExpected;
        std::vector<std::string> kActual;
        for (const EventCase_t& rkCase : AllEvents())
        {
            // No operation may report the event handled, whatever the type.
            EXPECT_FALSE(rkCase.fnCall(kBehaviour)) << rkCase.pcName;
            if (rkCase.eType == iType && iType != BT_DUMMY)
            {
                kExpected.push_back(rkCase.pcName);
            }
            // Processing after every operation pins each run to the operation that queued it; for
            // a click behaviour, only DoClick is added to kActual.
            if (!Process().empty())
            {
                kActual.push_back(rkCase.pcName);
            }
        }
        EXPECT_EQ(kActual, kExpected) << "type " << iType;
        // BT_MOUSE_MOVE, BT_USER_EVENT and BT_DUMMY are types that no operation fires, so binding
        // a command to them runs nothing.
        if (iType == BT_MOUSE_MOVE || iType == BT_USER_EVENT || iType == BT_DUMMY)
        {
            EXPECT_TRUE(kActual.empty());
        }
    }
}

TEST_F(CmdBehaviourTest, TheMultiCommandBehaviourRunsEachEventsOwnSlot)
{
    CGUIMultiCmdBehaviour kBehaviour;
    // Each slot gets a command named after its type number, so the name that runs shows which slot
    // fired.
    for (Qe_Int iType = 0; iType < BT_DUMMY; ++iType)
    {
        kBehaviour.SetCmdForBehaviour(Cmd(std::to_string(iType)), static_cast<BehaviourType_t>(iType));
    }
    kBehaviour.SetCmdForBehaviour(Cmd("dummy"), BT_DUMMY); // ignored
    for (const EventCase_t& rkCase : AllEvents())
    {
        // Each operation must run exactly its own slot; DoMouseMove and DoUserEvent run none.
        EXPECT_FALSE(rkCase.fnCall(kBehaviour)) << rkCase.pcName;
        const std::vector<std::string> kExpected =
            rkCase.eType == BT_DUMMY ? std::vector<std::string>{} : std::vector<std::string>{std::to_string(rkCase.eType)};
        EXPECT_EQ(Process(), kExpected) << rkCase.pcName;
    }
    // Setting an empty command clears the click slot, and a click then queues nothing.
    kBehaviour.SetCmdForBehaviour(CGUICommandPtr(), BT_CLICK);
    kBehaviour.DoClick(0, 0);
    EXPECT_TRUE(Process().empty());
}

TEST_F(CmdBehaviourTest, CommandsRunInTheCommandPhaseOncePerQueuing)
{
    CGUISingleCmdBehaviour kBehaviour;
    kBehaviour.SetCmdForBehaviour(Cmd("c"), BT_CLICK);
    // Two clicks queue the command twice; the queue does not merge duplicates.
    kBehaviour.DoClick(0, 0);
    kBehaviour.DoClick(0, 0);
    EXPECT_TRUE(Runs().empty()); // nothing inside the event call
    EXPECT_EQ(Process(), (std::vector<std::string>{"c", "c"}));
}

TEST_F(CmdBehaviourTest, ClonesShareTheirCommandObjects)
{
    CGUISingleCmdBehaviour kSingle;
    CGUICommandPtr pkCommand = Cmd("c");
    kSingle.SetCmdForBehaviour(pkCommand, BT_LONG_CLICK);
    // Clone returns a new decorator, owned here through unique_ptr.
    std::unique_ptr<CGUIBehaviourDecorator> pkSingleClone(kSingle.Clone());
    auto* pkSingleCopy = dynamic_cast<CGUISingleCmdBehaviour*>(pkSingleClone.get());
    ASSERT_NE(pkSingleCopy, nullptr);
    // The clone holds the same command object, compared by raw pointer, and the same type.
    EXPECT_EQ(pkSingleCopy->GetCommand().RawPtr(), pkCommand.RawPtr());
    EXPECT_EQ(pkSingleCopy->GetBehaviourType(), BT_LONG_CLICK);

    CGUIMultiCmdBehaviour kMulti;
    kMulti.SetCmdForBehaviour(pkCommand, BT_ONHIDE);
    std::unique_ptr<CGUIBehaviourDecorator> pkMultiClone(kMulti.Clone());
    auto* pkMultiCopy = dynamic_cast<CGUIMultiCmdBehaviour*>(pkMultiClone.get());
    ASSERT_NE(pkMultiCopy, nullptr);
    EXPECT_EQ(pkMultiCopy->GetCmdForBehaviour(BT_ONHIDE).RawPtr(), pkCommand.RawPtr());
    // Slots that were never set stay empty in the clone.
    EXPECT_FALSE(pkMultiCopy->GetCmdForBehaviour(BT_CLICK));

    // Changing the shared command changes what both run.
    static_cast<CCountingCmd&>(*pkCommand).m_kName = "changed";
    pkSingleCopy->DoLongClick(0, 0);
    pkMultiCopy->OnHide();
    EXPECT_EQ(Process(), (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(CmdBehaviourTest, SingleCommandStreamsTypeAndCommandAndReadsTheOlderVersion)
{
    CGUISingleCmdBehaviour kBehaviour;
    // A behaviour with no command writes a placeholder and reads back the same.
    ExpectBehaviourRoundTrip(kBehaviour); // no command: the placeholder
    kBehaviour.SetCmdForBehaviour(CGUICommandPtr(new CGUICallAPICmd("Api", "Param")), BT_WHEEL_DOWN);
    ExpectBehaviourRoundTrip(kBehaviour);

    // Version 0 reads the same attributes.
    Script_t kBody{ScriptItem::Int("ClassVersion", 0), ScriptItem::Int("BehaviourType", BT_CLICK)};
    const Script_t kNone = NoCommand();
    kBody.insert(kBody.end(), kNone.begin(), kNone.end());
    std::unique_ptr<CGUIBehaviourDecorator> pkRead =
        ReadBehaviour(Framed("GUISingleCmdBehaviour", "BehaviourClassID", BEHAVIOUR_SINGLE_CMD, kBody));
    auto* pkSingle = dynamic_cast<CGUISingleCmdBehaviour*>(pkRead.get());
    ASSERT_NE(pkSingle, nullptr);
    EXPECT_EQ(pkSingle->GetBehaviourType(), BT_CLICK);
    EXPECT_FALSE(pkSingle->GetCommand());
}

TEST_F(CmdBehaviourTest, MultiCommandWritesAllSlotsAndReadsThemBack)
{
    CGUIMultiCmdBehaviour kBehaviour;
    // Commands go on every third type (0, 3, 6 and so on), each carrying its type number as its
    // parameter.
    for (Qe_Int iType = 0; iType < BT_DUMMY; iType += 3)
    {
        kBehaviour.SetCmdForBehaviour(CGUICommandPtr(new CGUICallAPICmd("slot", std::to_string(iType).c_str())),
                                      static_cast<BehaviourType_t>(iType));
    }
    const Script_t kScript = WriteScript(kBehaviour);
    // One MultiBehaviourType entry is written per slot, set or not: 26 in all.
    size_t uiTypes = 0;
    for (const ScriptItem& rkItem : kScript)
    {
        uiTypes += rkItem.kTag == "MultiBehaviourType" ? 1 : 0;
    }
    EXPECT_EQ(uiTypes, 26u);
    ExpectBehaviourRoundTrip(kBehaviour);

    std::unique_ptr<CGUIBehaviourDecorator> pkRead = ReadBehaviour(kScript);
    auto* pkMulti = dynamic_cast<CGUIMultiCmdBehaviour*>(pkRead.get());
    ASSERT_NE(pkMulti, nullptr);
    for (Qe_Int iType = 0; iType < BT_DUMMY; ++iType)
    {
        CGUICommandPtr pkSlot = pkMulti->GetCmdForBehaviour(static_cast<BehaviourType_t>(iType));
        // Slots off the every-third pattern read back empty; the others carry their parameter.
        if (iType % 3 != 0)
        {
            EXPECT_FALSE(pkSlot) << iType;
            continue;
        }
        auto* pkCall = dynamic_cast<CGUICallAPICmd*>(pkSlot.RawPtr());
        ASSERT_NE(pkCall, nullptr) << iType;
        EXPECT_TRUE(pkCall->GetParam() == Qe_String(std::to_string(iType).c_str()));
    }
}

TEST_F(CmdBehaviourTest, MultiCommandSlotsFillInStreamOrderWhateverTheTypeSays)
{
    // A version 2 body listing types in reverse, from BT_DUMMY - 1 down to 0, with a quit command
    // only on the first entry.
    Script_t kBody{ScriptItem::Int("ClassVersion", 2)};
    for (Qe_Int i = 0; i < BT_DUMMY; ++i)
    {
        kBody.push_back(ScriptItem::Int("MultiBehaviourType", BT_DUMMY - 1 - i));
        Script_t kCommand = i == 0 ? WriteCommandScript(CGUICommandPtr(new CGUIQuitCmd())) : NoCommand();
        kBody.insert(kBody.end(), kCommand.begin(), kCommand.end());
    }
    std::unique_ptr<CGUIBehaviourDecorator> pkRead =
        ReadBehaviour(Framed("GUIMultiCmdBehaviour", "BehaviourClassID", BEHAVIOUR_MULTI_CMD, kBody));
    auto* pkMulti = dynamic_cast<CGUIMultiCmdBehaviour*>(pkRead.get());
    ASSERT_NE(pkMulti, nullptr);
    // The quit command lands in the slot BT_CLICK reads, not in the one its entry names, and
    // BT_ONHIDE stays empty: slots fill in stream order.
    EXPECT_TRUE(static_cast<bool>(pkMulti->GetCmdForBehaviour(BT_CLICK)));
    EXPECT_FALSE(pkMulti->GetCmdForBehaviour(BT_ONHIDE));
}

TEST_F(CmdBehaviourTest, VersionsOutsideTheAcceptedRangeAreRefused)
{
    // The multi-command behaviour accepts only version 2 here, refusing 1 and 3; the
    // single-command behaviour refuses 2.
    CTraceRecorder kLog;
    CGUIMultiCmdBehaviour kMulti;
    {
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 1)});
        EXPECT_THROW(kMulti.ReadFromStream(), CGUIStreamingException);
    }
    {
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 3)});
        EXPECT_THROW(kMulti.ReadFromStream(), CGUIStreamingException);
    }
    CGUISingleCmdBehaviour kSingle;
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2)});
    EXPECT_THROW(kSingle.ReadFromStream(), CGUIStreamingException);
}
} // namespace
