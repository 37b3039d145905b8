/*
 * Measures and draws text with FreeType for the GUI framework. The constructor builds a library
 * over CFreeTypeEnv's allocation functions, a cache manager and its character-map and small-bitmap
 * caches; Release takes them down again. The font table holds one entry per font ID, at index ID +
 * 2, naming the face font whose FreeType face it uses. FindFontIDWithSameFont resolves that entry
 * when LoadFont or SetFont needs it, and UnloadFont clears it. SetFont fills the static scaler and
 * metrics through LookupFont, and RenderTextInternal reads them to map characters to glyphs, add
 * memoized kerning and hand each bitmap to DrawGlyph, which turns it for the rotation and blits
 * it. Until SetFont has succeeded, Text, RequiredSpace and GetGlyphMetrics give nothing.
 */
#include "platform/linux/FntWrapFreeType.h"

#include "platform/linux/FreeTypeEnv.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIImageData.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <utility>

// Static, so every instance shares one glyph cache pointer. It belongs to the cache manager and is
// nulled once the manager is done.
FTC_SBitCache CFntWrapFreeType::ms_kFTGlyphBitmapCache = nullptr;
// The fields are face_id, width, height, pixel, x_res and y_res. A nonzero pixel makes width and
// height pixel sizes, so the resolutions stay 0.
FTC_ScalerRec CFntWrapFreeType::ms_kCurFTFontAttributes = {nullptr, 0, 0, 1, 0, 0};
// The cache's size object for the current scaler. RenderTextInternal looks it up again before each
// text.
FT_Size CFntWrapFreeType::ms_kCurFTFont = nullptr;
Qe_Bool CFntWrapFreeType::ms_bCurFontLoaded = false;
// The character map index passed to every character-map cache lookup. LookupFont sets it; 0 when
// the map index comes out negative.
Qe_UInt CFntWrapFreeType::ms_uiIndexOfUnicodeCharmap = 0;
Qe_Int CFntWrapFreeType::ms_iAscender = 0;
Qe_Int CFntWrapFreeType::ms_iDescender = 0;
Qe_Int CFntWrapFreeType::ms_iInternalLeading = 0;

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Errors carry the source name and the caller's line number as the last two log fields.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "FntWrapFreeType", Qe_String(iLine));
}

void LogWarning(const Qe_String& kMessage)
{
    Trace().Log("WARNING: ", kMessage, "", "");
}

void LogDebug(const Qe_String& kMessage)
{
    Trace().Log("DEBUG: ", kMessage, "", "");
}

Qe_String Number(Qe_Int iValue)
{
    return Qe_String(iValue);
}

// A font ID as the cache manager's face ID, and back.
FTC_FaceID FaceIDOf(FontResource_t eFontID)
{
    // Font IDs travel through the cache manager as pointer-sized integers, not as addresses. Font
    // 5 becomes face ID 5, and FontIDOf turns it back into 5. Font 0 becomes a null face ID, which
    // LookupFont treats as no font.
    return reinterpret_cast<FTC_FaceID>(static_cast<std::intptr_t>(eFontID));
}

FontResource_t FontIDOf(FTC_FaceID pkFaceID)
{
    return static_cast<FontResource_t>(reinterpret_cast<std::intptr_t>(pkFaceID));
}

// A 26.6 value rounded up to whole pixels.
Qe_Int CeilPixels(FT_Pos iValue)
{
    // Adds 63 and shifts by 6. For example, 65 (1.02 px) gives 128 >> 6 = 2, and 64 (exactly 1 px)
    // gives 127 >> 6 = 1.
    return static_cast<Qe_Int>((iValue + 63) >> 6);
}

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// The small-bitmap cache's key of a font at a size: outlines always rendered, embedded bitmaps never
// used.
FTC_ImageTypeRec ImageTypeOf(const FTC_ScalerRec& kScaler)
{
    FTC_ImageTypeRec kType;
    kType.face_id = kScaler.face_id;
    kType.width = kScaler.width;
    kType.height = kScaler.height;
    // The flags are part of the cache key. GetGlyphMetrics and RenderTextInternal both build the
    // type here, so they hit the same cached glyphs.
    kType.flags = FT_LOAD_NO_BITMAP;
    return kType;
}
} // namespace

// Turned glyphs are written out into the graphics wrapper's working memory. One block serves every
// glyph of a text and goes back when the text is done; a glyph larger than the block gets a larger one.
class CFntWrapFreeType::CTurnMemory
{
public:
    // The graphics wrapper is fetched on the first Get only.
    CTurnMemory() : m_pkGfx(nullptr), m_pubMemory(nullptr), m_uiSize(0) {}
    // Hands the block back when RenderTextInternal's local goes out of scope, so no block outlives
    // one text.
    ~CTurnMemory() { Release(); }

