/*
 * Writes values to m_pkStreamingFile as text elements that the XML reader reads back. Each numeric
 * or bool Write method formats its value into m_acWriteBuffer. WriteFormatted then emits
 * "<Tag>value</Tag>" and a line feed, in one write when the line fits a 512-byte stack buffer and
 * otherwise as start tag, value and end tag. Strings and Base64 data go between WriteStartTag and
 * WriteEndTag without that buffer, and WriteCommentTag emits a bare tag on its own line. Every
 * byte passes through WriteBytes, which raises CGUIException when no file is set or the file takes
 * fewer bytes than given.
 */
#include "streaming/GUIStreamWriterXML.h"

#include "core/utils/GUIBase64.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "base/Qe_Printf.h"
#include "core/utils/StringOperations.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
const Qe_Char* const cpcSourceFile = "GUIStreamWriterXML";

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, cpcSourceFile, Qe_String(iLine));
}

// A null tag counts as empty, so it is written as "<>" and "</>".
Qe_UInt Length(const Qe_Char* pcText)
{
    return pcText != nullptr ? static_cast<Qe_UInt>(std::strlen(pcText)) : 0u;
}
} // namespace

CGUIStreamWriterXML::CGUIStreamWriterXML()
    : CGUIStreamWriter(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID), m_acWriteBuffer()
{
}

CGUIStreamWriterXML::~CGUIStreamWriterXML() {}

const Qe_String& CGUIStreamWriterXML::GetFileSuffix() const
{
    static const Qe_String kSuffix(".xml");
    return kSuffix;
}

void CGUIStreamWriterXML::WriteBytes(const void* pvData, Qe_UInt uiCount)
{
    // Checked before the zero-count return, so even an empty write raises when no file is set.
    if (m_pkStreamingFile == nullptr)
    {
        LogError("CGUIStreamWriterXML::WriteBytes: No streaming file.\n", __LINE__);
        throw CGUIException();
    }
    if (uiCount == 0)
    {
        return;
    }
    const Qe_UInt uiWritten = m_pkStreamingFile->Write8(static_cast<const Qe_UByte*>(pvData), uiCount);
    // A short write is a failure; the message gives both counts and the file's error code.
    if (uiWritten != uiCount)
    {
        LogError(Qe_String("CGUIStreamWriterXML::WriteBytes: Wrote ") + Qe_String(uiWritten) + " of " +
                     Qe_String(uiCount) + " bytes. Qe_File error code: " +
                     Qe_String(static_cast<Qe_Int>(m_pkStreamingFile->GetError())) + "\n",
                 __LINE__);
        throw CGUIException();
    }
}

void CGUIStreamWriterXML::WriteStartTag(const Qe_Char* pcTag)
{
    WriteBytes("<", 1);
    WriteBytes(pcTag, Length(pcTag));
    WriteBytes(">", 1);
}

void CGUIStreamWriterXML::WriteEndTag(const Qe_Char* pcTag)
{
    WriteBytes("</", 2);
    WriteBytes(pcTag, Length(pcTag));
    // The line feed after each end tag puts every element on its own line.
    WriteBytes(">\n", 2);
}

void CGUIStreamWriterXML::WriteStringWithoutTermination(const Qe_String& kText)
{
    // Called without a target only for the byte count; empty text returns before anything is
    // allocated or written.
    const Qe_UInt uiBytes = kText.ToUTF8(nullptr);
    if (uiBytes == 0)
    {
        return;
    }
    std::unique_ptr<Qe_UTF8[]> pubText(kText.ToUTF8_Alloc());
    WriteBytes(pubText.get(), uiBytes);
}

