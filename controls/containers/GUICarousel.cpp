/*
 * Arranges its children on a ring seen at a tilt and turns that ring by keys, by value, by
 * dragging with a kinetic spin, and by timer animation. When a child is added, its unscaled size
 * is recorded. ArrangeChildren derives each child's angle from the rotation plus its index times
 * the degrees per child, then places and scales the child from that angle and the tilt, and
 * restacks the children so the nearest one is drawn on top and counts as the front child. Only the
 * selected child is focusable, and SetSelectedObject tells value observers about a new selection.
 * RotateToObject sets a target angle and starts the timer, which eases the rotation towards it. In
 * flow mode, only children near the selection are shown and the ends do not wrap.
 */
#include "controls/containers/GUICarousel.h"

#include "core/GUIComponentManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <cmath>

namespace
{

const Qe_Int ciCarouselClassID = -42; // GUI_CAROUSEL
const Qe_UInt cuiCarouselClassVersion = 4;
const Qe_UInt cuiCarouselMinClassVersion = 2;

// The factor pi/180, from degrees to radians.
const Qe_Value cvDegToRad = 0.017453292f;
// Timer intervals: the first for a turn towards a child, the second for the spin after a drag.
const Qe_UInt cuiRotateInterval = 40;
const Qe_UInt cuiSpinInterval = 20;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

} // namespace

const Qe_Char* const CGUICarousel::XMLTAG_GUICAROUSEL = "GUICarousel";
// Shared by every carousel: it swaps which key increases and which decreases the selection.
Qe_Bool CGUICarousel::ms_bInvertInput = false;

// The default carousel has radius 50 and ignores the cursor keys; the parented one takes half its
// width as radius and turns by keys.
CGUICarousel::CGUICarousel()
    : m_vRotationAngle(0.0f), m_vTargetAngle(0.0f), m_vTiltAngle(0.0f), m_iCarouselItemIndex(0),
      m_bRotateByCursorKeys(false), m_vRadius(50.0f), m_bDragging(false), m_vPerspectiveFactor(0.5f),
      m_bFlowMode(false), m_uiNOFEntries(0), m_bKineticAnimation(false), m_vDragSpeed(0.0f), m_bVertical(false),
      m_vTiltDegrees(0.0f)
{
    Init();
}