    // At least uiSize (above 0) bytes; null when the wrapper has none to give.
    Qe_UByte* Get(Qe_UInt uiSize)
    {
        // The block only grows. For example, a 12×16 glyph takes 192 bytes, and a later 10×10
        // glyph reuses them. A 20×20 glyph releases the block and asks for 400 bytes.
        if (uiSize > m_uiSize)
        {
            // The old block goes back before the new one is asked for, so at most one block is
            // held at a time.
            Release();
            if (m_pkGfx == nullptr)
            {
                m_pkGfx = &CGUIComponentManager::GetInstance().GetGfxWrap();
            }
            m_pubMemory = m_pkGfx->GetWorkingMemory(uiSize);
            // On failure the size drops to 0, so the next Get asks again, even for a smaller
            // glyph.
            m_uiSize = m_pubMemory != nullptr ? uiSize : 0;
        }
        return m_pubMemory;
    }

private:
    CTurnMemory(const CTurnMemory&) = delete;
    CTurnMemory& operator=(const CTurnMemory&) = delete;

    void Release()
    {
        if (m_pubMemory != nullptr)
        {
            m_pkGfx->ReleaseWorkingMemory(m_pubMemory);
            m_pubMemory = nullptr;
            m_uiSize = 0;
        }
    }

    CGfxWrap* m_pkGfx;
    Qe_UByte* m_pubMemory;
    Qe_UInt m_uiSize;
};

// ---------------------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CFntWrapFreeType::CreateInstance(Qe_UInt uiCacheSize, Qe_UInt uiMaxNumFaces,
                                         Qe_UInt uiMaxNumSizeObjects)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A second wrapper is never made while one is registered. If the constructor throws, the
    // new-expression frees the object and nothing is registered.
    if (rkRegistry.HasFntWrap())
    {
        return false;
    }
    rkRegistry.SetFntWrap(new CFntWrapFreeType(uiCacheSize, uiMaxNumFaces, uiMaxNumSizeObjects));
    return true;
}

CFntWrapFreeType::CFntWrapFreeType(Qe_UInt uiCacheSize, Qe_UInt uiMaxNumFaces, Qe_UInt uiMaxNumSizeObjects)
    : CFntWrap(), m_uiCacheSize(uiCacheSize), m_uiMaxNumFaces(uiMaxNumFaces),
      m_uiMaxNumSizeObjects(uiMaxNumSizeObjects), m_pkFreeTypeLibrary(nullptr), m_bUseCache(false),
      m_pkFTCManager(nullptr), m_pkFTMapChache(nullptr), m_kReferencedFonts(),
      m_hFreetypeMemoryManager(nullptr)
{
    // The record is made with new and deleted in Release after the library is done. All of this
    // library's allocations go through the three CFreeTypeEnv functions.
    m_hFreetypeMemoryManager = new FT_MemoryRec_();
    m_hFreetypeMemoryManager->user = nullptr;
    m_hFreetypeMemoryManager->alloc = &CFreeTypeEnv::FreeType_AllocFunc;
    m_hFreetypeMemoryManager->free = &CFreeTypeEnv::FreeType_FreeFunc;
    m_hFreetypeMemoryManager->realloc = &CFreeTypeEnv::FreeType_ReAllocFunc;

    // Holds the first failing step, so that one log call, one Release and one throw serve every
    // failure.
    const Qe_Char* pcFailure = nullptr;
    Qe_Int iLine = 0;
    // FT_New_Library creates a library with no modules. FT_Add_Default_Modules below registers the
    // font drivers, and without them no face could open.
    if (FT_New_Library(m_hFreetypeMemoryManager, &m_pkFreeTypeLibrary) != 0)
    {
        m_pkFreeTypeLibrary = nullptr;
        pcFailure = "CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n";
        iLine = __LINE__;
    }
    else
    {
        FT_Add_Default_Modules(m_pkFreeTypeLibrary);
        // The limits bound open faces, size objects and cached bytes; FreeType takes 0 as its own
        // default. Faces open later through FTCM_RequestCallback, with no request data.
        if (FTC_Manager_New(m_pkFreeTypeLibrary, m_uiMaxNumFaces, m_uiMaxNumSizeObjects, m_uiCacheSize,
                            &CFntWrapFreeType::FTCM_RequestCallback, nullptr, &m_pkFTCManager) != 0)
        {
            m_pkFTCManager = nullptr;
            pcFailure = "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n";
            iLine = __LINE__;
        }
        else if (FTC_CMapCache_New(m_pkFTCManager, &m_pkFTMapChache) != 0)
        {
            pcFailure = "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n";
            iLine = __LINE__;
        }
        else if (FTC_SBitCache_New(m_pkFTCManager, &ms_kFTGlyphBitmapCache) != 0)
        {
            ms_kFTGlyphBitmapCache = nullptr;
            pcFailure =
                "CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n";
            iLine = __LINE__;
        }
    }
    // A constructor that throws gets no destructor call. Release runs here so that what the
    // earlier steps made is freed.
    if (pcFailure != nullptr)
    {
        LogError(pcFailure, iLine);
        Release();
        throw CGUIException();
    }

    // The static current-font state may still hold values from an earlier instance.
    ResetCurrentFont();
    // The table gets one entry per counted font, so IDs from -2 up to count − 3 have entries.
    m_kReferencedFonts.SetQuantity(m_uiNOFFonts, false);
    LogDebug("CFntWrapFreeType:Init OK!\n");
}

