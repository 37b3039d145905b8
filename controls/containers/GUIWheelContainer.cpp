/*
 * Implements a one-axis wheel of children. A continuous scroll position is split by
 * GetNodeIndexForPosition into a current child index, a wrap cycle and an offset, and
 * GetPositionForNodeIndex turns such a triple back into a position. The current child is held both
 * as an index and as a safe iterator; SetCurrentNodeSafeIter keeps the two in step and notifies
 * value observers, and AdjustNodesPosition then places the children relative to that child using
 * the stored per-axis offset. Presses and drags move the continuous position. A drag end fills the
 * animation start and target triples, and DoAnimate eases between them through SetScrollPosition
 * on each timer tick. Setters that change the geometry call AdaptWheel, which puts the current
 * child back on the snapping position.
 */
#include "controls/containers/GUIWheelContainer.h"

#include "core/utils/ComponentShortcuts.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"
#include "core/utils/SaturatedConversions.h"

#include <cmath>

namespace
{

// The stream identity written by WriteToStream; ReadStreamingHeader gets the current and minimum
// version and returns the version found, which decides whether the drag distances are read.
const Qe_Int ciWheelContainerClassID = -62; // GUI_WHEELCONTAINER
const Qe_UInt cuiWheelContainerClassVersion = 2;
const Qe_UInt cuiWheelContainerMinClassVersion = 0;

using ComponentShortcuts::Resources;
using ComponentShortcuts::Timer;
using SaturatedConversions::SaturatedInt;
using SaturatedConversions::WholeMilliseconds;

} // namespace

const Qe_Char* const CGUIWheelContainer::XMLTAG_GUIWHEELCONTAINER = "GUIWheelContainer";

// Defaults: vertical, cyclic, centred, exponential ease-out over 1500 ms, minimum drag 10, swipe
// 20; Init then zeroes the nine-patch margins and sets the XML tag.
CGUIWheelContainer::CGUIWheelContainer()
    : CGUICompositeObject(), m_kCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe()), m_uiCurrentNodeIndex(0),
      m_vCurrentScrollPosX(0.0f), m_vCurrentScrollPosY(0.0f), m_iAniStartNodeIndex(0), m_iAniStartNodeCycle(0),
      m_vAniStartScrollPos(0.0f), m_iAniTargetNodeIndex(0), m_iAniTargetNodeCycle(0), m_vAniTargetScrollPos(0.0f),
      m_bCyclic(true), m_uiDragTimeStamp(0), m_uiDragStarted(0), m_kDragStart(), m_vDistance(0.0f),
      m_eBGImage(DUMMY_IMAGE), m_eDirection(CGUICommonEnums::OR_VERTICAL), m_eEasingType(CGUIEasing::EASE_OUT_EXPO),
      m_vEasingDuration(1500.0f), m_kNinePatch(), m_vTargetSnappingPos(0.0f), m_vMinimumDragDistance(10.0f),
      m_vSwipeDistance(20.0f), m_vScrollPos(0.0f), m_bCenterChildren(true)
{
    Init();
}

CGUIWheelContainer::CGUIWheelContainer(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID),
      m_kCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe()), m_uiCurrentNodeIndex(0), m_vCurrentScrollPosX(0.0f),
      m_vCurrentScrollPosY(0.0f), m_iAniStartNodeIndex(0), m_iAniStartNodeCycle(0), m_vAniStartScrollPos(0.0f),
      m_iAniTargetNodeIndex(0), m_iAniTargetNodeCycle(0), m_vAniTargetScrollPos(0.0f), m_bCyclic(true),
      m_uiDragTimeStamp(0), m_uiDragStarted(0), m_kDragStart(), m_vDistance(0.0f), m_eBGImage(DUMMY_IMAGE),
      m_eDirection(CGUICommonEnums::OR_VERTICAL), m_eEasingType(CGUIEasing::EASE_OUT_EXPO),
      m_vEasingDuration(1500.0f), m_kNinePatch(), m_vTargetSnappingPos(0.0f), m_vMinimumDragDistance(10.0f),
      m_vSwipeDistance(20.0f), m_vScrollPos(0.0f), m_bCenterChildren(true)
{
    Init();
}

// Delegates to the default constructor so the assignment starts from default members, with the
// background still DUMMY_IMAGE.
CGUIWheelContainer::CGUIWheelContainer(const CGUIWheelContainer& kOther) : CGUIWheelContainer()
{
    *this = kOther;
}

