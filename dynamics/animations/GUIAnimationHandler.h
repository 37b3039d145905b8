// The animation handler: the single registry of every animation and animation chain of the running
// interface. It hands out their IDs, finds them by ID, decides what happens to the animations of a
// deleted object, holds the default step time, owns everything registered with it and reads and
// writes the animation file:
//   "Animations", file header (version 1), "AnimationCount", the animation elements,
//   "AnimationChainCount", the chain elements, "/Animations".
// Animations come before chains because chains name their animations by ID.
//
// It lives in the component registry: asking the registry for it creates it, the registry deletes it.
// Main thread only.
#ifndef GUIANIMATIONHANDLER_H
#define GUIANIMATIONHANDLER_H

#include "core/GUIComponentManager.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

class CGUIAnimation;
class CGUIAnimationChain;
class CGUIAnimationObserver;
class CGUIObject;

class CGUIAnimationHandler
{
public:
    // What happens to the animations of an object that is deleted.
    enum DeletionPolicy_t
    {
        DP_STOP = 0,  // stopped and kept, with no object pointer; they find the next object with the ID
        DP_REMOVE = 1 // removed and deleted
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    // Deletes every remaining animation, then every remaining chain.
    ~CGUIAnimationHandler();
    void DeInit();

    // Gives the animation a fresh ID and appends it; returns the ID (0 for null, which adds nothing).
    Qe_UInt AddAnimation(CGUIAnimation* pkAnimation);
    // Appends the animation under its current ID, unless another animation holds that ID (logged).
    void AddAnimationInternal(CGUIAnimation* pkAnimation);
    Qe_UInt AddAnimationChain(CGUIAnimationChain* pkAnimationChain);
    void AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain);
    // Above the last entry's ID: the first value from there on that no entry holds; 1 for an empty list.
    Qe_UInt GenerateAnimationId() const;
    Qe_UInt GenerateAnimationChainId() const;
    // Refused (logged) when another registered animation or chain holds the ID.
    void SetID(CGUIAnimation* pkAnimation, Qe_UInt uiID);
    void SetID(CGUIAnimationChain* pkAnimationChain, Qe_UInt uiID);

    // The first registered entry with the ID, or null.
    CGUIAnimation* GetAnimation(Qe_UInt uiID) const;
    CGUIAnimationChain* GetAnimationChain(Qe_UInt uiID) const;
    Qe_TListDoubleLinked<CGUIAnimationChain*>& GetAnimationChains() { return m_kAnimationChains; }
    Qe_Bool ObjHasAnimations(const CGUIObject* pkObject) const;
    // The animations of the object in registry order (null: those without an object pointer).
    Qe_TListDoubleLinked<CGUIAnimation*> GetAnimations(const CGUIObject* pkObject) const;
    // The same in reverse registry order; null gives an empty list.
    Qe_TListDoubleLinked<CGUIAnimation*> GetAnimationsOfObject(const CGUIObject* pkObject) const;

    // IDs that no chain has do nothing.
    void StartAnimationChain(Qe_UInt uiID);
    void StopAnimationChain(Qe_UInt uiID);
    void StartAllAnimationChains();
    void StopAllAnimationChains();
    void StopAllAnimations();
    // Stops the object's animations and forgets their object pointer (the object ID stays).
    void StopAllAnimations(const CGUIObject* pkObject);

    // Each removes the entry from the registry and deletes it; false when it was not registered.
    Qe_Bool RemoveAnimation(CGUIAnimation* pkAnimation);
    Qe_Bool RemoveAnimation(AnimationHandle_t eID);
    Qe_Bool RemoveAnimationChain(CGUIAnimationChain* pkAnimationChain);
    void RemoveAllAnimations();
    void RemoveAllAnimations(const CGUIObject* pkObject);
    void RemoveAllAnimationChains();

    // From the destructors: an object's animations are stopped or removed by the deletion policy; an
    // animation or chain is unlinked (not deleted); an observer leaves every animation.
    void NotifyOfDestruction(CGUIObject* pkObject);
    // Whether the object's animations are being let go of because it is destroyed. It is still in the
    // tree then, and a chain that hands over from a stopped animation must not start the next on it.
    Qe_Bool IsObjectBeingDestroyed(const CGUIObject* pkObject) const;
    void NotifyOfDestruction(CGUIAnimation* pkAnimation);
    void NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain);
    void NotifyOfDestruction(CGUIAnimationObserver* pkObserver);

    void SetDeletionPolicy(DeletionPolicy_t eDeletionPolicy) { m_eDeletionPolicy = eDeletionPolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }
    void SetDefaultSteptime(Qe_UInt uiDefaultStepTime) { m_uiDefaultStepTime = uiDefaultStepTime; }
    Qe_UInt GetDefaultStepTime() const { return m_uiDefaultStepTime; }

    // Reads an animation file with the active reader (name rules of the resource manager applied). A file
    // that cannot be opened is logged and raises CGUIException. A malformed one is logged, what was read
    // stays registered and the result is false; true when the whole file was read.
    Qe_Bool ReadAnimationsFromFile(const Qe_String& kFileName);
    void ReadFromStream();
    // Writes every animation and chain with the active writer to the file (name used as given). False,
    // and no file, when nothing is registered; a file that cannot be written raises CGUIException.
    Qe_Bool WriteAnimationsToFile(const Qe_String& kFileName);
    void WriteToStream();

private:
    // Tests count the animations and chains (a screen change must leave none behind).
    friend class CGUIFrameworkCounts;
    CGUIAnimationHandler();
    CGUIAnimationHandler(const CGUIAnimationHandler&) = delete;
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&) = delete;

    Qe_TListDoubleLinked<CGUIAnimation*> m_kAnimations;
    Qe_TListDoubleLinked<CGUIAnimationChain*> m_kAnimationChains;
    // The objects whose destruction is being handled (more than one when a command run by a stopped
    // animation deletes another object).
    Qe_TListDoubleLinked<const CGUIObject*> m_kObjectsBeingDestroyed;
    DeletionPolicy_t m_eDeletionPolicy;
    Qe_UInt m_uiDefaultStepTime;
};

#endif // GUIANIMATIONHANDLER_H
