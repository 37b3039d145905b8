/*
 * Works on each object's relative position and size. An absolute coordinate is the sum of relative
 * positions up the parent chain, and an absolute move becomes a relative change on the object
 * alone. AlignAgainst serves both the parent and the reference forms of alignment. The Axis struct
 * lets stacking, list flow and spreading be written once for x and for y. No function keeps state
 * between calls; each reads the current geometry, so the result depends on the order in which a
 * caller applies them.
 */
#include "dynamics/layouters/GUILayoutHelper.h"

#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"

#include <cfloat>
#include <vector>

// ---------------------------------------------------------------------------------------------------------
// Absolute positions

Qe_Value CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    Qe_Value vX = 0.0f;
    // The walk includes the root's own relative x. Example: a child at 10 inside a parent at 40
    // inside a root at 5 gives 55.
    for (const CGUIObject* pkWalk = pkObject; pkWalk != nullptr; pkWalk = pkWalk->GetParent())
    {
        vX += pkWalk->GetRelXPos();
    }
    return vX;
}

Qe_Value CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    Qe_Value vY = 0.0f;
    for (const CGUIObject* pkWalk = pkObject; pkWalk != nullptr; pkWalk = pkWalk->GetParent())
    {
        vY += pkWalk->GetRelYPos();
    }
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const Qe_Value vX = GetCurrentAbsXPos(pkObject);
    const Qe_Value vY = GetCurrentAbsYPos(pkObject);
    // Example: absolute position (55, 20) with size 30 x 10 gives the rectangle (55, 20) to (85,
    // 30).
    return CGUIRect(vX, vY, vX + pkObject->GetWidth(), vY + pkObject->GetHeight());
}

void CGUILayoutHelper::MoveToCurrentAbsXPos(CGUIObject* pkObject, const Qe_Value& vAbsXPos)
{
    if (pkObject != nullptr)
    {
        // The difference between the target and the current absolute x is added to the relative x,
        // so no ancestor moves. Example: relative 10, absolute 55, target 60 gives relative 15.
        pkObject->SetRelXPos(pkObject->GetRelXPos() + vAbsXPos - GetCurrentAbsXPos(pkObject));
    }
}

