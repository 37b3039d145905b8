// The file-system wrapper on POSIX: separator "/", root "/", home directory from "HOME". The wrapper's
// current path is the process working directory read once at construction; afterwards it changes only
// through SetCurrentPath, which changes the process working directory as well. Paths go to the system
// as UTF-8.
//
// CGUIFileSysWrap::GetInstance() builds the single wrapper of the process on its first call.
#ifndef GUIFILESYSWRAPPOSIX_H
#define GUIFILESYSWRAPPOSIX_H

#include "core/GUIFileSysWrap.h"

class CGUIFileSysWrapPOSIX : public CGUIFileSysWrap
{
public:
    // Reads the process working directory into the current path (failures are logged and leave it
    // empty).
    CGUIFileSysWrapPOSIX();
    ~CGUIFileSysWrapPOSIX() override;

    // The directory of the running program with a trailing "/"; empty (and logged) when the system
    // does not tell it.
    Qe_String GetExecutablePath() override;
    // One entry for "/", added on the first call.
    DirInfoPtrList_t& GetDrives() override;
    // "HOME", or the root path when it is not set.
    Qe_String GetHomePath() const override;
    const Qe_String& GetRootPath() const override;
    const Qe_String& GetDirSeparator() const override;
    // Accepts only an absolute path: changes the process working directory and stores the path.
    Qe_Bool SetCurrentPath(const Qe_String& kPath) override;
    CGUIDirectory* DirAlloc(const Qe_String& kPath, const Qe_String& kNameFilter) const override;
    CGUIDirectory* DirAlloc(const Qe_String& kPath, const StringList_t& kNameFilter, Qe_UInt uiFilter,
                            CGUIDirectory::SortFlag_t eSort, Qe_Bool bCaseInsensitive) const override;
    // Empty stays empty; "/" or "\" alone give "/"; otherwise one trailing "/" goes and every "\"
    // becomes "/". Nothing else changes.
    Qe_String MakePlatformPath(const Qe_String& kPath) const override;
    Qe_Bool IsStrAbsolute(const Qe_String& kPath) const override;
    Qe_Bool IsDrive(const Qe_String& kPath) const override;
    // Copies one file; relative paths are taken from the current path, and into an existing directory
    // the file goes under its own name. An existing target is refused unless bOverwrite; unless
    // bCopyEvenIfIdentical, a target with the source's modification time and size counts as a copy
    // already (true, nothing copied). The copy gets the source's permission bits and times. Copying a
    // file onto itself is refused. Every failure is logged and gives false.
    Qe_Bool CpFile(Qe_String kSource, Qe_String kDest, Qe_Bool bOverwrite,
                   Qe_Bool bCopyEvenIfIdentical) override;
    Qe_Bool CheckIfFileOrDirectoryExists(const Qe_String& kPath) const override;
    Qe_Bool CheckIfFileExists(const Qe_String& kPath) const override;
    // A symbolic link to a directory does not count.
    Qe_Bool CheckIfDirectoryExists(const Qe_String& kPath) const override;
    // Modification time in seconds since 1970 (following links); -1 when it cannot be read.
    time_t GetFileDateTime(const Qe_String& kPath) const override;
    // Size in bytes (following links); -1 when it cannot be read.
    long GetFileSize(const Qe_String& kPath) const override;
    // Removes a regular file (or a link to one); false when there is none or removing fails.
    Qe_Bool RemoveFile(const Qe_String& kPath) const override;

protected:
    // The directory part, with its trailing "/", of the target of a symbolic link; empty (and logged)
    // when the link cannot be read.
    Qe_String DirectoryOfLinkTarget(const Qe_Char* pcLink) const;

private:
    void GetCurrentWorkingDir();

    static const Qe_String ms_kRootPath;
};

#endif // GUIFILESYSWRAPPOSIX_H
