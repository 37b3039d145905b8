/*
 * Lists and changes one directory through POSIX calls. ListFiles rebuilds the CGUIDirectory base's
 * entry lists only while m_bListNeedRecreation is set. It reads every name with opendir, matches
 * the names against the name filters with fnmatch, and makes a CGUIDirInfoPOSIX for each name it
 * takes before the base's FilterList and SortDirInfoList run. The changing operations join names
 * to the directory's absolute path through PathOf and set m_bListNeedRecreation on success, so the
 * next listing shows the change. Recursive RemoveSubDir lists the subdirectory through the
 * wrapper's DirAlloc and empties it through that listing, recursing into subdirectories.
 */
#include "platform/linux/GUIDirectoryPOSIX.h"

#include "core/GUIComponentManager.h"
#include "platform/linux/GUIDirInfoPOSIX.h"
#include "core/GUIFileSysWrap.h"
#include "core/utils/GUITrace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string ToUTF8(const Qe_String& kText)
{
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIDirectoryPOSIX", Qe_String(iLine));
}

// Every name of the directory, "." and ".." included; false when it cannot be read.
bool ReadNames(const std::string& kDirectory, std::vector<std::string>& rkNames)
{
    // A missing or unreadable directory gives false and leaves rkNames untouched.
    DIR* pkDir = opendir(kDirectory.c_str());
    if (pkDir == nullptr)
    {
        return false;
    }
    // readdir returns null both at the end and on an error, so a read that fails partway ends the
    // loop and keeps the names read so far.
    for (struct dirent* pkEntry = readdir(pkDir); pkEntry != nullptr; pkEntry = readdir(pkDir))
    {
        rkNames.push_back(pkEntry->d_name);
    }
    closedir(pkDir);
    return true;
}
} // namespace

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const Qe_String& kPath, const Qe_String& kNameFilter)
    : CGUIDirectory(kPath, kNameFilter)
{
}

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const Qe_String& kPath, const StringList_t& kNameFilter,
                                       Qe_UInt uiFilter, SortFlag_t eSort, Qe_Bool bSortCaseInsensitive)
    : CGUIDirectory(kPath, kNameFilter, uiFilter, eSort, bSortCaseInsensitive)
{
}

CGUIDirectoryPOSIX::CGUIDirectoryPOSIX(const CGUIDirectoryPOSIX& kOther) : CGUIDirectory(kOther) {}

CGUIDirectoryPOSIX& CGUIDirectoryPOSIX::operator=(const CGUIDirectoryPOSIX& kOther)
{
    CGUIDirectory::operator=(kOther);
    return *this;
}

CGUIDirectoryPOSIX::~CGUIDirectoryPOSIX() {}

Qe_String CGUIDirectoryPOSIX::PathOf(const Qe_String& kName) const
{
    // The separator is always inserted: "/tmp" and "a" give "/tmp/a".
    return GetAbsPath() + CGUIFileSysWrap::GetInstance().GetDirSeparator() + kName;
}

Qe_Bool CGUIDirectoryPOSIX::CheckExist() const
{
    return access(ToUTF8(GetAbsPath()).c_str(), F_OK) == 0;
}

Qe_Bool CGUIDirectoryPOSIX::IsReadable() const
{
    return access(ToUTF8(GetAbsPath()).c_str(), R_OK) == 0;
}

Qe_Bool CGUIDirectoryPOSIX::IsRoot() const
{
    return IsAbsPath() && m_kDirPath.GetLength() == 1;
}

