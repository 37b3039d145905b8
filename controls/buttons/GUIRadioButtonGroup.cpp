/*
 * Keeps at most one radio button selected in a composite, without storing the selection: the
 * selected button is found by scanning the children for the first whose IsSelected is true.
 * AddObject sets each button's group before the composite takes it. A click resolves the pressed
 * object in DoClick and passes it to SetSelectedRadioButton. That method deselects the old button,
 * selects the new one, notifies the selection subject and publishes the index. SetValue goes the
 * other way, from a published integer to a child.
 */
#include "controls/buttons/GUIRadioButtonGroup.h"

#include "controls/buttons/GUIBaseRadioButton.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "core/GUIValue.h"
#include "core/utils/GUITrace.h"

namespace
{

// The header written carries this ID and version; reading accepts versions from the minimum 0 up
// to 1.
const Qe_Int ciRadioButtonGroupClassID = -24; // GUI_RADIOBUTTONGROUP
const Qe_UInt cuiRadioButtonGroupClassVersion = 1;
const Qe_UInt cuiRadioButtonGroupMinClassVersion = 0;

} // namespace

const Qe_Char* const CGUIRadioButtonGroup::XMLTAG_GUIRADIOBUTTONGROUP = "GUIRadioButtonGroup";

CGUIRadioButtonGroup::CGUIRadioButtonGroup()
{
    SetXMLTag(XMLTAG_GUIRADIOBUTTONGROUP);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                           const Qe_Value& vWidth, const Qe_Value& vHeight,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    SetXMLTag(XMLTAG_GUIRADIOBUTTONGROUP);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    SetXMLTag(XMLTAG_GUIRADIOBUTTONGROUP);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kOther) : CGUICompositeObject(kOther)
{
    SetXMLTag(XMLTAG_GUIRADIOBUTTONGROUP);
}

CGUIRadioButtonGroup& CGUIRadioButtonGroup::operator=(const CGUIRadioButtonGroup& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
    }
    return *this;
}

CGUIRadioButtonGroup::~CGUIRadioButtonGroup() = default;

Qe_Bool CGUIRadioButtonGroup::AddObject(CGUIBaseRadioButton* pkButton)
{
    if (pkButton == nullptr)
    {
        return false;
    }
    pkButton->SetRadioButtonGroup(this);
    // A newly added selected button wins: the button already selected is cleared first. The button
    // itself is compared by pointer, so adding it again does not clear it.
    if (pkButton->IsSelected())
    {
        CGUIBaseRadioButton* pkSelected = GetSelectedRadioButton();
        if (pkSelected != nullptr && pkSelected != pkButton)
        {
            pkSelected->SetSelected(false);
        }
    }
    return CGUICompositeObject::AddObject(pkButton);
}

Qe_Bool CGUIRadioButtonGroup::AddObject(CGUIObject* pkObject)
{
    // Anything that is not a radio button, including null (dynamic_cast gives null for it), is
    // logged and refused by an exception before anything is changed.
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkObject);
    if (pkButton == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "DEBUG: ",
            "CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and derived classes) to a "
            "CGUIRadioButtonGroup. AddObject was canceled.\n",
            "", "");
        throw CGUIIllegalChildException();
    }
    // This path compares no selection states; GetSelectedRadioButton then reports whichever
    // selected child comes first in order.
    pkButton->SetRadioButtonGroup(this);
    return CGUICompositeObject::AddObject(pkButton);
}

CGUIBaseRadioButton* CGUIRadioButtonGroup::GetSelectedRadioButton() const
{
    // Non-radio children are skipped. The result is null for an empty group or one with nothing
    // selected.
    for (Qe_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(i));
        if (pkButton != nullptr && pkButton->IsSelected())
        {
            return pkButton;
        }
    }
    return nullptr;
}

void CGUIRadioButtonGroup::SetSelectedRadioButton(CGUIBaseRadioButton* pkButton)
{
    // uiIndex counts only the radio-button children before the target, so it is the button's
    // position among radio buttons; children A, B, C with C as target give 2.
    Qe_UInt uiIndex = 0;
    Qe_Bool bFound = false;
    for (Qe_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = GetChild(i);
        if (pkChild == pkButton)
        {
            bFound = true;
            break;
        }
        if (dynamic_cast<CGUIBaseRadioButton*>(pkChild) != nullptr)
        {
            ++uiIndex;
        }
    }
    // A null pointer, or a button that is not a direct child of this group, is ignored without any
    // notification.
    if (!bFound || pkButton == nullptr)
    {
        return;
    }
    CGUIBaseRadioButton* pkSelected = GetSelectedRadioButton();
    // Selecting the current button again is a no-op that no observer hears of.
    if (pkSelected == pkButton)
    {
        return;
    }
    if (pkSelected != nullptr)
    {
        pkSelected->SetSelected(false);
    }
    pkButton->SetSelected(true);
    m_kSelectionSubject.NotifyObservers(static_cast<const CGUIObject*>(this));
    NotifyValueObservers(CGUIValue(uiIndex), 0, 0);
}

Qe_Bool CGUIRadioButtonGroup::SetValue(const CGUIValue& kValue)
{
    Qe_Bool bResult = false;
    // The integer is used as a direct child index. Negative values, and values at or past the
    // child count, select nothing and give false.
    const Qe_Int iIndex = kValue.ToInt();
    if (iIndex >= 0 && static_cast<Qe_UInt>(iIndex) < GetNumberOfChildren())
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(static_cast<Qe_UInt>(iIndex)));
        if (pkButton != nullptr)
        {
            SetSelectedRadioButton(pkButton);
            bResult = true;
        }
    }
    // The value is published even when nothing was selected, and after any publication
    // SetSelectedRadioButton made.
    NotifyValueObservers(kValue, 0, 0);
    return bResult;
}

Qe_Bool CGUIRadioButtonGroup::DoClick(const Qe_Value&, const Qe_Value&)
{
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    if (pkPressed == this)
    {
        return true;
    }
    // Only a click that travelled up from one of the group's own radio buttons selects; any other
    // pressed object (none, another class, another container's child) is left to the containers above.
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkPressed);
    if (pkButton == nullptr || pkButton->GetParent() != this)
    {
        return false;
    }
    SetSelectedRadioButton(pkButton);
    return true;
}

void CGUIRadioButtonGroup::ReadFromStream()
{
    ReadStreamingHeader(cuiRadioButtonGroupClassVersion, cuiRadioButtonGroupMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    // Only the first selected button stays selected.
    Qe_Bool bSeen = false;
    // Streamed buttons bring their own selection flags. A scan in child order clears every
    // selected button after the first, and notifies no observer.
    for (Qe_UInt i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(i));
        if (pkButton != nullptr && pkButton->IsSelected())
        {
            if (bSeen)
            {
                pkButton->SetSelected(false);
            }
            bSeen = true;
        }
    }
}

void CGUIRadioButtonGroup::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciRadioButtonGroupClassID,
                         cuiRadioButtonGroupClassVersion);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
