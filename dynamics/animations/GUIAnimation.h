// Animations: timer-driven changes of one object over a fixed duration.
//
// CGUIAnimation is the abstract base. Every animation registers itself with the animation handler while
// it is constructed, which gives it its ID and makes the handler its owner. The timer is only the trigger:
// at each call the animation measures the time elapsed since its start on the timer's clock and hands it
// to ApplyAnimation, so late or missed timer calls show fewer steps but shorten or lengthen nothing.
// Observers (animation chains) hear every change of state.
//
// An animated attribute's start and target values ignore a value that is not finite (NaN, an
// infinity), as the geometry setters do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIANIMATION_H
#define GUIANIMATION_H

#include "core/GUIAnimatable.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIStreamableObject.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <cmath>

class CGUIAnimationObserver;
class CGUIObject;

// One value of the animated object, eased from a start to a target value.
class CGUIAnimatedAttribute
{
public:
    // A fixed underlying type: a stream may hold values outside the list, which must not be undefined.
    enum AnimatedAttribute_t : Qe_Int
    {
        ATTR_NONE = -1,
        ATTR_FIRST = 0,
        ATTR_XPOS = 0,
        ATTR_YPOS = 1,
        ATTR_WIDTH = 2,
        ATTR_HEIGHT = 3,
        ATTR_ALPHA = 4,
        ATTR_COUNT = 5
    };

    CGUIAnimatedAttribute()
        : m_eAttributeType(ATTR_NONE), m_eEasingType(CGUIEasing::EASE_NONE), m_vStartValue(0.0f),
          m_vTargetValue(0.0f)
    {
    }
    CGUIAnimatedAttribute(AnimatedAttribute_t eAttributeType, CGUIEasing::EasingType_t eEasingType,
                          Qe_Value vStartValue, Qe_Value vTargetValue)
        : m_eAttributeType(eAttributeType), m_eEasingType(eEasingType), m_vStartValue(vStartValue),
          m_vTargetValue(vTargetValue)
    {
    }

    AnimatedAttribute_t GetAttributeType() const { return m_eAttributeType; }
    void SetEasingType(CGUIEasing::EasingType_t eEasingType) { m_eEasingType = eEasingType; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    void SetStartValue(Qe_Value vStartValue)
    {
        if (!std::isfinite(vStartValue))
        {
            return;
        }
        m_vStartValue = vStartValue;
    }
    Qe_Value GetStartValue() const { return m_vStartValue; }
    void SetTargetValue(Qe_Value vTargetValue)
    {
        if (!std::isfinite(vTargetValue))
        {
            return;
        }
        m_vTargetValue = vTargetValue;
    }
    Qe_Value GetTargetValue() const { return m_vTargetValue; }

    // Lists compare their values when they search or remove.
    Qe_Bool operator==(const CGUIAnimatedAttribute& rkOther) const
    {
        return m_eAttributeType == rkOther.m_eAttributeType && m_eEasingType == rkOther.m_eEasingType &&
               m_vStartValue == rkOther.m_vStartValue && m_vTargetValue == rkOther.m_vTargetValue;
    }
    Qe_Bool operator>(const CGUIAnimatedAttribute& rkOther) const
    {
        return m_eAttributeType > rkOther.m_eAttributeType;
    }

private:
    AnimatedAttribute_t m_eAttributeType;
    CGUIEasing::EasingType_t m_eEasingType;
    Qe_Value m_vStartValue;
    Qe_Value m_vTargetValue;
};

class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    enum AnimationStatus_t
    {
        ANIMATION_RUNNING = 0,
        ANIMATION_PAUSED = 1,
        ANIMATION_STOPPED = 2,
        ANIMATION_FINISHED = 3,
        ANIMATION_DELETED = 4
    };

    static const Qe_Char* const XMLTAG_ANIMATIONCLASSID;
    static const Qe_Char* const XMLTAG_ANIMATIONID;
    static const Qe_Char* const XMLTAG_ANIMATIONSTARTTAG;
    static const Qe_Char* const XMLTAG_ANIMATIONENDTAG;

    // Both register the animation with the animation handler, which gives it a fresh ID.
    CGUIAnimation();
    CGUIAnimation(CGUIObject* pkAnimatedObject, Qe_UInt uiDuration, Qe_UInt uiStepTime,
                  Qe_Bool bDeletedAfterFinish);
    // Stops the animation (observers hear ANIMATION_STOPPED when it was running), tells the observers
    // ANIMATION_DELETED and unlinks it from the handler without deleting it again.
    ~CGUIAnimation() override;

    // One timer step; the argument is not used: the progress comes from the timer's clock.
    void DoAnimate(const Qe_Value& vTimes) override;
    // Starts from the beginning, unless it is running already. Refused (with a warning) without an ID.
    void StartAnimation() override;
    // Only while running; the object keeps what the last step gave it.
    void StopAnimation() override;
    void PauseAnimation();
    void ContinueAnimation();
    Qe_Bool IsPaused() const { return m_uiExpiredTime != 0; }

