// The registration lists of the resource manager: one stream file per resource kind that lists, for a
// contiguous range of IDs, each entry's path and permanence (fonts also size and style, colours their
// value). Readers register every record through the single registrations; writers write the whole
// table back in the same form.
#include "resources/GUIResourceManager.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"
#include "core/platform/SndWrap.h"

#include <cstdint>

namespace
{
// These offsets must equal those the dynamic registration uses. Table index = ID + offset, so
// image ID -77 is index 0.
const Qe_Int ciImageOffset = 77;
const Qe_Int ciFontOffset = 2;
const Qe_Int ciGeneralResourceOffset = 4;
// The most entries a list may grow a table to. The IDs of a list may start far above the table (the
// entries in between stay empty), so without a bound a single record could make a table of billions
// of entries; a list that reaches beyond it is a streaming error.
const Qe_UInt cuiMaxTableEntries = 0x10000;

CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// The line number passed in is given by callers as __LINE__.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIResourceManager", Qe_String(iLine));
}

// What the list readers and writers of one kind differ in.
struct ListKind_t
{
    const Qe_Char* pcMethod;          // "CGUIResourceManager::RegisterImageResourcesFromFile"
    const Qe_Char* pcPrefix;          // "images_"; null: the kind has none
    const Qe_Char* pcListTag;         // "Images"
    const Qe_Char* pcFirstTag;        // "IDofFirstImage"
    const Qe_Char* pcCountTag;        // "ImageCount"
    const Qe_Char* pcRecordTag;       // "Image"
    Qe_Int iOffset;                   // table index of ID 0
    const Qe_Char* pcLineEnd;         // "'.\n", the fonts "'\n"
    Qe_Bool bVersionIsStreamError;    // a refused version is a streaming error (else CGUIException)
    const Qe_Char* pcCaughtStreaming; // text before the exception's report
    const Qe_Char* pcCouldNotRead;    // the line before an exception is passed on
};

// Image and font lists turn a refused version into a streaming error, which ReadList catches and
// turns into false. Sound, general resource and colour lists throw CGUIException, which ReadList
// passes on.
const ListKind_t ckImages = {
    "CGUIResourceManager::RegisterImageResourcesFromFile",
    "images_",
    "Images",
    "IDofFirstImage",
    "ImageCount",
    "Image",
    ciImageOffset,
    "'.\n",
    true,
    "CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming exception.",
    "CGUIResourceManager::RegisterImageResourcesFromFile: Error while reading images "
    "from file.\n"};
const ListKind_t ckFonts = {
    "CGUIResourceManager::RegisterFontResourcesFromFile",
    "fonts_",
    "Fonts",
    "IDofFirstFont",
    "FontCount",
    "Font",
    ciFontOffset,
    "'\n",
    true,
    "CGUIResourceManager::RegisterFontResourcesFromFile: Caught a streaming exception.",
    "CGUIResourceManager::RegisterFontResourcesFromFile: Could not read font "
    "resources.\n"};
// Sound IDs equal table indices, so the offset is 0.
const ListKind_t ckSounds = {
    "CGUIResourceManager::RegisterSoundResourcesFromFile",
    "sounds_",
    "Sounds",
    "IDofFirstSound",
    "SoundCount",
    "Sound",
    0,
    "'.\n",
    false,
    "CGUIResourceManager::RegisterSoundResourcesFromFile: Caught a streaming exception.",
    "CGUIResourceManager::RegisterSoundResourcesFromFile: Could not read sound "
    "resources.\n"};
const ListKind_t ckGeneralResources = {
    "CGUIResourceManager::RegisterGeneralResourcesFromFile",
    "other_resources_",
    "GeneralResources",
    "IDofFirstResource",
    "ResourceCount",
    "Resource",
    ciGeneralResourceOffset,
    "'.\n",
    false,
    "CGUIResourceManager::RegisterGeneralResourcesFromFile: Caught a streaming exception. ",
    "CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not read general resources.\n"};
