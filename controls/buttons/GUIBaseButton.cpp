/*
 * Builds the capsule button. The constructors create a centred label through Init, copies go
 * through CopyAttributes, and the destructor deletes the label through DeInit. The label setters
 * and the resize overrides keep the owned CGUIText in step with the button, and they invalidate
 * the button when what it shows changes. DoDraw picks a state colour, draws one or two capsules
 * with DrawCapsule and then prints the label, restoring the clip it saved. ReadFromStream replaces
 * the command and the label in the order that the stream's class version dictates, and
 * WriteToStream always writes the version 2 order.
 */
#include "controls/buttons/GUIBaseButton.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "streaming/GUIProperties.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

namespace
{

// WriteToStream writes these as the class ID and version. ReadFromStream passes the two versions
// to the streaming header and branches on the version it returns, so a new field needs a new
// version and a new read branch.
const Qe_Int ciBaseButtonClassID = -19; // GUI_BASEBUTTON
const Qe_UInt cuiBaseButtonClassVersion = 2;
const Qe_UInt cuiBaseButtonMinClassVersion = 0;

// Logs through the component manager's trace with an "ERROR: " prefix, the class name and the
// given line turned into a string; callers pass __LINE__.
void LogError(const Qe_Char* pcMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", pcMessage, "GUIBaseButton", Qe_String(iLine));
}

// Init and SetLabel both ask this, but they react differently to a false answer: Init creates no
// label, while SetLabel logs and goes on.
Qe_Bool IsKnownTextID(const TextResource_t& eTextID)
{
    return CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID);
}

} // namespace

const Qe_Char* const CGUIBaseButton::XMLTAG_GUIBASEBUTTON = "GUIBaseButton";

