/*
 * Tests CGUIWheelContainer. The container lays its children out along its direction, shifts them
 * by a scroll position, snaps a current child to the snapping position, and wraps the line around
 * when cyclic. The fixture builds containers through Make with a linear 100 ms easing and a probe
 * observer that records the index values the container publishes. Run steps the shared timer in 10
 * ms ticks until the container's animation ends. The tests cover the mapping between a position
 * and an (index, cycle, offset) triple, drags and snapping releases, wrapping, children added and
 * removed, layouts that meet no child, streaming versions 0 to 2, and factory creation.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "controls/containers/GUIWheelContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controltest;

namespace
{

using CIndexProbe = containertest::CValueRecorder;

class CGUIWheelContainerTest : public containertest::CContainerFixture
{
protected:
    // A vertical container 200 x 300 at (100, 50) with children 80 wide of the given heights.
    CGUIWheelContainer* Make(Qe_Bool bCyclic, const std::vector<Qe_Value>& avHeights)
    {
        // Children are created at (0, 0); the container itself places them along the line.
        CGUIWheelContainer* pkContainer = new CGUIWheelContainer(&Dialog(), 100, 50, 200, 300);
        pkContainer->SetCyclic(bCyclic);
        pkContainer->SetEasing(CGUIEasing::EASE_LINEAR, 100);
        for (Qe_Value vHeight : avHeights)
        {
            new CGUIObject(pkContainer, 0, 0, 80, vHeight);
        }
        // The probe is cleared after attaching so that each test starts with an empty record.
        pkContainer->AddValueObserver(&m_kProbe);
        m_kProbe.m_aiValues.clear();
        Settle();
        return pkContainer;
    }
    static std::vector<Qe_Value> Ys(const CGUIWheelContainer& rkContainer)
    {
        std::vector<Qe_Value> avY;
        for (Qe_UInt n = 0; n < rkContainer.GetNumberOfChildren(); ++n)
        {
            avY.push_back(rkContainer.GetChild(n)->GetRelYPos());
        }
        return avY;
    }
    Qe_UInt Run(CGUIWheelContainer& rkContainer)
    {
        Qe_UInt uiSteps = 0;
        // At most 500 ticks, so an animation that never ends cannot hang the test; the number of
        // ticks taken is returned.
        while (Timer().IsAnimating(&rkContainer) && uiSteps < 500)
        {
            m_kClock.AdvanceMs(10);
            Timer().Process();
            ++uiSteps;
        }
        return uiSteps;
    }

    CIndexProbe m_kProbe;
};

TEST_F(CGUIWheelContainerTest, ThePositionMappingFollowsTheChildrenSizes)
{
    // Heights 100, 50 and 150 give starts of 0, 100 and 150 and a total of 300.
    std::unique_ptr<CGUIWheelContainer> pkContainer(Make(true, {100, 50, 150}));
    EXPECT_EQ(pkContainer->GetTotalSize(), 300.0f);
    // One expected mapping: a scroll position and the child, turn and offset it resolves to.
    struct Case_t
    {
        Qe_Value vPosition;
        Qe_Int iIndex, iCycle;
        Qe_Value vOffset;
    };
    // The chosen child is the one at the smallest offset that is not negative, where offset =
    // child start + 300 * cycle + position. For example, -120 selects child 2 at 150 - 120 = 30,
    // and 150 selects child 2 of the previous turn at 150 - 300 + 150 = 0.
    const Case_t akCases[] = {
        {0, 0, 0, 0},      {-30, 1, 0, 70},   {-100, 1, 0, 0},  {-120, 2, 0, 30},
        {40, 0, 0, 40},    {150, 2, -1, 0},   {170, 2, -1, 20}, {200, 1, -1, 0},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The outputs start at values that no case expects, so an output left unwritten fails.
        Qe_Int iIndex = -1;
        Qe_Int iCycle = -9;
        Qe_Value vOffset = -1.0f;
        pkContainer->GetNodeIndexForPosition(rkCase.vPosition, iIndex, iCycle, vOffset);
        EXPECT_EQ(iIndex, rkCase.iIndex) << rkCase.vPosition;
        EXPECT_EQ(iCycle, rkCase.iCycle) << rkCase.vPosition;
        EXPECT_EQ(vOffset, rkCase.vOffset) << rkCase.vPosition;
        // And back.
        EXPECT_EQ(pkContainer->GetPositionForNodeIndex(iIndex, iCycle, vOffset), rkCase.vPosition);
    }
    // Below -T the position comes one turn on first: -310 is -10, child 1 at offset 90.
    Qe_Int iIndex = -1;
    Qe_Int iCycle = -9;
    Qe_Value vOffset = -1.0f;
    pkContainer->GetNodeIndexForPosition(-310, iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 1);
    EXPECT_EQ(vOffset, 90.0f);
    EXPECT_EQ(pkContainer->GetPositionForNodeIndex(1, 1, 10.0f), 10.0f - 100.0f + 300.0f);
}

TEST_F(CGUIWheelContainerTest, DragsFollowBeyondTheMinimumDistanceAndReleasesSnap)
{
    std::unique_ptr<CGUIWheelContainer> pkContainer(Make(false, {100, 100, 100}));
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{0, 100, 200}));
    // Centred across the axis.
    EXPECT_EQ(pkContainer->GetChild(1)->GetRelXPos(), 60.0f);

    // Less than 10 pixels from the press point: left to the ancestors.
    EXPECT_TRUE(pkContainer->DoButtonDown(150, 200));
    // The press is at y 200 and the move reaches 195, only 5 away, so the container does not take
    // the drag.
    EXPECT_FALSE(pkContainer->DoDrag(0, -5, 150, 195));
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{0, 100, 200}));
    // Followed deltas adding up to -30: child 1 current at 70.
    EXPECT_TRUE(pkContainer->DoDrag(0, -10, 150, 190));
    EXPECT_TRUE(pkContainer->DoDrag(0, -20, 150, 170));
    // At position -30 child 0 sits at -30 and child 1 at 70, so child 1 becomes current and is
    // published once.
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    EXPECT_EQ(pkContainer->GetCurrentScrollPosForCurrentDirection(), 70.0f);
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{-30, 70, 170}));
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{1});
    // Beyond the swipe distance: child 1 comes to the snapping position.
    EXPECT_TRUE(pkContainer->DoDragEnd(150, 170));
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{-100, 0, 100}));

    // Only 15 on from child 1: back to child 1; the animation's changes are not published.
    m_kProbe.m_aiValues.clear();
    pkContainer->DoButtonDown(150, 200);
    pkContainer->DoDrag(0, -15, 150, 185);
    // At -115 child 1 sits at -15 and child 2 at 85, so during the drag the current index is 2.
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    // Only 15 travelled, less than the swipe distance, so the release returns to child 1.
    pkContainer->DoDragEnd(150, 185);
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{-100, 0, 100}));
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{2});

    // The non-cyclic line stops with child 0 and with child 2 at the snapping position.
    pkContainer->DoButtonDown(150, 200);
    // On a line that is not cyclic, +250 is clamped at position 0 and -600 at -200, the start of
    // the last child.
    pkContainer->DoDrag(0, 250, 150, 450);
    EXPECT_EQ(pkContainer->GetScrollPosition(), 0.0f);
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{0, 100, 200}));
    pkContainer->DoDrag(0, -600, 150, -150);
    EXPECT_EQ(pkContainer->GetScrollPosition(), -200.0f);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    EXPECT_EQ(Ys(*pkContainer)[2], 0.0f);
}

TEST_F(CGUIWheelContainerTest, ACyclicLineWrapsAndAPressEndsTheAnimationOnItsTarget)
{
    std::unique_ptr<CGUIWheelContainer> pkContainer(Make(true, {100, 100, 100}));
    pkContainer->DoButtonDown(150, 100);
    pkContainer->DoDrag(0, 40, 150, 140);
    // Child 2 above child 0.
    EXPECT_EQ(Ys(*pkContainer), (std::vector<Qe_Value>{40, 140, -60}));
    // Dragged down by more than the swipe distance: child 2 comes in.
    pkContainer->DoDragEnd(150, 140);
    Qe_Int iIndex = 0;
    Qe_Int iCycle = 0;
    Qe_Value vOffset = 0.0f;
    pkContainer->GetAnimationTarget(iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 2);
    // Cycle -1 marks child 2 of the previous turn, the copy that sits above child 0.
    EXPECT_EQ(iCycle, -1);
    m_kClock.AdvanceMs(10);
    Timer().Process();
    EXPECT_TRUE(Timer().IsAnimating(pkContainer.get()));
    // A press: at once on the target.
    m_kProbe.m_aiValues.clear();
    // A press during the animation jumps straight to the target, and the container publishes the
    // new index.
    pkContainer->DoButtonDown(150, 100);
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    EXPECT_EQ(pkContainer->GetChild(2)->GetRelYPos(), 0.0f);
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{2});

    // ScrollToAnimated takes the shorter way (2 -> 0 over the end) and with the current index only
    // stops.
    pkContainer->ScrollToAnimated(0);
    pkContainer->GetAnimationTarget(iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 0);
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 0u);
    EXPECT_EQ(Ys(*pkContainer)[0], 0.0f);
    // Requesting the current index while an animation to 1 is running stops it without moving.
    pkContainer->ScrollToAnimated(1);
    pkContainer->ScrollToAnimated(0);
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    // Index 3 does not exist among three children, so no animation starts.
    pkContainer->ScrollToAnimated(3);
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    pkContainer->ScrollTo(2);
    EXPECT_EQ(Ys(*pkContainer)[2], 0.0f);
}

TEST_F(CGUIWheelContainerTest, ValuesAreIgnoredWhileHeldAndChildrenComeAndGo)
{
    std::unique_ptr<CGUIWheelContainer> pkContainer(Make(true, {100, 100, 100}));
    // Held through a child: the event handler drags the child, which is the container's.
    Mouse(ET_LBUTTONDOWN, 200, 100);
    // While the line is held, a set value does not start an animation.
    pkContainer->SetValue(CGUIValue(Qe_Int(2)));
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    // The drag reaches the container through the child.
    Mouse(ET_MOUSEMOVE, 200, 60);
    EXPECT_EQ(pkContainer->GetScrollPosition(), -40.0f);
    Mouse(ET_LBUTTONUP, 200, 60);
    // The release after a 40-pixel drag goes past the swipe distance, so the line settles on child
    // 1.
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    pkContainer->SetValue(CGUIValue(Qe_Int(2)));
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);

    // Adding keeps the current child; removing another one recomputes its index.
    CGUIObject* pkFirst = pkContainer->GetChild(0);
    CGUIObject* pkCurrent = pkContainer->GetChild(2);
    // The new child goes to the end of the line, so the current child keeps its index of 2.
    new CGUIObject(pkContainer.get(), 0, 0, 80, 100);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    m_kProbe.m_aiValues.clear();
    // Deleting child 0 shifts the current child from index 2 to 1, and the container publishes 1.
    delete pkFirst;
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    EXPECT_EQ(pkContainer->GetChild(1), pkCurrent);
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{1});
    // Removing the current child makes the first child current.
    delete pkCurrent;
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 0u);
    EXPECT_EQ(pkContainer->GetNumberOfChildren(), 2u);

    // Without children: no press, no drag, no release.
    CGUIWheelContainer kEmpty(&Dialog(), 0, 0, 100, 100);
    EXPECT_FALSE(kEmpty.DoButtonDown(10, 10));
    EXPECT_FALSE(kEmpty.DoDrag(0, 50, 10, 60));
    EXPECT_FALSE(kEmpty.DoDragEnd(10, 60));
    EXPECT_FALSE(Timer().IsAnimating(&kEmpty));
}

// A container whose walk meets no child: the layout ends with the error instead of dereferencing.
class CBrokenWalkContainer : public CGUIWheelContainer
{
public:
    using CGUIWheelContainer::CGUIWheelContainer;
    // Both walks return an empty iterator, so the layout finds no neighbour to place.
    ChildIter_t GetPreviousNodeCyclic(const ChildIter_t&) const override { return ChildIter_t(); }
    ChildIter_t GetNextNodeCyclic(const ChildIter_t&, Qe_Bool& rbWrapped) const override
    {
        rbWrapped = false;
        return ChildIter_t();
    }
};

TEST_F(CGUIWheelContainerTest, ALayoutAtNoChildLogsAndEnds)
{
    CBrokenWalkContainer kContainer(&Dialog(), 0, 0, 100, 300);
    new CGUIObject(&kContainer, 0, 0, 80, 100);
    new CGUIObject(&kContainer, 0, 0, 80, 100);
    m_kLog.Clear();
    // Offset above 0 on a cyclic line: the layout starts one child earlier, which is none.
    kContainer.SetScrollPosition(40);
    EXPECT_EQ(m_kLog.Count("CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n"), 1u);
    m_kLog.Clear();
    kContainer.SetScrollPosition(0);
    // At position 0 the layout still meets the empty walk and logs once.
    EXPECT_EQ(m_kLog.Count("Iter OutOfRange!"), 1u);
}

TEST_F(CGUIWheelContainerTest, AdaptWheelBringsTheCurrentChildToTheSnappingPosition)
{
    std::unique_ptr<CGUIWheelContainer> pkContainer(Make(false, {100, 50, 150}));
    pkContainer->ScrollTo(2);
    pkContainer->SetTargetSnappingPosition(30);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    // ScrollTo(2) followed by a snapping position of 30 puts child 2 at 30, so the scroll position
    // is 30 minus child 2's start of 150.
    EXPECT_EQ(pkContainer->GetChild(2)->GetRelYPos(), 30.0f);
    EXPECT_EQ(pkContainer->GetScrollPosition(), 30.0f - 150.0f);
    EXPECT_EQ(pkContainer->GetChild(pkContainer->GetNodeIndexFromIter(pkContainer->GetCurrentNodeSafeIter())),
              pkContainer->GetChild(2));
    // Horizontal: laid out along x, centred in y.
    pkContainer->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    EXPECT_EQ(pkContainer->GetChild(2)->GetRelXPos(), 30.0f);
    // Across the axis, the 150-high child is centred in the 300-wide span: (300 - 150) / 2 = 75.
    EXPECT_EQ(pkContainer->GetChild(2)->GetRelYPos(), (300.0f - 150.0f) * 0.5f);
}

// ---- Streaming ----

class CGUIWheelContainerStreamTest : public CGUIWheelContainerTest
{
protected:
    static Script_t CompositePart()
    {
        // A composite with three 100-high children stands in for the base part that the container
        // reads before its own block.
        CGUICompositeObject kComposite(nullptr, 5, 6, 200, 300, static_cast<ObjectHandle_t>(9));
        new CGUIObject(&kComposite, 0, 0, 80, 100);
        new CGUIObject(&kComposite, 0, 0, 80, 100);
        new CGUIObject(&kComposite, 0, 0, 80, 100);
        CScriptedStreamWriter kWriter;
        kComposite.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t Version(Qe_Int iVersion)
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kComposite = CompositePart();
        kScript.insert(kScript.end(), kComposite.begin(), kComposite.end());
        kScript.push_back(ScriptItem::Comment("GUIWheelContainer"));
        kScript.push_back(ScriptItem::UInt("Orientation", 1));
        kScript.push_back(ScriptItem::Bool("Cyclic", false));
        kScript.push_back(ScriptItem::Float("SnappingPosition", 10));
        // The minimum drag distance and the swipe distance are only present from version 2 on.
        if (iVersion > 1)
        {
            kScript.push_back(ScriptItem::Float("MinimumDragDistance", 4));
            kScript.push_back(ScriptItem::Float("SwipeDistance", 33));
        }
        kScript.push_back(ScriptItem::UInt("CurrentIndex", 1));
        kScript.push_back(ScriptItem::Bool("CenterChildren", true));
        kScript.push_back(ScriptItem::Int("BackgroundImageID", IMG_TILE));
        CScriptedStreamWriter kWriter;
        CGUINinePatch(1, 2, 3, 4).WriteToStream();
        const Script_t kPatch = kWriter.GetScript();
        kScript.insert(kScript.end(), kPatch.begin(), kPatch.end());
        kScript.push_back(ScriptItem::Int("EasingType", CGUIEasing::EASE_OUT_QUAD));
        kScript.push_back(ScriptItem::Int("EasingDuration", 300));
        kScript.push_back(ScriptItem::Comment("/GUIWheelContainer"));
        return kScript;
    }
};

TEST_F(CGUIWheelContainerStreamTest, EveryAcceptedVersionReadsAndWhatIsWrittenReadsBack)
{
    for (Qe_Int iVersion = 0; iVersion <= 2; ++iVersion)
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIWheelContainer kContainer;
            kContainer.AddValueObserver(&m_kProbe);
            kContainer.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kContainer.GetNumberOfChildren(), 3u);
            // Versions that lack these fields fall back to 10 and 20.
            EXPECT_EQ(kContainer.GetMinimumDragDistance(), iVersion > 1 ? 4.0f : 10.0f) << iVersion;
            EXPECT_EQ(kContainer.GetSwipeDistance(), iVersion > 1 ? 33.0f : 20.0f) << iVersion;
            EXPECT_EQ(kContainer.GetCurrentIndex(), 1u);
            // The streamed index rests at the snapping position.
            EXPECT_EQ(kContainer.GetChild(1)->GetRelYPos(), 10.0f) << iVersion;
            // Current index 1 sits at the snapping position 10, so child 0 lies 100 above it at
            // -90.
            EXPECT_EQ(kContainer.GetChild(0)->GetRelYPos(), -90.0f) << iVersion;
            // The container holds one request on the tile image while it lives and releases it
            // when destroyed, as the check after the block shows.
            EXPECT_EQ(Requests(IMG_TILE), 1);
            EXPECT_EQ(kContainer.GetNinePatch().GetRight(), 4u);
        }
        EXPECT_EQ(Requests(IMG_TILE), 0);
    }

    CScriptedStreamReader kReader(Version(2));
    CGUIWheelContainer kContainer;
    kContainer.ReadFromStream();
    CScriptedStreamWriter kWriter;
    kContainer.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -62));
    const Script_t kExpected = Version(2);
    // The children are written where the container placed them.
    const Script_t kWritten(kScript.begin() + 2, kScript.end() - 1);
    ASSERT_EQ(kWritten.size(), kExpected.size());
    const size_t uiTail = 18;
    EXPECT_EQ(Script_t(kWritten.end() - uiTail, kWritten.end()), Script_t(kExpected.end() - uiTail, kExpected.end()));

    // The written container holds its own request meanwhile.
    const Qe_Int iHeld = Requests(IMG_TILE);
    // A script cut four items short and a version of 3 must both throw.
    for (const Script_t& rkScript : {Script_t(kExpected.begin(), kExpected.end() - 4),
                                     Script_t{ScriptItem::Int("ClassVersion", 3)}})
    {
        {
            CScriptedStreamReader kBroken(rkScript);
            CGUIWheelContainer kTarget;
            kTarget.SetBGImage(Image(IMG_TILE));
            EXPECT_THROW(kTarget.ReadFromStream(), CGUIStreamingException);
        }
        // A failed read must not change the count of requests held: the target's own image request
        // is released with it.
        EXPECT_EQ(Requests(IMG_TILE), iHeld);
    }
}

// A snapping position below the six decimals of the text form lays the children out as none does, so
// that the container and its export place them alike (found by the dialog-export fuzzer: a tiny positive
// position put the child before the current one above it, the zero of the export below).
TEST_F(CGUIWheelContainerStreamTest, ASnappingPositionBelowTheTextResolutionLaysOutAsNone)
{
    std::vector<std::vector<Qe_Value>> aavYs;
    for (const Qe_Value vSnapping : {0.0f, 1e-7f, 4e-7f})
    {
        Script_t kScript = Version(2);
        for (ScriptItem& rkItem : kScript)
        {
            // Only the snapping position changes, so any difference between the layouts comes from
            // that value alone.
            if (rkItem.kTag == "SnappingPosition")
            {
                rkItem = ScriptItem::Float("SnappingPosition", vSnapping);
            }
        }
        CScriptedStreamReader kReader(kScript);
        CGUIWheelContainer kContainer;
        kContainer.ReadFromStream();
        EXPECT_EQ(kContainer.GetTargetSnappingPosition(), 0.0f) << vSnapping;
        aavYs.push_back(Ys(kContainer));
    }
    EXPECT_EQ(aavYs[1], aavYs[0]);
    EXPECT_EQ(aavYs[2], aavYs[0]);
}

TEST_F(CGUIWheelContainerTest, TheStandardFactoryCreatesWheelContainers)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_WHEELCONTAINER));
    CGUIWheelContainer* pkContainer = dynamic_cast<CGUIWheelContainer*>(pkObject.get());
    ASSERT_NE(pkContainer, nullptr);
    EXPECT_EQ(pkContainer->GetXMLTag(), Qe_String("GUIWheelContainer"));
    // A container from the factory is vertical by default.
    EXPECT_EQ(pkContainer->GetDirection(), CGUICommonEnums::OR_VERTICAL);
}

} // namespace