    // Applies the state uiElapsed milliseconds after the start (at or beyond the duration in the last step).
    virtual void ApplyAnimation(Qe_UInt uiElapsed) = 0;
    // Takes the start values of the animated attributes at each start; nothing here.
    virtual void InitAttributes() {}

    void ReadFromStream() override;
    // Writes the base group; the argument is for the concrete classes, which frame their element.
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Tells every observer, the most recently added first.
    virtual void OnStatusChanged(AnimationStatus_t eStatus);

    // Brings the object pointer in line with the object ID (looked up in the tree, invisible objects
    // included) when the pointer is missing or points at an object with another ID.
    void UpdateAnimatedObjectPointer();

    void AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute);
    void RemoveAnimatedAttributes();
    // For an index at or beyond the number of attributes: a detached attribute with the defaults
    // (ATTR_NONE, EASE_NONE, 0, 0), reset at each such call; writing to it changes nothing.
    CGUIAnimatedAttribute& GetAnimatedAttribute(Qe_UInt uiIndex);
    // Null before the first attribute is added.
    Qe_TListDoubleLinked<CGUIAnimatedAttribute>* GetAnimatedAttributes() { return m_pkAnimatedAttributes; }

    // Adds at the front, unless it is there already.
    void AddAnimationObserver(CGUIAnimationObserver* pkObserver);
    void RemoveAnimationObserver(CGUIAnimationObserver* pkObserver);

    void SetAnimatedObject(CGUIObject* pkObject) { m_pkAnimatedObject = pkObject; }
    CGUIObject* GetAnimatedObject() const { return m_pkAnimatedObject; }
    void SetAnimatedObjectID(ObjectHandle_t eID) { m_eAnimatedObject = eID; }
    ObjectHandle_t GetAnimatedObjectID() const { return m_eAnimatedObject; }
    Qe_UInt GetDuration() const { return m_uiDuration; }
    void SetDuration(Qe_UInt uiDuration) { m_uiDuration = uiDuration; }
    Qe_UInt GetStepTime() const { return m_uiStepTime; }
    Qe_UInt GetID() const { return m_uiID; }
    // A plain write: the handler's SetID is the one that refuses IDs held by another animation.
    void SetID(Qe_UInt uiID) { m_uiID = uiID; }
    Qe_Bool IsDeletedAfterFinish() const { return m_bDeletedAfterFinish; }
    void SetDeletedAfterFinish(Qe_Bool bDeletedAfterFinish) { m_bDeletedAfterFinish = bDeletedAfterFinish; }

protected:
    // The attribute's eased value uiElapsed milliseconds after the start (clamped to the duration).
    Qe_Value GetEasedValue(const CGUIAnimatedAttribute& rkAttribute, Qe_UInt uiElapsed) const;

    // One axis of a two-axis animation (move, size) as its own stream group: tag, "EasingType",
    // start, target, closing tag.
    struct Axis_t
    {
        CGUIEasing::EasingType_t m_eEasing = CGUIEasing::EASE_NONE;
        Qe_Value m_vStart = 0.0f;
        Qe_Value m_vTarget = 0.0f;
    };
    static CGUIEasing::EasingType_t ReadEasing(const Qe_Char* pcTag);
    static void WriteAxis(const CGUIAnimatedAttribute& rkAttribute, const Qe_Char* pcTag, const Qe_Char* pcStartTag,
                          const Qe_Char* pcTargetTag);
    static void ReadAxis(Axis_t& rkAxis, const Qe_Char* pcTag, const Qe_Char* pcStartTag,
                         const Qe_Char* pcTargetTag);

private:
    CGUIAnimation(const CGUIAnimation&) = delete;
    CGUIAnimation& operator=(const CGUIAnimation&) = delete;

    void Init();
    // Whether the timer holds a callback for the animation; makes no timer to ask.
    Qe_Bool HasTimerCallback() const;
    // The object with the ID anywhere in the tree, invisible ones included; null without a tree.
    static CGUIObject* FindObject(ObjectHandle_t eID);
    // An animation (re)started while its object is being destroyed runs without it: the object is
    // still in the tree then, but is freed right after.
    void ForgetObjectBeingDestroyed();

    Qe_TListDoubleLinked<CGUIAnimatedAttribute>* m_pkAnimatedAttributes;
    Qe_UInt m_uiID;
    Qe_UInt m_uiDuration;
    Qe_UInt m_uiStepTime;
    Qe_UInt m_uiStartTime;
    Qe_UInt m_uiExpiredTime;
    ObjectHandle_t m_eAnimatedObject;
    CGUIObject* m_pkAnimatedObject;
    Qe_TListDoubleLinked<CGUIAnimationObserver*> m_kAnimationObserver;
    Qe_Bool m_bDeletedAfterFinish;
};

// Hears the changes of state of the animations it was added to. Its destructor removes it from every
// registered animation.
class CGUIAnimationObserver
{
public:
    CGUIAnimationObserver() {}
    virtual ~CGUIAnimationObserver();
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) = 0;
};

#endif // GUIANIMATION_H
