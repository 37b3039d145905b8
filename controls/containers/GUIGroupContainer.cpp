/*
 * A group box: a frame drawn inside the object's rectangle, inset by the frame margins, with a
 * text label breaking its top edge. The label is a CGUIText held in m_pkLabel. Init creates it
 * empty, SetLabel and SetText change or replace it, ReadFromStream takes it from the factory, and
 * DeInit deletes it. With auto size on, AddObject grows the container so each added child fits
 * inside margin plus padding. Streaming writes the margins, frame color, auto-size flag and label
 * after the base composite data.
 */
#include "controls/containers/GUIGroupContainer.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

namespace
{

// The class ID and current version are written by WriteToStream; the current and minimum versions
// go to ReadStreamingHeader.
const Qe_Int ciGroupContainerClassID = -61; // GUI_GROUPCONTAINER
const Qe_UInt cuiGroupContainerClassVersion = 1;
const Qe_UInt cuiGroupContainerMinClassVersion = 0;

} // namespace

const Qe_Char* const CGUIGroupContainer::XMLTAG_GUIGROUPCONTAINER = "GUIGroupContainer";

CGUIGroupContainer::CGUIGroupContainer()
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

void CGUIGroupContainer::Init()
{
    m_vFrameMarginX = 0.0f;
    m_vFrameMarginY = 0.0f;
    // The padding is used only in AddObject's auto-size growth.
    m_vFramePaddingX = 5.0f;
    m_vFramePaddingY = 5.0f;
    m_uiFrameColor = 0xFF000000;
    // Every container starts with an empty label, so DoDraw splits the top edge around it from the
    // start.
    m_pkLabel = new CGUIText(this, Qe_String(""), 0.0f, 0.0f, true);
    m_bAutoSize = false;
    SetXMLTag(XMLTAG_GUIGROUPCONTAINER);
}