CGUICarousel::CGUICarousel(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                           const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_vRotationAngle(0.0f), m_vTargetAngle(0.0f),
      m_vTiltAngle(0.0f), m_iCarouselItemIndex(0), m_bRotateByCursorKeys(true), m_vRadius(vWidth * 0.5f),
      m_bDragging(false), m_vPerspectiveFactor(0.5f), m_bFlowMode(false), m_uiNOFEntries(0),
      m_bKineticAnimation(false), m_vDragSpeed(0.0f), m_bVertical(false), m_vTiltDegrees(0.0f)
{
    Init();
}

void CGUICarousel::Init()
{
    // Sets both tilt fields; there are no children yet, so the arrangement returns at once.
    SetTiltAngle(0.0f);
    CGUICompositeObject::SetDisabled(false);
    // The carousel itself takes no focus; only its selected child does.
    CGUICompositeObject::SetFocussable(false);
    SetXMLTag(XMLTAG_GUICAROUSEL);
}

CGUICarousel::~CGUICarousel()
{
    m_OriginalSizes.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------------------

Qe_Value CGUICarousel::GetDegreesPerChild() const
{
    // Flow mode divides the circle by the entry count instead of the child count. For example, 12
    // entries give 30 degrees and 8 children give 45. A count of 0 gives 0, which puts every child
    // at the same angle.
    const Qe_UInt uiCount = m_bFlowMode ? m_uiNOFEntries : GetNumberOfChildren();
    return uiCount == 0 ? 0.0f : 360.0f / static_cast<Qe_Value>(uiCount);
}

void CGUICarousel::SetTiltAngle(Qe_Value vTiltAngle)
{
    if (!std::isfinite(vTiltAngle))
    {
        return;
    }
    // Clamped to 0..180 degrees. The degrees are kept for streaming and the radians for the
    // geometry.
    if (vTiltAngle < 0.0f)
    {
        vTiltAngle = 0.0f;
    }
    if (vTiltAngle > 180.0f)
    {
        vTiltAngle = 180.0f;
    }
    m_vTiltDegrees = vTiltAngle;
    m_vTiltAngle = vTiltAngle * cvDegToRad;
    ArrangeChildren();
}

void CGUICarousel::SetRadius(Qe_Value vRadius)
{
    if (!std::isfinite(vRadius))
    {
        return;
    }
    // Any finite radius is stored, but DoDrag turns the ring only for a radius above 0.
    m_vRadius = vRadius;
    ArrangeChildren();
}

void CGUICarousel::EnableFlowMode(bool bFlowMode)
{
    m_bFlowMode = bFlowMode;
    ArrangeChildren();
}

void CGUICarousel::SetNumberOfFlowModeEntries(Qe_UInt uiEntries)
{
    m_uiNOFEntries = uiEntries;
    ArrangeChildren();
}

void CGUICarousel::SetPerspectiveFactor(Qe_Value vPerspectiveFactor)
{
    if (!std::isfinite(vPerspectiveFactor))
    {
        return;
    }
    m_vPerspectiveFactor = vPerspectiveFactor;
    ArrangeChildren();
}

void CGUICarousel::SetVertical(bool bVertical)
{
    m_bVertical = bVertical;
    ArrangeChildren();
}

void CGUICarousel::SetWidth(const Qe_Value& vWidth)
{
    // The ring's centre is half the width and height, so a resize must rearrange the children.
    CGUICompositeObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUICarousel::SetHeight(const Qe_Value& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    ArrangeChildren();
}

const CGUICarousel::sSizeStorage* CGUICarousel::FindSizeRecord(const CGUIObject* pkObject) const
{
    // Linear search. It gives nullptr for an object without a record, and ArrangeChildren then
    // sizes that child 0 x 0.
    for (const sSizeStorage& rkRecord : m_OriginalSizes)
    {
        if (rkRecord.pObj == pkObject)
        {
            return &rkRecord;
        }
    }
    return nullptr;
}

Qe_Bool CGUICarousel::GetOriginalSize(Qe_UInt uiIndex, Qe_Value& rvWidth, Qe_Value& rvHeight) const
{
    const sSizeStorage* pkRecord = FindSizeRecord(GetChild(uiIndex));
    if (pkRecord == nullptr)
    {
        return false;
    }
    rvWidth = pkRecord->kRect.GetWidth();
    rvHeight = pkRecord->kRect.GetHeight();
    return true;
}

CGUIObject* CGUICarousel::GetFrontChild() const
{
    // ArrangeChildren stacks the child with the largest cosine last, so the end of the draw order
    // holds the child nearest the viewer.
    return m_kDrawOrderList.IsEmpty() ? nullptr : *m_kDrawOrderList.GetEnd();
}

void CGUICarousel::ArrangeChildren()
{
    // With no children there is nothing to place.
    if (GetNumberOfChildren() == 0)
    {
        return;
    }
    const Qe_Value vDegrees = GetDegreesPerChild();
    const Qe_Value vSinTilt = std::sin(m_vTiltAngle);
    const Qe_Value vCosTilt = std::cos(m_vTiltAngle);
    const Qe_Value vCenterX = m_vWidth * 0.5f;
    const Qe_Value vCenterY = m_vHeight * 0.5f;
    // In flow mode, children further than this from the selection are hidden. With 12 entries the
    // window is 12 / 4 + 1 = 4.
    const Qe_Int iWindow = static_cast<Qe_Int>(m_uiNOFEntries / 4) + 1;

    // Ordered by increasing depth; of equal depths the earlier child first.
    std::vector<ZOrderEntry> akDepth;
    akDepth.reserve(GetNumberOfChildren());
    Qe_Int i = 0;
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++i)
    {
        CGUIObject* pkChild = *kIter;
        // In 64 bits: a streamed selection may lie anywhere in the int range.
        if (m_bFlowMode && std::abs(static_cast<Qe_Int64>(m_iCarouselItemIndex) - i) > iWindow)
        {
            pkChild->SetInvisible(true);
            continue;
        }
        pkChild->SetInvisible(false);

        const sSizeStorage* pkRecord = FindSizeRecord(pkChild);
        const Qe_Value vWidth = pkRecord != nullptr ? pkRecord->kRect.GetWidth() : 0.0f;
        const Qe_Value vHeight = pkRecord != nullptr ? pkRecord->kRect.GetHeight() : 0.0f;

        // For example, with 4 children (90 degrees each) and a rotation of -90, child 1 gets angle
        // 0, which puts it in front.
        const Qe_Value vTheta = (m_vRotationAngle + static_cast<Qe_Value>(i) * vDegrees) * cvDegToRad;
        const Qe_Value vCos = std::cos(vTheta);
        const Qe_Value vSin = std::sin(vTheta);
        // Depth scale 1 + factor * sin(tilt) * cos(angle). With a factor of 0.5 and a tilt of 90,
        // the front child (cos 1) grows to 1.5 and the back one (cos -1) shrinks to 0.5; at tilt 0
        // every child keeps scale 1.
        const Qe_Value vScale = m_vPerspectiveFactor * (vSinTilt * vCos) + 1.0f;
        // Scaled from the recorded size and not from the current one, so repeated arrangements do
        // not compound.
        pkChild->SetWidth(vScale * vWidth);
        pkChild->SetHeight(vScale * vHeight);

        // The halves come from the size the child actually took, so the child is centred on its
        // point on the ring.
        const Qe_Value vHalfWidth = pkChild->GetWidth() * 0.5f;
        const Qe_Value vHalfHeight = pkChild->GetHeight() * 0.5f;
        if (m_bVertical)
        {
            // A vertical ring runs up and down, and the tilt flattens the depth axis horizontally.
            pkChild->SetRelXPos(vCenterX - vHalfWidth + m_vRadius * vCos * vCosTilt);
            pkChild->SetRelYPos(vCenterY - vHalfHeight + m_vRadius * vSin);
        }
        else
        {
            // With a width of 400 and a radius of 200, an angle of 90 degrees gives x = 200 - half
            // width + 200, at the right edge.
            pkChild->SetRelXPos(vCenterX - vHalfWidth + m_vRadius * vSin);
            pkChild->SetRelYPos(vCenterY - vHalfHeight + m_vRadius * vCos * vCosTilt);
        }

        // Insertion keeps the list ascending by cosine, and a child whose cosine equals an earlier
        // one goes after it, which keeps the child order for ties.
        std::vector<ZOrderEntry>::iterator kAt = akDepth.begin();
        while (kAt != akDepth.end() && !(kAt->vScaleFactor > vCos))
        {
            ++kAt;
        }
        akDepth.insert(kAt, ZOrderEntry{pkChild, vCos});
        pkChild->InvalidateArea();
    }
    // Each call raises its child, so the child with the largest cosine ends on top; children
    // hidden in flow mode are not restacked.
    for (const ZOrderEntry& rkEntry : akDepth)
    {
        DrawOnTop(rkEntry.pkObject);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Selection and turning
// ---------------------------------------------------------------------------------------------------------

void CGUICarousel::EnforceFocusBehaviour()
{
    // A selection index outside the children leaves none of them focusable.
    Qe_Int i = 0;
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++i)
    {
        (*kIter)->SetFocussable(i == m_iCarouselItemIndex);
    }
}

void CGUICarousel::SetSelectedObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    const Qe_Int iIndex = GetIndexOfChild(pkObject);
    // A non-child gives a negative index; an unchanged selection returns without notifying
    // observers.
    if (iIndex < 0 || iIndex == m_iCarouselItemIndex)
    {
        return;
    }
    // The previous child is fetched before the index changes. Observers are notified before the
    // new child takes the focus, and the old child is made unfocusable last.
    CGUIObject* pkPrevious = GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex));
    m_iCarouselItemIndex = iIndex;
    NotifyValueObservers(CGUIValue(m_iCarouselItemIndex), 0, 0);
    pkObject->SetFocussable(true);
    pkObject->FocusAny();
    if (pkPrevious != nullptr)
    {
        pkPrevious->SetFocussable(false);
    }
}

