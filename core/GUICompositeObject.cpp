/*
 * Implements a GUI object that owns child objects and passes drawing, hit testing, layout, state
 * changes, focus walking and streaming on to them. The same children sit in two lists.
 * m_kChildObjectsList gives the logical order used by index access, ID search, the tab walk and
 * streaming. m_kDrawOrderList gives the z-order: painted first to last and hit-tested last to
 * first. A child added here gets this composite as parent and is deleted with it, while
 * RemoveObject hands it back without deleting it; the tab walk passes a reference child up and
 * down the tree and uses the static ms_pkFocusTerminatingObj to find where a stopping or cyclic
 * composite ends it.
 */
#include "core/GUICompositeObject.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/GfxWrap.h"

#include <cmath>

// These tags bracket the children in the stream. WriteToStream writes them and ReadFromStream
// deletes them at the same points, so the two methods must keep the same order.
const Qe_Char* const CGUICompositeObject::XMLTAG_CHILDREN = "Children";
const Qe_Char* const CGUICompositeObject::XMLTAG_ENDCHILDREN = "/Children";

namespace
{
// Adds a child read from the stream to the composite. A child the composite refuses, by returning
// false or by raising (a container with a fixed number of children, or one that takes one kind of
// child only), belongs to nobody: it is deleted, and false is returned or the exception goes on. A
// child taken by an inner container of the composite has that container as its parent.
Qe_Bool AddReadChild(CGUICompositeObject& rkComposite, CGUIObject* pkChild)
{
    // The return value of AddObject is not used. Whether the child was taken is judged afterwards
    // by its parent, so a child placed in an inner container counts as taken.
    try
    {
        rkComposite.AddObject(pkChild);
    }
    catch (...)
    {
        // Only a parentless child is deleted before rethrowing. A child that some container
        // already holds stays with that container.
        if (pkChild->GetParent() == nullptr)
        {
            delete pkChild;
        }
        throw;
    }
    if (pkChild->GetParent() == nullptr)
    {
        delete pkChild;
        return false;
    }
    return true;
}

// Class ID and version of the composite's stream sequence.
const Qe_Int ciCompositeClassID = -21;
// Written by WriteToStream, and passed to ReadStreamingHeader as the expected version when
// reading.
const Qe_UInt cuiCompositeClassVersion = 1;

// Sends a message through the trace with the "DEBUG: " prefix and empty location fields. The tab
// walk reports its odd cases this way.
void LogDebug(const Qe_Char* pcMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", pcMessage, "", "");
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction, copying and destruction
// ---------------------------------------------------------------------------------------------------------

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const Qe_Value& vX,
                                         const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
                                         const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kChildObjectsList(), m_kDrawOrderList(),
      m_bCyclicFocus(false)
{
    // Init runs after the base is built, so the composite starts non-focussable whatever the base
    // constructor set. The other constructors do the same.
    Init();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_kChildObjectsList(), m_kDrawOrderList(), m_bCyclicFocus(false)
{
    Init();
}

CGUICompositeObject::CGUICompositeObject()
    : CGUIObject(), m_kChildObjectsList(), m_kDrawOrderList(), m_bCyclicFocus(false)
{
    Init();
}

// Both lists start empty before the assignment runs, so its RemoveAllChildren finds nothing to
// delete.
CGUICompositeObject::CGUICompositeObject(const CGUICompositeObject& kOther)
    : CGUIObject(kOther), m_kChildObjectsList(), m_kDrawOrderList(), m_bCyclicFocus(false)
{
    *this = kOther;
}

CGUICompositeObject& CGUICompositeObject::operator=(const CGUICompositeObject& kOther)
{
    // Self-assignment returns early. Otherwise RemoveAllChildren would delete the children and the
    // copy would then read from the emptied object.
    if (&kOther == this)
    {
        return *this;
    }
    // This object's old children are deleted before the base state is copied. At this level only
    // the cyclic-focus flag is copied, not the children of kOther.
    RemoveAllChildren();
    CGUIObject::operator=(kOther);
    CopyAttributes(kOther);
    return *this;
}

CGUICompositeObject::~CGUICompositeObject()
{
    // Children are owned by their composite: every child still listed is deleted with it.
    RemoveAllChildren();
}

void CGUICompositeObject::Init()
{
    m_bCyclicFocus = false;
    // A composite takes the focus only when it is made focussable later.
    SetFocussable(false, false);
    // The tag also starts the error message logged by ReadFromStream.
    m_kXMLTag = "GUICompositeObject";
}

void CGUICompositeObject::CopyAttributes(const CGUICompositeObject& kOther)
{
    m_bCyclicFocus = kOther.m_bCyclicFocus;
}

Qe_Bool CGUICompositeObject::IsCompositeObject() const
{
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUICompositeObject::AddObject(CGUIObject* pkObject)
{
    // Null and the composite itself are logged and refused, and no layout refresh runs for them.
    if (pkObject == nullptr || pkObject == this)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ",
            "CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into itself. "
            "Ignored.\n",
            "", "");
        return false;
    }
    Qe_Bool bAdded = false;
    // An ancestor (not only the parent) is refused: adding it would close a cycle in the tree.
    if (pkObject->GetParent() != this && !IsDescendantOf(pkObject))
    {
        // The child goes at the end of both lists, so it is last in logical order and drawn on
        // top. Its own layout runs before the composite's refresh below.
        m_kChildObjectsList.AddAtEnd(pkObject);
        m_kDrawOrderList.AddAtEnd(pkObject);
        pkObject->SetParentInternal(this);
        pkObject->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        bAdded = true;
    }
    // This runs even when nothing was added, for example when the object is already a child or is
    // an ancestor.
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return bAdded;
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkObject)
{
    // Nothing happens unless the object is a direct child. The object is not deleted, so the
    // caller owns it afterwards.
    if (pkObject == nullptr || !m_kChildObjectsList.Remove(pkObject))
    {
        return;
    }
    m_kDrawOrderList.Remove(pkObject);
    pkObject->SetParentInternal(nullptr);
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Each child's destructor takes it out of both lists.
    for (ObjectPtrList::SafeIterator kIter = m_kChildObjectsList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        delete *kIter;
    }
    // Clears whatever entries are left in the lists after the deletes.
    m_kChildObjectsList.RemoveAll();
    m_kDrawOrderList.RemoveAll();
}

// Example: list A,B,C with B moved to index 2. After the removal A,C has 2 entries, so B goes to
// the end (A,C,B). Moved to index 0, it goes before A instead.
void CGUICompositeObject::MoveInList(ObjectPtrList& rkList, CGUIObject* pkObject, Qe_UInt uiIndex)
{
    rkList.Remove(pkObject);
    if (uiIndex >= rkList.GetQuantity())
    {
        rkList.AddAtEnd(pkObject);
        return;
    }
    ObjectPtrList::Iterator kAt = rkList.GetAt(uiIndex);
    rkList.AddBefore(pkObject, kAt);
}

Qe_Bool CGUICompositeObject::InsertChildAt(Qe_UInt uiIndex, CGUIObject* pkObject)
{
    // The bound is checked against the count without the new child, so uiIndex equal to that count
    // appends it.
    if (pkObject == nullptr || uiIndex > GetNumberOfChildren())
    {
        return false;
    }
    AddObject(pkObject);
    // AddObject refuses an object that is already a child, but its parent is still this composite,
    // so an existing child is just moved to the new index. An object refused for any other reason
    // returns false here.
    if (pkObject->GetParent() != this)
    {
        return false;
    }
    // The same index is used in both lists, so the child also takes that place in the z-order.
    MoveInList(m_kChildObjectsList, pkObject, uiIndex);
    MoveInList(m_kDrawOrderList, pkObject, uiIndex);
    return true;
}

CGUIObject* CGUICompositeObject::GetChild(Qe_UInt uiIndex) const
{
    // Null for any index past the last child.
    if (uiIndex >= GetNumberOfChildren())
    {
        return nullptr;
    }
    return *m_kChildObjectsList.GetAt(uiIndex);
}

Qe_Int CGUICompositeObject::GetIndexOfChild(const CGUIObject* pkObject) const
{
    Qe_Int iIndex = 0;
    // Linear search in logical order, returning -1 when the object is not a direct child.
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter, ++iIndex)
    {
        if (*kIter == pkObject)
        {
            return iIndex;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// Z-order
// ---------------------------------------------------------------------------------------------------------

void CGUICompositeObject::DrawOnTop(CGUIObject* pkObject)
{
    // Nothing is done for null, for an empty list, for a child already on top (last in draw
    // order), or for an object not in the draw list. Only the z-order changes; the logical order
    // stays.
    if (pkObject == nullptr || m_kDrawOrderList.IsEmpty() || *m_kDrawOrderList.GetEnd() == pkObject ||
        !m_kDrawOrderList.Contains(pkObject))
    {
        return;
    }
    m_kDrawOrderList.Remove(pkObject);
    m_kDrawOrderList.AddAtEnd(pkObject);
    // The child's area is redrawn so the new stacking shows.
    pkObject->InvalidateArea();
}

void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkObject, const CGUIObject* pkReference)
{
    // The object, and the reference unless it is the composite itself, must be direct children;
    // otherwise nothing moves.
    if (pkObject == nullptr || pkObject->GetParent() != this || !m_kDrawOrderList.Contains(pkObject))
    {
        return;
    }
    if (pkReference != this && (pkReference == nullptr || pkReference->GetParent() != this))
    {
        return;
    }
    m_kDrawOrderList.Remove(pkObject);
    if (pkReference == this)
    {
        m_kDrawOrderList.Add(pkObject);
        return;
    }
    ObjectPtrList::Iterator kAt = m_kDrawOrderList.GetFind(const_cast<CGUIObject*>(pkReference));
    if (!kAt.IsValid())
    {
        // The object itself was given as reference.
        m_kDrawOrderList.AddAtEnd(pkObject);
        return;
    }
    // The object is placed right after the reference in draw order, so it is painted just above
    // it.
    m_kDrawOrderList.AddAfter(pkObject, kAt);
}

Qe_Bool CGUICompositeObject::SendToBack(CGUIObject*)
{
    return false;
}

Qe_Bool CGUICompositeObject::BringToFront(CGUIObject*)
{
    return false;
}

Qe_Bool CGUICompositeObject::RaiseOneLevel(CGUIObject*)
{
    return false;
}

Qe_Bool CGUICompositeObject::LowerOneLevel(CGUIObject*)
{
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// ID search
// ---------------------------------------------------------------------------------------------------------

CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible)
{
    // The non-const overload runs the const search and casts the result back.
    return const_cast<CGUIObject*>(
        static_cast<const CGUICompositeObject*>(this)->GetObjectByID(eID, bOnlyVisible));
}

const CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible) const
{
    // NO_HANDLE never matches, even if some object carries it.
    if (eID == NO_HANDLE)
    {
        return nullptr;
    }
    // The composite is checked before any child, so an ID it shares with a descendant finds the
    // composite.
    if (eID == m_eID && (!bOnlyVisible || !m_bIsInvisible))
    {
        return this;
    }
    // The search is depth-first in logical order, and the first match wins. With bOnlyVisible, an
    // invisible child hides its whole subtree.
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        if (bOnlyVisible && pkChild->IsInvisible())
        {
            continue;
        }
        const CGUIObject* pkFound = pkChild->GetObjectByID(eID, bOnlyVisible);
        if (pkFound != nullptr)
        {
            return pkFound;
        }
    }
    return nullptr;
}

CGUIObject* CGUICompositeObject::GetAndCheckObjectByID(const ObjectHandle_t& eID,
                                                       const Qe_String& kObjectName)
{
    return const_cast<CGUIObject*>(
        static_cast<const CGUICompositeObject*>(this)->GetAndCheckObjectByID(eID, kObjectName));
}

const CGUIObject* CGUICompositeObject::GetAndCheckObjectByID(const ObjectHandle_t& eID,
                                                             const Qe_String& kObjectName) const
{
    // Invisible objects are searched too. A missing ID is logged with the given name and raised as
    // CGUIException, so a caller gets either a non-null object or an exception.
    const CGUIObject* pkFound = GetObjectByID(eID, false);
    if (pkFound == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ",
            Qe_String("CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID ") +
                Qe_String(static_cast<Qe_Int>(eID)) + " (" + kObjectName + ") is NULL.\n",
            "GUICompositeObject", Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw CGUIException();
    }
    return pkFound;
}

Qe_Bool CGUICompositeObject::IsAncestorOf(const CGUIObject* pkObject) const
{
    // A composite counts as its own ancestor. Every composite descendant is searched recursively.
    if (pkObject == this)
    {
        return true;
    }
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        if (pkChild == pkObject || (pkChild->IsCompositeObject() &&
                                    static_cast<const CGUICompositeObject*>(pkChild)->IsAncestorOf(pkObject)))
        {
            return true;
        }
    }
    return false;
}