void CGUIGroupContainer::DeInit()
{
    // Nulled after the delete, so a second DeInit deletes nothing.
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

CGUIGroupContainer::~CGUIGroupContainer()
{
    DeInit();
}

// ---------------------------------------------------------------------------------------------------------
// Label and frame
// ---------------------------------------------------------------------------------------------------------

void CGUIGroupContainer::SetLabel(const Qe_String& kString)
{
    if (m_pkLabel == nullptr)
    {
        // Without a label, a new one is made holding the string.
        m_pkLabel = new CGUIText(this, kString, 0.0f, 0.0f, true);
        InvalidateArea();
        return;
    }
    const Qe_String* pkCurrent = m_pkLabel->GetText();
    // The text is replaced when the label currently shows a text ID, has no string, or has a
    // different string. An equal string is kept, and no redraw is requested.
    if (m_pkLabel->IsTextID() || pkCurrent == nullptr || !(*pkCurrent == kString))
    {
        m_pkLabel->SetTextString(kString);
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetLabel(const TextResource_t& eTextID)
{
    // An out-of-range ID is only logged; it is still applied below.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ",
            Qe_String("CGUIGroupContainer::SetLabel: The given text-ID (") + Qe_String(static_cast<Qe_Int>(eTextID)) +
                ") is out of range.\n",
            "GUIGroupContainer", Qe_String(static_cast<Qe_Int>(__LINE__)));
    }
    if (m_pkLabel == nullptr)
    {
        m_pkLabel = new CGUIText(this, eTextID, 0.0f, 0.0f, true);
        InvalidateArea();
        return;
    }
    if (m_pkLabel->GetTextID() != eTextID)
    {
        m_pkLabel->SetTextID(eTextID);
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetText(CGUIText* pkText)
{
    // The old label's area is invalidated before deletion, so its pixels get redrawn.
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->InvalidateArea();
        delete m_pkLabel;
    }
    // The container takes over the given text. Null removes the label, and DoDraw then draws only
    // the left, right and bottom edges.
    m_pkLabel = pkText;
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetContainingObject(this);
        m_pkLabel->InvalidateArea();
    }
}

void CGUIGroupContainer::SetFrameMarginX(const Qe_Value& vMargin)
{
    // NaN and infinite margins are ignored and the old margin is kept; an equal value skips the
    // redraw.
    if (!std::isfinite(vMargin))
    {
        return;
    }
    if (vMargin != m_vFrameMarginX)
    {
        m_vFrameMarginX = vMargin;
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetFrameMarginY(const Qe_Value& vMargin)
{
    if (!std::isfinite(vMargin))
    {
        return;
    }
    if (vMargin != m_vFrameMarginY)
    {
        m_vFrameMarginY = vMargin;
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetFrameMargin(const Qe_Value& vMarginX, const Qe_Value& vMarginY)
{
    SetFrameMarginX(vMarginX);
    SetFrameMarginY(vMarginY);
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameColor(const Qe_UInt& uiFrameColor)
{
    if (uiFrameColor != m_uiFrameColor)
    {
        m_uiFrameColor = uiFrameColor;
        InvalidateArea();
    }
}

Qe_Bool CGUIGroupContainer::AddObject(CGUIObject* pkObject)
{
    // The child is added first, so its edges are known relative to this container.
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (m_bAutoSize && pkObject != nullptr)
    {
        const Qe_Value vHorizontal = m_vFrameMarginX + m_vFramePaddingX;
        const Qe_Value vRight = pkObject->GetRelXPosREdge();
        // Example: margin 0, padding 5, width 100, child right edge 120. Since 95 < 120, the width
        // becomes 125, and the label width becomes 125 - 10 = 115, the inner width between both
        // sides.
        if (m_vWidth - vHorizontal < vRight)
        {
            SetWidth(vHorizontal + vRight);
            if (m_pkLabel != nullptr)
            {
                m_pkLabel->SetTextWidth(m_vWidth - 2.0f * vHorizontal);
            }
        }
        const Qe_Value vVertical = m_vFrameMarginY + m_vFramePaddingY;
        const Qe_Value vBottom = pkObject->GetRelYPosBEdge();
        // Height grows the same way; the label is not changed.
        if (m_vHeight - vVertical < vBottom)
        {
            SetHeight(vVertical + vBottom);
        }
    }
    return bAdded;
}

Qe_Bool CGUIGroupContainer::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kRect = GetAbsRect();
    const Qe_Value vX1 = kRect.GetX1();
    const Qe_Value vY1 = kRect.GetY1();
    const Qe_Value vX2 = kRect.GetX2();
    const Qe_Value vY2 = kRect.GetY2();
    const Qe_Value vMX = m_vFrameMarginX;
    const Qe_Value vMY = m_vFrameMarginY;
    rkGfx.SetForegroundColor(m_uiFrameColor);
    rkGfx.SetLineWidth(1.0f);
    // The left, right and bottom edges, each inset by the margins.
    rkGfx.Line(CGUIRect(vX1 + vMX, vY1 + vMY, vX1 + vMX, vY2 - vMY));
    rkGfx.Line(CGUIRect(vX2 - vMX, vY1 + vMY, vX2 - vMX, vY2 - vMY));
    rkGfx.Line(CGUIRect(vX1 + vMX, vY2 - vMY, vX2 - vMX, vY2 - vMY));
    if (m_pkLabel == nullptr)
    {
        return true;
    }
    Qe_Value vTextWidth = 0.0f;
    Qe_Value vTextHeight = 0.0f;
    // The label's required width decides where the top edge resumes after the text.
    m_pkLabel->GetRequiredTextSpace(vTextWidth, vTextHeight);
    const Qe_Value vLabelX = m_pkLabel->GetRelXPos();
    // The top edge runs from the left corner to the label's relative x position, then the label is
    // printed.
    rkGfx.Line(CGUIRect(vX1 + vMX, vY1 + vMY, vX1 + vLabelX, vY1 + vMY));
    m_pkLabel->PrintText();
    // The frame color is set again after the label is printed, so the closing segment uses the
    // frame color whatever the text drew with.
    rkGfx.SetForegroundColor(m_uiFrameColor);
    rkGfx.Line(CGUIRect(vX1 + vLabelX + vTextWidth, vY1 + vMY, vX2 - vMX, vY1 + vMY));
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIGroupContainer::ReadFromStream()
{
    // The old label is deleted before reading; the new one is whatever the factory reads, possibly
    // null.
    DeInit();
    ReadStreamingHeader(cuiGroupContainerClassVersion, cuiGroupContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_GUIGROUPCONTAINER);
    // The fields are read in the same order WriteToStream writes them.
    m_vFrameMarginX = rkReader.ReadFloat("FrameMarginX");
    m_vFrameMarginY = rkReader.ReadFloat("FrameMarginY");
    m_uiFrameColor = rkReader.ReadHex("FrameColor");
    m_bAutoSize = rkReader.ReadBool("AutoSize");
    m_pkLabel = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream();
    rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUIGROUPCONTAINER);
    if (m_pkLabel != nullptr)
    {
        // Ties the streamed label to this container, as SetText does.
        m_pkLabel->SetContainingObject(this);
    }
}

void CGUIGroupContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciGroupContainerClassID,
                         cuiGroupContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUIGROUPCONTAINER);
    rkWriter.WriteFloat(m_vFrameMarginX, "FrameMarginX");
    rkWriter.WriteFloat(m_vFrameMarginY, "FrameMarginY");
    rkWriter.WriteHex(m_uiFrameColor, "FrameColor");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUIGROUPCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
