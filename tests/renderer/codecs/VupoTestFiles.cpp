/*
 * Builds small image files in memory, and the pixel values a decoder should produce from them. PNG
 * and JPEG are written through libpng and libjpeg into a byte vector; BMP, TGA, RAW, ZEM and RLE
 * are assembled field by field with PutLE16 and PutLE32. Each Expected function recomputes a pixel
 * from the same Pattern, palette or index formula its builder used, so each pair must change
 * together. MemFile serves the bytes as a memory or ROM file. VupoFixture brackets each test with
 * renderer and codec start-up and shutdown, then compares tracked memory against its starting
 * value.
 */
#include "tests/renderer/codecs/VupoTestFiles.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace vupotest
{
namespace
{
// 8-bit depths get the full 256 entries, and lower depths get every index they can hold: 4 bits
// give 16 and 1 bit gives 2.
Qe_UInt PaletteEntries(const PngSpec& rkSpec)
{
    return rkSpec.iBitDepth >= 8 ? 256u : (1u << rkSpec.iBitDepth);
}

// Index i takes the pattern colour at (i % 8, i / 8 % 8), including its alpha, so colours repeat
// every 64 indices. For example, index 10 is Pattern(2, 1).
Rgba PaletteColor(Qe_UInt uiIndex)
{
    return Pattern(uiIndex % 8, uiIndex / 8 % 8);
}

// The stored sample of a grey image and its 8-bit value after decoding.
Qe_UInt GreySample(const PngSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    // Below 8 bits, samples cycle through every value by pixel number. With 2 bits and width 8,
    // pixel (1, 1) is number 9, and 9 % 4 gives 1.
    if (rkSpec.iBitDepth < 8)
    {
        return (x + y * uiWidth) % (1u << rkSpec.iBitDepth);
    }
    // At 8 and 16 bits this is the 8-bit red value; MakePng multiplies it by 257 for 16-bit files.
    return Pattern(x, y).r;
}

Qe_UInt GreyTo8(const PngSpec& rkSpec, Qe_UInt uiSample)
{
    // Low depths scale to the full 0 to 255 range: a 2-bit sample of 1 becomes 1 * 255 / 3 = 85.
    // At 8 and 16 bits the sample is already the 8-bit value.
    return rkSpec.iBitDepth < 8 ? uiSample * 255 / ((1u << rkSpec.iBitDepth) - 1) : uiSample;
}

void PngWrite(png_structp png_ptr, png_bytep data, png_size_t length)
{
    // libpng passes back the output vector given to png_set_write_fn, and every block it writes is
    // appended in order.
    Bytes* pkOut = static_cast<Bytes*>(png_get_io_ptr(png_ptr));
    pkOut->insert(pkOut->end(), data, data + length);
}

// Nothing is buffered, so there is nothing to flush.
void PngFlush(png_structp) {}

// Appends one sample of the given bit depth to a row being packed most significant bits first.
class RowPacker
{
public:
    RowPacker(Bytes& rkRow, int iBitDepth) : m_rkRow(rkRow), m_iBitDepth(iBitDepth) {}

    // 16-bit samples go out high byte first and 8-bit samples as one byte. Smaller samples fill
    // the last byte from its top bits, and m_iFree counts the bits still free in it. For 2-bit
    // samples 3 then 1, the first call adds 0xC0 and the second ORs in 0x10. A sample must fit in
    // iBitDepth bits.
    void Put(Qe_UInt uiSample)
    {
        if (m_iBitDepth == 16)
        {
            m_rkRow.push_back(static_cast<Qe_UByte>(uiSample >> 8));
            m_rkRow.push_back(static_cast<Qe_UByte>(uiSample));
            return;
        }
        if (m_iBitDepth == 8)
        {
            m_rkRow.push_back(static_cast<Qe_UByte>(uiSample));
            return;
        }
        if (m_iFree == 0)
        {
            m_rkRow.push_back(0);
            m_iFree = 8;
        }
        m_iFree -= m_iBitDepth;
        m_rkRow.back() = static_cast<Qe_UByte>(m_rkRow.back() | (uiSample << m_iFree));
    }

private:
    Bytes& m_rkRow;
    int m_iBitDepth;
    int m_iFree = 0;
};
} // namespace

// Starts from the pattern with alpha forced to 255, then applies the rule of the colour type,
// mirroring how MakePng stored that pixel.
Rgba PngExpected(const PngSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    const Rgba kPattern = Pattern(x, y);
    Rgba kOut = kPattern;
    kOut.a = 255;
    switch (rkSpec.iColorType)
    {
        case PNG_COLOR_TYPE_PALETTE:
        {
            // Same index formula as the writer. The palette's alpha only counts when a tRNS chunk
            // was written.
            const Qe_UInt uiIndex = (x + y * uiWidth) % PaletteEntries(rkSpec);
            kOut = PaletteColor(uiIndex);
            if (!rkSpec.bTransparency)
            {
                kOut.a = 255;
            }
            break;
        }
        case PNG_COLOR_TYPE_GRAY:
        {
            const Qe_UInt uiSample = GreySample(rkSpec, x, y, uiWidth);
            const Qe_UByte ubGrey = static_cast<Qe_UByte>(GreyTo8(rkSpec, uiSample));
            kOut.r = kOut.g = kOut.b = ubGrey;
            // The tRNS key is the sample of pixel (0, 0), so every pixel sharing it turns
            // transparent. With 1 bit and width 8, that is every even-numbered pixel, whose sample
            // is 0.
            if (rkSpec.bTransparency && uiSample == GreySample(rkSpec, 0, 0, uiWidth))
            {
                kOut.a = 0;
            }
            break;
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            kOut.g = kOut.b = kOut.r;
            kOut.a = rkSpec.bOpaque ? 255 : kPattern.a;
            break;
        case PNG_COLOR_TYPE_RGB:
            // Only (0, 0) matches the colour key, because the pattern's colours differ between
            // pixels within 8 x 8.
            if (rkSpec.bTransparency && x == 0 && y == 0)
            {
                kOut.a = 0;
            }
            break;
        default: // RGBA
            kOut.a = rkSpec.bOpaque ? 255 : kPattern.a;
            break;
    }
    return kOut;
}

// Describes the whole image, builds every row in memory and writes it in one go. libpng reports
// errors by jumping back to the setjmp, which frees the write structures and returns an empty
// vector.
Bytes MakePng(const PngSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    Bytes kOut;
    png_structp png_ptr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info_ptr = png_create_info_struct(png_ptr);
    if (setjmp(png_jmpbuf(png_ptr)))
    {
        png_destroy_write_struct(&png_ptr, &info_ptr);
        ADD_FAILURE() << "libpng could not write the test image";
        return Bytes();
    }
    png_set_write_fn(png_ptr, &kOut, PngWrite, PngFlush);
    png_set_IHDR(png_ptr, info_ptr, uiWidth, uiHeight, rkSpec.iBitDepth, rkSpec.iColorType,
                 rkSpec.bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // 257 maps an 8-bit value onto 16 bits, so 255 becomes 65535 and decoders that reduce to 8
    // bits get the pattern value back.
    const Qe_UInt uiMax16 = rkSpec.iBitDepth == 16 ? 257 : 1;
    if (rkSpec.iColorType == PNG_COLOR_TYPE_PALETTE)
    {
        const Qe_UInt uiEntries = PaletteEntries(rkSpec);
        png_color akPalette[256];
        png_byte aubAlpha[256];
        for (Qe_UInt i = 0; i < uiEntries; ++i)
        {
            const Rgba c = PaletteColor(i);
            akPalette[i].red = c.r;
            akPalette[i].green = c.g;
            akPalette[i].blue = c.b;
            aubAlpha[i] = c.a;
        }
        png_set_PLTE(png_ptr, info_ptr, akPalette, static_cast<int>(uiEntries));
        if (rkSpec.bTransparency)
        {
            // Gives each palette entry its PaletteColor alpha, which PngExpected reads back for
            // palette images.
            png_set_tRNS(png_ptr, info_ptr, aubAlpha, static_cast<int>(uiEntries), nullptr);
        }
    }
    else if (rkSpec.bTransparency)
    {
        png_color_16 kKey;
        std::memset(&kKey, 0, sizeof(kKey));
        const Rgba c = Pattern(0, 0);
        // Both the grey and the colour key are filled. Each uses the (0, 0) value at the file's
        // depth, matching what the rows store.
        kKey.gray =
            static_cast<png_uint_16>(GreySample(rkSpec, 0, 0, uiWidth) * (rkSpec.iBitDepth == 16 ? 257 : 1));
        kKey.red = static_cast<png_uint_16>(c.r * uiMax16);
        kKey.green = static_cast<png_uint_16>(c.g * uiMax16);
        kKey.blue = static_cast<png_uint_16>(c.b * uiMax16);
        png_set_tRNS(png_ptr, info_ptr, nullptr, 0, &kKey);
    }

    // The row buffers must outlive png_write_image, which reads them through kRowPointers.
    std::vector<Bytes> kRows(uiHeight);
    std::vector<png_bytep> kRowPointers(uiHeight);
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        RowPacker kPacker(kRows[y], rkSpec.iBitDepth);
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            const Rgba c = Pattern(x, y);
            const Qe_UInt uiAlpha = rkSpec.bOpaque ? 255 : c.a;
            switch (rkSpec.iColorType)
            {
                case PNG_COLOR_TYPE_PALETTE:
                    kPacker.Put((x + y * uiWidth) % PaletteEntries(rkSpec));
                    break;
                case PNG_COLOR_TYPE_GRAY:
                    kPacker.Put(GreySample(rkSpec, x, y, uiWidth) * uiMax16);
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    kPacker.Put(c.r * uiMax16);
                    kPacker.Put(uiAlpha * uiMax16);
                    break;
                case PNG_COLOR_TYPE_RGB:
                    kPacker.Put(c.r * uiMax16);
                    kPacker.Put(c.g * uiMax16);
                    kPacker.Put(c.b * uiMax16);
                    break;
                default:
                    kPacker.Put(c.r * uiMax16);
                    kPacker.Put(c.g * uiMax16);
                    kPacker.Put(c.b * uiMax16);
                    kPacker.Put(uiAlpha * uiMax16);
                    break;
            }
        }
        kRowPointers[y] = kRows[y].data();
    }
    png_write_info(png_ptr, info_ptr);
    if (rkSpec.bInterlaced)
    {
        // Needed after png_write_info so that libpng builds the Adam7 passes itself from the full
        // rows.
        png_set_interlace_handling(png_ptr);
    }
    png_write_image(png_ptr, kRowPointers.data());
    png_write_end(png_ptr, nullptr);
    png_destroy_write_struct(&png_ptr, &info_ptr);
    return kOut;
}

// Colours are chosen per block. Grey blocks step by 70 across and 35 down, so block (1, 1) is 145,
// and values past 255 wrap in the byte cast. Colour blocks cycle through four colours by (bx + 2 *
// by) % 4, so neighbouring blocks always differ.
Rgba JpegBlockColor(Qe_UInt uiBlockX, Qe_UInt uiBlockY, int iComponents)
{
    Rgba c;
    if (iComponents == 1)
    {
        c.r = c.g = c.b = static_cast<Qe_UByte>(40 + 70 * uiBlockX + 35 * uiBlockY);
    }
    else
    {
        static const Rgba akColors[4] = {
            {200, 40, 40, 255}, {40, 180, 60, 255}, {50, 60, 210, 255}, {230, 220, 90, 255}};
        c = akColors[(uiBlockX + 2 * uiBlockY) % 4];
    }
    c.a = 255;
    return c;
}

// Compresses at quality 100 into a buffer that jpeg_mem_dest allocates, copies the result out,
// then destroys the compressor and frees the buffer. Errors go to libjpeg's standard error
// manager.
Bytes MakeJpeg(const JpegSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* pubBuffer = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&cinfo, &pubBuffer, &ulSize);
    cinfo.image_width = uiWidth;
    cinfo.image_height = uiHeight;
    cinfo.input_components = rkSpec.iComponents;
    cinfo.in_color_space = rkSpec.iComponents == 1   ? JCS_GRAYSCALE
                           : rkSpec.iComponents == 3 ? JCS_RGB
                                                     : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // Set after jpeg_set_defaults, which would overwrite them. With bSubsampled, luminance at 2 x
    // 2 against chroma at 1 x 1 gives 4:2:0.
    if (rkSpec.iComponents == 3)
    {
        const int iSampling = rkSpec.bSubsampled ? 2 : 1;
        cinfo.comp_info[0].h_samp_factor = iSampling;
        cinfo.comp_info[0].v_samp_factor = iSampling;
        cinfo.comp_info[1].h_samp_factor = cinfo.comp_info[1].v_samp_factor = 1;
        cinfo.comp_info[2].h_samp_factor = cinfo.comp_info[2].v_samp_factor = 1;
    }
    if (rkSpec.bProgressive)
    {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    Bytes kRow(uiWidth * static_cast<Qe_UInt>(rkSpec.iComponents));
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const Qe_UInt y = cinfo.next_scanline;
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            // MakeJpeg passes x / 16 and y / 16, so each block is a flat 16 x 16 square.
            const Rgba c = JpegBlockColor(x / 16, y / 16, rkSpec.iComponents);
            Qe_UByte* pubPixel = &kRow[x * rkSpec.iComponents];
            pubPixel[0] = c.r;
            if (rkSpec.iComponents >= 3)
            {
                pubPixel[1] = c.g;
                pubPixel[2] = c.b;
            }
            if (rkSpec.iComponents == 4)
            {
                // The fourth CMYK channel is a constant 10 in every pixel.
                pubPixel[3] = 10;
            }
        }
        JSAMPROW pRow = kRow.data();
        // jpeg_write_scanlines advances next_scanline, which ends the loop, and the single row
        // buffer is reused for every line.
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes kOut(pubBuffer, pubBuffer + ulSize);
    jpeg_destroy_compress(&cinfo);
    free(pubBuffer);
    return kOut;
}

