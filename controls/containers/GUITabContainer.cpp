/*
 * Shows one page at a time from a set of tab items, with a strip of radio buttons to pick the
 * page. The container owns two child parts: a radio button group as the button box, and a tab
 * client area holding the pages. Pages added go to the area, which calls back RefreshButtons; that
 * matches the button count to the pages, then lays out, styles and binds each button.
 * AdjustContainers splits the container's rect between the two parts by alignment and must run
 * before UpdateTabButtons, which sizes pages from the area. While m_bInCreateSubObjects is set,
 * AddObject passes objects straight to the base.
 */
#include "controls/containers/GUITabContainer.h"

#include "streaming/GUIFactory.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabItem.h"
#include "controls/containers/GUITabItemBehaviour.h"
#include "controls/text/GUIText.h"

#include <cmath>

namespace
{
const Qe_Int ciTabContainerClassID = -51;
// Version 2 streams carry CenterButtons and FontID. ReadFromStream also accepts versions 0 and 1
// and gives those two fields defaults instead.
const Qe_UInt cuiTabContainerClassVersion = 2;
const Qe_UInt cuiTabContainerMinClassVersion = 0;

// Builds a literal colour value of type CT_COLOR, used for the constructors' default text colours.
ColorValue_t FixedColor(const Qe_UInt& uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

// True when the colour names a global property rather than a literal; UpdateTabButtons picks the
// matching label setter from this.
Qe_Bool IsProperty(const ColorValue_t& kColor)
{
    return kColor.eType == CT_PROPERTY;
}
} // namespace

const Qe_Char* const CGUITabContainer::XMLTAG_GUITABCONTAINER = "GUITabContainer";
const Qe_Char* const CGUITabContainer::XMLTAG_BUTTONBOX = "GUITabButtonBox";
const Qe_Char* const CGUITabContainer::XMLTAG_CLIENTAREA = "GUITabClientArea";

// Shared by all three constructors so each starts from the same defaults. Both part pointers start
// null, so Init's GetOrCreateSubObjects makes the parts.
#define TABCONTAINER_DEFAULTS                                                                                          \
    m_eTabButtonAlignment(CGUICommonEnums::ALIGN_TOP), m_uiActiveTabIndex(0), m_vButtonWidth(100),                   \
        m_vButtonHeight(20), m_vMaxButtonWidth(200), m_vMaxButtonHeight(50), m_bAutoSizeButtons(false),               \
        m_bCenterButtons(false), m_eImageNotSelectedStandard(IMG_STDCTRL_KEYBOARDBTN_STANDARD),                       \
        m_eImageNotSelectedHighlighted(IMG_STDCTRL_KEYBOARDBTN_STANDARD),                                              \
        m_eImageNotSelectedPressed(IMG_STDCTRL_KEYBOARDBTN_STANDARD),                                                  \
        m_eImageNotSelectedFocussed(IMG_STDCTRL_KEYBOARDBTN_STANDARD),                                                 \
        m_eImageNotSelectedGrayedOut(IMG_STDCTRL_KEYBOARDBTN_STANDARD),                                                \
        m_eImageSelectedStandard(IMG_STDCTRL_KEYBOARDBTN_PRESSED),                                                     \
        m_eImageSelectedHighlighted(IMG_STDCTRL_KEYBOARDBTN_PRESSED),                                                  \
        m_eImageSelectedPressed(IMG_STDCTRL_KEYBOARDBTN_PRESSED),                                                      \
        m_eImageSelectedFocussed(IMG_STDCTRL_KEYBOARDBTN_PRESSED),                                                     \
        m_eImageSelectedGrayedOut(IMG_STDCTRL_KEYBOARDBTN_PRESSED), m_kNinePatch(5, 5, 5, 5), m_eFontID(FNT_DEFAULT), \
        m_kTextColorStandard(FixedColor(0xFF000000)), m_kTextColorHighlighted(FixedColor(0xFF000000)),                \
        m_kTextColorPressed(FixedColor(0xFF000000)), m_kTextColorGrayedOut(FixedColor(0xFF000000)),                   \
        m_pkButtonBox(nullptr), m_pkClientArea(nullptr), m_uiNumberOfTabs(0), m_bInCreateSubObjects(false)

CGUITabContainer::CGUITabContainer() : TABCONTAINER_DEFAULTS
{
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                   const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), TABCONTAINER_DEFAULTS
{
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), TABCONTAINER_DEFAULTS
{
    Init();
}

#undef TABCONTAINER_DEFAULTS

CGUITabContainer::~CGUITabContainer()
{
    DeInit();
}

// Order matters: AdjustContainers returns at once unless both parts exist, so they are made first.
void CGUITabContainer::Init()
{
    SetXMLTag(XMLTAG_GUITABCONTAINER);
    GetOrCreateSubObjects();
    AdjustContainers();
}

void CGUITabContainer::DeInit() {}

// Returns at once when both parts are known; otherwise adopts matching children and creates
// whichever part is still missing. The flag is set around this so that this class's AddObject
// hands any object straight to the base instead of routing it into the client area.
void CGUITabContainer::GetOrCreateSubObjects()
{
    if (m_pkButtonBox != nullptr && m_pkClientArea != nullptr)
    {
        return;
    }
    m_bInCreateSubObjects = true;
    const Qe_UInt uiCount = GetNumberOfChildren();
    // The scan only runs when there are at least two children to hold both parts.
    if (uiCount > 1)
    {
        // A child with one of the tags but of another class is not taken; the part is made anew.
        for (Qe_UInt i = 0; i < uiCount; ++i)
        {
            CGUIObject* pkChild = GetChild(i);
            if (pkChild->GetXMLTag() == XMLTAG_CLIENTAREA)
            {
                CGUITabClientArea* pkClientArea = dynamic_cast<CGUITabClientArea*>(pkChild);
                if (pkClientArea != nullptr)
                {
                    m_pkClientArea = pkClientArea;
                    // Links the adopted area back so its Refresh reaches this container.
                    m_pkClientArea->SetContainer(this);
                }
            }
            else if (pkChild->GetXMLTag() == XMLTAG_BUTTONBOX)
            {
                CGUIRadioButtonGroup* pkButtonBox = dynamic_cast<CGUIRadioButtonGroup*>(pkChild);
                if (pkButtonBox != nullptr)
                {
                    m_pkButtonBox = pkButtonBox;
                }
            }
        }
    }
    if (m_pkButtonBox == nullptr)
    {
        // Starts at full width and button height; AdjustContainers then gives it its real rect for
        // the alignment.
        m_pkButtonBox = new CGUIRadioButtonGroup(this, 0, 0, GetWidth(), m_vButtonHeight, NO_HANDLE);
        m_pkButtonBox->SetXMLTag(XMLTAG_BUTTONBOX);
    }
    if (m_pkClientArea == nullptr)
    {
        // With this as parent, the area's constructor links itself to this container, so no
        // SetContainer call is needed here.
        m_pkClientArea = new CGUITabClientArea(this, 0, 0, GetWidth(), GetHeight(), NO_HANDLE);
        m_pkClientArea->SetXMLTag(XMLTAG_CLIENTAREA);
    }
    m_bInCreateSubObjects = false;
}

// Rects are given as left, top, right, bottom. With ALIGN_TOP, a 300×200 container and a button
// height of 20, the box gets (0,0,300,20) and the area (0,20,300,200). With ALIGN_RIGHT and a
// button width of 100, the box gets (200,0,300,200) and the area (0,0,200,200). Any other
// alignment leaves both rects unchanged.
void CGUITabContainer::AdjustContainers()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    const Qe_Value vW = GetWidth();
    const Qe_Value vH = GetHeight();
    const Qe_Value vBW = m_vButtonWidth;
    const Qe_Value vBH = m_vButtonHeight;
    switch (m_eTabButtonAlignment)
    {
        case CGUICommonEnums::ALIGN_TOP:
            m_pkButtonBox->SetRelRect(CGUIRect(0, 0, vW, vBH));
            m_pkClientArea->SetRelRect(CGUIRect(0, vBH, vW, vH));
            break;
        case CGUICommonEnums::ALIGN_BOTTOM:
            m_pkButtonBox->SetRelRect(CGUIRect(0, vH - vBH, vW, vH));
            m_pkClientArea->SetRelRect(CGUIRect(0, 0, vW, vH - vBH));
            break;
        case CGUICommonEnums::ALIGN_LEFT:
            m_pkButtonBox->SetRelRect(CGUIRect(0, 0, vBW, vH));
            m_pkClientArea->SetRelRect(CGUIRect(vBW, 0, vW, vH));
            break;
        case CGUICommonEnums::ALIGN_RIGHT:
            m_pkButtonBox->SetRelRect(CGUIRect(vW - vBW, 0, vW, vH));
            m_pkClientArea->SetRelRect(CGUIRect(0, 0, vW - vBW, vH));
            break;
        default:
            break;
    }
}

