// Dynamic resources and dialog export of the resource manager.
//
// A dynamic registration picks a slot at or above the kind's static count itself: the slot that holds
// the same path already (when overwriting is on), else the first free one, else the first of ten new
// slots that the table and its component grow by. The keep options decide whether a dynamic entry's
// path outlives its last free; a path kept takes its slot for good, so every new path gets another one.
#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIGeneralResourceManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "base/Qe_File.h"
#include "core/platform/SndWrap.h"

#include <memory>
#include <new>

namespace
{
// Table index = ID + offset for this kind. An image at table index 80 gets ID 80 - 77 = 3, and ID
// 0 sits at index 77. The list file uses the same offsets and must agree.
const Qe_UInt cuiImageOffset = 77;
// For fonts, table index 5 gives ID 5 - 2 = 3.
const Qe_UInt cuiFontOffset = 2;
// For general resources, table index 10 gives ID 10 - 4 = 6.
const Qe_UInt cuiGeneralResourceOffset = 4;
// Slots a table and its component grow by when no dynamic slot is free.
const Qe_UInt cuiGrowthStep = 10;
// An image entry whose path equals this text counts as reusable by the memory overload of
// RegisterDynamicImage once nothing requests it.
const Qe_Char* const cpcMemoryPath = "MEMORY";

// The trace is fetched from the component manager singleton on each call, so no reference to it is
// held between calls.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// The error is tagged with this class's name and the line number the caller passes in, which every
// caller gives as __LINE__.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIResourceManager", Qe_String(iLine));
}

// Loops are bounded by both the slot count and the array's real size, so no index beyond either
// one is visited.
Qe_UInt Smaller(Qe_UInt uiA, Qe_UInt uiB)
{
    return uiA < uiB ? uiA : uiB;
}

// Deleting and nulling together mean that a later DeletePath or ClearImage on the same field only
// finds null, and delete on null does nothing.
void DeletePath(Qe_String*& rpkPath)
{
    delete rpkPath;
    rpkPath = nullptr;
}

// True when the resource file handler opens the path without an error; the file goes back at once.
Qe_Bool FileExists(const Qe_String& kPath)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A handle the file handler could not give counts as a missing file. The caller logs the
    // error, not this helper.
    if (pkFile == nullptr)
    {
        return false;
    }
    // An opened handle can still carry an error, so the error state is read before the handle goes
    // back to the handler.
    const Qe_Bool bGood = pkFile->GetError() == ERR_NONE;
    rkFiles.Close(pkFile);
    return bGood;
}

// The index of the first entry from uiBegin up to uiEnd that fnMatch accepts; uiEnd when none.
template <class T, class Match>
Qe_UInt FindSlot(const Qe_TArray<T>& rkTable, Qe_UInt uiBegin, Qe_UInt uiEnd, Match fnMatch)
{
    // When uiBegin is not below uiEnd, no entry is tested and uiEnd comes back, which every caller
    // reads as "no slot found".
    for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
    {
        if (fnMatch(rkTable[i]))
        {
            return i;
        }
    }
    return uiEnd;
}

Qe_Bool SamePath(const Qe_String* pkPath, const Qe_String& kPath)
{
    // A free entry has a null path, so it never matches a searched path.
    return pkPath != nullptr && *pkPath == kPath;
}

