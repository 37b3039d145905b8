/*
 * Implements the path side of a directory entry. It keeps a path and a working directory as text
 * and answers every path-part and absolute-path question by handing that text to the process's
 * file-system wrapper, without examining the entry on disk.
 */
#include "core/platform/GUIDirInfo.h"

#include "core/GUIFileSysWrap.h"

namespace
{
CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}
} // namespace

// The working directory is read from the wrapper once, here, and does not follow later changes of
// the wrapper's current path.
CGUIDirInfo::CGUIDirInfo() : m_kFilePath(), m_kCurrentWorkingDirPath(FileSystem().GetCurrentPath()) {}

CGUIDirInfo::CGUIDirInfo(const Qe_String& kFileName, const Qe_String& kCurrentWorkingDirPath)
    : m_kFilePath(FileSystem().MakePlatformPath(kFileName)),
      m_kCurrentWorkingDirPath(kCurrentWorkingDirPath.IsEmpty()
                                   ? FileSystem().GetCurrentPath()
                                   : FileSystem().MakePlatformPath(kCurrentWorkingDirPath))
{
}

CGUIDirInfo::CGUIDirInfo(const CGUIDirInfo& kOther)
    : m_kFilePath(kOther.m_kFilePath), m_kCurrentWorkingDirPath(kOther.m_kCurrentWorkingDirPath)
{
}

CGUIDirInfo& CGUIDirInfo::operator=(const CGUIDirInfo& kOther)
{
    m_kFilePath = kOther.m_kFilePath;
    m_kCurrentWorkingDirPath = kOther.m_kCurrentWorkingDirPath;
    return *this;
}

CGUIDirInfo::~CGUIDirInfo() {}

Qe_Bool CGUIDirInfo::IsAbsPath() const
{
    return FileSystem().IsStrAbsolute(m_kFilePath);
}

Qe_String CGUIDirInfo::GetFileName() const
{
    return FileSystem().GetFileName(m_kFilePath);
}

Qe_String CGUIDirInfo::GetFileBaseName() const
{
    return FileSystem().GetFileBaseName(m_kFilePath);
}

Qe_String CGUIDirInfo::GetFileSuffix() const
{
    return FileSystem().GetFileSuffix(m_kFilePath);
}

Qe_String CGUIDirInfo::GetPath() const
{
    return FileSystem().GetPath(m_kFilePath);
}

Qe_String CGUIDirInfo::MakeAbs(const Qe_String& kPath) const
{
    CGUIFileSysWrap& rkFileSystem = FileSystem();
    // Only a relative path is joined. Working directory W and path a/b give W, the separator, then
    // a/b; an absolute path passes unchanged. The normalised form is used only when the wrapper
    // reports success.
    const Qe_String kJoined = rkFileSystem.IsStrAbsolute(kPath)
                                  ? kPath
                                  : m_kCurrentWorkingDirPath + rkFileSystem.GetDirSeparator() + kPath;
    Qe_String kNormalized;
    return rkFileSystem.MakeNormalizedPlatformPath(kJoined, kNormalized) ? kNormalized : kJoined;
}

Qe_String CGUIDirInfo::GetAbsPath_File() const
{
    return MakeAbs(m_kFilePath);
}

Qe_String CGUIDirInfo::GetAbsPath() const
{
    // An absolute path whose only separator is the first character (/name) lies in the root, although
    // its directory part is empty.
    const Qe_String kPath = GetPath();
    if (kPath.IsEmpty() && IsAbsPath())
    {
        return FileSystem().GetRootPath();
    }
    return MakeAbs(kPath);
}

void CGUIDirInfo::MakePathAbs()
{
    // Unlike GetAbsPath_File, the joined text is stored without normalising.
    if (!IsAbsPath())
    {
        m_kFilePath = m_kCurrentWorkingDirPath + FileSystem().GetDirSeparator() + m_kFilePath;
    }
}
