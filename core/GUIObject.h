// The object base: the node of the object tree and the base class of every control.
//
// An object holds its geometry relative to its parent, its parent link, its ID and four-way
// neighbour IDs, its states and its alpha; it owns an optional layouter and an optional data-pool
// connector and carries an optional behaviour. It reports damage, draws itself through the graphics
// wrapper and streams its attribute sequence.
//
// Two copies of the geometry exist. The current geometry is what the setters change at any time. The
// drawn geometry is the geometry the object had when the tree was last drawn, plus the absolute
// position of the parent's drawn corner. Damage is reported for the drawn geometry, which is brought
// up to date just before each redraw (UpdateInvalidation); hit testing, drawing and the four-way
// focus search use it too, so a moved object is erased at its old place and drawn at its new one.
//
// The pattern for any change of geometry or appearance: call InvalidateArea (damage at the old place
// and a mark), change the current values, and leave the new place to UpdateInvalidation. Geometry
// setters do not invalidate by themselves; the setters of visibility, graying and alpha do.
//
// Main thread only.
#ifndef GUIOBJECT_H
#define GUIOBJECT_H

#include "core/GUIAnimatable.h"
#include "core/GUIBehaviour.h"
#include "core/platform/GUIBitmapPlane.h"
#include "core/GUILayouter.h"
#include "core/GUIRect.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_TList_doubleLinked.h"
#include "base/Qe_Types.h"

#include <vector>

class CDataPoolConnector;
class CDataPoolEntry;
class CGUIBehaviourDecorator;
class CGUICompositeObject;
class CGUIEventHandler;
class CGUIObserver;
class CGUIValue;
class CGUI;

class CGUIObject;

// A list of object pointers; it never owns the objects.
typedef Qe_TListDoubleLinked<CGUIObject*> ObjectPtrList;

class CGUIObject : public CGUIBehaviour, public CGUIAnimatable
{
public:
    // Directions of the four-way (cursor key) focus navigation.
    enum FourWayFocus_t : Qe_UInt
    {
        FOCUS_LEFT = 0,
        FOCUS_RIGHT = 1,
        FOCUS_UP = 2,
        FOCUS_DOWN = 3
    };

    static const Qe_Char* const XMLTAG_CONTROLCLASSID;
    static const Qe_Char* const XMLTAG_OVERRIDDENNEIGHBORS;
    static const Qe_Char* const XMLTAG_XPOS;
    static const Qe_Char* const XMLTAG_YPOS;
    static const Qe_Char* const XMLTAG_WIDTH;
    static const Qe_Char* const XMLTAG_HEIGHT;
    static const Qe_Char* const XMLTAG_OBJECTID;
    static const Qe_Char* const XMLTAG_FOCUSSABLE;
    static const Qe_Char* const XMLTAG_INVISIBLE;
    static const Qe_Char* const XMLTAG_GRAYEDOUT;
    static const Qe_Char* const XMLTAG_DISABLED;
    static const Qe_Char* const XMLTAG_CLICKTHROUGH;
    static const Qe_Char* const XMLTAG_ALPHA;