void CGUILayoutHelper::MoveToCurrentAbsYPos(CGUIObject* pkObject, const Qe_Value& vAbsYPos)
{
    if (pkObject != nullptr)
    {
        pkObject->SetRelYPos(pkObject->GetRelYPos() + vAbsYPos - GetCurrentAbsYPos(pkObject));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Alignment and size

namespace
{
// Target absolute position of pkAligned against the absolute rectangle kRef.
void AlignAgainst(CGUIObject* pkAligned, const CGUIRect& kRef, CGUILayoutHelper::LayoutAlignment_t eAlignment,
                  Qe_Bool bDistributeCentres)
{
    // Starts from the current absolute position, so the axis an alignment does not touch is
    // written back unchanged.
    Qe_Value vX = CGUILayoutHelper::GetCurrentAbsXPos(pkAligned);
    Qe_Value vY = CGUILayoutHelper::GetCurrentAbsYPos(pkAligned);
    const Qe_Value vWidth = pkAligned->GetWidth();
    const Qe_Value vHeight = pkAligned->GetHeight();
    switch (eAlignment)
    {
        case CGUILayoutHelper::LAYOUT_ALIGN_LEFT:
            vX = kRef.GetX1();
            break;
        case CGUILayoutHelper::LAYOUT_ALIGN_RIGHT:
            // The right edges meet. Example: reference x1 100, reference width 50, own width 20
            // gives x 130.
            vX = kRef.GetX1() + kRef.GetWidth() - vWidth;
            break;
        case CGUILayoutHelper::LAYOUT_ALIGN_TOP:
            vY = kRef.GetY1();
            break;
        case CGUILayoutHelper::LAYOUT_ALIGN_BOTTOM:
            vY = kRef.GetY1() + kRef.GetHeight() - vHeight;
            break;
        case CGUILayoutHelper::LAYOUT_DISTRIBUTE_HORIZONTALLY:
            // The distribute values centre the object only in the reference forms. Against the
            // parent they leave the position as it is.
            if (!bDistributeCentres)
            {
                break;
            }
            // fall through
        case CGUILayoutHelper::LAYOUT_ALIGN_HORIZONTAL_CENTERED:
            vX = kRef.GetX1() + (kRef.GetWidth() - vWidth) * 0.5f;
            break;
        case CGUILayoutHelper::LAYOUT_DISTRIBUTE_VERTICALLY:
            if (!bDistributeCentres)
            {
                break;
            }
            // fall through
        case CGUILayoutHelper::LAYOUT_ALIGN_VERTICAL_CENTERED:
            vY = kRef.GetY1() + (kRef.GetHeight() - vHeight) * 0.5f;
            break;
    }
    // Both axes are written back. The untouched axis moves by zero.
    CGUILayoutHelper::MoveToCurrentAbsXPos(pkAligned, vX);
    CGUILayoutHelper::MoveToCurrentAbsYPos(pkAligned, vY);
}
} // namespace

void CGUILayoutHelper::AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment)
{
    if (pkAlignedObj == nullptr || pkAlignedObj->GetParent() == nullptr)
    {
        return;
    }
    // Uses the parent's absolute rectangle, because the target position is absolute as well.
    AlignAgainst(pkAlignedObj, GetCurrentAbsRect(pkAlignedObj->GetParent()), eAlignment, false);
}

void CGUILayoutHelper::AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment,
                                   const CGUIObject* pkRefObj)
{
    if (pkAlignedObj == nullptr || pkRefObj == nullptr)
    {
        return;
    }
    AlignAgainst(pkAlignedObj, GetCurrentAbsRect(pkRefObj), eAlignment, true);
}

void CGUILayoutHelper::AlignObjects(ObjectPtrList& pkAlignedObjs, LayoutAlignment_t eAlignment,
                                    const CGUIObject* pkRefObj)
{
    if (pkRefObj == nullptr)
    {
        return;
    }
    // Every object is aligned against the same reference. A null entry is skipped by AlignObject's
    // own check.
    for (ObjectPtrList::Iterator kIter = pkAlignedObjs.GetBegin(); kIter.IsValid(); ++kIter)
    {
        AlignObject(*kIter, eAlignment, pkRefObj);
    }
}

void CGUILayoutHelper::ResizeObject(CGUIObject* pkObj, const CGUIObject* pkRefObj)
{
    if (pkObj == nullptr || pkRefObj == nullptr)
    {
        return;
    }
    pkObj->SetWidth(pkRefObj->GetWidth());
    pkObj->SetHeight(pkRefObj->GetHeight());
}

void CGUILayoutHelper::AdaptWidth(CGUIObject* pkObj, const CGUIObject* pkRefObj)
{
    if (pkObj != nullptr && pkRefObj != nullptr)
    {
        pkObj->SetWidth(pkRefObj->GetWidth());
    }
}

void CGUILayoutHelper::AdaptHeight(CGUIObject* pkObj, const CGUIObject* pkRefObj)
{
    if (pkObj != nullptr && pkRefObj != nullptr)
    {
        pkObj->SetHeight(pkRefObj->GetHeight());
    }
}

void CGUILayoutHelper::ResizeObjects(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj)
{
    // The null-reference test sits in the loop condition, so a null reference ends the loop before
    // the first object.
    for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); pkRefObj != nullptr && kIter.IsValid(); ++kIter)
    {
        ResizeObject(*kIter, pkRefObj);
    }
}

void CGUILayoutHelper::AdaptWidth(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj)
{
    for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); pkRefObj != nullptr && kIter.IsValid(); ++kIter)
    {
        AdaptWidth(*kIter, pkRefObj);
    }
}

