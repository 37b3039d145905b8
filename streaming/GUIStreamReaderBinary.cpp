/*
 * Reads the binary stream form value by value through a read-ahead window bound to the current
 * input file. Each typed read calls Prepare, which binds the window or throws, then ReadValue,
 * which skips the padding the alignment requires before a value of that size and copies its bytes;
 * Read16 and Read32 assemble those bytes in the file's byte order. ReadStreamingFileHeader resets
 * to big-endian and unpadded, reads the header word and then switches to the order and alignment
 * it declares. A short read ends in FailEndOfFile, which logs and throws, and counts taken from
 * the file are checked against BytesLeft before anything is allocated.
 */
#include "streaming/GUIStreamReaderBinary.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"
#include "base/Qe_Printf.h"

#include <cmath>
#include <cstring>

namespace
{
const Qe_Char* const cpcSourceFile = "GUIStreamReaderBinary";

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, cpcSourceFile, Qe_String(iLine));
}
// "0x7FC00000"
Qe_String HexWord(Qe_UInt uiWord)
{
    // "0x", eight hex digits and the terminator fill the eleven characters exactly.
    Qe_Char acText[11];
    Qe_snprintf(acText, sizeof(acText), "0x%08X", uiWord);
    return Qe_String(acText);
}
} // namespace

CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT), m_kWindow()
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

void CGUIStreamReaderBinary::Prepare(const Qe_Char* pcOperation)
{
    // The window is dropped as well, so bytes buffered from an earlier file are never handed out
    // for a later one.
    if (m_pkCurrentInputFile == nullptr)
    {
        m_kWindow.Drop();
        LogError(Qe_String("CGUIStreamReaderBinary::") + pcOperation + ": No valid input file.", __LINE__);
        throw CGUIException();
    }
    // Attach keeps the buffered bytes only when the file has not been swapped or moved since the
    // last block.
    m_kWindow.Attach(m_pkCurrentInputFile);
}

void CGUIStreamReaderBinary::FailEndOfFile(const Qe_Char* pcOperation)
{
    LogError(Qe_String("CGUIStreamReaderBinary::") + pcOperation + ": Unexpected end of file (Qe_File error code: " +
                 Qe_String(static_cast<Qe_Int>(m_pkCurrentInputFile->GetError())) + ").\n",
             __LINE__);
    // The exception carries the current line and empty tag texts; FailEndOfFile never returns.
    throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
}

// Padding depends only on the value's own size, not on the stream position. For example, under
// 32-bit alignment a 5-byte value gives 5 & 3 = 1, so 3 padding bytes; an 8-byte value gives none.
// Under 16-bit alignment only odd sizes get one byte.
Qe_UInt CGUIStreamReaderBinary::PaddingFor(Qe_UInt uiSize) const
{
    switch (m_eFileAlignment)
    {
    case FILE_ALIGNMENT_16BIT:
        return uiSize & 1u;
    case FILE_ALIGNMENT_32BIT:
        return (uiSize & 3u) != 0 ? 4u - (uiSize & 3u) : 0u;
    case FILE_ALIGNMENT_64BIT:
        return (uiSize & 7u) != 0 ? 8u - (uiSize & 7u) : 0u;
    default:
        return 0;
    }
}

void CGUIStreamReaderBinary::ReadPadding(Qe_UInt uiAttributeSizeInBytes)
{
    const Qe_UInt uiPadding = PaddingFor(uiAttributeSizeInBytes);
    if (uiPadding == 0)
    {
        return;
    }
    // The file is checked only when padding is actually needed.
    Prepare("ReadPadding");
    if (m_kWindow.Take(nullptr, uiPadding) != uiPadding)
    {
        FailEndOfFile("ReadPadding");
    }
}

void CGUIStreamReaderBinary::ReadValue(Qe_UByte* pubValue, Qe_UInt uiSize, const Qe_Char* pcOperation)
{
    Prepare(pcOperation);
    const Qe_UInt uiPadding = PaddingFor(uiSize);
    // Padding and value usually lie in the window together: one check, one copy.
    if (m_kWindow.Available() >= uiPadding + uiSize)
    {
        // Skips the padding inside the window and copies the value behind it.
        std::memcpy(pubValue, m_kWindow.Data() + uiPadding, uiSize);
        m_kWindow.Consume(uiPadding + uiSize);
        return;
    }
    // Slow path: the padding and the value may span a block boundary, and Take refills the window
    // or reads from the file as needed.
    if (m_kWindow.Take(nullptr, uiPadding) != uiPadding || m_kWindow.Take(pubValue, uiSize) != uiSize)
    {
        FailEndOfFile(pcOperation);
    }
}