// Makes the table hold at least uiNewCount entries (it never shrinks) and empties the entries from
// uiOldCount up to uiNewCount with fnClear; false when the memory is not there.
template <class T, class Clear>
Qe_Bool ExtendTable(Qe_TArray<T>& rkTable, Qe_UInt uiOldCount, Qe_UInt uiNewCount, Clear fnClear)
{
    const Qe_UInt uiSize = rkTable.GetQuantity();
    if (uiSize < uiNewCount)
    {
        try
        {
            // A failed allocation can show up either as bad_alloc or as a size that stays
            // unchanged. Both cases return false with the table's old entries untouched.
            rkTable.SetQuantity(uiNewCount, true);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        if (rkTable.GetQuantity() != uiNewCount)
        {
            return false;
        }
        // Entries beyond the old size hold whatever the array left there: nothing to delete.
        for (Qe_UInt i = uiSize; i < uiNewCount; ++i)
        {
            fnClear(rkTable[i], false);
        }
    }
    // Entries that already existed between the old slot count and the old array size may still own
    // a path, so they are cleared with deletion. For example, with array size 12, old count 10 and
    // new count 20, entries 10 and 11 are cleared with deletion and entries 12 to 19 without.
    for (Qe_UInt i = uiOldCount; i < uiNewCount && i < uiSize; ++i)
    {
        fnClear(rkTable[i], true);
    }
    return true;
}

// Makes an image entry free: no path, no requests, not permanent. ExtendTable decides whether a
// path may be deleted.
void ClearImage(CGUIResourceManager::ImageEntry_t& rkEntry, Qe_Bool bOwnsPath)
{
    if (bOwnsPath)
    {
        DeletePath(rkEntry.pkPath);
    }
    rkEntry.pkPath = nullptr;
    rkEntry.iRequestCount = 0;
    rkEntry.bPermanent = false;
}

// Unlike the image and general entries, a cleared font entry is left marked permanent, as
// GrowFontTable also leaves new font entries.
void ClearFont(CGUIResourceManager::FontEntry_t& rkEntry, Qe_Bool bOwnsPath)
{
    if (bOwnsPath)
    {
        DeletePath(rkEntry.pkFontName);
    }
    rkEntry.pkFontName = nullptr;
    rkEntry.uiFontSize = 0;
    rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
    rkEntry.iRequestCount = 0;
    rkEntry.bPermanent = true;
}

// Makes a general resource entry free, the same way ClearImage does for images.
void ClearGeneralResource(CGUIResourceManager::GeneralResourceEntry_t& rkEntry, Qe_Bool bOwnsPath)
{
    if (bOwnsPath)
    {
        DeletePath(rkEntry.pkResourceFilePath);
    }
    rkEntry.pkResourceFilePath = nullptr;
    rkEntry.iRequestCount = 0;
    rkEntry.bPermanent = false;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Growth
// ---------------------------------------------------------------------------------------------------------

Qe_UInt CGUIResourceManager::GrowDynamicImages(Qe_UInt uiCount)
{
    // The request is ten slots above the current count, so 80 slots ask for 90.
    Qe_UInt uiNewCount = uiCount + cuiGrowthStep;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without a graphics wrapper, only the table grows and the requested count stands.
    if (rkRegistry.HasGfxWrap())
    {
        // Under the graphics wrapper's image semaphore, so that no prefetch load overlaps it.
        CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
        if (!rkGfx.SetNOFImages(uiNewCount))
        {
            return 0;
        }
        // The wrapper may settle on a count other than the one asked for, so the table follows the
        // count it reports.
        uiNewCount = rkGfx.GetNOFImages();
    }
    // A count that did not rise gives no new slot. The result 0 then tells the caller that growth
    // failed; a successful result is always above uiCount and so never 0.
    if (uiNewCount <= uiCount || !ExtendTable(m_kaImageTable, uiCount, uiNewCount, ClearImage))
    {
        return 0;
    }
    return uiNewCount;
}

Qe_UInt CGUIResourceManager::GrowDynamicFonts(Qe_UInt uiCount)
{
    // Fonts grow the same way as images: the font wrapper first, if present, then the table to the
    // count the wrapper reports.
    Qe_UInt uiNewCount = uiCount + cuiGrowthStep;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap())
    {
        CFntWrap& rkFonts = rkRegistry.GetFntWrap();
        if (!rkFonts.SetNOFFonts(uiNewCount))
        {
            return 0;
        }
        uiNewCount = rkFonts.GetNOFFonts();
    }
    if (uiNewCount <= uiCount || !ExtendTable(m_kaFontTable, uiCount, uiNewCount, ClearFont))
    {
        return 0;
    }
    return uiNewCount;
}

Qe_UInt CGUIResourceManager::GrowDynamicSounds(Qe_UInt uiCount)
{
    // Sounds grow the same way: the sound wrapper first, if present, then the table.
    Qe_UInt uiNewCount = uiCount + cuiGrowthStep;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        CSndWrap& rkSounds = rkRegistry.GetSndWrap();
        if (!rkSounds.SetNOFSounds(uiNewCount))
        {
            return 0;
        }
        uiNewCount = rkSounds.GetNOFSounds();
    }
    if (uiNewCount <= uiCount || !ExtendTable(m_kaSoundTable, uiCount, uiNewCount, ClearImage))
    {
        return 0;
    }
    return uiNewCount;
}