void CGUICarousel::RotateToObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || GetIndexOfChild(pkObject) < 0)
    {
        return;
    }
    SetSelectedObject(pkObject);
    // Example: 4 children with index 3 give a target of -270. From a current angle of 0 the gap is
    // 270, so the current angle steps down by 360 to -360, and the turn to -270 is then 90
    // degrees.
    m_vTargetAngle = -(GetDegreesPerChild() * static_cast<Qe_Value>(GetIndexOfChild(pkObject)));
    // The shorter way round: the current angle moves by whole turns towards the target.
    if (std::abs(m_vTargetAngle - m_vRotationAngle) > 180.0f)
    {
        if (m_vTargetAngle > m_vRotationAngle)
        {
            while (m_vTargetAngle > m_vRotationAngle + 180.0f)
            {
                m_vRotationAngle += 360.0f;
            }
        }
        else
        {
            while (m_vRotationAngle > m_vTargetAngle + 180.0f)
            {
                m_vRotationAngle -= 360.0f;
            }
        }
    }
    // The callback is added only when none is running, so a turn in progress is not registered
    // twice.
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(cuiRotateInterval, this);
    }
    // The new arrangement comes from the timer steps; here only a repaint is requested.
    InvalidateArea();
}

void CGUICarousel::JumpToObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr || GetIndexOfChild(pkObject) < 0)
    {
        return;
    }
    SetSelectedObject(pkObject);
    // The angle is set directly, with no animation. SetSelectedObject above has already updated
    // the index.
    m_vRotationAngle = -(GetDegreesPerChild() * static_cast<Qe_Value>(GetIndexOfChild(pkObject)));
    ArrangeChildren();
}

