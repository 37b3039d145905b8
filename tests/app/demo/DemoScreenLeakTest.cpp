// Switching screens leaves nothing behind: the demo's root, streamed from the demo's configuration
// with the demo's dialog files, changes from every screen to every other through the transition
// commands its buttons use, 10^3 rounds on the test clock. After the first round every count the
// framework keeps is back at its value after each further round: objects in the tree, image and font
// requests, timer registrations, animations and chains, data-pool connectors and observers, safe
// object pointers, and the blocks and bytes of the base library's heap.
#include "tests/streaming/DataPoolAccess.h"

#include "app/runtime/CallApplicationAPICmd.h"
#include "app/runtime/Configurator.h"
#include "streaming/DataPoolEntry.h"
#include "app/demo/DemoIdentifiers.h"
#include "tests/app/demo/DemoScreens.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIDataPool.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUITimer.h"
#include "dynamics/commands/GUITransitionCmd.h"
#include "app/demo/MyGUI.h"
#include "core/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// What the framework holds at one moment.
struct FrameworkCounts_t
{
    size_t uiObjects = 0;
    long lImageRequests = 0;
    long lFontRequests = 0;
    size_t uiTimers = 0;
    size_t uiAnimations = 0;
    size_t uiChains = 0;
    size_t uiConnectors = 0;
    size_t uiObservers = 0;
    size_t uiSafePointers = 0;
    size_t uiHeapBlocks = 0;
    size_t uiHeapBytes = 0;

    bool operator==(const FrameworkCounts_t& rkOther) const
    {
        return uiObjects == rkOther.uiObjects && lImageRequests == rkOther.lImageRequests &&
               lFontRequests == rkOther.lFontRequests && uiTimers == rkOther.uiTimers &&
               uiAnimations == rkOther.uiAnimations && uiChains == rkOther.uiChains &&
               uiConnectors == rkOther.uiConnectors && uiObservers == rkOther.uiObservers &&
               uiSafePointers == rkOther.uiSafePointers && uiHeapBlocks == rkOther.uiHeapBlocks &&
               uiHeapBytes == rkOther.uiHeapBytes;
    }
};

std::ostream& operator<<(std::ostream& rkOut, const FrameworkCounts_t& rkCounts)
{
    return rkOut << "objects " << rkCounts.uiObjects << ", image requests " << rkCounts.lImageRequests
                 << ", font requests " << rkCounts.lFontRequests << ", timers " << rkCounts.uiTimers
                 << ", animations " << rkCounts.uiAnimations << ", chains " << rkCounts.uiChains
                 << ", connectors " << rkCounts.uiConnectors << ", observers " << rkCounts.uiObservers
                 << ", safe pointers " << rkCounts.uiSafePointers << ", heap blocks " << rkCounts.uiHeapBlocks
                 << ", heap bytes " << rkCounts.uiHeapBytes;
}

class CGUIFrameworkCounts
{
public:
    static FrameworkCounts_t Take(CGUIObject& rkRoot)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        FrameworkCounts_t kCounts;
        CountObjects(rkRoot, kCounts);
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        for (Qe_UInt i = 0; i < rkRegistry.GetGfxWrap().GetNOFImages(); ++i)
        {
            kCounts.lImageRequests +=
                rkResources.GetImageRequestCount(static_cast<ImageResource_t>(static_cast<Qe_Int>(i) - 77));
        }
        for (Qe_UInt i = 0; i < rkRegistry.GetFntWrap().GetNOFFonts(); ++i)
        {
            kCounts.lFontRequests +=
                rkResources.GetFontRequestCount(static_cast<FontResource_t>(static_cast<Qe_Int>(i) - 2));
        }
        kCounts.uiTimers = rkRegistry.GetTimer().m_AnimationCallbackList.GetQuantity();
        kCounts.uiAnimations = rkRegistry.GetAnimationHandler().m_kAnimations.GetQuantity();
        kCounts.uiChains = rkRegistry.GetAnimationHandler().m_kAnimationChains.GetQuantity();
        for (Qe_UInt i = 0; i < CGUIDataPool::GetNOFDataPoolResources(); ++i)
        {
            CDataPoolEntry* pkEntry = nullptr;
            CGUIDataPool::Get(static_cast<DataPoolResource_t>(i), &pkEntry);
            if (pkEntry != nullptr)
            {
                kCounts.uiObservers += pkEntry->GetObserverList().GetQuantity();
            }
            kCounts.uiObservers +=
                CGUIDataPool::GetAutoRegisteredObservers(static_cast<DataPoolResource_t>(i)).GetQuantity();
        }
        kCounts.uiSafePointers = CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList.GetQuantity();
        kCounts.uiHeapBlocks = Qe_GetNumAllocs();
        kCounts.uiHeapBytes = Qe_GetUsedMemory();
        return kCounts;
    }

private:
    static void CountObjects(CGUIObject& rkObject, FrameworkCounts_t& rkCounts)
    {
        ++rkCounts.uiObjects;
        rkCounts.uiConnectors += rkObject.DataPoolConnectorExists() ? 1 : 0;
        if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(&rkObject))
        {
            for (Qe_UInt i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            {
                CountObjects(*pkComposite->GetChild(i), rkCounts);
            }
        }
    }
};

