/*
 * Checks CGUIValue, a value that holds one of several types and converts between them. The tests
 * cover which type each constructor picks, how text is parsed into numbers and numbers printed as
 * text, and how values are cut to narrow integers and to 16.16 fixed point. They also show that
 * comparisons use the left operand's type and what assignment keeps or drops. The stream tests
 * write a value through a CScriptedStreamWriter and replay the recorded items, a class version, a
 * type number and the value, through a CScriptedStreamReader. A refused stream must throw and
 * leave the value as it was.
 */
#include "core/GUIValue.h"
#include "base/GUIException.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{
std::string Ascii(const Qe_String& kText)
{
    // ToASCII_Alloc returns a new[] buffer that the caller frees; a null result becomes an empty
    // string.
    Qe_Char* pcText = kText.ToASCII_Alloc();
    std::string sText = pcText != nullptr ? pcText : "";
    delete[] pcText;
    return sText;
}

CGUIValue Typed(const char* pcText, CGUIValue::GUIValue_t eType)
{
    // The value starts as text and is then converted, so each target type's text parsing is what
    // gets tested; a refused conversion fails the calling test.
    CGUIValue kValue{Qe_String(pcText), CGUIValue::QE_STRING};
    EXPECT_TRUE(kValue.ConvertTo(eType));
    return kValue;
}

Script_t ValueScript(Qe_Int iVersion, const char* pcTypeTag, Qe_Int iType, const ScriptItem& kValueItem)
{
    // The three items in the order the reader takes them: version, type under the given tag, and
    // value.
    return {ScriptItem::Int("ClassVersion", iVersion), ScriptItem::Int(pcTypeTag, iType), kValueItem};
}
} // namespace

TEST(GUIValueTest, ConstructorsGiveTypes)
{
    // A default-made value is an int.
    EXPECT_EQ(CGUIValue().GetType(), CGUIValue::QE_INT);
    EXPECT_EQ(CGUIValue(true).GetType(), CGUIValue::QE_BOOL);
    EXPECT_EQ(CGUIValue(static_cast<Qe_Byte>(-1)).GetType(), CGUIValue::QE_BYTE);
    EXPECT_EQ(CGUIValue(static_cast<Qe_UByte>(1)).GetType(), CGUIValue::QE_UBYTE);
    EXPECT_EQ(CGUIValue('a').GetType(), CGUIValue::QE_CHAR);
    EXPECT_EQ(CGUIValue(static_cast<Qe_UTF16>(0x20AC)).GetType(), CGUIValue::QE_WCHAR);
    EXPECT_EQ(CGUIValue(static_cast<Qe_Short>(-3)).GetType(), CGUIValue::QE_SHORT);
    EXPECT_EQ(CGUIValue(-3).GetType(), CGUIValue::QE_INT);
    EXPECT_EQ(CGUIValue(3u).GetType(), CGUIValue::QE_UINT);
    EXPECT_EQ(CGUIValue(1.5f).GetType(), CGUIValue::QE_FLOAT);
    // A double also gives QE_FLOAT; there is no separate double type.
    EXPECT_EQ(CGUIValue(1.5).GetType(), CGUIValue::QE_FLOAT);
    EXPECT_EQ(CGUIValue("text").GetType(), CGUIValue::QE_STRING);
    int iTarget = 0;
    EXPECT_EQ(CGUIValue(static_cast<void*>(&iTarget)).GetType(), CGUIValue::QE_POINTER);
    EXPECT_EQ(CGUIValue(static_cast<void*>(&iTarget)).ToPointer(), &iTarget);
    // A value that is not a pointer gives null.
    EXPECT_EQ(CGUIValue(5).ToPointer(), nullptr);
}

TEST(GUIValueTest, TextToBoolIsExactTrue)
{
    EXPECT_EQ(Ascii(CGUIValue(true).ToString()), "true");
    EXPECT_EQ(Ascii(CGUIValue(false).ToString()), "false");
    // Only the exact lowercase text "true" counts; any other spelling, "1" or empty text gives
    // false.
    EXPECT_TRUE(CGUIValue("true").ToBool());
    EXPECT_FALSE(CGUIValue("True").ToBool());
    EXPECT_FALSE(CGUIValue("TRUE").ToBool());
    EXPECT_FALSE(CGUIValue("1").ToBool());
    EXPECT_FALSE(CGUIValue("").ToBool());
}

