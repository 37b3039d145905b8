// A selectable button that belongs to a radio-button group, drawn without images as a disc. It does not
// toggle itself on a click: it queues its command like every button and lets the click travel on to
// its group, which selects it. SetSelected and SetValue act on this button alone (they bypass the
// group). The group is not owned and not streamed: a streamed button joins its group when the group
// adds it as a child.
#ifndef GUIBASERADIOBUTTON_H
#define GUIBASERADIOBUTTON_H

#include "controls/buttons/GUIBaseCheckBox.h"

class CGUIRadioButtonGroup;

class CGUIBaseRadioButton : public CGUIBaseCheckBox
{
public:
    // Used by the standard factory: no group.
    CGUIBaseRadioButton();
    // The button joins the group (a selected one deselects the group's previously selected button).
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const Qe_Value& vX, const Qe_Value& vY,
                        const Qe_Value& vWidth, const Qe_Value& vHeight, Qe_Bool bSelected = false,
                        const ObjectHandle_t& eID = NO_HANDLE);
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, Qe_Bool bSelected = false,
                        const ObjectHandle_t& eID = NO_HANDLE);
    // A copy belongs to no group and takes only the source's selection (with notification).
    CGUIBaseRadioButton(const CGUIBaseRadioButton& kOther);
    CGUIBaseRadioButton& operator=(const CGUIBaseRadioButton& kOther);
    ~CGUIBaseRadioButton() override;

    // Class ID -15, class version 1 (every version up to 1 is read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Queues the command and returns false; the group selects the button.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // A disc in the state colour around a dark disc, a dot in the highlight colour when selected, the label.
    Qe_Bool DoDraw() override;

    // Selects this button through its group when the group is its parent; otherwise nothing.
    void Select();

    CGUIRadioButtonGroup* GetRadioButtonGroup() const { return m_pkRbGroup; }
    // Used by the group that adopts the button.
    void SetRadioButtonGroup(CGUIRadioButtonGroup* pkGroup) { m_pkRbGroup = pkGroup; }

    static const Qe_Char* const XMLTAG_GUIBASERADIOBUTTON;

protected:
    void Init();
    void CopyAttributes(const CGUIBaseRadioButton& kSource);

    CGUIRadioButtonGroup* m_pkRbGroup;
};

#endif // GUIBASERADIOBUTTON_H