// Makes the box hold exactly one button per page, so that UpdateTabButtons can pair button i with
// page i.
void CGUITabContainer::AdjustTabButtonCount()
{
    GetOrCreateSubObjects();
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    m_uiNumberOfTabs = m_pkClientArea->GetNumberOfChildren();
    while (m_pkButtonBox->GetNumberOfChildren() > m_uiNumberOfTabs)
    {
        // The button's destructor unlinks it from the box.
        delete m_pkButtonBox->GetChild(m_pkButtonBox->GetNumberOfChildren() - 1);
    }
    while (m_pkButtonBox->GetNumberOfChildren() < m_uiNumberOfTabs)
    {
        // Made without a parent and added through the box's radio-button overload, which the
        // static_cast selects. If the box refuses it, the button is deleted and the loop stops;
        // otherwise the count would never rise and the loop would not end.
        CGUIRadioButton* pkButton = new CGUIRadioButton(nullptr, 0, 0, 0, 0, false, NO_HANDLE);
        if (!m_pkButtonBox->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton)))
        {
            delete pkButton;
            break;
        }
    }
}

// Lays out, styles and binds one button per page, and sizes each page to fill the client area.
// With no pages it only records the count of zero.
void CGUITabContainer::UpdateTabButtons()
{
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    const Qe_UInt uiPages = m_pkClientArea->GetNumberOfChildren();
    m_uiNumberOfTabs = uiPages;
    const Qe_UInt uiButtons = m_pkButtonBox->GetNumberOfChildren();
    if (uiPages == 0)
    {
        return;
    }
    const Qe_Value vW = GetWidth();
    const Qe_Value vH = GetHeight();
    const Qe_Value vPages = static_cast<Qe_Value>(uiPages);
    const Qe_Bool bRow = m_eTabButtonAlignment == CGUICommonEnums::ALIGN_TOP ||
                         m_eTabButtonAlignment == CGUICommonEnums::ALIGN_BOTTOM;
    const Qe_Bool bColumn = m_eTabButtonAlignment == CGUICommonEnums::ALIGN_LEFT ||
                            m_eTabButtonAlignment == CGUICommonEnums::ALIGN_RIGHT;
    Qe_Value vButtonW = m_vButtonWidth;
    Qe_Value vButtonH = m_vButtonHeight;
    if (m_bAutoSizeButtons)
    {
        if (bRow)
        {
            // Auto size shares the strip evenly, rounding half up and capping at the maximum.
            // Example: width 300 and 4 pages give 300/4 + 0.5 = 75.5, truncated to 75. With width
            // 100 and 7 pages, 14.29 + 0.5 truncates to 14.
            vButtonW = static_cast<Qe_Value>(static_cast<Qe_Int>(vW / vPages + 0.5f));
            if (vButtonW > m_vMaxButtonWidth)
            {
                vButtonW = m_vMaxButtonWidth;
            }
        }
        else if (bColumn)
        {
            // Same rounding and cap as for rows, applied to the height for left or right strips.
            vButtonH = static_cast<Qe_Value>(static_cast<Qe_Int>(vH / vPages + 0.5f));
            if (vButtonH > m_vMaxButtonHeight)
            {
                vButtonH = m_vMaxButtonHeight;
            }
        }
    }
    const Qe_Value vPageW = m_pkClientArea->GetWidth();
    const Qe_Value vPageH = m_pkClientArea->GetHeight();
    for (Qe_UInt i = 0; i < uiPages; ++i)
    {
        const Qe_Value vIndex = static_cast<Qe_Value>(i);
        CGUIRect kButtonRect;
        if (bRow)
        {
            // Centring splits the spare width on both sides. Example: width 300, 2 pages and
            // button width 100 give an offset of (300 − 200) × 0.5 = 50, so the buttons span
            // 50–150 and 150–250. If the buttons need more than the width, the offset is negative
            // and they overhang both ends equally.
            const Qe_Value vOffset = m_bCenterButtons ? (vW - vPages * vButtonW) * 0.5f : 0.0f;
            kButtonRect = CGUIRect(vIndex * vButtonW + vOffset, 0, (vIndex + 1) * vButtonW + vOffset, vButtonH);
        }
        else if (bColumn)
        {
            const Qe_Value vOffset = m_bCenterButtons ? (vH - vPages * vButtonH) * 0.5f : 0.0f;
            kButtonRect = CGUIRect(0, vIndex * vButtonH + vOffset, vButtonW, (vIndex + 1) * vButtonH + vOffset);
        }
        // A child that is not a tab item is skipped, and the button at its index is left as it
        // was.
        CGUITabItem* pkPage = dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(i));
        if (pkPage == nullptr)
        {
            continue;
        }
        // Page rects are relative to the client area and use its current size, which
        // AdjustContainers must already have set.
        pkPage->SetRelRect(CGUIRect(0, 0, vPageW, vPageH));
        CGUIRadioButton* pkButton = nullptr;
        // Callers such as SetWidth do not run AdjustTabButtonCount first, so a missing button is
        // created here with the box as its parent.
        if (i < uiButtons)
        {
            pkButton = dynamic_cast<CGUIRadioButton*>(m_pkButtonBox->GetChild(i));
        }
        else
        {
            pkButton = new CGUIRadioButton(m_pkButtonBox, 0, 0, 0, 0, false, NO_HANDLE);
        }
        if (pkButton == nullptr)
        {
            continue;
        }
        pkButton->SetRelRect(kButtonRect);
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::ICON_FILL_OBJECT);
        // SetImages takes the selected set first, then the not-selected set, each in the order
        // focussed, highlighted, pressed, standard, grayed out. This is not the order of
        // SetButtonImages' parameters.
        pkButton->SetImages(m_eImageSelectedFocussed, m_eImageSelectedHighlighted, m_eImageSelectedPressed,
                            m_eImageSelectedStandard, m_eImageSelectedGrayedOut, m_eImageNotSelectedFocussed,
                            m_eImageNotSelectedHighlighted, m_eImageNotSelectedPressed, m_eImageNotSelectedStandard,
                            m_eImageNotSelectedGrayedOut);
        pkButton->GetNinePatch().Assign(m_kNinePatch);
        pkButton->SetLabel(pkPage->GetText());
        CGUIText* pkLabel = pkButton->GetLabel();
        if (pkLabel != nullptr)
        {
            pkLabel->SetTextWidth(vButtonW);
            pkLabel->SetTextHeight(vButtonH);
            pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
            pkLabel->SetFont(m_eFontID);
            // Each of the four colours goes either to the property overload, cast to
            // GlobalProperty_t, or to the literal one, depending on how it was stored.
            if (IsProperty(m_kTextColorStandard))
                pkLabel->SetTextColorStandard(static_cast<GlobalProperty_t>(m_kTextColorStandard.iProperty));
            else
                pkLabel->SetTextColorStandard(m_kTextColorStandard.uiColor);
            if (IsProperty(m_kTextColorHighlighted))
                pkLabel->SetTextColorHighlighted(static_cast<GlobalProperty_t>(m_kTextColorHighlighted.iProperty));
            else
                pkLabel->SetTextColorHighlighted(m_kTextColorHighlighted.uiColor);
            if (IsProperty(m_kTextColorPressed))
                pkLabel->SetTextColorPressed(static_cast<GlobalProperty_t>(m_kTextColorPressed.iProperty));
            else
                pkLabel->SetTextColorPressed(m_kTextColorPressed.uiColor);
            if (IsProperty(m_kTextColorGrayedOut))
                pkLabel->SetTextColorGrayedOut(static_cast<GlobalProperty_t>(m_kTextColorGrayedOut.iProperty));
            else
                pkLabel->SetTextColorGrayedOut(m_kTextColorGrayedOut.uiColor);
        }
        pkButton->SetIconRect(CGUIRect(0, 0, vButtonW, vButtonH));
        pkButton->SetGrayedOut(pkPage->IsGrayedOut());
        // Only the button whose index equals the active tab index is checked.
        pkButton->SetSelected(i == m_uiActiveTabIndex);
        // Every call gives each button a new behaviour holding its page index and the client area,
        // so the click handling follows the current order of the pages.
        CGUITabItemBehaviour* pkBehaviour = new CGUITabItemBehaviour(i);
        pkBehaviour->SetContainer(m_pkClientArea);
        pkButton->SetBehaviour(pkBehaviour);
    }
    // Reapplies page visibility. If pages were removed so that the stored index is now out of
    // range, this call changes nothing.
    SetCurrentTabIndex(m_uiActiveTabIndex);
    InvalidateArea();
}

