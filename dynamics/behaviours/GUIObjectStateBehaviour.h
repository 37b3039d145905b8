// The object-state behaviour: when its object is clicked it sets, or toggles, the focussable,
// invisible, grayed-out and disabled states of another object, found by ID under the root (hidden
// objects included). A composite target passes the values on to its whole subtree.
#ifndef GUIOBJECTSTATEBEHAVIOUR_H
#define GUIOBJECTSTATEBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUIResourceIDs.h"

class CGUIObjectStateBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIObjectStateBehaviour();
    // bToggle false: the four flags are the values to set; true: the flags that are set name the
    // states to invert.
    CGUIObjectStateBehaviour(ObjectHandle_t eObjID, Qe_Bool bToggle, Qe_Bool bFocusable, Qe_Bool bInvisible,
                             Qe_Bool bGrayedOut, Qe_Bool bDisabled);
    ~CGUIObjectStateBehaviour() override {}

    CGUIBehaviourDecorator* Clone() const override;
    // Acts on the target; always false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // "ClassVersion" (up to 2), "ObjectID", "Toggle", "Focussable", "Invisible", "GrayedOut",
    // "Disabled". Versions 0 and 1 have no "Toggle" and spell the focussable flag "Foccusable".
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIObjectStateBehaviour(const CGUIObjectStateBehaviour& kOther);
    CGUIObjectStateBehaviour& operator=(const CGUIObjectStateBehaviour&) = delete;

    ObjectHandle_t m_eObjID;
    Qe_Bool m_bToggle;
    Qe_Bool m_bFocusable;
    Qe_Bool m_bInvisible;
    Qe_Bool m_bGrayedOut;
    Qe_Bool m_bDisabled;
};

#endif // GUIOBJECTSTATEBEHAVIOUR_H
