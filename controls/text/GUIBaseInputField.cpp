/*
 * Wraps one CGUIEdit inside a composite field, and the border widths exist only as the edit's
 * position and size within the field. While idle, the edit can neither take the focus nor receive
 * touches. StartEditing can be reached from a touch inside the edit, from GetFocus or from a
 * printable key; it lets the edit take the focus with its text selected and tells the
 * input-started observers. When the focus leaves for anything but the edit, LoseFocus makes the
 * edit idle again, runs the validator, then tells the input-finished observers and the data pool.
 * The public methods that reach the edit check m_pkEdit for null first, because the pointer is
 * cleared when the child is removed and is empty on a default-constructed field until streaming
 * supplies or creates the edit. Streaming writes the composite's children, edit first, followed by
 * the action command.
 */
#include "controls/text/GUIBaseInputField.h"

#include "controls/text/ArabicUTFConverter.h"
#include "streaming/DataPoolConnector.h"
#include "core/utils/GUIClipboard.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIProperties.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIValidator.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

namespace
{
// Class ID and version written into the streaming header; ReadFromStream branches on versions
// below 2.
const Qe_Int ciBaseInputFieldClassID = -8;
const Qe_UInt cuiBaseInputFieldClassVersion = 2;
// XML tag set by Init and by the default constructor.
const Qe_Char* const cpcXMLTag = "GUIBaseInputField";
// The border Init leaves around a new edit.
const Qe_Value cvDefaultBorder = 2.0f;

// Shorthand for the component manager singleton that supplies the event handler, clipboard,
// command handler, graphics, properties and factories used below.
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

// Creates the edit at once through Init, inset by cvDefaultBorder on each side: a field 100 wide
// and 20 high gets an edit at (2, 2) sized 96 by 16.
CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const Qe_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkEdit(nullptr), m_pkActionCmd(),
      m_pkValidator(nullptr)
{
    SetDisabled(false);
    Init(rkText, eAcceptedChars);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pkEdit(nullptr), m_pkActionCmd(), m_pkValidator(nullptr)
{
    SetDisabled(false);
    Init(rkText, eAcceptedChars);
}

// Leaves m_pkEdit null; ReadFromStream adopts the first child edit or creates one, and until then
// the null checks keep the edit-based methods inert.
CGUIBaseInputField::CGUIBaseInputField()
    : CGUICompositeObject(), m_pkEdit(nullptr), m_pkActionCmd(), m_pkValidator(nullptr)
{
    SetFocussable(true);
    SetDisabled(false);
    SetXMLTag(cpcXMLTag);
}

// m_pkEdit starts null, so CopyAttributes has nothing to delete and builds a new edit from the
// source's edit.
CGUIBaseInputField::CGUIBaseInputField(const CGUIBaseInputField& kOther)
    : CGUICompositeObject(kOther), m_pkEdit(nullptr), m_pkActionCmd(), m_pkValidator(nullptr)
{
    CopyAttributes(kOther);
}

CGUIBaseInputField& CGUIBaseInputField::operator=(const CGUIBaseInputField& kOther)
{
    if (this != &kOther)
    {
        // The composite's assignment deletes the children, the edit among them.
        m_pkEdit = nullptr;
        CGUICompositeObject::operator=(kOther);
        // The action command is dropped rather than copied, and this field's validator stays as it
        // was; CopyAttributes then rebuilds the edit and its borders.
        m_pkActionCmd = CGUICommandPtr();
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseInputField::~CGUIBaseInputField()
{
    // The composite deletes the edit with the other children.
    m_pkEdit = nullptr;
    // The validator handed over through SetValidator belongs to the field and is deleted with it.
    delete m_pkValidator;
    m_pkValidator = nullptr;
    m_pkActionCmd = CGUICommandPtr();
}

// Called where the field has no edit yet, from the constructors and from MakeEditFirst; it creates
// the edit as a child of this field, sized to leave cvDefaultBorder on each side, and then makes
// it idle.
void CGUIBaseInputField::Init(const Qe_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    SetFocussable(true);
    m_pkActionCmd = CGUICommandPtr();
    m_pkEdit = new CGUIEdit(this, cvDefaultBorder, cvDefaultBorder, GetWidth() - 2.0f * cvDefaultBorder,
                            GetHeight() - 2.0f * cvDefaultBorder, rkText, eAcceptedChars, NO_HANDLE);
    MakeEditIdle();
    SetXMLTag(cpcXMLTag);
}

// Idle state between editing phases: touches pass through the edit to the field, whose
// DoButtonDown then decides whether to start editing.
void CGUIBaseInputField::MakeEditIdle()
{
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
}

void CGUIBaseInputField::CopyAttributes(const CGUIBaseInputField& kSource)
{
    // Any edit this field already has is replaced, and a source without an edit leaves this field
    // without one.
    if (m_pkEdit != nullptr)
    {
        CGUIEdit* pkOld = m_pkEdit;
        m_pkEdit = nullptr;
        delete pkOld;
    }
    if (kSource.m_pkEdit == nullptr)
    {
        return;
    }
    // The copy joins the source's field first; move it into this one.
    m_pkEdit = new CGUIEdit(*kSource.m_pkEdit);
    m_pkEdit->SetParent(this);
    MakeEditIdle();
    Qe_Value vLeft = 0.0f;
    Qe_Value vRight = 0.0f;
    Qe_Value vTop = 0.0f;
    Qe_Value vBottom = 0.0f;
    // Borders are read from the source and applied to the new edit, which sizes it against this
    // field's own size: with source borders of 2 and this field 120 wide, the edit becomes 116
    // wide.
    kSource.GetBorderWidths(vLeft, vRight, vTop, vBottom);
    SetBorderWidths(vLeft, vRight, vTop, vBottom);
}

void CGUIBaseInputField::RemoveObject(CGUIObject* pkObject)
{
    // Keeps m_pkEdit from naming a child the composite no longer holds; afterwards the edit-based
    // methods act as on a field without an edit.
    if (pkObject != nullptr && pkObject == m_pkEdit)
    {
        m_pkEdit = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// ---------------------------------------------------------------------------------------------------
// Text and edit

void CGUIBaseInputField::SetLabel(CGUIEditableText* pkText)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetLabel(pkText);
    }
}

Qe_String CGUIBaseInputField::GetText() const
{
    // Empty when there is no edit, label or label text; a bidi label's text goes through
    // ArabicUTFConverter before it is returned, any other label's stored string is returned as is.
    const CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr || pkLabel->GetText() == nullptr)
    {
        return Qe_String();
    }
    if (pkLabel->IsBidi())
    {
        return ArabicUTFConverter::GetInternTextData(*pkLabel->GetText(), true);
    }
    return *pkLabel->GetText();
}

void CGUIBaseInputField::SetText(const Qe_String& rkText)
{
    // Comparing with the current text skips the edit's update, and any text-changed notification
    // with it, when nothing would change.
    if (m_pkEdit != nullptr && rkText != GetText())
    {
        m_pkEdit->SetTextString(rkText);
    }
}

Qe_String CGUIBaseInputField::GetPassword() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    const Qe_String* pkText = pkLabel != nullptr ? pkLabel->GetPassword() : nullptr;
    return pkText != nullptr ? *pkText : Qe_String();
}

void CGUIBaseInputField::SetPasswordMode(Qe_String& kPwdStr)
{
    CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr)
    {
        return;
    }
    // The on/off flag is taken before the string goes to the label, whose setter receives it by
    // non-const reference.
    const Qe_Bool bOn = kPwdStr.GetLength() > 0;
    pkLabel->SetPasswordCharacter(kPwdStr);
    pkLabel->SetPasswordMode(bOn);
    InvalidateArea();
}

void CGUIBaseInputField::SetMaxLength(Qe_Int iMaxLength)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetMaxLength(iMaxLength);
    }
}

