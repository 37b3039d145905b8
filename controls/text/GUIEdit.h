// The control in which text is typed: an object that owns one editable text and turns keys,
// characters and touches into cursor moves, selections, insertions and deletions on it.
//
// An edit limits what may be typed (a character class and a maximum length in UTF-16 code units),
// blinks its cursor every 500 ms while it has the focus, shifts the text so that the cursor stays
// inside the visible width, and tells observers about every change of the text: first the
// text-changed observers (source: the edit's parent), then the data pool through the connector
// (source: the edit). Key and character handlers always report the event unhandled, so an input
// field around the edit and the field's parents see the same key.
//
// Main thread only; the blink timer runs on it.
#ifndef GUIEDIT_H
#define GUIEDIT_H

#include "controls/text/GUIEditableText.h"
#include "core/GUIObject.h"
#include "core/GUISubject.h"

class CGUIObserver;

class CGUIEdit : public CGUIObject
{
public:
    // Which characters DoChar accepts; letters, digits and white space are those of the POSIX
    // locale, so no character above 127 belongs to classes 1 to 3.
    enum AcceptedChars_t : Qe_UInt
    {
        AC_ALL = 0,
        AC_LETTERS = 1,
        AC_DIGITS = 2,
        AC_ALPHANUMERIC = 3,
        AC_NONE = 4
    };

    static const Qe_Char* const XMLTAG_ACCEPTEDCHARSET;
    static const Qe_Char* const XMLTAG_MAXLENGTH;
    static const Qe_Char* const XMLTAG_RESETCURSORWHENFOCUSLOST;
    // Interval of the cursor blink in milliseconds.
    static constexpr Qe_UInt ms_uiBlinkInterval = 500;

    CGUIEdit(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
             const Qe_Value& vHeight, const Qe_String& rkText, AcceptedChars_t eAcceptedChars = AC_ALL,
             const ObjectHandle_t& eID = NO_HANDLE);
    CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Qe_String& rkText,
             AcceptedChars_t eAcceptedChars = AC_ALL, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIEdit();
    CGUIEdit(const CGUIEdit& kOther);
    CGUIEdit& operator=(const CGUIEdit& kOther);
    ~CGUIEdit() override;

    // Streaming (class ID -28, class version 5; versions 2 to 5 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Pointer: they return true when they acted.
    Qe_Bool DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    void GetFocus() override;
    void LoseFocus() override;
    // Keys and characters: always false, so the event goes on to the parents.
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                   const Qe_UInt& uiModifiers) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    Qe_Bool IsHighlightable() const override { return false; }

    // The text, cut to the maximum length; notifies.
    virtual void SetTextString(const Qe_String& rkTextString);
    // The localised string of the ID, kept as a plain copy; nothing when there is none.
    virtual void SetTextID(const TextResource_t& eTextID);
    // Cursor blink (every 500 ms while blinking).
    void DoAnimate(const Qe_Value& vTimes) override;

    CGUIEditableText* GetLabel() const { return m_pkText; }
    // Takes the text (null: a new empty one); the previous text is deleted. Notifies.
    void SetLabel(CGUIEditableText* pkText);
    // Replaces the selection with the string at the cursor, cut to the room left; notifies.
    void InsertTextString(const Qe_String& rkString);
    Qe_String GetSelectedTextString() const;
    // Deletes the selection and returns what it held; notifies.
    Qe_String DeleteSelectedTextString();

    // Characters beyond the new maximum are deleted (without notification).
    void SetMaxLength(Qe_Int iMaxLength);
    Qe_Int GetMaxLength() const { return m_iMaxLength; }
    // Already typed text is not tested again.
    void SetAcceptedChars(AcceptedChars_t eAcceptedChars) { m_eAcceptedChars = eAcceptedChars; }
    AcceptedChars_t GetAcceptedChars() const { return m_eAcceptedChars; }
    void SetResetCursorWhenFocusLost(Qe_Bool bReset) { m_bResetCursorWhenFocusLost = bReset; }
    Qe_Bool GetResetCursorWhenFocusLost() const { return m_bResetCursorWhenFocusLost; }

    void AddTextChangedObserver(CGUIObserver* pkObserver);
    void RemoveTextChangedObserver(CGUIObserver* pkObserver);

    // Shows the cursor and (re)starts the 500 ms blink; Stop hides it and ends the blink.
    void StartCursorBlinking();
    void StopCursorBlinking();
    // Shifts the text so that the cursor lies inside the visible width; a text narrower than the
    // edit is shown from its start.
    void EnsureCursorVisible();

    // Whether the class accepts the UTF-16 code unit.
    static Qe_Bool IsCharAllowed(Qe_UInt uiChar, AcceptedChars_t eAcceptedChars);

protected:
    void Init();
    void CopyAttributes(const CGUIEdit& rkSource);
    // Text-changed observers, then the data pool.
    void NotifyTextChanged();

private:
    // A new empty editable text of this edit.
    CGUIEditableText* CreateDefaultText();
    // Reads the next text of the stream; falls back to an empty editable text with a warning.
    void LoadText();
    // Cursor position (character index of line 0) of a point given in absolute coordinates.
    Qe_UInt HitTest(const Qe_Value& vAbsX, const Qe_Value& vAbsY);
    Qe_UInt TextLength() const;

    CGUIEditableText* m_pkText;
    Qe_Bool m_bPreviousCharacterWasIntermittent;
    AcceptedChars_t m_eAcceptedChars;
    CGUISubject m_kTextChangedSubject;
    Qe_Int m_iMaxLength;
    Qe_Bool m_bResetCursorWhenFocusLost;
};

#endif // GUIEDIT_H
