// Screen transitions stepped on an injected clock: timing, the guard against overlapping transitions,
// the blends (snapshot planes and the objects' own alpha), the dissolve's wave, and the sliding and
// rotating kinds.
#include "tests/dynamics/TransitionTestSupport.h"

#include "dynamics/transitions/GUITransitionBlend.h"
#include "dynamics/transitions/GUITransitionDissolve.h"
#include "dynamics/transitions/GUITransitionEnterLeave.h"
#include "dynamics/transitions/GUITransitionPush.h"
#include "dynamics/transitions/GUITransitionRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Returns true as soon as any line held by the recorder contains kText as a substring, and false
// when none does, including when the recorder holds no lines. A fragment of a message is therefore
// enough to match.
bool HasLine(const CTraceRecorder& rkLog, const std::string& kText)
{
    for (const std::string& rkLine : rkLog.Lines())
    {
        if (rkLine.find(kText) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Every test starts with two full-screen composites, "source" and "dest", each holding one named
// button. The names appear in the draw log that the draw-order checks compare against.
class TransitionsTest : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        // Both composites cover the same 800 x 480 rectangle at the origin. The buttons are
        // created with their parent pointer and are not stored, so tests see them only by name in
        // the draw log.
        m_pkSource = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "source");
        new CProbeObject(m_pkSource, 10, 10, 100, 40, NO_HANDLE, "source-button");
        m_pkDest = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "dest");
        new CProbeObject(m_pkDest, 20, 20, 100, 40, NO_HANDLE, "dest-button");
        // The new objects are drawn once here, so a transition started by a test begins from a
        // drawn screen.
        Redraw();
    }

    // Not owned by the fixture. Transitions that are asked to delete their source destroy
    // m_pkSource, and the tests then check only Destroyed() on it.
    CProbeComposite* m_pkSource = nullptr;
    CProbeComposite* m_pkDest = nullptr;
};
} // namespace

TEST_F(TransitionsTest, StepsEvery16MsLateStepsCountAndTheLastStepIsTheEnd)
{
    // A 1000 ms linear blend that changes the objects' own alpha (the plane-based mode is
    // BLEND_ONLY) and does not delete itself at its end.
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    EXPECT_EQ(kBlend.GetStepInterval(), 16u);
    // The last argument is false, so the source is kept and only hidden at the end, as checked
    // below.
    kBlend.StartTransition(m_pkSource, m_pkDest, false);
    EXPECT_TRUE(kBlend.IsActive());
    // Input is switched off at start, before any step has run.
    EXPECT_TRUE(InputOff());
    EXPECT_EQ(m_pkDest->GetAlpha(), 0);

    // The injected clock advances 15 ms, one short of the 16 ms interval, so no step runs.
    Step(15);
    EXPECT_EQ(m_pkDest->GetAlpha(), 0); // not due yet
    Step(1);
    EXPECT_EQ(m_pkDest->GetAlpha(), 4); // 16 ms: 255 * 0.016 = 4.08
    Step(48);                           // three intervals late: 64 ms
    // One step covers the whole elapsed time rather than one interval: 64 ms is progress 0.064,
    // and 255 * 0.064 = 16.32 truncates to 16.
    EXPECT_EQ(m_pkDest->GetAlpha(), 16);
    // 255 * 0.936 = 238.68 truncates to 238, so the two alphas are truncated separately and need
    // not add up to 255.
    EXPECT_EQ(m_pkSource->GetAlpha(), 238);

    // The recorder is declared just before the refused call, so its lines hold the message that
    // call writes.
    CTraceRecorder kLog;
    // Changing the duration during a run is refused: the message is written and the duration stays
    // 1000 ms.
    kBlend.SetTransitionTime(10);
    EXPECT_TRUE(HasLine(kLog, " Cannot change transition time while transition is in progress. \n"));
    EXPECT_EQ(kBlend.GetTransitionTime(), 1000u);

    // 64 + 58 * 16 = 992 ms: one more step reaches the end, clamped to progress 1.0.
    for (int i = 0; i < 58; ++i)
    {
        Step(16);
    }
    // At 992 ms the progress is still below 1, so the blend is active and the destination is not
    // yet opaque.
    EXPECT_TRUE(kBlend.IsActive());
    EXPECT_LT(m_pkDest->GetAlpha(), 255);
    // This step reaches 1008 ms. Progress is clamped to 1.0, so the final alphas are exactly 255
    // and 0.
    Step(16);
    EXPECT_FALSE(kBlend.IsActive());
    EXPECT_EQ(m_pkDest->GetAlpha(), 255);
    EXPECT_EQ(m_pkSource->GetAlpha(), 0);
    EXPECT_FALSE(InputOff());
    // At its end the transition is removed from the timer, gives input back and leaves no object
    // registered.
    EXPECT_FALSE(Timer().IsAnimating(&kBlend));
    // Not deleting: the source is hidden.
    EXPECT_TRUE(m_pkSource->IsInvisible());
    EXPECT_FALSE(Destroyed(m_pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkDest));
}

