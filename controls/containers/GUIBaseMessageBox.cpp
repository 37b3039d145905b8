/*
 * Builds a message box out of child controls and handles its clicks, dragging and streaming. Init
 * creates the parts. A modal box with a parent first moves to the parent's origin and takes its
 * size, adds a shade rectangle over all of it and puts the parts into an inner container at the
 * requested rectangle; otherwise the box itself is the container. Every accessor reaches into the
 * text field's label or the button's label and does nothing when that part is missing.
 * DoButtonDown records where the pointer grabbed the dragged part, and DoDrag needs that offset to
 * move the part while keeping it inside the parent.
 */
#include "controls/containers/GUIBaseMessageBox.h"

#include "controls/buttons/GUIBaseButton.h"
#include "controls/text/GUIBaseTextField.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/text/GUIText.h"

namespace
{

const Qe_Int ciBaseMessageBoxClassID = -7; // GUI_BASEMESSAGEBOX
const Qe_UInt cuiBaseMessageBoxClassVersion = 2;
const Qe_UInt cuiBaseMessageBoxMinClassVersion = 2;

const Qe_UInt cuiShadeColor = 0x66222222;
const Qe_UInt cuiBackgroundColor = 0xFFFFFFFF;
const Qe_UInt cuiTextColor = 0xFF000000;
// With the 40 of bottom space, a box 200 high puts the button's top at 160 and its bottom at 190,
// and the text field is 160 high.
const Qe_Value cvButtonWidth = 100;
const Qe_Value cvButtonHeight = 30;
// The OK button's top stands this far above the bottom edge; the text field fills the rest.
const Qe_Value cvButtonBottomSpace = 40;

} // namespace

const Qe_Char* const CGUIBaseMessageBox::XMLTAG_GUIBASEMESSAGEBOX = "GUIBaseMessageBox";

// Focus is requested before any part exists; Init requests it again once the parts are there.
CGUIBaseMessageBox::CGUIBaseMessageBox()
{
    // Composites refuse the focus by default; the box must hold it while it stands.
    SetFocussable(true, false);
    RequestFocus();
    // Not modal, so these parts go straight into the box; a later ReadFromStream throws them away.
    Init(0, 0, 100, 100, false);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kMessage,
                                       const Qe_Bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Without a modal shade, vX and vY already placed the box itself and the parts sit at its
    // origin; with one, they become the inner container's position.
    Init(vX, vY, vWidth, vHeight, bModal);
    // Runs after Init because the label exists only once the text field has been created.
    SetText(kMessage);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const Qe_String& kMessage, const Qe_Bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bModal);
    SetText(kMessage);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight,
                                       const TextResource_t& eMessage, const Qe_Bool& bModal,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(vX, vY, vWidth, vHeight, bModal);
    SetText(eMessage);
}

CGUIBaseMessageBox::~CGUIBaseMessageBox() = default;

void CGUIBaseMessageBox::Init(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                              const Qe_Value& vHeight, const Qe_Bool& bModal)
{
    SetXMLTag(XMLTAG_GUIBASEMESSAGEBOX);
    // Composites refuse the focus by default; the box must hold it while it stands.
    SetFocussable(true, false);
    m_bModal = bModal;
    // The parts go into the box itself unless the modal branch below replaces this with an inner
    // container.
    m_pkContainer = this;

    CGUICompositeObject* pkParent = GetParent();
    // A modal box needs a parent to cover; without one it keeps the modal flag but gets no shade
    // and no inner container.
    if (bModal && pkParent != nullptr)
    {
        SetRelXPos(0);
        SetRelYPos(0);
        SetWidth(pkParent->GetWidth());
        SetHeight(pkParent->GetHeight());
        // No member keeps this shade; it is created before the container.
        new CGUIGeometryObject(this, 0, 0, GetWidth(), GetHeight(), cuiShadeColor, CGUIGeometryObject::PS_RECTANGLE,
                               0, true, NO_HANDLE);
        // The box now sits at the parent's origin, so this position is the same relative to the
        // box as to the parent.
        m_pkContainer = new CGUICompositeObject(this, vX, vY, vWidth, vHeight, NO_HANDLE);
    }

    // Sized to the container: the requested rectangle when modal, the box's own size otherwise.
    m_pkBackground = new CGUIGeometryObject(m_pkContainer, 0, 0, m_pkContainer->GetWidth(),
                                            m_pkContainer->GetHeight(), cuiBackgroundColor,
                                            CGUIGeometryObject::PS_RECTANGLE, 1, true, NO_HANDLE);
    // Centred horizontally: a width of 300 gives x = (300 - 100) * 0.5 = 100.
    m_pkOKButton = new CGUIBaseButton(m_pkContainer, (vWidth - cvButtonWidth) * 0.5f, vHeight - cvButtonBottomSpace,
                                      cvButtonWidth, cvButtonHeight, Qe_String("OK"), CGUICommandPtr(), NO_HANDLE);
    m_pkMessageBoxText = new CGUIBaseTextField(m_pkContainer, 0, 0, vWidth, vHeight - cvButtonBottomSpace,
                                               Qe_String(""), true, 0, NO_HANDLE);
    // The colour and alignment are applied only when the field has a label.
    CGUIText* pkLabel = m_pkMessageBoxText->GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetTextColor(cuiTextColor, cuiTextColor, cuiTextColor, cuiTextColor);
        pkLabel->SetAlignedVertical(CGUIText::V_CENTERED);
        pkLabel->SetAlignedHorizontal(CGUIText::H_CENTERED);
    }

    if (pkParent != nullptr)
    {
        // The box is raised above its siblings.
        pkParent->DrawOnTop(this);
    }
    RequestFocus();
}

