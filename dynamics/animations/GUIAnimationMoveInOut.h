// The move-in and move-out animation: slides an object across one edge of its parent, out from where
// it rests to just beyond the edge, or in from beyond the edge back to its resting place. The resting
// place is taken at every start (so the animation fits wherever the layout puts the object); every
// start makes the object visible, and a move-out hides it whenever it stops running (end, stop, pause).
#ifndef GUIANIMATIONMOVEINOUT_H
#define GUIANIMATIONMOVEINOUT_H

#include "dynamics/animations/GUIAnimation.h"

class CGUIAnimationMoveInOut : public CGUIAnimation
{
public:
    // A fixed underlying type: a stream may hold values outside the list, which must not be undefined.
    enum MoveDirection_t : Qe_Int
    {
        MOVE_TOP = 0,
        MOVE_BOTTOM = 1,
        MOVE_LEFT = 2,
        MOVE_RIGHT = 3
    };

    static constexpr Qe_UInt MOVEINOUT_ANIMATION_CLASS_VERSION = 3;
    static constexpr Qe_UInt MOVEINOUT_ANIMATION_CLASS_MIN_VERSION = 2;

    CGUIAnimationMoveInOut();
    CGUIAnimationMoveInOut(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                           CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection,
                           Qe_Bool bMoveOutOnStart, Qe_UInt uiDuration, Qe_UInt uiStepTime);
    ~CGUIAnimationMoveInOut() override;

    MoveDirection_t GetDirection() const { return m_eDirection; }
    Qe_Bool IsMoveOut() const { return m_bMoveOut; }

    // Takes the resting place and the place beyond the edge, and shows the object.
    void InitAttributes() override;
    void ApplyAnimation(Qe_UInt uiElapsed) override;
    // Reads versions 2 and 3.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    void Init();
    // The attribute list mirrors the members.
    void CopyAttributes();

    MoveDirection_t m_eDirection;
    Qe_Value m_vOriginalXPos;
    Qe_Value m_vOriginalYPos;
    CGUIEasing::EasingType_t m_eEasingX;
    CGUIEasing::EasingType_t m_eEasingY;
    Qe_Value m_vOutOfScreenX;
    Qe_Value m_vOutOfScreenY;
    Qe_Bool m_bMoveOut;
};

#endif // GUIANIMATIONMOVEINOUT_H
