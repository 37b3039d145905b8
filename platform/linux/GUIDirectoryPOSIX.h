// A directory listing on POSIX. The entries are read with opendir and matched against the name
// filters with the shell's wildcard rules (fnmatch; a leading dot must be matched explicitly). Each
// filter's matches come in name order, those of later filters after those of earlier ones, and a name
// matched twice stands at its first place only. Without name filters the filters "*" and ".*" are
// used, so hidden entries are listed; "." and ".." only when the special-entry flag is set.
//
// Listing never changes the process working directory, so relative paths of other threads stay
// valid while a directory is read.
#ifndef GUIDIRECTORYPOSIX_H
#define GUIDIRECTORYPOSIX_H

#include "core/platform/GUIDirectory.h"

class CGUIDirectoryPOSIX : public CGUIDirectory
{
public:
    CGUIDirectoryPOSIX(const Qe_String& kPath, const Qe_String& kNameFilter);
    CGUIDirectoryPOSIX(const Qe_String& kPath, const StringList_t& kNameFilter, Qe_UInt uiFilter,
                       SortFlag_t eSort, Qe_Bool bSortCaseInsensitive);
    CGUIDirectoryPOSIX(const CGUIDirectoryPOSIX& kOther);
    CGUIDirectoryPOSIX& operator=(const CGUIDirectoryPOSIX& kOther);
    ~CGUIDirectoryPOSIX() override;

    Qe_Bool CheckExist() const override;
    Qe_Bool IsReadable() const override;
    // An absolute path of one character, "/".
    Qe_Bool IsRoot() const override;
    // The changing operations work on names inside the directory; each logs its failure, returns false,
    // and marks the listing for reading when it succeeds.
    Qe_Bool CreateSubDir(const Qe_String& kDirName) override;
    Qe_Bool RemoveFile(const Qe_String& kFileName) override;
    Qe_Bool RenameFile(const Qe_String& kOldName, const Qe_String& kNewName) override;
    // With bRecursive, the contents go first (links are removed as links).
    Qe_Bool RemoveSubDir(const Qe_String& kDirName, Qe_Bool bRecursive) override;

protected:
    void ListFiles() override;

private:
    // The absolute path of a name inside the directory.
    Qe_String PathOf(const Qe_String& kName) const;
};

#endif // GUIDIRECTORYPOSIX_H