Qe_Bool CGUICarousel::Increase()
{
    // In 64 bits: a streamed selection may lie anywhere in the int range, its neighbours beyond it.
    Qe_Int64 iIndex = static_cast<Qe_Int64>(m_iCarouselItemIndex) + 1;
    // Outside flow mode, the last child wraps around to 0; in flow mode an index past the end
    // leaves the selection as it is and the ring turns back to the current child.
    if (!m_bFlowMode && iIndex >= static_cast<Qe_Int64>(GetNumberOfChildren()))
    {
        iIndex = 0;
    }
    if (iIndex >= 0 && iIndex < static_cast<Qe_Int64>(GetNumberOfChildren()))
    {
        SetSelectedObject(GetChild(static_cast<Qe_UInt>(iIndex)));
    }
    // Always returns false; the key handler reports the key as used by itself.
    RotateToObject(GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex)));
    return false;
}

Qe_Bool CGUICarousel::Decrease()
{
    Qe_Int64 iIndex = static_cast<Qe_Int64>(m_iCarouselItemIndex) - 1;
    if (!m_bFlowMode && iIndex < 0)
    {
        // Outside flow mode, index 0 wraps around to the last child; with no children, -1 fails
        // the range check below.
        iIndex = static_cast<Qe_Int64>(GetNumberOfChildren()) - 1;
    }
    if (iIndex >= 0 && iIndex < static_cast<Qe_Int64>(GetNumberOfChildren()))
    {
        SetSelectedObject(GetChild(static_cast<Qe_UInt>(iIndex)));
    }
    RotateToObject(GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex)));
    return false;
}

Qe_Bool CGUICarousel::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt&)
{
    if (!m_bRotateByCursorKeys)
    {
        return false;
    }
    // A horizontal ring turns with left and right, a vertical one with up and down; left and up
    // increase.
    const GUIKeyIdentifier_t eIncreaseKey = m_bVertical ? GK_UP : GK_LEFT;
    const GUIKeyIdentifier_t eDecreaseKey = m_bVertical ? GK_DOWN : GK_RIGHT;
    Qe_Bool bIncrease;
    if (eKeyIdentifier == eIncreaseKey)
    {
        bIncrease = true;
    }
    else if (eKeyIdentifier == eDecreaseKey)
    {
        bIncrease = false;
    }
    else
    {
        return false;
    }
    if (ms_bInvertInput)
    {
        bIncrease = !bIncrease;
    }
    if (bIncrease)
    {
        Increase();
    }
    else
    {
        Decrease();
    }
    return true;
}