void CGUITabContainer::RefreshButtons()
{
    AdjustTabButtonCount();
    UpdateTabButtons();
}

// Ignores an index past the last page; with 3 pages, index 3 leaves the index and the visibility
// as they were. Otherwise every page except the chosen one is made invisible.
void CGUITabContainer::SetCurrentTabIndex(const Qe_UInt& uiIndex)
{
    if (m_pkClientArea == nullptr)
    {
        return;
    }
    const Qe_UInt uiPages = m_pkClientArea->GetNumberOfChildren();
    if (uiIndex >= uiPages)
    {
        return;
    }
    m_uiActiveTabIndex = uiIndex;
    for (Qe_UInt i = 0; i < uiPages; ++i)
    {
        m_pkClientArea->GetChild(i)->SetInvisible(i != uiIndex);
    }
    m_pkClientArea->InvalidateArea();
}

// A page goes to the client area, whose AddObject refreshes the buttons through RefreshButtons.
// Without a client area the page is not stored anywhere, yet true is still returned for any
// non-null page.
Qe_Bool CGUITabContainer::AddObject(CGUITabItem* pkTabItem)
{
    if (pkTabItem == nullptr)
    {
        return false;
    }
    if (m_pkClientArea != nullptr)
    {
        m_pkClientArea->AddObject(pkTabItem);
    }
    return true;
}