Qe_Int CGUIBaseInputField::GetMaxLength() const
{
    // 0 stands for a field without an edit.
    return m_pkEdit != nullptr ? m_pkEdit->GetMaxLength() : 0;
}

void CGUIBaseInputField::SetAcceptedChars(CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetAcceptedChars(eAcceptedChars);
    }
}

CGUIEdit::AcceptedChars_t CGUIBaseInputField::GetAcceptedChars() const
{
    // AC_NONE stands for a field without an edit.
    return m_pkEdit != nullptr ? m_pkEdit->GetAcceptedChars() : CGUIEdit::AC_NONE;
}

void CGUIBaseInputField::SetSelectedTextColor(Qe_UInt uiColor)
{
    CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetSelectionColor(uiColor);
    }
}

Qe_UInt CGUIBaseInputField::GetSelectedTextColor() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    return pkLabel != nullptr ? pkLabel->GetSelectionColor() : 0;
}

Qe_Bool CGUIBaseInputField::SetValue(const CGUIValue& rkValue)
{
    CGUIEditableText* pkLabel = GetLabel();
    // Observers are told even when there is no label to write, and the call reports success in
    // every case.
    if (pkLabel != nullptr)
    {
        pkLabel->SetTextString(rkValue.ToString());
        InvalidateArea();
    }
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(rkValue, 0, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Borders

void CGUIBaseInputField::SetBorderWidths(Qe_Value vLeft, Qe_Value vRight, Qe_Value vTop, Qe_Value vBottom)
{
    // Borders are not stored anywhere else: a field 100 by 20 given left 2, right 2, top 3 and
    // bottom 3 puts the edit at (2, 3), sized 96 by 14.
    if (m_pkEdit == nullptr)
    {
        return;
    }
    m_pkEdit->SetRelXPos(vLeft);
    m_pkEdit->SetRelYPos(vTop);
    m_pkEdit->SetWidth(GetWidth() - (vLeft + vRight));
    m_pkEdit->SetHeight(GetHeight() - (vTop + vBottom));
}

Qe_Value CGUIBaseInputField::GetBorderWidthLeft() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelXPos() : 0.0f;
}

Qe_Value CGUIBaseInputField::GetBorderWidthTop() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelYPos() : 0.0f;
}

