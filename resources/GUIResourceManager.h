// The resource manager: the registry through which the framework names its images, fonts, sounds,
// general resources and colours by ID.
//
// One table per kind holds, for each ID, the registered file path, the number of outstanding
// requests and whether the resource stays loaded when nobody requests it (fonts also size and style;
// colours only their value). Users request an ID when they start to use the resource and free it
// exactly once when they stop: the first request has the owning component load it (the graphics
// wrapper for images, the font wrapper for fonts, the sound wrapper for sounds, the general resource
// manager for general resources) and the last free unloads it again unless it is permanent.
//
// A table entry's index is the ID plus the number of built-in IDs of the kind (images 77, fonts 2,
// sounds 0, general resources 4, colours 0), taken as an unsigned number, so an ID below the lowest
// built-in one fails every range check. Indices at or above the kind's static count are dynamic slots.
//
// The registration lists that fill the tables at start-up (and exchange resource sets later) are read
// and written by the RegisterXResourcesFromFile and WriteXResourcesToFile operations. Resources that
// only become known at run time (a video frame buffer, a sound file a command names) get an ID of a
// dynamic slot from the RegisterDynamicX operations, which grow the table and its component by ten
// slots when no slot is free. A dialog can be written back to a dialog file. An image
// prefetch thread can load images ahead of their first request; it is made by the first call of a
// prefetch operation and is let run for about a millisecond per main-loop pass by PrefetchNow.
//
// Everything here runs on the main thread, except the prefetch thread's loads. A component that is not
// registered with the component registry (as in tests that use only part of the framework) is treated
// as having exactly the table's slots and loads nothing.
#ifndef GUIRESOURCEMANAGER_H
#define GUIRESOURCEMANAGER_H

#include "core/platform/FntWrap.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIObject;
class Qe_File;

class CGUIResourceManager
{
public:
    // One image or sound: the owned path (null when none), the outstanding requests (never below
    // 0) and whether the resource stays loaded at a count of 0.
    struct ImageEntry_t
    {
        Qe_String* pkPath;
        Qe_Int iRequestCount;
        Qe_Bool bPermanent;
    };
    typedef ImageEntry_t SoundEntry_t;

    // One font: the owned path of the font file, the size and style bits as registered, the
    // outstanding requests and the permanence (font entries start permanent).
    struct FontEntry_t
    {
        Qe_String* pkFontName;
        Qe_UInt uiFontSize;
        CFntWrap::GUIFont_t eFontStyle;
        Qe_Int iRequestCount;
        Qe_Bool bPermanent;
    };

    // One general resource: the owned path, the outstanding requests and the permanence.
    struct GeneralResourceEntry_t
    {
        Qe_String* pkResourceFilePath;
        Qe_Int iRequestCount;
        Qe_Bool bPermanent;
    };

    // Loads queued images on a thread of its own; see GUIBackgroundImageLoader.h.
    class CGUIBackgroundImageLoader;

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // DeInit, then the tables go.
    ~CGUIResourceManager();

    // No prefetch loader, empty file names, every flag off; the five tables at their static sizes with
    // every entry empty (font entries permanent). Throws CGUIException when the tables cannot be made.
    void Init();
    // Stops the prefetch loader, unloads everything still loaded or permanent (a debug line for each
    // entry that is still requested), deletes the general resource manager and empties the tables.
    // Called by the framework root at shut-down and by the destructor.
    void DeInit();

    // Requests and frees. ID 0 is ignored; an ID outside the table or the component is logged.
    void RequestImageResource(ImageResource_t eID);
    void FreeImageResource(ImageResource_t eID);
    void RequestFontResource(FontResource_t eID);
    void FreeFontResource(FontResource_t eID);
    void RequestSoundResource(SoundResource_t eID);
    void FreeSoundResource(SoundResource_t eID);
    void RequestGeneralResource(GeneralResource_t eID);
    void FreeGeneralResource(GeneralResource_t eID);

    // Registration of one entry; ID 0 and IDs outside the table or the component are ignored. An
    // entry that is requested at the moment is reloaded from its new path at once.
    void RegisterImageResource(const Qe_String& kPath, ImageResource_t eID, Qe_Bool bPermanent);
    // An image whose pixels are in memory: the path becomes "MEMORY" and the pixels load at once.
    void RegisterImageResource(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiImageType,
                               ImageResource_t eID, Qe_Bool bPermanent);
    // The pixels of a memory image changed.
    void RefreshImageResource(ImageResource_t eID, void* pvMemory);
    void RegisterFontResource(const Qe_String& kPath, FontResource_t eID, Qe_UInt uiSize,
                              CFntWrap::GUIFont_t eStyle, Qe_Bool bPermanent);
    void RegisterSoundResource(const Qe_String& kPath, SoundResource_t eID, Qe_Bool bPermanent);
    void RegisterGeneralResource(const Qe_String& kPath, GeneralResource_t eID, Qe_Bool bPermanent);
    void RegisterColorResource(Qe_UInt uiValue, ColorResource_t eID);
    void SetGlobalColor(ColorResource_t eID, Qe_UInt uiValue) { RegisterColorResource(uiValue, eID); }
    // Replaces a font's style bits; an ID outside the table is logged.
    void SetFontStyle(FontResource_t eID, CFntWrap::GUIFont_t eStyle);

