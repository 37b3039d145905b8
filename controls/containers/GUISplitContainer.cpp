/*
 * Lays out two child objects on either side of a handle, draws that handle over them, tracks the
 * pointer on it and streams its settings. Every change to position, size, orientation, extent or
 * children ends in AdjustContainers, the one place that computes the children's rectangles and the
 * handle rectangle. The pointer handlers share two flags: m_bDragging (a button is held) and
 * m_bInsideHandle (the highlight, and the permission to drag). DoPostDraw reads the highlight
 * flag. The two handle images each hold one request at the resource manager, made in
 * SetHandleImage and released there or in DeInit.
 */
#include "controls/containers/GUISplitContainer.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{

const Qe_Int ciSplitContainerClassID = -52; // GUI_SPLITCONTAINER
// Version 2 is written; ReadStreamingHeader accepts 0 to 2, and before 2 "SplitterEnlarge" is
// absent, so the field keeps its current value (0 from the constructors).
const Qe_UInt cuiSplitContainerClassVersion = 2;
const Qe_UInt cuiSplitContainerMinClassVersion = 0;
// Starting colour of both slots, used until streaming or SetHandleColor replaces it.
const Qe_UInt cuiDefaultHandleColor = 0xFF000000;

// Shorthand for the component manager's resource manager, used for every image request and release
// here.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

} // namespace

const Qe_Char* const CGUISplitContainer::XMLTAG_GUISPLITCONTAINER = "GUISplitContainer";

// The position starts at 0 until streaming or a setter changes it. No layout runs here; the handle
// rectangle is first computed by whichever call first runs AdjustContainers.
CGUISplitContainer::CGUISplitContainer()
    : m_eSplitterOrientation(CGUICommonEnums::OR_HORIZONTAL), m_vSplitterPosition(0.0f), m_vSplitterSize(5.0f),
      m_eSplitterImage(DUMMY_IMAGE), m_eSplitterImageH(DUMMY_IMAGE), m_uiSplitterEnlarge(0), m_pkContainer1(nullptr),
      m_pkContainer2(nullptr), m_bInsideHandle(false), m_bDragging(false)
{
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID),
      m_eSplitterOrientation(CGUICommonEnums::OR_HORIZONTAL), m_vSplitterPosition(vHeight * 0.5f),
      m_vSplitterSize(5.0f), m_eSplitterImage(DUMMY_IMAGE), m_eSplitterImageH(DUMMY_IMAGE), m_uiSplitterEnlarge(0),
      m_pkContainer1(nullptr), m_pkContainer2(nullptr), m_bInsideHandle(false), m_bDragging(false)
{
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_eSplitterOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_vSplitterPosition(kRect.GetHeight() * 0.5f), m_vSplitterSize(5.0f), m_eSplitterImage(DUMMY_IMAGE),
      m_eSplitterImageH(DUMMY_IMAGE), m_uiSplitterEnlarge(0), m_pkContainer1(nullptr), m_pkContainer2(nullptr),
      m_bInsideHandle(false), m_bDragging(false)
{
    Init();
}

void CGUISplitContainer::Init()
{
    SetXMLTag(XMLTAG_GUISPLITCONTAINER);
    // Registers the two colour slots with the default colour and no global property;
    // SetHandleColor, GetHandleColor and DoPostDraw address them by these indices.
    AddColorProperty(INDEX_COLOR, false, cuiDefaultHandleColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLORHIGHLIGHTED, false, cuiDefaultHandleColor, DUMMY_PROPERTY);
}

void CGUISplitContainer::DeInit()
{
    Resources().FreeImageResource(m_eSplitterImage);
    Resources().FreeImageResource(m_eSplitterImageH);
    // Resetting to DUMMY_IMAGE leaves neither field naming a released resource.
    m_eSplitterImage = DUMMY_IMAGE;
    m_eSplitterImageH = DUMMY_IMAGE;
}

CGUISplitContainer::~CGUISplitContainer()
{
    DeInit();
}

// ---------------------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------------------

void CGUISplitContainer::Place(CGUIObject* pkObject, Qe_Value vLeft, Qe_Value vTop, Qe_Value vRight,
                               Qe_Value vBottom)
{
    if (pkObject == nullptr)
    {
        // An empty slot is skipped, so layout works with zero, one or two children.
        return;
    }
    // Converts edges to position and size: edges 0 and 300 give x 0 and width 300.
    pkObject->SetRelXPos(vLeft);
    pkObject->SetRelYPos(vTop);
    pkObject->SetWidth(vRight - vLeft);
    pkObject->SetHeight(vBottom - vTop);
}

void CGUISplitContainer::AdjustContainers()
{
    // Example, horizontal, 300 x 200, handle size 6, position 100: half 3, container 1 gets
    // (0,0)-(300,97), container 2 gets (0,103)-(300,200), and the handle rectangle is
    // (0,97)-(300,103).
    const Qe_Value vHalf = m_vSplitterSize * 0.5f;
    const Qe_Value vPos = m_vSplitterPosition;
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        Place(m_pkContainer1, 0.0f, 0.0f, m_vWidth, vPos - vHalf);
        Place(m_pkContainer2, 0.0f, vPos + vHalf, m_vWidth, m_vHeight);
        m_kSplitterRect.Assign(0.0f, vPos - vHalf, m_vWidth, vPos + vHalf);
    }
    else if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        Place(m_pkContainer1, 0.0f, 0.0f, vPos - vHalf, m_vHeight);
        Place(m_pkContainer2, vPos + vHalf, 0.0f, m_vWidth, m_vHeight);
        m_kSplitterRect.Assign(vPos - vHalf, 0.0f, vPos + vHalf, m_vHeight);
    }
    InvalidateChildren();
}