Qe_Bool CGUITabContainer::AddObject(CGUIObject* pkObject)
{
    // While the sub-objects are made or the children read, everything becomes a direct child.
    if (m_bInCreateSubObjects)
    {
        return CGUICompositeObject::AddObject(pkObject);
    }
    // Without a client area, an incoming client area is adopted as the part; anything else
    // triggers creation of both parts first.
    if (m_pkClientArea == nullptr)
    {
        CGUITabClientArea* pkClientArea = dynamic_cast<CGUITabClientArea*>(pkObject);
        if (pkClientArea != nullptr)
        {
            m_pkClientArea = pkClientArea;
            m_pkClientArea->SetContainer(this);
        }
        else
        {
            GetOrCreateSubObjects();
        }
    }
    // Objects are routed into the client area only once the container holds exactly its two parts.
    // The area itself is refused there, so it is never added as its own page. The client area
    // rejects anything that is not a tab item, so false comes back for those.
    if (m_pkClientArea != nullptr && GetNumberOfChildren() == 2)
    {
        if (pkObject == m_pkClientArea)
        {
            return false;
        }
        const Qe_Bool bAdded = m_pkClientArea->AddObject(pkObject);
        UpdateTabButtons();
        return bAdded;
    }
    // In every other case the object becomes a direct child of the container.
    return CGUICompositeObject::AddObject(pkObject);
}

