// The reader of binary stream files: a header word with byte order, alignment and version, then the
// values in the order the reading code asks for them, each preceded by the padding its size needs
// under the file's alignment. Tags are not stored: the tag names given to the reads are ignored.
//
// A file that ends before a value is complete raises CGUIStreamingException (line 1, no tags) after an
// error line naming the operation; counts from the file are checked against the bytes left before
// anything is allocated for them.
#ifndef GUISTREAMREADERBINARY_H
#define GUISTREAMREADERBINARY_H

#include "streaming/GUIStreamReadWindow.h"
#include "core/GUIStreamReader.h"

class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    // Becomes the active reader; big-endian, 8-bit alignment until a header says otherwise.
    CGUIStreamReaderBinary();
    ~CGUIStreamReaderBinary() override;

    // A new binary reader, owned by the caller; it becomes the active reader.
    CGUIStreamReader* Clone() const override;
    // ".bin"
    const Qe_String& GetFileSuffix() const override;

    Qe_UByte ReadUByte(const Qe_Char* pcTag) override;
    Qe_Byte ReadByte(const Qe_Char* pcTag) override;
    Qe_UInt ReadUInt(const Qe_Char* pcTag) override;
    Qe_Int ReadInt(const Qe_Char* pcTag) override;
    Qe_UInt ReadHex(const Qe_Char* pcTag) override;
    // A type word, then the colour (type 0) or the property ID (any other type).
    ColorValue_t ReadColor(const Qe_Char* pcTag) override;
    Qe_Float ReadFloat(const Qe_Char* pcTag) override;
    // UTF-8 bytes up to a 0 byte, then the padding for the bytes read.
    Qe_String ReadString(const Qe_Char* pcTag) override;
    Qe_UShort ReadUShort(const Qe_Char* pcTag) override;
    Qe_Short ReadShort(const Qe_Char* pcTag) override;
    // A 32-bit word; true when its bit 0 is set.
    Qe_Bool ReadBool(const Qe_Char* pcTag) override;
    // A 32-bit byte count, the bytes and their padding.
    void ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override;
    // Nothing: the binary form stores no structure tags.
    void DeleteCommentTag(const Qe_Char* pcTag) override;
    void DeleteCommentTag(const Qe_String& kString) override;
    // Reads the header word (big-endian, unpadded) and switches to the byte order and alignment it
    // declares; returns the version, or -1 (with an error line) for an unknown byte order or alignment.
    Qe_Int ReadStreamingFileHeader() override;
    // The least value, one byte.
    void CheckItemCount(Qe_UInt uiItemCount, Qe_UInt uiValuesPerItem, const Qe_Char* pcTag) override;

    // Big or little: records the order and sets it on the file; any other value returns false.
    Qe_Bool SetFileEndianess(FileEndianess_t eFileEndianess);
    // Records any value but FILE_ALIGNMENT_INVALID; a value outside 0 to 3 means no padding.
    Qe_Bool SetFileAlignment(FileAlignment_t eFileAlignment);
    // Reads and drops the padding before a value of that many bytes.
    void ReadPadding(Qe_UInt uiAttributeSizeInBytes);

private:
    CGUIStreamReaderBinary(const CGUIStreamReaderBinary&) = delete;
    CGUIStreamReaderBinary& operator=(const CGUIStreamReaderBinary&) = delete;

    // Binds the window to the file; without one logs "No valid input file." and throws CGUIException.
    void Prepare(const Qe_Char* pcOperation);
    // Padding bytes before a value of that size.
    Qe_UInt PaddingFor(Qe_UInt uiSize) const;
    // Reads padding and uiSize value bytes into pubValue; raises the end-of-file error when short.
    void ReadValue(Qe_UByte* pubValue, Qe_UInt uiSize, const Qe_Char* pcOperation);
    Qe_UInt Read32(const Qe_Char* pcOperation);
    Qe_UShort Read16(const Qe_Char* pcOperation);
    [[noreturn]] void FailEndOfFile(const Qe_Char* pcOperation);

    CGUIStreamReadWindow m_kWindow;
};

#endif // GUISTREAMREADERBINARY_H