void CGUICompositeObject::InvalidateChildren()
{
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->InvalidateArea();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing, hit testing and damage
// ---------------------------------------------------------------------------------------------------------

void CGUICompositeObject::HandleDraw(const CGUIRect& kClipRect)
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kDrawRect = GetAbsRect();
    kDrawRect.InterSect(kClipRect);
    // Nothing is drawn when the part of the composite inside kClipRect is empty, or when it misses
    // the area marked for redraw. The children are skipped with it.
    if (!kDrawRect.IsComprehensive() || !kDrawRect.Overlaps(rkGfxWrap.GetInvalidatedRect()))
    {
        return;
    }
    rkGfxWrap.SetCliprect(kDrawRect);
    // The saved global alpha is restored on both exits below, after this composite's alpha has
    // been combined in for itself and its children.
    const Qe_UByte ubSavedAlpha = rkGfxWrap.GetGlobalAlpha();
    rkGfxWrap.UpdateGlobalAlpha(m_ubAlpha);
    if (m_bDrawSnapshot)
    {
        // The snapshot holds the children.
        DoDrawSnapshot();
        rkGfxWrap.SetGlobalAlpha(ubSavedAlpha);
        return;
    }
    {
        // What the children paint opaque at full global alpha need not be filled first.
        const CGfxWrap::CoverScope kCover(rkGfxWrap, rkGfxWrap.GetGlobalAlpha() == 255 ? this : nullptr);
        // The scope object ends at the closing brace, so the cover applies to DoDraw only and not
        // to the children drawn after it.
        DoDraw();
    }
    // Children are clipped to the composite (and to the damage), each multiplying its alpha in.
    for (ObjectPtrList::Iterator kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->HandleDraw(kDrawRect);
    }
    // The clip rectangle is set again because each child set its own. DoPostDraw then paints over
    // the children, within the composite's visible part.
    rkGfxWrap.SetCliprect(kDrawRect);
    DoPostDraw();
    rkGfxWrap.SetGlobalAlpha(ubSavedAlpha);
}

