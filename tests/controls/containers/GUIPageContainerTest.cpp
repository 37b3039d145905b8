/*
 * Tests the page container inside a dialog fixture. It covers how pages are laid out side by side,
 * how drags and swipes snap, how pulls past the ends overshoot and bounce, scrolling from code,
 * value publishing, page indicators, empty and zero-width containers, and streaming of class
 * versions 0 to 2. Make builds a 200 by 150 container with linear and bounce easings, indicator
 * images and a value recorder that collects each index the container publishes. Animations only
 * advance when the test steps the fake clock by 20 ms and calls the timer's Process, directly or
 * through Run. Request counters are compared with snapshots to show that images taken while
 * reading are released on destruction or failed reads.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "controls/containers/GUIPageContainer.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controltest;

namespace
{

using CIndexProbe = containertest::CValueRecorder;

class CGUIPageContainerTest : public containertest::CContainerFixture
{
protected:
    // Three horizontal pages of 200 x 150 at (100, 50), built in code (swipe distance 60).
    CGUIPageContainer* Make(Qe_UInt uiPages = 3)
    {
        CGUIPageContainer* pkContainer = new CGUIPageContainer(&Dialog(), 100, 50, 200, 150);
        pkContainer->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
        pkContainer->SetNormalEasing(CGUIEasing::EASE_LINEAR, 100);
        pkContainer->SetBounceEasing(CGUIEasing::EASE_OUT_BOUNCE, 200);
        pkContainer->SetIndicatorImages(Image(IMG_NORMAL), Image(IMG_PRESSED));
        for (Qe_UInt n = 0; n < uiPages; ++n)
        {
            new CGUIObject(pkContainer, 0, 0, 10, 10);
        }
        pkContainer->AddValueObserver(&m_kProbe);
        Settle();
        return pkContainer;
    }
    // Collects each child's relative x position. The tests observe layout and scrolling through
    // these values.
    static std::vector<Qe_Value> Xs(const CGUIPageContainer& rkContainer)
    {
        std::vector<Qe_Value> avX;
        for (Qe_UInt n = 0; n < rkContainer.GetNumberOfChildren(); ++n)
        {
            avX.push_back(rkContainer.GetChild(n)->GetRelXPos());
        }
        return avX;
    }
    // Steps the timer in 20 ms increments while the container animates, capped at 500 steps so a
    // stuck animation still ends the loop. The step count is returned so a test can check an
    // animation's length.
    Qe_UInt Run(CGUIPageContainer& rkContainer)
    {
        Qe_UInt uiSteps = 0;
        while (Timer().IsAnimating(&rkContainer) && uiSteps < 500)
        {
            m_kClock.AdvanceMs(20);
            Timer().Process();
            ++uiSteps;
        }
        return uiSteps;
    }
    // One drag from (250, 100) by dx, released.
    void Swipe(CGUIPageContainer& rkContainer, Qe_Value vDeltaX)
    {
        // Each handler returns true when the container takes the event, so a swipe fails the test
        // if any step is refused.
        EXPECT_TRUE(rkContainer.DoButtonDown(250, 100));
        EXPECT_TRUE(rkContainer.DoDrag(vDeltaX, 0, 250 + vDeltaX, 100));
        EXPECT_TRUE(rkContainer.DoDragEnd(250 + vDeltaX, 100));
    }

    CIndexProbe m_kProbe;
};

TEST_F(CGUIPageContainerTest, PagesLieSideBySideAndSwipesSnapToTheNeighbour)
{
    std::unique_ptr<CGUIPageContainer> pkContainer(Make());
    // Each page sits one container width further right, and the maximum position is three widths,
    // 600.
    EXPECT_EQ(Xs(*pkContainer), (std::vector<Qe_Value>{0, 200, 400}));
    EXPECT_EQ(pkContainer->GetChild(2)->GetHeight(), 150.0f);
    EXPECT_EQ(pkContainer->GetMaxPosition(), 600.0f);

    // 70 to the left: page 1; the pages follow the pointer first.
    pkContainer->DoButtonDown(250, 100);
    pkContainer->DoDrag(-70, 0, 180, 100);
    // Every page moves by -70 while the target already points one page left, at -200, and nothing
    // is published before release.
    EXPECT_EQ(Xs(*pkContainer), (std::vector<Qe_Value>{-70, 130, 330}));
    EXPECT_EQ(pkContainer->GetTargetPosition(), -200.0f);
    EXPECT_TRUE(m_kProbe.m_aiValues.empty());
    pkContainer->DoDragEnd(180, 100);
    // With the 100 ms linear easing and 20 ms steps the snap takes six steps. Index 1 is published
    // only when it completes.
    EXPECT_EQ(Run(*pkContainer), 6u);
    EXPECT_EQ(Xs(*pkContainer), (std::vector<Qe_Value>{-200, 0, 200}));
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{1});
    EXPECT_EQ(pkContainer->GetCurrentElement(), pkContainer->GetChild(1));

    // 50 to the left from page 1: back to page 1; 70 to the right: page 0.
    Swipe(*pkContainer, -50);
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 1u);
    Swipe(*pkContainer, 70);
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 0u);
    EXPECT_EQ(m_kProbe.m_aiValues, (std::vector<Qe_Int>{1, 1, 0}));
}

TEST_F(CGUIPageContainerTest, PullsBeyondTheEndsStopAtTheOvershootAndBounceBack)
{
    std::unique_ptr<CGUIPageContainer> pkContainer(Make());
    pkContainer->DoButtonDown(250, 100);
    // Dragging 150 to the right on page 0 stops the position at 100 and switches to the bounce
    // easing.
    pkContainer->DoDrag(150, 0, 400, 100);
    EXPECT_EQ(pkContainer->GetCurrentPosition(), 100.0f);
    EXPECT_EQ(pkContainer->GetCurrentEasingType(), CGUIEasing::EASE_OUT_BOUNCE);
    pkContainer->DoDragEnd(400, 100);
    Run(*pkContainer);
    EXPECT_EQ(Xs(*pkContainer)[0], 0.0f);

    // On the last page: W - n * W - overshoot = -500, back to -400 with the bounce easing.
    pkContainer->ScrollTo(2);
    Run(*pkContainer);
    pkContainer->DoButtonDown(250, 100);
    pkContainer->DoDrag(-300, 0, -50, 100);
    EXPECT_EQ(pkContainer->GetCurrentPosition(), -500.0f);
    EXPECT_EQ(pkContainer->GetTargetPosition(), -400.0f);
    // The index stays 2 even though the pull went past the last page.
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    EXPECT_EQ(pkContainer->GetCurrentEasingType(), CGUIEasing::EASE_OUT_BOUNCE);
    pkContainer->DoDragEnd(-50, 100);
    Run(*pkContainer);
    EXPECT_EQ(Xs(*pkContainer)[2], 0.0f);
}

TEST_F(CGUIPageContainerTest, ThresholdsInactiveDragsAndScrollingFromCode)
{
    std::unique_ptr<CGUIPageContainer> pkContainer(Make());
    // Below the minimum drag distance a drag is left to the ancestors.
    pkContainer->SetDragDistance(10);
    pkContainer->DoButtonDown(250, 100);
    // -9 stays below the distance of 10 and is refused. The next -1 reaches it and is taken, and
    // the pages show only -1, so the distance spent below the threshold is not applied.
    EXPECT_FALSE(pkContainer->DoDrag(-9, 0, 241, 100));
    EXPECT_TRUE(pkContainer->DoDrag(-1, 0, 240, 100));
    EXPECT_EQ(Xs(*pkContainer)[0], -1.0f);
    pkContainer->DoDragEnd(240, 100);
    Run(*pkContainer);

    // ScrollTo: the pages jump at the next step and the index is published once the duration passed.
    m_kProbe.m_aiValues.clear();
    // Index 3 is past the last page, so no animation starts.
    pkContainer->ScrollTo(3);
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    pkContainer->ScrollTo(2);
    m_kClock.AdvanceMs(20);
    Timer().Process();
    EXPECT_EQ(Xs(*pkContainer)[0], -400.0f);
    EXPECT_TRUE(m_kProbe.m_aiValues.empty());
    Run(*pkContainer);
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{2});

    // Inactive dragging: the press still completes an animation (and publishes), nothing else works.
    pkContainer->SetDragActive(false);
    pkContainer->ScrollToAnimated(0);
    EXPECT_FALSE(pkContainer->DoButtonDown(250, 100));
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    EXPECT_EQ(Xs(*pkContainer)[0], 0.0f);
    EXPECT_EQ(m_kProbe.m_aiValues, (std::vector<Qe_Int>{2, 0}));
    // While dragging is inactive, drags and drag ends are refused and start no animation.
    EXPECT_FALSE(pkContainer->DoDrag(-100, 0, 150, 100));
    EXPECT_FALSE(pkContainer->DoDragEnd(150, 100));
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
}

TEST_F(CGUIPageContainerTest, ValuesAreIgnoredWhileHeldAndTheIndicatorsAreDrawnAndHit)
{
    std::unique_ptr<CGUIPageContainer> pkContainer(Make());
    // Held on a page: the value waits.
    Mouse(ET_LBUTTONDOWN, 250, 100);
    pkContainer->SetValue(CGUIValue(Qe_Int(2)));
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));
    Mouse(ET_LBUTTONUP, 250, 100);
    Run(*pkContainer);
    pkContainer->SetValue(CGUIValue(Qe_Int(2)));
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
    // A negative value is refused without starting an animation.
    pkContainer->SetValue(CGUIValue(Qe_Int(-1)));
    EXPECT_FALSE(Timer().IsAnimating(pkContainer.get()));

    // Three indicators of 40 x 20 centred at the bottom: x 40, 80, 120, y 130 (absolute 140.., 180).
    const Qe_TArray<CGUIRect>& rkRects = pkContainer->GetIndicatorRects();
    ASSERT_EQ(rkRects.GetQuantity(), 3u);
    // The middle indicator's absolute left edge is 100 + 80 = 180, and its top is 50 + 130 = 180.
    EXPECT_EQ(rkRects[1].GetX1(), 180.0f);
    EXPECT_EQ(rkRects[1].GetY1(), 180.0f);
    Settle();
    Draw(*pkContainer);
    std::vector<Qe_Value> avImages;
    std::vector<Qe_Value> avX;
    // Argument 0 of each blit is the image ID and argument 5 its x. Only the current page, 2, uses
    // the pressed image.
    for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
    {
        avImages.push_back(rkCall.m_avArgs[0]);
        avX.push_back(rkCall.m_avArgs[5]);
    }
    EXPECT_EQ(avImages, (std::vector<Qe_Value>{IMG_NORMAL, IMG_NORMAL, IMG_PRESSED}));
    EXPECT_EQ(avX, (std::vector<Qe_Value>{140, 180, 220}));

    // A touch on the first indicator goes to page 0; with navigation off nothing happens.
    Click(150, 190);
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 0u);
    pkContainer->SetIndicatorsActive(false);
    EXPECT_FALSE(pkContainer->DoClick(190, 190));
    pkContainer->SetIndicatorsActive(true);
    // (100, 100) lies outside every indicator. (230, 199) lies inside the third, which spans x 220
    // to 260, just above its bottom edge.
    EXPECT_FALSE(pkContainer->DoClick(100, 100));
    EXPECT_TRUE(pkContainer->DoClick(230, 199));
    Run(*pkContainer);
    EXPECT_EQ(pkContainer->GetCurrentIndex(), 2u);
}

TEST_F(CGUIPageContainerTest, WithoutPagesOrPageSizeNothingIsDragged)
{
    std::unique_ptr<CGUIPageContainer> pkEmpty(Make(0));
    // With no pages the press is still accepted, but drags are not, and no animation starts.
    EXPECT_TRUE(pkEmpty->DoButtonDown(250, 100));
    EXPECT_FALSE(pkEmpty->DoDrag(-300, 0, -50, 100));
    EXPECT_FALSE(pkEmpty->DoDragEnd(-50, 100));
    EXPECT_EQ(pkEmpty->GetCurrentIndex(), 0u);
    EXPECT_FALSE(Timer().IsAnimating(pkEmpty.get()));

    std::unique_ptr<CGUIPageContainer> pkFlat(Make());
    // A zero width leaves no page size, so drags are refused here too.
    pkFlat->SetWidth(0);
    pkFlat->DoButtonDown(250, 100);
    EXPECT_FALSE(pkFlat->DoDrag(-30, 0, 220, 100));
    EXPECT_FALSE(pkFlat->DoDragEnd(220, 100));
    EXPECT_EQ(pkFlat->GetCurrentIndex(), 0u);

    // Removing the last page empties the indicators and does not re-arrange.
    std::unique_ptr<CGUIPageContainer> pkOne(Make(1));
    pkOne->ScrollTo(0);
    Run(*pkOne);
    // Deleting the only child takes it out of the container. The indicator list empties, the
    // maximum position keeps its earlier 200 and the current element becomes null, and drawing
    // afterwards is still exercised.
    delete pkOne->GetChild(0);
    EXPECT_EQ(pkOne->GetIndicatorRects().GetQuantity(), 0u);
    EXPECT_EQ(pkOne->GetMaxPosition(), 200.0f);
    EXPECT_EQ(pkOne->GetCurrentElement(), nullptr);
    Draw(*pkOne);
}

// ---- Streaming ----

class CGUIPageContainerStreamTest : public CGUIPageContainerTest
{
protected:
    // Serialises a composite with handle 9 and three children and returns only its script. The
    // hand-built page container scripts use it as their base class part.
    static Script_t CompositePart()
    {
        CGUICompositeObject kComposite(nullptr, 5, 6, 200, 150, static_cast<ObjectHandle_t>(9));
        for (Qe_UInt n = 0; n < 3; ++n)
        {
            new CGUIObject(&kComposite, 0, 0, 10, 10);
        }
        CScriptedStreamWriter kWriter;
        kComposite.WriteToStream(false);
        return kWriter.GetScript();
    }
    // Hand-builds a page container script for one version. AutoResize appears only in version 1,
    // IndicatorNavigation from version 2 on, and CurrentIndex picks the page. The nine-patch
    // entries come from that class's own writer.
    static Script_t Version(Qe_Int iVersion, Qe_UInt uiIndex = 1)
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        const Script_t kComposite = CompositePart();
        kScript.insert(kScript.end(), kComposite.begin(), kComposite.end());
        kScript.push_back(ScriptItem::Comment("GUIPageContainer"));
        kScript.push_back(ScriptItem::UInt("Orientation", 0));
        kScript.push_back(ScriptItem::Bool("DragActive", true));
        kScript.push_back(ScriptItem::Float("DragDistance", 5));
        kScript.push_back(ScriptItem::Float("SwipeDistance", 40));
        kScript.push_back(ScriptItem::Float("Overshoot", 50));
        if (iVersion == 1)
        {
            kScript.push_back(ScriptItem::Bool("AutoResize", true));
        }
        kScript.push_back(ScriptItem::UInt("CurrentIndex", uiIndex));
        kScript.push_back(ScriptItem::Int("BackgroundImageID", IMG_TILE));
        CScriptedStreamWriter kWriter;
        CGUINinePatch(1, 2, 3, 4).WriteToStream();
        const Script_t kPatch = kWriter.GetScript();
        kScript.insert(kScript.end(), kPatch.begin(), kPatch.end());
        kScript.push_back(ScriptItem::Comment("Indicators"));
        kScript.push_back(ScriptItem::Int("Alignment", CGUICommonEnums::ALIGN_TOP));
        kScript.push_back(ScriptItem::Int("IndicatorActive", IMG_PRESSED));
        kScript.push_back(ScriptItem::Int("IndicatorInactive", IMG_NORMAL));
        kScript.push_back(ScriptItem::Float("IndicatorWidth", 0));
        kScript.push_back(ScriptItem::Float("IndicatorHeight", 0));
        if (iVersion >= 2)
        {
            kScript.push_back(ScriptItem::Bool("IndicatorNavigation", false));
        }
        kScript.push_back(ScriptItem::Comment("/Indicators"));
        kScript.push_back(ScriptItem::Comment("NormalEasing"));
        kScript.push_back(ScriptItem::Int("EasingType", CGUIEasing::EASE_LINEAR));
        kScript.push_back(ScriptItem::Int("EasingDuration", 300));
        kScript.push_back(ScriptItem::Comment("/NormalEasing"));
        kScript.push_back(ScriptItem::Comment("BounceEasing"));
        kScript.push_back(ScriptItem::Int("EasingType", CGUIEasing::EASE_OUT_BOUNCE));
        kScript.push_back(ScriptItem::Int("EasingDuration", 700));
        kScript.push_back(ScriptItem::Comment("/BounceEasing"));
        kScript.push_back(ScriptItem::Comment("/GUIPageContainer"));
        return kScript;
    }
};

TEST_F(CGUIPageContainerStreamTest, EveryAcceptedVersionReadsAndWhatIsWrittenReadsBack)
{
    const std::vector<Qe_Int> aiNone = AllRequests();
    // For each version 0 to 2, the script reads completely and lays out three pages at index 1
    // without publishing a value. Its tile and pressed requests are released when the container
    // leaves scope.
    for (Qe_Int iVersion = 0; iVersion <= 2; ++iVersion)
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIPageContainer kContainer;
            kContainer.AddValueObserver(&m_kProbe);
            kContainer.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(Xs(kContainer), (std::vector<Qe_Value>{-200, 0, 200})) << iVersion;
            EXPECT_EQ(kContainer.GetCurrentElement(), kContainer.GetChild(1));
            // Indicator navigation is on for versions without the field, and off as streamed for
            // version 2.
            EXPECT_EQ(kContainer.GetIndicatorsActive(), iVersion < 2) << iVersion;
            EXPECT_EQ(kContainer.GetOverShoot(), 50.0f);
            CGUIEasing::EasingType_t eType = CGUIEasing::EASE_NONE;
            Qe_Value vDuration = 0.0f;
            kContainer.GetBounceEasing(eType, vDuration);
            EXPECT_EQ(eType, CGUIEasing::EASE_OUT_BOUNCE);
            EXPECT_EQ(vDuration, 700.0f);
            EXPECT_EQ(Requests(IMG_TILE), 1);
            EXPECT_EQ(Requests(IMG_PRESSED), 1);
            EXPECT_TRUE(m_kProbe.m_aiValues.empty());
        }
        EXPECT_EQ(AllRequests(), aiNone) << iVersion;
    }

    // A streamed index beyond the last page: an empty view, the previous element kept.
    {
        CScriptedStreamReader kReader(Version(2, 5));
        CGUIPageContainer kContainer;
        kContainer.ReadFromStream();
        // Index 5 places the view at 5 * -200 = -1000 without clamping it to the last page.
        EXPECT_EQ(kContainer.GetCurrentPosition(), -1000.0f);
        // Set while the pages were added, with the index as it was.
        EXPECT_EQ(kContainer.GetCurrentElement(), kContainer.GetChild(0));
    }

    CScriptedStreamReader kReader(Version(2));
    CGUIPageContainer kContainer;
    kContainer.ReadFromStream();
    CScriptedStreamWriter kWriter;
    kContainer.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -63));
    const Script_t kExpected = Version(2);
    // Dropping the first two entries and the closing one must leave a script as long as the
    // hand-built one. Only the trailing 31 entries are then compared.
    const Script_t kWritten(kScript.begin() + 2, kScript.end() - 1);
    ASSERT_EQ(kWritten.size(), kExpected.size());
    const size_t uiTail = 31;
    EXPECT_EQ(Script_t(kWritten.end() - uiTail, kWritten.end()), Script_t(kExpected.end() - uiTail, kExpected.end()));

    // The written container holds its own requests meanwhile.
    const std::vector<Qe_Int> aiHeld = AllRequests();
    // A script cut six entries before its end and one with version 3 must both throw. After the
    // target leaves scope, its own background request and anything read before the failure are
    // gone.
    for (const Script_t& rkScript : {Script_t(kExpected.begin(), kExpected.end() - 6),
                                     Script_t{ScriptItem::Int("ClassVersion", 3)}})
    {
        {
            CScriptedStreamReader kBroken(rkScript);
            CGUIPageContainer kTarget;
            kTarget.SetBGImage(Image(IMG_TILE));
            EXPECT_THROW(kTarget.ReadFromStream(), CGUIStreamingException);
        }
        EXPECT_EQ(AllRequests(), aiHeld);
    }
}

TEST_F(CGUIPageContainerTest, TheStandardFactoryCreatesPageContainers)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(GUI_PAGECONTAINER));
    CGUIPageContainer* pkContainer = dynamic_cast<CGUIPageContainer*>(pkObject.get());
    ASSERT_NE(pkContainer, nullptr);
    EXPECT_EQ(pkContainer->GetXMLTag(), Qe_String("GUIPageContainer"));
    // A factory-made container has swipe distance 0 and vertical direction, unlike the in-code
    // setup used above.
    EXPECT_EQ(pkContainer->GetSwipeDistance(), 0.0f);
    EXPECT_EQ(pkContainer->GetDirection(), CGUICommonEnums::OR_VERTICAL);
}

} // namespace