Qe_Bool CGUICarousel::SetValue(const CGUIValue& kValue)
{
    const Qe_Int iIndex = kValue.ToInt();
    // A negative value turns nothing, but observers still get the value.
    if (iIndex >= 0)
    {
        RotateToObject(GetChild(static_cast<Qe_UInt>(iIndex)));
    }
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Dragging and animation
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUICarousel::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value&, const Qe_Value&)
{
    if (!m_bDragging)
    {
        // A running turn stops where it is.
        Timer().RemoveAnimationCallback(this);
        m_bDragging = true;
    }
    const Qe_Value vDelta = m_bVertical ? vDeltaY : vDeltaX;
    // A ring without radius cannot be turned by a distance: the step would be infinite and every
    // position NaN from then on.
    if (m_vRadius > 0.0f)
    {
        // Speed is a running average: deltas of 10 and 10 from rest give 5 and then 7.5.
        m_vDragSpeed = (m_vDragSpeed + vDelta) * 0.5f;
        if (vDelta != 0.0f)
        {
            // Degrees per pixel scale inversely with the radius: a delta of 20 on a radius of 200
            // turns the ring by 9 degrees.
            const Qe_Value vStep = 90.0f * vDelta / m_vRadius;
            const Qe_Int iLast = static_cast<Qe_Int>(GetNumberOfChildren()) - 1;
            if (m_bFlowMode &&
                ((m_iCarouselItemIndex == 0 && vDelta > 0.0f) || (m_iCarouselItemIndex == iLast && vDelta < 0.0f)))
            {
                // Pulled past an end: the ring resists.
                m_vRotationAngle += vStep * 0.2f;
            }
            else
            {
                m_vRotationAngle += vStep;
                // Keeps the angle within -180..180 outside the flow-mode ends.
                if (m_vRotationAngle > 180.0f)
                {
                    m_vRotationAngle -= 360.0f;
                }
                else if (m_vRotationAngle < -180.0f)
                {
                    m_vRotationAngle += 360.0f;
                }
            }
        }
    }
    ArrangeChildren();
    // The selection follows whichever child is now in front.
    SetSelectedObject(GetFrontChild());
    return true;
}

Qe_Bool CGUICarousel::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    // The spin aims beyond the release point by twice the averaged speed: a speed of 7.5 puts the
    // target 15 degrees ahead.
    m_vTargetAngle = m_vRotationAngle + 2.0f * m_vDragSpeed;
    m_bKineticAnimation = true;
    Timer().AddAnimationCallback(cuiSpinInterval, this);
    m_vDragSpeed = 0.0f;
    m_bDragging = false;
    return true;
}

