// The reader of binary stream files: a header word with byte order, alignment and version, then the values.
//
// For now only the reader's identity is here (its file type, byte order, alignment and suffix, and
// its place on the reader stack); reading values comes with the streaming layer. Until then every
// read reports that nothing can be read, as a reader does at the end of its file.
#ifndef GUISTREAMREADERBINARY_H
#define GUISTREAMREADERBINARY_H

#include "GUIStreamReader.h"

class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    // Becomes the active reader.
    CGUIStreamReaderBinary();
    ~CGUIStreamReaderBinary() override;

    CGUIStreamReader* Clone() const override;
    // ".bin"
    const Qe_String& GetFileSuffix() const override;

    // Each raises CGUIStreamingException with the current line and the tag asked for.
    Qe_UByte ReadUByte(const Qe_Char* pcTag) override;
    Qe_Byte ReadByte(const Qe_Char* pcTag) override;
    Qe_UInt ReadUInt(const Qe_Char* pcTag) override;
    Qe_Int ReadInt(const Qe_Char* pcTag) override;
    Qe_UInt ReadHex(const Qe_Char* pcTag) override;
    ColorValue_t ReadColor(const Qe_Char* pcTag) override;
    Qe_Float ReadFloat(const Qe_Char* pcTag) override;
    Qe_String ReadString(const Qe_Char* pcTag) override;
    Qe_UShort ReadUShort(const Qe_Char* pcTag) override;
    Qe_Short ReadShort(const Qe_Char* pcTag) override;
    Qe_Bool ReadBool(const Qe_Char* pcTag) override;
    void ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override;
    // Nothing: the binary form stores no structure tags.
    void DeleteCommentTag(const Qe_Char* pcTag) override;
    void DeleteCommentTag(const Qe_String& kString) override;
    // -1: no header can be read.
    Qe_Int ReadStreamingFileHeader() override;

private:
    CGUIStreamReaderBinary(const CGUIStreamReaderBinary&) = delete;
    CGUIStreamReaderBinary& operator=(const CGUIStreamReaderBinary&) = delete;

    [[noreturn]] void NothingToRead(const Qe_String& kTag) const;
};

#endif // GUISTREAMREADERBINARY_H
