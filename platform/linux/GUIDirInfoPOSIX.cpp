/*
 * Answers questions about one directory entry by asking the system again on every call, starting
 * each time from GetAbsPath_File converted to UTF-8 by ToUTF8. Kind, owner, group, size and times
 * come from lstat. Existence and permissions come from access, link targets from readlink, and
 * names from the reentrant group and user database lookups. Failures of lstat and of the lookups
 * are logged through the component manager's trace with this file's name and the source line. They
 * then become neutral answers: false, ID_UNKNOWN, an empty string, a size of 0 or time fields of
 * -1.
 */
#include "platform/linux/GUIDirInfoPOSIX.h"

#include "core/GUIComponentManager.h"
#include "core/GUIFileSysWrap.h"
#include "core/utils/GUITrace.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Copies the UTF-8 form into a std::string so the allocated buffer can be released here; a null
// conversion gives an empty string.
std::string ToUTF8(const Qe_String& kText)
{
    Qe_UTF8* pubText = kText.ToUTF8_Alloc();
    std::string kResult = pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "";
    delete[] pubText;
    return kResult;
}

// Every message goes out under the "ERROR: " prefix, with this file's name and the caller's line
// as context.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIDirInfoPOSIX", Qe_String(iLine));
}
} // namespace

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX() : CGUIDirInfo() {}

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX(const Qe_String& kFileName, const Qe_String& kCurrentWorkingDirPath)
    : CGUIDirInfo(kFileName, kCurrentWorkingDirPath)
{
}

CGUIDirInfoPOSIX::CGUIDirInfoPOSIX(const CGUIDirInfoPOSIX& kOther) : CGUIDirInfo(kOther) {}

CGUIDirInfoPOSIX& CGUIDirInfoPOSIX::operator=(const CGUIDirInfoPOSIX& kOther)
{
    CGUIDirInfo::operator=(kOther);
    return *this;
}

CGUIDirInfoPOSIX::~CGUIDirInfoPOSIX() {}

