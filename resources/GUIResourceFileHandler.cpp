/*
 * Turns a path into a readable file object from three sources: platform files under a path prefix,
 * containers (resource files on disk or blocks in memory), and named memory resources. Each
 * container's directory is parsed into rows of path, size, offset and segment index, and the rows
 * are merged into one table sorted by path that binary search uses. Open tries disk and containers
 * in the order m_eFileOpenOrder gives, then memory resources, and records every handle so Close,
 * container removal and unloading can free the file object and its buffer. Segment indices come
 * from a counter that only a full unload resets, so a container loaded later wins a lookup for a
 * path that both hold.
 */
#include "resources/GUIResourceFileHandler.h"

#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "streaming/GUIStreamReadWindow.h"
#include "core/utils/GUITrace.h"
#include "core/utils/StringOperations.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
const Qe_Char* const cpcSourceFile = "GUIResourceFileHandler";

// Least bytes of one directory entry: an empty path's NUL, the size and the offset.
const Qe_UInt cuiLeastEntryBytes = 9;

// A line number of 0 leaves the source name and the line out of the trace entry.
void Log(const Qe_Char* pcPrefix, const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(pcPrefix, kMessage, iLine != 0 ? cpcSourceFile : "",
                                                       iLine != 0 ? Qe_String(iLine) : Qe_String(""));
}

// Reads four bytes, most significant first. For example, bytes 00 00 01 02 give 258.
Qe_UInt BigEndian32(const Qe_UByte* pubBytes)
{
    return (static_cast<Qe_UInt>(pubBytes[0]) << 24) | (static_cast<Qe_UInt>(pubBytes[1]) << 16) |
           (static_cast<Qe_UInt>(pubBytes[2]) << 8) | static_cast<Qe_UInt>(pubBytes[3]);
}

// The file's error code as decimal text, for messages.
Qe_String ErrorNumber(const Qe_File* pkFile)
{
    return Qe_String(static_cast<Qe_UInt>(pkFile->GetError()));
}

// Orders by path first, then by segment. SearchForFile relies on equal paths standing next to each
// other in rising segment order.
bool RowLess(const CGUIResourceFileHandler::FileSearchEntry_t* pkA,
             const CGUIResourceFileHandler::FileSearchEntry_t* pkB)
{
    if (pkA->kPath < pkB->kPath)
    {
        return true;
    }
    if (pkB->kPath < pkA->kPath)
    {
        return false;
    }
    // Equal paths: the container loaded later (higher segment) sorts later and wins the lookup.
    return pkA->ubSegmentIndex < pkB->ubSegmentIndex;
}
} // namespace

void CGUIResourceFileHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceFileHandler())
    {
        // Unlike the image loader, the handler does not register itself; it is handed to the
        // registry here.
        rkRegistry.SetResourceFileHandler(new CGUIResourceFileHandler());
    }
}

void CGUIResourceFileHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
}

// By default, disk files are tried before containers, disk files are read fully into memory, and
// container entries in memory are read in place.
CGUIResourceFileHandler::CGUIResourceFileHandler()
    : m_eFileOpenOrder(RESOURCE_FILE_LAST), m_kResourceFileInfo(), m_kListMemoryFileInfo(),
      m_pkFileSearchTable(nullptr), m_uiFileSearchEntryCount(0), m_kResourcePrefix(), m_kListOfOpenedFiles(),
      m_ubLoadedSegmentCount(0), m_bBufferFileFromDisk(true), m_bBufferHeader(false)
{
}

CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
    DeInit();
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------------------------

Qe_File* CGUIResourceFileHandler::Open(const Qe_String& kPath, BufferingStrategy_t eBuffering)
{
    // An empty path is refused before any source is tried.
    if (kPath.IsEmpty())
    {
        Log("ERROR: ", "CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n", __LINE__);
        return nullptr;
    }

    // The container fields start at their "none" values. Entries from disk or from memory
    // resources then never match a loaded segment (segments stay below 255) when the same
    // container entry is opened again or a container is removed.
    FileHandleEntry_t kEntry;
    kEntry.pkFileHandle = nullptr;
    kEntry.pubFileBuffer = nullptr;
    kEntry.iIndexInAvailableFiles = FILE_NOT_FOUND_INDEX;
    kEntry.ubSegmentIndex = cubNoSegment;

    Qe_Int iResult = FILE_OPEN_FAILURE;
    // An unknown order leaves iResult at failure, so only the memory resources are tried.
    switch (m_eFileOpenOrder)
    {
    case RESOURCE_FILE_LAST:
        iResult = OpenFileFromDisk(kPath, kEntry, eBuffering);
        if (iResult != FILE_OPEN_SUCCESS)
        {
            iResult = OpenFileFromResourceFile(kPath, kEntry, eBuffering);
        }
        break;
    case RESOURCE_FILE_FIRST:
        iResult = OpenFileFromResourceFile(kPath, kEntry, eBuffering);
        if (iResult != FILE_OPEN_SUCCESS)
        {
            iResult = OpenFileFromDisk(kPath, kEntry, eBuffering);
        }
        break;
    default:
        Log("WARNING: ", "CGUIResourceFileHandler::Open: File open order uninitialized.\n", 0);
        break;
    }
    // Memory resources come last, whatever the order.
    if (iResult != FILE_OPEN_SUCCESS)
    {
        iResult = OpenFileFromMemory(kPath, kEntry);
    }

    if (iResult != FILE_OPEN_SUCCESS)
    {
        Log("WARNING: ", Qe_String("CGUIResourceFileHandler::Open: Could not open file ") + kPath + ".\n", 0);
        return nullptr;
    }
    // Every success is recorded, even when the handle is shared with an earlier open of the same
    // container entry. Close must then be called once for each Open.
    m_kListOfOpenedFiles.Add(kEntry);
    return kEntry.pkFileHandle;
}

