/*
 * Exercises every animation type on one object tree. Tests build animations with new, drive them
 * through Step or ApplyAnimation, and check the object's position, size, alpha and visibility. The
 * animations register with the animation handler as they are made, so tests look them up by ID and
 * clear them through RemoveAnimation or RemoveAllAnimations instead of deleting them. Scoped
 * scripted writers and readers catch WriteToStream output and feed ReadFromStream, so the
 * streaming tests can compare whole scripts, hand-built older versions and malformed input. The
 * last tests check what removing an animation or its object leaves behind, and how alpha values
 * outside the int range are stored.
 */
#include "tests/dynamics/AnimationTestSupport.h"

#include "dynamics/animations/GUIAnimationAttribute.h"
#include "dynamics/animations/GUIAnimationBlinking.h"
#include "dynamics/animations/GUIAnimationChain.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "dynamics/animations/GUIAnimationMoveInOut.h"
#include "dynamics/animations/GUIAnimationSize.h"
#include "dynamics/animations/GUIAnimationStdGUIObject.h"
#include "dynamics/animations/GUIAnimationTrigger.h"
#include "core/GUIBehaviourDecorator.h"
#include "core/GUICommandHandler.h"
#include "core/GUICompositeObject.h"
#include "base/GUIException.h"
#include "core/GUIObject.h"
#include "dynamics/commands/GUISetDataPoolCmd.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TestRoot.h"

#include <cstdio>

#include <functional>
#include <limits>
#include <memory>

namespace
{
// Short alias for the easing enum, used in every animation constructor below.
typedef CGUIEasing E;

// A tree: the root (320 by 480) holds a composite parent (300 by 480) at (0, 0).
class AnimationTypesTest : public AnimationTest
{
protected:
    // The animated object is handle 3 at (10, 20), 40 wide and 50 high, and the parent is 480
    // high; most expected values below are worked from these numbers.
    AnimationTypesTest()
        : m_pkGfx(new CRecordingGfxWrap(320, 480)), m_pkRoot(new CTestRoot(320.0f, 480.0f)),
          m_pkParent(new CGUICompositeObject(m_pkRoot, 0, 0, 300, 480, static_cast<ObjectHandle_t>(2))),
          m_pkObject(new CGUIObject(m_pkParent, 10, 20, 40, 50, static_cast<ObjectHandle_t>(3)))
    {
    }
    // The parent and the object are never deleted on their own; they hang under the root deleted
    // here. The command handler singleton goes last, so a command queued by a trigger does not
    // carry into the next test.
    ~AnimationTypesTest() override
    {
        delete m_pkRoot;
        m_pkGfx.reset();
        CGUICommandHandler::DeleteInstance();
    }

    // Owns the recording graphics wrapper, which is reset only after the root is gone.
    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    CTestRoot* m_pkRoot;
    CGUICompositeObject* m_pkParent;
    CGUIObject* m_pkObject;
};

TEST_F(AnimationTypesTest, MoveEasesEachAxisFromItsStartAndLandsOnTheTarget)
{
    // Arguments: object, X easing, Y easing, start X 0, start Y 99, target X 100, target Y 7, 1000
    // ms, false, step 10. Y has EASE_NONE, so its start and target are ignored and Y stays at 20.
    // False keeps the given start values; compare the true case below.
    CGUIAnimationMove* pkMove =
        new CGUIAnimationMove(m_pkObject, E::EASE_LINEAR, E::EASE_NONE, 0, 99, 100, 7, 1000, false, 10);
    pkMove->StartAnimation(); // jumps to the start position of the eased axis
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 0.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 20.0f);
    // Linear over 1000 ms: 500 ms in, X is 0 + (100 - 0) * 500 / 1000 = 50.
    Step(500);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 50.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 20.0f);
    // 1030 ms in total passes the 1000 ms duration, so X sits on its target and the run has ended.
    Step(530);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 100.0f);
    EXPECT_FALSE(pkMove->IsAnimating());

    m_pkObject->SetRelXPos(33);
    // With true, the start values 0, 0 are replaced by the object's position at construction, X 33
    // and Y 20. Moving it to 44 afterwards does not change that start.
    CGUIAnimationMove* pkFromHere =
        new CGUIAnimationMove(m_pkObject, E::EASE_LINEAR, E::EASE_LINEAR, 0, 0, 60, 60, 100, true, 10);
    m_pkObject->SetRelXPos(44);
    pkFromHere->StartAnimation(); // the start taken at construction, not at start
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 33.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 20.0f);
}

