/*
 * Tests a hot-key behaviour placed on the fixture's dialog and a keyboard behaviour that sends
 * keys to a target object, by reading the event log that the fixture's probes write. HotkeysTest
 * gives each test a fresh CGUIHotkeysBehaviour on the dialog and an empty log. Press calls
 * DoKeyDown directly, while Key in the bubbling test goes through the event handler. Events drains
 * the log, so each check sees only what happened since the previous call. KeyboardTest shares the
 * fixture and the same draining Events helper.
 */
#include "tests/core/EventHandlerFixture.h"
#include "tests/dynamics/BehaviourTestSupport.h"

#include "dynamics/behaviours/GUIHotkeysBehaviour.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"

using namespace behaviourtest;
using namespace eventtest;

namespace
{
typedef std::vector<std::string> Lines_t;

class HotkeysTest : public EventHandlerFixture
{
protected:
    HotkeysTest()
    {
        // The command handler is reset here and again in the destructor, so each test starts with
        // fresh handler state, whatever an earlier test queued.
        CGUICommandHandlerAccess::DeInit();
        m_pkHotkeys = new CGUIHotkeysBehaviour(false);
        m_pkDialog->SetBehaviour(m_pkHotkeys);
        // The log is cleared after SetBehaviour, so the first Events call in a test holds only
        // lines caused by the test itself.
        m_kLog.Clear();
    }
    ~HotkeysTest() override { CGUICommandHandlerAccess::DeInit(); }

    Qe_Bool Press(GUIKeyIdentifier_t eKey, Qe_UInt uiModifiers = 0)
    {
        return m_pkHotkeys->DoKeyDown(eKey, uiModifiers);
    }
    // Returns the log and clears it, so two calls in a row report separate batches.
    Lines_t Events()
    {
        Lines_t kLines = m_kLog.Events();
        m_kLog.Clear();
        return kLines;
    }

    CGUIHotkeysBehaviour* m_pkHotkeys;
    // Filled by CCountingCmd with the name of each command it runs; only the command test reads
    // it.
    std::vector<std::string> m_kRuns;
};

TEST_F(HotkeysTest, MatchingMappingsActInTableOrderAndADeactivatedOneEndsTheWalk)
{
    // Only A is marked as handling clicks, so A returns handled and B does not.
    m_pkA->Core().Handle("DoClick");
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_A), false, CGUICommandPtr(), true);
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_B), false, CGUICommandPtr(), true);
    // The result is the last mapping's: B does not handle the click.
    EXPECT_FALSE(Press(GK_F1));
    // Both F1 mappings fire, in the order they were added.
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick", "B.DoClick"}));
    // A click from a hot key carries the position (-1, -1).
    EXPECT_EQ(m_pkA->Core().LastPosition("DoClick"), (std::vector<Qe_Value>{-1, -1}));

    // With the first F1 mapping deactivated the walk stops there, so B is not clicked either and
    // nothing is logged.
    m_pkHotkeys->SetActivated(GK_F1, 0, false); // the first mapping
    EXPECT_FALSE(Press(GK_F1));
    EXPECT_TRUE(Events().empty());
}

TEST_F(HotkeysTest, ModifiersMatchExactlyWhenChecked)
{
    // A checks modifiers and fires only on exactly SHIFT; B does not check them and fires on F3
    // with any modifiers.
    m_pkHotkeys->AddHotKeyMap(GK_F2, GKM_SHIFT, true, static_cast<ObjectHandle_t>(ID_A), false, CGUICommandPtr(), true);
    m_pkHotkeys->AddHotKeyMap(GK_F3, GKM_SHIFT, false, static_cast<ObjectHandle_t>(ID_B), false, CGUICommandPtr(), true);
    // SHIFT plus CONTROL and no modifier at all both miss A's exact SHIFT.
    Press(GK_F2, GKM_SHIFT | GKM_CONTROL);
    Press(GK_F2, GKM_NONE);
    EXPECT_TRUE(Events().empty());
    Press(GK_F2, GKM_SHIFT);
    // B fires with ALT and META although it stores SHIFT, because its modifiers are not checked.
    Press(GK_F3, GKM_ALT | GKM_META);
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick", "B.DoClick"}));

    GUIKeyIdentifier_t eKey = GK_NONE;
    Qe_UInt uiModifiers = 0;
    // GetHotKey finds the mapping by object and returns its stored key and modifiers, even though
    // they are not checked.
    EXPECT_TRUE(m_pkHotkeys->GetHotKey(eKey, uiModifiers, static_cast<ObjectHandle_t>(ID_B)));
    EXPECT_EQ(eKey, GK_F3);
    EXPECT_EQ(uiModifiers, static_cast<Qe_UInt>(GKM_SHIFT));
    // No mapping targets ID_WIDE, so the lookup fails.
    EXPECT_FALSE(m_pkHotkeys->GetHotKey(eKey, uiModifiers, static_cast<ObjectHandle_t>(ID_WIDE)));
    // SetModifiers replaces the F2 mapping's modifiers with CONTROL, so CONTROL alone now matches.
    m_pkHotkeys->SetModifiers(GK_F2, GKM_CONTROL, true);
    Press(GK_F2, GKM_CONTROL);
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick"}));
}

