/*
 * Implements a composite button that shows one of up to five child objects, chosen by its state.
 * The constructors store the command and either the five state IDs or NO_HANDLE in each, then hand
 * the label to Init, which builds the CGUIText the button owns. The mouse, focus and gray-out
 * handlers work out a new ButtonState_t and call SetButtonState, which looks each stored ID up
 * among the children and sets its visibility. Streaming writes and reads the composite part, the
 * command, the label and the five IDs in one fixed order, after DeInit has cleared the old
 * children and label.
 */
#include "controls/buttons/GUIPrimitiveButton.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"

namespace
{

// Goes into the header only when WriteToStream gets bWriteClassID true.
const Qe_Int ciPrimitiveButtonClassID = -50; // GUI_PRIMITIVE_BUTTON
// ReadStreamingHeader gets this as both the highest and the lowest version it accepts, so only
// version 1 streams are read.
const Qe_UInt cuiPrimitiveButtonClassVersion = 1;

} // namespace

const Qe_Char* const CGUIPrimitiveButton::XMLTAG_GUIPRIMITIVEBUTTON = "GUIPrimitiveButton";

// Init deletes m_pkLabel, so every constructor nulls it in the initialiser list before calling
// Init.
CGUIPrimitiveButton::CGUIPrimitiveButton()
    : CGUICompositeObject(), m_eButtonState(BUTTON_STATE_STANDARD), m_pkLabel(nullptr)
{
    // No state IDs are given, so all five become NO_HANDLE, and SetButtonState skips each of them.
    ClearHandles();
    Init(Qe_String(""));
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                         const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& kLabel,
                                         CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    ClearHandles();
    // The string Init does not apply the state, and with all five IDs at NO_HANDLE there is
    // nothing to show or hide yet.
    Init(kLabel);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const Qe_String& kLabel, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    ClearHandles();
    Init(kLabel);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                         const Qe_Value& vWidth, const Qe_Value& vHeight,
                                         const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    ClearHandles();
    // The text-ID Init also runs SetButtonState, which skips every slot here because ClearHandles
    // left all five at NO_HANDLE.
    Init(eLabel);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    ClearHandles();
    Init(eLabel);
}

// Takes the five state IDs directly in place of ClearHandles and starts with zero width and
// height.
CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                         const TextResource_t& eLabel, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                                         const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                                         const ObjectHandle_t& eFocused, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, 0.0f, 0.0f, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_eBtnStandard(eStandard), m_eBtnPressed(ePressed), m_eBtnHighlighted(eHighlighted),
      m_eBtnGrayedOut(eGrayedOut), m_eBtnFocused(eFocused), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    // Init applies BUTTON_STATE_STANDARD at once. For example, with standard 5 and pressed 7,
    // object 5 is shown and object 7 hidden if both are already children; objects added later keep
    // their own visibility until the next state change.
    Init(eLabel);
}

// m_eButtonState restarts at standard whatever state the source is in.
CGUIPrimitiveButton::CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther)
    : CGUICompositeObject(kOther), m_eButtonState(BUTTON_STATE_STANDARD), m_eBtnStandard(kOther.m_eBtnStandard),
      m_eBtnPressed(kOther.m_eBtnPressed), m_eBtnHighlighted(kOther.m_eBtnHighlighted),
      m_eBtnGrayedOut(kOther.m_eBtnGrayedOut), m_eBtnFocused(kOther.m_eBtnFocused), m_pkLabel(nullptr)
{
    // A source without a label, or whose label returns a null text, passes an empty string. A
    // label made from a text ID comes across as its current text.
    const Qe_String* pkText = kOther.m_pkLabel != nullptr ? kOther.m_pkLabel->GetText() : nullptr;
    Init(pkText != nullptr ? *pkText : Qe_String(""));
}

CGUIPrimitiveButton& CGUIPrimitiveButton::operator=(const CGUIPrimitiveButton& kOther)
{
    if (this != &kOther)
    {
        // Only the CGUIObject part is assigned, so this button keeps its own children.
        CGUIObject::operator=(kOther);
        m_eBtnStandard = kOther.m_eBtnStandard;
        m_eBtnPressed = kOther.m_eBtnPressed;
        m_eBtnHighlighted = kOther.m_eBtnHighlighted;
        m_eBtnGrayedOut = kOther.m_eBtnGrayedOut;
        m_eBtnFocused = kOther.m_eBtnFocused;
        // The old label is owned, so it is deleted before a deep copy of the source's label takes
        // its place.
        delete m_pkLabel;
        m_pkLabel = nullptr;
        if (kOther.m_pkLabel != nullptr)
        {
            m_pkLabel = new CGUIText(*kOther.m_pkLabel);
            // The copied label is pointed at this button as its containing object, as
            // ReadFromStream does for a loaded label.
            m_pkLabel->SetContainingObject(this);
        }
    }
    return *this;
}

