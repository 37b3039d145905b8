/*
 * Checks CGUIAnimationChain: how chained and parallel chains time their entries from offsets,
 * cyclic restarts, stop, pause and continue, removal of members or of the whole chain through the
 * handler, the empty-chain warning, and streaming in both directions. Each test makes
 * CTestAnimation entries with a 10 ms step time and adds them with offsets. It then drives the
 * fixture's clock through Run and checks IsAnimating, IsPaused and the m_uiInits start counts. The
 * expected times below are traced in 10 ms quanta from the chain's start.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "dynamics/animations/GUIAnimationChain.h"
#include "base/GUIException.h"
#include "tests/core/ScriptedStream.h"

namespace
{
class AnimationChainTest : public AnimationTest
{
protected:
    // Steps the clock in 10 ms quanta, as a main loop with short passes would.
    void Run(Qe_UInt uiMs)
    {
        // Steps in whole 10 ms quanta, so a length that is not a multiple of 10 is rounded up:
        // Run(15) advances 20 ms. Every call here uses a multiple of 10.
        for (Qe_UInt uiDone = 0; uiDone < uiMs; uiDone += 10)
        {
            Step(10);
        }
    }
    static CTestAnimation* Make(Qe_UInt uiDuration)
    {
        // No object, a 10 ms step time and not deleted after finishing, so the test can still read
        // the animation after it has ended.
        return new CTestAnimation(nullptr, uiDuration, 10, false);
    }
};

TEST_F(AnimationChainTest, ChainedEntriesStartTheirOffsetAfterThePreviousEnded)
{
    for (const bool bCyclic : {false, true})
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, bCyclic);
        CTestAnimation* pkA = Make(100);
        CTestAnimation* pkB = Make(100);
        pkChain->AddAnimation(pkA, 0);
        // In a chained chain B's 300 ms offset counts from A's end. A runs from 0 to 100, so B
        // starts at 400, which the checks at 390 and 400 pin down.
        pkChain->AddAnimation(pkB, 300);
        pkChain->StartAnimation();
        EXPECT_TRUE(pkA->IsAnimating());
        EXPECT_FALSE(pkB->IsAnimating());
        Run(100); // A ends
        EXPECT_FALSE(pkA->IsAnimating());
        Run(290);
        EXPECT_FALSE(pkB->IsAnimating()) << bCyclic;
        Run(10);
        EXPECT_TRUE(pkB->IsAnimating()) << bCyclic;
        Run(100); // B ends: a cyclic chain starts A again at once (its offset is 0)
        EXPECT_FALSE(pkB->IsAnimating());
        EXPECT_EQ(pkA->IsAnimating(), bCyclic);
        EXPECT_EQ(pkA->m_uiInits, bCyclic ? 2u : 1u);
        // Clears the handler, so the first iteration's chain does not keep running during the
        // second.
        Handler().RemoveAllAnimationChains();
    }
}

TEST_F(AnimationChainTest, AChainedChainAtItsEndStartsAgainOnlyAfterAnAnimationIsAdded)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkA = Make(50);
    pkChain->AddAnimation(pkA, 0);
    pkChain->StartAnimation();
    Run(60);
    EXPECT_FALSE(pkChain->IsAnimating());
    // Once the chain has ended, a start alone does not restart A. Only after another entry is
    // added does the next start begin again from A.
    pkChain->StartAnimation();
    EXPECT_FALSE(pkA->IsAnimating());
    pkChain->AddAnimation(Make(50), 0);
    pkChain->StartAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
}

TEST_F(AnimationChainTest, StoppingAChainedChainHandsOverToTheNextEntry)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkB = Make(100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 300);
    pkChain->StartAnimation();
    Run(20);
    // Stopped 20 ms into A. The checks below show that A is not started again (one init), and that
    // the next start waits B's full 300 ms offset before B runs.
    pkChain->StopAnimation();
    EXPECT_FALSE(pkChain->IsAnimating());
    Run(500);
    EXPECT_FALSE(pkB->IsAnimating());
    pkChain->StartAnimation(); // continues with B, after B's offset
    Run(290);
    EXPECT_FALSE(pkB->IsAnimating());
    Run(10);
    EXPECT_TRUE(pkB->IsAnimating());
    EXPECT_EQ(pkA->m_uiInits, 1u);
}

TEST_F(AnimationChainTest, ParallelGroupsStartAtTheirOffsets)
{
    for (const bool bCyclic : {false, true})
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, bCyclic);
        CTestAnimation* pkC = Make(300);
        CTestAnimation* pkA = Make(200);
        CTestAnimation* pkB = Make(200);
        pkChain->AddAnimation(pkC, 500);
        pkChain->AddAnimation(pkA, 0);
        pkChain->AddAnimation(pkB, 0);
        // A parallel chain's duration is the latest offset plus duration: C ends at 500 + 300 =
        // 800, A and B at 200. The order of adding does not matter.
        EXPECT_EQ(pkChain->GetDuration(), 800u);
        pkChain->StartAnimation();
        EXPECT_TRUE(pkA->IsAnimating());
        EXPECT_TRUE(pkB->IsAnimating());
        EXPECT_FALSE(pkC->IsAnimating());
        Run(490);
        EXPECT_FALSE(pkC->IsAnimating());
        Run(10);
        EXPECT_TRUE(pkC->IsAnimating());
        Run(290);
        EXPECT_TRUE(pkChain->IsAnimating());
        EXPECT_EQ(pkA->m_uiInits, 1u);
        Run(10); // 800: the end of the chain, or the start of its next cycle
        EXPECT_EQ(pkChain->IsAnimating(), bCyclic) << bCyclic;
        EXPECT_EQ(pkA->m_uiInits, bCyclic ? 2u : 1u);
        EXPECT_EQ(pkB->IsAnimating(), bCyclic);
        Handler().RemoveAllAnimationChains();
    }
}

TEST_F(AnimationChainTest, AParallelChainWaitsForItsFirstOffset)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CTestAnimation* pkA = Make(100);
    // Even the only entry waits for its offset: nothing runs until 200 ms.
    pkChain->AddAnimation(pkA, 200);
    pkChain->StartAnimation();
    Run(190);
    EXPECT_FALSE(pkA->IsAnimating());
    Run(10);
    EXPECT_TRUE(pkA->IsAnimating());
}

TEST_F(AnimationChainTest, ACyclicParallelChainOfOneEntryRepeatsAfterItsDuration)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    CTestAnimation* pkA = Make(100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->StartAnimation();
    Run(90);
    EXPECT_EQ(pkA->m_uiInits, 1u); // not stopped and started again on every pass
    Run(10);
    // At 100 ms the cycle ends and A is started a second time. The next cycle ends at 200 with a
    // third start.
    EXPECT_EQ(pkA->m_uiInits, 2u);
    Run(100);
    EXPECT_EQ(pkA->m_uiInits, 3u);
}

TEST_F(AnimationChainTest, ACyclicParallelGroupStartsAgainWhenItsLongestAnimationHasRun)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkB = Make(250);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    Run(240);
    // A ended at 100, but the group restarts only at 250, when B, its longest animation, has run.
    // Both then count a second start.
    EXPECT_EQ(pkA->m_uiInits, 1u);
    Run(10);
    EXPECT_EQ(pkA->m_uiInits, 2u);
    EXPECT_EQ(pkB->m_uiInits, 2u);
}

TEST_F(AnimationChainTest, ContinuingWaitsForWhatIsLeftOfTheWait)
{
    // The last group: a continue waits for the rest of it, not for nothing.
    CGUIAnimationChain* pkParallel = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CTestAnimation* pkA = Make(300);
    pkParallel->AddAnimation(pkA, 0);
    // A chained wait between two entries.
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkFirst = Make(20);
    CTestAnimation* pkSecond = Make(100);
    pkChained->AddAnimation(pkFirst, 0);
    pkChained->AddAnimation(pkSecond, 200);

    pkParallel->StartAnimation();
    pkChained->StartAnimation();
    Run(100); // the chained chain has waited 80 of its 200 ms
    pkParallel->PauseAnimation();
    pkChained->PauseAnimation();
    EXPECT_TRUE(pkParallel->IsPaused());
    EXPECT_TRUE(pkA->IsPaused());
    EXPECT_TRUE(pkChained->IsPaused());
    Run(1000);
    EXPECT_FALSE(pkSecond->IsAnimating());
    pkParallel->ContinueAnimation();
    pkChained->ContinueAnimation();
    EXPECT_FALSE(pkParallel->IsPaused());
    // After continuing, the chained chain still owes 120 of its 200 ms wait, so Second starts at
    // 120 and not at 110. The parallel chain's A has 200 of its 300 ms left and ends at 200.
    Run(110);
    EXPECT_TRUE(pkA->IsAnimating());
    EXPECT_TRUE(pkParallel->IsAnimating());
    EXPECT_FALSE(pkSecond->IsAnimating());
    Run(10);
    EXPECT_TRUE(pkSecond->IsAnimating());
    Run(80);
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_FALSE(pkParallel->IsAnimating());
}

TEST_F(AnimationChainTest, AnEarlierGroupAddedWhileTheChainWaitsStartsAtItsOffset)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkC = Make(100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkC, 1000);
    pkChain->StartAnimation();
    Run(200);
    CTestAnimation* pkB = Make(100);
    // Added at 200 ms, B still starts at 400 on the chain's own time: 190 more ms is not enough,
    // 200 is. C keeps its start at 1000, which is 590 plus 10 ms later.
    pkChain->AddAnimation(pkB, 400);
    Run(190);
    EXPECT_FALSE(pkB->IsAnimating());
    Run(10);
    EXPECT_TRUE(pkB->IsAnimating());
    Run(590);
    EXPECT_FALSE(pkC->IsAnimating());
    Run(10);
    EXPECT_TRUE(pkC->IsAnimating());
}

TEST_F(AnimationChainTest, StoppingAPausedChainLeavesItsAnimationsPaused)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkA = Make(100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->StartAnimation();
    Run(30);
    pkChain->PauseAnimation();
    // Stop on a paused chain does not end A: it stays paused, and Continue resumes it.
    pkChain->StopAnimation();
    EXPECT_TRUE(pkA->IsPaused());
    pkChain->ContinueAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
}

TEST_F(AnimationChainTest, DeletedAnimationsLeaveTheChainAndADeletedChainTakesItsAnimations)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkB = Make(100);
    const Qe_UInt uiB = pkB->GetID();
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    // The running animation goes: the next one takes over.
    EXPECT_TRUE(Handler().RemoveAnimation(pkA));
    ASSERT_EQ(pkChain->GetAnimations().GetQuantity(), 1u);
    EXPECT_TRUE(pkB->IsAnimating());
    // Removing the chain removes its remaining animations too, so B's ID is no longer found in the
    // handler. pkA and pkB must not be used after this.
    EXPECT_TRUE(Handler().RemoveAnimationChain(pkChain));
    EXPECT_EQ(Handler().GetAnimation(uiB), nullptr);
}

TEST_F(AnimationChainTest, AnIdleParallelChainDoesNotStartItselfWhenAMemberGoes)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkB = Make(100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 300);
    // The chain was never started. With A removed, B must not start on its own during the next 50
    // ms.
    pkChain->StopAnimation();
    Handler().RemoveAnimation(pkA);
    Run(50);
    EXPECT_FALSE(pkB->IsAnimating());
    EXPECT_FALSE(pkChain->IsAnimating());
    pkChain->StartAnimation(); // the first group is now B's, 300 ms in
    Run(300);
    EXPECT_TRUE(pkB->IsAnimating());
}

TEST_F(AnimationChainTest, StartingAnEmptyChainWarns)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    // Made after the chain is constructed, so only lines from the start are recorded and exactly
    // one is expected.
    CTraceRecorder kLog;
    pkChain->StartAnimation();
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("WARNING: no animations contained in AnimationChain.\n"),
              std::string::npos);
    EXPECT_FALSE(pkChain->IsAnimating());
}

// Builds the chain's script as it is written: the tag frame, version, type, a fixed chain ID of 9,
// the cyclic flag only from version 2 on, the entry count, then each entry in its own Animation
// frame with ID and offset, in the given order.
Script_t ChainElement(Qe_Int iVersion, Qe_Int iType, const std::vector<std::pair<Qe_Int, Qe_Int>>& akEntries)
{
    Script_t kScript{ScriptItem::Comment("AnimationChain"), ScriptItem::Int("ClassVersion", iVersion),
                     ScriptItem::Int("ChainType", iType), ScriptItem::Int("AnimationChainID", 9)};
    if (iVersion >= 2)
    {
        kScript.push_back(ScriptItem::Bool("CyclicAnimation", true));
    }
    kScript.push_back(ScriptItem::Int("NofAnimations", static_cast<Qe_Int>(akEntries.size())));
    for (const auto& rkEntry : akEntries)
    {
        kScript.push_back(ScriptItem::Comment("Animation"));
        kScript.push_back(ScriptItem::Int("AnimationID", rkEntry.first));
        kScript.push_back(ScriptItem::Int("AnimationOffset", rkEntry.second));
        kScript.push_back(ScriptItem::Comment("/Animation"));
    }
    kScript.push_back(ScriptItem::Comment("/AnimationChain"));
    return kScript;
}

TEST_F(AnimationChainTest, ChainsRoundTripAndReadOlderVersionsAndBadTypes)
{
    CTestAnimation* pkA = Make(100);
    CTestAnimation* pkB = Make(100);
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    // B is added before A, but the expected script lists A (offset 30) before B (offset 70), not
    // in the order of adding.
    pkChain->AddAnimation(pkB, 70);
    pkChain->AddAnimation(pkA, 30);
    CScriptedStreamWriter kWriter;
    pkChain->WriteToStream(true);
    {
        Script_t kExpected = ChainElement(
            2, 0, {{static_cast<Qe_Int>(pkA->GetID()), 30}, {static_cast<Qe_Int>(pkB->GetID()), 70}});
        kExpected[4] = ScriptItem::Bool("CyclicAnimation", true);
        // ChainElement fixes the chain ID at 9, so the written chain's real ID replaces it.
        kExpected[3] = ScriptItem::Int("AnimationChainID", static_cast<Qe_Int>(pkChain->GetID()));
        EXPECT_EQ(kWriter.GetScript(), kExpected);
    }

    // Version 1 has no cyclic flag and keeps the current one; an unknown animation ID is dropped; a bad
    // type is logged and read as chained.
    CGUIAnimationChain* pkRead = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    {
        // The reader must be alive while ReadFromStream runs. AtEnd then shows that every item was
        // used, including those of the unknown entry 77.
        CScriptedStreamReader kReader(ChainElement(1, 5, {{static_cast<Qe_Int>(pkA->GetID()), 10}, {77, 0}}));
        CTraceRecorder kLog;
        pkRead->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        // Exactly one line: the bad chain type is logged, while dropping the unknown ID 77 logs
        // nothing.
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(kLog.Lines()[0].find("ERROR: CGUIAnimationChain::ReadFromStream: Read invalid chain type. "
                                       "Using CHAINED_ANIMATION as default"),
                  std::string::npos);
    }
    // The ID is taken from the stream's value of 9.
    EXPECT_EQ(pkRead->GetID(), 9u);
    EXPECT_EQ(pkRead->GetChainType(), CGUIAnimationChain::CHAINED_ANIMATION);
    EXPECT_FALSE(pkRead->GetCyclicAnimation());
    ASSERT_EQ(pkRead->GetAnimations().GetQuantity(), 1u);
    // The entry is resolved by ID among the existing animations, so it is the same pkA object, not
    // a copy.
    EXPECT_EQ(pkRead->GetAnimation(pkA->GetID()), pkA);

    // Version 3 is newer than the class's current version 2, so the read throws and logs the
    // mismatch.
    CScriptedStreamReader kNewer(ChainElement(3, 0, {}));
    CTraceRecorder kLog;
    EXPECT_THROW(pkRead->ReadFromStream(), CGUIStreamingException);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("Incompatible class version! Current version is 2, read version is 3.\n"),
              std::string::npos);
}
} // namespace
