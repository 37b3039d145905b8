/*
 * Binds a single command to a single event type. ExecuteCommand compares the incoming type with
 * the stored one and queues the stored command only on an exact match. The type and the command
 * are always set together and streamed as a pair, with the command nested after its type.
 */
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"

#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CGUISingleCmdBehaviour::XMLTAG_BEHAVIOURTYPE = "BehaviourType";

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

CGUISingleCmdBehaviour::CGUISingleCmdBehaviour() : CGUICmdBehaviour(), m_eBehaviourType(BT_DUMMY), m_pkCommand()
{
    SetXMLTag("GUISingleCmdBehaviour");
}

CGUISingleCmdBehaviour::CGUISingleCmdBehaviour(const CGUISingleCmdBehaviour& kOther)
    : CGUICmdBehaviour(kOther), m_eBehaviourType(kOther.m_eBehaviourType), m_pkCommand(kOther.m_pkCommand)
{
    SetXMLTag(kOther.GetXMLTag());
}

void CGUISingleCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    // Any type value is accepted here, BT_DUMMY included; unlike the multi-command behaviour,
    // there is no slot check.
    m_eBehaviourType = eBehaviourType;
    m_pkCommand = pkCommand;
}

void CGUISingleCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    if (eFromBehaviour == m_eBehaviourType)
    {
        QueueCommand(m_pkCommand);
    }
}

CGUIBehaviourDecorator* CGUISingleCmdBehaviour::Clone() const
{
    return new CGUISingleCmdBehaviour(*this);
}

void CGUISingleCmdBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    // The stored integer comes back as the type through a plain cast. WriteToStream writes the
    // same value with WriteInt, so the type survives a write and a read.
    m_eBehaviourType = static_cast<BehaviourType_t>(CGUIStreamReader::GetInstance().ReadInt(XMLTAG_BEHAVIOURTYPE));
    m_pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
}

void CGUISingleCmdBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_SINGLE_CMD, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(m_eBehaviourType, XMLTAG_BEHAVIOURTYPE);
    rkWriter.WriteCommandToFile(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