TEST(GUIValueTest, HexTextAndPrinting)
{
    CGUIValue kHex(255u);
    ASSERT_TRUE(kHex.ConvertTo(CGUIValue::QE_HEX));
    EXPECT_EQ(Ascii(kHex.ToString()), "0xff");
    EXPECT_EQ(Ascii(CGUIValue(Qe_String("0"), CGUIValue::QE_HEX).ToString()), "0x00000000");
    EXPECT_EQ(Ascii(CGUIValue(Qe_String("FFFFFFFF"), CGUIValue::QE_HEX).ToString()), "0xffffffff");

    // The "0x" or "0X" prefix is optional, and text that is not hex gives 0.
    EXPECT_EQ(CGUIValue(Qe_String("0x10"), CGUIValue::QE_HEX).ToUInt(), 16u);
    EXPECT_EQ(CGUIValue(Qe_String("10"), CGUIValue::QE_HEX).ToUInt(), 16u);
    EXPECT_EQ(CGUIValue(Qe_String("0X1F"), CGUIValue::QE_HEX).ToUInt(), 31u);
    EXPECT_EQ(CGUIValue(Qe_String("1F"), CGUIValue::QE_HEX).ToUInt(), 31u);
    EXPECT_EQ(CGUIValue(Qe_String("zz"), CGUIValue::QE_HEX).ToUInt(), 0u);

    // Only the low 32 bits of a pointer are shown.
    EXPECT_EQ(Ascii(CGUIValue(reinterpret_cast<void*>(static_cast<std::uintptr_t>(0xABCDu))).ToString()),
              "0xabcd");
    // A null pointer prints as eight zero digits.
    EXPECT_EQ(Ascii(CGUIValue(static_cast<void*>(nullptr)).ToString()), "0x00000000");

    // The text-and-type constructor keeps the text but sets no number for other types.
    const CGUIValue kUnparsed(Qe_String("42"), CGUIValue::QE_INT);
    EXPECT_EQ(kUnparsed.ToInt(), 0);
}