namespace
{
Qe_UInt BmpIndex(const BmpSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    // Used only for 8-bit images, and needs a non-zero palette size.
    return (x + y * uiWidth) % rkSpec.uiPaletteSize;
}

Qe_UInt Expand5(Qe_UInt c5)
{
    // Repeats the top bits of a 5-bit value in the low bits: 31 becomes 255 and 16 becomes 132.
    return (c5 << 3) | (c5 >> 2);
}
} // namespace

Qe_UInt BmpExpected(const BmpSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    if (rkSpec.uiBits == 8)
    {
        const Rgba c = PaletteColor(BmpIndex(rkSpec, x, y, uiWidth));
        return ARGB(255, c.r, c.g, c.b);
    }
    const Rgba c = Pattern(x, y);
    if (rkSpec.uiBits == 16)
    {
        // The writer keeps 5 bits per channel, so red 20 is stored as 2 and read back as 16.
        return ARGB(255, Expand5(c.r >> 3), Expand5(c.g >> 3), Expand5(c.b >> 3));
    }
    return ARGB(255, c.r, c.g, c.b);
}

Bytes MakeBmp(const BmpSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    const Qe_UInt uiPalette = rkSpec.uiBits == 8 ? rkSpec.uiPaletteSize : 0;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits need 15 bytes and take 16, and
    // at 8 bits need 5 and take 8.
    const Qe_UInt uiRowBytes = (uiWidth * rkSpec.uiBits / 8 + 3) & ~3u;
    // With a 40-byte information header and no palette, pixels start at 14 + 40 = 54.
    const Qe_UInt uiOffBits = 14 + rkSpec.uiInfoSize + uiPalette * 4;
    const Qe_UInt uiFileSize = uiOffBits + uiRowBytes * uiHeight;
    Bytes kOut;
    kOut.push_back('B');
    kOut.push_back('M');
    PutLE32(kOut, uiFileSize);
    PutLE32(kOut, 0);
    PutLE32(kOut, uiOffBits);
    PutLE32(kOut, rkSpec.uiInfoSize);
    PutLE32(kOut, uiWidth);
    PutLE32(kOut, rkSpec.bTopDown ? static_cast<Qe_UInt>(-static_cast<Qe_Int>(uiHeight)) : uiHeight);
    PutLE16(kOut, 1);
    PutLE16(kOut, rkSpec.uiBits);
    PutLE32(kOut, 0); // no compression
    PutLE32(kOut, uiRowBytes * uiHeight);
    PutLE32(kOut, 2835);
    PutLE32(kOut, 2835);
    PutLE32(kOut, uiPalette);
    PutLE32(kOut, 0);
    // Extends the information header with zeros up to uiInfoSize, so the palette and pixels start
    // where the offset field points.
    kOut.resize(14 + rkSpec.uiInfoSize, 0);
    for (Qe_UInt i = 0; i < uiPalette; ++i)
    {
        const Rgba c = PaletteColor(i);
        kOut.push_back(c.b);
        kOut.push_back(c.g);
        kOut.push_back(c.r);
        kOut.push_back(0);
    }
    for (Qe_UInt n = 0; n < uiHeight; ++n)
    {
        // Rows are stored bottom first unless bTopDown, which the header records as a negative
        // height.
        const Qe_UInt y = rkSpec.bTopDown ? n : uiHeight - 1 - n;
        const size_t uiRowStart = kOut.size();
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            const Rgba c = Pattern(x, y);
            switch (rkSpec.uiBits)
            {
                case 8:
                    kOut.push_back(static_cast<Qe_UByte>(BmpIndex(rkSpec, x, y, uiWidth)));
                    break;
                case 16:
                    // Bit 15 is set: the decoder must ignore it.
                    PutLE16(kOut, 0x8000 | ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
                    break;
                default:
                    kOut.push_back(c.b);
                    kOut.push_back(c.g);
                    kOut.push_back(c.r);
                    if (rkSpec.uiBits == 32)
                    {
                        kOut.push_back(0x5A); // not alpha: ignored
                    }
                    break;
            }
        }
        // Pads each row to uiRowBytes with non-zero 0xEE bytes.
        kOut.resize(uiRowStart + uiRowBytes, 0xEE);
    }
    return kOut;
}