void CGUILayoutHelper::AdaptHeight(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj)
{
    for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); pkRefObj != nullptr && kIter.IsValid(); ++kIter)
    {
        AdaptHeight(*kIter, pkRefObj);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Arranging children

void CGUILayoutHelper::AlignChildren(const CGUICompositeObject* pkParent, LayoutAlignment_t eAlignment,
                                     const Qe_Value& vRelDistance)
{
    if (pkParent == nullptr)
    {
        return;
    }
    const Qe_Value vParentWidth = pkParent->GetWidth();
    const Qe_Value vParentHeight = pkParent->GetHeight();
    // Child positions are relative to the parent, so only the parent's size matters here, not its
    // position.
    for (ObjectPtrList::Iterator kIter = pkParent->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        switch (eAlignment)
        {
            case LAYOUT_ALIGN_LEFT:
                pkChild->SetRelXPos(vRelDistance);
                break;
            case LAYOUT_ALIGN_RIGHT:
                // Example: parent width 200, distance 10, child width 50 gives x 140.
                pkChild->SetRelXPos(vParentWidth - vRelDistance - pkChild->GetWidth());
                break;
            case LAYOUT_ALIGN_TOP:
                pkChild->SetRelYPos(vRelDistance);
                break;
            case LAYOUT_ALIGN_BOTTOM:
                pkChild->SetRelYPos(vParentHeight - vRelDistance - pkChild->GetHeight());
                break;
            case LAYOUT_ALIGN_HORIZONTAL_CENTERED:
                pkChild->SetRelXPos((vParentWidth - pkChild->GetWidth()) * 0.5f);
                break;
            case LAYOUT_ALIGN_VERTICAL_CENTERED:
                pkChild->SetRelYPos((vParentHeight - pkChild->GetHeight()) * 0.5f);
                break;
            // Distribution has no per-child meaning here and leaves the children untouched.
            case LAYOUT_DISTRIBUTE_HORIZONTALLY:
            case LAYOUT_DISTRIBUTE_VERTICALLY:
                break;
        }
    }
}

void CGUILayoutHelper::UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent)
{
    if (pkParent == nullptr)
    {
        return;
    }
    CGUIRect kUnion;
    for (ObjectPtrList::Iterator kIter = pkParent->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        // Each child rectangle is in parent coordinates, so the union's x1 and y1 are offsets from
        // the parent's current origin.
        kUnion.Union(CGUIRect(pkChild->GetRelXPos(), pkChild->GetRelYPos(),
                              pkChild->GetRelXPos() + pkChild->GetWidth(),
                              pkChild->GetRelYPos() + pkChild->GetHeight()));
    }
    const Qe_Value vLeft = kUnion.GetX1();
    const Qe_Value vTop = kUnion.GetY1();
    // The parent moves by the union's top-left offset and takes the union's size. Example:
    // children spanning x 20 to 120 move the parent right by 20 and make it 100 wide.
    pkParent->SetRelXPos(pkParent->GetRelXPos() + vLeft);
    pkParent->SetRelYPos(pkParent->GetRelYPos() + vTop);
    pkParent->SetWidth(kUnion.GetWidth());
    pkParent->SetHeight(kUnion.GetHeight());
    // Children move back by the same offset, so their absolute positions stay as they were.
    for (ObjectPtrList::Iterator kIter = pkParent->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        const Qe_Value vWidth = pkChild->GetWidth();
        const Qe_Value vHeight = pkChild->GetHeight();
        pkChild->SetRelXPos(pkChild->GetRelXPos() - vLeft);
        pkChild->SetRelYPos(pkChild->GetRelYPos() - vTop);
        // The width and height read before the move are written back after it, so each child ends
        // with the size it had at the start of this pass.
        pkChild->SetWidth(vWidth);
        pkChild->SetHeight(vHeight);
    }
}