Qe_Bool CGUIDirectoryPOSIX::CreateSubDir(const Qe_String& kDirName)
{
    // The mode 0755 is further reduced by the process's umask.
    if (mkdir(ToUTF8(PathOf(kDirName)).c_str(), 0755) != 0)
    {
        const int iError = errno;
        LogError(Qe_String("CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"") + kDirName +
                     "\". " + Qe_String(std::strerror(iError)) + ".\n",
                 __LINE__);
        return false;
    }
    // Only success marks the listing for reading again.
    m_bListNeedRecreation = true;
    return true;
}

Qe_Bool CGUIDirectoryPOSIX::RemoveFile(const Qe_String& kFileName)
{
    if (unlink(ToUTF8(PathOf(kFileName)).c_str()) != 0)
    {
        LogError(Qe_String("CGUIDirectoryPOSIX::RemoveFile: Can not remove the file ") + kFileName + ".\n",
                 __LINE__);
        return false;
    }
    m_bListNeedRecreation = true;
    return true;
}

Qe_Bool CGUIDirectoryPOSIX::RenameFile(const Qe_String& kOldName, const Qe_String& kNewName)
{
    // rename replaces an existing entry of the new name when the system allows it.
    if (rename(ToUTF8(PathOf(kOldName)).c_str(), ToUTF8(PathOf(kNewName)).c_str()) != 0)
    {
        LogError(Qe_String("CGUIDirectoryPOSIX::RenameFile: Could not rename the file '") + kOldName +
                     "' to '" + kNewName + "'.\n",
                 __LINE__);
        return false;
    }
    m_bListNeedRecreation = true;
    return true;
}

Qe_Bool CGUIDirectoryPOSIX::RemoveSubDir(const Qe_String& kDirName, Qe_Bool bRecursive)
{
    const Qe_String kPath = PathOf(kDirName);
    // An empty directory goes in one step; rmdir fails on one that still has contents, and only
    // then does the recursive branch run.
    if (rmdir(ToUTF8(kPath).c_str()) == 0)
    {
        m_bListNeedRecreation = true;
        return true;
    }
    if (!bRecursive)
    {
        LogError(Qe_String("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '") + kDirName +
                     "'. The directory might not be empty or the user does not have access permissions.\n",
                 __LINE__);
        return false;
    }

    Qe_Bool bRemoved = true;
    {
        // The listing is of kPath itself, made through the wrapper; the enclosing block ends its
        // life, its entries with it, before the final rmdir.
        std::unique_ptr<CGUIDirectory> pkContents(
            CGUIFileSysWrap::GetInstance().DirAlloc(kPath, Qe_String("")));
        pkContents->SetFilter(ALL);
        const DirInfoPtrList_t& rkEntries = pkContents->GetEntryInfoList();
        // The removals mark the listing for reading, but the entries stay until it is read again.
        for (DirInfoPtrList_t::Iterator kIter = rkEntries.GetBegin(); kIter.IsValid() && bRemoved; ++kIter)
        {
            const CGUIDirInfo& rkEntry = **kIter;
            // CheckExist follows links, so a link whose target is gone reads as missing, and the
            // IsSymLink test keeps such links for removal; an entry gone since the listing was
            // read is skipped.
            if (!rkEntry.CheckExist() && !rkEntry.IsSymLink())
            {
                continue;
            }
            // IsDir uses lstat, so a link to a directory is unlinked rather than entered; a real
            // subdirectory recurses through the listing's own RemoveSubDir, which again tries
            // rmdir first. The loop stops at the first failure, leaving the rest.
            bRemoved = rkEntry.IsDir() ? pkContents->RemoveSubDir(rkEntry.GetFileName(), true)
                                       : pkContents->RemoveFile(rkEntry.GetFileName());
        }
    }
    // The second rmdir runs only when every content removal succeeded.
    if (bRemoved && rmdir(ToUTF8(kPath).c_str()) == 0)
    {
        m_bListNeedRecreation = true;
        return true;
    }
    LogError(Qe_String("CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory '") + kDirName +
                 "'. Possibly something went wrong with deleting the directory's contents.\n",
             __LINE__);
    return false;
}

void CGUIDirectoryPOSIX::ListFiles()
{
    // Nothing is reread while the listing is current, and a missing or unreadable directory keeps
    // the previous lists as they are.
    if (!m_bListNeedRecreation || !CheckExist() || !IsReadable())
    {
        return;
    }
    // From here on, a failure leaves the lists empty with the flag still set, so the next call
    // reads again.
    FreeDirInfoList();
    if (m_kNameFilters.IsEmpty())
    {
        // The defaults are stored in m_kNameFilters, so later listings of this object run with
        // them as given filters.
        m_kNameFilters.AddAtEnd(Qe_String("*"));
        m_kNameFilters.AddAtEnd(Qe_String(".*"));
    }

    CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    const Qe_String kAbsPath = GetAbsPath();
    // "/usr" gives the prefix "/usr/" and the entry path "/usr/lib"; the root gives "/" and
    // "/lib", not "//lib".
    const Qe_String kPrefix = kAbsPath == rkFileSystem.GetRootPath() ? kAbsPath : kAbsPath + Qe_String("/");

    std::vector<std::string> kNames;
    if (!ReadNames(ToUTF8(kAbsPath), kNames))
    {
        LogError(Qe_String("CGUIDirectoryPOSIX::ListFiles: Can not read the directory ") + m_kDirPath + ".\n",
                 __LINE__);
        return;
    }

    // Names already taken by an earlier filter; with it a name matched by two filters is listed
    // once.
    std::set<std::string> kTaken;
    for (StringList_t::Iterator kFilter = m_kNameFilters.GetBegin(); kFilter.IsValid(); ++kFilter)
    {
        const std::string kPattern = ToUTF8(*kFilter);
        if (kPattern.empty())
        {
            continue;
        }
        std::vector<std::string> kMatches;
        for (const std::string& rkName : kNames)
        {
            // With FNM_PERIOD, "*" does not match ".profile", while ".*" matches it and also "."
            // and "..".
            if (fnmatch(kPattern.c_str(), rkName.c_str(), FNM_PERIOD) == 0)
            {
                kMatches.push_back(rkName);
            }
        }
        // std::string comparison is byte order, so "B" comes before "a" within one filter's
        // matches.
        std::sort(kMatches.begin(), kMatches.end());
        for (const std::string& rkName : kMatches)
        {
            // The special entries are dropped before they are recorded, so they are never marked
            // as taken.
            if ((rkName == "." || rkName == "..") && !m_bListSpecialFile)
            {
                continue;
            }
            // A false second member means an earlier filter already listed the name.
            if (!kTaken.insert(rkName).second)
            {
                continue;
            }
            const Qe_String kName(rkName.c_str(), 0, Qe_String::eUTF8);
            // A name that is not valid UTF-8 cannot be addressed through the framework's text type
            // (it would turn into the directory's own path); it is left out.
            if (kName.IsEmpty())
            {
                continue;
            }
            // The entry gets its full path and is owned by one of the base's lists; IsDir uses
            // lstat, so a link to a directory goes to the files list.
            CGUIDirInfo* pkEntry = new CGUIDirInfoPOSIX(kPrefix + kName, m_kCurrentWorkingDir);
            if (pkEntry->IsDir())
            {
                m_kDirectoriesList.AddAtEnd(pkEntry);
            }
            else
            {
                m_kFilesList.AddAtEnd(pkEntry);
            }
        }
    }
    FilterList();
    SortDirInfoList();
    // The flag is cleared only after the lists were rebuilt, filtered and sorted.
    m_bListNeedRecreation = false;
}