Qe_UInt CGUIResourceManager::GrowDynamicGeneralResources(Qe_UInt uiCount)
{
    // General resources always grow through the general resource manager. There is no presence
    // check here as there is for the wrappers.
    CGUIGeneralResourceManager& rkGeneral = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    if (!rkGeneral.SetNOFResources(uiCount + cuiGrowthStep))
    {
        return 0;
    }
    const Qe_UInt uiNewCount = rkGeneral.GetNOFResources();
    if (uiNewCount <= uiCount || !ExtendTable(m_kaGeneralResTable, uiCount, uiNewCount, ClearGeneralResource))
    {
        return 0;
    }
    return uiNewCount;
}

// ---------------------------------------------------------------------------------------------------------
// Dynamic registration
// ---------------------------------------------------------------------------------------------------------

ImageResource_t CGUIResourceManager::RegisterDynamicImage(const Qe_String& kPath, Qe_Bool bPermanent)
{
    // With the must-exist option set, a path the resource file handler cannot open ends the call
    // before any slot is searched or grown. No entry changes and the dummy ID comes back.
    if (m_bDynamicImagesMustExist && !FileExists(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but file must "
                 "exist.\n",
                 __LINE__);
        return DUMMY_IMAGE;
    }
    // The slot count and the table size can differ; the search ends at the smaller of the two.
    const Qe_UInt uiCount = GetNOFImageSlots();
    const Qe_UInt uiEnd = Smaller(uiCount, m_kaImageTable.GetQuantity());
    Qe_UInt uiIndex = uiEnd;
    // With overwriting on, a dynamic slot that already holds the same path is reused, so
    // registering one path twice gives the same ID both times.
    if (m_bOverwriteDynamicImages)
    {
        uiIndex = FindSlot(m_kaImageTable, cuiNOFImageResources, uiEnd,
                           [&](const ImageEntry_t& rkEntry) { return SamePath(rkEntry.pkPath, kPath); });
    }
    // Otherwise the first slot with no path and no requests is taken. A path kept by the keep
    // option makes its slot never count as free.
    if (uiIndex == uiEnd)
    {
        uiIndex = FindSlot(m_kaImageTable, cuiNOFImageResources, uiEnd,
                           [](const ImageEntry_t& rkEntry)
                           { return rkEntry.pkPath == nullptr && rkEntry.iRequestCount == 0; });
    }
    // When nothing is free, the first new slot is the old count itself. With 90 slots, index 90 is
    // used, and indices 91 to 99 stay free for later calls.
    if (uiIndex == uiEnd)
    {
        if (GrowDynamicImages(uiCount) == 0)
        {
            return DUMMY_IMAGE;
        }
        uiIndex = uiCount;
    }
    // Index 90 gives image ID 90 - 77 = 13.
    const ImageResource_t eID = static_cast<ImageResource_t>(static_cast<Qe_Int>(uiIndex - cuiImageOffset));
    RegisterImageResource(kPath, eID, bPermanent);
    return eID;
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                                          Qe_UInt uiImageType, Qe_Bool bPermanent)
{
    const Qe_UInt uiCount = GetNOFImageSlots();
    const Qe_UInt uiEnd = Smaller(uiCount, m_kaImageTable.GetQuantity());
    // Here a slot counts as free when nothing requests it and it has either no path or the memory
    // path. Memory images can take each other's slots but never a slot that holds a file path.
    // There is no must-exist check and no overwrite search.
    Qe_UInt uiIndex = FindSlot(m_kaImageTable, cuiNOFImageResources, uiEnd,
                               [](const ImageEntry_t& rkEntry) {
                                   return rkEntry.iRequestCount == 0 &&
                                          (rkEntry.pkPath == nullptr || *rkEntry.pkPath == cpcMemoryPath);
                               });
    if (uiIndex == uiEnd)
    {
        if (GrowDynamicImages(uiCount) == 0)
        {
            return DUMMY_IMAGE;
        }
        uiIndex = uiCount;
    }
    const ImageResource_t eID = static_cast<ImageResource_t>(static_cast<Qe_Int>(uiIndex - cuiImageOffset));
    RegisterImageResource(pvMemory, uiWidth, uiHeight, uiImageType, eID, bPermanent);
    return eID;
}