void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkParentObj, Qe_UInt uiRow, Qe_UInt uiColumn,
                                   Qe_Bool bMakeSameSize)
{
    if (pkParentObj == nullptr || pkParentObj->GetNumberOfChildren() == 0)
    {
        return;
    }
    // A row or column count of 0 is treated as 1, which also keeps the cell sizes below from being
    // divided by zero.
    const Qe_UInt uiRows = uiRow == 0 ? 1 : uiRow;
    const Qe_UInt uiColumns = uiColumn == 0 ? 1 : uiColumn;
    const Qe_UInt uiChildren = pkParentObj->GetNumberOfChildren();
    // 64-bit, so that a streamed grid of huge dimensions cannot wrap into a small cell count.
    const unsigned long long ullCells = static_cast<unsigned long long>(uiRows) * uiColumns;
    // Too few cells only logs a warning. The loop still places every child, and surplus children
    // land in rows below the parent's height.
    if (ullCells < uiChildren)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "WARNING: ",
            Qe_String("CGUILayoutHelper::AlignChildrenToGrid: The number ") + Qe_String(uiChildren) +
                " of child objects in this object is greater than the number " +
                Qe_String(static_cast<Qe_UInt>(ullCells)) + " of the grids.\n",
            "", "");
    }
    // Example: a parent of 300 x 200 with 2 rows and 3 columns gives cells of 100 x 100.
    const Qe_Value vCellWidth = pkParentObj->GetWidth() / static_cast<Qe_Value>(uiColumns);
    const Qe_Value vCellHeight = pkParentObj->GetHeight() / static_cast<Qe_Value>(uiRows);
    Qe_UInt uiCurrentColumn = 0;
    Qe_Value vCellLeft = 0.0f;
    Qe_Value vCellTop = 0.0f;
    for (ObjectPtrList::Iterator kIter = pkParentObj->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (bMakeSameSize)
        {
            pkChild->SetWidth(vCellWidth);
            pkChild->SetHeight(vCellHeight);
        }
        // The child is centred in its cell. Without bMakeSameSize, a child larger than its cell
        // gets a negative offset and overhangs the cell equally on both sides.
        pkChild->SetRelXPos(vCellLeft + (vCellWidth - pkChild->GetWidth()) * 0.5f);
        pkChild->SetRelYPos(vCellTop + (vCellHeight - pkChild->GetHeight()) * 0.5f);
        // Each row fills left to right. Example: with 3 columns, the fourth child goes to the
        // first column of the second row.
        if (++uiCurrentColumn >= uiColumns)
        {
            uiCurrentColumn = 0;
            vCellLeft = 0.0f;
            vCellTop += vCellHeight;
        }
        else
        {
            vCellLeft += vCellWidth;
        }
    }
}

namespace
{
// Geometry access along one axis, so that the stacking is written once for both directions.
struct Axis
{
    // True selects x and width; false selects y and height.
    Qe_Bool m_bHorizontal;

    Qe_Value Pos(const CGUIObject* pkObject) const
    {
        return m_bHorizontal ? pkObject->GetRelXPos() : pkObject->GetRelYPos();
    }
    Qe_Value Size(const CGUIObject* pkObject) const
    {
        return m_bHorizontal ? pkObject->GetWidth() : pkObject->GetHeight();
    }
    void SetPos(CGUIObject* pkObject, const Qe_Value& vPos) const
    {
        if (m_bHorizontal)
        {
            pkObject->SetRelXPos(vPos);
        }
        else
        {
            pkObject->SetRelYPos(vPos);
        }
    }
    void SetSize(CGUIObject* pkObject, const Qe_Value& vSize) const
    {
        if (m_bHorizontal)
        {
            pkObject->SetWidth(vSize);
        }
        else
        {
            pkObject->SetHeight(vSize);
        }
    }
};

// Stacks the visible children from vBorder onwards, forwards or backwards through the list, and
// returns the stacked length.
Qe_Value StackFromStart(CGUICompositeObject* pkParent, const Axis& kAxis, const Qe_Value& vBorder,
                        const Qe_Value& vGap, Qe_Bool bDoubleBorder, Qe_Bool bReverse)
{
    // vRunning is where the next child starts. vTotal is the stacked length: the border once or
    // twice, each visible child's size, and a gap only between children.
    Qe_Value vRunning = vBorder;
    Qe_Value vTotal = bDoubleBorder ? 2.0f * vBorder : vBorder;
    Qe_Bool bFirst = true;
    const ObjectPtrList& rkChildren = pkParent->GetChildObjectsList();
    // In reverse the walk starts at GetEnd and steps backwards while the iterator stays valid.
    for (ObjectPtrList::Iterator kIter = bReverse ? rkChildren.GetEnd() : rkChildren.GetBegin(); kIter.IsValid();
         bReverse ? --kIter : ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        // An invisible child keeps its position and adds nothing to the length.
        if (pkChild->IsInvisible())
        {
            continue;
        }
        kAxis.SetPos(pkChild, vRunning);
        vRunning += kAxis.Size(pkChild) + vGap;
        // Example: border 5, gap 2, sizes 10 and 20, double border gives positions 5 and 17 and a
        // total of 10 + 10 + 2 + 20 = 42.
        vTotal += kAxis.Size(pkChild);
        if (!bFirst)
        {
            vTotal += vGap;
        }
        bFirst = false;
    }
    return vTotal;
}
} // namespace