CFntWrapFreeType::~CFntWrapFreeType()
{
    LogDebug("CFntWrapFreeType::~CFntWrapFreeType\n");
    Release();
}

void CFntWrapFreeType::Release()
{
    // The manager closes every face (and so its stream and file); the caches go with it.
    if (m_pkFTCManager != nullptr)
    {
        // Done before the library, because the manager's faces and sizes belong to it. This also
        // frees both caches.
        FTC_Manager_Done(m_pkFTCManager);
        m_pkFTCManager = nullptr;
    }
    // Both caches died with the manager. Nulling them keeps later code and a second Release from
    // using them.
    m_pkFTMapChache = nullptr;
    ms_kFTGlyphBitmapCache = nullptr;
    if (m_pkFreeTypeLibrary != nullptr)
    {
        FT_Done_Library(m_pkFreeTypeLibrary);
        m_pkFreeTypeLibrary = nullptr;
    }
    // Deleted only after FT_Done_Library, because the library frees its memory through this
    // record.
    delete m_hFreetypeMemoryManager;
    m_hFreetypeMemoryManager = nullptr;
    // Empties the table, so EntryIndex refuses every ID afterwards.
    m_kReferencedFonts.SetQuantity(0, false);
    ResetCurrentFont();
}

void CFntWrapFreeType::ResetCurrentFont()
{
    ms_kCurFTFontAttributes.face_id = nullptr;
    ms_kCurFTFontAttributes.width = 0;
    ms_kCurFTFontAttributes.height = 0;
    // Restores the pixel flag of the initializer, so a later SetFont needs only the face and size.
    ms_kCurFTFontAttributes.pixel = 1;
    ms_kCurFTFontAttributes.x_res = 0;
    ms_kCurFTFontAttributes.y_res = 0;
    ms_kCurFTFont = nullptr;
    ms_bCurFontLoaded = false;
    ms_uiIndexOfUnicodeCharmap = 0;
    ms_iAscender = 0;
    ms_iDescender = 0;
    ms_iInternalLeading = 0;
}

FT_Error CFntWrapFreeType::FTCM_RequestCallback(FTC_FaceID pkFaceID, FT_Library pkLibrary, FT_Pointer,
                                                FT_Face* ppkFace)
{
    // The request data is unused. The face opened is the one CFreeTypeEnv loads for the decoded
    // font ID.
    return CFreeTypeEnv::LoadRequestedFont(FontIDOf(pkFaceID), ppkFace, pkLibrary);
}

// ---------------------------------------------------------------------------------------------------------
// Font table
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CFntWrapFreeType::EntryIndex(FontResource_t eFontID, Qe_UInt& ruiIndex) const
{
    // IDs below -2 are refused before the addition, so iID + 2 is never negative. For example, ID
    // -2 maps to index 0, and ID 3 with a table of 4 gives 5 ≥ 4, so it is refused.
    const Qe_Int iID = static_cast<Qe_Int>(eFontID);
    if (iID < -2 || static_cast<Qe_UInt>(iID + 2) >= m_kReferencedFonts.GetQuantity())
    {
        return false;
    }
    ruiIndex = static_cast<Qe_UInt>(iID + 2);
    return true;
}

FontResource_t CFntWrapFreeType::GetReferencedFontID(FontResource_t eFontID)
{
    Qe_UInt uiIndex = 0;
    if (!EntryIndex(eFontID, uiIndex))
    {
        LogError(Qe_String("CFntWrapFreeType::GetReferencedFontID: The font id ") + Number(eFontID) +
                     " is invalid. Returning DUMMY_FONT. \n",
                 __LINE__);
        return DUMMY_FONT;
    }
    return m_kReferencedFonts[uiIndex].eFontID;
}

