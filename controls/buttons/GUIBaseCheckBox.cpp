/*
 * Builds the check box on top of the button. It keeps a selection flag, an icon layout and an icon
 * rectangle relative to the object, and it starts without a label or a command. A click toggles
 * the selection, notifying the selection subject and then the value observers, before the button
 * queues any command. DoDraw recomputes and stores the icon rectangle from the layout, draws the
 * box and, when selected, a check mark. DrawLabel then fits the label beside that stored icon.
 * Streams of version 1 and version 2 are read in their own orders, and later versions in the order
 * that WriteToStream uses.
 */
#include "controls/buttons/GUIBaseCheckBox.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

namespace
{

// ReadStreamingHeader receives the minimum of 1. The switch in ReadFromStream handles versions 1
// and 2 on their own and every later version in the written layout.
const Qe_Int ciBaseCheckBoxClassID = -10; // GUI_BASECHECKBOX
const Qe_UInt cuiBaseCheckBoxClassVersion = 4;
const Qe_UInt cuiBaseCheckBoxMinClassVersion = 1;
// Between the icon and the label.
const Qe_Value cvLabelGap = 5.0f;

} // namespace

const Qe_Char* const CGUIBaseCheckBox::XMLTAG_GUIBASECHECKBOX = "GUIBaseCheckBox";