CGUIWheelContainer& CGUIWheelContainer::operator=(const CGUIWheelContainer& kOther)
{
    if (&kOther == this)
    {
        return *this;
    }
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetAtSafe(m_uiCurrentNodeIndex);
    // The own background's request is released before the handle is overwritten, and the copied
    // image is requested at the end.
    Resources().FreeImageResource(m_eBGImage);
    m_uiCurrentNodeIndex = kOther.m_uiCurrentNodeIndex;
    m_vCurrentScrollPosX = kOther.m_vCurrentScrollPosX;
    m_vCurrentScrollPosY = kOther.m_vCurrentScrollPosY;
    m_iAniStartNodeIndex = kOther.m_iAniStartNodeIndex;
    m_iAniStartNodeCycle = kOther.m_iAniStartNodeCycle;
    m_vAniStartScrollPos = kOther.m_vAniStartScrollPos;
    m_iAniTargetNodeIndex = kOther.m_iAniTargetNodeIndex;
    m_iAniTargetNodeCycle = kOther.m_iAniTargetNodeCycle;
    m_vAniTargetScrollPos = kOther.m_vAniTargetScrollPos;
    m_bCyclic = kOther.m_bCyclic;
    m_uiDragTimeStamp = kOther.m_uiDragTimeStamp;
    m_uiDragStarted = kOther.m_uiDragStarted;
    m_kDragStart = kOther.m_kDragStart;
    m_vDistance = kOther.m_vDistance;
    m_eBGImage = kOther.m_eBGImage;
    m_eDirection = kOther.m_eDirection;
    m_eEasingType = kOther.m_eEasingType;
    m_vEasingDuration = kOther.m_vEasingDuration;
    m_kNinePatch = kOther.m_kNinePatch;
    m_vTargetSnappingPos = kOther.m_vTargetSnappingPos;
    m_vMinimumDragDistance = kOther.m_vMinimumDragDistance;
    m_vSwipeDistance = kOther.m_vSwipeDistance;
    m_vScrollPos = kOther.m_vScrollPos;
    m_bCenterChildren = kOther.m_bCenterChildren;
    Resources().RequestImageResource(m_eBGImage);
    return *this;
}

CGUIWheelContainer::~CGUIWheelContainer()
{
    DeInit();
}

void CGUIWheelContainer::Init()
{
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(XMLTAG_GUIWHEELCONTAINER);
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
}

void CGUIWheelContainer::DeInit()
{
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
    Resources().FreeImageResource(m_eBGImage);
    // Freed once: a failed read or the destructor after it must not free it again.
    m_eBGImage = DUMMY_IMAGE;
}

// Traces an invalid child iterator met during layout; the caller passes its own __LINE__ so the
// log shows which check fired.
void CGUIWheelContainer::LogIterOutOfRange(Qe_Int iLine) const
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", "CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n", "GUIWheelContainer", Qe_String(iLine));
}

// ---- Settings ----

void CGUIWheelContainer::SetCyclic(Qe_Bool bCyclic)
{
    if (bCyclic == m_bCyclic)
    {
        return;
    }
    m_bCyclic = bCyclic;
    // Unlike the geometry setters, this keeps the continuous position m_vScrollPos and only
    // re-splits it into node and offset before laying out again.
    AdjustCurrentScrollPosAndNode();
}

void CGUIWheelContainer::SetDirection(const CGUICommonEnums::Orientation_t& eDirection)
{
    if (eDirection == m_eDirection)
    {
        return;
    }
    m_eDirection = eDirection;
    // X and Y offsets are stored apart, so AdaptWheel zeroes both and puts the current child on
    // the snapping position along the new axis.
    AdaptWheel();
}

void CGUIWheelContainer::SetTargetSnappingPosition(const Qe_Value& vTargetSnappingPos)
{
    if (!std::isfinite(vTargetSnappingPos))
    {
        return;
    }
    if (vTargetSnappingPos == m_vTargetSnappingPos)
    {
        return;
    }
    m_vTargetSnappingPos = vTargetSnappingPos;
    // The current child moves to the new snapping position at once, without animation.
    AdaptWheel();
}

void CGUIWheelContainer::SetCenterChildren(const Qe_Bool& bCenterChildren)
{
    if (bCenterChildren == m_bCenterChildren)
    {
        return;
    }
    m_bCenterChildren = bCenterChildren;
    // Relayout is needed because centring rewrites each child's cross-axis position.
    AdaptWheel();
}

