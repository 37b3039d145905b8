/*
 * Lists the entries of one directory, filtered by attribute bits and name filters and sorted by
 * name, type, time or size. Each entry sits in a sub-list (directories or files) and also in the
 * combined m_kDirInfoList, the only list whose entries FreeDirInfoList deletes. Setters set
 * m_bListNeedRecreation, and every reader of the entries calls ListFiles before it looks at the
 * lists. Sorting orders each sub-list through an array of keys, then rebuilds the combined list,
 * directories first unless the order has been reverted.
 */
#include "core/platform/GUIDirectory.h"

#include "core/GUIFileSysWrap.h"

#include <vector>

namespace
{
CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}

// Whether an entry has at least one of the requested attributes, tested in the order of the bits.
bool HasRequestedAttribute(const CGUIDirInfo& rkEntry, Qe_UInt uiFilter, bool bTestIsFile)
{
    // Example: READABLE|HIDDEN keeps a readable entry and a hidden unreadable one, and drops one
    // that is neither. NOSYMLINK matches any entry that is not a link. FILES counts only when
    // bTestIsFile is set, so it never keeps a directory.
    if (bTestIsFile && (uiFilter & CGUIDirectory::FILES) != 0 && rkEntry.IsFile())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::NOSYMLINK) != 0 && !rkEntry.IsSymLink())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::READABLE) != 0 && rkEntry.IsReadable())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::WRITABLE) != 0 && rkEntry.IsWritable())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::EXECUTABLE) != 0 && rkEntry.IsExecutable())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::HIDDEN) != 0 && rkEntry.IsHidden())
    {
        return true;
    }
    if ((uiFilter & CGUIDirectory::SYSTEM) != 0 && rkEntry.IsSystem())
    {
        return true;
    }
    return (uiFilter & CGUIDirectory::SYMLINK) != 0 && rkEntry.IsSymLink();
}

// Deletes and removes every entry of the list that has none of the requested attributes.
void KeepRequested(DirInfoPtrList_t& rkList, Qe_UInt uiFilter, bool bTestIsFile)
{
    for (DirInfoPtrList_t::SafeIterator kIter = rkList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        CGUIDirInfo* pkEntry = *kIter;
        // A dropped entry is removed from this list and then deleted, so it must not also sit in a
        // list that is freed later.
        if (!HasRequestedAttribute(*pkEntry, uiFilter, bTestIsFile))
        {
            rkList.Remove(kIter);
            delete pkEntry;
        }
    }
}

template <class T>
void SwapValues(T& rtA, T& rtB)
{
    T tTemp(rtA);
    rtA = rtB;
    rtB = tTemp;
}
} // namespace

CGUIDirectory::CGUIDirectory(const Qe_String& kPath, const Qe_String& kNameFilter)
    : m_kDirPath(), m_kNameFilters(), m_uiFilter(ALL), m_eSortFlag(NAME), m_bSortCaseInsensitive(true),
      m_bSortDirsFirst(true), m_kDirInfoList(), m_kDirectoriesList(), m_kFilesList(),
      m_bListNeedRecreation(true), m_bListSpecialFile(false),
      m_kCurrentWorkingDir(FileSystem().GetCurrentPath())
{
    // An empty path means the working directory read at construction. A non-empty one is converted
    // to platform form but not made absolute. An empty name filter adds no pattern.
    m_kDirPath = kPath.IsEmpty() ? m_kCurrentWorkingDir : FileSystem().MakePlatformPath(kPath);
    if (!kNameFilter.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(kNameFilter);
    }
}

CGUIDirectory::CGUIDirectory(const Qe_String& kPath, const StringList_t& kNameFilter, Qe_UInt uiFilter,
                             SortFlag_t eSort, Qe_Bool bSortCaseInsensitive)
    : m_kDirPath(), m_kNameFilters(kNameFilter), m_uiFilter(uiFilter), m_eSortFlag(eSort),
      m_bSortCaseInsensitive(bSortCaseInsensitive), m_bSortDirsFirst(true), m_kDirInfoList(),
      m_kDirectoriesList(), m_kFilesList(), m_bListNeedRecreation(true), m_bListSpecialFile(false),
      m_kCurrentWorkingDir(FileSystem().GetCurrentPath())
{
    m_kDirPath = kPath.IsEmpty() ? m_kCurrentWorkingDir : FileSystem().MakePlatformPath(kPath);
}