void CGUISplitContainer::SetHandlePosition(const Qe_Value& vPosition)
{
    if (!std::isfinite(vPosition))
    {
        return;
    }
    // Vertical, width 300, size 6: half 3 and vMax 297, so 1 becomes 3 and 400 becomes 297. Width
    // 4: vMax is 1, so 2 is first raised to 3 and then lowered to 1.
    const Qe_Value vHalf = m_vSplitterSize * 0.5f;
    const Qe_Value vMax =
        (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL ? m_vWidth : m_vHeight) - vHalf;
    m_vSplitterPosition = vPosition;
    if (m_vSplitterPosition < vHalf)
    {
        m_vSplitterPosition = vHalf;
    }
    // Checked second, so that the far end wins in a container thinner than the handle.
    if (m_vSplitterPosition > vMax)
    {
        m_vSplitterPosition = vMax;
    }
    AdjustContainers();
}

void CGUISplitContainer::SetHandlePosition(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Turns the absolute pointer coordinate into a local one along the axis the handle moves on: y
    // for a horizontal handle, x for a vertical one. Any other orientation leaves the position
    // alone.
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        SetHandlePosition(vAbsY - GetAbsYPos());
    }
    else if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        SetHandlePosition(vAbsX - GetAbsXPos());
    }
}

void CGUISplitContainer::CenterSplitterHandle()
{
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Height 200 and handle size 6 give position 97. Nothing clamps this value.
        m_vSplitterPosition = (m_vHeight - m_vSplitterSize) * 0.5f;
    }
    else if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        m_vSplitterPosition = (m_vWidth - m_vSplitterSize) * 0.5f;
    }
    AdjustContainers();
}

void CGUISplitContainer::SetHandleSize(const Qe_Value& vSize)
{
    if (!std::isfinite(vSize))
    {
        return;
    }
    // An unchanged size skips the layout. The position is not clamped again, so a larger handle
    // can reach past an end until the next SetHandlePosition.
    if (vSize != m_vSplitterSize)
    {
        m_vSplitterSize = vSize;
        AdjustContainers();
    }
}

void CGUISplitContainer::SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation != m_eSplitterOrientation)
    {
        // The stored position is kept and now measured along the other axis, unclamped.
        m_eSplitterOrientation = eOrientation;
        AdjustContainers();
    }
}

void CGUISplitContainer::SetWidth(const Qe_Value& vWidth)
{
    // The same width skips both the base setter and the layout.
    if (vWidth != m_vWidth)
    {
        CGUICompositeObject::SetWidth(vWidth);
        AdjustContainers();
    }
}

void CGUISplitContainer::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight != m_vHeight)
    {
        CGUICompositeObject::SetHeight(vHeight);
        AdjustContainers();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Look
// ---------------------------------------------------------------------------------------------------------

void CGUISplitContainer::SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted)
{
    // Each image is swapped only when it differs: the old one is released before the new one is
    // requested, so setting the same image again neither releases nor requests it.
    if (eImage != m_eSplitterImage)
    {
        Resources().FreeImageResource(m_eSplitterImage);
        m_eSplitterImage = eImage;
        Resources().RequestImageResource(m_eSplitterImage);
    }
    if (eImageHighlighted != m_eSplitterImageH)
    {
        Resources().FreeImageResource(m_eSplitterImageH);
        m_eSplitterImageH = eImageHighlighted;
        Resources().RequestImageResource(m_eSplitterImageH);
    }
}

