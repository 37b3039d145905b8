/*
 * Starts an animation chain: Do reaches the animation handler through the component manager,
 * starts the chain with the stored ID and then sets the to-be-finished flag. Streaming writes the
 * header, the chain ID and the command base part, in the order ReadFromStream takes them.
 */
#include "dynamics/commands/GUIStartAnimationChainCmd.h"

#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// The default ID is DUMMY_ANIMATION until ReadFromStream replaces it.
CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd()
    : CGUICommand(0, 0, true), m_eAnimationChainID(DUMMY_ANIMATION)
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID)
    : CGUICommand(0, 0, true), m_eAnimationChainID(eAnimationChainID)
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

CGUIStartAnimationChainCmd::~CGUIStartAnimationChainCmd() {}

void CGUIStartAnimationChainCmd::Do()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().StartAnimationChain(
        static_cast<Qe_UInt>(m_eAnimationChainID));
    // Unlike the stop command, Do sets this flag itself right after the start call.
    SetToBeFinished(true);
}

void CGUIStartAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(STARTANIMATIONCHAIN_CMD_CLASS_VERSION, 0);
    m_eAnimationChainID = rkReader.ReadAnimationChainID("AnimationChainID");
    if (uiVersion == 1)
    {
        // The read still has to happen so that the reader moves past the element before the base
        // part; version 0 and 2 streams go straight from the ID to the base part.
        rkReader.ReadBool("StartSingleAnimationChain");
    }
    CGUICommand::ReadFromStream();
}

void CGUIStartAnimationChainCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_START_ANIMATIONCHAIN,
                         STARTANIMATIONCHAIN_CMD_CLASS_VERSION);
    // No flag is written, so the output always has the current version's layout.
    CGUIStreamWriter::GetInstance().WriteAnimationChainID(m_eAnimationChainID, "AnimationChainID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
