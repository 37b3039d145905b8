/*
 * Tests the sound wrapper base and its null variant. The base keeps its fixed sound count and logs
 * two warnings when asked to change it. The null wrapper logs a banner once it is made, returns
 * false from play, pause, resume, stop and volume calls, and accepts a new count. CreateInstance
 * registers a wrapper only when the registry has none.
 */
#include "core/GUIComponentManager.h"
#include "core/platform/SndWrapNull.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A sound wrapper that keeps the base's fixed number of sounds.
class CFixedSounds : public CSndWrapNull
{
public:
    // Calls the base's version directly, so the test sees the base refusing the change rather than
    // the null wrapper accepting it.
    Qe_Bool SetNOFSounds(Qe_UInt uiNOFSounds) override { return CSndWrap::SetNOFSounds(uiNOFSounds); }
};

TEST(CSndWrapTest, BaseRefusesToChangeTheNumberOfSounds)
{
    CFixedSounds kWrapper;
    // Made after the wrapper, so the null wrapper's banner is not recorded and only the two
    // warnings remain.
    CTraceRecorder kLog;
    EXPECT_EQ(kWrapper.GetNOFSounds(), cuiNOFSoundResources);
    EXPECT_FALSE(kWrapper.SetNOFSounds(5));
    EXPECT_EQ(kWrapper.GetNOFSounds(), 2u);
    EXPECT_EQ(kLog.Lines(),
              (std::vector<std::string>{"WARNING:  Total number of sounds is fix for this SndWrapper. \n",
                                        "WARNING:  Request for a total of 5 sounds has been ignored. \n"}));
}

TEST(CSndWrapTest, NullWrapperAnnouncesItselfAndDoesNothing)
{
    // Made before the wrapper, so the banner from its construction is captured.
    CTraceRecorder kLog;
    CSndWrapNull kWrapper;
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{"WARNING: ------------------------\n",
                                                      "WARNING: |  SndWrapNull chosen  |\n",
                                                      "WARNING: ------------------------\n"}));
    const SoundResource_t eSound = static_cast<SoundResource_t>(1);
    kWrapper.LoadSnd("beep.wav", eSound, 0);
    EXPECT_EQ(kWrapper.GetVolume(), 0u);
    EXPECT_FALSE(kWrapper.PlaySnd(eSound, 0));
    EXPECT_FALSE(kWrapper.PauseSnd(eSound));
    EXPECT_FALSE(kWrapper.ResumeSnd(eSound));
    EXPECT_FALSE(kWrapper.StopSnd(eSound));
    EXPECT_FALSE(kWrapper.SetVolume(100));
    kWrapper.UnloadSnd(eSound);
    EXPECT_TRUE(kWrapper.SetNOFSounds(5));
    EXPECT_EQ(kWrapper.GetNOFSounds(), 5u);
    EXPECT_EQ(kLog.Lines().size(), 3u) << "nothing else is logged";
}

TEST(CSndWrapTest, CreateInstanceRegistersOnlyWhenNoWrapperIsThere)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Empties the registry, so the first CreateInstance below has nothing to defer to.
    rkRegistry.DeleteSndWrap();
    CSndWrapNull::CreateInstance();
    ASSERT_TRUE(rkRegistry.HasSndWrap());
    CSndWrap* pkFirst = &rkRegistry.GetSndWrap();

    // Recording starts after the first wrapper exists. The empty log shows that the second call
    // builds no new wrapper, since building one would log the banner.
    CTraceRecorder kLog;
    CSndWrapNull::CreateInstance();
    EXPECT_EQ(&rkRegistry.GetSndWrap(), pkFirst);
    EXPECT_TRUE(kLog.Lines().empty());

    CSndWrap::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasSndWrap());
}

} // namespace
