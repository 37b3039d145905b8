// The abstract stream reader. Every streamed attribute is read through the active reader with one
// typed operation per value and the attribute's tag; a streamed class never knows the file form.
//
// Readers sit on a stack held by the component registry: constructing a reader pushes it and makes
// it the active one, destroying it removes it again, so the previous reader becomes active.
#ifndef GUISTREAMREADER_H
#define GUISTREAMREADER_H

#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class Qe_File;

// Kind of stream file.
enum FileType_t : Qe_UInt
{
    FILE_TYPE_XML = 0,
    FILE_TYPE_BINARY = 1,
    FILE_TYPE_CUSTOM = 2
};

// Byte order of the values in a stream file; the text forms use FILE_ENDIANESS_INVALID.
enum FileEndianess_t : Qe_UInt
{
    FILE_ENDIANESS_BIG = 0,
    FILE_ENDIANESS_LITTLE = 1,
    FILE_ENDIANESS_INVALID = 255
};

// Alignment of the values in a stream file; the text forms use FILE_ALIGNMENT_INVALID.
enum FileAlignment_t : Qe_UInt
{
    FILE_ALIGNMENT_8BIT = 0,
    FILE_ALIGNMENT_16BIT = 1,
    FILE_ALIGNMENT_32BIT = 2,
    FILE_ALIGNMENT_64BIT = 3,
    FILE_ALIGNMENT_INVALID = 255
};

class CGUIStreamReader
{
public:
    // Removes the reader from the reader stack (repairing the stack when it is not on top).
    virtual ~CGUIStreamReader();

    // A new reader of the same concrete kind, owned by the caller; it becomes the active reader.
    virtual CGUIStreamReader* Clone() const = 0;
    // File-name suffix of the form; empty here.
    virtual const Qe_String& GetFileSuffix() const;

    virtual Qe_UByte ReadUByte(const Qe_Char* pcTag) = 0;
    virtual Qe_Byte ReadByte(const Qe_Char* pcTag) = 0;
    virtual Qe_UInt ReadUInt(const Qe_Char* pcTag) = 0;
    virtual Qe_Int ReadInt(const Qe_Char* pcTag) = 0;
    virtual Qe_UInt ReadHex(const Qe_Char* pcTag) = 0;
    virtual ColorValue_t ReadColor(const Qe_Char* pcTag) = 0;
    // A finite number; NaN and the infinities raise CGUIStreamingException after an error line.
    virtual Qe_Float ReadFloat(const Qe_Char* pcTag) = 0;
    virtual Qe_String ReadString(const Qe_Char* pcTag) = 0;
    virtual Qe_UShort ReadUShort(const Qe_Char* pcTag) = 0;
    virtual Qe_Short ReadShort(const Qe_Char* pcTag) = 0;
    virtual Qe_Bool ReadBool(const Qe_Char* pcTag) = 0;
    virtual void ReadBinary(Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) = 0;

    // The ID reads are ReadInt taken as the ID type. An image or font ID that names no slot of the
    // registered graphics or font wrapper's table is logged once and read as DUMMY_IMAGE or DUMMY_FONT.
    virtual ObjectHandle_t ReadObjectID(const Qe_Char* pcTag);
    virtual ImageResource_t ReadImageID(const Qe_Char* pcTag);
    virtual TextResource_t ReadTextID(const Qe_Char* pcTag);
    virtual FontResource_t ReadFontID(const Qe_Char* pcTag);
    virtual SoundResource_t ReadSoundID(const Qe_Char* pcTag);
    virtual GeneralResource_t ReadGeneralResourceID(const Qe_Char* pcTag);
    virtual DataPoolResource_t ReadDataPoolID(const Qe_Char* pcTag);
    virtual GlobalProperty_t ReadPropertyID(const Qe_Char* pcTag);
    virtual AnimationHandle_t ReadAnimationChainID(const Qe_Char* pcTag);

    // Pixel geometry (a coordinate, an offset or a size): ReadFloat, bounded to +-cvMaxGeometry, the
    // range in which a float still holds every whole pixel; a value beyond is clamped to the bound with
    // a warning line. A value within is taken at the text form's resolution (six decimals, as the XML
    // writer writes it), so that what a dialog's export reads back is what the dialog read. Sizes take
    // either sign: the framework itself writes negative sizes (a control smaller than the border it
    // keeps around a child gives the child a negative size, and its layout keeps the border that way);
    // nothing is drawn for them.
    static constexpr Qe_Float cvMaxGeometry = 16777216.0f;
    Qe_Float ReadGeometry(const Qe_Char* pcTag);

    // Consumes the next structure tag where the form stores them; an empty tag accepts any name.
    // The name read lands in the last-read tag.
    virtual void DeleteCommentTag(const Qe_Char* pcTag) = 0;
    virtual void DeleteCommentTag(const Qe_String& kString) = 0;
    // The file version, or -1 when the header cannot be read.
    virtual Qe_Int ReadStreamingFileHeader() = 0;

    // For code that loops or allocates by a count read from the file: raises CGUIStreamingException,
    // after an error line, when uiItemCount items of at least uiValuesPerItem values each cannot fit
    // in the bytes the file has left, counting each value at the least size it has in the reader's
    // form. A reader that cannot tell accepts every count.
    virtual void CheckItemCount(Qe_UInt uiItemCount, Qe_UInt uiValuesPerItem, const Qe_Char* pcTag);

    // Makes sure the reader stack exists in the registry; creates no reader.
    static void CreateInstance();
    // Frees the reader stack (not the readers on it) and clears the registry's entry.
    static void DeleteInstance();
    // The active reader (top of the stack); logs and throws CGUIException when there is none.
    static CGUIStreamReader& GetInstance();

    // Attaches a file (not owned; switched to big-endian reads) and restarts the line count.
    void SetStreamingFile(Qe_File* pkStreamingFile);
    // Detaches the file and restarts the line count.
    void ResetStreamingFile();

    Qe_UInt GetCurLine() const { return m_uiCurLine; }
    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }
    // The name of the last tag read; a reader may keep it in its own form and build it on demand.
    virtual Qe_String GetLastReadTag() const { return m_kLastReadTag; }

protected:
    // Pushes the new reader on the reader stack: it is active from now on.
    CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    // With bReset the buffer becomes 128 characters, contents dropped; otherwise it doubles, keeping
    // its contents (an empty buffer stays empty, so a reader resets first).
    void ResizeReadBuffer(Qe_Bool bReset);

    Qe_File* m_pkCurrentInputFile;
    Qe_TArray<char> m_aReadBuffer;
    Qe_UInt m_uiCurLine;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;
    Qe_String m_kLastReadTag;

private:
    CGUIStreamReader(const CGUIStreamReader&);
    CGUIStreamReader& operator=(const CGUIStreamReader&);
};

#endif // GUISTREAMREADER_H
