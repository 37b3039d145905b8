/*
 * Tests the process-wide component registry: its state on first use, the abort when an
 * unregistered platform wrapper is requested, services made on first request, who deletes what on
 * Set and Delete, the file-system exception, DeleteInstances, and the stream reader and writer.
 * Slot wraps each service's Has, Get and Delete members in std::function, so the loop tests can
 * treat twelve different types alike. The counting subclasses increment a caller's int in their
 * destructors, so a test can see exactly when the registry deletes an object. Every test shares
 * one registry, so most of them first empty the slot they examine.
 */
#include "core/GUIComponentManager.h"
#include "core/platform/FntWrap.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/utils/GUIClipboard.h"
#include "core/GUICommandHandler.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "platform/linux/GUIFileSysWrapPOSIX.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIImageLoader.h"
#include "core/platform/GUIInputMedia.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "core/platform/GfxEnv.h"
#include "core/platform/GfxEnvNull.h"
#include "core/platform/SndWrapNull.h"
#include "tests/core/DeathTestStyle.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{
// Each call goes through GetInstance, so all tests and lambdas reach the same object; the
// first-use snapshot checks that two calls return one address.
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A registry slot seen through its four operations.
struct Slot
{
    const char* pcName;
    std::function<bool()> fnHas;
    std::function<const void*()> fnGet;
    std::function<void()> fnDelete;
};

// The lambdas copy the member pointers but call Registry() each time they run. Get yields the
// object's address as const void*, so instances of different types can be compared by identity.
template <class T>
Slot MakeSlot(const char* pcName, Qe_Bool (CGUIComponentManager::*pfnHas)() const,
              T& (CGUIComponentManager::*pfnGet)(), void (CGUIComponentManager::*pfnDelete)())
{
    return Slot{pcName, [=] { return (Registry().*pfnHas)(); },
                [=] { return static_cast<const void*>(&(Registry().*pfnGet)()); },
                [=] { (Registry().*pfnDelete)(); }};
}

// Pastes Name into the three member names and stringises it for failure messages;
// SKYLET_SLOT(Clipboard) gives "Clipboard", HasClipboard, GetClipboard and DeleteClipboard.
#define SKYLET_SLOT(Name)                                                                                    \
    MakeSlot(#Name, &CGUIComponentManager::Has##Name, &CGUIComponentManager::Get##Name,                      \
             &CGUIComponentManager::Delete##Name)

// Framework services that Get makes on first use (the timer and the event handler are made the same way;
// they are left out here because making them involves more of the framework).
std::vector<Slot> ServiceSlots()
{
    // The names here must match the strings in apcGone of the DeleteInstances test character for
    // character, since that test matches slots by name.
    return {SKYLET_SLOT(AnimationHandler),
            SKYLET_SLOT(Clipboard),
            SKYLET_SLOT(CommandHandler),
            SKYLET_SLOT(FactoryManager),
            SKYLET_SLOT(GeneralResourceManager),
            SKYLET_SLOT(ImageLoader),
            SKYLET_SLOT(LocalisationHandler),
            SKYLET_SLOT(Profiler),
            SKYLET_SLOT(Properties),
            SKYLET_SLOT(ResourceFileHandler),
            SKYLET_SLOT(ResourceManager),
            SKYLET_SLOT(Trace)};
}

// A 4 by 4 framebuffer environment with one buffer and no buffer memory; the referenced counter
// must outlive the object.
class CCountedGfxEnv : public CGfxEnv
{
public:
    explicit CCountedGfxEnv(int& riDeleted)
        : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, 4, 4, 1, nullptr, false), m_riDeleted(riDeleted)
    {
    }
    ~CCountedGfxEnv() override { ++m_riDeleted; }

private:
    int& m_riDeleted;
};

// A POSIX file system that counts its deletions, used to tell an owned file system apart from the
// process-wide one.
class CCountedFileSystem : public CGUIFileSysWrapPOSIX
{
public:
    explicit CCountedFileSystem(int& riDeleted) : m_riDeleted(riDeleted) {}
    ~CCountedFileSystem() override { ++m_riDeleted; }

private:
    int& m_riDeleted;
};

// An input source that never yields an event; only its destructor matters to the tests.
class CNoInput : public CGUIInputMedia
{
public:
    explicit CNoInput(int& riDeleted) : m_riDeleted(riDeleted) {}
    ~CNoInput() override { ++m_riDeleted; }
    CGUIEvent* GetEvent(Qe_UInt) override { return nullptr; }

private:
    int& m_riDeleted;
};

// A font wrapper that draws nothing and measures every text as 0 by 0.
class CNoFonts : public CFntWrap
{
public:
    explicit CNoFonts(int& riDeleted) : m_riDeleted(riDeleted) {}
    ~CNoFonts() override { ++m_riDeleted; }
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String*, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 0;
        rvHeight = 0;
    }

