/*
 * Tests CGUIBlendButton, which fades from the image of the previous state to the image of the new
 * one with the component timer. Draws are checked through the image and alpha of each recorded
 * blit, and the blend is driven by advancing a test clock 25 ms and processing the timer once per
 * step. The tests cover cross-fading, an empty target image, a zero duration, tiling, deletion
 * during a blend, and the stream layouts of each version together with the factory round trip.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUIBlendButton.h"
#include "base/GUIException.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUITimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace controltest;

namespace
{

// A blit as the implementation received it: image and alpha.
struct Blit_t
{
    // The image ID that was blitted, taken from argument 0 of the recorded call.
    Qe_Int iImage;
    // The alpha passed to the blit, taken from argument 9.
    Qe_Int iAlpha;
    bool operator==(const Blit_t& k) const { return iImage == k.iImage && iAlpha == k.iAlpha; }
};
std::ostream& operator<<(std::ostream& rkOut, const Blit_t& k)
{
    return rkOut << "{" << k.iImage << " @" << k.iAlpha << "}";
}

// Reads image and alpha from every recorded BlitImgExtImpl call, in call order.
std::vector<Blit_t> Blits(const CRecordingGfxWrap& rkGfx)
{
    std::vector<Blit_t> akBlits;
    for (const CRecordingGfxWrap::Call_t& rkCall : rkGfx.CallsNamed("BlitImgExtImpl"))
    {
        akBlits.push_back({static_cast<Qe_Int>(rkCall.m_avArgs[0]), static_cast<Qe_Int>(rkCall.m_avArgs[9])});
    }
    return akBlits;
}

class CGUIBlendButtonTest : public CControlFixture
{
protected:
    // (200, 100), 100 x 50, centred normal and pressed images.
    CGUIBlendButton* MakeButton()
    {
        // The button is 100 x 50 at (200, 100) and gets only a normal and a pressed image, so the
        // other states show neither.
        CGUIBlendButton* pkButton = new CGUIBlendButton(&Dialog(), 200, 100, 100, 50, Qe_String(""));
        pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        pkButton->SetBlitType(CGUIButton::BBT_CENTER);
        Settle();
        // The other object exists only so that Release can hand the pressed state to something
        // other than the button.
        m_pkOther = new CGUIObject(&Dialog(), 500, 100, 10, 10);
        return pkButton;
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // One timer step on time.
    void Step()
    {
        // Each step moves the clock by 25 ms before the timer runs, so ten steps cover 250 ms.
        m_kClock.AdvanceMs(25);
        Timer().Process();
    }
    void Press(CGUIObject* pkButton) { Events().SetPressedObject(pkButton, true); }
    // Releasing moves the pressed state to the other object rather than clearing it.
    void Release() { Events().SetPressedObject(m_pkOther, true); }

    CGUIObject* m_pkOther = nullptr;
};

TEST_F(CGUIBlendButtonTest, APressFadesThePressedImageInOverTenStepsAndReleasesTheTimer)
{
    CGUIBlendButton* pkButton = MakeButton();
    Release();
    // The first draw starts from no image: full alpha at once, while the timer runs out the duration.
    Draw(*pkButton);
    // A single blit at full alpha: there is no old image to blend from.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 255}}));
    EXPECT_TRUE(Timer().IsAnimating(pkButton));
    for (int i = 0; i < 10; ++i)
    {
        Step();
    }
    // Ten steps of 25 ms end the starting blend and free the button's timer entry.
    EXPECT_FALSE(Timer().IsAnimating(pkButton));

    Press(pkButton);
    Draw(*pkButton);
    // Right after the press the old image is still opaque and the new one starts at alpha 0.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 255}, {IMG_PRESSED, 0}}));
    EXPECT_TRUE(Timer().IsAnimating(pkButton));
    // 255 * 25 / 250 = 25.5, truncated; the old image fades out by as much.
    const Qe_Int aiAlpha[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int i = 0; i < 10; ++i)
    {
        Step();
        Draw(*pkButton);
        if (aiAlpha[i] < 255)
        {
            // With cross-fade the old image uses the remainder: after three steps it is 255 - 76 =
            // 179.
            EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 255 - aiAlpha[i]}, {IMG_PRESSED, aiAlpha[i]}}))
                << i;
        }
        else
        {
            // When the blend is complete, only the new image is blitted.
            EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_PRESSED, 255}})) << i;
        }
    }
    EXPECT_FALSE(Timer().IsAnimating(pkButton));
}

TEST_F(CGUIBlendButtonTest, WithoutCrossFadeTheOldImageStaysOpaqueUnderTheNewOne)
{
    CGUIBlendButton* pkButton = MakeButton();
    pkButton->SetCrossFade(false);
    Release();
    Draw(*pkButton);
    Press(pkButton);
    Draw(*pkButton);
    for (int i = 0; i < 4; ++i)
    {
        Step();
    }
    Draw(*pkButton);
    // After four steps the new image is at 102, as in the cross-fade table, but the old one stays
    // at 255.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 255}, {IMG_PRESSED, 102}}));
    // The button's own alpha multiplies both.
    pkButton->SetAlpha(128);
    Draw(*pkButton);
    // Both alphas are scaled by 128 / 255: 255 becomes 128 and 102 becomes 51.2, truncated to 51.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 128}, {IMG_PRESSED, 51}}));
}

TEST_F(CGUIBlendButtonTest, AStateWithoutImageFadesTheOldOneOutAndADurationOfZeroKeepsTheOldImage)
{
    CGUIBlendButton* pkButton = MakeButton();
    // The pressed state has no image, so pressing has nothing to fade in.
    pkButton->SetImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkButton->SetBlitType(CGUIButton::BBT_STRETCH);
    Release();
    Draw(*pkButton);
    Press(pkButton);
    Draw(*pkButton);
    for (int i = 0; i < 5; ++i)
    {
        Step();
    }
    Draw(*pkButton);
    std::vector<Blit_t> akBlits = Blits(m_kGfx);
    ASSERT_FALSE(akBlits.empty());
    for (const Blit_t& rk : akBlits)
    {
        // After five steps the fade would be 127, so the old image keeps 255 - 127 = 128 and
        // nothing else is blitted.
        EXPECT_EQ(rk, (Blit_t{IMG_NORMAL, 128})); // 255 - 127, every part of the nine-patch
    }

    // A duration of 0 ends the blend at the first step with the new image at the curve's begin value.
    pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkButton->SetBlitType(CGUIButton::BBT_CENTER);
    pkButton->SetBlendDuration(0);
    Release();
    Draw(*pkButton);
    // Two steps let the starting blend from the Release draw run out before the press.
    Step();
    Step();
    Press(pkButton);
    Draw(*pkButton);
    Step();
    EXPECT_FALSE(Timer().IsAnimating(pkButton));
    Draw(*pkButton);
    // The blend ended at the first step, but the draw still shows the old image opaque and the new
    // one at 0.
    EXPECT_EQ(Blits(m_kGfx), (std::vector<Blit_t>{{IMG_NORMAL, 255}, {IMG_PRESSED, 0}}));
}

TEST_F(CGUIBlendButtonTest, ATiledBlendDrawsTwelveTilesPerImage)
{
    CGUIBlendButton* pkButton = MakeButton();
    pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_TILE), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkButton->SetBlitType(CGUIButton::BBT_TILED);
    Release();
    Draw(*pkButton);
    Press(pkButton);
    Draw(*pkButton);
    Step();
    Draw(*pkButton);
    const std::vector<CRecordingGfxWrap::Call_t> akCalls = m_kGfx.CallsNamed("BlitImgExtImpl");
    // 100 / 30 rounds up to 4 columns and 50 / 20 rounds up to 3 rows, so each image is blitted 12
    // times: 24 calls for the two images.
    ASSERT_EQ(akCalls.size(), 24u);
    // Old image first at each tile; columns 200, 230, 260, 290 and rows 100, 120, 140.
    EXPECT_EQ(akCalls[0].m_avArgs[0], static_cast<Qe_Value>(IMG_NORMAL));
    EXPECT_EQ(akCalls[1].m_avArgs[0], static_cast<Qe_Value>(IMG_TILE));
    // After one step the new image is at 25, as in the first test.
    EXPECT_EQ(akCalls[1].m_avArgs[9], 25.0f);
    // The last call is the new image in the bottom-right tile at (290, 140).
    EXPECT_EQ(akCalls[23].m_avArgs[5], 290.0f);
    EXPECT_EQ(akCalls[23].m_avArgs[6], 140.0f);
}

TEST_F(CGUIBlendButtonTest, AButtonDeletedDuringABlendLeavesNoTimerCallback)
{
    CGUIBlendButton* pkButton = MakeButton();
    Release();
    Draw(*pkButton);
    ASSERT_TRUE(Timer().IsAnimating(pkButton));
    // The button is deleted while its timer entry is still active.
    delete pkButton;
    Step();
    Step();
    // The steps after the delete must not reach the deleted button, and all 13 request counts are
    // back to 0.
    EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0));
}

// ---- Streaming ----

class CGUIBlendButtonStreamTest : public CGUIBlendButtonTest
{
protected:
    // The CGUIButton body (no frame) at (5, 6), 70 x 30, holding only the normal image, so the
    // request count for that image can be checked after reading.
    static Script_t ButtonPart()
    {
        CScriptedStreamWriter kWriter;
        CGUIButton kButton(nullptr, 5, 6, 70, 30, Qe_String(""));
        kButton.SetImages(Image(IMG_NORMAL), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kButton.WriteToStream(false);
        return kWriter.GetScript();
    }
};

TEST_F(CGUIBlendButtonStreamTest, EveryAcceptedVersionReadsItsLayoutAndVersionThreeIsRefused)
{
    for (Qe_Int iVersion : {0, 1, 2})
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        // The blend button's own fields, with values that differ from the defaults so that reading
        // them is visible.
        const Script_t kOwn = {ScriptItem::Int("BlendDuration", 400), ScriptItem::Bool("CrossFade", false)};
        const Script_t kButton = ButtonPart();
        if (iVersion < 2)
        {
            // Versions 0 and 1 store the blend fields unframed before the button part.
            kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
            kScript.insert(kScript.end(), kButton.begin(), kButton.end());
        }
        else
        {
            // Version 2 puts the button part first and then the blend fields inside their own
            // GUIBlendButton tags.
            kScript.insert(kScript.end(), kButton.begin(), kButton.end());
            kScript.push_back(ScriptItem::Comment("GUIBlendButton"));
            kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
            kScript.push_back(ScriptItem::Comment("/GUIBlendButton"));
        }
        {
            CScriptedStreamReader kReader(kScript);
            CGUIBlendButton kBlend;
            // Cross-fade is on by default, so reading false shows the field was taken from the
            // stream.
            EXPECT_TRUE(kBlend.GetCrossFade());
            kBlend.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_EQ(kBlend.GetBlendDuration(), 400u) << iVersion;
            EXPECT_FALSE(kBlend.GetCrossFade()) << iVersion;
            EXPECT_EQ(kBlend.GetRelXPos(), 5.0f) << iVersion;
            // While the button lives, the normal image read from the stream is held once.
            EXPECT_EQ(Requests(IMG_NORMAL), 1) << iVersion;
        }
        // Leaving the block destroys the button, which releases every image request.
        EXPECT_EQ(AllRequests(), std::vector<Qe_Int>(13, 0)) << iVersion;
    }
    CGUIBlendButton kBlend;
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 3)});
    // A stream holding only version 3 throws before anything else is read.
    EXPECT_THROW(kBlend.ReadFromStream(), CGUIStreamingException);
}

TEST_F(CGUIBlendButtonStreamTest, WhatIsWrittenReadsBackEqualAndTheFactoryMakesIt)
{
    CGUIBlendButton kButton(nullptr, 5, 6, 70, 30, Qe_String("Label"));
    kButton.SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kButton.SetBlendDuration(120);
    kButton.SetCrossFade(false);
    CScriptedStreamWriter kWriter;
    kButton.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    ASSERT_GE(kScript.size(), 3u);
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIBlendButton"));
    // The frame carries class ID -27 and version 2, the framed layout of the loop above.
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -27));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 2));
    EXPECT_EQ(kScript.back(), ScriptItem::Comment("/GUIBlendButton"));

    CGUIStandardFactory kFactory;
    // The factory creates a blend button from GUI_BLENDBUTTON, and it must write the same XML tag.
    std::unique_ptr<CGUIObject> pkMade(kFactory.CreateControl(GUI_BLENDBUTTON));
    CGUIBlendButton* pkCopy = dynamic_cast<CGUIBlendButton*>(pkMade.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetXMLTag(), Qe_String("GUIBlendButton"));
    // As in the base test, the factory has consumed the tag and class ID, so reading starts at the
    // version item and stops before the closing tag.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    pkCopy->ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(pkCopy->GetBlendDuration(), 120u);
    EXPECT_FALSE(pkCopy->GetCrossFade());
    CScriptedStreamWriter kWriterAgain;
    pkCopy->WriteToStream(true);
    // Writing the object that was read gives exactly the first script again.
    EXPECT_EQ(kWriterAgain.GetScript(), kScript);
}

} // namespace