void CGUISplitContainer::GetHandleImage(ImageResource_t& reImage, ImageResource_t& reImageHighlighted) const
{
    reImage = m_eSplitterImage;
    reImageHighlighted = m_eSplitterImageH;
}

void CGUISplitContainer::SetHandleColor(const Qe_UInt& uiColor, const Qe_UInt& uiColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, uiColorHighlighted);
}

void CGUISplitContainer::SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, eColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, eColorHighlighted);
}

void CGUISplitContainer::GetHandleColor(Qe_UInt& ruiColor, Qe_UInt& ruiColorHighlighted) const
{
    ruiColor = GetColorValue(INDEX_COLOR);
    ruiColorHighlighted = GetColorValue(INDEX_COLORHIGHLIGHTED);
}

Qe_Bool CGUISplitContainer::DoPostDraw()
{
    CGUIRect kRect(m_kSplitterRect);
    // The handle rectangle is stored relative to the container; drawing needs absolute
    // coordinates.
    kRect.Move(GetAbsXPos(), GetAbsYPos());
    // The state and the image are chosen separately. With only a normal image set, the highlighted
    // state finds DUMMY_IMAGE and fills with the highlighted colour instead.
    const ImageResource_t eImage = m_bInsideHandle ? m_eSplitterImageH : m_eSplitterImage;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (eImage != DUMMY_IMAGE)
    {
        rkGfx.BlitImgExt(eImage, kRect, true, 255);
    }
    else
    {
        rkGfx.SetForegroundColor(GetColorValue(m_bInsideHandle ? INDEX_COLORHIGHLIGHTED : INDEX_COLOR));
        rkGfx.FilledRect(kRect);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUISplitContainer::AddObject(CGUIObject* pkObject)
{
    // Both children count, so a third object is refused before the composite sees it, and no
    // layout runs.
    if (GetNumberOfChildren() >= 2)
    {
        return false;
    }
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // An object the composite refused (null, or a child already) takes no slot.
    if (bAdded)
    {
        const Qe_UInt uiCount = GetNumberOfChildren();
        // The first child always takes slot 1.
        if (uiCount == 1)
        {
            m_pkContainer1 = pkObject;
        }
        else if (m_pkContainer1 == nullptr)
        {
            m_pkContainer1 = pkObject;
        }
        else if (m_pkContainer2 == nullptr)
        {
            m_pkContainer2 = pkObject;
        }
    }
    AdjustContainers();
    return bAdded;
}

void CGUISplitContainer::RemoveObject(CGUIObject* pkObject)
{
    // Only the slot that held the object is cleared; the other child keeps its slot and is laid
    // out again.
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject == m_pkContainer1)
    {
        m_pkContainer1 = nullptr;
    }
    else if (pkObject == m_pkContainer2)
    {
        m_pkContainer2 = nullptr;
    }
    AdjustContainers();
}

// ---------------------------------------------------------------------------------------------------------
// Pointer
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUISplitContainer::HitsHandle(const Qe_Value& vAbsX, const Qe_Value& vAbsY) const
{
    // The handle's own emptiness counts, not that of the enlarged area: an empty handle is never hit.
    if (!m_kSplitterRect.IsComprehensive())
    {
        return false;
    }
    // Example: handle (0,97)-(300,103) local, enlarge 4, container at absolute (50,20). The hit
    // area is x 46 to below 354 and y 113 to below 127; the right and bottom edges are excluded.
    const Qe_Value vEnlarge = static_cast<Qe_Value>(m_uiSplitterEnlarge);
    const Qe_Value vX1 = m_kSplitterRect.GetX1() - vEnlarge + GetAbsXPos();
    const Qe_Value vY1 = m_kSplitterRect.GetY1() - vEnlarge + GetAbsYPos();
    const Qe_Value vX2 = m_kSplitterRect.GetX2() + vEnlarge + GetAbsXPos();
    const Qe_Value vY2 = m_kSplitterRect.GetY2() + vEnlarge + GetAbsYPos();
    return vX1 <= vAbsX && vAbsX < vX2 && vY1 <= vAbsY && vAbsY < vY2;
}

Qe_Bool CGUISplitContainer::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Set even when the press misses the handle, so hover tracking stops until the button is
    // released. The return value is the hit result.
    m_bDragging = true;
    m_bInsideHandle = HitsHandle(vAbsX, vAbsY);
    InvalidateArea();
    return m_bInsideHandle;
}

Qe_Bool CGUISplitContainer::DoDrag(const Qe_Value&, const Qe_Value&, const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Only a press that began on the handle moves it. The area is invalidated before and after the
    // move, covering the handle at its old and its new place.
    if (!m_bInsideHandle)
    {
        return false;
    }
    InvalidateArea();
    SetHandlePosition(vAbsX, vAbsY);
    InvalidateArea();
    return true;
}