namespace
{
// lstat of the entry's absolute path; on failure the message (begun with pcMessage) is logged.
bool StatusOf(const Qe_String& kAbsPath, struct stat& rkStat, const Qe_Char* pcMessage, Qe_Int iLine)
{
    if (lstat(ToUTF8(kAbsPath).c_str(), &rkStat) == 0)
    {
        return true;
    }
    LogError(Qe_String(pcMessage) + kAbsPath + "'\n", iLine);
    return false;
}
} // namespace

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTime(FileTime_t eFileTime) const
{
    GUIFileTime_t kTime;
    struct stat kStat;
    if (!StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::GetTime: lstat error for name '", __LINE__))
    {
        kTime.rawTimeStamp = Qe_Time64(0, 0xFFFFFFFFu);
        // Every broken-down field is set to -1 so a caller can tell a failed lookup from a real
        // date.
        kTime.iYear = kTime.iMonth = kTime.iDay = kTime.iHour = kTime.iMin = kTime.iSec = kTime.iDayOfWeek =
            -1;
        return kTime;
    }
    // Starts at 0, so a kind outside the three cases yields the epoch: 1970-01-01 00:00:00 UTC, a
    // Thursday, giving iDayOfWeek 4.
    time_t iSeconds = 0;
    switch (eFileTime)
    {
        case CreatedTime:
            iSeconds = kStat.st_ctime;
            break;
        case ModifiedTime:
            iSeconds = kStat.st_mtime;
            break;
        case ReadTime:
            iSeconds = kStat.st_atime;
            break;
        default:
            break;
    }
    struct tm kBrokenDown;
    // Zeroed first so the fields hold defined values even if gmtime_r cannot convert the seconds.
    std::memset(&kBrokenDown, 0, sizeof(kBrokenDown));
    // gmtime_r is the reentrant UTC conversion, so no local time zone is applied; 86400 seconds,
    // for example, gives day 2 of month 1, hour 0, tm_wday 5.
    gmtime_r(&iSeconds, &kBrokenDown);
    kTime.rawTimeStamp = Qe_Time64(0, static_cast<Qe_UInt>(iSeconds));
    // struct tm counts years from 1900 and months from 0: tm_year 70 and tm_mon 0 give year 1970
    // and month 1.
    kTime.iYear = kBrokenDown.tm_year + 1900;
    kTime.iMonth = kBrokenDown.tm_mon + 1;
    kTime.iDay = kBrokenDown.tm_mday;
    kTime.iHour = kBrokenDown.tm_hour;
    kTime.iMin = kBrokenDown.tm_min;
    kTime.iSec = kBrokenDown.tm_sec;
    kTime.iDayOfWeek = kBrokenDown.tm_wday;
    return kTime;
}

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeCreated() const
{
    return GetTime(CreatedTime);
}

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeLatestModified() const
{
    return GetTime(ModifiedTime);
}

CGUIDirInfo::GUIFileTime_t CGUIDirInfoPOSIX::GetTimeLatestRead() const
{
    return GetTime(ReadTime);
}

Qe_Bool CGUIDirInfoPOSIX::CheckExist() const
{
    // access follows links and tests with the process's real user and group IDs, so a link whose
    // target is gone counts as missing.
    return access(ToUTF8(GetAbsPath_File()).c_str(), F_OK) == 0;
}

Qe_Bool CGUIDirInfoPOSIX::IsReadable() const
{
    return access(ToUTF8(GetAbsPath_File()).c_str(), R_OK) == 0;
}

Qe_Bool CGUIDirInfoPOSIX::IsWritable() const
{
    return access(ToUTF8(GetAbsPath_File()).c_str(), W_OK) == 0;
}

Qe_Bool CGUIDirInfoPOSIX::IsExecutable() const
{
    return access(ToUTF8(GetAbsPath_File()).c_str(), X_OK) == 0;
}

Qe_Bool CGUIDirInfoPOSIX::IsDir() const
{
    const Qe_String kAbsPath = GetAbsPath_File();
    struct stat kStat;
    if (lstat(ToUTF8(kAbsPath).c_str(), &kStat) != 0)
    {
        // errno is saved at once, before the string building and logging can overwrite it; unlike
        // the other status queries this one adds the system's error text.
        const int iError = errno;
        LogError(Qe_String("CGUIDirInfoPOSIX::IsDir: lstat error for name '") + kAbsPath + "'. " +
                     Qe_String(std::strerror(iError)) + ".\n",
                 __LINE__);
        return false;
    }
    // lstat does not follow the final link, so a link to a directory answers false here.
    return S_ISDIR(kStat.st_mode);
}

Qe_Bool CGUIDirInfoPOSIX::IsFile() const
{
    struct stat kStat;
    // The mode is read only when lstat succeeded and filled kStat.
    return StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::IsFile: lstat error for name '", __LINE__) &&
           S_ISREG(kStat.st_mode);
}

Qe_Bool CGUIDirInfoPOSIX::IsSymLink() const
{
    struct stat kStat;
    return StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX:::IsSymLink: lstat error for name '",
                    __LINE__) &&
           S_ISLNK(kStat.st_mode);
}

