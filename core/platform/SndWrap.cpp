/*
 * Supplies the sound interface's shared parts: the slot count, its refusing setter, and deletion
 * through the component registry.
 */
#include "core/platform/SndWrap.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"

// Starts at the interface's sound count; derived wrappers can change the protected field.
CSndWrap::CSndWrap() : m_uiNOFSounds(cuiNOFSoundResources) {}

CSndWrap::~CSndWrap() {}

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}

Qe_UInt CSndWrap::GetNOFSounds()
{
    return m_uiNOFSounds;
}

Qe_Bool CSndWrap::SetNOFSounds(Qe_UInt uiNOFSounds)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.Log("WARNING: ", " Total number of sounds is fix for this SndWrapper. \n", "", "");
    rkTrace.Log("WARNING: ",
                Qe_String(" Request for a total of ") + Qe_String(uiNOFSounds) +
                    " sounds has been ignored. \n",
                "", "");
    // Callers get false and the count stays unchanged.
    return false;
}