CGUIBaseButton::CGUIBaseButton() : m_pkLabel(nullptr)
{
    // The default constructor creates no label, so only the XML tag is set; the other constructors
    // get the tag through Init.
    SetXMLTag(XMLTAG_GUIBASEBUTTON);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kLabel,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    // m_pkLabel is already null from the initialiser list, so the delete inside Init does nothing
    // here.
    Init(kLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& kLabel,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    Init(kLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                               const Qe_Value& vWidth, const Qe_Value& vHeight, const TextResource_t& eLabel,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    Init(eLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabel,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    Init(eLabel);
}

CGUIBaseButton::CGUIBaseButton(const CGUIBaseButton& kOther) : CGUIObject(kOther), m_pkLabel(nullptr)
{
    // CGUIObject's copy constructor has already copied the object part. CopyAttributes then gives
    // this button its own copy of the source's label and leaves the command empty.
    CopyAttributes(kOther);
}

CGUIBaseButton& CGUIBaseButton::operator=(const CGUIBaseButton& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        // An existing label is assigned over rather than replaced, so its pointer stays the same.
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseButton::~CGUIBaseButton()
{
    DeInit();
    m_pkCommandObject = CGUICommandPtr();
}

// ---------------------------------------------------------------------------------------------------------
// Label
// ---------------------------------------------------------------------------------------------------------

CGUIText* CGUIBaseButton::NewLabel(const Qe_String& kLabel)
{
    return new CGUIText(this, kLabel, 0.0f, 0.0f, true);
}

CGUIText* CGUIBaseButton::NewLabel(const TextResource_t& eLabel)
{
    return new CGUIText(this, eLabel, 0.0f, 0.0f, true);
}

void CGUIBaseButton::Init(const Qe_String& kLabel)
{
    // Deleting first means Init never leaks a label it replaces. An empty string leaves the button
    // with no label at all.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    if (!kLabel.IsEmpty())
    {
        m_pkLabel = NewLabel(kLabel);
        m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    SetXMLTag(XMLTAG_GUIBASEBUTTON);
}

void CGUIBaseButton::Init(const TextResource_t& eLabel)
{
    if (!IsKnownTextID(eLabel))
    {
        // Nothing is created or deleted on this path, so any label the button already had stays.
        LogError("CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n", __LINE__);
    }
    else if (eLabel != DUMMY_TEXT)
    {
        // Unlike the string overload, DUMMY_TEXT keeps an existing label instead of deleting it.
        delete m_pkLabel;
        m_pkLabel = NewLabel(eLabel);
        m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    SetXMLTag(XMLTAG_GUIBASEBUTTON);
}

void CGUIBaseButton::DeInit()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIBaseButton::CopyAttributes(const CGUIBaseButton& kSource)
{
    // A copy never shares the source's command, whichever branch runs below.
    m_pkCommandObject = CGUICommandPtr();
    if (kSource.m_pkLabel == nullptr)
    {
        delete m_pkLabel;
        m_pkLabel = nullptr;
        return;
    }
    // An existing label is assigned in place. Otherwise the source's label is cloned; a null clone
    // is logged and thrown as a CGUIException.
    if (m_pkLabel != nullptr)
    {
        *m_pkLabel = *kSource.m_pkLabel;
    }
    else
    {
        m_pkLabel = kSource.m_pkLabel->Clone();
        if (m_pkLabel == nullptr)
        {
            LogError("CGUIBaseButton::CopyAttributes: Allocation error.\n", __LINE__);
            throw CGUIException();
        }
    }
    // On either path the label's containing object must become this button and not the source.
    m_pkLabel->SetContainingObject(this);
}

void CGUIBaseButton::SetLabel(const Qe_String& kLabel)
{
    if (m_pkLabel == nullptr)
    {
        // Creating a label always changes what is shown, so the area is invalidated without
        // comparing.
        m_pkLabel = NewLabel(kLabel);
        InvalidateArea();
        return;
    }
    const Qe_String* pkCurrent = m_pkLabel->GetText();
    // The comparison runs before SetTextString, because afterwards the text would always match. A
    // label without text counts as changed. Example: setting "OK" over "OK" leaves the area valid,
    // while "Cancel" over "OK" invalidates it.
    const Qe_Bool bChanged = pkCurrent == nullptr || !(*pkCurrent == kLabel);
    m_pkLabel->SetTextString(kLabel);
    if (bChanged)
    {
        InvalidateArea();
    }
}

void CGUIBaseButton::SetLabel(const TextResource_t& eLabel)
{
    if (!IsKnownTextID(eLabel))
    {
        LogError("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n", __LINE__);
    }
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = NewLabel(eLabel);
        InvalidateArea();
        return;
    }
    // This is read before SetTextID for the same reason as in the string overload: the comparison
    // must see the old ID.
    const Qe_Bool bChanged = m_pkLabel->GetTextID() != eLabel;
    m_pkLabel->SetTextID(eLabel);
    if (bChanged)
    {
        InvalidateArea();
    }
}

void CGUIBaseButton::SetText(CGUIText* pkText)
{
    if (m_pkLabel != nullptr)
    {
        // The old label invalidates its own area before it is deleted, so the region it covered
        // gets redrawn. The new label does the same once its containing object is this button.
        m_pkLabel->InvalidateArea();
        delete m_pkLabel;
    }
    m_pkLabel = pkText;
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetContainingObject(this);
        m_pkLabel->InvalidateArea();
    }
}

Qe_Bool CGUIBaseButton::SetValue(const CGUIValue& kValue)
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    // Observers are notified whether or not a label exists to show the value's string.
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

void CGUIBaseButton::SetWidth(const Qe_Value& vWidth)
{
    // The delta uses GetWidth after the base call, not vWidth, so the label follows whatever width
    // the object actually took. Example: width 100 to 120 turns a text width of 90 into 110.
    const Qe_Value vOldWidth = GetWidth();
    CGUIObject::SetWidth(vWidth);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextWidth(m_pkLabel->GetTextWidth() + (GetWidth() - vOldWidth));
    }
}

void CGUIBaseButton::SetHeight(const Qe_Value& vHeight)
{
    const Qe_Value vOldHeight = GetHeight();
    CGUIObject::SetHeight(vHeight);
    if (m_pkLabel != nullptr)
    {
        // This mirrors SetWidth vertically. Example: height 30 to 24 turns a text height of 30
        // into 24.
        m_pkLabel->SetTextHeight(m_pkLabel->GetTextHeight() + (GetHeight() - vOldHeight));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIBaseButton::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_pkCommandObject)
    {
        // The shared command goes to the handler; without one nothing is queued, and the return
        // value is false either way.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommandObject);
    }
    return false;
}

Qe_Bool CGUIBaseButton::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    // DoDraw reads the pressed state afresh each time, so both edges of a press only need a
    // redraw.
    InvalidateArea();
    return false;
}

Qe_Bool CGUIBaseButton::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    InvalidateArea();
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseButton::DrawCapsule(Qe_Value vInset, const CGUIRect& kSavedClip)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // In absolute coordinates the body runs between the two half-circle centres. Example: left 10,
    // width 100 and height 30 give a half-height of 15 and a body from 25 to 95. The left ellipse
    // spans 10..40 and is clipped to 10..25; the right one spans 80..110 and is clipped to
    // 95..109.
    const Qe_Value vL = GetAbsXPos();
    const Qe_Value vT = GetAbsYPos();
    const Qe_Value vR = GetAbsXPosREdge();
    const Qe_Value vB = GetAbsYPosBEdge();
    const Qe_Value vH = GetHeight();
    const Qe_Value vH2 = GetHalfHeight();

    rkGfx.FilledRect(CGUIRect(vL + vH2, vT + vInset, vR - vH2, vB - vInset));

    // The ends are clipped to their halves; the clip also stays within what the object may paint
    // (its own clip rectangle, which holds its ancestors' bounds), not only within the damage.
    CGUIRect kLeftClip(vL + vInset, vT + vInset, vL + vH2, vB - vInset);
    kLeftClip.InterSect(kSavedClip);
    rkGfx.SetCliprect(kLeftClip);
    rkGfx.Ellipse(CGUIRect(vL + vInset, vT + vInset, vL + vH - vInset, vB - vInset), true);

    // With no inset the right clip stops one pixel short of the right edge; with an inset it stops
    // at the inset.
    CGUIRect kRightClip(vR - vH2, vT + vInset, vR - (vInset > 0.0f ? vInset : 1.0f), vB - vInset);
    kRightClip.InterSect(kSavedClip);
    rkGfx.SetCliprect(kRightClip);
    rkGfx.Ellipse(CGUIRect(vR - vH + vInset, vT + vInset, vR - vInset, vB - vInset), true);

    // Restores the saved clip, so the inner capsule and the label are not confined to the right
    // end.
    rkGfx.SetCliprect(kSavedClip);
}

Qe_Bool CGUIBaseButton::DoDraw()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
    const CGUIProperties& rkProperties = rkRegistry.GetProperties();

    // Pressed takes precedence over highlighted and focussed; otherwise the default colour is
    // used.
    const Qe_Bool bPressed = IsPressed();
    GlobalProperty_t eBody = GUI_PROP_DEFAULT_COLOR;
    if (bPressed)
    {
        eBody = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eBody = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    }

    CGUIRect kSavedClip;
    // The clip is saved before any capsule changes it. It is passed on so each capsule can
    // intersect its end clips with it and restore it afterwards.
    rkGfx.GetCliprect(kSavedClip);

    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eBody));
    DrawCapsule(0.0f, kSavedClip);
    if (bPressed)
    {
        rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        // A second capsule inset by 2 pixels leaves a 2-pixel rim in the pressed colour.
        DrawCapsule(2.0f, kSavedClip);
    }

    if (m_pkLabel != nullptr)
    {
        // The label is drawn last so the text sits over the capsule.
        m_pkLabel->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIBaseButton::ReadFromStream()
{
    // The current label is deleted first, because the loaded one overwrites the pointer below.
    DeInit();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiBaseButtonClassVersion, cuiBaseButtonMinClassVersion);
    // Versions below 2 stored the command and label before the object data, and version 2 stores
    // them after it. WriteToStream writes the version 2 order, so these two must change together.
    if (uiVersion < 2)
    {
        m_pkCommandObject = rkFactories.LoadCommandFromStream();
        m_pkLabel = rkFactories.LoadTextFromStream();
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        m_pkCommandObject = rkFactories.LoadCommandFromStream();
        m_pkLabel = rkFactories.LoadTextFromStream();
    }
    if (m_pkLabel != nullptr)
    {
        // A loaded label is tied to this button as CopyAttributes does it. A stream without text
        // leaves the button unlabelled.
        m_pkLabel->SetContainingObject(this);
    }
}

void CGUIBaseButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseButtonClassID, cuiBaseButtonClassVersion);
    // False, so the object part writes no class ID of its own inside this record.
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    WriteStreamingFooter(bWriteClassID);
}