FontResource_t CGUIResourceManager::RegisterDynamicFont(const Qe_String& kPath, Qe_UInt uiSize,
                                                        CFntWrap::GUIFont_t eStyle, Qe_Bool bPermanent)
{
    if (m_bDynamicFontsMustExist && !FileExists(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicFont: file for dynamic font not found, but file must "
                 "exist.\n",
                 __LINE__);
        return DUMMY_FONT;
    }
    const Qe_UInt uiCount = GetNOFFontSlots();
    const Qe_UInt uiEnd = Smaller(uiCount, m_kaFontTable.GetQuantity());
    Qe_UInt uiIndex = uiEnd;
    if (m_bOverwriteDynamicFonts)
    {
        // A font slot matches only when path, size and style all agree. The same file at another
        // size gets a slot of its own.
        uiIndex = FindSlot(m_kaFontTable, cuiNOFFontResources, uiEnd,
                           [&](const FontEntry_t& rkEntry)
                           {
                               return SamePath(rkEntry.pkFontName, kPath) && rkEntry.uiFontSize == uiSize &&
                                      rkEntry.eFontStyle == eStyle;
                           });
    }
    if (uiIndex == uiEnd)
    {
        uiIndex = FindSlot(m_kaFontTable, cuiNOFFontResources, uiEnd,
                           [](const FontEntry_t& rkEntry)
                           { return rkEntry.pkFontName == nullptr && rkEntry.iRequestCount == 0; });
    }
    if (uiIndex == uiEnd)
    {
        if (GrowDynamicFonts(uiCount) == 0)
        {
            return DUMMY_FONT;
        }
        uiIndex = uiCount;
    }
    // Index 5 gives font ID 5 - 2 = 3.
    const FontResource_t eID = static_cast<FontResource_t>(static_cast<Qe_Int>(uiIndex - cuiFontOffset));
    RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
    return eID;
}

SoundResource_t CGUIResourceManager::RegisterDynamicSound(const Qe_String& kPath, Qe_Bool bPermanent)
{
    if (m_bDynamicSoundsMustExist && !FileExists(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicSound: file for dynamic sound not found, but file must "
                 "exist.\n",
                 __LINE__);
        return DUMMY_SOUND;
    }
    const Qe_UInt uiCount = GetNOFSoundSlots();
    const Qe_UInt uiEnd = Smaller(uiCount, m_kaSoundTable.GetQuantity());
    Qe_UInt uiIndex = uiEnd;
    if (m_bOverwriteDynamicSounds)
    {
        // Sounds follow the image steps: same path when overwriting is on, else the first free
        // slot, else growth.
        uiIndex = FindSlot(m_kaSoundTable, cuiNOFSoundResources, uiEnd,
                           [&](const SoundEntry_t& rkEntry) { return SamePath(rkEntry.pkPath, kPath); });
    }
    if (uiIndex == uiEnd)
    {
        uiIndex = FindSlot(m_kaSoundTable, cuiNOFSoundResources, uiEnd,
                           [](const SoundEntry_t& rkEntry)
                           { return rkEntry.pkPath == nullptr && rkEntry.iRequestCount == 0; });
    }
    if (uiIndex == uiEnd)
    {
        if (GrowDynamicSounds(uiCount) == 0)
        {
            return DUMMY_SOUND;
        }
        uiIndex = uiCount;
    }
    // Sound IDs equal table indices; there is no offset.
    const SoundResource_t eID = static_cast<SoundResource_t>(static_cast<Qe_Int>(uiIndex));
    RegisterSoundResource(kPath, eID, bPermanent);
    return eID;
}