// A copy takes the other's path and filters but starts with empty lists of its own, so no entry is
// shared and each object frees only its own entries.
CGUIDirectory::CGUIDirectory(const CGUIDirectory& kOther)
    : m_kDirPath(kOther.m_kDirPath.IsEmpty() ? kOther.m_kCurrentWorkingDir : kOther.m_kDirPath),
      m_kNameFilters(kOther.m_kNameFilters), m_uiFilter(kOther.m_uiFilter), m_eSortFlag(kOther.m_eSortFlag),
      m_bSortCaseInsensitive(kOther.m_bSortCaseInsensitive), m_bSortDirsFirst(true), m_kDirInfoList(),
      m_kDirectoriesList(), m_kFilesList(), m_bListNeedRecreation(true), m_bListSpecialFile(false),
      m_kCurrentWorkingDir(kOther.m_kCurrentWorkingDir)
{
}

CGUIDirectory& CGUIDirectory::operator=(const CGUIDirectory& kOther)
{
    m_kCurrentWorkingDir = kOther.m_kCurrentWorkingDir;
    m_kDirPath = kOther.m_kDirPath.IsEmpty() ? kOther.m_kCurrentWorkingDir : kOther.m_kDirPath;
    if (&kOther != this)
    {
        m_kNameFilters = kOther.m_kNameFilters;
    }
    m_uiFilter = kOther.m_uiFilter;
    m_eSortFlag = kOther.m_eSortFlag;
    m_bSortCaseInsensitive = kOther.m_bSortCaseInsensitive;
    m_bSortDirsFirst = kOther.m_bSortDirsFirst;
    m_bListSpecialFile = kOther.m_bListSpecialFile;
    // Only this object's entries are deleted; the other's lists are not copied.
    FreeDirInfoList();
    m_bListNeedRecreation = true;
    return *this;
}

CGUIDirectory::~CGUIDirectory()
{
    FreeDirInfoList();
}

Qe_Bool CGUIDirectory::IsAbsPath() const
{
    return FileSystem().IsStrAbsolute(m_kDirPath);
}

Qe_String CGUIDirectory::GetAbsPath() const
{
    CGUIFileSysWrap& rkFileSystem = FileSystem();
    const Qe_String kJoined =
        IsAbsPath() ? m_kDirPath : m_kCurrentWorkingDir + rkFileSystem.GetDirSeparator() + m_kDirPath;
    Qe_String kNormalized;
    return rkFileSystem.MakeNormalizedPlatformPath(kJoined, kNormalized) ? kNormalized : kJoined;
}

void CGUIDirectory::MakePathAbs()
{
    if (!IsAbsPath())
    {
        m_kDirPath = m_kCurrentWorkingDir + FileSystem().GetDirSeparator() + m_kDirPath;
    }
}

Qe_String CGUIDirectory::GetDirName() const
{
    Qe_String kLeft;
    Qe_String kRight;
    FileSystem().SeparateString(m_kDirPath, kLeft, kRight, FileSystem().GetDirSeparator(), false);
    // When the split leaves no right part, the whole stored path is the name.
    return kRight.IsEmpty() ? m_kDirPath : kRight;
}

Qe_Bool CGUIDirectory::ChangeDirectory(const Qe_String& kDirName)
{
    const Qe_String kPrevious = m_kDirPath;
    // The new name replaces the path rather than being joined to it, so a relative name resolves
    // against the working directory, not against the current directory. On failure the previous
    // path comes back and the lists are left as they were.
    m_kDirPath = FileSystem().MakePlatformPath(kDirName);
    if (CheckExist() && IsReadable())
    {
        m_bListNeedRecreation = true;
        return true;
    }
    m_kDirPath = kPrevious;
    return false;
}