void CGUICarousel::DoAnimate(const Qe_Value& vTimes)
{
    // Each tick covers a tenth of the remaining angle, multiplied by the number of ticks elapsed,
    // capped at 10. A gap of 90 with one tick moves 9; 10 or more ticks land on the target at
    // once.
    const Qe_Value vSteps = vTimes < 10.0f ? vTimes : 10.0f;
    const Qe_Value vStep = vSteps * 0.1f * (m_vTargetAngle - m_vRotationAngle);
    const Qe_Int iLast = static_cast<Qe_Int>(GetNumberOfChildren()) - 1;
    // The step above used the old target. At a flow-mode end, each tick resets the target to the
    // end child, so the ring eases back to it.
    if (m_bFlowMode && (m_iCarouselItemIndex == 0 || m_iCarouselItemIndex == iLast))
    {
        // The target is pinned to the end child.
        RotateToObject(GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex)));
    }
    m_vRotationAngle += vStep;
    // Within 0.1 degree the timer stops calling.
    if (std::abs(m_vTargetAngle - m_vRotationAngle) < 0.1f)
    {
        Timer().RemoveAnimationCallback(this);
    }
    ArrangeChildren();
    if (m_bDragging || m_bKineticAnimation)
    {
        SetSelectedObject(GetFrontChild());
    }
    // Once the spin slows below a degree per tick, the ring turns to the selected child so that
    // child comes to rest exactly in front.
    if (m_bKineticAnimation && std::abs(vStep) < 1.0f)
    {
        m_bKineticAnimation = false;
        RotateToObject(GetChild(static_cast<Qe_UInt>(m_iCarouselItemIndex)));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUICarousel::AddObject(CGUIObject* pkObject)
{
    // A size is recorded only when the base class accepted the child.
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (bAdded)
    {
        // Kept as a size at the origin: the child's corners at an arranged position would give the size
        // back rounded, and each read and write of the carousel would change it a little.
        m_OriginalSizes.push_back(
            sSizeStorage{pkObject, CGUIRect(0.0f, 0.0f, pkObject->GetWidth(), pkObject->GetHeight())});
        // The new child stays unfocusable unless its index is the selection.
        EnforceFocusBehaviour();
        ArrangeChildren();
    }
    return bAdded;
}

void CGUICarousel::RemoveObject(CGUIObject* pkObject)
{
    for (std::vector<sSizeStorage>::iterator kIter = m_OriginalSizes.begin(); kIter != m_OriginalSizes.end();
         ++kIter)
    {
        if (kIter->pObj == pkObject)
        {
            // The child gets its unscaled size back before it leaves the carousel.
            pkObject->SetWidth(kIter->kRect.GetWidth());
            pkObject->SetHeight(kIter->kRect.GetHeight());
            m_OriginalSizes.erase(kIter);
            break;
        }
    }
    CGUICompositeObject::RemoveObject(pkObject);
    // A selection beyond the remaining children falls back to 0.
    if (m_iCarouselItemIndex >= static_cast<Qe_Int>(GetNumberOfChildren()))
    {
        m_iCarouselItemIndex = 0;
    }
    EnforceFocusBehaviour();
    ArrangeChildren();
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUICarousel::ReadAttributes(Qe_UInt uiVersion, Qe_Int& riSelected, Qe_Value& rvTilt)
{
    // The order of the reads matches WriteAttributes; Vertical exists only from version 3.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    riSelected = rkReader.ReadInt("SelectedItemIndex");
    m_bRotateByCursorKeys = rkReader.ReadBool("RotateByCursorKeys");
    m_vRadius = rkReader.ReadFloat("Radius");
    rvTilt = rkReader.ReadFloat("TiltAngle");
    m_uiNOFEntries = static_cast<Qe_UInt>(rkReader.ReadInt("NumberOfEntries"));
    m_bFlowMode = rkReader.ReadBool("FlowMode");
    m_vPerspectiveFactor = rkReader.ReadFloat("PerspectiveFactor");
    if (uiVersion >= 3)
    {
        m_bVertical = rkReader.ReadBool("Vertical");
    }
}

void CGUICarousel::ReadFromStream()
{
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiCarouselClassVersion, cuiCarouselMinClassVersion);
    Qe_Int iSelected = 0;
    Qe_Value vTilt = 0.0f;
    // Before version 4 the attributes come before the children; from version 4 they follow the
    // children between comment tags.
    if (uiVersion < 4)
    {
        ReadAttributes(uiVersion, iSelected, vTilt);
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.DeleteCommentTag(XMLTAG_GUICAROUSEL);
        ReadAttributes(uiVersion, iSelected, vTilt);
        rkReader.DeleteCommentTag(Qe_String("/") + XMLTAG_GUICAROUSEL);
    }
    // The setter clamps the tilt and derives the radians.
    SetTiltAngle(vTilt);
    // The index is stored directly, so JumpToObject below finds it unchanged: it only sets the
    // angle and notifies no observer.
    m_iCarouselItemIndex = iSelected;
    EnforceFocusBehaviour();
    if (iSelected >= 0)
    {
        JumpToObject(GetChild(static_cast<Qe_UInt>(iSelected)));
    }
}

void CGUICarousel::WriteAttributes() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(m_iCarouselItemIndex, "SelectedItemIndex");
    rkWriter.WriteBool(m_bRotateByCursorKeys, "RotateByCursorKeys");
    rkWriter.WriteFloat(m_vRadius, "Radius");
    rkWriter.WriteFloat(m_vTiltDegrees, "TiltAngle");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiNOFEntries), "NumberOfEntries");
    rkWriter.WriteBool(m_bFlowMode, "FlowMode");
    rkWriter.WriteFloat(m_vPerspectiveFactor, "PerspectiveFactor");
    rkWriter.WriteBool(m_bVertical, "Vertical");
}

void CGUICarousel::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciCarouselClassID, cuiCarouselClassVersion);
    // The children are written at their unscaled size.
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const sSizeStorage* pkRecord = FindSizeRecord(*kIter);
        if (pkRecord != nullptr)
        {
            (*kIter)->SetWidth(pkRecord->kRect.GetWidth());
            (*kIter)->SetHeight(pkRecord->kRect.GetHeight());
        }
    }
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUICAROUSEL);
    // Written after the children, matching the version 4 reading order.
    WriteAttributes();
    rkWriter.WriteCommentTag(Qe_String("/") + XMLTAG_GUICAROUSEL);
    WriteStreamingFooter(bWriteClassID);
    // Reapplies the scaling that was undone for writing.
    ArrangeChildren();
}