GeneralResource_t CGUIResourceManager::RegisterDynamicGeneralResource(const Qe_String& kPath,
                                                                      Qe_Bool bPermanent)
{
    if (m_bDynamicGeneralResourcesMustExist && !FileExists(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general resource not "
                 "found, but file must exist.\n",
                 __LINE__);
        return DUMMY_RESOURCE;
    }
    const Qe_UInt uiCount = GetNOFGeneralResourceSlots();
    const Qe_UInt uiEnd = Smaller(uiCount, m_kaGeneralResTable.GetQuantity());
    Qe_UInt uiIndex = uiEnd;
    if (m_bOverwriteDynamicGeneralResources)
    {
        // General resources follow the image steps with their own table and must-exist and
        // overwrite options.
        uiIndex = FindSlot(m_kaGeneralResTable, cuiNOFGeneralResources, uiEnd,
                           [&](const GeneralResourceEntry_t& rkEntry)
                           { return SamePath(rkEntry.pkResourceFilePath, kPath); });
    }
    if (uiIndex == uiEnd)
    {
        uiIndex = FindSlot(m_kaGeneralResTable, cuiNOFGeneralResources, uiEnd,
                           [](const GeneralResourceEntry_t& rkEntry)
                           { return rkEntry.pkResourceFilePath == nullptr && rkEntry.iRequestCount == 0; });
    }
    if (uiIndex == uiEnd)
    {
        if (GrowDynamicGeneralResources(uiCount) == 0)
        {
            return DUMMY_RESOURCE;
        }
        uiIndex = uiCount;
    }
    // Index 10 gives general resource ID 10 - 4 = 6.
    const GeneralResource_t eID =
        static_cast<GeneralResource_t>(static_cast<Qe_Int>(uiIndex - cuiGeneralResourceOffset));
    RegisterGeneralResource(kPath, eID, bPermanent);
    return eID;
}

ColorResource_t CGUIResourceManager::RegisterDynamicColor(Qe_UInt uiValue)
{
    // Colours search the whole array. They have no separate slot count and no component that must
    // grow with them.
    const Qe_UInt uiCount = m_kaColorTable.GetQuantity();
    // A colour slot whose value is 0 counts as free.
    Qe_UInt uiIndex =
        FindSlot(m_kaColorTable, cuiNOFColorResources, uiCount, [](Qe_UInt uiSlot) { return uiSlot == 0; });
    if (uiIndex == uiCount)
    {
        // The table alone grows; only a failed allocation can stop it, and that ends the program's
        // prospects the same way wherever it happens.
        m_kaColorTable.SetQuantity(uiCount + cuiGrowthStep, true);
        // New colour entries are zeroed so that the next search sees them as free.
        for (Qe_UInt i = uiCount; i < uiCount + cuiGrowthStep; ++i)
        {
            m_kaColorTable[i] = 0;
        }
        uiIndex = uiCount;
    }
    const ColorResource_t eID = static_cast<ColorResource_t>(static_cast<Qe_Int>(uiIndex));
    RegisterColorResource(uiValue, eID);
    return eID;
}

// ---------------------------------------------------------------------------------------------------------
// Keep options
// ---------------------------------------------------------------------------------------------------------

void CGUIResourceManager::KeepDynamicImages(Qe_Bool bKeep)
{
    // Turning keep on only sets the flag. Turning it off deletes the paths of dynamic entries that
    // nothing requests, so those slots become free for new registrations. Static slots below
    // cuiNOFImageResources and requested entries are left alone.
    if (bKeep == m_bKeepDynamicImages)
    {
        return;
    }
    m_bKeepDynamicImages = bKeep;
    if (bKeep)
    {
        return;
    }
    const Qe_UInt uiEnd = Smaller(GetNOFImageSlots(), m_kaImageTable.GetQuantity());
    for (Qe_UInt i = cuiNOFImageResources; i < uiEnd; ++i)
    {
        ImageEntry_t& rkEntry = m_kaImageTable[i];
        if (rkEntry.iRequestCount == 0)
        {
            DeletePath(rkEntry.pkPath);
            rkEntry.bPermanent = false;
        }
    }
}

void CGUIResourceManager::KeepDynamicFonts(Qe_Bool bKeep)
{
    if (bKeep == m_bKeepDynamicFonts)
    {
        return;
    }
    m_bKeepDynamicFonts = bKeep;
    if (bKeep)
    {
        return;
    }
    // For fonts, size and style are reset along with the path; the permanent flag is left as it
    // is.
    const Qe_UInt uiEnd = Smaller(GetNOFFontSlots(), m_kaFontTable.GetQuantity());
    for (Qe_UInt i = cuiNOFFontResources; i < uiEnd; ++i)
    {
        FontEntry_t& rkEntry = m_kaFontTable[i];
        if (rkEntry.iRequestCount == 0)
        {
            DeletePath(rkEntry.pkFontName);
            rkEntry.uiFontSize = 0;
            rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
        }
    }
}

