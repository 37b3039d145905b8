/*
 * Holds one value of a fixed set of types, either as a number in a union or as text, and turns it
 * into any other type on request. Each constructor tags the value and stores one union member. The
 * integer conversions share one signed intermediate; float, fixed point and text each have their
 * own switch. ConvertTo builds the new number from the current value before it stores the type,
 * and ReadFromStream reads everything before it stores anything. Streaming writes a header, the
 * type number and the value, in the order the reader expects them. The comparison operators
 * convert both operands to the left operand's type.
 */
#include "core/GUIValue.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_Printf.h"

#include <cstdint>
#include <cstring>

namespace
{
// One error line with this file and the given line as its source location.
void LogError(const Qe_String& kMessage, int iLine)
{
    // The trace takes the source line as text, so the number is turned into a string before the
    // call.
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIValue",
                                                       Qe_String(static_cast<Qe_Int>(iLine)));
}

// Passed to both the streaming header reader and writer. A version read back of 1 or less makes
// ReadFromStream look for the type under "Type" instead of "PropertyType".
const Qe_UInt cuiValueClassVersion = 2;

// Truncates toward zero into the signed 32-bit range; beyond it the nearest limit, NaN gives 0.
Qe_Int TruncateToInt(Qe_Float fValue)
{
    // NaN is the only value that is unequal to itself, so this test catches it without a library
    // call.
    if (!(fValue == fValue))
    {
        return 0;
    }
    // 2147483648.0f is 2^31 and is exact as a float; any float at or above it would not fit the
    // cast. Example: 3e9 gives 2147483647.
    if (fValue >= 2147483648.0f)
    {
        return 2147483647;
    }
    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit a signed
    // int.
    if (fValue <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    // Only values strictly inside the range reach the cast, which truncates toward zero: -2.7
    // gives -2.
    return static_cast<Qe_Int>(fValue);
}

// Truncates toward zero into the unsigned 32-bit range; negative values and NaN give 0.
Qe_UInt TruncateToUInt(Qe_Float fValue)
{
    // Written as a negated "greater than" so that NaN, zero and every negative value take this
    // branch: -0.5 gives 0.
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    // 4294967296.0f is 2^32. Example: 5e9 gives 0xFFFFFFFF, and 3.9 falls through to the cast and
    // gives 3.
    if (fValue >= 4294967296.0f)
    {
        return 0xFFFFFFFFu;
    }
    return static_cast<Qe_UInt>(fValue);
}

// A text of the one UTF-16 unit; empty for the zero unit, which a text cannot hold.
Qe_String OneUnitText(Qe_UTF16 uiUnit)
{
    // This is why a character value of zero reads back as empty text, and that empty text parses
    // as 0.
    if (uiUnit == 0)
    {
        return Qe_String("");
    }
    const Qe_UTF16 auiUnits[2] = {uiUnit, 0};
    return Qe_String(auiUnits, 1);
}

// The value goes through unsigned char, so a byte above 127 maps to U+0080..U+00FF, whether or not
// Qe_Char is signed. Example: byte 0xE9 gives unit 0x00E9 rather than a sign-extended unit.
Qe_UTF16 Latin1Unit(Qe_Char cChar)
{
    return static_cast<Qe_UTF16>(static_cast<unsigned char>(cChar));
}

// The text parsed as a whole as a decimal integer; 0 when it does not parse.
Qe_Int ParseInt(const Qe_String& kText)
{
    Qe_Int iValue = 0;
    // On a failed parse the result is 0, whatever ToInt left in iValue.
    return kText.ToInt(iValue) ? iValue : 0;
}

// The text parsed as a whole as a float; 0.0 when it does not parse.
Qe_Float ParseFloat(const Qe_String& kText)
{
    Qe_Float fValue = 0.0f;
    // On a failed parse the result is 0.0, whatever ToFloat left in fValue.
    return kText.ToFloat(fValue) ? fValue : 0.0f;
}

// Example: 3 gives 0x30000, which is 3.0 in 16.16. For 0x12345 the bits above the low 16 are lost,
// giving 0x23450000.
Qe_Fixed ShiftToFixed(Qe_Int iValue)
{
    // Only the low 16 bits survive as the integer part; shifted unsigned to stay defined.
    return static_cast<Qe_Fixed>(static_cast<Qe_UInt>(iValue) << 16);
}

// Keeps only the low 32 bits of the address. Where pointers are wider, the text and the stream
// carry only that low half.
Qe_UInt PointerLowWord(void* pPtr)
{
    return static_cast<Qe_UInt>(reinterpret_cast<std::uintptr_t>(pPtr));
}

// "0x" and the lower-case digits without leading zeros; the word 0 gives "0x00000000".
Qe_String HexText(Qe_UInt uiWord)
{
    // The zero case is handled apart because "%#x" prints a bare "0" for zero, without the prefix.
    if (uiWord == 0)
    {
        return Qe_String("0x00000000");
    }
    // Eleven characters hold "0x", at most eight hex digits and the terminator.
    Qe_Char acBuffer[11];
    Qe_snprintf(acBuffer, sizeof(acBuffer), "%#x", uiWord);
    return Qe_String(acBuffer);
}

// memset clears every byte of the union, whichever member is largest. Whatever member is written
// afterwards, the bytes it does not cover read as zero.
CGUIValue::BaseType_t ZeroNumber()
{
    CGUIValue::BaseType_t kNumber;
    std::memset(&kNumber, 0, sizeof(kNumber));
    return kNumber;
}
} // namespace

