/*
 * Stops animation chains: Do fetches the animation handler from the component manager and, by the
 * stop-all flag, stops either every chain or only the one with the stored ID. Reading and writing
 * handle the same fields in the same order: header, chain ID, stop-all flag, then the command base
 * part. Both constructors tag the element through one file-local name.
 */
#include "dynamics/commands/GUIStopAnimationChainCmd.h"

#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

namespace
{
// Files written by every version of the system carry this element name for the stop command too.
const Qe_Char* const cpcElementName = "GUIStartAnimationChainCmd";
} // namespace

// These defaults hold until ReadFromStream fills both fields.
CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd()
    : CGUICommand(0, 0, true), m_eAnimationChainID(DUMMY_ANIMATION), m_bStopAllChains(false)
{
    SetXMLTag(cpcElementName);
}

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID,
                                                     const Qe_Bool& bStopAllChains)
    : CGUICommand(0, 0, true), m_eAnimationChainID(eAnimationChainID), m_bStopAllChains(bStopAllChains)
{
    SetXMLTag(cpcElementName);
}

CGUIStopAnimationChainCmd::~CGUIStopAnimationChainCmd() {}

void CGUIStopAnimationChainCmd::Do()
{
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    // With the flag set, the stored ID is not used.
    if (m_bStopAllChains)
    {
        rkHandler.StopAllAnimationChains();
    }
    else
    {
        rkHandler.StopAnimationChain(static_cast<Qe_UInt>(m_eAnimationChainID));
    }
}

void CGUIStopAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version is not kept, because the same fields are read for every version the
    // header accepts.
    ReadStreamingHeader(STOPANIMATIONCHAIN_CMD_CLASS_VERSION, 0);
    m_eAnimationChainID = rkReader.ReadAnimationChainID("AnimationChainID");
    m_bStopAllChains = rkReader.ReadBool("StopAllChains");
    CGUICommand::ReadFromStream();
}

void CGUIStopAnimationChainCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_STOP_ANIMATIONCHAIN,
                         STOPANIMATIONCHAIN_CMD_CLASS_VERSION);
    rkWriter.WriteAnimationChainID(m_eAnimationChainID, "AnimationChainID");
    // This must stay in step with ReadFromStream, which takes the ID first and then the flag.
    rkWriter.WriteBool(m_bStopAllChains, "StopAllChains");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
