// An in-memory stream for tests: a writer that records every call as one item of a script, and a
// reader that replays a script, checking the kind and the tag of every read against it.
//
//   CScriptedStreamWriter kWriter;           // becomes the active writer
//   kObject.WriteToStream(true);
//   CScriptedStreamReader kReader(kWriter.GetScript());   // becomes the active reader
//   kCopy.ReadFromStream();
//   EXPECT_TRUE(kReader.AtEnd());
//
// A script can also be written by hand (ScriptItem::Int("ClassVersion", 3) and so on) to feed a
// reader with exactly the values a test needs. A read whose kind or tag does not match the next item,
// or a read past the end, throws CGUIStreamingException with the item's line (its position, counted
// from 1), the expected tag and the tag found, as the real readers do.
#ifndef TESTS_CORE_SCRIPTEDSTREAM_H
#define TESTS_CORE_SCRIPTEDSTREAM_H

#include "base/GUIException.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One step of a script: its kind, its tag and the value field that kind uses. The other fields
// keep their defaults.
struct ScriptItem
{
    // The order of the kinds must match the name table in operator<<, which is indexed by kind.
    enum Kind_t
    {
        UBYTE,
        BYTE,
        USHORT,
        SHORT,
        UINT,
        INT,
        HEX,
        FLOAT,
        BOOL,
        STRING,
        COLOR,
        BINARY,
        COMMENT,   // a structure tag; its name is the tag
        FILEHEADER // the file version
    };

    Kind_t eKind = INT;
    std::string kTag;
    std::int64_t iValue = 0;       // every integer kind, BOOL, FILEHEADER, COLOR's type
    std::uint32_t uiColorWord = 0; // COLOR: the colour or the property ID as stored
    float fValue = 0.0f;
    std::string kUTF8; // STRING as UTF-8
    // BINARY: the bytes as written.
    std::vector<unsigned char> aBytes;

    // Sets only the kind, the tag and the integer value. Every other field stays zero or empty,
    // which matters because operator== compares all of them.
    static ScriptItem Make(Kind_t eKind, const std::string& kTag, std::int64_t iValue = 0)
    {
        ScriptItem kItem;
        kItem.eKind = eKind;
        kItem.kTag = kTag;
        kItem.iValue = iValue;
        return kItem;
    }
    // Each narrow value widens into the 64-bit iValue and is cast back on reading. For example,
    // Byte("B", -1) stores -1 and ReadByte returns -1.
    static ScriptItem UByte(const std::string& kTag, Qe_UByte ubValue) { return Make(UBYTE, kTag, ubValue); }
    static ScriptItem Byte(const std::string& kTag, Qe_Byte bValue) { return Make(BYTE, kTag, bValue); }
    static ScriptItem UShort(const std::string& kTag, Qe_UShort usValue)
    {
        return Make(USHORT, kTag, usValue);
    }
    static ScriptItem Short(const std::string& kTag, Qe_Short sValue) { return Make(SHORT, kTag, sValue); }
    static ScriptItem UInt(const std::string& kTag, Qe_UInt uiValue) { return Make(UINT, kTag, uiValue); }
    static ScriptItem Int(const std::string& kTag, Qe_Int iValue) { return Make(INT, kTag, iValue); }
    static ScriptItem Hex(const std::string& kTag, Qe_UInt uiValue) { return Make(HEX, kTag, uiValue); }
    // Stored as 1 or 0; ReadBool treats any nonzero value as true.
    static ScriptItem Bool(const std::string& kTag, Qe_Bool bValue)
    {
        return Make(BOOL, kTag, bValue ? 1 : 0);
    }
    static ScriptItem Comment(const std::string& kName) { return Make(COMMENT, kName); }
    // Always tagged "FileVersion", the tag ReadStreamingFileHeader asks for.
    static ScriptItem FileHeader(Qe_Int iVersion) { return Make(FILEHEADER, "FileVersion", iVersion); }
    static ScriptItem Float(const std::string& kTag, Qe_Float fValue)
    {
        ScriptItem kItem = Make(FLOAT, kTag);
        kItem.fValue = fValue;
        return kItem;
    }
    static ScriptItem String(const std::string& kTag, const Qe_String& kValue)
    {
        ScriptItem kItem = Make(STRING, kTag);
        kItem.kUTF8 = ToUTF8(kValue);
        return kItem;
    }
    // The colour's type goes into iValue and its word into uiColorWord; ReadColor rebuilds the
    // ColorValue_t from those two fields.
    static ScriptItem Color(const std::string& kTag, const ColorValue_t& kColor)
    {
        ScriptItem kItem = Make(COLOR, kTag, kColor.eType);
        kItem.uiColorWord = kColor.uiColor;
        return kItem;
    }
    static ScriptItem Binary(const std::string& kTag, const std::vector<unsigned char>& aBytes)
    {
        ScriptItem kItem = Make(BINARY, kTag);
        kItem.aBytes = aBytes;
        return kItem;
    }