Qe_Bool CFntWrapFreeType::FindFontIDWithSameFont(FontResource_t& reFontID, FontResource_t eExcludedFontID)
{
    Qe_UInt uiIndex = 0;
    if (!EntryIndex(reFontID, uiIndex))
    {
        return false;
    }
    // Any resolved entry returns true at once with its stored face font, without looking at paths.
    if (m_kReferencedFonts[uiIndex].eFontID != DUMMY_FONT)
    {
        reFontID = m_kReferencedFonts[uiIndex].eFontID;
        return true;
    }
    CGUIResourceManager& rkResources = Resources();
    const Qe_String kPath = rkResources.GetFontPath(reFontID);
    if (kPath.IsEmpty())
    {
        LogError(Qe_String("CFntWrapFreeType::FindFontIDWithSameFont: The font for ID ") + Number(reFontID) +
                     " was not registered. \n",
                 __LINE__);
        return false;
    }

    // The excluded ID's entry is skipped in the scan, and its ID is also refused as a face font.
    Qe_UInt uiExcludedIndex = 0;
    const Qe_Bool bHasExcluded = EntryIndex(eExcludedFontID, uiExcludedIndex);
    FontResource_t eFaceFont = reFontID;
    Qe_Bool bShared = false;
    // Entries are scanned in index order, and only the first other font with the same path
    // decides. If that font is resolved, not excluded and of the same style, it is shared.
    // Otherwise the font becomes its own face font. For example, fonts 3 and 7 share a file and 3
    // is resolved to 3. Resolving 7 then writes 3 into 7's entry and returns true; with 3
    // unresolved, 7 resolves to 7 and returns false.
    for (Qe_UInt i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        if (i == uiIndex || (bHasExcluded && i == uiExcludedIndex))
        {
            continue;
        }
        // Turns the table index back into its font ID.
        const FontResource_t eOther = static_cast<FontResource_t>(static_cast<Qe_Int>(i) - 2);
        if (rkResources.GetFontPath(eOther) != kPath)
        {
            continue;
        }
        const FontResource_t eOtherFace = m_kReferencedFonts[i].eFontID;
        if (eOtherFace != DUMMY_FONT && eOtherFace != eExcludedFontID &&
            rkResources.GetFontStyle(eOtherFace) == rkResources.GetFontStyle(reFontID))
        {
            eFaceFont = eOtherFace;
            bShared = true;
        }
        break;
    }
    m_kReferencedFonts[uiIndex].eFontID = eFaceFont;
    reFontID = eFaceFont;
    return bShared;
}

Qe_Bool CFntWrapFreeType::SetNOFFonts(Qe_UInt uiNOFFonts)
{
    LogDebug(Qe_String("CFntWrapFreeType::SetNOFFonts:Resizing m_aReferencedFontIDs to ") +
             Qe_String(uiNOFFonts) + "\n");
    // Only grows the table. The debug line is logged even when the count is refused.
    if (uiNOFFonts <= m_uiNOFFonts)
    {
        return false;
    }
    // Stored before the resize so that the base class's count and the table length agree.
    m_uiNOFFonts = uiNOFFonts;
    m_kReferencedFonts.SetQuantity(uiNOFFonts, true);
    return true;
}

void CFntWrapFreeType::LoadFont(FontResource_t eFontID)
{
    const Qe_String kPath = Resources().GetFontPath(eFontID);
    if (kPath.IsEmpty())
    {
        LogError(Qe_String("CFntWrapFreeType::LoadFont: Could not load font. No font registered for ID ") +
                     Number(eFontID) + "\n",
                 __LINE__);
        return;
    }
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The file is opened only to prove it exists and is closed at once. The face itself opens
    // later, through the cache manager's callback.
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr)
    {
        LogWarning(Qe_String("CFntWrapFreeType::LoadFont: Could not open the font file '") + kPath +
                   "' of ID " + Number(eFontID) + ".\n");
        return;
    }
    rkFiles.Close(pkFile);
    FontResource_t eFaceFont = eFontID;
    // Only the entry's resolution is wanted; whether the face is shared is ignored.
    FindFontIDWithSameFont(eFaceFont, DUMMY_FONT);
}