Qe_Bool CGUICompositeObject::DoPostDraw()
{
    // This hook for drawing after the children draws nothing at this level.
    return false;
}

void CGUICompositeObject::AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    // A composite adds no opaque area of its own, only what its children cover, visited in draw
    // order.
    CollectChildCover(rakCover, kClip);
}

void CGUICompositeObject::CollectChildCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    for (ObjectPtrList::Iterator kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->CollectOpaqueCover(rakCover, kClip);
    }
}

CGUIObject* CGUICompositeObject::FindObject(const Qe_Value& vX, const Qe_Value& vY)
{
    // A point outside the composite is not searched among its children, so parts of a child beyond
    // the composite's rectangle cannot be hit.
    if (!GetAbsRect().IsInside(vX, vY))
    {
        return nullptr;
    }
    // From the top of the z-order down; the first child that answers wins.
    for (ObjectPtrList::Iterator kIter = m_kDrawOrderList.GetEnd(); kIter.IsValid(); --kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
        {
            continue;
        }
        CGUIObject* pkFound = pkChild->FindObject(vX, vY);
        if (pkFound != nullptr)
        {
            return pkFound;
        }
    }
    // When no child answered, the composite itself is the hit unless it is invisible or
    // click-through. Then null lets a parent composite go on with its next child.
    return (m_bIsInvisible || m_bClickThrough) ? nullptr : this;
}

