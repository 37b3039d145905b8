// A tiny built-in bitmap font for diagnostic text on any bitmap, without the font wrapper: eight pixels
// high, proportional widths, the printable ASCII characters and the six German umlauts (Latin-1). The
// glyph table is expanded into pixel bytes by DebugFont_Init and freed by DebugFont_Shutdown; without
// initialisation no glyph exists and the text functions only advance their position.
//
// The buffers are process-wide; drawing thread only.
#ifndef VREL_DEBUGFONT_H
#define VREL_DEBUGFONT_H

#include "base/Qe_Types.h"
#include "renderer/Vrel_Bitmap.h"

// Expands the glyphs (one byte per pixel, 0xFF ink, 0x00 background). Calling it again re-expands.
void DebugFont_Init();
// Frees the expanded glyphs; safe when not initialised.
void DebugFont_Shutdown();
Qe_UInt DebugFont_GetHeight();
// The expanded pixels of a glyph (width x 8 bytes, row by row), its width and the height 8. False with the
// outputs untouched when the font is not initialised or ppData is null; false with *ppData null (and the
// width 0) for a code without a glyph.
bool DebugFont_GetChar(Qe_UByte ubChar, const Qe_UByte** ppData, Qe_Int& riWidth, Qe_Int& riHeight);

// The glyph routine of the pixel-format classes: draws the glyph in the native colour kColor (ink pixels
// only) when it lies wholly inside the clip rectangle, with its right and bottom edges short of the clip
// maximum; glyphs that would cross it are skipped whole. Returns the glyph width, drawn or not, and 0 for
// a code without a glyph.
template <class TAccess>
int Vrel_DebugFontDrawChar(Vrel_Bitmap* pkBitmap, Qe_UByte ubChar, Qe_UInt uiX, Qe_UInt uiY,
                           Vrel_Color kColor)
{
    const Qe_UByte* pubGlyph = nullptr;
    Qe_Int iWidth = 0;
    Qe_Int iHeight = 0;
    if (!DebugFont_GetChar(ubChar, &pubGlyph, iWidth, iHeight))
    {
        return 0;
    }
    const Qe_UInt64 uiRight = static_cast<Qe_UInt64>(uiX) + static_cast<Qe_UInt64>(iWidth);
    const Qe_UInt64 uiBottom = static_cast<Qe_UInt64>(uiY) + static_cast<Qe_UInt64>(iHeight);
    if (uiX < pkBitmap->GetClipMinX() || uiY < pkBitmap->GetClipMinY() || uiRight > pkBitmap->GetClipMaxX() ||
        uiBottom > pkBitmap->GetClipMaxY())
    {
        return iWidth;
    }
    const typename TAccess::Pixel kPixel = TAccess::ColorToPixel(kColor);
    for (Qe_Int iRow = 0; iRow < iHeight; ++iRow)
    {
        typename TAccess::Offset kOffset;
        TAccess::GetOffset(pkBitmap, static_cast<Qe_Int>(uiX), static_cast<Qe_Int>(uiY) + iRow, kOffset);
        for (Qe_Int iColumn = 0; iColumn < iWidth; ++iColumn)
        {
            if (*pubGlyph++ != 0)
            {
                TAccess::PutPixel(kOffset, kPixel);
            }
            TAccess::IncX(pkBitmap, kOffset);
        }
    }
    return iWidth;
}

#endif // VREL_DEBUGFONT_H