private:
    int& m_riDeleted;
};

// ---------------------------------------------------------------------------------------------------------
// The registry as its first use makes it: taken when the test program starts its tests, after every
// static initialiser and before any test has touched the registry, as a fresh start of the program
// would see it.
// ---------------------------------------------------------------------------------------------------------

struct FirstUse_t
{
    // Set once SetUp has taken the snapshot; the test asserts it before reading the other two
    // flags.
    bool bTaken = false;
    bool bAllEmpty = false;
    bool bSameInstance = false;
};
// Filled by CFirstUseOfTheRegistry::SetUp before any test body runs.
FirstUse_t s_kFirstUse;

class CFirstUseOfTheRegistry : public ::testing::Environment
{
public:
    // gtest calls a global environment's SetUp again for each repetition, so the guard keeps the
    // snapshot from the first run only.
    void SetUp() override
    {
        if (s_kFirstUse.bTaken)
        {
            return; // a repeated run: the registry has been used since
        }
        CGUIComponentManager& r = Registry();
        // The two stream stacks have no Has member and are checked as null pointers instead.
        s_kFirstUse.bAllEmpty =
            !r.HasGfxEnv() && !r.HasGfxWrap() && !r.HasFntWrap() && !r.HasInputMedia() && !r.HasSndWrap() &&
            r.GetStreamReaderStack() == nullptr && r.GetStreamWriterStack() == nullptr && !r.HasAnimationHandler() &&
            !r.HasClipboard() && !r.HasCommandHandler() && !r.HasEventHandler() && !r.HasFactoryManager() &&
            !r.HasFileSystem() && !r.HasGeneralResourceManager() && !r.HasImageLoader() &&
            !r.HasLocalisationHandler() && !r.HasProfiler() && !r.HasProperties() && !r.HasResourceFileHandler() &&
            !r.HasResourceManager() && !r.HasTimer() && !r.HasTrace();
        s_kFirstUse.bSameInstance = &Registry() == &r;
        s_kFirstUse.bTaken = true;
    }
};
::testing::Environment* const s_pkFirstUse = ::testing::AddGlobalTestEnvironment(new CFirstUseOfTheRegistry());

TEST(CGUIComponentManagerTest, FirstUseMakesARegistryWithEverySlotEmpty)
{
    // If SetUp never ran, both flags would still be false and their failures would be misleading,
    // so this stops the test first.
    ASSERT_TRUE(s_kFirstUse.bTaken);
    EXPECT_TRUE(s_kFirstUse.bAllEmpty);
    EXPECT_TRUE(s_kFirstUse.bSameInstance);
}

// ---------------------------------------------------------------------------------------------------------
// Death tests: the child must see no platform wrapper registered, which it checks before it asks.
// ---------------------------------------------------------------------------------------------------------

TEST(CGUIComponentManagerDeathTest, UnregisteredPlatformWrapperEndsTheProcess)
{
    // The style comes from the shared death-test helper, so every death test in the program runs
    // its child the same way.
    GTEST_FLAG_SET(death_test_style, deathtest::Style());
    // The registry aborts before the null reference is made: a child that ended any other way (a
    // sanitizer's report of the reference, a segmentation fault, a wrapper already there) fails the
    // check, and so does an abort before the child asked (a failed start of the child prints its own
    // message instead of the one expected).
    const auto fnAsk = [](const char* pcWrapper, bool bRegistered, const std::function<void()>& fnGet)
    {
        if (bRegistered)
        {
            std::fprintf(stderr, "the %s wrapper is registered already\n", pcWrapper);
            std::_Exit(2);
        }
        // Printed before the request, so the stderr pattern matches only if the child got as far
        // as asking.
        std::fprintf(stderr, "asking for the %s wrapper\n", pcWrapper);
        fnGet();
    };
    // The Has argument is also evaluated inside the child, so it reflects the registry as the
    // child sees it.
    EXPECT_EXIT(fnAsk("graphics", Registry().HasGfxWrap(), [] { Registry().GetGfxWrap(); }),
                testing::KilledBySignal(SIGABRT), "asking for the graphics wrapper");
    EXPECT_EXIT(fnAsk("font", Registry().HasFntWrap(), [] { Registry().GetFntWrap(); }),
                testing::KilledBySignal(SIGABRT), "asking for the font wrapper");
    EXPECT_EXIT(fnAsk("sound", Registry().HasSndWrap(), [] { Registry().GetSndWrap(); }),
                testing::KilledBySignal(SIGABRT), "asking for the sound wrapper");
    EXPECT_EXIT(fnAsk("input", Registry().HasInputMedia(), [] { Registry().GetInputMedia(); }),
                testing::KilledBySignal(SIGABRT), "asking for the input wrapper");
}

