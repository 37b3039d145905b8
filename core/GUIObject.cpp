/*
 * The base of every node in the GUI tree: geometry relative to the parent, state flags, damage,
 * drawing, snapshots into bitmap planes, streaming and keyboard focus walks. The setters only
 * change the stored geometry. Drawing and damage use a separate "visible" copy that
 * UpdateInvalidation refreshes from the parent downwards, so a move damages the old area when it
 * is marked and the new area on the next update. Each object owns its layouter and its data-pool
 * connector. Its behaviour is detached in the destructor. A tab step shares the two static focus
 * pointers among all objects it visits, and TabStep resets them at the start of each step.
 */
#include "core/GUIObject.h"

#include "streaming/DataPoolConnector.h"
#include "streaming/DataPoolEntry.h"
#include "core/GUI.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIBehaviourDecorator.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIDataPool.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "dynamics/layouters/GUILayoutHelper.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"
#include "core/SafeGUIObjectPtr.h"

#include <cmath>
#include <typeinfo>

const Qe_Char* const CGUIObject::XMLTAG_CONTROLCLASSID = "ControlClassID";
const Qe_Char* const CGUIObject::XMLTAG_OVERRIDDENNEIGHBORS = "OverriddenNeighbors";
const Qe_Char* const CGUIObject::XMLTAG_XPOS = "XPos";
const Qe_Char* const CGUIObject::XMLTAG_YPOS = "YPos";
const Qe_Char* const CGUIObject::XMLTAG_WIDTH = "Width";
const Qe_Char* const CGUIObject::XMLTAG_HEIGHT = "Height";
const Qe_Char* const CGUIObject::XMLTAG_OBJECTID = "ObjectID";
const Qe_Char* const CGUIObject::XMLTAG_FOCUSSABLE = "Focussable";
const Qe_Char* const CGUIObject::XMLTAG_INVISIBLE = "Invisible";
const Qe_Char* const CGUIObject::XMLTAG_GRAYEDOUT = "GrayedOut";
const Qe_Char* const CGUIObject::XMLTAG_DISABLED = "Disabled";
const Qe_Char* const CGUIObject::XMLTAG_CLICKTHROUGH = "ClickThrough";
const Qe_Char* const CGUIObject::XMLTAG_ALPHA = "Alpha";

// These belong to the tab step in progress. The first object offered the focus detects a walk that
// has come full circle, and the terminating object marks where a stop-focus walk ends.
const CGUIObject* CGUIObject::ms_pkFocusTerminatingObj = nullptr;
const CGUIObject* CGUIObject::ms_pkFirstRequestedObj = nullptr;

