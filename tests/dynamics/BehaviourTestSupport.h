// Shared pieces of the behaviour and command tests: a command that counts its runs, access to the
// command phase, and stream round trips through the factory manager.
#ifndef TESTS_DYNAMICS_BEHAVIOURTESTSUPPORT_H
#define TESTS_DYNAMICS_BEHAVIOURTESTSUPPORT_H

#include "tests/core/ScriptedStream.h"
#include "tests/core/StandardFactories.h"

#include "core/GUIBehaviourDecorator.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Runs the command phase of a main-loop pass.
class CGUICommandHandlerAccess
{
public:
    static void Process() { CGUIComponentManager::GetInstance().GetCommandHandler().Process(); }
    static void DeInit() { CGUIComponentManager::GetInstance().GetCommandHandler().DeInit(); }
};

namespace behaviourtest
{
// A command that appends its name to a shared log each time it runs.
class CCountingCmd : public CGUICommand
{
public:
    CCountingCmd(std::vector<std::string>* pkRuns, const std::string& kName)
        : CGUICommand(0, 0, true), m_pkRuns(pkRuns), m_kName(kName)
    {
    }
    void Do() override { m_pkRuns->push_back(m_kName); }

    std::vector<std::string>* m_pkRuns;
    std::string m_kName;
};

// Test fixture base: a log of command runs and a clean command handler around each test.
class CommandLogTest : public ::testing::Test
{
protected:
    CommandLogTest()
    {
        CGUICommandHandlerAccess::DeInit();
        StandardFactories();
    }
    ~CommandLogTest() override { CGUICommandHandlerAccess::DeInit(); }

    CGUICommandPtr Cmd(const std::string& kName) { return CGUICommandPtr(new CCountingCmd(&m_kRuns, kName)); }
    // The runs since the last call.
    std::vector<std::string> Runs()
    {
        std::vector<std::string> kRuns;
        kRuns.swap(m_kRuns);
        return kRuns;
    }
    // The command phase, then the runs it made.
    std::vector<std::string> Process()
    {
        CGUICommandHandlerAccess::Process();
        return Runs();
    }

    std::vector<std::string> m_kRuns;
};

inline CGUIFactoryManager& Factories()
{
    return StandardFactories();
}

// What the object writes with its class ID.
template <class T>
Script_t WriteScript(T& rkObject)
{
    CScriptedStreamWriter kWriter;
    rkObject.WriteToStream(true);
    return kWriter.GetScript();
}

inline Script_t WriteCommandScript(const CGUICommandPtr& pkCommand)
{
    CScriptedStreamWriter kWriter;
    kWriter.WriteCommandToFile(pkCommand);
    return kWriter.GetScript();
}

// Reads one behaviour through the factories; the whole script must be used.
inline std::unique_ptr<CGUIBehaviourDecorator> ReadBehaviour(const Script_t& kScript)
{
    CScriptedStreamReader kReader(kScript);
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Factories().LoadBehaviourFromStream());
    EXPECT_TRUE(kReader.AtEnd()) << "stopped at item " << kReader.GetPosition();
    return pkBehaviour;
}

inline CGUICommandPtr ReadCommand(const Script_t& kScript)
{
    CScriptedStreamReader kReader(kScript);
    CGUICommandPtr pkCommand = Factories().LoadCommandFromStream();
    EXPECT_TRUE(kReader.AtEnd()) << "stopped at item " << kReader.GetPosition();
    return pkCommand;
}

// Writes, reads back through the factories and writes again: both writes must be equal.
inline void ExpectBehaviourRoundTrip(CGUIBehaviourDecorator& rkBehaviour)
{
    const Script_t kFirst = WriteScript(rkBehaviour);
    std::unique_ptr<CGUIBehaviourDecorator> pkCopy = ReadBehaviour(kFirst);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(WriteScript(*pkCopy), kFirst);
}

inline void ExpectCommandRoundTrip(const CGUICommandPtr& pkCommand)
{
    const Script_t kFirst = WriteCommandScript(pkCommand);
    CGUICommandPtr pkCopy = ReadCommand(kFirst);
    ASSERT_TRUE(static_cast<bool>(pkCopy));
    EXPECT_EQ(WriteCommandScript(pkCopy), kFirst);
}

// A script with the class-ID frame around the items.
inline Script_t Framed(const std::string& kTag, const char* pcIDTag, Qe_Int iClassID, const Script_t& kBody)
{
    Script_t kScript{ScriptItem::Comment(kTag), ScriptItem::Int(pcIDTag, iClassID)};
    kScript.insert(kScript.end(), kBody.begin(), kBody.end());
    kScript.push_back(ScriptItem::Comment("/" + kTag));
    return kScript;
}

// The command base part of a command without additional commands.
inline Script_t CommandBase()
{
    return {ScriptItem::Int("ClassVersion", 1), ScriptItem::Int("AdditionalCmdCount", 0)};
}

// The empty command placeholder.
inline Script_t NoCommand()
{
    CScriptedStreamWriter kWriter;
    kWriter.WriteCommandToFile(CGUICommandPtr());
    return kWriter.GetScript();
}
} // namespace behaviourtest

#endif // TESTS_DYNAMICS_BEHAVIOURTESTSUPPORT_H