// ToString of a QE_BOOL returns one of these two shared texts, and ToBool of text compares against
// the first one.
const Qe_String CGUIValue::ms_TrueString("true");
const Qe_String CGUIValue::ms_FalseString("false");

// Every constructor clears the whole union before it stores the value's own bytes.

CGUIValue::CGUIValue() : m_eType(QE_INT), m_kStringValue(), m_BaseTypeValue(ZeroNumber()) {}

// A bool is stored as 0 or 1 in uByteValue, the member that every QE_BOOL reader in this file
// uses.
CGUIValue::CGUIValue(Qe_Bool bValue) : m_eType(QE_BOOL), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.uByteValue = bValue ? 1 : 0;
}

CGUIValue::CGUIValue(Qe_Byte bValue) : m_eType(QE_BYTE), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.byteValue = bValue;
}

CGUIValue::CGUIValue(Qe_UByte ubValue) : m_eType(QE_UBYTE), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.uByteValue = ubValue;
}

CGUIValue::CGUIValue(Qe_Char cValue) : m_eType(QE_CHAR), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.cValue = cValue;
}

CGUIValue::CGUIValue(Qe_UTF16 wcValue) : m_eType(QE_WCHAR), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.wcValue = wcValue;
}

CGUIValue::CGUIValue(Qe_Short sValue) : m_eType(QE_SHORT), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.sValue = sValue;
}

CGUIValue::CGUIValue(Qe_Int iValue) : m_eType(QE_INT), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.iValue = iValue;
}

CGUIValue::CGUIValue(Qe_UInt uiValue) : m_eType(QE_UINT), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.uiValue = uiValue;
}

CGUIValue::CGUIValue(double dValue) : m_eType(QE_FLOAT), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.fValue = static_cast<Qe_Float>(dValue);
}

CGUIValue::CGUIValue(const Qe_Char* pcStringValue)
    : m_eType(QE_STRING), m_kStringValue(pcStringValue), m_BaseTypeValue(ZeroNumber())
{
}

