/*
 * Checks the animation handler and single animations: ID generation, observer notification order,
 * timing from the clock, pause, continue and restart, default step time, deletion after finishing,
 * and what happens to animations when their object is deleted. Animations register with the
 * handler when constructed, so each test only creates them with new and the handler owns them.
 * Step moves the test clock and lets the handler run, while m_kClock.AdvanceMs moves the clock
 * with no step, which lets a test separate elapsed time from handler steps. CTestAnimation records
 * init calls and every elapsed value it is asked to apply, and CRecordingObserver appends its name
 * and each reported state to a shared list. The object tests add a real root so animations can
 * find objects by their handle.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "dynamics/animations/GUIAnimationChain.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "core/GUIObject.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestRoot.h"

#include <memory>

namespace
{
// Each entry pairs an observer's name with the state it was told, in the order of the calls.
typedef std::vector<std::pair<std::string, Qe_Int>> Told_t;

// Short names for the states, so the expected observer lists stay readable.
const Qe_Int RUNNING = CGUIAnimation::ANIMATION_RUNNING;
const Qe_Int PAUSED = CGUIAnimation::ANIMATION_PAUSED;
const Qe_Int STOPPED = CGUIAnimation::ANIMATION_STOPPED;
const Qe_Int FINISHED = CGUIAnimation::ANIMATION_FINISHED;
const Qe_Int DELETED = CGUIAnimation::ANIMATION_DELETED;

// The third animation first gets the generated ID 3 and is then moved to 7.
TEST_F(AnimationTest, IdsCountOnFromTheLastEntryAndAreNotReused)
{
    CTestAnimation* pkFirst = new CTestAnimation();
    CTestAnimation* pkSecond = new CTestAnimation();
    CTestAnimation* pkThird = new CTestAnimation();
    EXPECT_EQ(pkFirst->GetID(), 1u);
    EXPECT_EQ(pkSecond->GetID(), 2u);
    Handler().SetID(pkThird, 7);
    // Generation continues one above the highest ID in use: 7 + 1 = 8.
    EXPECT_EQ(Handler().GenerateAnimationId(), 8u);
    EXPECT_TRUE(Handler().RemoveAnimation(pkSecond));
    // Removing ID 2 does not lower the next ID; freed IDs are not handed out again.
    EXPECT_EQ(Handler().GenerateAnimationId(), 8u);
    EXPECT_EQ(Handler().GetAnimation(7), pkThird);
    EXPECT_EQ(Handler().GetAnimation(2), nullptr);

    CTraceRecorder kLog;
    // ID 1 is taken by pkFirst, so the move is refused, one ERROR line is logged and the old ID 7
    // stays.
    Handler().SetID(pkThird, 1);
    EXPECT_EQ(pkThird->GetID(), 7u);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("ERROR: "), std::string::npos);
}

TEST_F(AnimationTest, ObserversAreToldEveryChangeInOrderNewestObserverFirst)
{
    Told_t kTold;
    CRecordingObserver kOld(&kTold, "old");
    CRecordingObserver kNew(&kTold, "new");
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->AddAnimationObserver(&kOld);
    pkAnimation->AddAnimationObserver(&kNew);
    // Adding kOld a second time adds no entry, so it is told each change once.
    pkAnimation->AddAnimationObserver(&kOld); // already there: no second entry

    pkAnimation->StartAnimation();
    Step(30);
    pkAnimation->PauseAnimation();
    pkAnimation->ContinueAnimation();
    pkAnimation->StopAnimation();
    // Stopping again while already stopped reports nothing, so the expected list has no second
    // STOPPED here.
    pkAnimation->StopAnimation(); // not running: nobody is told
    pkAnimation->StartAnimation();
    // The restart begins at elapsed 0, so Step(100) reaches the duration of 100; the observers are
    // told STOPPED and then FINISHED.
    Step(100);
    // Each change is told to "new" before "old", the reverse of the order they were added.
    EXPECT_EQ(kTold, (Told_t{{"new", RUNNING},
                             {"old", RUNNING},
                             {"new", PAUSED},
                             {"old", PAUSED},
                             {"new", RUNNING},
                             {"old", RUNNING},
                             {"new", STOPPED},
                             {"old", STOPPED},
                             {"new", RUNNING},
                             {"old", RUNNING},
                             {"new", STOPPED},
                             {"old", STOPPED},
                             {"new", FINISHED},
                             {"old", FINISHED}}));

    kTold.clear();
    // After kNew is removed only kOld hears the deletion.
    pkAnimation->RemoveAnimationObserver(&kNew);
    EXPECT_TRUE(Handler().RemoveAnimation(pkAnimation));
    EXPECT_EQ(kTold, (Told_t{{"old", DELETED}}));
}

TEST_F(AnimationTest, ProgressComesFromTheClockSoAStalledLoopChangesNoTiming)
{
    // Duration 100 and step time 20.
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->StartAnimation();
    Step(20);
    Step(20);
    EXPECT_TRUE(pkAnimation->IsAnimating());
    // The loop stalls for far longer than the rest of the animation: one late step ends it.
    Step(500);
    // Elapsed time comes from the clock and is not clamped to the duration: 20, 40, then 40 + 500
    // = 540 in one call.
    EXPECT_EQ(pkAnimation->m_auiApplied, (std::vector<Qe_UInt>{20, 40, 540}));
    EXPECT_FALSE(pkAnimation->IsAnimating());
    Step(20);
    // A finished animation is not applied again, so the list stays at three entries.
    EXPECT_EQ(pkAnimation->m_auiApplied.size(), 3u);
}

TEST_F(AnimationTest, APauseKeepsTheElapsedTimeAndContinueGoesOnFromIt)
{
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->StartAnimation();
    Step(20);
    // The clock moves without a step, so the pause lands at elapsed 30 with nothing applied for
    // it.
    m_kClock.AdvanceMs(10);
    pkAnimation->PauseAnimation();
    EXPECT_TRUE(pkAnimation->IsPaused());
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // The 1000 ms spent paused are not counted as elapsed time.
    Step(1000);                   // nothing runs while paused
    pkAnimation->StopAnimation(); // a paused animation does not stop
    EXPECT_TRUE(pkAnimation->IsPaused());
    pkAnimation->ContinueAnimation();
    EXPECT_FALSE(pkAnimation->IsPaused());
    Step(20);
    // Continuing from 30 and stepping 20 applies 50, not 1050.
    EXPECT_EQ(pkAnimation->m_auiApplied, (std::vector<Qe_UInt>{20, 50}));
}

TEST_F(AnimationTest, StartIgnoresARunningAnimationAndRestartsAPausedOne)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->AddAnimationObserver(&kObserver);
    pkAnimation->StartAnimation();
    Step(20);
    // Starting a running animation again does not call init again and tells no observer.
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->m_uiInits, 1u);
    EXPECT_EQ(kTold.size(), 1u);
    Step(20);
    // The run went on undisturbed: 20 + 20 = 40.
    EXPECT_EQ(pkAnimation->m_auiApplied.back(), 40u);

    pkAnimation->PauseAnimation();
    m_kClock.AdvanceMs(300);
    // Starting a paused animation starts over: init runs a second time and elapsed time goes back
    // to zero.
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->m_uiInits, 2u);
    EXPECT_FALSE(pkAnimation->IsPaused());
    Step(20);
    // 20, counted from the restart rather than the 40 reached before the pause.
    EXPECT_EQ(pkAnimation->m_auiApplied.back(), 20u);
}

TEST_F(AnimationTest, PauseInTheMillisecondOfTheStartDoesNotCountAsPaused)
{
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->StartAnimation();
    // Pausing at elapsed 0 leaves the animation neither paused nor running.
    pkAnimation->PauseAnimation();
    EXPECT_FALSE(pkAnimation->IsPaused());
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // Continuing does not bring it back, since it was never marked paused.
    pkAnimation->ContinueAnimation();
    EXPECT_FALSE(pkAnimation->IsAnimating());
}

TEST_F(AnimationTest, ADurationOfZeroAppliesOnceAndFinishesInTheFirstStep)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 0, 20, false);
    pkAnimation->AddAnimationObserver(&kObserver);
    // Duration 0 with step time 20.
    pkAnimation->StartAnimation();
    Step(20);
    // The first step applies its elapsed 20 once and the animation ends in the same step.
    EXPECT_EQ(pkAnimation->m_auiApplied, (std::vector<Qe_UInt>{20}));
    EXPECT_EQ(kTold, (Told_t{{"o", RUNNING}, {"o", STOPPED}, {"o", FINISHED}}));
}

TEST_F(AnimationTest, AStepTimeOfZeroBecomesTheHandlersDefaultAndStays)
{
    // A step time of 0 is filled in from the handler's default when the animation starts.
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 0, false);
    EXPECT_EQ(Handler().GetDefaultStepTime(), 20u);
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->GetStepTime(), 20u);
    // 19 ms is below the step time of 20, so nothing is applied yet.
    Step(19);
    EXPECT_TRUE(pkAnimation->m_auiApplied.empty());
    Step(1);
    EXPECT_EQ(pkAnimation->m_auiApplied, (std::vector<Qe_UInt>{20}));
    pkAnimation->StopAnimation();
    // The new default does not reach an animation that already took one; it keeps 20.
    Handler().SetDefaultSteptime(50);
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->GetStepTime(), 20u);
}

TEST_F(AnimationTest, WithDeleteAfterFinishTheAnimationIsGoneAfterItsLastStep)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    // Duration 40 with delete after finish, so it ends at the second step of 20.
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 40, 20, true);
    // The ID is kept because the pointer is not valid once the animation is deleted.
    const Qe_UInt uiID = pkAnimation->GetID();
    pkAnimation->AddAnimationObserver(&kObserver);
    pkAnimation->StartAnimation();
    Step(20);
    EXPECT_EQ(Handler().GetAnimation(uiID), pkAnimation);
    Step(20);
    EXPECT_EQ(Handler().GetAnimation(uiID), nullptr);
    // The observer is told DELETED last, after FINISHED.
    EXPECT_EQ(kTold, (Told_t{{"o", RUNNING}, {"o", STOPPED}, {"o", FINISHED}, {"o", DELETED}}));
}

TEST_F(AnimationTest, AnAnimationWithoutIdRefusesToRunWithAWarning)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->AddAnimationObserver(&kObserver);
    // ID 0 marks the animation as not registered, although the handler still holds it.
    pkAnimation->SetID(0);
    CTraceRecorder kLog;
    pkAnimation->StartAnimation();
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // A refused start tells no observer anything.
    EXPECT_TRUE(kTold.empty());
    EXPECT_EQ(
        kLog.Lines(),
        (std::vector<std::string>{
            "WARNING: CGUIAnimation::Start: This Animation has not been added to the AnimationHandler and "
            "therefore cannot be started!\n                      Add the Animation with "
            "GETANIMATIONHDL.AddAnimation().\n"}));
    // The handler still holds the animation under its pointer, so it is removed by pointer.
    Handler().RemoveAnimation(pkAnimation);
}

// The millisecond clock wraps after 49.7 days; an animation running across the wrap keeps its length.
TEST_F(AnimationTest, AnAnimationRunningAcrossTheClockWrapKeepsItsLength)
{
    // 0xFFFFFFF0 is 16 ms before the 32-bit clock wraps to 0.
    m_kClock.SetMs(0xFFFFFFF0u);
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    pkAnimation->StartAnimation();
    Step(20);
    EXPECT_TRUE(pkAnimation->IsAnimating());
    Step(20);
    Step(60);
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // Elapsed values 20, 40 and 100 come out as if no wrap occurred; the clock readings pass 0
    // after the first step.
    EXPECT_EQ(pkAnimation->m_auiApplied, (std::vector<Qe_UInt>{20, 40, 100}));
}

TEST_F(AnimationTest, AttributesAreKeptInOrder)
{
    CTestAnimation* pkAnimation = new CTestAnimation();
    // The attribute list is null until the first attribute is added.
    EXPECT_EQ(pkAnimation->GetAnimatedAttributes(), nullptr);
    pkAnimation->AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_LINEAR, 0.0f, 10.0f));
    pkAnimation->AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_ALPHA, CGUIEasing::EASE_IN_QUAD, 255.0f, 0.0f));
    // Index 1 is the second attribute added, so the order of adding is kept.
    EXPECT_EQ(pkAnimation->GetAnimatedAttribute(1).GetAttributeType(), CGUIAnimatedAttribute::ATTR_ALPHA);
    EXPECT_EQ(pkAnimation->GetAnimatedAttribute(1).GetStartValue(), 255.0f);
    pkAnimation->RemoveAnimatedAttributes();
    // After removal the list exists but is empty, unlike the null list before any adding.
    EXPECT_EQ(pkAnimation->GetAnimatedAttributes()->GetQuantity(), 0u);
}

TEST_F(AnimationTest, RemovingByHandleDeletesOnlyARegisteredAnimation)
{
    // The interface's closing members name no animation: the first generated ID is 1 and nothing
    // holds NOF_ANIMATIONIDS until a second animation is made.
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CTestAnimation* pkFirst = new CTestAnimation();
    pkFirst->AddAnimationObserver(&kObserver);
    EXPECT_EQ(pkFirst->GetID(), static_cast<Qe_UInt>(LAST_GENERATED_ANIMATION_ID));
    // Handles that name no registered animation give false and tell no observer.
    EXPECT_FALSE(Handler().RemoveAnimation(NOF_ANIMATIONIDS));
    EXPECT_FALSE(Handler().RemoveAnimation(DUMMY_ANIMATION));
    EXPECT_TRUE(kTold.empty());
    // The first animation holds ID 1, which equals LAST_GENERATED_ANIMATION_ID.
    EXPECT_TRUE(Handler().RemoveAnimation(LAST_GENERATED_ANIMATION_ID));
    EXPECT_EQ(kTold, (Told_t{{"o", DELETED}}));
    EXPECT_EQ(Handler().GetAnimation(LAST_GENERATED_ANIMATION_ID), nullptr);
}

TEST_F(AnimationTest, TheHandlerDeletesWhatIsLeftWhenItGoes)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CTestAnimation* pkRunning = new CTestAnimation(nullptr, 100, 20, false);
    pkRunning->AddAnimationObserver(&kObserver);
    pkRunning->StartAnimation();
    // A second animation that never runs is also deleted by the handler but has no observer.
    new CTestAnimation();
    // A running animation is stopped before it is deleted, so the observer sees STOPPED then
    // DELETED.
    CGUIAnimationHandler::DeleteInstance();
    EXPECT_EQ(kTold, (Told_t{{"o", RUNNING}, {"o", STOPPED}, {"o", DELETED}}));
}

TEST_F(AnimationTest, AnObserverThatGoesLeavesEveryAnimation)
{
    Told_t kTold;
    CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 100, 20, false);
    {
        // The observer goes out of scope while still added.
        CRecordingObserver kObserver(&kTold, "o");
        pkAnimation->AddAnimationObserver(&kObserver);
    }
    pkAnimation->StartAnimation();
    // The start tells nobody, so the destroyed observer was taken off the animation.
    EXPECT_TRUE(kTold.empty());
}

// Objects of a real tree, so that animations can find their object again by ID.
class AnimationObjectTest : public AnimationTest
{
protected:
    AnimationObjectTest() : m_pkGfx(new CRecordingGfxWrap(320, 240)), m_pkRoot(new CTestRoot(320.0f, 240.0f))
    {
    }
    ~AnimationObjectTest() override
    {
        // The root is deleted before the graphics wrapper, the reverse of their creation.
        delete m_pkRoot;
        m_pkGfx.reset();
    }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    CTestRoot* m_pkRoot;
};

TEST_F(AnimationObjectTest, HandlerSelectsAnimationsByObject)
{
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
    // pkA and pkB animate the object; pkFree between them has none.
    CTestAnimation* pkA = new CTestAnimation(pkObject, 100, 20, false);
    CTestAnimation* pkFree = new CTestAnimation();
    CTestAnimation* pkB = new CTestAnimation(pkObject, 100, 20, false);
    EXPECT_TRUE(Handler().ObjHasAnimations(pkObject));
    // GetAnimations lists the object's animations in registration order: pkA then pkB.
    Qe_TListDoubleLinked<CGUIAnimation*> kInOrder = Handler().GetAnimations(pkObject);
    ASSERT_EQ(kInOrder.GetQuantity(), 2u);
    EXPECT_EQ(*kInOrder.GetBegin(), pkA);
    EXPECT_EQ(*kInOrder.GetEnd(), pkB);
    // GetAnimationsOfObject gives the same animations in reverse order, pkB first.
    Qe_TListDoubleLinked<CGUIAnimation*> kReversed = Handler().GetAnimationsOfObject(pkObject);
    ASSERT_EQ(kReversed.GetQuantity(), 2u);
    EXPECT_EQ(*kReversed.GetBegin(), pkB);
    // A null object selects only animations without an object in GetAnimations, but nothing in
    // GetAnimationsOfObject.
    EXPECT_EQ(Handler().GetAnimations(nullptr).GetQuantity(), 1u);
    EXPECT_EQ(*Handler().GetAnimations(nullptr).GetBegin(), pkFree);
    EXPECT_EQ(Handler().GetAnimationsOfObject(nullptr).GetQuantity(), 0u);
}

TEST_F(AnimationObjectTest, RemovePolicyDeletesTheAnimationsOfADeletedObject)
{
    Told_t kTold;
    CRecordingObserver kObserver(&kTold, "o");
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
    CTestAnimation* pkAnimation = new CTestAnimation(pkObject, 100, 20, false);
    const Qe_UInt uiID = pkAnimation->GetID();
    // An animation without an object must survive the deletion.
    CTestAnimation* pkOther = new CTestAnimation();
    pkAnimation->AddAnimationObserver(&kObserver);
    pkAnimation->StartAnimation();
    // Under the default policy deleting the object stops its running animation and removes it, as
    // the observer list shows.
    delete pkObject;
    EXPECT_EQ(Handler().GetAnimation(uiID), nullptr);
    EXPECT_EQ(Handler().GetAnimation(pkOther->GetID()), pkOther);
    EXPECT_EQ(kTold, (Told_t{{"o", RUNNING}, {"o", STOPPED}, {"o", DELETED}}));
}

TEST_F(AnimationObjectTest, StopPolicyKeepsTheAnimationsAndTheyFindTheNextObjectWithTheId)
{
    // Under DP_STOP animations of a deleted object are kept and only stopped.
    Handler().SetDeletionPolicy(CGUIAnimationHandler::DP_STOP);
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
    CTestAnimation* pkAnimation = new CTestAnimation(pkObject, 100, 20, false);
    // The stored handle lets the animation find a later object with the same handle.
    pkAnimation->SetAnimatedObjectID(static_cast<ObjectHandle_t>(5));
    pkAnimation->StartAnimation();
    delete pkObject;
    EXPECT_EQ(Handler().GetAnimation(pkAnimation->GetID()), pkAnimation);
    EXPECT_FALSE(pkAnimation->IsAnimating());
    // The pointer is cleared but the handle is kept.
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), nullptr);
    EXPECT_EQ(pkAnimation->GetAnimatedObjectID(), static_cast<ObjectHandle_t>(5));

    CGUIObject* pkAgain = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
    // The next start looks the object up by handle and finds the new one.
    pkAnimation->StartAnimation();
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkAgain);
}

TEST_F(AnimationObjectTest, ARepointedObjectIsReplacedByTheOneWithTheStoredId)
{
    CGUIObject* pkFive = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
    CGUIObject* pkSix = new CGUIObject(m_pkRoot, 0, 0, 10, 10, static_cast<ObjectHandle_t>(6));
    // Being invisible does not stop the object from being found by handle.
    pkSix->SetInvisible(true);
    CTestAnimation* pkAnimation = new CTestAnimation(pkFive, 100, 20, false);
    // The handle now names object 6 while the pointer still names object 5.
    pkAnimation->SetAnimatedObjectID(static_cast<ObjectHandle_t>(6));
    pkAnimation->StartAnimation();
    // At start the object with the stored handle replaces the pointer given at construction.
    EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkSix);
}

TEST_F(AnimationObjectTest, AChainDoesNotStartItsNextAnimationOnAnObjectBeingDestroyed)
{
    const ObjectHandle_t eFive = static_cast<ObjectHandle_t>(5);
    // The same steps run under both deletion policies.
    for (CGUIAnimationHandler::DeletionPolicy_t ePolicy :
         {CGUIAnimationHandler::DP_STOP, CGUIAnimationHandler::DP_REMOVE})
    {
        // Marks any failure with the policy that was set.
        SCOPED_TRACE(static_cast<int>(ePolicy));
        Handler().SetDeletionPolicy(ePolicy);
        CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 10, 10, eFive);
        // The second animation of the chain finds its object by ID. It is registered first, so the
        // handler has passed it by the time the first one stops and the chain hands over to it.
        CGUIAnimationMove* pkSecond = new CGUIAnimationMove(
            nullptr, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0, 100, 0, 100, false, 20);
        pkSecond->SetAnimatedObjectID(eFive);
        CTestAnimation* pkFirst = new CTestAnimation(pkObject, 100, 20, false);
        CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
        pkChain->AddAnimation(pkFirst, 0);
        pkChain->AddAnimation(pkSecond, 0);
        pkChain->StartAnimation();
        ASSERT_TRUE(pkFirst->IsAnimating());

        // Deleting the object stops pkFirst, and the chain hands over to pkSecond at once.
        delete pkObject;
        // Handed over, but to no object: the dying one is freed now.
        EXPECT_TRUE(pkSecond->IsAnimating());
        EXPECT_EQ(pkSecond->GetAnimatedObject(), nullptr);
        // A step after the handover shows the second animation runs with no object.
        Step(20);

        // A later object with the ID is found again at the next start.
        CGUIObject* pkAgain = new CGUIObject(m_pkRoot, 0, 0, 10, 10, eFive);
        // Stopping first is needed because a start while running is ignored and would not look up
        // the object again.
        pkSecond->StopAnimation();
        pkSecond->StartAnimation();
        EXPECT_EQ(pkSecond->GetAnimatedObject(), pkAgain);
        // The chain is still registered and removed here, before the next round sets the other
        // policy.
        EXPECT_TRUE(Handler().RemoveAnimationChain(pkChain));
        // The new object is deleted here so the next round begins with no object holding handle 5.
        delete pkAgain;
    }
}
} // namespace
