/*
 * Tests CGUIAnimatedImage under the control fixture. Frame changes are driven by moving the
 * fixture's clock m_kClock and then calling Process on the component manager's timer, so every
 * step is deterministic. The fixture also records graphics calls and image requests, which check
 * what is drawn and whether images are released. The streaming tests build a reader script for
 * each class version, taking the base records from real CGUIObject and CGUIImage writers. They
 * read it into a fresh image and check each field, or write, read back and write again to compare.
 * Request counts are taken before a scope and compared after it, so every request made inside the
 * scope must be released.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/images/GUIAnimatedImage.h"
#include "base/GUIException.h"
#include "core/GUIObserver.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace controltest;

namespace
{

// Records each notified value as an int, so a test can see which calls publish a value and in what
// order. The using declaration keeps the base class's other OnNotification overloads visible
// instead of hiding them behind this override.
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

class CGUIAnimatedImageTest : public CControlFixture
{
protected:
    // The one timer shared through the component manager; the tests advance m_kClock first and
    // then call Process on it, so animations step only when the test asks.
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // Maps the test-image enums through Image() into an array sized to their count and installs
    // the whole list with a single SetImages call, which the request counts in the tests rely on.
    static void SetFrames(CGUIAnimatedImage& rkImage, std::initializer_list<TestImage_t> aeFrames)
    {
        Qe_TArray<ImageResource_t> kFrames(static_cast<Qe_UInt>(aeFrames.size()));
        Qe_UInt n = 0;
        for (TestImage_t eFrame : aeFrames)
        {
            kFrames[n++] = Image(eFrame);
        }
        rkImage.SetImages(kFrames);
    }

    // Steps the clock by the delay and runs the timer: the indices shown after each step.
    std::vector<Qe_UInt> Steps(CGUIAnimatedImage& rkImage, Qe_UInt uiCount, Qe_UInt uiDelay)
    {
        std::vector<Qe_UInt> auiShown;
        for (Qe_UInt n = 0; n < uiCount; ++n)
        {
            // Each step moves the clock by exactly uiDelay; with uiDelay equal to the frame delay,
            // one frame falls due per call.
            m_kClock.AdvanceMs(uiDelay);
            Timer().Process();
            auiShown.push_back(rkImage.GetIndexOfVisibleImage());
            // After every step the shown image must equal the frame at the visible index, so the
            // image never lags behind the index.
            EXPECT_EQ(rkImage.GetImageID(), rkImage.GetImage(rkImage.GetIndexOfVisibleImage()));
        }
        return auiShown;
    }
};

TEST_F(CGUIAnimatedImageTest, StepsOneFramePerTimerCallByRepeatAndToggle)
{
    struct Case_t
    {
        Qe_Bool bRepeat;
        Qe_Bool bToggle;
        std::vector<Qe_UInt> auiShown;
        Qe_Bool bStillRunning;
    };
    // Four frames: with repeat the index wraps 3 to 0; with toggle it turns at 3 and again at 0;
    // without either it reaches 0 after 3, stays there and stops.
    const Case_t akCases[] = {
        {true, false, {1, 2, 3, 0, 1, 2}, true},
        {true, true, {1, 2, 3, 2, 1, 0, 1}, true},
        // Without repeat a forward run ends on frame 0 and the timer lets go.
        {false, false, {1, 2, 3, 0, 0}, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIAnimatedImage* pkImage = new CGUIAnimatedImage(&Dialog(), 0, 0, 40, 20, true, 0);
        SetFrames(*pkImage, {IMG_NORMAL, IMG_PRESSED, IMG_HIGHLIGHT, IMG_GRAYED});
        pkImage->SetRepeat(rkCase.bRepeat);
        pkImage->SetToggle(rkCase.bToggle);
        // A new image with no delay set is not animating; the test expects SetFrameDelay with a
        // nonzero delay to start it.
        EXPECT_FALSE(pkImage->IsAnimating());
        pkImage->SetFrameDelay(40);
        EXPECT_TRUE(pkImage->IsAnimating());
        // Not yet due: nothing moves.
        m_kClock.AdvanceMs(39);
        Timer().Process();
        EXPECT_EQ(pkImage->GetIndexOfVisibleImage(), 0u);
        // The 40th millisecond makes the first step due, so the first expected index comes from
        // this call and Steps runs the remaining size - 1 steps.
        m_kClock.AdvanceMs(1);
        Timer().Process();
        std::vector<Qe_UInt> auiShown{pkImage->GetIndexOfVisibleImage()};
        const std::vector<Qe_UInt> auiMore =
            Steps(*pkImage, static_cast<Qe_UInt>(rkCase.auiShown.size() - 1), 40);
        auiShown.insert(auiShown.end(), auiMore.begin(), auiMore.end());
        EXPECT_EQ(auiShown, rkCase.auiShown) << rkCase.bRepeat << rkCase.bToggle;
        // Only the case without repeat expects the timer to have released the image by the end.
        EXPECT_EQ(pkImage->IsAnimating(), rkCase.bStillRunning);
        delete pkImage;
    }
    // A late call still moves one frame only.
    CGUIAnimatedImage* pkImage = new CGUIAnimatedImage(&Dialog(), 0, 0, 40, 20, true, 0);
    SetFrames(*pkImage, {IMG_NORMAL, IMG_PRESSED, IMG_HIGHLIGHT});
    pkImage->SetFrameDelay(40);
    // 130 ms covers three delays, yet the expected index is 1: missed periods are not caught up.
    EXPECT_EQ(Steps(*pkImage, 1, 130), std::vector<Qe_UInt>{1});
    // Toggle switched off in a backward run goes forward at the next step.
    pkImage->SetToggle(true);
    // With three frames, index 1 steps to 2, the last frame, and toggle then turns it back to 1.
    EXPECT_EQ(Steps(*pkImage, 2, 40), (std::vector<Qe_UInt>{2, 1}));
    pkImage->SetToggle(false);
    // The image was running backward at 1; with toggle off the next step goes forward to 2 rather
    // than down to 0.
    EXPECT_EQ(Steps(*pkImage, 1, 40), std::vector<Qe_UInt>{2});
    // A delay of 0 never registers; an empty list stops at the first step.
    pkImage->SetFrameDelay(0);
    EXPECT_FALSE(pkImage->IsAnimating());
    // No parent and no frames; after StartAnimation, one 20-ms step is expected to end the
    // animation because there is nothing to show.
    CGUIAnimatedImage kEmpty(nullptr, 0, 0, 10, 10, true, 20);
    kEmpty.StartAnimation();
    Steps(kEmpty, 1, 20);
    EXPECT_FALSE(kEmpty.IsAnimating());
    delete pkImage;
}

TEST_F(CGUIAnimatedImageTest, IndexValueDrawingAndRequestsBalance)
{
    // Snapshot of all request counts before any image exists; after the scope closes, the counts
    // must return to this.
    const std::vector<Qe_Int> aiNone = AllRequests();
    {
        CGUIAnimatedImage kImage(&Dialog(), 0, 0, 40, 20, true, 0);
        // Nothing shown yet: nothing drawn.
        Settle();
        Draw(kImage);
        // With no frames, a draw is expected to issue no blit at all.
        EXPECT_TRUE(m_kGfx.CallsNamed("BlitImgExtImpl").empty());

        SetFrames(kImage, {IMG_NORMAL, IMG_PRESSED, IMG_HIGHLIGHT});
        // Installing the list requests each frame once.
        EXPECT_EQ(Requests(IMG_NORMAL), 1);
        // Index 7 over three frames gives 1 (7 mod 3), and that frame becomes the shown image.
        kImage.SetAnimationIndex(7);
        EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 1u);
        EXPECT_EQ(kImage.GetImageID(), Image(IMG_PRESSED));
        // IMG_PRESSED now has two requests: one held by the list and one for being shown.
        EXPECT_EQ(Requests(IMG_PRESSED), 2);
        Draw(kImage);
        ASSERT_EQ(m_kGfx.CallsNamed("BlitImgExtImpl").size(), 1u);
        EXPECT_EQ(m_kGfx.CallsNamed("BlitImgExtImpl")[0].m_avArgs[0], IMG_PRESSED);
        // The current index again: no change, no invalidation.
        Settle();
        // 4 mod 3 is 1, the current index, so no area may be invalidated.
        kImage.SetAnimationIndex(4);
                EXPECT_EQ(m_kGfx.GetInvalidatedRectList().GetQuantity(), 0u);

        // A new list keeps the index and shows its frame; the old frames are let go.
        SetFrames(kImage, {IMG_TILE, IMG_BIG});
        EXPECT_EQ(Requests(IMG_NORMAL), 0);
        EXPECT_EQ(kImage.GetImageID(), Image(IMG_PRESSED)) << "same index: the frame is not shown again";
        // Index 2 is outside a two-frame list, so GetImage is expected to return DUMMY_IMAGE.
        EXPECT_EQ(kImage.GetImage(2), DUMMY_IMAGE);

        // SetValue shows and publishes; timer steps do not publish.
        CValueProbe kProbe;
        kImage.AddValueObserver(&kProbe);
        // SetValue shows frame 0 and notifies the probe once; the three timer steps that follow
        // add no notification.
        EXPECT_TRUE(kImage.SetValue(CGUIValue(Qe_Int(0))));
        EXPECT_EQ(kImage.GetImageID(), Image(IMG_TILE));
        kImage.SetFrameDelay(10);
        Steps(kImage, 3, 10);
        EXPECT_EQ(kProbe.m_aiValues, std::vector<Qe_Int>{0});
    }
    EXPECT_EQ(AllRequests(), aiNone);
}

// ---- Streaming ----

class CGUIAnimatedImageStreamTest : public CGUIAnimatedImageTest
{
protected:
    // kWriter is alive during WriteToStream and collects what it emits, giving the exact
    // CGUIObject record at (5, 6), 40 x 20, handle 9.
    static Script_t ObjectPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 5, 6, 40, 20, static_cast<ObjectHandle_t>(9));
        kObject.WriteToStream(false);
        return kWriter.GetScript();
    }
    // The CGUIImage base record with IMG_BIG as its image; the layouts for versions 2 to 4 embed
    // it.
    static Script_t ImagePart()
    {
        CScriptedStreamWriter kWriter;
        CGUIImage kImage(nullptr, 5, 6, 40, 20, Image(IMG_BIG), true, static_cast<ObjectHandle_t>(9));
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
    // The image-list block: the count, then that many ImageID entries IMG_NORMAL + n. A negative
    // count still writes the count but no entries.
    static Script_t List(Qe_Int iCount)
    {
        Script_t kList = {ScriptItem::Comment("Images"), ScriptItem::Int("NumberOfImages", iCount)};
        for (Qe_Int n = 0; n < iCount; ++n)
        {
            kList.push_back(ScriptItem::Int("ImageID", IMG_NORMAL + n));
        }
        kList.push_back(ScriptItem::Comment("/Images"));
        return kList;
    }
    // One script per class version. Version 2 puts the list and its own fields before the image
    // record and has no block comments. Version 3 puts the image record first and adds AutoStart
    // but has no Toggle. Version 4 reorders the fields and adds Toggle. Any other version uses the
    // plain object record and adds BlitType.
    static Script_t Version(Qe_Int iVersion, Qe_Int iCount = 3)
    {
        const Script_t kHead = {ScriptItem::Int("ClassVersion", iVersion)};
        const ScriptItem kOpen = ScriptItem::Comment("GUIAnimatedImage");
        const ScriptItem kClose = ScriptItem::Comment("/GUIAnimatedImage");
        switch (iVersion)
        {
            case 2:
                return Cat({kHead, List(iCount),
                            {ScriptItem::Int("FrameDelay", 30), ScriptItem::Bool("Repeat", false)}, ImagePart()});
            case 3:
                return Cat({kHead, ImagePart(), {kOpen}, List(iCount),
                            {ScriptItem::Int("FrameDelay", 30), ScriptItem::Bool("Repeat", false),
                             ScriptItem::Bool("AutoStart", true), kClose}});
            case 4:
                return Cat({kHead, ImagePart(), {kOpen}, List(iCount),
                            {ScriptItem::Bool("AutoStart", true), ScriptItem::Bool("Repeat", false),
                             ScriptItem::Bool("Toggle", true), ScriptItem::Int("FrameDelay", 30), kClose}});
            default:
                return Cat({kHead, ObjectPart(), {kOpen}, List(iCount),
                            {ScriptItem::Int("BlitType", CGUIImage::IBT_TILED), ScriptItem::Bool("AutoStart", true),
                             ScriptItem::Bool("Repeat", false), ScriptItem::Bool("Toggle", true),
                             ScriptItem::Int("FrameDelay", 30), kClose}});
        }
    }
};

TEST_F(CGUIAnimatedImageStreamTest, EveryAcceptedVersionReadsItsLayoutAndStarts)
{
    const std::vector<Qe_Int> aiNone = AllRequests();
    for (Qe_Int iVersion = 2; iVersion <= 5; ++iVersion)
    {
        {
            CScriptedStreamReader kReader(Version(iVersion));
            CGUIAnimatedImage kImage;
            // Toggle is set before reading, so a version that has no Toggle field shows whether
            // the reader keeps the old value or clears it.
            kImage.SetToggle(true);
            kImage.ReadFromStream();
            // AtEnd confirms the read took exactly the items of the script, no more and no fewer.
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kImage.GetNumberOfImages(), 3u) << iVersion;
            // List wrote IMG_NORMAL + 2 as the third ID, which is expected to be IMG_HIGHLIGHT.
            EXPECT_EQ(kImage.GetImage(2), Image(IMG_HIGHLIGHT)) << iVersion;
            EXPECT_EQ(Requests(IMG_HIGHLIGHT), 1) << iVersion;
            EXPECT_EQ(kImage.GetFrameDelay(), 30u) << iVersion;
            EXPECT_FALSE(kImage.GetRepeat()) << iVersion;
            // Version 2 keeps toggle, version 3 switches it off, 4 and 5 read it.
            EXPECT_EQ(kImage.GetToggle(), iVersion != 3) << iVersion;
            EXPECT_EQ(kImage.GetRelYPos(), 6.0f) << iVersion;
            EXPECT_TRUE(kImage.IsAnimating()) << iVersion;
            // Versions 2 to 4 show the base record's image until the first step; 5 shows nothing.
            EXPECT_EQ(kImage.GetImageID(), iVersion == 5 ? DUMMY_IMAGE : Image(IMG_BIG)) << iVersion;
            EXPECT_EQ(kImage.GetBlitType(), iVersion == 5 ? CGUIImage::IBT_TILED : CGUIImage::IBT_STRETCH) << iVersion;
            // One 30-ms delay moves the image to index 1, so IMG_NORMAL + 1 is shown, expected to
            // be IMG_PRESSED.
            m_kClock.AdvanceMs(30);
            Timer().Process();
            EXPECT_EQ(kImage.GetImageID(), Image(IMG_PRESSED)) << iVersion;
        }
        EXPECT_EQ(AllRequests(), aiNone) << iVersion;
    }
}

TEST_F(CGUIAnimatedImageStreamTest, MalformedCountsAndFailedReadsLeaveNoRequests)
{
    const std::vector<Qe_Int> aiNone = AllRequests();
    const Script_t kFull = Version(5);
    // The cases are: counts of -1 and one over ciMaxNumberOfImages; a negative count in version 2;
    // version 5 cut before FrameDelay and the closing comment; and versions 1 and 6. Each read
    // must throw.
    for (const Script_t& rkScript :
         {Version(5, -1), Version(5, CGUIAnimatedImage::ciMaxNumberOfImages + 1), Version(2, -5),
          Script_t(kFull.begin(), kFull.end() - 2), Script_t{ScriptItem::Int("ClassVersion", 1)},
          Script_t{ScriptItem::Int("ClassVersion", 6)}})
    {
        CGUIAnimatedImage* pkImage = new CGUIAnimatedImage(&Dialog(), 0, 0, 40, 20, true, 0);
        SetFrames(*pkImage, {IMG_NORMAL, IMG_TILE});
        pkImage->SetFrameDelay(20);
        CScriptedStreamReader kReader(rkScript);
        EXPECT_THROW(pkImage->ReadFromStream(), CGUIStreamingException);
        delete pkImage;
        // The image held two frames and a running timer before the failed read, and after deletion
        // every request must be gone, both the old frames and any frames read partly.
        EXPECT_EQ(AllRequests(), aiNone);
    }
}

TEST_F(CGUIAnimatedImageStreamTest, WhatIsWrittenReadsBackEqual)
{
    CGUIAnimatedImage kImage(nullptr, 5, 6, 40, 20, true, 0, static_cast<ObjectHandle_t>(9));
    SetFrames(kImage, {IMG_TILE, IMG_BIG, IMG_NORMAL});
    kImage.SetBlitType(CGUIImage::IBT_CENTER);
    kImage.SetToggle(true);
    kImage.SetRepeat(false);
    kImage.SetAutoStart(false);
    kImage.SetFrameDelay(25);
    CScriptedStreamWriter kWriter;
    kImage.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIAnimatedImage"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -41));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 5));

    // The reader gets the script from ClassVersion onward, without the framing comment, the class
    // ID and the last item, matching what ReadFromStream consumes.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIAnimatedImage kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    // AutoStart was written as false, so the read copy must not be animating.
    EXPECT_FALSE(kCopy.IsAnimating()) << "auto start off";
    CScriptedStreamWriter kWriterAgain;
    kCopy.WriteToStream(true);
    // The second write must equal the first item for item, so every written field survives the
    // read.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace
