// Animation chains: lists of animations run as one unit.
//
// A chain runs in one of two modes. Chained: one animation after the other, each starting its offset
// (a delay) after the previous one ended; the first one its offset after the chain was started.
// Parallel: the offset is the start time counted from the start of the chain, and entries with equal
// offsets form a group that starts together. A cyclic chain starts over after its last animation.
//
// The chain waits for its delays with one-shot callbacks of the timer and learns about the end of its
// animations by observing them. The animations belong to the animation handler, but deleting a chain
// deletes every animation it lists; an animation that is deleted elsewhere drops out of the chain.
// Chains are streamed after the animations of the animation file and name them by animation ID.
//
// Main thread only.
#ifndef GUIANIMATIONCHAIN_H
#define GUIANIMATIONCHAIN_H

#include "core/GUIAnimatable.h"
#include "dynamics/animations/GUIAnimation.h"
#include "core/GUIStreamableObject.h"

class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    // A fixed underlying type: a stream may hold values outside the list, which must not be undefined.
    enum AnimationChain_t : Qe_Int
    {
        PARALLEL_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    // One entry: the animation (not owned by the entry) and its offset in milliseconds. Entries are
    // equal when they hold the same animation.
    struct AnimationInfo_t
    {
        CGUIAnimation* m_pkAnimation;
        Qe_UInt m_uiOffset;

        AnimationInfo_t() : m_pkAnimation(nullptr), m_uiOffset(0) {}
        AnimationInfo_t(CGUIAnimation* pkAnimation, Qe_UInt uiOffset)
            : m_pkAnimation(pkAnimation), m_uiOffset(uiOffset)
        {
        }
        Qe_Bool operator==(const AnimationInfo_t& rkOther) const
        {
            return m_pkAnimation == rkOther.m_pkAnimation;
        }
    };

    static constexpr Qe_UInt ANIMATION_CHAIN_CLASS_VERSION = 2;

    // Both register the chain with the animation handler, which gives it a fresh chain ID.
    CGUIAnimationChain();
    CGUIAnimationChain(AnimationChain_t eChainType, Qe_Bool bCyclic);
    // Deletes every listed animation through the handler and unlinks the chain from it.
    ~CGUIAnimationChain() override;

    // The end of a wait of the chain's own timer: starts what is due.
    void DoAnimate(const Qe_Value& vTimes) override;
    // An empty chain only logs a warning. Parallel: stops everything and begins with the first group.
    // Chained: starts the entry under the cursor (or waits for its offset); a chain that ran to its end
    // starts nothing until an animation is added.
    void StartAnimation() override;
    // Stops every animation and the chain's own wait.
    void StopAnimation() override;
    // True while the chain's own timer waits or any of its animations runs.
    Qe_Bool IsAnimating() const override;
    void PauseAnimation();
    void ContinueAnimation();
    // True while the chain's own wait is paused or any of its animations is paused.
    Qe_Bool IsPaused() const;

    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;

    // Null does nothing. Chained: appended, and the cursor goes back to the first entry. Parallel:
    // inserted after the entries with the same or a smaller offset. The chain observes the animation.
    void AddAnimation(CGUIAnimation* pkAnimation, Qe_UInt uiOffset);
    // Removes the first entry of the animation; refused while the chain is animating.
    void RemoveAnimation(CGUIAnimation* pkAnimation);
    // Empties the chain and ends its own wait.
    void RemoveAllAnimations();

    // The largest offset plus duration of the entries; 0 for an empty chain.
    Qe_UInt GetDuration() const;
    // The first listed animation with the ID, or null.
    CGUIAnimation* GetAnimation(Qe_UInt uiAnimationID) const;
    const Qe_TListDoubleLinked<AnimationInfo_t>& GetAnimations() const { return m_kAnimationList; }

    Qe_UInt GetID() const { return m_uiID; }
    // A plain write: the handler's SetID is the one that refuses IDs held by another chain.
    void SetID(Qe_UInt uiID) { m_uiID = uiID; }
    AnimationChain_t GetChainType() const { return m_eChainType; }
    Qe_Bool GetCyclicAnimation() const { return m_bCyclic; }
    void SetCyclicAnimation(Qe_Bool bCyclic) { m_bCyclic = bCyclic; }

    // The "AnimationChain" element; animations are looked up in the handler by ID, unknown IDs dropped.
    void ReadFromStream() override;
    // Writes the element whatever the argument.
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIAnimationChain(const CGUIAnimationChain&) = delete;
    CGUIAnimationChain& operator=(const CGUIAnimationChain&) = delete;

    void Init();
    Qe_Bool HasTimerCallback() const;
    // Removes the chain's callback and arms a one-shot wait, remembering when and for how long.
    void ArmDelay(Qe_UInt uiDelay);
    void RemoveTimerCallback();
    void StartNextAnimation();
    // Parallel planning.
    Qe_Bool GetNextAnimationStartOffset(Qe_UInt& ruiOffset) const;
    Qe_Bool GetNextAnimationsForOffset(Qe_UInt uiOffset);
    void GetNextParallelAnimation();
    // The pending group of a chain that waits for nothing: offset 0, else the first offset.
    void PlanFirstGroup();
    // Stops every animation; parallel chains also go back to their first group.
    void ResetAnimation();
    // A copy of the animation pointers, for walks during which entries may go.
    Qe_TListDoubleLinked<CGUIAnimation*> ListedAnimations() const;

    Qe_TListDoubleLinked<AnimationInfo_t> m_kAnimationList;
    // Chained mode: position of the entry whose animation starts next; the number of entries once the
    // last one was started.
    Qe_UInt m_uiNextChainedAnimation;
    Qe_TListDoubleLinked<AnimationInfo_t> m_kNextParallelAnimations;
    AnimationChain_t m_eChainType;
    Qe_UInt m_uiStartTime;
    // Milliseconds since the start when the chain's own wait was paused.
    Qe_UInt m_uiExpiredTime;
    // Timer time at which the chain's own wait was armed, and its length (what is left after a pause).
    Qe_UInt m_uiOffsetSave;
    Qe_UInt m_uiOffsetRemaining;
    // Parallel mode: offset of the group that is planned next (or started last, while the last runs).
    Qe_UInt m_uiCurrentStartOffset;
    Qe_Bool m_bCyclic;
    Qe_UInt m_uiID;
    Qe_Bool m_bLastAnimationOfChain;
    // The chain's own wait is paused (also when it was paused in the millisecond of the start).
    Qe_Bool m_bWaitPaused;
    // Set while the destructor deletes the animations: the chain only drops them then.
    Qe_Bool m_bDestroying;
};

#endif // GUIANIMATIONCHAIN_H