void CGUICompositeObject::UpdateInvalidation()
{
    // The composite's own invalidation runs first, then each child's. A composite child is called
    // through this class, so its subtree is walked as well.
    CGUIObject::UpdateInvalidation();
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->UpdateInvalidation();
        }
        else
        {
            pkChild->UpdateInvalidation();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Layout, mirroring and rotation
// ---------------------------------------------------------------------------------------------------------

void CGUICompositeObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    // The composite's own layouter is skipped when it depends on the parent's size, which leaves
    // it to the parent's refresh. Every child's layouter runs on each call, whatever it depends
    // on.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        m_pkLayouter->DoLayout(eMovedEdges);
    }
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUILayouter* pkLayouter = (*kIter)->GetLayouter();
        if (pkLayouter != nullptr)
        {
            pkLayouter->DoLayout(eMovedEdges);
        }
    }
}

void CGUICompositeObject::SetWidth(const Qe_Value& vWidth)
{
    // An unchanged or non-finite width (NaN or infinity) is ignored, so no layout pass runs for
    // it.
    if (vWidth == m_vWidth || !std::isfinite(vWidth))
    {
        return;
    }
    CGUIObject::SetWidth(vWidth);
    // The base stores the width first, so the layouters see the new size. SetHeight does the same
    // with CHANGED_HEIGHT.
    RefreshLayout(CGUILayouter::CHANGED_WIDTH);
}

void CGUICompositeObject::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight == m_vHeight || !std::isfinite(vHeight))
    {
        return;
    }
    CGUIObject::SetHeight(vHeight);
    RefreshLayout(CGUILayouter::CHANGED_HEIGHT);
}

