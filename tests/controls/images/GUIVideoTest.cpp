// The video control: loading an MJPEG AVI from a general resource into a held dynamic image, playing at
// the file's rate with late steps skipping frames, loop and stop, pause, resume and seek, the time bar,
// reloading on a resource change, the placeholder, damaged files and streaming.
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/GUITimer.h"
#include "controls/images/GUIVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

const GeneralResource_t ceClip = static_cast<GeneralResource_t>(1);

// A frame of one colour.
fixtures::Bytes SolidFrame(int iWidth, int iHeight, Qe_UByte r, Qe_UByte g, Qe_UByte b)
{
    fixtures::Bytes kRgb;
    for (int i = 0; i < iWidth * iHeight; ++i)
    {
        kRgb.insert(kRgb.end(), {r, g, b});
    }
    return fixtures::MakeJpeg(iWidth, iHeight, 3, kRgb, 90);
}

// An AVI of n frames of 16 x 8 pixels, frame i a shade of i, at the given rate.
fixtures::Bytes Clip(int iFrames, Qe_UInt uiMicroSecondsPerFrame = 40000)
{
    fixtures::AviSpec kSpec;
    kSpec.uiWidth = 16;
    kSpec.uiHeight = 8;
    kSpec.uiMicroSecPerFrame = uiMicroSecondsPerFrame;
    for (int i = 0; i < iFrames; ++i)
    {
        kSpec.kFrames.push_back(SolidFrame(16, 8, static_cast<Qe_UByte>(i * 10), 0, 0));
    }
    return fixtures::MakeAvi(kSpec);
}

class CGUIVideoTest : public CControlFixture
{
protected:
    CGUIVideoTest()
    {
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        m_kGfx.SetScreenFormat(CGUICommonEnums::ARGB_8888);
        m_kGfx.SetImageTableGrows(true);
        m_kClip = Clip(25);
        m_kShort = Clip(3, 100000);
        AddFile("clip.avi", m_kClip);
        AddFile("short.avi", m_kShort);
        Resources().RegisterGeneralResource(Qe_String("clip.avi"), ceClip, false);
    }
    ~CGUIVideoTest() override
    {
        // The videos go with the root, before the managers they observe.
        delete m_pkRoot;
        m_pkRoot = nullptr;
        CGUIGeneralResourceManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
    }
    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static void AddFile(const char* pcName, fixtures::Bytes& rkBytes)
    {
        Files().AddMemoryResource(Qe_String(pcName), static_cast<Qe_UInt>(rkBytes.size()), rkBytes.data());
    }
    CGUIVideo* MakeVideo()
    {
        CGUIVideo* pkVideo = new CGUIVideo(&Dialog(), 10, 20, 160, 80);
        Settle();
        return pkVideo;
    }
    void Step(Qe_UInt uiMs)
    {
        m_kClock.AdvanceMs(uiMs);
        Timer().Process();
    }
    // The rectangles filled after the colour was set, as (x1, y1, x2, y2).
    std::vector<std::vector<Qe_Value>> Filled(Qe_UInt uiColor) const
    {
        std::vector<std::vector<Qe_Value>> akRects;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsInColor("FilledRect", uiColor))
        {
            akRects.push_back(rkCall.m_avArgs);
        }
        return akRects;
    }

    fixtures::Bytes m_kClip;
    fixtures::Bytes m_kShort;
};

