/*
 * Exercises the base input media through a minimal subclass: its default values, its plain setters
 * and getters, the rule that a zero size axis reads back as the physical screen's size, the
 * refused zero sleep interval, and removal of the media registered with the component registry.
 * Each test builds its own input object, and only the last one goes through the registry.
 */
#include "core/platform/GUIInputMedia.h"
#include "core/GUIComponentManager.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Lets the abstract base be built. It never delivers an event, and it exposes the flag that
// StopIdle sets so the tests can read it.
class CTestInput : public CGUIInputMedia
{
public:
    CGUIEvent* GetEvent(Qe_UInt) override { return nullptr; }
    Qe_Bool StopIdleRequested() const { return m_bStopIdle; }
};

TEST(CGUIInputMediaTest, StartsWithItsDefaults)
{
    CTestInput kInput;
    Qe_Int iX = -1;
    Qe_Int iY = -1;
    kInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 0);
    EXPECT_EQ(iY, 0);
    kInput.GetOffset(iX, iY);
    EXPECT_EQ(iX, 0);
    EXPECT_EQ(iY, 0);
    EXPECT_EQ(kInput.GetRotation(), CGUIInputMedia::ROTATION_0);
    EXPECT_FALSE(kInput.GetDebugMode());
    EXPECT_EQ(kInput.GetSleepInterval(), 10u);
    EXPECT_FALSE(kInput.StopIdleRequested());
    EXPECT_EQ(kInput.GetEvent(0), nullptr);
}

TEST(CGUIInputMediaTest, PlainAccessors)
{
    CTestInput kInput;
    kInput.SetSize(800, 480);
    kInput.SetOffset(-3, 7);
    kInput.SetRotation(CGUIInputMedia::ROTATION_270);
    kInput.SetDebugMode(true);
    kInput.StopIdle();
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 480);
    kInput.GetOffset(iX, iY);
    EXPECT_EQ(iX, -3);
    EXPECT_EQ(iY, 7);
    EXPECT_EQ(kInput.GetRotation(), CGUIInputMedia::ROTATION_270);
    EXPECT_TRUE(kInput.GetDebugMode());
    EXPECT_TRUE(kInput.StopIdleRequested());
}

// The 800 by 480 recording graphics wrapper stands in as the physical screen. Only an axis set to
// zero is replaced, so (0, 480) reads (800, 480) and (1024, 0) reads (1024, 480).
TEST(CGUIInputMediaTest, ZeroSizeAxisTakesThePhysicalScreenSize)
{
    CRecordingGfxWrap kGfx(800, 480);
    CTestInput kInput;
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    kInput.SetSize(0, 480);
    kInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 800);
    EXPECT_EQ(iY, 480);
    kInput.SetSize(1024, 0);
    kInput.GetSize(iX, iY);
    EXPECT_EQ(iX, 1024);
    EXPECT_EQ(iY, 480);
}

TEST(CGUIInputMediaTest, ZeroSleepIntervalIsRefused)
{
    CTestInput kInput;
    CTraceRecorder kLog;
    // A valid interval is taken first, so the refused zero can be seen to keep 25 rather than fall
    // back to the default 10.
    kInput.SetSleepInterval(25);
    EXPECT_EQ(kInput.GetSleepInterval(), 25u);
    kInput.SetSleepInterval(0);
    EXPECT_EQ(kInput.GetSleepInterval(), 25u);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("): ERROR: CGUIInputMedia::SetSleepInterval: invalid sleep interval\n"),
              std::string::npos);
}

// DeleteInstance acts on the media held by the registry. Afterwards the registry holds none, and
// exactly one debug line is logged.
TEST(CGUIInputMediaTest, DeleteInstanceLogsAndDeletesTheRegisteredMedia)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.SetInputMedia(new CTestInput());
    CTraceRecorder kLog;
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasInputMedia());
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{"DEBUG: CGUIInputMedia::DeleteInstance: Input media destruction.\n"});
}

} // namespace