void CGUICompositeObject::Flip(Qe_Bool bVertical)
{
    // bVertical mirrors the X position and the other value mirrors Y. Example: parent width 100, x
    // 10 and width 20 give x = 100 - (10 + 20) = 70.
    if (bVertical)
    {
        // A composite without a parent keeps its own position; only its children are mirrored.
        if (m_pkParentObject != nullptr)
        {
            SetRelXPos(m_pkParentObject->GetWidth() - (m_vXPosRel + m_vWidth));
            InvalidateArea();
        }
    }
    else if (m_pkParentObject != nullptr)
    {
        SetRelYPos(m_pkParentObject->GetHeight() - (m_vYPosRel + m_vHeight));
        InvalidateArea();
    }
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        // A composite child mirrors itself against this composite's size and recurses. A plain
        // child is mirrored here inside m_vWidth or m_vHeight, which the flip leaves unchanged.
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->Flip(bVertical);
            continue;
        }
        if (bVertical)
        {
            pkChild->SetRelXPos(m_vWidth - (pkChild->GetRelXPos() + pkChild->GetWidth()));
        }
        else
        {
            pkChild->SetRelYPos(m_vHeight - (pkChild->GetRelYPos() + pkChild->GetHeight()));
        }
        pkChild->InvalidateArea();
    }
}

void CGUICompositeObject::Rotate(Qe_Int iDegrees, Qe_Bool bFirst)
{
    // 180 degrees is a mirror on both axes. Any value other than 90, 180 and 270 is ignored.
    if (iDegrees == 180)
    {
        Flip(false);
        Flip(true);
        return;
    }
    if (iDegrees != 90 && iDegrees != 270)
    {
        return;
    }
    const Qe_Value vOldX = m_vXPosRel;
    const Qe_Value vOldY = m_vYPosRel;
    const Qe_Value vOldWidth = m_vWidth;
    const Qe_Value vOldHeight = m_vHeight;
    // Width and height are swapped before anything moves, so the children below are placed against
    // the rotated size.
    SetWidth(vOldHeight);
    SetHeight(vOldWidth);
    // The composite where the rotation started (bFirst) keeps its position, while a nested one is
    // re-placed. Example at 90: a parent now 100 wide, old y 10 and old height 20 give x = 100 -
    // 30 = 70, and y becomes the old x.
    if (m_pkParentObject != nullptr && !bFirst)
    {
        // Nested in the rotated composite, whose size is already rotated.
        if (iDegrees == 90)
        {
            SetRelXPos(m_pkParentObject->GetWidth() - (vOldY + vOldHeight));
            SetRelYPos(vOldX);
        }
        else
        {
            SetRelXPos(vOldY);
            SetRelYPos(m_pkParentObject->GetHeight() - (vOldX + vOldWidth));
        }
    }
    InvalidateArea();
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            // Nested composites recurse with bFirst false, so they are moved inside this one.
            static_cast<CGUICompositeObject*>(pkChild)->Rotate(iDegrees, false);
        }
        else
        {
            RotateChild(pkChild, iDegrees);
        }
    }
}

void CGUICompositeObject::RotateChild(CGUIObject* pkChild, Qe_Int iDegrees)
{
    const Qe_Value vOldX = pkChild->GetRelXPos();
    const Qe_Value vOldY = pkChild->GetRelYPos();
    const Qe_Value vOldWidth = pkChild->GetWidth();
    const Qe_Value vOldHeight = pkChild->GetHeight();
    pkChild->SetWidth(vOldHeight);
    pkChild->SetHeight(vOldWidth);
    // Example at 90 in a composite now 100 wide: a child at (10, 20) sized 30x40 becomes 40x30 at
    // x = 100 - (20 + 40) = 40 and y = 10. At 270 it goes to x = 20 and y = m_vHeight - 40.
    if (iDegrees == 90)
    {
        pkChild->SetRelXPos(m_vWidth - (vOldY + vOldHeight));
        pkChild->SetRelYPos(vOldX);
    }
    else
    {
        pkChild->SetRelXPos(vOldY);
        pkChild->SetRelYPos(m_vHeight - (vOldX + vOldWidth));
    }
    pkChild->InvalidateArea();
}

// ---------------------------------------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------------------------------------

void CGUICompositeObject::SetGrayedOut(const Qe_Bool& bGrayedOut)
{
    CGUIObject::SetGrayedOut(bGrayedOut);
}

void CGUICompositeObject::SetInvisible(const Qe_Bool& bInvisible)
{
    CGUIObject::SetInvisible(bInvisible);
}

void CGUICompositeObject::SetDisabled(const Qe_Bool& bDisabled)
{
    CGUIObject::SetDisabled(bDisabled);
}