namespace
{
// The demo's screens, the selection first, with the calls its buttons make once a screen is in the
// tree.
struct Screen_t
{
    ObjectHandle_t eID;
    const char* pcDialog;
    std::vector<std::pair<const char*, const char*>> akCalls;
};
const std::vector<Screen_t>& Screens()
{
    static const std::vector<Screen_t> s_akScreens = {
        {AID_MAIN_SCREEN,
         DEMO_DIALOG_MAIN,
         {{DEMO_API_CLEAN, ""}, {DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_MAIN}}},
        {AID_ADJUSTMENT_SCREEN,
         DEMO_DIALOG_ADJUSTMENT,
         {{DEMO_API_SELECT_PRODUCT, "0"}, {DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_ADJUSTMENT}}},
        {AID_PAYMENT_SCREEN,
         DEMO_DIALOG_PAYMENT,
         {{DEMO_API_SELECT_PRODUCT, "1"}, {DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_PAYMENT}}},
        {AID_PROCESSING_SCREEN,
         DEMO_DIALOG_PROCESSING,
         {{DEMO_API_SELECT_PRODUCT, "2"}, {DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_PROCESSING}}},
        {AID_PASSWORD_SCREEN, DEMO_DIALOG_PASSWORD, {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_PASSWORD}}},
        {AID_SETTINGS_SCREEN, DEMO_DIALOG_SETTINGS, {{DEMO_API_UPDATE_PICTURE, DEMO_SCREEN_SETTINGS}}},
        {AID_FIRST_SCREEN, DEMO_DIALOG_SPLASH, {}},
    };
    return s_akScreens;
}

class DemoScreenLeak : public ::testing::Test
{
protected:
    DemoScreenLeak() : m_kClock(1000)
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(
            (std::string(SKYLET_DEMO_DIR) + "/").c_str());
        m_pkConfig.reset(new NSkylet::Configurator());
        EXPECT_TRUE(m_pkConfig->LoadConfiguration("SkyletConfig.xml"));
        NSkylet::CSkyletGUI::SetConfigurator(m_pkConfig.get());
        m_pkRoot.reset(new CMyGUI(0.0f, 0.0f, 800.0f, 480.0f, NO_HANDLE));
    }
    ~DemoScreenLeak() override
    {
        m_pkRoot.reset();
        NSkylet::CSkyletGUI::SetConfigurator(nullptr);
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.SetPredictResourceFileExtension(false);
        rkResources.SetAddResourceFilePrefix(false);
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
    }

    // One pass of the main loop's timer, command and notification phases after the clock moved on.
    void Step(Qe_UInt uiMs)
    {
        m_kClock.AdvanceMs(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
        CGUICommandHandlerAccess::Process();
        CGUIDataPoolAccess::Process();
    }

    // The demo's push transition from the shown screen to another, with the destination's calls;
    // over once the clock has passed its 500 ms.
    void Change(size_t uiFrom, size_t uiTo)
    {
        const Screen_t& rkTo = Screens()[uiTo];
        CGUITransitionCmd* pkTransition = new CGUITransitionCmd(
            CGUITransitionCmd::PUSH_FROM_RIGHT, Screens()[uiFrom].eID, Qe_String(rkTo.pcDialog), 500);
        CGUICommandPtr pkCommand(pkTransition);
        for (const auto& rkCall : rkTo.akCalls)
        {
            CallApplicationAPICmd* pkCall = new CallApplicationAPICmd();
            pkCall->SetAPI(Qe_String(rkCall.first));
            pkCall->SetParam(Qe_String(rkCall.second));
            pkTransition->AddAdditionalCmd(CGUICommandPtr(pkCall), false);
        }
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
        Step(1);
        Step(600);
    }

    // Every screen to every other once: for each distance d the screens 0, d, 2d, ... (mod 7, a
    // prime), each such cycle starting and ending on the selection, so that no drink is ever
    // finished on the processing screen (5 s there without the selection in between).
    void Round(size_t& ruiAt)
    {
        const size_t uiCount = Screens().size();
        for (size_t d = 1; d < uiCount; ++d)
        {
            for (size_t i = 1; i <= uiCount; ++i)
            {
                const size_t uiTo = (i * d) % uiCount;
                Change(ruiAt, uiTo);
                ruiAt = uiTo;
            }
        }
    }

    CTestClock m_kClock;
    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTraceRecorder m_kLog;
    std::unique_ptr<NSkylet::Configurator> m_pkConfig;
    std::unique_ptr<CMyGUI> m_pkRoot;
};

TEST_F(DemoScreenLeak, EveryScreenToEveryOtherLeavesEveryCountAsAfterTheFirstRound)
{
    ASSERT_NE(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    // From the splash to the selection, where every round starts and ends.
    size_t uiAt = Screens().size() - 1;
    Change(uiAt, 0);
    uiAt = 0;
    Round(uiAt);
    ASSERT_EQ(uiAt, 0u);
    const FrameworkCounts_t kFirst = CGUIFrameworkCounts::Take(*m_pkRoot);
    EXPECT_GT(kFirst.uiObjects, 20u);
    EXPECT_GT(kFirst.lImageRequests, 0);
    EXPECT_GT(kFirst.uiTimers, 0u);
    const size_t cuiRounds = 1000;
    for (size_t uiRound = 2; uiRound <= cuiRounds; ++uiRound)
    {
        Round(uiAt);
        const FrameworkCounts_t kNow = CGUIFrameworkCounts::Take(*m_pkRoot);
        ASSERT_EQ(kNow, kFirst) << "after round " << uiRound;
    }
    // Every change was a whole one: each dialog was loaded on every round, and nothing failed.
    EXPECT_EQ(m_kLog.Count("LoadDialogFromFile: Opening file 'Processing'"), cuiRounds * 6);
    for (const std::string& rkLine : m_kLog.Lines())
    {
        ASSERT_EQ(rkLine.find("ERROR"), std::string::npos) << rkLine;
    }
}
} // namespace