TEST_F(AnimationTypesTest, SizeTouchesNothingAtTheStartAndCanKeepTheCentre)
{
    // Width eases linearly from 100 to 200 over 1000 ms, height has EASE_NONE, and true keeps the
    // centre. StartAnimation leaves the width at 40 and does not jump to the start value 100.
    CGUIAnimationSize* pkSize =
        new CGUIAnimationSize(m_pkObject, E::EASE_LINEAR, E::EASE_NONE, 100, 0, 200, 0, true, 1000, 10);
    pkSize->StartAnimation();
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 40.0f);
    // After 10 ms the width is 100 + 100 * 10 / 1000 = 101. Keeping the centre moves X left by
    // half the growth from 40, which is (101 - 40) / 2.
    Step(10);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 101.0f); // and the centre stayed: 30.5 moved off
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 10.0f - 30.5f);
    // At the end the width is 200, grown by 160 from the original 40, so X has moved left by 80 in
    // all. The height keeps its 50 because its easing is EASE_NONE.
    Step(1000);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 10.0f - 80.0f); // 50 of them in the eased part
    EXPECT_FLOAT_EQ(m_pkObject->GetHeight(), 50.0f);
}

TEST_F(AnimationTypesTest, MoveOutEndsBeyondTheEdgeHiddenAndMoveInComesBack)
{
    // Move-out towards the bottom over 100 ms with only Y eased: Y runs from 20 to the parent's
    // height, 480.
    CGUIAnimationMoveInOut* pkOut = new CGUIAnimationMoveInOut(
        m_pkObject, E::EASE_NONE, E::EASE_LINEAR, CGUIAnimationMoveInOut::MOVE_BOTTOM, true, 100, 10);
    pkOut->StartAnimation();
    // Halfway, Y is 20 + (480 - 20) * 0.5 = 250, and the object is still shown.
    Step(50);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 250.0f);
    EXPECT_FALSE(m_pkObject->IsInvisible());
    // Past the end, the object sits on the parent's bottom edge at 480 and is hidden.
    Step(60);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 480.0f);
    EXPECT_TRUE(m_pkObject->IsInvisible());

    m_pkObject->SetRelYPos(20);
    // Move-in from the top with false: it starts one object height above the parent, at -50, and
    // ends on the position it had at construction, 20.
    CGUIAnimationMoveInOut* pkIn = new CGUIAnimationMoveInOut(
        m_pkObject, E::EASE_NONE, E::EASE_LINEAR, CGUIAnimationMoveInOut::MOVE_TOP, false, 100, 10);
    // The move-out left the object hidden; starting the move-in shows it before any step.
    pkIn->StartAnimation();
    EXPECT_FALSE(m_pkObject->IsInvisible());
    // 10 of 100 ms covers a tenth of the 70-unit way, so Y is -43.
    Step(10);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), -50.0f + 70.0f * 0.1f);
    Step(100);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelYPos(), 20.0f);
    EXPECT_FALSE(m_pkObject->IsInvisible());

    // A pause hides a move-out; continuing does not show it again.
    pkOut->StartAnimation();
    EXPECT_FALSE(m_pkObject->IsInvisible());
    Step(10);
    pkOut->PauseAnimation();
    EXPECT_TRUE(m_pkObject->IsInvisible());
    pkOut->ContinueAnimation();
    EXPECT_TRUE(m_pkObject->IsInvisible());
}

TEST_F(AnimationTypesTest, MoveInOutWithoutAParentMovesNothingTowardsTheFarEdges)
{
    // The object has no parent and is owned by the test through unique_ptr.
    std::unique_ptr<CGUIObject> pkLoose(
        new CGUIObject(nullptr, 10, 20, 40, 50, static_cast<ObjectHandle_t>(9)));
    CGUIAnimationMoveInOut* pkOut = new CGUIAnimationMoveInOut(
        pkLoose.get(), E::EASE_LINEAR, E::EASE_NONE, CGUIAnimationMoveInOut::MOVE_RIGHT, true, 100, 10);
    pkOut->StartAnimation();
    // Without a parent there is no far edge to move towards, so after 60 of 100 ms X still reads
    // 10.
    Step(60);
    EXPECT_FLOAT_EQ(pkLoose->GetRelXPos(), 10.0f);
    // The animation is removed by hand before the unique_ptr destroys its object at the end of the
    // test.
    Handler().RemoveAnimation(pkOut);
}