TEST_F(HotkeysTest, AMappedObjectsBehaviourTakesTheClickInsteadOfTheObject)
{
    // A probe behaviour on A, logged as "A/b", takes the click of a mapping that is not abstract,
    // in place of the object.
    new CProbeBehaviour("A", m_kLog, m_pkA);
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_A), false, CGUICommandPtr(), true);
    Press(GK_F1);
    EXPECT_EQ(Events(), (Lines_t{"A/b.DoClick"}));
    // Abstract: straight to the object.
    m_pkHotkeys->AddHotKeyMap(GK_F2, 0, false, static_cast<ObjectHandle_t>(ID_A), true, CGUICommandPtr(), true);
    Press(GK_F2);
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick"}));
    // Key-up sends a key-up, not a click.
    m_pkHotkeys->DoKeyUp(GK_F2, GKM_ALT);
    EXPECT_EQ(Events(), (Lines_t{"A.DoKeyUp"}));
    EXPECT_EQ(m_pkA->Core().LastPosition("DoKeyUp"), (std::vector<Qe_Value>{GK_F2, GKM_ALT}));
}

TEST_F(HotkeysTest, AGrayedOutTargetIsNotClickedUnlessAbstract)
{
    // The click of a mapping that is not abstract skips a grayed-out target, so Press returns
    // false and nothing is logged.
    m_pkA->SetGrayedOut(true);
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_A), false, CGUICommandPtr(), true);
    EXPECT_FALSE(Press(GK_F1));
    EXPECT_TRUE(Events().empty());
    // SetMarkAlwaysAsHandled makes DoKeyDown report true even when no object took the key.
    m_pkHotkeys->SetMarkAlwaysAsHandled(true);
    EXPECT_TRUE(Press(GK_F1));
    EXPECT_TRUE(Events().empty());
    // An abstract mapping clicks the target even though it is grayed out.
    m_pkHotkeys->AddHotKeyMap(GK_F2, 0, false, static_cast<ObjectHandle_t>(ID_A), true, CGUICommandPtr(), true);
    EXPECT_TRUE(Press(GK_F2));
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick"}));
}

TEST_F(HotkeysTest, CommandsRunByMappingAndMissingObjectsAreLogged)
{
    CTraceRecorder kTrace;
    // A mapping with no object but with a command queues the command instead of clicking anything.
    m_pkHotkeys->AddHotKeyMap(GK_F4, 0, false, NO_HANDLE, false, CGUICommandPtr(new CCountingCmd(&m_kRuns, "c")),
                              true);
    EXPECT_TRUE(Press(GK_F4));
    EXPECT_TRUE(m_kRuns.empty()); // queued, not run
    // The command runs only when the handler processes its queue.
    CGUICommandHandlerAccess::Process();
    EXPECT_EQ(m_kRuns, (std::vector<std::string>{"c"}));
    EXPECT_EQ(kTrace.Count("ERROR"), 0u);

    // ID 77 is not in the dialog, so Press fails and one error line names the ID and the key's
    // numeric value.
    m_pkHotkeys->AddHotKeyMap(GK_F5, 0, false, static_cast<ObjectHandle_t>(77), false, CGUICommandPtr(), true);
    EXPECT_FALSE(Press(GK_F5));
    EXPECT_EQ(kTrace.Count("CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID 77 for the key "
                           "content " +
                           std::to_string(GK_F5) + " does not exist in the associated object.\n"),
              1u);

    // On an object that is not a composite.
    CGUIHotkeysBehaviour* pkOnLeaf = new CGUIHotkeysBehaviour(true);
    // The same behaviour on leaf B cannot look up children, so DoKeyDown fails with the "not a
    // composite" trace.
    m_pkB->SetBehaviour(pkOnLeaf);
    EXPECT_FALSE(pkOnLeaf->DoKeyDown(GK_F4, 0));
    EXPECT_EQ(kTrace.Count("The associated object is not a composite object.\n"), 1u);
}