    // An object at (vX, vY) relative to the parent, added to the parent as its topmost child, then
    // invalidated.
    CGUIObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth,
               const Qe_Value& vHeight, const ObjectHandle_t& eID = NO_HANDLE);
    CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID = NO_HANDLE);
    // No parent, the empty rectangle at (0, 0), no ID; nothing is invalidated.
    CGUIObject();
    // A copy of the other object's attributes that joins the other's parent as its topmost child;
    // behaviour, layouter and data-pool connector are not copied.
    CGUIObject(const CGUIObject& kOther);
    CGUIObject& operator=(const CGUIObject& kOther);
    // Tells the event handler, the root, the safe pointers, the timer and the animation handler
    // that the object dies, leaves its parent, and deletes its behaviour (unless a composite
    // behaviour holds it), its layouter and its connector.
    ~CGUIObject() override;

    // Streaming of the object's attribute sequence (class ID -22, class version 6).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // One tab step forwards or backwards. A step starts at the focussed object with a null reference
    // object; the reference object and the flag are set only by the walk itself, which visits the tree
    // depth first in logical child order and offers every object the focus until one takes it.
    Qe_Bool FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;
    Qe_Bool FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone) override;

    // Geometry setters: an unchanged value does nothing; a changed one is stored and the layouter,
    // if any, takes the new values as its reference. They do not invalidate. A value that is not
    // finite (NaN, an infinity: a computation overflowed) is ignored, so geometry stays finite and a
    // layouter that sets the value it computes always comes to rest.
    virtual void SetRelXPos(const Qe_Value& vXPos);
    virtual void SetRelYPos(const Qe_Value& vYPos);
    virtual void SetWidth(const Qe_Value& vWidth);
    virtual void SetHeight(const Qe_Value& vHeight);
    // Moves the object under another parent (through the parent's AddObject), or detaches it (null).
    virtual void SetParent(CGUICompositeObject* pkParent);
    // The object under the point (absolute coordinates), or null.
    virtual CGUIObject* FindObject(const Qe_Value& vX, const Qe_Value& vY);
    // Focusses this object, or the first willing object of its subtree.
    virtual Qe_Bool FocusAny();
    // The control's own drawing, with clip and alpha set; the base draws nothing.
    virtual Qe_Bool DoDraw();
    // Asked of the focus holder when another object wants the focus; true keeps it. The base asks
    // the parent; false without parent.
    virtual Qe_Bool ClaimFocus();
    // Runs the layouter, if any, with the change kind.
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual void SetGrayedOut(const Qe_Bool& bGrayedOut);
    virtual void SetInvisible(const Qe_Bool& bInvisible);
    virtual void SetDisabled(const Qe_Bool& bDisabled);
    virtual void SetFocussable(const Qe_Bool& bFocussable);
    // Not grayed out, not invisible and not disabled.
    virtual Qe_Bool IsHighlightable() const;
    virtual Qe_Bool IsCompositeObject() const;
    // Passes the value to the value observers (the data-pool entries bound to the object); controls
    // take the value and call this to pass it on. Returns false.
    virtual Qe_Bool SetValue(const CGUIValue& kValue);
    // SetValue with the entry's first element.
    virtual Qe_Bool SetValue(CDataPoolEntry& rkEntry);

    // ---- Snapshots: the rendered look of the object and its subtree in a bitmap plane ----
    // Draws the plane instead of the live object (white, with the global alpha).
    virtual Qe_Bool DoDrawSnapshot();
    // Makes the plane (once) and renders the object into it over the background colour (ARGB); the
    // drawing target is the same afterwards.
    virtual void CreateSnapshot(const Qe_UInt& uiBackgroundColor);
    // From now on the object draws its plane (made when missing) instead of itself.
    virtual void EnableSnapshotDrawing();
    // The object draws itself again; with bDelete its plane is deleted.
    virtual void DisableSnapshotDrawing(const Qe_Bool& bDelete);

protected:
    // What this class's own drawing certainly paints opaque within kClip (which lies within this
    // object's rectangle); nothing here. A class answers only for the drawing it knows: a subclass that
    // draws otherwise must not inherit an answer, so the answers check the object's exact class.
    virtual void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const;
    // Offers this object as four-way candidate to the running search of the root; always false.
    virtual Qe_Bool FourWayNext(const FourWayFocus_t& eDirection);
    // A plane of the object's size for the object, unless it has one (false then).
    virtual Qe_Bool CreateBitmapPlane();

