// The keyboard behaviour: sits on a key of an on-screen keyboard and, when the key is clicked, sends
// its key code to an edit field: a fixed target found by ID, or whatever object has the focus at
// that moment. A target that is not an edit field gets the key too, with a warning. Backspace, return, delete and the two arrow characters go as key presses, every other
// code as a character. The key goes straight to the target object, not to its behaviour.
//
// A press that began on another key and ends on this one types this key (through the release);
// a normal press and release on this key types it once (through the click).
#ifndef GUIKEYBOARDBEHAVIOUR_H
#define GUIKEYBOARDBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUIResourceIDs.h"

class CGUIKeyboardBehaviour : public CGUIBehaviourDecorator
{
public:
    // eTargetObject NO_HANDLE: the key goes to the focussed object.
    CGUIKeyboardBehaviour(Qe_UInt uiKeyCode, ObjectHandle_t eTargetObject);
    ~CGUIKeyboardBehaviour() override {}

    Qe_UInt GetKeyCode() const { return m_uiKeyCode; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

    // The same key code and target.
    CGUIBehaviourDecorator* Clone() const override;
    // Sends the key; false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Sends the key when the press began on another object; false.
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // Translates the code and sends it to the target (see the file comment).
    void HandleKey(Qe_UInt uiKeyCode);

    // "ClassVersion" (up to 1), "KeyCode". The target is not streamed: a streamed keyboard
    // behaviour sends to the focussed object.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIKeyboardBehaviour(const CGUIKeyboardBehaviour& kOther);
    CGUIKeyboardBehaviour& operator=(const CGUIKeyboardBehaviour&) = delete;

    ObjectHandle_t m_eTargetObject;
    Qe_UInt m_uiKeyCode;
};

#endif // GUIKEYBOARDBEHAVIOUR_H