void CFntWrapFreeType::UnloadFont(FontResource_t eFontID)
{
    Qe_UInt uiIndex = 0;
    // The dummy font and IDs outside the table are ignored.
    if (eFontID == DUMMY_FONT || !EntryIndex(eFontID, uiIndex))
    {
        return;
    }
    // Every entry whose face font is this ID is cleared, the font's own entry included. Sharers
    // therefore resolve again on their next SetFont. Their kerning memos are cleared because glyph
    // indices can differ in a face opened from another file.
    for (Qe_UInt i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        if (m_kReferencedFonts[i].eFontID == eFontID)
        {
            m_kReferencedFonts[i].eFontID = DUMMY_FONT;
            // The face may come back from another file.
            for (KerningMemo_t& rkMemo : m_kReferencedFonts[i].akKerning)
            {
                rkMemo = KerningMemo_t();
            }
        }
    }
    // The font's own entry is fully reset, which also forgets its space advance.
    m_kReferencedFonts[uiIndex] = FreeTypeFontEntry_t();
    // Drops the face and all its sizes from the cache manager, so a later lookup reopens the face
    // through the callback.
    FTC_Manager_RemoveFaceID(m_pkFTCManager, FaceIDOf(eFontID));
    // The current state is cleared when the current scaler uses this face or the current font is
    // this font. Otherwise text would go on using a removed size.
    if (FontIDOf(ms_kCurFTFontAttributes.face_id) == eFontID || m_eCurFont == eFontID)
    {
        m_eCurFont = DUMMY_FONT;
        ResetCurrentFont();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Current font
// ---------------------------------------------------------------------------------------------------------

void CFntWrapFreeType::SetFont(FontResource_t eFontID)
{
    Qe_UInt uiIndex = 0;
    const Qe_Bool bInTable = EntryIndex(eFontID, uiIndex);
    // Nothing to do when this font is already current and resolved.
    if (eFontID == m_eCurFont && bInTable && m_kReferencedFonts[uiIndex].eFontID != DUMMY_FONT)
    {
        return;
    }
    // Resolves the face font on first use, so that fonts sharing a file get one face ID.
    if (eFontID != DUMMY_FONT && bInTable && m_kReferencedFonts[uiIndex].eFontID == DUMMY_FONT)
    {
        FontResource_t eFaceFont = eFontID;
        FindFontIDWithSameFont(eFaceFont, DUMMY_FONT);
    }
    CFntWrap::SetFont(eFontID);
    // The check reads m_eCurFont as the base class left it; the dummy font keeps no scaler.
    if (m_eCurFont == DUMMY_FONT)
    {
        return;
    }
    // The face ID is that of the face font, while the size below is the font's own. Shared faces
    // therefore still get one size object per size.
    ms_kCurFTFontAttributes.face_id = FaceIDOf(m_kReferencedFonts[uiIndex].eFontID);
    const Qe_UInt uiSize = Resources().GetFontSize(eFontID);
    ms_kCurFTFontAttributes.width = uiSize;
    ms_kCurFTFontAttributes.height = uiSize;
    // Only while m_bUseCache is false is the size looked up here. A failure leaves
    // ms_bCurFontLoaded false, which makes every text method return at once.
    if (!m_bUseCache && !LookupFont(ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender,
                                    ms_iInternalLeading, ms_uiIndexOfUnicodeCharmap))
    {
        LogWarning(Qe_String("CFntWrapFreeType::SetFont: font ") + Number(eFontID) + " not loaded.\n");
    }
}

Qe_Bool CFntWrapFreeType::LookupFont(FTC_ScalerRec& rkScaler, FT_Size& rpkSize, Qe_Int& riDescender,
                                     Qe_Int& riAscender, Qe_Int& riInternalLeading, Qe_UInt& ruiCharmapIndex)
{
    // A null face ID returns false without touching ms_bCurFontLoaded.
    if (rkScaler.face_id == nullptr)
    {
        return false;
    }
    FT_Size pkSize = nullptr;
    // Opens the face through FTCM_RequestCallback when it is not cached, then creates or reuses
    // the size object.
    const FT_Error iError = FTC_Manager_LookupSize(m_pkFTCManager, &rkScaler, &pkSize);
    if (iError != 0)
    {
        if (iError == FT_Err_Out_Of_Memory)
        {
            LogError("CFntWrapFreeType::LookupFont: Out of memory.\n", __LINE__);
        }
        else if (iError == FT_Err_Unknown_File_Format)
        {
            LogError("CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n",
                     __LINE__);
        }
        else
        {
            LogError(Qe_String("CFntWrapFreeType::LookupFont: Could not look up font with ID ") +
                         Number(m_eCurFont) + " in freetype cache. Freetype error " +
                         Number(static_cast<Qe_Int>(iError)) + ".\n",
                     __LINE__);
        }
        ms_bCurFontLoaded = false;
        return false;
    }

    rpkSize = pkSize;
    ms_bCurFontLoaded = true;
    FT_Face pkFace = pkSize->face;
    const FT_Fixed iScale = pkSize->metrics.y_scale;
    // Font units are scaled by the 16.16 y_scale into 26.6 pixels and rounded up. For example,
    // take 2048 units per em at 16 px, with ascender 1900 and descender -500. The em is 16, the
    // ascender ceil(14.84) = 15 and the descender ceil(-3.91) = -3. The internal leading is then
    // 15 + 3 − 16 = 2.
    const Qe_Int iEm = CeilPixels(FT_MulFix(pkFace->units_per_EM, iScale));
    riDescender = CeilPixels(FT_MulFix(pkFace->descender, iScale));
    riAscender = CeilPixels(FT_MulFix(pkFace->ascender, iScale));
    riInternalLeading = riAscender - riDescender - iEm;
    // When the scaled ascender comes out 0, the size object's own metrics are used instead,
    // truncated by the shift rather than rounded up. The internal leading computed above is kept.
    if (riAscender == 0)
    {
        riAscender = static_cast<Qe_Int>(pkSize->metrics.ascender >> 6);
        riDescender = static_cast<Qe_Int>(pkSize->metrics.descender >> 6);
    }
    // The Unicode map is preferred, since text is looked up by UTF-16 code units. Otherwise the
    // face's first map is used as it stands.
    if (FT_Select_Charmap(pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (pkFace->num_charmaps > 0)
        {
            FT_Set_Charmap(pkFace, pkFace->charmaps[0]);
        }
        else
        {
            LogError(Qe_String(
                         "CFntWrapFreeType::LookupFont: Could not select Unicode Charmap for font with id ") +
                         Number(m_eCurFont) + "\n",
                     __LINE__);
            ms_bCurFontLoaded = false;
            return false;
        }
    }
    const FT_Int iCharmap = FT_Get_Charmap_Index(pkFace->charmap);
    // A negative index falls back to map 0.
    ruiCharmapIndex = iCharmap > 0 ? static_cast<Qe_UInt>(iCharmap) : 0u;
    return true;
}

Qe_Int CFntWrapFreeType::GetAscender()
{
    // The value from the last successful LookupFont; 0 after a reset.
    return ms_iAscender;
}

Qe_Int CFntWrapFreeType::GetDescender()
{
    return ms_iDescender;
}

Qe_Int CFntWrapFreeType::GetInternalLeading()
{
    return ms_iInternalLeading;
}

// ---------------------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------------------

void CFntWrapFreeType::Text(Qe_Value vX, Qe_Value vY, const Qe_String* pkString)
{
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    Qe_UInt uiFitting = 0;
    // FLT_MAX means no character is ever cut off. The size and fitting count are discarded.
    RenderTextInternal(pkString, RENDER_TEXT, vX, vY, vWidth, vHeight, FLT_MAX, uiFitting);
}

void CFntWrapFreeType::RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight)
{
    Qe_UInt uiFitting = 0;
    RenderTextInternal(pkString, GET_REQUIRED_SPACE, 0.0f, 0.0f, rvWidth, rvHeight, FLT_MAX, uiFitting);
}

void CFntWrapFreeType::GetGlyphMetrics(Qe_UByte ubChar, GlyphMetrics_t& rkMetrics)
{
    // rkMetrics is left untouched when no font is loaded or the glyph lookup fails.
    if (m_eCurFont == DUMMY_FONT || ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded)
    {
        return;
    }
    const FT_UInt uiGlyph =
        FTC_CMapCache_Lookup(m_pkFTMapChache, ms_kCurFTFontAttributes.face_id,
                             static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), static_cast<FT_UInt32>(ubChar));
    FTC_ImageTypeRec kType = ImageTypeOf(ms_kCurFTFontAttributes);
    FTC_SBit pkBitmap = nullptr;
    if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkBitmap, nullptr) == 0 &&
        pkBitmap != nullptr)
    {
        // The bitmap's size is reported, not its advance.
        rkMetrics.vWidth = static_cast<Qe_Float>(pkBitmap->width);
        rkMetrics.vHeight = static_cast<Qe_Float>(pkBitmap->height);
    }
}

