/*
 * Tests CGUIImageStack. Changes come from ShowNext, ShowPrevious, page keys, drags and SetValue.
 * Each timed change is run to its end by RunChange in 20-ms timer calls, and the probe records a
 * value only when a change finishes. A draw is a scaled cross-fade of two images, checked through
 * the arguments of the recorded blits. The streaming tests cover each version, including version
 * 2, which takes over an older CGUIAnimatedImage record. The standard factory must create all
 * three image controls.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/images/GUIAnimatedImage.h"
#include "base/GUIException.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/images/GUIImageStack.h"
#include "core/GUIObserver.h"
#include "core/GUITimer.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controltest;

namespace
{

class CValueProbe : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        m_aiValues.push_back(kValue.ToInt());
    }
    std::vector<Qe_Int> m_aiValues;
};

class CGUIImageStackTest : public CControlFixture
{
protected:
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // A 100 x 80 stack at (0, 0) of images 1 to uiCount, one change in 100 ms.
    CGUIImageStack* Make(Qe_UInt uiCount)
    {
        CGUIImageStack* pkStack = new CGUIImageStack(&Dialog(), 0, 0, 100, 80, 0);
        Qe_TArray<ImageResource_t> kImages(uiCount);
        for (Qe_UInt n = 0; n < uiCount; ++n)
        {
            kImages[n] = static_cast<ImageResource_t>(IMG_NORMAL + static_cast<Qe_Int>(n));
        }
        pkStack->SetImages(kImages);
        // StopAnimation runs before and after SetFrameDelay so that setting the delay leaves no
        // periodic run going.
        pkStack->StopAnimation();
        // The frame delay is only the duration here: no periodic run.
        pkStack->SetFrameDelay(100);
        pkStack->StopAnimation();
        // The probe is attached to every stack Make returns, so each published value is recorded.
        pkStack->AddValueObserver(&m_kProbe);
        Settle();
        return pkStack;
    }
    // Runs the 20-ms timer until the change ends (bounded); the number of calls.
    Qe_UInt RunChange(CGUIImageStack& rkStack)
    {
        Qe_UInt uiCalls = 0;
        // Capped at 100 calls so a change that never ends fails the test instead of hanging. A
        // 100-ms change ends after 5 calls of 20 ms.
        while (rkStack.IsAnimating() && uiCalls < 100)
        {
            m_kClock.AdvanceMs(20);
            Timer().Process();
            ++uiCalls;
        }
        return uiCalls;
    }
    // Destination y, width and alpha of the two blits of a draw.
    std::vector<std::vector<Qe_Value>> Blits(CGUIImageStack& rkStack)
    {
        Draw(rkStack);
        std::vector<std::vector<Qe_Value>> aavBlits;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("BlitImgExtImpl"))
        {
            // Each entry is the image enum followed by four blit arguments. The test reads entry
            // index 2 as y, 3 as width and 4 as alpha. Index 1 matches the horizontally centred x:
            // (100 - 50) / 2 = 25.
            aavBlits.push_back({rkCall.m_avArgs[0], rkCall.m_avArgs[5], rkCall.m_avArgs[6], rkCall.m_avArgs[7],
                                rkCall.m_avArgs[9]});
        }
        return aavBlits;
    }

    CValueProbe m_kProbe;
};

TEST_F(CGUIImageStackTest, ChangesByCodeKeysAndDragPublishAtTheEnd)
{
    CGUIImageStack* pkStack = Make(3);
    // Next: the index moves at once, the value is published when the 100-ms change ends (5 calls).
    pkStack->ShowNext();
    // ShowNext moves the index at once; the value is not published until the change ends.
    EXPECT_EQ(pkStack->GetIndexOfVisibleImage(), 1u);
    EXPECT_TRUE(m_kProbe.m_aiValues.empty());
    // A second ShowNext during the change is dropped, so only one value, 1, is published.
    pkStack->ShowNext(); // ignored while running
    EXPECT_EQ(RunChange(*pkStack), 5u);
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{1});
    EXPECT_EQ(pkStack->GetImageID(), Image(IMG_PRESSED));

    // Previous twice: from 1 to 0, then from 0 round to 2.
    pkStack->ShowPrevious();
    // Unlike ShowNext, the index is still 1 right after ShowPrevious; it is expected to reach 0
    // once the change ends.
    EXPECT_EQ(pkStack->GetIndexOfVisibleImage(), 1u);
    RunChange(*pkStack);
    pkStack->ShowPrevious();
    RunChange(*pkStack);
    EXPECT_EQ(m_kProbe.m_aiValues, (std::vector<Qe_Int>{1, 0, 2}));

    // Page keys.
    EXPECT_TRUE(pkStack->DoKeyDown(GK_PAGEUP, 0));
    RunChange(*pkStack);
    EXPECT_TRUE(pkStack->DoKeyDown(GK_PAGEDOWN, 0));
    RunChange(*pkStack);
    EXPECT_FALSE(pkStack->DoKeyDown(GK_LEFT, 0));
    EXPECT_EQ(m_kProbe.m_aiValues, (std::vector<Qe_Int>{1, 0, 2, 0, 2}));

    // A drag up by more than half the height (40) changes to the next, re-anchored; exactly 40 does not.
    m_kProbe.m_aiValues.clear();
    // The anchor is y 70, so moving to 30 is exactly 40 up, half of the 80 height, which does not
    // change. One more pixel does, and the anchor moves to 29.
    EXPECT_TRUE(pkStack->DoButtonDown(50, 70));
    EXPECT_TRUE(pkStack->DoDrag(0, -40, 50, 30));
    EXPECT_FALSE(pkStack->IsAnimating());
    EXPECT_TRUE(pkStack->DoDrag(0, -1, 50, 29));
    EXPECT_TRUE(pkStack->IsAnimating());
    RunChange(*pkStack);
    EXPECT_TRUE(pkStack->DoDrag(0, 50, 50, 79.5f)); // down by 50.5 from the new anchor: previous
    RunChange(*pkStack);
    EXPECT_EQ(m_kProbe.m_aiValues, (std::vector<Qe_Int>{0, 2}));

    // SetValue shows at once and hands the value on; the same index again does not invalidate.
    m_kProbe.m_aiValues.clear();
    // Five over three images gives index 2 (5 mod 3), shown without a change. The probe receives
    // the 5 that was passed in, not 2.
    EXPECT_TRUE(pkStack->SetValue(CGUIValue(Qe_Int(5))));
    EXPECT_EQ(pkStack->GetIndexOfVisibleImage(), 2u);
    EXPECT_FALSE(pkStack->IsAnimating());
    EXPECT_EQ(m_kProbe.m_aiValues, std::vector<Qe_Int>{5});
    Settle();
    pkStack->SetAnimationIndex(2);
    EXPECT_EQ(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    delete pkStack;

    // One image: nothing changes.
    CGUIImageStack* pkSingle = Make(1);
    pkSingle->ShowNext();
    pkSingle->ShowPrevious();
    // With one image there is nothing to change to, so the page key is reported as not handled.
    EXPECT_FALSE(pkSingle->DoKeyDown(GK_PAGEUP, 0));
    pkSingle->DoButtonDown(0, 80);
    pkSingle->DoDrag(0, -80, 0, 0);
    EXPECT_FALSE(pkSingle->IsAnimating());
    delete pkSingle;
}

TEST_F(CGUIImageStackTest, DrawsTheScaledCrossFade)
{
    CGUIImageStack* pkStack = Make(3);
    // At rest: the previous (index 2) at the minimum scale a quarter height up, invisible; the
    // visible one at the static scale, centred, opaque.
    const std::vector<std::vector<Qe_Value>> aavRest = Blits(*pkStack);
    // The expectations imply a static scale of 0.5 and a minimum scale of 0.15. The visible image
    // is 50 x 40, centred at x 25 and y 20. The previous image is 15 x 12 at x 42.5, with y (80 -
    // 12) / 2 = 34 lifted by a quarter of the height, 20.
    const std::vector<std::vector<Qe_Value>> aavExpected = {{IMG_HIGHLIGHT, 42.5f, 34 - 20, 15, 0},
                                                            {IMG_NORMAL, 25, 20, 50, 255}};
    ASSERT_EQ(aavRest.size(), aavExpected.size());
    for (size_t n = 0; n < aavRest.size(); ++n)
    {
        for (size_t m = 0; m < aavExpected[n].size(); ++m)
        {
            // The scales are fractions: a last bit of rounding is no fault.
            EXPECT_NEAR(aavRest[n][m], aavExpected[n][m], 1e-4f) << n << " " << m;
        }
    }
    // Half way through a change to the next: p = 60 after two of five calls.
    pkStack->ShowNext();
    m_kClock.AdvanceMs(20);
    Timer().Process();
    m_kClock.AdvanceMs(20);
    Timer().Process();
    const std::vector<std::vector<Qe_Value>> aavBlits = Blits(*pkStack);
    ASSERT_EQ(aavBlits.size(), 2u);
    // Previous (the former image) at 0.15 + 0.35 * 0.6 = 0.36, alpha 60 * 255 / 100 = 153.
    EXPECT_EQ(aavBlits[0][0], IMG_NORMAL);
    EXPECT_FLOAT_EQ(aavBlits[0][3], 36.0f);
    EXPECT_EQ(aavBlits[0][4], 153.0f);
    // Arriving at 0.5 + 0.5 * 0.6 = 0.8, offset 20 - 8 = 12 below the centre, alpha 102.
    EXPECT_EQ(aavBlits[1][0], IMG_PRESSED);
    EXPECT_FLOAT_EQ(aavBlits[1][3], 80.0f);
    // The height is 0.8 * 80 = 64, so the centred top is 40 - 32 = 8; 12 lower gives 20.
    EXPECT_FLOAT_EQ(aavBlits[1][2], 40 - 32 + 12);
    EXPECT_EQ(aavBlits[1][4], 102.0f);
    delete pkStack;

    // No images: nothing.
    CGUIImageStack kEmpty(&Dialog(), 0, 0, 100, 80, 0);
    EXPECT_TRUE(Blits(kEmpty).empty());
}

// ---- Streaming ----

class CGUIImageStackStreamTest : public CGUIImageStackTest
{
protected:
    static Script_t ObjectPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 100, 80, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    // A real CGUIAnimatedImage record with two frames, a delay of 300 and alpha 77 at (5, 6),
    // handle 9; the version 0 to 2 layouts embed it.
    static Script_t AnimatedRecord()
    {
        CGUIAnimatedImage kImage(nullptr, 5, 6, 100, 80, true, 0, static_cast<ObjectHandle_t>(9));
        Qe_TArray<ImageResource_t> kImages(2);
        kImages[0] = Image(IMG_TILE);
        kImages[1] = Image(IMG_BIG);
        kImage.SetImages(kImages);
        kImage.SetFrameDelay(300);
        kImage.SetAlpha(77);
        CScriptedStreamWriter kWriter;
        kImage.WriteToStream(false);
        return kWriter.GetScript();
    }
    static Script_t Cat(std::initializer_list<Script_t> akParts)
    {
        Script_t kAll;
        for (const Script_t& rkPart : akParts)
        {
            kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
        }
        return kAll;
    }
    static Script_t Scales()
    {
        return {ScriptItem::Float("MaxScale", 0.9f), ScriptItem::Float("MinScale", 0.2f),
                ScriptItem::Float("StaticScale", 0.6f)};
    }
    // Versions 0 and 1 put the scales first and then the animated record, with no own block.
    // Version 2 puts the record first and then a block with the scales. Version 3 writes the
    // object record and an own block with the image list, the FrameDelay of 250 and the scales.
    static Script_t Version(Qe_Int iVersion, Qe_Int iCount = 3)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        if (iVersion <= 1)
        {
            return Cat({kHead, Scales(), AnimatedRecord()});
        }
        if (iVersion == 2)
        {
            return Cat({kHead, AnimatedRecord(), {ScriptItem::Comment("GUIImageStack")}, Scales(),
                        {ScriptItem::Comment("/GUIImageStack")}});
        }
        Script_t kList = {ScriptItem::Comment("GUIImageStack"), ScriptItem::Comment("Images"),
                          ScriptItem::Int("NumberOfImages", iCount)};
        for (Qe_Int n = 0; n < iCount; ++n)
        {
            kList.push_back(ScriptItem::Int("ImageID", IMG_NORMAL + n));
        }
        kList.push_back(ScriptItem::Comment("/Images"));
        kList.push_back(ScriptItem::Int("FrameDelay", 250));
        return Cat({kHead, ObjectPart(), kList, Scales(), {ScriptItem::Comment("/GUIImageStack")}});
    }
};

TEST_F(CGUIImageStackStreamTest, EveryAcceptedVersionReadsItsLayout)
{
    const std::vector<Qe_Int> aiNone = AllRequests();
    for (Qe_Int iVersion = 0; iVersion <= 3; ++iVersion)
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIImageStack kStack;
            kStack.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            // None of the versions leaves the stack animating, not even version 2, whose record
            // has a delay of 300.
            EXPECT_FALSE(kStack.IsAnimating()) << iVersion;
            EXPECT_EQ(kStack.GetStaticZoomFactor(), 0.6f) << iVersion;
            EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u) << iVersion;
            // Versions 0 and 1 keep nothing of the old record; 2 takes it over; 3 reads its own.
            const Qe_UInt auiCounts[] = {0, 0, 2, 3};
            EXPECT_EQ(kStack.GetNumberOfImages(), auiCounts[iVersion]) << iVersion;
            EXPECT_EQ(kStack.GetRelYPos(), iVersion <= 1 ? 0.0f : 6.0f) << iVersion;
            if (iVersion == 2)
            {
                EXPECT_EQ(kStack.GetImage(1), Image(IMG_BIG));
                EXPECT_EQ(Requests(IMG_BIG), 1);
                EXPECT_EQ(kStack.GetFrameDelay(), 300u);
                EXPECT_EQ(kStack.GetAlpha(), 77);
                EXPECT_EQ(kStack.GetID(), static_cast<ObjectHandle_t>(9));
            }
            if (iVersion == 3)
            {
                EXPECT_EQ(kStack.GetFrameDelay(), 250u);
                EXPECT_EQ(Requests(IMG_HIGHLIGHT), 1);
            }
        }
        EXPECT_EQ(AllRequests(), aiNone) << iVersion;
    }
}

TEST_F(CGUIImageStackStreamTest, MalformedCountsAndFailedReadsLeaveNoRequests)
{
    const std::vector<Qe_Int> aiNone = AllRequests();
    const Script_t kFull = Version(3);
    // A negative count, a count over CGUIAnimatedImage's maximum, version 3 cut before StaticScale
    // and the closing comment, and version 4 must each throw. The stack's own two images must
    // still be released after deletion.
    for (const Script_t& rkScript : {Version(3, -1), Version(3, CGUIAnimatedImage::ciMaxNumberOfImages + 1),
                                     Script_t(kFull.begin(), kFull.end() - 2),
                                     Script_t{ScriptItem::Int("ClassVersion", 4)}})
    {
        CGUIImageStack* pkStack = Make(2);
        CScriptedStreamReader kReader(rkScript);
        EXPECT_THROW(pkStack->ReadFromStream(), CGUIStreamingException);
        delete pkStack;
        EXPECT_EQ(AllRequests(), aiNone);
    }
}

TEST_F(CGUIImageStackStreamTest, WhatIsWrittenReadsBackEqual)
{
    CScriptedStreamReader kReader(Version(3));
    CGUIImageStack kStack;
    kStack.ReadFromStream();
    CScriptedStreamWriter kWriter;
    kStack.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -46));
    // The written body must match the hand-built version 3 script item for item, so the hand-built
    // layout and the writer cannot drift apart.
    EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), Version(3));
}

TEST_F(CGUIImageStackTest, TheStandardFactoryCreatesGeometryObjectsAnimatedImagesAndStacks)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkGeometry(kFactory.CreateControl(GUI_GEOMETRYOBJECT));
    std::unique_ptr<CGUIObject> pkAnimated(kFactory.CreateControl(GUI_ANIMATEDIMAGE));
    std::unique_ptr<CGUIObject> pkStack(kFactory.CreateControl(GUI_IMAGE_STACK));
    EXPECT_NE(dynamic_cast<CGUIGeometryObject*>(pkGeometry.get()), nullptr);
    EXPECT_EQ(pkGeometry->GetXMLTag(), Qe_String("GUIGeometryObject"));
    EXPECT_NE(dynamic_cast<CGUIAnimatedImage*>(pkAnimated.get()), nullptr);
    EXPECT_EQ(pkAnimated->GetXMLTag(), Qe_String("GUIAnimatedImage"));
    EXPECT_NE(dynamic_cast<CGUIImageStack*>(pkStack.get()), nullptr);
    EXPECT_EQ(pkStack->GetXMLTag(), Qe_String("GUIImageStack"));
    // The stack produced by the factory is expected to be focusable, unlike a default
    // CGUIGeometryObject.
    EXPECT_TRUE(pkStack->IsFocussable());
}

} // namespace