namespace
{
// Class ID and versions of the object's stream sequence.
const Qe_Int ciObjectClassID = -22;
// ReadFromStream accepts streams from the minimum version up to this one. WriteToStream always
// writes this version's layout, which puts the alpha before the neighbours.
const Qe_UInt cuiObjectClassVersion = 6;
const Qe_UInt cuiObjectMinClassVersion = 1;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction, copying and destruction
// ---------------------------------------------------------------------------------------------------------

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                       const Qe_Value& vWidth, const Qe_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIBehaviour(), CGUIAnimatable()
{
    // The corner rectangle is built from the size, so x 10, y 20, width 100 and height 50 give
    // (10, 20, 110, 70), and Init derives width 100 and height 50 back from it.
    Init(pkParent, CGUIRect(vX, vY, vX + vWidth, vY + vHeight), eID);
    // The new object's area is damaged at once. The default constructor skips this because
    // streaming fills its geometry later, and ReadFromStream damages the area itself.
    InvalidateArea();
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIBehaviour(), CGUIAnimatable()
{
    Init(pkParent, kRect, eID);
    InvalidateArea();
}

CGUIObject::CGUIObject() : CGUIBehaviour(), CGUIAnimatable()
{
    Init(nullptr, CGUIRect(0.0f, 0.0f, 0.0f, 0.0f), NO_HANDLE);
}

// Every member is set first because operator= reads the parent link and overwrites the owned
// pointers. Starting with no parent makes the assignment add the copy to the source's parent.
CGUIObject::CGUIObject(const CGUIObject& kOther)
    : CGUIBehaviour(), CGUIAnimatable(), m_vXPosRel(0.0f), m_vYPosRel(0.0f), m_vWidth(0.0f), m_vHeight(0.0f),
      m_pkParentObject(nullptr), m_pkBehaviour(nullptr), m_pkLayouter(nullptr), m_eID(NO_HANDLE),
      m_eNeighborRightID(NO_HANDLE), m_eNeighborLeftID(NO_HANDLE), m_eNeighborBottomID(NO_HANDLE),
      m_eNeighborTopID(NO_HANDLE), m_vWidthVisible(0.0f), m_vHeightVisible(0.0f), m_vXPosRelVisible(0.0f),
      m_vYPosRelVisible(0.0f), m_vXPosAbsParent(0.0f), m_vYPosAbsParent(0.0f), m_bStopFocus(false),
      m_bClickThrough(false), m_bIsFocussable(true), m_bIsGrayedOut(false), m_bIsInvisible(false),
      m_bIsDisabled(false), m_bMarkedForInvalidation(false), m_bDrawSnapshot(false), m_uiBitmapID(0),
      m_ubAlpha(255), m_pkDataPoolConnector(nullptr)
{
    *this = kOther;
}

CGUIObject& CGUIObject::operator=(const CGUIObject& kOther)
{
    if (&kOther == this)
    {
        return *this;
    }
    // Behaviour, layouter and connector belong to their object: none of them is copied.
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_pkDataPoolConnector = nullptr;

    m_vXPosRel = kOther.m_vXPosRel;
    m_vYPosRel = kOther.m_vYPosRel;
    m_vWidth = kOther.m_vWidth;
    m_vHeight = kOther.m_vHeight;
    m_eID = kOther.m_eID;
    m_eNeighborRightID = kOther.m_eNeighborRightID;
    m_eNeighborLeftID = kOther.m_eNeighborLeftID;
    m_eNeighborBottomID = kOther.m_eNeighborBottomID;
    m_eNeighborTopID = kOther.m_eNeighborTopID;
    m_vWidthVisible = kOther.m_vWidthVisible;
    m_vHeightVisible = kOther.m_vHeightVisible;
    m_vXPosRelVisible = kOther.m_vXPosRelVisible;
    m_vYPosRelVisible = kOther.m_vYPosRelVisible;
    m_vXPosAbsParent = kOther.m_vXPosAbsParent;
    m_vYPosAbsParent = kOther.m_vYPosAbsParent;
    m_bStopFocus = kOther.m_bStopFocus;
    m_bClickThrough = kOther.m_bClickThrough;
    m_bIsFocussable = kOther.m_bIsFocussable;
    m_bIsGrayedOut = kOther.m_bIsGrayedOut;
    m_bIsInvisible = kOther.m_bIsInvisible;
    m_bIsDisabled = kOther.m_bIsDisabled;
    m_ubAlpha = kOther.m_ubAlpha;
    m_kXMLTag = kOther.m_kXMLTag;
    // The copy starts with no pending damage of its own. InvalidateArea at the end marks it again
    // if its area was damaged.
    m_bMarkedForInvalidation = false;
    // The plane belongs to the object that made it.
    m_bDrawSnapshot = false;
    m_uiBitmapID = 0;

    // The copy becomes the topmost sibling of the source.
    if (kOther.m_pkParentObject != m_pkParentObject)
    {
        if (m_pkParentObject != nullptr)
        {
            CGUICompositeObject* pkOldParent = m_pkParentObject;
            m_pkParentObject = nullptr;
            pkOldParent->RemoveObject(this);
        }
        if (kOther.m_pkParentObject != nullptr)
        {
            kOther.m_pkParentObject->AddObject(this);
        }
    }
    InvalidateArea();
    return *this;
}

// Every member gets its value before NotifyOfCreation and AddObject run, so the data pool and the
// parent only ever see a fully initialised object.
void CGUIObject::Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
{
    m_bMarkedForInvalidation = false;
    m_pkParentObject = nullptr;
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_bClickThrough = false;
    m_bIsFocussable = true;
    m_bStopFocus = false;
    m_bIsInvisible = false;
    m_bIsGrayedOut = false;
    m_bIsDisabled = false;
    m_vXPosRel = kRect.GetX1();
    m_vYPosRel = kRect.GetY1();
    m_vWidth = kRect.GetX2() - kRect.GetX1();
    m_vHeight = kRect.GetY2() - kRect.GetY1();
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRelVisible = m_vYPosRel;
    m_vWidthVisible = m_vWidth;
    m_vHeightVisible = m_vHeight;
    m_vXPosAbsParent = 0.0f;
    m_vYPosAbsParent = 0.0f;
    m_eID = eID;
    m_kXMLTag = "GUIObject";
    m_eNeighborRightID = NO_HANDLE;
    m_eNeighborLeftID = NO_HANDLE;
    m_eNeighborBottomID = NO_HANDLE;
    m_eNeighborTopID = NO_HANDLE;
    m_uiBitmapID = 0;
    m_bDrawSnapshot = false;
    m_ubAlpha = 255;
    m_pkDataPoolConnector = nullptr;

    // The data pool is told only when the object has an ID. Registration therefore happens before
    // the object joins a parent.
    NotifyOfCreation();
    if (pkParent != nullptr)
    {
        pkParent->AddObject(this);
    }
}

// OnDelete runs first, while the object is still whole. The services that may hold a pointer to
// the object are told next. Only after that are the tree link, the behaviour, the layouter, the
// planes and the connector released.
CGUIObject::~CGUIObject()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();

    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnDelete();
    }
    // Services that do not exist hold no reference to the object: none is made just to be told.
    if (rkRegistry.HasEventHandler())
    {
        rkRegistry.GetEventHandler().NotifyOfDestruction(this);
    }
    // The root is not told of its own destruction, and no root is created just to be told.
    if (CGUI::IsCreated() && &CGUI::GetInstance() != this)
    {
        CGUI::GetInstance().NotifyOfDestruction(this);
    }
    CSafeGUIObjectPtr::NotifyOfDestruction(this);
    if (rkRegistry.HasTimer())
    {
        CGUITimer& rkTimer = rkRegistry.GetTimer();
        // An object can have several animation callbacks, so the loop removes them until the timer
        // reports none.
        while (rkTimer.IsAnimating(this))
        {
            rkTimer.RemoveAnimationCallback(this);
        }
    }
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
    if (m_pkParentObject != nullptr)
    {
        m_pkParentObject->RemoveObject(this);
    }
    InvalidateArea();
    if (m_pkBehaviour != nullptr)
    {
        // Deletes the behaviour unless a composite behaviour holds it.
        CGUIBehaviourDecorator* pkBehaviour = m_pkBehaviour;
        pkBehaviour->SetObject(nullptr);
        m_pkBehaviour = nullptr;
    }
    if (m_pkLayouter != nullptr)
    {
        // The pointer is cleared before delete, so the layouter's destructor finds that the object
        // no longer holds it and does not call SetLayouter back.
        CGUILayouter* pkLayouter = m_pkLayouter;
        m_pkLayouter = nullptr;
        delete pkLayouter;
    }
    if (rkRegistry.HasGfxWrap())
    {
        // This releases every plane of this object, including a snapshot plane made by
        // CreateBitmapPlane.
        rkRegistry.GetGfxWrap().DeleteBitmapPlanes(this);
    }
    if (m_pkDataPoolConnector != nullptr)
    {
        CDataPoolConnector* pkConnector = m_pkDataPoolConnector;
        m_pkDataPoolConnector = nullptr;
        delete pkConnector;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------------------

void CGUIObject::SetRelXPos(const Qe_Value& vXPos)
{
    // The setter ignores the current value and any NaN or infinite value. A change only tells the
    // layouter to take the new geometry as its reference. It issues no damage, and the visible
    // copy keeps the old value until UpdateInvalidation.
    if (vXPos == m_vXPosRel || !std::isfinite(vXPos))
    {
        return;
    }
    m_vXPosRel = vXPos;
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_RELXPOS);
    }
}

void CGUIObject::SetRelYPos(const Qe_Value& vYPos)
{
    if (vYPos == m_vYPosRel || !std::isfinite(vYPos))
    {
        return;
    }
    m_vYPosRel = vYPos;
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_RELYPOS);
    }
}

void CGUIObject::SetWidth(const Qe_Value& vWidth)
{
    if (vWidth == m_vWidth || !std::isfinite(vWidth))
    {
        return;
    }
    m_vWidth = vWidth;
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_WIDTH);
    }
}

void CGUIObject::SetHeight(const Qe_Value& vHeight)
{
    if (vHeight == m_vHeight || !std::isfinite(vHeight))
    {
        return;
    }
    m_vHeight = vHeight;
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_HEIGHT);
    }
}

// The four setters run in order, so the layouter hears one InitLayouter for each value that
// changed. For example, (10, 10, 50, 30) sets x 10, y 10, width 40 and height 20.
void CGUIObject::SetRelRect(const CGUIRect& kRect)
{
    SetRelXPos(kRect.GetX1());
    SetRelYPos(kRect.GetY1());
    SetWidth(kRect.GetX2() - kRect.GetX1());
    SetHeight(kRect.GetY2() - kRect.GetY1());
}