// A null prefix means DecorateFileName adds none to colour lists, even with prefixes switched on.
const ListKind_t ckColors = {
    "CGUIResourceManager::RegisterColorResourcesFromFile",
    nullptr,
    "Colors",
    "IDofFirstColor",
    "ColorCount",
    "Color",
    0,
    "'.\n",
    false,
    "CGUIResourceManager::RegisterColorResourcesFromFile: Caught a streaming exception.",
    "CGUIResourceManager::RegisterColorResourcesFromFile: Could not read color "
    "resources.\n"};

// Reads a list's structure tag, header, first ID and count; gives the table indices of the first and
// after the last record. A refused version, a negative count, a first index below 0, a range that ends
// beyond the largest table or a count that the file cannot hold ends the read before anything grows.
void ReadListHead(const ListKind_t& rkKind, const Qe_String& kName, Qe_UInt uiValuesPerRecord,
                  Qe_UInt& ruiBegin, Qe_UInt& ruiEnd)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(rkKind.pcListTag);
    // Only version 1 is accepted, the version the writers below put in the header.
    const Qe_Int iVersion = rkReader.ReadStreamingFileHeader();
    if (iVersion != 1)
    {
        LogError(Qe_String(rkKind.pcMethod) + ": Invalid file version " + Qe_String(iVersion) + ".\n",
                 __LINE__);
        if (rkKind.bVersionIsStreamError)
        {
            throw CGUIStreamingException(kName, rkReader.GetCurLine(), "", "");
        }
        throw CGUIException();
    }
    const Qe_Int iFirst = rkReader.ReadInt(rkKind.pcFirstTag);
    const Qe_Int iCount = rkReader.ReadInt(rkKind.pcCountTag);
    // The sum is taken in 64 bits so that a large first ID plus offset and count cannot wrap. For
    // images, first ID -77 and count 100 give begin 0 and end 100.
    const std::int64_t iBegin = static_cast<std::int64_t>(iFirst) + rkKind.iOffset;
    const std::int64_t iEnd = iBegin + iCount;
    // A begin below 0 means an ID below minus the offset, for example image ID -78.
    if (iBegin < 0)
    {
        throw CGUIStreamingException(kName, rkReader.GetCurLine(), rkKind.pcFirstTag, rkKind.pcFirstTag);
    }
    // For example, image first ID 65500 and count 100 give end 65677, which is above 65536 and is
    // refused.
    if (iCount < 0 || iEnd > static_cast<std::int64_t>(cuiMaxTableEntries))
    {
        throw CGUIStreamingException(kName, rkReader.GetCurLine(), rkKind.pcCountTag, rkKind.pcCountTag);
    }
    // Values per record are 3 for images, sounds and general resources (path, permanent, comment),
    // 5 for fonts (path, size, style, permanent, comment) and 2 for colours (value, comment).
    rkReader.CheckItemCount(static_cast<Qe_UInt>(iCount), uiValuesPerRecord, rkKind.pcRecordTag);
    ruiBegin = static_cast<Qe_UInt>(iBegin);
    ruiEnd = static_cast<Qe_UInt>(iEnd);
}

// A path as the GUI's tools wrote it, in this platform's form.
Qe_String ReadPath(const Qe_Char* pcTag)
{
    return CGUIFileSysWrap::GetInstance().MakePlatformPath(CGUIStreamReader::GetInstance().ReadString(pcTag));
}

