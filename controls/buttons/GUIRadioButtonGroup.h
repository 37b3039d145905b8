// The container of radio buttons: a composite that accepts only radio buttons as children and keeps
// at most one of them selected. It selects the button that was clicked, notifies its selection
// observers and publishes the index of the selected button (in child order, counting only radio
// buttons) to the data pool; a data-pool value selects the button at that index.
//
// The selection is not stored: the selected button is the first child whose IsSelected is true.
#ifndef GUIRADIOBUTTONGROUP_H
#define GUIRADIOBUTTONGROUP_H

#include "core/GUICompositeObject.h"
#include "core/GUISubject.h"

class CGUIBaseRadioButton;
class CGUIObserver;

class CGUIRadioButtonGroup : public CGUICompositeObject
{
public:
    CGUIRadioButtonGroup();
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                         const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kOther);
    CGUIRadioButtonGroup& operator=(const CGUIRadioButtonGroup& kOther);
    ~CGUIRadioButtonGroup() override;

    // Class ID -24, class version 1 (every version up to 1 is read). After reading, only the first
    // selected button stays selected.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Selects the pressed radio button and takes the click (true). A click on the group itself is
    // taken without change; any other pressed object changes nothing and is not taken.
    Qe_Bool DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    // Selects the radio button at the value's integer index (true), or nothing (false); either way the
    // value is then published.
    Qe_Bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;

    // Adopts a radio button without deselecting anything. Anything else is logged and raises
    // CGUIIllegalChildException; it is not added.
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    // Adopts the button; a selected one deselects the current selection. Null gives false.
    virtual Qe_Bool AddObject(CGUIBaseRadioButton* pkButton);

    CGUIBaseRadioButton* GetSelectedRadioButton() const;
    // Deselects the current, selects the given child, notifies once and publishes its index; nothing
    // when it is already selected or not a child.
    void SetSelectedRadioButton(CGUIBaseRadioButton* pkButton);

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

    static const Qe_Char* const XMLTAG_GUIRADIOBUTTONGROUP;

private:
    CGUISubject m_kSelectionSubject;
};

#endif // GUIRADIOBUTTONGROUP_H