void CGUIWheelContainer::SetBGImage(const ImageResource_t& eBGImage)
{
    if (eBGImage == m_eBGImage)
    {
        return;
    }
    // The old image's request is released before the new one is requested; the equality check
    // above skips this pair for a repeated set.
    Resources().FreeImageResource(m_eBGImage);
    m_eBGImage = eBGImage;
    Resources().RequestImageResource(m_eBGImage);
    InvalidateArea();
}

void CGUIWheelContainer::SetWidth(const Qe_Value& vWidth)
{
    // The base setter runs first so AdaptWheel centres against the new size; AdaptWheel also drops
    // any partial offset, snapping the current child back.
    CGUICompositeObject::SetWidth(vWidth);
    AdaptWheel();
}

void CGUIWheelContainer::SetHeight(const Qe_Value& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    AdaptWheel();
}

// ---- Children and positions ----

Qe_Value CGUIWheelContainer::SizeOf(const CGUIObject* pkChild) const
{
    // The extent along the scroll axis: width for a horizontal wheel, height otherwise.
    return m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? pkChild->GetWidth() : pkChild->GetHeight();
}

Qe_Value CGUIWheelContainer::SizeAt(Qe_UInt uiIndex) const
{
    const CGUIObject* pkChild = GetChild(uiIndex);
    return pkChild != nullptr ? SizeOf(pkChild) : 0.0f;
}

Qe_Value CGUIWheelContainer::GetTotalSize() const
{
    Qe_Value vTotal = 0.0f;
    for (ChildIter_t kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        vTotal += SizeOf(*kIter);
    }
    return vTotal;
}

// Splits a continuous position into the child at the snapping point, a cycle and that child's
// offset. With three children of 40: -50 walks forward to index 1 (-50+40=-10) and then index 2
// (-10+40=30), giving (2, 0, 30). +50 walks back from the last child: 50-40=10, so index -1 wraps
// to 2 with cycle -1, then 10-40<0 stops, giving (2, -1, 10).
void CGUIWheelContainer::GetNodeIndexForPosition(const Qe_Value& vOffset, Qe_Int& riIndex, Qe_Int& riCycle,
                                                 Qe_Value& rvScrollPos) const
{
    const Qe_Int iCount = static_cast<Qe_Int>(GetNumberOfChildren());
    const Qe_Value vTotal = GetTotalSize();
    Qe_Value vPos = vOffset;
    Qe_Int iCycle = 0;
    Qe_Int iIndex = 0;
    // A single wrap brings the position into -total..total only when it was within two totals of
    // zero.
    if (vPos < -vTotal)
    {
        vPos += vTotal;
    }
    if (vPos > vTotal)
    {
        vPos -= vTotal;
    }
    // A negative position means later children have moved up to the snapping point. The index
    // counts up while the passed children's sizes are added back, until the offset reaches zero or
    // more.
    if (vPos < 0.0f)
    {
        for (ChildIter_t kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            ++iIndex;
            if (iIndex == iCount)
            {
                iIndex -= iCount;
                ++iCycle;
            }
            vPos += SizeOf(*kIter);
            if (vPos >= 0.0f)
            {
                break;
            }
        }
    }
    else
    {
        // A zero or positive position walks back from the last child. Each whole child that fits
        // into the offset moves the index one earlier, wrapping below 0 to the last index with
        // cycle -1. A remainder smaller than the next size stays as the offset.
        for (ChildIter_t kIter = m_kChildObjectsList.GetEnd(); kIter.IsValid(); --kIter)
        {
            const Qe_Value vSize = SizeOf(*kIter);
            if (vPos - vSize < 0.0f)
            {
                break;
            }
            --iIndex;
            if (iIndex < 0)
            {
                iIndex += iCount;
                --iCycle;
            }
            vPos -= vSize;
        }
    }
    riIndex = iIndex;
    riCycle = iCycle;
    rvScrollPos = vPos;
}