Qe_Bool CGUIDirectory::ChangeToParentDir()
{
    if (IsRoot())
    {
        return false;
    }
    CGUIFileSysWrap& rkFileSystem = FileSystem();
    Qe_String kParent;
    Qe_String kName;
    rkFileSystem.SeparateString(m_kDirPath, kParent, kName, rkFileSystem.GetDirSeparator(), false);
    // True when the split found a separator: either a name came back or the parent differs from
    // the whole path.
    const Qe_Bool bHasSeparator = !kName.IsEmpty() || kParent != m_kDirPath;
    if (IsAbsPath())
    {
        // An absolute path with an empty parent, a name straight under the root, goes to the root
        // path.
        if (kParent.IsEmpty())
        {
            kParent = rkFileSystem.GetRootPath();
        }
    }
    else if (!bHasSeparator)
    {
        // A relative single name has its parent in the working directory; a relative path with a
        // separator goes to its left part.
        kParent = m_kCurrentWorkingDir;
    }
    return ChangeDirectory(kParent);
}

void CGUIDirectory::RefreshList()
{
    m_bListNeedRecreation = true;
    ListFiles();
}

void CGUIDirectory::SetFilter(Qe_UInt uiFilter)
{
    if (uiFilter != m_uiFilter)
    {
        m_uiFilter = uiFilter;
        m_bListNeedRecreation = true;
    }
}

void CGUIDirectory::SetNameFilters(const Qe_String& kNameFilter)
{
    m_kNameFilters.RemoveAll();
    if (!kNameFilter.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(kNameFilter);
    }
    m_bListNeedRecreation = true;
}

void CGUIDirectory::SetNameFilters(const StringList_t& kNameFilters)
{
    if (&kNameFilters != &m_kNameFilters)
    {
        m_kNameFilters = kNameFilters;
    }
    m_bListNeedRecreation = true;
}

void CGUIDirectory::SetListSpecialFileFlag(Qe_Bool bListSpecialFile)
{
    if (bListSpecialFile != m_bListSpecialFile)
    {
        m_bListSpecialFile = bListSpecialFile;
        m_bListNeedRecreation = true;
    }
}

void CGUIDirectory::SetSortFlag(SortFlag_t eSort)
{
    if (eSort != m_eSortFlag)
    {
        // ListFiles runs before the flag changes and the re-sort after it; an unchanged flag does
        // nothing.
        ListFiles();
        m_eSortFlag = eSort;
        SortDirInfoList();
    }
}

void CGUIDirectory::SetSortCaseInSensitive(Qe_Bool bSortCaseInsensitive)
{
    if (bSortCaseInsensitive != m_bSortCaseInsensitive)
    {
        ListFiles();
        m_bSortCaseInsensitive = bSortCaseInsensitive;
        SortDirInfoList();
    }
}

void CGUIDirectory::RevertSortList()
{
    ListFiles();
    m_kDirectoriesList.ReverseOrder();
    m_kFilesList.ReverseOrder();
    m_kDirInfoList.ReverseOrder();
    // The flag records the reversal, so SortDirInfoList reverses again after a later re-sort. That
    // keeps files first and each group descending.
    m_bSortDirsFirst = !m_bSortDirsFirst;
}

StringList_t CGUIDirectory::GetEntryList()
{
    ListFiles();
    StringList_t kList;
    for (DirInfoPtrList_t::Iterator kIter = m_kDirInfoList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        kList.AddAtEnd((*kIter)->GetPath_File());
    }
    return kList;
}

StringList_t CGUIDirectory::GetEntryFileNameList()
{
    ListFiles();
    StringList_t kList;
    for (DirInfoPtrList_t::Iterator kIter = m_kDirInfoList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        kList.AddAtEnd((*kIter)->GetFileName());
    }
    return kList;
}