// The right edge at 200 with width 50 places x at 150.
void CGUIObject::SetRelXPosREdge(const Qe_Value& vXPos)
{
    SetRelXPos(vXPos - m_vWidth);
}

void CGUIObject::SetRelYPosBEdge(const Qe_Value& vYPos)
{
    SetRelYPos(vYPos - m_vHeight);
}

// A centre at 100 with width 50 places x at 75.
void CGUIObject::SetRelXPosCenter(const Qe_Value& vXPos)
{
    SetRelXPos(vXPos - m_vWidth * 0.5f);
}

void CGUIObject::SetRelYPosCenter(const Qe_Value& vYPos)
{
    SetRelYPos(vYPos - m_vHeight * 0.5f);
}

CGUIRect CGUIObject::GetRelRect() const
{
    return CGUIRect(m_vXPosRel, m_vYPosRel, m_vXPosRel + m_vWidth, m_vYPosRel + m_vHeight);
}

// This uses the visible size, while GetRelRect uses the set size. The two differ between a setter
// call and the next UpdateInvalidation.
CGUIRect CGUIObject::GetAbsRect() const
{
    const Qe_Value vX = GetAbsXPos();
    const Qe_Value vY = GetAbsYPos();
    return CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible);
}

Qe_Value CGUIObject::GetCurrentAbsXPos() const
{
    return CGUILayoutHelper::GetCurrentAbsXPos(this);
}

Qe_Value CGUIObject::GetCurrentAbsYPos() const
{
    return CGUILayoutHelper::GetCurrentAbsYPos(this);
}

CGUIRect CGUIObject::GetCurrentAbsRect() const
{
    return CGUILayoutHelper::GetCurrentAbsRect(this);
}

// A parent width of 300, x 100 and width 50 give a distance of 150. Without a parent the result is
// 0.
Qe_Value CGUIObject::GetDistanceRight() const
{
    if (m_pkParentObject == nullptr)
    {
        return 0.0f;
    }
    return m_pkParentObject->GetWidth() - (m_vXPosRel + m_vWidth);
}

Qe_Value CGUIObject::GetDistanceBottom() const
{
    if (m_pkParentObject == nullptr)
    {
        return 0.0f;
    }
    return m_pkParentObject->GetHeight() - (m_vYPosRel + m_vHeight);
}

CGUIRect CGUIObject::GetOriginRect() const
{
    return CGUIRect(0.0f, 0.0f, m_vWidth, m_vHeight);
}

// ---------------------------------------------------------------------------------------------------------
// Tree and identity
// ---------------------------------------------------------------------------------------------------------

void CGUIObject::SetParent(CGUICompositeObject* pkParent)
{
    // The call ignores the current parent. It also refuses a new parent whose own parent is this
    // object.
    if (pkParent == m_pkParentObject || (pkParent != nullptr && pkParent->GetParent() == this))
    {
        return;
    }
    if (pkParent != nullptr)
    {
        // Attaching goes through the new parent's AddObject, while detaching goes straight to
        // SetParentInternal.
        pkParent->AddObject(this);
    }
    else
    {
        SetParentInternal(nullptr);
    }
}

void CGUIObject::SetParentInternal(CGUICompositeObject* pkParent)
{
    // The area is damaged at the old place before the link changes and at the new place after it.
    // The layouter recomputes in between because the new parent's size may differ.
    InvalidateArea();
    if (m_pkParentObject != nullptr)
    {
        // The link is cleared first, so the old parent's RemoveObject does not call back.
        CGUICompositeObject* pkOldParent = m_pkParentObject;
        m_pkParentObject = nullptr;
        pkOldParent->RemoveObject(this);
    }
    m_pkParentObject = pkParent;
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    InvalidateArea();
}

Qe_Bool CGUIObject::IsDescendantOf(const CGUIObject* pkObject) const
{
    // Only a composite can be an ancestor. An object never counts as a descendant of itself, since
    // the walk starts at its parent.
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
    {
        return false;
    }
    for (const CGUICompositeObject* pkWalk = m_pkParentObject; pkWalk != nullptr;
         pkWalk = pkWalk->GetParent())
    {
        if (pkWalk == pkObject)
        {
            return true;
        }
    }
    return false;
}

CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible)
{
    // The non-const form runs the const search and only strips const from the result.
    return const_cast<CGUIObject*>(static_cast<const CGUIObject*>(this)->GetObjectByID(eID, bOnlyVisible));
}

const CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& eID, Qe_Bool bOnlyVisible) const
{
    if (IsCompositeObject())
    {
        // A composite answers from its own search. For a plain object, NO_HANDLE never matches,
        // and with bOnlyVisible an invisible object is not found.
        return static_cast<const CGUICompositeObject*>(this)->GetObjectByID(eID, bOnlyVisible);
    }
    if (eID != NO_HANDLE && eID == m_eID && (!bOnlyVisible || !m_bIsInvisible))
    {
        return this;
    }
    return nullptr;
}

void CGUIObject::SetNeighborIDs(const ObjectHandle_t& eRight, const ObjectHandle_t& eLeft,
                                const ObjectHandle_t& eTop, const ObjectHandle_t& eBottom)
{
    m_eNeighborRightID = eRight;
    m_eNeighborLeftID = eLeft;
    m_eNeighborTopID = eTop;
    m_eNeighborBottomID = eBottom;
}

Qe_Bool CGUIObject::IsCompositeObject() const
{
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------------------------------------

CGUIEventHandler* CGUIObject::ExistingEventHandler()
{
    // This returns null instead of creating the event handler, so state changes made while no
    // handler exists do not create one.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasEventHandler() ? &rkRegistry.GetEventHandler() : nullptr;
}

void CGUIObject::SetInvisible(const Qe_Bool& bInvisible)
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    // The focus is dropped before the equality test, and only when the object turns from shown to
    // hidden. It is dropped when the focussed object is this object or lies inside it.
    if (bInvisible && !m_bIsInvisible && pkEventHandler != nullptr)
    {
        const CGUIObject* pkFocussed = pkEventHandler->GetFocussedObject();
        if (pkFocussed != nullptr && (pkFocussed == this || pkFocussed->IsDescendantOf(this)))
        {
            pkEventHandler->FocusLost();
        }
    }
    if (bInvisible == m_bIsInvisible)
    {
        return;
    }
    // The first call damages the area while the object is still shown, the second once it is.
    InvalidateArea();
    m_bIsInvisible = bInvisible;
    InvalidateArea();
    if (m_pkBehaviour != nullptr)
    {
        if (bInvisible)
        {
            m_pkBehaviour->OnHide();
        }
        else
        {
            m_pkBehaviour->OnShow();
        }
    }
}