    // Queries: each checks the ID against its table only and logs an ID outside it ("", 0 or false).
    Qe_String GetImagePath(ImageResource_t eID) const;
    Qe_String GetFontPath(FontResource_t eID) const;
    Qe_String GetSoundPath(SoundResource_t eID) const;
    Qe_String GetGeneralResourcePath(GeneralResource_t eID) const;
    // Both 0 for an entry without a path.
    Qe_UInt GetFontSize(FontResource_t eID) const;
    CFntWrap::GUIFont_t GetFontStyle(FontResource_t eID) const;
    Qe_UInt GetColorValue(ColorResource_t eID) const;
    Qe_Bool IsImagePermanent(ImageResource_t eID) const;
    Qe_Bool IsFontPermanent(FontResource_t eID) const;
    Qe_Bool IsSoundPermanent(SoundResource_t eID) const;
    Qe_Bool IsGeneralResourcePermanent(GeneralResource_t eID) const;
    Qe_Int GetImageRequestCount(ImageResource_t eID) const;
    Qe_Int GetFontRequestCount(FontResource_t eID) const;
    Qe_Int GetSoundRequestCount(SoundResource_t eID) const;
    Qe_Int GetGeneralResourceRequestCount(GeneralResource_t eID) const;
    // True for an index at or above the kind's static count and below the component's count.
    Qe_Bool IsDynamicImage(ImageResource_t eID) const;
    Qe_Bool IsDynamicFont(FontResource_t eID) const;
    Qe_Bool IsDynamicSound(SoundResource_t eID) const;
    Qe_Bool IsDynamicGeneralResource(GeneralResource_t eID) const;
    void PrintReloadCounts() const {}
    void PrintRequestCounts() const {}

