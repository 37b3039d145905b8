// A self-drawn touch keyboard: one control without children that shows one page of a keyboard
// layout and follows the finger itself through press, drag and release. The key under the finger is
// highlighted; when the finger lifts the key goes to the target edit through the edit's key-down or
// character handler, so typing needs no key events. Page keys switch the page. A press held for
// 500 ms opens a popup of sub-keys above a printable key (the keyboard grows upward while the popup
// does not fit); a held backspace repeats every 250 ms and then inserts nothing on release.
//
// The keys fill the bottom m_vOriginalHeight of the object; while not grown the object is exactly
// that high. The keyboard never takes the focus, so the edit it types into keeps it, and it never
// logs what is typed.
//
// Main thread only; the timer callbacks come from the framework timer's pass of the main loop.
#ifndef GUIONSCREENKEYBOARD_H
#define GUIONSCREENKEYBOARD_H

#include "core/GUIColorPropertyObserver.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "core/GUIObject.h"
#include "controls/text/GUIOnscreenKeyboardLayout.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_String.h"

class CGUIEdit;
class Qe_File;

class CGUIOnscreenKeyboard : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    // Colour slots.
    static constexpr Qe_UInt INDEX_FONT_COLOR = 0;
    static constexpr Qe_UInt INDEX_FONT_COLOR_SELECTED = 1;
    static constexpr Qe_UInt INDEX_BACKGROUND_COLOR = 2;
    static constexpr Qe_UInt INDEX_BACKGROUND_COLOR_SELECTED = 3;
    static constexpr Qe_UInt INDEX_BACKGROUND_COLOR_OVERLAY = 4;

    // Delay of the long press and interval of the backspace repeat, ms.
    static constexpr Qe_UInt cuiLongPressDelay = 500;
    static constexpr Qe_UInt cuiRepeatInterval = 250;

    // The key under the finger; the row and key refer to the current page, the sub-key to the
    // sub-keys of the selected key.
    struct SelectedButton_t
    {
        SelectedButton_t() { Reset(); }
        void Set(Qe_UInt uiLine, Qe_UInt uiKey)
        {
            bSelected = true;
            uiLineIndex = uiLine;
            uiKeyIndex = uiKey;
        }
        void SetSubChars(Qe_UInt uiLine, Qe_UInt uiKey)
        {
            bSubCharsSelected = true;
            uiSubCharLineIndex = uiLine;
            uiSubCharsKeyIndex = uiKey;
        }
        void Reset()
        {
            bSelected = false;
            uiLineIndex = 0;
            uiKeyIndex = 0;
            bSubCharsSelected = false;
            uiSubCharLineIndex = 0;
            uiSubCharsKeyIndex = 0;
        }
        bool Equals(Qe_UInt uiLine, Qe_UInt uiKey) const
        {
            return bSelected && uiLineIndex == uiLine && uiKeyIndex == uiKey;
        }

        bool bSelected;
        Qe_UInt uiLineIndex;
        Qe_UInt uiKeyIndex;
        bool bSubCharsSelected;
        Qe_UInt uiSubCharLineIndex;
        Qe_UInt uiSubCharsKeyIndex;
    };

    CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                         const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIOnscreenKeyboard();
    ~CGUIOnscreenKeyboard() override;
    CGUIOnscreenKeyboard(const CGUIOnscreenKeyboard&) = delete;
    CGUIOnscreenKeyboard& operator=(const CGUIOnscreenKeyboard&) = delete;

    // Streaming (class ID -70, class version 3; versions 1 to 3 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY) override;
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    Qe_Bool DoDraw() override;
    // Long press and backspace repeat.
    void DoAnimate(const Qe_Value& vTimes) override;

    // Frees the font and image requests and deletes the layout.
    void DeInit();

    // The layout of a general resource (0 does nothing), of a file path, or of an open file whose
    // name has that suffix ("xml" reads the text form, anything else the binary form). A file that
    // cannot be read leaves the keyboard without a layout; the file loaders return whether a layout
    // was read.
    void LoadLayout(const GeneralResource_t& eLayout);
    Qe_Bool LoadLayout(const Qe_String& rkLayoutFile);
    Qe_Bool LoadLayout(Qe_File* pkFile, const Qe_String& kFileExtension);

    CGUIOnscreenKeyboardLayout* GetLayout() const { return m_pkLayout; }
    // Takes the layout (the one it replaces is deleted) and computes its keys for the object's size.
    void SetLayout(CGUIOnscreenKeyboardLayout* pkLayout);

    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eImage; }
    void SetBackgroundImageSelected(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImageSelected() const { return m_eImageSelected; }
    void SetOverlayImage(const ImageResource_t& eImage);
    ImageResource_t GetOverlayImage() const { return m_eImageOverlay; }

    void SetFontColor(const Qe_UInt& uiColor);
    void SetFontColor(const GlobalProperty_t& eProperty);
    void SetFontColorSelected(const Qe_UInt& uiColor);
    void SetFontColorSelected(const GlobalProperty_t& eProperty);
    // The colour forms set the matching image to 0, so that the colour is drawn.
    void SetBackgroundColor(const Qe_UInt& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);
    void SetBackgroundColorSelected(const Qe_UInt& uiColor);
    void SetBackgroundColorSelected(const GlobalProperty_t& eProperty);
    void SetOverlayColor(const Qe_UInt& uiColor);
    void SetOverlayColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetFontColor() const { return GetColorValue(INDEX_FONT_COLOR); }
    Qe_UInt GetFontColorSelected() const { return GetColorValue(INDEX_FONT_COLOR_SELECTED); }
    Qe_UInt GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR); }
    Qe_UInt GetBackgroundColorSelected() const { return GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED); }
    Qe_UInt GetOverlayColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY); }

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    // The edit or input field typed into; 0 types into the focussed edit.
    void SetTargetObject(const ObjectHandle_t& eTarget);
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

    void SetUseOverlay(const Qe_Bool& bUseOverlay) { m_bUseOverlay = bUseOverlay; }
    Qe_Bool GetUseOverlay() const { return m_bUseOverlay; }
    void SetAllowSubChars(const Qe_Bool& bAllow) { m_bAllowSubChars = bAllow; }
    Qe_Bool GetAllowSubChars() const { return m_bAllowSubChars; }

    // Shows the page when the layout has it; no redraw. Call it while no key is selected.
    void SetPageIndex(const Qe_UByte& ubIndex);
    Qe_UByte GetPageIndex() const { return m_ubCurrentPageIndex; }

    void OnColorPropertyChange() override { InvalidateArea(); }