void CGUIObject::SetGrayedOut(const Qe_Bool& bGrayedOut)
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    // IsFocussed is true only when a handler exists, so the pointer used here is not null.
    if (bGrayedOut && !m_bIsGrayedOut && IsFocussed())
    {
        pkEventHandler->FocusLost();
    }
    if (bGrayedOut == m_bIsGrayedOut)
    {
        return;
    }
    // The highlight is cleared only on the change to grayed out, before the flag changes.
    if (bGrayedOut && IsHighlighted())
    {
        pkEventHandler->SetHighlightedObject(nullptr);
    }
    m_bIsGrayedOut = bGrayedOut;
    InvalidateArea();
}

void CGUIObject::SetDisabled(const Qe_Bool& bDisabled)
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    if (bDisabled && !m_bIsDisabled && IsFocussed())
    {
        pkEventHandler->FocusLost();
    }
    // This test does not depend on the old flag. The area is damaged only when a highlight is
    // dropped; otherwise disabling changes no pixels here.
    if (bDisabled && IsHighlighted())
    {
        pkEventHandler->SetHighlightedObject(nullptr);
        InvalidateArea();
    }
    m_bIsDisabled = bDisabled;
}

void CGUIObject::SetFocussable(const Qe_Bool& bFocussable)
{
    // The focus is dropped only when the object is focussed and still focussable. IsFocussed
    // guarantees that the handler exists.
    if (!bFocussable && IsFocussed() && IsFocussable())
    {
        ExistingEventHandler()->FocusLost();
    }
    m_bIsFocussable = bFocussable;
}

Qe_Bool CGUIObject::IsHighlightable() const
{
    return !m_bIsGrayedOut && !m_bIsInvisible && !m_bIsDisabled;
}

Qe_Bool CGUIObject::IsClickable() const
{
    if (m_bIsGrayedOut || m_bIsInvisible || m_bIsDisabled)
    {
        return false;
    }
    // Among the ancestors only invisibility counts. An ancestor that is grayed out or disabled
    // does not block the click.
    for (const CGUICompositeObject* pkWalk = m_pkParentObject; pkWalk != nullptr;
         pkWalk = pkWalk->GetParent())
    {
        if (pkWalk->IsInvisible())
        {
            return false;
        }
    }
    // Without an event handler there is no modal dialog either.
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    return pkEventHandler == nullptr || pkEventHandler->IsWithinModalDialogIfAny(this);
}

Qe_Bool CGUIObject::IsFocussed() const
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    return pkEventHandler != nullptr && pkEventHandler->GetFocussedObject() == this;
}

Qe_Bool CGUIObject::IsHighlighted() const
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    return pkEventHandler != nullptr && pkEventHandler->GetHighlightedObject() == this;
}

Qe_Bool CGUIObject::IsPressed() const
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    return pkEventHandler != nullptr && pkEventHandler->GetPressedObject() == this;
}

Qe_Bool CGUIObject::IsDragged() const
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    return pkEventHandler != nullptr && pkEventHandler->GetDraggedObject() == this;
}

void CGUIObject::SetAlpha(const Qe_UByte& ubAlpha)
{
    m_ubAlpha = ubAlpha;
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------------------
// Damage and drawing
// ---------------------------------------------------------------------------------------------------------

void CGUIObject::InvalidateArea()
{
    // An invisible object damages nothing. Otherwise the rectangle is clipped, and when it
    // survives the object is marked, so that UpdateInvalidation damages it once more at the new
    // visible geometry.
    if (m_bIsInvisible)
    {
        return;
    }
    CGUIRect kRect = GetAbsRect();
    if (!CalculateInvalidatedRect(kRect))
    {
        m_bMarkedForInvalidation = true;
        CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(kRect);
    }
}

// The method returns true when nothing is to be damaged. Each ancestor clips the rectangle: an
// object at absolute (90, 10, 130, 30) inside a parent at (0, 0, 100, 100) becomes (90, 10, 100,
// 30). An invisible ancestor stops the walk. Before a root exists, every object that is not hidden
// by an ancestor damages its area.
Qe_Bool CGUIObject::CalculateInvalidatedRect(CGUIRect& rkRect) const
{
    const Qe_Bool bRootExists = CGUI::IsCreated();
    if (bRootExists && &CGUI::GetInstance() == this)
    {
        // The root is always invalidated, unclipped.
        return false;
    }
    const CGUIObject* pkTop = this;
    for (const CGUICompositeObject* pkWalk = m_pkParentObject; pkWalk != nullptr;
         pkWalk = pkWalk->GetParent())
    {
        rkRect.InterSect(pkWalk->GetAbsRect());
        if (pkWalk->IsInvisible())
        {
            return true;
        }
        pkTop = pkWalk;
    }
    // Outside the tree of the root nothing is shown, so nothing is damaged.
    return bRootExists && pkTop != &CGUI::GetInstance();
}

void CGUIObject::UpdateInvalidation()
{
    // The parent's values must already be current, so the update has to run from the root
    // downwards. A parent whose own origin is (0, 0) and whose visible relative position is (20,
    // 30) gives its children the origin (20, 30).
    if (m_pkParentObject != nullptr)
    {
        m_vXPosAbsParent = m_pkParentObject->m_vXPosAbsParent + m_pkParentObject->m_vXPosRelVisible;
        m_vYPosAbsParent = m_pkParentObject->m_vYPosAbsParent + m_pkParentObject->m_vYPosRelVisible;
    }
    else
    {
        m_vXPosAbsParent = 0.0f;
        m_vYPosAbsParent = 0.0f;
    }
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRelVisible = m_vYPosRel;
    m_vWidthVisible = m_vWidth;
    m_vHeightVisible = m_vHeight;
    // This is the second half of a move's damage. The first call damaged the old visible area, and
    // this call damages the new one and then clears the mark.
    if (m_bMarkedForInvalidation)
    {
        InvalidateArea();
        m_bMarkedForInvalidation = false;
    }
}

void CGUIObject::HandleDraw(const CGUIRect& kClipRect)
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kDrawRect = GetAbsRect();
    kDrawRect.InterSect(kClipRect);
    // Nothing is drawn when the clipped area is empty or lies outside the area the frame redraws.
    if (!kDrawRect.IsComprehensive() || !kDrawRect.Overlaps(rkGfxWrap.GetInvalidatedRect()))
    {
        return;
    }
    rkGfxWrap.SetCliprect(kDrawRect);
    // The wrapper's alpha is saved and restored after drawing, so this object's alpha does not
    // carry over to the objects drawn after it.
    const Qe_UByte ubSavedAlpha = rkGfxWrap.GetGlobalAlpha();
    rkGfxWrap.UpdateGlobalAlpha(m_ubAlpha);
    {
        // Fills of a plain object leave out nothing (only a composite knows what is drawn over it).
        const CGfxWrap::CoverScope kNoCover(rkGfxWrap, nullptr);
        if (m_bDrawSnapshot)
        {
            DoDrawSnapshot();
        }
        else
        {
            DoDraw();
        }
    }
    rkGfxWrap.SetGlobalAlpha(ubSavedAlpha);
}

