/*
 * Implements the single root object. Its constructors refuse a second root and reset the framework
 * statics; its destructor removes every child before tearing down the services in the registry.
 * RunOnce is one main-loop pass that calls the input media, event handler, command handler, timer,
 * data pool, redraw and prefetch in a fixed order, and uses GetIdleTime to bound the next input
 * wait; Run repeats it while the running flag stays set. FourWayFocusNext drives cursor-key focus
 * through the search fields m_uiDistance, m_kObjectToFocus, m_uiMinDistance and
 * m_pSameDistanceObjects, which it resets and then reads after the tree's FourWayNext search. The
 * rest loads dialog files, owns the software mouse cursor and builds the version texts.
 */
#include "core/GUI.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFakeMouseCursor.h"
#include "core/GUIFileSysWrap.h"
#include "core/platform/GUIInputMedia.h"
#include "core/utils/GUIProfiler.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "controls/text/GUIText.h"
#include "core/GUITimer.h"
#include "core/utils/GUITrace.h"
#include "dynamics/transitions/GUITransitionBase.h"
#include "core/GfxWrap.h"

#include <cassert>
#include <memory>

// The one root, set at the end of Init and cleared in the destructor.
CGUI* CGUI::ms_pkInstance = nullptr;
std::atomic<Qe_Bool> CGUI::ms_bRunning(false);
Qe_UInt CGUI::ms_uiIdleTime = 0;

namespace
{
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    // The source line goes out as the last field, after the "GUI" category.
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUI", Qe_String(iLine));
}

void LogInfo(const Qe_Char* pcMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", pcMessage, "", "");
}
} // namespace

