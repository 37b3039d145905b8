/*
 * Keeps one table per resource kind (images, fonts, sounds, general resources, colors) that maps
 * each ID to a path, a permanence flag and a request count, and loads or unloads through the
 * graphics, font, sound and general resource components in the component registry. A table index
 * is the ID plus a per-kind offset, and an ID is usable only when that index is below both the
 * table size and the slot count the component reports. Request raises the count and loads on the
 * first request. Free lowers it and, at zero, unloads what is not permanent; for slots at or above
 * the built-in count it also forgets the path unless the kind's keep flag is set. Registering
 * replaces a slot's data and reloads it at once when it is already requested. Init, run by the
 * constructor, sizes the tables; DeInit unloads everything and empties them.
 */
#include "resources/GUIResourceManager.h"

#include "resources/GUIBackgroundImageLoader.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIGeneralResourceManager.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "core/platform/SndWrap.h"

#include <new>

namespace
{
// Number of built-in IDs per kind: a table index is the ID plus this offset.
const Qe_UInt cuiImageOffset = 77;
// Font ID -2 maps to index 0 through ToIndex; sounds and colors use no offset, so their ID is
// their index.
const Qe_UInt cuiFontOffset = 2;
const Qe_UInt cuiGeneralResourceOffset = 4;

// Every log line of this file goes through the registry's trace object.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Error lines carry the class name and the caller's source line, passed in as __LINE__.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIResourceManager", Qe_String(iLine));
}

void LogDebug(const Qe_String& kMessage)
{
    Trace().Log("DEBUG: ", kMessage, "", "");
}

Qe_String Number(Qe_Int iValue)
{
    return Qe_String(iValue);
}

// The index of an ID, computed and compared as an unsigned 32-bit number.
Qe_UInt ToIndex(Qe_Int iID, Qe_UInt uiOffset)
{
    // The cast wraps negative IDs. Image ID -1 gives 4294967295 + 77, which wraps to 76. ID -100
    // gives 4294967273, far above any table size, so a single upper-bound check refuses IDs below
    // the range.
    return static_cast<Qe_UInt>(iID) + uiOffset;
}

// "path" of an entry for the debug lines of DeInit.
Qe_String PathOrNull(const Qe_String* pkPath)
{
    return pkPath != nullptr ? *pkPath : Qe_String("NULL");
}

Qe_Bool HasPath(const Qe_String* pkPath)
{
    // A null path and an empty path both count as no path: Request loads only when this holds, and
    // otherwise logs unless the slot is dynamic.
    return pkPath != nullptr && !pkPath->IsEmpty();
}

void ReplacePath(Qe_String*& rpkPath, const Qe_String& kPath)
{
    // The slot owns its string. The old one is freed before the copy is made, and delete on null
    // does nothing, so a first registration needs no check.
    delete rpkPath;
    rpkPath = new Qe_String(kPath);
}

void DeletePath(Qe_String*& rpkPath)
{
    // Resetting to null lets HasPath, PathOrNull and a later ReplacePath or DeletePath treat the
    // slot as pathless without freeing the string twice.
    delete rpkPath;
    rpkPath = nullptr;
}

void ClearImageEntry(CGUIResourceManager::ImageEntry_t& rkEntry)
{
    rkEntry.pkPath = nullptr;
    rkEntry.iRequestCount = 0;
    rkEntry.bPermanent = false;
}

void ClearFontEntry(CGUIResourceManager::FontEntry_t& rkEntry)
{
    rkEntry.pkFontName = nullptr;
    rkEntry.uiFontSize = 0;
    rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
    rkEntry.iRequestCount = 0;
    // Fonts start permanent, unlike images, sounds and general resources. A free of a font never
    // registered as non-permanent therefore does not unload it, and DeInit unloads every font slot
    // still permanent.
    rkEntry.bPermanent = true;
}

void ClearGeneralResourceEntry(CGUIResourceManager::GeneralResourceEntry_t& rkEntry)
{
    rkEntry.pkResourceFilePath = nullptr;
    rkEntry.iRequestCount = 0;
    rkEntry.bPermanent = false;
}