// Readers other than text read the union, so a QE_INT built from "42" gives 0 from ToInt and "0"
// from ToString. The kept text is read only while the type is QE_STRING.
CGUIValue::CGUIValue(const Qe_String& StringValue, const GUIValue_t& eType)
    : m_eType(eType), m_kStringValue(StringValue), m_BaseTypeValue(ZeroNumber())
{
    if (eType == QE_HEX)
    {
        // "%x" takes the digits with or without an "0x" prefix, so 0x1F and 1F both give 31.
        Qe_Char* pcText = m_kStringValue.ToASCII_Alloc();
        Qe_UInt uiWord = 0;
        // A null buffer, or text that starts with no hex digit, leaves the number at 0. sscanf
        // stops at the first character that is not hex, so "1Fzz" gives 31.
        if (pcText != nullptr && Qe_sscanf(pcText, "%x", &uiWord) == 1)
        {
            m_BaseTypeValue.uiValue = uiWord;
        }
        // The caller receives the buffer from ToASCII_Alloc and releases it here with delete[].
        delete[] pcText;
    }
}

CGUIValue::CGUIValue(void* PointerValue)
    : m_eType(QE_POINTER), m_kStringValue(), m_BaseTypeValue(ZeroNumber())
{
    m_BaseTypeValue.pPtr = PointerValue;
}

// Unlike operator=, the copy constructor copies the base part, all of the text and the whole
// union, whatever the type.
CGUIValue::CGUIValue(const CGUIValue& kOther)
    : CGUIStreamableObject(kOther), m_eType(kOther.m_eType), m_kStringValue(kOther.m_kStringValue),
      m_BaseTypeValue(kOther.m_BaseTypeValue)
{
}

CGUIValue::~CGUIValue() {}

void CGUIValue::ClearNumber()
{
    m_BaseTypeValue = ZeroNumber();
}

// Only the union member that the type uses is copied, after the number has been zeroed. The bytes
// beyond it therefore stay zero even if the destination held a wider number before.
CGUIValue& CGUIValue::operator=(const CGUIValue& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    m_eType = kOther.m_eType;
    // Text is dropped for every type but QE_STRING, so a QE_HEX copied here no longer holds the
    // text it was built from.
    if (m_eType != QE_STRING && !m_kStringValue.IsEmpty())
    {
        m_kStringValue.Empty();
    }
    switch (m_eType)
    {
        case QE_STRING:
            m_kStringValue = kOther.m_kStringValue;
            break;
        // These six types share the 32-bit word; a float or fixed number is copied as its bit
        // pattern through uiValue.
        case QE_INT:
        case QE_FLOAT:
        case QE_HEX:
        case QE_UINT:
        case QE_VALUE:
        case QE_FIXED:
            ClearNumber();
            m_BaseTypeValue.uiValue = kOther.m_BaseTypeValue.uiValue;
            break;
        // QE_BOOL is copied with the byte types because it is stored in uByteValue.
        case QE_BOOL:
        case QE_BYTE:
        case QE_UBYTE:
        case QE_CHAR:
            ClearNumber();
            m_BaseTypeValue.uByteValue = kOther.m_BaseTypeValue.uByteValue;
            break;
        case QE_WCHAR:
        case QE_SHORT:
        case QE_USHORT:
            ClearNumber();
            m_BaseTypeValue.usValue = kOther.m_BaseTypeValue.usValue;
            break;
        // The pointer is copied at full width, not only its low word.
        case QE_POINTER:
            ClearNumber();
            m_BaseTypeValue.pPtr = kOther.m_BaseTypeValue.pPtr;
            break;
        // A type number outside the enumeration takes the new type but keeps the destination's old
        // number.
        default:
            break;
    }
    return *this;
}

Qe_Bool CGUIValue::IsConvertibleTo(const GUIValue_t&) const
{
    return true;
}

