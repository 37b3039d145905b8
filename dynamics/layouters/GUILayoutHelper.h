// Static layout functions: absolute positions, aligning, resizing, distributing and spreading objects,
// fitting a composite around its children, stacking children, grids, flowing rows and columns, and
// flipping or rotating a composite.
//
// Positions are relative to each object's parent. Every move and size change goes through the
// object's virtual setters, so composites refresh their own layout when their size changes, and all
// arithmetic stays in single-precision floats.
#ifndef GUILAYOUTHELPER_H
#define GUILAYOUTHELPER_H

#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "base/Qe_Types.h"

class CGUICompositeObject;

class CGUILayoutHelper
{
public:
    enum LayoutAlignment_t : Qe_Int
    {
        LAYOUT_ALIGN_LEFT = 0,
        LAYOUT_ALIGN_RIGHT = 1,
        LAYOUT_ALIGN_TOP = 2,
        LAYOUT_ALIGN_BOTTOM = 3,
        LAYOUT_ALIGN_HORIZONTAL_CENTERED = 4,
        LAYOUT_ALIGN_VERTICAL_CENTERED = 5,
        LAYOUT_DISTRIBUTE_HORIZONTALLY = 6,
        LAYOUT_DISTRIBUTE_VERTICALLY = 7
    };

    enum LayoutFlip_t : Qe_Int
    {
        LAYOUT_FLIP_HORIZONTAL = 0,
        LAYOUT_FLIP_VERTICAL = 1
    };

    enum LayoutRotate_t : Qe_Int
    {
        LAYOUT_ROTATE_RIGHT = 0,
        LAYOUT_ROTATE_LEFT = 1
    };

    // Rows (horizontal) or columns (vertical) for the flowing arrangement.
    enum ListAlignment_t : Qe_Int
    {
        LIST_ALIGN_HORIZONTAL = 0,
        LIST_ALIGN_VERTICAL = 1,
        LIST_ALIGN_INVALID = 2
    };

    // The edge the stacking starts from.
    enum RepositionAlignment_t : Qe_Int
    {
        REPOSITION_ALIGN_TOP = 0,
        REPOSITION_ALIGN_BOTTOM = 1,
        REPOSITION_ALIGN_LEFT = 2,
        REPOSITION_ALIGN_RIGHT = 3,
        REPOSITION_ALIGN_INVALID = 4
    };

    // The object's current relative x (or y) plus that of every ancestor; 0 for null.
    static Qe_Value GetCurrentAbsXPos(const CGUIObject* pkObject);
    static Qe_Value GetCurrentAbsYPos(const CGUIObject* pkObject);
    // From the current absolute position to that position plus the current width and height.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);

    // Move the object so that its absolute x (or y) becomes the given one; null does nothing.
    static void MoveToCurrentAbsXPos(CGUIObject* pkObject, const Qe_Value& vAbsXPos);
    static void MoveToCurrentAbsYPos(CGUIObject* pkObject, const Qe_Value& vAbsYPos);

    // Aligns against the reference's absolute rectangle; without a reference against the parent
    // (where the two distribute values change nothing).
    static void AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment);
    static void AlignObject(CGUIObject* pkAlignedObj, LayoutAlignment_t eAlignment, const CGUIObject* pkRefObj);
    static void AlignObjects(ObjectPtrList& pkAlignedObjs, LayoutAlignment_t eAlignment, const CGUIObject* pkRefObj);

    // Take over the reference's width and height, its width only or its height only.
    static void ResizeObject(CGUIObject* pkObj, const CGUIObject* pkRefObj);
    static void AdaptWidth(CGUIObject* pkObj, const CGUIObject* pkRefObj);
    static void AdaptHeight(CGUIObject* pkObj, const CGUIObject* pkRefObj);
    static void ResizeObjects(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj);
    static void AdaptWidth(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj);
    static void AdaptHeight(ObjectPtrList& pkObjs, const CGUIObject* pkRefObj);

    // Aligns every child (visible or not) at vRelDistance from the chosen edge of the parent, or
    // centres it.
    static void AlignChildren(const CGUICompositeObject* pkParent, LayoutAlignment_t eAlignment,
                              const Qe_Value& vRelDistance);
    // Fits the composite to the union of its children without moving them on the screen.
    static void UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent);
    // Centres the children in the cells of a rows x columns grid over the parent, row by row.
    static void AlignToGrid(const CGUICompositeObject* pkParentObj, Qe_UInt uiRow, Qe_UInt uiColumn,
                            Qe_Bool bMakeSameSize);
    // Stacks the visible children from one edge, optionally sizing the parent to the stack.
    static void RepositionChildren(CGUICompositeObject* pkParent, const Qe_Value& vBorder, const Qe_Value& vGap,
                                   const RepositionAlignment_t& eBasePoint, const Qe_Bool& bResizeParent,
                                   const Qe_Bool& bDoubleBorder);
    // Lets the children flow in rows or columns inside kAvailableArea (parent coordinates).
    static void AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                      const Qe_Bool& bUnifyItemSize, const ListAlignment_t& eBasePoint);
    // Lines the children up in order of their x (or y), vSpace apart, from the leftmost (topmost).
    static void SpreadHorizontally(const CGUICompositeObject* pkParent, const Qe_Value& vSpace);
    static void SpreadVertically(const CGUICompositeObject* pkParent, const Qe_Value& vSpace);
    // Spaces the objects' centres evenly between the outermost objects.
    static void DistributeObjects(ObjectPtrList& pkObjs, Qe_Bool bHorizontal, Qe_Bool bVertical);
    // Only for composites.
    static void FlipObject(CGUIObject* pkFlipObj, const LayoutFlip_t& eFlip);
    static void RotateObject(CGUIObject* pkRotateObj, const LayoutRotate_t& eRotate);

private:
    static void Spread(const CGUICompositeObject* pkParent, const Qe_Value& vSpace, Qe_Bool bHorizontal);
};

#endif // GUILAYOUTHELPER_H