TEST(GUIValueTest, FloatConversions)
{
    const CGUIValue kValue(1.5);
    // Printed with six decimal places.
    EXPECT_EQ(Ascii(kValue.ToString()), "1.500000");
    EXPECT_EQ(kValue.ToInt(), 1);
    // 1.5 × 65536 = 98304.
    EXPECT_EQ(kValue.ToFix(), 98304);
    EXPECT_TRUE(kValue.ToBool());
    // Float to int truncates toward zero, so -1.5 gives -1.
    EXPECT_EQ(CGUIValue(-1.5).ToInt(), -1);
    EXPECT_EQ(CGUIValue(0.0).ToBool(), false);

    // Truncation limits instead of overflowing; NaN gives 0 but counts as true.
    EXPECT_EQ(CGUIValue(1e20).ToInt(), 2147483647);
    EXPECT_EQ(CGUIValue(-1e20).ToInt(), -2147483647 - 1);
    EXPECT_EQ(CGUIValue(1e20).ToFix(), 2147483647);
    const CGUIValue kNaN(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(kNaN.ToInt(), 0);
    // A NaN gives 0 for the narrow types as well.
    EXPECT_EQ(kNaN.ToUByte(), 0);
    EXPECT_EQ(kNaN.ToFix(), 0);
    EXPECT_TRUE(kNaN.ToBool());

    // A float reaches the unsigned narrow types through the unsigned truncation, a coordinate value
    // through the signed one.
    EXPECT_EQ(CGUIValue(-1.0).ToUByte(), 0);
    EXPECT_EQ(CGUIValue(-1.0).ToUShort(), 0);
    // "-1" as a coordinate value goes through the signed truncation to -1, and its low 8 bits give
    // 255; the float -1.0 goes through the unsigned one and is held at 0.
    EXPECT_EQ(Typed("-1", CGUIValue::QE_VALUE).ToUByte(), 255);
    EXPECT_EQ(Typed("-1", CGUIValue::QE_VALUE).ToUShort(), 65535);
    // 300.7 truncates to 300, and 300 − 256 = 44 in the low byte.
    EXPECT_EQ(CGUIValue(300.7).ToUByte(), 44);
}

TEST(GUIValueTest, FixedConversions)
{
    // -1.5 in 16.16 fixed point, made from the float through ConvertTo.
    CGUIValue kFixed(-1.5);
    ASSERT_TRUE(kFixed.ConvertTo(CGUIValue::QE_FIXED));
    // -1.5 × 65536 = -98304.
    EXPECT_EQ(kFixed.ToFix(), -98304);
    // The fixed value's integer part rounds down, -1.5 giving -2, unlike the float's truncation to
    // -1.
    EXPECT_EQ(kFixed.ToInt(), -2);
    EXPECT_EQ(Ascii(kFixed.ToString()), "-2");
    EXPECT_EQ(kFixed.ToFloat(), -1.5f);

    CGUIValue kOneAndHalf(1.5);
    ASSERT_TRUE(kOneAndHalf.ConvertTo(CGUIValue::QE_FIXED));
    EXPECT_EQ(kOneAndHalf.ToInt(), 1);
    EXPECT_EQ(Ascii(kOneAndHalf.ToString()), "1");

    // 65536 × 65536 is 2^32, whose low 32 bits are 0.
    EXPECT_EQ(CGUIValue(65536).ToFix(), 0);
    EXPECT_EQ(CGUIValue(-2).ToFix(), -131072);
    // true counts as 1, i.e. 0x10000 in fixed point.
    EXPECT_EQ(CGUIValue(true).ToFix(), 0x10000);
    EXPECT_EQ(CGUIValue(static_cast<Qe_Byte>(-1)).ToFix(), -65536);
    EXPECT_EQ(CGUIValue(static_cast<Qe_UByte>(255)).ToFix(), 255 * 65536);
    // 2.5 × 65536 = 163840; text with trailing characters gives 0.
    EXPECT_EQ(CGUIValue("2.5").ToFix(), 163840);
    EXPECT_EQ(CGUIValue("2.5x").ToFix(), 0);
}

TEST(GUIValueTest, IntegerCutsKeepLowBits)
{
    struct Case
    {
        CGUIValue kValue;
        Qe_Byte iByte;
        Qe_UByte uiUByte;
        Qe_Short iShort;
        Qe_UShort uiUShort;
        Qe_Int iInt;
        Qe_UInt uiUInt;
    };
    // Each narrow type keeps the low bits: 200 as a signed byte is 200 − 256 = -56, and 300 keeps
    // 300 − 256 = 44. 0x80000000 has zero low 16 bits, and text that is not a whole number, "1.9",
    // gives 0 throughout. A character counts as its digit, so 'A' gives 0.
    const Case akCases[] = {
        {CGUIValue(200), -56, 200, 200, 200, 200, 200u},
        {CGUIValue(300), 44, 44, 300, 300, 300, 300u},
        {CGUIValue(static_cast<Qe_UByte>(200)), -56, 200, 200, 200, 200, 200u},
        {CGUIValue(static_cast<Qe_Byte>(-1)), -1, 255, -1, 65535, -1, 4294967295u},
        {CGUIValue(static_cast<Qe_Short>(-2)), -2, 254, -2, 65534, -2, 4294967294u},
        {CGUIValue(0x80000000u), 0, 0, 0, 0, -2147483647 - 1, 0x80000000u},
        {CGUIValue(true), 1, 1, 1, 1, 1, 1u},
        {CGUIValue("-7"), -7, 249, -7, 65529, -7, 4294967289u},
        {CGUIValue("1.9"), 0, 0, 0, 0, 0, 0u},
        {CGUIValue('7'), 7, 7, 7, 7, 7, 7u},
        {CGUIValue('A'), 0, 0, 0, 0, 0, 0u},
        {CGUIValue(static_cast<Qe_UTF16>('9')), 9, 9, 9, 9, 9, 9u},
    };
    for (const Case& kCase : akCases)
    {
        const std::string sLabel = Ascii(kCase.kValue.ToString());
        EXPECT_EQ(kCase.kValue.ToByte(), kCase.iByte) << sLabel;
        EXPECT_EQ(kCase.kValue.ToUByte(), kCase.uiUByte) << sLabel;
        EXPECT_EQ(kCase.kValue.ToShort(), kCase.iShort) << sLabel;
        EXPECT_EQ(kCase.kValue.ToUShort(), kCase.uiUShort) << sLabel;
        EXPECT_EQ(kCase.kValue.ToInt(), kCase.iInt) << sLabel;
        EXPECT_EQ(kCase.kValue.ToUInt(), kCase.uiUInt) << sLabel;
    }
}

TEST(GUIValueTest, CharacterConversions)
{
    const CGUIValue kSeven('7');
    EXPECT_EQ(Ascii(kSeven.ToString()), "7");
    EXPECT_TRUE(kSeven.ToBool());
    EXPECT_TRUE(CGUIValue('0').ToBool()); // the character code, not its digit
    EXPECT_EQ(kSeven.ToFloat(), 7.0f);
    EXPECT_EQ(kSeven.ToFix(), 7 * 65536);

    // A number gives the first character of its text, "42" giving '4'.
    EXPECT_EQ(CGUIValue(42).ToChar(), '4');
    EXPECT_EQ(CGUIValue(true).ToChar(), 't');
    // Empty text gives '\0'.
    EXPECT_EQ(CGUIValue("").ToChar(), '\0');
    EXPECT_EQ(CGUIValue(static_cast<Qe_UTF16>(0x20AC)).ToWChar(), 0x20AC);
    EXPECT_EQ(CGUIValue("xyz").ToWChar(), static_cast<Qe_UTF16>('x'));
    EXPECT_EQ(CGUIValue(static_cast<Qe_UTF16>(0x20AC)).ToString().GetInternalUTF16()[0], 0x20AC);

    // A Latin-1 character keeps its code whatever the signedness of char.
    const CGUIValue kLatin(static_cast<Qe_Char>(0xE9));
    // 0xE9 stays 0x00E9 and does not become a sign-extended negative code.
    EXPECT_EQ(kLatin.ToString().GetInternalUTF16()[0], 0xE9);
    EXPECT_EQ(kLatin.ToWChar(), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(kLatin.ToChar()), 0xE9);
}

TEST(GUIValueTest, ConvertToEveryTypeAndRefusals)
{
    // Every type from QE_INT up to, but not including, QE_POINTER; 65 converts to each of them.
    for (Qe_UInt uiType = CGUIValue::QE_INT; uiType < CGUIValue::QE_POINTER; ++uiType)
    {
        CGUIValue kValue(65);
        const CGUIValue::GUIValue_t eType = static_cast<CGUIValue::GUIValue_t>(uiType);
        EXPECT_TRUE(kValue.IsConvertibleTo(eType));
        ASSERT_TRUE(kValue.ConvertTo(eType)) << uiType;
        EXPECT_EQ(kValue.GetType(), eType);
    }

    CGUIValue kValue(12);
    // Conversion to a pointer or to a number outside the enumeration is refused, and the value
    // stays an int 12.
    EXPECT_FALSE(kValue.ConvertTo(CGUIValue::QE_POINTER));
    EXPECT_FALSE(kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(15)));
    EXPECT_EQ(kValue.GetType(), CGUIValue::QE_INT);
    EXPECT_EQ(kValue.ToInt(), 12);

    // Text becomes a character by its first character, so "65" gives '6', not 'A'.
    EXPECT_EQ(Typed("65", CGUIValue::QE_CHAR).ToChar(), '6');
    // "300" as an unsigned byte keeps 300 − 256 = 44.
    EXPECT_EQ(Typed("300", CGUIValue::QE_UBYTE).ToInt(), 44);
    EXPECT_EQ(Ascii(Typed("2.25", CGUIValue::QE_VALUE).ToString()), "2.250000");
    EXPECT_EQ(Ascii(Typed("abc", CGUIValue::QE_STRING).ToString()), "abc");

    // Converting a number to text and back.
    CGUIValue kRoundTrip(-123);
    ASSERT_TRUE(kRoundTrip.ConvertTo(CGUIValue::QE_STRING));
    EXPECT_EQ(Ascii(kRoundTrip.ToString()), "-123");
    ASSERT_TRUE(kRoundTrip.ConvertTo(CGUIValue::QE_SHORT));
    EXPECT_EQ(kRoundTrip.ToInt(), -123);
}