TEST_F(AnimationTypesTest, AttributeAnimationTruncatesAlphaAndShowsTheObjectWhenItStops)
{
    m_pkObject->SetAlpha(0);
    // No step time is passed to this constructor; GetStepTime shows that 10 was chosen.
    CGUIAnimationAttribute* pkFade = new CGUIAnimationAttribute(
        m_pkObject, 1000, CGUIAnimatedAttribute::ATTR_ALPHA, E::EASE_LINEAR, 0, 255);
    EXPECT_EQ(pkFade->GetStepTime(), 10u);
    pkFade->StartAnimation();
    // Halfway the value is 127.5, and alpha stores it truncated to 127.
    Step(500);
    EXPECT_EQ(m_pkObject->GetAlpha(), 127);

    CGUIAnimationAttribute* pkNone =
        new CGUIAnimationAttribute(m_pkObject, 100, CGUIAnimatedAttribute::ATTR_XPOS, E::EASE_NONE, 0, 255);
    // The object is hidden before the run, which shows that StopAnimation makes it visible
    // whatever state it was in.
    m_pkObject->SetInvisible(true);
    pkNone->StartAnimation();
    Step(10);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 10.0f);
    pkNone->StopAnimation();
    EXPECT_FALSE(m_pkObject->IsInvisible());
}

TEST_F(AnimationTypesTest, StandardObjectAnimationDrivesTheEnabledProperties)
{
    m_pkObject->SetAlpha(200);
    // Every attribute starts and targets the object's current values, so a run changes nothing.
    CGUIAnimationStdGUIObject* pkAll = new CGUIAnimationStdGUIObject(m_pkObject, E::EASE_LINEAR, 100, 10);
    pkAll->StartAnimation();
    Step(50); // start and target are equal: nothing changes
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 10.0f);
    EXPECT_EQ(m_pkObject->GetAlpha(), 200);
    pkAll->StopAnimation();

    // The checks below show that attribute 0 drives X and attribute 2 drives the width. Attribute
    // 4 is disabled with target 0, and alpha staying at 200 shows that a disabled attribute is not
    // applied.
    pkAll->SetTargetValueForNthAttribute(0, 110);
    pkAll->SetTargetValueForNthAttribute(2, 140);
    pkAll->SetTargetValueForNthAttribute(4, 0);
    pkAll->SetEnabledNthAttribute(4, false);
    EXPECT_FALSE(pkAll->GetEnabledNthAttribute(4));
    // Index 5 is beyond the five attributes and reads as disabled.
    EXPECT_FALSE(pkAll->GetEnabledNthAttribute(5));
    pkAll->StartAnimation();
    // Halfway, X is 10 + (110 - 10) * 0.5 = 60 and the width is 40 + (140 - 40) * 0.5 = 90.
    Step(50);
    EXPECT_FLOAT_EQ(m_pkObject->GetRelXPos(), 60.0f);
    EXPECT_FLOAT_EQ(m_pkObject->GetWidth(), 90.0f);
    EXPECT_EQ(m_pkObject->GetAlpha(), 200);
    // GetAnimatedObjectNthAttribute reads the value off the object itself, here its width.
    EXPECT_FLOAT_EQ(pkAll->GetAnimatedObjectNthAttribute(2), 90.0f);
}

TEST_F(AnimationTypesTest, BlinkingFollowsItsPeriodAndEndsVisible)
{
    // Duration 10000, on time 300, off time 200. The step time becomes the on time, 300.
    CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking(m_pkObject, 10000, 300, 200);
    EXPECT_EQ(pkBlink->GetStepTime(), 300u);
    // ApplyAnimation is called directly with elapsed times. Each 500 ms period is 300 on plus 200
    // off: the object shows up to and including 300 ms into a period and is hidden after that. So
    // 800, which is 300 into its second period, is shown, and 950, which is 450 in, is hidden.
    const struct
    {
        Qe_UInt uiElapsed;
        bool bVisible;
    } akCases[] = {{250, true}, {300, true}, {400, false}, {800, true}, {950, false}};
    for (const auto& rkCase : akCases)
    {
        pkBlink->ApplyAnimation(rkCase.uiElapsed);
        EXPECT_EQ(!m_pkObject->IsInvisible(), rkCase.bVisible) << rkCase.uiElapsed;
    }
    pkBlink->StartAnimation();
    // 400 ms in falls in the off phase, so the object is hidden when the pause comes.
    pkBlink->ApplyAnimation(400);
    pkBlink->PauseAnimation(); // a pause shows the object
    EXPECT_FALSE(m_pkObject->IsInvisible());

    // An off time of 0 given to the constructor becomes the on time, 40.
    CGUIAnimationBlinking* pkEven = new CGUIAnimationBlinking(m_pkObject, 100, 40, 0);
    EXPECT_EQ(pkEven->GetOffTime(), 40u);
    // On and off time 0: hidden from the first step until the end, then shown.
    CGUIAnimationBlinking* pkZero = new CGUIAnimationBlinking(m_pkObject, 100, 0, 0);
    pkZero->StartAnimation(); // a step time of 0 becomes 20
    Step(20);
    EXPECT_TRUE(m_pkObject->IsInvisible());
    Step(100);
    EXPECT_FALSE(m_pkObject->IsInvisible());
}