void CGUICompositeObject::SetFocussable(const Qe_Bool& bFocussable)
{
    CGUIObject::SetFocussable(bFocussable);
}

void CGUICompositeObject::SetClickThrough(const Qe_Bool& bClickThrough)
{
    CGUIObject::SetClickThrough(bClickThrough);
}

void CGUICompositeObject::SetDisabled(const Qe_Bool& bOwn, const Qe_Bool& bChildren)
{
    // Children go first and the composite last. Every descendant, however deeply nested, gets
    // bChildren, and bOwn applies to this composite alone. The invisible, grayed-out, focussable
    // and click-through variants below follow the same pattern.
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->SetDisabled(bChildren, bChildren);
        }
        else
        {
            pkChild->SetDisabled(bChildren);
        }
    }
    CGUIObject::SetDisabled(bOwn);
}

void CGUICompositeObject::SetInvisible(const Qe_Bool& bOwn, const Qe_Bool& bChildren)
{
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->SetInvisible(bChildren, bChildren);
        }
        else
        {
            pkChild->SetInvisible(bChildren);
        }
    }
    CGUIObject::SetInvisible(bOwn);
}

void CGUICompositeObject::SetGrayedOut(const Qe_Bool& bOwn, const Qe_Bool& bChildren)
{
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->SetGrayedOut(bChildren, bChildren);
        }
        else
        {
            pkChild->SetGrayedOut(bChildren);
        }
    }
    CGUIObject::SetGrayedOut(bOwn);
}

void CGUICompositeObject::SetFocussable(const Qe_Bool& bOwn, const Qe_Bool& bChildren)
{
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->SetFocussable(bChildren, bChildren);
        }
        else
        {
            pkChild->SetFocussable(bChildren);
        }
    }
    CGUIObject::SetFocussable(bOwn);
}

void CGUICompositeObject::SetClickThrough(const Qe_Bool& bOwn, const Qe_Bool& bChildren)
{
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->SetClickThrough(bChildren, bChildren);
        }
        else
        {
            // The call is qualified, so the base version runs instead of any override in the
            // child's class.
            pkChild->CGUIObject::SetClickThrough(bChildren);
        }
    }
    CGUIObject::SetClickThrough(bOwn);
}

// ---------------------------------------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUICompositeObject::FocusAny()
{
    // The composite itself is offered the focus before its children. The children are then tried
    // depth-first in logical order until one takes it.
    if (RequestFocus())
    {
        return true;
    }
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->FocusAny())
        {
            return true;
        }
    }
    return false;
}

Qe_Bool CGUICompositeObject::FourWayNext(const FourWayFocus_t& eDirection)
{
    // The base step in the direction comes first. Each child is tried in logical order only when
    // that step fails.
    if (CGUIObject::FourWayNext(eDirection))
    {
        return true;
    }
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->FourWayNext(eDirection))
        {
            return true;
        }
    }
    return false;
}

Qe_Bool CGUICompositeObject::OfferOwnFocus(Qe_Bool bForward, Qe_Bool& rbTaken)
{
    // The caller name passed to OfferFocus depends on the direction. rbTaken reports whether the
    // focus was taken.
    return OfferFocus(bForward ? "CGUICompositeObject::FocusNext" : "CGUICompositeObject::FocusPrevious",
                      rbTaken);
}

Qe_Bool CGUICompositeObject::FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone)
{
    return TabStep(pRefObj, bSubTreeOfRefObjDone, true);
}

Qe_Bool CGUICompositeObject::FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone)
{
    return TabStep(pRefObj, bSubTreeOfRefObjDone, false);
}