// Builds the record comment, for example "ImageID 3". Readers read it and discard it.
Qe_String RecordComment(const Qe_Char* pcWord, Qe_Int iID)
{
    return Qe_String(pcWord) + Qe_String(iID);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Names and growth
// ---------------------------------------------------------------------------------------------------------

Qe_String CGUIResourceManager::DecorateFileName(const Qe_String& kFileName, const Qe_Char* pcPrefix) const
{
    Qe_String kName = kFileName;
    // The suffix is appended before the prefix is placed, so the prefix goes in front of the file
    // name together with its suffix.
    if (m_bPredictResourceFileExtension)
    {
        kName += CGUIStreamReader::GetInstance().GetFileSuffix();
    }
    if (m_bAddResourceFilePrefix && pcPrefix != nullptr)
    {
        // Behind the last separator; the file-system wrapper takes a backslash for one as well.
        Qe_UInt uiFileName = 0;
        // An empty name skips the search, because GetLength() - 1 would wrap below 0.
        if (!kName.IsEmpty())
        {
            static const Qe_Char* const acpcSeparators[] = {"/", "\\"};
            // The later of the two separators wins, so "a\b/main" and "a/b\main" both split in
            // front of "main".
            for (const Qe_Char* pcSeparator : acpcSeparators)
            {
                const Qe_UInt uiAt = kName.Find(Qe_String(pcSeparator), kName.GetLength() - 1, true);
                if (uiAt != Qe_String::NOT_FOUND && uiAt + 1 > uiFileName)
                {
                    uiFileName = uiAt + 1;
                }
            }
        }
        // With no separator, the prefix goes at the very front: "main" with "images_" becomes
        // "images_main".
        const Qe_String kFolders = uiFileName != 0 ? kName.SubString(0, uiFileName) : Qe_String("");
        const Qe_String kFile = uiFileName < kName.GetLength() ? kName.SubString(uiFileName) : Qe_String("");
        kName = kFolders + Qe_String(pcPrefix) + kFile;
    }
    return kName;
}

namespace
{
// Grows a table to uiEnd entries (never shrinks it); the new entries start as fnClear makes them.
template <class T, class Clear>
void GrowTable(Qe_TArray<T>& rkTable, Qe_UInt uiEnd, Clear fnClear)
{
    const Qe_UInt uiOld = rkTable.GetQuantity();
    if (uiEnd <= uiOld)
    {
        return;
    }
    // There is no try here. A failed allocation reaches ReadList's catch-all, which closes the
    // file and passes the exception on.
    rkTable.SetQuantity(uiEnd, true);
    for (Qe_UInt i = uiOld; i < uiEnd; ++i)
    {
        fnClear(rkTable[i]);
    }
}
} // namespace

void CGUIResourceManager::GrowImageTable(Qe_UInt uiEnd)
{
    // The check is against the slot count, not the array size. An array already large enough is
    // left as it is, but the wrapper is still told the new count.
    if (GetNOFImageSlots() >= uiEnd)
    {
        return;
    }
    GrowTable(m_kaImageTable, uiEnd,
              [](ImageEntry_t& rkEntry)
              {
                  rkEntry.pkPath = nullptr;
                  rkEntry.iRequestCount = 0;
                  rkEntry.bPermanent = false;
              });
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        // Under the graphics wrapper's image semaphore, so that no prefetch load overlaps it.
        rkRegistry.GetGfxWrap().SetNOFImages(uiEnd);
    }
}

void CGUIResourceManager::GrowFontTable(Qe_UInt uiEnd)
{
    if (GetNOFFontSlots() >= uiEnd)
    {
        return;
    }
    // New font entries start permanent, the same as entries that ClearFont empties.
    GrowTable(m_kaFontTable, uiEnd,
              [](FontEntry_t& rkEntry)
              {
                  rkEntry.pkFontName = nullptr;
                  rkEntry.uiFontSize = 0;
                  rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
                  rkEntry.iRequestCount = 0;
                  rkEntry.bPermanent = true;
              });
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap())
    {
        rkRegistry.GetFntWrap().SetNOFFonts(uiEnd);
    }
}

void CGUIResourceManager::GrowSoundTable(Qe_UInt uiEnd)
{
    if (GetNOFSoundSlots() >= uiEnd)
    {
        return;
    }
    GrowTable(m_kaSoundTable, uiEnd,
              [](SoundEntry_t& rkEntry)
              {
                  rkEntry.pkPath = nullptr;
                  rkEntry.iRequestCount = 0;
                  rkEntry.bPermanent = false;
              });
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        rkRegistry.GetSndWrap().SetNOFSounds(uiEnd);
    }
}