Qe_Int CGUIResourceFileHandler::OpenFileFromDisk(const Qe_String& kPath, FileHandleEntry_t& rkEntry,
                                                 BufferingStrategy_t eBuffering)
{
    // SetResourcePathPrefix has already given a non-empty prefix its trailing separator.
    const Qe_String kFullPath = m_kResourcePrefix + kPath;
    Qe_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kFullPath, FS_READACCESS);
    if (pkFile == nullptr)
    {
        return FILE_OPEN_FAILURE;
    }
    if (pkFile->GetError() != ERR_NONE || !pkFile->IsOpen())
    {
        delete pkFile;
        return FILE_OPEN_FAILURE;
    }

    // BUFFERING_ALWAYS forces a memory copy and BUFFERING_DEFAULT follows m_bBufferFileFromDisk.
    // Any other value returns the platform file itself.
    const Qe_Bool bBuffer =
        eBuffering == BUFFERING_ALWAYS || (eBuffering == BUFFERING_DEFAULT && m_bBufferFileFromDisk);
    if (!bBuffer)
    {
        rkEntry.pkFileHandle = pkFile;
        return FILE_OPEN_SUCCESS;
    }

    const Qe_UInt uiSize = pkFile->GetFilesize();
    // A zero-size file still gets a one-byte allocation and reads nothing, so it opens as an empty
    // memory file.
    Qe_UByte* pubBuffer = new Qe_UByte[uiSize != 0 ? uiSize : 1];
    const Qe_UInt uiRead = uiSize != 0 ? pkFile->Read8(pubBuffer, uiSize) : 0;
    pkFile->Reset();
    delete pkFile;
    // A file that delivers fewer bytes than its size (it shrank, or the device failed) would be handed
    // out with a tail of undefined bytes.
    if (uiRead != uiSize)
    {
        Log("ERROR: ",
            Qe_String("CGUIResourceFileHandler::Open: Could not read file '") + kFullPath + "' from disk. Read " +
                Qe_String(uiRead) + " of " + Qe_String(uiSize) + " bytes.\n",
            __LINE__);
        delete[] pubBuffer;
        return FILE_OPEN_FAILURE;
    }
    // The memory file reads from pubBuffer. The entry keeps the buffer, and ReleaseEntry deletes
    // it after the handle.
    Qe_MemoryFile* pkMemoryFile = new Qe_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
    if (pkMemoryFile->GetError() != ERR_NONE)
    {
        Log("ERROR: ",
            Qe_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") + kFullPath +
                "' from disk. Reason: " + ErrorNumber(pkMemoryFile) + ".\n",
            __LINE__);
        delete pkMemoryFile;
        delete[] pubBuffer;
        return FILE_OPEN_FAILURE;
    }
    rkEntry.pkFileHandle = pkMemoryFile;
    rkEntry.pubFileBuffer = pubBuffer;
    return FILE_OPEN_SUCCESS;
}