// Inverse of GetNodeIndexForPosition. For a cycle of 0 or more, the result is the offset minus the
// sizes before the index plus cycle times the total, so (2, 0, 30) with sizes of 40 gives 30-80 =
// -50. A negative cycle gives (2, -1, 10) = 10+40 = 50.
Qe_Value CGUIWheelContainer::GetPositionForNodeIndex(const Qe_Int& iIndex, const Qe_Int& iCycle,
                                                     const Qe_Value& vScrollPos) const
{
    const Qe_Int iCount = static_cast<Qe_Int>(GetNumberOfChildren());
    Qe_Int iWrapped = iIndex;
    // The wrapped index bounds the subtraction loop below; at most one count is added or removed.
    if (iWrapped < 0)
    {
        iWrapped += iCount;
    }
    if (iWrapped >= iCount)
    {
        iWrapped -= iCount;
    }
    Qe_Value vPosition = vScrollPos;
    Qe_Int iChild = 0;
    if (iCycle < 0)
    {
        // The sizes from the index as given to the last child.
        for (ChildIter_t kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++iChild)
        {
            if (iChild >= iIndex)
            {
                vPosition += SizeOf(*kIter);
            }
        }
        return vPosition;
    }
    for (ChildIter_t kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid() && iChild < iWrapped; ++kIter, ++iChild)
    {
        vPosition -= SizeOf(*kIter);
    }
    return vPosition + static_cast<Qe_Value>(iCycle) * GetTotalSize();
}

Qe_Value CGUIWheelContainer::GetCurrentScrollPosForCurrentDirection() const
{
    // Only the offset on the scroll axis is read; any orientation other than vertical uses X.
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vCurrentScrollPosY : m_vCurrentScrollPosX;
}

void CGUIWheelContainer::SetCurrentScrollPosForCurrentDirection(Qe_Value vScrollPos)
{
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        m_vCurrentScrollPosY = vScrollPos;
    }
    else
    {
        m_vCurrentScrollPosX = vScrollPos;
    }
}

// Steps forward, going from the last child back to the first and reporting that step through
// rbWrapped, which AdjustNodesPosition uses on a non-cyclic wheel. An invalid iterator comes back
// unchanged, with rbWrapped false.
CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetNextNodeCyclic(const ChildIter_t& kIter, Qe_Bool& rbWrapped) const
{
    rbWrapped = false;
    if (!kIter.IsValid())
    {
        return kIter;
    }
    ChildIter_t kNext(kIter);
    ++kNext;
    if (!kNext.IsValid())
    {
        rbWrapped = true;
        return m_kChildObjectsList.GetBegin();
    }
    return kNext;
}

CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetPreviousNodeCyclic(const ChildIter_t& kIter) const
{
    if (!kIter.IsValid())
    {
        return kIter;
    }
    ChildIter_t kPrevious(kIter);
    --kPrevious;
    // From the first child the step goes to the last one.
    return kPrevious.IsValid() ? kPrevious : m_kChildObjectsList.GetEnd();
}

// A linear search by position: 0 for an invalid iterator, or the child count when the iterator
// matches no child.
Qe_UInt CGUIWheelContainer::GetNodeIndexFromIter(const ChildIter_t& kNodeIter) const
{
    if (!kNodeIter.IsValid())
    {
        return 0;
    }
    Qe_UInt uiIndex = 0;
    for (ChildIter_t kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++uiIndex)
    {
        if (kIter.ChildIter_t::operator==(kNodeIter))
        {
            return uiIndex;
        }
    }
    return GetNumberOfChildren();
}

void CGUIWheelContainer::SetCurrentNode(Qe_UInt uiNodeIndex)
{
    // Skips the list walk when the index is already current and its iterator still valid.
    if (m_kCurrentNodeSafeIter.IsValid() && m_uiCurrentNodeIndex == uiNodeIndex)
    {
        return;
    }
    SetCurrentNodeSafeIter(m_kChildObjectsList.GetAtSafe(uiNodeIndex));
}

void CGUIWheelContainer::SetCurrentNodeSafeIter(const ChildSafeIter_t& kNodeSafeIter)
{
    if (!kNodeSafeIter.IsValid())
    {
        return;
    }
    // The index is recounted from the list rather than trusted, so it stays right after children
    // are inserted or removed before the current one.
    Qe_UInt uiIndex = 0;
    ChildSafeIter_t kWalk = m_kChildObjectsList.GetBeginSafe();
    while (kWalk.IsValid() && kWalk != kNodeSafeIter)
    {
        ++kWalk;
        ++uiIndex;
    }
    // An iterator not found among the children resets the current child to the first one, without
    // notifying observers.
    if (!kWalk.IsValid())
    {
        m_uiCurrentNodeIndex = 0;
        m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
        return;
    }
    if (uiIndex == m_uiCurrentNodeIndex && kNodeSafeIter == m_kCurrentNodeSafeIter)
    {
        return;
    }
    m_uiCurrentNodeIndex = uiIndex;
    m_kCurrentNodeSafeIter = kNodeSafeIter;
    // No notification while this container's animation callback is registered.
    if (!Timer().IsAnimating(this))
    {
        NotifyValueObservers(CGUIValue(m_uiCurrentNodeIndex), 0, 0);
    }
}