Qe_UInt CGUIStreamReaderBinary::Read32(const Qe_Char* pcOperation)
{
    Qe_UByte aubValue[4];
    ReadValue(aubValue, 4, pcOperation);
    // For bytes 12 34 56 78, big-endian gives 0x12345678 and little-endian gives 0x78563412.
    if (m_eFileEndianess == FILE_ENDIANESS_LITTLE)
    {
        return static_cast<Qe_UInt>(aubValue[0]) | (static_cast<Qe_UInt>(aubValue[1]) << 8) |
               (static_cast<Qe_UInt>(aubValue[2]) << 16) | (static_cast<Qe_UInt>(aubValue[3]) << 24);
    }
    return (static_cast<Qe_UInt>(aubValue[0]) << 24) | (static_cast<Qe_UInt>(aubValue[1]) << 16) |
           (static_cast<Qe_UInt>(aubValue[2]) << 8) | static_cast<Qe_UInt>(aubValue[3]);
}

Qe_UShort CGUIStreamReaderBinary::Read16(const Qe_Char* pcOperation)
{
    Qe_UByte aubValue[2];
    ReadValue(aubValue, 2, pcOperation);
    if (m_eFileEndianess == FILE_ENDIANESS_LITTLE)
    {
        return static_cast<Qe_UShort>(aubValue[0] | (aubValue[1] << 8));
    }
    return static_cast<Qe_UShort>((aubValue[0] << 8) | aubValue[1]);
}

Qe_UByte CGUIStreamReaderBinary::ReadUByte(const Qe_Char*)
{
    Qe_UByte ubValue = 0;
    // The tag is ignored; error messages name the operation instead.
    ReadValue(&ubValue, 1, "ReadUByte");
    return ubValue;
}

Qe_Byte CGUIStreamReaderBinary::ReadByte(const Qe_Char*)
{
    Qe_UByte ubValue = 0;
    ReadValue(&ubValue, 1, "ReadByte");
    return static_cast<Qe_Byte>(ubValue);
}

Qe_UShort CGUIStreamReaderBinary::ReadUShort(const Qe_Char*)
{
    return Read16("ReadUShort");
}

Qe_Short CGUIStreamReaderBinary::ReadShort(const Qe_Char*)
{
    return static_cast<Qe_Short>(Read16("ReadShort"));
}

Qe_UInt CGUIStreamReaderBinary::ReadUInt(const Qe_Char*)
{
    return Read32("ReadUInt");
}

Qe_Int CGUIStreamReaderBinary::ReadInt(const Qe_Char*)
{
    return static_cast<Qe_Int>(Read32("ReadInt"));
}

Qe_UInt CGUIStreamReaderBinary::ReadHex(const Qe_Char*)
{
    // Reads the same 32-bit word as ReadUInt, so its errors are also reported as ReadUInt.
    return Read32("ReadUInt");
}

ColorValue_t CGUIStreamReaderBinary::ReadColor(const Qe_Char*)
{
    ColorValue_t kColor;
    const Qe_UInt uiType = Read32("ReadInt");
    // Only a type word equal to CT_COLOR gives a colour; every other word is taken as a property
    // reference.
    if (uiType == CT_COLOR)
    {
        kColor.eType = CT_COLOR;
        kColor.uiColor = Read32("ReadUInt");
    }
    else
    {
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = static_cast<Qe_Int>(Read32("ReadInt"));
    }
    return kColor;
}

