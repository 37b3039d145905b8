// The inner node of the object tree: an object that owns child objects.
//
// A composite keeps its children in two orders. The logical order (the order in which they were
// added or streamed) is the order of focus traversal, ID search, layout and streaming. The draw
// order decides the z-order: the first child is drawn first and lies at the bottom, the last lies on
// top, and hit testing searches from the top. A new child goes last in both.
//
// Main thread only. Deleting children while the children are walked is safe only in
// RemoveAllChildren; the other walks do not tolerate changes of the lists by the code they call.
#ifndef GUICOMPOSITEOBJECT_H
#define GUICOMPOSITEOBJECT_H

#include "core/GUIObject.h"
#include "base/Qe_String.h"

class CGUICompositeObject : public CGUIObject
{
public:
    static const Qe_Char* const XMLTAG_CHILDREN;
    static const Qe_Char* const XMLTAG_ENDCHILDREN;

    CGUICompositeObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                        const Qe_Value& vWidth, const Qe_Value& vHeight,
                        const ObjectHandle_t& eID = NO_HANDLE);
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                        const ObjectHandle_t& eID = NO_HANDLE);
    CGUICompositeObject();
    // A copy of the other's own attributes that joins the other's parent; no children are copied.
    CGUICompositeObject(const CGUICompositeObject& kOther);
    // Deletes the own children, then copies the other's own attributes.
    CGUICompositeObject& operator=(const CGUICompositeObject& kOther);
    // Deletes all children first, each while the composite is still whole.
    ~CGUICompositeObject() override;

    // Streaming (class ID -21, class version 1): the object part, then the children, each with its
    // class ID.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    Qe_Bool FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    // A changed size also lays out the children.
    void SetWidth(const Qe_Value& vWidth) override;
    void SetHeight(const Qe_Value& vHeight) override;
    // The deepest topmost visible object under the point.
    CGUIObject* FindObject(const Qe_Value& vX, const Qe_Value& vY) override;
    // Focusses the composite itself, or else the first child (in logical order) that focusses
    // something.
    Qe_Bool FocusAny() override;
    // The own layouter (unless it follows the parent's size), then every child's layouter.
    void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const override;
    // The single-flag setters act on the composite itself only.
    void SetGrayedOut(const Qe_Bool& bGrayedOut) override;
    void SetInvisible(const Qe_Bool& bInvisible) override;
    void SetDisabled(const Qe_Bool& bDisabled) override;
    void SetFocussable(const Qe_Bool& bFocussable) override;
    Qe_Bool IsCompositeObject() const override;

protected:
    // Offers the composite itself, then each child in logical order; always false.
    Qe_Bool FourWayNext(const FourWayFocus_t& eDirection) override;
    // The children's cover: they are drawn after the composite's own drawing, each within kClip.
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override;

public:
    // Draws the composite, then its children in draw order clipped to it, then DoPostDraw. While the
    // composite draws itself, its fills leave out its children's opaque cover (GfxWrap.h).
    void HandleDraw(const CGUIRect& kClipRect) override;
    // The opaque cover of every child within kClip (CollectOpaqueCover).
    void CollectChildCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const;
    Qe_Bool FocusNextDown() override;
    Qe_Bool FocusPreviousDown() override;

    // Adds the object as the last and topmost child, taking it from its old parent. Refused (false):
    // null or the composite itself (with a warning), an object that already is a child, and an
    // ancestor of the composite, which would make the tree a cycle. The composite's layout is
    // refreshed in every case but the first.
    virtual Qe_Bool AddObject(CGUIObject* pkObject);
    // Takes a child out of both lists without deleting it; anything else is ignored.
    virtual void RemoveObject(CGUIObject* pkObject);
    // Drawing above the children; the base draws nothing.
    virtual Qe_Bool DoPostDraw();
    // Recursive states: the children (and their subtrees) get bChildren, the composite gets bOwn.
    virtual void SetDisabled(const Qe_Bool& bOwn, const Qe_Bool& bChildren);
    virtual void SetInvisible(const Qe_Bool& bOwn, const Qe_Bool& bChildren);
    virtual void SetGrayedOut(const Qe_Bool& bOwn, const Qe_Bool& bChildren);
    virtual void SetFocussable(const Qe_Bool& bOwn, const Qe_Bool& bChildren);
    // The composite's own click-through flag.
    virtual void SetClickThrough(const Qe_Bool& bClickThrough);
    virtual void SetClickThrough(const Qe_Bool& bOwn, const Qe_Bool& bChildren);

    // Deletes every child.
    void RemoveAllChildren();
    // Adds the object and puts it at the index in both orders (0: first and bottom; the number of
    // children: last and topmost). False for null, an index above the number of children, or an
    // object that could not be added.
    Qe_Bool InsertChildAt(Qe_UInt uiIndex, CGUIObject* pkObject);
    // The child at the index in logical order, or null.
    CGUIObject* GetChild(Qe_UInt uiIndex) const;
    // The index of a direct child in logical order; -1 when it is not a child.
    Qe_Int GetIndexOfChild(const CGUIObject* pkObject) const;
    Qe_UInt GetNumberOfChildren() const { return m_kChildObjectsList.GetQuantity(); }
    const ObjectPtrList& GetChildObjectsList() const { return m_kChildObjectsList; }
    const ObjectPtrList& GetDrawOrderList() const { return m_kDrawOrderList; }

    // Puts the child on top of the z-order and invalidates it.
    void DrawOnTop(CGUIObject* pkObject);
    // Puts the child directly above the reference child; with the composite itself as reference, at
    // the bottom. Does not invalidate.
    void DrawOnTopOf(CGUIObject* pkObject, const CGUIObject* pkReference);
    // Declared z-order operations that do nothing; DrawOnTop, DrawOnTopOf and InsertChildAt order
    // the children.
    Qe_Bool SendToBack(CGUIObject* pkObject);
    Qe_Bool BringToFront(CGUIObject* pkObject);
    Qe_Bool RaiseOneLevel(CGUIObject* pkObject);
    Qe_Bool LowerOneLevel(CGUIObject* pkObject);

    // The composite or the first object of its subtree (logical order, depth first) with the ID; with
    // bOnlyVisible, invisible children are skipped together with their subtrees.
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible = false);
    const CGUIObject* GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible = false) const;
    // GetObjectByID; an object that is not found is logged with its name and raises CGUIException.
    CGUIObject* GetAndCheckObjectByID(const ObjectHandle_t& eID, const Qe_String& kObjectName);
    const CGUIObject* GetAndCheckObjectByID(const ObjectHandle_t& eID, const Qe_String& kObjectName) const;
    // Whether the object is this composite or lies anywhere in its subtree.
    Qe_Bool IsAncestorOf(const CGUIObject* pkObject) const;

    void SetCyclicFocus(const Qe_Bool& bCyclicFocus) { m_bCyclicFocus = bCyclicFocus; }
    Qe_Bool CanBeCyclicFocussed() const { return m_bCyclicFocus; }

    // Invalidates every direct child.
    void InvalidateChildren();
    // Mirrors the x positions (bVertical) or the y positions within the parent, recursively.
    void Flip(Qe_Bool bVertical);
    // Rotates the layout by 90, 180 or 270 degrees; other angles do nothing. The caller passes true
    // for bFirst, so that the rotated composite itself stays where it is.
    void Rotate(Qe_Int iDegrees, Qe_Bool bFirst);
    // Brings the drawn geometry of the whole subtree up to date.
    void UpdateInvalidation();

protected:
    void Init();
    void CopyAttributes(const CGUICompositeObject& kOther);
    // The first child that is a T1 and the first other child that is a T2, wherever they stand among
    // the children; null for a class that no child has. A container takes the parts it streamed with
    // it: a file may hold other children beside them, and an export writes every child where it
    // stood, so parts looked for at fixed places would be made anew on every read.
    template <class T1, class T2>
    void FindPartsByClass(T1*& rpkFirst, T2*& rpkSecond)
    {
        rpkFirst = nullptr;
        rpkSecond = nullptr;
        for (ObjectPtrList::Iterator kIter = m_kChildObjectsList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            if (rpkFirst == nullptr)
            {
                rpkFirst = dynamic_cast<T1*>(*kIter);
                if (rpkFirst != nullptr)
                {
                    continue;
                }
            }
            if (rpkSecond == nullptr)
            {
                rpkSecond = dynamic_cast<T2*>(*kIter);
            }
        }
    }

    ObjectPtrList m_kChildObjectsList;
    ObjectPtrList m_kDrawOrderList;
    Qe_Bool m_bCyclicFocus;

private:
    Qe_Bool TabStep(CGUIObject* pRefObj, Qe_Bool bSubTreeOfRefObjDone, Qe_Bool bForward);
    Qe_Bool TabStepDown(Qe_Bool bForward);
    // Offers the composite itself the focus unless it has it; see CGUIObject::OfferFocus.
    Qe_Bool OfferOwnFocus(Qe_Bool bForward, Qe_Bool& rbTaken);
    // Moves the object within one list to the position (counted without it), or to the end.
    static void MoveInList(ObjectPtrList& rkList, CGUIObject* pkObject, Qe_UInt uiIndex);
    // Rotation of a plain child within this (already rotated) composite.
    void RotateChild(CGUIObject* pkChild, Qe_Int iDegrees);
};

#endif // GUICOMPOSITEOBJECT_H