void CGUIResourceManager::GrowGeneralResourceTable(Qe_UInt uiEnd)
{
    if (GetNOFGeneralResourceSlots() >= uiEnd)
    {
        return;
    }
    GrowTable(m_kaGeneralResTable, uiEnd,
              [](GeneralResourceEntry_t& rkEntry)
              {
                  rkEntry.pkResourceFilePath = nullptr;
                  rkEntry.iRequestCount = 0;
                  rkEntry.bPermanent = false;
              });
    // The general resource manager is always told the new count; there is no presence check as
    // there is for the wrappers.
    CGUIComponentManager::GetInstance().GetGeneralResourceManager().SetNOFResources(uiEnd);
}

void CGUIResourceManager::GrowColorTable(Qe_UInt uiEnd)
{
    // Colours have no slot count, so only the array size decides whether the table grows.
    GrowTable(m_kaColorTable, uiEnd, [](Qe_UInt& ruiValue) { ruiValue = 0; });
}

// ---------------------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------------------

namespace
{
// The frame every list reader shares: the debug line, opening the file, the two handlers and the
// clean-up. fnBody reads the list from the open file; the name is stored in *pkStoredName (when
// given) after a read that was not ended by another exception than a streaming error.
template <class Body>
Qe_Bool ReadList(const ListKind_t& rkKind, const Qe_String& kFileName, const Qe_String& kName,
                 Qe_String* pkStoredName, Body fnBody)
{
    // The debug line shows the decorated name, the one actually opened.
    Trace().Log("DEBUG: ", Qe_String(rkKind.pcMethod) + ": Opening file '" + kName + rkKind.pcLineEnd, "",
                "");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The file is opened before the try; a null handle is turned into an exception inside it, so
    // the failure takes the catch-all path below.
    Qe_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    CGUIStreamReader* pkReader = nullptr;
    Qe_Bool bComplete = true;
    try
    {
        if (pkFile == nullptr)
        {
            LogError(Qe_String(rkKind.pcMethod) + ": Could not load file '" + kName + rkKind.pcLineEnd,
                     __LINE__);
            throw CGUIException();
        }
        pkReader = &CGUIStreamReader::GetInstance();
        pkReader->SetStreamingFile(pkFile);
        fnBody();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kName);
        LogError(Qe_String(rkKind.pcCaughtStreaming) + rkException.Report() + "\n", __LINE__);
        bComplete = false;
    }
    catch (...)
    {
        // When the file failed to open, the reader pointer is still null. The reader is detached
        // before the file is closed, so the singleton never points at a closed file when the
        // exception is passed on.
        if (pkReader != nullptr)
        {
            pkReader->ResetStreamingFile();
        }
        if (pkFile != nullptr)
        {
            rkFiles.Close(pkFile);
        }
        LogError(rkKind.pcCouldNotRead, __LINE__);
        throw;
    }
    if (pkReader != nullptr)
    {
        pkReader->ResetStreamingFile();
    }
    // pkFile is not null here, because a null handle always leaves through the catch-all.
    rkFiles.Close(pkFile);
    if (pkStoredName != nullptr)
    {
        *pkStoredName = kFileName;
    }
    return bComplete;
}
} // namespace

