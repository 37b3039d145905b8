/*
 * Implements the trace singleton and its three output observers. Log builds one line and hands it
 * to NotifyObservers while holding m_kSem, and records the holding thread in m_kHoldingThread. A
 * second Log from that same thread is then dropped instead of waiting on itself. Observer-list
 * changes go through CListGuard, which takes the same semaphore, so they run only between
 * deliveries. The constructor registers the trace with the component manager, and the
 * smart-pointer hook and the tree dumps reach it through that registration; the destructor deletes
 * the observers and unregisters.
 */
#include "core/utils/GUITrace.h"

#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "base/Qe_File.h"
#include "base/Qe_SmartPtr.h"

#include <cstring>
#include <typeinfo>

// Set only by CreateInstance; cleared by DeleteInstance and by the destructor.
CGUITrace* CGUITrace::ms_pkInstance = nullptr;

namespace
{
// The base library reports its smart-pointer warnings through this hook, so they become trace lines
// like every other diagnostic (the trace is made on first use).
void SmartPtrTraceHook(const Qe_Char* pcPrefix, const Qe_Char* pcMessage, const Qe_Char* pcFile,
                       const Qe_Char* pcLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(pcPrefix, pcMessage, pcFile, pcLine);
}

// Connected at start-up, before any other thread runs.
[[maybe_unused]] const NSmartPtr::TraceHook_t g_pfStandardOutputHook =
    NSmartPtr::SetTraceHook(&SmartPtrTraceHook);
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Observers
// ---------------------------------------------------------------------------------------------------------

CGUITrace::CStdOutTrace::CStdOutTrace() {}

CGUITrace::CStdOutTrace::~CStdOutTrace() {}

void CGUITrace::CStdOutTrace::OnNotification(const Qe_String& kMessage)
{
    // The converted buffer is owned here and freed with delete[] after the write; a null result
    // writes nothing.
    Qe_UTF8* pubText = kMessage.ToUTF8_Alloc();
    if (pubText != nullptr)
    {
        Qe_PlatformStringOut(reinterpret_cast<const Qe_Char*>(pubText));
        Qe_PlatformStringFlush();
        delete[] pubText;
    }
}

CGUITrace::CFileTrace::CFileTrace(const Qe_String& kFileName) : m_pkTraceFile(nullptr)
{
    // The name goes to the platform file as UTF-8 bytes; the buffer is freed as soon as the file
    // object exists.
    Qe_UTF8* pubName = kFileName.ToUTF8_Alloc();
    // A file that cannot be opened still gets its observer: its writes then fail quietly.
    m_pkTraceFile = new Qe_PlatformFile(reinterpret_cast<const Qe_Char*>(pubName), FS_WRITEACCESS);
    delete[] pubName;
}

CGUITrace::CFileTrace::~CFileTrace()
{
    delete m_pkTraceFile;
    m_pkTraceFile = nullptr;
}

void CGUITrace::CFileTrace::OnNotification(const Qe_String& kMessage)
{
    Qe_Char* pcText = kMessage.ToASCII_Alloc();
    if (pcText != nullptr)
    {
        // strlen stops at the first zero byte, so only the text before any embedded zero is
        // written.
        const Qe_UInt uiLength = static_cast<Qe_UInt>(std::strlen(pcText));
        m_pkTraceFile->Write8(reinterpret_cast<const Qe_UByte*>(pcText), uiLength);
        m_pkTraceFile->Flush();
        delete[] pcText;
    }
}

CGUITrace::CDebuggerTrace::CDebuggerTrace() {}

CGUITrace::CDebuggerTrace::~CDebuggerTrace() {}

// Accepts every line and discards it.
void CGUITrace::CDebuggerTrace::OnNotification(const Qe_String&) {}

// ---------------------------------------------------------------------------------------------------------
// Trace
// ---------------------------------------------------------------------------------------------------------

CGUITrace::CGUITrace()
    : m_pkStdOutTrace(nullptr), m_pkFileTrace(nullptr), m_pkDebuggerTrace(nullptr), m_kSem(),
      m_eTraceActive(GUITRACE_ACTIVE), m_kHoldingThread(std::thread::id())
{
    // From here on GetTrace() on the component manager returns this object, so hooked warnings and
    // tree dumps arrive at it.
    CGUIComponentManager::GetInstance().SetTrace(this);
    m_kSem.Create("GUILOG");
}

CGUITrace::~CGUITrace()
{
    delete m_pkStdOutTrace;
    m_pkStdOutTrace = nullptr;
    delete m_pkFileTrace;
    m_pkFileTrace = nullptr;
    delete m_pkDebuggerTrace;
    m_pkDebuggerTrace = nullptr;
    // The observers are already gone, so the manager must stop handing out this trace before the
    // object itself is freed.
    CGUIComponentManager::GetInstance().SetTrace(nullptr);
    // The registry's own delete ends here too; the instance pointer must not outlive the object.
    if (ms_pkInstance == this)
    {
        ms_pkInstance = nullptr;
    }
}

// A second call keeps the existing trace and its observers.
void CGUITrace::CreateInstance()
{
    if (ms_pkInstance == nullptr)
    {
        ms_pkInstance = new CGUITrace();
    }
}

void CGUITrace::DeleteInstance()
{
    // Deleting null does nothing, so a repeated DeleteInstance is harmless.
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

void CGUITrace::Log(const Qe_String& kPrefix, const Qe_String& kMessage, const Qe_String& kFile,
                    const Qe_String& kLine)
{
    const std::thread::id kSelf = std::this_thread::get_id();
    // A line logged from inside an observer (or while this thread changes the observer list) would
    // wait for the semaphore this thread holds: it is dropped.
    if (m_kHoldingThread.load() == kSelf)
    {
        return;
    }
    // Another thread's line is delivered whole first; this one waits for it, within a bound.
    if (!m_kSem.Enter(cuiDeliveryWaitMs))
    {
        // A timed-out line is lost without any error line, since reporting it would need the same
        // semaphore.
        return;
    }
    // Leaves the semaphore and ends the delivery mark even when an observer throws.
    struct DeliveryGuard
    {
        CGUITrace& rkTrace;
        ~DeliveryGuard()
        {
            // The mark is cleared before Leave: done after it, the clear could erase the mark of
            // the next thread that has just entered.
            rkTrace.m_kHoldingThread.store(std::thread::id());
            rkTrace.m_kSem.Leave();
        }
    } kGuard{*this};

    // An inactive trace still takes and releases the semaphore; only the building and delivery are
    // skipped.
    if (m_eTraceActive.load() != GUITRACE_NOT_ACTIVE)
    {
        // Set only now, so every observer call below runs with this thread marked as holder and
        // its own Log calls are dropped.
        m_kHoldingThread.store(kSelf);

        Qe_String kTraceLine;
        // Example: file "Main.cpp", line "40", prefix "ERROR: ", message "bad" gives
        // "Main.cpp(40): ERROR: bad"; if either file or line is empty it gives "ERROR: bad".
        if (kFile.GetLength() != 0 && kLine.GetLength() != 0)
        {
            kTraceLine += kFile;
            kTraceLine += "(";
            kTraceLine += kLine;
            kTraceLine += "): ";
        }
        kTraceLine += kPrefix;
        kTraceLine += kMessage;
        NotifyObservers(kTraceLine);
    }
}

class CGUITrace::CListGuard
{
public:
    explicit CListGuard(CGUITrace& rkTrace)
        : m_rkTrace(rkTrace), m_bLocked(rkTrace.m_kHoldingThread.load() != std::this_thread::get_id())
    {
        if (m_bLocked)
        {
            m_rkTrace.m_kSem.Enter(Qe_Semaphore::INFINITE_WAIT);
            m_rkTrace.m_kHoldingThread.store(std::this_thread::get_id());
        }
    }
    ~CListGuard()
    {
        if (m_bLocked)
        {
            // Cleared before Leave for the same reason as in Log's guard.
            m_rkTrace.m_kHoldingThread.store(std::thread::id());
            m_rkTrace.m_kSem.Leave();
        }
    }

private:
    CListGuard(const CListGuard&) = delete;
    CListGuard& operator=(const CListGuard&) = delete;

    CGUITrace& m_rkTrace;
    const bool m_bLocked;
};

void CGUITrace::AddObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        CGUISubject::AddObserver(pObserver); // refused with an error line, which needs the semaphore
        return;
    }
    CListGuard kGuard(*this);
    CGUISubject::AddObserver(pObserver);
}

