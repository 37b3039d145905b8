/*
 * Implements the conditional behaviour's test and its persistence. On a click, ExecuteCommand
 * reads one data-pool cell, converts it to the configured value's type, compares the two and
 * queues either the true or the false command. Clone goes through the private copy constructor, so
 * both the test and the command pointers carry over. ReadFromStream and WriteToStream handle the
 * same fields in the same order, and each must keep matching the other.
 */
#include "dynamics/behaviours/GUIConditionalBehaviour.h"

#include "streaming/GUIDataPool.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
const Qe_UInt cuiClassVersion = 2;
}

// The data-pool ID starts at DUMMY_DATAPOOLRESOURCE, which ExecuteCommand treats as "no
// condition", so a new behaviour queues nothing until SetDataPoolID is called.
CGUIConditionalBehaviour::CGUIConditionalBehaviour()
    : CGUICmdBehaviour(), m_eDataPoolID(DUMMY_DATAPOOLRESOURCE), m_uiX(0), m_uiY(0), m_kValue(),
      m_pkCommandTrue(), m_pkCommandFalse()
{
    SetXMLTag("GUIConditionalBehaviour");
}

CGUIConditionalBehaviour::CGUIConditionalBehaviour(const CGUIConditionalBehaviour& kOther)
    : CGUICmdBehaviour(kOther), m_eDataPoolID(kOther.m_eDataPoolID), m_uiX(kOther.m_uiX), m_uiY(kOther.m_uiY),
      m_kValue(kOther.m_kValue), m_pkCommandTrue(kOther.m_pkCommandTrue), m_pkCommandFalse(kOther.m_pkCommandFalse)
{
    // Takes the source's tag instead of the literal, so a clone carries whatever tag its source
    // was given.
    SetXMLTag(kOther.GetXMLTag());
}

void CGUIConditionalBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Other behaviour types such as key or drag are ignored here, as is a behaviour whose
    // data-pool ID was never set.
    if (eFromBehaviour != BT_CLICK || m_eDataPoolID == DUMMY_DATAPOOLRESOURCE)
    {
        return;
    }
    CGUIValue kCurrent;
    CGUIDataPool::Get(m_eDataPoolID, kCurrent, m_uiX, m_uiY);
    // The live value is converted rather than the configured one, so the configured value's type
    // alone decides how equality is judged.
    kCurrent.ConvertTo(m_kValue.GetType());
    QueueCommand(m_kValue == kCurrent ? m_pkCommandTrue : m_pkCommandFalse);
}

CGUIBehaviourDecorator* CGUIConditionalBehaviour::Clone() const
{
    return new CGUIConditionalBehaviour(*this);
}

void CGUIConditionalBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    m_eDataPoolID = rkReader.ReadDataPoolID("DataPoolID");
    m_uiX = rkReader.ReadUInt("X");
    m_uiY = rkReader.ReadUInt("Y");
    const CGUIValue::GUIValue_t eType = static_cast<CGUIValue::GUIValue_t>(rkReader.ReadInt("PropertyType"));
    // The value is streamed as text and its type separately, so it is rebuilt as a string first
    // and then converted to the type read just before it.
    m_kValue = CGUIValue(rkReader.ReadString("PropertyValue"), CGUIValue::QE_STRING);
    m_kValue.ConvertTo(eType);
    // Each command sits between its comment tags; the true block must come before the false one,
    // as WriteToStream writes them.
    rkReader.DeleteCommentTag("True");
    m_pkCommandTrue = rkFactories.LoadCommandFromStream();
    rkReader.DeleteCommentTag("/True");
    rkReader.DeleteCommentTag("False");
    m_pkCommandFalse = rkFactories.LoadCommandFromStream();
    rkReader.DeleteCommentTag("/False");
}

void CGUIConditionalBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    // After the header, the fields are written in exactly the order ReadFromStream reads them.
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CONDITIONAL, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    rkWriter.WriteUInt(m_uiX, "X");
    rkWriter.WriteUInt(m_uiY, "Y");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kValue.GetType()), "PropertyType");
    rkWriter.WriteString(m_kValue.ToString(), "PropertyValue");
    rkWriter.WriteCommentTag("True");
    rkWriter.WriteCommandToFile(m_pkCommandTrue);
    rkWriter.WriteCommentTag("/True");
    rkWriter.WriteCommentTag("False");
    rkWriter.WriteCommandToFile(m_pkCommandFalse);
    rkWriter.WriteCommentTag("/False");
    WriteStreamingFooter(bWriteClassID);
}