TEST_F(TransitionsTest, AutoDeletingTransitionDeletesTheSourceAndItselfAndADurationOf0EndsAtOnce)
{
    // A duration of 0 combined with auto-delete. After the transition ends, pkBlend is used only
    // as a value for Destroyed(), never dereferenced.
    CGUITransitionBase* pkBlend =
        new CGUITransitionBlend(0, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, true);
    // The last argument true asks for the source to be deleted at the end.
    pkBlend->StartTransition(m_pkSource, m_pkDest, true);
    // Even a zero duration does not end at start. It ends at the first 16 ms step, which RunOut
    // reports as the single step needed.
    EXPECT_EQ(RunOut(pkBlend, 16), 1);
    EXPECT_TRUE(Destroyed(m_pkSource));
    EXPECT_TRUE(Destroyed(pkBlend));
    // A transition of no length still shows its final picture.
    EXPECT_EQ(m_pkDest->GetAlpha(), 255);
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionsTest, AnObjectOfARunningTransitionIsRefused)
{
    // An object that takes part in no transition. It serves as the free partner in each refused
    // start, and its alpha must stay untouched.
    CProbeObject* pkThird = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUITransitionBlend kFirst(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    kFirst.StartTransition(m_pkSource, m_pkDest, true);

    struct Case_t
    {
        CGUIObject* m_pkSource;
        CGUIObject* m_pkDest;
        const char* m_pcLine;
    };
    // The check ignores roles. The first transition's destination is refused as a source, and its
    // source is refused as a destination. With a null source, only the busy destination is
    // reported.
    const Case_t akCases[] = {
        {m_pkDest, pkThird, " Transition source is already part of a transition. Transition is aborted \n"},
        {pkThird, m_pkSource, " Transition destination is already part of a transition. Transition is aborted \n"},
        {nullptr, m_pkDest, " Transition destination is already part of a transition. Transition is aborted \n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        CTraceRecorder kLog;
        // A fresh transition for each case. A refused start must leave it inactive and unknown to
        // the timer.
        CGUITransitionBlend kSecond(500, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
        kSecond.StartTransition(rkCase.m_pkSource, rkCase.m_pkDest, true);
        EXPECT_TRUE(HasLine(kLog, rkCase.m_pcLine)) << rkCase.m_pcLine;
        // The refusal is written as an error line as well as the specific message.
        EXPECT_TRUE(HasLine(kLog, "ERROR: "));
        EXPECT_FALSE(kSecond.IsActive());
        EXPECT_FALSE(Timer().IsAnimating(&kSecond));
        // The refused start changed nothing on the free object, which keeps full alpha.
        EXPECT_EQ(pkThird->GetAlpha(), 255);
    }
    // The refusals did not disturb the transition that already owns the objects.
    EXPECT_TRUE(kFirst.IsActive());
}

TEST_F(TransitionsTest, ATransitionDeletedWhileRunningGivesItsObjectsAndTheInputBack)
{
    {
        CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
        // Started with source deletion requested, then destroyed at the end of this block after
        // one step.
        kBlend.StartTransition(m_pkSource, m_pkDest, true);
        Step(16);
    }
    // Destroying a running transition gives input back and clears its objects' registration.
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkSource));
    // A long step past the 1000 ms duration finds nothing to run, so the destroyed transition was
    // removed from the timer.
    Step(2000); // nothing left to step
    // The source survives, because deletion happens only at an end that this transition never
    // reached.
    EXPECT_FALSE(Destroyed(m_pkSource));
}

TEST_F(TransitionsTest, TearingDownTheRootMidWayDeletesARunningTransitionThatWouldHaveDeletedItself)
{
    // A blend that counts its destructions.
    class CCountedBlend : public CGUITransitionBlend
    {
    public:
        // Both transitions share the 1000 ms linear simple blend and differ only in whether they
        // delete themselves.
        CCountedBlend(int& riDeleted, Qe_Bool bAutoDelete)
            : CGUITransitionBlend(1000, BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, bAutoDelete),
              m_riDeleted(riDeleted)
        {
        }
        // Counts each destruction, so a missing delete or a double delete shows up as a wrong
        // count.
        ~CCountedBlend() override { ++m_riDeleted; }
        // A reference into the test body's counters, which outlive both blends.
        int& m_riDeleted;
    };
    int iOwnDeleted = 0;
    int iKeptDeleted = 0;
    // Deletes itself at its end, which no step reaches once the root is gone.
    CCountedBlend* pkOwn = new CCountedBlend(iOwnDeleted, true);
    pkOwn->StartTransition(m_pkSource, m_pkDest, true);
    // Belongs to the test, which deletes it itself.
    CProbeComposite* pkThird = new CProbeComposite(&Root(), 0, 0, 800, 480);
    CProbeComposite* pkFourth = new CProbeComposite(&Root(), 0, 0, 800, 480);
    // The unique_ptr deletes pkKept exactly once, when reset is called below.
    std::unique_ptr<CCountedBlend> pkKept(new CCountedBlend(iKeptDeleted, false));
    pkKept->StartTransition(pkThird, pkFourth, false);
    // One step, so both transitions are mid-way when the root goes.
    Step(16);
    ASSERT_TRUE(pkOwn->IsActive());

    // Tearing down the root deletes the self-deleting blend, whose end can no longer come, and
    // leaves the test-owned one alive.
    DestroyRoot();
    EXPECT_EQ(iOwnDeleted, 1);
    EXPECT_EQ(iKeptDeleted, 0);
    pkKept.reset();
    // The kept blend was not deleted by the teardown as well, because reset is its first and only
    // destruction.
    EXPECT_EQ(iKeptDeleted, 1);
}

TEST_F(TransitionsTest, SnapshotBlendDrawsEachDialogOnceAndThenChangesOnlyPlaneAlpha)
{
    // BLEND_ONLY draws each dialog into a bitmap plane at start and then changes only the planes'
    // alpha.
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDest, true);
    // Each dialog was drawn once, into its plane.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"source", "source-button", "source/post", "dest",
                                                      "dest-button", "dest/post"}));
    // Clearing the log leaves only what the steps draw for the checks below.
    CProbeObject::ms_akDrawn.clear();
    // A non-zero bitmap ID means the object was given a plane.
    ASSERT_NE(m_pkSource->GetBitmapID(), 0u);
    ASSERT_NE(m_pkDest->GetBitmapID(), 0u);
    // All four alpha entries of each plane start at the end values of a fade: the source fully
    // opaque, the destination fully transparent.
    EXPECT_EQ(PlaneOf(*m_pkSource).m_aubAlpha, (std::vector<Qe_UByte>{255, 255, 255, 255}));
    EXPECT_EQ(PlaneOf(*m_pkDest).m_aubAlpha, (std::vector<Qe_UByte>{0, 0, 0, 0}));

    // 31 steps of 16 ms reach 496 ms, and none of them redraws any object live.
    for (int i = 0; i < 31; ++i)
    {
        Step(16);
        EXPECT_TRUE(RedrawNames().empty());
    }
    // 496 ms: both planes half way, the objects' own alpha untouched, and nothing drawn live.
    EXPECT_EQ(PlaneOf(*m_pkDest).m_aubAlpha[0], 126);
    EXPECT_EQ(PlaneOf(*m_pkSource).m_aubAlpha[3], 128);
    EXPECT_EQ(m_pkDest->GetAlpha(), 255);

    // At the end both planes are deleted, the source is destroyed as requested, and the
    // destination is drawn live once more.
    RunOut(&kBlend, 16);
    EXPECT_EQ(m_pkDest->GetBitmapID(), 0u); // planes dropped
    EXPECT_FALSE(m_pkDest->IsDrawingSnapshot());
    EXPECT_TRUE(Destroyed(m_pkSource));
    EXPECT_EQ(m_kPlanes.m_iDeleted, 2);
    EXPECT_EQ(RedrawNames(), (std::vector<std::string>{"dest", "dest-button", "dest/post"}));
}

