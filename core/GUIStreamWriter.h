// The abstract stream writer. Every streamed attribute is written through the active writer with one
// typed operation per value (the value first, then the tag).
//
// Writers sit on a stack held by the component registry: constructing a writer pushes it and makes
// it the active one, destroying it removes it again, so the previous writer becomes active.
#ifndef GUISTREAMWRITER_H
#define GUISTREAMWRITER_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIStreamReader.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class Qe_File;
class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUIAnimation;
class CGUIText;

class CGUIStreamWriter
{
public:
    // Removes the writer from the writer stack (repairing the stack when it is not on top).
    virtual ~CGUIStreamWriter();

    // File-name suffix of the form; empty here.
    virtual const Qe_String& GetFileSuffix() const;

    virtual void WriteUByte(Qe_UByte ubValue, const Qe_Char* pcTag) = 0;
    virtual void WriteByte(Qe_Byte bValue, const Qe_Char* pcTag) = 0;
    virtual void WriteUInt(Qe_UInt uiValue, const Qe_Char* pcTag) = 0;
    virtual void WriteUShort(Qe_UShort usValue, const Qe_Char* pcTag) = 0;
    virtual void WriteInt(Qe_Int iValue, const Qe_Char* pcTag) = 0;
    virtual void WriteHex(Qe_UInt uiValue, const Qe_Char* pcTag) = 0;
    virtual void WriteColor(ColorValue_t eColor, const Qe_Char* pcTag) = 0;
    virtual void WriteFloat(Qe_Float fValue, const Qe_Char* pcTag) = 0;
    virtual void WriteString(const Qe_String& kValue, const Qe_Char* pcTag) = 0;
    virtual void WriteShort(Qe_Short sValue, const Qe_Char* pcTag) = 0;
    virtual void WriteBool(Qe_Bool bValue, const Qe_Char* pcTag) = 0;
    virtual void WriteBinary(const Qe_TArray<unsigned char>& aData, const Qe_Char* pcTag) = 0;

    // The ID writes are WriteInt of the ID.
    virtual void WriteObjectID(ObjectHandle_t eID, const Qe_Char* pcTag);
    virtual void WriteImageID(ImageResource_t eID, const Qe_Char* pcTag);
    virtual void WriteTextID(TextResource_t eID, const Qe_Char* pcTag);
    virtual void WriteFontID(FontResource_t eID, const Qe_Char* pcTag);
    virtual void WriteSoundID(SoundResource_t eID, const Qe_Char* pcTag);
    virtual void WriteAnimationChainID(AnimationHandle_t eID, const Qe_Char* pcTag);
    virtual void WriteGeneralResourceID(GeneralResource_t eID, const Qe_Char* pcTag);
    virtual void WriteDataPoolID(DataPoolResource_t eID, const Qe_Char* pcTag);
    virtual void WritePropertyID(GlobalProperty_t eID, const Qe_Char* pcTag);

    // Writes a structure tag: a name, or "/" and a name to close.
    virtual void WriteCommentTag(const Qe_Char* pcTag) = 0;
    virtual void WriteCommentTag(const Qe_String& kTag) = 0;
    virtual void WriteStreamingFileHeader(Qe_Int iFileVersion) = 0;
    virtual Qe_Bool SetFileEndianess(FileEndianess_t eFileEndianess) = 0;
    virtual Qe_Bool SetFileAlignment(FileAlignment_t eFileAlignment) = 0;

    // Makes sure the writer stack exists in the registry; creates no writer.
    static void CreateInstance();
    // Frees the writer stack (not the writers on it) and clears the registry's entry.
    static void DeleteInstance();
    // The active writer (top of the stack); logs and throws CGUIException when there is none.
    static CGUIStreamWriter& GetInstance();

    // Attaches the output file (not owned) and sets its byte order from this writer's byte order:
    // little-endian for FILE_ENDIANESS_LITTLE, big-endian for every other value.
    void SetStreamingFile(Qe_File* pkStreamingFile);

    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

    // Each writes the object with its class ID on the active writer, or, for a null object, the
    // family's placeholder: the structure tag, class ID 0 and the closing tag, which a factory reads
    // back as no object.
    void WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const;
    void WriteLayouterToFile(CGUILayouter* pkLayouter) const;
    void WriteCommandToFile(CGUICommandPtr pkCommand) const;
    void WriteAnimationToFile(CGUIAnimation* pkAnimation) const;
    void WriteTextToFile(CGUIText* pkText) const;

protected:
    // Pushes the new writer on the writer stack: it is active from now on.
    CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    Qe_File* m_pkStreamingFile;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;

private:
    CGUIStreamWriter(const CGUIStreamWriter&);
    CGUIStreamWriter& operator=(const CGUIStreamWriter&);
};

#endif // GUISTREAMWRITER_H
