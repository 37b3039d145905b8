/*
 * Implements a selectable list entry on top of a text field. Each constructor builds the text
 * field with no parent, then Init hands the item to a list box, if one is given, through AddItem.
 * SetParent and the destructor look for the list box either as the given parent itself or two
 * levels above the given container. This lets an item join or leave the box's item list through
 * either path. Every stored icon ID is paired with a RequestImageResource when it is stored and a
 * FreeImageResource when it is replaced or the item is destroyed. DoDraw swaps the selected colour
 * into background slot 0 for one drawing, and streaming places the item's own fields before or
 * after the text field's data depending on the class version.
 */
#include "controls/containers/GUIListItem.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "controls/containers/GUIListBox.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{
// Every icon request and free in this file goes through this one resource manager, so each request
// has its matching free.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// Builds an item that is in no list box, with its icon at the item's origin; Init still makes it
// focussable and registers colour slot 1.
CGUIListItem::CGUIListItem()
    : CGUITextField(), m_bSelected(false), m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE),
      m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    Init(nullptr, 0.0f, 0.0f);
}

// The text field gets no parent here; the list box passed in places the item itself when Init
// calls its AddItem.
CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                           const Qe_Value& vHeight, const Qe_String& kText, const Qe_Bool& bMultiLine,
                           const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    // AddItem runs before the icon position, the icon IDs and the selected colour slot are set, so
    // the list box first sees the item with the values from the initialiser list.
    Init(pkListBox, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const Qe_String& kText,
                           const Qe_Bool& bMultiLine, const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, kText, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    Init(pkListBox, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
                           const Qe_Value& vHeight, const TextResource_t& eTextID, const Qe_Bool& bMultiLine,
                           const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    Init(pkListBox, vRelXPosIcon, vRelYPosIcon);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const TextResource_t& eTextID,
                           const Qe_Bool& bMultiLine, const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, eTextID, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    Init(pkListBox, vRelXPosIcon, vRelYPosIcon);
}

// Init is not called, so the copy is not added to any list box here; only focussability, colour
// slot 1 and the XML tag are set up before the other's attributes are copied.
CGUIListItem::CGUIListItem(const CGUIListItem& kOther)
    : CGUITextField(kOther), m_bSelected(false), m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE),
      m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f)
{
    SetFocussable(true);
    // Colour slot 1 must exist before CopyAttributes sets it; the value 0 given here is
    // overwritten there.
    AddColorProperty(INDEX_COLOR_SELECTED, false, 0, DUMMY_PROPERTY);
    SetXMLTag("GUIListItem");
    CopyAttributes(kOther);
}

CGUIListItem& CGUIListItem::operator=(const CGUIListItem& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseTextField::operator=(kOther);
        // CopyAttributes moves the icon requests through SetIconImages, so this item frees its old
        // icons and requests the other's instead of sharing them uncounted.
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIListItem::~CGUIListItem()
{
    // Deleted while still in a list box's container: the list box must not keep a pointer to it.
    CGUICompositeObject* pkParent = GetParent();
    // Both null checks are needed before walking two levels up from the parent; an item with no
    // parent, or whose parent has none, is in no list box's item list.
    if (pkParent != nullptr && pkParent->GetParent() != nullptr)
    {
        // The cast gives null when the object two levels above the container is not a list box,
        // and nothing is forgotten then.
        if (CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent->GetParent()->GetParent()))
        {
            pkListBox->ForgetItem(this);
        }
    }
    // Each free matches the request made when the ID was stored by SetIconImages or
    // ReadFromStream.
    Resources().FreeImageResource(m_eIconNormal);
    Resources().FreeImageResource(m_eIconSelected);
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconSelected = DUMMY_IMAGE;
}