Qe_Int CGUIValue::ToIntermediate() const
{
    switch (m_eType)
    {
        // QE_HEX and QE_UINT read the word as signed, so 0xFFFFFFFF gives -1. ToUInt casts it back
        // to the same bits.
        case QE_INT:
        case QE_HEX:
        case QE_UINT:
            return m_BaseTypeValue.iValue;
        case QE_BOOL:
            return m_BaseTypeValue.uByteValue != 0 ? 1 : 0;
        case QE_BYTE:
            return m_BaseTypeValue.byteValue;
        case QE_SHORT:
            return m_BaseTypeValue.sValue;
        case QE_UBYTE:
            return m_BaseTypeValue.uByteValue;
        case QE_USHORT:
            return m_BaseTypeValue.usValue;
        // A character is read as the number its text shows, not as its code: '7' gives 7, while
        // 'A' and the zero character give 0.
        case QE_CHAR:
            return ParseInt(OneUnitText(Latin1Unit(m_BaseTypeValue.cValue)));
        case QE_WCHAR:
            return ParseInt(OneUnitText(m_BaseTypeValue.wcValue));
        case QE_STRING:
            return ParseInt(m_kStringValue);
        // The value is truncated and clamped: 3.9 gives 3, 1e10 gives 2147483647, and NaN gives 0.
        case QE_FLOAT:
            return TruncateToInt(m_BaseTypeValue.fValue);
        case QE_VALUE:
            return TruncateToInt(m_BaseTypeValue.vValue);
        case QE_FIXED:
            // The integer part, rounded toward minus infinity (-1.5 gives -2).
            return m_BaseTypeValue.fixValue >> 16;
        // QE_POINTER and unknown type numbers give 0, whatever they hold.
        default:
            return 0;
    }
}

Qe_Bool CGUIValue::ToBool() const
{
    switch (m_eType)
    {
        // The whole word is tested, so for QE_FIXED any nonzero fraction counts: 0.5, which is
        // 0x8000, is true.
        case QE_INT:
        case QE_HEX:
        case QE_UINT:
        case QE_FIXED:
            return m_BaseTypeValue.uiValue != 0;
        case QE_FLOAT:
            return m_BaseTypeValue.fValue != 0.0f;
        case QE_VALUE:
            return m_BaseTypeValue.vValue != 0.0f;
        // Only the exact text "true" counts; "1", "TRUE" and "yes" give false.
        case QE_STRING:
            return m_kStringValue == ms_TrueString;
        case QE_BOOL:
        case QE_BYTE:
        case QE_UBYTE:
        case QE_CHAR:
            return m_BaseTypeValue.uByteValue != 0;
        case QE_WCHAR:
        case QE_SHORT:
        case QE_USHORT:
            return m_BaseTypeValue.usValue != 0;
        // A pointer gives false even when it is not null.
        default:
            return false;
    }
}

Qe_Byte CGUIValue::ToByte() const
{
    // The cast goes through the unsigned type, so only the low 8 bits are kept as a bit pattern:
    // 200 gives -56 and 300 gives 44.
    return static_cast<Qe_Byte>(static_cast<Qe_UByte>(ToIntermediate()));
}

Qe_UByte CGUIValue::ToUByte() const
{
    // A float goes through TruncateToUInt, so -3.0 gives 0 rather than a wrapped byte, and 300.0
    // still gives 44. Every other type keeps the low byte of the intermediate, so an int -1 gives
    // 255.
    if (m_eType == QE_FLOAT)
    {
        return static_cast<Qe_UByte>(TruncateToUInt(m_BaseTypeValue.fValue));
    }
    return static_cast<Qe_UByte>(ToIntermediate());
}

Qe_Short CGUIValue::ToShort() const
{
    // Only the low 16 bits are kept: 70000 gives 4464, and 40000 gives -25536.
    return static_cast<Qe_Short>(static_cast<Qe_UShort>(ToIntermediate()));
}

Qe_UShort CGUIValue::ToUShort() const
{
    // Negative floats give 0, as in ToUByte; other types keep the low 16 bits, so an int -1 gives
    // 65535.
    if (m_eType == QE_FLOAT)
    {
        return static_cast<Qe_UShort>(TruncateToUInt(m_BaseTypeValue.fValue));
    }
    return static_cast<Qe_UShort>(ToIntermediate());
}

Qe_Int CGUIValue::ToInt() const
{
    return ToIntermediate();
}