TEST_F(TransitionsTest, AnOvershootingEasingNeverWrapsTheAlpha)
{
    // The overshoot must be clamped in both modes: the object's own alpha in the simple mode and
    // the plane alpha in the snapshot mode.
    for (CGUITransitionBlend::BlendMode_t eMode : {CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUITransitionBlend::BLEND_ONLY})
    {
        SCOPED_TRACE(static_cast<int>(eMode));
        CProbeObject* pkFrom = new CProbeObject(&Root(), 0, 0, 100, 100);
        CProbeObject* pkTo = new CProbeObject(&Root(), 0, 0, 100, 100);
        // EASE_OUT_BACK rises above 1 before settling, which would push alpha past 255 and the
        // source below 0.
        CGUITransitionBlend kBlend(1000, eMode, CGUIEasing::EASE_OUT_BACK, false);
        kBlend.StartTransition(pkFrom, pkTo, false);
        bool bReachedTop = false;
        while (kBlend.IsActive())
        {
            // Values are read only while the blend is still active, because the snapshot mode
            // drops its planes at the end.
            Step(16);
            if (!kBlend.IsActive())
            {
                break;
            }
            const Qe_UByte ubAlpha =
                eMode == CGUITransitionBlend::BLEND_ONLY ? PlaneOf(*pkTo).m_aubAlpha[0] : pkTo->GetAlpha();
            const Qe_UByte ubSource =
                eMode == CGUITransitionBlend::BLEND_ONLY ? PlaneOf(*pkFrom).m_aubAlpha[0] : pkFrom->GetAlpha();
            // Latches once the destination first reaches 255. From then on, a value wrapped past
            // the 8-bit range would show up as a small number.
            bReachedTop = bReachedTop || ubAlpha == 255;
            if (bReachedTop)
            {
                // The back curve overshoots past 255 (and the source below 0): clamped, never wrapped.
                EXPECT_GE(ubAlpha, 240);
                EXPECT_LE(ubSource, 15);
            }
        }
        EXPECT_TRUE(bReachedTop);
        // In the snapshot mode the object's own alpha was never lowered, so both modes end with it
        // at 255.
        EXPECT_EQ(pkTo->GetAlpha(), 255);
        delete pkTo;
    }
}

