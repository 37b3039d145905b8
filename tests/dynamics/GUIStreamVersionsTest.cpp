// Every behaviour and command reads each older version it accepts (where the attributes did not
// change) and writes its current one.
#include "tests/dynamics/BehaviourTestSupport.h"

#include "dynamics/behaviours/GUIAutoRepeatBehaviour.h"
#include "dynamics/commands/GUICallAPICmd.h"
#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "dynamics/behaviours/GUIConditionalBehaviour.h"
#include "dynamics/commands/GUIDelayCmd.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"
#include "dynamics/commands/GUILoadAnimationsCmd.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "dynamics/behaviours/GUIObjectVisualsBehaviour.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"

#include <functional>

using namespace behaviourtest;

namespace
{
// The script with the first "ClassVersion" set to the version.
Script_t WithVersion(Script_t kScript, Qe_Int iVersion)
{
    // Works on a copy, so the caller's script is left as it was. Only the first ClassVersion item
    // is changed, and any later ClassVersion items keep their written values. A script with no
    // such tag comes back unchanged.
    for (ScriptItem& rkItem : kScript)
    {
        if (rkItem.kTag == "ClassVersion")
        {
            rkItem.iValue = iVersion;
            break;
        }
    }
    return kScript;
}

// One behaviour under test. It holds a name for failure messages, a factory that returns a new
// heap object on each call, and the highest stream version that behaviour writes.
struct BehaviourCase_t
{
    const char* pcName;
    std::function<CGUIBehaviourDecorator*()> fnMake;
    Qe_Int iCurrent;
};

TEST(StreamVersionsTest, BehavioursReadTheirOlderVersionsAndWriteTheCurrentOne)
{
    // Each case's third value is its current version, which is also the highest one the reader
    // must accept. For example, composite at 2 is read as versions 0, 1 and 2, and then rejected
    // at 3.
    const std::vector<BehaviourCase_t> kCases = {
        {"single", [] { return new CGUISingleCmdBehaviour(); }, 1},
        {"composite", [] { return new CGUICompositeBehaviour(); }, 2},
        {"conditional", [] { return new CGUIConditionalBehaviour(); }, 2},
        {"keyboard", [] { return new CGUIKeyboardBehaviour('k', NO_HANDLE); }, 1},
        {"auto-repeat", [] { return new CGUIAutoRepeatBehaviour(); }, 2},
        {"visuals",
         [] { return new CGUIObjectVisualsBehaviour(static_cast<ObjectHandle_t>(3), true, 1, 2, true, 3, 4, true, 5); },
         1},
        {"tab switch",
         [] { return new CGUITabSwitchBehaviour(static_cast<ObjectHandle_t>(3), static_cast<ObjectHandle_t>(4)); }, 2},
    };
    for (const BehaviourCase_t& rkCase : kCases)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkOriginal(rkCase.fnMake());
        // The current object's script is the reference. Every accepted version must read into an
        // object that writes exactly this script again, so the attributes of those versions have
        // to be the same.
        const Script_t kCurrent = WriteScript(*pkOriginal);
        // The bound is inclusive, so a behaviour at version 1 is tried with 0 and 1 only.
        for (Qe_Int iVersion = 0; iVersion <= rkCase.iCurrent; ++iVersion)
        {
            std::unique_ptr<CGUIBehaviourDecorator> pkRead = ReadBehaviour(WithVersion(kCurrent, iVersion));
            // A null result means the read failed. The ASSERT stops this case's other checks,
            // because the write on the next line would dereference the pointer.
            ASSERT_NE(pkRead, nullptr) << rkCase.pcName << " " << iVersion;
            EXPECT_EQ(WriteScript(*pkRead), kCurrent) << rkCase.pcName << " " << iVersion;
        }
        // One past the current version must throw. The reader is kept alive across the factory
        // call, which takes no stream argument.
        CScriptedStreamReader kReader(WithVersion(kCurrent, rkCase.iCurrent + 1));
        EXPECT_THROW(Factories().LoadBehaviourFromStream(), CGUIStreamingException) << rkCase.pcName;
    }
}

TEST(StreamVersionsTest, CommandsReadVersionZeroAndOne)
{
    // Each command is built with fixed values so that its written script is the same on both sides
    // of the comparison.
    const std::vector<CGUICommandPtr> kCommands = {
        CGUICommandPtr(new CGUICallAPICmd("a", "b")), CGUICommandPtr(new CGUIDelayCmd(5)),
        CGUICommandPtr(new CGUILoadAnimationsCmd("f", true)),
        CGUICommandPtr(new CGUILoadDialogCmd("d", static_cast<ObjectHandle_t>(1), static_cast<ObjectHandle_t>(2))),
        CGUICommandPtr(new CGUIQuitCmd())};
    for (const CGUICommandPtr& rkCommand : kCommands)
    {
        // Only version 0 is rewritten below. Unlike the behaviours, the commands are not checked
        // for rejecting a version above their current one.
        const Script_t kCurrent = WriteCommandScript(rkCommand);
        CGUICommandPtr pkRead = ReadCommand(WithVersion(kCurrent, 0));
        // An empty pointer means the script could not be read back. The cast to bool is the
        // emptiness test of the command pointer type.
        ASSERT_TRUE(static_cast<bool>(pkRead));
        EXPECT_EQ(WriteCommandScript(pkRead), kCurrent);
    }
}
} // namespace