// Resizes a table keeping its entries; false when the memory is not there.
template <class T>
Qe_Bool ResizeTable(Qe_TArray<T>& rkTable, Qe_UInt uiQuantity)
{
    // The catch covers an allocator that throws; the quantity check after it covers one that fails
    // without throwing.
    try
    {
        rkTable.SetQuantity(uiQuantity, true);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return rkTable.GetQuantity() == uiQuantity;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------------------------

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceManager())
    {
        // If Init throws inside the constructor, the new expression frees the memory and nothing
        // is registered.
        rkRegistry.SetResourceManager(new CGUIResourceManager());
    }
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

CGUIResourceManager::CGUIResourceManager()
    : m_pkBackgroundLoader(nullptr), m_bKeepDynamicImages(false), m_bOverwriteDynamicImages(false),
      m_bDynamicImagesMustExist(false), m_bKeepDynamicSounds(false), m_bOverwriteDynamicSounds(false),
      m_bDynamicSoundsMustExist(false), m_bKeepDynamicFonts(false), m_bOverwriteDynamicFonts(false),
      m_bDynamicFontsMustExist(false), m_bKeepDynamicGeneralResources(false),
      m_bOverwriteDynamicGeneralResources(false), m_bDynamicGeneralResourcesMustExist(false),
      m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    // Init sets the same flags again and sizes the tables. It throws CGUIException when they
    // cannot be sized, so construction fails as a whole.
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    // Destruction unloads every permanent or still-requested resource and logs each request count
    // left above zero.
    DeInit();
}

void CGUIResourceManager::Init()
{
    m_pkBackgroundLoader = nullptr;
    m_kImagesFilename.Empty();
    m_kSoundsFilename.Empty();
    m_kFontsFilename.Empty();
    m_kGeneralResourcesFilename.Empty();
    m_bKeepDynamicImages = m_bOverwriteDynamicImages = m_bDynamicImagesMustExist = false;
    m_bKeepDynamicSounds = m_bOverwriteDynamicSounds = m_bDynamicSoundsMustExist = false;
    m_bKeepDynamicFonts = m_bOverwriteDynamicFonts = m_bDynamicFontsMustExist = false;
    m_bKeepDynamicGeneralResources = m_bOverwriteDynamicGeneralResources =
        m_bDynamicGeneralResourcesMustExist = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;

    // Each table is sized to its built-in count. If any one fails, the constructor throws before a
    // single entry is cleared.
    if (!ResizeTable(m_kaImageTable, cuiNOFImageResources) ||
        !ResizeTable(m_kaFontTable, cuiNOFFontResources) ||
        !ResizeTable(m_kaSoundTable, cuiNOFSoundResources) ||
        !ResizeTable(m_kaGeneralResTable, cuiNOFGeneralResources) ||
        !ResizeTable(m_kaColorTable, cuiNOFColorResources))
    {
        LogError("CGUIResourceManager: Could not initialize image, sound, font and general resource entry "
                 "buffers.\n",
                 __LINE__);
        throw CGUIException();
    }
    for (Qe_UInt i = 0; i < m_kaImageTable.GetQuantity(); ++i)
    {
        ClearImageEntry(m_kaImageTable[i]);
    }
    for (Qe_UInt i = 0; i < m_kaFontTable.GetQuantity(); ++i)
    {
        ClearFontEntry(m_kaFontTable[i]);
    }
    for (Qe_UInt i = 0; i < m_kaSoundTable.GetQuantity(); ++i)
    {
        // Sound entries are reset with the image routine, so they too start non-permanent,
        // pathless and unrequested.
        ClearImageEntry(m_kaSoundTable[i]);
    }
    for (Qe_UInt i = 0; i < m_kaGeneralResTable.GetQuantity(); ++i)
    {
        ClearGeneralResourceEntry(m_kaGeneralResTable[i]);
    }
    for (Qe_UInt i = 0; i < m_kaColorTable.GetQuantity(); ++i)
    {
        // 0 is what GetColorValue returns for a color slot that was never registered.
        m_kaColorTable[i] = 0;
    }
}