CGUIBaseCheckBox::CGUIBaseCheckBox()
    : m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(0.0f, 0.0f, 0.0f, 0.0f), m_bIsSelected(false)
{
    // The button's default constructor set its own XML tag; Init replaces it with the check-box
    // tag.
    Init(false);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                   const Qe_Value& vWidth, const Qe_Value& vHeight, Qe_Bool bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, Qe_String(), CGUICommandPtr(), eID),
      m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(0.0f, 0.0f, 0.0f, 0.0f), m_bIsSelected(false)
{
    // The button was built with an empty label and no command, so it created no label; Init then
    // stores the selection.
    Init(bSelected);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, Qe_Bool bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, Qe_String(), CGUICommandPtr(), eID), m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE),
      m_kIconRelRect(0.0f, 0.0f, 0.0f, 0.0f), m_bIsSelected(false)
{
    Init(bSelected);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(const CGUIBaseCheckBox& kOther)
    : CGUIBaseButton(kOther), m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(0.0f, 0.0f, 0.0f, 0.0f),
      m_bIsSelected(false)
{
    // The button copy already took the label and left the command empty; this adds the layout,
    // icon rectangle and selection.
    CopyAttributes(kOther);
}

CGUIBaseCheckBox& CGUIBaseCheckBox::operator=(const CGUIBaseCheckBox& kOther)
{
    if (this != &kOther)
    {
        // Assigns the object part directly, then only the check-box fields through this class's
        // CopyAttributes.
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseCheckBox::~CGUIBaseCheckBox() = default;

void CGUIBaseCheckBox::Init(Qe_Bool bSelected)
{
    m_eCheckBoxLayout = ICON_LEFT_AUTOSCALE;
    delete m_pkLabel;
    m_pkLabel = nullptr;
    // The flag is stored without SetSelected, so construction neither invalidates nor notifies
    // anyone.
    m_bIsSelected = bSelected;
    SetXMLTag(XMLTAG_GUIBASECHECKBOX);
}

void CGUIBaseCheckBox::CopyAttributes(const CGUIBaseCheckBox& kSource)
{
    m_eCheckBoxLayout = kSource.m_eCheckBoxLayout;
    m_kIconRelRect = kSource.m_kIconRelRect;
    m_bIsSelected = kSource.m_bIsSelected;
}

// ---------------------------------------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseCheckBox::SetSelected(Qe_Bool bSelected)
{
    // Setting the current state again does nothing: there is no redraw and no notification.
    if (bSelected == m_bIsSelected)
    {
        return;
    }
    m_bIsSelected = bSelected;
    InvalidateArea();
    const CGUIValue kValue(bSelected);
    // The selection observers hear of the change first, with this check box as sender, then the
    // value observers.
    m_kSelectionSubject.NotifyObservers(kValue, this, 0, 0);
    NotifyValueObservers(kValue, 0, 0);
}

Qe_Bool CGUIBaseCheckBox::SetValue(const CGUIValue& kValue)
{
    // When the value's bool already matches, SetSelected notifies nobody and only the call below
    // does. When it differs, SetSelected notifies the value observers and so does this call.
    SetSelected(kValue.ToBool());
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

void CGUIBaseCheckBox::SetCheckBoxLayout(const CheckBoxLayout_t& eLayout)
{
    if (eLayout != m_eCheckBoxLayout)
    {
        m_eCheckBoxLayout = eLayout;
        InvalidateArea();
    }
}

Qe_Bool CGUIBaseCheckBox::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Toggles first, so the selection has already changed when the button hands over any command.
    SetSelected(!IsSelected());
    return CGUIBaseButton::DoClick(vAbsX, vAbsY);
}

// ---------------------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------------------

CGUIRect CGUIBaseCheckBox::CalculateIconRect()
{
    const Qe_Value vW = GetWidth();
    const Qe_Value vH = GetHeight();
    // Starts from the stored rectangle. The centred layouts keep its size and only move it; the
    // autoscale and fill layouts replace it.
    CGUIRect kRect = m_kIconRelRect;
    switch (m_eCheckBoxLayout)
    {
        case ICON_LEFT_AUTOSCALE:
        case ICON_RIGHT_AUTOSCALE:
            // A square of the smaller side.
            kRect.Assign(0.0f, 0.0f, vW, vH);
            // Example: 100 by 20 gives a 20 by 20 square at the origin, and so does 20 by 100.
            if (vW > vH)
            {
                kRect.SetX2(kRect.GetX1() + vH);
            }
            else
            {
                kRect.SetY2(kRect.GetY1() + vW);
            }
            break;
        case ICON_FILL_OBJECT:
            kRect.Assign(0.0f, 0.0f, vW, vH);
            break;
        default:
            break;
    }
    const Qe_Value vIconW = kRect.GetWidth();
    const Qe_Value vIconH = kRect.GetHeight();
    switch (m_eCheckBoxLayout)
    {
        case ICON_LEFT_CENTERED:
            // Vertically centred at the left edge. Example: a stored 16 by 16 icon in a 100 by 30
            // object lands at x 0..16, y 7..23.
            kRect.Assign(0.0f, vH * 0.5f - vIconH * 0.5f, vIconW, vH * 0.5f - vIconH * 0.5f + vIconH);
            break;
        case ICON_LEFT_AUTOSCALE:
            kRect.Assign(0.0f, kRect.GetY1(), vIconW, kRect.GetY1() + vIconH);
            break;
        case ICON_RIGHT_CENTERED:
            // Same centring at the right edge: the 16 by 16 icon in a 100-wide object spans x
            // 84..100.
            kRect.Assign(vW - vIconW, vH * 0.5f - vIconH * 0.5f, vW, vH * 0.5f - vIconH * 0.5f + vIconH);
            break;
        case ICON_RIGHT_AUTOSCALE:
            kRect.Assign(vW - vIconW, kRect.GetY1(), vW, kRect.GetY1() + vIconH);
            break;
        default:
            break;
    }
    // Stored back so that DrawLabel and the next call see the same rectangle; the centred layouts
    // rely on this to keep their size.
    m_kIconRelRect = kRect;
    return kRect;
}

CGUIRect CGUIBaseCheckBox::CalculateLabelRect(const CGUIRect& kIconRect) const
{
    if (m_pkLabel == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The label keeps its vertical position and height, and the layout sets only its horizontal
    // span. The fill layout and unknown layouts leave the label's box unchanged.
    const Qe_Value vX = m_pkLabel->GetRelXPos();
    const Qe_Value vY = m_pkLabel->GetRelYPos();
    CGUIRect kRect(vX, vY, vX + m_pkLabel->GetTextWidth(), vY + m_pkLabel->GetTextHeight());
    const Qe_Value vIconW = kIconRect.GetWidth();
    const Qe_Value vW = GetWidth();
    switch (m_eCheckBoxLayout)
    {
        case ICON_LEFT_AUTOSCALE:
        case ICON_LEFT_CENTERED:
            // With the icon on the left, the label starts 5 pixels after the icon and runs to the
            // right edge. Example: width 100 and icon width 20 give 25..100.
            kRect.SetX1(vIconW + cvLabelGap);
            kRect.SetX2(kRect.GetX1() + (vW - vIconW - cvLabelGap));
            break;
        case ICON_RIGHT_AUTOSCALE:
        case ICON_RIGHT_CENTERED:
            // With the icon on the right, the label runs from 0 to 5 pixels before the icon.
            // Example: width 100 and icon width 20 give 0..75.
            kRect.SetX1(0.0f);
            kRect.SetX2(vW - vIconW - cvLabelGap);
            break;
        default:
            break;
    }
    return kRect;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseCheckBox::DrawLabel()
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    // Reads the rectangle that CalculateIconRect stored during this DoDraw, so DrawLabel must run
    // after it.
    const CGUIRect kLabel = CalculateLabelRect(m_kIconRelRect);
    // Each setter is called only when its value differs, so an unchanged layout goes straight to
    // printing.
    if (m_pkLabel->GetRelXPos() != kLabel.GetX1())
    {
        m_pkLabel->SetRelXPos(kLabel.GetX1());
    }
    if (m_pkLabel->GetRelYPos() != kLabel.GetY1())
    {
        m_pkLabel->SetRelYPos(kLabel.GetY1());
    }
    if (m_pkLabel->GetTextWidth() != kLabel.GetWidth())
    {
        m_pkLabel->SetTextWidth(kLabel.GetWidth());
    }
    if (m_pkLabel->GetTextHeight() != kLabel.GetHeight())
    {
        m_pkLabel->SetTextHeight(kLabel.GetHeight());
    }
    m_pkLabel->PrintText();
}

Qe_Bool CGUIBaseCheckBox::DoDraw()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
    const CGUIProperties& rkProperties = rkRegistry.GetProperties();

    CGUIRect kIcon = CalculateIconRect();
    // The icon rectangle is relative to the object; moving it by the absolute position gives
    // drawing coordinates.
    kIcon.Move(GetAbsXPos(), GetAbsYPos());

    GlobalProperty_t eBox = GUI_PROP_DEFAULT_COLOR;
    // Same state colour choice as the button: pressed first, then highlighted or focussed.
    if (IsPressed())
    {
        eBox = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eBox = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eBox));
    rkGfx.FilledRect(kIcon);

    // The inner square; nothing is left of a box of 4 pixels or less.
    CGUIRect kInner(kIcon.GetX1() + 2.0f, kIcon.GetY1() + 2.0f, kIcon.GetX2() - 2.0f, kIcon.GetY2() - 2.0f);
    // Example: a 20-pixel box gives a 16-pixel inner square, while a 4-pixel box leaves zero width
    // and skips the fill.
    if (kInner.GetX2() > kInner.GetX1() && kInner.GetY2() > kInner.GetY1())
    {
        rkGfx.SetForegroundColor(55, 55, 55, 255);
        rkGfx.FilledRect(kInner);
    }

    if (IsSelected())
    {
        rkGfx.SetLineWidth(static_cast<Qe_Value>(rkProperties.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH)));
        const Qe_Value vX1 = kInner.GetX1() + 2.0f;
        const Qe_Value vY1 = kInner.GetY1() + 2.0f;
        const Qe_Value vX2 = kInner.GetX2() - 2.0f;
        const Qe_Value vY2 = kInner.GetY2() - 2.0f;
        // The mark starts at half height on the left, goes down to the bottom a quarter of the way
        // across, then up to the top right, 2 pixels inside the inner square. Example: an inner
        // square spanning 0..16 gives the points (2, 8), (5, 14) and (14, 2).
        const Qe_Value vStartY = vY1 + (vY2 - vY1) * 0.5f;
        const Qe_Value vMidX = vX1 + (vX2 - vX1) * 0.25f;
        // A shadow 2 pixels lower, then the mark itself.
        rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));
        rkGfx.Line(vX1, vStartY + 2.0f, vMidX, vY2 + 2.0f);
        rkGfx.Line(vMidX, vY2 + 2.0f, vX2, vY1 + 2.0f);
        rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Line(vX1, vStartY, vMidX, vY2);
        rkGfx.Line(vMidX, vY2, vX2, vY1);
    }

    DrawLabel();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseCheckBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiBaseCheckBoxClassVersion, cuiBaseCheckBoxMinClassVersion);
    switch (uiVersion)
    {
        // Version 1 has the selection before the object data. The label and command are cleared,
        // and only the CGUIObject part is read, with no button fields.
        case 1:
        {
            // The oldest form carries neither command nor label.
            const Qe_Bool bSelected = rkReader.ReadBool("Selected");
            DeInit();
            m_pkCommandObject = CGUICommandPtr();
            CGUIObject::ReadFromStream();
            m_bIsSelected = bSelected;
            break;
        }
        case 2:
        {
            // Version 2 has the check-box fields before the button data, with the icon rectangle
            // between IconRect comment tags. They are held in locals and stored after the button
            // part is read.
            const Qe_Bool bSelected = rkReader.ReadBool("Selected");
            const Qe_Int iLayout = rkReader.ReadInt("CheckBoxLayout");
            rkReader.DeleteCommentTag("IconRect");
            CGUIRect kIcon;
            kIcon.ReadFromStream();
            rkReader.DeleteCommentTag("/IconRect");
            CGUIBaseButton::ReadFromStream();
            m_bIsSelected = bSelected;
            m_eCheckBoxLayout = static_cast<CheckBoxLayout_t>(iLayout);
            m_kIconRelRect = kIcon;
            break;
        }
        default:
        {
            // Version 3 and later put the button data first, then the check-box fields; version 4
            // wraps those fields in the comment tags that WriteToStream writes.
            CGUIBaseButton::ReadFromStream();
            if (uiVersion >= 4)
            {
                rkReader.DeleteCommentTag(XMLTAG_GUIBASECHECKBOX);
            }
            m_bIsSelected = rkReader.ReadBool("Selected");
            m_eCheckBoxLayout = static_cast<CheckBoxLayout_t>(rkReader.ReadInt("CheckBoxLayout"));
            m_kIconRelRect.ReadFromStream();
            if (uiVersion >= 4)
            {
                rkReader.DeleteCommentTag("/GUIBaseCheckBox");
            }
            break;
        }
    }
}

void CGUIBaseCheckBox::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseCheckBoxClassID, cuiBaseCheckBoxClassVersion);
    // False, so the button part writes no class ID of its own. The fields after it must stay in
    // the order that the later-version read branch expects.
    CGUIBaseButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIBASECHECKBOX);
    rkWriter.WriteBool(m_bIsSelected, "Selected");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eCheckBoxLayout), "CheckBoxLayout");
    m_kIconRelRect.WriteToStream();
    rkWriter.WriteCommentTag("/GUIBaseCheckBox");
    WriteStreamingFooter(bWriteClassID);
}
