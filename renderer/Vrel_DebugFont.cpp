#include "renderer/Vrel_DebugFont.h"

#include "base/Qe_Platform.h"
#include "renderer/Vrel_BitmapA1.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapARGB4444.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB555.h"
#include "renderer/Vrel_BitmapRGB565.h"
#include "renderer/Vrel_PixelAccess.h"

namespace
{
const Qe_UInt cuiGlyphHeight = 8;
const Qe_UInt cuiBitstreamBytes = 583;
// One byte per glyph pixel; one byte more than the glyphs use.
const size_t cuiExpandedBytes = cuiBitstreamBytes * 8 + 1;

// Pairs (character code, width in pixels), terminated by code 0: the codes 0x21 to 0x7E, then ae, oe, ue,
// Ae, Oe, Ue in Latin-1. The widths include the blank column at a glyph's right.
constexpr Qe_UByte s_aubCharTable[] = {
    0x21, 2, 0x22, 5, 0x23, 7, 0x24, 7, 0x25, 8, 0x26, 7, 0x27, 2, 0x28, 4, 0x29, 4, 0x2A, 8,  0x2B, 6,
    0x2C, 3, 0x2D, 4, 0x2E, 2, 0x2F, 8, 0x30, 7, 0x31, 4, 0x32, 7, 0x33, 7, 0x34, 7, 0x35, 7,  0x36, 7,
    0x37, 6, 0x38, 7, 0x39, 7, 0x3A, 2, 0x3B, 3, 0x3C, 4, 0x3D, 4, 0x3E, 4, 0x3F, 6, 0x40, 7,  0x41, 7,
    0x42, 7, 0x43, 6, 0x44, 7, 0x45, 7, 0x46, 7, 0x47, 7, 0x48, 7, 0x49, 2, 0x4A, 4, 0x4B, 7,  0x4C, 5,
    0x4D, 9, 0x4E, 7, 0x4F, 7, 0x50, 7, 0x51, 7, 0x52, 7, 0x53, 7, 0x54, 6, 0x55, 7, 0x56, 7,  0x57, 11,
    0x58, 8, 0x59, 7, 0x5A, 7, 0x5B, 4, 0x5C, 8, 0x5D, 4, 0x5E, 6, 0x5F, 5, 0x60, 2, 0x61, 6,  0x62, 6,
    0x63, 5, 0x64, 6, 0x65, 6, 0x66, 5, 0x67, 6, 0x68, 6, 0x69, 2, 0x6A, 3, 0x6B, 6, 0x6C, 2,  0x6D, 8,
    0x6E, 6, 0x6F, 6, 0x70, 6, 0x71, 6, 0x72, 5, 0x73, 6, 0x74, 5, 0x75, 6, 0x76, 7, 0x77, 10, 0x78, 7,
    0x79, 6, 0x7A, 6, 0x7B, 4, 0x7C, 2, 0x7D, 4, 0x7E, 6, 0xE4, 6, 0xF6, 6, 0xFC, 6, 0xC4, 7,  0xD6, 7,
    0xDC, 7, 0x00};

// The glyphs in the order of the character table: eight rows, top row first, '#' for an ink pixel.
// Capitals and digits stand seven pixels high on the baseline in row 6, lower case five; descenders use
// row 7.
struct GlyphArt
{
    Qe_UByte ubCode;
    const char* apcRows[cuiGlyphHeight];
};

constexpr GlyphArt s_akGlyphArt[] = {
    {0x21, {"#.", "#.", "#.", "#.", "#.", "..", "#.", ".."}},
    {0x22, {"#.#..", "#.#..", ".....", ".....", ".....", ".....", ".....", "....."}},
    {0x23, {".#..#..", ".#..#..", "######.", ".#..#..", "######.", ".#..#..", ".#..#..", "......."}},
    {0x24, {"..#....", ".#####.", "#.#....", ".####..", "..#..#.", "#####..", "..#....", "......."}},
    {0x25, {"##....#.", "##...#..", "....#...", "...#....", "..#.....", ".#...##.", "#....##.", "........"}},
    {0x26, {".##....", "#..#...", "#.#....", ".#.....", "#.#.#..", "#..#...", ".##.#..", "......."}},
    {0x27, {"#.", "#.", "..", "..", "..", "..", "..", ".."}},
    {0x28, {"..#.", ".#..", "#...", "#...", "#...", ".#..", "..#.", "...."}},
    {0x29, {"#...", ".#..", "..#.", "..#.", "..#.", ".#..", "#...", "...."}},
    {0x2A, {"........", "#..#..#.", ".#.#.#..", "..###...", ".#.#.#..", "#..#..#.", "........", "........"}},
    {0x2B, {"......", "......", "..#...", "..#...", "#####.", "..#...", "..#...", "......"}},
    {0x2C, {"...", "...", "...", "...", "...", ".#.", ".#.", "#.."}},
    {0x2D, {"....", "....", "....", "###.", "....", "....", "....", "...."}},
    {0x2E, {"..", "..", "..", "..", "..", "..", "#.", ".."}},
    {0x2F, {"......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......", "........"}},
    {0x30, {".####..", "#....#.", "#...##.", "#.##.#.", "##...#.", "#....#.", ".####..", "......."}},
    {0x31, {".#..", "##..", ".#..", ".#..", ".#..", ".#..", "###.", "...."}},
    {0x32, {".####..", "#....#.", ".....#.", "...##..", ".##....", "#......", "######.", "......."}},
    {0x33, {".####..", "#....#.", ".....#.", "..###..", ".....#.", "#....#.", ".####..", "......."}},
    {0x34, {"...##..", "..#.#..", ".#..#..", "#...#..", "######.", "....#..", "....#..", "......."}},
    {0x35, {"######.", "#......", "#####..", ".....#.", ".....#.", "#....#.", ".####..", "......."}},
    {0x36, {"..###..", ".#.....", "#......", "#####..", "#....#.", "#....#.", ".####..", "......."}},
    {0x37, {"#####.", "....#.", "...#..", "..#...", ".#....", ".#....", ".#....", "......"}},
    {0x38, {".####..", "#....#.", "#....#.", ".####..", "#....#.", "#....#.", ".####..", "......."}},
    {0x39, {".####..", "#....#.", "#....#.", ".#####.", ".....#.", "....#..", ".###...", "......."}},
    {0x3A, {"..", "..", "#.", "..", "..", "#.", "..", ".."}},
    {0x3B, {"...", "...", ".#.", "...", "...", ".#.", ".#.", "#.."}},
    {0x3C, {"....", "..#.", ".#..", "#...", ".#..", "..#.", "....", "...."}},
    {0x3D, {"....", "....", "###.", "....", "###.", "....", "....", "...."}},
    {0x3E, {"....", "#...", ".#..", "..#.", ".#..", "#...", "....", "...."}},
    {0x3F, {".###..", "#...#.", "....#.", "..##..", "..#...", "......", "..#...", "......"}},
    {0x40, {".####..", "#....#.", "#.##.#.", "#.#.##.", "#.####.", "#......", ".####..", "......."}},
    {0x41, {"..##...", ".#..#..", "#....#.", "#....#.", "######.", "#....#.", "#....#.", "......."}},
    {0x42, {"#####..", "#....#.", "#....#.", "#####..", "#....#.", "#....#.", "#####..", "......."}},
    {0x43, {".####.", "#.....", "#.....", "#.....", "#.....", "#.....", ".####.", "......"}},
    {0x44, {"####...", "#...#..", "#....#.", "#....#.", "#....#.", "#...#..", "####...", "......."}},
    {0x45, {"######.", "#......", "#......", "#####..", "#......", "#......", "######.", "......."}},
    {0x46, {"######.", "#......", "#......", "#####..", "#......", "#......", "#......", "......."}},
    {0x47, {".####..", "#....#.", "#......", "#..###.", "#....#.", "#....#.", ".####..", "......."}},
    {0x48, {"#....#.", "#....#.", "#....#.", "######.", "#....#.", "#....#.", "#....#.", "......."}},
    {0x49, {"#.", "#.", "#.", "#.", "#.", "#.", "#.", ".."}},
    {0x4A, {"..#.", "..#.", "..#.", "..#.", "..#.", "..#.", "##..", "...."}},
    {0x4B, {"#...#..", "#..#...", "#.#....", "##.....", "#.#....", "#..#...", "#...#..", "......."}},
    {0x4C, {"#....", "#....", "#....", "#....", "#....", "#....", "####.", "....."}},
    {0x4D,
     {"#.....#..", "##...##..", "#.#.#.#..", "#..#..#..", "#.....#..", "#.....#..", "#.....#..",
      "........."}},
    {0x4E, {"#....#.", "##...#.", "#.#..#.", "#..#.#.", "#...##.", "#....#.", "#....#.", "......."}},
    {0x4F, {".####..", "#....#.", "#....#.", "#....#.", "#....#.", "#....#.", ".####..", "......."}},
    {0x50, {"#####..", "#....#.", "#....#.", "#####..", "#......", "#......", "#......", "......."}},
    {0x51, {".####..", "#....#.", "#....#.", "#....#.", "#..#.#.", "#...#..", ".###.#.", "......."}},
    {0x52, {"#####..", "#....#.", "#....#.", "#####..", "#..#...", "#...#..", "#....#.", "......."}},
    {0x53, {".####..", "#....#.", "#......", ".####..", ".....#.", "#....#.", ".####..", "......."}},
    {0x54, {"#####.", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "......"}},
    {0x55, {"#....#.", "#....#.", "#....#.", "#....#.", "#....#.", "#....#.", ".####..", "......."}},
    {0x56, {"#....#.", "#....#.", "#....#.", "#....#.", ".#..#..", ".#..#..", "..##...", "......."}},
    {0x57,
     {"#...#...#..", "#...#...#..", "#...#...#..", "#...#...#..", "#...#...#..", ".#.#.#.#...", "..#...#....",
      "..........."}},
    {0x58, {"#.....#.", ".#...#..", "..#.#...", "...#....", "..#.#...", ".#...#..", "#.....#.", "........"}},
    {0x59, {"#...#..", "#...#..", ".#.#...", "..#....", "..#....", "..#....", "..#....", "......."}},
    {0x5A, {"######.", ".....#.", "....#..", "..##...", ".#.....", "#......", "######.", "......."}},
    {0x5B, {"###.", "#...", "#...", "#...", "#...", "#...", "###.", "...."}},
    {0x5C, {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", "........"}},
    {0x5D, {"###.", "..#.", "..#.", "..#.", "..#.", "..#.", "###.", "...."}},
    {0x5E, {"..#...", ".#.#..", "#...#.", "......", "......", "......", "......", "......"}},
    {0x5F, {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {0x60, {"#.", ".#", "..", "..", "..", "..", "..", ".."}},
    {0x61, {"......", "......", ".###..", "....#.", ".####.", "#...#.", ".####.", "......"}},
    {0x62, {"#.....", "#.....", "####..", "#...#.", "#...#.", "#...#.", "####..", "......"}},
    {0x63, {".....", ".....", ".###.", "#....", "#....", "#....", ".###.", "....."}},
    {0x64, {"....#.", "....#.", ".####.", "#...#.", "#...#.", "#...#.", ".####.", "......"}},
    {0x65, {"......", "......", ".###..", "#...#.", "#####.", "#.....", ".###..", "......"}},
    {0x66, {"..##.", ".#...", "####.", ".#...", ".#...", ".#...", ".#...", "....."}},
    {0x67, {"......", "......", ".####.", "#...#.", "#...#.", ".####.", "....#.", ".###.."}},
    {0x68, {"#.....", "#.....", "####..", "#...#.", "#...#.", "#...#.", "#...#.", "......"}},
    {0x69, {"#.", "..", "#.", "#.", "#.", "#.", "#.", ".."}},
    {0x6A, {".#.", "...", ".#.", ".#.", ".#.", ".#.", ".#.", "#.."}},
    {0x6B, {"#.....", "#.....", "#..#..", "#.#...", "##....", "#.#...", "#..#..", "......"}},
    {0x6C, {"#.", "#.", "#.", "#.", "#.", "#.", "#.", ".."}},
    {0x6D, {"........", "........", "###.##..", "#..#..#.", "#..#..#.", "#..#..#.", "#..#..#.", "........"}},
    {0x6E, {"......", "......", "####..", "#...#.", "#...#.", "#...#.", "#...#.", "......"}},
    {0x6F, {"......", "......", ".###..", "#...#.", "#...#.", "#...#.", ".###..", "......"}},
    {0x70, {"......", "......", "####..", "#...#.", "#...#.", "####..", "#.....", "#....."}},
    {0x71, {"......", "......", ".####.", "#...#.", "#...#.", ".####.", "....#.", "....#."}},
    {0x72, {".....", ".....", "#.##.", "##...", "#....", "#....", "#....", "....."}},
    {0x73, {"......", "......", ".####.", "#.....", ".###..", "....#.", "####..", "......"}},
    {0x74, {".#...", ".#...", "####.", ".#...", ".#...", ".#...", "..##.", "....."}},
    {0x75, {"......", "......", "#...#.", "#...#.", "#...#.", "#...#.", ".####.", "......"}},
    {0x76, {".......", ".......", "#...#..", "#...#..", "#...#..", ".#.#...", "..#....", "......."}},
    {0x77,
     {"..........", "..........", "#...#...#.", "#...#...#.", "#...#...#.", ".#.#.#.#..", "..#...#...",
      ".........."}},
    {0x78, {".......", ".......", "#...#..", ".#.#...", "..#....", ".#.#...", "#...#..", "......."}},
    {0x79, {"......", "......", "#...#.", "#...#.", "#...#.", ".####.", "....#.", ".###.."}},
    {0x7A, {"......", "......", "#####.", "...#..", "..#...", ".#....", "#####.", "......"}},
    {0x7B, {"..#.", ".#..", ".#..", "#...", ".#..", ".#..", "..#.", "...."}},
    {0x7C, {"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#."}},
    {0x7D, {"#...", ".#..", ".#..", "..#.", ".#..", ".#..", "#...", "...."}},
    {0x7E, {"......", "......", "......", ".##.#.", "#..#..", "......", "......", "......"}},
    {0xE4, {".#.#..", "......", ".###..", "....#.", ".####.", "#...#.", ".####.", "......"}},
    {0xF6, {".#.#..", "......", ".###..", "#...#.", "#...#.", "#...#.", ".###..", "......"}},
    {0xFC, {".#.#..", "......", "#...#.", "#...#.", "#...#.", "#...#.", ".####.", "......"}},
    {0xC4, {".#..#..", ".......", ".####..", "#....#.", "######.", "#....#.", "#....#.", "......."}},
    {0xD6, {".#..#..", ".......", ".####..", "#....#.", "#....#.", "#....#.", ".####..", "......."}},
    {0xDC, {".#..#..", ".......", "#....#.", "#....#.", "#....#.", "#....#.", ".####..", "......."}},
};

constexpr Qe_UInt cuiGlyphCount = sizeof(s_akGlyphArt) / sizeof(s_akGlyphArt[0]);

constexpr Qe_UInt RowLength(const char* pcRow)
{
    Qe_UInt uiLength = 0;
    while (pcRow[uiLength] != 0)
    {
        ++uiLength;
    }
    return uiLength;
}

// Every glyph drawn in the table's order with the table's width, and the widths adding up to the stream.
constexpr bool ArtMatchesTable()
{
    Qe_UInt uiWidths = 0;
    for (Qe_UInt g = 0; g < cuiGlyphCount; ++g)
    {
        const Qe_UByte ubWidth = s_aubCharTable[2 * g + 1];
        if (s_aubCharTable[2 * g] != s_akGlyphArt[g].ubCode)
        {
            return false;
        }
        for (Qe_UInt r = 0; r < cuiGlyphHeight; ++r)
        {
            if (RowLength(s_akGlyphArt[g].apcRows[r]) != ubWidth)
            {
                return false;
            }
        }
        uiWidths += ubWidth;
    }
    return s_aubCharTable[2 * cuiGlyphCount] == 0 && uiWidths == cuiBitstreamBytes;
}
static_assert(ArtMatchesTable(), "glyph art and character table disagree");

// The glyph bitstream: glyph after glyph, row after row, most significant bit first.
struct Bitstream
{
    Qe_UByte aubBits[cuiBitstreamBytes];
};

constexpr Bitstream PackGlyphs()
{
    Bitstream kStream{};
    Qe_UInt uiBit = 0;
    for (Qe_UInt g = 0; g < cuiGlyphCount; ++g)
    {
        for (Qe_UInt r = 0; r < cuiGlyphHeight; ++r)
        {
            for (const char* pc = s_akGlyphArt[g].apcRows[r]; *pc != 0; ++pc, ++uiBit)
            {
                if (*pc == '#')
                {
                    kStream.aubBits[uiBit >> 3] =
                        static_cast<Qe_UByte>(kStream.aubBits[uiBit >> 3] | (0x80u >> (uiBit & 7)));
                }
            }
        }
    }
    return kStream;
}

constexpr Bitstream s_kGlyphBits = PackGlyphs();

struct CharEntry
{
    Qe_UByte ubWidth; // 0: no glyph
    Qe_UInt uiOffset; // first pixel in the expanded buffer
};

Qe_UByte* gs_pubDebugFontGfx = nullptr;
CharEntry* gs_pkDebugFontData = nullptr;
} // namespace

void DebugFont_Init()
{
    DebugFont_Shutdown();
    gs_pubDebugFontGfx = static_cast<Qe_UByte*>(Qe_Malloc(cuiExpandedBytes));
    gs_pkDebugFontData = static_cast<CharEntry*>(Qe_Malloc(256 * sizeof(CharEntry)));
    if (gs_pubDebugFontGfx == nullptr || gs_pkDebugFontData == nullptr)
    {
        DebugFont_Shutdown();
        return;
    }
    for (Qe_UInt uiBit = 0; uiBit < cuiBitstreamBytes * 8; ++uiBit)
    {
        const bool bInk = (s_kGlyphBits.aubBits[uiBit >> 3] & (0x80u >> (uiBit & 7))) != 0;
        gs_pubDebugFontGfx[uiBit] = bInk ? 0xFF : 0x00;
    }
    gs_pubDebugFontGfx[cuiExpandedBytes - 1] = 0;
    for (Qe_UInt c = 0; c < 256; ++c)
    {
        gs_pkDebugFontData[c].ubWidth = 0;
        gs_pkDebugFontData[c].uiOffset = 0;
    }
    Qe_UInt uiOffset = 0;
    for (const Qe_UByte* pubEntry = s_aubCharTable; pubEntry[0] != 0; pubEntry += 2)
    {
        gs_pkDebugFontData[pubEntry[0]].ubWidth = pubEntry[1];
        gs_pkDebugFontData[pubEntry[0]].uiOffset = uiOffset;
        uiOffset += pubEntry[1] * cuiGlyphHeight;
    }
}

void DebugFont_Shutdown()
{
    Qe_Free(gs_pubDebugFontGfx);
    Qe_Free(gs_pkDebugFontData);
    gs_pubDebugFontGfx = nullptr;
    gs_pkDebugFontData = nullptr;
}

Qe_UInt DebugFont_GetHeight()
{
    return cuiGlyphHeight;
}

bool DebugFont_GetChar(Qe_UByte ubChar, const Qe_UByte** ppData, Qe_Int& riWidth, Qe_Int& riHeight)
{
    if (gs_pubDebugFontGfx == nullptr || gs_pkDebugFontData == nullptr || ppData == nullptr)
    {
        return false;
    }
    const CharEntry& kEntry = gs_pkDebugFontData[ubChar];
    riWidth = kEntry.ubWidth;
    riHeight = static_cast<Qe_Int>(cuiGlyphHeight);
    if (kEntry.ubWidth == 0)
    {
        *ppData = nullptr;
        return false;
    }
    *ppData = gs_pubDebugFontGfx + kEntry.uiOffset;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The glyph routine of every drawable pixel format (A5_2 keeps the base body: no glyphs).
// ---------------------------------------------------------------------------------------------------------
int Vrel_BitmapARGB32::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelARGB32_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapRGB32::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelRGB32_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapARGB4444::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelARGB4444_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapRGB565::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelRGB565_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapRGB555::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelRGB555_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapA8::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(this, ubChar, uiX, uiY, kColor);
}

int Vrel_BitmapA1::DebugFontChar(Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY, Vrel_Color kColor)
{
    return Vrel_DebugFontDrawChar<Vrel_PixelA1_Access>(this, ubChar, uiX, uiY, kColor);
}

// ---------------------------------------------------------------------------------------------------------
// Text walk of the bitmap base.
// ---------------------------------------------------------------------------------------------------------
namespace
{
const Qe_UInt cuiTabWidth = 64;
const Qe_UInt cuiSpaceAdvance = 4;
const Qe_UInt cuiLineAdvance = 8 + 2;
} // namespace

void Vrel_Bitmap::DebugText(const char* acText, Qe_UInt uiX, Qe_UInt uiY, Qe_UInt uiColor)
{
    if (acText == nullptr)
    {
        return;
    }
    const Vrel_Color kColor =
        ColorFromRGB(static_cast<Qe_UByte>(uiColor >> 16), static_cast<Qe_UByte>(uiColor >> 8),
                     static_cast<Qe_UByte>(uiColor));
    Qe_UInt x = uiX;
    Qe_UInt y = uiY;
    for (const char* pc = acText; *pc != 0; ++pc)
    {
        const Qe_UByte ubCode = static_cast<Qe_UByte>(*pc);
        switch (ubCode)
        {
            case 0x09:
                x = (x & ~(cuiTabWidth - 1)) + cuiTabWidth;
                break;
            case 0x0A:
                x = uiX;
                y += cuiLineAdvance;
                break;
            case 0x0D:
                break;
            case 0x20:
                x += cuiSpaceAdvance;
                break;
            default:
                // A code without a glyph still advances one pixel.
                x += static_cast<Qe_UInt>(DebugFontChar(ubCode, x, y, kColor)) + 1;
                break;
        }
    }
}

void Vrel_Bitmap::DebugTextMeasure(const char* acText, Qe_UInt uiX, Qe_UInt, Qe_UInt& ruiWidth,
                                   Qe_UInt& ruiHeight)
{
    ruiWidth = 0;
    ruiHeight = DebugFont_GetHeight() + 1;
    if (acText == nullptr)
    {
        return;
    }
    Qe_UInt x = uiX;
    const auto TakeLineWidth = [&]()
    {
        const Qe_Int iLine = static_cast<Qe_Int>(x - uiX);
        if (iLine > static_cast<Qe_Int>(ruiWidth))
        {
            ruiWidth = static_cast<Qe_UInt>(iLine);
        }
    };
    for (const char* pc = acText; *pc != 0; ++pc)
    {
        const Qe_UByte ubCode = static_cast<Qe_UByte>(*pc);
        switch (ubCode)
        {
            case 0x09:
                x = (x & ~(cuiTabWidth - 1)) + cuiTabWidth;
                break;
            case 0x0A:
                TakeLineWidth();
                x = uiX;
                ruiHeight += cuiLineAdvance;
                break;
            case 0x0D:
                break;
            case 0x20:
                x += cuiSpaceAdvance;
                break;
            default:
            {
                const Qe_UByte* pubGlyph = nullptr;
                Qe_Int iWidth = 0;
                Qe_Int iHeight = 0;
                if (DebugFont_GetChar(ubCode, &pubGlyph, iWidth, iHeight))
                {
                    x += static_cast<Qe_UInt>(iWidth) + 1;
                }
                break;
            }
        }
    }
    TakeLineWidth();
}
