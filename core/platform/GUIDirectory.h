// The listing of one directory: which names to list (shell wildcard name filters; none means all
// names, hidden ones included), which kinds of entries to keep (filter bits) and in which order (sort
// key, case, direction). The platform subclass reads the directory (ListFiles); this class filters,
// sorts and hands out the entries.
//
// The listing is read lazily: every operation that returns entries reads the directory first when
// something changed since the last reading (path, name filters, filter bits, an explicit refresh).
// The listing owns its entries; the lists handed out by GetEntryInfoList refer to them.
//
// Listings are made by the file-system wrapper's DirAlloc and belong to the caller.
#ifndef GUIDIRECTORY_H
#define GUIDIRECTORY_H

#include "core/platform/GUIDirInfo.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIDirectory
{
public:
    // Kinds of entries to keep (bits).
    enum Filter_t
    {
        DIRECTORIES = 1, // every directory
        FILES = 2,       // every regular file
        NOSYMLINK = 4,   // entries that are not symbolic links
        READABLE = 8,    // readable entries
        WRITABLE = 16,   // writable entries
        EXECUTABLE = 32, // executable entries
        HIDDEN = 64,     // hidden entries
        SYSTEM = 128,    // system entries
        SYMLINK = 256,   // symbolic links
        ALL = 512        // everything: no filtering at all
    };

    enum SortFlag_t
    {
        NAME = 0, // the file name
        TIME = 1, // the last modification time
        SIZE = 2, // the size
        TYPE = 4  // the file suffix
    };

    // Filter bits ALL, sorted by NAME case-insensitively, directories first. An empty path means the
    // wrapper's current path; an empty name filter means all names.
    CGUIDirectory(const Qe_String& kPath, const Qe_String& kNameFilter);
    CGUIDirectory(const Qe_String& kPath, const StringList_t& kNameFilter, Qe_UInt uiFilter, SortFlag_t eSort,
                  Qe_Bool bSortCaseInsensitive);
    // Takes the source's settings (not its direction, nor the special-entry flag) and path; the copy
    // reads its own listing.
    CGUIDirectory(const CGUIDirectory& kOther);
    // Takes all of the source's settings and path; the own listing is dropped and read again.
    CGUIDirectory& operator=(const CGUIDirectory& kOther);
    // Deletes the entries.
    virtual ~CGUIDirectory();

    virtual Qe_Bool CheckExist() const = 0;
    // Whether the directory's path is absolute.
    virtual Qe_Bool IsAbsPath() const;
    virtual Qe_Bool IsReadable() const = 0;
    virtual Qe_Bool IsRoot() const = 0;
    virtual Qe_Bool CreateSubDir(const Qe_String& kDirName) = 0;
    virtual Qe_Bool RemoveFile(const Qe_String& kFileName) = 0;
    virtual Qe_Bool RenameFile(const Qe_String& kOldName, const Qe_String& kNewName) = 0;
    virtual Qe_Bool RemoveSubDir(const Qe_String& kDirName, Qe_Bool bRecursive) = 0;

    // The directory's path made absolute and normalised (the unnormalised text when that fails).
    Qe_String GetAbsPath() const;
    // Makes the stored path absolute (not normalised).
    void MakePathAbs();
    // The last component of the path; the whole path when it has no separator.
    Qe_String GetDirName() const;
    const Qe_String& GetDirPath() const { return m_kDirPath; }

    // Changes to the directory when it exists and is readable (and marks the listing for reading);
    // otherwise keeps the previous path and returns false.
    Qe_Bool ChangeDirectory(const Qe_String& kDirName);
    // Changes to the parent directory; false for the root.
    Qe_Bool ChangeToParentDir();

    // Reads the directory again now.
    void RefreshList();

    // A different value marks the listing for reading.
    void SetFilter(Qe_UInt uiFilter);
    Qe_UInt GetFilterAttr() const { return m_uiFilter; }
    // The name filters become just this pattern (none when empty), or a copy of the list; the listing
    // is marked for reading.
    void SetNameFilters(const Qe_String& kNameFilter);
    void SetNameFilters(const StringList_t& kNameFilters);
    const StringList_t& GetNameFilters() const { return m_kNameFilters; }

    // A different value re-sorts the listing.
    void SetSortFlag(SortFlag_t eSort);
    SortFlag_t GetSortFlag() const { return m_eSortFlag; }
    void SetSortCaseInSensitive(Qe_Bool bSortCaseInsensitive);
    Qe_Bool GetSortCaseInSensitive() const { return m_bSortCaseInsensitive; }
    // Reverses the listing: the file entries first, each group in descending order (or back). Later
    // re-sorts keep the chosen direction.
    void RevertSortList();

    // List the entries "." and ".." too; a different value marks the listing for reading.
    void SetListSpecialFileFlag(Qe_Bool bListSpecialFile);

    // The paths (GetPath_File) or the file names of all entries of the listing, in order.
    StringList_t GetEntryList();
    StringList_t GetEntryFileNameList();
    // The entry with that path (a relative one is taken inside this directory), or null. The entry
    // stays owned by the listing.
    CGUIDirInfo* GetDirInfo(const Qe_String& kFilePath);
    // The listing (read first when needed) and its number of entries.
    const DirInfoPtrList_t& GetEntryInfoList();
    Qe_UInt CountFiles();

protected:
    // Reads the directory when the listing is marked for reading and the directory exists and is
    // readable: FreeDirInfoList, then one entry per matching name in m_kDirectoriesList or
    // m_kFilesList, then FilterList and SortDirInfoList; clears the mark.
    virtual void ListFiles() = 0;

    // Drops the entries that match none of the requested kinds (see the filter bits).
    void FilterList();
    // Sorts one sub-list by the sort key.
    void SortSubList(DirInfoPtrList_t& rkList);
    // Sorts both sub-lists and rebuilds the combined listing: directories then files, or, when
    // m_bSortDirsFirst is false, all of it reversed.
    void SortDirInfoList();
    // Deletes every entry and empties the three lists.
    void FreeDirInfoList();

    Qe_String m_kDirPath;
    StringList_t m_kNameFilters;
    Qe_UInt m_uiFilter;
    SortFlag_t m_eSortFlag;
    Qe_Bool m_bSortCaseInsensitive;
    Qe_Bool m_bSortDirsFirst;
    // The listing in its final order; owns the entries.
    DirInfoPtrList_t m_kDirInfoList;
    // The kept directories and the kept other entries, sorted; the same objects as the listing.
    DirInfoPtrList_t m_kDirectoriesList;
    DirInfoPtrList_t m_kFilesList;
    Qe_Bool m_bListNeedRecreation;
    Qe_Bool m_bListSpecialFile;
    Qe_String m_kCurrentWorkingDir;

private:
    // ASCII letters upper-cased, everything else unchanged (no locale).
    static Qe_String UpperString(const Qe_String& kText);

    // Sorts aKeys[iFirst..iLast] ascending (quick sort, not stable) and moves the entries of the
    // parallel array along.
    template <class Key>
    static void QuickSort(Key* aKeys, CGUIDirInfo** apkEntries, Qe_Int iFirst, Qe_Int iLast);
    // Sorts the list by the keys, one per entry in list order.
    template <class Key>
    static void SortByKeys(DirInfoPtrList_t& rkList, Key* aKeys);
};

#endif // GUIDIRECTORY_H