// The base draws nothing and reports false.
Qe_Bool CGUIObject::DoDraw()
{
    return false;
}

// Only a shown object with full alpha can hide what lies under it. A plain object adds cover
// through AddOpaqueCover, which adds nothing in the base. A snapshot object adds the opaque part
// of its plane, limited to its clipped draw area.
void CGUIObject::CollectOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const
{
    if (m_bIsInvisible || m_ubAlpha != 255)
    {
        return;
    }
    CGUIRect kDrawRect = GetAbsRect();
    kDrawRect.InterSect(kClip);
    if (!kDrawRect.IsComprehensive() || !kDrawRect.IsNormalised())
    {
        return;
    }
    if (!m_bDrawSnapshot)
    {
        AddOpaqueCover(rakCover, kDrawRect);
        return;
    }
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kPlaneRect;
    if (m_uiBitmapID != 0 && rkGfxWrap.GetBitmapPlane(m_uiBitmapID).GetOpaqueDrawRect(kPlaneRect))
    {
        CGfxWrap::AddCoverRect(rakCover, kPlaneRect, kDrawRect, 0);
    }
}

void CGUIObject::AddOpaqueCover(std::vector<CGUIRect>&, const CGUIRect&) const {}

// ---------------------------------------------------------------------------------------------------------
// Snapshots and bitmap planes
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIObject::CreateBitmapPlane()
{
    // Each object has at most one plane, so a second call returns false and keeps the existing
    // one. The plane takes the set width and height, not the visible ones.
    if (m_uiBitmapID != 0)
    {
        return false;
    }
    m_uiBitmapID =
        CGUIComponentManager::GetInstance().GetGfxWrap().CreateBitmapPlane(*this, m_vWidth, m_vHeight);
    return true;
}

// The colour is read as alpha, red, green and blue from the high byte down. For example,
// 0x80FF0000 clears to red 255, green 0, blue 0 and alpha 128.
void CGUIObject::CreateSnapshot(const Qe_UInt& uiBackgroundColor)
{
    CreateBitmapPlane();
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const GUIBitmapPlaneID_t uiPreviousTarget = rkGfxWrap.GetUsedBitmapPlaneID();
    rkGfxWrap.DrawToBitmap(m_uiBitmapID);
    rkGfxWrap.GetBitmapPlane(m_uiBitmapID)
        .Clear(static_cast<Qe_UByte>((uiBackgroundColor >> 16) & 0xFF),
               static_cast<Qe_UByte>((uiBackgroundColor >> 8) & 0xFF),
               static_cast<Qe_UByte>(uiBackgroundColor & 0xFF),
               static_cast<Qe_UByte>((uiBackgroundColor >> 24) & 0xFF));
    RenderToBitmap(m_uiBitmapID, 0, 0);
    // The earlier drawing target is restored, so the caller keeps drawing where it was.
    rkGfxWrap.DrawToBitmap(uiPreviousTarget);
}

void CGUIObject::UpdateInvalidationOfSubtree()
{
    if (IsCompositeObject())
    {
        static_cast<CGUICompositeObject*>(this)->UpdateInvalidation();
    }
    else
    {
        UpdateInvalidation();
    }
}

// For the render the object is shown, draws its real content instead of its own plane, and stands
// detached at the offsets. The mark is saved and cleared, so the updates of the detour damage
// nothing on screen because of it. Everything is put back in reverse order, and the visibility
// comes last.
void CGUIObject::RenderToBitmap(GUIBitmapPlaneID_t uiPlaneID, Qe_Value vXOffset, Qe_Value vYOffset)
{
    const Qe_Bool bWasInvisible = m_bIsInvisible;
    SetInvisible(false);
    const Qe_Bool bDrewSnapshot = m_bDrawSnapshot;
    m_bDrawSnapshot = false;

    // Drawn as if it were a root placed at the offsets: the parent does not learn of the detour.
    CGUICompositeObject* pkParent = m_pkParentObject;
    const Qe_Value vXPos = m_vXPosRel;
    const Qe_Value vYPos = m_vYPosRel;
    m_pkParentObject = nullptr;
    m_vXPosRel = vXOffset;
    m_vYPosRel = vYOffset;
    const Qe_Bool bMarked = m_bMarkedForInvalidation;
    m_bMarkedForInvalidation = false;
    UpdateInvalidationOfSubtree();

    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const GUIBitmapPlaneID_t uiPreviousTarget = rkGfxWrap.GetUsedBitmapPlaneID();
    rkGfxWrap.DrawToBitmap(uiPlaneID);
    CGUIBitmapPlane& rkPlane = rkGfxWrap.GetBitmapPlane(uiPlaneID);
    // The plane's size is the clip, so anything outside the plane is not drawn.
    HandleDraw(CGUIRect(0, 0, rkPlane.GetWidth(), rkPlane.GetHeight()));

    m_bDrawSnapshot = bDrewSnapshot;
    rkGfxWrap.DrawToBitmap(uiPreviousTarget);
    m_pkParentObject = pkParent;
    m_vXPosRel = vXPos;
    m_vYPosRel = vYPos;
    UpdateInvalidationOfSubtree();
    m_bMarkedForInvalidation = bMarked;
    SetInvisible(bWasInvisible);
}

void CGUIObject::EnableSnapshotDrawing()
{
    // An existing plane is kept and shown. A new plane starts empty until CreateSnapshot or
    // RenderToBitmap fills it.
    m_bDrawSnapshot = true;
    CreateBitmapPlane();
}

void CGUIObject::DisableSnapshotDrawing(const Qe_Bool& bDelete)
{
    // The plane survives unless bDelete is set, so snapshot drawing can be turned on again without
    // rendering again.
    m_bDrawSnapshot = false;
    if (bDelete && m_uiBitmapID != 0)
    {
        DeleteSnapshot();
    }
}

void CGUIObject::DeleteSnapshot()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().DeleteBitmapPlane(m_uiBitmapID);
    m_uiBitmapID = 0;
}

Qe_Bool CGUIObject::DoDrawSnapshot()
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The plane is drawn with a white foreground whose alpha comes from ApplyGlobalAlpha(255).
    rkGfxWrap.SetForegroundColorImpl(255, 255, 255, rkGfxWrap.ApplyGlobalAlpha(255));
    rkGfxWrap.GetBitmapPlane(m_uiBitmapID).DoDraw();
    return true;
}