void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkParent, const Qe_Value& vBorder,
                                          const Qe_Value& vGap, const RepositionAlignment_t& eBasePoint,
                                          const Qe_Bool& bResizeParent, const Qe_Bool& bDoubleBorder)
{
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() == 0)
    {
        return;
    }
    // The area is invalidated before the base point is checked, so an unknown base point still
    // invalidates it.
    pkParent->InvalidateArea();
    if (eBasePoint != REPOSITION_ALIGN_TOP && eBasePoint != REPOSITION_ALIGN_BOTTOM &&
        eBasePoint != REPOSITION_ALIGN_LEFT && eBasePoint != REPOSITION_ALIGN_RIGHT)
    {
        return;
    }
    // Left and right stack along x; top and bottom stack along y.
    const Axis kAxis = {eBasePoint == REPOSITION_ALIGN_LEFT || eBasePoint == REPOSITION_ALIGN_RIGHT};
    const Qe_Bool bFromStart = eBasePoint == REPOSITION_ALIGN_TOP || eBasePoint == REPOSITION_ALIGN_LEFT;
    if (bFromStart)
    {
        const Qe_Value vTotal = StackFromStart(pkParent, kAxis, vBorder, vGap, bDoubleBorder, false);
        if (bResizeParent)
        {
            kAxis.SetSize(pkParent, vTotal);
        }
        return;
    }
    if (bResizeParent)
    {
        // Stacked from the start in reverse order, then the parent shrinks or grows towards its
        // start so that its far edge stays where it was.
        const Qe_Value vOldPos = kAxis.Pos(pkParent);
        const Qe_Value vOldSize = kAxis.Size(pkParent);
        const Qe_Value vTotal = StackFromStart(pkParent, kAxis, vBorder, vGap, bDoubleBorder, true);
        // Example: old position 50, old size 100, stacked length 60 gives a new position of 90, so
        // the far edge stays at 150.
        kAxis.SetPos(pkParent, vOldPos + vOldSize - vTotal);
        kAxis.SetSize(pkParent, vTotal);
        return;
    }
    // Without resizing, the children stack back from the far edge in list order, and the parent is
    // not touched. Example: parent height 100, border 5, first child height 20 places that child
    // at 75.
    Qe_Value vRunning = kAxis.Size(pkParent) - vBorder;
    for (ObjectPtrList::Iterator kIter = pkParent->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
        {
            continue;
        }
        vRunning -= kAxis.Size(pkChild);
        kAxis.SetPos(pkChild, vRunning);
        vRunning -= vGap;
    }
}

