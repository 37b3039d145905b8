// Identifiers of the streamed interface: object IDs and the resource, text, data-pool, property and
// animation IDs. Each enumeration is generated per interface project; the framework fixes only its
// own members (the built-in resources with negative IDs, the dummy ID 0 of each kind and, where it
// has one, the 0x7FFFFFFF member). Every enumeration is a signed 32-bit type, so any number read from a
// stream is a valid value of it; in the stream every ID is a plain signed integer.
//
// The table-size constants say how many static IDs of each kind this interface has (built-in IDs
// plus the generated ones); tables are indexed by ID plus the number of built-in IDs of the kind.
#ifndef GUIRESOURCEIDS_H
#define GUIRESOURCEIDS_H

#include "base/Qe_Types.h"

// ID of a streamed object.
enum ObjectHandle_t : Qe_Int
{
    // The four page containers of the key-grid keyboard.
    OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL = -4,
    OBJ_KEYBOARD_LAYOUT_ABC = -3,
    OBJ_KEYBOARD_LAYOUT_123 = -2,
    OBJ_KEYBOARD_LAYOUT_SYM = -1,
    NO_HANDLE = 0
};

// Image IDs: the built-in standard-control images are -77 to -1; table index is ID + 77.
enum ImageResource_t : Qe_Int
{
    IMG_START_TAG = -78,
    IMG_STDCTRL_FAKE_MOUSE_CURSOR = -48,
    // Standard images of the scroll bar and its arrow buttons.
    IMG_STDCTRL_BUTTON_LEFT = -59,
    IMG_STDCTRL_BUTTON_RIGHT = -58,
    IMG_STDCTRL_BUTTON_UP = -57,
    IMG_STDCTRL_BUTTON_DOWN = -56,
    IMG_STDCTRL_SCROLLBAR_BACK_H = -55,
    IMG_STDCTRL_SCROLLBAR_SLD_H = -54,
    IMG_STDCTRL_SCROLLBAR_BACK_V = -53,
    IMG_STDCTRL_SCROLLBAR_SLD_V = -52,
    // Standard images of the sliders.
    IMG_STDCTRL_SLD_BG = -24,
    IMG_STDCTRL_SLD_KNOB_NORMAL = -23,
    IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED = -22,
    IMG_STDCTRL_SLD_KNOB_PRESSED = -21,
    // Standard images of the circular slider, the knob and the progress bar.
    IMG_STDCTRL_CIRCULAR_BG = -36,
    IMG_STDCTRL_CIRCULAR_KNOB = -35,
    IMG_STDCTRL_CIRCULAR_KNOB_H = -34,
    IMG_STDCTRL_CIRCULAR_KNOB_P = -33,
    IMG_STDCTRL_CIRCULAR_KNOB_G = -32,
    IMG_STDCTRL_KNOB_BG = -31,
    IMG_STDCTRL_KNOB_HANDLE = -30,
    IMG_STDCTRL_PROGRESS_BG = -51,
    IMG_STDCTRL_PROGRESS_H = -50,
    IMG_STDCTRL_IMGBTN_FOCUSED = -29,
    IMG_STDCTRL_IMGBTN_PRESSED = -28,
    IMG_STDCTRL_IMGBTN_HIGHLIGHTED = -27,
    IMG_STDCTRL_IMGBTN_GRAYED_OUT = -26,
    IMG_STDCTRL_IMGBTN_STANDARD = -25,
    // Standard images of the keyboard keys, also the tab container's default tab images.
    IMG_STDCTRL_KEYBOARDBTN_FOCUSED = -45,
    IMG_STDCTRL_KEYBOARDBTN_PRESSED = -44,
    IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED = -43,
    IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT = -42,
    IMG_STDCTRL_KEYBOARDBTN_STANDARD = -41,
    IMG_STDCTRL_INPUTFIELD_STANDARD = -40,
    IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED = -39,
    IMG_STDCTRL_INPUTFIELD_FOCUSSED = -38,
    IMG_STDCTRL_INPUTFIELD_GRAYEDOUT = -37,
    IMG_STDCTRL_RB_SELECTED_FOCUSSED = -20,
    IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED = -19,
    IMG_STDCTRL_RB_SELECTED_PRESSED = -18,
    IMG_STDCTRL_RB_SELECTED_NORMAL = -17,
    IMG_STDCTRL_RB_SELECTED_GRAYEDOUT = -16,
    IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED = -15,
    IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED = -14,
    IMG_STDCTRL_RB_NOTSELECTED_PRESSED = -13,
    IMG_STDCTRL_RB_NOTSELECTED_NORMAL = -12,
    IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT = -11,
    IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED = -10,
    IMG_STDCTRL_CHECKBOX_NOTSELECTED_HIGHLIGHTED = -9,
    IMG_STDCTRL_CHECKBOX_NOTSELECTED_PRESSED = -8,
    IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL = -7,
    IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT = -6,
    IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED = -5,
    IMG_STDCTRL_CHECKBOX_SELECTED_HIGHLIGHTED = -4,
    IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED = -3,
    IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL = -2,
    IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT = -1,
    DUMMY_IMAGE = 0,
    // Closes the interface's generated image IDs (1 to 81).
    NOF_IMAGERESOURCES = 82
};