TEST(GUIValueTest, AssignmentCopiesByTypeAndDropsText)
{
    CGUIValue kValue("old text");
    kValue.SetXMLTag(Qe_String("Mine"));
    CGUIValue kSource(static_cast<Qe_Short>(-5));
    kSource.SetXMLTag(Qe_String("Theirs"));
    kValue = kSource;
    EXPECT_EQ(kValue.GetType(), CGUIValue::QE_SHORT);
    EXPECT_EQ(kValue.ToInt(), -5);
    // Assignment keeps the target's own XML tag.
    EXPECT_EQ(Ascii(kValue.GetXMLTag()), "Mine");
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::QE_STRING));
    // The old text is dropped; converting to a string prints the new number.
    EXPECT_EQ(Ascii(kValue.ToString()), "-5");

    kValue = CGUIValue("new");
    EXPECT_EQ(Ascii(kValue.ToString()), "new");

    CGUIValue& rkSelf = kValue;
    // Assigning a value to itself leaves it unchanged, for text and for a byte.
    kValue = rkSelf;
    EXPECT_EQ(Ascii(kValue.ToString()), "new");
    CGUIValue kByte(static_cast<Qe_UByte>(7));
    CGUIValue& rkByte = kByte;
    kByte = rkByte;
    EXPECT_EQ(kByte.ToInt(), 7);

    const CGUIValue kCopy(kSource);
    // Unlike assignment, the copy constructor takes the source's tag.
    EXPECT_EQ(Ascii(kCopy.GetXMLTag()), "Theirs");
    EXPECT_EQ(kCopy.ToInt(), -5);
}