Qe_UInt CGUIValue::ToUInt() const
{
    // The bits are the same as those of ToInt. An int -1 gives 0xFFFFFFFF, and so does a float
    // -1.0, because the float is truncated to a signed value first.
    return static_cast<Qe_UInt>(ToIntermediate());
}

Qe_Char CGUIValue::ToChar() const
{
    if (m_eType == QE_CHAR)
    {
        return m_BaseTypeValue.cValue;
    }
    // Other types go through their text and take its first 8-bit character: int 42 gives '4', a
    // bool gives 't' or 'f', and empty text gives 0.
    Qe_Char* pcText = ToString().ToASCII_Alloc();
    const Qe_Char cFirst = (pcText != nullptr) ? pcText[0] : '\0';
    delete[] pcText;
    return cFirst;
}

Qe_UTF16 CGUIValue::ToWChar() const
{
    if (m_eType == QE_WCHAR)
    {
        return m_BaseTypeValue.wcValue;
    }
    // Other types take the first UTF-16 unit of their text, so int -3 gives '-'. Empty text gives
    // 0.
    const Qe_String kText = ToString();
    return kText.GetLength() > 0 ? kText.GetInternalUTF16()[0] : 0;
}

Qe_Float CGUIValue::ToFloat() const
{
    switch (m_eType)
    {
        case QE_INT:
            return static_cast<Qe_Float>(m_BaseTypeValue.iValue);
        case QE_BYTE:
            return static_cast<Qe_Float>(m_BaseTypeValue.byteValue);
        case QE_SHORT:
            return static_cast<Qe_Float>(m_BaseTypeValue.sValue);
        case QE_HEX:
        case QE_UINT:
            // These are read unsigned, so 0xFFFFFFFF gives about 4.29e9 rather than -1.
            return static_cast<Qe_Float>(m_BaseTypeValue.uiValue);
        case QE_UBYTE:
            return static_cast<Qe_Float>(m_BaseTypeValue.uByteValue);
        case QE_USHORT:
            return static_cast<Qe_Float>(m_BaseTypeValue.usValue);
        case QE_BOOL:
            return m_BaseTypeValue.uByteValue != 0 ? 1.0f : 0.0f;
        // A character is read through its digit value, so '5' gives 5.0 and a non-digit gives 0.0.
        case QE_CHAR:
        case QE_WCHAR:
            return static_cast<Qe_Float>(ToIntermediate());
        case QE_FLOAT:
            return m_BaseTypeValue.fValue;
        case QE_VALUE:
            return m_BaseTypeValue.vValue;
        case QE_FIXED:
            // One unit is 1/65536: 0x18000 gives 1.5.
            return static_cast<Qe_Float>(m_BaseTypeValue.fixValue) * (1.0f / 65536.0f);
        case QE_STRING:
            return ParseFloat(m_kStringValue);
        default:
            return 0.0f;
    }
}

Qe_Value CGUIValue::ToValue() const
{
    return ToFloat();
}

Qe_Fixed CGUIValue::ToFix() const
{
    switch (m_eType)
    {
        case QE_INT:
        case QE_HEX:
        case QE_UINT:
            return ShiftToFixed(m_BaseTypeValue.iValue);
        case QE_BOOL:
            // A bool gives exactly 1.0 or 0.0 in 16.16.
            return m_BaseTypeValue.uByteValue != 0 ? 0x10000 : 0;
        case QE_BYTE:
            return ShiftToFixed(m_BaseTypeValue.byteValue);
        case QE_SHORT:
            return ShiftToFixed(m_BaseTypeValue.sValue);
        case QE_UBYTE:
            return ShiftToFixed(m_BaseTypeValue.uByteValue);
        case QE_USHORT:
            return ShiftToFixed(m_BaseTypeValue.usValue);
        case QE_CHAR:
        case QE_WCHAR:
            return ShiftToFixed(ToIntermediate());
        case QE_FLOAT:
            // The value is scaled, then truncated toward zero: 1.5 gives 0x18000 and -0.00001
            // gives 0. Beyond about ±32768 the clamp of TruncateToInt applies.
            return TruncateToInt(m_BaseTypeValue.fValue * 65536.0f);
        case QE_VALUE:
            return TruncateToInt(m_BaseTypeValue.vValue * 65536.0f);
        case QE_STRING:
        {
            Qe_Float fValue = 0.0f;
            return m_kStringValue.ToFloat(fValue) ? TruncateToInt(fValue * 65536.0f) : 0;
        }
        case QE_FIXED:
            return m_BaseTypeValue.fixValue;
        default:
            return 0;
    }
}

