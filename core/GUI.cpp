#include "GUI.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIText.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <cassert>

CGUI* CGUI::ms_pkInstance = nullptr;
volatile Qe_Bool CGUI::ms_bRunning = false;

CGUI::CGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_uiDistance(0xFFFFFFFFu),
      m_kObjectToFocus(nullptr), m_uiMinDistance(0), m_pSameDistanceObjects()
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_uiDistance(0xFFFFFFFFu), m_kObjectToFocus(nullptr),
      m_uiMinDistance(0), m_pSameDistanceObjects()
{
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "Trying to create a second instance of CGUI!\n", __FILE__,
            Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw CGUIException();
    }
    CGUIObject::ms_pkFocusTerminatingObj = nullptr;
    CGUIObject::ms_pkFirstRequestedObj = nullptr;
    ms_bRunning = false;
    CGUIText::ms_kHyphen = "-";
    CGUIText::ms_kEllipsis = "...";
    CGUIDataPool::Init();
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // Every object's destructor runs while the root still exists.
    RemoveAllChildren();
    ms_pkInstance = nullptr;

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetCommandHandler().DeInit();
    rkRegistry.GetGfxWrap().DeInit();
    rkRegistry.GetResourceManager().DeInit();
    rkRegistry.GetResourceFileHandler().DeInit();
    CGUIFileSysWrap::GetInstance().DeInit();
    CGUIDataPool::DeInit();
    rkRegistry.DeleteInstances();
}

CGUI& CGUI::GetInstance()
{
    assert(NULL != ms_pkInstance);
    return *ms_pkInstance;
}

void CGUI::NotifyOfDestruction(const CGUIObject*) {}

void CGUI::DoCallAPI(const Qe_String&, const Qe_String&) {}

Qe_Bool CGUI::FocusAny()
{
    const Qe_Bool bFocussed = CGUICompositeObject::FocusAny();
    if (!bFocussed)
    {
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    return bFocussed;
}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, const FourWayFocus_t& eDirection) const
{
    switch (eDirection)
    {
        case FOCUS_LEFT:
            return pkObject->GetNeighborLeftID();
        case FOCUS_RIGHT:
            return pkObject->GetNeighborRightID();
        case FOCUS_UP:
            return pkObject->GetNeighborTopID();
        case FOCUS_DOWN:
            return pkObject->GetNeighborBottomID();
        default:
            return NO_HANDLE;
    }
}

void CGUI::FourWayFocusNext(const FourWayFocus_t& eDirection)
{
    m_uiDistance = 0xFFFFFFFFu;
    m_kObjectToFocus = nullptr;
    m_uiMinDistance = 0;
    m_pSameDistanceObjects.RemoveAll();

    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkFocussed == nullptr)
    {
        return;
    }

    // Overridden neighbours: the chain jumps over neighbours that refuse the focus. A chain that comes
    // back to an object it already passed has no taker; the search ends there, with the focus where it
    // was.
    ObjectPtrList kVisited;
    CGUIObject* pkCandidate = GetObjectByID(GetNeighborID(pkFocussed, eDirection), false);
    while (pkCandidate != nullptr)
    {
        if (kVisited.Contains(pkCandidate))
        {
            return;
        }
        if (pkCandidate->RequestFocus() || pkCandidate == pkFocussed)
        {
            return;
        }
        kVisited.AddAtEnd(pkCandidate);
        pkCandidate = GetObjectByID(GetNeighborID(pkCandidate, eDirection), false);
    }

    // Geometric search, within the nearest stop-focus scope, else over the whole tree.
    CGUIObject* pkScope = pkFocussed;
    while (pkScope != nullptr && !pkScope->IsStopFocus())
    {
        pkScope = pkScope->GetParent();
    }
    const Qe_Bool bFound =
        pkScope != nullptr ? pkScope->FourWayNext(eDirection) : CGUICompositeObject::FourWayNext(eDirection);
    if (bFound)
    {
        return;
    }

    // Candidates in order of growing distance; those that refused are excluded by the list.
    while (m_kObjectToFocus != nullptr)
    {
        if (m_kObjectToFocus->RequestFocus())
        {
            return;
        }
        m_pSameDistanceObjects.AddAtEnd(m_kObjectToFocus);
        m_kObjectToFocus = nullptr;
        m_uiMinDistance = m_uiDistance;
        m_uiDistance = 0xFFFFFFFFu;
        if (CGUICompositeObject::FourWayNext(eDirection))
        {
            return;
        }
    }
}