protected:
    // Hit test in absolute coordinates: the popup's sub-keys while it is shown, else the keys of the
    // current page. False when nothing is found.
    Qe_Bool GetKeyIndex(const Qe_Value& vAbsX, const Qe_Value& vAbsY, Qe_Bool& rbSubKey, Qe_UInt& ruiLine,
                        Qe_UInt& ruiKey) const;
    CGUIOnscreenKeyboardLayout::KeyboardKey_t* GetSelectedKey() const;
    // Sends the selected key (or its selected sub-key) to the edit, or switches the page.
    void InsertKey();
    // The edit to type into, found anew for every insertion; null when there is none.
    CGUIEdit* GetObject();
    void StartTimer(Qe_UInt uiInterval);
    void StopTimer();
    void ExpandKeyboard(const Qe_Value& vNeededHeight);
    void ResetKeyboard();
    void DrawKey(const Qe_String& rkText, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, Qe_UInt uiColor);
    void DrawSelectedBackground(const CGUIRect& rkRect);

private:
    void Init();
    // The key origin: the absolute top-left corner of the key area.
    Qe_Value KeyOriginX() const { return GetAbsXPos(); }
    Qe_Value KeyOriginY() const { return GetAbsYPosBEdge() - m_vOriginalHeight; }
    void InvalidateRect(const CGUIRect& rkRect);
    void InvalidateKey(Qe_UInt uiLine, Qe_UInt uiKey);
    void DrawSubKeyPopup(const CGUIOnscreenKeyboardLayout::KeyboardKey_t& rkKey, const CGUIRect& rkKeyRect,
                         Qe_Value vFontHeight);
    void DrawOverlay(const CGUIOnscreenKeyboardLayout::KeyboardKey_t& rkKey, const CGUIRect& rkKeyRect,
                     Qe_Value vFontHeight);
    void ChangeImage(ImageResource_t& reImage, const ImageResource_t& eNew);

    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImage;
    ImageResource_t m_eImageSelected;
    ImageResource_t m_eImageOverlay;
    CGUINinePatch m_kNinePatch;
    ObjectHandle_t m_eTargetObject;
    CGUIEdit* m_pkEdit;
    Qe_UByte m_ubCurrentPageIndex;
    CGUIOnscreenKeyboardLayout* m_pkLayout;
    Qe_Bool m_bShowSubChars;
    CGUIRect m_kSubCharsRect;
    Qe_Bool m_bButtonDown;
    SelectedButton_t m_kLastSelectedButton;
    Qe_Bool m_bUseOverlay;
    Qe_Bool m_bAllowSubChars;
    Qe_Bool m_bExpanded;
    Qe_Value m_vOriginalYPos;
    Qe_Value m_vOriginalHeight;
    Qe_Bool m_bTimerTriggered;
};

// Reads a layout general resource into a keyboard.
class OnScreenKeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    OnScreenKeyboardLayoutInterpreter(CGUIOnscreenKeyboard* pkObject, const Qe_String& kFileExtension)
        : m_pkObject(pkObject), m_kFileExtension(kFileExtension)
    {
    }
    void Interpret(Qe_File* pkFile) override;

private:
    CGUIOnscreenKeyboard* m_pkObject;
    Qe_String m_kFileExtension;
};

#endif // GUIONSCREENKEYBOARD_H