// ---------------------------------------------------------------------------------------------------------
// Parts
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseMessageBox::SetBackgroundColor(const Qe_UInt& uiColor)
{
    if (m_pkBackground != nullptr)
    {
        m_pkBackground->SetColor(uiColor);
        // The setter does not redraw the background, so its area is marked for repainting.
        m_pkBackground->InvalidateArea();
    }
}

Qe_UInt CGUIBaseMessageBox::GetBackgroundColor() const
{
    return m_pkBackground != nullptr ? m_pkBackground->GetColor() : 0;
}

void CGUIBaseMessageBox::SetTextColor(const Qe_UInt& uiColor)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetLabel() != nullptr)
    {
        m_pkMessageBoxText->GetLabel()->SetTextColor(uiColor, uiColor, uiColor, uiColor);
        m_pkMessageBoxText->InvalidateArea();
    }
}

Qe_UInt CGUIBaseMessageBox::GetTextColor() const
{
    if (m_pkMessageBoxText == nullptr || m_pkMessageBoxText->GetLabel() == nullptr)
    {
        return 0;
    }
    // The cast selects the const overload of GetLabel.
    return static_cast<const CGUIBaseTextField*>(m_pkMessageBoxText)->GetLabel()->GetTextColorStandard();
}

void CGUIBaseMessageBox::SetTextFont(const FontResource_t& eFont)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetLabel() != nullptr)
    {
        m_pkMessageBoxText->GetLabel()->SetFont(eFont);
        m_pkMessageBoxText->InvalidateArea();
    }
}

FontResource_t CGUIBaseMessageBox::GetTextFont() const
{
    if (m_pkMessageBoxText == nullptr || m_pkMessageBoxText->GetLabel() == nullptr)
    {
        return static_cast<FontResource_t>(0);
    }
    return static_cast<const CGUIBaseTextField*>(m_pkMessageBoxText)->GetLabel()->GetFont();
}

void CGUIBaseMessageBox::SetText(const Qe_String& kText)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetLabel() != nullptr)
    {
        m_pkMessageBoxText->GetLabel()->SetTextString(kText);
    }
}

void CGUIBaseMessageBox::SetText(const TextResource_t& eTextID)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetLabel() != nullptr)
    {
        m_pkMessageBoxText->GetLabel()->SetTextID(eTextID);
    }
}

Qe_String CGUIBaseMessageBox::GetText() const
{
    if (m_pkMessageBoxText == nullptr || m_pkMessageBoxText->GetLabel() == nullptr)
    {
        return Qe_String("");
    }
    const Qe_String* pkText = static_cast<const CGUIBaseTextField*>(m_pkMessageBoxText)->GetLabel()->GetText();
    // A label that has no string gives the empty string.
    return pkText != nullptr ? *pkText : Qe_String("");
}

