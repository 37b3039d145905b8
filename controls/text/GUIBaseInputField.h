// The control for entering one value as text: a composite that owns exactly one edit as its child,
// keeps it inside a border and manages the editing phase around it.
//
// Idle, the edit is neither focussable nor touchable (touches reach the field). Editing starts on a
// touch inside the edit, when the field gains the focus, or on a printable key: the edit takes the
// focus with its whole text selected, so the first character typed replaces it. Editing ends when
// the focus moves anywhere but the edit: the validator, if any, corrects the text, the input-finished
// observers and then the data pool hear the result. GK_ACTION runs the action command (after the
// edit has dropped the focus, so the observers hear the end first); the clipboard keys act on the
// edit. Drawn as two rectangles in global colours.
//
// Main thread only.
#ifndef GUIBASEINPUTFIELD_H
#define GUIBASEINPUTFIELD_H

#include "core/GUICommand.h"
#include "core/GUICompositeObject.h"
#include "controls/text/GUIEdit.h"
#include "core/GUISubject.h"

class CGUIValidator;

class CGUIBaseInputField : public CGUICompositeObject
{
public:
    // Focussable, with a new edit at (2, 2) inside a border of 2.
    CGUIBaseInputField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                       const Qe_Value& vHeight, const Qe_String& rkText,
                       CGUIEdit::AcceptedChars_t eAcceptedChars = CGUIEdit::AC_ALL,
                       const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                       CGUIEdit::AcceptedChars_t eAcceptedChars = CGUIEdit::AC_ALL,
                       const ObjectHandle_t& eID = NO_HANDLE);
    // Without an edit: a streamed field gets its edit from the stream.
    CGUIBaseInputField();
    // Copies the edit with its borders; validator, command and observers are not copied.
    CGUIBaseInputField(const CGUIBaseInputField& kOther);
    CGUIBaseInputField& operator=(const CGUIBaseInputField& kOther);
    ~CGUIBaseInputField() override;

    // Streaming (class ID -8, class version 2; versions 0 to 2 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    // The edit keeps its borders.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    // Data-pool binding: the text is set directly (no maximum length, no text-changed notification).
    Qe_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    void RemoveObject(CGUIObject* pkObject) override;

    // Through the edit: the maximum length applies and the text-changed observers are told.
    virtual void SetText(const Qe_String& rkText);
    // Gives the edit the focus with its whole text selected; the input-started observers hear it.
    virtual void StartEditing();

    CGUIEdit* GetEdit() const { return m_pkEdit; }
    CGUIEditableText* GetLabel() const { return m_pkEdit != nullptr ? m_pkEdit->GetLabel() : nullptr; }
    void SetLabel(CGUIEditableText* pkText);
    // The text in its logical order; empty without an edit.
    Qe_String GetText() const;
    // The unmasked text; empty without an edit.
    Qe_String GetPassword() const;
    // Masks with the first character of the string (which is cut to it); an empty string ends the
    // password mode.
    void SetPasswordMode(Qe_String& kPwdStr);
    void SetMaxLength(Qe_Int iMaxLength);
    Qe_Int GetMaxLength() const;
    void SetAcceptedChars(CGUIEdit::AcceptedChars_t eAcceptedChars);
    CGUIEdit::AcceptedChars_t GetAcceptedChars() const;
    void SetSelectedTextColor(Qe_UInt uiColor);
    Qe_UInt GetSelectedTextColor() const;

    void SetBorderWidths(Qe_Value vLeft, Qe_Value vRight, Qe_Value vTop, Qe_Value vBottom);
    void SetBorderWidth(Qe_Value vWidth) { SetBorderWidths(vWidth, vWidth, vWidth, vWidth); }
    Qe_Value GetBorderWidthLeft() const;
    Qe_Value GetBorderWidthRight() const;
    Qe_Value GetBorderWidthTop() const;
    Qe_Value GetBorderWidthBottom() const;
    void GetBorderWidths(Qe_Value& rvLeft, Qe_Value& rvRight, Qe_Value& rvTop, Qe_Value& rvBottom) const;

    // Takes the validator (the previous one is deleted).
    void SetValidator(CGUIValidator* pkValidator);
    CGUIValidator* GetValidator() const { return m_pkValidator; }
    // Lets the validator correct the text when it refuses it.
    void Validate();
    void SetActionCommand(CGUICommandPtr pkCommand) { m_pkActionCmd = pkCommand; }
    CGUICommandPtr GetActionCommand() const { return m_pkActionCmd; }

    void AddTextChangedObserver(CGUIObserver* pkObserver);
    void RemoveTextChangedObserver(CGUIObserver* pkObserver);
    void AddInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.AddObserver(pkObserver); }
    void RemoveInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.RemoveObserver(pkObserver); }
    void AddInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinishedSubject.AddObserver(pkObserver); }
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver)
    {
        m_kInputFinishedSubject.RemoveObserver(pkObserver);
    }

protected:
    void Init(const Qe_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars);
    void CopyAttributes(const CGUIBaseInputField& kSource);

    CGUIEdit* m_pkEdit;
    CGUICommandPtr m_pkActionCmd;
    CGUISubject m_kInputStartedSubject;
    CGUISubject m_kInputFinishedSubject;
    CGUIValidator* m_pkValidator;

private:
    // Idle: the edit is neither focussable nor touchable.
    void MakeEditIdle();
    // After reading: a first child that is an edit becomes the edit (click-through).
    void AdoptFirstEdit();
    // After reading without an edit: Init with the empty text and every character accepted, the new
    // edit moved to the front of the children.
    void MakeEditFirst();
};

#endif // GUIBASEINPUTFIELD_H