CGUIBitmapPlane& CGUIObject::GetBitmapPlane() const
{
    return CGUIComponentManager::GetInstance().GetGfxWrap().GetBitmapPlane(m_uiBitmapID);
}

CGUIObject* CGUIObject::FindObject(const Qe_Value& vX, const Qe_Value& vY)
{
    // Click-through and invisible objects are never hit. The test uses the visible absolute
    // rectangle.
    if (m_bIsInvisible || m_bClickThrough)
    {
        return nullptr;
    }
    return GetAbsRect().IsInside(vX, vY) ? this : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Behaviour, layouter and data
// ---------------------------------------------------------------------------------------------------------

void CGUIObject::SetBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    // The new pointer is stored before SetObject, so the decorator finds the object already
    // holding it. The old decorator is detached only while it still names this object.
    if (pkBehaviour == m_pkBehaviour)
    {
        return;
    }
    CGUIBehaviourDecorator* pkOld = m_pkBehaviour;
    m_pkBehaviour = pkBehaviour;
    if (pkOld != nullptr && pkOld->GetAssociatedObject() == this)
    {
        // Deletes the old decorator unless a composite behaviour holds it.
        pkOld->SetObject(nullptr);
    }
    if (pkBehaviour != nullptr)
    {
        pkBehaviour->SetObject(this);
    }
}

// The pointer is stored first, so the layouter's SetAssociatedObject sees itself held and does not
// call back. Once it names this object, the earlier object's SetLayouter(nullptr) no longer finds
// itself associated and does not delete it. The old layouter is deleted only while it still names
// this object; one that moved elsewhere survives.
void CGUIObject::SetLayouter(CGUILayouter* pkLayouter)
{
    if (pkLayouter == m_pkLayouter)
    {
        return;
    }
    CGUILayouter* pkOld = m_pkLayouter;
    m_pkLayouter = pkLayouter;
    if (pkLayouter != nullptr)
    {
        CGUIObject* pkEarlier = pkLayouter->GetAssociatedObject();
        pkLayouter->SetAssociatedObject(this);
        if (pkEarlier != nullptr && pkEarlier != this)
        {
            // The layouter moved here: the earlier object gives it up without deleting it.
            pkEarlier->SetLayouter(nullptr);
        }
    }
    if (pkOld != nullptr && pkOld->GetAssociatedObject() == this)
    {
        delete pkOld;
    }
}

void CGUIObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->DoLayout(eMovedEdges);
    }
}

// The connector is made on first use and owned by the object, which deletes it in the destructor.
// Removing and notifying observers never create it.
CDataPoolConnector* CGUIObject::GetDataPoolConnector()
{
    if (m_pkDataPoolConnector == nullptr)
    {
        m_pkDataPoolConnector = new CDataPoolConnector();
        m_pkDataPoolConnector->SetParentObject(this);
    }
    return m_pkDataPoolConnector;
}

void CGUIObject::AddValueObserver(CGUIObserver* pkObserver)
{
    GetDataPoolConnector()->AddObserver(pkObserver);
}

void CGUIObject::RemoveValueObserver(CGUIObserver* pkObserver)
{
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->RemoveObserver(pkObserver);
    }
}

void CGUIObject::NotifyValueObservers(const CGUIValue& kValue, Qe_UInt uiX, Qe_UInt uiY)
{
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, uiX, uiY);
    }
}

// The base stores nothing. It passes the value to the observers as element (0, 0) and reports
// false.
Qe_Bool CGUIObject::SetValue(const CGUIValue& kValue)
{
    NotifyValueObservers(kValue, 0, 0);
    return false;
}

Qe_Bool CGUIObject::SetValue(CDataPoolEntry& rkEntry)
{
    // Only element (0, 0) of the entry is used.
    return SetValue(rkEntry.Get(0, 0));
}