void CGUITrace::RemoveObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        CGUISubject::RemoveObserver(pObserver);
        return;
    }
    CListGuard kGuard(*this);
    CGUISubject::RemoveObserver(pObserver);
}

void CGUITrace::NotifyOfObserverDestruction(CGUIObserver* pObserver)
{
    // Taken for every pointer, null included, unlike AddObserver and RemoveObserver.
    CListGuard kGuard(*this);
    CGUISubject::NotifyOfObserverDestruction(pObserver);
}

void CGUITrace::CreateStdOutTrace()
{
    if (m_pkStdOutTrace == nullptr)
    {
        m_pkStdOutTrace = new CStdOutTrace();
        AddObserver(m_pkStdOutTrace);
    }
}

void CGUITrace::CreateFileTrace(const Qe_String& kFileName)
{
    if (m_pkFileTrace == nullptr)
    {
        m_pkFileTrace = new CFileTrace(kFileName);
        AddObserver(m_pkFileTrace);
    }
}

void CGUITrace::CreateDebuggerTrace()
{
    if (m_pkDebuggerTrace == nullptr)
    {
        m_pkDebuggerTrace = new CDebuggerTrace();
        AddObserver(m_pkDebuggerTrace);
    }
}

void CGUITrace::PrintObjectTree(const CGUIObject* pkObject)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    // The banner is logged even when pkObject is null.
    rkTrace.Log(
        "INFO: ",
        "--------------------------------- DUMPING OBJECT TREE -------------------------------------\n", "",
        "");
    if (pkObject == nullptr)
    {
        return;
    }
    // A plain object is dumped through its parent; a parentless plain object yields only the
    // banner.
    const CGUICompositeObject* pkStart = pkObject->IsCompositeObject()
                                             ? static_cast<const CGUICompositeObject*>(pkObject)
                                             : pkObject->GetParent();
    if (pkStart != nullptr)
    {
        PrintCompositeDebugTree(pkStart, 0);
    }
}