Qe_Int CGUIResourceFileHandler::OpenFileFromResourceFile(const Qe_String& kPath, FileHandleEntry_t& rkEntry,
                                                         BufferingStrategy_t eBuffering)
{
    // The row found belongs to the container loaded last among those that hold the path.
    const FileSearchResult_t kFound = SearchForFile(kPath);
    ResourceFileInfo_t* pkInfo =
        kFound.iFileIndex != FILE_NOT_FOUND_INDEX ? FindSegment(kFound.ubSegmentIndex) : nullptr;
    if (pkInfo == nullptr)
    {
        Log("ERROR: ", Qe_String("CGUIResourceFileHandler::Open: Could not find file '") + kPath + "'.\n", __LINE__);
        return FILE_OPEN_FAILURE;
    }
    // The row reference is used only within this call; any load or removal of a container rebuilds
    // the table and moves rows.
    const FileSearchEntry_t& rkRow = m_pkFileSearchTable[kFound.iFileIndex];

    // The same container entry handed out again: the same object, at whatever position it stands.
    for (Qe_TListDoubleLinked<FileHandleEntry_t>::Iterator kIt = m_kListOfOpenedFiles.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        const FileHandleEntry_t& rkOpen = *kIt;
        // Opens are matched by segment and path rather than by row index, because indices shift
        // whenever the table is rebuilt.
        if (rkOpen.iIndexInAvailableFiles != FILE_NOT_FOUND_INDEX && rkOpen.ubSegmentIndex == rkRow.ubSegmentIndex &&
            rkOpen.kPath == rkRow.kPath)
        {
            rkEntry.pkFileHandle = rkOpen.pkFileHandle;
            // The second holder gets no buffer, so the buffer stays with the first holder.
            // ReleaseEntry passes it on when the first holder closes.
            rkEntry.pubFileBuffer = nullptr;
            rkEntry.iIndexInAvailableFiles = kFound.iFileIndex;
            rkEntry.ubSegmentIndex = rkRow.ubSegmentIndex;
            rkEntry.kPath = rkRow.kPath;
            return FILE_OPEN_SUCCESS;
        }
    }

    const Qe_UInt uiSize = rkRow.uiFileSize;
    Qe_File* pkFile = nullptr;
    Qe_UByte* pubBuffer = nullptr;
    // A container in memory: the entry is either copied into a buffer of its own or read in place
    // through a ROM file.
    if (pkInfo->pubResourceData != nullptr)
    {
        const Qe_UByte* pubEntry = pkInfo->pubResourceData + rkRow.uiArrayOffset;
        const Qe_Bool bBuffer = eBuffering == BUFFERING_ALWAYS || (eBuffering == BUFFERING_DEFAULT && m_bBufferHeader);
        if (bBuffer)
        {
            pubBuffer = new Qe_UByte[uiSize != 0 ? uiSize : 1];
            // With uiSize 0 nothing is copied and the memory file is empty.
            std::memcpy(pubBuffer, pubEntry, uiSize);
            pkFile = new Qe_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
        }
        else
        {
            // The ROM file reads straight from the container block, so the block must outlive the
            // handle. RemoveResourceEntry closes such handles before the record is freed.
            pkFile = new Qe_ROMFile(pubEntry, uiSize, FS_READACCESS);
            if (pkFile->GetError() != ERR_NONE)
            {
                delete pkFile;
                return FILE_OPEN_FAILURE;
            }
        }
    }
    else
    {
        // A container on disk: the entry is always read into memory.
        Qe_File* pkContainer = pkInfo->pkResourceFileHandle;
        const Qe_String kName = pkInfo->pkResourceFileName != nullptr ? *pkInfo->pkResourceFileName : Qe_String("");
        // Every entry of a disk container shares one container handle, so its position is set
        // again for each open. A closed handle or a failed seek reports the handle's error code,
        // or ERR_NOTOPEN when there is no handle.
        if (pkContainer == nullptr || !pkContainer->IsOpen() || !pkContainer->Seek(rkRow.uiArrayOffset, 0))
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::Open: Could not open resource file '") + kName +
                    "' from disk. Reason: " +
                    (pkContainer != nullptr ? ErrorNumber(pkContainer) : Qe_String(static_cast<Qe_UInt>(ERR_NOTOPEN))) +
                    ".\n",
                __LINE__);
            return FILE_OPEN_FAILURE;
        }
        pubBuffer = new Qe_UByte[uiSize != 0 ? uiSize : 1];
        // A short read would leave undefined bytes at the end of the entry, so the open fails.
        if (uiSize != 0 && pkContainer->Read8(pubBuffer, uiSize) != uiSize)
        {
            Log("ERROR: ", Qe_String("CGUIResourceFileHandler::Open: Could not read from resource file '") + kName + ".\n",
                __LINE__);
            delete[] pubBuffer;
            return FILE_OPEN_FAILURE;
        }
        pkFile = new Qe_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
        if (pkFile->GetError() != ERR_NONE)
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::Open: Could not create memory file '") + kName + "'. Reason: " +
                    ErrorNumber(pkFile) + ".\n",
                __LINE__);
            delete pkFile;
            delete[] pubBuffer;
            return FILE_OPEN_FAILURE;
        }
    }
    // The segment and path are recorded so that a later open of the same entry and a removal of
    // the container can find this entry.
    rkEntry.pkFileHandle = pkFile;
    rkEntry.pubFileBuffer = pubBuffer;
    rkEntry.iIndexInAvailableFiles = kFound.iFileIndex;
    rkEntry.ubSegmentIndex = rkRow.ubSegmentIndex;
    rkEntry.kPath = rkRow.kPath;
    return FILE_OPEN_SUCCESS;
}

Qe_Int CGUIResourceFileHandler::OpenFileFromMemory(const Qe_String& kPath, FileHandleEntry_t& rkEntry)
{
    // Each open makes a new memory file over the caller's memory. The entry gets no buffer because
    // the caller owns that memory.
    Qe_MemoryFile* pkFile = GetMemoryResource(kPath);
    if (pkFile == nullptr)
    {
        return FILE_OPEN_FAILURE;
    }
    rkEntry.pkFileHandle = pkFile;
    return FILE_OPEN_SUCCESS;
}

Qe_MemoryFile* CGUIResourceFileHandler::GetMemoryResource(const Qe_String& kName)
{
    for (Qe_TListDoubleLinked<MemoryFileInfo_t>::Iterator kIt = m_kListMemoryFileInfo.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        const MemoryFileInfo_t& rkInfo = *kIt;
        // Names are compared exactly, and AddMemoryResource keeps each name once, so the first
        // match is the only one.
        if (*rkInfo.pkMemoryFileName == kName)
        {
            Qe_MemoryFile* pkFile = new Qe_MemoryFile(rkInfo.pubMemoryFileLocation, rkInfo.uiMemoryFileSize, FS_READACCESS);
            if (pkFile->GetError() != ERR_NONE)
            {
                delete pkFile;
                return nullptr;
            }
            return pkFile;
        }
    }
    return nullptr;
}

// The entry must already be out of the list: otherwise this loop would find the entry itself and
// never free anything.
void CGUIResourceFileHandler::ReleaseEntry(const FileHandleEntry_t& rkEntry)
{
    // Another holder of the same object keeps it alive, and takes over the buffer behind it.
    for (Qe_TListDoubleLinked<FileHandleEntry_t>::Iterator kIt = m_kListOfOpenedFiles.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        FileHandleEntry_t& rkOther = *kIt;
        if (rkOther.pkFileHandle == rkEntry.pkFileHandle)
        {
            if (rkOther.pubFileBuffer == nullptr)
            {
                // Only the first other holder found is considered, and it takes the buffer only
                // when it has none of its own.
                rkOther.pubFileBuffer = rkEntry.pubFileBuffer;
            }
            return;
        }
    }
    // With no holder left, the handle is deleted before the buffer it reads from.
    delete rkEntry.pkFileHandle;
    delete[] rkEntry.pubFileBuffer;
}