Qe_Bool CGUIResourceManager::RegisterImageResourcesFromFile(const Qe_String& kFileName)
{
    const Qe_String kName = DecorateFileName(kFileName, ckImages.pcPrefix);
    return ReadList(ckImages, kFileName, kName, &m_kImagesFilename,
                    [&]()
                    {
                        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
                        Qe_UInt uiBegin = 0;
                        Qe_UInt uiEnd = 0;
                        // The head is read before the table grows, so a refused head leaves the
                        // table as it was.
                        ReadListHead(ckImages, kName, 3, uiBegin, uiEnd);
                        // The table grows once to the list's end, so every RegisterImageResource
                        // below finds its slot in place.
                        GrowImageTable(uiEnd);
                        for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
                        {
                            rkReader.DeleteCommentTag("Image");
                            const Qe_String kPath = ReadPath("ImagePath");
                            const Qe_Bool bPermanent = rkReader.ReadBool("Permanent");
                            // Index 0 gives image ID 0 - 77 = -77, the first ID that
                            // WriteImageResourcesToFile writes.
                            RegisterImageResource(
                                kPath, static_cast<ImageResource_t>(static_cast<Qe_Int>(i) - ciImageOffset),
                                bPermanent);
                            // The comment is read and thrown away, which keeps the reader on the
                            // record's three values.
                            rkReader.ReadString("Comment");
                            rkReader.DeleteCommentTag("/Image");
                        }
                        rkReader.DeleteCommentTag("/Images");
                    });
}

Qe_Bool CGUIResourceManager::RegisterFontResourcesFromFile(const Qe_String& kFileName)
{
    const Qe_String kName = DecorateFileName(kFileName, ckFonts.pcPrefix);
    return ReadList(
        ckFonts, kFileName, kName, &m_kFontsFilename,
        [&]()
        {
            CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
            Qe_UInt uiBegin = 0;
            Qe_UInt uiEnd = 0;
            ReadListHead(ckFonts, kName, 5, uiBegin, uiEnd);
            GrowFontTable(uiEnd);
            for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
            {
                // All five values and the closing tag are read before any check, so a record that
                // is skipped still leaves the reader at the next record.
                rkReader.DeleteCommentTag("Font");
                const Qe_String kPath = ReadPath("FontPath");
                const Qe_Int iSize = rkReader.ReadInt("FontSize");
                const Qe_Int iStyle = rkReader.ReadInt("FontStyle");
                const Qe_Bool bPermanent = rkReader.ReadBool("Permanent");
                rkReader.ReadString("Comment");
                rkReader.DeleteCommentTag("/Font");
                const FontResource_t eID = static_cast<FontResource_t>(static_cast<Qe_Int>(i) - ciFontOffset);
                // A record with an empty path is skipped silently only for the dummy font. For any
                // other ID a warning is logged and the empty path is registered anyway.
                if (kPath.IsEmpty())
                {
                    if (eID == DUMMY_FONT)
                    {
                        continue;
                    }
                    Trace().Log("WARNING: ",
                                Qe_String("CGUIResourceManager::RegisterFontResourcesFromFile ") + kName +
                                    ": Could not register font " + Qe_String(static_cast<Qe_Int>(eID)) +
                                    ". Uninitialized font path.\n",
                                "", "");
                }
                // Size and style are passed on as read, cast to the unsigned size and the style
                // type.
                RegisterFontResource(kPath, eID, static_cast<Qe_UInt>(iSize),
                                     static_cast<CFntWrap::GUIFont_t>(iStyle), bPermanent);
            }
            rkReader.DeleteCommentTag("/Fonts");
        });
}

Qe_Bool CGUIResourceManager::RegisterSoundResourcesFromFile(const Qe_String& kFileName)
{
    const Qe_String kName = DecorateFileName(kFileName, ckSounds.pcPrefix);
    return ReadList(ckSounds, kFileName, kName, &m_kSoundsFilename,
                    [&]()
                    {
                        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
                        Qe_UInt uiBegin = 0;
                        Qe_UInt uiEnd = 0;
                        ReadListHead(ckSounds, kName, 3, uiBegin, uiEnd);
                        GrowSoundTable(uiEnd);
                        for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
                        {
                            rkReader.DeleteCommentTag("Sound");
                            const Qe_String kPath = ReadPath("SoundPath");
                            const Qe_Bool bPermanent = rkReader.ReadBool("Permanent");
                            // Sound ID = table index, so index 7 registers sound 7.
                            RegisterSoundResource(kPath, static_cast<SoundResource_t>(static_cast<Qe_Int>(i)),
                                                  bPermanent);
                            rkReader.ReadString("Comment");
                            rkReader.DeleteCommentTag("/Sound");
                        }
                        rkReader.DeleteCommentTag("/Sounds");
                    });
}