Qe_Value CGUIBaseInputField::GetBorderWidthRight() const
{
    // Derived from the edit's right edge: a field 100 wide with the edit at x 2 and 96 wide gives
    // 100 - 98 = 2.
    return m_pkEdit != nullptr ? GetWidth() - (m_pkEdit->GetRelXPos() + m_pkEdit->GetWidth()) : 0.0f;
}

Qe_Value CGUIBaseInputField::GetBorderWidthBottom() const
{
    return m_pkEdit != nullptr ? GetHeight() - (m_pkEdit->GetRelYPos() + m_pkEdit->GetHeight()) : 0.0f;
}

void CGUIBaseInputField::GetBorderWidths(Qe_Value& rvLeft, Qe_Value& rvRight, Qe_Value& rvTop,
                                         Qe_Value& rvBottom) const
{
    rvLeft = GetBorderWidthLeft();
    rvRight = GetBorderWidthRight();
    rvTop = GetBorderWidthTop();
    rvBottom = GetBorderWidthBottom();
}

void CGUIBaseInputField::SetWidth(const Qe_Value& vWidth)
{
    if (m_pkEdit != nullptr)
    {
        // The borders are read before the composite's width changes, while GetWidth still returns
        // the old width; in the other order, the right border would absorb the change. A width of
        // 100 with borders 2 and 2, set to 120, gives an edit 116 wide.
        m_pkEdit->SetWidth(vWidth - (GetBorderWidthLeft() + GetBorderWidthRight()));
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIBaseInputField::SetHeight(const Qe_Value& vHeight)
{
    if (m_pkEdit != nullptr)
    {
        // Same order as SetWidth, for the top and bottom borders.
        m_pkEdit->SetHeight(vHeight - (GetBorderWidthTop() + GetBorderWidthBottom()));
    }
    CGUICompositeObject::SetHeight(vHeight);
}

// ---------------------------------------------------------------------------------------------------
// Validation and observers

void CGUIBaseInputField::SetValidator(CGUIValidator* pkValidator)
{
    // Passing the current validator again must not delete it; any other pointer, null included,
    // deletes the old one.
    if (pkValidator == m_pkValidator)
    {
        return;
    }
    delete m_pkValidator;
    m_pkValidator = pkValidator;
}

void CGUIBaseInputField::Validate()
{
    if (m_pkValidator == nullptr)
    {
        return;
    }
    Qe_String kText = GetText();
    // MakeValid corrects the copy in place, and SetText then routes it through the edit; a text
    // the validator accepts is left untouched.
    if (!m_pkValidator->IsValid(kText))
    {
        m_pkValidator->MakeValid(kText);
        SetText(kText);
    }
}

void CGUIBaseInputField::AddTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->AddTextChangedObserver(pkObserver);
    }
}

void CGUIBaseInputField::RemoveTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->RemoveTextChangedObserver(pkObserver);
    }
}

// ---------------------------------------------------------------------------------------------------
// Editing phase