TEST_F(CGUIVideoTest, LoadsFromTheGeneralResourceIntoAHeldDynamicImage)
{
    CGUIVideo* pkVideo = MakeVideo();
    // Nothing loaded: the red diagonal.
    Draw(*pkVideo);
    ASSERT_EQ(m_kGfx.CallsNamed("Line").size(), 1u);
    EXPECT_EQ(m_kGfx.CallsNamed("Line")[0].m_avArgs, (std::vector<Qe_Value>{10, 20, 170, 100}));
    EXPECT_EQ(m_kGfx.CallsNamed("SetForegroundColorImpl").back().m_avArgs,
              (std::vector<Qe_Value>{255, 0, 0, 255}));

    m_kLog.Clear();
    pkVideo->SetMovie(ceClip);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 25u);
    EXPECT_EQ(pkVideo->GetVideoWidth(), 16u);
    EXPECT_EQ(pkVideo->GetVideoHeight(), 8u);
    EXPECT_EQ(pkVideo->GetLengthInMS(), 1000u);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceClip), 1);
    const ImageResource_t eImage = pkVideo->GetImageID();
    ASSERT_NE(eImage, DUMMY_IMAGE);
    EXPECT_TRUE(Resources().IsDynamicImage(eImage));
    // Held, so no other dynamic image takes the slot while the video shows it.
    EXPECT_EQ(Resources().GetImageRequestCount(eImage), 1);
    const std::vector<std::string> akLines = m_kLog.Lines();
    EXPECT_NE(std::find(akLines.begin(), akLines.end(),
                        "DEBUG: CGUIVideo::SetMovie: allocating 512 bytes for memory image\n"),
              akLines.end());
    // The frame decoded into the buffer reaches the image: frame 12 is red 120 (within the JPEG's error).
    m_kGfx.Clear();
    pkVideo->GotoFrame(12);
    const std::vector<CRecordingGfxWrap::Call_t> akRefreshes = m_kGfx.CallsNamed("RefreshImage");
    ASSERT_EQ(akRefreshes.size(), 1u);
    EXPECT_EQ(akRefreshes[0].m_avArgs[0], static_cast<Qe_Value>(eImage));
    // One pixel's four bytes: opaque alpha, red 120, green and blue 0, in the format's byte order.
    std::vector<Qe_Value> avChannels(akRefreshes[0].m_avArgs.begin() + 1, akRefreshes[0].m_avArgs.end());
    std::sort(avChannels.begin(), avChannels.end());
    EXPECT_EQ(avChannels[3], 255.0f);
    EXPECT_NEAR(avChannels[2], 120.0f, 6.0f);
    EXPECT_NEAR(avChannels[1], 0.0f, 6.0f);
    // A second video gets a slot of its own.
    CGUIVideo* pkOther = MakeVideo();
    pkOther->SetMovie(Qe_String("short.avi"));
    EXPECT_NE(pkOther->GetImageID(), eImage);

    // The wrapper reports the memory image as loaded.
    m_kGfx.AddImage(eImage, 16, 8);
    Draw(*pkVideo);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = m_kGfx.CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 1u);
    EXPECT_EQ(akBlits[0].m_avArgs[0], static_cast<Qe_Value>(eImage));
    EXPECT_EQ((std::vector<Qe_Value>(akBlits[0].m_avArgs.begin() + 5, akBlits[0].m_avArgs.begin() + 10)),
              (std::vector<Qe_Value>{10, 20, 160, 80, 255}));

    // The same ID again does nothing; destruction lets go of everything.
    pkVideo->SetMovie(ceClip);
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceClip), 1);
    delete pkVideo;
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceClip), 0);
    EXPECT_EQ(Resources().GetImageRequestCount(eImage), 0);
    delete pkOther;
}

TEST_F(CGUIVideoTest, PlaysAtTheFileRateLoopsStopsAndSkipsLateFrames)
{
    CGUIVideo* pkVideo = MakeVideo();
    pkVideo->SetMovie(ceClip);
    pkVideo->Play();
    EXPECT_TRUE(pkVideo->IsAnimating());
    Step(39);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    Step(1);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    for (int n = 2; n < 25; ++n)
    {
        Step(40);
        EXPECT_EQ(pkVideo->GetCurrentFrame(), static_cast<Qe_UInt>(n));
    }
    // Without loop the 25th step stops and shows the start frame.
    Step(40);
    EXPECT_FALSE(pkVideo->IsAnimating());
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    EXPECT_EQ(pkVideo->GetCurrentTime(), 0.0f);

    // A late step of 100 ms moves 2.5 frames: frame 2 shows.
    pkVideo->Play();
    Step(100);
    EXPECT_EQ(pkVideo->GetCurrentTime(), 2.5f);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u);

    // Pause keeps the position, Resume goes on from it; Play does not rewind.
    pkVideo->Pause();
    EXPECT_FALSE(pkVideo->IsAnimating());
    Step(400);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u);
    pkVideo->Resume();
    Step(40);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 3u);

    // With loop the position returns to 0 when it would reach the end.
    pkVideo->SetLoop(true);
    pkVideo->GotoFrame(24);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 24u);
    for (int n = 0; n < 21; ++n)
    {
        Step(40);
    }
    EXPECT_EQ(pkVideo->GetCurrentTime(), 24.5f) << "3.5 and 21 steps";
    Step(40);
    EXPECT_EQ(pkVideo->GetCurrentTime(), 0.0f);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    EXPECT_TRUE(pkVideo->IsAnimating());

    // Stop rewinds to the start frame; a frame beyond the end shows the current one again.
    pkVideo->SetStartFrame(5);
    pkVideo->Stop();
    EXPECT_FALSE(pkVideo->IsAnimating());
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 5u);
    pkVideo->GotoFrame(25);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 5u);

    // Switching auto start on plays.
    pkVideo->SetAutoStart(true);
    EXPECT_TRUE(pkVideo->IsAnimating());
    delete pkVideo;
}

TEST_F(CGUIVideoTest, RatesWithoutAnIntervalAndLongVideos)
{
    // A file without a frame time is stepped on every pass of the main loop, one frame a pass (the
    // timer reports no interval count then).
    fixtures::Bytes kFast = Clip(3, 0);
    AddFile("fast.avi", kFast);
    CGUIVideo* pkVideo = MakeVideo();
    pkVideo->SetMovie(Qe_String("fast.avi"));
    pkVideo->Play();
    Timer().Process();
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    EXPECT_EQ(pkVideo->GetCurrentTime(), 1.0f);
    Timer().Process();
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u);
    // The length in milliseconds of a video beyond 2^32 microseconds is not wrapped.
    fixtures::Bytes kSlow = Clip(3, 0xFFFFFFFFu);
    AddFile("slow.avi", kSlow);
    pkVideo->SetMovie(Qe_String("slow.avi"));
    EXPECT_EQ(pkVideo->GetLengthInMS(), 12884901u);
    delete pkVideo;
}

TEST_F(CGUIVideoTest, TimeBarShowsTheFramePosition)
{
    CGUIVideo* pkVideo = MakeVideo();
    pkVideo->SetMovie(ceClip);
    pkVideo->SetShowTimeBar(true);
    Draw(*pkVideo);
    EXPECT_EQ(Filled(0xFF888888u), (std::vector<std::vector<Qe_Value>>{{10, 90, 170, 100}}));
    EXPECT_TRUE(Filled(0xFF0000FFu).empty()) << "no blue part on frame 0";
    pkVideo->GotoFrame(12);
    Draw(*pkVideo);
    EXPECT_EQ(Filled(0xFF0000FFu), (std::vector<std::vector<Qe_Value>>{{10, 90, 10 + 80, 100}}));
    pkVideo->GotoFrame(24);
    Draw(*pkVideo);
    EXPECT_EQ(Filled(0xFF0000FFu), (std::vector<std::vector<Qe_Value>>{{10, 90, 170, 100}}));
    pkVideo->SetShowTimeBar(false);
    Draw(*pkVideo);
    EXPECT_TRUE(Filled(0xFF888888u).empty());
    delete pkVideo;
}

TEST_F(CGUIVideoTest, ReloadsWhenTheResourceChanges)
{
    CGUIVideo* pkVideo = MakeVideo();
    pkVideo->SetMovie(ceClip);
    pkVideo->Play();
    Step(80);
    // The resource gets another file: the video loads it, at its own rate, from the start frame.
    Resources().RegisterGeneralResource(Qe_String("short.avi"), ceClip, false);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 3u);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    EXPECT_TRUE(pkVideo->IsAnimating());
    Step(99);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    Step(1);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 1u);
    // The same path again still reloads.
    pkVideo->GotoFrame(2);
    pkVideo->OnResourceChange();
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 0u);
    delete pkVideo;
}