void CGUITabContainer::RemoveObject(CGUIObject* pkObject)
{
    // The parent check tells a page apart from one of the container's own children.
    if (pkObject != nullptr && m_pkClientArea != nullptr && pkObject->GetParent() == m_pkClientArea)
    {
        // A page: the client area takes it out, the buttons follow.
        m_pkClientArea->RemoveObject(pkObject);
        return;
    }
    if (pkObject != nullptr && pkObject == m_pkButtonBox)
    {
        // Forgetting the box makes later layout and button updates return early instead of
        // touching the removed object.
        m_pkButtonBox = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pkClientArea)
    {
        // The buttons' behaviours point at the client area; they must not outlive its link.
        if (m_pkButtonBox != nullptr)
        {
            const Qe_UInt uiButtons = m_pkButtonBox->GetNumberOfChildren();
            for (Qe_UInt i = 0; i < uiButtons; ++i)
            {
                m_pkButtonBox->GetChild(i)->SetBehaviour(nullptr);
            }
        }
        m_pkClientArea = nullptr;
    }
    // The part pointers are cleared before the base removal, so nothing that runs from there can
    // reach the object through them.
    CGUICompositeObject::RemoveObject(pkObject);
}

// Unchanged widths return early. AdjustContainers runs before UpdateTabButtons because the pages
// take their size from the client area.
void CGUITabContainer::SetWidth(const Qe_Value& vX)
{
    if (vX == GetWidth())
    {
        return;
    }
    CGUICompositeObject::SetWidth(vX);
    AdjustContainers();
    UpdateTabButtons();
}

// Same as SetWidth: unchanged heights return early, and the parts are laid out before the buttons
// and pages.
void CGUITabContainer::SetHeight(const Qe_Value& vY)
{
    if (vY == GetHeight())
    {
        return;
    }
    CGUICompositeObject::SetHeight(vY);
    AdjustContainers();
    UpdateTabButtons();
}

