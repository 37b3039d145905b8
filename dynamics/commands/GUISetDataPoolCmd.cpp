/*
 * Stores a data-pool ID, a value and an X/Y cell and, when run, hands a copy of the value to
 * CGUIDataPool::Set for that cell. Writing always produces the current version: X, Y, then the
 * value as its type number and its text. Reading also accepts older versions, where the value is
 * streamed by itself before X and Y.
 */
#include "dynamics/commands/GUISetDataPoolCmd.h"

#include "streaming/GUIDataPool.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUISetDataPoolCmd::CGUISetDataPoolCmd()
    : CGUICommand(0, 0, true), m_eDataPoolID(DUMMY_DATAPOOLRESOURCE), m_kValue(), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUISetDataPoolCmd");
}

CGUISetDataPoolCmd::CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue,
                                       const Qe_UInt& uiX, const Qe_UInt& uiY)
    : CGUICommand(0, 0, true), m_eDataPoolID(eDataPoolID), m_kValue(kValue), m_uiX(uiX), m_uiY(uiY)
{
    SetXMLTag("GUISetDataPoolCmd");
}

CGUISetDataPoolCmd::~CGUISetDataPoolCmd() {}

void CGUISetDataPoolCmd::Do()
{
    // The copy is passed, so the stored value stays what every later run sets.
    CGUIDataPool::Set(m_eDataPoolID, CGUIValue(m_kValue), m_uiX, m_uiY);
}

void CGUISetDataPoolCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Minimum 0: older streams are accepted, and the returned version picks one of the two layouts
    // below.
    const Qe_UInt uiVersion = ReadStreamingHeader(SETDATAPOOL_CMD_CLASS_VERSION, 0);
    m_eDataPoolID = rkReader.ReadDataPoolID("DataPoolID");
    if (uiVersion >= 2)
    {
        m_uiX = rkReader.ReadUInt("X");
        m_uiY = rkReader.ReadUInt("Y");
        const CGUIValue::GUIValue_t eType =
            static_cast<CGUIValue::GUIValue_t>(rkReader.ReadInt("PropertyType"));
        const Qe_String kText = rkReader.ReadString("PropertyValue");
        // The text is parsed into the type read; a type no text converts to (a pointer, an unknown one)
        // leaves the string value.
        CGUIValue kValue(kText, CGUIValue::QE_STRING);
        // Example: a value that WriteToStream turned into the text "42" with its type number is
        // rebuilt from "42" as a string and converted back to that type.
        kValue.ConvertTo(eType);
        m_kValue = kValue;
    }
    else
    {
        // Older layout: the value comes first, then X and Y, the reverse of the version 2 order.
        m_kValue.ReadFromStream();
        m_uiX = rkReader.ReadUInt("X");
        m_uiY = rkReader.ReadUInt("Y");
    }
    CGUICommand::ReadFromStream();
}

void CGUISetDataPoolCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETDATAPOOL,
                         SETDATAPOOL_CMD_CLASS_VERSION);
    rkWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    rkWriter.WriteUInt(m_uiX, "X");
    rkWriter.WriteUInt(m_uiY, "Y");
    // Type and text replace the value's own stream form, so files this writes always carry the
    // newer layout.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kValue.GetType()), "PropertyType");
    rkWriter.WriteString(m_kValue.ToString(), "PropertyValue");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
