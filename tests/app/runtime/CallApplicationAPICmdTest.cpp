/*
 * Checks the application-API command and the extension factory that makes it. A fixture builds the
 * factory manager with the standard factory first and the custom extension factory second, and a
 * recording root stands in for the GUI root so that each run of the command shows up as a pair of
 * UTF-8 strings. Commands are either loaded from a scripted stream whose items CommandScript
 * builds, or made directly, and written commands are compared with that same sequence. A global
 * test environment samples the command's static initialisation flag once, before any test body
 * runs.
 */
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"

#include "app/runtime/CallApplicationAPICmd.h"
#include "app/runtime/CustomExtensionFactory.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A root that records what the application hook receives.
class CRecordingRoot : public CGUI
{
public:
    // The command is never handed this object; the tests rely only on its construction as a
    // fixture member for Do() to reach it.
    CRecordingRoot() : CGUI(0.0f, 0.0f, 100.0f, 100.0f, NO_HANDLE) {}
    void DoCallAPI(const Qe_String& kAPIName, const Qe_String& kParameter) override
    {
        // Both strings are turned into UTF-8 so the record compares directly with std::string
        // pairs in Calls_t.
        m_akCalls.emplace_back(ScriptItem::ToUTF8(kAPIName), ScriptItem::ToUTF8(kParameter));
    }
    std::vector<std::pair<std::string, std::string>> m_akCalls;
};

typedef std::vector<std::pair<std::string, std::string>> Calls_t;

// The items come in the order the command streams them: opening comment, class ID, the command's
// ClassVersion, its two strings, a second ClassVersion, an AdditionalCmdCount of 0, then the
// closing comment. The version test overwrites index 2, and the write test drops items 0 and 1 and
// the last item.
Script_t CommandScript(const char* pcAPI, const char* pcParameter)
{
    return {ScriptItem::Comment("CallApplicationAPICmd"),
            ScriptItem::Int("CommandClassID", 10002),
            ScriptItem::Int("ClassVersion", 1),
            ScriptItem::String("ApplicationAPI", Qe_String(pcAPI)),
            ScriptItem::String("Parameter", Qe_String(pcParameter)),
            ScriptItem::Int("ClassVersion", 1),
            ScriptItem::Int("AdditionalCmdCount", 0),
            ScriptItem::Comment("/CallApplicationAPICmd")};
}

// The factory manager as the runtime root sets it up: the standard factory, then the application's.
class CCallApplicationAPICmdTest : public ::testing::Test
{
protected:
    // The standard factory is added before the extension factory, with true and then false as the
    // second argument. The extension factory is the shared instance from GetInstance, not a new
    // object.
    void SetUp() override
    {
        CGUIFactoryManager::CreateInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(CustomExtensionFactory::GetInstance(), false);
    }
    // Pairs with CreateInstance in SetUp, so each test starts from a new manager.
    void TearDown() override { CGUIFactoryManager::DeleteInstance(); }
    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // Members are built before SetUp, so the graphics recorder and the root exist while commands
    // are loaded and run.
    CRecordingGfxWrap m_kGfx;
    CRecordingRoot m_kRoot;
};

// Whether the factory was filled when this test program (from the app library, as the program links
// it) started its tests: after the static initialisers, before any test could ask for the factory.
// Only a static initialiser can have filled it by then.
bool s_bFilledAtStart = false;
// Set the first time the environment's SetUp runs. With repeated test runs, later iterations keep
// that first sample.
bool s_bTaken = false;

class CFactoryAtStart : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!s_bTaken)
        {
            // Environments are set up before any test, so this reads the flag before any test body
            // could have asked for the factory.
            s_bFilledAtStart = CallApplicationAPICmd::ms_bInitialized;
            s_bTaken = true;
        }
    }
};
::testing::Environment* const s_pkFactoryAtStart = ::testing::AddGlobalTestEnvironment(new CFactoryAtStart());

TEST(CustomExtensionFactoryTest, IsFilledBeforeMain)
{
    // If the environment never ran, the sample means nothing, so the test stops here.
    ASSERT_TRUE(s_bTaken);
    EXPECT_TRUE(s_bFilledAtStart);
}

