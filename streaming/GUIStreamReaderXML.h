// The reader of text (XML) stream files: one value per element, an opening tag, the value text and a
// closing tag, with bare tags as structure markers.
//
// The form looks like XML but is not parsed as XML: values are read strictly in the order the reading
// code asks for them, each from the next element, whose opening tag must carry the name asked for.
// Bytes between tokens (white space, line ends, a byte-order mark) are skipped; the closing tag's name
// is not compared. Every failure raises CGUIStreamingException with the line reached.
#ifndef GUISTREAMREADERXML_H
#define GUISTREAMREADERXML_H

#include "streaming/GUIStreamReadWindow.h"
#include "core/GUIStreamReader.h"

class CGUIStreamReaderXML : public CGUIStreamReader
{
public:
    // Becomes the active reader.
    CGUIStreamReaderXML();
    ~CGUIStreamReaderXML() override;

    // A new text reader, owned by the caller; it becomes the active reader.
    CGUIStreamReader* Clone() const override;
    // ".xml"
    const Qe_String& GetFileSuffix() const override;

    // Numbers are scanned from the value text ("%u" for the unsigned kinds, "%d" for the signed ones,
    // "%i" for ReadHex, "%f" for ReadFloat) and cut to the width of the result; a text holding no
    // number is a conversion failure.
    Qe_UByte ReadUByte(const Qe_Char* pcTag) override;
    Qe_Byte ReadByte(const Qe_Char* pcTag) override;
    Qe_UInt ReadUInt(const Qe_Char* pcTag) override;
    Qe_Int ReadInt(const Qe_Char* pcTag) override;
    Qe_UInt ReadHex(const Qe_Char* pcTag) override;
    // "0x"/"0X" at the start: a fixed colour; any other text: a global-property ID.
    ColorValue_t ReadColor(const Qe_Char* pcTag) override;
    Qe_Float ReadFloat(const Qe_Char* pcTag) override;
    // The value text as UTF-8, XML entities replaced.
    Qe_String ReadString(const Qe_Char* pcTag) override;
    Qe_UShort ReadUShort(const Qe_Char* pcTag) override;
    Qe_Short ReadShort(const Qe_Char* pcTag) override;
    // True exactly for the text "true".
    Qe_Bool ReadBool(const Qe_Char* pcTag) override;
    // Base64; text outside the alphabet is a conversion failure and leaves aData empty.
    void ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) override;
    // Reads the next tag; a null tag is accepted with a debug line, an empty one without comparison,
    // any other must equal the name read.
    void DeleteCommentTag(const Qe_Char* pcTag) override;
    void DeleteCommentTag(const Qe_String& kString) override;
    // ReadInt("FileVersion").
    Qe_Int ReadStreamingFileHeader() override;
    // Built from the name bytes kept by the last tag read: the name is needed only for reports and
    // for the loaders that ask for it, so reading does not decode every tag.
    Qe_String GetLastReadTag() const override;
    // The least value element, "<><>", takes four bytes.
    void CheckItemCount(Qe_UInt uiItemCount, Qe_UInt uiValuesPerItem, const Qe_Char* pcTag) override;

protected:
    // Reads one value element: the opening tag (through DeleteCommentTag), the value text into the read
    // buffer (NUL-terminated) and the closing tag. Returns the length of the value text.
    Qe_UInt ParseNode(const Qe_Char* pcTag);

private:
    CGUIStreamReaderXML(const CGUIStreamReaderXML&) = delete;
    CGUIStreamReaderXML& operator=(const CGUIStreamReaderXML&) = delete;

    // Binds the window to the current file; logs and raises without one.
    void Prepare();
    // Drops bytes up to and including the next cByte.
    void SkipPast(Qe_UByte ubByte);
    // Copies bytes up to the next cByte into the read buffer (NUL-terminated, growing as needed) and
    // drops cByte; returns the number copied.
    Qe_UInt CopyUntil(Qe_UByte ubByte);
    // Makes the window hold at least one byte or raises the read error.
    void NeedBytes();
    // Scans the value text with one conversion; raises the conversion error naming pcOperation.
    void Scan(const Qe_Char* pcFormat, void* pvResult, const Qe_Char* pcOperation);
    [[noreturn]] void FailConversion(const Qe_Char* pcOperation);
    [[noreturn]] void FailTooLong();

    // The raw (UTF-8) name of the last tag read, NUL-terminated.
    Qe_TArray<char> m_acLastTag;
    CGUIStreamReadWindow m_kWindow;
};

#endif // GUISTREAMREADERXML_H
