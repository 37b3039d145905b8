// Fixed-width scalar names used in every signature of Skylet.
#ifndef QE_TYPES_H
#define QE_TYPES_H

#include <cstddef>
#include <cstdint>

typedef char Qe_Char;          // 8-bit character
typedef std::uint8_t Qe_UTF8;  // UTF-8 code unit
typedef std::uint16_t Qe_UTF16; // UTF-16 code unit
typedef std::uint32_t Qe_UTF32; // a code point
typedef wchar_t Qe_Unicode;    // the platform's wide character

typedef std::int8_t Qe_Byte;
typedef std::uint8_t Qe_UByte;
typedef std::int16_t Qe_Short;
typedef std::uint16_t Qe_UShort;
typedef std::int32_t Qe_Int;
typedef std::uint32_t Qe_UInt;
typedef std::int64_t Qe_Int64;
typedef std::uint64_t Qe_UInt64;
typedef float Qe_Float;
typedef double Qe_Double;
typedef bool Qe_Bool;

// Coordinate and size type of the framework.
typedef float Qe_Value;
// Signed 16.16 fixed point: one unit is 65536.
typedef std::int32_t Qe_Fixed;
// 32-bit flag word.
typedef std::uint32_t Qe_Flag;

// One render-state value; the pointer is the widest member.
union Qe_MixedType
{
    Qe_UInt uiValue;
    Qe_Int iValue;
    Qe_Value vValue;
    Qe_Fixed fxValue;
    Qe_UInt kValue;
    Qe_Bool bValue;
    void* pvValue;
};

#endif // QE_TYPES_H