void CGUIStreamWriterXML::WriteFormatted(Qe_Int iLength, const Qe_Char* pcTag)
{
    // A negative length, as a formatting error returns, writes an empty value instead.
    const Qe_UInt uiValue = iLength > 0 ? static_cast<Qe_UInt>(iLength) : 0u;
    const Qe_UInt uiTag = Length(pcTag);
    // The whole line in one write when it fits on the stack: "<" tag ">" value "</" tag ">\n".
    Qe_Char acLine[512];
    // Example: tag "Width" and value "640" give 2*5 + 3 + 6 = 19 bytes, "<Width>640</Width>" and
    // the line feed; a 300-byte tag with the same value needs 609 and takes the three-write path
    // below.
    const Qe_UInt uiLine = 2 * uiTag + uiValue + 6;
    if (uiLine <= sizeof(acLine))
    {
        Qe_Char* pc = acLine;
        *pc++ = '<';
        std::memcpy(pc, pcTag, uiTag);
        pc += uiTag;
        *pc++ = '>';
        std::memcpy(pc, m_acWriteBuffer, uiValue);
        pc += uiValue;
        *pc++ = '<';
        *pc++ = '/';
        std::memcpy(pc, pcTag, uiTag);
        pc += uiTag;
        *pc++ = '>';
        *pc++ = '\n';
        WriteBytes(acLine, uiLine);
        return;
    }
    WriteStartTag(pcTag);
    WriteBytes(m_acWriteBuffer, uiValue);
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteUByte(Qe_UByte ubByte, const Qe_Char* pcTag)
{
    // Widened to Qe_Int to match %d; 200 is written as "200".
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<Qe_Int>(ubByte)), pcTag);
}

void CGUIStreamWriterXML::WriteByte(Qe_Byte bByte, const Qe_Char* pcTag)
{
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<Qe_Int>(bByte)), pcTag);
}

void CGUIStreamWriterXML::WriteUShort(Qe_UShort usShort, const Qe_Char* pcTag)
{
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<Qe_Int>(usShort)),
                   pcTag);
}

void CGUIStreamWriterXML::WriteShort(Qe_Short iShort, const Qe_Char* pcTag)
{
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%d", static_cast<Qe_Int>(iShort)), pcTag);
}

void CGUIStreamWriterXML::WriteUInt(Qe_UInt uiInt, const Qe_Char* pcTag)
{
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%u", uiInt), pcTag);
}

void CGUIStreamWriterXML::WriteInt(Qe_Int iInt, const Qe_Char* pcTag)
{
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%i", iInt), pcTag);
}

void CGUIStreamWriterXML::WriteHex(Qe_UInt uiInt, const Qe_Char* pcTag)
{
    // Example: 255 is written as "0x000000FF", which the reader's %i takes as hexadecimal.
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "0x%08X", uiInt), pcTag);
}