TEST_F(AnimationTypesTest, TriggerRunsItsCommandOnEveryStopOfARun)
{
    CGUICommandPtr pkCommand(new CGUISetDataPoolCmd());
    CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    // Starting queues nothing. The command is queued only when the run ends, which here is at its
    // first step within the 25 ms.
    pkTrigger->StartAnimation();
    EXPECT_FALSE(rkCommands.IsCommandInQueue(pkCommand));
    Step(25);
    EXPECT_FALSE(pkTrigger->IsAnimating());
    EXPECT_TRUE(rkCommands.IsCommandInQueue(pkCommand));
    rkCommands.RemoveCommand(pkCommand);
    // With the command removed from the queue, a second run stopped from outside still queues it.
    pkTrigger->StartAnimation();
    pkTrigger->StopAnimation(); // from outside, before the first step
    EXPECT_TRUE(rkCommands.IsCommandInQueue(pkCommand));
    rkCommands.RemoveCommand(pkCommand);

    // A trigger without a command still runs and ends at its first step without failing.
    CGUIAnimationTrigger* pkEmpty = new CGUIAnimationTrigger(CGUICommandPtr());
    pkEmpty->StartAnimation();
    Step(25);
    EXPECT_FALSE(pkEmpty->IsAnimating());
}

// Every class writes its current version and reads back what it wrote.
TEST_F(AnimationTypesTest, EveryTypeReadsBackWhatItWrites)
{
    // Each maker returns a fresh animation with settings that differ from the defaults. The
    // standard-object one also gets a disabled attribute and a negative target, so those reach the
    // stream.
    const std::vector<std::function<CGUIAnimation*()>> akMake{
        [this] {
            return new CGUIAnimationMove(m_pkObject, E::EASE_IN_QUAD, E::EASE_LINEAR, 1, 2, 3, 4, 500, false,
                                         30);
        },
        [this] {
            return new CGUIAnimationSize(m_pkObject, E::EASE_OUT_QUAD, E::EASE_NONE, 5, 6, 7, 8, true, 400,
                                         0);
        },
        [this]
        {
            return new CGUIAnimationMoveInOut(m_pkObject, E::EASE_LINEAR, E::EASE_IN_CUBIC,
                                              CGUIAnimationMoveInOut::MOVE_LEFT, true, 300, 20);
        },
        [this] { return new CGUIAnimationBlinking(m_pkObject, 900, 100, 50); },
        [this]
        {
            CGUIAnimationStdGUIObject* pkStd =
                new CGUIAnimationStdGUIObject(m_pkObject, E::EASE_IN_SINE, 200, 10);
            pkStd->SetEnabledNthAttribute(3, false);
            pkStd->SetTargetValueForNthAttribute(1, -7.5f);
            return pkStd;
        },
        [this]
        {
            return new CGUIAnimationAttribute(m_pkObject, 600, CGUIAnimatedAttribute::ATTR_HEIGHT,
                                              E::EASE_IN_OUT_QUAD, 3, 9);
        },
        []
        {
            return new CGUIAnimationTrigger(CGUICommandPtr(
                new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(4), CGUIValue(2.5), 1, 2)));
        }};
    for (const auto& rkMake : akMake)
    {
        CGUIAnimation* pkAnimation = rkMake();
        // The object ID is written so that reading resolves the animated object back to
        // m_pkObject.
        pkAnimation->SetAnimatedObjectID(m_pkObject->GetID());
        // kWriter is never passed in: WriteToStream writes into the scripted writer while it is
        // alive, and the reader below feeds the factory in the same way.
        CScriptedStreamWriter kWriter;
        pkAnimation->WriteToStream(true);
        const Script_t kWritten = kWriter.GetScript();
        CGUIAnimation* pkCopy = nullptr;
        {
            CScriptedStreamReader kReader(kWritten);
            // The factory manager reads the script back into a new animation; AtEnd shows that
            // nothing was left unread.
            pkCopy = CGUIComponentManager::GetInstance().GetFactoryManager().LoadAnimationFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << pkAnimation->GetXMLTag().GetArray();
        }
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetAnimatedObject(), m_pkObject);
        // Writing the copy must produce the identical script, which shows every field survived the
        // round trip.
        CScriptedStreamWriter kAgain;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kAgain.GetScript(), kWritten) << pkAnimation->GetXMLTag().GetArray();
    }
}

