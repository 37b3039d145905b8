// The file-system wrapper: the framework's abstract interface to paths, directories and files. One
// object per process (GetInstance, supplied by the platform binding, which builds its own subclass on
// the first call); it lives until the process ends and nobody deletes it.
//
// It keeps the current working path and the list of drive entries, declares the platform operations
// (separator, root and home paths, existence tests, copying and removing files, directory listings)
// and implements the platform-independent path handling on three platform answers: the separator
// (GetDirSeparator), the platform form of a path (MakePlatformPath) and whether a path is absolute
// (IsStrAbsolute).
//
// Path rules of the normalising operations (they work on the UTF-8 bytes and need a separator of
// exactly one ASCII character; they report failure otherwise and leave their result untouched):
//   - "." components go; a ".." removes the component before it;
//   - leading ".." components of a relative path cannot be resolved and stay (../../x/../y gives
//     ../../y);
//   - the root of an absolute path stays: /a/../c gives /c, and /.. gives /;
//   - a relative path between two directories is built only on a common directory that ends at a
//     separator in both paths (/a is a prefix of /a/b, but not of /ab).
#ifndef GUIFILESYSWRAP_H
#define GUIFILESYSWRAP_H

#include "core/platform/GUIDirInfo.h"
#include "core/platform/GUIDirectory.h"
#include "base/Qe_File.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

#include <ctime>

class CGUIFileSysWrap
{
public:
    // The process's single file-system object, made on the first call (defined by the platform).
    static CGUIFileSysWrap& GetInstance();

    CGUIFileSysWrap();
    // DeInit, then the members.
    virtual ~CGUIFileSysWrap();

    // The directory of the running program.
    virtual Qe_String GetExecutablePath() = 0;
    // The drive entries, filled on the first call; owned by the wrapper.
    virtual DirInfoPtrList_t& GetDrives() = 0;
    virtual Qe_String GetHomePath() const = 0;
    virtual const Qe_String& GetRootPath() const = 0;
    // The platform's one-character separator (GetWinDirSeparator or GetPOSIXDirSeparator).
    virtual const Qe_String& GetDirSeparator() const = 0;
    virtual Qe_Bool SetCurrentPath(const Qe_String& kPath) = 0;
    // New directory listings, owned by the caller.
    virtual CGUIDirectory* DirAlloc(const Qe_String& kPath, const Qe_String& kNameFilter) const = 0;
    virtual CGUIDirectory* DirAlloc(const Qe_String& kPath, const StringList_t& kNameFilter, Qe_UInt uiFilter,
                                    CGUIDirectory::SortFlag_t eSort, Qe_Bool bCaseInsensitive) const = 0;
    // The path in the platform's own form.
    virtual Qe_String MakePlatformPath(const Qe_String& kPath) const = 0;
    // The platform form of the path with "." and ".." components resolved (see the file comment).
    virtual Qe_Bool MakeNormalizedPlatformPath(const Qe_String& kOrgPath, Qe_String& kResultPath) const;
    // The path that leads from the directory kFromPath to kToPath: "." and the rest when kToPath lies
    // below kFromPath, ".." steps up to the common directory and down again otherwise. False when the
    // paths share no directory (or only the root), or when normalising fails.
    virtual Qe_Bool CreateRelativePath(const Qe_String& kFromPath, const Qe_String& kToPath,
                                       Qe_String& kResultPath) const;
    // The path with a separator at its end; an empty path stays empty.
    virtual Qe_String MakeDirectoryPath(const Qe_String& kPath) const;
    virtual Qe_Bool IsStrAbsolute(const Qe_String& kPath) const = 0;
    virtual Qe_Bool IsDrive(const Qe_String& kPath) const = 0;
    virtual Qe_Bool CpFile(Qe_String kSource, Qe_String kDest, Qe_Bool bOverwrite,
                           Qe_Bool bCopyEvenIfIdentical) = 0;
    // A new platform file on the path with the access flags of Qe_File; owned by the caller, who tests
    // whether it is open (it is returned also when opening failed).
    virtual Qe_File* OpenPlatformFile(const Qe_String& kPath, Qe_Flag uiMode) const;
    virtual Qe_Bool CheckIfFileOrDirectoryExists(const Qe_String& kPath) const = 0;
    virtual Qe_Bool CheckIfFileExists(const Qe_String& kPath) const = 0;
    virtual Qe_Bool CheckIfDirectoryExists(const Qe_String& kPath) const = 0;
    // Not supported here: -1.
    virtual time_t GetFileDateTime(const Qe_String& kPath) const;
    // Not supported here: -1.
    virtual long GetFileSize(const Qe_String& kPath) const;
    virtual Qe_Bool RemoveFile(const Qe_String& kPath) const = 0;

    const Qe_String& GetCurrentPath() const { return m_kCurrentPath; }
    static const Qe_String& GetWinDirSeparator() { return ms_DirSepWin; }
    static const Qe_String& GetPOSIXDirSeparator() { return ms_DirSepPOSIX; }

    // Splits a text in two at a separator. From the left: at the first occurrence of the whole
    // separator; the right part starts one character after its start. From the right: at the last
    // occurrence of the separator's first character (an empty separator is logged). Without a
    // separator the left part is the whole text and the right part is empty.
    void SeparateString(const Qe_String& kOrgStr, Qe_String& kLeftStr, Qe_String& kRightStr,
                        const Qe_String& kSeparator, Qe_Bool bFromLeftMost) const;
    // kRelPath itself when absolute, else the current path joined with it and normalised.
    Qe_Bool MakeAbsolutePath(const Qe_String& kRelPath, Qe_String& kAbsPath) const;
    // The directory part (empty when the path has none; a drive is returned unchanged), the last
    // component, the last component without its suffix, and the suffix without the dot.
    Qe_String GetPath(const Qe_String& rkFileName) const;
    Qe_String GetFileName(const Qe_String& rkFileName) const;
    Qe_String GetFileBaseName(const Qe_String& rkFileName) const;
    Qe_String GetFileSuffix(const Qe_String& rkFileName) const;

    // Deletes the drive entries; a later GetDrives fills the list again.
    void DeInit();

protected:
    Qe_String m_kCurrentPath;
    DirInfoPtrList_t m_kDrivesList;

    static const Qe_String ms_DirSepWin;
    static const Qe_String ms_DirSepPOSIX;

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&) = delete;
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&) = delete;

    // The last component of the path's platform form (the whole form when it has no separator).
    Qe_String LastComponent(const Qe_String& rkFileName) const;
    // The separator as one ASCII byte; false when it is not exactly one ASCII character.
    Qe_Bool GetSeparatorByte(char& rcSeparator) const;
    // Number of separator bytes in a UTF-8 text; 0 for null, -1 when the separator is unusable.
    Qe_Int CountNumberOfSeparators(const Qe_UTF8* pPath) const;
};

#endif // GUIFILESYSWRAP_H
