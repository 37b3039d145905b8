// A button built from other objects: a composite whose children include up to five state objects (any
// controls), of which exactly one is visible at a time, chosen by the button's state. It carries a
// command, run on a click as with the base button, and an optional label drawn under the state objects.
//
// The button holds only the object IDs of the state objects and looks them up on every state change,
// so objects that are missing are skipped.
#ifndef GUIPRIMITIVEBUTTON_H
#define GUIPRIMITIVEBUTTON_H

#include "core/GUICommand.h"
#include "core/GUICompositeObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIText;

class CGUIPrimitiveButton : public CGUICompositeObject
{
public:
    enum ButtonState_t : Qe_Int
    {
        BUTTON_STATE_PRESSED = 0,
        BUTTON_STATE_HIGHLIGHTED = 1,
        BUTTON_STATE_STANDARD = 2,
        BUTTON_STATE_GRAYEDOUT = 3,
        BUTTON_STATE_FOCUSED = 4
    };

    // Used by the standard factory.
    CGUIPrimitiveButton();
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                        const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kLabel,
                        CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kLabel,
                        CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                        const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eLabel,
                        CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabel,
                        CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    // At (x, y) with no size, with the five state objects given (standard, pressed, highlighted, grayed
    // out, focussed).
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                        const TextResource_t& eLabel, CGUICommandPtr pkCommand, const ObjectHandle_t& eStandard,
                        const ObjectHandle_t& ePressed, const ObjectHandle_t& eHighlighted,
                        const ObjectHandle_t& eGrayedOut, const ObjectHandle_t& eFocused,
                        const ObjectHandle_t& eID = NO_HANDLE);
    // Takes the five IDs and the label's current text as a plain string; no command.
    CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther);
    // Takes the object attributes, the five IDs and a copy of the label; the command stays.
    CGUIPrimitiveButton& operator=(const CGUIPrimitiveButton& kOther);
    ~CGUIPrimitiveButton() override;

    // Class ID -50, class version 1 only.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Every event changes the state as its handler says and returns false, so it travels on to the
    // parent chain.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    Qe_Bool DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseLeave(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    // Only the label; the composite draws the state objects over it.
    Qe_Bool DoDraw() override;
    using CGUICompositeObject::SetGrayedOut;
    void SetGrayedOut(const Qe_Bool& bGrayedOut) override;

    // Shows the object of the current state and hides the other four (those that exist).
    virtual void SetButtonState();

    // Parameter order: standard, pressed, highlighted, grayed out, focussed. Applies the state at once.
    void SetHandles(const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                    const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                    const ObjectHandle_t& eFocused);
    void GetHandles(ObjectHandle_t& reStandard, ObjectHandle_t& rePressed, ObjectHandle_t& reHighlighted,
                    ObjectHandle_t& reGrayedOut, ObjectHandle_t& reFocused) const;
    ButtonState_t GetButtonState() const { return m_eButtonState; }

    CGUIText* GetLabel() const { return m_pkLabel; }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }

    static const Qe_Char* const XMLTAG_GUIPRIMITIVEBUTTON;

protected:
    // A non-empty string makes a centred single-line label; the state is not applied.
    void Init(const Qe_String& kLabel);
    // A known text ID other than DUMMY_TEXT makes a centred single-line label; then the state is applied.
    void Init(const TextResource_t& eLabel);
    // Deletes every child, then the label.
    void DeInit();

    ButtonState_t m_eButtonState;
    ObjectHandle_t m_eBtnStandard;
    ObjectHandle_t m_eBtnPressed;
    ObjectHandle_t m_eBtnHighlighted;
    ObjectHandle_t m_eBtnGrayedOut;
    ObjectHandle_t m_eBtnFocused;
    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel;

private:
    void ClearHandles();
    void SetState(ButtonState_t eState);
};

#endif // GUIPRIMITIVEBUTTON_H
