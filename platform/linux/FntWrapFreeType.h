// The font wrapper of this board: text measured and drawn with FreeType and its caches.
//
// Each UTF-16 code unit of a text is one character: its glyph index comes from the character-map
// cache (the face's Unicode map), its 8-bit coverage bitmap from the small-bitmap cache at the
// current font's pixel size (outlines always rendered, embedded bitmaps never used), and the graphics
// wrapper blits it in the foreground colour. The pen moves by the kerning between neighbouring glyphs
// (rounded up to whole pixels), each glyph's advance and the wrapper's spacing after every character.
//
// Fonts registered with the same file and style share one FreeType face, whatever their sizes: the
// font table names, per font ID, the ID whose face it uses (its face font; 0 until resolved). The
// cache manager opens faces on first use through CFreeTypeEnv and keeps at most the given number of
// faces, sizes and bytes.
//
// The current font, its size object and metrics are shared by every text operation (static); text is
// measured and drawn on the main thread only.
#ifndef FNTWRAPFREETYPE_H
#define FNTWRAPFREETYPE_H

#include "core/platform/FntWrap.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

class CGUIImageData;

class CFntWrapFreeType : public CFntWrap
{
public:
    // The kerning of a pair of glyphs in pixels, as last asked of the face; glyph 0 marks an empty slot.
    struct KerningMemo_t
    {
        FT_UInt uiLeft = 0;
        FT_UInt uiRight = 0;
        Qe_Int iPixels = 0;
    };
    static constexpr Qe_UInt cuiKerningMemos = 256;

    // One entry per font ID, at index ID + 2.
    struct FreeTypeFontEntry_t
    {
        FontResource_t eFontID = DUMMY_FONT; // the face font; 0 = not resolved yet
        Qe_Int iWhitespaceXAdvance = -1;     // advance of the space in pixels; -1 = not known yet
        // Pairs met lately, by a hash of the pair: a text drawn again asks the face for none of them.
        KerningMemo_t akKerning[cuiKerningMemos];
    };

    // Makes the wrapper and registers it; false (nothing made) when a font wrapper is registered
    // already. The failures of the constructor are thrown on.
    static Qe_Bool CreateInstance(Qe_UInt uiCacheSize, Qe_UInt uiMaxNumFaces, Qe_UInt uiMaxNumSizeObjects);

    // The library over the counted allocator with the default modules, the cache manager with these
    // limits and the two caches. A step that fails is logged and thrown as CGUIException.
    CFntWrapFreeType(Qe_UInt uiCacheSize, Qe_UInt uiMaxNumFaces, Qe_UInt uiMaxNumSizeObjects);
    // Closes every face, size and cached glyph, then the library.
    ~CFntWrapFreeType() override;

    // Draws the string with its top-left corner at (x, y) in the current rotation.
    void Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString) override;
    // Makes the font current and looks its size up (the face opens on first use). A font that cannot
    // be looked up is logged; text then measures and draws nothing until another font is set.
    void SetFont(FontResource_t eFontID) override;
    // The size of the bitmap of an 8-bit character in the current font; unchanged when there is none.
    void GetGlyphMetrics(Qe_UByte ubChar, GlyphMetrics_t& rkMetrics) override;
    // Width (with the spacing after the last character) and height (ascender − descender).
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override;
    // The current font's metrics in whole pixels (the descender is 0 or negative).
    Qe_Int GetAscender() override;
    Qe_Int GetDescender() override;
    Qe_Int GetInternalLeading() override;
    // Registers a font: checks that its file opens and resolves the face it shares.
    void LoadFont(FontResource_t eFontID) override;
    // Closes the font's face; fonts that shared it resolve again when next used.
    void UnloadFont(FontResource_t eFontID) override;
    // Grows the font table (new entries unresolved); false for a count not above the current one.
    Qe_Bool SetNOFFonts(Qe_UInt uiNOFFonts) override;

    // Measures (GET_REQUIRED_SPACE) or draws (RENDER_TEXT) the string from (x, y): the width is the
    // pen offset where the text ended, the height the font's ascender − descender; the text ends
    // before the first character whose advance takes the pen beyond vMaxWidth. ruiFittingChars counts
    // the characters taken.
    virtual void RenderTextInternal(const Qe_String* pkString, TextOperation_t eOperation, Qe_Value vX,
                                    Qe_Value vY, Qe_Value& rvWidth, Qe_Value& rvHeight, Qe_Value vMaxWidth,
                                    Qe_UInt& ruiFittingChars);
    // Hands one glyph to the graphics wrapper's glyph blit.
    virtual void RenderGlyphToScreen(Qe_Value vX, Qe_Value vY, const CGUIImageData& kGlyph);

    // The face font of a font ID; 0 (logged) for an ID outside the table.
    FontResource_t GetReferencedFontID(FontResource_t eFontID);

    // The face requester of the cache manager: opens the face of the font ID it is given.
    static FT_Error FTCM_RequestCallback(FTC_FaceID pkFaceID, FT_Library pkLibrary, FT_Pointer pkRequestData,
                                         FT_Face* ppkFace);