void CGUIStreamWriterXML::WriteColor(ColorValue_t eColor, const Qe_Char* pcTag)
{
    if (eColor.eType == CT_PROPERTY)
    {
        WriteInt(eColor.iProperty, pcTag);
        return;
    }
    // "%#x" leaves the prefix off for 0; the prefix is what marks a fixed colour for the reader.
    if (eColor.uiColor == 0)
    {
        // The four bytes include the terminator; the value text is three characters.
        std::memcpy(m_acWriteBuffer, "0x0", 4);
        WriteFormatted(3, pcTag);
        return;
    }
    // Example: 0xFF00 is written as "0xff00".
    WriteFormatted(Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%#x", eColor.uiColor), pcTag);
}

void CGUIStreamWriterXML::WriteFloat(Qe_Float fFloat, const Qe_Char* pcTag)
{
    // The reader refuses NaN and the infinities, so a file holding one could never be read back: the
    // write fails here, before the value reaches the file, like a write the file does not take.
    if (!std::isfinite(fFloat))
    {
        LogError(Qe_String("CGUIStreamWriterXML::WriteFloat: '") + (pcTag != nullptr ? pcTag : "") +
                     "' is not a finite number (" + (std::isnan(fFloat) ? "nan" : (fFloat < 0.0f ? "-inf" : "inf")) +
                     "); the reader would refuse it.\n",
                 __LINE__);
        throw CGUIException();
    }
    // %f gives six decimals: 1.5 is written as "1.500000".
    Qe_Int iLength = Qe_snprintf(m_acWriteBuffer, sizeof(m_acWriteBuffer), "%f", static_cast<double>(fFloat));
    // The largest floats need 46 characters; a cut text would still be written whole up to the buffer.
    if (iLength >= static_cast<Qe_Int>(sizeof(m_acWriteBuffer)))
    {
        iLength = static_cast<Qe_Int>(sizeof(m_acWriteBuffer)) - 1;
    }
    WriteFormatted(iLength, pcTag);
}

void CGUIStreamWriterXML::WriteBool(Qe_Bool bBool, const Qe_Char* pcTag)
{
    const Qe_Char* pcText = bBool ? "true" : "false";
    const Qe_UInt uiLength = Length(pcText);
    // The terminator is copied along; the length passed leaves it out (4 for "true", 5 for
    // "false").
    std::memcpy(m_acWriteBuffer, pcText, uiLength + 1);
    WriteFormatted(static_cast<Qe_Int>(uiLength), pcTag);
}

void CGUIStreamWriterXML::WriteString(const Qe_String& rkString, const Qe_Char* pcTag)
{
    // Escaped on a copy, leaving the caller's string as it is; the reader ends value text at the
    // first '<'.
    Qe_String kEscaped(rkString);
    StringOperations::EscapeXML(kEscaped);
    WriteStartTag(pcTag);
    WriteStringWithoutTermination(kEscaped);
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteBinary(const Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag)
{
    const Qe_UInt uiCount = aData.GetQuantity();
    // Room for the Base64 text with a margin: 10 bytes encode to 16 characters, and the buffer
    // gets 13 + 12 = 25; the 64-bit product cannot overflow.
    const Qe_UInt64 uiBufferSize = (static_cast<Qe_UInt64>(uiCount) * 4u) / 3u + 12u;
    WriteStartTag(pcTag);
    // Empty data gives an empty element, "<Tag></Tag>" and a line feed.
    if (uiCount != 0 && uiBufferSize <= 0xFFFFFFFFu)
    {
        std::unique_ptr<Qe_Char[]> pcBuffer(new Qe_Char[static_cast<size_t>(uiBufferSize)]);
        const Qe_Char* pcEncoded = CGUIBase64::Encode(pcBuffer.get(), static_cast<Qe_UInt>(uiBufferSize),
                                                      aData.GetArray(), uiCount);
        if (pcEncoded != nullptr)
        {
            WriteBytes(pcEncoded, Length(pcEncoded));
        }
    }
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteCommentTag(const Qe_Char* pcTag)
{
    const Qe_UInt uiTag = Length(pcTag);
    Qe_Char acLine[512];
    // The tag, its brackets and the line feed go out in one write when they fit: "/Dialog" becomes
    // "</Dialog>" and a line feed, 10 bytes.
    if (uiTag + 3 <= sizeof(acLine))
    {
        acLine[0] = '<';
        std::memcpy(acLine + 1, pcTag, uiTag);
        acLine[uiTag + 1] = '>';
        acLine[uiTag + 2] = '\n';
        WriteBytes(acLine, uiTag + 3);
        return;
    }
    WriteStartTag(pcTag);
    WriteBytes("\n", 1);
}

void CGUIStreamWriterXML::WriteCommentTag(const Qe_String& kTag)
{
    std::unique_ptr<Qe_Char[]> pcTag(kTag.ToASCII_Alloc());
    // A failed conversion gives null, which writes the bare "<>" line.
    WriteCommentTag(pcTag != nullptr ? pcTag.get() : "");
}

void CGUIStreamWriterXML::WriteStreamingFileHeader(Qe_Int iFileVersion)
{
    WriteInt(iFileVersion, "FileVersion");
}

Qe_Bool CGUIStreamWriterXML::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // Only the value the constructor passes is accepted, and nothing is stored.
    return eFileEndianess == FILE_ENDIANESS_INVALID;
}

Qe_Bool CGUIStreamWriterXML::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    return eFileAlignment == FILE_ALIGNMENT_INVALID;
}