public:
    // Draws the object clipped to kClipRect and to the damage, with its alpha multiplied in.
    virtual void HandleDraw(const CGUIRect& kClipRect);
    // Adds to rakCover rectangles within kClip (absolute, whole pixels) that this object's drawing in
    // the coming redraw certainly paints over with opaque pixels, at a global alpha of 255: nothing
    // when it is invisible or translucent, the plane of an object drawn from its snapshot when the plane
    // is opaque, else what AddOpaqueCover answers. A parent's fill can leave those pixels out.
    void CollectOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const;
    // Enters this object's subtree in tab order from its start or its end.
    virtual Qe_Bool FocusNextDown();
    virtual Qe_Bool FocusPreviousDown();

    // ---- Geometry ----
    void SetRelRect(const CGUIRect& kRect);
    void SetRelXPosREdge(const Qe_Value& vXPos);
    void SetRelYPosBEdge(const Qe_Value& vYPos);
    void SetRelXPosCenter(const Qe_Value& vXPos);
    void SetRelYPosCenter(const Qe_Value& vYPos);

    Qe_Value GetRelXPos() const { return m_vXPosRel; }
    Qe_Value GetRelYPos() const { return m_vYPosRel; }
    Qe_Value GetWidth() const { return m_vWidth; }
    Qe_Value GetHeight() const { return m_vHeight; }
    CGUIRect GetRelRect() const;
    Qe_Value GetRelXPosREdge() const { return m_vXPosRel + m_vWidth; }
    Qe_Value GetRelYPosBEdge() const { return m_vYPosRel + m_vHeight; }
    Qe_Value GetHalfWidth() const { return m_vWidth * 0.5f; }
    Qe_Value GetHalfHeight() const { return m_vHeight * 0.5f; }
    Qe_Value GetRelXPosCenter() const { return m_vXPosRel + GetHalfWidth(); }
    Qe_Value GetRelYPosCenter() const { return m_vYPosRel + GetHalfHeight(); }

    // Drawn absolute geometry.
    Qe_Value GetAbsXPos() const { return m_vXPosAbsParent + m_vXPosRelVisible; }
    Qe_Value GetAbsYPos() const { return m_vYPosAbsParent + m_vYPosRelVisible; }
    Qe_Value GetAbsXPosREdge() const { return GetAbsXPos() + m_vWidthVisible; }
    Qe_Value GetAbsYPosBEdge() const { return GetAbsYPos() + m_vHeightVisible; }
    Qe_Value GetAbsXPosCenter() const { return GetAbsXPos() + m_vWidthVisible * 0.5f; }
    Qe_Value GetAbsYPosCenter() const { return GetAbsYPos() + m_vHeightVisible * 0.5f; }
    // The drawn rectangle; empty when the drawn width or height is not positive.
    CGUIRect GetAbsRect() const;

    // Current absolute geometry: the current relative positions of the object and all its ancestors.
    Qe_Value GetCurrentAbsXPos() const;
    Qe_Value GetCurrentAbsYPos() const;
    CGUIRect GetCurrentAbsRect() const;
    Qe_Value GetCurrentAbsXPosREdge() const { return GetCurrentAbsXPos() + m_vWidth; }
    Qe_Value GetCurrentAbsYPosBEdge() const { return GetCurrentAbsYPos() + m_vHeight; }
    Qe_Value GetCurrentAbsXPosCenter() const { return GetCurrentAbsXPos() + GetHalfWidth(); }
    Qe_Value GetCurrentAbsYPosCenter() const { return GetCurrentAbsYPos() + GetHalfHeight(); }

    // Space between the object's right (bottom) edge and the parent's; 0 without parent.
    Qe_Value GetDistanceRight() const;
    Qe_Value GetDistanceBottom() const;
    // The object's current size at the origin.
    CGUIRect GetOriginRect() const;

    // ---- Tree and identity ----
    CGUICompositeObject* GetParent() { return m_pkParentObject; }
    const CGUICompositeObject* GetParent() const { return m_pkParentObject; }
    // Whether the (composite) object is an ancestor of this one.
    Qe_Bool IsDescendantOf(const CGUIObject* pkObject) const;
    // A composite searches its subtree; a plain object answers itself when the ID is its own (and it
    // is visible, when bOnlyVisible). NO_HANDLE finds nothing.
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible = false);
    const CGUIObject* GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible = false) const;
    void SetID(const ObjectHandle_t& eID) { m_eID = eID; }
    ObjectHandle_t GetID() const { return m_eID; }

    // Overridden four-way neighbours; 0 means "search geometrically".
    void SetNeighborRightID(const ObjectHandle_t& eID) { m_eNeighborRightID = eID; }
    void SetNeighborLeftID(const ObjectHandle_t& eID) { m_eNeighborLeftID = eID; }
    void SetNeighborTopID(const ObjectHandle_t& eID) { m_eNeighborTopID = eID; }
    void SetNeighborBottomID(const ObjectHandle_t& eID) { m_eNeighborBottomID = eID; }
    void SetNeighborIDs(const ObjectHandle_t& eRight, const ObjectHandle_t& eLeft, const ObjectHandle_t& eTop,
                        const ObjectHandle_t& eBottom);
    ObjectHandle_t GetNeighborRightID() const { return m_eNeighborRightID; }
    ObjectHandle_t GetNeighborLeftID() const { return m_eNeighborLeftID; }
    ObjectHandle_t GetNeighborTopID() const { return m_eNeighborTopID; }
    ObjectHandle_t GetNeighborBottomID() const { return m_eNeighborBottomID; }

    // ---- States ----
    void SetClickThrough(const Qe_Bool& bClickThrough) { m_bClickThrough = bClickThrough; }
    void SetStopFocus(const Qe_Bool& bStopFocus) { m_bStopFocus = bStopFocus; }
    Qe_Bool IsGrayedOut() const { return m_bIsGrayedOut; }
    Qe_Bool IsInvisible() const { return m_bIsInvisible; }
    Qe_Bool IsDisabled() const { return m_bIsDisabled; }
    Qe_Bool IsClickThrough() const { return m_bClickThrough; }
    Qe_Bool IsStopFocus() const { return m_bStopFocus; }
    // Not grayed out, invisible or disabled, no invisible ancestor, and inside the current modal
    // dialog when one is set.
    Qe_Bool IsClickable() const;
    Qe_Bool IsDragable() const { return IsClickable(); }
    Qe_Bool IsFocussable() const { return IsClickable() && m_bIsFocussable; }
    // The roles the event handler gives the object.
    Qe_Bool IsFocussed() const;
    Qe_Bool IsHighlighted() const;
    Qe_Bool IsPressed() const;
    Qe_Bool IsDragged() const;
    Qe_UByte GetAlpha() const { return m_ubAlpha; }
    // Stores the alpha and invalidates.
    void SetAlpha(const Qe_UByte& ubAlpha);

    // ---- Damage ----
    // Damages the drawn area (clipped by the ancestors) and marks the object, so that its new area
    // is damaged at the next redraw. An invisible object, one under an invisible ancestor or one
    // outside the tree of the root damages nothing.
    void InvalidateArea();
    // Clips the rectangle to every ancestor; true means there is nothing to invalidate.
    Qe_Bool CalculateInvalidatedRect(CGUIRect& rkRect) const;
    // Brings the drawn geometry up to date before a redraw and damages the new area of a marked
    // object.
    void UpdateInvalidation();

    // ---- Bitmap plane ----
    // Renders the object and its subtree into the plane as if the object were a root placed at the
    // offsets, visible and drawing itself; everything is as before afterwards.
    void RenderToBitmap(GUIBitmapPlaneID_t uiPlaneID, Qe_Value vXOffset, Qe_Value vYOffset);
    // Deletes the object's plane (none is ignored).
    void DeleteSnapshot();
    GUIBitmapPlaneID_t GetBitmapID() const { return m_uiBitmapID; }
    // The graphics wrapper's plane of the object (the dummy plane, with a message, when it has none).
    CGUIBitmapPlane& GetBitmapPlane() const;
    Qe_Bool IsDrawingSnapshot() const { return m_bDrawSnapshot; }

    // ---- Behaviour, layouter and data ----
    // Attaches the behaviour (null detaches); the previous one is detached, which deletes it unless
    // a composite behaviour holds it.
    void SetBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    CGUIBehaviourDecorator* GetBehaviour() const { return m_pkBehaviour; }
    // Takes the layouter (null drops it); the replaced layouter is deleted, and a layouter taken from
    // another object leaves that object without deleting it.
    void SetLayouter(CGUILayouter* pkLayouter);
    CGUILayouter* GetLayouter() const { return m_pkLayouter; }
    // The connector to the data pool, made on first use and kept until the object dies.
    CDataPoolConnector* GetDataPoolConnector();
    Qe_Bool DataPoolConnectorExists() const { return m_pkDataPoolConnector != nullptr; }
    void AddValueObserver(CGUIObserver* pkObserver);
    void RemoveValueObserver(CGUIObserver* pkObserver);
    void NotifyValueObservers(const CGUIValue& kValue, Qe_UInt uiX, Qe_UInt uiY);
    // Announces the object to the data pool, which binds the entries waiting for its ID.
    void NotifyOfCreation();

    // ---- Focus ----
    // Asks for the focus: false when the object is not focussable or the holder claims the focus.
    Qe_Bool RequestFocus();
    // Whether the object lies in the sector of the direction, seen from the focussed object.
    Qe_Bool IsInSector(const FourWayFocus_t& eDirection) const;

