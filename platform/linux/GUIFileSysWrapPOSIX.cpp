/*
 * Implements the framework's POSIX file system wrapper as one instance built on the first
 * GetInstance call. It keeps the current path in m_kCurrentPath, the drive list, and "/" as root.
 * MakePlatformPath turns backslashes into slashes and drops a trailing separator before paths
 * reach the system. Listings and entries are handed out as CGUIDirectoryPOSIX and CGUIDirInfoPOSIX
 * objects. CpFile copies through raw file descriptors held by a scope guard, then gives the copy
 * the source's permission bits and times.
 */
#include "platform/linux/GUIFileSysWrapPOSIX.h"

#include "core/GUIComponentManager.h"
#include "platform/linux/GUIDirInfoPOSIX.h"
#include "platform/linux/GUIDirectoryPOSIX.h"
#include "core/utils/GUITrace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

// The only root of a POSIX tree, returned by reference from GetRootPath, by MakePlatformPath for a
// lone separator, and used as the only drive.
const Qe_String CGUIFileSysWrapPOSIX::ms_kRootPath("/");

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
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIFileSysWrapPOSIX", Qe_String(iLine));
}

// The working directory is read into a buffer of this many bytes at first, grown in steps of
// cuiCwdBufferStep while the system says it is too small, up to cuiCwdBufferLimit.
const size_t cuiCwdBufferStart = 4096;
// From 4096 bytes the buffer can grow in 614 steps to 65496; one more step would pass 65536, so
// the read gives up there.
const size_t cuiCwdBufferStep = 100;
const size_t cuiCwdBufferLimit = 65536;

// Files are copied in blocks of this size.
const size_t cuiCopyBlockSize = 4096;

// A file descriptor closed when it goes out of scope.
class CFileDescriptor
{
public:
    // Takes ownership of the descriptor; a negative value, as from a failed open, means no file.
    explicit CFileDescriptor(int iDescriptor) : m_iDescriptor(iDescriptor) {}
    // The destructor drops the result of close; a caller that needs it calls Close first.
    ~CFileDescriptor() { Close(); }
    bool IsOpen() const { return m_iDescriptor >= 0; }
    int Get() const { return m_iDescriptor; }
    // False when closing reports an error (for example a write-back that failed).
    bool Close()
    {
        // A second Close does nothing and reports success, because the descriptor is already set
        // to -1.
        const bool bClosed = m_iDescriptor < 0 || close(m_iDescriptor) == 0;
        m_iDescriptor = -1;
        return bClosed;
    }

private:
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int m_iDescriptor;
};

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t ReadBlock(int iDescriptor, char* pcBuffer, size_t uiSize)
{
    size_t uiDone = 0;
    while (uiDone < uiSize)
    {
        const ssize_t iRead = read(iDescriptor, pcBuffer + uiDone, uiSize - uiDone);
        // A signal that interrupts the read retries it at the same position.
        if (iRead < 0 && errno == EINTR)
        {
            continue;
        }
        if (iRead < 0)
        {
            return -1;
        }
        // A return of 0 is the end of the file, the only place a count below uiSize comes back; a
        // 10000-byte file read in 4096-byte blocks gives 4096, 4096, 1808, then 0.
        if (iRead == 0)
        {
            break;
        }
        uiDone += static_cast<size_t>(iRead);
    }
    return static_cast<ssize_t>(uiDone);
}

// Writes the whole block; false when the file does not take all of it.
bool WriteBlock(int iDescriptor, const char* pcBuffer, size_t uiSize)
{
    size_t uiDone = 0;
    while (uiDone < uiSize)
    {
        const ssize_t iWritten = write(iDescriptor, pcBuffer + uiDone, uiSize - uiDone);
        if (iWritten < 0 && errno == EINTR)
        {
            continue;
        }
        // A write that takes no bytes ends as a failure instead of looping forever.
        if (iWritten <= 0)
        {
            return false;
        }
        uiDone += static_cast<size_t>(iWritten);
    }
    return true;
}

