// The object-visuals behaviour: when its object is clicked it moves, resizes and fades another
// object, found by ID under the root (hidden objects included), at once and without animation.
#ifndef GUIOBJECTVISUALSBEHAVIOUR_H
#define GUIOBJECTVISUALSBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUIResourceIDs.h"

class CGUIObjectVisualsBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIObjectVisualsBehaviour();
    CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, Qe_Bool bChangePosition, Qe_Value vTargetX,
                               Qe_Value vTargetY, Qe_Bool bChangeSize, Qe_Value vTargetWidth, Qe_Value vTargetHeight,
                               Qe_Bool bChangeAlpha, Qe_UByte ubTargetAlpha);
    ~CGUIObjectVisualsBehaviour() override {}

    CGUIBehaviourDecorator* Clone() const override;
    // Acts on the target; always false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // "ClassVersion" (up to 1), "TargetObjectID", then position, size and alpha, each between its
    // structure tags with its own "Active" flag.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIObjectVisualsBehaviour(const CGUIObjectVisualsBehaviour& kOther);
    CGUIObjectVisualsBehaviour& operator=(const CGUIObjectVisualsBehaviour&) = delete;

    ObjectHandle_t m_eTargetObject;
    Qe_Bool m_bChangePosition;
    Qe_Value m_vTargetX;
    Qe_Value m_vTargetY;
    Qe_Bool m_bChangeSize;
    Qe_Value m_vTargetWidth;
    Qe_Value m_vTargetHeight;
    Qe_Bool m_bChangeAlpha;
    Qe_UByte m_ubTargetAlpha;
};

#endif // GUIOBJECTVISUALSBEHAVIOUR_H
