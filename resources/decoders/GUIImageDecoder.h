// Base of the framework image loader's decoders: which output pixel formats a decoder writes, which
// file-name patterns it handles (informational only: the loader offers every file to every decoder),
// and the conversion of one colour into any output format.
//
// Contract of LoadImg(record, file): the requested format is the record's image type. A format of the
// supported table that is marked unsupported fails at once. Otherwise the decoder rewinds the file,
// reads it, fills width, height, the source-alpha flag and, when IMAGE_FORMAT was asked for, the format
// it chose; it attaches pixels allocated with new[] (owned by the record) and returns true. A file of
// another kind gives false. A decoder never reports success with pixels it did not write.
#ifndef GUIIMAGEDECODER_H
#define GUIIMAGEDECODER_H

#include "core/GUICommonEnums.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIImageData;
class Qe_File;

class CGUIImageDecoder
{
public:
    // One entry of the output-format table.
    struct SupportedImageTypes_t
    {
        CGUICommonEnums::ImageType_t eImageType;
        Qe_Bool bSupported;
    };

    enum
    {
        cuiNofSupportedImageTypes = 14
    };

    virtual ~CGUIImageDecoder();

    virtual Qe_Bool LoadImg(CGUIImageData& rkImageData, Qe_File* pkFile) = 0;

    Qe_TListDoubleLinked<Qe_String>& GetSupportedFileExtensions() { return m_kSupportedFileExtensions; }

    // Writes the colour uiCount times from rubIndex on, in the output format, and leaves rubIndex
    // behind the last byte written. Input formats: ARGB_8888 (0xAARRGGBB) and RGB_565 (the stored bytes
    // b0, b1 of one pixel as b0 x 256 + b1). An output format without a conversion writes nothing and
    // moves rubIndex by ubAdvance x uiCount; the destination's size is the caller's to get right.
    static void WriteConvertedColor(Qe_UInt uiColor, CGUICommonEnums::ImageType_t eInput,
                                    CGUICommonEnums::ImageType_t eOutput, Qe_UByte* pubDest, Qe_UInt& rubIndex,
                                    Qe_UByte ubAdvance, Qe_UInt uiCount);

    // Whether an image of this size, decoded at that many bytes per pixel, is within the bound on
    // decoded image memory that the renderer's codecs use too (Vupo_ImageLimits), so that a damaged or
    // hostile file cannot ask for unbounded memory.
    static Qe_Bool IsSizeAcceptable(Qe_UInt64 uiWidth, Qe_UInt64 uiHeight, Qe_UInt64 uiBytesPerPixel);
    // Whether WriteConvertedColor writes pixels of this format (IMAGE_FORMAT, ALPHA_4, RGB_565_A8,
    // ARGB_4444 and RGBA_4444 it does not).
    static Qe_Bool IsWritable(CGUICommonEnums::ImageType_t eImageType);

protected:
    // Every output format starts unsupported.
    CGUIImageDecoder();

    // Marks every entry of the output-format table supported (the decoders of this system write all).
    void SupportAllImageTypes();
    // True when the format is in the table and marked unsupported: LoadImg must fail at once.
    Qe_Bool IsRefused(CGUICommonEnums::ImageType_t eImageType) const;

    SupportedImageTypes_t m_kSupportedImageTypes[cuiNofSupportedImageTypes];
    Qe_TListDoubleLinked<Qe_String> m_kSupportedFileExtensions;

private:
    CGUIImageDecoder(const CGUIImageDecoder&) = delete;
    CGUIImageDecoder& operator=(const CGUIImageDecoder&) = delete;
};

#endif // GUIIMAGEDECODER_H