Qe_Bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const Qe_String& kFileName)
{
    const Qe_String kName = DecorateFileName(kFileName, ckGeneralResources.pcPrefix);
    return ReadList(ckGeneralResources, kFileName, kName, &m_kGeneralResourcesFilename,
                    [&]()
                    {
                        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
                        Qe_UInt uiBegin = 0;
                        Qe_UInt uiEnd = 0;
                        ReadListHead(ckGeneralResources, kName, 3, uiBegin, uiEnd);
                        GrowGeneralResourceTable(uiEnd);
                        for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
                        {
                            rkReader.DeleteCommentTag("Resource");
                            const Qe_String kPath = ReadPath("ResourcePath");
                            const Qe_Bool bPermanent = rkReader.ReadBool("Permanent");
                            // Index 4 gives general resource ID 4 - 4 = 0.
                            RegisterGeneralResource(kPath,
                                                    static_cast<GeneralResource_t>(static_cast<Qe_Int>(i) -
                                                                                   ciGeneralResourceOffset),
                                                    bPermanent);
                            rkReader.ReadString("Comment");
                            rkReader.DeleteCommentTag("/Resource");
                        }
                        rkReader.DeleteCommentTag("/GeneralResources");
                    });
}

Qe_Bool CGUIResourceManager::RegisterColorResourcesFromFile(const Qe_String& kFileName)
{
    const Qe_String kName = DecorateFileName(kFileName, ckColors.pcPrefix);
    // Colour lists store no file name; the null pointer tells ReadList to skip that step.
    return ReadList(ckColors, kFileName, kName, nullptr,
                    [&]()
                    {
                        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
                        Qe_UInt uiBegin = 0;
                        Qe_UInt uiEnd = 0;
                        ReadListHead(ckColors, kName, 2, uiBegin, uiEnd);
                        GrowColorTable(uiEnd);
                        for (Qe_UInt i = uiBegin; i < uiEnd; ++i)
                        {
                            rkReader.DeleteCommentTag("Color");
                            // The colour value is read in hex form, matching WriteHex in
                            // WriteColorResourcesToFile.
                            const Qe_UInt uiValue = rkReader.ReadHex("Value");
                            RegisterColorResource(uiValue,
                                                  static_cast<ColorResource_t>(static_cast<Qe_Int>(i)));
                            rkReader.ReadString("Comment");
                            rkReader.DeleteCommentTag("/Color");
                        }
                        rkReader.DeleteCommentTag("/Colors");
                    });
}

// ---------------------------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------------------------

namespace
{
// The frame every list writer shares: the file is opened for writing and always deleted again; any
// failure is logged with the kind's text and becomes a new CGUIException. fnBody writes the records.
template <class Body>
Qe_Bool WriteList(const Qe_Char* pcMethod, const Qe_Char* pcWhat, const Qe_String& kFileName, Body fnBody)
{
    Qe_File* pkFile = nullptr;
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        // Opening inside the try lets an open failure share the catch below. Any failure,
        // including one from fnBody, ends as a new CGUIException, so this method never returns
        // false.
        pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kFileName, FS_WRITEACCESS);
        if (pkFile == nullptr || !pkFile->IsOpen())
        {
            LogError(Qe_String(pcMethod) + ": Could not open file '" + kFileName + "'.\n", __LINE__);
            throw CGUIException();
        }
        pkWriter = &CGUIStreamWriter::GetInstance();
        pkWriter->SetStreamingFile(pkFile);
        fnBody(*pkWriter);
        // The writer is detached before the file object is deleted below.
        pkWriter->SetStreamingFile(nullptr);
    }
    catch (...)
    {
        if (pkWriter != nullptr)
        {
            pkWriter->SetStreamingFile(nullptr);
        }
        // pkFile may still be null here; delete on null does nothing.
        delete pkFile;
        LogError(Qe_String(pcMethod) + ": Could not write " + pcWhat + " resources file '" + kFileName +
                     "'.\n",
                 __LINE__);
        throw CGUIException();
    }
    delete pkFile;
    return true;
}