// Shared tail of the default and the four parameterised constructors; a null list box skips the
// AddItem call.
void CGUIListItem::Init(CGUIListBox* pkListBox, const Qe_Value& vRelXPosIcon, const Qe_Value& vRelYPosIcon)
{
    if (pkListBox != nullptr)
    {
        // Passing true makes the list box arrange its items right away.
        pkListBox->AddItem(this, true);
    }
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconSelected = DUMMY_IMAGE;
    m_bSelected = false;
    SetFocussable(true);
    // Colour slot 1 starts at the global default colour; GetSelectedColor and DoDraw read this
    // slot.
    AddColorProperty(INDEX_COLOR_SELECTED, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR),
                     DUMMY_PROPERTY);
    SetXMLTag("GUIListItem");
}

// Icons are copied through SetIconImages so the request counts move; SetSelected at the end
// invalidates only if the selected state actually changes.
void CGUIListItem::CopyAttributes(const CGUIListItem& kOther)
{
    SetIconImages(kOther.m_eIconNormal, kOther.m_eIconSelected);
    m_vRelXPosIcon = kOther.m_vRelXPosIcon;
    m_vRelYPosIcon = kOther.m_vRelYPosIcon;
    // The colour is taken as it is now; a property binding is not copied.
    SetColorProperty(INDEX_COLOR_SELECTED, kOther.GetSelectedColor());
    SetSelected(kOther.m_bSelected);
}

void CGUIListItem::SetSelected(const Qe_Bool& bSelected)
{
    // An unchanged state returns without invalidating, so the list box can set the same state
    // again without causing a redraw.
    if (bSelected != m_bSelected)
    {
        m_bSelected = bSelected;
        InvalidateArea();
    }
}

void CGUIListItem::SetSelectedColor(const Qe_UInt& uiColor)
{
    SetColorProperty(INDEX_COLOR_SELECTED, uiColor);
}

void CGUIListItem::SetSelectedColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_SELECTED, eProperty);
}

void CGUIListItem::SetIconPos(const Qe_Value& vX, const Qe_Value& vY)
{
    // Both coordinates are checked before either is stored, so a pair with one NaN leaves the
    // whole old position in place.
    if (!std::isfinite(vX) || !std::isfinite(vY))
    {
        return;
    }
    m_vRelXPosIcon = vX;
    m_vRelYPosIcon = vY;
}

void CGUIListItem::GetIconPos(Qe_Value& rvX, Qe_Value& rvY) const
{
    rvX = m_vRelXPosIcon;
    rvY = m_vRelYPosIcon;
}

void CGUIListItem::SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& eSelected)
{
    // Each icon is handled on its own: changing only the selected icon frees the old selected ID
    // and requests the new one, and leaves the normal icon's request untouched.
    if (eNormal != m_eIconNormal)
    {
        Resources().FreeImageResource(m_eIconNormal);
        m_eIconNormal = eNormal;
        Resources().RequestImageResource(m_eIconNormal);
    }
    if (eSelected != m_eIconSelected)
    {
        Resources().FreeImageResource(m_eIconSelected);
        m_eIconSelected = eSelected;
        Resources().RequestImageResource(m_eIconSelected);
    }
}

void CGUIListItem::GetIconImages(ImageResource_t& reNormal, ImageResource_t& reSelected) const
{
    reNormal = m_eIconNormal;
    reSelected = m_eIconSelected;
}

// The base SetParent is not called; AddItem on the list box decides where the item goes.
void CGUIListItem::SetParent(CGUICompositeObject* pkParent)
{
    if (CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent))
    {
        pkListBox->AddItem(this, true);
        return;
    }
    // A chain shorter than three levels cannot end in a list box, so the item is not attached and
    // only a warning is logged.
    if (pkParent == nullptr || pkParent->GetParent() == nullptr || pkParent->GetParent()->GetParent() == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ", "Adding ListItem into container which might not be suitable. Please check.\n", "", "");
        return;
    }
    // Given the scrolled container, the list box sits two levels above it; any other kind of
    // object there leaves the item unattached, with no warning.
    if (CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent->GetParent()->GetParent()))
    {
        pkListBox->AddItem(this, true);
    }
}