void CFntWrapFreeType::RenderGlyphToScreen(Qe_Value vX, Qe_Value vY, const CGUIImageData& kGlyph)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExtImpl(kGlyph, vX, vY);
}

void CFntWrapFreeType::RenderTextInternal(const Qe_String* pkString, TextOperation_t eOperation, Qe_Value vX,
                                          Qe_Value vY, Qe_Value& rvWidth, Qe_Value& rvHeight,
                                          Qe_Value vMaxWidth, Qe_UInt& ruiFittingChars)
{
    // Cleared first, so every early return reports zero size and no fitting characters.
    rvWidth = 0;
    rvHeight = 0;
    ruiFittingChars = 0;
    Qe_UInt uiEntry = 0;
    if (pkString == nullptr || pkString->IsEmpty() || m_eCurFont == DUMMY_FONT ||
        ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded || ms_kCurFTFont == nullptr ||
        !EntryIndex(m_eCurFont, uiEntry))
    {
        return;
    }
    // The size object is the cache's: asked for again, so that it is never one the cache has let go.
    FT_Size pkSize = nullptr;
    if (FTC_Manager_LookupSize(m_pkFTCManager, &ms_kCurFTFontAttributes, &pkSize) != 0 || pkSize == nullptr ||
        pkSize->face == nullptr)
    {
        return;
    }
    // The refreshed size is stored back for later calls.
    ms_kCurFTFont = pkSize;
    FT_Face pkFace = pkSize->face;

    // The string keeps its text as UTF-16 code units; each unit is one character.
    const Qe_UTF16* puiText = pkString->GetInternalUTF16();
    const Qe_UInt uiLength = pkString->GetLength();
    const Qe_Bool bKerning = !CFreeTypeEnv::GetDisableKerning() && FT_HAS_KERNING(pkFace);
    const Qe_Bool bRender = eOperation == RENDER_TEXT;
    // Fake bold applies only when drawing; measuring does not widen the text.
    const Qe_Bool bDrawTwice = bRender && CFreeTypeEnv::GetFakeBoldAndItalic() &&
                               (Resources().GetFontStyle(m_eCurFont) & FNT_BOLD) != 0;
    // The memo belongs to the current font's own entry, not its face font's. Kerning stored in
    // pixels is therefore tied to one size.
    FreeTypeFontEntry_t& rkEntry = m_kReferencedFonts[uiEntry];

    CGUIImageData kGlyph;
    CTurnMemory kTurnMemory;
    // Type and memory kind are set once per text; DrawGlyph changes only the data and dimensions.
    kGlyph.SetImageType(CGUICommonEnums::ALPHA_8);
    kGlyph.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    FTC_ImageTypeRec kType = ImageTypeOf(ms_kCurFTFontAttributes);

    Qe_Value vPen = 0.0f;
    // Glyph 0 marks that there is no previous glyph, so the first character gets no kerning.
    FT_UInt uiPrevious = 0;
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        const FT_UInt32 uiChar = puiText[i];
        const FT_UInt uiGlyph = FTC_CMapCache_Lookup(m_pkFTMapChache, ms_kCurFTFontAttributes.face_id,
                                                     static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), uiChar);
        // Pairs with a missing glyph (index 0) get no kerning and are never stored in a memo.
        if (bKerning && uiPrevious != 0 && uiGlyph != 0)
        {
            vPen += static_cast<Qe_Value>(KerningPixels(rkEntry, pkFace, uiPrevious, uiGlyph));
        }

        // Once the space advance is known, a space moves the pen without a bitmap lookup.
        if (uiChar == 32 && rkEntry.iWhitespaceXAdvance >= 0)
        {
            vPen += static_cast<Qe_Value>(rkEntry.iWhitespaceXAdvance);
        }
        else
        {
            FTC_SBit pkBitmap = nullptr;
            const FT_Error iError =
                FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkBitmap, nullptr);
            // A failed glyph ends the whole text with zero size. The fitting count keeps the
            // characters counted so far, and glyphs already blitted stay drawn.
            if (iError != 0 || pkBitmap == nullptr)
            {
                LogDebug(Qe_String("CFntWrapFreeType::RenderText: Error while getting image! Error code #") +
                         Number(static_cast<Qe_Int>(iError)) + ".\n");
                rvWidth = 0;
                rvHeight = 0;
                return;
            }
            if (uiChar == 32)
            {
                rkEntry.iWhitespaceXAdvance = pkBitmap->xadvance;
            }
            // Empty glyphs such as the space have no coverage to blit.
            if (bRender && pkBitmap->buffer != nullptr && pkBitmap->width > 0 && pkBitmap->height > 0)
            {
                DrawGlyph(*pkBitmap, vX, vY, vPen, bDrawTwice, kGlyph, kTurnMemory);
            }
            vPen += static_cast<Qe_Value>(pkBitmap->xadvance);
        }

        // The test comes after kerning and advance but before spacing. The character that crosses
        // the limit is not counted, yet its advance stays in the width. For example, with a limit
        // of 20, a pen at 18 and an advance of 5, the pen reaches 23: two characters fit and the
        // width is 23.
        if (vPen > vMaxWidth)
        {
            break;
        }
        ++ruiFittingChars;
        uiPrevious = uiGlyph;
        // Spacing follows every counted character, the last included, so the width ends with one
        // spacing.
        vPen += m_vSpacing;
    }
    // The height is the same for every string, for example 15 − (−3) = 18.
    rvHeight = static_cast<Qe_Value>(ms_iAscender - ms_iDescender);
    rvWidth = vPen;
}

