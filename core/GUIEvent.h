// The events that travel from the input media through the main loop to the event handler. The
// main loop owns an event while it is handled.
#ifndef GUIEVENT_H
#define GUIEVENT_H

#include "base/Qe_Types.h"

// Kind of an event. The deprecated kinds and the hot keys reach objects only as user events.
enum EventType_t : Qe_UInt
{
    // Each kind has a fixed number. GetEventSource counts the key, char and hot-key kinds as
    // keyboard events and the button, move and wheel kinds as mouse events.
    ET_KEYDOWN = 0,
    ET_KEYUP = 1,
    ET_CHAR = 2,
    // GetEventSource gives ES_NONE for this kind. HandleEvent's type switch has no case for it, so
    // it only ever reaches DoUserEvent.
    DEPRECATED_ET_MOUSEDRAG = 3,
    ET_MOUSEMOVE = 4,
    ET_MOUSEWHEEL = 5,
    ET_LBUTTONUP = 6,
    ET_LBUTTONDOWN = 7,
    DEPRECATED_ET_LBUTTONDBLCLK = 8,
    ET_RBUTTONUP = 9,
    ET_RBUTTONDOWN = 10,
    DEPRECATED_ET_LBUTTONLONGCLICK = 11,
    // GetEventSource reports these as keyboard events, but HandleEvent's type switch has no case
    // for either of them.
    ET_HOTKEYDOWN = 12,
    ET_HOTKEYUP = 13,
    FABRELON_INTERNAL_ET = 0x7fffffff
};

// Modifier key bits of an event.
enum Modifier_t : Qe_UInt
{
    // Each modifier is its own bit, so several can be ORed into one mask; Shift plus Control is 3.
    // HandleMouseWheel compares the whole mask for equality, so 3 does not match a GKM_SHIFT
    // scroll setting.
    GKM_NONE = 0,
    GKM_SHIFT = 1,
    GKM_CONTROL = 2,
    GKM_ALT = 4,
    GKM_META = 8
};

// Abstract keys, independent of the device that produced them.
enum GUIKeyIdentifier_t : Qe_UInt
{
    // Key handlers use GK_NONE when the event is not a CGUIKeyboardEvent.
    GK_NONE = 0,
    // When no object handles them, GK_ACTION, GK_SPACE and GK_ESCAPE press the focussed object in
    // HandleKeyDown. Only GK_ACTION and GK_SPACE also click it.
    GK_ACTION = 1,
    // When no object handles them, the four arrow keys move the focus in their direction.
    GK_DOWN = 2,
    GK_UP = 3,
    GK_LEFT = 4,
    GK_RIGHT = 5,
    // When no object handles them, GK_PAGEDOWN calls Decrease and GK_PAGEUP calls Increase on the
    // focussed chain.
    GK_PAGEDOWN = 6,
    GK_PAGEUP = 7,
    GK_ESCAPE = 8,
    GK_INSERT = 9,
    GK_DELETE = 10,
    GK_BACKSPACE = 11,
    GK_TAB = 12,
    GK_HOME = 13,
    GK_END = 14,
    GK_SELECT_ALL = 15,
    GK_COPY = 16,
    GK_PASTE = 17,
    GK_CUT = 18,
    GK_INTERMIT = 19,
    GK_A = 20,
    GK_B = 21,
    GK_C = 22,
    GK_D = 23,
    GK_E = 24,
    GK_F = 25,
    GK_G = 26,
    GK_H = 27,
    GK_I = 28,
    GK_J = 29,
    GK_K = 30,
    GK_L = 31,
    GK_M = 32,
    GK_N = 33,
    GK_O = 34,
    GK_P = 35,
    GK_Q = 36,
    GK_R = 37,
    GK_S = 38,
    GK_T = 39,
    GK_U = 40,
    GK_V = 41,
    GK_W = 42,
    GK_X = 43,
    GK_Y = 44,
    GK_Z = 45,
    GK_0 = 46,
    GK_1 = 47,
    GK_2 = 48,
    GK_3 = 49,
    GK_4 = 50,
    GK_5 = 51,
    GK_6 = 52,
    GK_7 = 53,
    GK_8 = 54,
    GK_9 = 55,
    GK_SPACE = 56,
    GK_EXCLAIM = 57,
    GK_QUOTEDBL = 58,
    GK_HASH = 59,
    GK_DOLLAR = 60,
    GK_PERCENT = 61,
    GK_AMPERSAND = 62,
    GK_QUOTE = 63,
    GK_LEFTPAREN = 64,
    GK_RIGHTPAREN = 65,
    GK_ASTERISK = 66,
    GK_PLUS = 67,
    GK_COMMA = 68,
    GK_MINUS = 69,
    GK_PERIOD = 70,
    GK_SLASH = 71,
    GK_NUMPAD0 = 72,
    GK_NUMPAD1 = 73,
    GK_NUMPAD2 = 74,
    GK_NUMPAD3 = 75,
    GK_NUMPAD4 = 76,
    GK_NUMPAD5 = 77,
    GK_NUMPAD6 = 78,
    GK_NUMPAD7 = 79,
    GK_NUMPAD8 = 80,
    GK_NUMPAD9 = 81,
    GK_MULTIPLY = 82,
    GK_ADD = 83,
    GK_SEPARATOR = 84,
    GK_SUBTRACT = 85,
    GK_DECIMAL = 86,
    GK_DIVIDE = 87,
    GK_F1 = 88,
    GK_F2 = 89,
    GK_F3 = 90,
    GK_F4 = 91,
    GK_F5 = 92,
    GK_F6 = 93,
    GK_F7 = 94,
    GK_F8 = 95,
    GK_F9 = 96,
    GK_F10 = 97,
    FABRELON_INTERNAL_GK = 0x7fffffff
};