void CGUILayoutHelper::AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                             const Qe_Bool& bUnifyItemSize, const ListAlignment_t& eBasePoint)
{
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() == 0)
    {
        return;
    }
    const ObjectPtrList& rkChildren = pkParent->GetChildObjectsList();
    // The largest width and height are taken over all children, visible or not.
    Qe_Value vMaxWidth = 0.0f;
    Qe_Value vMaxHeight = 0.0f;
    for (ObjectPtrList::Iterator kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
    {
        vMaxWidth = (*kIter)->GetWidth() > vMaxWidth ? (*kIter)->GetWidth() : vMaxWidth;
        vMaxHeight = (*kIter)->GetHeight() > vMaxHeight ? (*kIter)->GetHeight() : vMaxHeight;
    }
    if (bUnifyItemSize)
    {
        for (ObjectPtrList::Iterator kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
        {
            (*kIter)->SetWidth(vMaxWidth);
            (*kIter)->SetHeight(vMaxHeight);
        }
    }
    // An unknown base point returns only after the unifying above has taken effect.
    if (eBasePoint != LIST_ALIGN_VERTICAL && eBasePoint != LIST_ALIGN_HORIZONTAL)
    {
        return;
    }
    // Written for columns; rows are the same with the axes exchanged ("main" is the direction in
    // which the items flow, "cross" the one in which a break moves on).
    const Qe_Bool bColumns = eBasePoint == LIST_ALIGN_VERTICAL;
    const Axis kMain = {!bColumns};
    const Axis kCross = {bColumns};
    const Qe_Value vAreaMainStart = bColumns ? kAvailableArea.GetY1() : kAvailableArea.GetX1();
    const Qe_Value vAreaMainEnd = bColumns ? kAvailableArea.GetY2() : kAvailableArea.GetX2();
    const Qe_Value vAreaCrossStart = bColumns ? kAvailableArea.GetX1() : kAvailableArea.GetY1();
    // With unified sizes, a break moves the whole line on by this largest item size along the
    // cross axis.
    const Qe_Value vLargestCross = bColumns ? vMaxWidth : vMaxHeight;

    ObjectPtrList::Iterator kIter = rkChildren.GetBegin();
    CGUIObject* pkFirst = *kIter;
    // The first child always goes to the area's start corner, even when it is invisible.
    kCross.SetPos(pkFirst, vAreaCrossStart);
    kMain.SetPos(pkFirst, vAreaMainStart);
    // The last visible child passed: its cross position and its far edge along the flow.
    Qe_Value vPrevCross = vAreaCrossStart;
    Qe_Value vPrevMainEnd = vAreaMainStart;
    // After an invisible first child, the previous-item state stays at the area start, so the next
    // visible child starts there too.
    if (!pkFirst->IsInvisible())
    {
        vPrevCross = kCross.Pos(pkFirst);
        vPrevMainEnd = kMain.Pos(pkFirst) + kMain.Size(pkFirst);
    }
    // Runs one line behind the children placed, so that without unified sizes each item of a line
    // is placed beside the item at the same place in the previous line.
    ObjectPtrList::Iterator kReference = rkChildren.GetBegin();
    Qe_Bool bBroken = false;
    for (++kIter; kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
        {
            // An invisible child is parked at the area start and left out of the flow state.
            kCross.SetPos(pkChild, vAreaCrossStart);
            kMain.SetPos(pkChild, vAreaMainStart);
            continue;
        }
        // Without unified sizes, a new line starts at the cross end of the reference item. When
        // the reference has run past the list, the last cross position is used.
        const Qe_Value vReferenceEnd =
            kReference.IsValid() ? kCross.Pos(*kReference) + kCross.Size(*kReference) : vPrevCross;
        Qe_Value vMain;
        Qe_Value vCross;
        // An item fits while its far edge along the flow stays at or before the area's end.
        // Example: in columns with area y 0 to 100, a previous end of 80 and an item height of 30
        // give 110, so the line breaks and the item goes to y 0.
        if (kMain.Size(pkChild) + vPrevMainEnd <= vAreaMainEnd)
        {
            vMain = vPrevMainEnd;
            if (!bBroken || bUnifyItemSize)
            {
                vCross = vPrevCross;
            }
            else
            {
                vCross = vReferenceEnd;
            }
        }
        else
        {
            vMain = vAreaMainStart;
            // Example with unified sizes: a previous column at x 10 and a widest item of 40 start
            // the next column at x 50.
            vCross = bUnifyItemSize ? vPrevCross + vLargestCross : vReferenceEnd;
            bBroken = true;
        }
        // Once a line has broken, the reference moves on by one for each later visible child,
        // including the one that broke.
        if (bBroken && kReference.IsValid())
        {
            ++kReference;
        }
        kCross.SetPos(pkChild, vCross);
        kMain.SetPos(pkChild, vMain);
        vPrevCross = vCross;
        vPrevMainEnd = vMain + kMain.Size(pkChild);
    }
}

void CGUILayoutHelper::Spread(const CGUICompositeObject* pkParent, const Qe_Value& vSpace, Qe_Bool bHorizontal)
{
    // With fewer than two children there is nothing to spread.
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() < 2)
    {
        return;
    }
    // Copies the pointers, so the sort reorders a local array and leaves the parent's child list
    // as it is.
    std::vector<CGUIObject*> apkSorted;
    apkSorted.reserve(pkParent->GetNumberOfChildren());
    for (ObjectPtrList::Iterator kIter = pkParent->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        apkSorted.push_back(*kIter);
    }
    const Axis kAxis = {bHorizontal};
    auto AbsPos = [bHorizontal](const CGUIObject* pkObject) {
        return bHorizontal ? GetCurrentAbsXPos(pkObject) : GetCurrentAbsYPos(pkObject);
    };
    // Shell sort with halving gaps: equal positions keep the order this sort gives them.
    const Qe_Int iCount = static_cast<Qe_Int>(apkSorted.size());
    for (Qe_Int iGap = iCount / 2; iGap > 0; iGap /= 2)
    {
        for (Qe_Int i = iGap; i < iCount; ++i)
        {
            // AbsPos walks the parent chain again on every comparison.
            for (Qe_Int j = i - iGap; j >= 0 && AbsPos(apkSorted[j]) > AbsPos(apkSorted[j + iGap]); j -= iGap)
            {
                CGUIObject* pkTemp = apkSorted[j];
                apkSorted[j] = apkSorted[j + iGap];
                apkSorted[j + iGap] = pkTemp;
            }
        }
    }
    // The first object in sorted order stays in place, and each next one starts vSpace after the
    // previous one's far edge. Example: x 0, width 30, space 5 puts the next object at 35.
    Qe_Value vNext = AbsPos(apkSorted[0]);
    for (CGUIObject* pkChild : apkSorted)
    {
        if (bHorizontal)
        {
            MoveToCurrentAbsXPos(pkChild, vNext);
        }
        else
        {
            MoveToCurrentAbsYPos(pkChild, vNext);
        }
        // Reads the position back after the move, so the next start follows where the object
        // actually ended.
        vNext = AbsPos(pkChild) + kAxis.Size(pkChild) + vSpace;
    }
}