TEST_F(TransitionsTest, FadeChangesTheSourceInTheFirstHalfAndTheDestinationInTheSecond)
{
    // With a duration of 501 ms, the source fades out over the first half of about 250 ms and the
    // destination fades in over the rest.
    CGUITransitionBlend kFade(501, CGUITransitionBlend::BLEND_FADE_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    kFade.StartTransition(m_pkSource, m_pkDest, false);
    Step(240); // late first step: 240 ms of 250
    // 240 of 250 ms leaves 255 * 0.04 = 10.2, truncated to 10.
    EXPECT_EQ(m_pkSource->GetAlpha(), 10);
    EXPECT_EQ(m_pkDest->GetAlpha(), 0);
    Step(16); // 256 ms: past the half, only the destination moves
    // The source keeps its 10. Crossing the half in this step does not bring it down to 0.
    EXPECT_EQ(m_pkSource->GetAlpha(), 10);
    // About 6 ms into the second half, 255 * 6 / 250 = 6.12 truncates to 6.
    EXPECT_EQ(m_pkDest->GetAlpha(), 6);
    RunOut(&kFade, 16);
    EXPECT_EQ(m_pkDest->GetAlpha(), 255);
}

TEST_F(TransitionsTest, ShrinkAndZoomMoveAboutTheCentresAndRestoreTheRectangles)
{
    for (CGUITransitionBlend::BlendMode_t eMode :
         {CGUITransitionBlend::BLEND_AND_SHRINK, CGUITransitionBlend::BLEND_AND_ZOOM})
    {
        SCOPED_TRACE(static_cast<int>(eMode));
        // Source centre is (200, 100). The destination at (300, 200), size 400 x 200, has centre
        // (500, 300).
        CProbeObject* pkFrom = new CProbeObject(&Root(), 100, 50, 200, 100);
        CProbeObject* pkTo = new CProbeObject(&Root(), 300, 200, 400, 200);
        CGUITransitionBlend kBlend(1000, eMode, CGUIEasing::EASE_LINEAR, false);
        kBlend.StartTransition(pkFrom, pkTo, false);
        // Half way through, the source is scaled by 0.5 (shrink) or 1.5 (zoom) about its centre.
        Step(500);
        const float fFactor = eMode == CGUITransitionBlend::BLEND_AND_SHRINK ? 0.5f : 1.5f;
        EXPECT_FLOAT_EQ(pkFrom->GetWidth(), 200 * fFactor);
        EXPECT_FLOAT_EQ(pkFrom->GetRelXPosCenter(), 200);
        EXPECT_FLOAT_EQ(pkFrom->GetRelYPosCenter(), 100);
        // In both modes the destination is at half its 400 x 200 size at this point and keeps its
        // centre x of 500.
        EXPECT_FLOAT_EQ(pkTo->GetWidth(), 200);
        EXPECT_FLOAT_EQ(pkTo->GetHeight(), 100);
        EXPECT_FLOAT_EQ(pkTo->GetRelXPosCenter(), 500);
        // The growing destination is seen: its plane fades in as it grows.
        EXPECT_EQ(PlaneOf(*pkTo).m_aubAlpha[0], 127);
        RunOut(&kBlend, 16);
        // Both rectangles are back to the values they had before the start, and the destination's
        // plane is gone.
        EXPECT_EQ(pkFrom->GetRelXPos(), 100);
        EXPECT_EQ(pkFrom->GetRelYPos(), 50);
        EXPECT_EQ(pkFrom->GetWidth(), 200);
        EXPECT_EQ(pkFrom->GetHeight(), 100);
        EXPECT_EQ(pkTo->GetRelXPos(), 300);
        EXPECT_EQ(pkTo->GetRelYPos(), 200);
        EXPECT_EQ(pkTo->GetWidth(), 400);
        EXPECT_EQ(pkTo->GetHeight(), 200);
        EXPECT_EQ(pkTo->GetBitmapID(), 0u);
        delete pkTo;
    }
}

TEST_F(TransitionsTest, DissolveRateIsTwentyOneStepsPerDurationAndAlwaysPositive)
{
    // Pairs of duration and expected rate. The rate is 21 steps per duration, 21 * 1000 /
    // duration, truncated: 2000 ms gives 10.5, so 10. It is at least 1 (30000 ms would give 0.7),
    // and both 10 ms and 0 ms give 1000.
    const std::pair<Qe_UInt, Qe_UInt> akRates[] = {{500, 42}, {1000, 21}, {2000, 10}, {21000, 1},
                                                    {30000, 1}, {10, 1000}, {0, 1000}};
    for (const auto& rkCase : akRates)
    {
        CGUITransitionDissolve kDissolve(rkCase.first, false);
        EXPECT_EQ(kDissolve.GetFrameRate(), rkCase.second) << rkCase.first;
        // The step interval is never 0, whatever the duration.
        EXPECT_GE(kDissolve.GetStepInterval(), 1u);
    }
    // 1000 / 42 = 23.8 truncates to 23 ms.
    EXPECT_EQ(CGUITransitionDissolve(500, false).GetStepInterval(), 23u);

    // Durations that used to give a step interval of 0 end, and input comes back.
    for (Qe_UInt uiDuration : {30000u, 10u})
    {
        CProbeObject* pkFrom = new CProbeObject(&Root(), 0, 0, 100, 100);
        CProbeObject* pkTo = new CProbeObject(&Root(), 0, 0, 100, 100);
        CGUITransitionDissolve kDissolve(uiDuration, false);
        kDissolve.StartTransition(pkFrom, pkTo, true);
        // Each run must end and give input back, with the dissolve's own interval as the step.
        RunOut(&kDissolve, kDissolve.GetStepInterval(), 100);
        EXPECT_FALSE(kDissolve.IsActive()) << uiDuration;
        EXPECT_FALSE(InputOff());
    }
}

TEST_F(TransitionsTest, DissolveSwapsSilentlyThenRevealsTheTilesInAWaveFromTheTopLeft)
{
    m_pkDest->SetRelXPos(0);
    CGUITransitionDissolve kDissolve(500, false);
    kDissolve.StartTransition(m_pkSource, m_pkDest, true);
    // At start the destination is parked at an x beyond 1e30, far outside any visible area.
    EXPECT_GT(m_pkDest->GetRelXPos(), 1e30f);
    Redraw();

    // The first step only swaps the two objects' positions, so the source is parked off-screen and
    // the destination sits at 0, with no damage and no redraw.
    Step(23); // first step: the objects swap places, nothing is damaged
    EXPECT_GT(m_pkSource->GetRelXPos(), 1e30f);
    EXPECT_EQ(m_pkDest->GetRelXPos(), 0);
    EXPECT_TRUE(RedrawNames().empty());

    // The 800 x 480 destination is split into 10 x 10 tiles of 80 x 48.
    for (int k = 1; k <= 18; ++k)
    {
        Step(23);
        // Tile step k has damaged every tile with x + y <= k (the top-left one from the second on).
        CGUIRect kBounds;
        // The damaged area must cover at least the set tiles. For example, at k = 2 six tiles give
        // 6 * 80 * 48 = 23040.
        Qe_Value vArea = 0;
        for (const CGUIRect& rkRect : Damage())
        {
            vArea += rkRect.GetWidth() * rkRect.GetHeight();
        }
        int iTiles = 0;
        for (Qe_UInt x = 0; x < 10; ++x)
        {
            for (Qe_UInt y = 0; y < 10; ++y)
            {
                // At k = 1 the set tiles are (1,0) and (0,1). By k = 18 every tile is set, since 9
                // + 9 = 18.
                const bool bExpected = static_cast<int>(x + y) <= k && !(k == 1 && x == 0 && y == 0);
                EXPECT_EQ(kDissolve.IsTileSet(x, y), bExpected) << k << ": " << x << "," << y;
                iTiles += bExpected ? 1 : 0;
            }
        }
        EXPECT_GE(vArea, iTiles * 80.0f * 48.0f) << k;
        const std::vector<std::string> akDrawn = RedrawNames();
        // Only at the first tile step is every redrawn name checked to be one of the
        // destination's.
        if (k == 1)
        {
            // The destination's tiles are drawn (once per damaged rectangle); the source is gone.
            ASSERT_FALSE(akDrawn.empty());
            for (const std::string& rkName : akDrawn)
            {
                EXPECT_EQ(rkName.compare(0, 4, "dest"), 0) << rkName;
            }
        }
    }
    // The source is destroyed as requested, and the destination stays at x 0 once the dissolve
    // ends.
    RunOut(&kDissolve, 23);
    EXPECT_FALSE(kDissolve.IsActive());
    EXPECT_TRUE(Destroyed(m_pkSource));
    EXPECT_EQ(m_pkDest->GetRelXPos(), 0);
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionsTest, EnterAndLeaveSlideOneObjectByAFullWidthOrHeight)
{
    struct Case_t
    {
        CGUITransitionEnterLeave::EnterLeaveMode_t m_eMode;
        // The moving object's position at start, at 500 of 1000 ms, and at the end.
        Qe_Value m_vStartX, m_vStartY; // of the moving object
        Qe_Value m_vMidX, m_vMidY;
        Qe_Value m_vEndX, m_vEndY;
        // Whether the destination is drawn above the source: true for enter, false for leave.
        bool m_bDestOnTop;
    };
    // Source at (0, 0), 800 x 480; the moving object is the destination for enter, the source for leave.
    const Case_t akCases[] = {
        {CGUITransitionEnterLeave::ENTER_FROM_LEFT, -800, 0, -400, 0, 0, 0, true},
        {CGUITransitionEnterLeave::ENTER_FROM_RIGHT, 800, 0, 400, 0, 0, 0, true},
        {CGUITransitionEnterLeave::ENTER_FROM_TOP, 0, -480, 0, -240, 0, 0, true},
        {CGUITransitionEnterLeave::ENTER_FROM_BOTTOM, 0, 480, 0, 240, 0, 0, true},
        {CGUITransitionEnterLeave::LEAVE_TO_LEFT, 0, 0, -400, 0, -800, 0, false},
        {CGUITransitionEnterLeave::LEAVE_TO_RIGHT, 0, 0, 400, 0, 800, 0, false},
        {CGUITransitionEnterLeave::LEAVE_TO_TOP, 0, 0, 0, -240, 0, -480, false},
        {CGUITransitionEnterLeave::LEAVE_TO_BOTTOM, 0, 0, 0, 240, 0, 480, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.m_eMode));
        CProbeObject* pkFrom = new CProbeObject(&Root(), 0, 0, 800, 480);
        // The destination starts at (33, 44) on purpose: the start must move it, to the entry
        // point or to the source's place.
        CProbeObject* pkTo = new CProbeObject(&Root(), 33, 44, 800, 480);
        // Relies on every enter mode being listed before every leave mode, with ENTER_FROM_BOTTOM
        // the last enter mode.
        const bool bEnter = rkCase.m_eMode <= CGUITransitionEnterLeave::ENTER_FROM_BOTTOM;
        CGUIObject* pkMoving = bEnter ? pkTo : pkFrom;
        CGUITransitionEnterLeave kSlide(1000, rkCase.m_eMode, CGUIEasing::EASE_LINEAR, false);
        kSlide.StartTransition(pkFrom, pkTo, false);
        EXPECT_EQ(pkMoving->GetRelXPos(), rkCase.m_vStartX);
        EXPECT_EQ(pkMoving->GetRelYPos(), rkCase.m_vStartY);
        EXPECT_EQ(pkTo->GetRelXPos(), bEnter ? rkCase.m_vStartX : 0); // a leave uncovers it at the source's place
        // Draw order: the moving object above the other one.
        Qe_Int iPosFrom = -1, iPosTo = -1, i = 0;
        for (auto kIter = Root().GetDrawOrderList().GetBegin(); kIter.IsValid(); ++kIter, ++i)
        {
            iPosFrom = *kIter == pkFrom ? i : iPosFrom;
            iPosTo = *kIter == pkTo ? i : iPosTo;
        }
        EXPECT_EQ(iPosTo > iPosFrom, rkCase.m_bDestOnTop);
        // Linear at 500 of 1000 ms gives half the distance: 800 / 2 = 400 horizontally, 480 / 2 =
        // 240 vertically.
        Step(500);
        EXPECT_FLOAT_EQ(pkMoving->GetRelXPos(), rkCase.m_vMidX);
        EXPECT_FLOAT_EQ(pkMoving->GetRelYPos(), rkCase.m_vMidY);
        RunOut(&kSlide, 16);
        EXPECT_FLOAT_EQ(pkMoving->GetRelXPos(), rkCase.m_vEndX);
        EXPECT_FLOAT_EQ(pkMoving->GetRelYPos(), rkCase.m_vEndY);
        // The source ends hidden in every mode, including the enter modes where it never moved.
        EXPECT_TRUE(pkFrom->IsInvisible());
        delete pkFrom;
        delete pkTo;
    }
}

