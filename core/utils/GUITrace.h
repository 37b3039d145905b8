// The trace log: the single road of every diagnostic. Each call of Log with a prefix ("ERROR: ",
// "WARNING: ", "INFO: ", "DEBUG: "), a message, a source file and a line number becomes one line,
//   <file>(<line>): <prefix><message>     when file and line are both given,
//   <prefix><message>                     otherwise,
// which the trace hands to its observers: standard output (UTF-8), a log file (8-bit text) and a
// debugger channel (silent on this platform). There is no level filter, only on and off.
//
// Standard output and the file get each line as it is logged: a crash or a power cut loses no line
// that was logged before it, and the file can be read while the program runs.
#ifndef GUITRACE_H
#define GUITRACE_H

#include "core/GUIObserver.h"
#include "core/GUISubject.h"
#include "base/Qe_Platform.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

#include <atomic>
#include <thread>

class CGUICompositeObject;
class CGUIObject;
class Qe_PlatformFile;

enum GUITraceActivation_t : Qe_UInt
{
    GUITRACE_NOT_ACTIVE = 0,
    GUITRACE_ACTIVE = 1
};

class CGUITrace : public CGUISubject
{
public:
    // Writes each line to standard output as UTF-8, and flushes it.
    class CStdOutTrace : public CGUIObserver
    {
    public:
        CStdOutTrace();
        ~CStdOutTrace() override;
        using CGUIObserver::OnNotification;
        void OnNotification(const Qe_String& kMessage) override;
    };

    // Writes each line to a file as 8-bit text (characters above U+00FF are left out), and flushes
    // it. The file is created or emptied when the observer is made and closed when it is deleted.
    class CFileTrace : public CGUIObserver
    {
    public:
        explicit CFileTrace(const Qe_String& kFileName);
        ~CFileTrace() override;
        using CGUIObserver::OnNotification;
        void OnNotification(const Qe_String& kMessage) override;

    private:
        Qe_PlatformFile* m_pkTraceFile;
    };

    // The debugger channel; delivers nothing on this platform.
    class CDebuggerTrace : public CGUIObserver
    {
    public:
        CDebuggerTrace();
        ~CDebuggerTrace() override;
        using CGUIObserver::OnNotification;
        void OnNotification(const Qe_String& kMessage) override;
    };

    // How long a line from one thread waits while another thread's line is being delivered; a line
    // that cannot be delivered within this time is dropped.
    static constexpr Qe_UInt cuiDeliveryWaitMs = 1000;

    // Makes the single trace and registers it, unless it exists.
    static void CreateInstance();
    // Deletes the trace and its observers.
    static void DeleteInstance();

    ~CGUITrace() override;

    // Delivers one line to every observer. A line logged from inside an observer (on the thread that
    // is delivering) is dropped; a line from another thread waits for the current delivery.
    // Lines come from any thread (the input readers log on theirs).
    void Log(const Qe_String& kPrefix, const Qe_String& kMessage, const Qe_String& kFile,
             const Qe_String& kLine);

    // The observer list changes only between deliveries: a change from another thread waits for the
    // current delivery (without limit: a change must not be lost); one made from inside an observer
    // is made at once, as on any subject.
    void AddObserver(CGUIObserver* pObserver) override;
    void RemoveObserver(CGUIObserver* pObserver) override;
    void NotifyOfObserverDestruction(CGUIObserver* pObserver) override;

    // Each adds its observer once; later calls do nothing (a second file name is ignored).
    void CreateStdOutTrace();
    void CreateFileTrace(const Qe_String& kFileName);
    void CreateDebuggerTrace();

    // Debug dumps of the object tree as information lines: the children of the object when it is a
    // composite, else the children of its parent, depth first. Each child gives one line: its class
    // name, its ID and its state flags (composite, focussed, invisible, animated).
    static void PrintObjectTree(const CGUIObject* pkObject);
    static void PrintCompositeDebugTree(const CGUICompositeObject* pkComposite, int iLevel);

    void SetTraceActive(GUITraceActivation_t eActive) { m_eTraceActive = eActive; }
    GUITraceActivation_t GetTraceActive() const { return m_eTraceActive; }

private:
    CGUITrace();
    CGUITrace(const CGUITrace&) = delete;
    CGUITrace& operator=(const CGUITrace&) = delete;

    // Holds the semaphore for a change of the observer list, unless this thread holds it already.
    class CListGuard;

    static CGUITrace* ms_pkInstance;

    CStdOutTrace* m_pkStdOutTrace;
    CFileTrace* m_pkFileTrace;
    CDebuggerTrace* m_pkDebuggerTrace;
    Qe_Semaphore m_kSem;
    std::atomic<GUITraceActivation_t> m_eTraceActive;
    // The thread that holds the semaphore now (delivering a line or changing the observer list); a
    // default id while nobody does.
    std::atomic<std::thread::id> m_kHoldingThread;
};

#endif // GUITRACE_H