    // The buffer from ToUTF8_Alloc is released here with delete[]. A null result gives an empty
    // string.
    static std::string ToUTF8(const Qe_String& kValue)
    {
        Qe_UTF8* pubText = kValue.ToUTF8_Alloc();
        std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
        delete[] pubText;
        return kResult;
    }

    // Floats compare by their bits, so that a round trip must be exact.
    bool operator==(const ScriptItem& kOther) const
    {
        // Fields the kind does not use are compared too, so a hand-written item matches a recorded
        // one only if it leaves those fields at their defaults.
        return eKind == kOther.eKind && kTag == kOther.kTag && iValue == kOther.iValue &&
               uiColorWord == kOther.uiColorWord && FloatBits(fValue) == FloatBits(kOther.fValue) &&
               kUTF8 == kOther.kUTF8 && aBytes == kOther.aBytes;
    }
    bool operator!=(const ScriptItem& kOther) const { return !(*this == kOther); }

    // Copies the float's bytes rather than comparing values, so 0.0f and -0.0f differ, and a NaN
    // equals a NaN with the same bits.
    static std::uint32_t FloatBits(float fValue)
    {
        std::uint32_t uiBits = 0;
        static_assert(sizeof(uiBits) == sizeof(fValue), "32-bit float");
        __builtin_memcpy(&uiBits, &fValue, sizeof(uiBits));
        return uiBits;
    }

    // Prints an item the way its factory call reads. For example, Int("X", 3) prints as Int("X",
    // 3), and a structure tag prints as Comment("Name").
    friend std::ostream& operator<<(std::ostream& rkOut, const ScriptItem& kItem)
    {
        static const char* const apcKinds[] = {"UByte", "Byte",   "UShort",  "Short",     "UInt",
                                               "Int",   "Hex",    "Float",   "Bool",      "String",
                                               "Color", "Binary", "Comment", "FileHeader"};
        rkOut << apcKinds[kItem.eKind] << "(\"" << kItem.kTag << "\"";
        switch (kItem.eKind)
        {
            case FLOAT:
                rkOut << ", " << kItem.fValue;
                break;
            case STRING:
                rkOut << ", \"" << kItem.kUTF8 << "\"";
                break;
            case COLOR:
                // std::dec restores decimal output for whatever is written to the stream
                // afterwards.
                rkOut << ", type " << kItem.iValue << ", word 0x" << std::hex << kItem.uiColorWord
                      << std::dec;
                break;
            case BINARY:
                rkOut << ", " << kItem.aBytes.size() << " bytes";
                break;
            // A structure tag carries no value, so only its name is printed.
            case COMMENT:
                break;
            default:
                rkOut << ", " << kItem.iValue;
                break;
        }
        return rkOut << ")";
    }
};

typedef std::vector<ScriptItem> Script_t;

// Each Write call appends one item to the script, in call order. Endianness and alignment are only
// stored, since nothing is encoded.
class CScriptedStreamWriter : public CGUIStreamWriter
{
public:
    CScriptedStreamWriter(FileEndianess_t eEndianess = FILE_ENDIANESS_INVALID,
                          FileAlignment_t eAlignment = FILE_ALIGNMENT_INVALID)
        : CGUIStreamWriter(FILE_TYPE_CUSTOM, eEndianess, eAlignment)
    {
    }

    // The reader copies the script it is given, so the writer may be cleared or destroyed after a
    // reader has been built from it.
    const Script_t& GetScript() const { return m_kScript; }
    void Clear() { m_kScript.clear(); }

