#include "GUIStreamReaderBinary.h"

#include "GUIException.h"

CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT)
{
}

CGUIStreamReaderBinary::~CGUIStreamReaderBinary() {}

CGUIStreamReader* CGUIStreamReaderBinary::Clone() const
{
    return new CGUIStreamReaderBinary();
}

const Qe_String& CGUIStreamReaderBinary::GetFileSuffix() const
{
    static const Qe_String kSuffix(".bin");
    return kSuffix;
}

void CGUIStreamReaderBinary::NothingToRead(const Qe_String& kTag) const
{
    throw CGUIStreamingException(Qe_String(""), GetCurLine(), kTag, Qe_String(""));
}

Qe_UByte CGUIStreamReaderBinary::ReadUByte(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Byte CGUIStreamReaderBinary::ReadByte(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UInt CGUIStreamReaderBinary::ReadUInt(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Int CGUIStreamReaderBinary::ReadInt(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UInt CGUIStreamReaderBinary::ReadHex(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

ColorValue_t CGUIStreamReaderBinary::ReadColor(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Float CGUIStreamReaderBinary::ReadFloat(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_String CGUIStreamReaderBinary::ReadString(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_UShort CGUIStreamReaderBinary::ReadUShort(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Short CGUIStreamReaderBinary::ReadShort(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

Qe_Bool CGUIStreamReaderBinary::ReadBool(const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

void CGUIStreamReaderBinary::ReadBinary(Qe_TArray<unsigned char>&, const Qe_Char* pcTag)
{
    NothingToRead(Qe_String(pcTag));
}

// The binary form stores no structure tags.
void CGUIStreamReaderBinary::DeleteCommentTag(const Qe_Char*) {}

void CGUIStreamReaderBinary::DeleteCommentTag(const Qe_String&) {}

Qe_Int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    return -1;
}
