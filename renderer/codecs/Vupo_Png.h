// PNG decoder on libpng 1.6: every accepted PNG (palette, grey, grey with alpha, RGB, RGBA, 1 to 16 bits
// per channel, interlaced or not) is turned by libpng's row transforms into 8-bit BGRA rows that are
// decoded straight into the rows of a BM_ARGB32 bitmap. Opaque images get alpha 255. File reads go
// through Qe_File, allocations through Qe_Malloc, and libpng's errors end the call in progress with a
// false result.
#ifndef VUPO_PNG_H
#define VUPO_PNG_H

#include "base/Qe_Types.h"
#include "renderer/codecs/Vupo_Decoder.h"

#include <png.h>

class Vupo_Png : public Vupo_Decoder
{
public:
    Vupo_Png();
    ~Vupo_Png() override;

    // Tests the signature, then reads the header and sets up the transforms.
    bool Init(Qe_File* pkFile) override;
    // Frees libpng's state of the current file.
    void Release() override;
    Qe_UInt GetWidth() override;
    Qe_UInt GetHeight() override;
    // Bits per channel after the transforms (8).
    Qe_UInt GetColorBits() override;
    // After Init: the image has an alpha channel. After Load: some decoded pixel is less than opaque.
    bool HasAlpha() override;
    // Decodes the image and releases libpng's state.
    bool Load(Vrel_Bitmap* pkBitmap) override;
    Vupo::DecoderType GetDecoderType() override;

    // The display gamma handed to libpng for files that state their own gamma.
    static double m_dScreenGamma;

    // libpng's read callback over the Qe_File given to png_set_read_fn; a short read is a libpng error.
    // Every PNG reader of the system reads through it.
    static void png_read_data(png_structp png_ptr, png_bytep data, png_size_t length);
    // libpng's memory functions over Qe_Malloc, so that the tracked figures see libpng's working memory.
    static png_voidp png_user_malloc(png_structp png_ptr, png_alloc_size_t size);
    static void png_user_free(png_structp png_ptr, png_voidp ptr);
    // libpng reports its own memory limits (the chunk size and chunk count limits, a failed chunk
    // allocation) as benign errors, which are warnings while reading: a read that went on would allocate
    // what the file declares. True for those messages; every PNG reader of the system ends its read on
    // them, as on an error.
    static bool IsLimitWarning(png_const_charp message);

private:
    static void png_cexcept_error(png_structp png_ptr, png_const_charp message);
    static void png_silent_warning(png_structp png_ptr, png_const_charp message);

    bool ReadHeader();
    bool ReadRows(png_bytepp ppRows);

    bool m_bHasAlpha;
    Qe_UInt m_uiWidth;
    Qe_UInt m_uiHeight;
    Qe_UInt m_uiColorBits;
    png_structp png_ptr;
    png_infop info_ptr;
};

#endif // VUPO_PNG_H