    void WriteUByte(Qe_UByte ubValue, const Qe_Char* pcTag) override
    {
        Add(ScriptItem::UByte(pcTag, ubValue));
    }
    void WriteByte(Qe_Byte bValue, const Qe_Char* pcTag) override { Add(ScriptItem::Byte(pcTag, bValue)); }
    void WriteUInt(Qe_UInt uiValue, const Qe_Char* pcTag) override { Add(ScriptItem::UInt(pcTag, uiValue)); }
    void WriteUShort(Qe_UShort usValue, const Qe_Char* pcTag) override
    {
        Add(ScriptItem::UShort(pcTag, usValue));
    }
    void WriteInt(Qe_Int iValue, const Qe_Char* pcTag) override { Add(ScriptItem::Int(pcTag, iValue)); }
    void WriteHex(Qe_UInt uiValue, const Qe_Char* pcTag) override { Add(ScriptItem::Hex(pcTag, uiValue)); }
    void WriteColor(ColorValue_t eColor, const Qe_Char* pcTag) override
    {
        Add(ScriptItem::Color(pcTag, eColor));
    }
    void WriteFloat(Qe_Float fValue, const Qe_Char* pcTag) override { Add(ScriptItem::Float(pcTag, fValue)); }
    void WriteString(const Qe_String& kValue, const Qe_Char* pcTag) override
    {
        Add(ScriptItem::String(pcTag, kValue));
    }
    void WriteShort(Qe_Short sValue, const Qe_Char* pcTag) override { Add(ScriptItem::Short(pcTag, sValue)); }
    void WriteBool(Qe_Bool bValue, const Qe_Char* pcTag) override { Add(ScriptItem::Bool(pcTag, bValue)); }
    // Copies GetQuantity() bytes from the array into the item.
    void WriteBinary(const Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override
    {
        const unsigned char* pubData = aData.GetArray();
        Add(ScriptItem::Binary(pcTag, std::vector<unsigned char>(pubData, pubData + aData.GetQuantity())));
    }
    void WriteCommentTag(const Qe_Char* pcTag) override { Add(ScriptItem::Comment(pcTag)); }
    // The string form stores the tag's UTF-8, so both overloads give the same item for the same
    // name.
    void WriteCommentTag(const Qe_String& kTag) override
    {
        Add(ScriptItem::Comment(ScriptItem::ToUTF8(kTag)));
    }
    void WriteStreamingFileHeader(Qe_Int iFileVersion) override { Add(ScriptItem::FileHeader(iFileVersion)); }
    Qe_Bool SetFileEndianess(FileEndianess_t eFileEndianess) override
    {
        m_eFileEndianess = eFileEndianess;
        return true;
    }
    Qe_Bool SetFileAlignment(FileAlignment_t eFileAlignment) override
    {
        m_eFileAlignment = eFileAlignment;
        return true;
    }

private:
    void Add(const ScriptItem& kItem) { m_kScript.push_back(kItem); }

    Script_t m_kScript;
};

// Replays its own copy of a script. Every read goes through Next, which checks the kind and the
// tag of the next item and advances only on a match.
class CScriptedStreamReader : public CGUIStreamReader
{
public:
    explicit CScriptedStreamReader(const Script_t& kScript,
                                   FileEndianess_t eEndianess = FILE_ENDIANESS_INVALID,
                                   FileAlignment_t eAlignment = FILE_ALIGNMENT_INVALID)
        : CGUIStreamReader(FILE_TYPE_CUSTOM, eEndianess, eAlignment), m_kScript(kScript), m_uiNext(0)
    {
    }

    // True only when every item has been read; tests use it to show that nothing was left unread.
    bool AtEnd() const { return m_uiNext == m_kScript.size(); }
    size_t GetPosition() const { return m_uiNext; }
    // Exposes the buffer handling of the base for tests.
    using CGUIStreamReader::ResizeReadBuffer;
    Qe_UInt GetReadBufferSize() const { return m_aReadBuffer.GetQuantity(); }
    Qe_TArray<char>& GetReadBuffer() { return m_aReadBuffer; }
    Qe_File* GetStreamingFile() const { return m_pkCurrentInputFile; }

    // The clone starts at the first item with the default endianness and alignment. It does not
    // copy this reader's position.
    CGUIStreamReader* Clone() const override { return new CScriptedStreamReader(m_kScript); }

