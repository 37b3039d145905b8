/*
 * Reads the values of a text stream file in the order the caller asks for them, through a byte
 * window over the current input file. Prepare attaches the window. SkipPast drops bytes through a
 * delimiter, and CopyUntil copies the bytes before one into the shared read buffer; both refill
 * the window and add each line feed they pass to m_uiCurLine. DeleteCommentTag reads the next
 * opening tag, keeps its name and compares it with the expected name. ParseNode then copies the
 * value text and drops the closing tag, and the typed Read methods convert the NUL-terminated text
 * left in the read buffer.
 */
#include "streaming/GUIStreamReaderXML.h"

#include "core/utils/GUIBase64.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "base/Qe_Printf.h"
#include "core/utils/StringOperations.h"

#include <cmath>
#include <cstring>

namespace
{
const Qe_Char* const cpcSourceFile = "GUIStreamReaderXML";

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, cpcSourceFile, Qe_String(iLine));
}

// Only '\n' is counted, so a CR LF line ending adds one line, as a bare LF does.
Qe_UInt CountLineFeeds(const Qe_UByte* pubData, Qe_UInt uiCount)
{
    Qe_UInt uiLines = 0;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        uiLines += (pubData[i] == '\n') ? 1u : 0u;
    }
    return uiLines;
}

// True when any byte has the top bit set, that is, when the name is not plain ASCII.
Qe_Bool HasHighBytes(const Qe_Char* pcText)
{
    for (; *pcText != 0; ++pcText)
    {
        if (static_cast<Qe_UByte>(*pcText) >= 0x80)
        {
            return true;
        }
    }
    return false;
}
} // namespace

CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID), m_acLastTag(64), m_kWindow()
{
    // An empty name, so GetLastReadTag before the first tag read gives an empty string.
    m_acLastTag[0] = 0;
}

Qe_String CGUIStreamReaderXML::GetLastReadTag() const
{
    return Qe_String(m_acLastTag.GetArray(), 0, Qe_String::eUTF8);
}

CGUIStreamReaderXML::~CGUIStreamReaderXML() {}

CGUIStreamReader* CGUIStreamReaderXML::Clone() const
{
    // A fresh reader, not a copy: nothing of this one's window or last tag is carried over.
    return new CGUIStreamReaderXML();
}

const Qe_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    static const Qe_String kSuffix(".xml");
    return kSuffix;
}