// Whether two paths name the same existing file (one file reached through different texts).
bool IsSameFile(const std::string& kFirst, const std::string& kSecond)
{
    struct stat kFirstStat;
    struct stat kSecondStat;
    // stat follows links, so a link and its target count as one file; a path that does not exist
    // yet never matches.
    return stat(kFirst.c_str(), &kFirstStat) == 0 && stat(kSecond.c_str(), &kSecondStat) == 0 &&
           kFirstStat.st_dev == kSecondStat.st_dev && kFirstStat.st_ino == kSecondStat.st_ino;
}

// The mode of the path itself (a final link not followed) or of what it leads to; false on failure.
bool ModeOf(const Qe_String& kPath, bool bFollowLink, mode_t& ruiMode)
{
    struct stat kStat;
    const std::string kUTF8 = ToUTF8(kPath);
    // stat for a link's target, lstat for the link itself.
    const int iResult = bFollowLink ? stat(kUTF8.c_str(), &kStat) : lstat(kUTF8.c_str(), &kStat);
    if (iResult != 0)
    {
        return false;
    }
    ruiMode = kStat.st_mode;
    return true;
}
} // namespace

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // Built on the first call (safe against concurrent first calls), destroyed at process exit.
    static CGUIFileSysWrapPOSIX s_kInstance;
    return s_kInstance;
}

CGUIFileSysWrapPOSIX::CGUIFileSysWrapPOSIX() : CGUIFileSysWrap()
{
    // m_kCurrentPath is filled here from the process's working directory.
    GetCurrentWorkingDir();
}

CGUIFileSysWrapPOSIX::~CGUIFileSysWrapPOSIX() {}

void CGUIFileSysWrapPOSIX::GetCurrentWorkingDir()
{
    std::vector<char> acBuffer(cuiCwdBufferStart);
    // getcwd returns null both when the buffer is too small (ERANGE) and on other errors such as a
    // removed directory.
    while (getcwd(acBuffer.data(), acBuffer.size()) == nullptr)
    {
        const int iError = errno;
        // Each failed attempt is logged, including those that end in a larger buffer.
        LogError("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n", __LINE__);
        // Only a buffer that is too small is cured by growing it, and only up to a bound: a removed
        // working directory, or one beyond any sensible length, leaves the current path empty.
        if (iError != ERANGE || acBuffer.size() + cuiCwdBufferStep > cuiCwdBufferLimit)
        {
            return;
        }
        acBuffer.resize(acBuffer.size() + cuiCwdBufferStep);
    }
    // Stored in platform form, the same form SetCurrentPath stores.
    m_kCurrentPath = MakePlatformPath(Qe_String(acBuffer.data(), 0, Qe_String::eUTF8));
}

Qe_String CGUIFileSysWrapPOSIX::GetExecutablePath()
{
    // On Linux /proc/self/exe is a link to the running program's file.
    return DirectoryOfLinkTarget("/proc/self/exe");
}

Qe_String CGUIFileSysWrapPOSIX::DirectoryOfLinkTarget(const Qe_Char* pcLink) const
{
    char acBuffer[4096];
    // readlink writes no terminator; only the iLength bytes it reports are used below.
    const ssize_t iLength = readlink(pcLink, acBuffer, sizeof(acBuffer));
    if (iLength < 0)
    {
        // Callers take an empty path as "unknown"; nothing here may end the program.
        LogError(Qe_String("CGUIFileSysWrapPOSIX::GetExecutablePath: readlink() failed for '") + pcLink +
                     "'.\n",
                 __LINE__);
        return Qe_String("");
    }
    const std::string kPath(acBuffer, static_cast<std::string::size_type>(iLength));
    const std::string::size_type uiLastSeparator = kPath.rfind('/');
    if (uiLastSeparator == std::string::npos)
    {
        return Qe_String("");
    }
    // The separator is kept: "/usr/bin/app" gives "/usr/bin/", and "/app" gives "/".
    return Qe_String(kPath.substr(0, uiLastSeparator + 1).c_str());
}

DirInfoPtrList_t& CGUIFileSysWrapPOSIX::GetDrives()
{
    // Made once, on first use; the list then holds only the root entry, which m_kDrivesList keeps.
    if (m_kDrivesList.IsEmpty())
    {
        m_kDrivesList.AddAtEnd(new CGUIDirInfoPOSIX(ms_kRootPath, m_kCurrentPath));
    }
    return m_kDrivesList;
}

