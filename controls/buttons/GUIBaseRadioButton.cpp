/*
 * Makes a check box behave and look like a radio button of a group. Each constructor builds the
 * check box without a parent, then Init hands the button to the given group, if any, through the
 * group's AddObject. A click skips the check box's toggle, so selection is left to the group, and
 * Select goes through the group only when the group is also the parent. Copying drops the group
 * and passes the selection through SetSelected. Drawing stacks three discs on the icon rectangle
 * from the check box's layout. Streaming wraps the check box's data in this class's own header and
 * footer.
 */
#include "controls/buttons/GUIBaseRadioButton.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "core/GfxWrap.h"

namespace
{

const Qe_Int ciBaseRadioButtonClassID = -15; // GUI_BASERADIOBUTTON
const Qe_UInt cuiBaseRadioButtonClassVersion = 1;
const Qe_UInt cuiBaseRadioButtonMinClassVersion = 0;

// Moves every edge inwards by vBy, so the result is 2 * vBy narrower and shorter: (0, 0, 20, 20)
// shrunk by 2 gives (2, 2, 18, 18).
CGUIRect Shrunk(const CGUIRect& kRect, Qe_Value vBy)
{
    return CGUIRect(kRect.GetX1() + vBy, kRect.GetY1() + vBy, kRect.GetX2() - vBy, kRect.GetY2() - vBy);
}

} // namespace

const Qe_Char* const CGUIBaseRadioButton::XMLTAG_GUIBASERADIOBUTTON = "GUIBaseRadioButton";

CGUIBaseRadioButton::CGUIBaseRadioButton() : m_pkRbGroup(nullptr)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const Qe_Value& vX, const Qe_Value& vY,
                                         const Qe_Value& vWidth, const Qe_Value& vHeight, Qe_Bool bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, vX, vY, vWidth, vHeight, bSelected, eID), m_pkRbGroup(pkGroup)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, Qe_Bool bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, kRect, bSelected, eID), m_pkRbGroup(pkGroup)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(const CGUIBaseRadioButton& kOther) : CGUIBaseCheckBox(), m_pkRbGroup(nullptr)
{
    // Set here because operator= does not run Init.
    SetXMLTag(XMLTAG_GUIBASERADIOBUTTON);
    *this = kOther;
}

CGUIBaseRadioButton& CGUIBaseRadioButton::operator=(const CGUIBaseRadioButton& kOther)
{
    if (this != &kOther)
    {
        // Calls CGUIObject's assignment directly, passing over the check box's, so the source's
        // layout and icon rectangle are not taken.
        CGUIObject::operator=(kOther);
        // A copy never shares the source's group.
        m_pkRbGroup = nullptr;
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseRadioButton::~CGUIBaseRadioButton() = default;

void CGUIBaseRadioButton::Init()
{
    if (m_pkRbGroup != nullptr)
    {
        m_pkRbGroup->AddObject(this);
    }
    SetXMLTag(XMLTAG_GUIBASERADIOBUTTON);
}

void CGUIBaseRadioButton::CopyAttributes(const CGUIBaseRadioButton& kSource)
{
    // Goes through SetSelected, so a change invalidates the button and notifies the observers and
    // the data pool.
    SetSelected(kSource.IsSelected());
}

void CGUIBaseRadioButton::Select()
{
    // A button whose group is set but whose parent is some other object is left unchanged.
    if (m_pkRbGroup != nullptr && static_cast<CGUIObject*>(m_pkRbGroup) == GetParent())
    {
        m_pkRbGroup->SetSelectedRadioButton(this);
    }
}

Qe_Bool CGUIBaseRadioButton::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Calls the plain button's click, not the check box's, so the flag is not toggled and false
    // lets the click reach the group.
    return CGUIBaseButton::DoClick(vAbsX, vAbsY);
}

Qe_Bool CGUIBaseRadioButton::DoDraw()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
    const CGUIProperties& rkProperties = rkRegistry.GetProperties();

    // CalculateIconRect also stores the rectangle, relative to the control; the copy is then moved
    // to screen coordinates.
    CGUIRect kIcon = CalculateIconRect();
    kIcon.Move(GetAbsXPos(), GetAbsYPos());

    // Pressed wins over highlighted or focussed; otherwise the default colour is used.
    GlobalProperty_t eDisc = GUI_PROP_DEFAULT_COLOR;
    if (IsPressed())
    {
        eDisc = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eDisc = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eDisc));
    rkGfx.Ellipse(kIcon, true);
    // For a 20-pixel icon this leaves a 2-pixel ring around a 16-pixel dark disc, and the
    // selection dot is 10 pixels wide.
    rkGfx.SetForegroundColor(23, 23, 23, 255);
    rkGfx.Ellipse(Shrunk(kIcon, 2.0f), true);
    if (IsSelected())
    {
        rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Ellipse(Shrunk(kIcon, 5.0f), true);
    }
    DrawLabel();
    return true;
}

void CGUIBaseRadioButton::ReadFromStream()
{
    ReadStreamingHeader(cuiBaseRadioButtonClassVersion, cuiBaseRadioButtonMinClassVersion);
    CGUIBaseCheckBox::ReadFromStream();
}

void CGUIBaseRadioButton::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseRadioButtonClassID,
                         cuiBaseRadioButtonClassVersion);
    // False, so the check box writes no class ID of its own inside this class's header.
    CGUIBaseCheckBox::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