Qe_String CGUIValue::ToString() const
{
    switch (m_eType)
    {
        case QE_INT:
            return Qe_String(m_BaseTypeValue.iValue);
        case QE_BYTE:
            return Qe_String(static_cast<Qe_Int>(m_BaseTypeValue.byteValue));
        case QE_SHORT:
            return Qe_String(static_cast<Qe_Int>(m_BaseTypeValue.sValue));
        case QE_UBYTE:
            return Qe_String(static_cast<Qe_UInt>(m_BaseTypeValue.uByteValue));
        case QE_USHORT:
            return Qe_String(static_cast<Qe_UInt>(m_BaseTypeValue.usValue));
        case QE_UINT:
            return Qe_String(m_BaseTypeValue.uiValue);
        // Only the integer part is printed, rounded toward minus infinity: 1.5 gives "1" and -1.5
        // gives "-2".
        case QE_FIXED:
            return Qe_String(static_cast<Qe_Int>(m_BaseTypeValue.fixValue >> 16));
        case QE_FLOAT:
        case QE_VALUE:
        {
            Qe_String kText;
            kText.FromFloat(m_BaseTypeValue.fValue, 6);
            return kText;
        }
        case QE_STRING:
            return m_kStringValue;
        case QE_HEX:
            return HexText(m_BaseTypeValue.uiValue);
        case QE_POINTER:
            return HexText(PointerLowWord(m_BaseTypeValue.pPtr));
        case QE_BOOL:
            return m_BaseTypeValue.uByteValue != 0 ? ms_TrueString : ms_FalseString;
        case QE_CHAR:
            return OneUnitText(Latin1Unit(m_BaseTypeValue.cValue));
        case QE_WCHAR:
            return OneUnitText(m_BaseTypeValue.wcValue);
        default:
            return Qe_String("");
    }
}

void* CGUIValue::ToPointer() const
{
    // Only a QE_POINTER yields a pointer; no other type converts to one, whatever its number.
    return m_eType == QE_POINTER ? m_BaseTypeValue.pPtr : nullptr;
}

Qe_Bool CGUIValue::ConvertTo(const GUIValue_t& eType)
{
    // Computed before anything is stored: the conversion reads the current value.
    BaseType_t kNumber = ZeroNumber();
    switch (eType)
    {
        // For text the union keeps its old bytes, which no reader of a QE_STRING uses. Converting
        // back to a number rebuilds the union from the text: int 42 becomes "42", and that becomes
        // 42 again.
        case QE_STRING:
        {
            Qe_String kText = ToString();
            m_kStringValue = kText;
            m_eType = eType;
            return true;
        }
        case QE_INT:
            kNumber.iValue = ToInt();
            break;
        case QE_FLOAT:
            kNumber.fValue = ToFloat();
            break;
        // QE_HEX and QE_UINT share ToUInt, so a float 3.7 becomes 3 in either type.
        case QE_HEX:
        case QE_UINT:
            kNumber.uiValue = ToUInt();
            break;
        case QE_BOOL:
            kNumber.uByteValue = ToBool() ? 1 : 0;
            break;
        case QE_BYTE:
            kNumber.byteValue = ToByte();
            break;
        case QE_UBYTE:
            kNumber.uByteValue = ToUByte();
            break;
        case QE_CHAR:
            // This goes through text, so converting an int 65 gives '6', not the character with
            // code 65.
            kNumber.cValue = ToChar();
            break;
        case QE_WCHAR:
            kNumber.wcValue = ToWChar();
            break;
        case QE_SHORT:
            kNumber.sValue = ToShort();
            break;
        case QE_USHORT:
            kNumber.usValue = ToUShort();
            break;
        case QE_VALUE:
            kNumber.vValue = ToValue();
            break;
        case QE_FIXED:
            kNumber.fixValue = ToFix();
            break;
        default:
            // QE_POINTER and numbers outside the enumeration.
            return false;
    }
    // The old text stays; it is read only for QE_STRING.
    m_BaseTypeValue = kNumber;
    m_eType = eType;
    return true;
}