// ---------------------------------------------------------------------------------------------------------

TEST(CGUIComponentManagerTest, ServicesAreMadeOnFirstRequestAndDeletedThroughTheirSlot)
{
    // Deleting first makes each slot start empty whatever earlier tests left in it.
    for (const Slot& kSlot : ServiceSlots())
    {
        kSlot.fnDelete();
        EXPECT_FALSE(kSlot.fnHas()) << kSlot.pcName;
        const void* pvFirst = kSlot.fnGet();
        EXPECT_TRUE(kSlot.fnHas()) << kSlot.pcName;
        // A second Get must return the instance the first one made, not a new one.
        EXPECT_EQ(kSlot.fnGet(), pvFirst) << kSlot.pcName << ": one instance";
        kSlot.fnDelete();
        EXPECT_FALSE(kSlot.fnHas()) << kSlot.pcName;
        kSlot.fnDelete(); // an empty slot: nothing happens
        EXPECT_FALSE(kSlot.fnHas()) << kSlot.pcName;
    }
}

TEST(CGUIComponentManagerTest, EnvironmentIsANullEnvironmentWhenNoneWasMade)
{
    // Empties the slot so that the next Get has to make the default environment.
    Registry().DeleteGfxEnv();
    CGfxEnv& rkEnv = Registry().GetGfxEnv();
    EXPECT_TRUE(Registry().HasGfxEnv());
    EXPECT_EQ(&Registry().GetGfxEnv(), &rkEnv) << "made once";
    EXPECT_TRUE(rkEnv.IsNull());
    EXPECT_NE(dynamic_cast<CGfxEnvNull*>(&rkEnv), nullptr);
    EXPECT_EQ(rkEnv.GetSurfaceMode(), CGfxEnv::SM_FRAMEBUFFER);
    // The null environment reports RGB_565, whereas CCountedGfxEnv uses ARGB_8888.
    EXPECT_EQ(rkEnv.GetColorFormat(), CGUICommonEnums::RGB_565);
    EXPECT_EQ(rkEnv.GetWidth(), 0u);
    EXPECT_EQ(rkEnv.GetHeight(), 0u);
    EXPECT_EQ(rkEnv.GetBufferCount(), 1u);
    EXPECT_EQ(rkEnv.GetFrameBuffers(), nullptr);
    EXPECT_FALSE(rkEnv.IsResizable());
    // Leaves the slot empty for later tests.
    Registry().DeleteGfxEnv();
    EXPECT_FALSE(Registry().HasGfxEnv());
}

TEST(CGUIComponentManagerTest, StoringOverASlotDoesNotDeleteAndDeleteDoes)
{
    int iDeleted = 0;
    Registry().DeleteGfxEnv();
    // Both objects count into the same iDeleted, so each deletion adds one.
    CCountedGfxEnv* pkFirst = new CCountedGfxEnv(iDeleted);
    CCountedGfxEnv* pkSecond = new CCountedGfxEnv(iDeleted);
    Registry().SetGfxEnv(pkFirst);
    // Replacing pkFirst neither deletes it nor hands it back; the test keeps ownership and deletes
    // it itself at the end.
    Registry().SetGfxEnv(pkSecond);
    EXPECT_EQ(iDeleted, 0);
    EXPECT_EQ(&Registry().GetGfxEnv(), pkSecond);
    Registry().DeleteGfxEnv();
    // Only pkSecond, the stored object, was deleted.
    EXPECT_EQ(iDeleted, 1);
    EXPECT_FALSE(Registry().HasGfxEnv());
    delete pkFirst;
}

TEST(CGUIComponentManagerTest, PlatformWrappersAreOwnedOnceRegistered)
{
    int iDeleted = 0;
    Registry().SetInputMedia(new CNoInput(iDeleted));
    Registry().SetFntWrap(new CNoFonts(iDeleted));
    EXPECT_TRUE(Registry().HasInputMedia());
    EXPECT_TRUE(Registry().HasFntWrap());
    Registry().DeleteInputMedia();
    Registry().DeleteFntWrap();
    // One deletion each for the input source and the font wrapper, so the registry owned both.
    EXPECT_EQ(iDeleted, 2);
    EXPECT_FALSE(Registry().HasInputMedia());
    EXPECT_FALSE(Registry().HasFntWrap());
}

