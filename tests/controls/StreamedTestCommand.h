// A command of an application's own class (ID 700) that streams one integer, and the factory that
// creates it, so that controls holding commands can be written and read back.
//
//   CStreamedTestCommand::Register();   // adds the factory to the current factory manager
#ifndef TESTS_CONTROLS_STREAMEDTESTCOMMAND_H
#define TESTS_CONTROLS_STREAMEDTESTCOMMAND_H

#include "core/GUICommand.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

class CStreamedTestCommand : public CGUICommand
{
public:
    static constexpr Qe_Int ciClassID = 700;

    explicit CStreamedTestCommand(Qe_Int iTag = 0) : CGUICommand(0, 0, true), m_iTag(iTag)
    {
        SetXMLTag("TestCommand");
    }
    void Do() override { ++m_uiRuns; }

    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_iTag = CGUIStreamReader::GetInstance().ReadInt("Tag");
        CGUICommand::ReadFromStream();
    }
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciClassID, 1);
        CGUIStreamWriter::GetInstance().WriteInt(m_iTag, "Tag");
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }

    static void Register()
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CFactory(), true);
    }

    Qe_Int m_iTag;
    Qe_UInt m_uiRuns = 0;

private:
    class CFactory : public CGUIFactory
    {
    public:
        CGUICommand* CreateCommand(const CommandClassID_t& eID) override
        {
            return eID == ciClassID ? new CStreamedTestCommand() : nullptr;
        }
    };
};

#endif // TESTS_CONTROLS_STREAMEDTESTCOMMAND_H