void CGUIBaseMessageBox::SetButtonFont(const FontResource_t& eFont)
{
    if (m_pkOKButton != nullptr && m_pkOKButton->GetLabel() != nullptr)
    {
        m_pkOKButton->GetLabel()->SetFont(eFont);
        m_pkOKButton->InvalidateArea();
    }
}

FontResource_t CGUIBaseMessageBox::GetButtonFont() const
{
    if (m_pkOKButton == nullptr || m_pkOKButton->GetLabel() == nullptr)
    {
        return static_cast<FontResource_t>(0);
    }
    return m_pkOKButton->GetLabel()->GetFont();
}

// ---------------------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIBaseMessageBox::DoClick(const Qe_Value&, const Qe_Value&)
{
    // Only a click whose pressed object is the OK button closes the box; clicks on the shade, text
    // or background are still consumed.
    if (m_pkOKButton != nullptr &&
        CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() == m_pkOKButton)
    {
        // The event handler forgets the box and its parts as they go, so the rest of this delivery
        // and the release that follows touch nothing deleted. Nothing of this object may be used after.
        delete this;
    }
    // Returns a constant and touches no member, so it is still valid after delete this.
    return true;
}

CGUIObject* CGUIBaseMessageBox::DraggedPart()
{
    // When modal, a drag moves the inner container and the shade stays over the parent; otherwise
    // the whole box moves.
    return (m_bModal && m_pkContainer != nullptr) ? static_cast<CGUIObject*>(m_pkContainer) : this;
}

Qe_Bool CGUIBaseMessageBox::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    CGUIObject* pkDragged = DraggedPart();
    // Grab offset from the part's corner: a part at absolute x 50 grabbed at 70 keeps an offset of
    // 20.
    m_vDragPosX = vAbsX - pkDragged->GetAbsXPos();
    m_vDragPosY = vAbsY - pkDragged->GetAbsYPos();
    return true;
}

Qe_Bool CGUIBaseMessageBox::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    CGUICompositeObject* pkParent = GetParent();
    CGUIObject* pkDragged = DraggedPart();
    if (pkParent == nullptr || pkDragged == nullptr)
    {
        return false;
    }
    // The part's new position relative to the parent. With the parent at absolute x 100, the
    // pointer at 170 and an offset of 20, x becomes 50. This also holds for the inner container
    // because the modal box lies on the parent's origin.
    Qe_Value vX = vAbsX - pkParent->GetAbsXPos() - m_vDragPosX;
    Qe_Value vY = vAbsY - pkParent->GetAbsYPos() - m_vDragPosY;
    if (vX < 0)
    {
        vX = 0;
    }
    if (vY < 0)
    {
        vY = 0;
    }
    // Right edge clamp: in a parent 400 wide, a part 150 wide at x 300 goes back to 250. A part
    // wider than its parent ends with a negative x.
    if (pkDragged->GetWidth() + vX >= pkParent->GetWidth())
    {
        vX = pkParent->GetWidth() - pkDragged->GetWidth();
    }
    if (pkDragged->GetHeight() + vY >= pkParent->GetHeight())
    {
        vY = pkParent->GetHeight() - pkDragged->GetHeight();
    }
    // The old area is invalidated before the move and the new one after it, so both places are
    // repainted; nothing happens when the position is unchanged.
    if (vX != pkDragged->GetRelXPos() || vY != pkDragged->GetRelYPos())
    {
        pkDragged->InvalidateArea();
        pkDragged->SetRelXPos(vX);
        pkDragged->SetRelYPos(vY);
        pkDragged->InvalidateArea();
    }
    return true;
}

Qe_Bool CGUIBaseMessageBox::ClaimFocus()
{
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseMessageBox::ReadFromStream()
{
    ReadStreamingHeader(cuiBaseMessageBoxClassVersion, cuiBaseMessageBoxMinClassVersion);
    // The composite group deletes the constructed parts before it reads the streamed children.
    m_pkBackground = nullptr;
    m_pkMessageBoxText = nullptr;
    m_pkOKButton = nullptr;
    m_pkContainer = this;
    CGUICompositeObject::ReadFromStream();
    // A first child that is not a button leaves the box without an OK button.
    m_pkOKButton = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIBaseButton*>(GetChild(0)) : nullptr;
}

void CGUIBaseMessageBox::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseMessageBoxClassID,
                         cuiBaseMessageBoxClassVersion);
    // The composite part is written without its own class ID, between this class's header and
    // footer.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