Qe_Float CGUIStreamReaderBinary::ReadFloat(const Qe_Char*)
{
    const Qe_UInt uiBits = Read32("ReadFloat");
    Qe_Float fValue;
    // Copying the bits reinterprets the word as a float without breaking aliasing rules.
    std::memcpy(&fValue, &uiBits, sizeof(fValue));
    // The bit patterns of NaN and the infinities are no value any reader can use: the file is damaged.
    if (!std::isfinite(fValue))
    {
        LogError(Qe_String("CGUIStreamReaderBinary::ReadFloat: Not a finite number (bits ") +
                     HexWord(uiBits) + ").\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
    return fValue;
}

Qe_Bool CGUIStreamReaderBinary::ReadBool(const Qe_Char*)
{
    // Only bit 0 counts: a word of 2 gives false and a word of 3 gives true.
    return (Read32("ReadBool") & 1u) != 0;
}

Qe_String CGUIStreamReaderBinary::ReadString(const Qe_Char*)
{
    Prepare("ReadString");
    ResizeReadBuffer(true);
    Qe_UInt uiLength = 0;
    for (;;)
    {
        // Refill returns at once while buffered bytes remain; if the file ends before a 0 byte
        // arrives, the read fails.
        if (!m_kWindow.Refill())
        {
            FailEndOfFile("ReadString");
        }
        const Qe_UByte* pubData = m_kWindow.Data();
        const Qe_UInt uiAvailable = m_kWindow.Available();
        const void* pvEnd = std::memchr(pubData, 0, uiAvailable);
        // When the terminator is found, the span includes it. For example, a window holding "ab",
        // 0, ... gives a span of 3.
        const Qe_UInt uiSpan = pvEnd != nullptr
                                   ? static_cast<Qe_UInt>(static_cast<const Qe_UByte*>(pvEnd) - pubData) + 1
                                   : uiAvailable;
        // A value that would need a buffer of 2 GiB or more cannot be held (the buffer grows by doubling).
        if (static_cast<Qe_UInt64>(uiLength) + uiSpan + 1 > 0x80000000u)
        {
            FailEndOfFile("ReadString");
        }
        // Grows the buffer until it holds the bytes so far, this span and one spare byte.
        while (m_aReadBuffer.GetQuantity() < uiLength + uiSpan + 1)
        {
            ResizeReadBuffer(false);
        }
        std::memcpy(&m_aReadBuffer[uiLength], pubData, uiSpan);
        uiLength += uiSpan;
        m_kWindow.Consume(uiSpan);
        if (pvEnd != nullptr)
        {
            break;
        }
    }
    // uiLength counts the terminator, which is in the buffer.
    ReadPadding(uiLength);
    return Qe_String(&m_aReadBuffer[0], 0, Qe_String::eUTF8);
}

void CGUIStreamReaderBinary::ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char*)
{
    const Qe_UInt uiCount = Read32("ReadBinary");
    // The count comes from the file: the bytes (and their padding) must be there before anything is
    // allocated for them.
    const Qe_UInt64 uiNeeded = static_cast<Qe_UInt64>(uiCount) + PaddingFor(uiCount);
    if (uiNeeded > m_kWindow.BytesLeft())
    {
        // The array is emptied before each failure, so the caller is not left with a partly filled
        // array.
        aData.SetQuantity(0, false);
        FailEndOfFile("ReadBinary");
    }
    aData.SetQuantity(uiCount, false);
    // For a large count, Take copies straight from the file into the array instead of through the
    // window.
    if (m_kWindow.Take(aData.GetArray(), uiCount) != uiCount)
    {
        aData.SetQuantity(0, false);
        FailEndOfFile("ReadBinary");
    }
    ReadPadding(uiCount);
}

// The binary form stores no structure tags.
void CGUIStreamReaderBinary::DeleteCommentTag(const Qe_Char*) {}

void CGUIStreamReaderBinary::DeleteCommentTag(const Qe_String&) {}

Qe_Bool CGUIStreamReaderBinary::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // Any other value is rejected, and neither the file nor the reader is changed.
    if (eFileEndianess != FILE_ENDIANESS_BIG && eFileEndianess != FILE_ENDIANESS_LITTLE)
    {
        return false;
    }
    if (m_pkCurrentInputFile != nullptr)
    {
        m_pkCurrentInputFile->SetEndian(eFileEndianess == FILE_ENDIANESS_BIG ? FS_BIGENDIAN : FS_LITTLEENDIAN);
    }
    m_eFileEndianess = eFileEndianess;
    return true;
}

Qe_Bool CGUIStreamReaderBinary::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    if (eFileAlignment == FILE_ALIGNMENT_INVALID)
    {
        return false;
    }
    m_eFileAlignment = eFileAlignment;
    return true;
}

Qe_Int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    // The header word itself is always read big-endian and without padding, whatever an earlier
    // file declared.
    SetFileEndianess(FILE_ENDIANESS_BIG);
    SetFileAlignment(FILE_ALIGNMENT_8BIT);
    const Qe_UInt uiHeader = static_cast<Qe_UInt>(ReadInt("FileVersion"));
    // The top byte holds the byte order (0 or 1), the next byte the alignment (0 to 3) and the low
    // 16 bits the version. For example, 0x01020005 gives order 1, alignment 2 and version 5.
    const Qe_UInt uiEndianess = uiHeader >> 24;
    const Qe_UInt uiAlignment = (uiHeader >> 16) & 0xFFu;
    if (uiEndianess > 1)
    {
        LogError("Streaming header could not be loaded, unknown file endianess\n", __LINE__);
        return -1;
    }
    // Masking with 0xFC rejects any alignment value above 3.
    if ((uiAlignment & 0xFCu) != 0)
    {
        LogError("Streaming header could not be loaded, unknown file alignment\n", __LINE__);
        return -1;
    }
    ReadPadding(4);
    SetFileEndianess(static_cast<FileEndianess_t>(uiEndianess));
    SetFileAlignment(static_cast<FileAlignment_t>(uiAlignment));
    return static_cast<Qe_Int>(uiHeader & 0xFFFFu);
}

void CGUIStreamReaderBinary::CheckItemCount(Qe_UInt uiItemCount, Qe_UInt uiValuesPerItem, const Qe_Char* pcTag)
{
    Prepare("CheckItemCount");
    // The product is formed in 64 bits: for example, 0x10000 items of 0x10000 values each is 2^32,
    // which would wrap to 0 in 32 bits.
    const Qe_UInt64 uiNeeded = static_cast<Qe_UInt64>(uiItemCount) * uiValuesPerItem;
    const Qe_UInt64 uiLeft = m_kWindow.BytesLeft();
    if (uiNeeded > uiLeft)
    {
        LogError(Qe_String("CGUIStreamReaderBinary::CheckItemCount: ") + Qe_String(uiItemCount) + " items of '" +
                     (pcTag != nullptr ? pcTag : "") + "' cannot fit in the " +
                     Qe_String(static_cast<Qe_UInt>(uiLeft > 0xFFFFFFFFu ? 0xFFFFFFFFu : uiLeft)) +
                     " bytes left.\n",
                 __LINE__);
        throw CGUIStreamingException(Qe_String(""), m_uiCurLine, Qe_String(""), Qe_String(""));
    }
}
