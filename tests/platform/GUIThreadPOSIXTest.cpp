/*
 * Checks that SetPriority on a thread object that is not running fails at reading the scheduling
 * parameters: it logs that error exactly once, and then neither sets a priority nor reports one as
 * set. The loop runs the check before any Start, and again after a Start that WaitForShutdown has
 * waited out.
 */
#include "core/platform/GUIThread.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

namespace
{

class CIdleThread : public CGUIThread
{
public:
    CIdleThread() : CGUIThread(256 * 1024) {}

protected:
    // Returns at once, so each Start ends quickly and WaitForShutdown does not hold up the next
    // round.
    void Execute(void*) override {}
};

TEST(CGUIThreadPOSIXTest, PriorityOfAThreadWithoutPolicyIsNotSetAtAll)
{
    CIdleThread kThread;
    // Never started, then started and joined: no thread to read the policy of.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        CTraceRecorder kLog;
        kThread.SetPriority(GUITHREAD_PRIORITY_HIGH);
        EXPECT_EQ(kLog.Count("ERROR: CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n"), 1u);
        EXPECT_EQ(kLog.Count("Error while setting the new priority"), 0u)
            << "nothing set after the failed read";
        EXPECT_EQ(kLog.Count("has been set to"), 0u);
        ASSERT_EQ(kThread.Start(nullptr), 0);
        kThread.WaitForShutdown();
    }
}

} // namespace