// The head of a written list: structure tag, header, first ID and count.
void WriteListHead(CGUIStreamWriter& rkWriter, const Qe_Char* pcListTag, const Qe_Char* pcFirstTag,
                   Qe_Int iFirst, const Qe_Char* pcCountTag, Qe_UInt uiCount)
{
    rkWriter.WriteCommentTag(pcListTag);
    rkWriter.WriteStreamingFileHeader(1);
    rkWriter.WriteInt(iFirst, pcFirstTag);
    // The count is written as a signed int; readers refuse it if it is negative.
    rkWriter.WriteInt(static_cast<Qe_Int>(uiCount), pcCountTag);
}

Qe_UInt Smaller(Qe_UInt uiA, Qe_UInt uiB)
{
    return uiA < uiB ? uiA : uiB;
}
} // namespace

Qe_Bool CGUIResourceManager::WriteImageResourcesToFile(const Qe_String& kFileName)
{
    return WriteList(
        "CGUIResourceManager::WriteImageResourcesToFile", "image", kFileName,
        [&](CGUIStreamWriter& rkWriter)
        {
            // Writing starts at index 0, so static and dynamic slots are both listed. First ID -77
            // brings ReadListHead back to index -77 + 77 = 0, so a written list reads back into
            // the same indices.
            const Qe_UInt uiCount = Smaller(GetNOFImageSlots(), m_kaImageTable.GetQuantity());
            WriteListHead(rkWriter, "Images", "IDofFirstImage", -ciImageOffset, "ImageCount", uiCount);
            for (Qe_UInt i = 0; i < uiCount; ++i)
            {
                const ImageEntry_t& rkEntry = m_kaImageTable[i];
                rkWriter.WriteCommentTag("Image");
                // A free slot is written with an empty path. Reading it back passes the empty path
                // to RegisterImageResource.
                rkWriter.WriteString(rkEntry.pkPath != nullptr ? *rkEntry.pkPath : Qe_String(), "ImagePath");
                rkWriter.WriteBool(rkEntry.bPermanent, "Permanent");
                rkWriter.WriteString(RecordComment("ImageID ", static_cast<Qe_Int>(i) - ciImageOffset),
                                     "Comment");
                rkWriter.WriteCommentTag("/Image");
            }
            rkWriter.WriteCommentTag("/Images");
        });
}

Qe_Bool CGUIResourceManager::WriteFontResourcesToFile(const Qe_String& kFileName)
{
    return WriteList(
        "CGUIResourceManager::WriteFontResourcesToFile", "font", kFileName,
        [&](CGUIStreamWriter& rkWriter)
        {
            const Qe_UInt uiCount = Smaller(GetNOFFontSlots(), m_kaFontTable.GetQuantity());
            WriteListHead(rkWriter, "Fonts", "IDofFirstFont", -ciFontOffset, "FontCount", uiCount);
            for (Qe_UInt i = 0; i < uiCount; ++i)
            {
                const FontEntry_t& rkEntry = m_kaFontTable[i];
                const Qe_Bool bHasPath = rkEntry.pkFontName != nullptr;
                rkWriter.WriteCommentTag("Font");
                rkWriter.WriteString(bHasPath ? *rkEntry.pkFontName : Qe_String(), "FontPath");
                // A font entry without a path is written with size 0 and style 0, whatever the
                // entry holds.
                rkWriter.WriteInt(bHasPath ? static_cast<Qe_Int>(rkEntry.uiFontSize) : 0, "FontSize");
                rkWriter.WriteInt(bHasPath ? static_cast<Qe_Int>(rkEntry.eFontStyle) : 0, "FontStyle");
                rkWriter.WriteBool(rkEntry.bPermanent, "Permanent");
                rkWriter.WriteString(RecordComment("FontID ", static_cast<Qe_Int>(i) - ciFontOffset),
                                     "Comment");
                rkWriter.WriteCommentTag("/Font");
            }
            rkWriter.WriteCommentTag("/Fonts");
        });
}

