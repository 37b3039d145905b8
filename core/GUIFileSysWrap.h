// The file-system wrapper: paths, directories and files of the platform. The platform's process-wide
// object is reached through GetInstance; it lives until the process ends and nobody deletes it.
//
// For now this holds only that process-wide object; paths, directory listing and file operations
// come with the file-system wrapper itself and its platform binding.
#ifndef GUIFILESYSWRAP_H
#define GUIFILESYSWRAP_H

class CGUIFileSysWrap
{
public:
    CGUIFileSysWrap() {}
    virtual ~CGUIFileSysWrap() {}

    // The process's single file-system object, made on the first call.
    static CGUIFileSysWrap& GetInstance()
    {
        static CGUIFileSysWrap s_kInstance;
        return s_kInstance;
    }

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&) = delete;
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&) = delete;
};

#endif // GUIFILESYSWRAP_H
