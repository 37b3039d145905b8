/*
 * Tests CGUIAbstractBar through CProbeBar, which records each OnValueChange call and can claim the
 * redraw, and CValueCollector, which records what the data-pool connector publishes. The tree
 * fixture supplies the root, Redraw and the damage list, so a test can check after a change
 * whether the bar invalidated anything. The cases cover single reporting and clamping of values,
 * redraw suppression by the hook, stepping with Increase and Decrease, timer-driven animation
 * against a test clock, and reading the streamed layouts of versions 1 to 4.
 */
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestClock.h"
#include "tests/core/TreeFixture.h"

#include "streaming/DataPoolConnector.h"
#include "controls/values/GUIAbstractBar.h"
#include "core/GUIComponentManager.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the hook calls with the value the bar had reported before, and optionally claims the redraw.
class CProbeBar : public CGUIAbstractBar
{
public:
    explicit CProbeBar(CGUICompositeObject* pkParent) : CGUIAbstractBar(pkParent, 10, 10, 100, 20) {}

    // Logs m_iOldValue next to the range's new value. The first test expects old 0 and new 40, so
    // m_iOldValue still holds the value from before the change. Returning true means the hook has
    // redrawn itself, and no damage follows.
    Qe_Bool OnValueChange() override
    {
        m_aiHookOldValues.push_back(m_iOldValue);
        m_aiHookNewValues.push_back(m_kRange.GetValue());
        return m_bClaimRedraw;
    }

    std::vector<Qe_Int> m_aiHookOldValues;
    std::vector<Qe_Int> m_aiHookNewValues;
    Qe_Bool m_bClaimRedraw = false;
};

// Collects what the bar publishes through its data-pool connector.
class CValueCollector : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Keeps every published value as an integer, in arrival order.
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        m_aiValues.push_back(kValue.ToInt());
    }
    std::vector<Qe_Int> m_aiValues;
};

class GUIAbstractBarTest : public CTreeFixture
{
protected:
    // The hook records are cleared after SetRange, so each test sees only the calls its own steps
    // cause. Redraw starts the test with empty damage.
    void SetUp() override
    {
        CTreeFixture::SetUp();
        m_pkBar = new CProbeBar(&Root());
        m_pkBar->SetRange(0, 100);
        m_pkBar->m_aiHookOldValues.clear();
        m_pkBar->m_aiHookNewValues.clear();
        Redraw();
    }

    CProbeBar* m_pkBar = nullptr;
};
} // namespace

// Going from 0 to 40 gives one hook call, one published value and damage. Setting 40 again gives
// none of these. Setting 500 is clamped to the maximum 100 and published as 100. The collector is
// a local, so it is removed from the connector before it goes out of scope.
TEST_F(GUIAbstractBarTest, AChangeIsReportedOnceAndAnEqualValueNotAtAll)
{
    CValueCollector kCollector;
    m_pkBar->GetDataPoolConnector()->AddObserver(&kCollector);
    m_pkBar->SetValue(CGUIValue(40));
    EXPECT_EQ(m_pkBar->m_aiHookOldValues, std::vector<Qe_Int>{0});
    EXPECT_EQ(m_pkBar->m_aiHookNewValues, std::vector<Qe_Int>{40});
    EXPECT_EQ(kCollector.m_aiValues, std::vector<Qe_Int>{40});
    EXPECT_FALSE(Damage().empty());

    Redraw();
    m_pkBar->SetValue(CGUIValue(40));
    EXPECT_EQ(kCollector.m_aiValues.size(), 1u);
    EXPECT_TRUE(Damage().empty());

    // Out of range: clamped, not refused.
    m_pkBar->SetValue(CGUIValue(500));
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 100);
    EXPECT_EQ(kCollector.m_aiValues, (std::vector<Qe_Int>{40, 100}));
    m_pkBar->GetDataPoolConnector()->RemoveObserver(&kCollector);
}

TEST_F(GUIAbstractBarTest, AHookThatRedrawsItselfSuppressesTheInvalidation)
{
    m_pkBar->m_bClaimRedraw = true;
    m_pkBar->SetValue(CGUIValue(7));
    EXPECT_TRUE(Damage().empty());
    m_pkBar->m_bClaimRedraw = false;
    m_pkBar->SetValue(CGUIValue(8)); // without a connector it still invalidates
    EXPECT_FALSE(Damage().empty());
}

TEST_F(GUIAbstractBarTest, IncreaseAndDecreaseStepAndAlwaysReturnFalse)
{
    // With a step of 10 from 90, Increase reaches 100. A second Increase at the maximum leaves no
    // hook call, and Decrease returns to 90.
    m_pkBar->SetStepSize(10);
    m_pkBar->SetValue(CGUIValue(90));
    EXPECT_FALSE(m_pkBar->Increase());
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 100);
    m_pkBar->m_aiHookNewValues.clear();
    EXPECT_FALSE(m_pkBar->Increase()); // at the maximum: nothing
    EXPECT_TRUE(m_pkBar->m_aiHookNewValues.empty());
    EXPECT_FALSE(m_pkBar->Decrease());
    EXPECT_EQ(m_pkBar->GetRange().GetValue(), 90);
}