void CGUIBaseInputField::StartEditing()
{
    // Returning while the edit already has the focus keeps the input-started observers to one
    // notification per editing phase.
    if (m_pkEdit == nullptr || m_pkEdit->IsFocussed())
    {
        return;
    }
    // Leaves the idle state set by MakeEditIdle before the edit requests the focus.
    m_pkEdit->SetClickThrough(false);
    m_pkEdit->SetFocussable(true);
    m_pkEdit->RequestFocus();
    if (m_pkEdit->GetLabel() != nullptr)
    {
        m_pkEdit->GetLabel()->SelectAll();
    }
    m_pkEdit->EnsureCursorVisible();
    // Observers receive the text as a string value, with this field as the source.
    m_kInputStartedSubject.NotifyObservers(CGUIValue(GetText(), CGUIValue::QE_STRING), this, 0, 0);
}

void CGUIBaseInputField::GetFocus()
{
    CGUICompositeObject::GetFocus();
    // When the focus already sits on the edit itself there is nothing to start; otherwise the
    // whole text is selected and editing begins.
    if (m_pkEdit == nullptr || Registry().GetEventHandler().GetFocussedObject() == m_pkEdit)
    {
        return;
    }
    if (m_pkEdit->GetLabel() != nullptr && m_pkEdit->GetLabel()->GetText() != nullptr)
    {
        m_pkEdit->GetLabel()->SelectAll();
    }
    StartEditing();
    InvalidateArea();
}

void CGUIBaseInputField::LoseFocus()
{
    CGUICompositeObject::LoseFocus();
    // A focus move to the edit itself, as StartEditing requests, does not end the editing phase;
    // any other focus holder does.
    if (m_pkEdit == nullptr || Registry().GetEventHandler().GetFocussedObject() == m_pkEdit)
    {
        return;
    }
    MakeEditIdle();
    if (m_pkEdit->GetLabel() != nullptr)
    {
        m_pkEdit->GetLabel()->ResetSelection();
    }
    // Validation comes before the notifications, so the input-finished observers and then the data
    // pool both receive the corrected text.
    Validate();
    const CGUIValue kValue(GetText(), CGUIValue::QE_STRING);
    m_kInputFinishedSubject.NotifyObservers(kValue, this, 0, 0);
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    InvalidateArea();
}

Qe_Bool CGUIBaseInputField::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (!IsFocussable() || m_pkEdit == nullptr)
    {
        return false;
    }
    // An empty or negative-size edit never starts editing.
    const CGUIRect kRect = m_pkEdit->GetAbsRect();
    if (kRect.GetWidth() <= 0.0f || kRect.GetHeight() <= 0.0f)
    {
        return false;
    }
    // The edit rectangle is half-open: with X1 at 2 and X2 at 98, a touch at x 97.5 starts editing
    // and one at 98 returns false, so the field does not handle it.
    if (vAbsX < kRect.GetX1() || vAbsX >= kRect.GetX2() || vAbsY < kRect.GetY1() || vAbsY >= kRect.GetY2())
    {
        return false;
    }
    StartEditing();
    return true;
}

Qe_Bool CGUIBaseInputField::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt&)
{
    switch (eKeyIdentifier)
    {
        case GK_ACTION:
            // GK_ACTION counts as handled even when no command is set.
            if (m_pkActionCmd)
            {
                Registry().GetCommandHandler().Execute(m_pkActionCmd);
            }
            return true;
        case GK_DELETE:
            // The edit has deleted already.
            return m_pkEdit != nullptr;
        case GK_SELECT_ALL:
            if (m_pkEdit == nullptr)
            {
                return false;
            }
            if (m_pkEdit->GetLabel() != nullptr)
            {
                m_pkEdit->GetLabel()->SelectAll();
                m_pkEdit->InvalidateArea();
            }
            return true;
        case GK_COPY:
            if (m_pkEdit == nullptr)
            {
                return false;
            }
            // Copy and cut place the edit's selected text on the clipboard; paste inserts the
            // clipboard text into the edit.
            Registry().GetClipboard().PutString(m_pkEdit->GetSelectedTextString());
            return true;
        case GK_PASTE:
            if (m_pkEdit == nullptr)
            {
                return false;
            }
            m_pkEdit->InsertTextString(Registry().GetClipboard().GetString());
            return true;
        case GK_CUT:
            if (m_pkEdit == nullptr)
            {
                return false;
            }
            Registry().GetClipboard().PutString(m_pkEdit->GetSelectedTextString());
            m_pkEdit->DeleteSelectedTextString();
            return true;
        default:
            break;
    }
    // Printable keys (letters, digits, space, punctuation, number pad) start editing; the character
    // event that follows replaces the selected text.
    if (eKeyIdentifier >= GK_A && eKeyIdentifier <= GK_DIVIDE)
    {
        StartEditing();
    }
    // Returning false, even after editing has started, leaves the key unhandled by the field.
    return false;
}

