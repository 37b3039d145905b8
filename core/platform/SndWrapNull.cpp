/*
 * Implements the silent sound wrapper: playback, pause, resume, stop and volume calls return
 * false, loading and unloading do nothing, and GetVolume gives 0.
 */
#include "core/platform/SndWrapNull.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"

void CSndWrapNull::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // When the registry already holds a sound wrapper, nothing is created, so a wrapper registered
    // earlier keeps its place and repeated calls add no second one.
    if (!rkRegistry.HasSndWrap())
    {
        rkRegistry.SetSndWrap(new CSndWrapNull());
    }
}

CSndWrapNull::CSndWrapNull()
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.Log("WARNING: ", "------------------------\n", "", "");
    rkTrace.Log("WARNING: ", "|  SndWrapNull chosen  |\n", "", "");
    rkTrace.Log("WARNING: ", "------------------------\n", "", "");
}

CSndWrapNull::~CSndWrapNull() {}

Qe_UByte CSndWrapNull::GetVolume()
{
    return 0;
}

Qe_Bool CSndWrapNull::PauseSnd(const SoundResource_t&)
{
    return false;
}

Qe_Bool CSndWrapNull::PlaySnd(const SoundResource_t&, Qe_UInt)
{
    return false;
}

Qe_Bool CSndWrapNull::ResumeSnd(const SoundResource_t&)
{
    return false;
}

Qe_Bool CSndWrapNull::SetVolume(Qe_UByte)
{
    return false;
}

Qe_Bool CSndWrapNull::StopSnd(const SoundResource_t&)
{
    return false;
}

Qe_Bool CSndWrapNull::SetNOFSounds(Qe_UInt uiNOFSounds)
{
    // Unlike the base, the count is taken as given, zero included, with no range check.
    m_uiNOFSounds = uiNOFSounds;
    return true;
}

void CSndWrapNull::LoadSnd(const Qe_String&, const SoundResource_t&, Qe_UInt) {}

void CSndWrapNull::UnloadSnd(const SoundResource_t&) {}