Qe_Int CFntWrapFreeType::KerningPixels(FreeTypeFontEntry_t& rkEntry, FT_Face pkFace, FT_UInt uiLeft,
                                       FT_UInt uiRight)
{
    // Two ways per set, the pair met last first: two pairs of a screen's texts that share a set both stay.
    KerningMemo_t* pkSet = &rkEntry.akKerning[((uiLeft * 31u + uiRight) % (cuiKerningMemos / 2)) * 2];
    if (pkSet[0].uiLeft == uiLeft && pkSet[0].uiRight == uiRight)
    {
        return pkSet[0].iPixels;
    }
    if (pkSet[1].uiLeft == uiLeft && pkSet[1].uiRight == uiRight)
    {
        // A hit in the second slot moves to the front, so the slot holding the pair used less
        // recently is the one dropped.
        std::swap(pkSet[0], pkSet[1]);
        return pkSet[0].iPixels;
    }
    FT_Vector kKerning = {0, 0};
    const FT_Error iError = FT_Get_Kerning(pkFace, uiLeft, uiRight, FT_KERNING_DEFAULT, &kKerning);
    // A failure is not stored, so the face is asked again next time.
    if (iError != 0)
    {
        LogDebug(Qe_String("CFntWrapFreeType::RenderText: Error while get kerning! Error code #") +
                 Number(static_cast<Qe_Int>(iError)) + ".\n");
        return CeilPixels(kKerning.x);
    }
    // The older front pair moves back and the previous back pair is dropped.
    pkSet[1] = pkSet[0];
    pkSet[0].uiLeft = uiLeft;
    pkSet[0].uiRight = uiRight;
    pkSet[0].iPixels = CeilPixels(kKerning.x);
    return pkSet[0].iPixels;
}