void CGUIResourceManager::DeInit()
{
    // The prefetch thread may be loading into the image slots: it ends before anything is unloaded.
    delete m_pkBackgroundLoader;
    m_pkBackgroundLoader = nullptr;
    m_aeReleasedPreloadedImages.RemoveAll();

    for (Qe_UInt i = 0; i < m_kaImageTable.GetQuantity(); ++i)
    {
        ImageEntry_t& rkEntry = m_kaImageTable[i];
        // The index is turned back into its ID by undoing the offset in unsigned arithmetic and
        // reading the result as signed: slot 0 gives ID -77, slot 77 gives ID 0.
        const ImageResource_t eID = static_cast<ImageResource_t>(static_cast<Qe_Int>(i - cuiImageOffset));
        // Permanent slots may be loaded at a count of zero, so they are unloaded too; a slot that
        // is neither permanent nor requested is left alone.
        if (rkEntry.bPermanent || rkEntry.iRequestCount != 0)
        {
            UnloadImage(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            LogDebug(Qe_String("CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID ") +
                     Number(eID) + " (path = '" + PathOrNull(rkEntry.pkPath) + "')" + " should be 0 but is " +
                     Number(rkEntry.iRequestCount) + ". Forgot to free the resource?\n");
        }
        // The path is freed whatever the count, so no image slot keeps its string once DeInit
        // ends.
        DeletePath(rkEntry.pkPath);
    }

    for (Qe_UInt i = 0; i < m_kaFontTable.GetQuantity(); ++i)
    {
        FontEntry_t& rkEntry = m_kaFontTable[i];
        const FontResource_t eID = static_cast<FontResource_t>(static_cast<Qe_Int>(i - cuiFontOffset));
        if (rkEntry.bPermanent || rkEntry.iRequestCount != 0)
        {
            UnloadFont(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            LogDebug(Qe_String("CGUIResourceManager::DeInit: RequestCount for non-permanent font with ID ") +
                     Number(eID) + " ('" + PathOrNull(rkEntry.pkFontName) + "')" +
                     " is not 0. Forgot to free the resource?\n");
        }
        DeletePath(rkEntry.pkFontName);
        // The count survives the reset. Only name, size, style and permanence go back to their
        // initial values.
        const Qe_Int iCount = rkEntry.iRequestCount;
        ClearFontEntry(rkEntry);
        rkEntry.iRequestCount = iCount;
    }

    for (Qe_UInt i = 0; i < m_kaSoundTable.GetQuantity(); ++i)
    {
        SoundEntry_t& rkEntry = m_kaSoundTable[i];
        // Sounds use no offset, so the index is the ID.
        const SoundResource_t eID = static_cast<SoundResource_t>(static_cast<Qe_Int>(i));
        if (rkEntry.bPermanent || rkEntry.iRequestCount != 0)
        {
            UnloadSound(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            LogDebug(Qe_String("CGUIResourceManager::DeInit: RequestCount for non-permanent sound with ID ") +
                     Number(eID) + " (path = '" + PathOrNull(rkEntry.pkPath) + "')" +
                     " is not 0. Forgot to free the resource?\n");
        }
        DeletePath(rkEntry.pkPath);
    }

    for (Qe_UInt i = 0; i < m_kaGeneralResTable.GetQuantity(); ++i)
    {
        GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[i];
        const GeneralResource_t eID =
            static_cast<GeneralResource_t>(static_cast<Qe_Int>(i - cuiGeneralResourceOffset));
        if (rkEntry.bPermanent || rkEntry.iRequestCount != 0)
        {
            UnloadGeneralResource(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            LogDebug(
                Qe_String("CGUIResourceManager::DeInit: Request count for non-permanent general resource "
                          "with ID ") +
                Number(eID) + " (path = '" + PathOrNull(rkEntry.pkResourceFilePath) + "')" +
                " is not 0. Forgot to free the resource?\n");
        }
        DeletePath(rkEntry.pkResourceFilePath);
    }

    // The general resource component is deleted only after every general resource was unloaded
    // through it above.
    CGUIGeneralResourceManager::DeleteInstance();

    // Emptying the tables makes a second DeInit, such as the destructor's after an explicit call,
    // skip every slot loop.
    m_kaImageTable.SetQuantity(0, false);
    m_kaFontTable.SetQuantity(0, false);
    m_kaSoundTable.SetQuantity(0, false);
    m_kaGeneralResTable.SetQuantity(0, false);
    m_kaColorTable.SetQuantity(0, false);
}

// ---------------------------------------------------------------------------------------------------------
// Components
// ---------------------------------------------------------------------------------------------------------

Qe_UInt CGUIResourceManager::GetNOFImageSlots() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // With a graphics component registered, its image count bounds the usable slots. Without one,
    // the table size does, and LoadImage and UnloadImage do nothing.
    return rkRegistry.HasGfxWrap() ? rkRegistry.GetGfxWrap().GetNOFImages() : m_kaImageTable.GetQuantity();
}

Qe_UInt CGUIResourceManager::GetNOFFontSlots() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasFntWrap() ? rkRegistry.GetFntWrap().GetNOFFonts() : m_kaFontTable.GetQuantity();
}

Qe_UInt CGUIResourceManager::GetNOFSoundSlots() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasSndWrap() ? rkRegistry.GetSndWrap().GetNOFSounds() : m_kaSoundTable.GetQuantity();
}

Qe_UInt CGUIResourceManager::GetNOFGeneralResourceSlots() const
{
    // Unlike the other kinds, this does not check that the component is registered; the count
    // always comes from the general resource manager.
    return CGUIComponentManager::GetInstance().GetGeneralResourceManager().GetNOFResources();
}

void CGUIResourceManager::LoadImage(const Qe_String& kPath, ImageResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().LoadImg(kPath, eID);
    }
}