Qe_Bool CGUIListItem::DoDraw()
{
    if (m_bSelected)
    {
        // The selected colour stands in for the background for this one drawing; a slot bound to a
        // property is bound again afterwards.
        const ColorValue_t kBackground = GetColorProperty(0);
        SetColorProperty(0, GetSelectedColor());
        CGUITextField::DoDraw();
        SetColorProperty(0, kBackground);
    }
    else
    {
        CGUITextField::DoDraw();
    }
    // The icon follows the state: when the ID for the current state is DUMMY_IMAGE no icon is
    // drawn, even if the other state has one.
    const ImageResource_t eIcon = m_bSelected ? m_eIconSelected : m_eIconNormal;
    if (eIcon != DUMMY_IMAGE)
    {
        // The icon position is relative to the item's absolute top-left corner; an item at (100,
        // 40) with icon position (4, 2) blits its icon at (104, 42).
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImg(eIcon, m_vRelXPosIcon + GetAbsXPos(),
                                                                  m_vRelYPosIcon + GetAbsYPos());
    }
    return false;
}

void CGUIListItem::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version decides the layout. From version 2 the text field's data comes first and the
    // item's fields sit inside GUIListItem tags; before version 2 the item's fields come first and
    // the text field follows them.
    const Qe_UInt uiVersion = ReadStreamingHeader(LIST_ITEM_CLASS_VERSION, 0);
    if (uiVersion >= 2)
    {
        CGUITextField::ReadFromStream();
        rkReader.DeleteCommentTag("GUIListItem");
    }
    m_bSelected = rkReader.ReadBool("Selected");
    // Version 3 stores the selected colour as a colour value; earlier versions store it as a hex
    // number.
    if (uiVersion >= 3)
    {
        SetColorProperty(INDEX_COLOR_SELECTED, rkReader.ReadColor("SelectedColor"));
    }
    else
    {
        SetColorProperty(INDEX_COLOR_SELECTED, rkReader.ReadHex("SelectedColor"));
    }
    m_vRelXPosIcon = rkReader.ReadFloat("RelXPosIcon");
    m_vRelYPosIcon = rkReader.ReadFloat("RelYPosIcon");
    // The IDs are kept in locals and read in the selected-then-normal order that WriteToStream
    // uses.
    const ImageResource_t eSelected = rkReader.ReadImageID("IconSelected");
    const ImageResource_t eNormal = rkReader.ReadImageID("IconNormal");
    // The icons read replace the held ones now. Until the read ends well the item holds no icon, so
    // a stream that breaks off leaves it nothing to free that it did not request.
    Resources().FreeImageResource(m_eIconSelected);
    Resources().FreeImageResource(m_eIconNormal);
    m_eIconSelected = DUMMY_IMAGE;
    m_eIconNormal = DUMMY_IMAGE;
    if (uiVersion >= 2)
    {
        rkReader.DeleteCommentTag("/GUIListItem");
    }
    else
    {
        // In version 0 and 1 streams the text field's data follows the item's fields.
        CGUITextField::ReadFromStream();
    }
    // Requests are made only after the whole item is read, one for each stored ID, matching the
    // frees in SetIconImages and the destructor.
    m_eIconSelected = eSelected;
    Resources().RequestImageResource(m_eIconSelected);
    m_eIconNormal = eNormal;
    Resources().RequestImageResource(m_eIconNormal);
}

// Writes the version 3 layout: the text field first, then the item's fields between GUIListItem
// tags, in the order ReadFromStream expects for version 2 and later.
void CGUIListItem::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTITEM, LIST_ITEM_CLASS_VERSION);
    // false: the base writes no class ID of its own, because the header written just above already
    // carries the item's.
    CGUITextField::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIListItem");
    rkWriter.WriteBool(m_bSelected, "Selected");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTED), "SelectedColor");
    rkWriter.WriteFloat(m_vRelXPosIcon, "RelXPosIcon");
    rkWriter.WriteFloat(m_vRelYPosIcon, "RelYPosIcon");
    rkWriter.WriteImageID(m_eIconSelected, "IconSelected");
    rkWriter.WriteImageID(m_eIconNormal, "IconNormal");
    rkWriter.WriteCommentTag("/GUIListItem");
    WriteStreamingFooter(bWriteClassID);
}