TEST(CGUIComponentManagerTest, ProcessWideFileSystemIsStoredButNeverDeleted)
{
    Registry().DeleteFileSystem();
    // With the slot empty, Get stores the process-wide file system instead of making a new one.
    CGUIFileSysWrap& rkFileSystem = Registry().GetFileSystem();
    EXPECT_EQ(&rkFileSystem, &CGUIFileSysWrap::GetInstance());
    Registry().DeleteFileSystem(); // would be an invalid delete of a static object
    EXPECT_FALSE(Registry().HasFileSystem());
    EXPECT_EQ(&Registry().GetFileSystem(), &CGUIFileSysWrap::GetInstance());
    // Empties the slot so that the Set below does not replace the process-wide instance.
    Registry().DeleteFileSystem();

    // One handed over with Set belongs to the registry.
    int iDeleted = 0;
    Registry().SetFileSystem(new CCountedFileSystem(iDeleted));
    Registry().DeleteFileSystem();
    // Unlike the process-wide instance, an object handed over with Set is deleted.
    EXPECT_EQ(iDeleted, 1);
}

TEST(CGUIComponentManagerTest, DeleteInstancesDeletesTheServicesAndKeepsTheRest)
{
    int iDeleted = 0;
    for (const Slot& kSlot : ServiceSlots())
    {
        // Makes every service, so all twelve slots are full before DeleteInstances.
        kSlot.fnGet();
    }
    Registry().SetFileSystem(new CCountedFileSystem(iDeleted));
    // Deletes any environment left by earlier tests, so that only the counted one is in the slot.
    Registry().DeleteGfxEnv();
    Registry().SetGfxEnv(new CCountedGfxEnv(iDeleted));
    CSndWrapNull::CreateInstance();
    CGUIStreamReader::CreateInstance();
    CGUIStreamWriter::CreateInstance();

    Registry().DeleteInstances();
    // The counted environment is still alive; only the counted file system was deleted.
    EXPECT_EQ(iDeleted, 1) << "only the file system object of all these";
    // The resource manager takes the general resource manager with it.
    const char* const apcGone[] = {
        "AnimationHandler",       "Clipboard",           "CommandHandler", "FactoryManager",
        "GeneralResourceManager", "LocalisationHandler", "Properties",     "ResourceManager"};
    for (const Slot& kSlot : ServiceSlots())
    {
        // Compares text through std::string, because the same literal may sit at two different
        // addresses.
        const bool bGone = std::find_if(std::begin(apcGone), std::end(apcGone),
                                        [&](const char* pcName)
                                        { return std::string(pcName) == kSlot.pcName; }) != std::end(apcGone);
        // Image loader, profiler, resource file handler and trace must survive; the other eight
        // must be gone.
        EXPECT_EQ(kSlot.fnHas(), !bGone) << kSlot.pcName;
    }
    EXPECT_FALSE(Registry().HasFileSystem());
    // Timer and event handler were never made in this test, so these only check that nothing made
    // them.
    EXPECT_FALSE(Registry().HasTimer());
    EXPECT_FALSE(Registry().HasEventHandler());
    EXPECT_TRUE(Registry().HasGfxEnv());
    EXPECT_TRUE(Registry().HasSndWrap());
    EXPECT_NE(Registry().GetStreamReaderStack(), nullptr);
    EXPECT_NE(Registry().GetStreamWriterStack(), nullptr);

    // A second call deletes nothing and changes nothing.
    Registry().DeleteInstances();
    // Nothing more was deleted; the counted environment still counts once.
    EXPECT_EQ(iDeleted, 1);
    EXPECT_TRUE(Registry().HasTrace());
    EXPECT_TRUE(Registry().HasProfiler());
    EXPECT_TRUE(Registry().HasGfxEnv());

    // Services come back, newly made, on their next request.
    Registry().GetClipboard();
    EXPECT_TRUE(Registry().HasClipboard());

    // The environment DeleteInstances kept is deleted here, bringing the count to 2.
    Registry().DeleteGfxEnv();
    EXPECT_EQ(iDeleted, 2);
    // Cleans up the sound wrapper and the services so that later tests start without them.
    Registry().DeleteSndWrap();
    Registry().DeleteInstances();
}

TEST(CGUIComponentManagerTest, ActiveReaderAndWriterNeedAStack)
{
    // With no active reader or writer instance, the Get calls below have nothing to return.
    CGUIStreamReader::DeleteInstance();
    CGUIStreamWriter::DeleteInstance();
    CTraceRecorder kLog;
    // The request throws, but the reader stack is still present afterwards.
    EXPECT_THROW(Registry().GetStreamReader(), CGUIException);
    EXPECT_NE(Registry().GetStreamReaderStack(), nullptr);
    EXPECT_THROW(Registry().GetStreamWriter(), CGUIException);
    EXPECT_NE(Registry().GetStreamWriterStack(), nullptr);
    // One trace line for each of the two requests that threw.
    EXPECT_EQ(kLog.Lines().size(), 2u);
}

} // namespace
