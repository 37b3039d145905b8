// The playback-sound command: plays one sound through the registered sound wrapper. It holds one
// request on its sound ID at the resource manager for as long as it holds the ID.
#ifndef GUIPLAYBACKSOUNDCMD_H
#define GUIPLAYBACKSOUNDCMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"

class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    // No sound; requests nothing.
    CGUIPlaybackSoundCmd();
    // Stores the ID and requests the sound.
    explicit CGUIPlaybackSoundCmd(SoundResource_t eSoundID);
    // Registers the file as a dynamic sound (not permanent), stores the new ID and requests it.
    explicit CGUIPlaybackSoundCmd(const Qe_String& rkFileName);
    // Frees the request on the stored ID.
    ~CGUIPlaybackSoundCmd() override;

    SoundResource_t GetSoundID() const { return m_eID; }

    // "ClassVersion" (up to 1), "SoundID", then the command base part. The old ID's request is freed
    // first and the new one requested once the whole command was read; a read that fails in between
    // leaves the ID at DUMMY_SOUND, so nothing is freed twice.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    // PlaySnd with play mode 2; the result is not used.
    void Do() override;

private:
    SoundResource_t m_eID;
};

#endif // GUIPLAYBACKSOUNDCMD_H