void CGUIResourceManager::UnloadImage(ImageResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().UnloadImg(eID);
    }
}

// Fonts: the graphics wrapper hands font loads straight to the font wrapper.
void CGUIResourceManager::LoadFont(FontResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap())
    {
        rkRegistry.GetFntWrap().LoadFont(eID);
    }
}

void CGUIResourceManager::UnloadFont(FontResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap())
    {
        rkRegistry.GetFntWrap().UnloadFont(eID);
    }
}

void CGUIResourceManager::LoadSound(const Qe_String& kPath, SoundResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        rkRegistry.GetSndWrap().LoadSnd(kPath, eID, 0);
    }
}

void CGUIResourceManager::UnloadSound(SoundResource_t eID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        rkRegistry.GetSndWrap().UnloadSnd(eID);
    }
}

void CGUIResourceManager::LoadGeneralResource(const Qe_String& kPath, GeneralResource_t eID)
{
    CGUIComponentManager::GetInstance().GetGeneralResourceManager().LoadResource(kPath, eID);
}

void CGUIResourceManager::UnloadGeneralResource(GeneralResource_t eID)
{
    CGUIComponentManager::GetInstance().GetGeneralResourceManager().UnloadResource(eID);
}

Qe_Bool CGUIResourceManager::ImageIndex(ImageResource_t eID, Qe_UInt& ruiIndex) const
{
    ruiIndex = ToIndex(eID, cuiImageOffset);
    // Both bounds must hold. Image ID 5 gives index 82, which is usable only when both the table
    // and the component's image count exceed 82.
    return ruiIndex < GetNOFImageSlots() && ruiIndex < m_kaImageTable.GetQuantity();
}

Qe_Bool CGUIResourceManager::FontIndex(FontResource_t eID, Qe_UInt& ruiIndex) const
{
    ruiIndex = ToIndex(eID, cuiFontOffset);
    return ruiIndex < GetNOFFontSlots() && ruiIndex < m_kaFontTable.GetQuantity();
}

Qe_Bool CGUIResourceManager::SoundIndex(SoundResource_t eID, Qe_UInt& ruiIndex) const
{
    ruiIndex = ToIndex(eID, 0);
    return ruiIndex < GetNOFSoundSlots() && ruiIndex < m_kaSoundTable.GetQuantity();
}

Qe_Bool CGUIResourceManager::GeneralResourceIndex(GeneralResource_t eID, Qe_UInt& ruiIndex) const
{
    ruiIndex = ToIndex(eID, cuiGeneralResourceOffset);
    return ruiIndex < GetNOFGeneralResourceSlots() && ruiIndex < m_kaGeneralResTable.GetQuantity();
}

// ---------------------------------------------------------------------------------------------------------
// Requests and frees
// ---------------------------------------------------------------------------------------------------------

void CGUIResourceManager::RequestImageResource(ImageResource_t eID)
{
    // The dummy ID is never counted or loaded, so its requests and frees need no balancing.
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!ImageIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::RequestImageResource: Invalid image ID ") + Number(eID) +
                     ".\n",
                 __LINE__);
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // Only the first request loads; later requests just count.
    if (rkEntry.iRequestCount == 0)
    {
        if (HasPath(rkEntry.pkPath))
        {
            LoadImage(*rkEntry.pkPath, eID);
        }
        else if (!IsDynamicImage(eID))
        {
            // A dynamic slot may lack a path without an error. Registering it later still loads
            // it, because the count below has already been raised.
            LogError(Qe_String("CGUIResourceManager::RequestImageResource: No path is set for image ID ") +
                         Number(eID) +
                         ".\nCGUIResourceManager::RequestImageResource: Could not load image.\n",
                     __LINE__);
        }
    }
    // The count rises even when nothing was loaded, so the matching free still balances it.
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::FreeImageResource(ImageResource_t eID)
{
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!ImageIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::FreeImageResource: Invalid image ID ") + Number(eID) + ".\n",
                 __LINE__);
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // The count never goes below zero. A free with the count already at zero still reaches
    // ReleaseImage and unloads a non-permanent image again.
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    if (rkEntry.iRequestCount == 0)
    {
        ReleaseImage(eID, uiIndex);
    }
}