    Qe_UByte ReadUByte(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_UByte>(Next(ScriptItem::UBYTE, pcTag).iValue);
    }
    Qe_Byte ReadByte(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_Byte>(Next(ScriptItem::BYTE, pcTag).iValue);
    }
    Qe_UInt ReadUInt(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_UInt>(Next(ScriptItem::UINT, pcTag).iValue);
    }
    Qe_Int ReadInt(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_Int>(Next(ScriptItem::INT, pcTag).iValue);
    }
    Qe_UInt ReadHex(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_UInt>(Next(ScriptItem::HEX, pcTag).iValue);
    }
    ColorValue_t ReadColor(const Qe_Char* pcTag) override
    {
        const ScriptItem& kItem = Next(ScriptItem::COLOR, pcTag);
        ColorValue_t kColor;
        kColor.eType = static_cast<ColorType_t>(kItem.iValue);
        kColor.uiColor = kItem.uiColorWord;
        return kColor;
    }
    Qe_Float ReadFloat(const Qe_Char* pcTag) override { return Next(ScriptItem::FLOAT, pcTag).fValue; }
    Qe_String ReadString(const Qe_Char* pcTag) override
    {
        Qe_String kValue;
        // Rebuilds the string from the UTF-8 stored in the item.
        kValue.FromUTF8(reinterpret_cast<const Qe_UTF8*>(Next(ScriptItem::STRING, pcTag).kUTF8.c_str()));
        return kValue;
    }
    Qe_UShort ReadUShort(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_UShort>(Next(ScriptItem::USHORT, pcTag).iValue);
    }
    Qe_Short ReadShort(const Qe_Char* pcTag) override
    {
        return static_cast<Qe_Short>(Next(ScriptItem::SHORT, pcTag).iValue);
    }
    Qe_Bool ReadBool(const Qe_Char* pcTag) override { return Next(ScriptItem::BOOL, pcTag).iValue != 0; }
    void ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override
    {
        const std::vector<unsigned char>& aBytes = Next(ScriptItem::BINARY, pcTag).aBytes;
        // The array is resized to the item's length before the bytes are copied, so an empty item
        // leaves aData empty.
        aData.SetQuantity(static_cast<Qe_UInt>(aBytes.size()), false);
        for (size_t i = 0; i < aBytes.size(); ++i)
        {
            aData[static_cast<Qe_UInt>(i)] = aBytes[i];
        }
    }
    // An empty tag accepts any structure tag; the name read becomes the last-read tag.
    void DeleteCommentTag(const Qe_Char* pcTag) override
    {
        // A null or empty tag matches any COMMENT item, but the kind must still be COMMENT.
        const ScriptItem& kItem = Next(ScriptItem::COMMENT, pcTag, pcTag == nullptr || pcTag[0] == '\0');
        m_kLastReadTag.FromUTF8(reinterpret_cast<const Qe_UTF8*>(kItem.kTag.c_str()));
    }
    void DeleteCommentTag(const Qe_String& kString) override
    {
        // Delegates through UTF-8, so an empty string also accepts any structure tag.
        const std::string kTag = ScriptItem::ToUTF8(kString);
        DeleteCommentTag(kTag.c_str());
    }
    Qe_Int ReadStreamingFileHeader() override
    {
        // Looks ahead without consuming anything. If the script has ended or the next item is not
        // a file header, -1 is returned and reading resumes at that same item.
        if (m_uiNext >= m_kScript.size() || m_kScript[m_uiNext].eKind != ScriptItem::FILEHEADER)
        {
            return -1;
        }
        return static_cast<Qe_Int>(Next(ScriptItem::FILEHEADER, "FileVersion").iValue);
    }

private:
    const ScriptItem& Next(ScriptItem::Kind_t eKind, const Qe_Char* pcTag, bool bAnyTag = false)
    {
        // A null tag is treated as empty, both for matching and for the exception text.
        const std::string kExpected = pcTag != nullptr ? pcTag : "";
        if (m_uiNext >= m_kScript.size())
        {
            m_uiCurLine = static_cast<Qe_UInt>(m_uiNext + 1);
            throw CGUIStreamingException("", m_uiCurLine, kExpected.c_str(), "");
        }
        const ScriptItem& kItem = m_kScript[m_uiNext];
        m_uiCurLine = static_cast<Qe_UInt>(m_uiNext + 1);
        if (kItem.eKind != eKind || (!bAnyTag && kItem.kTag != kExpected))
        {
            throw CGUIStreamingException("", m_uiCurLine, kExpected.c_str(), kItem.kTag.c_str());
        }
        ++m_uiNext;
        // The reference points into m_kScript, which nothing in the reader changes after
        // construction.
        return kItem;
    }

    Script_t m_kScript;
    size_t m_uiNext;
};

#endif // TESTS_CORE_SCRIPTEDSTREAM_H
