// The sound wrapper that does nothing: every sound operation fails quietly. Used where the board
// has no sound output.
#ifndef SNDWRAPNULL_H
#define SNDWRAPNULL_H

#include "core/platform/SndWrap.h"

class CSndWrapNull : public CSndWrap
{
public:
    // Makes a null wrapper and registers it, unless the registry holds a sound wrapper.
    static void CreateInstance();

    // Announces itself with three warning lines.
    CSndWrapNull();
    ~CSndWrapNull() override;

    Qe_UByte GetVolume() override;
    Qe_Bool PauseSnd(const SoundResource_t& eID) override;
    Qe_Bool PlaySnd(const SoundResource_t& eID, Qe_UInt uiFlags) override;
    Qe_Bool ResumeSnd(const SoundResource_t& eID) override;
    Qe_Bool SetVolume(Qe_UByte ubVolume) override;
    Qe_Bool StopSnd(const SoundResource_t& eID) override;
    // Stores the number; true.
    Qe_Bool SetNOFSounds(Qe_UInt uiNOFSounds) override;
    void LoadSnd(const Qe_String& kPath, const SoundResource_t& eID, Qe_UInt uiDeviceID) override;
    void UnloadSnd(const SoundResource_t& eID) override;
};

#endif // SNDWRAPNULL_H
