/*
 * Default bodies of the animatable interface. The destructor unregisters the object from the
 * component manager's timer, which holds the callback list. The three animation methods only write
 * a debug hint to the trace. IsAnimating forwards the question to the timer.
 */
#include "core/GUIAnimatable.h"

#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"

CGUIAnimatable::~CGUIAnimatable()
{
    // Without a timer there is no callback to remove; making one just to ask would be wasted.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this))
    {
        // This runs after every derived destructor, as base destructors do; the IsAnimating check
        // limits the removal to objects the timer holds.
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIAnimatable::DoAnimate(const Qe_Value&)
{
    // The hint names the likely cause: an override whose signature differs from DoAnimate(const
    // Qe_Value&) only hides this method, so the timer's virtual call still lands here. The last
    // two log arguments stay empty.
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "DEBUG: ",
        " GUIAnimatable's default DoAnimate() method has just been called. \nCould it be that you planned to "
        "call an overridden DoAnimate()-method, but the overridden method's name or parameter list does not "
        "match? \n",
        "", "");
}

void CGUIAnimatable::StartAnimation()
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ",
                                                       " GUIAnimatable's default StartAnimation() method has "
                                                       "just been called. \nCould it be that you planned "
                                                       "to call an overridden StartAnimation()-method, but "
                                                       "the overridden method's name or parameter list does "
                                                       "not match? \n",
                                                       "", "");
}

void CGUIAnimatable::StopAnimation()
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ",
                                                       " GUIAnimatable's default StopAnimation() method has "
                                                       "just been called. \nCould it be that you planned "
                                                       "to call an overridden StopAnimation()-method, but "
                                                       "the overridden method's name or parameter list does "
                                                       "not match? \n",
                                                       "", "");
}

// This goes straight to GetTimer, without the HasTimer test the destructor makes.
Qe_Bool CGUIAnimatable::IsAnimating() const
{
    return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(this);
}
