// The process-wide text clipboard shared by the editable text controls. It is a service of the
// component registry and does not exchange text with any system clipboard.
#ifndef GUICLIPBOARD_H
#define GUICLIPBOARD_H

#include "base/Qe_String.h"

class CGUIClipboard
{
public:
    // Creates the clipboard and registers it, unless the registry holds one already.
    static void CreateInstance();
    // Has the registry delete the clipboard.
    static void DeleteInstance();

    virtual ~CGUIClipboard();

    // Stores a copy of kString, then pauses the calling thread for 100 ms (a passive wait).
    void PutString(const Qe_String& kString);
    // A copy of the stored text; empty until something was put.
    Qe_String GetString() const;
    void ClearClipboard();

private:
    CGUIClipboard();
    CGUIClipboard(const CGUIClipboard&) = delete;
    CGUIClipboard& operator=(const CGUIClipboard&) = delete;

    Qe_String m_kClipboardString;
};

#endif // GUICLIPBOARD_H