void CGUIValue::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiValueClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iType = rkReader.ReadInt(uiVersion <= 1 ? "Type" : "PropertyType");

    // A pointer read from a file would point anywhere, and a type number outside the enumeration
    // gives no defined value: both make the stream unusable.
    if (iType < static_cast<Qe_Int>(QE_INT) || iType >= static_cast<Qe_Int>(QE_POINTER))
    {
        LogError(Qe_String("CGUIValue::ReadFromStream: Invalid value type ") + Qe_String(iType) + ".\n",
                 __LINE__);
        // The trace line above carries the message; the exception carries the reader's current
        // line.
        throw CGUIStreamingException(Qe_String(), rkReader.GetCurLine(), Qe_String(), Qe_String());
    }
    const GUIValue_t eType = static_cast<GUIValue_t>(iType);

    // Read completely before anything is stored, so that a failing read leaves the value as it was.
    BaseType_t kNumber = ZeroNumber();
    switch (eType)
    {
        case QE_STRING:
        {
            Qe_String kText = rkReader.ReadString("PropertyValue");
            m_kStringValue = kText;
            m_eType = eType;
            return;
        }
        case QE_FLOAT:
            kNumber.fValue = rkReader.ReadFloat("PropertyValue");
            break;
        case QE_HEX:
            kNumber.uiValue = rkReader.ReadHex("PropertyValue");
            break;
        // The stream holds a fixed number as its float value, as WriteToStream writes it. "1.5"
        // reads back as 0x18000.
        case QE_FIXED:
            kNumber.fixValue = TruncateToInt(rkReader.ReadFloat("PropertyValue") * 65536.0f);
            break;
        default:
            // Every other type is carried as its whole 32-bit word.
            kNumber.iValue = rkReader.ReadInt("PropertyValue");
            break;
    }
    m_BaseTypeValue = kNumber;
    m_eType = eType;
}