TEST(CustomExtensionFactoryTest, IsFilledOnceAndAnswersOnlyItsOwnTable)
{
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    ASSERT_NE(pkFactory, nullptr);
    // A second GetInstance must give back the same pointer.
    EXPECT_EQ(CustomExtensionFactory::GetInstance(), pkFactory);
    EXPECT_TRUE(CallApplicationAPICmd::ms_bInitialized);

    CGUIFactory::CommandVector kCommands;
    pkFactory->GetCommands(kCommands);
    // Only the first entry is checked, so the table may list more commands than this one.
    ASSERT_GE(kCommands.GetQuantity(), 1u);
    EXPECT_EQ(kCommands[0].m_iID, 10002);
    EXPECT_EQ(std::string(kCommands[0].m_kClassName), "CallApplicationAPI");

    // The test takes ownership of what CreateCommand returns.
    std::unique_ptr<CGUICommand> pkCommand(pkFactory->CreateCommand(CMD_CALLAPPLICATION_UID));
    ASSERT_NE(pkCommand, nullptr);
    EXPECT_NE(dynamic_cast<CallApplicationAPICmd*>(pkCommand.get()), nullptr);

    // The command's ID in another family, and IDs nobody registered, give nothing.
    const Qe_Int aiIDs[] = {10002, 10003, 0, -1};
    // Each ID is cast into every non-command family. Streaming the ID into the failure message
    // tags a failure with the ID that caused it.
    for (Qe_Int iID : aiIDs)
    {
        EXPECT_EQ(pkFactory->CreateControl(static_cast<ControlClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(pkFactory->CreateLayouter(static_cast<LayouterClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(pkFactory->CreateBehaviour(static_cast<BehaviourClassID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(pkFactory->CreateText(static_cast<TextTypeID_t>(iID)), nullptr) << iID;
        EXPECT_EQ(pkFactory->CreateAnimation(static_cast<AnimationType_t>(iID)), nullptr) << iID;
    }
    EXPECT_EQ(pkFactory->CreateCommand(static_cast<CommandClassID_t>(10003)), nullptr);
    // CMD_QUIT is a command ID, yet this factory gives nothing for it: it answers only for its own
    // table, even within the command family.
    EXPECT_EQ(pkFactory->CreateCommand(CMD_QUIT), nullptr);
}

TEST_F(CCallApplicationAPICmdTest, AStreamedCommandCallsTheRootWithItsTwoStringsEachTimeItRuns)
{
    // The reader feeds LoadCommandFromStream while it is in scope. AtEnd confirms every scripted
    // item was consumed, including the trailing AdditionalCmdCount and the closing comment.
    CScriptedStreamReader kReader(CommandScript("ChangeLang", "true"));
    CGUICommandPtr pkCommand = Manager().LoadCommandFromStream();
    ASSERT_TRUE(pkCommand);
    EXPECT_TRUE(kReader.AtEnd());
    CallApplicationAPICmd* pkCall = dynamic_cast<CallApplicationAPICmd*>(pkCommand.RawPtr());
    ASSERT_NE(pkCall, nullptr);
    // Before it has ever run, the command already reports itself finished, with priority 0 and no
    // delay.
    EXPECT_TRUE(pkCall->IsFinished());
    EXPECT_EQ(pkCall->GetPriority(), 0u);
    EXPECT_EQ(pkCall->GetTimeUntilNextExecution(), 0u);

    // Each Do calls the root again with the same strings, so the record holds two equal pairs.
    pkCall->Do();
    pkCall->Do();
    EXPECT_EQ(m_kRoot.m_akCalls, (Calls_t{{"ChangeLang", "true"}, {"ChangeLang", "true"}}));
}

TEST_F(CCallApplicationAPICmdTest, AnEmptyNameStillReachesTheRoot)
{
    // A default-built command has an empty name and parameter, and Do still forwards them, giving
    // one pair of empty strings.
    CallApplicationAPICmd kCommand;
    kCommand.Do();
    EXPECT_EQ(m_kRoot.m_akCalls, (Calls_t{{"", ""}}));
}

TEST_F(CCallApplicationAPICmdTest, WritingAReadCommandGivesTheSameSequence)
{
    const Script_t kScript = CommandScript("SelectProduct", "3");
    CScriptedStreamReader kReader(kScript);
    CGUICommandPtr pkCommand = Manager().LoadCommandFromStream();
    ASSERT_TRUE(pkCommand);

    // The writer captures what WriteToStream emits while it is in scope.
    CScriptedStreamWriter kWriter;
    pkCommand->WriteToStream(true);
    EXPECT_EQ(kWriter.GetScript(), kScript);

    // Without the class ID the frame is left out.
    kWriter.Clear();
    pkCommand->WriteToStream(false);
    // Dropping items 0 and 1 (opening comment and class ID) and the last item (closing comment)
    // leaves the six middle items, from the first ClassVersion to AdditionalCmdCount.
    EXPECT_EQ(kWriter.GetScript(), Script_t(kScript.begin() + 2, kScript.end() - 1));
}

TEST_F(CCallApplicationAPICmdTest, VersionZeroIsReadAndANewerVersionIsRefused)
{
    Script_t kOld = CommandScript("A", "B");
    // Index 2 is the command's own ClassVersion; the second ClassVersion, at index 5, stays 1.
    kOld[2] = ScriptItem::Int("ClassVersion", 0);
    {
        // Scoped so this reader is gone before the second one is made.
        CScriptedStreamReader kReader(kOld);
        CGUICommandPtr pkCommand = Manager().LoadCommandFromStream();
        ASSERT_TRUE(pkCommand);
        EXPECT_EQ(ScriptItem::ToUTF8(dynamic_cast<CallApplicationAPICmd&>(*pkCommand).GetAPI()), "A");
    }
    Script_t kNew = CommandScript("A", "B");
    kNew[2] = ScriptItem::Int("ClassVersion", 2);
    CScriptedStreamReader kReader(kNew);
    // Loading throws for version 2 instead of returning a null command.
    EXPECT_THROW(Manager().LoadCommandFromStream(), CGUIStreamingException);
}
} // namespace