TEST_F(TransitionsTest, EnterWithoutASourceComesInFromOneScreenAway)
{
    CProbeObject* pkTo = new CProbeObject(&Root(), 0, 0, 800, 480);
    CGUITransitionEnterLeave kSlide(1000, CGUITransitionEnterLeave::ENTER_FROM_RIGHT, CGUIEasing::EASE_LINEAR, false);
    // With no source, the distance is the destination's own width, and the deletion request finds
    // nothing to delete.
    kSlide.StartTransition(nullptr, pkTo, true);
    EXPECT_EQ(pkTo->GetRelXPos(), 800);
    Step(250);
    // 800 * (1 - 0.25) = 600 after a quarter of the time.
    EXPECT_FLOAT_EQ(pkTo->GetRelXPos(), 600);
    RunOut(&kSlide, 16);
    EXPECT_EQ(pkTo->GetRelXPos(), 0);
    EXPECT_FALSE(pkTo->IsInvisible());
}

TEST_F(TransitionsTest, PushMovesBothTogetherAndPutsTheSourceBackAtTheEnd)
{
    struct Case_t
    {
        CGUITransitionPush::PushMode_t m_eMode;
        // Source starts at (0, 10), destination at (0, 0). Values at 250 ms are a quarter of 800 =
        // 200 or of 480 = 120. FROM_TOP: the destination starts at 10 - 480 = -470 and reaches
        // -350. FROM_BOTTOM: it starts at 490 and reaches 370.
        Qe_Value m_vSrcX, m_vSrcY, m_vDestX, m_vDestY; // at 250 of 1000 ms
    };
    const Case_t akCases[] = {
        {CGUITransitionPush::FROM_LEFT, 200, 10, -600, 0},
        {CGUITransitionPush::FROM_RIGHT, -200, 10, 600, 0},
        {CGUITransitionPush::FROM_TOP, 0, 130, 0, -350},
        {CGUITransitionPush::FROM_BOTTOM, 0, -110, 0, 370},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.m_eMode));
        CProbeObject* pkFrom = new CProbeObject(&Root(), 0, 10, 800, 480);
        CProbeObject* pkTo = new CProbeObject(&Root(), 0, 0, 800, 480);
        CGUITransitionPush kPush(1000, rkCase.m_eMode, CGUIEasing::EASE_LINEAR, false);
        kPush.StartTransition(pkFrom, pkTo, false);
        // The destination stays hidden until the first step has placed it.
        EXPECT_TRUE(pkTo->IsInvisible());
        Step(250);
        EXPECT_FALSE(pkTo->IsInvisible());
        EXPECT_FLOAT_EQ(pkFrom->GetRelXPos(), rkCase.m_vSrcX);
        EXPECT_FLOAT_EQ(pkFrom->GetRelYPos(), rkCase.m_vSrcY);
        EXPECT_FLOAT_EQ(pkTo->GetRelXPos(), rkCase.m_vDestX);
        EXPECT_FLOAT_EQ(pkTo->GetRelYPos(), rkCase.m_vDestY);
        RunOut(&kPush, 16);
        // The source is put back where it started.
        EXPECT_EQ(pkFrom->GetRelXPos(), 0);
        EXPECT_EQ(pkFrom->GetRelYPos(), 10);
        EXPECT_FLOAT_EQ(pkTo->GetRelXPos(), 0);
        // The destination ends at x 0. For the vertical pushes it ends at the source's y of 10,
        // because it started aligned to the source.
        EXPECT_FLOAT_EQ(pkTo->GetRelYPos(), rkCase.m_eMode <= CGUITransitionPush::FROM_RIGHT ? 0 : 10);
        delete pkFrom;
        delete pkTo;
    }
}