Qe_Bool CGUIWheelContainer::AddObject(CGUIObject* pkObject)
{
    // The current child is looked up again, since the insertion may have shifted its index; the
    // first child added becomes current. Layout is redone whatever the base call returned.
    const Qe_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (m_kCurrentNodeSafeIter.IsValid())
    {
        const ChildSafeIter_t kCurrent(m_kCurrentNodeSafeIter);
        SetCurrentNodeSafeIter(kCurrent);
    }
    else
    {
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe());
    }
    AdjustNodesPosition();
    return bAdded;
}

void CGUIWheelContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    // With no children left, nothing is recomputed or laid out.
    if (GetNumberOfChildren() == 0)
    {
        return;
    }
    if (!m_kCurrentNodeSafeIter.IsValid())
    {
        // The current child left: the first child takes its place (its index is recomputed below).
        m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
    }
    const ChildSafeIter_t kCurrent(m_kCurrentNodeSafeIter);
    SetCurrentNodeSafeIter(kCurrent);
    AdjustNodesPosition();
}

// ---- Layout and scrolling ----

void CGUIWheelContainer::AdjustNodesPosition()
{
    // Places the children along the axis, starting at the current child, each at the sizes before
    // it plus the stored offset. With 3 children of 40 and child 1 current at offset 0, a cyclic
    // wheel puts children 1, 2, 0 at 0, 40, 80; a non-cyclic wheel puts child 0 at 80-120 = -40.
    const Qe_UInt uiCount = GetNumberOfChildren();
    if (uiCount == 0)
    {
        return;
    }
    const Qe_Bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    const Qe_Value vTotal = GetTotalSize();
    Qe_Value vAxis = 0.0f;
    ChildIter_t kIter(m_kCurrentNodeSafeIter);
    // A positive offset opens a gap above the current child, so layout starts one child earlier,
    // at minus that child's size; a non-cyclic wheel at child 0 has no child to put there.
    if ((m_bCyclic || m_uiCurrentNodeIndex != 0) && (m_vCurrentScrollPosX > 0.0f || m_vCurrentScrollPosY > 0.0f))
    {
        kIter = GetPreviousNodeCyclic(kIter);
        if (!kIter.IsValid())
        {
            // No child to start from: nothing to lay out (dereferencing would throw).
            LogIterOutOfRange(__LINE__);
            InvalidateArea();
            return;
        }
        vAxis = -SizeOf(*kIter);
    }
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        if (!kIter.IsValid())
        {
            LogIterOutOfRange(__LINE__);
            InvalidateArea();
            return;
        }
        CGUIObject* pkChild = *kIter;
        const Qe_Value vX = bHorizontal ? vAxis : 0.0f;
        const Qe_Value vY = bHorizontal ? 0.0f : vAxis;
        pkChild->SetRelXPos(m_vCurrentScrollPosX + vX);
        pkChild->SetRelYPos(m_vCurrentScrollPosY + vY);
        // Centring overrides the cross-axis position just set, placing the child mid-height
        // (horizontal) or mid-width (vertical).
        if (m_bCenterChildren)
        {
            if (bHorizontal)
            {
                pkChild->SetRelYPos((GetHeight() - pkChild->GetHeight()) * 0.5f);
            }
            else
            {
                pkChild->SetRelXPos((GetWidth() - pkChild->GetWidth()) * 0.5f);
            }
        }
        vAxis += SizeOf(pkChild);
        Qe_Bool bWrapped = false;
        kIter = GetNextNodeCyclic(kIter, bWrapped);
        // After the last child, a non-cyclic wheel goes back by the total, so the children before
        // the current one land above it in list order.
        if (bWrapped && !m_bCyclic)
        {
            vAxis -= vTotal;
        }
    }
    InvalidateArea();
}

void CGUIWheelContainer::SetScrollPosition(const Qe_Value& vScrollPosition)
{
    // The position is kept as given; a non-cyclic wheel past its ends (cycle other than 0) keeps
    // its current node and takes only the offset.
    m_vScrollPos = vScrollPosition;
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    GetNodeIndexForPosition(vScrollPosition, iIndex, iCycle, vOffset);
    if (m_bCyclic || iCycle == 0)
    {
        SetCurrentNode(static_cast<Qe_UInt>(iIndex));
    }
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesPosition();
}