TEST(GUIValueTest, ComparisonsUseLeftType)
{
    // The right operand is converted to the left operand's type before comparing.
    EXPECT_TRUE(CGUIValue(7) == CGUIValue("7"));
    EXPECT_TRUE(CGUIValue("7") == CGUIValue(7));
    EXPECT_TRUE(CGUIValue(7) == CGUIValue("07"));
    // 7 converted to text is "7", which differs from "07"; in the other direction, "07" parsed as
    // an int is 7.
    EXPECT_FALSE(CGUIValue("07") == CGUIValue(7));
    EXPECT_TRUE(CGUIValue("07") != CGUIValue(7));
    // "1.9" parsed as an int is 0.
    EXPECT_TRUE(CGUIValue(0) == CGUIValue("1.9"));

    int iTarget = 0;
    const CGUIValue kPtrA(static_cast<void*>(&iTarget));
    const CGUIValue kPtrB(static_cast<void*>(&iTarget));
    // Two pointer values with the same address are neither equal nor greater.
    EXPECT_FALSE(kPtrA == kPtrB);
    EXPECT_TRUE(kPtrA != kPtrB);
    EXPECT_FALSE(kPtrA > kPtrB);

    struct Case
    {
        CGUIValue kLeft;
        CGUIValue kRight;
        bool bGreater;
    };
    const Case akCases[] = {
        {CGUIValue(-1), CGUIValue(-2), true},
        {CGUIValue(0xFFFFFFFFu), CGUIValue(1u), true},  // unsigned
        {CGUIValue(-1), CGUIValue(0xFFFFFFFFu), false}, // same bits, signed on the left
        {CGUIValue(static_cast<Qe_UByte>(200)), CGUIValue(100), true},
        {CGUIValue(static_cast<Qe_Byte>(-56)), CGUIValue(100), false},
        {CGUIValue(true), CGUIValue(false), true},
        {CGUIValue(static_cast<Qe_Char>(0xE9)), CGUIValue('a'), true}, // characters compare unsigned
        {CGUIValue("b"), CGUIValue("a"), true},
        {CGUIValue("ab"), CGUIValue("abc"), false},
        {CGUIValue(2.5), CGUIValue("2.4"), true},
    };
    for (const Case& kCase : akCases)
    {
        EXPECT_EQ(kCase.kLeft > kCase.kRight, kCase.bGreater)
            << Ascii(kCase.kLeft.ToString()) << " > " << Ascii(kCase.kRight.ToString());
    }
}