// A whole animation file in the text form: every type and a chain that names them, read back in order.
TEST_F(AnimationTypesTest, AnAnimationFileWithEveryTypeAndAChainReadsBack)
{
    // One animation of each type, registered with IDs 1 to 7 in construction order; the chain loop
    // relies on those IDs.
    new CGUIAnimationMove(m_pkObject, E::EASE_LINEAR, E::EASE_IN_QUAD, 1.25f, 2, 3, 4, 500, false, 30);
    new CGUIAnimationSize(m_pkObject, E::EASE_OUT_QUAD, E::EASE_NONE, 5, 6, 7, 8, true, 400, 0);
    new CGUIAnimationMoveInOut(m_pkObject, E::EASE_LINEAR, E::EASE_IN_CUBIC,
                               CGUIAnimationMoveInOut::MOVE_LEFT, true, 300, 20);
    new CGUIAnimationBlinking(m_pkObject, 900, 100, 50);
    new CGUIAnimationStdGUIObject(m_pkObject, E::EASE_IN_SINE, 200, 10);
    new CGUIAnimationAttribute(m_pkObject, 600, CGUIAnimatedAttribute::ATTR_ALPHA, E::EASE_LINEAR, 3, 9);
    new CGUIAnimationTrigger(CGUICommandPtr(
        new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(4), CGUIValue(static_cast<Qe_Int>(7)), 0, 1)));
    // A parallel chain; each animation is added with a delay of ten times its ID.
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    for (Qe_UInt uiID = 1; uiID <= 7; ++uiID)
    {
        pkChain->AddAnimation(Handler().GetAnimation(uiID), uiID * 10);
    }
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/animations_every_type.xml";
    Script_t kBefore;
    {
        // kBefore holds the handler's whole stream, taken before the file is written, for
        // comparison after reading back.
        CScriptedStreamWriter kWriter;
        Handler().WriteToStream();
        kBefore = kWriter.GetScript();
    }
    {
        // The XML writer must be alive while WriteAnimationsToFile runs, so the file is written in
        // the text form.
        CGUIStreamWriterXML kWriter;
        ASSERT_TRUE(Handler().WriteAnimationsToFile(Qe_String(kPath.c_str())));
    }
    // Removing all chains also removes the animations, as GetAnimation(1) returning null shows.
    Handler().RemoveAllAnimationChains();
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
    {
        CGUIStreamReaderXML kReader;
        // CTraceRecorder collects the log lines written while the file is read.
        CTraceRecorder kLog;
        EXPECT_TRUE(Handler().ReadAnimationsFromFile(Qe_String(kPath.c_str())));
        EXPECT_EQ(kLog.Lines().size(), 1u); // the opening line only
    }
    std::remove(kPath.c_str());
    // The chain read back has ID 1 and holds all seven animations; its seventh is the same object
    // the handler knows as animation 7.
    CGUIAnimationChain* pkRead = Handler().GetAnimationChain(1);
    ASSERT_NE(pkRead, nullptr);
    EXPECT_EQ(pkRead->GetAnimations().GetQuantity(), 7u);
    EXPECT_EQ(pkRead->GetAnimation(7), Handler().GetAnimation(7));
    CScriptedStreamWriter kWriter;
    // Writing the handler again must match kBefore exactly.
    Handler().WriteToStream();
    EXPECT_EQ(kWriter.GetScript(), kBefore);
}

// Base-class block of an animation stream at version 2: ID 40, step 10 ms, duration 1000 ms,
// object 0. Each test puts a subclass's ClassVersion before it and that subclass's own tagged
// block after it.
Script_t BaseGroup()
{
    return Script_t{ScriptItem::Int("ClassVersion", 2),
                    ScriptItem::Comment("GUIAnimation"),
                    ScriptItem::Int("AnimationID", 40),
                    ScriptItem::Int("StepTime", 10),
                    ScriptItem::Int("Duration", 1000),
                    ScriptItem::Int("AnimatedObject", 0),
                    ScriptItem::Bool("DeleteAfterFinish", false),
                    ScriptItem::Comment("/GUIAnimation")};
}

// Takes the first script by value, so it can append and return it without changing the caller's
// copy.
Script_t Join(Script_t kFirst, const Script_t& kSecond)
{
    kFirst.insert(kFirst.end(), kSecond.begin(), kSecond.end());
    return kFirst;
}

