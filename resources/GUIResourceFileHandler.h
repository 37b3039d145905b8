// The resource file handler: the single file opener of the framework.
//
// Every file the framework reads is opened with Open and given back with Close. Open looks in three
// sources: plain files on disk (behind the resource path prefix), the loaded resource containers
// (packed files behind one merged, sorted directory), and named memory blocks registered by the
// application. The handler owns every file object it hands out; callers never delete one.
//
// Resource container layout (all numbers unsigned 32-bit big-endian, offsets from the container's first
// byte): version (0, 1 or 2), header length (header plus directory), entry count, container size, and for
// version 2 the alignment of the path fields and three reserved words. The directory follows the header
// (at 16, or 32 for version 2): per entry the path as UTF-8 ending in a NUL byte (at most 254 bytes
// before it), padding to the alignment counted in UTF-16 units of the path, the entry's size and its
// offset. Versions 0 and 1 align to 4.
//
// A damaged container fails cleanly: a version above 2 throws CGUIException; a count the directory
// cannot hold or a path not ended within 255 bytes refuses the container; an entry that reaches past the
// container's end is skipped; each with an error line.
#ifndef GUIRESOURCEFILEHANDLER_H
#define GUIRESOURCEFILEHANDLER_H

#include "core/GUIComponentManager.h"
#include "base/Qe_File.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"

class CGUIResourceFileHandler
{
public:
    // Which source Open tries first.
    enum FileOpenOrder_t : Qe_UInt
    {
        RESOURCE_FILE_FIRST = 0, // containers, then disk
        RESOURCE_FILE_LAST = 1   // disk, then containers
    };

    // How a file is opened: never copied into memory, always, or as the handler's two flags say.
    enum BufferingStrategy_t : Qe_UInt
    {
        BUFFERING_OFF = 0,
        BUFFERING_ALWAYS = 1,
        BUFFERING_DEFAULT = 2
    };

    static constexpr Qe_Int FILE_OPEN_SUCCESS = 0;
    static constexpr Qe_Int FILE_OPEN_FAILURE = -1;
    static constexpr Qe_Int FILE_NOT_FOUND_INDEX = -1;
    static constexpr Qe_UInt RESOURCE_READ_BUFFER_SIZE = 256;
    // The highest container version this handler reads.
    static constexpr Qe_UInt cuiHandlerVersion = 2;
    // Segment number of files that come from no container.
    static constexpr Qe_UByte cubNoSegment = 255;

    struct ResourceFileHeader_t
    {
        Qe_UInt uiResourceVersion;
        Qe_UInt uiHeaderLength;
        Qe_UInt uiFileCnt;
        Qe_UInt uiFileSize;
        Qe_UInt uiAlignmentBytes;
        Qe_UInt uiReserved1;
        Qe_UInt uiReserved2;
        Qe_UInt uiReserved3;
    };

    // One loaded container.
    struct ResourceFileInfo_t
    {
        ResourceFileHeader_t kResourceFileHeader;
        // The file the directory is read from: the container file itself for a container on disk, a
        // memory file over the header and directory for one in memory. Owned.
        Qe_File* pkResourceFileHandle;
        // Full path of a container on disk (owned); null for one in memory.
        Qe_String* pkResourceFileName;
        // First byte of a container in memory; null for one on disk.
        const Qe_UByte* pubResourceData;
        // A block the handler read itself (ROM emulation); freed with the container.
        Qe_UByte* pubOwnedBlock;
        // Bytes of the container that entries may use.
        Qe_UInt uiContainerSize;
        Qe_UByte ubSegmentIndex;
    };

    // One row of the merged directory of all loaded containers.
    struct FileSearchEntry_t
    {
        Qe_String kPath;
        Qe_UInt uiFileSize;
        Qe_UInt uiArrayOffset;
        Qe_UByte ubSegmentIndex;
    };

    struct FileSearchResult_t
    {
        Qe_Int iFileIndex;
        Qe_UByte ubSegmentIndex;
    };

    // One named memory resource; the bytes stay the caller's.
    struct MemoryFileInfo_t
    {
        Qe_String* pkMemoryFileName;
        Qe_UInt uiMemoryFileSize;
        Qe_UByte* pubMemoryFileLocation;

        bool operator==(const MemoryFileInfo_t& kOther) const
        {
            return pkMemoryFileName == kOther.pkMemoryFileName;
        }
    };

    // One file handed out by Open.
    struct FileHandleEntry_t
    {
        Qe_File* pkFileHandle;
        Qe_UByte* pubFileBuffer;
        Qe_Int iIndexInAvailableFiles;
        Qe_UByte ubSegmentIndex;
        // The container entry's path: rows move when containers come and go, the path and the segment
        // keep naming the same entry.
        Qe_String kPath;

        bool operator==(const FileHandleEntry_t& kOther) const { return pkFileHandle == kOther.pkFileHandle; }
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // Runs DeInit.
    ~CGUIResourceFileHandler();

