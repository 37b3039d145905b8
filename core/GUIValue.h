// The framework's typed value: one of fifteen scalar or text types, converted on demand into any
// other. Data-pool entries, global properties, commands and controls exchange values in this form,
// so its conversion and comparison rules are the rules by which the whole system turns a stored
// number into text, a level, a colour or a flag.
#ifndef GUIVALUE_H
#define GUIVALUE_H

#include "core/GUIStreamableObject.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIValue : public CGUIStreamableObject
{
public:
    enum GUIValue_t : Qe_UInt
    {
        QE_INT = 0,    // signed 32-bit
        QE_FLOAT = 1,  // Qe_Float
        QE_STRING = 2, // text
        QE_HEX = 3,    // unsigned 32-bit shown in hexadecimal
        QE_BOOL = 4,
        QE_BYTE = 5,    // signed 8-bit
        QE_UBYTE = 6,   // unsigned 8-bit
        QE_CHAR = 7,    // 8-bit character
        QE_WCHAR = 8,   // UTF-16 code unit
        QE_SHORT = 9,   // signed 16-bit
        QE_USHORT = 10, // unsigned 16-bit
        QE_UINT = 11,   // unsigned 32-bit
        QE_VALUE = 12,  // Qe_Value, the coordinate float
        QE_FIXED = 13,  // signed 16.16 fixed point
        QE_POINTER = 14 // untyped pointer
    };

    // The number of every type but text. A narrow value sits in the low byte or half-word of the
    // 32-bit word that iValue reads; the rest of the union is always zero, so the word that
    // streaming writes for a narrow value is exactly the value.
    union BaseType_t
    {
        Qe_Bool boolValue;
        Qe_Byte byteValue;
        Qe_UByte uByteValue;
        Qe_Char cValue;
        Qe_UTF16 wcValue;
        Qe_Short sValue;
        Qe_UShort usValue;
        Qe_Int iValue;
        Qe_UInt uiValue;
        Qe_Float fValue;
        Qe_Value vValue;
        Qe_Fixed fixValue;
        void* pPtr;
    };

    static const Qe_String ms_TrueString;  // "true"
    static const Qe_String ms_FalseString; // "false"

    // QE_INT 0.
    CGUIValue();
    CGUIValue(Qe_Bool bValue);
    CGUIValue(Qe_Byte bValue);
    CGUIValue(Qe_UByte ubValue);
    CGUIValue(Qe_Char cValue);
    // QE_WCHAR; also the constructor that an unsigned 16-bit argument takes.
    CGUIValue(Qe_UTF16 wcValue);
    CGUIValue(Qe_Short sValue);
    CGUIValue(Qe_Int iValue);
    CGUIValue(Qe_UInt uiValue);
    // QE_FLOAT, rounded to single precision; a float argument takes this one as well.
    CGUIValue(double dValue);
    // QE_STRING from NUL-terminated 8-bit (Latin-1) text.
    CGUIValue(const Qe_Char* pcStringValue);
    // A value of type eType that keeps the text. For QE_HEX the text is also parsed (hexadecimal,
    // with or without "0x"); for other types the number is 0. Callers that want a number of
    // another type construct with QE_STRING and call ConvertTo.
    CGUIValue(const Qe_String& StringValue, const GUIValue_t& eType);
    CGUIValue(void* PointerValue);
    CGUIValue(const CGUIValue& kOther);
    virtual ~CGUIValue();

    // Copies type and contents, not the XML tag.
    CGUIValue& operator=(const CGUIValue& kOther);

    GUIValue_t GetType() const { return m_eType; }
    // Every value converts to every type.
    Qe_Bool IsConvertibleTo(const GUIValue_t& eType) const;

    // Conversions; the value itself is unchanged. Text that does not parse gives 0, 0.0 or false.
    Qe_Bool ToBool() const;
    Qe_Byte ToByte() const;
    Qe_UByte ToUByte() const;
    Qe_Char ToChar() const;
    Qe_UTF16 ToWChar() const;
    Qe_Short ToShort() const;
    Qe_UShort ToUShort() const;
    Qe_Int ToInt() const;
    Qe_UInt ToUInt() const;
    Qe_Float ToFloat() const;
    Qe_Value ToValue() const;
    Qe_Fixed ToFix() const;
    Qe_String ToString() const;
    void* ToPointer() const;

    // Converts in place to eType. Returns false, changing nothing, for QE_POINTER and for numbers
    // outside the enumeration.
    Qe_Bool ConvertTo(const GUIValue_t& eType);

    // "ClassVersion" (up to 2), the type ("Type" in versions 0 and 1, "PropertyType" from 2) and
    // "PropertyValue". A pointer or an unknown type number in the stream is refused with
    // CGUIStreamingException; on any failure the value keeps what it had.
    virtual void ReadFromStream();
    // Always without class ID, whatever bWriteClassID says.
    virtual void WriteToStream(Qe_Bool bWriteClassID);

private:
    // The intermediate integer of the integer conversions.
    Qe_Int ToIntermediate() const;
    void ClearNumber();

    GUIValue_t m_eType;
    Qe_String m_kStringValue;
    BaseType_t m_BaseTypeValue;
};

// Both operands are converted with the left operand's type, so the comparisons are not symmetric:
// with the integer 7 on the left the text "07" is equal to it, with "07" on the left it is not.
// Pointer values are never equal and never greater.
Qe_Bool operator==(const CGUIValue& kLeft, const CGUIValue& kRight);
Qe_Bool operator!=(const CGUIValue& kLeft, const CGUIValue& kRight);
Qe_Bool operator>(const CGUIValue& kLeft, const CGUIValue& kRight);

#endif // GUIVALUE_H
