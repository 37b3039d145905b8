// Screen transitions: one object of the tree (the source, as a rule a dialog) is replaced by another
// (the destination) over a given time. The base starts a transition, steps it from the timer, ends
// it (source deleted or hidden, transition deleted when it deletes itself) and keeps any object from
// taking part in two running transitions at once. While a transition runs, input is ignored.
//
// Source and destination may be deleted by others while the transition runs (a command run beside
// the transition command, for example). The transition then ends at its next step: what is left is
// shown (the destination as at the end, the source as at the start, and kept), planes are released
// and input is turned back on. A deleted object counts as taking part in no transition from its
// deletion on, so a new object made at the same address can start one at once.
//
// A transition is an object only so that the timer can step it; it is never part of the tree and is
// never drawn. The kinds implement InitTransition, UpdateTransition (progress 0..1) and EndTransition.
//
//   CGUITransitionBase* pkTrans = new CGUITransitionBlend(500, CGUITransitionBlend::BLEND_ONLY,
//                                                         CGUIEasing::EASE_LINEAR, true);
//   pkTrans->StartTransition(pkOldDialog, pkNewDialog, true); // deletes the old dialog and itself
#ifndef GUITRANSITIONBASE_H
#define GUITRANSITIONBASE_H

#include "dynamics/animations/GUIEasing.h"
#include "core/GUIObject.h"
#include "core/SafeGUIObjectPtr.h"

class CGUICompositeObject;

class CGUITransitionBase : public CGUIObject
{
public:
    CGUITransitionBase(Qe_UInt uiTransitionTime, Qe_Bool bAutoDelete);
    // A transition deleted while it runs gives its objects free and switches input back on.
    ~CGUITransitionBase() override;

    // Starts the transition from the source to the destination (either may be null). Refused, with
    // an error line, when one of them already takes part in another running transition. Started
    // again while it runs, the transition gives up the objects of its earlier run.
    void StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, Qe_Bool bDeleteSrc);
    // Refused with an error line while the transition runs.
    void SetTransitionTime(Qe_UInt uiTransitionTime);
    Qe_UInt GetTransitionTime() const { return m_uiTransitionTime; }
    Qe_Bool IsActive() const { return m_bTransitionActive; }
    Qe_UInt GetFrameRate() const { return m_uiFrameRate; }
    // Milliseconds between two steps: 1000 / frame rate in whole numbers, at least 1.
    Qe_UInt GetStepInterval() const;
    // Whether the object is source or destination of a running transition.
    static Qe_Bool IsObjectInTransition(const CGUIObject* pkObject);
    // For the root's tear-down: a running transition that deletes itself at its end would never get
    // there once the timer is gone, so each is deleted now (as any running transition that is deleted,
    // it gives its objects free and switches input back on). Transitions that belong to someone else
    // are left to their owners.
    static void DeleteRunningSelfOwnedTransitions();

    // The timer step: vTimes intervals have passed since the previous one.
    void DoAnimate(const Qe_Value& vTimes) override;

protected:
    virtual void InitTransition() = 0;
    virtual void EndTransition() = 0;
    virtual void UpdateTransition(Qe_Value vProgress) = 0;

    // The eased value at t; with a duration of 0 the end value (b + c), so that a transition of no
    // length shows its final picture.
    static Qe_Value Ease(CGUIEasing::EasingType_t eType, Qe_Value vTime, Qe_Value vBegin, Qe_Value vChange,
                         Qe_Value vDuration);
    // An eased alpha as a byte: truncated toward zero and clamped to 0..255, so an easing that
    // overshoots never wraps to the opposite alpha.
    static Qe_UByte ToAlpha(Qe_Value vAlpha);

    CGUICompositeObject* m_pkParent;
    // Null once the object is destroyed; the kinds skip a missing object in every step.
    CSafeGUIObjectPtr m_pkSource;
    CSafeGUIObjectPtr m_pkDest;
    Qe_UInt m_uiFrameRate;
    Qe_Value m_vElapsed;
    Qe_UInt m_uiTransitionTime;
    Qe_Bool m_bDeleteSrc;
    Qe_Bool m_bAutoDelete;
    Qe_Bool m_bTransitionActive;

    // Every object that is source or destination of a running transition.
    static ObjectPtrList ms_kUsedTransObjList;

private:
    // Takes the listed objects out of ms_kUsedTransObjList and the transition out of the running ones.
    void ReleaseObjects();
    // A listed source or destination that has been destroyed leaves ms_kUsedTransObjList and is
    // remembered as lost.
    void ForgetDestroyedObjects();
    // The same for every running transition: done before the list is searched or added to, since an
    // object's address may be taken by a new object once it is destroyed.
    static void ForgetAllDestroyedObjects();
    // Whether the object is listed for a running transition other than this one.
    Qe_Bool IsListedByAnother(const CGUIObject* pkObject) const;
    // Whether the source or the destination given at the start has been destroyed since.
    Qe_Bool LostAnObject();
    // The end of a transition that lost its source or destination.
    void EndAfterLosingAnObject();

    // The addresses listed in ms_kUsedTransObjList for this transition: only compared, never used
    // to reach the objects, so that the entries go also after an object died.
    CGUIObject* m_pkListedSource;
    CGUIObject* m_pkListedDest;
    // The source or the destination given at the start has been destroyed.
    Qe_Bool m_bSourceLost;
    Qe_Bool m_bDestLost;

    // The transitions whose objects are listed in ms_kUsedTransObjList.
    static Qe_TListDoubleLinked<CGUITransitionBase*> ms_kRunningTransitions;
};

#endif // GUITRANSITIONBASE_H
