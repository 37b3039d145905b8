/*
 * Loads a dialog file through the factory manager, attaches it to a parent looked up by ID, then
 * deletes another object looked up by ID. Two locals follow the new dialog: one only while it is
 * still unattached, so the outer catch can delete it, and one for the whole run, so a deletion
 * that takes the dialog along also clears the remembered pointer. Failed lookups are logged
 * through the trace with the source line and do not stop the command.
 */
#include "dynamics/commands/GUILoadDialogCmd.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CGUILoadDialogCmd::XMLTAG_DESTDIALOGFILENAME = "DialogFileName";

namespace
{
const Qe_UInt cuiClassVersion = 1;

// The caller passes the source line, as __LINE__, which the trace receives as text.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUILoadDialogCmd", Qe_String(iLine));
}
} // namespace

CGUILoadDialogCmd::CGUILoadDialogCmd()
    : CGUICommand(0, 0, true), m_kFileName(), m_eParent(NO_HANDLE), m_eDelete(NO_HANDLE), m_pkLoadedDialog(nullptr)
{
    SetXMLTag("GUILoadDialogCommand");
}

CGUILoadDialogCmd::CGUILoadDialogCmd(const Qe_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete)
    : CGUICommand(0, 0, true), m_kFileName(rkFileName), m_eParent(eParent), m_eDelete(eDelete),
      m_pkLoadedDialog(nullptr)
{
    SetXMLTag("GUILoadDialogCommand");
}

void CGUILoadDialogCmd::Do()
{
    // Owned by this command only between loading and SetParent; null at every other point.
    CGUIObject* pkUnattached = nullptr;
    // The dialog loaded in this run, kept even after m_pkLoadedDialog is cleared, to tell whether
    // the object being deleted takes it along.
    CGUIObject* pkLoadedNow = nullptr;
    try
    {
        CGUI& rkRoot = CGUI::GetInstance();
        if (!m_kFileName.IsEmpty())
        {
            // A file that cannot be loaded (the factory manager has logged why) leaves no dialog; the
            // deletion still follows.
            try
            {
                m_pkLoadedDialog =
                    CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kFileName);
            }
            catch (...)
            {
                // A load that throws is handled like one that returned null.
                m_pkLoadedDialog = nullptr;
            }
            pkUnattached = m_pkLoadedDialog;
            pkLoadedNow = m_pkLoadedDialog;
            if (m_pkLoadedDialog != nullptr)
            {
                // The root stays the parent when no ID is given, when the ID is not found, and
                // when a non-composite target has no parent of its own.
                CGUICompositeObject* pkParent = &rkRoot;
                if (m_eParent != NO_HANDLE)
                {
                    CGUIObject* pkFound = rkRoot.GetObjectByID(m_eParent, false);
                    if (pkFound == nullptr)
                    {
                        LogError(Qe_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                                     Qe_String(static_cast<Qe_Int>(m_eParent)) +
                                     " not found. Using root object.\n",
                                 __LINE__);
                    }
                    else if (pkFound->IsCompositeObject())
                    {
                        pkParent = static_cast<CGUICompositeObject*>(pkFound);
                    }
                    else
                    {
                        LogError(Qe_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                                     Qe_String(static_cast<Qe_Int>(m_eParent)) +
                                     " is no composite object. Using its parent instead.\n",
                                 __LINE__);
                        if (pkFound->GetParent() != nullptr)
                        {
                            pkParent = pkFound->GetParent();
                        }
                    }
                }
                m_pkLoadedDialog->SetParent(pkParent);
                // From here the tree holds the dialog, so the outer catch must no longer delete
                // it.
                pkUnattached = nullptr;
            }
        }
        if (m_eDelete != NO_HANDLE)
        {
            CGUIObject* pkDelete = rkRoot.GetObjectByID(m_eDelete, false);
            if (pkDelete != nullptr)
            {
                // Example: when the parent ID and the delete ID name the same composite, the
                // dialog is loaded into it and deleted with it, so the remembered pointer is
                // cleared before the delete.
                if (pkLoadedNow != nullptr &&
                    (pkDelete == pkLoadedNow || pkLoadedNow->IsDescendantOf(pkDelete)))
                {
                    // The dialog just loaded goes with it: do not remember a deleted object.
                    m_pkLoadedDialog = nullptr;
                }
                delete pkDelete;
            }
            else
            {
                LogError(Qe_String("CGUILoadDialogCmd::Do: Object for deletion not found. ID ") +
                             Qe_String(static_cast<Qe_Int>(m_eDelete)) + ".\n",
                         __LINE__);
            }
        }
    }
    catch (...)
    {
        // A dialog that was loaded but could not be attached belongs to nobody else.
        if (pkUnattached != nullptr)
        {
            // Only a dialog never handed to a parent is deleted here; once attached, an exception
            // leaves it in the tree.
            delete pkUnattached;
            m_pkLoadedDialog = nullptr;
        }
    }
}

void CGUILoadDialogCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kFileName = rkReader.ReadString(XMLTAG_DESTDIALOGFILENAME);
    // NO_HANDLE as parent means the root; as delete ID it means no deletion. Both are read in the
    // order WriteToStream writes them.
    m_eParent = rkReader.ReadObjectID("ParentObjectID");
    m_eDelete = rkReader.ReadObjectID("DeleteObjectID");
    CGUICommand::ReadFromStream();
}

void CGUILoadDialogCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_DIALOG, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kFileName, XMLTAG_DESTDIALOGFILENAME);
    rkWriter.WriteObjectID(m_eParent, "ParentObjectID");
    rkWriter.WriteObjectID(m_eDelete, "DeleteObjectID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