protected:
    void Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Changes the parent link: leaves the old parent, stores the new one and runs the layouter,
    // invalidating before and after.
    void SetParentInternal(CGUICompositeObject* pkParent);

    // Offers this object the focus within a tab step. Returns false when the step must end (the
    // walk came back to the first object offered); otherwise rbTaken tells whether it took it.
    Qe_Bool OfferFocus(const Qe_Char* pcCaller, Qe_Bool& rbTaken);
    // The innermost ancestor-or-self with a parent at which a tab step cycles or stops.
    const CGUIObject* FindFocusTerminatingObject() const;
    // Goes on with the walk in the parent, behind (or before) this object.
    Qe_Bool PassTabStepUp(Qe_Bool bForward);

    Qe_Value m_vXPosRel;
    Qe_Value m_vYPosRel;
    Qe_Value m_vWidth;
    Qe_Value m_vHeight;
    CGUICompositeObject* m_pkParentObject;
    CGUIBehaviourDecorator* m_pkBehaviour;
    CGUILayouter* m_pkLayouter;
    ObjectHandle_t m_eID;
    ObjectHandle_t m_eNeighborRightID;
    ObjectHandle_t m_eNeighborLeftID;
    ObjectHandle_t m_eNeighborBottomID;
    ObjectHandle_t m_eNeighborTopID;

    // State of the running tab step, shared by all objects.
    static const CGUIObject* ms_pkFocusTerminatingObj;
    static const CGUIObject* ms_pkFirstRequestedObj;

    Qe_Value m_vWidthVisible;
    Qe_Value m_vHeightVisible;
    Qe_Value m_vXPosRelVisible;
    Qe_Value m_vYPosRelVisible;
    Qe_Value m_vXPosAbsParent;
    Qe_Value m_vYPosAbsParent;
    Qe_Bool m_bStopFocus;
    Qe_Bool m_bClickThrough;
    Qe_Bool m_bIsFocussable;
    Qe_Bool m_bIsGrayedOut;
    Qe_Bool m_bIsInvisible;
    Qe_Bool m_bIsDisabled;
    Qe_Bool m_bMarkedForInvalidation;
    Qe_Bool m_bDrawSnapshot;
    GUIBitmapPlaneID_t m_uiBitmapID;
    Qe_UByte m_ubAlpha;
    CDataPoolConnector* m_pkDataPoolConnector;

private:
    friend class CGUI;
    friend class CGUICompositeObject;

    // The registered event handler, or null: without one nothing is focussed, pressed or highlighted.
    static CGUIEventHandler* ExistingEventHandler();
    // UpdateInvalidation of the whole subtree for a composite, of the object alone otherwise.
    void UpdateInvalidationOfSubtree();
    // The debug line of a tab step that offers this object the focus.
    void LogFocusOffer(const Qe_Char* pcCaller) const;
    // The tab-step bodies, shared by both directions.
    Qe_Bool TabStep(CGUIObject* pRefObj, Qe_Bool bForward);
    Qe_Bool TabStepDown(Qe_Bool bForward);
    // Offset of this object's drawn centre from the focussed object's: dx to the right, dy upwards,
    // both truncated toward zero.
    void GetCentreOffset(const CGUIObject& rkFocussed, Qe_Int& riDx, Qe_Int& riDy) const;
};

#endif // GUIOBJECT_H