namespace
{
// Every colour-mapped file stores exactly 16 map entries.
const Qe_UInt cuiTgaMapLength = 16;

Qe_UInt TgaIndex(const TgaSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    // The stored index includes usMapFirst. With usMapFirst 0, pixel number 17 uses entry 1.
    return rkSpec.usMapFirst + (x + y * uiWidth) % cuiTgaMapLength;
}
} // namespace

Qe_UInt TgaExpected(const TgaSpec& rkSpec, Qe_UInt x, Qe_UInt y, Qe_UInt uiWidth)
{
    // Map entries of 15 or 16 bits keep only 5 bits per channel, as MakeTga writes them. Every
    // expected value is opaque, including 32-bit files whose fourth byte is 0x5A.
    if (rkSpec.ubDepth == 8 && rkSpec.ubImageType == 1)
    {
        const Rgba c = PaletteColor(TgaIndex(rkSpec, x, y, uiWidth));
        if (rkSpec.ubEntryBits <= 16)
        {
            return ARGB(255, Expand5(c.r >> 3), Expand5(c.g >> 3), Expand5(c.b >> 3));
        }
        return ARGB(255, c.r, c.g, c.b);
    }
    const Rgba c = Pattern(x, y);
    if (rkSpec.ubDepth == 8)
    {
        return ARGB(255, c.r, c.r, c.r);
    }
    return ARGB(255, c.r, c.g, c.b);
}