void CGUIWheelContainer::AdjustCurrentScrollPosAndNode()
{
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    GetNodeIndexForPosition(m_vScrollPos, iIndex, iCycle, vOffset);
    // With children, GetNodeIndexForPosition always yields an index in range, so only an empty
    // non-cyclic wheel leaves node and offset unchanged here.
    if (m_bCyclic || (iIndex >= 0 && iIndex < static_cast<Qe_Int>(GetNumberOfChildren())))
    {
        SetCurrentNode(static_cast<Qe_UInt>(iIndex));
        SetCurrentScrollPosForCurrentDirection(vOffset);
    }
    AdjustNodesPosition();
}

void CGUIWheelContainer::AdaptWheel()
{
    // Both axis offsets are zeroed, so a change of direction leaves no offset on the old axis.
    m_vCurrentScrollPosX = 0.0f;
    m_vCurrentScrollPosY = 0.0f;
    const Qe_UInt uiCount = GetNumberOfChildren();
    // An index below twice the count is reduced once, and anything still beyond falls to 0: with 3
    // children, 5 becomes 2 and 7 becomes 0.
    if (uiCount != 0 && m_uiCurrentNodeIndex >= uiCount)
    {
        m_uiCurrentNodeIndex -= uiCount;
        if (m_uiCurrentNodeIndex >= uiCount)
        {
            m_uiCurrentNodeIndex = 0;
        }
    }
    // Snapping position minus the sizes before the current child: index 2, sizes of 40 and
    // snapping at 10 give -70. With no children it equals the snapping position.
    m_vScrollPos = GetPositionForNodeIndex(static_cast<Qe_Int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    if (uiCount == 0)
    {
        return;
    }
    // Index and iterator agree; the stored index is the one kept (nothing new to publish).
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetAtSafe(m_uiCurrentNodeIndex);
    SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
    AdjustNodesPosition();
}

void CGUIWheelContainer::ScrollTo(Qe_UInt uiNodeIndex)
{
    // An index beyond the children still stops a running animation but moves nothing.
    if (uiNodeIndex == GetCurrentIndex() && m_kCurrentNodeSafeIter.IsValid())
    {
        return;
    }
    StopScrollingAnimation();
    if (uiNodeIndex < GetNumberOfChildren())
    {
        SetCurrentNode(uiNodeIndex);
        SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
        AdjustNodesPosition();
    }
}

void CGUIWheelContainer::ScrollToAnimated(Qe_UInt uiNodeIndex)
{
    const Qe_UInt uiCount = GetNumberOfChildren();
    // An index beyond the children is ignored without touching a running animation.
    if (uiCount == 0 || uiNodeIndex >= uiCount)
    {
        return;
    }
    StopScrollingAnimation();
    if (uiNodeIndex == m_uiCurrentNodeIndex)
    {
        return;
    }
    const Qe_Value vTotal = GetTotalSize();
    m_iAniStartNodeIndex = static_cast<Qe_Int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    // If the start lies beyond minus half the total, it is moved up a cycle, so the comparison
    // below measures from the nearer copy.
    Qe_Value vFrom = GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, m_vAniStartScrollPos);
    if (vFrom < -vTotal * 0.5f)
    {
        vFrom += vTotal;
        ++m_iAniStartNodeCycle;
    }
    const Qe_Value vTo = GetPositionForNodeIndex(static_cast<Qe_Int>(uiNodeIndex), 0, m_vTargetSnappingPos);
    Qe_Value vDelta = vTo - vFrom;
    // Takes the shorter way round. With 4 children of 50 (total 200) and child 0 snapped at 0,
    // going to child 3 means 0 to -150; the delta of -150 exceeds 100, so it becomes +50, and the
    // target splits into (3, -1, 0).
    if (m_bCyclic && std::fabs(vDelta) > vTotal * 0.5f)
    {
        vDelta = vDelta > 0.0f ? vDelta - vTotal : vDelta + vTotal;
    }
    GetNodeIndexForPosition(vFrom + vDelta, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    // A non-cyclic wheel drops the cycles, so the animation runs directly between the two
    // children.
    if (!m_bCyclic)
    {
        m_iAniStartNodeCycle = 0;
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
}

void CGUIWheelContainer::StartScrollingAnimation()
{
    // Sets DoAnimate's time origin; an already registered callback is kept, so a restart only
    // resets the clock.
    m_uiDragTimeStamp = Timer().GetTime();
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(cuiAnimationInterval, this);
    }
}

void CGUIWheelContainer::StopScrollingAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

void CGUIWheelContainer::DoAnimate(const Qe_Value&)
{
    // Eases the continuous position from the start triple to the target triple over
    // m_vEasingDuration ms, counted from StartScrollingAnimation; the easing gets elapsed time,
    // start, change and duration.
    const Qe_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    const Qe_Value vFrom = GetPositionForNodeIndex(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const Qe_Value vTo = GetPositionForNodeIndex(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    CGUIEasing kEasing;
    SetScrollPosition(kEasing(m_eEasingType, static_cast<Qe_Value>(uiElapsed), vFrom, vTo - vFrom, m_vEasingDuration));
    // The step past the duration still runs SetScrollPosition before the callback is removed, so
    // the wheel ends on that last eased value.
    if (uiElapsed > WholeMilliseconds(m_vEasingDuration))
    {
        StopScrollingAnimation();
    }
}

// ---- Input ----

Qe_Bool CGUIWheelContainer::SetValue(const CGUIValue& rkValue)
{
    // Held: the pressed object is the container or, usually, one of its children.
    const CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    if (pkDragged != nullptr && IsAncestorOf(pkDragged))
    {
        return true;
    }
    // Returns true even when the index is ignored or out of range.
    ScrollToAnimated(static_cast<Qe_UInt>(rkValue.ToInt()));
    return true;
}

Qe_Bool CGUIWheelContainer::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    if (GetNumberOfChildren() == 0)
    {
        return false;
    }
    // A press during the animation jumps at once to its target child at the snapping position.
    if (Timer().IsAnimating(this))
    {
        StopScrollingAnimation();
        SetCurrentNode(static_cast<Qe_UInt>(m_iAniTargetNodeIndex));
        SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
        AdjustNodesPosition();
    }
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Timer().GetTime();
    m_vDistance = 0.0f;
    // The drag baseline is the current child exactly at the snapping point, so the deltas added in
    // DoDrag start from a snapped position.
    m_vScrollPos = GetPositionForNodeIndex(static_cast<Qe_Int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    return true;
}

Qe_Bool CGUIWheelContainer::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                   const Qe_Value& vAbsY)
{
    const Qe_Bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    // Measured from the press point, not per event. Events below the minimum are declined and add
    // nothing, so movement before the threshold is never applied.
    const Qe_Value vMoved = bHorizontal ? m_kDragStart.m_vX - vAbsX : m_kDragStart.m_vY - vAbsY;
    if (std::fabs(vMoved) < m_vMinimumDragDistance)
    {
        return false;
    }
    const Qe_UInt uiCount = GetNumberOfChildren();
    if (uiCount == 0 || m_uiCurrentNodeIndex >= uiCount)
    {
        return false;
    }
    m_uiDragTimeStamp = Timer().GetTime();
    const Qe_Value vDelta = bHorizontal ? vDeltaX : vDeltaY;
    m_vScrollPos += vDelta;
    m_vDistance += vDelta;
    const Qe_Value vTotal = GetTotalSize();
    if (m_bCyclic)
    {
        // One wrap per event keeps the position within one total either side of zero.
        if (m_vScrollPos < -vTotal)
        {
            m_vScrollPos += vTotal;
        }
        else if (m_vScrollPos > vTotal)
        {
            m_vScrollPos -= vTotal;
        }
    }
    else
    {
        // The ends allow child 0 on the snapping point at most and the last child on it at least:
        // 3 children of 40 with snapping at 10 give -70 to 10.
        const Qe_Value vLowest = m_vTargetSnappingPos + SizeAt(uiCount - 1) - vTotal;
        if (m_vScrollPos < vLowest)
        {
            m_vScrollPos = vLowest;
        }
        if (m_vScrollPos > m_vTargetSnappingPos)
        {
            m_vScrollPos = m_vTargetSnappingPos;
        }
    }
    AdjustCurrentScrollPosAndNode();
    return true;
}

Qe_Bool CGUIWheelContainer::DoDragEnd(const Qe_Value&, const Qe_Value&)
{
    const Qe_UInt uiCount = GetNumberOfChildren();
    if (uiCount == 0 || m_uiCurrentNodeIndex >= uiCount)
    {
        return false;
    }
    // The node and offset, already split by the last DoDrag, are turned into a position and split
    // again to get a normalized target.
    const Qe_Value vOffset = GetCurrentScrollPosForCurrentDirection();
    m_iAniStartNodeIndex = static_cast<Qe_Int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = vOffset;
    GetNodeIndexForPosition(GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, vOffset), m_iAniTargetNodeIndex,
                            m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    // How far the target child's edge lies past the snapping point; the target offset itself
    // becomes the snapping position.
    const Qe_Value vSnapDistance = m_vAniTargetScrollPos - m_vTargetSnappingPos;
    m_vAniTargetScrollPos = m_vTargetSnappingPos;
    Qe_Bool bBack = false;
    // Children of 40, snapping 0, swipe 20. Moved down by 25, child 0 is at offset 25, which
    // exceeds 20, so the target steps back to child 2, cycle -1. Moved up by 25, child 1 is at
    // offset 15; 40-15=25 exceeds 20, so child 1 stays the target. Moved up by 15, the offset is
    // 25 and 40-25=15, so the target steps back to child 0.
    if (m_vDistance > 0.0f)
    {
        bBack = vSnapDistance > m_vSwipeDistance;
    }
    else
    {
        bBack = SizeAt(m_uiCurrentNodeIndex) - vSnapDistance <= m_vSwipeDistance;
    }
    if (bBack)
    {
        // Stepping back before child 0 wraps to the last child one cycle earlier.
        if (m_iAniTargetNodeIndex > 0)
        {
            --m_iAniTargetNodeIndex;
        }
        else
        {
            m_iAniTargetNodeIndex = static_cast<Qe_Int>(uiCount) - 1;
            --m_iAniTargetNodeCycle;
        }
    }
    if (!m_bCyclic)
    {
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

// ---- Drawing and streaming ----

Qe_Bool CGUIWheelContainer::DoDraw()
{
    // The nine-patch background fills the visible area with the object's alpha before the base
    // drawing; DUMMY_IMAGE draws none.
    if (m_eBGImage != DUMMY_IMAGE)
    {
        const Qe_Value vLeft = m_vXPosAbsParent + m_vXPosRelVisible;
        const Qe_Value vTop = m_vYPosAbsParent + m_vYPosRelVisible;
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
            m_eBGImage, CGUIRect(vLeft, vTop, vLeft + m_vWidthVisible, vTop + m_vHeightVisible), m_kNinePatch,
            m_ubAlpha);
    }
    return CGUIObject::DoDraw();
}

void CGUIWheelContainer::ReadFromStream()
{
    // The old background's request is released first, since the stream brings a new image ID.
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiWheelContainerClassVersion, cuiWheelContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GUIWHEELCONTAINER);
    m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_bCyclic = rkReader.ReadBool("Cyclic");
    m_vTargetSnappingPos = rkReader.ReadGeometry("SnappingPosition");
    // Versions 0 and 1 carry no drag distances; the values already held are kept.
    if (uiVersion > 1)
    {
        m_vMinimumDragDistance = rkReader.ReadGeometry("MinimumDragDistance");
        m_vSwipeDistance = rkReader.ReadGeometry("SwipeDistance");
    }
    m_uiCurrentNodeIndex = rkReader.ReadUInt("CurrentIndex");
    m_bCenterChildren = rkReader.ReadBool("CenterChildren");
    const ImageResource_t eBGImage = rkReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    m_eEasingType = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    // The duration is stored as whole milliseconds, matching WriteToStream.
    m_vEasingDuration = static_cast<Qe_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/GUIWheelContainer");
    m_eBGImage = eBGImage;
    Resources().RequestImageResource(m_eBGImage);
    // AdaptWheel puts the read index on the snapping position, reducing one beyond the children.
    AdaptWheel();
}

void CGUIWheelContainer::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID is written only here (the base part gets false). Fields follow the order
    // ReadFromStream reads them, with the drag distances always written.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciWheelContainerClassID, cuiWheelContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GUIWHEELCONTAINER);
    rkWriter.WriteUInt(static_cast<Qe_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteFloat(m_vTargetSnappingPos, "SnappingPosition");
    rkWriter.WriteFloat(m_vMinimumDragDistance, "MinimumDragDistance");
    rkWriter.WriteFloat(m_vSwipeDistance, "SwipeDistance");
    rkWriter.WriteUInt(m_uiCurrentNodeIndex, "CurrentIndex");
    rkWriter.WriteBool(m_bCenterChildren, "CenterChildren");
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingType), "EasingType");
    // Written as a saturated integer, so fractional milliseconds are lost on a round trip.
    rkWriter.WriteInt(SaturatedInt(m_vEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag("/GUIWheelContainer");
    WriteStreamingFooter(bWriteClassID);
}
