#include "GUIFileSysWrapPOSIX.h"

#include "GUIComponentManager.h"
#include "GUIDirInfoPOSIX.h"
#include "GUIDirectoryPOSIX.h"
#include "GUITrace.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, __FILE__, Qe_String(iLine));
}

// The mode of the path itself (a final link not followed) or of what it leads to; false on failure.
bool ModeOf(const Qe_String& kPath, bool bFollowLink, mode_t& ruiMode)
{
    struct stat kStat;
    const std::string kUTF8 = ToUTF8(kPath);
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
    GetCurrentWorkingDir();
}

CGUIFileSysWrapPOSIX::~CGUIFileSysWrapPOSIX() {}

void CGUIFileSysWrapPOSIX::GetCurrentWorkingDir()
{
    std::vector<char> acBuffer(4096);
    while (getcwd(acBuffer.data(), acBuffer.size()) == nullptr)
    {
        const int iError = errno;
        LogError("CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n", __LINE__);
        // Only a buffer that is too small is cured by growing it.
        if (iError != ERANGE)
        {
            return;
        }
        acBuffer.resize(acBuffer.size() + 100);
    }
    m_kCurrentPath = MakePlatformPath(Qe_String(acBuffer.data(), 0, Qe_String::eUTF8));
}

Qe_String CGUIFileSysWrapPOSIX::GetExecutablePath()
{
    char acBuffer[4096];
    const ssize_t iLength = readlink("/proc/self/exe", acBuffer, sizeof(acBuffer));
    if (iLength < 0)
    {
        throw "readlink() failed";
    }
    const std::string kPath(acBuffer, static_cast<std::string::size_type>(iLength));
    const std::string::size_type uiLastSeparator = kPath.rfind('/');
    if (uiLastSeparator == std::string::npos)
    {
        return Qe_String("");
    }
    return Qe_String(kPath.substr(0, uiLastSeparator + 1).c_str());
}

DirInfoPtrList_t& CGUIFileSysWrapPOSIX::GetDrives()
{
    if (m_kDrivesList.IsEmpty())
    {
        m_kDrivesList.AddAtEnd(new CGUIDirInfoPOSIX(ms_kRootPath, m_kCurrentPath));
    }
    return m_kDrivesList;
}

Qe_String CGUIFileSysWrapPOSIX::GetHomePath() const
{
    const char* pcHome = std::getenv("HOME");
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
    if (!IsStrAbsolute(kPlatformPath))
    {
        LogError(Qe_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path '") + kPath +
                     "'.\n",
                 __LINE__);
        return false;
    }
    if (chdir(ToUTF8(kPlatformPath).c_str()) != 0)
    {
        LogError(
            Qe_String("CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory to "
                      "the path '") +
                kPath + "'.\n",
            __LINE__);
        return false;
    }
    m_kCurrentPath = kPlatformPath;
    return true;
}

CGUIDirectory* CGUIFileSysWrapPOSIX::DirAlloc(const Qe_String& kPath, const Qe_String& kNameFilter) const
{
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
    if (kText.empty())
    {
        return Qe_String("");
    }
    if (kText == "/" || kText == "\\")
    {
        return ms_kRootPath;
    }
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
    return !kPath.IsEmpty() && kPath.GetCharacterUTF32At(0) == '/';
}

Qe_Bool CGUIFileSysWrapPOSIX::IsDrive(const Qe_String& kPath) const
{
    return MakePlatformPath(kPath) == ms_kRootPath;
}

Qe_Bool CGUIFileSysWrapPOSIX::CpFile(Qe_String, Qe_String, Qe_Bool, Qe_Bool)
{
    return false;
}

Qe_Bool CGUIFileSysWrapPOSIX::CheckIfFileOrDirectoryExists(const Qe_String& kPath) const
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
    return S_ISREG(uiMode);
}

Qe_Bool CGUIFileSysWrapPOSIX::CheckIfDirectoryExists(const Qe_String& kPath) const
{
    mode_t uiMode = 0;
    return ModeOf(MakePlatformPath(kPath), false, uiMode) && S_ISDIR(uiMode);
}

time_t CGUIFileSysWrapPOSIX::GetFileDateTime(const Qe_String& kPath) const
{
    struct stat kStat;
    if (stat(ToUTF8(kPath).c_str(), &kStat) != 0)
    {
        return -1;
    }
    return kStat.st_mtime;
}

long CGUIFileSysWrapPOSIX::GetFileSize(const Qe_String& kPath) const
{
    struct stat kStat;
    if (stat(ToUTF8(kPath).c_str(), &kStat) != 0)
    {
        return -1;
    }
    return static_cast<long>(kStat.st_size);
}

Qe_Bool CGUIFileSysWrapPOSIX::RemoveFile(const Qe_String& kPath) const
{
    if (!CheckIfFileExists(kPath))
    {
        return false;
    }
    return unlink(ToUTF8(kPath).c_str()) == 0;
}
