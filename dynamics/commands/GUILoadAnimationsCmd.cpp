/*
 * Loads animations from a named file into the animation handler, optionally clearing the
 * animations and chains it already holds. Do probes the file before clearing, so a file that
 * cannot be opened does not wipe the current set, and an empty name only clears. Streaming writes
 * and reads the file name and the delete flag in that order, then the base command part. Any
 * exception from clearing or loading ends Do quietly.
 */
#include "dynamics/commands/GUILoadAnimationsCmd.h"

#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const CGUILoadAnimationsCmd::XMLTAG_DESTANIMATIONSFILENAME = "AnimationsFileName";

namespace
{
const Qe_UInt cuiClassVersion = 1;
}

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd()
    : CGUICommand(0, 0, true), m_kFileName(), m_bDeleteExistingAnimations(true)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd(const Qe_String& rkFileName, bool bDeleteExistingAnimations)
    : CGUICommand(0, 0, true), m_kFileName(rkFileName), m_bDeleteExistingAnimations(bDeleteExistingAnimations)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

Qe_Bool CGUILoadAnimationsCmd::AnimationFileOpens(const Qe_String& kFileName)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    // The probe opens the name as decorated by the resource manager with the "animations_"
    // argument, not the raw name.
    const Qe_String kName = rkResources.DecorateFileName(kFileName, "animations_");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        return false;
    }
    // The file is only probed: it is closed straight away and nothing is read from it here.
    rkFiles.Close(pkFile);
    return true;
}

void CGUILoadAnimationsCmd::Do()
{
    try
    {
        CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
        // An empty name means clear only: with delete-existing set the current animations go and
        // nothing is loaded; with it unset the command does nothing at all.
        const Qe_Bool bLoad = !m_kFileName.IsEmpty();
        // Removing after the loading would remove what was just loaded; removing before a loading
        // that cannot even open its file would leave the interface without animations.
        if (m_bDeleteExistingAnimations && (!bLoad || AnimationFileOpens(m_kFileName)))
        {
            rkHandler.RemoveAllAnimationChains();
            rkHandler.RemoveAllAnimations();
        }
        if (bLoad)
        {
            // Runs even when delete-existing is unset, so new animations are added to the ones
            // already registered.
            rkHandler.ReadAnimationsFromFile(m_kFileName);
        }
    }
    catch (...)
    {
        // The handler has logged what went wrong.
    }
}

void CGUILoadAnimationsCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kFileName = rkReader.ReadString(XMLTAG_DESTANIMATIONSFILENAME);
    // The delete flag follows the file name, in the order WriteToStream emits them.
    m_bDeleteExistingAnimations = rkReader.ReadBool("DeleteExistingAnimations");
    CGUICommand::ReadFromStream();
}

void CGUILoadAnimationsCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_ANIMATIONS, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kFileName, XMLTAG_DESTANIMATIONSFILENAME);
    rkWriter.WriteBool(m_bDeleteExistingAnimations, "DeleteExistingAnimations");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