CGUIDirInfo* CGUIDirectory::GetDirInfo(const Qe_String& kFilePath)
{
    ListFiles();
    CGUIFileSysWrap& rkFileSystem = FileSystem();
    Qe_String kFullPath = kFilePath;
    if (!rkFileSystem.IsStrAbsolute(kFilePath))
    {
        const Qe_String kDirectory = GetAbsPath();
        // A relative path is joined to the absolute directory path. On the root / no second
        // separator is added, so a.txt gives /a.txt, not //a.txt.
        kFullPath = kDirectory == Qe_String("/") ? kDirectory + kFilePath
                                                 : kDirectory + rkFileSystem.GetDirSeparator() + kFilePath;
    }
    for (DirInfoPtrList_t::Iterator kIter = m_kDirInfoList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        // Exact text comparison: only an entry whose stored path has exactly this form matches.
        // The pointer returned stays owned by this directory.
        if ((*kIter)->GetPath_File() == kFullPath)
        {
            return *kIter;
        }
    }
    return nullptr;
}

const DirInfoPtrList_t& CGUIDirectory::GetEntryInfoList()
{
    ListFiles();
    // The entries this list points to are deleted by FreeDirInfoList, the assignment and the
    // destructor.
    return m_kDirInfoList;
}

Qe_UInt CGUIDirectory::CountFiles()
{
    ListFiles();
    return m_kDirInfoList.GetQuantity();
}

void CGUIDirectory::FilterList()
{
    // The ALL bit turns filtering off, whatever other bits are set.
    if ((m_uiFilter & ALL) != 0)
    {
        return;
    }
    // Directories are filtered only when DIRECTORIES is not requested, files when FILES or SYMLINK
    // is missing. Example: FILES|SYMLINK leaves the files list alone and keeps only those
    // directories that are links.
    if ((m_uiFilter & DIRECTORIES) == 0)
    {
        KeepRequested(m_kDirectoriesList, m_uiFilter, false);
    }
    if ((m_uiFilter & FILES) == 0 || (m_uiFilter & SYMLINK) == 0)
    {
        KeepRequested(m_kFilesList, m_uiFilter, true);
    }
}

Qe_String CGUIDirectory::UpperString(const Qe_String& kText)
{
    const Qe_UInt uiLength = kText.GetLength();
    if (uiLength == 0)
    {
        return kText;
    }
    std::vector<Qe_UTF16> awcUnits(uiLength + 1, 0);
    for (Qe_UInt i = 0; i < uiLength; ++i)
    {
        // Each character is cut to 16 bits and only a to z change, so readMe.txt becomes
        // README.TXT.
        Qe_UTF16 wcUnit = static_cast<Qe_UTF16>(kText.GetCharacterUTF32At(i));
        if (wcUnit >= 'a' && wcUnit <= 'z')
        {
            wcUnit = static_cast<Qe_UTF16>(wcUnit - 'a' + 'A');
        }
        awcUnits[i] = wcUnit;
    }
    return Qe_String(awcUnits.data(), uiLength);
}

template <class Key>
void CGUIDirectory::QuickSort(Key* aKeys, CGUIDirInfo** apkEntries, Qe_Int iFirst, Qe_Int iLast)
{
    if (iFirst >= iLast)
    {
        return;
    }
    // The middle key is the pivot. Keys and entries are swapped in step, so entry i always stays
    // paired with key i. Key needs < and >, and equal keys may change order. Example: keys 3 1 2
    // become 1 3 2, then the right part 3 2 becomes 2 3.
    const Key tPivot(aKeys[(iFirst + iLast) / 2]);
    Qe_Int i = iFirst;
    Qe_Int j = iLast;
    while (j >= i)
    {
        while (aKeys[i] < tPivot)
        {
            ++i;
        }
        while (aKeys[j] > tPivot)
        {
            --j;
        }
        if (j >= i)
        {
            SwapValues(aKeys[i], aKeys[j]);
            SwapValues(apkEntries[i], apkEntries[j]);
            ++i;
            --j;
        }
    }
    if (iFirst < j)
    {
        QuickSort(aKeys, apkEntries, iFirst, j);
    }
    if (i < iLast)
    {
        QuickSort(aKeys, apkEntries, i, iLast);
    }
}