protected:
    // The face font of reFontID (written back into reFontID and into its entry): the ID of another
    // font with the same file and style whose face is resolved (true), else the ID itself (false).
    // False and logged, changing nothing, for a font without a path.
    Qe_Bool FindFontIDWithSameFont(FontResource_t& reFontID, FontResource_t eExcludedFontID);
    // Looks the scaler's size up and takes the metrics and the Unicode character map of the face.
    Qe_Bool LookupFont(FTC_ScalerRec& rkScaler, FT_Size& rpkSize, Qe_Int& riDescender, Qe_Int& riAscender,
                       Qe_Int& riInternalLeading, Qe_UInt& ruiCharmapIndex);
    // The table index of a font ID; false outside the table.
    Qe_Bool EntryIndex(FontResource_t eFontID, Qe_UInt& ruiIndex) const;

    Qe_UInt m_uiCacheSize;
    Qe_UInt m_uiMaxNumFaces;
    Qe_UInt m_uiMaxNumSizeObjects;
    FT_Library m_pkFreeTypeLibrary;
    Qe_Bool m_bUseCache;
    FTC_Manager m_pkFTCManager;
    FTC_CMapCache m_pkFTMapChache;
    Qe_TArray<FreeTypeFontEntry_t> m_kReferencedFonts;
    FT_Memory m_hFreetypeMemoryManager;

    static FTC_SBitCache ms_kFTGlyphBitmapCache;
    static FTC_ScalerRec ms_kCurFTFontAttributes;
    static FT_Size ms_kCurFTFont;
    static Qe_Bool ms_bCurFontLoaded;
    static Qe_UInt ms_uiIndexOfUnicodeCharmap;
    static Qe_Int ms_iAscender;
    static Qe_Int ms_iDescender;
    static Qe_Int ms_iInternalLeading;

private:
    CFntWrapFreeType(const CFntWrapFreeType&) = delete;
    CFntWrapFreeType& operator=(const CFntWrapFreeType&) = delete;

    // The graphics wrapper's working memory for turned glyphs, kept for the length of one text.
    class CTurnMemory;

    // Forgets the current font and its metrics.
    static void ResetCurrentFont();
    // The kerning of the pair at the current size in whole pixels (rounded up), through the entry's memo.
    static Qe_Int KerningPixels(FreeTypeFontEntry_t& rkEntry, FT_Face pkFace, FT_UInt uiLeft,
                                FT_UInt uiRight);
    // Draws one cached glyph for the pen offset vPen of a text at (x, y) in the current rotation (turned
    // glyphs through working memory), twice one pixel apart when bDrawTwice.
    void DrawGlyph(const FTC_SBitRec& kBitmap, Qe_Value vX, Qe_Value vY, Qe_Value vPen, Qe_Bool bDrawTwice,
                   CGUIImageData& rkGlyph, CTurnMemory& rkTurnMemory);
    // Frees what the constructor made so far (also on a failure of a later step).
    void Release();
};

#endif // FNTWRAPFREETYPE_H
