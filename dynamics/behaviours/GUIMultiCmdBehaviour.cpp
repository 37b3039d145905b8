/*
 * Keeps one command per event type in a fixed array indexed by the type's value, and queues the
 * matching command when ExecuteCommand is called. Every index passes through HasSlot first, so
 * types outside the range are ignored instead of being read. Streaming writes every slot, each
 * after its index, and reading fills the slots back in the same order.
 */
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"

#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CGUIMultiCmdBehaviour::XMLTAG_BEHAVIOURTYPE = "MultiBehaviourType";

namespace
{
// Version and minimum are both passed to ReadStreamingHeader; with the two equal, only version-2
// data is expected.
const Qe_UInt cuiClassVersion = 2;
const Qe_UInt cuiClassMinVersion = 2;
}

CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour() : CGUICmdBehaviour(), m_apkCommands()
{
    SetXMLTag("GUIMultiCmdBehaviour");
    // The array is sized only in the constructors, so every index below cuiNumberOfSlots stays
    // valid for the object's life.
    m_apkCommands.SetQuantity(cuiNumberOfSlots, false);
}

CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour(const CGUIMultiCmdBehaviour& kOther)
    : CGUICmdBehaviour(kOther), m_apkCommands()
{
    SetXMLTag(kOther.GetXMLTag());
    m_apkCommands.SetQuantity(cuiNumberOfSlots, false);
    for (Qe_UInt i = 0; i < cuiNumberOfSlots; ++i)
    {
        m_apkCommands[i] = kOther.m_apkCommands[i];
    }
}

void CGUIMultiCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    if (HasSlot(eBehaviourType))
    {
        m_apkCommands[static_cast<Qe_UInt>(eBehaviourType)] = pkCommand;
    }
}

CGUICommandPtr CGUIMultiCmdBehaviour::GetCmdForBehaviour(const BehaviourType_t& eBehaviourType) const
{
    // For example, a type equal to BT_DUMMY, or a negative one, fails HasSlot and yields an empty
    // pointer instead of a read past the array.
    return HasSlot(eBehaviourType) ? m_apkCommands[static_cast<Qe_UInt>(eBehaviourType)] : CGUICommandPtr();
}

void CGUIMultiCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    if (HasSlot(eFromBehaviour))
    {
        QueueCommand(m_apkCommands[static_cast<Qe_UInt>(eFromBehaviour)]);
    }
}

CGUIBehaviourDecorator* CGUIMultiCmdBehaviour::Clone() const
{
    return new CGUIMultiCmdBehaviour(*this);
}

void CGUIMultiCmdBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassMinVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (Qe_UInt i = 0; i < cuiNumberOfSlots; ++i)
    {
        // The stored index is read and dropped, and slot i takes the i-th nested command, so the
        // stream must hold all cuiNumberOfSlots entries in slot order.
        rkReader.ReadInt(XMLTAG_BEHAVIOURTYPE);
        m_apkCommands[i] = rkFactories.LoadCommandFromStream();
    }
}

void CGUIMultiCmdBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_MULTI_CMD, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    for (Qe_UInt i = 0; i < cuiNumberOfSlots; ++i)
    {
        rkWriter.WriteInt(static_cast<Qe_Int>(i), XMLTAG_BEHAVIOURTYPE);
        rkWriter.WriteCommandToFile(m_apkCommands[i]);
    }
    WriteStreamingFooter(bWriteClassID);
}