TEST_F(HotkeysTest, AClickThatDeletesTheDialogEndsTheWalkSafely)
{
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_A), true, CGUICommandPtr(), true);
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_B), true, CGUICommandPtr(), true);
    // Clicking A deletes the whole dialog. The walk must stop after A, because B and the behaviour
    // went with the dialog.
    m_pkA->Core().OnOperation("DoClick", [this] { delete m_pkDialog; });
    m_pkA->Core().Handle("DoClick");
    EXPECT_TRUE(Press(GK_F1));
    EXPECT_EQ(Events(), (Lines_t{"A.DoClick"}));
    // The root has no children left, which shows the dialog was deleted.
    EXPECT_EQ(m_pkRoot->GetNumberOfChildren(), 0u);
}

TEST_F(HotkeysTest, KeysFromTheEventHandlerBubbleToTheDialogsHotkeys)
{
    m_pkHotkeys->AddHotKeyMap(GK_F1, 0, false, static_cast<ObjectHandle_t>(ID_B), false, CGUICommandPtr(), true);
    m_pkHotkeys->SetMarkAlwaysAsHandled(true);
    // Idle lets the focus request take effect, and the log is cleared so the focus events are not
    // counted.
    m_pkA->RequestFocus();
    Idle();
    m_kLog.Clear();
    Key(ET_KEYDOWN, GK_F1);
    // A sees the key first; the dialog's hot keys click B and end the delivery there.
    EXPECT_EQ(Events(), (Lines_t{"A.DoKeyDown", "B.DoClick"}));
}

TEST_F(HotkeysTest, StreamingWritesTheTableAndAppendsWhatItReads)
{
    // The first mapping checks SHIFT, is abstract and has its last flag false; the second uses the
    // plain settings, so both kinds of value go through streaming.
    m_pkHotkeys->AddHotKeyMap(GK_F1, GKM_SHIFT, true, static_cast<ObjectHandle_t>(ID_A), true, CGUICommandPtr(), false);
    m_pkHotkeys->AddHotKeyMap(GK_F2, 0, false, static_cast<ObjectHandle_t>(ID_B), false, CGUICommandPtr(), true);
    ExpectBehaviourRoundTrip(*m_pkHotkeys);
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(m_pkHotkeys->Clone());
    EXPECT_EQ(WriteScript(*pkClone), WriteScript(*m_pkHotkeys));

    // Reading appends.
    const Script_t kScript = WriteScript(*m_pkHotkeys);
    // The reader gets the written script without its first two items and its last item, and
    // reading adds the two mappings to the two already present.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    m_pkHotkeys->ReadFromStream();
    EXPECT_EQ(m_pkHotkeys->GetNumberOfHotKeyMaps(), 4u);

    CTraceRecorder kTrace;
    // A stream that starts with ClassVersion 2 makes ReadFromStream throw. The trace recorder
    // catches any output.
    CScriptedStreamReader kOld({ScriptItem::Int("ClassVersion", 2)});
    EXPECT_THROW(m_pkHotkeys->ReadFromStream(), CGUIStreamingException);
}

class KeyboardTest : public EventHandlerFixture
{
protected:
    Lines_t Events()
    {
        Lines_t kLines = m_kLog.Events();
        m_kLog.Clear();
        return kLines;
    }
};

