// A selectable button: a base button with a selected flag that a click toggles, an icon area and a
// label area placed by a layout rule, observers of the selection and a binding of the flag to the data
// pool. Without images it draws a box with a dark inner square and, when selected, a check mark.
//
// Every change of the flag through SetSelected invalidates the control and reaches first the selection
// observers, then the data pool (as a boolean). Streaming and copying set the flag silently. The click
// is reported as not handled, so it goes on to the containers (a radio-button group selects there).
// Main thread only.
#ifndef GUIBASECHECKBOX_H
#define GUIBASECHECKBOX_H

#include "controls/buttons/GUIBaseButton.h"
#include "core/GUIRect.h"
#include "core/GUISubject.h"

class CGUIObserver;

class CGUIBaseCheckBox : public CGUIBaseButton
{
public:
    // Placement of icon and label inside the control (W, H: the control's width and height).
    enum CheckBoxLayout_t : Qe_Int
    {
        // The icon rectangle as set; the label keeps its own position and box.
        MANUAL_LAYOUT = 0,
        // A square of side min(W, H) at the left edge, top 0; the label from its right + 5 to W.
        ICON_LEFT_AUTOSCALE = 1,
        // The same square at the right edge; the label from 0 to the icon's left - 5.
        ICON_RIGHT_AUTOSCALE = 2,
        // The icon rectangle's size at the left edge, centred vertically; label as for 1.
        ICON_LEFT_CENTERED = 3,
        // The icon rectangle's size at the right edge, centred vertically; label as for 2.
        ICON_RIGHT_CENTERED = 4,
        // The icon covers the whole control; the label keeps its own position and box.
        ICON_FILL_OBJECT = 5
    };

    // Used by the standard factory: not selected, no label, no command.
    CGUIBaseCheckBox();
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, Qe_Bool bSelected = false, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, Qe_Bool bSelected = false,
                     const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseCheckBox(const CGUIBaseCheckBox& kOther);
    // The object's attributes, layout, icon rectangle and flag; label and command stay.
    CGUIBaseCheckBox& operator=(const CGUIBaseCheckBox& kOther);
    ~CGUIBaseCheckBox() override;

    // Class ID -10, class version 4 (versions 1 to 4 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Toggles the flag, then queues the command; returns false.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDraw() override;
    // Selects for a value that reads as true (numbers not 0, the text "true"), then publishes the
    // given value to the data pool. Returns true.
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    using CGUIBaseButton::SetValue;

    // A change invalidates and notifies the observers, then the data pool; the same value does nothing.
    virtual void SetSelected(Qe_Bool bSelected);
    virtual Qe_Bool IsSelected() const { return m_bIsSelected; }
    // The icon rectangle by the layout, relative to the control; it is also stored.
    virtual CGUIRect CalculateIconRect();
    // The label rectangle for the given icon rectangle; empty without a label.
    virtual CGUIRect CalculateLabelRect(const CGUIRect& kIconRect) const;

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

    // Invalidates when the layout changes.
    void SetCheckBoxLayout(const CheckBoxLayout_t& eLayout);
    CheckBoxLayout_t GetCheckBoxLayout() const { return m_eCheckBoxLayout; }
    // Relative to the control; no invalidation.
    void SetIconRect(const CGUIRect& kRect) { m_kIconRelRect = kRect; }
    const CGUIRect& GetIconRect() const { return m_kIconRelRect; }

    static const Qe_Char* const XMLTAG_GUIBASECHECKBOX;

protected:
    void Init(Qe_Bool bSelected);
    void CopyAttributes(const CGUIBaseCheckBox& kSource);
    // Places the label into the label rectangle of the stored icon rectangle and prints it.
    void DrawLabel();

    CheckBoxLayout_t m_eCheckBoxLayout;
    CGUIRect m_kIconRelRect;
    Qe_Bool m_bIsSelected;
    CGUISubject m_kSelectionSubject;
};

#endif // GUIBASECHECKBOX_H
