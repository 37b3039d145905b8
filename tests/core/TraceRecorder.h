// Records every line the trace log delivers while it is alive, for tests that check diagnostics.
//
//   CTraceRecorder kLog;               // attaches to the trace (making it when needed)
//   ... code that logs ...
//   EXPECT_EQ(kLog.Lines(), std::vector<std::string>{"WARNING: ...\n"});
//
// Lines are kept as UTF-8. Safe to use while other threads log.
#ifndef TESTS_CORE_TRACERECORDER_H
#define TESTS_CORE_TRACERECORDER_H

#include "core/GUIComponentManager.h"
#include "core/GUIObserver.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_String.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class CTraceRecorder : public CGUIObserver
{
public:
    CTraceRecorder() : m_pkTrace(&CGUIComponentManager::GetInstance().GetTrace()) { m_pkTrace->AddObserver(this); }
    // Leaves the trace before the lines and their mutex go: another thread may be delivering a line
    // to this recorder right now, and the removal waits for that delivery to end. (The observer base
    // would unregister only after the members are destroyed.) A trace deleted meanwhile has already
    // let go of the recorder.
    ~CTraceRecorder() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (rkRegistry.HasTrace() && &rkRegistry.GetTrace() == m_pkTrace)
        {
            m_pkTrace->RemoveObserver(this);
        }
    }

    using CGUIObserver::OnNotification;
    void OnNotification(const Qe_String& kMessage) override
    {
        Qe_UTF8* pubText = kMessage.ToUTF8_Alloc();
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLines.push_back(pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "");
        delete[] pubText;
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kLines;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLines.clear();
    }

    // Number of lines that contain the text.
    size_t Count(const std::string& kText) const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return static_cast<size_t>(std::count_if(m_kLines.begin(), m_kLines.end(),
                                                 [&](const std::string& kLine)
                                                 { return kLine.find(kText) != std::string::npos; }));
    }

    // Number of lines that contain the text and name their source in front as the log's error lines
    // do: "<kSource>(<line number>): ".
    size_t CountFrom(const std::string& kSource, const std::string& kText) const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        const std::string kOpen = kSource + "(";
        return static_cast<size_t>(std::count_if(
            m_kLines.begin(), m_kLines.end(),
            [&](const std::string& kLine)
            {
                if (kLine.compare(0, kOpen.size(), kOpen) != 0)
                {
                    return false;
                }
                const size_t uiDigits = kLine.find_first_not_of("0123456789", kOpen.size());
                return uiDigits != std::string::npos && uiDigits > kOpen.size() &&
                       kLine.compare(uiDigits, 3, "): ") == 0 && kLine.find(kText, uiDigits) != std::string::npos;
            }));
    }

private:
    CGUITrace* m_pkTrace;
    mutable std::mutex m_kMutex;
    std::vector<std::string> m_kLines;
};

#endif // TESTS_CORE_TRACERECORDER_H