void CGUIResourceManager::KeepDynamicSounds(Qe_Bool bKeep)
{
    if (bKeep == m_bKeepDynamicSounds)
    {
        return;
    }
    m_bKeepDynamicSounds = bKeep;
    if (bKeep)
    {
        return;
    }
    // For sounds, only the path of an unrequested dynamic entry is deleted.
    const Qe_UInt uiEnd = Smaller(GetNOFSoundSlots(), m_kaSoundTable.GetQuantity());
    for (Qe_UInt i = cuiNOFSoundResources; i < uiEnd; ++i)
    {
        if (m_kaSoundTable[i].iRequestCount == 0)
        {
            DeletePath(m_kaSoundTable[i].pkPath);
        }
    }
}

void CGUIResourceManager::KeepDynamicGeneralResources(Qe_Bool bKeep)
{
    if (bKeep == m_bKeepDynamicGeneralResources)
    {
        return;
    }
    m_bKeepDynamicGeneralResources = bKeep;
    if (bKeep)
    {
        return;
    }
    // For general resources, likewise only the path is deleted.
    const Qe_UInt uiEnd = Smaller(GetNOFGeneralResourceSlots(), m_kaGeneralResTable.GetQuantity());
    for (Qe_UInt i = cuiNOFGeneralResources; i < uiEnd; ++i)
    {
        if (m_kaGeneralResTable[i].iRequestCount == 0)
        {
            DeletePath(m_kaGeneralResTable[i].pkResourceFilePath);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Dialog export
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIResourceManager::WriteDialogToFile(const Qe_String& kFileName, CGUIObject* pkDialog)
{
    // A null dialog is logged and gives false before any file is created.
    if (pkDialog == nullptr)
    {
        LogError(
            "CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer is NULL.\n",
            __LINE__);
        return false;
    }
    Trace().Log(
        "DEBUG: ", Qe_String("CGUIResourceManager::WriteDialogToFile: Opening file '") + kFileName + "'.\n",
        "", "");
    // The unique_ptr owns the handle, so it is deleted on every way out, including the exception
    // thrown below.
    std::unique_ptr<Qe_File> pkFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(kFileName, FS_WRITEACCESS));
    // A file that cannot be opened throws CGUIException instead of returning false, unlike the two
    // other failures of this method.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        LogError(Qe_String("CGUIResourceManager::WriteDialogToFile: Could not open file '") + kFileName +
                     "'.\n",
                 __LINE__);
        throw CGUIException();
    }
    if (WriteDialogToFile(pkFile.get(), pkDialog))
    {
        return true;
    }
    // A dialog that breaks off (a value the reader would refuse, a full disk) leaves no file behind that
    // would be taken for it and then refused.
    pkFile.reset();
    CGUIFileSysWrap::GetInstance().RemoveFile(kFileName);
    return false;
}

Qe_Bool CGUIResourceManager::WriteDialogToFile(Qe_File* pkFile, CGUIObject* pkDialog)
{
    if (pkDialog == nullptr)
    {
        LogError(
            "CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer is NULL.\n",
            __LINE__);
        return false;
    }
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The writer is a singleton. The file is set before the try so that it can be detached again
    // below in both outcomes.
    rkWriter.SetStreamingFile(pkFile);
    Qe_Bool bWhole = true;
    try
    {
        // A null file is turned into an exception inside the try, so it is logged and gives false
        // like any other write failure.
        if (pkFile == nullptr)
        {
            throw CGUIException();
        }
        // The order of writes is: opening tag, header with version 1, the dialog's own stream,
        // closing tag.
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        pkDialog->WriteToStream(true);
        rkWriter.WriteCommentTag("/Dialog");
        pkFile->Reset();
    }
    catch (...)
    {
        // The file holds what was written until the error; the caller must not take it for a dialog.
        LogError(
            "CGUIResourceManager::WriteDialogToFile: Could not write the whole dialog; the file holds only "
            "its beginning.\n",
            __LINE__);
        bWhole = false;
    }
    // The writer is detached in both outcomes, so it keeps no pointer to a file the caller may
    // close or delete.
    rkWriter.SetStreamingFile(nullptr);
    return bWhole;
}