// Moving the strip re-splits the container, then lays the buttons out along the new edge.
void CGUITabContainer::SetButtonPosition(const CGUICommonEnums::Alignment_t& eTabButtonPosition)
{
    if (eTabButtonPosition == m_eTabButtonAlignment)
    {
        return;
    }
    m_eTabButtonAlignment = eTabButtonPosition;
    AdjustContainers();
    UpdateTabButtons();
}

// Ignores a pair with NaN or an infinite value, keeping the old sizes. The strip's width or height
// changes, so the parts are re-split before the buttons are updated.
void CGUITabContainer::SetButtonSize(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
    m_vButtonWidth = vWidth;
    m_vButtonHeight = vHeight;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonSize(Qe_Value& vWidth, Qe_Value& vHeight) const
{
    vWidth = m_vButtonWidth;
    vHeight = m_vButtonHeight;
}

// The maximum only caps auto-sized buttons, so the parts are not re-split.
void CGUITabContainer::SetButtonMaxSize(const Qe_Value& vWidth, const Qe_Value& vHeight)
{
    if (!std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return;
    }
    m_vMaxButtonWidth = vWidth;
    m_vMaxButtonHeight = vHeight;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonMaxSize(Qe_Value& vWidth, Qe_Value& vHeight) const
{
    vWidth = m_vMaxButtonWidth;
    vHeight = m_vMaxButtonHeight;
}

// No early return for an unchanged value; the buttons are always laid out again.
void CGUITabContainer::SetButtonAutoSize(const Qe_Bool& bAutoSize)
{
    m_bAutoSizeButtons = bAutoSize;
    UpdateTabButtons();
}

void CGUITabContainer::SetCenterButtons(const Qe_Bool& bCenter)
{
    m_bCenterButtons = bCenter;
    UpdateTabButtons();
}

// Parameters come not-selected first, then selected, each in the order standard, highlighted,
// pressed, focussed, grayed out.
void CGUITabContainer::SetButtonImages(
    const ImageResource_t& eNotSelectedStandard, const ImageResource_t& eNotSelectedHighlighted,
    const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedFocussed,
    const ImageResource_t& eNotSelectedGrayedOut, const ImageResource_t& eSelectedStandard,
    const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
    const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut)
{
    m_eImageNotSelectedStandard = eNotSelectedStandard;
    m_eImageNotSelectedHighlighted = eNotSelectedHighlighted;
    m_eImageNotSelectedPressed = eNotSelectedPressed;
    m_eImageNotSelectedFocussed = eNotSelectedFocussed;
    m_eImageNotSelectedGrayedOut = eNotSelectedGrayedOut;
    m_eImageSelectedStandard = eSelectedStandard;
    m_eImageSelectedHighlighted = eSelectedHighlighted;
    m_eImageSelectedPressed = eSelectedPressed;
    m_eImageSelectedFocussed = eSelectedFocussed;
    m_eImageSelectedGrayedOut = eSelectedGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonImages(ImageResource_t& eNotSelectedStandard, ImageResource_t& eNotSelectedHighlighted,
                                       ImageResource_t& eNotSelectedPressed, ImageResource_t& eNotSelectedFocussed,
                                       ImageResource_t& eNotSelectedGrayedOut, ImageResource_t& eSelectedStandard,
                                       ImageResource_t& eSelectedHighlighted, ImageResource_t& eSelectedPressed,
                                       ImageResource_t& eSelectedFocussed, ImageResource_t& eSelectedGrayedOut) const
{
    eNotSelectedStandard = m_eImageNotSelectedStandard;
    eNotSelectedHighlighted = m_eImageNotSelectedHighlighted;
    eNotSelectedPressed = m_eImageNotSelectedPressed;
    eNotSelectedFocussed = m_eImageNotSelectedFocussed;
    eNotSelectedGrayedOut = m_eImageNotSelectedGrayedOut;
    eSelectedStandard = m_eImageSelectedStandard;
    eSelectedHighlighted = m_eImageSelectedHighlighted;
    eSelectedPressed = m_eImageSelectedPressed;
    eSelectedFocussed = m_eImageSelectedFocussed;
    eSelectedGrayedOut = m_eImageSelectedGrayedOut;
}

// An unchanged font skips the button update.
void CGUITabContainer::SetFontID(const FontResource_t& eFontID)
{
    if (eFontID == m_eFontID)
    {
        return;
    }
    m_eFontID = eFontID;
    UpdateTabButtons();
}

// Each colour may be a literal or a property reference; UpdateTabButtons resolves which when it
// styles the labels.
void CGUITabContainer::SetButtonTextColor(const ColorValue_t& kColorStandard, const ColorValue_t& kColorHighlighted,
                                          const ColorValue_t& kColorPressed, const ColorValue_t& kColorGrayedOut)
{
    m_kTextColorStandard = kColorStandard;
    m_kTextColorHighlighted = kColorHighlighted;
    m_kTextColorPressed = kColorPressed;
    m_kTextColorGrayedOut = kColorGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonTextColor(ColorValue_t& kColorStandard, ColorValue_t& kColorHighlighted,
                                          ColorValue_t& kColorPressed, ColorValue_t& kColorGrayedOut) const
{
    kColorStandard = m_kTextColorStandard;
    kColorHighlighted = m_kTextColorHighlighted;
    kColorPressed = m_kTextColorPressed;
    kColorGrayedOut = m_kTextColorGrayedOut;
}

// Values are read in exactly the order WriteToStream writes them. The flag is set so that the
// children read by the base land as direct children rather than being routed into the client area.
void CGUITabContainer::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiTabContainerClassVersion, cuiTabContainerMinClassVersion);
    m_bInCreateSubObjects = true;
    // The constructor's parts give way to the streamed children (the destructors unlink them).
    delete m_pkButtonBox;
    m_pkButtonBox = nullptr;
    delete m_pkClientArea;
    m_pkClientArea = nullptr;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUITABCONTAINER);
    m_eTabButtonAlignment = static_cast<CGUICommonEnums::Alignment_t>(rkReader.ReadInt("Alignment"));
    // Read as a signed integer and cast. An index past the last page is later ignored by
    // SetCurrentTabIndex, but it stays stored.
    m_uiActiveTabIndex = static_cast<Qe_UInt>(rkReader.ReadInt("ActiveTabIndex"));
    rkReader.DeleteCommentTag("ButtonBox");
    // Pixel sizes: the button box made from them is geometry that must read back as it is written.
    m_vButtonWidth = rkReader.ReadGeometry("ButtonWidth");
    m_vButtonHeight = rkReader.ReadGeometry("ButtonHeight");
    m_vMaxButtonWidth = rkReader.ReadGeometry("MaxButtonWidth");
    m_vMaxButtonHeight = rkReader.ReadGeometry("MaxButtonHeight");
    m_bAutoSizeButtons = rkReader.ReadBool("AutoSizeButtons");
    // Streams older than version 2 carry neither CenterButtons nor FontID, so fixed defaults stand
    // in for them.
    m_bCenterButtons = (uiVersion >= 2) ? rkReader.ReadBool("CenterButtons") : false;
    rkReader.DeleteCommentTag("/ButtonBox");
    rkReader.DeleteCommentTag("Images");
    m_eImageNotSelectedStandard = rkReader.ReadImageID("NotSelectedStandard");
    m_eImageNotSelectedHighlighted = rkReader.ReadImageID("NotSelectedHighlighted");
    m_eImageNotSelectedPressed = rkReader.ReadImageID("NotSelectedPressed");
    m_eImageNotSelectedFocussed = rkReader.ReadImageID("NotSelectedFocussed");
    m_eImageNotSelectedGrayedOut = rkReader.ReadImageID("NotSelectedGrayedOut");
    m_eImageSelectedStandard = rkReader.ReadImageID("SelectedStandard");
    m_eImageSelectedHighlighted = rkReader.ReadImageID("SelectedHighlighted");
    m_eImageSelectedPressed = rkReader.ReadImageID("SelectedPressed");
    m_eImageSelectedFocussed = rkReader.ReadImageID("SelectedFocussed");
    m_eImageSelectedGrayedOut = rkReader.ReadImageID("SelectedGrayedOut");
    m_kNinePatch.ReadFromStream();
    rkReader.DeleteCommentTag("/Images");
    m_eFontID = (uiVersion >= 2) ? rkReader.ReadFontID("FontID") : FNT_DEFAULT;
    m_kTextColorStandard = rkReader.ReadColor("TextColorStandard");
    m_kTextColorHighlighted = rkReader.ReadColor("TextColorHighlighted");
    m_kTextColorPressed = rkReader.ReadColor("TextColorPressed");
    m_kTextColorGrayedOut = rkReader.ReadColor("TextColorGrayedOut");
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUITABCONTAINER);

    // The written parts, wherever they stand among the children (a file may put another child first).
    FindPartsByClass(m_pkButtonBox, m_pkClientArea);
    // The tags are set again so that a later tag-based scan in GetOrCreateSubObjects still
    // recognises the parts.
    if (m_pkButtonBox != nullptr)
    {
        m_pkButtonBox->SetXMLTag(XMLTAG_BUTTONBOX);
    }
    if (m_pkClientArea != nullptr)
    {
        m_pkClientArea->SetContainer(this);
        m_pkClientArea->SetXMLTag(XMLTAG_CLIENTAREA);
    }
    // Adds at most one button here; AdjustTabButtonCount below brings the count fully in line with
    // the pages.
    if (m_pkButtonBox != nullptr && m_pkClientArea != nullptr &&
        m_pkButtonBox->GetNumberOfChildren() < m_pkClientArea->GetNumberOfChildren())
    {
        CGUIRadioButton* pkButton = new CGUIRadioButton(nullptr, 0, 0, 0, 0, false, NO_HANDLE);
        if (!m_pkButtonBox->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton)))
        {
            delete pkButton;
        }
    }
    // The flag is cleared first, and GetOrCreateSubObjects then makes any part the stream lacked.
    // The steps that follow match the buttons to the pages, split the rect, and only then size and
    // bind the buttons, because page sizes depend on the split.
    m_bInCreateSubObjects = false;
    GetOrCreateSubObjects();
    AdjustTabButtonCount();
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    // Always writes class version 2, including CenterButtons and FontID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciTabContainerClassID, cuiTabContainerClassVersion);
    // The tab behaviours are made by the container and not streamed.
    if (m_pkButtonBox != nullptr)
    {
        const Qe_UInt uiButtons = m_pkButtonBox->GetNumberOfChildren();
        for (Qe_UInt i = 0; i < uiButtons; ++i)
        {
            m_pkButtonBox->GetChild(i)->SetBehaviour(nullptr);
        }
    }
    // The base writes the children, including the button box and its buttons, which is why the
    // behaviours are cleared just before.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUITABCONTAINER);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eTabButtonAlignment), "Alignment");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiActiveTabIndex), "ActiveTabIndex");
    rkWriter.WriteCommentTag("ButtonBox");
    // Sizes are written as plain floats; ReadFromStream reads them back as geometry values.
    rkWriter.WriteFloat(m_vButtonWidth, "ButtonWidth");
    rkWriter.WriteFloat(m_vButtonHeight, "ButtonHeight");
    rkWriter.WriteFloat(m_vMaxButtonWidth, "MaxButtonWidth");
    rkWriter.WriteFloat(m_vMaxButtonHeight, "MaxButtonHeight");
    rkWriter.WriteBool(m_bAutoSizeButtons, "AutoSizeButtons");
    rkWriter.WriteBool(m_bCenterButtons, "CenterButtons");
    rkWriter.WriteCommentTag("/ButtonBox");
    rkWriter.WriteCommentTag("Images");
    rkWriter.WriteImageID(m_eImageNotSelectedStandard, "NotSelectedStandard");
    rkWriter.WriteImageID(m_eImageNotSelectedHighlighted, "NotSelectedHighlighted");
    rkWriter.WriteImageID(m_eImageNotSelectedPressed, "NotSelectedPressed");
    rkWriter.WriteImageID(m_eImageNotSelectedFocussed, "NotSelectedFocussed");
    rkWriter.WriteImageID(m_eImageNotSelectedGrayedOut, "NotSelectedGrayedOut");
    rkWriter.WriteImageID(m_eImageSelectedStandard, "SelectedStandard");
    rkWriter.WriteImageID(m_eImageSelectedHighlighted, "SelectedHighlighted");
    rkWriter.WriteImageID(m_eImageSelectedPressed, "SelectedPressed");
    rkWriter.WriteImageID(m_eImageSelectedFocussed, "SelectedFocussed");
    rkWriter.WriteImageID(m_eImageSelectedGrayedOut, "SelectedGrayedOut");
    // The nine-patch writes its own block inside the Images section, in the position
    // ReadFromStream expects it.
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/Images");
    rkWriter.WriteFontID(m_eFontID, "FontID");
    rkWriter.WriteColor(m_kTextColorStandard, "TextColorStandard");
    rkWriter.WriteColor(m_kTextColorHighlighted, "TextColorHighlighted");
    rkWriter.WriteColor(m_kTextColorPressed, "TextColorPressed");
    rkWriter.WriteColor(m_kTextColorGrayedOut, "TextColorGrayedOut");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUITABCONTAINER);
    WriteStreamingFooter(bWriteClassID);
    // Writing must not leave the tabs without their click behaviours.
    UpdateTabButtons();
}