void CFntWrapFreeType::DrawGlyph(const FTC_SBitRec& kBitmap, Qe_Value vX, Qe_Value vY, Qe_Value vPen,
                                 Qe_Bool bDrawTwice, CGUIImageData& rkGlyph, CTurnMemory& rkTurnMemory)
{
    const Qe_Int iWidth = kBitmap.width;
    const Qe_Int iHeight = kBitmap.height;
    const Qe_Int iPitch = kBitmap.pitch;
    // How many rows below the text top the glyph starts. For example, an ascender of 15 and a
    // glyph top of 11 put the glyph 4 rows down.
    const Qe_Int iDrop = ms_iAscender - kBitmap.top;
    const Qe_UByte* pubSource = kBitmap.buffer;

    Qe_Value vGlyphX = vX;
    Qe_Value vGlyphY = vY;
    Qe_Int iOutWidth = iWidth;
    Qe_Int iOutHeight = iHeight;
    // The pen runs along the rotated baseline. At 90 the text runs down the screen and the glyph
    // sits left of vX; for example, a drop of 4 and a height of 11 put it at vX − 15. At 180 it
    // runs leftwards and above vY. At 270 it runs up the screen, right of vX.
    switch (m_eRotation)
    {
        case CGUICommonEnums::RO_90:
            vGlyphX = vX - static_cast<Qe_Value>(iDrop + iHeight);
            vGlyphY = vY + vPen;
            iOutWidth = iHeight;
            iOutHeight = iWidth;
            break;
        case CGUICommonEnums::RO_180:
            vGlyphX = vX - vPen - static_cast<Qe_Value>(kBitmap.left + iWidth);
            vGlyphY = vY - static_cast<Qe_Value>(iHeight + iDrop);
            break;
        case CGUICommonEnums::RO_270:
            vGlyphX = vX + static_cast<Qe_Value>(iDrop);
            vGlyphY = vY - vPen - static_cast<Qe_Value>(iWidth);
            iOutWidth = iHeight;
            iOutHeight = iWidth;
            break;
        default:
            vGlyphX = vX + vPen + static_cast<Qe_Value>(kBitmap.left);
            vGlyphY = vY + static_cast<Qe_Value>(iDrop);
            break;
    }

    // Unturned glyphs whose rows follow each other without gaps are blitted from the cache in place;
    // the others are written out into working memory first.
    if (m_eRotation != CGUICommonEnums::RO_0 || iPitch != iWidth)
    {
        // Width × height bytes also cover the turned image, which swaps width and height but not
        // the byte count.
        Qe_UByte* pubTurned = rkTurnMemory.Get(static_cast<Qe_UInt>(iWidth * iHeight));
        if (pubTurned == nullptr)
        {
            return;
        }
        // Where the glyph's first pixel goes, and how far one pixel to the right and one row down in
        // the glyph move in the written-out image.
        std::ptrdiff_t iStart = 0;
        std::ptrdiff_t iStepX = 1;
        std::ptrdiff_t iStepY = iWidth;
        // At 90 source row y becomes output column H−1−y and source column x becomes output row x.
        // For example, in a 2×3 glyph, pixel (0,0) lands at index 2. At 180 the bytes are
        // reversed. At 270 column x becomes row W−1−x and row y becomes column y. With no
        // rotation, the rows are packed without their pitch padding.
        switch (m_eRotation)
        {
            case CGUICommonEnums::RO_90:
                iStart = iHeight - 1;
                iStepX = iHeight;
                iStepY = -1;
                break;
            case CGUICommonEnums::RO_180:
                iStart = static_cast<std::ptrdiff_t>(iWidth) * iHeight - 1;
                iStepX = -1;
                iStepY = -iWidth;
                break;
            case CGUICommonEnums::RO_270:
                iStart = static_cast<std::ptrdiff_t>(iWidth - 1) * iHeight;
                iStepX = -iHeight;
                iStepY = 1;
                break;
            default:
                break;
        }
        for (Qe_Int y = 0; y < iHeight; ++y)
        {
            // Rows are stepped by the pitch, which can be wider than the glyph.
            const Qe_UByte* pubRow = pubSource + static_cast<std::ptrdiff_t>(y) * iPitch;
            std::ptrdiff_t iAt = iStart + y * iStepY;
            for (Qe_Int x = 0; x < iWidth; ++x, iAt += iStepX)
            {
                pubTurned[iAt] = pubRow[x];
            }
        }
        pubSource = pubTurned;
    }

    // The image points at memory it does not own, either the cache's bitmap or the turn block; no
    // copy is made here.
    rkGlyph.SetData(const_cast<Qe_UByte*>(pubSource));
    rkGlyph.SetWidth(static_cast<Qe_UInt>(iOutWidth));
    rkGlyph.SetHeight(static_cast<Qe_UInt>(iOutHeight));
    if (bDrawTwice)
    {
        // The second copy is one pixel to the right on screen whatever the rotation.
        RenderGlyphToScreen(vGlyphX + 1.0f, vGlyphY, rkGlyph);
    }
    RenderGlyphToScreen(vGlyphX, vGlyphY, rkGlyph);
}