void CGUIResourceManager::ReleaseImage(ImageResource_t eID, Qe_UInt uiIndex)
{
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // Permanent images stay loaded at a count of zero; DeInit is what unloads them.
    if (!rkEntry.bPermanent)
    {
        UnloadImage(eID);
    }
    // A permanent dynamic image stays loaded but loses its path all the same.
    if (uiIndex >= cuiNOFImageResources && !m_bKeepDynamicImages)
    {
        DeletePath(rkEntry.pkPath);
    }
}

void CGUIResourceManager::RequestFontResource(FontResource_t eID)
{
    if (eID == DUMMY_FONT)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!FontIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::RequestFontResource: Invalid font ID ") + Number(eID) +
                     ".\n",
                 __LINE__);
        return;
    }
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // The font wrapper fetches path, size and style itself; it reports a font without a path.
    if (rkEntry.iRequestCount == 0)
    {
        // Unlike images and sounds, no path check happens before the load.
        LoadFont(eID);
    }
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::FreeFontResource(FontResource_t eID)
{
    if (eID == DUMMY_FONT)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!FontIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::FreeFontResource: Invalid font ID ") + Number(eID) + ".\n",
                 __LINE__);
        return;
    }
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    // Permanent fonts, the default set by ClearFontEntry, are not unloaded here, however often
    // they are freed.
    if (rkEntry.iRequestCount == 0 && !rkEntry.bPermanent)
    {
        UnloadFont(eID);
        if (uiIndex >= cuiNOFFontResources && !m_bKeepDynamicFonts)
        {
            DeletePath(rkEntry.pkFontName);
            // Size and style are reset together with the name, so a reused dynamic slot starts
            // like a cleared one.
            rkEntry.uiFontSize = 0;
            rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
        }
    }
}

void CGUIResourceManager::RequestSoundResource(SoundResource_t eID)
{
    if (eID == DUMMY_SOUND)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!SoundIndex(eID, uiIndex))
    {
        LogError("CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n", __LINE__);
        return;
    }
    SoundEntry_t& rkEntry = m_kaSoundTable[uiIndex];
    if (rkEntry.iRequestCount == 0)
    {
        if (HasPath(rkEntry.pkPath))
        {
            // Unlike images, the slot is unloaded before every first load.
            UnloadSound(eID);
            LoadSound(*rkEntry.pkPath, eID);
        }
        else if (!IsDynamicSound(eID))
        {
            LogError(Qe_String("CGUIResourceManager::RequestSoundResource: No path is set for sound ID ") +
                         Number(eID) + ". Could not load sound.\n",
                     __LINE__);
        }
    }
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::FreeSoundResource(SoundResource_t eID)
{
    if (eID == DUMMY_SOUND)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!SoundIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::FreeSoundResource: Invalid sound ID ") + Number(eID) + ".\n",
                 __LINE__);
        return;
    }
    SoundEntry_t& rkEntry = m_kaSoundTable[uiIndex];
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    if (rkEntry.iRequestCount == 0 && !rkEntry.bPermanent)
    {
        UnloadSound(eID);
        if (uiIndex >= cuiNOFSoundResources && !m_bKeepDynamicSounds)
        {
            DeletePath(rkEntry.pkPath);
        }
    }
}

