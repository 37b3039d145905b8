// The writer of text (XML) stream files, the only form this system writes. Each value becomes one line,
// "<Tag>value</Tag>", and each structure marker "<Tag>" on a line of its own; the text is exactly what
// CGUIStreamReaderXML reads back.
//
// Numbers are formatted into a buffer inside the writer, so writing one allocates nothing. A write the
// file does not take whole (no file set, disk full), and a float the reader would refuse (not finite),
// is logged and raises CGUIException.
#ifndef GUISTREAMWRITERXML_H
#define GUISTREAMWRITERXML_H

#include "core/GUIStreamWriter.h"

class CGUIStreamWriterXML : public CGUIStreamWriter
{
public:
    // Becomes the active writer.
    CGUIStreamWriterXML();
    ~CGUIStreamWriterXML() override;

    // ".xml"
    const Qe_String& GetFileSuffix() const override;

    void WriteUByte(Qe_UByte ubByte, const Qe_Char* pcTag) override;
    void WriteByte(Qe_Byte bByte, const Qe_Char* pcTag) override;
    void WriteUInt(Qe_UInt uiInt, const Qe_Char* pcTag) override;
    void WriteUShort(Qe_UShort usShort, const Qe_Char* pcTag) override;
    void WriteInt(Qe_Int iInt, const Qe_Char* pcTag) override;
    // "0x" and eight upper-case hex digits.
    void WriteHex(Qe_UInt uiInt, const Qe_Char* pcTag) override;
    // A property reference as its ID (WriteInt); a fixed colour as "0x" and lower-case digits.
    void WriteColor(ColorValue_t eColor, const Qe_Char* pcTag) override;
    // Six decimals. NaN and the infinities, which the reader refuses, are logged and raise
    // CGUIException; nothing of the value is written.
    void WriteFloat(Qe_Float fFloat, const Qe_Char* pcTag) override;
    // UTF-8 with the XML entities escaped.
    void WriteString(const Qe_String& rkString, const Qe_Char* pcTag) override;
    void WriteShort(Qe_Short iShort, const Qe_Char* pcTag) override;
    // "true" or "false".
    void WriteBool(Qe_Bool bBool, const Qe_Char* pcTag) override;
    // Base64.
    void WriteBinary(const Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override;

    // "<Tag>" and a line feed; a closing marker is a name beginning with "/".
    void WriteCommentTag(const Qe_Char* pcTag) override;
    void WriteCommentTag(const Qe_String& kTag) override;
    // WriteInt(iFileVersion, "FileVersion").
    void WriteStreamingFileHeader(Qe_Int iFileVersion) override;
    // The text form has no byte order or alignment: true only for the INVALID values; nothing changes.
    Qe_Bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    Qe_Bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

    // "<Tag>"
    void WriteStartTag(const Qe_Char* pcTag);
    // "</Tag>" and a line feed.
    void WriteEndTag(const Qe_Char* pcTag);
    // The text as UTF-8, without terminator.
    void WriteStringWithoutTermination(const Qe_String& kText);

private:
    CGUIStreamWriterXML(const CGUIStreamWriterXML&) = delete;
    CGUIStreamWriterXML& operator=(const CGUIStreamWriterXML&) = delete;

    // Writes all bytes or logs and raises CGUIException.
    void WriteBytes(const void* pvData, Qe_UInt uiCount);
    // One element whose value text is the formatted number in m_acWriteBuffer.
    void WriteFormatted(Qe_Int iLength, const Qe_Char* pcTag);

    Qe_Char m_acWriteBuffer[1024];
};

#endif // GUISTREAMWRITERXML_H