Qe_Bool CGUICompositeObject::TabStep(CGUIObject* pRefObj, Qe_Bool bSubTreeOfRefObjDone, Qe_Bool bForward)
{
    // This body serves both FocusNext and FocusPrevious. A null pRefObj starts a step at the
    // focussed composite. Otherwise pRefObj is the child the walk came from, and
    // bSubTreeOfRefObjDone tells whether that child's subtree has been visited.
    const Qe_Bool bHasChildren = !m_kChildObjectsList.IsEmpty();
    Qe_Bool bTaken = false;

    if (pRefObj == nullptr)
    {
        // The start of a step, at the focussed composite.
        ms_pkFirstRequestedObj = nullptr;
        // The static walk state is reset at each start. ms_pkFocusTerminatingObj is set below,
        // once per walk.
        CGUIEventHandler& rkEventHandler = CGUIComponentManager::GetInstance().GetEventHandler();
        CGUIObject* pkFocussed = rkEventHandler.GetFocussedObject();
        if (pkFocussed == nullptr)
        {
            // With nothing focussed, the step becomes a search from the root for any object that
            // takes the focus.
            return CGUI::GetInstance().FocusAny();
        }
        if (pkFocussed != this)
        {
            LogDebug(bForward
                         ? "CGUICompositeObject::FocusNext: Warning, called with default parameters on "
                           "unfocussed object. This offences against our calling convention.\n"
                         : "CGUICompositeObject::FocusPrevious: Warning, called with default parameters on "
                           "unfocussed object. This offences against our calling convention.\n");
            return false;
        }
        // Set only when a walk starts; later calls within the same walk compare against it.
        ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
        if (bHasChildren)
        {
            // With children, the walk descends to the first child, or to the last when going back.
            return bForward ? FocusNextDown() : FocusPreviousDown();
        }
        if (m_pkParentObject == nullptr)
        {
            // A root without children has nowhere to go. The focus is dropped if the root cannot
            // keep it.
            if (!IsFocussable())
            {
                rkEventHandler.FocusLost();
            }
            return false;
        }
        // A stopping or cyclic composite without children keeps the focus.
        if (m_bStopFocus || m_bCyclicFocus)
        {
            return false;
        }
        return PassTabStepUp(bForward);
    }

    if (!bHasChildren)
    {
        LogDebug(bForward ? "CGUICompositeObject::FocusNext: Composite object has no children.\n"
                          : "CGUICompositeObject::FocusPrevious: Composite object has no children.\n");
        // The terminating composite that stops or cycles may only take the focus itself; the walk
        // does not leave it.
        if (this == ms_pkFocusTerminatingObj && (m_bStopFocus || m_bCyclicFocus))
        {
            if (IsFocussed() || !OfferOwnFocus(bForward, bTaken))
            {
                return false;
            }
            return bTaken;
        }
        if (m_pkParentObject == nullptr)
        {
            return false;
        }
        // An unfocussed composite is offered the focus on the way out. If it declines, the walk
        // moves on to the parent.
        if (!IsFocussed())
        {
            if (!OfferOwnFocus(bForward, bTaken))
            {
                return false;
            }
            if (bTaken)
            {
                return true;
            }
        }
        return PassTabStepUp(bForward);
    }

    const Qe_Int iIndex = GetIndexOfChild(pRefObj);
    if (iIndex < 0)
    {
        // The reference must be a direct child. Otherwise the step is logged and abandoned.
        LogDebug(
            bForward
                ? "CGUICompositeObject::FocusNext: Panic, pRefObj is not a child of current object.\n"
                : "CGUICompositeObject::FocusPrevious: Panic, pRefObj is not a child of current object.\n");
        return false;
    }
    if (!bSubTreeOfRefObjDone)
    {
        // The reference child's subtree is still to be visited.
        return bForward ? pRefObj->FocusNextDown() : pRefObj->FocusPreviousDown();
    }
    const Qe_Int iLast = static_cast<Qe_Int>(GetNumberOfChildren()) - 1;
    // Example going forward with three children: from index 0 or 1 the walk enters the next
    // sibling's subtree, and from index 2 it leaves the composite.
    if (bForward ? (iIndex < iLast) : (iIndex > 0))
    {
        CGUIObject* pkSibling = GetChild(static_cast<Qe_UInt>(bForward ? iIndex + 1 : iIndex - 1));
        // The sibling becomes the reference with its subtree not yet done, which leads into the
        // sibling's FocusNextDown or FocusPreviousDown.
        return bForward ? FocusNext(pkSibling, false) : FocusPrevious(pkSibling, false);
    }

    // The walk leaves the last (first) child of this composite.
    if ((this == ms_pkFocusTerminatingObj && m_bCyclicFocus) || m_pkParentObject == nullptr)
    {
        if (!IsFocussed())
        {
            if (!OfferOwnFocus(bForward, bTaken))
            {
                return false;
            }
            if (bTaken)
            {
                return true;
            }
        }
        // Start again inside this composite.
        return bForward ? FocusNextDown() : FocusPreviousDown();
    }
    // A stopping terminating composite ends the walk here after offering itself the focus.
    if (this == ms_pkFocusTerminatingObj && m_bStopFocus)
    {
        if (IsFocussed() || !OfferOwnFocus(bForward, bTaken))
        {
            return false;
        }
        return bTaken;
    }
    // In every other case the composite is offered the focus after its children, so going forward
    // it comes after its subtree. Then the walk moves to the parent.
    if (!IsFocussed())
    {
        if (!OfferOwnFocus(bForward, bTaken))
        {
            return false;
        }
        if (bTaken)
        {
            return true;
        }
    }
    return PassTabStepUp(bForward);
}