// Writes the 18-byte header, then the ID bytes, the colour map and the pixels, in that order.
// Width and height are 16-bit fields, so larger values are cut to 16 bits. The descriptor records
// 8 attribute bits for 32-bit images and leaves the origin bit clear, so rows are written bottom
// first.
Bytes MakeTga(const TgaSpec& rkSpec, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    const bool bMapped = rkSpec.ubImageType == 1;
    Bytes kOut;
    kOut.push_back(rkSpec.ubIdLength);
    kOut.push_back(bMapped ? 1 : 0);
    kOut.push_back(rkSpec.ubImageType);
    PutLE16(kOut, bMapped ? rkSpec.usMapFirst : 0);
    PutLE16(kOut, bMapped ? cuiTgaMapLength : 0);
    kOut.push_back(bMapped ? rkSpec.ubEntryBits : 0);
    PutLE16(kOut, 0);
    PutLE16(kOut, 0);
    PutLE16(kOut, uiWidth);
    PutLE16(kOut, uiHeight);
    kOut.push_back(rkSpec.ubDepth);
    kOut.push_back(rkSpec.ubDepth == 32 ? 8 : 0);
    for (Qe_UInt i = 0; i < rkSpec.ubIdLength; ++i)
    {
        kOut.push_back(static_cast<Qe_UByte>('a' + i));
    }
    if (bMapped)
    {
        for (Qe_UInt k = 0; k < cuiTgaMapLength; ++k)
        {
            const Rgba c = PaletteColor(rkSpec.usMapFirst + k);
            if (rkSpec.ubEntryBits <= 16)
            {
                // Entries of up to 16 bits are packed 5-5-5 into a little-endian 16-bit word;
                // larger entries are stored as B, G, R, plus 0x33 at 32 bits.
                PutLE16(kOut, ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
            }
            else
            {
                kOut.push_back(c.b);
                kOut.push_back(c.g);
                kOut.push_back(c.r);
                if (rkSpec.ubEntryBits == 32)
                {
                    kOut.push_back(0x33);
                }
            }
        }
    }
    for (Qe_UInt n = 0; n < uiHeight; ++n)
    {
        const Qe_UInt y = uiHeight - 1 - n;
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            const Rgba c = Pattern(x, y);
            if (rkSpec.ubDepth == 8)
            {
                kOut.push_back(static_cast<Qe_UByte>(bMapped ? TgaIndex(rkSpec, x, y, uiWidth) : c.r));
                continue;
            }
            kOut.push_back(c.b);
            kOut.push_back(c.g);
            kOut.push_back(c.r);
            if (rkSpec.ubDepth == 32)
            {
                kOut.push_back(0x5A);
            }
        }
    }
    return kOut;
}