TEST_F(KeyboardTest, KeysGoToTheFocussedObjectAsKeysOrCharacters)
{
    // With NO_HANDLE the key goes to the focused object, here W. The constructor's key code of 0
    // does not matter, because HandleKey gets its code as an argument.
    CGUIKeyboardBehaviour kKeyboard(0, NO_HANDLE);
    m_pkWide->RequestFocus();
    Idle();
    m_kLog.Clear();
    kKeyboard.HandleKey(0x41);
    EXPECT_EQ(Events(), (Lines_t{"W.DoChar"}));
    // The printable code 0x41 arrives as DoChar with the character, GK_NONE and 0 modifiers.
    EXPECT_EQ(m_pkWide->m_avLastChar, (std::vector<Qe_Value>{0x41, GK_NONE, 0}));
    // Control and arrow codes become DoKeyDown with a key identifier and no modifiers, for example
    // 8 to GK_BACKSPACE and 0x2190 to GK_LEFT.
    const std::vector<std::pair<Qe_UInt, GUIKeyIdentifier_t>> kKeys = {
        {8, GK_BACKSPACE}, {13, GK_ACTION}, {127, GK_DELETE}, {0x2190, GK_LEFT}, {0x2192, GK_RIGHT}};
    for (const auto& rkKey : kKeys)
    {
        kKeyboard.HandleKey(rkKey.first);
        EXPECT_EQ(Events(), (Lines_t{"W.DoKeyDown"}));
        EXPECT_EQ(m_pkWide->Core().LastPosition("DoKeyDown"), (std::vector<Qe_Value>{static_cast<Qe_Value>(rkKey.second), 0}));
    }
}

TEST_F(KeyboardTest, WithoutATargetOnlyAWarningIsLogged)
{
    CTraceRecorder kTrace;
    // With nothing focused, a NO_HANDLE target is not found, and the warning shows ID 0.
    CGUIKeyboardBehaviour kKeyboard('x', NO_HANDLE);
    kKeyboard.HandleKey('x');
    // ID 99 does not exist, so only a warning is written and no object gets a key.
    CGUIKeyboardBehaviour kMissing('x', static_cast<ObjectHandle_t>(99));
    kMissing.HandleKey('x');
    EXPECT_EQ(kTrace.Lines(), (Lines_t{"WARNING: CGUIKeyboard::HandleKey: No target object found with ID 0\n",
                                       "WARNING: CGUIKeyboard::HandleKey: No target object found with ID 99\n"}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(KeyboardTest, ATapTypesOnceAndASlideTypesTheKeyReleasedOn)
{
    m_pkA->SetBehaviour(new CGUIKeyboardBehaviour('a', static_cast<ObjectHandle_t>(ID_WIDE)));
    m_pkB->SetBehaviour(new CGUIKeyboardBehaviour('b', static_cast<ObjectHandle_t>(ID_WIDE)));
    // A tap on A types its 'a' once. The log also holds A's and B's pointer events, so only lines
    // for W are kept.
    Down(20, 20);
    Up(20, 20);
    Lines_t kChars;
    for (const std::string& rkLine : Events())
    {
        if (rkLine.rfind("W.", 0) == 0)
        {
            kChars.push_back(rkLine);
        }
    }
    EXPECT_EQ(kChars, (Lines_t{"W.DoChar"}));
    EXPECT_EQ(m_pkWide->m_avLastChar[0], 'a');

    m_pkWide->m_avLastChar.clear();
    Down(20, 20);
    // Pressing on A and releasing on B types B's 'b' only, not A's 'a'.
    Up(210, 20); // released on B
    kChars.clear();
    for (const std::string& rkLine : Events())
    {
        if (rkLine.rfind("W.", 0) == 0)
        {
            kChars.push_back(rkLine);
        }
    }
    EXPECT_EQ(kChars, (Lines_t{"W.DoChar"}));
    ASSERT_FALSE(m_pkWide->m_avLastChar.empty());
    EXPECT_EQ(m_pkWide->m_avLastChar[0], 'b');
}

TEST_F(KeyboardTest, TheKeyCodeStreamsAndClonesKeepIt)
{
    CGUIKeyboardBehaviour kKeyboard(0x2190, NO_HANDLE);
    ExpectBehaviourRoundTrip(kKeyboard);
    // The fourth item the behaviour writes is the key code, written as hex.
    EXPECT_EQ(WriteScript(kKeyboard)[3], ScriptItem::Hex("KeyCode", 0x2190));
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(kKeyboard.Clone());
    auto* pkCopy = dynamic_cast<CGUIKeyboardBehaviour*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetKeyCode(), 0x2190u);
}
} // namespace