void CGUIResourceManager::RequestGeneralResource(GeneralResource_t eID)
{
    if (eID == DUMMY_RESOURCE)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!GeneralResourceIndex(eID, uiIndex))
    {
        LogError("CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n", __LINE__);
        return;
    }
    GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[uiIndex];
    if (rkEntry.iRequestCount == 0)
    {
        if (HasPath(rkEntry.pkResourceFilePath))
        {
            UnloadGeneralResource(eID);
            LoadGeneralResource(*rkEntry.pkResourceFilePath, eID);
        }
        else if (!IsDynamicGeneralResource(eID))
        {
            LogError(
                Qe_String("CGUIResourceManager::RequestGeneralResource: No path is set for resource ID ") +
                    Number(eID) + ". Could not load resource.\n",
                __LINE__);
        }
    }
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::FreeGeneralResource(GeneralResource_t eID)
{
    if (eID == DUMMY_RESOURCE)
    {
        return;
    }
    Qe_UInt uiIndex = 0;
    if (!GeneralResourceIndex(eID, uiIndex))
    {
        LogError(Qe_String("CGUIResourceManager::FreeGeneralResource: Invalid general resource ID ") +
                     Number(eID) + ".\n",
                 __LINE__);
        return;
    }
    GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[uiIndex];
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    if (rkEntry.iRequestCount == 0 && !rkEntry.bPermanent)
    {
        UnloadGeneralResource(eID);
        if (uiIndex >= cuiNOFGeneralResources && !m_bKeepDynamicGeneralResources)
        {
            DeletePath(rkEntry.pkResourceFilePath);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Single registrations
// ---------------------------------------------------------------------------------------------------------

void CGUIResourceManager::RegisterImageResource(const Qe_String& kPath, ImageResource_t eID,
                                                Qe_Bool bPermanent)
{
    Qe_UInt uiIndex = 0;
    if (eID == DUMMY_IMAGE || !ImageIndex(eID, uiIndex))
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // The path is replaced even when the new one is empty. An empty path makes later first
    // requests log instead of load.
    ReplacePath(rkEntry.pkPath, kPath);
    rkEntry.bPermanent = bPermanent;
    // The old image is always unloaded. A requested image is swapped at once; an unrequested one
    // stays unloaded until its first Request.
    UnloadImage(eID);
    if (!kPath.IsEmpty() && rkEntry.iRequestCount > 0)
    {
        LoadImage(kPath, eID);
    }
}

void CGUIResourceManager::RegisterImageResource(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                                Qe_UInt uiImageType, ImageResource_t eID, Qe_Bool bPermanent)
{
    Qe_UInt uiIndex = 0;
    if (eID == DUMMY_IMAGE || !ImageIndex(eID, uiIndex))
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // The marker gives the slot a non-empty path for GetImagePath and HasPath. The pixels go
    // straight to the graphics component and are loaded now, whatever the request count.
    ReplacePath(rkEntry.pkPath, "MEMORY");
    rkEntry.bPermanent = bPermanent;
    UnloadImage(eID);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().LoadImg(pvMemory, uiWidth, uiHeight, uiImageType, eID);
    }
}

void CGUIResourceManager::RefreshImageResource(ImageResource_t eID, void* pvMemory)
{
    Qe_UInt uiIndex = 0;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (eID == DUMMY_IMAGE || !ImageIndex(eID, uiIndex) || !rkRegistry.HasGfxWrap())
    {
        return;
    }
    // Only the pixels of the slot are passed on; its path, count and permanence stay as they are.
    rkRegistry.GetGfxWrap().RefreshImage(eID, pvMemory);
}

void CGUIResourceManager::RegisterFontResource(const Qe_String& kPath, FontResource_t eID, Qe_UInt uiSize,
                                               CFntWrap::GUIFont_t eStyle, Qe_Bool bPermanent)
{
    Qe_UInt uiIndex = 0;
    if (eID == DUMMY_FONT || !FontIndex(eID, uiIndex))
    {
        return;
    }
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // The font is unloaded only when the slot already had a name, so a first registration unloads
    // nothing.
    if (rkEntry.pkFontName != nullptr)
    {
        UnloadFont(eID);
        DeletePath(rkEntry.pkFontName);
    }
    rkEntry.pkFontName = new Qe_String(kPath);
    rkEntry.uiFontSize = uiSize;
    rkEntry.eFontStyle = eStyle;
    rkEntry.bPermanent = bPermanent;
    if (rkEntry.iRequestCount > 0)
    {
        // The font is reloaded with the new name, size and style only when it is already
        // requested.
        LoadFont(eID);
    }
}

void CGUIResourceManager::RegisterSoundResource(const Qe_String& kPath, SoundResource_t eID,
                                                Qe_Bool bPermanent)
{
    Qe_UInt uiIndex = 0;
    if (eID == DUMMY_SOUND || !SoundIndex(eID, uiIndex))
    {
        return;
    }
    SoundEntry_t& rkEntry = m_kaSoundTable[uiIndex];
    ReplacePath(rkEntry.pkPath, kPath);
    rkEntry.bPermanent = bPermanent;
    // Unlike images, the load below runs even for an empty path.
    UnloadSound(eID);
    if (rkEntry.iRequestCount > 0)
    {
        LoadSound(kPath, eID);
    }
}

void CGUIResourceManager::RegisterGeneralResource(const Qe_String& kPath, GeneralResource_t eID,
                                                  Qe_Bool bPermanent)
{
    Qe_UInt uiIndex = 0;
    if (eID == DUMMY_RESOURCE || !GeneralResourceIndex(eID, uiIndex))
    {
        return;
    }
    GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[uiIndex];
    ReplacePath(rkEntry.pkResourceFilePath, kPath);
    rkEntry.bPermanent = bPermanent;
    UnloadGeneralResource(eID);
    if (rkEntry.iRequestCount > 0)
    {
        LoadGeneralResource(kPath, eID);
    }
}

void CGUIResourceManager::RegisterColorResource(Qe_UInt uiValue, ColorResource_t eID)
{
    // Colors are checked against the table only, not against a component's slot count. An ID
    // outside the table is ignored without an error line.
    const Qe_UInt uiIndex = ToIndex(eID, 0);
    if (eID == DUMMY_COLOR || uiIndex >= m_kaColorTable.GetQuantity())
    {
        return;
    }
    m_kaColorTable[uiIndex] = uiValue;
}

void CGUIResourceManager::SetFontStyle(FontResource_t eID, CFntWrap::GUIFont_t eStyle)
{
    const Qe_UInt uiIndex = ToIndex(eID, cuiFontOffset);
    if (uiIndex >= m_kaFontTable.GetQuantity())
    {
        LogError(Qe_String("CGUIResourceManager::SetFontStyle: font ID ") + Number(eID) +
                     " is out of range.\n",
                 __LINE__);
        return;
    }
    // Only the stored style changes; a font that is already loaded is not reloaded here. The ID is
    // checked against the table only.
    m_kaFontTable[uiIndex].eFontStyle = eStyle;
}

// ---------------------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------------------

namespace
{
// The index of a queried ID, checked against the table only; logs an ID outside it.
template <class T>
Qe_Bool QueryIndex(const Qe_TArray<T>& rkTable, Qe_Int iID, Qe_UInt uiOffset, const Qe_Char* pcText,
                   Qe_Int iLine, Qe_UInt& ruiIndex)
{
    // Queries check the table size only, not the component's slot count, so they answer for any
    // slot the table holds, even with no component registered.
    ruiIndex = ToIndex(iID, uiOffset);
    if (ruiIndex < rkTable.GetQuantity())
    {
        return true;
    }
    LogError(Qe_String(pcText) + Number(iID) + " is out of range.\n", iLine);
    return false;
}

Qe_String PathCopy(const Qe_String* pkPath)
{
    // A null path reads as an empty string, the same result as an unknown ID, so callers cannot
    // tell the two apart from it.
    return pkPath != nullptr ? *pkPath : Qe_String();
}
} // namespace

Qe_String CGUIResourceManager::GetImagePath(ImageResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaImageTable, eID, cuiImageOffset, "CGUIResourceManager::GetImagePath: image ID ",
                    __LINE__, uiIndex))
    {
        return Qe_String();
    }
    return PathCopy(m_kaImageTable[uiIndex].pkPath);
}