CGUIPrimitiveButton::~CGUIPrimitiveButton()
{
    // Deletes the children and the label; the five IDs only name children and need no cleanup of
    // their own.
    DeInit();
}

void CGUIPrimitiveButton::ClearHandles()
{
    m_eBtnStandard = NO_HANDLE;
    m_eBtnPressed = NO_HANDLE;
    m_eBtnHighlighted = NO_HANDLE;
    m_eBtnGrayedOut = NO_HANDLE;
    m_eBtnFocused = NO_HANDLE;
}

void CGUIPrimitiveButton::Init(const Qe_String& kLabel)
{
    // Deleting first lets Init replace an existing label without leaking it.
    delete m_pkLabel;
    m_pkLabel = nullptr;
    if (!kLabel.IsEmpty())
    {
        m_pkLabel = new CGUIText(this, kLabel, 0.0f, 0.0f, true);
        m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    SetXMLTag(XMLTAG_GUIPRIMITIVEBUTTON);
}

void CGUIPrimitiveButton::Init(const TextResource_t& eLabel)
{
    // An unknown ID is only traced: no label is made, and any existing label stays.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eLabel))
    {
        // The message names the base button, whose label rules this button shares.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n", "GUIPrimitiveButton",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
    }
    else if (eLabel != DUMMY_TEXT)
    {
        // DUMMY_TEXT leaves the current label in place; any other valid ID replaces it here.
        delete m_pkLabel;
        m_pkLabel = new CGUIText(this, eLabel, 0.0f, 0.0f, true);
        m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    // Runs on every path, including a rejected ID, so the state objects always match
    // m_eButtonState after this Init.
    SetButtonState();
    SetXMLTag(XMLTAG_GUIPRIMITIVEBUTTON);
}

void CGUIPrimitiveButton::DeInit()
{
    RemoveAllChildren();
    delete m_pkLabel;
    // Leaves m_pkLabel null, so a later Init, assignment or stream read does not delete it a
    // second time.
    m_pkLabel = nullptr;
}

// Maps the state to one of the five IDs, then walks all five slots and makes each existing object
// visible only if its ID equals that one. A state whose slot is NO_HANDLE therefore hides every
// existing state object; for example, grayed out with m_eBtnGrayedOut unset leaves only the label.
void CGUIPrimitiveButton::SetButtonState()
{
    ObjectHandle_t eVisible;
    switch (m_eButtonState)
    {
        case BUTTON_STATE_PRESSED:
            eVisible = m_eBtnPressed;
            break;
        case BUTTON_STATE_HIGHLIGHTED:
            eVisible = m_eBtnHighlighted;
            break;
        case BUTTON_STATE_GRAYEDOUT:
            eVisible = m_eBtnGrayedOut;
            break;
        case BUTTON_STATE_FOCUSED:
            eVisible = m_eBtnFocused;
            break;
        // Standard and any value outside the enum both pick the standard object.
        default:
            eVisible = m_eBtnStandard;
            break;
    }
    const ObjectHandle_t aeOrder[] = {m_eBtnPressed, m_eBtnHighlighted, m_eBtnStandard, m_eBtnGrayedOut,
                                      m_eBtnFocused};
    // An object that serves several states (the same ID in several slots) stays visible in each of them.
    for (const ObjectHandle_t eID : aeOrder)
    {
        // Unset slots name no object and are skipped. An ID that no child carries is skipped too,
        // because GetObjectByID then returns null.
        if (eID == NO_HANDLE)
        {
            continue;
        }
        CGUIObject* pkObject = GetObjectByID(eID);
        if (pkObject != nullptr)
        {
            pkObject->SetInvisible(eID != eVisible);
        }
    }
}

void CGUIPrimitiveButton::SetState(ButtonState_t eState)
{
    // The mouse and focus-gain handlers change the state only through here, so the stored state
    // and the visible object are set together.
    m_eButtonState = eState;
    SetButtonState();
}

void CGUIPrimitiveButton::SetHandles(const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                                     const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                                     const ObjectHandle_t& eFocused)
{
    m_eBtnStandard = eStandard;
    m_eBtnPressed = ePressed;
    m_eBtnHighlighted = eHighlighted;
    m_eBtnGrayedOut = eGrayedOut;
    m_eBtnFocused = eFocused;
    SetButtonState();
}

void CGUIPrimitiveButton::GetHandles(ObjectHandle_t& reStandard, ObjectHandle_t& rePressed,
                                     ObjectHandle_t& reHighlighted, ObjectHandle_t& reGrayedOut,
                                     ObjectHandle_t& reFocused) const
{
    reStandard = m_eBtnStandard;
    rePressed = m_eBtnPressed;
    reHighlighted = m_eBtnHighlighted;
    reGrayedOut = m_eBtnGrayedOut;
    reFocused = m_eBtnFocused;
}

// ---------------------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIPrimitiveButton::DoClick(const Qe_Value&, const Qe_Value&)
{
    if (m_pkCommandObject)
    {
        // An empty command pointer makes a click only pass on; otherwise the command handler runs
        // the command.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommandObject);
    }
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoButtonDown(const Qe_Value&, const Qe_Value&)
{
    SetState(BUTTON_STATE_PRESSED);
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    // Release returns to highlighted while IsHighlighted holds, otherwise to standard, without
    // checking focus.
    SetState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD);
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoMouseEnter(const Qe_Value&, const Qe_Value&)
{
    // Entering while the button is still held down (IsPressed) shows the pressed object again, for
    // example after the pointer leaves and comes back during a press.
    SetState(IsPressed() ? BUTTON_STATE_PRESSED : BUTTON_STATE_HIGHLIGHTED);
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoMouseLeave(const Qe_Value&, const Qe_Value&)
{
    // Leaving falls back to focussed if the button has focus, else to standard, even during a
    // press.
    SetState(IsFocussed() ? BUTTON_STATE_FOCUSED : BUTTON_STATE_STANDARD);
    return false;
}

Qe_Bool CGUIPrimitiveButton::DoMouseMove(const Qe_Value&, const Qe_Value&)
{
    return false;
}

void CGUIPrimitiveButton::GetFocus()
{
    // Highlight wins over focus, so gaining focus under the pointer keeps the highlighted object.
    SetState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_FOCUSED);
}

void CGUIPrimitiveButton::LoseFocus()
{
    // A grayed-out button stays grayed out; any other state drops to highlighted or standard.
    if (m_eButtonState != BUTTON_STATE_GRAYEDOUT)
    {
        m_eButtonState = IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD;
    }
    SetButtonState();
}

void CGUIPrimitiveButton::SetGrayedOut(const Qe_Bool& bGrayedOut)
{
    // Picks the new state in the order grayed out, highlighted, pressed, focussed, standard.
    if (bGrayedOut)
    {
        m_eButtonState = BUTTON_STATE_GRAYEDOUT;
    }
    else if (IsHighlighted())
    {
        m_eButtonState = BUTTON_STATE_HIGHLIGHTED;
    }
    else if (IsPressed())
    {
        m_eButtonState = BUTTON_STATE_PRESSED;
    }
    else if (IsFocussed())
    {
        m_eButtonState = BUTTON_STATE_FOCUSED;
    }
    else
    {
        m_eButtonState = BUTTON_STATE_STANDARD;
    }
    // The flag is passed to CGUIObject before the visible object is switched.
    CGUIObject::SetGrayedOut(bGrayedOut);
    SetButtonState();
}

Qe_Bool CGUIPrimitiveButton::DoDraw()
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIPrimitiveButton::ReadFromStream()
{
    // Clears the children and the label first, because the composite read below rebuilds the
    // children and the factory makes a new label.
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    ReadStreamingHeader(cuiPrimitiveButtonClassVersion, cuiPrimitiveButtonClassVersion);
    // The composite part comes first, so the state objects exist as children before their IDs are
    // read and applied.
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIPRIMITIVEBUTTON);
    m_pkCommandObject = rkFactories.LoadCommandFromStream();
    m_pkLabel = rkFactories.LoadTextFromStream();
    if (m_pkLabel != nullptr)
    {
        // A label from the factory gets this button as its containing object, as the copy
        // assignment does.
        m_pkLabel->SetContainingObject(this);
    }
    // These field names and their order must match WriteToStream.
    m_eBtnStandard = rkReader.ReadObjectID("Standard");
    m_eBtnPressed = rkReader.ReadObjectID("Pressed");
    m_eBtnHighlighted = rkReader.ReadObjectID("Highlighted");
    m_eBtnGrayedOut = rkReader.ReadObjectID("GrayedOut");
    m_eBtnFocused = rkReader.ReadObjectID("Focused");
    rkReader.DeleteCommentTag("/GUIPrimitiveButton");
    // Any earlier state is dropped: a loaded button starts grayed out or standard, and
    // SetButtonState then shows the matching object.
    m_eButtonState = IsGrayedOut() ? BUTTON_STATE_GRAYEDOUT : BUTTON_STATE_STANDARD;
    SetButtonState();
}

void CGUIPrimitiveButton::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciPrimitiveButtonClassID,
                         cuiPrimitiveButtonClassVersion);
    // false: the composite part sits inside this button's header without a class ID of its own.
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIPRIMITIVEBUTTON);
    // ReadFromStream expects this order: command, label, then the five IDs.
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteObjectID(m_eBtnStandard, "Standard");
    rkWriter.WriteObjectID(m_eBtnPressed, "Pressed");
    rkWriter.WriteObjectID(m_eBtnHighlighted, "Highlighted");
    rkWriter.WriteObjectID(m_eBtnGrayedOut, "GrayedOut");
    rkWriter.WriteObjectID(m_eBtnFocused, "Focused");
    rkWriter.WriteCommentTag("/GUIPrimitiveButton");
    WriteStreamingFooter(bWriteClassID);
}