TEST_F(CGUIVideoTest, MissingOrDamagedFilesLeaveThePlaceholderAndTheTimerAlone)
{
    CGUIVideo* pkVideo = MakeVideo();
    pkVideo->SetMovie(Qe_String("missing.avi"));
    EXPECT_EQ(pkVideo->GetImageID(), DUMMY_IMAGE);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 0u);
    // Nothing to play: the main loop may sleep.
    pkVideo->Play();
    EXPECT_FALSE(pkVideo->IsAnimating());
    pkVideo->SetAutoStart(true);
    EXPECT_FALSE(pkVideo->IsAnimating());
    Draw(*pkVideo);
    EXPECT_EQ(m_kGfx.CallsNamed("Line").size(), 1u);

    // Not an AVI: refused, the same.
    fixtures::Bytes kJunk(300, 0x41);
    AddFile("junk.avi", kJunk);
    pkVideo->SetMovie(Qe_String("junk.avi"));
    EXPECT_EQ(pkVideo->GetImageID(), DUMMY_IMAGE);
    EXPECT_FALSE(pkVideo->IsAnimating());

    // A file whose last frame reaches beyond the data: that frame is never decoded.
    fixtures::Bytes kCut = Clip(3);
    size_t uiLastFrame = kCut.size() - 4;
    while (uiLastFrame > 0 &&
           std::string(kCut.begin() + uiLastFrame, kCut.begin() + uiLastFrame + 4) != "00dc")
    {
        --uiLastFrame;
    }
    fixtures::Set32(kCut, uiLastFrame + 4, 0x7FFFFFF0u);
    AddFile("cut.avi", kCut);
    pkVideo->SetMovie(Qe_String("cut.avi"));
    ASSERT_NE(pkVideo->GetImageID(), DUMMY_IMAGE);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 3u);
    pkVideo->GotoFrame(2);
    EXPECT_EQ(pkVideo->GetCurrentFrame(), 2u);

    // A pixel buffer the screen format cannot give (no bytes per pixel) leaves no image either.
    m_kGfx.SetScreenFormat(CGUICommonEnums::IMAGE_FORMAT);
    pkVideo->SetMovie(Qe_String("clip.avi"));
    EXPECT_EQ(pkVideo->GetImageID(), DUMMY_IMAGE);
    EXPECT_EQ(pkVideo->GetLengthInFrames(), 25u);
    pkVideo->Play();
    EXPECT_FALSE(pkVideo->IsAnimating());
    delete pkVideo;
}

TEST_F(CGUIVideoTest, AnUnknownVideoIDIsRefusedAndTheVideoStillGoesCleanly)
{
    CGUIVideo* pkVideo = MakeVideo();
    const GeneralResource_t eUnknown = static_cast<GeneralResource_t>(-0x40000000);
    EXPECT_THROW(pkVideo->SetMovie(eUnknown), CGUIException);
    EXPECT_EQ(pkVideo->GetMovie(), static_cast<GeneralResource_t>(0));
    // Destroying it must not hand the unknown ID back (which throws, and a destructor cannot).
    delete pkVideo;
}

TEST_F(CGUIVideoTest, StreamsBothVersions)
{
    auto fnStream = [](Qe_Int iVersion, Qe_Bool bAutoStart)
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        CScriptedStreamWriter kWriter;
        CGUIObject kObject(nullptr, 10, 20, 160, 80, static_cast<ObjectHandle_t>(3));
        kObject.WriteToStream(false);
        kScript.insert(kScript.end(), kWriter.GetScript().begin(), kWriter.GetScript().end());
        const Script_t kOwn = {ScriptItem::Comment("GUIVideo"), ScriptItem::Int("VideoID", 1),
                               ScriptItem::UInt("StartFrame", 4), ScriptItem::Bool("AutoStart", bAutoStart),
                               ScriptItem::Bool("Loop", true)};
        kScript.insert(kScript.end(), kOwn.begin(), kOwn.end());
        if (iVersion >= 2)
        {
            kScript.push_back(ScriptItem::Bool("ShowTimeBar", true));
        }
        kScript.push_back(ScriptItem::Comment("/GUIVideo"));
        return kScript;
    };
    CGUIVideo kVideo;
    {
        CScriptedStreamReader kReader(fnStream(2, true));
        kVideo.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kVideo.GetMovie(), ceClip);
    EXPECT_EQ(kVideo.GetCurrentFrame(), 4u);
    EXPECT_TRUE(kVideo.GetLoop());
    EXPECT_TRUE(kVideo.GetShowTimeBar());
    EXPECT_TRUE(kVideo.IsAnimating());
    {
        CScriptedStreamWriter kWriter;
        kVideo.WriteToStream(true);
        const Script_t kScript = kWriter.GetScript();
        ASSERT_GT(kScript.size(), 2u);
        EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -64));
        EXPECT_EQ(Script_t(kScript.begin() + 2, kScript.end() - 1), fnStream(2, true));
    }
    // Reading again lets go of the first load.
    {
        CScriptedStreamReader kReader(fnStream(1, false));
        kVideo.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(ceClip), 1);
    EXPECT_FALSE(kVideo.IsAnimating());
    CScriptedStreamReader kTooNew(fnStream(3, false));
    EXPECT_THROW(kVideo.ReadFromStream(), CGUIStreamingException);
}

} // namespace
