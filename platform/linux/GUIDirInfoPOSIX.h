// A directory entry on POSIX. Every answer is read from the system at the moment of the call, from
// the entry's absolute path (GetAbsPath_File); nothing is cached. Kind, owner, group, size and times
// come from the status of the path itself (a final symbolic link is not followed); existence and the
// access tests follow links.
#ifndef GUIDIRINFOPOSIX_H
#define GUIDIRINFOPOSIX_H

#include "core/platform/GUIDirInfo.h"

class CGUIDirInfoPOSIX : public CGUIDirInfo
{
public:
    CGUIDirInfoPOSIX();
    CGUIDirInfoPOSIX(const Qe_String& kFileName, const Qe_String& kCurrentWorkingDirPath);
    CGUIDirInfoPOSIX(const CGUIDirInfoPOSIX& kOther);
    CGUIDirInfoPOSIX& operator=(const CGUIDirInfoPOSIX& kOther);
    ~CGUIDirInfoPOSIX() override;

    // The status-change time (POSIX keeps no creation time), the modification time, the access time.
    GUIFileTime_t GetTimeCreated() const override;
    GUIFileTime_t GetTimeLatestModified() const override;
    GUIFileTime_t GetTimeLatestRead() const override;
    Qe_Bool CheckExist() const override;
    Qe_String GetGroupName() const override;
    Qe_UInt GetGroupID() const override;
    Qe_String GetOwnerName() const override;
    Qe_UInt GetOwnerID() const override;
    Qe_Bool IsDir() const override;
    Qe_Bool IsFile() const override;
    Qe_Bool IsSymLink() const override;
    // The file name begins with a dot.
    Qe_Bool IsHidden() const override;
    // A character or block device, a socket or a FIFO.
    Qe_Bool IsSystem() const override;
    Qe_Bool IsExecutable() const override;
    Qe_Bool IsReadable() const override;
    Qe_Bool IsWritable() const override;
    Qe_String ReadLink() const override;
    // For a symbolic link, the link's own size.
    long long GetSize() const override;
    // The path "/".
    Qe_Bool IsRoot() const override;

protected:
    // Broken down in UTC; the raw time stamp holds the seconds since 1970 in its low word. Every field
    // is -1 when the entry cannot be examined.
    GUIFileTime_t GetTime(FileTime_t eFileTime) const override;
};

#endif // GUIDIRINFOPOSIX_H