// Writes the 20-byte header, then appends the pixel bytes unchecked, so the caller decides whether
// the data is short.
Bytes MakeRaw(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt eColorType, Qe_UInt eAlphaType,
              const Bytes& rkPixels)
{
    Bytes kOut = {'R', 'A', 'W', ' '};
    PutLE32(kOut, uiWidth);
    PutLE32(kOut, uiHeight);
    PutLE32(kOut, eColorType);
    PutLE32(kOut, eAlphaType);
    kOut.insert(kOut.end(), rkPixels.begin(), rkPixels.end());
    return kOut;
}

// A 16-byte header, then the given pixel bytes unchecked. The last header field is 1 when the
// image has alpha.
Bytes MakeZem(Qe_UInt uiWidth, Qe_UInt uiHeight, bool bHasAlpha, const Bytes& rkPixels)
{
    Bytes kOut = {'Z', 'E', 'M', '!'};
    PutLE32(kOut, uiWidth);
    PutLE32(kOut, uiHeight);
    PutLE32(kOut, 0xDEADBEEF); // byte count: not used
    PutLE32(kOut, bHasAlpha ? 1 : 0);
    kOut.insert(kOut.end(), rkPixels.begin(), rkPixels.end());
    return kOut;
}

// The header occupies bytes 0 to 35: unit size at byte 8, channel widths at 12 to 15, width at 16,
// height at 20, palette count at 24. The token-stream offset sits at 36, the palette entry at 40,
// and tokens start at 44. Units are 2 bytes little-endian only when ubRLEBits is 16, and 1 byte
// otherwise.
Bytes MakeRle(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UByte ubRLEBits)
{
    Bytes kOut = {'V', 'r', 'e', 'l', '_', 'R', 'L', 'E'};
    kOut.push_back(ubRLEBits);
    kOut.resize(12, 0);
    kOut.push_back(8); // A, R, G, B channel widths
    kOut.push_back(8);
    kOut.push_back(8);
    kOut.push_back(8);
    PutLE32(kOut, uiWidth);
    PutLE32(kOut, uiHeight);
    PutLE32(kOut, 1); // palette entries
    kOut.resize(36, 0);
    PutLE32(kOut, 44);         // the token stream follows the palette
    PutLE32(kOut, 0xFF112233); // palette entry 0
    // Every pixel in colour 0, in runs as long as the unit allows (an image too large to be accepted gets
    // no runs), then the end token.
    const Qe_UInt uiUnitBytes = ubRLEBits == 16 ? 2 : 1;
    const Qe_UInt uiMaxRun = uiUnitBytes == 2 ? 0xFFFF : 0xFF;
    const auto putUnit = [&kOut, uiUnitBytes](Qe_UInt uiUnit)
    {
        kOut.push_back(static_cast<Qe_UByte>(uiUnit));
        if (uiUnitBytes == 2)
        {
            kOut.push_back(static_cast<Qe_UByte>(uiUnit >> 8));
        }
    };
    // Computed in 64 bits so that width times height cannot wrap: 4 x 0x7FFFFFFF exceeds 32 bits.
    const Qe_UInt64 uiPixels = static_cast<Qe_UInt64>(uiWidth) * uiHeight;
    for (Qe_UInt64 uiLeft = uiPixels <= 0x100000 ? uiPixels : 0; uiLeft > 0;)
    {
        // Each token is a run length followed by colour 0. A 4 x 4 image with 8-bit units gives
        // the tokens (16, 0), then the end token (0, 0).
        const Qe_UInt uiRun = static_cast<Qe_UInt>(uiLeft < uiMaxRun ? uiLeft : uiMaxRun);
        putUnit(uiRun);
        putUnit(0);
        uiLeft -= uiRun;
    }
    putUnit(0);
    putUnit(0);
    return kOut;
}

