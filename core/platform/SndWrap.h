// The abstract sound interface. The number of sound slots starts at the interface's sound count.
#ifndef SNDWRAP_H
#define SNDWRAP_H

#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CSndWrap
{
public:
    // The wrapper does not register itself; the start-up code does.
    CSndWrap();

    virtual Qe_UByte GetVolume() = 0;
    virtual Qe_Bool PauseSnd(const SoundResource_t& eID) = 0;
    virtual Qe_Bool PlaySnd(const SoundResource_t& eID, Qe_UInt uiFlags) = 0;
    virtual Qe_Bool ResumeSnd(const SoundResource_t& eID) = 0;
    virtual Qe_Bool SetVolume(Qe_UByte ubVolume) = 0;
    virtual Qe_Bool StopSnd(const SoundResource_t& eID) = 0;
    virtual Qe_UInt GetNOFSounds();
    virtual ~CSndWrap();
    // The number of sounds is fixed here: the request is logged and refused.
    virtual Qe_Bool SetNOFSounds(Qe_UInt uiNOFSounds);
    virtual void LoadSnd(const Qe_String& kPath, const SoundResource_t& eID, Qe_UInt uiDeviceID) = 0;
    virtual void UnloadSnd(const SoundResource_t& eID) = 0;

    // Has the registry delete the registered sound wrapper.
    static void DeleteInstance();

protected:
    Qe_UInt m_uiNOFSounds;

private:
    CSndWrap(const CSndWrap&) = delete;
    CSndWrap& operator=(const CSndWrap&) = delete;
};

#endif // SNDWRAP_H