Qe_Bool CGUIBaseInputField::DoKeyUp(const GUIKeyIdentifier_t&, const Qe_UInt&)
{
    // Every key release counts as handled.
    return true;
}

Qe_Bool CGUIBaseInputField::DoDraw()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CGUIProperties& rkProperties = Registry().GetProperties();
    const CGUIRect kRect = GetAbsRect();
    // Draws a one-pixel frame: first the full rectangle in the highlight or default colour, then
    // an interior inset by 1 on every side in the foreground colour, or in the light background
    // colour when grayed out. A rectangle (0, 0, 100, 20) gets the interior (1, 1, 99, 19).
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(
        (IsHighlighted() || IsFocussed()) ? GUI_PROP_DEFAULT_HIGHLIGHT_COLOR : GUI_PROP_DEFAULT_COLOR));
    rkGfx.FilledRect(kRect);
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(IsGrayedOut() ? GUI_PROP_DEFAULT_BG_LIGHT_COLOR
                                                                               : GUI_PROP_DEFAULT_FOREGROUND_COLOR));
    rkGfx.FilledRect(CGUIRect(kRect.GetX1() + 1.0f, kRect.GetY1() + 1.0f, kRect.GetX2() - 1.0f, kRect.GetY2() - 1.0f));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIBaseInputField::WriteToStream(Qe_Bool bWriteClassID)
{
    // Order is header, the composite with its children, the action command, then footer;
    // ReadFromStream reads version 2 in exactly this order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBaseInputFieldClassID,
                         cuiBaseInputFieldClassVersion);
    // The edit is the first child.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkActionCmd);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseInputField::ReadFromStream()
{
    CGUIFactoryManager& rkFactories = Registry().GetFactoryManager();
    try
    {
        const Qe_UInt uiVersion = ReadStreamingHeader(cuiBaseInputFieldClassVersion, 0);
        // Streams below version 2 carry the command before the children; version 2 carries it
        // after them, as WriteToStream writes.
        if (uiVersion < 2)
        {
            m_pkActionCmd = rkFactories.LoadCommandFromStream();
            CGUICompositeObject::ReadFromStream();
        }
        else
        {
            CGUICompositeObject::ReadFromStream();
            m_pkActionCmd = rkFactories.LoadCommandFromStream();
        }
    }
    catch (...)
    {
        // A field whose stream broke off still has its edit: a damaged field that the loader keeps
        // (skipping corrupted data) works, and what it writes reads back the same.
        AdoptFirstEdit();
        if (m_pkEdit == nullptr)
        {
            MakeEditFirst();
        }
        // The exception is passed on after the edit has been restored.
        throw;
    }
    // On success, the first child edit becomes the field's edit and the data pool is asked for an
    // update when a connector exists; only a stream without an edit gets a new, empty edit that
    // accepts every character.
    AdoptFirstEdit();
    if (DataPoolConnectorExists())
    {
        CGUIDataPool::GetUpdate(GetDataPoolConnector());
    }
    if (m_pkEdit == nullptr)
    {
        MakeEditFirst();
    }
}

void CGUIBaseInputField::AdoptFirstEdit()
{
    // Only child 0 is checked, and only when it is a CGUIEdit; any other first child leaves
    // m_pkEdit as it was.
    CGUIEdit* pkEdit = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIEdit*>(GetChild(0)) : nullptr;
    if (pkEdit != nullptr)
    {
        m_pkEdit = pkEdit;
        m_pkEdit->SetClickThrough(true);
    }
}

void CGUIBaseInputField::MakeEditFirst()
{
    Init(Qe_String(), CGUIEdit::AC_ALL);
    // First among the children, the edit is written first and is this field's edit again when the
    // field is read back; behind other children it would be read as one of them, and each reading
    // would add an edit.
    InsertChildAt(0, m_pkEdit);
}