Qe_Bool CGUIResourceFileHandler::Close(Qe_File* pkFile)
{
    // A null handle, or one that is not in the list, returns false and deletes nothing.
    if (pkFile == nullptr)
    {
        return false;
    }
    for (Qe_TListDoubleLinked<FileHandleEntry_t>::Iterator kIt = m_kListOfOpenedFiles.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        if ((*kIt).pkFileHandle == pkFile)
        {
            // The entry is copied out so that its handle and buffer can still be released after
            // the list element is gone.
            const FileHandleEntry_t kEntry = *kIt;
            m_kListOfOpenedFiles.Remove(kEntry);
            ReleaseEntry(kEntry);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Memory resources and the path prefix
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIResourceFileHandler::AddMemoryResource(const Qe_String& kName, Qe_UInt uiSize, Qe_UByte* pubLocation)
{
    // A null location is refused. A size of 0 is accepted and gives empty files.
    if (pubLocation == nullptr)
    {
        return false;
    }
    for (Qe_TListDoubleLinked<MemoryFileInfo_t>::Iterator kIt = m_kListMemoryFileInfo.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        MemoryFileInfo_t& rkInfo = *kIt;
        // A name that is already known is pointed at the new memory; no second entry is made.
        if (*rkInfo.pkMemoryFileName == kName)
        {
            rkInfo.uiMemoryFileSize = uiSize;
            rkInfo.pubMemoryFileLocation = pubLocation;
            return true;
        }
    }
    MemoryFileInfo_t kInfo;
    // The list owns the name string. RemoveMemoryResource or DeInit deletes it.
    kInfo.pkMemoryFileName = new Qe_String(kName);
    kInfo.uiMemoryFileSize = uiSize;
    kInfo.pubMemoryFileLocation = pubLocation;
    m_kListMemoryFileInfo.Add(kInfo);
    return true;
}

Qe_Bool CGUIResourceFileHandler::RemoveMemoryResource(const Qe_String& kName)
{
    for (Qe_TListDoubleLinked<MemoryFileInfo_t>::Iterator kIt = m_kListMemoryFileInfo.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        // The copy keeps the name pointer usable after Remove, so the name can still be deleted.
        // Handles already opened for this name are not closed.
        const MemoryFileInfo_t kInfo = *kIt;
        if (*kInfo.pkMemoryFileName == kName)
        {
            m_kListMemoryFileInfo.Remove(kInfo);
            delete kInfo.pkMemoryFileName;
            return true;
        }
    }
    return false;
}

void CGUIResourceFileHandler::SetResourcePathPrefix(const Qe_String& kPrefix)
{
    CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    // The prefix is turned into platform form. A non-empty one ends with the separator, so a
    // prefix "data" and a path "a.png" give "data", the separator, then "a.png". An empty prefix
    // leaves paths as they are given.
    m_kResourcePrefix = rkFileSystem.MakePlatformPath(kPrefix);
    if (!m_kResourcePrefix.IsEmpty())
    {
        m_kResourcePrefix += rkFileSystem.GetDirSeparator();
    }
    Log("DEBUG: ",
        Qe_String("CGUIResourceFileHandler: ResourcePathPrefix set to: '") + m_kResourcePrefix + "'.\n", 0);
}

void CGUIResourceFileHandler::DeInit()
{
    // Handles still open are freed anyway by UnloadResourceFile. Pointers that Open returned and
    // that were never closed are no longer valid afterwards.
    if (!m_kListOfOpenedFiles.IsEmpty())
    {
        Log("WARNING: ",
            Qe_String("CGUIResourceFileHandler::DeInit: There were ") + Qe_String(m_kListOfOpenedFiles.GetQuantity()) +
                " file handles not closed! \n",
            0);
    }
    UnloadResourceFile();
    MemoryFileInfo_t kInfo;
    while (m_kListMemoryFileInfo.RemoveFront(kInfo))
    {
        delete kInfo.pkMemoryFileName;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Containers
// ---------------------------------------------------------------------------------------------------------

CGUIResourceFileHandler::ResourceFileHeader_t CGUIResourceFileHandler::ReadResourceHeader(Qe_File* pkFile)
{
    // The header is zeroed first and the file is read big-endian, as containers are stored.
    ResourceFileHeader_t kHeader;
    std::memset(&kHeader, 0, sizeof(kHeader));
    pkFile->SetEndian(FS_BIGENDIAN);
    pkFile->Read32(&kHeader.uiResourceVersion, 1);
    // A header version newer than the handler's throws. Older versions are read.
    if (kHeader.uiResourceVersion > cuiHandlerVersion)
    {
        Log("ERROR: ",
            Qe_String("CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (") + Qe_String(cuiHandlerVersion) +
                ") < ResourceFileVersion (" + Qe_String(kHeader.uiResourceVersion) + ").\n",
            __LINE__);
        throw CGUIException();
    }
    pkFile->Read32(&kHeader.uiHeaderLength, 1);
    pkFile->Read32(&kHeader.uiFileCnt, 1);
    pkFile->Read32(&kHeader.uiFileSize, 1);
    // Only version 2 stores an alignment; every other version uses 4 bytes.
    if (kHeader.uiResourceVersion == 2)
    {
        pkFile->Read32(&kHeader.uiAlignmentBytes, 1);
    }
    else
    {
        kHeader.uiAlignmentBytes = 4;
    }
    // A header cut short at the end of the file is accepted; any other read error throws.
    if (pkFile->GetError() != ERR_NONE && pkFile->GetError() != ERR_ENDOFFILE)
    {
        Log("ERROR: ", "CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.\n", __LINE__);
        throw CGUIException();
    }
    pkFile->Reset();
    return kHeader;
}

void CGUIResourceFileHandler::LogLoadedHeader(const char* pcFunction, const ResourceFileHeader_t& rkHeader)
{
    const Qe_String kFunction = Qe_String("CGUIResourceFileHandler::") + pcFunction;
    Log("DEBUG: ", kFunction + ": Version:" + Qe_String(rkHeader.uiResourceVersion) + ".\n", 0);
    Log("DEBUG: ", kFunction + ": uiHeaderLength:" + Qe_String(rkHeader.uiHeaderLength) + ".\n", 0);
    Log("DEBUG: ", kFunction + ": uiFileCnt:" + Qe_String(rkHeader.uiFileCnt) + ".\n", 0);
    Log("DEBUG: ", kFunction + ": uiFileSize:" + Qe_String(rkHeader.uiFileSize) + ".\n", 0);
    // The alignment is logged in bits: 4 bytes show as 32.
    Log("DEBUG: ",
        Qe_String("CGUIResourceFileHandler::SetResourceFile: uiAlignment:") +
            Qe_String(rkHeader.uiAlignmentBytes * 8u) + " bits.\n",
        0);
}

Qe_Bool CGUIResourceFileHandler::SegmentsLeft()
{
    // Segment 255 marks files from no container, so 255 containers are the most between two complete
    // unloads.
    if (m_ubLoadedSegmentCount >= cubNoSegment)
    {
        Log("ERROR: ",
            "CGUIResourceFileHandler::SetResourceFile: No segment left for another resource file; unload all "
            "resource files first.\n",
            __LINE__);
        return false;
    }
    return true;
}

Qe_Bool CGUIResourceFileHandler::SetResourceFile(const Qe_String& kPath, Qe_Bool bEmulateROMFile)
{
    if (!SegmentsLeft())
    {
        return false;
    }
    CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    if (bEmulateROMFile)
    {
        // In this mode kPath is used without the prefix. The whole file is read into a block that
        // the record will own, and no file name is recorded.
        std::unique_ptr<Qe_File> pkFile(rkFileSystem.OpenPlatformFile(kPath, FS_READACCESS));
        // Empty files are refused here.
        if (pkFile == nullptr || !pkFile->IsOpen() || pkFile->GetFilesize() == 0)
        {
            return false;
        }
        const Qe_UInt uiSize = pkFile->GetFilesize();
        Qe_UByte* pubBlock = new Qe_UByte[uiSize];
        const Qe_UInt uiRead = pkFile->Read8(pubBlock, uiSize);
        // The platform file is closed before parsing; from here on only the block is used.
        pkFile.reset();
        if (uiRead != uiSize)
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::SetResourceFile: Could not read Resource file '") + kPath + "'.\n",
                __LINE__);
            delete[] pubBlock;
            return false;
        }
        // The block is passed as owned, so AddResourceData frees it on failure and the record
        // frees it on removal.
        return AddResourceData(pubBlock, uiSize, pubBlock);
    }

    const Qe_String kFullPath = m_kResourcePrefix + kPath;
    Log("DEBUG: ", Qe_String("CGUIResourceFileHandler::SetResourceFile: Opening resource file '") + kFullPath + "'...\n",
        0);
    Qe_File* pkFile = rkFileSystem.OpenPlatformFile(kFullPath, FS_READACCESS);
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        Log("ERROR: ", "CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n", __LINE__);
        delete pkFile;
        return false;
    }

    ResourceFileInfo_t kInfo;
    std::memset(&kInfo, 0, sizeof(kInfo));
    // The next free segment. It is taken only if the load succeeds, so a failed load leaves the
    // index for the next one.
    kInfo.ubSegmentIndex = m_ubLoadedSegmentCount;
    kInfo.pkResourceFileHandle = pkFile;
    // A header exception reaches the caller after the open handle is deleted; the name is not yet
    // allocated.
    try
    {
        kInfo.kResourceFileHeader = ReadResourceHeader(pkFile);
    }
    catch (...)
    {
        delete pkFile;
        throw;
    }
    kInfo.pkResourceFileName = new Qe_String(kFullPath);
    // The file size bounds every directory entry's offset and size.
    kInfo.uiContainerSize = pkFile->GetFilesize();
    LogLoadedHeader("SetResourceFile", kInfo.kResourceFileHeader);
    // On failure the record's handle and name are freed and no rows are added, because
    // SetupSearchTable replaces the table only at its end.
    if (!SetupSearchTable(kInfo))
    {
        FreeRecord(kInfo);
        return false;
    }
    m_kResourceFileInfo.AddElement(kInfo, true);
    ++m_ubLoadedSegmentCount;
    return true;
}

Qe_Bool CGUIResourceFileHandler::SetResourceData(const Qe_UByte* pubData)
{
    if (pubData == nullptr)
    {
        return false;
    }
    // The size is unknown (0) and the caller keeps ownership. The memory must stay valid until
    // RemoveResourceData or a full unload.
    return AddResourceData(pubData, 0, nullptr);
}

Qe_Bool CGUIResourceFileHandler::AddResourceData(const Qe_UByte* pubData, Qe_UInt uiKnownSize, Qe_UByte* pubOwned)
{
    // The owned block is freed on every early return, a header exception included, until the
    // record takes it over.
    std::unique_ptr<Qe_UByte[]> pubBlock(pubOwned);
    if (!SegmentsLeft())
    {
        return false;
    }
    // The header is 16 bytes, 32 for version 2; a block of known size may be shorter still.
    Qe_UInt uiHeaderBytes = 16;
    // The version field is read directly so the header window can span 32 bytes for version 2. A
    // known block shorter than 4 bytes is not peeked at.
    if ((uiKnownSize == 0 || uiKnownSize >= 4) && BigEndian32(pubData) == 2)
    {
        uiHeaderBytes = 32;
    }
    // For example, a 20-byte version 2 block gives a 20-byte header window, and the fields past it
    // fall under the accepted end-of-file case.
    if (uiKnownSize != 0 && uiHeaderBytes > uiKnownSize)
    {
        uiHeaderBytes = uiKnownSize;
    }
    ResourceFileHeader_t kHeader;
    {
        // The header file lives only inside this scope.
        Qe_MemoryFile kHeaderFile(const_cast<Qe_UByte*>(pubData), uiHeaderBytes, FS_READACCESS | FS_BIGENDIAN);
        kHeader = ReadResourceHeader(&kHeaderFile);
    }
    LogLoadedHeader("SetResourceData", kHeader);

    // The container ends at its header's size (and at the block's, where that is known): no entry, file
    // or pointer reaches past it.
    Qe_UInt uiContainerSize = kHeader.uiFileSize;
    // For example, a header giving 1000 bytes on a 600-byte block gives a container size of 600.
    if (uiKnownSize != 0 && uiContainerSize > uiKnownSize)
    {
        uiContainerSize = uiKnownSize;
    }
    // The directory handle ends at the header length, so parsing can never read entries from
    // beyond it.
    const Qe_UInt uiDirectoryEnd =
        kHeader.uiHeaderLength < uiContainerSize ? kHeader.uiHeaderLength : uiContainerSize;

    ResourceFileInfo_t kInfo;
    std::memset(&kInfo, 0, sizeof(kInfo));
    kInfo.kResourceFileHeader = kHeader;
    kInfo.ubSegmentIndex = m_ubLoadedSegmentCount;
    kInfo.pubResourceData = pubData;
    kInfo.uiContainerSize = uiContainerSize;
    kInfo.pkResourceFileHandle =
        new Qe_MemoryFile(const_cast<Qe_UByte*>(pubData), uiDirectoryEnd, FS_READACCESS | FS_BIGENDIAN);
    kInfo.pubOwnedBlock = pubBlock.release();
    if (!SetupSearchTable(kInfo))
    {
        FreeRecord(kInfo);
        return false;
    }
    m_kResourceFileInfo.AddElement(kInfo, true);
    ++m_ubLoadedSegmentCount;
    return true;
}

Qe_Bool CGUIResourceFileHandler::SetupSearchTable(const ResourceFileInfo_t& rkInfo)
{
    Qe_File* pkFile = rkInfo.pkResourceFileHandle;
    const ResourceFileHeader_t& rkHeader = rkInfo.kResourceFileHeader;
    // A container with no entries is loaded with no rows.
    if (pkFile == nullptr || rkHeader.uiFileCnt == 0)
    {
        return true;
    }
    // Version 2 headers take 32 bytes, older ones 16.
    const Qe_UInt uiDirectoryStart = rkHeader.uiResourceVersion < 2 ? 16 : 32;
    // For a memory container this is the directory window, not the whole block.
    const Qe_UInt uiFileBytes = pkFile->IsOpen() ? pkFile->GetFilesize() : 0;
    const Qe_UInt uiDirectoryBytes = uiFileBytes > uiDirectoryStart ? uiFileBytes - uiDirectoryStart : 0;
    const Qe_String kContainer =
        rkInfo.pkResourceFileName != nullptr ? *rkInfo.pkResourceFileName : Qe_String("(memory)");

    // The count comes from the file: the directory must be able to hold that many entries before any
    // table grows for them.
    if (static_cast<Qe_UInt64>(rkHeader.uiFileCnt) * cuiLeastEntryBytes > uiDirectoryBytes)
    {
        Log("ERROR: ",
            Qe_String("CGUIResourceFileHandler::SetupSearchTable: ") + Qe_String(rkHeader.uiFileCnt) +
                " entries cannot fit in the " + Qe_String(uiDirectoryBytes) + " directory bytes of resource file '" +
                kContainer + "'.\n",
            __LINE__);
        return false;
    }
    if (!pkFile->Seek(uiDirectoryStart, 0))
    {
        return false;
    }

    // The window reads through the container handle and is freed on every return.
    std::unique_ptr<CGUIStreamReadWindow> pkWindow(new CGUIStreamReadWindow());
    pkWindow->Attach(pkFile);
    const Qe_UInt uiAlignment = rkHeader.uiAlignmentBytes;
    std::vector<FileSearchEntry_t> akRows;
    akRows.reserve(rkHeader.uiFileCnt);
    Qe_Char acPath[RESOURCE_READ_BUFFER_SIZE];
    for (Qe_UInt uiEntry = 0; uiEntry < rkHeader.uiFileCnt; ++uiEntry)
    {
        // The path: at most 254 bytes before its NUL.
        Qe_UInt uiLength = 0;
        Qe_Bool bEnded = false;
        while (uiLength < RESOURCE_READ_BUFFER_SIZE - 1)
        {
            Qe_UByte ubByte = 0;
            if (pkWindow->Take(&ubByte, 1) != 1)
            {
                break;
            }
            acPath[uiLength] = static_cast<Qe_Char>(ubByte);
            if (ubByte == 0)
            {
                bEnded = true;
                break;
            }
            ++uiLength;
        }
        // Any entry that fails rejects the whole container, and the table is left as it was.
        if (!bEnded)
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::SetupSearchTable: The path of entry ") + Qe_String(uiEntry) +
                    " in resource file '" + kContainer + "' does not end within " +
                    Qe_String(RESOURCE_READ_BUFFER_SIZE - 1) + " bytes.\n",
                __LINE__);
            return false;
        }
        FileSearchEntry_t kRow;
        // Paths are stored as UTF-8.
        kRow.kPath = Qe_String(acPath, 0, Qe_String::eUTF8);
        kRow.ubSegmentIndex = rkInfo.ubSegmentIndex;
        Qe_UInt uiPadding = 0;
        if (uiAlignment > 1)
        {
            // The padding pads the path and its NUL to a multiple of the alignment. For example,
            // with alignment 4, a 5-byte path gives 4-1-1 = 2 padding bytes, for 6+2 = 8; a 3-byte
            // path gives 0 padding bytes, for 4.
            uiPadding = uiAlignment - 1 - (kRow.kPath.GetLength() % uiAlignment);
        }
        Qe_UByte aubFields[8];
        // A null target skips the padding bytes. The size comes first, then the offset, 4 bytes
        // each.
        if (pkWindow->Take(nullptr, uiPadding) != uiPadding || pkWindow->Take(aubFields, 8) != 8)
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::SetupSearchTable: Entry ") + Qe_String(uiEntry) +
                    " of resource file '" + kContainer + "' ends with the directory.\n",
                __LINE__);
            return false;
        }
        kRow.uiFileSize = BigEndian32(aubFields);
        kRow.uiArrayOffset = BigEndian32(aubFields + 4);
        // The sum is taken in 64 bits so that a large offset plus its size cannot wrap past the
        // bound. Offsets count from the start of the container.
        if (static_cast<Qe_UInt64>(kRow.uiArrayOffset) + kRow.uiFileSize > rkInfo.uiContainerSize)
        {
            Log("ERROR: ",
                Qe_String("CGUIResourceFileHandler::SetupSearchTable: Entry '") + kRow.kPath + "' of resource file '" +
                    kContainer + "' lies outside the container; skipped.\n",
                __LINE__);
            // Only the bad entry is dropped; the entries after it are still read.
            continue;
        }
        akRows.push_back(kRow);
    }

    // Merge old and new rows into one table sorted by path (pointers are sorted, the strings copied once).
    std::vector<const FileSearchEntry_t*> apkOrder;
    apkOrder.reserve(m_uiFileSearchEntryCount + akRows.size());
    for (Qe_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        apkOrder.push_back(&m_pkFileSearchTable[i]);
    }
    for (const FileSearchEntry_t& rkRow : akRows)
    {
        apkOrder.push_back(&rkRow);
    }
    // Rows of one container with the same path have no defined order between them.
    std::sort(apkOrder.begin(), apkOrder.end(), RowLess);
    const Qe_UInt uiCount = static_cast<Qe_UInt>(apkOrder.size());
    // A merged table with no rows is held as null with a count of 0.
    FileSearchEntry_t* pkTable = uiCount != 0 ? new FileSearchEntry_t[uiCount] : nullptr;
    for (Qe_UInt i = 0; i < uiCount; ++i)
    {
        // The rows are copied out before the old table is deleted, because the sorted pointers
        // point into it and into akRows.
        pkTable[i] = *apkOrder[i];
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = uiCount;
    return true;
}

