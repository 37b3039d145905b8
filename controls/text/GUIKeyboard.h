// The key-grid keyboard: a composite that builds a touch keyboard out of ordinary image buttons from a
// keyboard layout file. It makes four page containers (upper case, lower case, numbers, symbols) that
// always fill the keyboard, and in each its buttons, row after row, placed as fractions of the page by
// percentage layouters. A character button carries a keyboard behaviour that hands its key code to the
// focussed object when clicked; a page button carries a command that shows its page and hides the one
// it sits on. Every button is unfocussable, so pressing a key leaves the focus on the edit that gets
// the text, and no key event is ever needed.
//
// The built tree is streamed as the keyboard's children: a keyboard read back from a stream keeps its
// buttons and records its layout without reading the layout file again.
//
// The keyboard holds no resource requests of its own: the buttons request their images and the labels
// their font.
//
// Main thread only.
#ifndef GUIKEYBOARD_H
#define GUIKEYBOARD_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUICompositeObject.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIButton;
class Qe_File;

class CGUIKeyboard : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    // Colour slots: the label colours of the four button states, numbered as the label's own slots.
    static constexpr Qe_UInt INDEX_COLOR_STANDARD = 0;
    static constexpr Qe_UInt INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr Qe_UInt INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr Qe_UInt INDEX_COLOR_PRESSED = 3;

    // Labels of the space, enter and backspace keys.
    static const Qe_String ms_kSpace;
    static const Qe_String ms_kEnter;
    static const Qe_String ms_kBackspace;
    // Layout entries that make page keys.
    static const Qe_String ms_kSymLayout;
    static const Qe_String ms_kABCCapitalLayout;
    static const Qe_String ms_kAbcLayout;
    static const Qe_String ms_k123Layout;

    // eTargetObject: the object HandleKey sends to; NO_HANDLE sends to the focussed object.
    // Construction loads no layout.
    CGUIKeyboard(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                 const Qe_Value& vWidth, const Qe_Value& vHeight, ObjectHandle_t eTargetObject,
                 const ObjectHandle_t& eID = NO_HANDLE);
    CGUIKeyboard();
    ~CGUIKeyboard() override;
    CGUIKeyboard(const CGUIKeyboard&) = delete;
    CGUIKeyboard& operator=(const CGUIKeyboard&) = delete;

    // Class ID -5, class version 3 (versions 1 to 3 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // The button for one layout entry: "BACK", "SPACE" and "ENTER" become the backspace, space and
    // enter keys; "ABC", "abc", "123" and "SYM" become page keys; anything else sends its first unit.
    virtual CGUIButton* CreateKeyboardButton(const Qe_String& rkLabel, CGUICompositeObject* pkParent);
    // One unfocussable-to-be key button with the keyboard's font, colours and images, nine-patch
    // borders of 5 and a keyboard behaviour sending the code to the focussed object.
    virtual CGUIButton* CreateKeyboardButton(const Qe_String& rkLabel, Qe_UInt uiKeyCode,
                                             CGUICompositeObject* pkParent);

    // 0 and the layout already set do nothing. A keyboard that has children but no layout yet (read
    // from a stream) only records the layout; otherwise the keyboard is rebuilt from it.
    void SetLayout(const GeneralResource_t& eLayout);
    GeneralResource_t GetLayout() const { return m_eLayout; }

    // Builds the keyboard from a general resource (0 does nothing), a file path, or an open file whose
    // name has that suffix (exactly "xml" reads the text form, anything else the binary form). A file
    // whose version is not 1 or 2 leaves the children as they were; a broken file leaves what was
    // built before the break. The file loaders return whether a layout was built.
    void LoadLayout(const GeneralResource_t& eLayout);
    Qe_Bool LoadLayout(const Qe_String& rkLayoutFile);
    Qe_Bool LoadLayout(Qe_File* pkFile, const Qe_String& kFileExtension);

    void SetTargetObject(ObjectHandle_t eTargetObject) { m_eTargetObject = eTargetObject; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    // Sends one key to the target object (or the focussed object) as the keys' behaviour does.
    void HandleKey(Qe_UInt uiKeyCode);

    // Then UpdateButtons.
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    // Order: standard, highlighted, grayed out, pressed; fixed colours or bound properties. Then
    // UpdateButtons.
    void SetColors(const Qe_UInt& uiStandard, const Qe_UInt& uiHighlighted, const Qe_UInt& uiGrayedOut,
                   const Qe_UInt& uiPressed);
    void SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                   const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    void GetColors(Qe_UInt& ruiStandard, Qe_UInt& ruiHighlighted, Qe_UInt& ruiGrayedOut,
                   Qe_UInt& ruiPressed) const;
    // Order: normal, highlighted, pressed, grayed out, focused. Only stored: existing buttons take them
    // at the next UpdateButtons.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& ePressed, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted, ImageResource_t& rePressed,
                   ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;

    // Makes one row of buttons in the page: row height 1 / uiTotalNOFRowsInKeyboard, top at the row's
    // index times that, buttons from vXOffset on, each pWidths[i] wide (fractions of the page). Returns
    // the index of the row's first button among the page's children; 0, and nothing made, for a null
    // page, widths or labels, no rows or no buttons.
    Qe_UInt CreateKeyboardRow(CGUICompositeObject* pkParent, Qe_UInt uiTotalNOFRowsInKeyboard,
                              Qe_UInt uiRowIndex, Qe_Value vXOffset, Qe_UInt uiNOFButtons,
                              const Qe_Value* pWidths, Qe_String** pLabels);
    // Gives every button of the four pages the images, and every label the font and colours.
    void UpdateButtons();

private:
    void Init();
    // Reads the layout file from the active reader; false for a version other than 1 or 2.
    Qe_Bool BuildFromStream();
    void CreatePageContainers(CGUICompositeObject* apkPages[4]);
    void ReadGroups(CGUICompositeObject* const apkPages[4]);
    void ReadPages(CGUICompositeObject* const apkPages[4]);
    void ApplyLabelStyle(CGUIButton& rkButton) const;
    // Fixed colours or bound properties into the four slots, then UpdateButtons.
    template <typename Color_t>
    void SetColorSlots(const Color_t& rkStandard, const Color_t& rkHighlighted, const Color_t& rkGrayedOut,
                       const Color_t& rkPressed);

    ObjectHandle_t m_eTargetObject;
    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImageNormal;
    ImageResource_t m_eImageHighlighted;
    ImageResource_t m_eImagePressed;
    ImageResource_t m_eImageGrayedOut;
    ImageResource_t m_eImageFocused;
};

// Reads a layout general resource into a key-grid keyboard.
class KeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    KeyboardLayoutInterpreter(CGUIKeyboard* pkObject, const Qe_String& kFileExtension)
        : m_pkObject(pkObject), m_kFileExtension(kFileExtension)
    {
    }
    void Interpret(Qe_File* pkFile) override;

private:
    CGUIKeyboard* m_pkObject;
    Qe_String m_kFileExtension;
};

#endif // GUIKEYBOARD_H