TEST_F(TransitionsTest, PushDrawsEachScreenOnceOverItsBackdropAndThenOnlyMovesThePlanes)
{
    // A stage behind both screens, half transparent, and smaller than they are: what it draws under a
    // screen's rectangle goes into that screen's plane, clipped to both, at the plane's origin.
    m_pkSource->SetInvisible(true);
    m_pkDest->SetInvisible(true);
    CProbeComposite* pkStage = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "stage");
    pkStage->SetAlpha(128);
    CProbeComposite* pkFrom = new CProbeComposite(pkStage, 100, 40, 400, 300, NO_HANDLE, "from");
    new CProbeObject(pkFrom, 10, 10, 100, 40, NO_HANDLE, "from-button");
    CProbeComposite* pkTo = new CProbeComposite(pkStage, 100, 40, 400, 300, NO_HANDLE, "to");
    new CProbeObject(pkTo, 20, 20, 100, 40, NO_HANDLE, "to-button");
    Redraw();
    CProbeObject::ms_akDrawn.clear();

    CGUITransitionPush kPush(1000, CGUITransitionPush::FROM_RIGHT, CGUIEasing::EASE_LINEAR, false);
    kPush.StartTransition(pkFrom, pkTo, false);
    // For each screen in turn, the stage is drawn into that screen's plane before the screen
    // itself, so each plane carries its own backdrop.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"stage", "from", "from-button", "from/post", "stage", "to",
                                                      "to-button", "to/post"}));
    const CGUIRect& rkClip = CProbeObject::ms_akDrawn[0].m_kClip;
    // The stage's drawing is clipped to the screen's rectangle, (100, 40) with size 400 x 300, and
    // keeps the stage's half alpha.
    EXPECT_EQ(rkClip.GetX1(), 100);
    EXPECT_EQ(rkClip.GetY1(), 40);
    EXPECT_EQ(rkClip.GetWidth(), 400);
    EXPECT_EQ(rkClip.GetHeight(), 300);
    EXPECT_EQ(CProbeObject::ms_akDrawn[0].m_ubAlpha, 128);
    // Set to 1 first, so that offsets left unrestored after drawing into the planes would fail the
    // check below.
    Qe_Value vOffsetX = 1;
    Qe_Value vOffsetY = 1;
    Gfx().GetRenderingOffset(vOffsetX, vOffsetY);
    EXPECT_EQ(vOffsetX, 0); // given back
    EXPECT_EQ(vOffsetY, 0);
    // Global alpha and the plane in use are also restored once both snapshots are taken.
    EXPECT_EQ(Gfx().GetGlobalAlpha(), 255);
    EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
    ASSERT_NE(pkFrom->GetBitmapID(), 0u);
    ASSERT_NE(pkTo->GetBitmapID(), 0u);
    // The destination's plane exists, but the object stays hidden until the first step.
    EXPECT_TRUE(pkTo->IsInvisible());

    // Ten steps of 16 ms give progress 0.16.
    for (int i = 0; i < 10; ++i)
    {
        m_kPlanes.m_akCalls.clear();
        Step(16);
        // Only the stage behind the screens draws live; the screens come from their planes.
        EXPECT_EQ(RedrawNames(), (std::vector<std::string>{"stage", "stage/post"}));
        // On each step the destination's plane is drawn from the plane itself.
        EXPECT_NE(std::find(m_kPlanes.m_akCalls.begin(), m_kPlanes.m_akCalls.end(),
                            std::to_string(pkTo->GetBitmapID()) + ".DoDraw"),
                  m_kPlanes.m_akCalls.end());
    }
    // The push distance is the screen's 400 width, not the stage's: 100 - 64 = 36 and 100 + 336 =
    // 436.
    EXPECT_FLOAT_EQ(pkFrom->GetRelXPos(), 100 - 400 * 0.16f);
    EXPECT_FLOAT_EQ(pkTo->GetRelXPos(), 100 + 400 * 0.84f);
    EXPECT_FALSE(pkTo->IsInvisible());

    // At the end both planes are deleted, the source is back at x 100 and hidden, and the
    // destination is drawn live inside the stage.
    RunOut(&kPush, 16);
    EXPECT_EQ(m_kPlanes.m_iDeleted, 2);
    EXPECT_EQ(pkFrom->GetBitmapID(), 0u);
    EXPECT_FALSE(pkTo->IsDrawingSnapshot());
    EXPECT_FALSE(pkFrom->IsDrawingSnapshot());
    EXPECT_EQ(pkFrom->GetRelXPos(), 100);
    EXPECT_TRUE(pkFrom->IsInvisible());
    EXPECT_EQ(RedrawNames(), (std::vector<std::string>{"stage", "to", "to-button", "to/post", "stage/post"}));
}

TEST_F(TransitionsTest, PushThatLosesAScreenMidWayEndsWithTheOtherDrawnLiveAndNoPlaneLeft)
{
    m_pkSource->SetInvisible(true);
    m_pkDest->SetInvisible(true);
    for (bool bLoseSource : {true, false})
    {
        SCOPED_TRACE(bLoseSource);
        // Reset so that each pass counts only its own plane deletions.
        m_kPlanes.m_iDeleted = 0;
        CProbeComposite* pkFrom = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "from");
        CProbeComposite* pkTo = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "to");
        CGUITransitionPush kPush(1000, CGUITransitionPush::FROM_LEFT, CGUIEasing::EASE_LINEAR, false);
        kPush.StartTransition(pkFrom, pkTo, false);
        // 160 ms into the push, both screens are drawn from planes.
        Step(160);
        CProbeComposite* pkKept = bLoseSource ? pkTo : pkFrom;
        // Deleting one screen mid-way deletes its plane with it.
        delete (bLoseSource ? pkFrom : pkTo);
        EXPECT_EQ(m_kPlanes.m_iDeleted, 1); // the plane went with its object
        // The next step ends the push early, deletes the remaining plane and gives input back.
        Step(16);
        EXPECT_FALSE(kPush.IsActive());
        EXPECT_FALSE(InputOff());
        EXPECT_EQ(m_kPlanes.m_iDeleted, 2);
        EXPECT_FALSE(pkKept->IsDrawingSnapshot());
        EXPECT_FALSE(pkKept->IsInvisible());
        // The destination is shown where the push would have ended, the source where it started.
        EXPECT_FLOAT_EQ(pkKept->GetRelXPos(), 0);
        const std::string kName = bLoseSource ? "to" : "from";
        // Only the remaining screen is drawn live.
        EXPECT_EQ(RedrawNames(), (std::vector<std::string>{kName, kName + "/post"}));
        delete pkKept;
    }
}

