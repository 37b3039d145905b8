// One entry of a directory (a file, a directory, a link, a drive), described by its path. The path
// is kept as text, relative or absolute; a relative one is resolved against the entry's working
// directory. Every question about the entry itself (does it exist, its kind, size, times, owner) is
// answered afresh by the platform subclass from the absolute path; nothing is cached.
//
// All path work goes through the process's file-system wrapper (CGUIFileSysWrap::GetInstance()).
#ifndef GUIDIRINFO_H
#define GUIDIRINFO_H

#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIDirInfo;

// The list types of the file-system and directory interfaces. A list of entry pointers does not own
// the entries by itself; the owner of the list says who deletes them.
typedef Qe_TListDoubleLinked<CGUIDirInfo*> DirInfoPtrList_t;
typedef Qe_TListDoubleLinked<Qe_String> StringList_t;

class CGUIDirInfo
{
public:
    // Owner or group number that could not be read.
    static constexpr Qe_UInt ID_UNKNOWN = 0xFFFFFFFFu;

    enum FileTime_t
    {
        CreatedTime = 0,
        ModifiedTime = 1,
        ReadTime = 2
    };

    // A time of an entry. The POSIX entries put the seconds since 1970 in the low word of the raw time
    // stamp and fill the calendar fields in UTC; every field is -1 when the entry cannot be examined.
    struct GUIFileTime_t
    {
        Qe_Time64 rawTimeStamp;
        Qe_Int iYear;      // four digits
        Qe_Int iMonth;     // 1 to 12
        Qe_Int iDay;       // 1 to 31
        Qe_Int iHour;      // 0 to 23
        Qe_Int iMin;       // 0 to 59
        Qe_Int iSec;       // 0 to 60
        Qe_Int iDayOfWeek; // 0 is Sunday
    };

    // Empty path; the working directory is the wrapper's current path.
    CGUIDirInfo();
    // The path and the working directory are taken in platform form; an empty working directory means
    // the wrapper's current path.
    CGUIDirInfo(const Qe_String& kFileName, const Qe_String& kCurrentWorkingDirPath);
    CGUIDirInfo(const CGUIDirInfo& kOther);
    CGUIDirInfo& operator=(const CGUIDirInfo& kOther);
    virtual ~CGUIDirInfo();

    // Whether the stored path is absolute.
    virtual Qe_Bool IsAbsPath() const;
    virtual GUIFileTime_t GetTimeCreated() const = 0;
    virtual GUIFileTime_t GetTimeLatestModified() const = 0;
    virtual GUIFileTime_t GetTimeLatestRead() const = 0;
    virtual Qe_Bool CheckExist() const = 0;
    virtual Qe_String GetGroupName() const = 0;
    // ID_UNKNOWN when it cannot be read.
    virtual Qe_UInt GetGroupID() const = 0;
    virtual Qe_String GetOwnerName() const = 0;
    // ID_UNKNOWN when it cannot be read.
    virtual Qe_UInt GetOwnerID() const = 0;
    virtual Qe_Bool IsDir() const = 0;
    virtual Qe_Bool IsFile() const = 0;
    virtual Qe_Bool IsSymLink() const = 0;
    virtual Qe_Bool IsHidden() const = 0;
    virtual Qe_Bool IsSystem() const = 0;
    virtual Qe_Bool IsExecutable() const = 0;
    virtual Qe_Bool IsReadable() const = 0;
    virtual Qe_Bool IsWritable() const = 0;
    // The target of a link.
    virtual Qe_String ReadLink() const = 0;
    virtual long long GetSize() const = 0;
    virtual Qe_Bool IsRoot() const = 0;

    // Replaces the stored path by the text given (no conversion).
    void ChangeFilePath(const Qe_String& kNewFilePath) { m_kFilePath = kNewFilePath; }
    const Qe_String& GetPath_File() const { return m_kFilePath; }
    const Qe_String& GetCurrentWorkingDirPath() const { return m_kCurrentWorkingDirPath; }

    // The wrapper's path parts of the stored path.
    Qe_String GetFileName() const;
    Qe_String GetFileBaseName() const;
    Qe_String GetFileSuffix() const;
    Qe_String GetPath() const;

    // The stored path made absolute (working directory, separator, path) and normalised; the
    // unnormalised text when normalising fails.
    Qe_String GetAbsPath_File() const;
    // The same for the directory part of the stored path.
    Qe_String GetAbsPath() const;
    // Makes the stored path absolute (not normalised).
    void MakePathAbs();

protected:
    virtual GUIFileTime_t GetTime(FileTime_t eFileTime) const = 0;

    // A relative path joined to the working directory and normalised when possible.
    Qe_String MakeAbs(const Qe_String& kPath) const;

    Qe_String m_kFilePath;
    Qe_String m_kCurrentWorkingDirPath;
};

#endif // GUIDIRINFO_H