// Font IDs: table index is ID + 2.
enum FontResource_t : Qe_Int
{
    FNT_START_TAG = -3,
    FNT_KEYBOARD = -2,
    FNT_DEFAULT = -1,
    DUMMY_FONT = 0
};

// Sound IDs: table index is the ID.
enum SoundResource_t : Qe_Int
{
    DUMMY_SOUND = 0
};

// General resources (files another component interprets): table index is ID + 4.
enum GeneralResource_t : Qe_Int
{
    RES_START_TAG = -5,
    KBD_LAYOUT_GERMAN = -4,
    KBD_LAYOUT_ENGLISH = -3,
    KBD_LAYOUT_RUSSIAN = -2,
    KBD_LAYOUT_ARABIC = -1,
    DUMMY_RESOURCE = 0,
    FABRELON_INTERNAL_RES = 0x7FFFFFFF
};

// Colour resources: table index is the ID.
enum ColorResource_t : Qe_Int
{
    DUMMY_COLOR = 0
};

// Localised text IDs: table index is the ID.
enum TextResource_t : Qe_Int
{
    TEXT_START_TAG = -1,
    DUMMY_TEXT = 0,
    LAST_GENERATED_TEXT_ID = 31,
    NOF_TEXTRESOURCES = 32,
    FABRELON_INTERNAL_TEXT = 0x7FFFFFFF
};

// Data-pool IDs: table index is the ID. The interface's entries run from 1; IDs at or above
// NOF_DATAPOOLRESOURCES are dynamic entries added at run time.
enum DataPoolResource_t : Qe_Int
{
    DATAPOOL_START_TAG = -1,
    DUMMY_DATAPOOLRESOURCE = 0,
    DATAPOOL_SLIDER1 = 1, // size slider position
    DATAPOOL_SLIDER2 = 2, // sugar level
    DATAPOOL_SLIDER4 = 3, // freshness level
    LAST_GENERATED_DATAPOOLRESOURCE_ID = 4,
    NOF_DATAPOOLRESOURCES = 5,
    FABRELON_INTERNAL_DATAPOOLRESOURCE = 0x7FFFFFFF
};

// Global properties: table index is ID + 18.
enum GlobalProperty_t : Qe_Int
{
    GUI_PROP_START_TAG = -19,
    GUI_PROP_DEFAULT_LINE_WIDTH = -18,
    GUI_PROP_DEFAULT_TEXT_ALIGNMENT = -17,
    GUI_PROP_DEFAULT_TEXT_COLOR = -16,
    GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR = -15,
    GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR = -14,
    GUI_PROP_DEFAULT_COLOR = -13,
    GUI_PROP_DEFAULT_PRESSED_COLOR = -12,
    GUI_PROP_DEFAULT_HIGHLIGHT_COLOR = -11,
    GUI_PROP_DEFAULT_FOREGROUND_COLOR = -10,
    GUI_PROP_DEFAULT_BACKGROUND_COLOR = -9,
    GUI_PROP_DEFAULT_FONT = -8,
    GUI_PROP_DEFAULT_FONT_SIZE = -7,
    GUI_PROP_DEFAULT_FONT_SPACING = -6,
    GUI_PROP_DEFAULT_BG_LIGHT_COLOR = -5,
    GUI_PROP_DEFAULT_BG_DARK_COLOR = -4,
    GUI_PROP_SLIDER_KNOB_SIZE = -3,
    GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR = -2,
    GUI_PROP_USE_STANDARD_IMAGES = -1,
    DUMMY_PROPERTY = 0,
    LAST_GENERATED_PROPERTY_ID = 1,
    NOF_PROPERTIES = 2,
    FABRELON_INTERNAL_GUI_PROP = 0x7FFFFFFF
};

// Animation IDs as commands and application code name them.
enum AnimationHandle_t : Qe_Int
{
    ANIMATION_START_TAG = -1,
    DUMMY_ANIMATION = 0,
    // This interface generates no animation IDs: the two closing members name no animation.
    LAST_GENERATED_ANIMATION_ID = 1,
    NOF_ANIMATIONIDS = 2,
    FABRELON_INTERNAL_ANIMID = 0x7FFFFFFF
};

// Static table sizes of this interface.
const Qe_UInt cuiNOFImageResources = 77 + NOF_IMAGERESOURCES;
const Qe_UInt cuiNOFFontResources = 13;
const Qe_UInt cuiNOFSoundResources = 2;
const Qe_UInt cuiNOFGeneralResources = 6;
const Qe_UInt cuiNOFColorResources = 1;
const Qe_UInt cuiNOFTextResources = NOF_TEXTRESOURCES;
const Qe_UInt cuiNOFDataPoolResources = NOF_DATAPOOLRESOURCES;
// 18 framework properties and the interface's own (dummy included).
const Qe_UInt cuiNOFGlobalProperties = 18 + NOF_PROPERTIES;

// A colour as streamed: a fixed 32-bit ARGB colour, or a reference to a global colour property.
enum ColorType_t : Qe_Int
{
    CT_COLOR = 0,
    CT_PROPERTY = 1
};

struct ColorValue_t
{
    ColorType_t eType;
    union
    {
        Qe_UInt uiColor;
        Qe_Int iProperty;
    };
};

#endif // GUIRESOURCEIDS_H