Qe_String CGUIFileSysWrapPOSIX::GetHomePath() const
{
    const char* pcHome = std::getenv("HOME");
    // Without HOME in the environment the root stands in as home.
    if (pcHome == nullptr)
    {
        return ms_kRootPath;
    }
    return Qe_String(pcHome, 0, Qe_String::eUTF8);
}

const Qe_String& CGUIFileSysWrapPOSIX::GetRootPath() const
{
    return ms_kRootPath;
}

const Qe_String& CGUIFileSysWrapPOSIX::GetDirSeparator() const
{
    return ms_DirSepPOSIX;
}

Qe_Bool CGUIFileSysWrapPOSIX::SetCurrentPath(const Qe_String& kPath)
{
    const Qe_String kPlatformPath = MakePlatformPath(kPath);
    // Checked after conversion, so "\tmp" counts as absolute because it becomes "/tmp".
    if (!IsStrAbsolute(kPlatformPath))
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path '") + kPath +
                     "'.\n",
                 __LINE__);
        return false;
    }
    // chdir changes the working directory of the whole process.
    if (chdir(ToUTF8(kPlatformPath).c_str()) != 0)
    {
        LogError(
            Qe_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory to "
                      "the path '") +
                kPath + "'.\n",
            __LINE__);
        return false;
    }
    // Stored only after chdir succeeded, and in platform form.
    m_kCurrentPath = kPlatformPath;
    return true;
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const Qe_String& kPath, const Qe_String& kNameFilter) const
{
    // The caller owns the returned listing.
    return new CGUIDirectoryPOSIX(kPath, kNameFilter);
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const Qe_String& kPath, const StringList_t& kNameFilter,
                                              Qe_UInt uiFilter, CGUIDirectory::SortFlag_t eSort,
                                              Qe_Bool bCaseInsensitive) const
{
    return new CGUIDirectoryPOSIX(kPath, kNameFilter, uiFilter, eSort, bCaseInsensitive);
}

Qe_String CGUIFileSysWrapPOSIX::MakePlatformPath(const Qe_String& kPath) const
{
    std::string kText = ToUTF8(kPath);
    // An empty path stays empty; "/" and "\" alone both become the root.
    if (kText.empty())
    {
        return Qe_String("");
    }
    if (kText == "/" || kText == "\\")
    {
        return ms_kRootPath;
    }
    // Only one trailing slash goes: "/a/b/" gives "/a/b", "/a//" gives "/a/".
    if (kText.back() == '/')
    {
        kText.pop_back();
    }
    if (kText.find('\\') == std::string::npos)
    {
        return Qe_String(kText.c_str(), 0, Qe_String::eUTF8);
    }
    // Every backslash becomes a slash; a trailing one disappears.
    if (kText.back() == '\\')
    {
        // "dir\sub\" loses its last backslash, and the loop below turns "dir\sub" into "dir/sub".
        kText.pop_back();
    }
    for (char& rcChar : kText)
    {
        if (rcChar == '\\')
        {
            rcChar = '/';
        }
    }
    return Qe_String(kText.c_str(), 0, Qe_String::eUTF8);
}

Qe_Bool CGUIFileSysWrapPOSIX::IsStrAbsolute(const Qe_String& kPath) const
{
    // Only a leading slash makes a path absolute; "a/b" and "./a" are relative.
    return !kPath.IsEmpty() && kPath.GetCharacterUTF32At(0) == '/';
}

Qe_Bool CGUIFileSysWrapPOSIX::IsDrive(const Qe_String& kPath) const
{
    // Only the forms of the root, such as "/" or "\", are drives.
    return MakePlatformPath(kPath) == ms_kRootPath;
}