void CGUITrace::PrintCompositeDebugTree(const CGUICompositeObject* pkComposite, int iLevel)
{
    if (pkComposite == nullptr)
    {
        return;
    }
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    const Qe_UInt uiChildren = pkComposite->GetNumberOfChildren();
    for (Qe_UInt i = 0; i < uiChildren; ++i)
    {
        const CGUIObject* pkChild = pkComposite->GetChild(i);
        if (pkChild == nullptr)
        {
            continue;
        }
        // Two spaces per level plus one, capped at 20: level 0 gives 1, level 3 gives 7, level 10
        // would give 21 and is cut to 20.
        const int iIndent = 2 * iLevel + 1 < 20 ? 2 * iLevel + 1 : 20;
        // The platform's mangled class name (a length, then the name); some types carry a leading '*'.
        const char* pcName = typeid(*pkChild).name();
        if (pcName[0] == '*')
        {
            ++pcName;
        }

        Qe_String kFlags;
        if (pkChild->IsCompositeObject())
        {
            kFlags += " composite ";
        }
        if (pkChild->IsFocussed())
        {
            kFlags += " focussed ";
        }
        if (pkChild->IsInvisible())
        {
            kFlags += " invisible ";
        }
        if (pkChild->IsAnimating())
        {
            kFlags += " animated ";
        }

        Qe_String kLine(' ', iIndent);
        kLine += pcName;
        kLine += " ID=";
        kLine += Qe_String(static_cast<Qe_Int>(pkChild->GetID()));
        kLine += " ";
        // A focussed child with ID 7 ends in " ID=7 ( focussed )"; a child with no flags ends in "
        // ID=7 ".
        if (!kFlags.IsEmpty())
        {
            kLine += "(";
            kLine += kFlags;
            kLine += ")";
        }
        kLine += "\n";
        rkTrace.Log("INFO: ", kLine, "", "");

        if (pkChild->IsCompositeObject())
        {
            // Recursion goes one level deeper for each composite child, so each composite's
            // subtree is printed right after its own line; the indent cap limits only the spacing,
            // not the depth.
            PrintCompositeDebugTree(static_cast<const CGUICompositeObject*>(pkChild), iLevel + 1);
        }
    }
}
