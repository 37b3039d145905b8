// The two stream forms for tests of the files the resource manager and the properties read: the real
// text writer and readers, and a writer of the binary form (which this system only reads), so that a
// file written by the framework's own writers can be read back in either form.
//
//   CStreamForm kForm(CStreamForm::BINARY);   // pushes the form's writer
//   rkResources.WriteImageResourcesToFile(kPath);
//   { auto pkReader = kForm.MakeReader(); rkResources.RegisterImageResourcesFromFile(kPath); }
#ifndef TESTS_RESOURCES_GUIRESOURCEMANAGERSTREAMS_H
#define TESTS_RESOURCES_GUIRESOURCEMANAGERSTREAMS_H

#include "base/GUIException.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/GUIStreamWriter.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"
#include "base/Qe_String.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The binary form, big-endian without padding: the header word (byte order 0, alignment 0, version in
// 16 bits), 32-bit numbers, booleans as 32-bit words, strings as UTF-8 with a terminating 0; structure
// tags are not stored.
class CBinaryStreamWriter : public CGUIStreamWriter
{
public:
    CBinaryStreamWriter() : CGUIStreamWriter(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT) {}

    void WriteUByte(Qe_UByte ubValue, const Qe_Char*) override { Bytes({ubValue}); }
    void WriteByte(Qe_Byte bValue, const Qe_Char*) override { Bytes({static_cast<unsigned char>(bValue)}); }
    void WriteUInt(Qe_UInt uiValue, const Qe_Char*) override { Word(uiValue); }
    void WriteUShort(Qe_UShort usValue, const Qe_Char*) override
    {
        Bytes({static_cast<unsigned char>(usValue >> 8), static_cast<unsigned char>(usValue)});
    }
    void WriteInt(Qe_Int iValue, const Qe_Char*) override { Word(static_cast<Qe_UInt>(iValue)); }
    void WriteHex(Qe_UInt uiValue, const Qe_Char*) override { Word(uiValue); }
    void WriteColor(ColorValue_t eColor, const Qe_Char*) override
    {
        Word(static_cast<Qe_UInt>(eColor.eType));
        Word(eColor.uiColor);
    }
    // As the text writer: the binary reader refuses NaN and the infinities, so they are not written.
    void WriteFloat(Qe_Float fValue, const Qe_Char*) override
    {
        if (!std::isfinite(fValue))
        {
            throw CGUIException();
        }
        Qe_UInt uiBits = 0;
        static_assert(sizeof(uiBits) == sizeof(fValue), "32-bit float");
        __builtin_memcpy(&uiBits, &fValue, sizeof(uiBits));
        Word(uiBits);
    }
    void WriteString(const Qe_String& kValue, const Qe_Char*) override
    {
        std::vector<unsigned char> aText(kValue.ToUTF8(nullptr) + 1);
        kValue.ToUTF8(reinterpret_cast<Qe_UTF8*>(aText.data()));
        aText.back() = 0;
        Write(aText);
    }
    void WriteShort(Qe_Short sValue, const Qe_Char* pcTag) override
    {
        WriteUShort(static_cast<Qe_UShort>(sValue), pcTag);
    }
    void WriteBool(Qe_Bool bValue, const Qe_Char*) override { Word(bValue ? 1u : 0u); }
    void WriteBinary(const Qe_TArray<unsigned char>& aData, const Qe_Char*) override
    {
        Word(aData.GetQuantity());
        Write(std::vector<unsigned char>(aData.GetArray(), aData.GetArray() + aData.GetQuantity()));
    }
    void WriteCommentTag(const Qe_Char*) override {}
    void WriteCommentTag(const Qe_String&) override {}
    void WriteStreamingFileHeader(Qe_Int iFileVersion) override
    {
        Bytes({0x00, 0x00, static_cast<unsigned char>(iFileVersion >> 8),
               static_cast<unsigned char>(iFileVersion)});
    }
    Qe_Bool SetFileEndianess(FileEndianess_t) override { return false; }
    Qe_Bool SetFileAlignment(FileAlignment_t) override { return false; }

private:
    void Word(Qe_UInt uiValue)
    {
        Bytes({static_cast<unsigned char>(uiValue >> 24), static_cast<unsigned char>(uiValue >> 16),
               static_cast<unsigned char>(uiValue >> 8), static_cast<unsigned char>(uiValue)});
    }
    void Bytes(std::initializer_list<unsigned char> aBytes) { Write(std::vector<unsigned char>(aBytes)); }
    void Write(const std::vector<unsigned char>& aBytes)
    {
        if (m_pkStreamingFile == nullptr ||
            (!aBytes.empty() &&
             m_pkStreamingFile->Write8(aBytes.data(), static_cast<Qe_UInt>(aBytes.size())) != aBytes.size()))
        {
            throw CGUIException();
        }
    }
};

// One of the two forms: its writer is active while the object lives; MakeReader gives a reader of the
// same form, active while it lives.
class CStreamForm
{
public:
    enum Form_t
    {
        TEXT,
        BINARY
    };

    explicit CStreamForm(Form_t eForm)
        : m_eForm(eForm),
          m_pkWriter(eForm == TEXT ? static_cast<CGUIStreamWriter*>(new CGUIStreamWriterXML())
                                   : static_cast<CGUIStreamWriter*>(new CBinaryStreamWriter()))
    {
    }

    std::unique_ptr<CGUIStreamReader> MakeReader() const
    {
        if (m_eForm == TEXT)
        {
            return std::unique_ptr<CGUIStreamReader>(new CGUIStreamReaderXML());
        }
        return std::unique_ptr<CGUIStreamReader>(new CGUIStreamReaderBinary());
    }
    const char* Name() const { return m_eForm == TEXT ? "text" : "binary"; }

private:
    Form_t m_eForm;
    std::unique_ptr<CGUIStreamWriter> m_pkWriter;
};

#endif // TESTS_RESOURCES_GUIRESOURCEMANAGERSTREAMS_H