    // Opens the file for reading from the first source that has it; null when none has or the path is
    // empty. The caller gives the file back with Close.
    Qe_File* Open(const Qe_String& kPath, BufferingStrategy_t eBuffering);
    // Gives a file back; it is destroyed once no other holder of the same object is left. False for a
    // file that was not handed out (or was closed already).
    Qe_Bool Close(Qe_File* pkFile);

    // Registers (or replaces) a named block of the caller's; false for a null location.
    Qe_Bool AddMemoryResource(const Qe_String& kName, Qe_UInt uiSize, Qe_UByte* pubLocation);
    Qe_Bool RemoveMemoryResource(const Qe_String& kName);

    // The prefix in the platform's form, ending in the directory separator; empty stays empty.
    void SetResourcePathPrefix(const Qe_String& kPrefix);
    const Qe_String& GetResourcePathPrefix() const { return m_kResourcePrefix; }

    void SetFileOpenOrder(FileOpenOrder_t eOrder) { m_eFileOpenOrder = eOrder; }
    FileOpenOrder_t GetFileOpenOrder() const { return m_eFileOpenOrder; }
    void SetDiskBuffering(Qe_Bool bBuffer) { m_bBufferFileFromDisk = bBuffer; }
    void SetHeaderBuffering(Qe_Bool bBuffer) { m_bBufferHeader = bBuffer; }

    // Loads a container from a file: with ROM emulation the file (path as given) is read into a block
    // and loaded as from memory; without, the file behind the prefix stays open and entries are read
    // from it. False when the file does not open or the container is refused; throws CGUIException for
    // a version above 2 or an unreadable header.
    Qe_Bool SetResourceFile(const Qe_String& kPath, Qe_Bool bEmulateROMFile);
    // Loads a container from a block of the caller's, kept valid until the container is removed. The
    // container ends at its header's size.
    Qe_Bool SetResourceData(const Qe_UByte* pubData);
    Qe_Bool RemoveResourceFile(const Qe_String& kPath);
    Qe_Bool RemoveResourceData(const Qe_UByte* pubData);
    // Closes every open file and removes every container.
    void UnloadResourceFile();
    // Size of a container entry and, for a container in memory, the address of its bytes.
    Qe_Bool GetFileInformation(const Qe_String& kPath, Qe_UInt& ruiSize, const Qe_UByte** ppubData = nullptr);

    // Number of loaded containers and of rows in the merged directory.
    Qe_UInt GetResourceFileCount() const { return m_kResourceFileInfo.GetQuantity(); }
    Qe_UInt GetFileSearchEntryCount() const { return m_uiFileSearchEntryCount; }

    // Warns about files left open, closes them, unloads every container and forgets the memory
    // resources.
    void DeInit();

private:
    CGUIResourceFileHandler();
    CGUIResourceFileHandler(const CGUIResourceFileHandler&) = delete;
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&) = delete;

    Qe_Int OpenFileFromDisk(const Qe_String& kPath, FileHandleEntry_t& rkEntry, BufferingStrategy_t eBuffering);
    Qe_Int OpenFileFromResourceFile(const Qe_String& kPath, FileHandleEntry_t& rkEntry,
                                    BufferingStrategy_t eBuffering);
    Qe_Int OpenFileFromMemory(const Qe_String& kPath, FileHandleEntry_t& rkEntry);
    Qe_MemoryFile* GetMemoryResource(const Qe_String& kName);

    ResourceFileHeader_t ReadResourceHeader(Qe_File* pkFile);
    // Adds the container's directory to the search table; false (with an error line, table unchanged)
    // when the directory is refused.
    Qe_Bool SetupSearchTable(const ResourceFileInfo_t& rkInfo);
    void RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkInfo);
    FileSearchResult_t SearchForFile(const Qe_String& kPath) const;
    void RemoveResourceEntry(Qe_UInt uiRecord);
    // Loads a container in memory of at most uiKnownSize bytes (0: unknown); takes pubOwned.
    Qe_Bool AddResourceData(const Qe_UByte* pubData, Qe_UInt uiKnownSize, Qe_UByte* pubOwned);
    // The record of a segment, or null.
    ResourceFileInfo_t* FindSegment(Qe_UByte ubSegment);
    // Closes an entry's file unless another entry holds the same object.
    void ReleaseEntry(const FileHandleEntry_t& rkEntry);
    void FreeRecord(ResourceFileInfo_t& rkInfo);
    Qe_Bool SegmentsLeft();
    void LogLoadedHeader(const char* pcFunction, const ResourceFileHeader_t& rkHeader);

    FileOpenOrder_t m_eFileOpenOrder;
    Qe_TArray<ResourceFileInfo_t> m_kResourceFileInfo;
    Qe_TListDoubleLinked<MemoryFileInfo_t> m_kListMemoryFileInfo;
    FileSearchEntry_t* m_pkFileSearchTable;
    Qe_UInt m_uiFileSearchEntryCount;
    Qe_String m_kResourcePrefix;
    Qe_TListDoubleLinked<FileHandleEntry_t> m_kListOfOpenedFiles;
    Qe_UByte m_ubLoadedSegmentCount;
    Qe_Bool m_bBufferFileFromDisk;
    Qe_Bool m_bBufferHeader;
};

#endif // GUIRESOURCEFILEHANDLER_H