TEST_F(AnimationTypesTest, OlderVersionsReadTheSameValues)
{
    typedef ScriptItem S;
    {
        // Move at version 2: its own block carries the easing, start and target for each axis,
        // with attribute 0 as X and attribute 1 as Y.
        CGUIAnimationMove kMove;
        CScriptedStreamReader kReader(
            Join(Join({S::Int("ClassVersion", 2)}, BaseGroup()),
                 {S::Comment("GUIAnimationMove"), S::Int("EasingTypeX", 1), S::Int("EasingTypeY", 2),
                  S::Float("StartXPos", 1), S::Float("StartYPos", 2), S::Float("TargetXPos", 3),
                  S::Float("TargetYPos", 4), S::Comment("/GUIAnimationMove")}));
        kMove.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kMove.GetAnimatedAttribute(1).GetEasingType(), 2);
        EXPECT_FLOAT_EQ(kMove.GetAnimatedAttribute(0).GetTargetValue(), 3.0f);
        EXPECT_FLOAT_EQ(kMove.GetAnimatedAttribute(1).GetStartValue(), 2.0f);
    }
    {
        // Size at version 3 reads the width and height easings, starts and targets plus the
        // keep-centre flag; attribute 1 is the height.
        CGUIAnimationSize kSize;
        CScriptedStreamReader kReader(
            Join(Join({S::Int("ClassVersion", 3)}, BaseGroup()),
                 {S::Comment("GUIAnimationSize"), S::Int("EasingTypeWidth", 1), S::Float("StartWidth", 5),
                  S::Float("TargetWidth", 6), S::Int("EasingTypeHeight", 3), S::Float("StartHeight", 7),
                  S::Float("TargetHeight", 8), S::Bool("KeepCenterPosition", true),
                  S::Comment("/GUIAnimationSize")}));
        kSize.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_TRUE(kSize.GetKeepCenterPosition());
        EXPECT_EQ(kSize.GetAnimatedAttribute(1).GetEasingType(), 3);
        EXPECT_FLOAT_EQ(kSize.GetAnimatedAttribute(1).GetTargetValue(), 8.0f);
    }
    {
        // Blinking at version 1 has its on and off times before the base block. An off time of 0
        // read from the stream stays 0, unlike the constructor, which turns 0 into the on time.
        CGUIAnimationBlinking kBlink;
        CScriptedStreamReader kReader(
            Join({S::Int("ClassVersion", 1), S::Int("OnTime", 70), S::Int("OffTime", 0)}, BaseGroup()));
        kBlink.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kBlink.GetOnTime(), 70u);
        EXPECT_EQ(kBlink.GetOffTime(), 0u);
    }
    {
        // MoveInOut at version 2; direction 0 reads as MOVE_TOP.
        CGUIAnimationMoveInOut kInOut;
        CScriptedStreamReader kReader(
            Join(Join({S::Int("ClassVersion", 2)}, BaseGroup()),
                 {S::Comment("GUIAnimationMoveInOut"), S::Int("EasingTypeX", 4), S::Int("EasingTypeY", 5),
                  S::Int("Direction", 0), S::Bool("MoveOutOfScreen", true),
                  S::Comment("/GUIAnimationMoveInOut")}));
        kInOut.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kInOut.GetDirection(), CGUIAnimationMoveInOut::MOVE_TOP);
        EXPECT_TRUE(kInOut.IsMoveOut());
        EXPECT_EQ(kInOut.GetAnimatedAttribute(1).GetEasingType(), 5);
    }
    {
        // StdGUIObject at version 1 with only two attributes listed; attributes 2 to 4 keep the
        // defaults of a default-constructed animation.
        CGUIAnimationStdGUIObject kStd;
        CScriptedStreamReader kReader(
            Join(Join({S::Int("ClassVersion", 1)}, BaseGroup()),
                 {S::Comment("GUIAnimationStdGUIObject"), S::Int("NumOfAttr", 2), S::Int("EasingType", 2),
                  S::Float("StartValue", 1), S::Float("TargetValue", 2), S::Int("EasingType", 3),
                  S::Float("StartValue", 3), S::Float("TargetValue", 4),
                  S::Comment("/GUIAnimationStdGUIObject")}));
        kStd.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kStd.GetEasingForNthAttribute(1), 3);
        EXPECT_FLOAT_EQ(kStd.GetTargetValueForNthAttribute(1), 4.0f);
        EXPECT_EQ(kStd.GetEasingForNthAttribute(2), E::EASE_LINEAR); // the default stays
        EXPECT_FLOAT_EQ(kStd.GetTargetValueForNthAttribute(4), 0.0f);
    }
}

