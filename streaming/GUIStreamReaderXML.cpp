#include "GUIStreamReaderXML.h"

#include "GUIException.h"

CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID)
{
}

CGUIStreamReaderXML::~CGUIStreamReaderXML() {}

CGUIStreamReader* CGUIStreamReaderXML::Clone() const
{
    return new CGUIStreamReaderXML();
}

const Qe_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    static const Qe_String kSuffix(".xml");
    return kSuffix;
}

void CGUIStreamReaderXML::NothingToRead(const Qe_String& kTag) const
{
    throw CGUIStreamingException(Qe_String(""), GetCurLine(), kTag, Qe_String(""));
}

Qe_UByte CGUIStreamReaderXML::ReadUByte(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Byte CGUIStreamReaderXML::ReadByte(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UInt CGUIStreamReaderXML::ReadUInt(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Int CGUIStreamReaderXML::ReadInt(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UInt CGUIStreamReaderXML::ReadHex(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Float CGUIStreamReaderXML::ReadFloat(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_String CGUIStreamReaderXML::ReadString(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UShort CGUIStreamReaderXML::ReadUShort(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Short CGUIStreamReaderXML::ReadShort(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Bool CGUIStreamReaderXML::ReadBool(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

void CGUIStreamReaderXML::ReadBinary(Qe_TArray<unsigned char>&, const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

void CGUIStreamReaderXML::DeleteCommentTag(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

void CGUIStreamReaderXML::DeleteCommentTag(const Qe_String& kString)
{
    NothingToRead(kString);
}

Qe_Int CGUIStreamReaderXML::ReadStreamingFileHeader()
{
    return -1;
}