// The copy lives in 32-bit words, so it is 4-byte aligned and holds at least one word even when
// empty; the copy is skipped when there are no bytes. m_auiStorage is declared before m_pkFile, so
// the file object is destroyed before the bytes it reads.
MemFile::MemFile(const Bytes& rkBytes, bool bConstant)
    : m_auiStorage(rkBytes.size() / 4 + 1), m_pubData(reinterpret_cast<Qe_UByte*>(m_auiStorage.data()))
{
    if (!rkBytes.empty())
    {
        std::memcpy(m_pubData, rkBytes.data(), rkBytes.size());
    }
    const Qe_UInt uiSize = static_cast<Qe_UInt>(rkBytes.size());
    if (bConstant)
    {
        m_pkFile.reset(new Qe_ROMFile(m_pubData, uiSize, FS_READACCESS));
    }
    else
    {
        m_pkFile.reset(new Qe_MemoryFile(m_pubData, uiSize, FS_READACCESS));
    }
}

void VupoFixture::SetUp()
{
    // Recorded before the renderer starts, so that every allocation made during the test counts in
    // TearDown's comparison.
    m_uiMemoryBefore = Qe_GetUsedMemory();
    m_pkVrel = Vrel::Init();
    ASSERT_NE(nullptr, m_pkVrel);
    // gtest still runs TearDown when an assertion here stops SetUp, which is why TearDown checks
    // the screen for null.
    m_pkScreen = m_pkVrel->CreateScreen(0, Vrel::BM_RGB565, 16, 16, 1, 0);
    ASSERT_NE(nullptr, m_pkScreen);
    Vupo::Init();
}

void VupoFixture::TearDown()
{
    // Shuts down in the reverse order of SetUp, and compares memory only after everything is
    // released, so the check covers the whole test.
    Vupo::Exit();
    if (m_pkScreen != nullptr)
    {
        m_pkScreen->Release();
    }
    Vrel::Exit();
    EXPECT_EQ(m_uiMemoryBefore, Qe_GetUsedMemory()) << "tracked memory leaked";
}

Vrel_Bitmap* VupoFixture::MakeBitmap(Qe_UInt eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    // The bitmap comes from the fixture's screen; the caller must release it before TearDown, or
    // the memory check fails.
    return m_pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
}
} // namespace vupotest