TEST_F(AnimationTypesTest, MalformedAndTooOldElementsAreRefused)
{
    typedef ScriptItem S;
    {
        // Five properties at most: a sixth is a malformed element.
        CGUIAnimationStdGUIObject kStd;
        // A NumOfAttr of 6 is more than the five attributes and throws; CTraceRecorder catches
        // what is logged.
        CScriptedStreamReader kReader(Join(Join({S::Int("ClassVersion", 1)}, BaseGroup()),
                                           {S::Comment("GUIAnimationStdGUIObject"), S::Int("NumOfAttr", 6)}));
        CTraceRecorder kLog;
        EXPECT_THROW(kStd.ReadFromStream(), CGUIStreamingException);
    }
    {
        CGUIAnimationMove kMove;
        // A Move script of version 1 is refused with a streaming exception.
        CScriptedStreamReader kReader({S::Int("ClassVersion", 1)});
        CTraceRecorder kLog;
        EXPECT_THROW(kMove.ReadFromStream(), CGUIStreamingException);
    }
    {
        // A trigger read with a duration still ends at its first step.
        CGUIAnimationTrigger kTrigger;
        // Trigger at version 2, with the base block's duration of 1000 and a command block of
        // class ID 0.
        CScriptedStreamReader kReader(
            Join(Join({S::Int("ClassVersion", 2)}, BaseGroup()),
                 {S::Comment("GUIAnimationTrigger"), S::Comment("GUICommand"), S::Int("CommandClassID", 0),
                  S::Comment("/GUICommand"), S::Comment("/GUIAnimationTrigger")}));
        kTrigger.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        // The duration read is replaced by 0, and class ID 0 yields no command.
        EXPECT_EQ(kTrigger.GetDuration(), 0u);
        EXPECT_FALSE(kTrigger.GetCommand());
    }
}
} // namespace

namespace
{
// Counts the times its object is shown.
class CShowCounter : public CGUIBehaviourDecorator
{
public:
    // Keeps a pointer to the caller's counter; each OnShow call on the decorated object increments
    // it.
    explicit CShowCounter(int* piShown) : m_piShown(piShown) {}
    void OnShow() override { ++*m_piShown; }
    int* m_piShown;
};
} // namespace

TEST_F(AnimationTypesTest, ADeletedAnimationLeavesItsObjectAsItsOtherEndsDo)
{
    // Each case holds a maker, the visibility set just before removal, and the visibility expected
    // after removal.
    struct Case_t
    {
        const char* m_pcName;
        std::function<CGUIAnimation*(CGUIObject*)> m_fnMake;
        bool m_bHiddenBefore;
        bool m_bHiddenAfter;
    };
    // Blinking and attribute animations show a hidden object when removed, as a stop does. A
    // move-out hides a shown object, as at its end. A move-in leaves a hidden object hidden.
    const Case_t akCases[] = {
        {"blinking", [](CGUIObject* pk) { return new CGUIAnimationBlinking(pk, 10000, 300, 200); }, true,
         false},
        {"attribute",
         [](CGUIObject* pk) {
             return new CGUIAnimationAttribute(pk, 1000, CGUIAnimatedAttribute::ATTR_ALPHA, E::EASE_LINEAR, 0,
                                               255);
         },
         true, false},
        {"move-out",
         [](CGUIObject* pk)
         {
             return new CGUIAnimationMoveInOut(pk, E::EASE_NONE, E::EASE_LINEAR,
                                               CGUIAnimationMoveInOut::MOVE_BOTTOM, true, 1000, 10);
         },
         false, true},
        {"move-in",
         [](CGUIObject* pk)
         {
             return new CGUIAnimationMoveInOut(pk, E::EASE_NONE, E::EASE_LINEAR,
                                               CGUIAnimationMoveInOut::MOVE_TOP, false, 1000, 10);
         },
         true, true},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Deleted while it runs, and deleted without having run; alone, and with everything else.
        for (int iWay = 0; iWay < 4; ++iWay)
        {
            SCOPED_TRACE(std::string(rkCase.m_pcName) + " way " + std::to_string(iWay));
            CGUIAnimation* pkAnimation = rkCase.m_fnMake(m_pkObject);
            // Even ways start the animation and step 10 ms; odd ways remove it without a run.
            if (iWay % 2 == 0)
            {
                pkAnimation->StartAnimation();
                Step(10);
            }
            // Visibility is set after any stepping, so every way starts from the same state.
            m_pkObject->SetInvisible(rkCase.m_bHiddenBefore);
            // Ways 0 and 1 remove the one animation; ways 2 and 3 clear every animation in the
            // handler.
            if (iWay < 2)
            {
                EXPECT_TRUE(Handler().RemoveAnimation(pkAnimation));
            }
            else
            {
                Handler().RemoveAllAnimations();
            }
            EXPECT_EQ(m_pkObject->IsInvisible(), rkCase.m_bHiddenAfter);
        }
    }
}