void CGUILayoutHelper::SpreadHorizontally(const CGUICompositeObject* pkParent, const Qe_Value& vSpace)
{
    Spread(pkParent, vSpace, true);
}

void CGUILayoutHelper::SpreadVertically(const CGUICompositeObject* pkParent, const Qe_Value& vSpace)
{
    Spread(pkParent, vSpace, false);
}

void CGUILayoutHelper::DistributeObjects(ObjectPtrList& pkObjs, Qe_Bool bHorizontal, Qe_Bool bVertical)
{
    const Qe_UInt uiCount = pkObjs.GetQuantity();
    // With fewer than three objects only the outermost ones exist, so there is nothing to place
    // between them.
    if (uiCount < 3)
    {
        return;
    }
    // The <= and >= comparisons let a later object with an equal edge replace an earlier one.
    Qe_Value vMinX = FLT_MAX;
    Qe_Value vMaxRight = FLT_MIN;
    Qe_Value vMinY = FLT_MAX;
    Qe_Value vMaxBottom = FLT_MIN;
    CGUIObject* pkLeft = nullptr;
    CGUIObject* pkRight = nullptr;
    CGUIObject* pkTop = nullptr;
    CGUIObject* pkBottom = nullptr;
    for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkObject = *kIter;
        const CGUIRect kRect = GetCurrentAbsRect(pkObject);
        if (kRect.GetX1() <= vMinX)
        {
            vMinX = kRect.GetX1();
            pkLeft = pkObject;
        }
        if (kRect.GetX2() >= vMaxRight)
        {
            vMaxRight = kRect.GetX2();
            pkRight = pkObject;
        }
        if (kRect.GetY1() <= vMinY)
        {
            vMinY = kRect.GetY1();
            pkTop = pkObject;
        }
        if (kRect.GetY2() >= vMaxBottom)
        {
            vMaxBottom = kRect.GetY2();
            pkBottom = pkObject;
        }
    }
    // Objects whose far edges all lie at or below 0 have no rightmost (bottommost) object: there is
    // nothing to distribute between along that axis.
    if (bHorizontal && (pkRight == nullptr || pkLeft == pkRight))
    {
        return;
    }
    if (bVertical && (pkBottom == nullptr || pkTop == pkBottom))
    {
        return;
    }
    // Centres step evenly from the leftmost object's centre to the rightmost object's centre, in
    // list order rather than position order. Example: 4 objects with centres 10 and 100 give a
    // step of 30 and centres 10, 40, 70 and 100.
    const Qe_Value vDivisor = static_cast<Qe_Value>(uiCount - 1);
    if (bHorizontal)
    {
        const Qe_Value vFirst = GetCurrentAbsXPos(pkLeft) + pkLeft->GetWidth() / 2.0f;
        const Qe_Value vLast = GetCurrentAbsXPos(pkRight) + pkRight->GetWidth() / 2.0f;
        const Qe_Value vStep = (vLast - vFirst) / vDivisor;
        Qe_Value vCentre = vFirst;
        for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); kIter.IsValid(); ++kIter)
        {
            MoveToCurrentAbsXPos(*kIter, vCentre - (*kIter)->GetWidth() / 2.0f);
            vCentre += vStep;
        }
    }
    // The vertical pass runs after the horizontal one and reads each position afresh.
    if (bVertical)
    {
        const Qe_Value vFirst = GetCurrentAbsYPos(pkTop) + pkTop->GetHeight() / 2.0f;
        const Qe_Value vLast = GetCurrentAbsYPos(pkBottom) + pkBottom->GetHeight() / 2.0f;
        const Qe_Value vStep = (vLast - vFirst) / vDivisor;
        Qe_Value vCentre = vFirst;
        for (ObjectPtrList::Iterator kIter = pkObjs.GetBegin(); kIter.IsValid(); ++kIter)
        {
            MoveToCurrentAbsYPos(*kIter, vCentre - (*kIter)->GetHeight() / 2.0f);
            vCentre += vStep;
        }
    }
}

void CGUILayoutHelper::FlipObject(CGUIObject* pkFlipObj, const LayoutFlip_t& eFlip)
{
    if (pkFlipObj != nullptr && pkFlipObj->IsCompositeObject())
    {
        // LAYOUT_FLIP_VERTICAL passes true; any other value passes false.
        static_cast<CGUICompositeObject*>(pkFlipObj)->Flip(eFlip == LAYOUT_FLIP_VERTICAL);
    }
}

void CGUILayoutHelper::RotateObject(CGUIObject* pkRotateObj, const LayoutRotate_t& eRotate)
{
    if (pkRotateObj != nullptr && pkRotateObj->IsCompositeObject())
    {
        // Right rotates by 90; any other value, left included, rotates by 270.
        static_cast<CGUICompositeObject*>(pkRotateObj)->Rotate(eRotate == LAYOUT_ROTATE_RIGHT ? 90 : 270, true);
    }
}
