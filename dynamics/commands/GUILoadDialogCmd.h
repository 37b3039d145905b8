// The load-dialog command: loads a dialog file into the running tree under a parent chosen by ID
// (the root by default) and deletes another object by ID. The new dialog is attached before the
// other object is deleted; the deletion also happens when loading failed.
#ifndef GUILOADDIALOGCMD_H
#define GUILOADDIALOGCMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"
#include "core/SafeGUIObjectPtr.h"

class CGUIObject;

class CGUILoadDialogCmd : public CGUICommand
{
public:
    static const Qe_Char* const XMLTAG_DESTDIALOGFILENAME; // "DialogFileName"

    CGUILoadDialogCmd();
    CGUILoadDialogCmd(const Qe_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete);
    ~CGUILoadDialogCmd() override {}

    const Qe_String& GetFileName() const { return m_kFileName; }
    ObjectHandle_t GetParentID() const { return m_eParent; }
    ObjectHandle_t GetDeleteID() const { return m_eDelete; }
    // The dialog the last execution loaded (it belongs to its parent); null when none, and once it
    // has been destroyed.
    CGUIObject* GetLoadedDialog() const { return m_pkLoadedDialog.get(); }

    // "ClassVersion" (up to 1), "DialogFileName", "ParentObjectID", "DeleteObjectID", then the
    // command base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    void Do() override;

private:
    Qe_String m_kFileName;
    ObjectHandle_t m_eParent;
    ObjectHandle_t m_eDelete;
    // The dialog lives in the tree, where others may delete it.
    CSafeGUIObjectPtr m_pkLoadedDialog;
};

#endif // GUILOADDIALOGCMD_H