void CGUIObject::NotifyOfCreation()
{
    if (m_eID != NO_HANDLE)
    {
        CGUIDataPool::NotifyOfCreation(this);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

void CGUIObject::WriteToStream(Qe_Bool bWriteClassID)
{
    // The order written here must match what ReadFromStream reads for the current version:
    // geometry, ID, flags, alpha, neighbours, behaviour and layouter.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciObjectClassID, cuiObjectClassVersion);
    rkWriter.WriteCommentTag("GUIObject");
    rkWriter.WriteFloat(m_vXPosRel, XMLTAG_XPOS);
    rkWriter.WriteFloat(m_vYPosRel, XMLTAG_YPOS);
    rkWriter.WriteFloat(m_vWidth, XMLTAG_WIDTH);
    rkWriter.WriteFloat(m_vHeight, XMLTAG_HEIGHT);
    rkWriter.WriteObjectID(m_eID, XMLTAG_OBJECTID);
    rkWriter.WriteBool(m_bIsFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bIsInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bIsGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bIsDisabled, XMLTAG_DISABLED);
    rkWriter.WriteBool(m_bClickThrough, XMLTAG_CLICKTHROUGH);
    rkWriter.WriteUByte(m_ubAlpha, XMLTAG_ALPHA);
    // The four neighbour IDs are written only when at least one is set. Otherwise only the false
    // flag is written.
    if (m_eNeighborRightID != NO_HANDLE || m_eNeighborLeftID != NO_HANDLE || m_eNeighborTopID != NO_HANDLE ||
        m_eNeighborBottomID != NO_HANDLE)
    {
        rkWriter.WriteBool(true, XMLTAG_OVERRIDDENNEIGHBORS);
        rkWriter.WriteObjectID(m_eNeighborRightID, "NeighborRight");
        rkWriter.WriteObjectID(m_eNeighborLeftID, "NeighborLeft");
        rkWriter.WriteObjectID(m_eNeighborTopID, "NeighborTop");
        rkWriter.WriteObjectID(m_eNeighborBottomID, "NeighborBottom");
    }
    else
    {
        rkWriter.WriteBool(false, XMLTAG_OVERRIDDENNEIGHBORS);
    }
    rkWriter.WriteBehaviourToFile(m_pkBehaviour);
    rkWriter.WriteLayouterToFile(m_pkLayouter);
    rkWriter.WriteCommentTag("/GUIObject");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIObject::ReadFromStream()
{
    // What the object had is dropped first: the behaviour detached (and so deleted), the layouter
    // deleted.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->SetObject(nullptr);
    }
    if (m_pkLayouter != nullptr)
    {
        CGUILayouter* pkLayouter = m_pkLayouter;
        m_pkLayouter = nullptr;
        delete pkLayouter;
    }

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Each later field is gated on the version that the stream header reports.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiObjectClassVersion, cuiObjectMinClassVersion);
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("GUIObject");
    }
    // Each visible value is set equal to the value read, so the first drawing uses the streamed
    // geometry even before UpdateInvalidation runs.
    m_vXPosRel = rkReader.ReadGeometry(XMLTAG_XPOS);
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRel = rkReader.ReadGeometry(XMLTAG_YPOS);
    m_vYPosRelVisible = m_vYPosRel;
    m_vWidth = rkReader.ReadGeometry(XMLTAG_WIDTH);
    m_vWidthVisible = m_vWidth;
    m_vHeight = rkReader.ReadGeometry(XMLTAG_HEIGHT);
    m_vHeightVisible = m_vHeight;
    m_eID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    m_bIsFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    m_bIsInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    m_bIsGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bIsDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    if (uiVersion >= 3)
    {
        m_bClickThrough = rkReader.ReadBool(XMLTAG_CLICKTHROUGH);
    }

    const auto ReadNeighbors = [this, &rkReader]()
    {
        if (rkReader.ReadBool(XMLTAG_OVERRIDDENNEIGHBORS))
        {
            m_eNeighborRightID = rkReader.ReadObjectID("NeighborRight");
            m_eNeighborLeftID = rkReader.ReadObjectID("NeighborLeft");
            m_eNeighborTopID = rkReader.ReadObjectID("NeighborTop");
            m_eNeighborBottomID = rkReader.ReadObjectID("NeighborBottom");
        }
    };
    // Up to version 5 the neighbours come before the alpha, and from version 6 after it. Version 1
    // streams carry no alpha, so the alpha stays as it was. Versions 2 to 4 keep the low byte of
    // an int, so 511 gives 255.
    if (uiVersion <= 5)
    {
        ReadNeighbors();
        if (uiVersion >= 2 && uiVersion <= 4)
        {
            m_ubAlpha = static_cast<Qe_UByte>(rkReader.ReadInt(XMLTAG_ALPHA) & 0xFF);
        }
        else if (uiVersion == 5)
        {
            m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        }
    }
    else
    {
        m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        ReadNeighbors();
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    CGUIBehaviourDecorator* pkBehaviour = rkFactoryManager.LoadBehaviourFromStream();
    if (pkBehaviour != nullptr)
    {
        pkBehaviour->SetObject(this);
    }
    CGUILayouter* pkLayouter = rkFactoryManager.LoadLayouterFromStream();
    if (pkLayouter != nullptr)
    {
        // The pointer is stored before SetAssociatedObject, so the layouter finds itself held and
        // does not call SetLayouter back. DoLayout then fits the streamed geometry to the layout.
        m_pkLayouter = pkLayouter;
        pkLayouter->SetAssociatedObject(this);
        pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("/GUIObject");
    }
    // OnCreate runs only after the whole object, including the layouter, has been read.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnCreate();
    }
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIObject::RequestFocus()
{
    // A non-focussable object refuses the focus, and the current holder stays focussed with true.
    // The holder can keep the focus when its ClaimFocus answers true.
    if (!IsFocussable())
    {
        return false;
    }
    CGUIEventHandler& rkEventHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIObject* pkFocussed = rkEventHandler.GetFocussedObject();
    if (pkFocussed == this)
    {
        return true;
    }
    if (pkFocussed != nullptr && pkFocussed->ClaimFocus())
    {
        return false;
    }
    rkEventHandler.SetFocussedObject(this);
    return true;
}

Qe_Bool CGUIObject::ClaimFocus()
{
    // A plain object claims nothing of its own; the answer is its parent's, and an object without
    // a parent gives false.
    return m_pkParentObject != nullptr && m_pkParentObject->ClaimFocus();
}

Qe_Bool CGUIObject::FocusAny()
{
    return RequestFocus();
}

const CGUIObject* CGUIObject::FindFocusTerminatingObject() const
{
    // The walk starts at this object and stops before the topmost ancestor, so an object without a
    // parent is never returned. The first object with the stop flag, or the first composite that
    // can be focussed in a cycle, ends the walk.
    for (const CGUIObject* pkWalk = this; pkWalk != nullptr && pkWalk->m_pkParentObject != nullptr;
         pkWalk = pkWalk->m_pkParentObject)
    {
        if (pkWalk->m_bStopFocus || (pkWalk->IsCompositeObject() &&
                                     static_cast<const CGUICompositeObject*>(pkWalk)->CanBeCyclicFocussed()))
        {
            return pkWalk;
        }
    }
    return nullptr;
}

void CGUIObject::LogFocusOffer(const Qe_Char* pcCaller) const
{
    // Composites are named by address, plain objects by ID.
    const Qe_String kName = IsCompositeObject() ? Qe_String(static_cast<const void*>(this))
                                                : Qe_String(static_cast<Qe_Int>(m_eID));
    // The message goes to the debug trace with the object's name and its runtime class name.
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ",
                                                       Qe_String(pcCaller) +
                                                           ": Calling RequestFocus() on object #" + kName +
                                                           " (" + typeid(*this).name() + ").\n",
                                                       "", "");
}

Qe_Bool CGUIObject::OfferFocus(const Qe_Char* pcCaller, Qe_Bool& rbTaken)
{
    // The return value says whether the walk goes on, while rbTaken says whether this object took
    // the focus. The first object offered the focus is remembered for the rest of the step.
    rbTaken = false;
    // The walk came back to the first object it offered the focus: nobody else wants it.
    if (ms_pkFirstRequestedObj == this)
    {
        return false;
    }
    if (ms_pkFirstRequestedObj == nullptr)
    {
        ms_pkFirstRequestedObj = this;
    }
    LogFocusOffer(pcCaller);
    rbTaken = RequestFocus();
    return true;
}

Qe_Bool CGUIObject::PassTabStepUp(Qe_Bool bForward)
{
    // The second argument marks the call as coming from a child. The parent must exist, and every
    // caller checks it before getting here.
    return bForward ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
}

Qe_Bool CGUIObject::FocusNext(CGUIObject* pRefObj, const Qe_Bool&)
{
    return TabStep(pRefObj, true);
}

Qe_Bool CGUIObject::FocusPrevious(CGUIObject* pRefObj, const Qe_Bool&)
{
    return TabStep(pRefObj, false);
}