void CGUIResourceFileHandler::RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkInfo)
{
    // Two passes: the first counts the rows kept, the second copies them in their old order, so
    // the table stays sorted.
    Qe_UInt uiKept = 0;
    for (Qe_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        uiKept += m_pkFileSearchTable[i].ubSegmentIndex != rkInfo.ubSegmentIndex ? 1u : 0u;
    }
    FileSearchEntry_t* pkTable = uiKept != 0 ? new FileSearchEntry_t[uiKept] : nullptr;
    Qe_UInt uiTo = 0;
    for (Qe_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        if (m_pkFileSearchTable[i].ubSegmentIndex != rkInfo.ubSegmentIndex)
        {
            pkTable[uiTo++] = m_pkFileSearchTable[i];
        }
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = uiKept;
}

CGUIResourceFileHandler::FileSearchResult_t CGUIResourceFileHandler::SearchForFile(const Qe_String& kPath) const
{
    FileSearchResult_t kResult;
    kResult.iFileIndex = FILE_NOT_FOUND_INDEX;
    kResult.ubSegmentIndex = cubNoSegment;
    if (m_uiFileSearchEntryCount == 0)
    {
        return kResult;
    }
    // Directories name their paths with "/".
    static const Qe_String kSlash("/");
    const Qe_String& rkSeparator = CGUIFileSysWrap::GetInstance().GetDirSeparator();
    Qe_String kReplaced;
    const Qe_String* pkSearch = &kPath;
    // For example, with the separator "\\" the path "img\\a.png" is looked up as "img/a.png".
    if (!rkSeparator.IsEmpty() && rkSeparator != kSlash)
    {
        kReplaced = kPath;
        StringOperations::ReplaceAll(kReplaced, rkSeparator, kSlash);
        pkSearch = &kReplaced;
    }
    const Qe_String& kSearch = *pkSearch;
    // The first row above the path; the row before it is the last of the equal ones, the one of the
    // container loaded last.
    Qe_UInt uiFirst = 0;
    Qe_UInt uiEnd = m_uiFileSearchEntryCount;
    while (uiFirst < uiEnd)
    {
        // Binary search for the first row whose path is greater. For example, with rows a/0, b/0,
        // b/1, c/0 and the path b: the middle is 2 (not above b), so uiFirst becomes 3; the middle
        // is 3 (c is above b), so uiEnd becomes 3. Row 2, b of segment 1, is returned.
        const Qe_UInt uiMiddle = uiFirst + (uiEnd - uiFirst) / 2;
        if (kSearch < m_pkFileSearchTable[uiMiddle].kPath)
        {
            uiEnd = uiMiddle;
        }
        else
        {
            uiFirst = uiMiddle + 1;
        }
    }
    // The row before the bound holds the path only when the path is present at all.
    if (uiFirst > 0 && m_pkFileSearchTable[uiFirst - 1].kPath == kSearch)
    {
        kResult.iFileIndex = static_cast<Qe_Int>(uiFirst - 1);
        kResult.ubSegmentIndex = m_pkFileSearchTable[uiFirst - 1].ubSegmentIndex;
    }
    return kResult;
}

CGUIResourceFileHandler::ResourceFileInfo_t* CGUIResourceFileHandler::FindSegment(Qe_UByte ubSegment)
{
    // A linear scan; each loaded record has its own segment index.
    for (Qe_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        if (m_kResourceFileInfo[i].ubSegmentIndex == ubSegment)
        {
            return &m_kResourceFileInfo[i];
        }
    }
    return nullptr;
}

Qe_Bool CGUIResourceFileHandler::GetFileInformation(const Qe_String& kPath, Qe_UInt& ruiSize,
                                                     const Qe_UByte** ppubData)
{
    // The outputs are cleared first, so they read 0 and null when the path is not found.
    ruiSize = 0;
    if (ppubData != nullptr)
    {
        *ppubData = nullptr;
    }
    const FileSearchResult_t kFound = SearchForFile(kPath);
    if (kFound.iFileIndex == FILE_NOT_FOUND_INDEX)
    {
        return false;
    }
    const FileSearchEntry_t& rkRow = m_pkFileSearchTable[kFound.iFileIndex];
    ruiSize = rkRow.uiFileSize;
    const ResourceFileInfo_t* pkInfo = FindSegment(kFound.ubSegmentIndex);
    // Only containers in memory give a data pointer. For a disk container the size is set, the
    // pointer stays null and the result is still true.
    if (ppubData != nullptr && pkInfo != nullptr && pkInfo->pubResourceData != nullptr)
    {
        *ppubData = pkInfo->pubResourceData + rkRow.uiArrayOffset;
    }
    return true;
}

void CGUIResourceFileHandler::FreeRecord(ResourceFileInfo_t& rkInfo)
{
    // Each pointer is cleared after its delete, so a second call frees nothing twice.
    // pubResourceData is not deleted: it is either the caller's memory or the same block as
    // pubOwnedBlock.
    delete rkInfo.pkResourceFileHandle;
    rkInfo.pkResourceFileHandle = nullptr;
    delete rkInfo.pkResourceFileName;
    rkInfo.pkResourceFileName = nullptr;
    delete[] rkInfo.pubOwnedBlock;
    rkInfo.pubOwnedBlock = nullptr;
    rkInfo.pubResourceData = nullptr;
}

void CGUIResourceFileHandler::RemoveResourceEntry(Qe_UInt uiRecord)
{
    ResourceFileInfo_t& rkInfo = m_kResourceFileInfo[uiRecord];
    // Collect first: closing changes the list.
    std::vector<Qe_File*> apkFiles;
    for (Qe_TListDoubleLinked<FileHandleEntry_t>::Iterator kIt = m_kListOfOpenedFiles.GetBegin(); kIt.IsValid();
         ++kIt)
    {
        if ((*kIt).ubSegmentIndex == rkInfo.ubSegmentIndex)
        {
            apkFiles.push_back((*kIt).pkFileHandle);
        }
    }
    for (Qe_File* pkFile : apkFiles)
    {
        // A handle shared by two entries is listed twice. The first Close passes its buffer to the
        // other holder, and the second Close deletes both.
        Close(pkFile);
    }
    // The rows go before the record is freed, while the segment index is still known.
    RemoveSegmentFromSearchTable(rkInfo);
    FreeRecord(rkInfo);
    // The last record is moved into the freed slot. Record order does not matter because lookups
    // go by segment index, and the counter is not lowered, so the index is not used again before a
    // full unload.
    const Qe_UInt uiLast = m_kResourceFileInfo.GetQuantity() - 1;
    if (uiRecord != uiLast)
    {
        m_kResourceFileInfo[uiRecord] = m_kResourceFileInfo[uiLast];
    }
    m_kResourceFileInfo.SetQuantity(uiLast, true);
}

Qe_Bool CGUIResourceFileHandler::RemoveResourceFile(const Qe_String& kPath)
{
    // The prefix is added to match the name that SetResourceFile stored.
    const Qe_String kFullPath = m_kResourcePrefix + kPath;
    for (Qe_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        const Qe_String* pkName = m_kResourceFileInfo[i].pkResourceFileName;
        if (pkName != nullptr && *pkName == kFullPath)
        {
            RemoveResourceEntry(i);
            return true;
        }
    }
    Log("WARNING: ", "CGUIResourceFileHandler::RemoveResourceFile: Could not remove Resource file.\n", 0);
    return false;
}

Qe_Bool CGUIResourceFileHandler::RemoveResourceData(const Qe_UByte* pubData)
{
    for (Qe_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        // A null pointer never matches. The comparison is with the address that was loaded, not
        // with any block inside it.
        if (pubData != nullptr && m_kResourceFileInfo[i].pubResourceData == pubData)
        {
            RemoveResourceEntry(i);
            return true;
        }
    }
    Log("WARNING: ", "CGUIResourceFileHandler::RemoveResourceData: Could not remove Resource file.\n", 0);
    return false;
}

void CGUIResourceFileHandler::UnloadResourceFile()
{
    // Every open handle is freed here, including those from disk and from memory resources.
    while (!m_kListOfOpenedFiles.IsEmpty())
    {
        FileHandleEntry_t kEntry;
        m_kListOfOpenedFiles.RemoveFront(kEntry);
        ReleaseEntry(kEntry);
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = nullptr;
    m_uiFileSearchEntryCount = 0;
    for (Qe_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        FreeRecord(m_kResourceFileInfo[i]);
    }
    m_kResourceFileInfo.SetQuantity(0, false);
    // With every record gone, segment numbering starts again at 0.
    m_ubLoadedSegmentCount = 0;
}