    // Registration-list names: with the first flag the active stream reader's suffix is appended,
    // with the second the kind's prefix is put in front.
    void SetPredictResourceFileExtension(Qe_Bool bPredict) { m_bPredictResourceFileExtension = bPredict; }
    Qe_Bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    void SetAddResourceFilePrefix(Qe_Bool bAdd) { m_bAddResourceFilePrefix = bAdd; }
    Qe_Bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }
    // The name a stream-file reader opens, as the two flags say: the active reader's suffix appended,
    // and the kind's prefix ("images_", "animations_"; null for none) put in front of the file name,
    // behind the folders the name may hold ("ui/main" becomes "ui/images_main.xml").
    Qe_String DecorateFileName(const Qe_String& kFileName, const Qe_Char* pcPrefix) const;
    // The names last given to the list readers, undecorated.
    Qe_String GetImagesFilename() const { return m_kImagesFilename; }
    Qe_String GetSoundsFilename() const { return m_kSoundsFilename; }
    Qe_String GetFontsFilename() const { return m_kFontsFilename; }
    Qe_String GetGeneralResourcesFilename() const { return m_kGeneralResourcesFilename; }

    // Registration lists. A reader registers every record of the list, growing the table and the
    // component when the list reaches beyond them (to at most 65536 entries). True after a complete
    // read; false when a streaming error ended the read (the records read until then stay registered;
    // a refused version of an image or font list counts as one). A missing file, a refused version of
    // a sound, general-resource or colour list and any other exception are logged and reach the caller.
    Qe_Bool RegisterImageResourcesFromFile(const Qe_String& kFileName);
    Qe_Bool RegisterFontResourcesFromFile(const Qe_String& kFileName);
    Qe_Bool RegisterSoundResourcesFromFile(const Qe_String& kFileName);
    Qe_Bool RegisterGeneralResourcesFromFile(const Qe_String& kFileName);
    Qe_Bool RegisterColorResourcesFromFile(const Qe_String& kFileName);
    // Write the whole table with the active stream writer; true, or CGUIException after the error line.
    Qe_Bool WriteImageResourcesToFile(const Qe_String& kFileName);
    Qe_Bool WriteFontResourcesToFile(const Qe_String& kFileName);
    Qe_Bool WriteSoundResourcesToFile(const Qe_String& kFileName);
    Qe_Bool WriteGeneralResourcesToFile(const Qe_String& kFileName);
    Qe_Bool WriteColorResourcesToFile(const Qe_String& kFileName);

    // Dynamic registration: the ID of a dynamic slot registered with the path, or 0 when nothing was
    // registered. The slot is the first one (from the lowest index up) that holds the same path when
    // overwriting is on (fonts: also the same size and style), else the first free one (no path and
    // not requested); without one, the table and its component grow by ten slots and the first new
    // one is taken. With must-exist on, a path the resource file handler cannot open is logged and
    // registers nothing. Registering does not request: the caller requests and frees the ID as any
    // other.
    ImageResource_t RegisterDynamicImage(const Qe_String& kPath, Qe_Bool bPermanent);
    // An image whose pixels are in memory; it is loaded at once. A slot holding a memory image that
    // nobody requests is reused; a slot holding a file path never is.
    ImageResource_t RegisterDynamicImage(void* pvMemory, Qe_UInt uiWidth, Qe_UInt uiHeight,
                                         Qe_UInt uiImageType, Qe_Bool bPermanent);
    FontResource_t RegisterDynamicFont(const Qe_String& kPath, Qe_UInt uiSize, CFntWrap::GUIFont_t eStyle,
                                       Qe_Bool bPermanent);
    SoundResource_t RegisterDynamicSound(const Qe_String& kPath, Qe_Bool bPermanent);
    GeneralResource_t RegisterDynamicGeneralResource(const Qe_String& kPath, Qe_Bool bPermanent);
    // The first dynamic colour slot holding 0 gets the value (the table grows by ten when there is
    // none). Never fails; a value of 0 leaves its slot free for the next dynamic colour.
    ColorResource_t RegisterDynamicColor(Qe_UInt uiValue);

    // Keeping: a dynamic entry keeps its path after its last free, so its slot stays taken. Switching
    // keeping off deletes the path of every dynamic entry of the kind that nobody requests (images
    // also lose their permanence, fonts their size and style).
    void KeepDynamicImages(Qe_Bool bKeep);
    void KeepDynamicSounds(Qe_Bool bKeep);
    void KeepDynamicFonts(Qe_Bool bKeep);
    void KeepDynamicGeneralResources(Qe_Bool bKeep);
    // Overwriting: a dynamic registration of a path that a dynamic slot holds already takes that slot.
    void OverwriteDynamicImages(Qe_Bool bOverwrite) { m_bOverwriteDynamicImages = bOverwrite; }
    void OverwriteDynamicSounds(Qe_Bool bOverwrite) { m_bOverwriteDynamicSounds = bOverwrite; }
    void OverwriteDynamicFonts(Qe_Bool bOverwrite) { m_bOverwriteDynamicFonts = bOverwrite; }
    void OverwriteDynamicGeneralResources(Qe_Bool bOverwrite)
    {
        m_bOverwriteDynamicGeneralResources = bOverwrite;
    }
    // Must-exist: a dynamic registration first checks that the resource file handler opens the path.
    void DynamicImagesMustExist(Qe_Bool bMustExist) { m_bDynamicImagesMustExist = bMustExist; }
    void DynamicSoundsMustExist(Qe_Bool bMustExist) { m_bDynamicSoundsMustExist = bMustExist; }
    void DynamicFontsMustExist(Qe_Bool bMustExist) { m_bDynamicFontsMustExist = bMustExist; }
    void DynamicGeneralResourcesMustExist(Qe_Bool bMustExist)
    {
        m_bDynamicGeneralResourcesMustExist = bMustExist;
    }

    // Writes the dialog (the whole tree below it) as a dialog file with the active stream writer.
    // True when it was written whole; false after a logged error (no dialog, or an exception while
    // writing, such as a float that is not finite, which the readers refuse): the file is then
    // removed. A file that cannot be opened is logged and raises CGUIException.
    Qe_Bool WriteDialogToFile(const Qe_String& kFileName, CGUIObject* pkDialog);
    // The same into an open file, which stays open and is rewound to its start for reading back. A
    // write that breaks off leaves what was written so far in the file.
    Qe_Bool WriteDialogToFile(Qe_File* pkFile, CGUIObject* pkDialog);

    // Image prefetch. Each of the first four makes the loader (and starts its thread) when there is
    // none yet.
    // Queues the image with its current path, unless the same ID and path are queued already.
    void AddToPrefetchQueue(ImageResource_t eID);
    // Takes the image off the queue. When it was not queued but the thread has loaded it already and
    // nobody requests it, it is put on the release list and the next PrefetchNow unloads it.
    Qe_Bool RemoveFromPrefetchQueue(ImageResource_t eID);
    // The thread's pause after every attempt to take an image, in milliseconds (50 at first).
    void SetPrefetchDelay(Qe_UInt uiDelay);
    Qe_UInt GetNofImagesInPrefetchList();
    // Once per main-loop pass: opens the loader's gate for about 1 ms when images are queued, and
    // unloads released prefetched images nobody requests. Without a loader it does nothing.
    void PrefetchNow();

