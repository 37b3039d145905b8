/*
 * Implements the text-entry control around one owned editable text, which is created, deep-copied,
 * replaced or deleted only here. Keys, characters and pointer events become cursor moves,
 * selections, insertions and deletions on that text. Typing is limited by a character class and a
 * maximum length in UTF-16 units. Edits made through these methods end in EnsureCursorVisible,
 * which shifts the text so the cursor stays in view, and in NotifyTextChanged. Focus starts a
 * timer callback that blinks the cursor. Streaming writes the version-5 layout and reads versions
 * 2 to 5, whose two field orders are told apart by the version in the header.
 */
#include "controls/text/GUIEdit.h"

#include "streaming/DataPoolConnector.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <algorithm>
#include <climits>

// These tag names are shared by WriteToStream and ReadFromStream, so renaming one stops existing
// streams from being read.
const Qe_Char* const CGUIEdit::XMLTAG_ACCEPTEDCHARSET = "AcceptedCharSet";
const Qe_Char* const CGUIEdit::XMLTAG_MAXLENGTH = "MaxLength";
const Qe_Char* const CGUIEdit::XMLTAG_RESETCURSORWHENFOCUSLOST = "ResetCursorWhenFocusLost";

namespace
{
const Qe_Int ciEditClassID = -28;
// ReadFromStream branches on the version that ReadStreamingHeader returns between these two
// bounds, so a changed layout needs a new version and a new branch.
const Qe_UInt cuiEditClassVersion = 5;
const Qe_UInt cuiOldestEditClassVersion = 2;
// Used both as the object's XML tag and as the comment tag that opens the edit's own fields in
// version-5 streams.
const Qe_Char* const cpcXMLTag = "GUIEdit";

// Every optional component is tested with a Has call first, except the timer in
// StartCursorBlinking.
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// POSIX-locale classification of one UTF-16 code unit: nothing above 127 is a letter, digit or space.
Qe_Bool IsAsciiLetter(Qe_UInt c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

Qe_Bool IsAsciiDigit(Qe_UInt c)
{
    return c >= '0' && c <= '9';
}

Qe_Bool IsAsciiSpace(Qe_UInt c)
{
    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return (9
    // to 13).
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                   const Qe_Value& vHeight, const Qe_String& rkText, AcceptedChars_t eAcceptedChars,
                   const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr),
      m_bPreviousCharacterWasIntermittent(false), m_eAcceptedChars(eAcceptedChars), m_iMaxLength(INT_MAX),
      m_bResetCursorWhenFocusLost(true)
{
    // The text is created with no word wrap, so it is a single line, and with width 0; Init then
    // sizes it from the edit.
    m_pkText = new CGUIEditableText(this, rkText, 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
                   AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkText(nullptr), m_bPreviousCharacterWasIntermittent(false),
      m_eAcceptedChars(eAcceptedChars), m_iMaxLength(INT_MAX), m_bResetCursorWhenFocusLost(true)
{
    m_pkText = new CGUIEditableText(this, rkText, 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::CGUIEdit()
    : CGUIObject(), m_pkText(nullptr), m_bPreviousCharacterWasIntermittent(false), m_eAcceptedChars(AC_ALL),
      m_iMaxLength(INT_MAX), m_bResetCursorWhenFocusLost(true)
{
    // The default text has this edit as its object, like those of the other constructors.
    m_pkText = CreateDefaultText();
    Init();
}

CGUIEdit::CGUIEdit(const CGUIEdit& kOther)
    : CGUIObject(kOther), m_pkText(nullptr), m_bPreviousCharacterWasIntermittent(false),
      m_eAcceptedChars(kOther.m_eAcceptedChars), m_iMaxLength(INT_MAX), m_bResetCursorWhenFocusLost(true)
{
    // There is no Init call here; CopyAttributes replaces the null text with a deep copy of the
    // other edit's text, or with a new empty one.
    CopyAttributes(kOther);
}

CGUIEdit& CGUIEdit::operator=(const CGUIEdit& kOther)
{
    // The self-assignment guard also skips the base class assignment; CopyAttributes has its own
    // guard on the text pointer.
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIEdit::~CGUIEdit()
{
    delete m_pkText;
    m_pkText = nullptr;
    // The timer may still hold this edit as an animation callback, so it is removed before the
    // edit goes away; HasTimer covers an edit that is destroyed when no timer exists.
    if (Registry().HasTimer())
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
}

CGUIEditableText* CGUIEdit::CreateDefaultText()
{
    return new CGUIEditableText(this, Qe_String(), 0.0f, 0.0f, 0.0f, false);
}

void CGUIEdit::Init()
{
    if (m_pkText != nullptr)
    {
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        m_pkText->GetRequiredOrgTextSpace(vWidth, vHeight);
        m_pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_LEFT);
        m_pkText->SetTextHeight(m_vHeight);
        // Never narrower than the text with its cursor, as the editable text lays itself out, so an
        // edit reads back with the width it was written with.
        m_pkText->SetTextWidth(std::max(vWidth + m_pkText->GetCursorWidth(), m_vWidth));
    }
    // Init runs after the member initialisers, so the maximum length always starts at INT_MAX,
    // whatever the constructor set.
    m_bPreviousCharacterWasIntermittent = false;
    m_iMaxLength = INT_MAX;
    m_bStopFocus = true;
    SetXMLTag(cpcXMLTag);
}

void CGUIEdit::CopyAttributes(const CGUIEdit& rkSource)
{
    // Equal pointers (copying from itself) keep the text; otherwise the old text is deleted and
    // the source's text is cloned.
    if (m_pkText != rkSource.m_pkText)
    {
        delete m_pkText;
        m_pkText = rkSource.m_pkText != nullptr ? new CGUIEditableText(*rkSource.m_pkText) : CreateDefaultText();
        // The clone is pointed at this edit rather than at the source's edit.
        m_pkText->SetContainingObject(this);
    }
    // A provisional character being composed in the source is not carried over.
    m_bPreviousCharacterWasIntermittent = false;
    m_eAcceptedChars = rkSource.m_eAcceptedChars;
    m_iMaxLength = rkSource.m_iMaxLength;
    m_bResetCursorWhenFocusLost = rkSource.m_bResetCursorWhenFocusLost;
}

// ---------------------------------------------------------------------------------------------------
// Text

Qe_UInt CGUIEdit::TextLength() const
{
    // A null text counts as length 0, so the length checks below also work before a text exists.
    const Qe_String* pkText = m_pkText != nullptr ? m_pkText->GetText() : nullptr;
    return pkText != nullptr ? pkText->GetLength() : 0;
}

void CGUIEdit::SetLabel(CGUIEditableText* pkText)
{
    // Deleting a pointer equal to the current text would leave m_pkText dangling, so only
    // observers are told.
    if (pkText == m_pkText && pkText != nullptr)
    {
        NotifyTextChanged();
        return;
    }
    delete m_pkText;
    // A null argument is replaced by an empty text, so m_pkText is never null after this call.
    m_pkText = pkText != nullptr ? pkText : CreateDefaultText();
    m_pkText->SetContainingObject(this);
    NotifyTextChanged();
}

void CGUIEdit::SetTextString(const Qe_String& rkTextString)
{
    if (m_pkText == nullptr)
    {
        return;
    }
    // A negative maximum clamps to 0; for example, -5 makes any non-empty string become empty.
    const Qe_UInt uiMax = static_cast<Qe_UInt>(std::max(m_iMaxLength, 0));
    if (rkTextString.GetLength() > uiMax)
    {
        // (A length of 0 would make the string constructor read to the terminator.)
        m_pkText->SetTextString(uiMax > 0 ? Qe_String(rkTextString.GetInternalUTF16(), uiMax) : Qe_String());
    }
    else
    {
        m_pkText->SetTextString(rkTextString);
    }
    // Observers are notified even when the string equals the current one and the text kept it
    // unchanged.
    NotifyTextChanged();
}

void CGUIEdit::SetTextID(const TextResource_t& eTextID)
{
    if (!Registry().HasLocalisationHandler())
    {
        return;
    }
    const Qe_String* pkString = Registry().GetLocalisationHandler().GetText(eTextID);
    if (pkString != nullptr)
    {
        // The string is copied, so the edit stores plain text rather than the text ID.
        SetTextString(Qe_String(*pkString));
    }
}

void CGUIEdit::InsertTextString(const Qe_String& rkString)
{
    if (m_pkText == nullptr || m_pkText->GetText() == nullptr)
    {
        return;
    }
    // The selection is removed first, so the room is measured without it. Example: maximum 10, 8
    // characters with 3 selected gives 5 characters and 5 units of room.
    m_pkText->DeleteSelection();
    const Qe_UInt uiLength = TextLength();
    const Qe_UInt uiMax = static_cast<Qe_UInt>(std::max(m_iMaxLength, 0));
    // Room is 0 when the text is already longer than the maximum, as a text given through SetLabel
    // can be.
    const Qe_UInt uiRoom = uiMax > uiLength ? uiMax - uiLength : 0;
    if (rkString.GetLength() > uiRoom)
    {
        // With no room nothing is inserted, but the cursor is still scrolled into view and
        // observers are still notified.
        if (uiRoom > 0)
        {
            m_pkText->Insert(Qe_String(rkString.GetInternalUTF16(), uiRoom));
        }
    }
    else
    {
        m_pkText->Insert(rkString);
    }
    EnsureCursorVisible();
    NotifyTextChanged();
}

Qe_String CGUIEdit::GetSelectedTextString() const
{
    return m_pkText != nullptr ? m_pkText->GetSelectedText() : Qe_String();
}

Qe_String CGUIEdit::DeleteSelectedTextString()
{
    if (m_pkText == nullptr)
    {
        return Qe_String();
    }
    // The selected string is read before DeleteSelection drops it.
    const Qe_String kSelected = m_pkText->GetSelectedText();
    m_pkText->DeleteSelection();
    EnsureCursorVisible();
    NotifyTextChanged();
    return kSelected;
}

void CGUIEdit::SetMaxLength(Qe_Int iMaxLength)
{
    m_iMaxLength = iMaxLength;
    const Qe_UInt uiMax = static_cast<Qe_UInt>(std::max(iMaxLength, 0));
    const Qe_UInt uiLength = TextLength();
    if (m_pkText != nullptr && uiLength > uiMax)
    {
        // RemoveString takes width-list indices; for a single-line text these equal character
        // counts, so everything from uiMax to the end is removed.
        m_pkText->RemoveString(uiMax, uiLength);
    }
}

void CGUIEdit::AddTextChangedObserver(CGUIObserver* pkObserver)
{
    m_kTextChangedSubject.AddObserver(pkObserver);
}

void CGUIEdit::RemoveTextChangedObserver(CGUIObserver* pkObserver)
{
    m_kTextChangedSubject.RemoveObserver(pkObserver);
}

// The value carries the real text: in password mode the typed characters, so that a data-pool
// entry bound to the edit holds the password and its echo back to the edit does not replace the
// password by its masks.
void CGUIEdit::NotifyTextChanged()
{
    // GetPassword gives the typed characters in password mode and the shown text otherwise; a
    // missing text is sent as an empty string.
    const Qe_String* pkText = m_pkText != nullptr ? m_pkText->GetPassword() : nullptr;
    const CGUIValue kValue(pkText != nullptr ? *pkText : Qe_String(), CGUIValue::QE_STRING);
    // The text-changed observers get the parent as source; the value observers are called after
    // them.
    m_kTextChangedSubject.NotifyObservers(kValue, GetParent(), 0, 0);
    NotifyValueObservers(kValue, 0, 0);
}

// ---------------------------------------------------------------------------------------------------
// Cursor

void CGUIEdit::StartCursorBlinking()
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetCursorVisible(true);
    }
    CGUITimer& rkTimer = Registry().GetTimer();
    // Removing first keeps a repeated start from registering twice and starts a new interval, so
    // the cursor stays visible for a full 500 ms after each move.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(ms_uiBlinkInterval, this);
}

void CGUIEdit::StopCursorBlinking()
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetCursorVisible(false);
    }
    if (Registry().HasTimer())
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIEdit::DoAnimate(const Qe_Value&)
{
    if (m_pkText == nullptr)
    {
        return;
    }
    // Toggling damages the cursor's rectangle; the blink damages it as well, and the two merge in
    // the damage list.
    m_pkText->ToggleCursor();
    if (Registry().HasGfxWrap())
    {
        Registry().GetGfxWrap().InvalidateRect(m_pkText->GetCursorAbsRect());
    }
}

// The cursor's left x (c) is compared with the edit's absolute left edge (A) and with that edge
// plus the visible width (W); w is the full width of the edit.
void CGUIEdit::EnsureCursorVisible()
{
    if (m_pkText == nullptr)
    {
        return;
    }
    const Qe_Value A = GetAbsXPos();
    const Qe_Value W = m_vWidthVisible;
    const Qe_Value w = m_vWidth;
    const Qe_Value c = m_pkText->GetCursorAbsRect().GetX1();
    const Qe_Value cw = m_pkText->GetCursorWidth();
    if (c < A)
    {
        m_pkText->SetRelXPos(m_pkText->GetRelXPos() + A - c + cw);
    }
    else if (c > A + W)
    {
        // Example: A = 100, W = 50, cursor width 1, relative x 0 and c = 170. The new relative x
        // is 0 - 170 + 100 + 50 - 1 = -21, which puts the cursor at 149, inside the visible width.
        m_pkText->SetRelXPos(m_pkText->GetRelXPos() - c + A + W - cw);
    }
    const Qe_Value vTextWidth = m_pkText->GetTextWidth();
    // Example: w = 100, text width 150 and relative x -60 put the text's end at 90, so the text
    // moves to -50, which puts its end at 100.
    if (vTextWidth > w && m_pkText->GetRelXPos() + vTextWidth <= w)
    {
        // No gap behind the end of a text wider than the edit.
        m_pkText->SetRelXPos(w - vTextWidth);
        return;
    }
    // A positive offset or a text that fits always returns to 0, so the text never starts right of
    // the edit's left edge.
    if (m_pkText->GetRelXPos() > 0.0f || vTextWidth <= w)
    {
        m_pkText->SetRelXPos(0.0f);
    }
}

// ---------------------------------------------------------------------------------------------------
// Events

Qe_Bool CGUIEdit::IsCharAllowed(Qe_UInt uiChar, AcceptedChars_t eAcceptedChars)
{
    switch (eAcceptedChars)
    {
        case AC_ALL:
            return true;
        case AC_LETTERS:
            return IsAsciiLetter(uiChar) || IsAsciiSpace(uiChar);
        case AC_DIGITS:
            return IsAsciiDigit(uiChar);
        case AC_ALPHANUMERIC:
            return IsAsciiLetter(uiChar) || IsAsciiDigit(uiChar) || IsAsciiSpace(uiChar);
        // AC_NONE and any value outside the enumeration reject every character.
        default:
            return false;
    }
}

Qe_Bool CGUIEdit::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    if (m_pkText == nullptr)
    {
        return false;
    }
    CGUIEditableText& rkText = *m_pkText;
    // All positions are read before the switch, so each case works from the state before the key.
    const Qe_Bool bShift = (uiModifiers & GKM_SHIFT) != 0;
    const Qe_Bool bHasString = rkText.GetText() != nullptr;
    const Qe_UInt uiLength = TextLength();
    const Qe_UInt uiCursor = rkText.GetCursorPosition().m_uiCharIndex;
    const Qe_UInt uiSelStart = rkText.GetSelectionStart().m_uiCharIndex;
    const Qe_UInt uiSelEnd = rkText.GetSelectionEnd().m_uiCharIndex;
    const Qe_Bool bSelection = rkText.HasSelection();

    switch (eKeyIdentifier)
    {
        case GK_ACTION:
            // Turns the edit's focussability off, which DoButtonDown, DoDrag and DoDoubleClick
            // test.
            SetFocussable(false);
            break;
        case GK_RIGHT:
        case GK_DOWN:
            if (!bShift)
            {
                if (bSelection)
                {
                    // SetCursorPosition ends in SetIndexOfWidthList, which resets the selection,
                    // so this collapses the selection onto its end.
                    rkText.SetCursorPosition(uiSelEnd, 0);
                }
                else
                {
                    // The cursor is clamped to the length: at 5 of 5 it stays at 5.
                    rkText.SetCursorPosition(bHasString ? std::min(uiCursor + 1, uiLength) : 0, 0);
                    StartCursorBlinking();
                }
            }
            else if (bSelection)
            {
                if (bHasString)
                {
                    // The selection grows from the bound the cursor stands on, one unit to the
                    // right, and never past the end.
                    const Qe_UInt x = uiCursor == uiSelEnd ? uiSelEnd : uiSelStart;
                    rkText.ExtendSelection(x < uiLength ? x + 1 : uiLength, 0);
                }
            }
            else
            {
                rkText.ExtendSelection(std::min(uiCursor + 1, uiLength), 0);
                StartCursorBlinking();
            }
            break;
        case GK_LEFT:
        case GK_UP:
            if (!bShift)
            {
                if (bSelection)
                {
                    rkText.SetCursorPosition(uiSelStart, 0);
                }
                else
                {
                    rkText.SetCursorPosition(uiSelStart > 0 ? uiSelStart - 1 : 0, 0);
                    StartCursorBlinking();
                }
            }
            else if (bSelection)
            {
                // The same as the right-arrow case, mirrored: one unit left from the cursor's
                // bound, never below 0.
                const Qe_UInt x = uiCursor == uiSelStart ? uiCursor : uiSelEnd;
                rkText.ExtendSelection(x > 0 ? x - 1 : 0, 0);
            }
            else
            {
                rkText.ExtendSelection(uiSelStart > 0 ? uiSelStart - 1 : 0, 0);
                StartCursorBlinking();
            }
            break;
        case GK_ESCAPE:
            if (bSelection)
            {
                rkText.ResetSelection();
            }
            break;
        case GK_DELETE:
            if (bSelection)
            {
                rkText.DeleteSelection();
                NotifyTextChanged();
            }
            else if (bHasString && uiCursor < uiLength)
            {
                // The text's own width-list index of the cursor is used here, not uiCursor; the
                // one unit behind the cursor is removed.
                rkText.RemoveString(rkText.GetIndexOfWidthList(), rkText.GetIndexOfWidthList() + 1);
                NotifyTextChanged();
            }
            break;
        case GK_BACKSPACE:
            if (bSelection)
            {
                rkText.DeleteSelection();
                NotifyTextChanged();
            }
            else if (uiCursor > 0)
            {
                rkText.RemoveString(rkText.GetIndexOfWidthList() - 1, rkText.GetIndexOfWidthList());
                NotifyTextChanged();
            }
            break;
        case GK_HOME:
            if (bShift)
            {
                rkText.ExtendSelection(0, 0);
            }
            else
            {
                rkText.SetCursorPosition(0, 0);
            }
            break;
        case GK_END:
            // End does nothing while the text has no string.
            if (bHasString)
            {
                if (bShift)
                {
                    rkText.ExtendSelection(uiLength, 0);
                }
                else
                {
                    rkText.SetCursorPosition(uiLength, 0);
                }
            }
            break;
        default:
            break;
    }
    // Every key, handled or not, scrolls the cursor into view and redraws, and the event is always
    // passed on.
    EnsureCursorVisible();
    InvalidateArea();
    return false;
}

Qe_Bool CGUIEdit::DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    (void)uiModifiers;
    // Only the low 16 bits are typed; for example 0x10041 becomes 0x0041, and 0x10000 becomes 0,
    // which the test below rejects.
    const Qe_UTF16 wcChar = static_cast<Qe_UTF16>(uiKey & 0xFFFFu);
    // A control code, also one hidden in the low bits of a larger key code, is never typed: a 0 unit
    // would end the string where it stands.
    if (uiKey <= 31 || wcChar <= 31)
    {
        return false;
    }
    // A provisional character (GK_INTERMIT) bypasses the character class; the definitive character
    // that replaces it is tested.
    const Qe_Bool bProvisional = eKeyIdentifier == GK_INTERMIT;
    if (!bProvisional && !IsCharAllowed(wcChar, m_eAcceptedChars))
    {
        return false;
    }
    if (m_pkText == nullptr)
    {
        return false;
    }
    CGUIEditableText& rkText = *m_pkText;
    const Qe_Bool bSelection = rkText.HasSelection();
    // Typing needs a positive maximum and the text below it. A selection allows typing into a full
    // text, because the selection is deleted first.
    const Qe_Bool bRoom =
        rkText.GetText() != nullptr && (m_iMaxLength > 0 && TextLength() < static_cast<Qe_UInt>(m_iMaxLength));
    if (!bRoom && !bSelection)
    {
        return false;
    }
    if (bSelection)
    {
        rkText.DeleteSelection();
    }
    // The cursor is read after the selection is deleted, so the removals below work on the text as
    // it now is.
    const Qe_UInt uiCursor = rkText.GetIndexOfWidthList();
    if (bProvisional)
    {
        // Each provisional character replaces the one before the cursor, and only the first sets
        // the flag. For example, provisional 'a' then 'b' then definitive 'c' leaves only 'c'.
        if (m_bPreviousCharacterWasIntermittent)
        {
            if (uiCursor > 0)
            {
                rkText.RemoveString(uiCursor - 1, uiCursor);
            }
        }
        else
        {
            m_bPreviousCharacterWasIntermittent = true;
        }
    }
    else if (m_bPreviousCharacterWasIntermittent)
    {
        // The definitive character replaces the provisional one.
        if (uiCursor > 0)
        {
            rkText.RemoveString(uiCursor - 1, uiCursor);
        }
        m_bPreviousCharacterWasIntermittent = false;
    }
    rkText.Insert(Qe_String(&wcChar, 1));
    EnsureCursorVisible();
    NotifyTextChanged();
    InvalidateArea();
    return false;
}

Qe_UInt CGUIEdit::HitTest(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // The text is dereferenced without a test, so callers check m_pkText first; the point is made
    // relative to the edit's origin.
    return m_pkText->GetBestCursorPosition(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos()).m_uiCharIndex;
}

Qe_Bool CGUIEdit::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (m_pkText == nullptr)
    {
        return false;
    }
    // The hit is computed and the view adjusted even when the edit is not focussable; the call
    // then reports the event unhandled.
    const Qe_UInt uiHit = HitTest(vAbsX, vAbsY);
    EnsureCursorVisible();
    if (!IsFocussable())
    {
        return false;
    }
    Qe_Bool bShift = false;
    // The shift state comes from the event being handled, because this handler receives no
    // modifiers; with no event handler, shift counts as up.
    if (Registry().HasEventHandler())
    {
        const CGUIEvent* pkEvent = Registry().GetEventHandler().GetCurrentEvent();
        bShift = pkEvent != nullptr && (pkEvent->GetModifiers() & GKM_SHIFT) != 0;
    }
    if (bShift)
    {
        m_pkText->ExtendSelection(uiHit, 0);
    }
    else
    {
        m_pkText->SetCursorPosition(uiHit, 0);
        m_pkText->ResetSelection();
    }
    StartCursorBlinking();
    InvalidateArea();
    return true;
}

Qe_Bool CGUIEdit::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (m_pkText == nullptr)
    {
        return false;
    }
    const Qe_UInt uiHit = HitTest(vAbsX, vAbsY);
    // A focussable edit grows the selection as the pointer drags; otherwise only the cursor
    // follows the pointer.
    if (IsFocussable())
    {
        m_pkText->ExtendSelection(uiHit, 0);
    }
    else
    {
        m_pkText->SetCursorPosition(uiHit, 0);
    }
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

Qe_Bool CGUIEdit::DoDoubleClick(const Qe_Value&, const Qe_Value&)
{
    if (!IsFocussable())
    {
        return false;
    }
    if (m_pkText != nullptr)
    {
        // SelectAll also puts the cursor at the end, so EnsureCursorVisible scrolls to the text's
        // end.
        m_pkText->SelectAll();
        EnsureCursorVisible();
    }
    return true;
}

void CGUIEdit::GetFocus()
{
    CGUIObject::GetFocus();
    StartCursorBlinking();
}

void CGUIEdit::LoseFocus()
{
    CGUIObject::LoseFocus();
    if (m_pkText == nullptr)
    {
        return;
    }
    // The selection is always dropped; when the reset flag is off, the cursor keeps its place and
    // keeps blinking after the focus is lost.
    m_pkText->ResetSelection();
    if (m_bResetCursorWhenFocusLost)
    {
        m_pkText->SetCursorPosition(0, 0);
        EnsureCursorVisible();
        StopCursorBlinking();
    }
}

// ---------------------------------------------------------------------------------------------------
// Geometry and drawing

void CGUIEdit::SetWidth(const Qe_Value& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    if (m_pkText != nullptr)
    {
        Qe_Value w = 0.0f;
        Qe_Value h = 0.0f;
        // Unlike Init, the cursor width is not added here; the text is never narrower than the
        // edit.
        m_pkText->GetRequiredTextSpace(w, h);
        m_pkText->SetTextWidth(std::max(w, m_vWidth));
    }
}

void CGUIEdit::SetHeight(const Qe_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    if (m_pkText != nullptr)
    {
        // The text always takes the edit's height, so it stays vertically centred.
        m_pkText->SetTextHeight(m_vHeight);
    }
}

Qe_Bool CGUIEdit::DoDraw()
{
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Streaming

void CGUIEdit::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // This is the version-5 order: header, base object, text, then the edit's fields between
    // comment tags. ReadFromStream's branch for versions 4 and 5 reads the same order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciEditClassID, cuiEditClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(cpcXMLTag);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eAcceptedChars), XMLTAG_ACCEPTEDCHARSET);
    rkWriter.WriteInt(m_iMaxLength, XMLTAG_MAXLENGTH);
    rkWriter.WriteBool(m_bResetCursorWhenFocusLost, XMLTAG_RESETCURSORWHENFOCUSLOST);
    rkWriter.WriteCommentTag("/GUIEdit");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIEdit::LoadText()
{
    // The old text is deleted before the factory reads the next one, so m_pkText never points at a
    // deleted text while the stream is read.
    delete m_pkText;
    m_pkText = nullptr;
    CGUIText* pkLoaded = Registry().GetFactoryManager().LoadTextFromStream();
    // A loaded text of any other class is rejected and deleted.
    m_pkText = dynamic_cast<CGUIEditableText*>(pkLoaded);
    if (m_pkText == nullptr)
    {
        delete pkLoaded;
        Registry().GetTrace().Log(
            "WARNING: ", "CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a default one. \n", "",
            "");
        // Made as the factory makes a text to be read, without this edit, so that it is measured as a
        // read text is: the check after reading then gives it this edit's area just as it gives that
        // area to its export read again, and writing, reading and writing again give one stream.
        m_pkText = new CGUIEditableText(nullptr, Qe_String(), 0.0f, 0.0f, 0.0f, false);
    }
    m_pkText->SetContainingObject(this);
}

void CGUIEdit::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiEditClassVersion, cuiOldestEditClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Versions 2 and 3 hold the text and the edit's fields before the base object. Version 2 has
    // no reset flag, so the flag keeps its current value.
    if (uiVersion <= 3)
    {
        LoadText();
        m_eAcceptedChars = static_cast<AcceptedChars_t>(rkReader.ReadInt(XMLTAG_ACCEPTEDCHARSET));
        m_iMaxLength = rkReader.ReadInt(XMLTAG_MAXLENGTH);
        if (uiVersion == 3)
        {
            m_bResetCursorWhenFocusLost = rkReader.ReadBool(XMLTAG_RESETCURSORWHENFOCUSLOST);
        }
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        LoadText();
        // Only version 5 has comment tags around the edit's fields; version 4 holds the same
        // fields without them.
        if (uiVersion == 5)
        {
            rkReader.DeleteCommentTag(cpcXMLTag);
        }
        m_eAcceptedChars = static_cast<AcceptedChars_t>(rkReader.ReadInt(XMLTAG_ACCEPTEDCHARSET));
        m_iMaxLength = rkReader.ReadInt(XMLTAG_MAXLENGTH);
        m_bResetCursorWhenFocusLost = rkReader.ReadBool(XMLTAG_RESETCURSORWHENFOCUSLOST);
        if (uiVersion == 5)
        {
            rkReader.DeleteCommentTag("/GUIEdit");
        }
    }
    // A text box narrower than the edit becomes the edit's whole area.
    if (m_pkText->GetTextWidth() < m_vWidth)
    {
        // Each value is set only when it differs, so a text that already fills the edit is left as
        // read.
        if (m_pkText->GetRelXPos() != 0.0f)
        {
            m_pkText->SetRelXPos(0.0f);
        }
        if (m_pkText->GetRelYPos() != 0.0f)
        {
            m_pkText->SetRelYPos(0.0f);
        }
        if (m_pkText->GetTextWidth() != m_vWidth)
        {
            m_pkText->SetTextWidth(m_vWidth);
        }
        if (m_pkText->GetTextHeight() != m_vHeight)
        {
            m_pkText->SetTextHeight(m_vHeight);
        }
    }
}