TEST_F(TransitionsTest, RotationTurnsTheSourceAwayAndSwitchesAtTheHalfWayAngle)
{
    struct Case_t
    {
        CGUITransitionRotation::RotationMode_t m_eMode;
        bool m_bXAxis;
        Qe_Value m_vSign;
    };
    const Case_t akCases[] = {{CGUITransitionRotation::X_AXIS_CW, true, 1},
                              {CGUITransitionRotation::X_AXIS_CCW, true, -1},
                              {CGUITransitionRotation::Y_AXIS_CW, false, 1},
                              {CGUITransitionRotation::Y_AXIS_CCW, false, -1}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.m_eMode));
        CProbeObject* pkFrom = new CProbeObject(&Root(), 0, 0, 800, 480);
        CProbeObject* pkTo = new CProbeObject(&Root(), 0, 0, 800, 480);
        // The turn covers 180 degrees over the duration, switching objects at 90.
        CGUITransitionRotation kTurn(1000, rkCase.m_eMode, CGUIEasing::EASE_LINEAR, false);
        kTurn.StartTransition(pkFrom, pkTo, false);
        EXPECT_TRUE(pkTo->IsInvisible());
        EXPECT_TRUE(pkFrom->IsDrawingSnapshot());
        // Reads the plane's angle on the axis of the current mode.
        const auto Angle = [&](CGUIObject* pk)
        {
            CGUIBitmapPlane& rkPlane = PlaneOf(*pk);
            return rkCase.m_bXAxis ? rkPlane.GetXAngle() : rkPlane.GetYAngle();
        };
        Step(250);
        EXPECT_EQ(kTurn.GetRotatedObject(), pkFrom);
        // 250 of 1000 ms is a quarter of 180 degrees, which gives 45 degrees signed by the
        // direction.
        EXPECT_FLOAT_EQ(Angle(pkFrom), rkCase.m_vSign * 45);
        EXPECT_TRUE(pkTo->IsInvisible());
        Step(250); // 90 degrees: the destination takes over, from the other side
        EXPECT_EQ(kTurn.GetRotatedObject(), pkTo);
        // From 90 degrees on, the destination is turned with a 180 degree offset: 180 + 90 = 270
        // clockwise, or 180 - 90 = 90 counter-clockwise.
        EXPECT_EQ(kTurn.GetRotationOffset(), 180);
        EXPECT_FLOAT_EQ(Angle(pkTo), 180 + rkCase.m_vSign * 90);
        EXPECT_FALSE(pkTo->IsInvisible());
        // At the switch the destination is shown and the source is hidden.
        EXPECT_TRUE(pkFrom->IsInvisible());
        RunOut(&kTurn, 16);
        // Both planes are dropped at the end, and the destination is left visible.
        EXPECT_EQ(pkTo->GetBitmapID(), 0u);
        EXPECT_EQ(pkFrom->GetBitmapID(), 0u);
        EXPECT_FALSE(pkTo->IsInvisible());
        delete pkFrom;
        delete pkTo;
    }
}

TEST_F(TransitionsTest, ABackCurveRotationEndsOnTheDestinationAndOneWithoutSourceShowsIt)
{
    // EASE_IN_BACK first runs below 0, so the turned object may change more than once. Only the
    // last one is checked.
    CGUITransitionRotation kTurn(1000, CGUITransitionRotation::Y_AXIS_CW, CGUIEasing::EASE_IN_BACK, false);
    kTurn.StartTransition(m_pkSource, m_pkDest, false);
    std::vector<const CGUIObject*> akOrder;
    while (kTurn.IsActive())
    {
        Step(16);
        // Records each change of the turned object, so the last entry is the object turned at the
        // end.
        if (akOrder.empty() || akOrder.back() != kTurn.GetRotatedObject())
        {
            akOrder.push_back(kTurn.GetRotatedObject());
        }
    }
    EXPECT_EQ(akOrder.back(), m_pkDest);
    EXPECT_FALSE(m_pkDest->IsInvisible());

    CProbeObject* pkAlone = new CProbeObject(&Root(), 0, 0, 100, 100);
    CGUITransitionRotation kNoSource(500, CGUITransitionRotation::X_AXIS_CW, CGUIEasing::EASE_LINEAR, false);
    // With no source, the destination stays hidden at start and is shown with no plane once the
    // turn ends.
    kNoSource.StartTransition(nullptr, pkAlone, true);
    EXPECT_TRUE(pkAlone->IsInvisible());
    RunOut(&kNoSource, 16);
    EXPECT_FALSE(pkAlone->IsInvisible());
    EXPECT_EQ(pkAlone->GetBitmapID(), 0u);
}

TEST_F(TransitionsTest, AnObjectMadeWhereADestroyedOneWasCanTakePartInATransitionAtOnce)
{
    // The address of a destroyed destination is taken by a new object at once, as an allocator may do.
    alignas(CProbeObject) unsigned char aubStorage[sizeof(CProbeObject)];
    CProbeObject* pkGone = new (aubStorage) CProbeObject(&Root(), 0, 0, 100, 100, NO_HANDLE, "gone");
    CGUITransitionBlend kFirst(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    kFirst.StartTransition(m_pkSource, pkGone, false);
    // The destination is destroyed while the first transition still refers to it.
    pkGone->~CProbeObject();
    CProbeObject* pkNew = new (aubStorage) CProbeObject(&Root(), 0, 0, 100, 100, NO_HANDLE, "new");
    // The new object at the old address is not seen as taking part in the first transition.
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(pkNew));

    CTraceRecorder kLog;
    CGUITransitionBlend kSecond(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    // Starting with the new object succeeds with no error line.
    kSecond.StartTransition(pkNew, m_pkDest, false);
    EXPECT_FALSE(HasLine(kLog, "ERROR: "));
    EXPECT_TRUE(kSecond.IsActive());
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkNew));

    // The first one ends at its next step, lacking its destination, and leaves the new object's entry.
    Step(16);
    EXPECT_FALSE(kFirst.IsActive());
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkSource));
    EXPECT_TRUE(kSecond.IsActive());
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkNew));
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(m_pkDest));
    RunOut(&kSecond, 16);
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(pkNew));
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkDest));
    // Objects built with placement new are destroyed explicitly, because the buffer owns no heap
    // memory.
    pkNew->~CProbeObject();
}