Qe_Bool CGUIFileSysWrapPOSIX::CpFile(Qe_String kSource, Qe_String kDest, Qe_Bool bOverwrite,
                                     Qe_Bool bCopyEvenIfIdentical)
{
    if (kSource.IsEmpty())
    {
        LogError("CGUIFileSysWrapPOSIX::CpFile: The name of the source file is empty.\n", __LINE__);
        return false;
    }
    if (kDest.IsEmpty())
    {
        LogError("CGUIFileSysWrapPOSIX::CpFile: The name of the destination file is empty.\n", __LINE__);
        return false;
    }
    if (!IsStrAbsolute(kSource))
    {
        // Relative names are joined to m_kCurrentPath: "a.txt" with current path "/home" becomes
        // "/home/a.txt".
        kSource = m_kCurrentPath + ms_DirSepPOSIX + kSource;
    }
    if (!IsStrAbsolute(kDest))
    {
        kDest = m_kCurrentPath + ms_DirSepPOSIX + kDest;
    }

    // Into an existing directory the file goes under its own name.
    Qe_String kTarget = kDest;
    // CheckExist follows links but IsDir uses lstat, so a link to a directory is treated as a
    // plain target path.
    const CGUIDirInfoPOSIX kDestEntry(kDest, m_kCurrentPath);
    if (kDestEntry.CheckExist() && kDestEntry.IsDir())
    {
        // Source "/a/f.txt" with destination directory "/b" gives the target "/b/f.txt".
        kTarget = kDest + ms_DirSepPOSIX + GetFileName(kSource);
    }

    const std::string kSourceUTF8 = ToUTF8(kSource);
    const std::string kTargetUTF8 = ToUTF8(kTarget);
    // The same file may be named by different texts ("a/./b", links); truncating the target would
    // then destroy the source.
    if (kSource == kTarget || IsSameFile(kSourceUTF8, kTargetUTF8))
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: The source file ") + kSource +
                     " and the destination file " + kTarget + " are the same file.\n",
                 __LINE__);
        return false;
    }

    // A source that cannot be opened ends the copy before the target is touched.
    CFileDescriptor kSourceFile(open(kSourceUTF8.c_str(), O_RDONLY));
    if (!kSourceFile.IsOpen())
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: The source file ") + kSource +
                     " can not be opened.\n",
                 __LINE__);
        return false;
    }
    // An existing target without bOverwrite is refused with a debug message rather than an error,
    // and before the identical check, so even an identical target gives false here.
    if (access(kTargetUTF8.c_str(), F_OK) == 0 && !bOverwrite)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ",
            Qe_String("CGUIFileSysWrapPOSIX::CpFile: The destination file ") + kDest +
                " does exist and can not be overwritten.\n",
            "", "");
        return false;
    }
    if (!bCopyEvenIfIdentical)
    {
        const time_t iSourceTime = GetFileDateTime(kSource);
        const time_t iTargetTime = GetFileDateTime(kTarget);
        const long iSourceSize = GetFileSize(kSource);
        const long iTargetSize = GetFileSize(kTarget);
        // The copy is skipped, returning true with the target untouched, only when both times and
        // both sizes could be read and agree; a finished copy gets the source's modification time
        // below, so copying an unchanged file again is skipped.
        if (iSourceTime != -1 && iTargetTime != -1 && iSourceTime == iTargetTime && iSourceSize != -1 &&
            iTargetSize != -1 && iSourceSize == iTargetSize)
        {
            return true;
        }
    }

    // O_TRUNC empties an existing target; the mode 0644 applies only to a new file, is reduced by
    // the umask, and is replaced from the source after the copy.
    CFileDescriptor kTargetFile(open(kTargetUTF8.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644));
    if (!kTargetFile.IsOpen())
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: The destination file ") + kDest +
                     " can not be opened for writing.\n",
                 __LINE__);
        return false;
    }
    std::vector<char> acBlock(cuiCopyBlockSize);
    while (true)
    {
        const ssize_t iRead = ReadBlock(kSourceFile.Get(), acBlock.data(), acBlock.size());
        if (iRead < 0)
        {
            LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: Error while reading data from source file ") +
                         kSource + ".\n",
                     __LINE__);
            return false;
        }
        if (iRead == 0)
        {
            break;
        }
        // Only the bytes read are written, so a short last block copies exactly the file's tail.
        if (!WriteBlock(kTargetFile.Get(), acBlock.data(), static_cast<size_t>(iRead)))
        {
            LogError(
                Qe_String("CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file ") +
                    kDest + ".\n",
                __LINE__);
            return false;
        }
    }
    // The source's close result is not needed, while the target's is checked because write errors
    // can first show up at close.
    kSourceFile.Close();
    if (!kTargetFile.Close())
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: Error while writing data to destination file ") +
                     kDest + ".\n",
                 __LINE__);
        return false;
    }

    // stat follows links, so mode and times come from the file the source path leads to.
    struct stat kSourceStat;
    if (stat(kSourceUTF8.c_str(), &kSourceStat) != 0)
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: stat error for ") + kSource + ".\n", __LINE__);
        return false;
    }
    // The mask 07777 keeps the permission bits together with set-user-ID, set-group-ID and sticky,
    // and drops the file type bits.
    if (chmod(kTargetUTF8.c_str(), kSourceStat.st_mode & 07777) != 0)
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: chmod error for ") + kDest + ".\n", __LINE__);
        return false;
    }
    struct utimbuf kTimes;
    kTimes.actime = kSourceStat.st_atime;
    // Copying the modification time is what lets the identical check above recognise this copy on
    // a later call.
    kTimes.modtime = kSourceStat.st_mtime;
    if (utime(kTargetUTF8.c_str(), &kTimes) != 0)
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::CpFile: utime error for ") + kDest + ".\n", __LINE__);
        return false;
    }
    return true;
}