Qe_Bool CGUISplitContainer::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // Clears both flags without invalidating, unlike DoButtonUp.
    m_bDragging = false;
    m_bInsideHandle = false;
    return true;
}

Qe_Bool CGUISplitContainer::DoButtonUp(const Qe_Value&, const Qe_Value&)
{
    m_bDragging = false;
    // A press that missed the handle is released here with false and no redraw.
    if (!m_bInsideHandle)
    {
        return false;
    }
    m_bInsideHandle = false;
    InvalidateArea();
    return true;
}

Qe_Bool CGUISplitContainer::DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // While the button is held, hover leaves the highlight as the press set it, so it stays on
    // during a handle drag even when the pointer leaves the handle area.
    if (m_bDragging)
    {
        return false;
    }
    m_bInsideHandle = HitsHandle(vAbsX, vAbsY);
    InvalidateArea();
    return m_bInsideHandle;
}

Qe_Bool CGUISplitContainer::DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Recomputes the highlight on every move through the same path as entering.
    return DoMouseEnter(vAbsX, vAbsY);
}

Qe_Bool CGUISplitContainer::DoMouseLeave(const Qe_Value&, const Qe_Value&)
{
    // During a drag the highlight is kept. The call always returns false.
    if (!m_bDragging)
    {
        m_bInsideHandle = false;
        InvalidateArea();
    }
    return false;
}

Qe_Bool CGUISplitContainer::DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    // Only a double-click inside the enlarged handle area centres the handle, and the result is
    // not clamped.
    if (!HitsHandle(vAbsX, vAbsY))
    {
        return false;
    }
    InvalidateArea();
    CenterSplitterHandle();
    InvalidateArea();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUISplitContainer::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiSplitContainerClassVersion, cuiSplitContainerMinClassVersion);
    // The slots are cleared before the base class reads the children and are set afterwards from
    // the child order, so the first streamed child becomes container 1.
    m_pkContainer1 = nullptr;
    m_pkContainer2 = nullptr;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUISPLITCONTAINER);
    m_eSplitterOrientation = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadInt("Orientation"));
    const Qe_Value vPosition = rkReader.ReadGeometry("SplitterPosition");
    m_vSplitterSize = rkReader.ReadFloat("SplitterSize");
    if (uiVersion >= 2)
    {
        m_uiSplitterEnlarge = rkReader.ReadUInt("SplitterEnlarge");
    }
    const ImageResource_t eImage = rkReader.ReadImageID("SplitterImage");
    const ImageResource_t eImageHighlighted = rkReader.ReadImageID("SplitterImageH");
    // Goes through SetHandleImage, so the requests stay paired with releases when an object is
    // read again.
    SetHandleImage(eImage, eImageHighlighted);
    SetColorProperty(INDEX_COLOR, rkReader.ReadColor("SplitterColor"));
    SetColorProperty(INDEX_COLORHIGHLIGHTED, rkReader.ReadColor("SplitterColorH"));
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUISPLITCONTAINER);

    m_pkContainer1 = GetChild(0);
    // Container 2 is taken only when there is a second child.
    m_pkContainer2 = GetNumberOfChildren() > 1 ? GetChild(1) : nullptr;
    // The position is taken as written, without the clamp of SetHandlePosition: a resize or the centring
    // leaves the handle where they put it, also outside the clamp's range (a split container shrunk by
    // its parent's layout), and a clamp here would lay the children out anew on every read.
    m_vSplitterPosition = vPosition;
    // Lays out the children and the handle rectangle from the values just read.
    AdjustContainers();
}

void CGUISplitContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    // The class ID is written only when asked; the base class below is written without its own.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciSplitContainerClassID,
                         cuiSplitContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUISPLITCONTAINER);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eSplitterOrientation), "Orientation");
    // Written as a plain float and read back with ReadGeometry. "SplitterEnlarge" is always
    // written, since the version written is 2.
    rkWriter.WriteFloat(m_vSplitterPosition, "SplitterPosition");
    rkWriter.WriteFloat(m_vSplitterSize, "SplitterSize");
    rkWriter.WriteUInt(m_uiSplitterEnlarge, "SplitterEnlarge");
    rkWriter.WriteImageID(m_eSplitterImage, "SplitterImage");
    rkWriter.WriteImageID(m_eSplitterImageH, "SplitterImageH");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "SplitterColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLORHIGHLIGHTED), "SplitterColorH");
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUISPLITCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