TEST_F(TransitionsTest, ATransitionStartedAgainWhileItRunsGivesUpTheObjectsOfItsEarlierRun)
{
    CProbeObject* pkThird = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeObject* pkFourth = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDest, false);
    Step(16);
    {
        // Its own objects do not refuse it.
        CTraceRecorder kLog;
        // Starting again with its own objects is accepted, and it keeps running.
        kBlend.StartTransition(m_pkSource, m_pkDest, false);
        EXPECT_FALSE(HasLine(kLog, "ERROR: "));
        EXPECT_TRUE(kBlend.IsActive());
    }
    // Starting with new objects releases the registration of the old ones.
    kBlend.StartTransition(pkThird, pkFourth, false);
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(m_pkDest));
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkThird));
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkFourth));

    // The objects of another running transition still refuse a new start, which changes nothing.
    CGUITransitionBlend kOther(1000, CGUITransitionBlend::BLEND_ONLY_SIMPLE, CGUIEasing::EASE_LINEAR, false);
    // kOther can take the released source and destination.
    kOther.StartTransition(m_pkSource, m_pkDest, false);
    {
        CTraceRecorder kLog;
        // This start is refused because m_pkDest belongs to kOther, and kBlend keeps running with
        // pkThird and pkFourth.
        kBlend.StartTransition(m_pkDest, pkThird, false);
        EXPECT_TRUE(
            HasLine(kLog, " Transition source is already part of a transition. Transition is aborted \n"));
    }
    EXPECT_TRUE(kBlend.IsActive());
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkThird));
    EXPECT_TRUE(CGUITransitionBase::IsObjectInTransition(pkFourth));

    RunOut(&kBlend, 16);
    RunOut(&kOther, 16);
    // After both runs end, none of the four objects is registered and input is back on.
    for (const CGUIObject* pkObject :
         {static_cast<CGUIObject*>(m_pkSource), static_cast<CGUIObject*>(m_pkDest),
          static_cast<CGUIObject*>(pkThird), static_cast<CGUIObject*>(pkFourth)})
    {
        EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(pkObject));
    }
    EXPECT_FALSE(InputOff());
}

TEST_F(TransitionsTest, ATransitionOfNoLengthThatLostItsDestinationLeavesTheSourceAsItWas)
{
    typedef CGUIEasing E;
    struct Case_t
    {
        const char* m_pcName;
        std::function<CGUITransitionBase*()> m_fnMake;
    };
    std::vector<Case_t> akCases;
    // Loops over each mode by number, relying on the modes of each kind being contiguous from the
    // first named one to the last.
    for (Qe_UInt uiMode = CGUITransitionBlend::BLEND_ONLY; uiMode <= CGUITransitionBlend::BLEND_FADE_SIMPLE;
         ++uiMode)
    {
        akCases.push_back({"blend", [uiMode]()
                           {
                               return new CGUITransitionBlend(
                                   0, static_cast<CGUITransitionBlend::BlendMode_t>(uiMode), E::EASE_LINEAR,
                                   false);
                           }});
    }
    for (Qe_UInt uiMode = CGUITransitionEnterLeave::ENTER_FROM_LEFT;
         uiMode <= CGUITransitionEnterLeave::LEAVE_TO_BOTTOM; ++uiMode)
    {
        akCases.push_back({"enter or leave", [uiMode]()
                           {
                               return new CGUITransitionEnterLeave(
                                   0, static_cast<CGUITransitionEnterLeave::EnterLeaveMode_t>(uiMode),
                                   E::EASE_LINEAR, false);
                           }});
    }
    for (Qe_UInt uiMode = CGUITransitionPush::FROM_LEFT; uiMode <= CGUITransitionPush::FROM_BOTTOM; ++uiMode)
    {
        akCases.push_back({"push", [uiMode]()
                           {
                               return new CGUITransitionPush(
                                   0, static_cast<CGUITransitionPush::PushMode_t>(uiMode), E::EASE_LINEAR,
                                   false);
                           }});
    }
    for (Qe_UInt uiMode = CGUITransitionRotation::X_AXIS_CW; uiMode <= CGUITransitionRotation::Y_AXIS_CCW;
         ++uiMode)
    {
        akCases.push_back({"rotation", [uiMode]()
                           {
                               return new CGUITransitionRotation(
                                   0, static_cast<CGUITransitionRotation::RotationMode_t>(uiMode),
                                   E::EASE_LINEAR, false);
                           }});
    }
    // Every factory builds a transition of length 0 that does not delete itself.
    akCases.push_back({"dissolve", []() { return new CGUITransitionDissolve(0, false); }});

    for (size_t i = 0; i < akCases.size(); ++i)
    {
        SCOPED_TRACE(std::string(akCases[i].m_pcName) + " " + std::to_string(i));
        // Clears the destruction record, so that an address reused from an earlier pass cannot
        // make Destroyed(pkFrom) true.
        ForgetDestroyed();
        CProbeComposite* pkFrom = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "from");
        CProbeComposite* pkTo = new CProbeComposite(&Root(), 0, 0, 800, 480, NO_HANDLE, "to");
        // Owned here, so each pass deletes its transition whatever state it ended in.
        std::unique_ptr<CGUITransitionBase> pkTransition(akCases[i].m_fnMake());
        pkTransition->StartTransition(pkFrom, pkTo, true);
        // The destination is deleted before the first step, although the start asked for the
        // source to be deleted.
        delete pkTo;
        // The first step ends the transition without its destination. The source is not deleted
        // and is left visible, unregistered, without a snapshot, at full alpha and at its original
        // rectangle.
        Step(16);
        EXPECT_FALSE(pkTransition->IsActive());
        EXPECT_FALSE(InputOff());
        EXPECT_FALSE(Destroyed(pkFrom));
        EXPECT_FALSE(CGUITransitionBase::IsObjectInTransition(pkFrom));
        EXPECT_FALSE(pkFrom->IsInvisible());
        EXPECT_FALSE(pkFrom->IsDrawingSnapshot());
        EXPECT_EQ(pkFrom->GetAlpha(), 255);
        EXPECT_EQ(pkFrom->GetRelXPos(), 0);
        EXPECT_EQ(pkFrom->GetRelYPos(), 0);
        EXPECT_EQ(pkFrom->GetWidth(), 800);
        EXPECT_EQ(pkFrom->GetHeight(), 480);
        delete pkFrom;
    }
}
