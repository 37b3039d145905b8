// Animation chains: lists of animations run as one unit, one after the other or in groups.
//
// For now this holds only what the animation handler needs of a chain: it registers itself with the
// handler on construction (which gives it its chain ID) and unlinks itself on destruction, observes
// animations, and can be started, stopped and streamed. Running the animations of the list, and the
// chain's own attribute sequence, come with the chains themselves; until then a chain starts and stops
// nothing and streams nothing of its own.
#ifndef GUIANIMATIONCHAIN_H
#define GUIANIMATIONCHAIN_H

#include "GUIAnimatable.h"
#include "GUIAnimation.h"
#include "GUIStreamableObject.h"

class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    enum AnimationChain_t
    {
        PARALLEL_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    CGUIAnimationChain();
    CGUIAnimationChain(AnimationChain_t eChainType, Qe_Bool bCyclic);
    ~CGUIAnimationChain() override;

    void DoAnimate(const Qe_Value&) override {}
    void StartAnimation() override {}
    void StopAnimation() override {}
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t, CGUIAnimation*) override {}

    Qe_UInt GetID() const { return m_uiID; }
    // A plain write: the handler's SetID is the one that refuses IDs held by another chain.
    void SetID(Qe_UInt uiID) { m_uiID = uiID; }
    AnimationChain_t GetChainType() const { return m_eChainType; }
    Qe_Bool GetCyclicAnimation() const { return m_bCyclic; }
    void SetCyclicAnimation(Qe_Bool bCyclic) { m_bCyclic = bCyclic; }

private:
    CGUIAnimationChain(const CGUIAnimationChain&) = delete;
    CGUIAnimationChain& operator=(const CGUIAnimationChain&) = delete;

    void Init();

    AnimationChain_t m_eChainType;
    Qe_Bool m_bCyclic;
    Qe_UInt m_uiID;
};

#endif // GUIANIMATIONCHAIN_H