TEST(GUIValueStreamTest, EveryTypeButPointerRoundTrips)
{
    CGUIValue akValues[] = {
        CGUIValue(-5),
        CGUIValue(1.25),
        CGUIValue("a<b \xE9"),
        CGUIValue(Qe_String("DEADBEEF"), CGUIValue::QE_HEX),
        CGUIValue(true),
        CGUIValue(static_cast<Qe_Byte>(-3)),
        CGUIValue(static_cast<Qe_UByte>(200)),
        CGUIValue('x'),
        CGUIValue(static_cast<Qe_UTF16>(0x20AC)),
        CGUIValue(static_cast<Qe_Short>(-300)),
        Typed("60000", CGUIValue::QE_USHORT),
        CGUIValue(4000000000u),
        Typed("-2.75", CGUIValue::QE_VALUE),
        Typed("-1.5", CGUIValue::QE_FIXED),
    };
    for (CGUIValue& kValue : akValues)
    {
        CScriptedStreamWriter kWriter;
        kValue.WriteToStream(true);
        // A value is always three items: version, type and value.
        ASSERT_EQ(kWriter.GetScript().size(), 3u);
        EXPECT_EQ(kWriter.GetScript()[0], ScriptItem::Int("ClassVersion", 2));
        EXPECT_EQ(kWriter.GetScript()[1], ScriptItem::Int("PropertyType", kValue.GetType()));

        CScriptedStreamReader kReader(kWriter.GetScript());
        // Starts as text, so a read that kept the old text would show up in the comparison.
        CGUIValue kRead("previous text");
        kRead.ReadFromStream();
        // The read takes all three items and leaves none behind.
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kRead.GetType(), kValue.GetType());
        EXPECT_EQ(Ascii(kRead.ToString()), Ascii(kValue.ToString())) << Ascii(kValue.ToString());
        // Comparing the numbers too catches differences that the printed text hides, since a fixed
        // value prints as a whole number.
        EXPECT_EQ(kRead.ToFix(), kValue.ToFix()) << Ascii(kValue.ToString());
    }
}

TEST(GUIValueStreamTest, WrittenForms)
{
    struct Case
    {
        CGUIValue kValue;
        ScriptItem kItem;
    };
    Case akCases[] = {
        // A coordinate value travels as the bit pattern of its float.
        {Typed("1", CGUIValue::QE_VALUE), ScriptItem::Int("PropertyValue", 1065353216)},
        {CGUIValue(1.5), ScriptItem::Float("PropertyValue", 1.5f)},
        {Typed("1.5", CGUIValue::QE_FIXED), ScriptItem::Float("PropertyValue", 1.5f)},
        {Typed("255", CGUIValue::QE_HEX), ScriptItem::Hex("PropertyValue", 255)},
        {CGUIValue("text"), ScriptItem::String("PropertyValue", Qe_String("text"))},
        // Narrow types write their whole word, the bytes above the value being zero.
        {CGUIValue(static_cast<Qe_Byte>(-1)), ScriptItem::Int("PropertyValue", 0xFF)},
        {CGUIValue(static_cast<Qe_Short>(-1)), ScriptItem::Int("PropertyValue", 0xFFFF)},
        {CGUIValue(true), ScriptItem::Int("PropertyValue", 1)},
        {Typed("305419896", CGUIValue::QE_UBYTE), ScriptItem::Int("PropertyValue", 0x78)},
    };
    for (Case& kCase : akCases)
    {
        CScriptedStreamWriter kWriter;
        kCase.kValue.WriteToStream(false);
        ASSERT_EQ(kWriter.GetScript().size(), 3u);
        EXPECT_EQ(kWriter.GetScript()[2], kCase.kItem) << Ascii(kCase.kValue.ToString());
    }

    // A narrow value assigned over a wide one carries none of the old bytes.
    CGUIValue kValue(0x12345678);
    kValue = CGUIValue(static_cast<Qe_UByte>(0x9A));
    CScriptedStreamWriter kWriter;
    kValue.WriteToStream(false);
    // Only 0x9A is written, with the upper bytes zero.
    EXPECT_EQ(kWriter.GetScript()[2], ScriptItem::Int("PropertyValue", 0x9A));
}