void CGUIStreamReaderXML::Prepare()
{
    if (m_pkCurrentInputFile == nullptr)
    {
        m_kWindow.Drop();
        LogError("CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n", __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
    m_kWindow.Attach(m_pkCurrentInputFile);
}

void CGUIStreamReaderXML::NeedBytes()
{
    // A window that cannot be given a byte is an error, so a file that ends while a delimiter is
    // still expected fails here with the file's error code.
    if (!m_kWindow.Refill())
    {
        LogError(Qe_String("Error while reading file. Qe_File error code: ") +
                     Qe_String(static_cast<Qe_Int>(m_pkCurrentInputFile->GetError())) + "\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
}

void CGUIStreamReaderXML::FailTooLong()
{
    LogError("CGUIStreamReaderXML::ParseNode: Tag or value too long.\n", __LINE__);
    throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
}

void CGUIStreamReaderXML::SkipPast(Qe_UByte ubByte)
{
    for (;;)
    {
        NeedBytes();
        const Qe_UByte* pubData = m_kWindow.Data();
        const Qe_UInt uiAvailable = m_kWindow.Available();
        const void* pvFound = std::memchr(pubData, ubByte, uiAvailable);
        // The span includes the delimiter. Example: window "  \n<Name>" and '<' give offset 3 and
        // span 4; one line is counted and the window then starts at "Name>".
        const Qe_UInt uiSpan = pvFound != nullptr
                                   ? static_cast<Qe_UInt>(static_cast<const Qe_UByte*>(pvFound) - pubData) + 1
                                   : uiAvailable;
        m_uiCurLine += CountLineFeeds(pubData, uiSpan);
        m_kWindow.Consume(uiSpan);
        if (pvFound != nullptr)
        {
            return;
        }
    }
}

Qe_UInt CGUIStreamReaderXML::CopyUntil(Qe_UByte ubByte)
{
    Qe_UInt uiLength = 0;
    for (;;)
    {
        NeedBytes();
        const Qe_UByte* pubData = m_kWindow.Data();
        const Qe_UInt uiAvailable = m_kWindow.Available();
        const void* pvFound = std::memchr(pubData, ubByte, uiAvailable);
        // Unlike SkipPast, the span stops before the delimiter, which is consumed once found.
        // Example: window "12</Tag>" and '<' copy "12", return 2 and leave "/Tag>".
        const Qe_UInt uiSpan = pvFound != nullptr
                                   ? static_cast<Qe_UInt>(static_cast<const Qe_UByte*>(pvFound) - pubData)
                                   : uiAvailable;
        // Room for the span and the terminating zero.
        // A value that would need a buffer of 2 GiB or more cannot be held (the buffer grows by doubling).
        if (static_cast<Qe_UInt64>(uiLength) + uiSpan + 1 > 0x80000000u)
        {
            FailTooLong();
        }
        // Grows until the text so far, this span and the terminator fit; the check above keeps
        // that within a size the buffer can reach.
        while (m_aReadBuffer.GetQuantity() < uiLength + uiSpan + 1)
        {
            ResizeReadBuffer(false);
        }
        std::memcpy(&m_aReadBuffer[uiLength], pubData, uiSpan);
        uiLength += uiSpan;
        m_uiCurLine += CountLineFeeds(pubData, uiSpan);
        if (pvFound != nullptr)
        {
            m_kWindow.Consume(uiSpan + 1);
            m_aReadBuffer[uiLength] = 0;
            return uiLength;
        }
        m_kWindow.Consume(uiSpan);
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const Qe_Char* pcTag)
{
    ResizeReadBuffer(true);
    Prepare();
    // White space, line ends or a byte-order mark before the '<' are dropped, and only their line
    // feeds are counted.
    SkipPast('<');
    // Everything between '<' and '>' is the name, so a closing marker "</Dialog>" reads as
    // "/Dialog" and any attribute text would be part of the name.
    const Qe_UInt uiLength = CopyUntil('>');
    const Qe_Char* pcName = &m_aReadBuffer[0];
    if (m_acLastTag.GetQuantity() < uiLength + 1)
    {
        m_acLastTag.SetQuantity(uiLength + 1, false);
    }
    // The name is copied out because the next CopyUntil, for the value text, overwrites the read
    // buffer from index 0.
    std::memcpy(m_acLastTag.GetArray(), pcName, uiLength + 1);

    if (pcTag == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ",
            Qe_String("CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to read function, please "
                      "add one to your code, found tag: ") +
                GetLastReadTag() + "\n",
            "", "");
        return;
    }
    // An empty expected name accepts whatever tag was read.
    if (pcTag[0] == 0)
    {
        return;
    }
    // The name read (UTF-8) is compared with the expected name taken as 8-bit characters; for names of
    // plain ASCII, the common case, that is a byte comparison.
    Qe_Bool bEqual = std::strcmp(pcName, pcTag) == 0;
    // A byte match decides only for an all-ASCII expected name; when it has bytes from 0x80 up,
    // the two names are compared as decoded strings.
    if (bEqual && HasHighBytes(pcTag))
    {
        bEqual = GetLastReadTag() == Qe_String(pcTag);
    }
    if (!bEqual)
    {
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(pcTag), GetLastReadTag());
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const Qe_String& kString)
{
    Qe_Char* pcTag = kString.ToASCII_Alloc();
    try
    {
        // A failed conversion gives null, which is passed as an empty name and so accepted without
        // comparison.
        DeleteCommentTag(pcTag != nullptr ? pcTag : "");
    }
    catch (...)
    {
        delete[] pcTag;
        throw;
    }
    delete[] pcTag;
}

Qe_UInt CGUIStreamReaderXML::ParseNode(const Qe_Char* pcTag)
{
    ResizeReadBuffer(true);
    DeleteCommentTag(pcTag);
    // The value text runs to the next '<', so it can hold no raw '<'; its length goes back to the
    // caller.
    const Qe_UInt uiLength = CopyUntil('<');
    // The closing tag is dropped through its '>', and its name is never checked.
    SkipPast('>');
    return uiLength;
}

void CGUIStreamReaderXML::FailConversion(const Qe_Char* pcOperation)
{
    LogError(Qe_String("CGUIStreamReaderXML::") + pcOperation + ": Could not convert input (" +
                 Qe_String(&m_aReadBuffer[0], 0, Qe_String::eUTF8) + ").\n",
             __LINE__);
    throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
}

// The writer's form of a decimal integer: an optional "-" (signed kinds only), then 1 to 9 digits without a
// leading zero, and nothing else. It reads exactly as the base scanner reads it; every other text goes
// to the scanner.
static Qe_Bool FastDecimal(const Qe_Char* pcText, Qe_Bool bSigned, Qe_UInt& ruiValue)
{
    const Qe_Bool bNegative = bSigned && *pcText == '-';
    const Qe_Char* pc = bNegative ? pcText + 1 : pcText;
    // Must start with a digit, and a leading zero is allowed only in "0" itself (also "-0"), so
    // "007" goes to the scanner.
    if (*pc < '0' || *pc > '9' || (*pc == '0' && pc[1] != 0))
    {
        return false;
    }
    Qe_UInt uiValue = 0;
    Qe_UInt uiDigits = 0;
    for (; *pc >= '0' && *pc <= '9'; ++pc, ++uiDigits)
    {
        uiValue = uiValue * 10u + static_cast<Qe_UInt>(*pc - '0');
    }
    // Trailing characters or a tenth digit hand the text back; with nine digits uiValue stays at
    // most 999999999, which fits in 32 bits.
    if (*pc != 0 || uiDigits > 9)
    {
        return false;
    }
    // A negative value comes from unsigned wrap-around: "-42" gives 42, then 0u - 42, whose bits
    // Scan copies into the caller's Qe_Int as -42.
    ruiValue = bNegative ? 0u - uiValue : uiValue;
    return true;
}

void CGUIStreamReaderXML::Scan(const Qe_Char* pcFormat, void* pvResult, const Qe_Char* pcOperation)
{
    if (pcFormat[1] == 'd' || pcFormat[1] == 'u')
    {
        Qe_UInt uiValue = 0;
        if (FastDecimal(&m_aReadBuffer[0], pcFormat[1] == 'd', uiValue))
        {
            // The result is copied as bytes, so pvResult must point at an object of the size of
            // Qe_UInt, as the Qe_UInt and Qe_Int callers pass.
            std::memcpy(pvResult, &uiValue, sizeof(uiValue));
            return;
        }
    }
    // No field converted, including empty value text, raises the conversion error.
    if (Qe_sscanf(&m_aReadBuffer[0], pcFormat, pvResult) < 1)
    {
        FailConversion(pcOperation);
    }
}

Qe_UByte CGUIStreamReaderXML::ReadUByte(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_UInt uiValue = 0;
    Scan("%u", &uiValue, "ReadUByte");
    // Cut to the low eight bits without a range check: "300" gives 44.
    return static_cast<Qe_UByte>(uiValue);
}

Qe_Byte CGUIStreamReaderXML::ReadByte(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_Int iValue = 0;
    Scan("%d", &iValue, "ReadByte");
    return static_cast<Qe_Byte>(iValue);
}

Qe_UInt CGUIStreamReaderXML::ReadUInt(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_UInt uiValue = 0;
    Scan("%u", &uiValue, "ReadUInt");
    return uiValue;
}

Qe_Int CGUIStreamReaderXML::ReadInt(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_Int iValue = 0;
    Scan("%d", &iValue, "ReadInt");
    return iValue;
}

Qe_UInt CGUIStreamReaderXML::ReadHex(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_Int iValue = 0;
    // %i takes the base from the text: "0x1F" gives 31, "010" gives 8 and "10" gives 10.
    Scan("%i", &iValue, "ReadHex");
    return static_cast<Qe_UInt>(iValue);
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const Qe_Char* pcTag)
{
    const Qe_UInt uiLength = ParseNode(pcTag);
    const Qe_Char* pcText = &m_aReadBuffer[0];
    Qe_Int iValue = 0;
    Scan("%i", &iValue, "ReadColor");
    ColorValue_t kColor;
    // The prefix test looks at the raw text, not the value: "0x0" is the fixed colour 0, while "0"
    // is property ID 0.
    if (uiLength >= 2 && pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X'))
    {
        kColor.eType = CT_COLOR;
        kColor.uiColor = static_cast<Qe_UInt>(iValue);
    }
    else
    {
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = iValue;
    }
    return kColor;
}

Qe_Float CGUIStreamReaderXML::ReadFloat(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_Float fValue = 0.0f;
    Scan("%f", &fValue, "ReadFloat");
    // "nan", "inf" and numbers beyond the float range ("1e39") are no value any reader of this form
    // can use: the file is damaged.
    if (!std::isfinite(fValue))
    {
        LogError(Qe_String("CGUIStreamReaderXML::ReadFloat: Not a finite number (") +
                     Qe_String(&m_aReadBuffer[0], 0, Qe_String::eUTF8) + ").\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
    return fValue;
}

Qe_String CGUIStreamReaderXML::ReadString(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_String kValue(&m_aReadBuffer[0], 0, Qe_String::eUTF8);
    StringOperations::UnescapeXML(kValue);
    return kValue;
}

Qe_UShort CGUIStreamReaderXML::ReadUShort(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_UInt uiValue = 0;
    Scan("%u", &uiValue, "ReadUShort");
    return static_cast<Qe_UShort>(uiValue);
}

Qe_Short CGUIStreamReaderXML::ReadShort(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    Qe_Int iValue = 0;
    Scan("%d", &iValue, "ReadShort");
    return static_cast<Qe_Short>(iValue);
}

Qe_Bool CGUIStreamReaderXML::ReadBool(const Qe_Char* pcTag)
{
    ParseNode(pcTag);
    // Any other text, including "True" or "1", is false and raises nothing.
    return std::strcmp(&m_aReadBuffer[0], "true") == 0;
}

void CGUIStreamReaderXML::ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag)
{
    const Qe_UInt uiLength = ParseNode(pcTag);
    // Four characters carry three bytes; the decoder stops at the first "=".
    const Qe_UInt uiMaxBytes = static_cast<Qe_UInt>((static_cast<Qe_UInt64>(uiLength) * 3) / 4);
    aData.SetQuantity(uiMaxBytes, false);
    const Qe_Int iDecoded = CGUIBase64::Decode(aData.GetArray(), uiMaxBytes, &m_aReadBuffer[0]);
    if (iDecoded < 0)
    {
        // Emptied before raising, so a failed decode leaves no partial bytes in aData.
        aData.SetQuantity(0, false);
        FailConversion("ReadBinary");
    }
    aData.SetQuantity(static_cast<Qe_UInt>(iDecoded), true);
}

Qe_Int CGUIStreamReaderXML::ReadStreamingFileHeader()
{
    return ReadInt("FileVersion");
}

void CGUIStreamReaderXML::CheckItemCount(Qe_UInt uiItemCount, Qe_UInt uiValuesPerItem, const Qe_Char* pcTag)
{
    Prepare();
    // Each value needs at least four bytes, so 1000 items of 3 values need 12000 bytes and raise
    // when fewer are left; the 64-bit product cannot overflow.
    const Qe_UInt64 uiNeeded = static_cast<Qe_UInt64>(uiItemCount) * uiValuesPerItem * 4u;
    const Qe_UInt64 uiLeft = m_kWindow.BytesLeft();
    if (uiNeeded > uiLeft)
    {
        LogError(Qe_String("CGUIStreamReaderXML::CheckItemCount: ") + Qe_String(uiItemCount) + " items of '" +
                     (pcTag != nullptr ? pcTag : "") + "' cannot fit in the " +
                     Qe_String(static_cast<Qe_UInt>(uiLeft > 0xFFFFFFFFu ? 0xFFFFFFFFu : uiLeft)) +
                     " bytes left.\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
}