Qe_Bool CGUICompositeObject::FocusNextDown()
{
    return TabStepDown(true);
}

Qe_Bool CGUICompositeObject::FocusPreviousDown()
{
    return TabStepDown(false);
}

Qe_Bool CGUICompositeObject::TabStepDown(Qe_Bool bForward)
{
    if (m_kChildObjectsList.IsEmpty())
    {
        // Entered like a plain object: offered the focus, then the walk goes on in the parent.
        return bForward ? CGUIObject::FocusNextDown() : CGUIObject::FocusPreviousDown();
    }
    ObjectPtrList::Iterator kIter = bForward ? m_kChildObjectsList.GetBegin() : m_kChildObjectsList.GetEnd();
    // An iterator that is invalid or holds null is logged, and the walk stops with false.
    if (!kIter.IsValid() || *kIter == nullptr)
    {
        LogDebug(bForward ? "CGUICompositeObject::FocusNextDown: Internal error, iterator invalid.\n"
                          : "CGUICompositeObject::FocusPreviousDown: Internal error, iterator invalid.\n");
        return false;
    }
    // Going forward, the walk enters at the first child; going backward, at the last.
    return bForward ? (*kIter)->FocusNextDown() : (*kIter)->FocusPreviousDown();
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUICompositeObject::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The stream order is header, base fields, opening tag, child count, each child, closing tag,
    // footer. ReadFromStream reads the same order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciCompositeClassID, cuiCompositeClassVersion);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN);
    rkWriter.WriteInt(static_cast<Qe_Int>(GetNumberOfChildren()), "ChildCount");
    // Each child is written with its class ID, so the factory can pick the right class for it when
    // reading.
    for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->WriteToStream(true);
    }
    rkWriter.WriteCommentTag(XMLTAG_ENDCHILDREN);
    WriteStreamingFooter(bWriteClassID);
}

void CGUICompositeObject::ReadFromStream()
{
    // Existing children are deleted first, so reading into a filled composite replaces its
    // children rather than appending.
    RemoveAllChildren();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header is checked against cuiCompositeClassVersion.
    ReadStreamingHeader(cuiCompositeClassVersion, 0);
    CGUIObject::ReadFromStream();

    rkReader.DeleteCommentTag(XMLTAG_CHILDREN);
    const Qe_Int iChildCount = rkReader.ReadInt("ChildCount");
    if (iChildCount < 0)
    {
        // A negative count would be taken as billions of children.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", m_kXMLTag + "::ReadFromStream: Invalid child count " + Qe_String(iChildCount) + ".\n",
            "GUICompositeObject", Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw CGUIStreamingException("", rkReader.GetCurLine(), "ChildCount", "");
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Example: a count of 3 where the second child fails with an error that is not a streaming
    // exception. The first and third children are still added.
    for (Qe_Int i = 0; i < iChildCount; ++i)
    {
        try
        {
            CGUIObject* pkChild = rkFactoryManager.LoadDialogFromStream();
            // A null result uses up one of the announced children but adds nothing.
            if (pkChild != nullptr)
            {
                if (!AddReadChild(*this, pkChild))
                {
                    // A refused child has already been deleted, so it gets no creation notice.
                    continue;
                }
                // The creation notice and layout initialisation come only after the child has its
                // parent.
                pkChild->NotifyOfCreation();
                if (pkChild->GetLayouter() != nullptr)
                {
                    pkChild->GetLayouter()->InitLayouter(CGUILayouter::CHANGED_EDGE_ALL);
                }
            }
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // The partly read child joins this composite, and the composite travels on in its
            // place, so the outermost partly read object reaches the catcher.
            if (rkException.GetGUIObject() != nullptr)
            {
                try
                {
                    AddReadChild(*this, rkException.GetGUIObject());
                }
                catch (...)
                {
                    // Refused and deleted; the failure being reported is the broken stream.
                }
            }
            rkException.SetGUIObject(this);
            throw;
        }
        catch (CGUIStreamingException&)
        {
            // The stream is broken, or ended before the announced number of children: reading on
            // would only fail again, once per announced child.
            throw;
        }
        catch (...)
        {
            // Any other failure of one child leaves the stream in place: the next child is read.
        }
    }

    // The composite's own layout is refreshed once, after all children are in, unless it depends
    // on the parent's size.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    rkReader.DeleteCommentTag(XMLTAG_ENDCHILDREN);
}
