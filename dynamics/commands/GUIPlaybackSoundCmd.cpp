/*
 * Plays a sound by resource ID when run, but only if a sound wrapper is registered. The
 * constructors that set an ID request it from the resource manager, and the destructor frees the
 * stored ID. Reading from a stream frees the old ID before it requests the new one.
 */
#include "dynamics/commands/GUIPlaybackSoundCmd.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/platform/SndWrap.h"

namespace
{
const Qe_UInt cuiClassVersion = 1;
const Qe_UInt cuiPlayMode = 2;

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd() : CGUICommand(0, 0, true), m_eID(DUMMY_SOUND)
{
    SetXMLTag("GUIPlaybackSoundCommand");
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(SoundResource_t eSoundID) : CGUICommand(0, 0, true), m_eID(eSoundID)
{
    SetXMLTag("GUIPlaybackSoundCommand");
    // The request is made at construction, not on each run.
    Resources().RequestSoundResource(m_eID);
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(const Qe_String& rkFileName) : CGUICommand(0, 0, true), m_eID(DUMMY_SOUND)
{
    SetXMLTag("GUIPlaybackSoundCommand");
    m_eID = Resources().RegisterDynamicSound(rkFileName, false);
    Resources().RequestSoundResource(m_eID);
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    Resources().FreeSoundResource(m_eID);
}

void CGUIPlaybackSoundCmd::Do()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        // Without a registered wrapper the command does nothing and reports nothing.
        rkRegistry.GetSndWrap().PlaySnd(m_eID, cuiPlayMode);
    }
}

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    Resources().FreeSoundResource(m_eID);
    // Reset before reading so that, if a later read throws, the destructor frees DUMMY_SOUND
    // instead of freeing the old ID a second time.
    m_eID = DUMMY_SOUND;
    const SoundResource_t eNewID = CGUIStreamReader::GetInstance().ReadSoundID("SoundID");
    CGUICommand::ReadFromStream();
    m_eID = eNewID;
    // One request for the one ID now stored, matching the free in the destructor.
    Resources().RequestSoundResource(m_eID);
}

void CGUIPlaybackSoundCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_PLAYBACK_SOUND, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteSoundID(m_eID, "SoundID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