Qe_String CGUIResourceManager::GetFontPath(FontResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontPath: font ID ", __LINE__,
                    uiIndex))
    {
        return Qe_String();
    }
    return PathCopy(m_kaFontTable[uiIndex].pkFontName);
}

Qe_String CGUIResourceManager::GetSoundPath(SoundResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaSoundTable, eID, 0, "CGUIResourceManager::GetSoundPath: sound ID ", __LINE__,
                    uiIndex))
    {
        return Qe_String();
    }
    return PathCopy(m_kaSoundTable[uiIndex].pkPath);
}

Qe_String CGUIResourceManager::GetGeneralResourcePath(GeneralResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaGeneralResTable, eID, cuiGeneralResourceOffset,
                    "CGUIResourceManager::GetGeneralResourcePath: resource ID ", __LINE__, uiIndex))
    {
        return Qe_String();
    }
    return PathCopy(m_kaGeneralResTable[uiIndex].pkResourceFilePath);
}

Qe_UInt CGUIResourceManager::GetFontSize(FontResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontSize: font ID ", __LINE__,
                    uiIndex))
    {
        return 0;
    }
    const FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // A slot without a name reports size 0 whatever size is stored.
    return rkEntry.pkFontName != nullptr ? rkEntry.uiFontSize : 0;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(FontResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontStyle: font ID ",
                    __LINE__, uiIndex))
    {
        return CFntWrap::FNT_NORMAL;
    }
    const FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // Likewise, a slot without a name reports the normal style.
    return rkEntry.pkFontName != nullptr ? rkEntry.eFontStyle : CFntWrap::FNT_NORMAL;
}