// The fields are written in the order ReadFromStream reads them: header, "PropertyType",
// "PropertyValue", footer.
void CGUIValue::WriteToStream(Qe_Bool)
{
    // A value has no class ID of its own, so the header never carries one.
    WriteStreamingHeader(false, "", 0, cuiValueClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The type goes out as its enumeration number and is cast straight back on reading, so
    // renumbering the enumeration changes what written streams mean.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eType), "PropertyType");
    switch (m_eType)
    {
        case QE_STRING:
            rkWriter.WriteString(m_kStringValue, "PropertyValue");
            break;
        case QE_FLOAT:
            rkWriter.WriteFloat(m_BaseTypeValue.fValue, "PropertyValue");
            break;
        case QE_HEX:
            rkWriter.WriteHex(m_BaseTypeValue.uiValue, "PropertyValue");
            break;
        case QE_FIXED:
            // A fixed number goes out as its float value: 0x18000 is written as 1.5.
            rkWriter.WriteFloat(static_cast<Qe_Float>(m_BaseTypeValue.fixValue) * (1.0f / 65536.0f),
                                "PropertyValue");
            break;
        // Only the low word of the address is written, and ReadFromStream refuses this type when
        // it reads it back.
        case QE_POINTER:
            rkWriter.WriteInt(static_cast<Qe_Int>(PointerLowWord(m_BaseTypeValue.pPtr)), "PropertyValue");
            break;
        default:
            // The whole word: a QE_VALUE goes as its bit pattern, a narrow type with its zero bytes.
            rkWriter.WriteInt(m_BaseTypeValue.iValue, "PropertyValue");
            break;
    }
    WriteStreamingFooter(false);
}

// Example: with the byte 44 on the left and the int 300 on the right, both give 44 from ToByte and
// compare equal. A bool true and an int 2 are equal as well.
Qe_Bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    switch (kLeft.GetType())
    {
        case CGUIValue::QE_INT:
            return kLeft.ToInt() == kRight.ToInt();
        case CGUIValue::QE_FLOAT:
            // Exact float equality, so a NaN on either side is never equal.
            return kLeft.ToFloat() == kRight.ToFloat();
        case CGUIValue::QE_STRING:
            return kLeft.ToString() == kRight.ToString();
        case CGUIValue::QE_HEX:
        case CGUIValue::QE_UINT:
            return kLeft.ToUInt() == kRight.ToUInt();
        case CGUIValue::QE_BOOL:
            return kLeft.ToBool() == kRight.ToBool();
        case CGUIValue::QE_BYTE:
            return kLeft.ToByte() == kRight.ToByte();
        case CGUIValue::QE_UBYTE:
            return kLeft.ToUByte() == kRight.ToUByte();
        case CGUIValue::QE_CHAR:
            return kLeft.ToChar() == kRight.ToChar();
        case CGUIValue::QE_WCHAR:
            return kLeft.ToWChar() == kRight.ToWChar();
        case CGUIValue::QE_SHORT:
            return kLeft.ToShort() == kRight.ToShort();
        case CGUIValue::QE_USHORT:
            return kLeft.ToUShort() == kRight.ToUShort();
        case CGUIValue::QE_VALUE:
            return kLeft.ToValue() == kRight.ToValue();
        case CGUIValue::QE_FIXED:
            return kLeft.ToFix() == kRight.ToFix();
        default:
            return false;
    }
}

Qe_Bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    return !(kLeft == kRight);
}

Qe_Bool operator>(const CGUIValue& kLeft, const CGUIValue& kRight)
{
    switch (kLeft.GetType())
    {
        case CGUIValue::QE_INT:
            return kLeft.ToInt() > kRight.ToInt();
        case CGUIValue::QE_FLOAT:
            return kLeft.ToFloat() > kRight.ToFloat();
        case CGUIValue::QE_STRING:
            return kLeft.ToString() > kRight.ToString();
        case CGUIValue::QE_HEX:
        case CGUIValue::QE_UINT:
            return kLeft.ToUInt() > kRight.ToUInt();
        // A bool compares through ToByte, giving 0 or 1, so true > false. The right side is
        // truncated like any byte, so an int 200 on the right gives -56 and true > 200 holds.
        case CGUIValue::QE_BOOL:
        case CGUIValue::QE_BYTE:
            return kLeft.ToByte() > kRight.ToByte();
        case CGUIValue::QE_UBYTE:
            return kLeft.ToUByte() > kRight.ToUByte();
        case CGUIValue::QE_CHAR:
            // Compared as unsigned bytes, so a character of code 0xE9 ranks above 'z' whether or
            // not Qe_Char is signed.
            return static_cast<unsigned char>(kLeft.ToChar()) > static_cast<unsigned char>(kRight.ToChar());
        case CGUIValue::QE_WCHAR:
            return kLeft.ToWChar() > kRight.ToWChar();
        case CGUIValue::QE_SHORT:
            return kLeft.ToShort() > kRight.ToShort();
        case CGUIValue::QE_USHORT:
            return kLeft.ToUShort() > kRight.ToUShort();
        case CGUIValue::QE_VALUE:
            return kLeft.ToValue() > kRight.ToValue();
        case CGUIValue::QE_FIXED:
            return kLeft.ToFix() > kRight.ToFix();
        default:
            return false;
    }
}