TEST_F(GUIAbstractBarTest, AnimationStepsOnTheTimerToExactlyTheTarget)
{
    struct Case
    {
        Qe_UInt uiStepSize, uiSpeed;
        Qe_Int iTarget;
        std::vector<Qe_Int> aiSteps; // values after each timer call
    };
    // With speed 1 the last step to 20 is followed by one more call that finds the target and ends
    // the animation, giving five values. With speed 7 the animation stops on the call that reaches
    // 20, giving four.
    const Case akCases[] = {
        {5, 1, 20, {5, 10, 15, 20, 20}},  // the step size beats a smaller speed; the target reached on a
                                          // step is confirmed by the next call
        {5, 7, 20, {5, 10, 15, 20}},      // 7 asked for, rounded down to the grid; the last
                                          // 5 is below one step of 7, so it ends there
        {1, 30, 70, {30, 60, 70}},        // the last step lands exactly on the target
        {1, 1, 0, {0}},                   // already there: done on the first call
        {10, 1, 500, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}}, // clamped to the maximum
    };
    for (const Case& kCase : akCases)
    {
        // Each case gets a new clock at 1000 ms and a new bar. The clock advances by the 30 ms
        // animation interval before every Process call. The cap of 20 calls ends the loop even if
        // the animation never finishes.
        CTestClock kClock(1000);
        CProbeBar* pkBar = new CProbeBar(&Root());
        pkBar->SetRange(0, 100);
        pkBar->SetStepSize(kCase.uiStepSize);
        pkBar->SetAnimationSpeed(kCase.uiSpeed);
        pkBar->SetAnimationInterval(30);
        pkBar->AnimateToValue(kCase.iTarget);
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        EXPECT_TRUE(rkTimer.IsAnimating(pkBar));
        std::vector<Qe_Int> aiSteps;
        for (int i = 0; i < 20 && rkTimer.IsAnimating(pkBar); ++i)
        {
            kClock.AdvanceMs(30);
            rkTimer.Process();
            aiSteps.push_back(pkBar->GetRange().GetValue());
        }
        EXPECT_EQ(aiSteps, kCase.aiSteps) << kCase.uiStepSize << "/" << kCase.uiSpeed << " -> " << kCase.iTarget;
        EXPECT_FALSE(rkTimer.IsAnimating(pkBar));
        delete pkBar;
    }
}

// Version 4 is written and read back into a fresh probe with no hook calls. The layouts of
// versions 1 to 3 are then rebuilt from slices of that script, and versions 0 and 5 must throw.
TEST_F(GUIAbstractBarTest, StreamsEveryVersionAndNeverNotifiesWhileReading)
{
    typedef ScriptItem S;
    m_pkBar->SetValue(CGUIValue(30));
    m_pkBar->SetAnimationSpeed(3);
    m_pkBar->SetAnimationInterval(45);
    CScriptedStreamWriter kWriter;
    m_pkBar->WriteToStream(true); // the bar never writes a class ID
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 2u);
    EXPECT_EQ(kScript[0], S::Int("ClassVersion", 4));

    CProbeBar* pkCopy = new CProbeBar(&Root());
    {
        CScriptedStreamReader kReader(kScript);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 30);
    EXPECT_EQ(pkCopy->GetRange().GetMaxValue(), 100);
    EXPECT_EQ(pkCopy->GetAnimationSpeed(), 3u);
    EXPECT_EQ(pkCopy->GetAnimationInterval(), 45u);
    EXPECT_TRUE(pkCopy->m_aiHookNewValues.empty());

    // Older versions: the pieces in their own orders.
    const auto Find = [&](const std::string& kTag) {
        for (size_t i = 0; i < kScript.size(); ++i)
        {
            if (kScript[i].kTag == kTag)
            {
                return i;
            }
        }
        return kScript.size();
    };
    // Item 0 is the ClassVersion, so the object's own items start at 1 and run up to the
    // "GUIAbstractBar" tag. The range items lie between that tag and "AnimationSpeed".
    const size_t uiObjectStart = 1;
    const size_t uiBarTag = Find("GUIAbstractBar");
    const Script_t kObject(kScript.begin() + uiObjectStart, kScript.begin() + uiBarTag);
    const Script_t kRange(kScript.begin() + uiBarTag + 1, kScript.begin() + Find("AnimationSpeed"));
    // The older layouts carry fixed animation values of 5 and 50. Only the bar's value, 30, is
    // checked after reading them.
    const Script_t kAnimation = {S::Int("AnimationSpeed", 5), S::Int("AnimationInterval", 50)};
    const auto Join = [](std::initializer_list<Script_t> akParts) {
        Script_t kAll;
        for (const Script_t& kPart : akParts)
        {
            kAll.insert(kAll.end(), kPart.begin(), kPart.end());
        }
        return kAll;
    };
    const Script_t akOlder[] = {
        Join({{S::Int("ClassVersion", 1)}, kRange, kObject}),
        Join({{S::Int("ClassVersion", 2)}, kRange, kAnimation, kObject}),
        Join({{S::Int("ClassVersion", 3)}, kObject, kRange, kAnimation}),
    };
    for (const Script_t& kOlder : akOlder)
    {
        CProbeBar* pkOld = new CProbeBar(&Root());
        CScriptedStreamReader kReader(kOlder);
        pkOld->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(pkOld->GetRange().GetValue(), 30);
        EXPECT_TRUE(pkOld->m_aiHookNewValues.empty());
        delete pkOld;
    }

    for (Qe_Int iVersion : {0, 5})
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException) << iVersion;
    }
}
