// One entry of a list box: a text field that can be selected. A selected item draws its background in
// its selected colour (colour slot 1); an item can show one icon while selected and another while not,
// at a position relative to its top-left corner. Given a list box (or the list box's scrolled
// container) as parent, the item puts itself into that list box; it attaches itself to nothing else.
//
// The item holds one image request for each icon ID it stores, from the moment it stores it until
// the ID is replaced or the item dies.
//
// Main thread only.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUILISTITEM_H
#define GUILISTITEM_H

#include "controls/text/GUITextField.h"

class CGUIListBox;

class CGUIListItem : public CGUITextField
{
public:
    static constexpr Qe_UInt INDEX_COLOR_SELECTED = 1;
    static constexpr Qe_UInt LIST_ITEM_CLASS_VERSION = 3;

    CGUIListItem();
    CGUIListItem(CGUIListBox* pkListBox, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, const Qe_String& kText, const Qe_Bool& bMultiLine,
                 const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID = NO_HANDLE);
    CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const Qe_String& kText, const Qe_Bool& bMultiLine,
                 const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID = NO_HANDLE);
    CGUIListItem(CGUIListBox* pkListBox, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                 const Qe_Value& vHeight, const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                 const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID = NO_HANDLE);
    CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const TextResource_t& eTextID,
                 const Qe_Bool& bMultiLine, const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon,
                 const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID = NO_HANDLE);
    // Icons, icon position, the selected colour (always as a fixed colour) and the selected state.
    CGUIListItem(const CGUIListItem& kOther);
    CGUIListItem& operator=(const CGUIListItem& kOther);
    // Frees both icon requests.
    ~CGUIListItem() override;

    // Streaming (class ID -34, class version 3; versions 0 to 3 are read).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;
    // Into a list box, or the list box that owns the given scrolled container; a warning for a
    // parent that cannot be one of these. Never re-parents otherwise.
    void SetParent(CGUICompositeObject* pkParent) override;
    // The text field, on the selected colour while selected, then the icon of the state.
    Qe_Bool DoDraw() override;

    // Invalidates on a change.
    void SetSelected(const Qe_Bool& bSelected);
    Qe_Bool IsSelected() const { return m_bSelected; }
    void SetSelectedColor(const Qe_UInt& uiColor);
    void SetSelectedColor(const GlobalProperty_t& eProperty);
    Qe_UInt GetSelectedColor() const { return GetColorValue(INDEX_COLOR_SELECTED); }
    void SetIconPos(const Qe_Value& vX, const Qe_Value& vY);
    void GetIconPos(Qe_Value& rvX, Qe_Value& rvY) const;
    // Moves the requests to the new IDs (an unchanged ID requests and frees nothing).
    void SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& eSelected);
    void GetIconImages(ImageResource_t& reNormal, ImageResource_t& reSelected) const;

private:
    void Init(CGUIListBox* pkListBox, const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon);
    void CopyAttributes(const CGUIListItem& kOther);

    Qe_Bool m_bSelected;
    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconSelected;
    Qe_Value m_vRelXPosIcon;
    Qe_Value m_vRelYPosIcon;
};

#endif // GUILISTITEM_H