Qe_Bool CGUIDirInfoPOSIX::IsSystem() const
{
    struct stat kStat;
    if (!StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::IsSystem: lstat error for name '", __LINE__))
    {
        return false;
    }
    return S_ISCHR(kStat.st_mode) || S_ISBLK(kStat.st_mode) || S_ISSOCK(kStat.st_mode) ||
           S_ISFIFO(kStat.st_mode);
}

Qe_Bool CGUIDirInfoPOSIX::IsHidden() const
{
    const Qe_String kName = GetFileName();
    // Only the first character counts: "." and ".." are hidden too, and an empty name is not
    // hidden.
    return !kName.IsEmpty() && kName.GetCharacterUTF32At(0) == '.';
}

Qe_Bool CGUIDirInfoPOSIX::IsRoot() const
{
    // An absolute path one character long can only be "/".
    return IsAbsPath() && m_kFilePath.GetLength() == 1;
}

Qe_UInt CGUIDirInfoPOSIX::GetGroupID() const
{
    struct stat kStat;
    if (!StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::GetGroupID: lstat error for name '", __LINE__))
    {
        return ID_UNKNOWN;
    }
    return static_cast<Qe_UInt>(kStat.st_gid);
}

Qe_UInt CGUIDirInfoPOSIX::GetOwnerID() const
{
    struct stat kStat;
    if (!StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::GetOwnerID: lstat error for name '", __LINE__))
    {
        return ID_UNKNOWN;
    }
    return static_cast<Qe_UInt>(kStat.st_uid);
}

Qe_String CGUIDirInfoPOSIX::GetGroupName() const
{
    const Qe_UInt uiID = GetGroupID();
    // GetGroupID has already logged a failed lstat, so the unknown ID returns an empty name
    // without a second message.
    if (uiID == ID_UNKNOWN)
    {
        return Qe_String("");
    }
    struct group kGroup;
    struct group* pkResult = nullptr;
    // A 16384-byte scratch buffer receives the strings of the lookup; a nonzero result (for
    // example a buffer too small) or a null result (no such group) is logged and gives an empty
    // name.
    std::vector<char> acBuffer(16384);
    if (getgrgid_r(static_cast<gid_t>(uiID), &kGroup, acBuffer.data(), acBuffer.size(), &pkResult) != 0 ||
        pkResult == nullptr)
    {
        LogError("CGUIDirInfoPOSIX::GetGroupName: getgrgid error.\n", __LINE__);
        return Qe_String("");
    }
    // gr_name points into acBuffer, so it is copied into the returned string before the buffer is
    // freed.
    return Qe_String(pkResult->gr_name);
}

Qe_String CGUIDirInfoPOSIX::GetOwnerName() const
{
    const Qe_UInt uiID = GetOwnerID();
    if (uiID == ID_UNKNOWN)
    {
        return Qe_String("");
    }
    struct passwd kUser;
    struct passwd* pkResult = nullptr;
    std::vector<char> acBuffer(16384);
    // Same pattern as the group lookup: a nonzero return or no matching user is logged and gives
    // an empty name.
    if (getpwuid_r(static_cast<uid_t>(uiID), &kUser, acBuffer.data(), acBuffer.size(), &pkResult) != 0 ||
        pkResult == nullptr)
    {
        LogError("CGUIDirInfoPOSIX::GetOwnerName: getpwuid error.\n", __LINE__);
        return Qe_String("");
    }
    return Qe_String(pkResult->pw_name);
}

Qe_String CGUIDirInfoPOSIX::ReadLink() const
{
    // Anything but a link gives an empty string at once; IsSymLink itself logs when the entry
    // cannot be examined.
    if (!IsSymLink())
    {
        return Qe_String("");
    }
    std::vector<char> acBuffer(4096);
    // One byte stays free for the terminator: a target that fills the buffer is cut there, never
    // read past it.
    const ssize_t iLength = readlink(ToUTF8(GetAbsPath_File()).c_str(), acBuffer.data(), acBuffer.size() - 1);
    if (iLength < 0)
    {
        LogError("CGUIDirInfoPOSIX::ReadLink: readlink error.\n", __LINE__);
        return Qe_String("");
    }
    // readlink writes no terminator and returns the byte count: a target "x" gives iLength 1, so
    // acBuffer[1] becomes the terminator.
    acBuffer[static_cast<size_t>(iLength)] = '\0';
    return Qe_String(acBuffer.data());
}

long long CGUIDirInfoPOSIX::GetSize() const
{
    struct stat kStat;
    if (!StatusOf(GetAbsPath_File(), kStat, "CGUIDirInfoPOSIX::GetSize: lstat error for name '", __LINE__))
    {
        // An entry that cannot be examined reads as size 0, the same as an empty file.
        return 0;
    }
    // lstat gives a link the length of its target text as its size.
    return static_cast<long long>(kStat.st_size);
}