template <class Key>
void CGUIDirectory::SortByKeys(DirInfoPtrList_t& rkList, Key* aKeys)
{
    // The entries are sorted in an array beside the keys and the list is rebuilt from it, which keeps
    // the sort at n log n steps instead of walking the list for every swap.
    std::vector<CGUIDirInfo*> apkEntries;
    // aKeys must hold one key per entry, in the list's current order. With fewer than two entries
    // the list stays as it is.
    apkEntries.reserve(rkList.GetQuantity());
    for (DirInfoPtrList_t::Iterator kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        apkEntries.push_back(*kIter);
    }
    if (apkEntries.size() < 2)
    {
        return;
    }
    QuickSort(aKeys, apkEntries.data(), 0, static_cast<Qe_Int>(apkEntries.size()) - 1);
    rkList.RemoveAll();
    for (CGUIDirInfo* pkEntry : apkEntries)
    {
        rkList.AddAtEnd(pkEntry);
    }
}

void CGUIDirectory::SortSubList(DirInfoPtrList_t& rkList)
{
    const Qe_UInt uiCount = rkList.GetQuantity();
    switch (m_eSortFlag)
    {
        case NAME:
        case TYPE:
        {
            std::vector<Qe_String> akKeys;
            akKeys.reserve(uiCount);
            for (DirInfoPtrList_t::Iterator kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
            {
                const Qe_String kKey =
                    m_eSortFlag == NAME ? (*kIter)->GetFileName() : (*kIter)->GetFileSuffix();
                // Case-insensitive sorting compares upper-cased copies; the names themselves stay
                // unchanged.
                akKeys.push_back(m_bSortCaseInsensitive ? UpperString(kKey) : kKey);
            }
            SortByKeys(rkList, akKeys.data());
            break;
        }
        case TIME:
        {
            std::vector<double> avKeys;
            avKeys.reserve(uiCount);
            for (DirInfoPtrList_t::Iterator kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
            {
                const Qe_Time64 kStamp = (*kIter)->GetTimeLatestModified().rawTimeStamp;
                // Both 32-bit words form one number: high 1 and low 5 give 4294967296 + 5 =
                // 4294967301.
                avKeys.push_back(static_cast<double>(kStamp.m_uiHigh) * 4294967296.0 + kStamp.m_uiLow);
            }
            SortByKeys(rkList, avKeys.data());
            break;
        }
        case SIZE:
        {
            std::vector<long long> aiKeys;
            aiKeys.reserve(uiCount);
            for (DirInfoPtrList_t::Iterator kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
            {
                aiKeys.push_back((*kIter)->GetSize());
            }
            SortByKeys(rkList, aiKeys.data());
            break;
        }
        // Any other flag leaves the sub-list in its current order.
        default:
            break;
    }
}

void CGUIDirectory::SortDirInfoList()
{
    // The entries stay in the sub-lists while the combined list is rebuilt.
    m_kDirInfoList.RemoveAll();
    SortSubList(m_kDirectoriesList);
    SortSubList(m_kFilesList);
    // Directories are added before files, so by default every directory precedes every file.
    for (DirInfoPtrList_t::Iterator kIter = m_kDirectoriesList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        m_kDirInfoList.AddAtEnd(*kIter);
    }
    for (DirInfoPtrList_t::Iterator kIter = m_kFilesList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        m_kDirInfoList.AddAtEnd(*kIter);
    }
    if (!m_bSortDirsFirst)
    {
        // With m_bSortDirsFirst false, all three lists are reversed: files come first and each
        // group is in descending order.
        m_kDirectoriesList.ReverseOrder();
        m_kFilesList.ReverseOrder();
        m_kDirInfoList.ReverseOrder();
    }
}

void CGUIDirectory::FreeDirInfoList()
{
    for (DirInfoPtrList_t::SafeIterator kIter = m_kDirInfoList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        // Only the combined list deletes; the sub-lists are just emptied. So every entry of a
        // sub-list must also be in the combined list, exactly once.
        delete *kIter;
        m_kDirInfoList.Remove(kIter);
    }
    m_kDirectoriesList.RemoveAll();
    m_kFilesList.RemoveAll();
}