TEST_F(AnimationTypesTest, AnObjectDestroyedWhileItsBlinkingHidesItIsNotShownOnItsWayOut)
{
    for (CGUIAnimationHandler::DeletionPolicy_t ePolicy :
         {CGUIAnimationHandler::DP_REMOVE, CGUIAnimationHandler::DP_STOP})
    {
        SCOPED_TRACE(static_cast<int>(ePolicy));
        // Each policy gets a fresh child of the parent whose behaviour counts shows.
        Handler().SetDeletionPolicy(ePolicy);
        int iShown = 0;
        CGUIObject* pkObject = new CGUIObject(m_pkParent, 0, 0, 10, 10, static_cast<ObjectHandle_t>(8));
        pkObject->SetBehaviour(new CShowCounter(&iShown));
        CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking(pkObject, 10000, 300, 200);
        pkBlink->StartAnimation();
        // 400 ms in, the object is in its off phase and hidden.
        pkBlink->ApplyAnimation(400);
        ASSERT_TRUE(pkObject->IsInvisible());
        // Deleting the hidden object must not show it, so OnShow never runs.
        delete pkObject;
        EXPECT_EQ(iShown, 0);
        // Under DP_STOP the animation outlives its object, losing the object and stopping, so the
        // test removes the animation itself.
        if (ePolicy == CGUIAnimationHandler::DP_STOP)
        {
            EXPECT_EQ(pkBlink->GetAnimatedObject(), nullptr);
            EXPECT_FALSE(pkBlink->IsAnimating());
            Handler().RemoveAnimation(pkBlink);
        }
    }
}

TEST_F(AnimationTypesTest, TheNthAttributeAccessorsOfTheStandardObjectAnimationStopAtFive)
{
    CGUIAnimationStdGUIObject* pkAll = new CGUIAnimationStdGUIObject(m_pkObject, E::EASE_LINEAR, 100, 10);
    // Indices 5, 6 and 1000 lie past the five attributes: the setters do nothing and the getters
    // return EASE_NONE and 0.
    for (Qe_UInt uiN : {5u, 6u, 1000u})
    {
        SCOPED_TRACE(uiN);
        pkAll->SetEasingForNthAttribute(uiN, E::EASE_IN_QUAD);
        pkAll->SetStartValueForNthAttribute(uiN, 7.0f);
        pkAll->SetTargetValueForNthAttribute(uiN, 9.0f);
        EXPECT_EQ(pkAll->GetEasingForNthAttribute(uiN), E::EASE_NONE);
        EXPECT_EQ(pkAll->GetStartValueForNthAttribute(uiN), 0.0f);
        EXPECT_EQ(pkAll->GetTargetValueForNthAttribute(uiN), 0.0f);
    }
    // The five real ones are untouched.
    for (Qe_UInt uiN = 0; uiN < 5; ++uiN)
    {
        EXPECT_EQ(pkAll->GetEasingForNthAttribute(uiN), E::EASE_LINEAR);
    }
    // There are still exactly five attributes, and attribute 0 starts at the object's X of 10.
    EXPECT_EQ(pkAll->GetAnimatedAttributes()->GetQuantity(), 5u);
    EXPECT_EQ(pkAll->GetStartValueForNthAttribute(0), 10.0f);
}

TEST_F(AnimationTypesTest, AnAlphaBeyondTheIntRangeIsTakenByItsLowBitsWithoutAnOverflow)
{
    // Each case pairs a value written to alpha with the byte expected. For example, 300 keeps 300
    // - 256 = 44; 3.0e9 and 2147483648 are multiples of 256; NaN and infinity also give 0.
    const struct
    {
        Qe_Value vValue;
        Qe_UByte ubAlpha;
    } akCases[] = {
        {127.9f, 127},
        {300.0f, 44},
        {-1.0f, 255}, // truncated, low 8 bits
        {3.0e9f, 0},
        {-3.0e9f, 0},
        {2147483648.0f, 0},
        {1.0e30f, 0}, // multiples of 256
        {std::numeric_limits<Qe_Value>::quiet_NaN(), 0},
        {std::numeric_limits<Qe_Value>::infinity(), 0},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vValue);
        // Alpha is reset to 200 before each case, so a case that left it unchanged would fail.
        m_pkObject->SetAlpha(200);
        // SetObjectAttribute is called directly, without running an animation.
        CGUIAnimationAttribute::SetObjectAttribute(m_pkObject, CGUIAnimatedAttribute::ATTR_ALPHA,
                                                   rkCase.vValue);
        EXPECT_EQ(m_pkObject->GetAlpha(), rkCase.ubAlpha);
    }
    // Through a running animation whose target lies far beyond the int range.
    m_pkObject->SetAlpha(200);
    // 100 ms towards 1.0e12. After 200 ms the value is the target, whose float has no bits below
    // 256, so alpha becomes 0.
    CGUIAnimationAttribute* pkFade = new CGUIAnimationAttribute(
        m_pkObject, 100, CGUIAnimatedAttribute::ATTR_ALPHA, E::EASE_LINEAR, 0, 1.0e12f);
    pkFade->StartAnimation();
    Step(200);
    EXPECT_EQ(m_pkObject->GetAlpha(), 0);
}
