// The transition command: replaces one object of the running interface (the source, found by ID) by
// another (the destination: a dialog loaded from a file, else an existing object found by ID) with an
// animated screen transition. The destination is put into the tree directly above the source; the
// transition then runs on its own from the timer and at its end deletes the source and itself. The
// command is finished at once, so its additional commands run right after Do, while the transition
// is only starting.
#ifndef GUITRANSITIONCMD_H
#define GUITRANSITIONCMD_H

#include "core/GUICommand.h"
#include "dynamics/animations/GUIEasing.h"
#include "core/GUIResourceIDs.h"
#include "core/SafeGUIObjectPtr.h"

class CGUITransitionBase;

class CGUITransitionCmd : public CGUICommand
{
public:
    enum TransitionType_t : Qe_UInt
    {
        BLEND_ONLY = 0,
        BLEND_FADE = 1,
        BLEND_AND_SHRINK = 2,
        BLEND_AND_ZOOM = 3,
        PUSH_FROM_LEFT = 4,
        PUSH_FROM_RIGHT = 5,
        PUSH_FROM_TOP = 6,
        PUSH_FROM_BOTTOM = 7,
        ROTATE_X_AXIS_CW = 8,
        ROTATE_X_AXIS_CCW = 9,
        ROTATE_Y_AXIS_CW = 10,
        ROTATE_Y_AXIS_CCW = 11,
        DISSOLVE = 12,
        BLEND_ONLY_SIMPLE = 13,
        BLEND_FADE_SIMPLE = 14,
        ENTER_FROM_LEFT = 15,
        ENTER_FROM_RIGHT = 16,
        ENTER_FROM_TOP = 17,
        ENTER_FROM_BOTTOM = 18,
        LEAVE_TO_LEFT = 19,
        LEAVE_TO_RIGHT = 20,
        LEAVE_TO_TOP = 21,
        LEAVE_TO_BOTTOM = 22
    };

    static const Qe_Char* const XMLTAG_DESTDIALOGFILENAME; // "DestDialogFileName"

    CGUITransitionCmd();
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const Qe_String& rkDestFileName);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const Qe_String& rkDestFileName, const Qe_UInt& uiTransitionTime);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest,
                      const Qe_UInt& uiTransitionTime);
    // Takes a ready, not yet started transition object, which the command owns until Do replaces it
    // (Do always makes its transition from the type) or the command goes.
    CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                      const Qe_String& rkDestFileName);
    ~CGUITransitionCmd() override;

    void SetTransitionTime(const Qe_UInt& uiTime) { m_uiTransitionTime = uiTime; }
    Qe_UInt GetTransitionTime() const { return m_uiTransitionTime; }
    void SetSourceObjectID(const ObjectHandle_t& eSource) { m_eSource = eSource; }
    ObjectHandle_t GetSourceObjectID() const { return m_eSource; }
    void SetDestinationObjectID(const ObjectHandle_t& eDest) { m_eDest = eDest; }
    ObjectHandle_t GetDestinationObjectID() const { return m_eDest; }
    void SetTransitionType(const TransitionType_t& eType) { m_eTransitionType = eType; }
    TransitionType_t GetTransitionType() const { return m_eTransitionType; }
    void SetEasing(const CGUIEasing::EasingType_t& eEasing) { m_eEasingType = eEasing; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }
    void SetDestinationFileName(const Qe_String& kName) { m_kDestFileName = kName; }
    const Qe_String& GetDestinationFileName() const { return m_kDestFileName; }
    // The transition the last Do started while it runs; null once it has deleted itself at its end.
    CGUITransitionBase* GetTransition() const;

    // "ClassVersion" (1 or 2), "DestDialogFileName", "SourceObjectID", "TransitionType", from
    // version 2 "EasingType", "TransitionTime", then the command base part.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

protected:
    void Do() override;

private:
    void Init();
    // A transition of the command's type, time and easing that deletes itself; null for an
    // unknown type.
    CGUITransitionBase* MakeTransition() const;
    void ReleaseOwnedTransition();

    // A transition deletes itself at its end (also one handed in, should someone else start it), so
    // it is held through a pointer that becomes null then.
    CSafeGUIObjectPtr m_pkTransition;
    TransitionType_t m_eTransitionType;
    CGUIEasing::EasingType_t m_eEasingType;
    Qe_UInt m_uiTransitionTime;
    ObjectHandle_t m_eSource;
    ObjectHandle_t m_eDest;
    Qe_String m_kDestFileName;
    // Whether m_pkTransition is the object handed to the constructor (owned, never started).
    Qe_Bool m_bOwnsTransition;
};

#endif // GUITRANSITIONCMD_H