// The method has two modes. A null reference object starts a step at the focussed object. Any
// other reference object means that the parent's walk has reached this object.
Qe_Bool CGUIObject::TabStep(CGUIObject* pRefObj, Qe_Bool bForward)
{
    const Qe_Char* const pcCaller = bForward ? "CGUIObject::FocusNext" : "CGUIObject::FocusPrevious";
    if (pRefObj == nullptr)
    {
        // The start of a step, at the focussed object.
        ms_pkFirstRequestedObj = nullptr;
        CGUIEventHandler& rkEventHandler = CGUIComponentManager::GetInstance().GetEventHandler();
        CGUIObject* pkFocussed = rkEventHandler.GetFocussedObject();
        if (pkFocussed == nullptr)
        {
            // When nothing has the focus, the step hands the focus to the root's FocusAny.
            return CGUI::GetInstance().FocusAny();
        }
        if (pkFocussed != this)
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "DEBUG: ",
                Qe_String(pcCaller) + ": Warning, called with default parameters on unfocussed object. This "
                                      "offences against our "
                                      "calling convention.\n",
                "", "");
            return false;
        }
        // At a root nothing can be stepped to. A root that is no longer focussable gives up the
        // focus.
        if (m_pkParentObject == nullptr)
        {
            if (!IsFocussable())
            {
                rkEventHandler.FocusLost();
            }
            return false;
        }
        // The terminating object is found once for each step and is kept for the objects the walk
        // visits later.
        ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
        if (m_bStopFocus)
        {
            return false;
        }
        return PassTabStepUp(bForward);
    }

    // The walk reached this object from its parent.
    if (!IsFocussed())
    {
        Qe_Bool bTaken = false;
        if (!OfferFocus(pcCaller, bTaken))
        {
            return false;
        }
        // If the object refused the focus, the walk goes on upwards through its parent.
        if (bTaken)
        {
            return true;
        }
    }
    if (m_pkParentObject == nullptr)
    {
        return false;
    }
    // The walk stops at the terminating object only when that object carries the stop flag. A
    // cyclic composite found as terminating object still passes the step on.
    if (this == ms_pkFocusTerminatingObj && m_bStopFocus)
    {
        return false;
    }
    return PassTabStepUp(bForward);
}

Qe_Bool CGUIObject::FocusNextDown()
{
    return TabStepDown(true);
}

Qe_Bool CGUIObject::FocusPreviousDown()
{
    return TabStepDown(false);
}

// This is the second mode of TabStep without the start mode: the object is offered the focus, and
// if it refuses, the step passes to its parent.
Qe_Bool CGUIObject::TabStepDown(Qe_Bool bForward)
{
    if (m_pkParentObject == nullptr)
    {
        return false;
    }
    if (!IsFocussed())
    {
        Qe_Bool bTaken = false;
        if (!OfferFocus(bForward ? "CGUIObject::FocusNextDown" : "CGUIObject::FocusPreviousDown", bTaken))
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

void CGUIObject::GetCentreOffset(const CGUIObject& rkFocussed, Qe_Int& riDx, Qe_Int& riDy) const
{
    // dx grows to the right, but dy grows upwards because it is the focussed centre minus this
    // one. With the focus at (100, 100) and this centre at (130, 90), dx is 30 and dy is 10.
    riDx = static_cast<Qe_Int>(GetAbsXPosCenter() - rkFocussed.GetAbsXPosCenter());
    riDy = static_cast<Qe_Int>(rkFocussed.GetAbsYPosCenter() - GetAbsYPosCenter());
}

Qe_Bool CGUIObject::IsInSector(const FourWayFocus_t& eDirection) const
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    const CGUIObject* pkFocussed = pkEventHandler != nullptr ? pkEventHandler->GetFocussedObject() : nullptr;
    if (pkFocussed == nullptr)
    {
        // Without a focussed object, the root's current candidate is cleared.
        CGUI::GetInstance().m_kObjectToFocus = nullptr;
        return false;
    }
    Qe_Int iDx = 0;
    Qe_Int iDy = 0;
    GetCentreOffset(*pkFocussed, iDx, iDy);
    // Each exact diagonal belongs to one direction only.
    switch (eDirection)
    {
        // The four tests split the plane into quarter sectors around the axes. For dx 30 and dy 10
        // only RIGHT holds. On the exact diagonals, (10, 10) falls to UP, (10, -10) to RIGHT,
        // (-10, -10) to DOWN and (-10, 10) to LEFT.
        case FOCUS_LEFT:
            return iDx < 0 && ((iDy > 0 && -iDx >= iDy) || (iDy <= 0 && iDx < iDy));
        case FOCUS_RIGHT:
            return iDx > 0 && ((iDy >= 0 && iDx > iDy) || (iDy < 0 && -iDy <= iDx));
        case FOCUS_UP:
            return iDy > 0 && ((iDx > 0 && iDx <= iDy) || (iDx <= 0 && -iDx < iDy));
        case FOCUS_DOWN:
            return iDy < 0 && ((iDx >= 0 && -iDy > iDx) || (iDx < 0 && iDx >= iDy));
        default:
            return false;
    }
}

Qe_Bool CGUIObject::FourWayNext(const FourWayFocus_t& eDirection)
{
    CGUIEventHandler* pkEventHandler = ExistingEventHandler();
    const CGUIObject* pkFocussed = pkEventHandler != nullptr ? pkEventHandler->GetFocussedObject() : nullptr;
    // The answer is always false. The result is the candidate left in the root's fields after
    // every object has been asked.
    if (pkFocussed == nullptr || pkFocussed == this || !IsFocussable() || !IsInSector(eDirection))
    {
        return false;
    }
    Qe_Int iDx = 0;
    Qe_Int iDy = 0;
    GetCentreOffset(*pkFocussed, iDx, iDy);
    // The negation is done in 64 bits, so the absolute value of the smallest Qe_Int does not
    // overflow.
    const Qe_UInt uiDx = static_cast<Qe_UInt>(iDx < 0 ? -static_cast<Qe_Int64>(iDx) : iDx);
    const Qe_UInt uiDy = static_cast<Qe_UInt>(iDy < 0 ? -static_cast<Qe_Int64>(iDy) : iDy);
    // The distance is squared. For dx 30 and dy 10 it is 900 + 100 = 1000.
    const Qe_UInt uiDistance = uiDx * uiDx + uiDy * uiDy;

    CGUI& rkRoot = CGUI::GetInstance();
    // A candidate must lie between the root's minimum and its best distance so far, and must not
    // be in the root's list of same-distance objects. An equal distance passes, which is why the
    // last candidate visited wins.
    if (uiDistance > rkRoot.m_uiDistance || uiDistance < rkRoot.m_uiMinDistance ||
        rkRoot.m_pSameDistanceObjects.Contains(this))
    {
        return false;
    }
    // Of candidates at the same distance the one visited last wins.
    rkRoot.m_kObjectToFocus = this;
    rkRoot.m_uiDistance = uiDistance;
    return false;
}