// Base of all events. The destructor is virtual, so deleting through a CGUIEvent pointer also
// destroys a mouse or keyboard event. The handler gets at that data by dynamic_cast. The modifiers
// are kept as a plain mask so that several Modifier_t bits can be combined.
class CGUIEvent
{
public:
    // The device family an event comes from.
    enum EventSource_t : Qe_UInt
    {
        ES_NONE = 0,
        ES_KEYBOARD = 1,
        ES_MOUSE = 2
    };

    CGUIEvent(EventType_t eType, Qe_UInt uiModifiers) : m_eType(eType), m_uiModifiers(uiModifiers) {}
    virtual ~CGUIEvent() {}

    EventType_t GetType() const { return m_eType; }
    Qe_UInt GetModifiers() const { return m_uiModifiers; }

    // The deprecated kinds and the internal value fall to ES_NONE. HandleEvent reads a position
    // only when this returns ES_MOUSE and the object is also a CGUIMouseEvent.
    EventSource_t GetEventSource() const
    {
        switch (m_eType)
        {
            case ET_KEYDOWN:
            case ET_KEYUP:
            case ET_CHAR:
            case ET_HOTKEYDOWN:
            case ET_HOTKEYUP:
                return ES_KEYBOARD;
            case ET_LBUTTONUP:
            case ET_LBUTTONDOWN:
            case ET_RBUTTONDOWN:
            case ET_RBUTTONUP:
            case ET_MOUSEMOVE:
            case ET_MOUSEWHEEL:
                return ES_MOUSE;
            default:
                return ES_NONE;
        }
    }

private:
    EventType_t m_eType;
    Qe_UInt m_uiModifiers;
};

// A pointer event: screen position, the device's button state and the wheel delta.
class CGUIMouseEvent : public CGUIEvent
{
public:
    CGUIMouseEvent(EventType_t eType, Qe_Int iX, Qe_Int iY, Qe_Bool bLeftButton, Qe_Bool bRightButton,
                   Qe_UInt uiModifiers, Qe_Value vWheelDelta)
        : CGUIEvent(eType, uiModifiers), m_iX(iX), m_iY(iY), m_bLeftButtonPressed(bLeftButton),
          m_bRightButtonPressed(bRightButton), m_vWheelDelta(vWheelDelta)
    {
    }

    // The coordinates are integers. HandleEvent converts them to Qe_Value for hit tests and for
    // handler arguments.
    Qe_Int GetX() const { return m_iX; }
    Qe_Int GetY() const { return m_iY; }
    // HandleMouseWheel uses only the sign. A positive delta scrolls up, or left; zero or a
    // negative delta scrolls down, or right.
    Qe_Value GetWheelDelta() const { return m_vWheelDelta; }
    Qe_Bool IsLeftButtonPressed() const { return m_bLeftButtonPressed; }
    Qe_Bool IsRightButtonPressed() const { return m_bRightButtonPressed; }

private:
    Qe_Int m_iX;
    Qe_Int m_iY;
    Qe_Bool m_bLeftButtonPressed;
    Qe_Bool m_bRightButtonPressed;
    Qe_Value m_vWheelDelta;
};

// A key event: the character content and the abstract key.
class CGUIKeyboardEvent : public CGUIEvent
{
public:
    // uiKey is the character content and eKeyIdentifier is the abstract key. DoChar receives both,
    // while key down and key up see only the identifier.
    CGUIKeyboardEvent(EventType_t eType, Qe_UInt uiKey, GUIKeyIdentifier_t eKeyIdentifier,
                      Qe_UInt uiModifiers)
        : CGUIEvent(eType, uiModifiers), m_uiKey(uiKey), m_eKeyIdentifier(eKeyIdentifier)
    {
    }

    Qe_UInt GetKeyContent() const { return m_uiKey; }
    GUIKeyIdentifier_t GetKeyIdentifier() const { return m_eKeyIdentifier; }

private:
    Qe_UInt m_uiKey;
    GUIKeyIdentifier_t m_eKeyIdentifier;
};

#endif // GUIEVENT_H