Qe_Bool CGUIFileSysWrapPOSIX::CheckIfFileOrDirectoryExists(const Qe_String& kPath) const
{
    const Qe_String kPlatformPath = MakePlatformPath(kPath);
    mode_t uiMode = 0;
    // lstat comes first; a link is examined again through stat, so the kind of its target counts
    // and a link whose target is gone gives false.
    if (!ModeOf(kPlatformPath, false, uiMode))
    {
        return false;
    }
    if (S_ISLNK(uiMode) && !ModeOf(kPlatformPath, true, uiMode))
    {
        return false;
    }
    // Devices, sockets and FIFOs give false.
    return S_ISREG(uiMode) || S_ISDIR(uiMode);
}

Qe_Bool CGUIFileSysWrapPOSIX::CheckIfFileExists(const Qe_String& kPath) const
{
    const Qe_String kPlatformPath = MakePlatformPath(kPath);
    mode_t uiMode = 0;
    if (!ModeOf(kPlatformPath, false, uiMode))
    {
        return false;
    }
    if (S_ISLNK(uiMode) && !ModeOf(kPlatformPath, true, uiMode))
    {
        return false;
    }
    // Only regular files, reached directly or through a link, pass.
    return S_ISREG(uiMode);
}

Qe_Bool CGUIFileSysWrapPOSIX::CheckIfDirectoryExists(const Qe_String& kPath) const
{
    mode_t uiMode = 0;
    // Only lstat is used, so a link to a directory gives false here, unlike the two checks above,
    // which follow links.
    return ModeOf(MakePlatformPath(kPath), false, uiMode) && S_ISDIR(uiMode);
}

time_t CGUIFileSysWrapPOSIX::GetFileDateTime(const Qe_String& kPath) const
{
    struct stat kStat;
    // stat follows links; -1 means the path could not be examined.
    if (stat(ToUTF8(kPath).c_str(), &kStat) != 0)
    {
        return -1;
    }
    return kStat.st_mtime;
}

long CGUIFileSysWrapPOSIX::GetFileSize(const Qe_String& kPath) const
{
    struct stat kStat;
    // Like GetFileDateTime, follows links and uses -1 for failure, which CpFile tests before
    // comparing sizes.
    if (stat(ToUTF8(kPath).c_str(), &kStat) != 0)
    {
        return -1;
    }
    return static_cast<long>(kStat.st_size);
}

Qe_Bool CGUIFileSysWrapPOSIX::RemoveFile(const Qe_String& kPath) const
{
    // Only regular files or links to them pass the check; for a link, unlink removes the link and
    // leaves its target.
    if (!CheckIfFileExists(kPath))
    {
        return false;
    }
    return unlink(ToUTF8(kPath).c_str()) == 0;
}