private:
    CGUIResourceManager();
    CGUIResourceManager(const CGUIResourceManager&) = delete;
    CGUIResourceManager& operator=(const CGUIResourceManager&) = delete;

    // Slot counts of the loading components (the table's size when the component is not registered).
    Qe_UInt GetNOFImageSlots() const;
    Qe_UInt GetNOFFontSlots() const;
    Qe_UInt GetNOFSoundSlots() const;
    Qe_UInt GetNOFGeneralResourceSlots() const;

    // The index of a requested, freed or registered ID: false for an index outside the component or
    // the table.
    Qe_Bool ImageIndex(ImageResource_t eID, Qe_UInt& ruiIndex) const;
    Qe_Bool FontIndex(FontResource_t eID, Qe_UInt& ruiIndex) const;
    Qe_Bool SoundIndex(SoundResource_t eID, Qe_UInt& ruiIndex) const;
    Qe_Bool GeneralResourceIndex(GeneralResource_t eID, Qe_UInt& ruiIndex) const;

    // What a free does at a count of 0: unload unless permanent, and let a dynamic slot lose its path
    // unless dynamic entries of the kind are kept.
    void ReleaseImage(ImageResource_t eID, Qe_UInt uiIndex);

    // Component operations, skipped when the component is not registered.
    static void LoadImage(const Qe_String& kPath, ImageResource_t eID);
    static void UnloadImage(ImageResource_t eID);
    static void LoadFont(FontResource_t eID);
    static void UnloadFont(FontResource_t eID);
    static void LoadSound(const Qe_String& kPath, SoundResource_t eID);
    static void UnloadSound(SoundResource_t eID);
    static void LoadGeneralResource(const Qe_String& kPath, GeneralResource_t eID);
    static void UnloadGeneralResource(GeneralResource_t eID);

    // Grows a table (and its component) so that it holds uiEnd entries; the new entries start empty.
    void GrowImageTable(Qe_UInt uiEnd);
    void GrowFontTable(Qe_UInt uiEnd);
    void GrowSoundTable(Qe_UInt uiEnd);
    void GrowGeneralResourceTable(Qe_UInt uiEnd);
    void GrowColorTable(Qe_UInt uiEnd);

    // The table size after growing a kind's component by ten slots from its count uiCount: the new
    // count, or 0 when the component refused. The new entries start empty.
    Qe_UInt GrowDynamicImages(Qe_UInt uiCount);
    Qe_UInt GrowDynamicFonts(Qe_UInt uiCount);
    Qe_UInt GrowDynamicSounds(Qe_UInt uiCount);
    Qe_UInt GrowDynamicGeneralResources(Qe_UInt uiCount);

    // The loader, made on the first prefetch call.
    CGUIBackgroundImageLoader& BackgroundLoader();

    CGUIBackgroundImageLoader* m_pkBackgroundLoader;
    Qe_TArray<ImageEntry_t> m_kaImageTable;
    Qe_TArray<FontEntry_t> m_kaFontTable;
    Qe_TArray<SoundEntry_t> m_kaSoundTable;
    Qe_TArray<GeneralResourceEntry_t> m_kaGeneralResTable;
    Qe_TArray<Qe_UInt> m_kaColorTable;
    Qe_TListDoubleLinked<ImageResource_t> m_aeReleasedPreloadedImages;
    Qe_String m_kImagesFilename;
    Qe_Bool m_bKeepDynamicImages;
    Qe_Bool m_bOverwriteDynamicImages;
    Qe_Bool m_bDynamicImagesMustExist;
    Qe_String m_kSoundsFilename;
    Qe_Bool m_bKeepDynamicSounds;
    Qe_Bool m_bOverwriteDynamicSounds;
    Qe_Bool m_bDynamicSoundsMustExist;
    Qe_String m_kFontsFilename;
    Qe_Bool m_bKeepDynamicFonts;
    Qe_Bool m_bOverwriteDynamicFonts;
    Qe_Bool m_bDynamicFontsMustExist;
    Qe_String m_kGeneralResourcesFilename;
    Qe_Bool m_bKeepDynamicGeneralResources;
    Qe_Bool m_bOverwriteDynamicGeneralResources;
    Qe_Bool m_bDynamicGeneralResourcesMustExist;
    Qe_Bool m_bPredictResourceFileExtension;
    Qe_Bool m_bAddResourceFilePrefix;
};

#endif // GUIRESOURCEMANAGER_H
