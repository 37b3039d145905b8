// The root of the button family: a control that hands its command to the command handler when it is
// clicked, carries an optional text label and, without images, draws itself as a capsule (a rectangle
// with semicircular ends) in the global button colours.
//
// A click only queues the command (CGUICommandHandler::Execute); it runs in the command phase of the
// main loop, never inside DoClick. The button reports every click as not handled, so the click goes on
// to its containers. The visual state is not stored: pressed, highlighted and focussed are asked of
// the event handler at each DoDraw, and button-down and button-up invalidate so the change is drawn.
//
// The label is owned by the button and its containing object is always the button, so its text box,
// position and state colours follow the button. Main thread only.
#ifndef GUIBASEBUTTON_H
#define GUIBASEBUTTON_H

#include "core/GUICommand.h"
#include "core/GUIObject.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIText;

class CGUIBaseButton : public CGUIObject
{
public:
    // Used by the standard factory: no command, no label.
    CGUIBaseButton();
    CGUIBaseButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_String& kLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kLabel,
                   CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const TextResource_t& eLabel, CGUICommandPtr pkCommand = CGUICommandPtr(),
                   const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabel,
                   CGUICommandPtr pkCommand = CGUICommandPtr(), const ObjectHandle_t& eID = NO_HANDLE);
    // A copy has the source's label but no command.
    CGUIBaseButton(const CGUIBaseButton& kOther);
    CGUIBaseButton& operator=(const CGUIBaseButton& kOther);
    ~CGUIBaseButton() override;

    // Class ID -19, class version 2 (every version up to 2 is read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Queues the command (when there is one) and returns false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Both invalidate the button and return false.
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;

    // A label keeps covering the button: its text box grows or shrinks by the same amount.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;

    // The capsule in the state colour (with an inner capsule while pressed), then the label.
    Qe_Bool DoDraw() override;

    // Shows the value's text as the label (when there is one), then publishes the value to the bound
    // data-pool entry. Returns true.
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;

    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }

    CGUIText* GetLabel() const { return m_pkLabel; }
    // Without a label, one is created with the text's default alignment (top, left); with one, its text
    // changes and the button is invalidated only when the text differs.
    void SetLabel(const Qe_String& kLabel);
    // An ID the localisation handler does not know is logged and used all the same.
    void SetLabel(const TextResource_t& eLabel);
    // Replaces the label object; the button owns the new one (null: no label).
    void SetText(CGUIText* pkText);

    static const Qe_Char* const XMLTAG_GUIBASEBUTTON;

protected:
    // A centred single-line label over the whole button (none for an empty string); the XML tag.
    void Init(const Qe_String& kLabel);
    // The same for a text ID; DUMMY_TEXT and unknown IDs create no label (unknown ones are logged).
    void Init(const TextResource_t& eLabel);
    // Deletes the label.
    void DeInit();
    // Drops the own command (a copy has none) and takes over a copy of the source's label.
    void CopyAttributes(const CGUIBaseButton& kSource);

    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel;

private:
    // A single-line label for the button at (0, 0), not yet aligned.
    CGUIText* NewLabel(const Qe_String& kLabel);
    CGUIText* NewLabel(const TextResource_t& eLabel);
    // One capsule of the given inset within the button.
    void DrawCapsule(Qe_Value vInset, const CGUIRect& kSavedClip);
};

#endif // GUIBASEBUTTON_H
