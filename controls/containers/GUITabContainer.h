// Shows one of several pages at a time, with a row or column of tab buttons along one edge to choose
// the page. Its two working children are the button box (a radio-button group, tag "GUITabButtonBox")
// and the client area (tag "GUITabClientArea") holding the pages. The container makes one radio button
// per page, sizes, labels and styles it, and gives it the behaviour that shows its page on a click.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUITABCONTAINER_H
#define GUITABCONTAINER_H

#include "core/GUICommonEnums.h"
#include "core/GUICompositeObject.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"

class CGUIRadioButtonGroup;
class CGUITabClientArea;
class CGUITabItem;

class CGUITabContainer : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUITABCONTAINER;
    static const Qe_Char* const XMLTAG_BUTTONBOX;
    static const Qe_Char* const XMLTAG_CLIENTAREA;

    // Each holds an empty button box and an empty client area, placed.
    CGUITabContainer();
    CGUITabContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                     const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUITabContainer() override;

    // Class ID -51, class version 2 (reads 0 to 2). The buttons are written without their behaviours
    // and get new ones afterwards.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    void SetWidth(const Qe_Value& vX) override;
    void SetHeight(const Qe_Value& vY) override;

    // Pages go into the client area; anything else is refused there (false).
    Qe_Bool AddObject(CGUIObject* pkObject) override;
    virtual Qe_Bool AddObject(CGUITabItem* pkTabItem);
    // A page is handed to the client area's removal (it is not deleted; the buttons follow).
    void RemoveObject(CGUIObject* pkObject) override;

    Qe_UInt GetNumberOfTabs() const { return m_uiNumberOfTabs; }
    CGUITabClientArea* GetClientArea() const { return m_pkClientArea; }
    CGUIRadioButtonGroup* GetButtonBox() const { return m_pkButtonBox; }

    // Shows that page and hides the others; nothing for an index not below the number of pages.
    void SetCurrentTabIndex(const Qe_UInt& uiIndex);
    Qe_UInt GetCurrentTabIndex() const { return m_uiActiveTabIndex; }

    void SetButtonPosition(const CGUICommonEnums::Alignment_t& eTabButtonPosition);
    CGUICommonEnums::Alignment_t GetButtonPosition() const { return m_eTabButtonAlignment; }
    void SetButtonSize(const Qe_Value& vWidth, const Qe_Value& vHeight);
    void GetButtonSize(Qe_Value& vWidth, Qe_Value& vHeight) const;
    void SetButtonMaxSize(const Qe_Value& vWidth, const Qe_Value& vHeight);
    void GetButtonMaxSize(Qe_Value& vWidth, Qe_Value& vHeight) const;
    void SetButtonAutoSize(const Qe_Bool& bAutoSize);
    Qe_Bool GetButtonAutoSize() const { return m_bAutoSizeButtons; }
    void SetCenterButtons(const Qe_Bool& bCenter);
    Qe_Bool GetCenterButtons() const { return m_bCenterButtons; }
    // Not selected standard, highlighted, pressed, focussed, grayed out, then the same selected.
    void SetButtonImages(const ImageResource_t& eNotSelectedStandard, const ImageResource_t& eNotSelectedHighlighted,
                         const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedFocussed,
                         const ImageResource_t& eNotSelectedGrayedOut, const ImageResource_t& eSelectedStandard,
                         const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
                         const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut);
    void GetButtonImages(ImageResource_t& eNotSelectedStandard, ImageResource_t& eNotSelectedHighlighted,
                         ImageResource_t& eNotSelectedPressed, ImageResource_t& eNotSelectedFocussed,
                         ImageResource_t& eNotSelectedGrayedOut, ImageResource_t& eSelectedStandard,
                         ImageResource_t& eSelectedHighlighted, ImageResource_t& eSelectedPressed,
                         ImageResource_t& eSelectedFocussed, ImageResource_t& eSelectedGrayedOut) const;
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetButtonTextColor(const ColorValue_t& kColorStandard, const ColorValue_t& kColorHighlighted,
                            const ColorValue_t& kColorPressed, const ColorValue_t& kColorGrayedOut);
    void GetButtonTextColor(ColorValue_t& kColorStandard, ColorValue_t& kColorHighlighted,
                            ColorValue_t& kColorPressed, ColorValue_t& kColorGrayedOut) const;
    // Changed in place, it reaches the buttons at the next button update.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    // Matches the button count to the pages and re-lays and re-styles every button.
    void RefreshButtons();

protected:
    void Init();
    void DeInit();
    void GetOrCreateSubObjects();
    void AdjustContainers();
    void AdjustTabButtonCount();
    void UpdateTabButtons();

private:
    CGUICommonEnums::Alignment_t m_eTabButtonAlignment;
    Qe_UInt m_uiActiveTabIndex;
    Qe_Value m_vButtonWidth;
    Qe_Value m_vButtonHeight;
    Qe_Value m_vMaxButtonWidth;
    Qe_Value m_vMaxButtonHeight;
    Qe_Bool m_bAutoSizeButtons;
    Qe_Bool m_bCenterButtons;
    ImageResource_t m_eImageNotSelectedStandard;
    ImageResource_t m_eImageNotSelectedHighlighted;
    ImageResource_t m_eImageNotSelectedPressed;
    ImageResource_t m_eImageNotSelectedFocussed;
    ImageResource_t m_eImageNotSelectedGrayedOut;
    ImageResource_t m_eImageSelectedStandard;
    ImageResource_t m_eImageSelectedHighlighted;
    ImageResource_t m_eImageSelectedPressed;
    ImageResource_t m_eImageSelectedFocussed;
    ImageResource_t m_eImageSelectedGrayedOut;
    CGUINinePatch m_kNinePatch;
    FontResource_t m_eFontID;
    ColorValue_t m_kTextColorStandard;
    ColorValue_t m_kTextColorHighlighted;
    ColorValue_t m_kTextColorPressed;
    ColorValue_t m_kTextColorGrayedOut;
    CGUIRadioButtonGroup* m_pkButtonBox;
    CGUITabClientArea* m_pkClientArea;
    Qe_UInt m_uiNumberOfTabs;
    Qe_Bool m_bInCreateSubObjects;
};

#endif // GUITABCONTAINER_H