TEST(GUIValueStreamTest, OlderVersionsUseTypeTag)
{
    // Versions 0 and 1 read the type under the tag "Type".
    for (Qe_Int iVersion : {0, 1})
    {
        CScriptedStreamReader kReader(ValueScript(iVersion, "Type", 0, ScriptItem::Int("PropertyValue", 5)));
        CGUIValue kValue;
        kValue.ReadFromStream();
        EXPECT_EQ(kValue.GetType(), CGUIValue::QE_INT);
        EXPECT_EQ(kValue.ToInt(), 5);
    }

    // Version 2 expects "PropertyType", so the "Type" tag makes the read throw and the value stays
    // 9.
    CScriptedStreamReader kReader(ValueScript(2, "Type", 0, ScriptItem::Int("PropertyValue", 5)));
    CGUIValue kValue(9);
    EXPECT_THROW(kValue.ReadFromStream(), CGUIStreamingException);
    EXPECT_EQ(kValue.ToInt(), 9);
}

TEST(GUIValueStreamTest, RefusedStreamsLeaveValueUnchanged)
{
    struct Case
    {
        Script_t kScript;
        bool bLogsInvalidType;
    };
    const Case akCases[] = {
        {{ScriptItem::Int("ClassVersion", 3)}, false},
        // A pointer from a file, or a type number outside the enumeration, is never taken.
        {ValueScript(2, "PropertyType", CGUIValue::QE_POINTER, ScriptItem::Int("PropertyValue", 4096)), true},
        {ValueScript(2, "PropertyType", 15, ScriptItem::Int("PropertyValue", 1)), true},
        {ValueScript(2, "PropertyType", -1, ScriptItem::Int("PropertyValue", 1)), true},
        // The value read fails: wrong kind for the type.
        {ValueScript(2, "PropertyType", CGUIValue::QE_HEX, ScriptItem::Int("PropertyValue", 1)), false},
        {ValueScript(2, "PropertyType", CGUIValue::QE_STRING, ScriptItem::Int("PropertyValue", 1)), false},
    };
    for (const Case& kCase : akCases)
    {
        CTraceRecorder kLog;
        CScriptedStreamReader kReader(kCase.kScript);
        // A short -7, whose type and number must both survive each refused read.
        CGUIValue kValue(static_cast<Qe_Short>(-7));
        EXPECT_THROW(kValue.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(kValue.GetType(), CGUIValue::QE_SHORT);
        EXPECT_EQ(kValue.ToInt(), -7);
        // Only an invalid type number is logged as an error, with a file and line prefix; a failed
        // value read throws without logging it.
        EXPECT_EQ(kLog.Count("): ERROR: CGUIValue::ReadFromStream: Invalid value type "),
                  kCase.bLogsInvalidType ? 1u : 0u);
    }
}

TEST(GUIValueStreamTest, PointerWritesLowWord)
{
    CScriptedStreamWriter kWriter;
    CGUIValue kPointer(reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1234u)));
    kPointer.WriteToStream(false);
    // 0x1234 is written as a plain int item.
    EXPECT_EQ(kWriter.GetScript()[2], ScriptItem::Int("PropertyValue", 0x1234));
}