Qe_UInt CGUIResourceManager::GetColorValue(ColorResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    if (!QueryIndex(m_kaColorTable, eID, 0, "CGUIResourceManager::GetColorValue: resource ID ", __LINE__,
                    uiIndex))
    {
        return 0;
    }
    return m_kaColorTable[uiIndex];
}

Qe_Bool CGUIResourceManager::IsImagePermanent(ImageResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaImageTable, eID, cuiImageOffset, "CGUIResourceManager::IsImagePermanent: image ID ",
                      __LINE__, uiIndex) &&
           m_kaImageTable[uiIndex].bPermanent;
}

Qe_Bool CGUIResourceManager::IsFontPermanent(FontResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::IsFontPermanent: font ID ",
                      __LINE__, uiIndex) &&
           m_kaFontTable[uiIndex].bPermanent;
}

Qe_Bool CGUIResourceManager::IsSoundPermanent(SoundResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaSoundTable, eID, 0, "CGUIResourceManager::IsSoundPermanent: sound ID ", __LINE__,
                      uiIndex) &&
           m_kaSoundTable[uiIndex].bPermanent;
}

Qe_Bool CGUIResourceManager::IsGeneralResourcePermanent(GeneralResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaGeneralResTable, eID, cuiGeneralResourceOffset,
                      "CGUIResourceManager::IsGeneralResourcePermanent: resource ID ", __LINE__, uiIndex) &&
           m_kaGeneralResTable[uiIndex].bPermanent;
}

Qe_Int CGUIResourceManager::GetImageRequestCount(ImageResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    // An ID outside the table yields 0 after an error line, the same value as a slot with no
    // requests.
    return QueryIndex(m_kaImageTable, eID, cuiImageOffset,
                      "CGUIResourceManager::GetImageRequestCount: image ID ", __LINE__, uiIndex)
               ? m_kaImageTable[uiIndex].iRequestCount
               : 0;
}

Qe_Int CGUIResourceManager::GetFontRequestCount(FontResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontRequestCount: font ID ",
                      __LINE__, uiIndex)
               ? m_kaFontTable[uiIndex].iRequestCount
               : 0;
}

Qe_Int CGUIResourceManager::GetSoundRequestCount(SoundResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaSoundTable, eID, 0, "CGUIResourceManager::GetSoundRequestCount: sound ID ",
                      __LINE__, uiIndex)
               ? m_kaSoundTable[uiIndex].iRequestCount
               : 0;
}

Qe_Int CGUIResourceManager::GetGeneralResourceRequestCount(GeneralResource_t eID) const
{
    Qe_UInt uiIndex = 0;
    return QueryIndex(m_kaGeneralResTable, eID, cuiGeneralResourceOffset,
                      "CGUIResourceManager::GetGeneralResourceRequestCount: resource ID ", __LINE__, uiIndex)
               ? m_kaGeneralResTable[uiIndex].iRequestCount
               : 0;
}

Qe_Bool CGUIResourceManager::IsDynamicImage(ImageResource_t eID) const
{
    // Dynamic means at or above the built-in count and below the component's slot count; the table
    // size is not checked here. With no graphics component registered, the upper bound is the
    // table size.
    const Qe_UInt uiIndex = ToIndex(eID, cuiImageOffset);
    return uiIndex >= cuiNOFImageResources && uiIndex < GetNOFImageSlots();
}

Qe_Bool CGUIResourceManager::IsDynamicFont(FontResource_t eID) const
{
    const Qe_UInt uiIndex = ToIndex(eID, cuiFontOffset);
    return uiIndex >= cuiNOFFontResources && uiIndex < GetNOFFontSlots();
}

Qe_Bool CGUIResourceManager::IsDynamicSound(SoundResource_t eID) const
{
    const Qe_UInt uiIndex = ToIndex(eID, 0);
    return uiIndex >= cuiNOFSoundResources && uiIndex < GetNOFSoundSlots();
}

Qe_Bool CGUIResourceManager::IsDynamicGeneralResource(GeneralResource_t eID) const
{
    const Qe_UInt uiIndex = ToIndex(eID, cuiGeneralResourceOffset);
    // The upper bound comes from the general resource manager, which is asked again on every call.
    return uiIndex >= cuiNOFGeneralResources && uiIndex < GetNOFGeneralResourceSlots();
}