Qe_Bool CGUIResourceManager::WriteSoundResourcesToFile(const Qe_String& kFileName)
{
    return WriteList(
        "CGUIResourceManager::WriteSoundResourcesToFile", "sound", kFileName,
        [&](CGUIStreamWriter& rkWriter)
        {
            const Qe_UInt uiCount = Smaller(GetNOFSoundSlots(), m_kaSoundTable.GetQuantity());
            // Sounds start at ID 0 because their offset is 0.
            WriteListHead(rkWriter, "Sounds", "IDofFirstSound", 0, "SoundCount", uiCount);
            for (Qe_UInt i = 0; i < uiCount; ++i)
            {
                const SoundEntry_t& rkEntry = m_kaSoundTable[i];
                rkWriter.WriteCommentTag("Sound");
                rkWriter.WriteString(rkEntry.pkPath != nullptr ? *rkEntry.pkPath : Qe_String(), "SoundPath");
                rkWriter.WriteBool(rkEntry.bPermanent, "Permanent");
                rkWriter.WriteString(RecordComment("SoundID ", static_cast<Qe_Int>(i)), "Comment");
                rkWriter.WriteCommentTag("/Sound");
            }
            rkWriter.WriteCommentTag("/Sounds");
        });
}

Qe_Bool CGUIResourceManager::WriteGeneralResourcesToFile(const Qe_String& kFileName)
{
    return WriteList(
        "CGUIResourceManager::WriteGeneralResourcesToFile", "general", kFileName,
        [&](CGUIStreamWriter& rkWriter)
        {
            const Qe_UInt uiCount = Smaller(GetNOFGeneralResourceSlots(), m_kaGeneralResTable.GetQuantity());
            // First ID -4 maps back to index 0 when read.
            WriteListHead(rkWriter, "GeneralResources", "IDofFirstResource", -ciGeneralResourceOffset,
                          "ResourceCount", uiCount);
            for (Qe_UInt i = 0; i < uiCount; ++i)
            {
                const GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[i];
                rkWriter.WriteCommentTag("Resource");
                rkWriter.WriteString(rkEntry.pkResourceFilePath != nullptr ? *rkEntry.pkResourceFilePath
                                                                           : Qe_String(),
                                     "ResourcePath");
                rkWriter.WriteBool(rkEntry.bPermanent, "Permanent");
                rkWriter.WriteString(
                    RecordComment("ResourceID ", static_cast<Qe_Int>(i) - ciGeneralResourceOffset),
                    "Comment");
                rkWriter.WriteCommentTag("/Resource");
            }
            rkWriter.WriteCommentTag("/GeneralResources");
        });
}

Qe_Bool CGUIResourceManager::WriteColorResourcesToFile(const Qe_String& kFileName)
{
    return WriteList("CGUIResourceManager::WriteColorResourcesToFile", "color", kFileName,
                     [&](CGUIStreamWriter& rkWriter)
                     {
                         // Colours write the whole array, since they have no separate slot count.
                         const Qe_UInt uiCount = m_kaColorTable.GetQuantity();
                         WriteListHead(rkWriter, "Colors", "IDofFirstColor", 0, "ColorCount", uiCount);
                         for (Qe_UInt i = 0; i < uiCount; ++i)
                         {
                             rkWriter.WriteCommentTag("Color");
                             rkWriter.WriteHex(m_kaColorTable[i], "Value");
                             rkWriter.WriteString(RecordComment("ColorID ", static_cast<Qe_Int>(i)),
                                                  "Comment");
                             rkWriter.WriteCommentTag("/Color");
                         }
                         rkWriter.WriteCommentTag("/Colors");
                     });
}