// m_uiDistance starts at the largest unsigned value, meaning no candidate yet; m_uiMinDistance of
// 0 admits every distance.
CGUI::CGUI(const Qe_Value& vX, const Qe_Value& vY, const Qe_Value& vWidth, const Qe_Value& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_uiDistance(0xFFFFFFFFu),
      m_kObjectToFocus(nullptr), m_uiMinDistance(0), m_pSameDistanceObjects(), m_pkMouseCursor(nullptr)
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_uiDistance(0xFFFFFFFFu), m_kObjectToFocus(nullptr),
      m_uiMinDistance(0), m_pSameDistanceObjects(), m_pkMouseCursor(nullptr)
{
    Init();
}

void CGUI::Init()
{
    // The check comes before any state is touched, so a refused second root leaves the statics and
    // data pool of the existing one as they were.
    if (ms_pkInstance != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "Trying to create a second instance of CGUI!\n", "GUI",
            Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw CGUIException();
    }
    // Framework-wide statics are reset, since a previous root may have left them set.
    CGUIObject::ms_pkFocusTerminatingObj = nullptr;
    CGUIObject::ms_pkFirstRequestedObj = nullptr;
    ms_bRunning = false;
    // Default texts CGUIText uses for the hyphen and the ellipsis.
    CGUIText::ms_kHyphen = "-";
    CGUIText::ms_kEllipsis = "...";
    CGUIDataPool::Init();
    // Stored last, so the root is registered only once its setup ran without throwing.
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // Every object's destructor runs while the root still exists; the mouse cursor is one of them.
    DisableMouseCursor();
    RemoveAllChildren();
    // A transition still running would otherwise never be stepped to its end, where it deletes itself.
    CGUITransitionBase::DeleteRunningSelfOwnedTransitions();
    // Cleared before the services go, so IsCreated is false while they shut down.
    ms_pkInstance = nullptr;

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Services are de-initialised one by one: command handler, graphics, resources, resource
    // files, file system, then data pool. Only after that does the registry delete its instances,
    // so the next root gets new ones.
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
        // When no object in the tree takes the focus, the event handler is told the focus is lost.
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
    // The search fields are reset on every call, since they still hold the previous search's
    // results.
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
        // For example, if A points right to B and B back to A while both refuse, A and B are
        // added, A turns up again and the search stops.
        if (kVisited.Contains(pkCandidate))
        {
            return;
        }
        // Reaching the focussed object again also ends the search, leaving the focus in place.
        if (pkCandidate->RequestFocus() || pkCandidate == pkFocussed)
        {
            return;
        }
        kVisited.AddAtEnd(pkCandidate);
        pkCandidate = GetObjectByID(GetNeighborID(pkCandidate, eDirection), false);
    }

    // Geometric search, within the nearest stop-focus scope, else over the whole tree.
    CGUIObject* pkScope = pkFocussed;
    // The walk starts at the focussed object itself, so the geometric search starts from the
    // nearest object on its parent chain that is marked stop-focus.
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
        // A refusing candidate goes into the exclusion list and its distance becomes the new
        // minimum. The next search, over the whole tree, then looks only at the remaining
        // candidates; the loop ends when one takes the focus or a search leaves no candidate.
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

// ---------------------------------------------------------------------------------------------------------
// Main loop
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUI::Run()
{
    // RunOnce sets the flag too; a Quit during a pass makes the loop stop after that pass.
    ms_bRunning = true;
    while (ms_bRunning)
    {
        RunOnce();
    }
    // Returns the flag the loop has just read as false.
    return ms_bRunning;
}

Qe_Bool CGUI::RunOnce()
{
    // A direct caller of RunOnce gets a set flag back unless something in the pass calls Quit.
    ms_bRunning = true;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetProfiler().BeginLoop();
    // The pass owns the event and deletes it at its end, whatever happens in between.
    const std::unique_ptr<CGUIEvent> pkEvent(rkRegistry.GetInputMedia().GetEvent(ms_uiIdleTime));
    rkRegistry.GetProfiler().BeginProcess();
    // This wait has used up the bound; it is recomputed at the end of the pass.
    ms_uiIdleTime = 0;
    // Measured after the wait, so only the pass's own work is subtracted from the next idle time.
    const Qe_UInt uiPassStart = rkRegistry.GetTimer().GetTime();

    try
    {
        rkRegistry.GetEventHandler().HandleEvent(pkEvent.get());
    }
    catch (...)
    {
        LogError("CGUI::RunOnce: Caught an exception during event handling.\n", __LINE__);
    }
    // Invalidated after event handling, so the redraw later in this pass shows the cursor where
    // the mouse now is.
    if (m_pkMouseCursor != nullptr)
    {
        m_pkMouseCursor->Invalidate();
    }
    // Not guarded: the command handler catches what a command raises; anything else ends the pass.
    rkRegistry.GetCommandHandler().Process();
    try
    {
        rkRegistry.GetTimer().Process();
    }
    catch (...)
    {
        LogError("CGUI::RunOnce: Caught an exception during timer processing.\n", __LINE__);
    }
    try
    {
        CGUIDataPool::ProcessNotifications();
    }
    catch (...)
    {
        LogError("CGUI::RunOnce: Caught an exception during DataPool processing.\n", __LINE__);
    }
    try
    {
        // Redraw comes after commands, timers and notifications, so what they changed shows in the
        // same pass.
        rkRegistry.GetGfxWrap().RedrawGUI();
    }
    catch (...)
    {
        LogError("CGUI::RunOnce: An error occurred while redrawing the GUI.\n", __LINE__);
    }
    // Prefetch runs after the redraw and outside any try block.
    rkRegistry.GetResourceManager().PrefetchNow();

    // The next wait ends when the earliest work is due, counted from the end of this pass's wait.
    const Qe_UInt uiIdleTime = GetIdleTime();
    // The arithmetic is unsigned: an idle time of 50 ms and a pass of 12 ms give a next wait of
    // 38, while a pass of 60 ms would underflow, so the comparison gives 0 instead.
    const Qe_UInt uiElapsed = rkRegistry.GetTimer().GetTime() - uiPassStart;
    ms_uiIdleTime = uiIdleTime < uiElapsed ? 0 : uiIdleTime - uiElapsed;
    rkRegistry.GetProfiler().EndLoop();
    return ms_bRunning;
}

Qe_UInt CGUI::GetIdleTime() const
{
    // Pending notifications make the next wait not block, so they are delivered on the very next
    // pass.
    if (CGUIDataPool::GetNumberOfPendingNotifications() != 0)
    {
        return 0;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The smallest of the three bounds wins: timer 200, commands 1000 and events 30 give 30.
    Qe_UInt uiIdleTime = rkRegistry.GetTimer().GetIdleTime();
    const Qe_UInt uiCommands = rkRegistry.GetCommandHandler().GetIdleTime();
    if (uiCommands < uiIdleTime)
    {
        uiIdleTime = uiCommands;
    }
    const Qe_UInt uiEvents = rkRegistry.GetEventHandler().GetIdleTime();
    if (uiEvents < uiIdleTime)
    {
        uiIdleTime = uiEvents;
    }
    return uiIdleTime;
}

// ---------------------------------------------------------------------------------------------------------
// Dialog loading
// ---------------------------------------------------------------------------------------------------------

CGUIObject* CGUI::LoadDialog(const Qe_String& kDialogName, Qe_Bool& rbUseSnapshot, GUIBitmapPlaneID_t&)
{
    // Set before anything can fail, so the caller sees false on success and on failure.
    rbUseSnapshot = false;
    // The reader is the active one while it exists and goes in every case.
    std::unique_ptr<CGUIStreamReader> pkReader;
    try
    {
        CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
        // The reader type follows the default mode; the reader is created before the load and
        // deleted when the function leaves, by return or by exception.
        if (rkFactoryManager.GetDefaultStreamingMode() == FILE_TYPE_XML)
        {
            pkReader.reset(new CGUIStreamReaderXML());
        }
        else
        {
            pkReader.reset(new CGUIStreamReaderBinary());
        }
        return rkFactoryManager.LoadDialogFromFile(kDialogName);
    }
    catch (...)
    {
        // Any exception, whether from creating the reader or from the load, ends here with a log
        // line naming the dialog.
        LogError(Qe_String("could not load dialog '") + kDialogName + "'.\n", __LINE__);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Mouse cursor
// ---------------------------------------------------------------------------------------------------------

void CGUI::EnableMouseCursor()
{
    if (m_pkMouseCursor == nullptr)
    {
        // A second call while a cursor exists does nothing.
        m_pkMouseCursor = new CGUIFakeMouseCursor();
        // Takes the current mouse position and is drawn there.
        m_pkMouseCursor->Invalidate();
    }
}

void CGUI::DisableMouseCursor()
{
    if (m_pkMouseCursor != nullptr)
    {
        CGUIFakeMouseCursor* pkMouseCursor = m_pkMouseCursor;
        // The member is cleared before the delete, so code run during the cursor's destruction,
        // such as NotifyOfDestruction or DoPostDraw, finds no cursor that is being deleted.
        m_pkMouseCursor = nullptr;
        delete pkMouseCursor;
    }
}

void CGUI::SetCursorImage(const ImageResource_t& eCursorImage)
{
    if (m_pkMouseCursor != nullptr)
    {
        // Without a cursor the image is dropped, not kept for a later EnableMouseCursor.
        m_pkMouseCursor->SetCursorImage(eCursorImage);
    }
}

Qe_Bool CGUI::DoPostDraw()
{
    // Without a cursor nothing is drawn and false is returned.
    return m_pkMouseCursor != nullptr ? m_pkMouseCursor->DoDraw() : false;
}

// ---------------------------------------------------------------------------------------------------------
// Version and platform
// ---------------------------------------------------------------------------------------------------------

const Qe_String& CGUI::GetVersionString()
{
    // Built on the first call and reused after; the build tag is fixed text.
    static const Qe_String s_kVersion =
        Qe_String(FABRELON_VERSION_MAJOR) + "." + Qe_String(FABRELON_VERSION_MINOR) + ".XXXX";
    return s_kVersion;
}

Qe_String CGUI::GetPlatformString()
{
#if defined(__aarch64__)
    const Qe_Char* pcBoard = "aarch64";
#else
    const Qe_Char* pcBoard = "unknown";
#endif
#if defined(__linux__)
    const Qe_Char* pcSystem = "Linux";
#else
    const Qe_Char* pcSystem = "No OS";
#endif
#if defined(__GNUC__) && !defined(__clang__)
    const Qe_Char* pcCompiler = "GCC";
#else
    const Qe_Char* pcCompiler = "unknown";
#endif
    // Joined with comma and space, for example "unknown, No OS, unknown" on a build that matches
    // none of the checks.
    return Qe_String(pcBoard) + ", " + pcSystem + ", " + pcCompiler;
}

void CGUI::PrintLibraryInformation()
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.Log("INFO: ", Qe_String("Running Fabrelon rev.") + GetVersionString() + "\n", "", "");
    rkTrace.Log("INFO: ", Qe_String("Platform: ") + GetPlatformString() + "\n", "", "");
    // The configuration lines are fixed text and are printed the same whatever the build.
    LogInfo("This library was built with the following configuration:\n");
    LogInfo("ReadFromStream enabled   (FABRELON_STREAM_GUI)\n");
    LogInfo("WriteToStream enabled    (FABRELON_WRITE_GUI)\n");
    LogInfo("RTTI enabled             (FABRELON_USE_RTTI)\n");
    LogInfo("Animations enabled       (FABRELON_ANIMATION_ACTIVE)\n");
    LogInfo("MJPEG enabled            (FABRELON_MJPEG_ACTIVE)\n");
    // Qe_String keeps its text as UTF-16 units in this build.
    LogInfo("Qe String format UTF16  (QE_STRING_FORMAT_UTF16)\n");
    LogInfo("\n");
}
