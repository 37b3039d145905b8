/*
 * Tests the reference counting of images, fonts, sounds and general resources kept by the resource
 * manager. Every test works on the manager from Resources() in CResourceManagerFixture. It then
 * compares two records: what the fake wrappers were asked to do, read through Calls(), and what
 * was logged, read through Messages() or m_kLog. The tests call m_kCalls.Clear() and
 * m_kLog.Clear() between phases, so that only the lines of the phase under test are compared.
 * Registration, requests, frees, DeInit and DeleteInstance are driven in that order, and the
 * counts and paths are read back at each step.
 */
#include "tests/resources/GUIResourceManagerFakes.h"

#include "base/GUIException.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Recorded lines are compared as a whole vector, so their order matters and any extra line fails
// the check.
typedef std::vector<std::string> Lines_t;

// Casts a plain number to the image ID type, so that tests can name IDs with no enumerator, such
// as -78 or 82, which the manager reports as invalid.
ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}
// Same cast for font IDs; Font(11) and Font(-3) below lie outside the font table.
FontResource_t Font(Qe_Int iID)
{
    return static_cast<FontResource_t>(iID);
}
// Same cast for sound IDs; Sound(2) and Sound(-1) below lie outside the sound table.
SoundResource_t Sound(Qe_Int iID)
{
    return static_cast<SoundResource_t>(iID);
}

// Adds nothing of its own; it only names the suite, and all state comes from the fixture.
class CGUIResourceManagerTest : public CResourceManagerFixture
{
};

// No request, free or registration of a dummy ID reaches a wrapper or the log, and the dummy keeps
// a count of 0 and an empty path.
TEST_F(CGUIResourceManagerTest, DummyIDsAreIgnoredWithoutAMessage)
{
    Resources().RequestImageResource(DUMMY_IMAGE);
    Resources().FreeImageResource(DUMMY_IMAGE);
    Resources().RequestFontResource(DUMMY_FONT);
    Resources().FreeFontResource(DUMMY_FONT);
    Resources().RequestSoundResource(DUMMY_SOUND);
    Resources().FreeSoundResource(DUMMY_SOUND);
    Resources().RequestGeneralResource(DUMMY_RESOURCE);
    Resources().FreeGeneralResource(DUMMY_RESOURCE);
    Resources().RegisterImageResource("a.png", DUMMY_IMAGE, false);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Resources().GetImageRequestCount(DUMMY_IMAGE), 0);
    EXPECT_EQ(Resources().GetImagePath(DUMMY_IMAGE), Qe_String(""));
}

TEST_F(CGUIResourceManagerTest, FirstRequestLoadsAndLastFreeUnloads)
{
    Resources().RegisterImageResource("cup.png", Image(5), false);
    // Registration records calls of its own (a file image that is not in use gets an unload), so
    // the record is cleared to keep only what the requests and frees do.
    m_kCalls.Clear();

    Resources().RequestImageResource(Image(5));
    Resources().RequestImageResource(Image(5));
    // Only the first request loads; the second request just raises the count from 1 to 2.
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 5 cup.png"}));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 2);

    Resources().FreeImageResource(Image(5));
    // The first free lowers the count from 2 to 1, and the image stays loaded.
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 5 cup.png"}));
    Resources().FreeImageResource(Image(5));
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 5 cup.png", "UnloadImg 5"}));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CGUIResourceManagerTest, ImageWithoutPathIsReportedAndStillCounted)
{
    Resources().RequestImageResource(Image(7));
    Resources().RequestImageResource(Image(7));
    // There is one message for two requests, because only the first request tries to load; the
    // count still reaches 2, and no load call is made.
    EXPECT_EQ(Messages(),
              (Lines_t{"ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID "
                       "7.\nCGUIResourceManager::RequestImageResource: Could not load image.\n"}));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(7)), 2);
    EXPECT_TRUE(Calls().empty());

    Resources().FreeImageResource(Image(7));
    Resources().FreeImageResource(Image(7));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(7)), 0);
    // The last free issues an unload even though nothing was ever loaded.
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 7"}));
}

TEST_F(CGUIResourceManagerTest, FreeWithoutRequestUnloadsAndStaysAtZero)
{
    // The count stays at 0 instead of going to -1, and the unload is still recorded. A negative ID
    // such as -3 is accepted here, unlike -78 below.
    Resources().FreeImageResource(Image(-3));
    EXPECT_EQ(Resources().GetImageRequestCount(Image(-3)), 0);
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg -3"}));
}

TEST_F(CGUIResourceManagerTest, PermanentEntriesStayLoaded)
{
    Resources().RegisterImageResource("logo.png", Image(2), true);
    Resources().RegisterSoundResource("beep.wav", Sound(1), true);
    m_kCalls.Clear();
    Resources().RequestImageResource(Image(2));
    Resources().FreeImageResource(Image(2));
    Resources().RequestSoundResource(Sound(1));
    Resources().FreeSoundResource(Sound(1));
    // The image loads on request and stays loaded after the free. The sound load is preceded by an
    // unload of the same ID. Neither free unloads, because both entries were registered as
    // permanent.
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 2 logo.png", "UnloadSnd 1", "LoadSnd 1 beep.wav 0"}));
    EXPECT_TRUE(Resources().IsImagePermanent(Image(2)));
    EXPECT_TRUE(Resources().IsSoundPermanent(Sound(1)));
}

TEST_F(CGUIResourceManagerTest, FontEntriesStartPermanent)
{
    // Never registered: loaded on request (the font wrapper finds no path) and never unloaded.
    EXPECT_TRUE(Resources().IsFontPermanent(FNT_DEFAULT));
    // The record shows the default font's ID as -1.
    Resources().RequestFontResource(FNT_DEFAULT);
    Resources().FreeFontResource(FNT_DEFAULT);
    EXPECT_EQ(Calls(), (Lines_t{"LoadFont -1"}));

    // A registration sets the permanence it is given.
    m_kCalls.Clear();
    // Registering with false makes the entry non-permanent, so the free that follows unloads it.
    Resources().RegisterFontResource("Sans.ttf", Font(4), 18, CFntWrap::FNT_BOLD, false);
    Resources().RequestFontResource(Font(4));
    Resources().FreeFontResource(Font(4));
    EXPECT_EQ(Calls(), (Lines_t{"LoadFont 4", "UnloadFont 4"}));
    EXPECT_FALSE(Resources().IsFontPermanent(Font(4)));
    EXPECT_EQ(Resources().GetFontPath(Font(4)), Qe_String("Sans.ttf"));
    EXPECT_EQ(Resources().GetFontSize(Font(4)), 18u);
    EXPECT_EQ(Resources().GetFontStyle(Font(4)), CFntWrap::FNT_BOLD);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CGUIResourceManagerTest, ReRegisteringReloadsOnlyWhatIsInUse)
{
    Resources().RegisterImageResource("old.png", Image(1), false);
    Resources().RegisterImageResource("idle.png", Image(2), false);
    Resources().RegisterFontResource("old.ttf", Font(1), 12, CFntWrap::FNT_NORMAL, false);
    Resources().RegisterSoundResource("old.wav", Sound(1), false);
    Resources().RequestImageResource(Image(1));
    Resources().RequestFontResource(Font(1));
    Resources().RequestSoundResource(Sound(1));
    m_kCalls.Clear();

    Resources().RegisterImageResource("new.png", Image(1), false);
    Resources().RegisterImageResource("next.png", Image(2), false);
    Resources().RegisterFontResource("new.ttf", Font(1), 14, CFntWrap::FNT_ITALIC, false);
    Resources().RegisterSoundResource("new.wav", Sound(1), false);
    // Entries in use (image 1, font 1, sound 1) are unloaded and then loaded again from their new
    // paths. The idle image 2 only gets the unload.
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 1", "LoadImg 1 new.png", "UnloadImg 2", "UnloadFont 1",
                                "LoadFont 1", "UnloadSnd 1", "LoadSnd 1 new.wav 0"}));

    // Not in use: the new path is taken on the next request.
    m_kCalls.Clear();
    Resources().RequestImageResource(Image(2));
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 2 next.png"}));

    // An empty path leaves the slot empty even while the image is requested.
    m_kCalls.Clear();
    // Image 1 still has a request count of 1, but an empty path leaves only the unload and no
    // load.
    Resources().RegisterImageResource("", Image(1), false);
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 1"}));
}

TEST_F(CGUIResourceManagerTest, MemoryImagesLoadAtOnceAndRefresh)
{
    unsigned char aubPixels[16] = {};
    // Registering memory pixels unloads the slot and loads the 2x2 image at once, without any
    // request.
    Resources().RegisterImageResource(aubPixels, 2, 2, 0x4000000, Image(3), false);
    Resources().RefreshImageResource(Image(3), aubPixels);
    // ID 200 lies outside the image table, so no refresh is recorded for it.
    Resources().RefreshImageResource(Image(200), aubPixels);
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 3", "LoadImgMemory 3 2x2", "RefreshImage 3"}));
    // A memory image reports the path "MEMORY" in place of a file path.
    EXPECT_EQ(Resources().GetImagePath(Image(3)), Qe_String("MEMORY"));
}

TEST_F(CGUIResourceManagerTest, BadIDsAreReportedAndNothingIsCounted)
{
    // Each case pairs a captureless lambda, which converts to a plain function pointer, with the
    // exact log line it should cause. The sound request and the general request messages name no
    // ID.
    struct Case_t
    {
        void (*pfnCall)(CGUIResourceManager&);
        const char* pcMessage;
    };
    const Case_t akCases[] = {
        {[](CGUIResourceManager& r) { r.RequestImageResource(Image(-78)); },
         "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID -78.\n"},
        {[](CGUIResourceManager& r) { r.RequestImageResource(Image(82)); },
         "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID 82.\n"},
        {[](CGUIResourceManager& r) { r.FreeImageResource(Image(-2000000000)); },
         "ERROR: CGUIResourceManager::FreeImageResource: Invalid image ID -2000000000.\n"},
        {[](CGUIResourceManager& r) { r.RequestFontResource(Font(11)); },
         "ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID 11.\n"},
        {[](CGUIResourceManager& r) { r.FreeFontResource(Font(-3)); },
         "ERROR: CGUIResourceManager::FreeFontResource: Invalid font ID -3.\n"},
        {[](CGUIResourceManager& r) { r.RequestSoundResource(Sound(2)); },
         "ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n"},
        {[](CGUIResourceManager& r) { r.FreeSoundResource(Sound(-1)); },
         "ERROR: CGUIResourceManager::FreeSoundResource: Invalid sound ID -1.\n"},
        {[](CGUIResourceManager& r) { r.RequestGeneralResource(static_cast<GeneralResource_t>(2)); },
         "ERROR: CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n"},
        {[](CGUIResourceManager& r) { r.FreeGeneralResource(static_cast<GeneralResource_t>(-5)); },
         "ERROR: CGUIResourceManager::FreeGeneralResource: Invalid general resource ID -5.\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The log is cleared for each case, so that each case sees only its own message.
        m_kLog.Clear();
        rkCase.pfnCall(Resources());
        EXPECT_EQ(Messages(), (Lines_t{rkCase.pcMessage}));
        // Checks that the message came exactly once from the "GUIResourceManager" source; the
        // streamed text names the failing case.
        EXPECT_EQ(m_kLog.CountFrom("GUIResourceManager", rkCase.pcMessage), 1u) << rkCase.pcMessage;
    }
    // None of the bad calls reached a wrapper.
    EXPECT_TRUE(Calls().empty());
    // Registrations of bad IDs are silent.
    m_kLog.Clear();
    Resources().RegisterImageResource("x.png", Image(82), false);
    Resources().RegisterFontResource("x.ttf", Font(-3), 1, CFntWrap::FNT_NORMAL, false);
    Resources().RegisterSoundResource("x.wav", Sound(2), false);
    // Colour ID 1 lies outside the colour table, yet its registration is silent.
    Resources().RegisterColorResource(0xFF00FF00u, static_cast<ColorResource_t>(1));
    Resources().RegisterColorResource(0xFF00FF00u, DUMMY_COLOR);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Calls().empty());
    // Registering DUMMY_COLOR stores nothing, so its value stays 0.
    EXPECT_EQ(Resources().GetColorValue(DUMMY_COLOR), 0u);
}

TEST_F(CGUIResourceManagerTest, QueriesOutsideTheirTableAreReported)
{
    struct Case_t
    {
        std::string (*pfnCall)(CGUIResourceManager&);
        const char* pcMessage;
    };
    auto Text = [](const Qe_String& k) { return CResourceGfx::ToText(k); };
    (void)Text;
    // Every lambda turns its result into a std::string, so that paths, sizes, styles, flags and
    // counts fit one case type.
    const Case_t akCases[] = {
        {[](CGUIResourceManager& r) { return CResourceGfx::ToText(r.GetImagePath(Image(82))); },
         "ERROR: CGUIResourceManager::GetImagePath: image ID 82 is out of range.\n"},
        {[](CGUIResourceManager& r) { return CResourceGfx::ToText(r.GetFontPath(Font(11))); },
         "ERROR: CGUIResourceManager::GetFontPath: font ID 11 is out of range.\n"},
        {[](CGUIResourceManager& r) { return CResourceGfx::ToText(r.GetSoundPath(Sound(-1))); },
         "ERROR: CGUIResourceManager::GetSoundPath: sound ID -1 is out of range.\n"},
        {[](CGUIResourceManager& r)
         { return CResourceGfx::ToText(r.GetGeneralResourcePath(static_cast<GeneralResource_t>(2))); },
         "ERROR: CGUIResourceManager::GetGeneralResourcePath: resource ID 2 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.GetFontSize(Font(-3))); },
         "ERROR: CGUIResourceManager::GetFontSize: font ID -3 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.GetFontStyle(Font(11))); },
         "ERROR: CGUIResourceManager::GetFontStyle: font ID 11 is out of range.\n"},
        {[](CGUIResourceManager& r)
         { return std::to_string(r.GetColorValue(static_cast<ColorResource_t>(1))); },
         "ERROR: CGUIResourceManager::GetColorValue: resource ID 1 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.IsImagePermanent(Image(-78))); },
         "ERROR: CGUIResourceManager::IsImagePermanent: image ID -78 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.IsFontPermanent(Font(11))); },
         "ERROR: CGUIResourceManager::IsFontPermanent: font ID 11 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.IsSoundPermanent(Sound(2))); },
         "ERROR: CGUIResourceManager::IsSoundPermanent: sound ID 2 is out of range.\n"},
        {[](CGUIResourceManager& r)
         { return std::to_string(r.IsGeneralResourcePermanent(static_cast<GeneralResource_t>(-5))); },
         "ERROR: CGUIResourceManager::IsGeneralResourcePermanent: resource ID -5 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.GetImageRequestCount(Image(82))); },
         "ERROR: CGUIResourceManager::GetImageRequestCount: image ID 82 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.GetFontRequestCount(Font(11))); },
         "ERROR: CGUIResourceManager::GetFontRequestCount: font ID 11 is out of range.\n"},
        {[](CGUIResourceManager& r) { return std::to_string(r.GetSoundRequestCount(Sound(2))); },
         "ERROR: CGUIResourceManager::GetSoundRequestCount: sound ID 2 is out of range.\n"},
        {[](CGUIResourceManager& r)
         { return std::to_string(r.GetGeneralResourceRequestCount(static_cast<GeneralResource_t>(2))); },
         "ERROR: CGUIResourceManager::GetGeneralResourceRequestCount: resource ID 2 is out of range.\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        m_kLog.Clear();
        const std::string kResult = rkCase.pfnCall(Resources());
        // An out-of-range query gives an empty path, or 0 for a size, style, flag or count.
        EXPECT_TRUE(kResult.empty() || kResult == "0") << rkCase.pcMessage;
        EXPECT_EQ(Messages(), (Lines_t{rkCase.pcMessage}));
    }

    // A bad index of SetFontStyle is reported the same way and stores nothing.
    m_kLog.Clear();
    Resources().SetFontStyle(Font(11), CFntWrap::FNT_BOLD);
    EXPECT_EQ(Messages(),
              (Lines_t{"ERROR: CGUIResourceManager::SetFontStyle: font ID 11 is out of range.\n"}));

    // In range without a path: size and style are 0, silently, whatever was stored.
    m_kLog.Clear();
    // Font 5 is in range but has no path. Its size reads as 0 and its style as FNT_NORMAL,
    // whatever SetFontStyle stored, and nothing is logged.
    Resources().SetFontStyle(Font(5), CFntWrap::FNT_BOLD);
    EXPECT_EQ(Resources().GetFontSize(Font(5)), 0u);
    EXPECT_EQ(Resources().GetFontStyle(Font(5)), CFntWrap::FNT_NORMAL);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CGUIResourceManagerTest, DeInitUnloadsReportsForgottenRequestsAndEmptiesTheTables)
{
    Resources().RegisterImageResource("kept.png", Image(1), true);
    // This request logs a missing-path error; the Clear calls below discard it.
    Resources().RequestImageResource(Image(4)); // no path
    Resources().RegisterFontResource("Sans.ttf", Font(2), 10, CFntWrap::FNT_NORMAL, false);
    Resources().RequestFontResource(Font(2));
    Resources().RegisterSoundResource("s.wav", Sound(1), false);
    Resources().RequestSoundResource(Sound(1));
    m_kCalls.Clear();
    m_kLog.Clear();

    Resources().DeInit();
    const Lines_t akCalls = Calls();
    const Lines_t akImageUnloads(akCalls.begin(), akCalls.begin() + 2);
    // Images come first, in ID order: the permanent image 1 and the requested image 4.
    EXPECT_EQ(akImageUnloads, (Lines_t{"UnloadImg 1", "UnloadImg 4"}));
    // Every font entry is permanent or requested here; the sound is requested.
    EXPECT_EQ(akCalls.size(), 2u + 13u + 1u);
    EXPECT_EQ(akCalls.back(), "UnloadSnd 1");
    // Only non-permanent entries whose count is not 0 are reported, so the permanent image 1 is
    // not. The image without a path shows as 'NULL'.
    EXPECT_EQ(
        Messages(),
        (Lines_t{"DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID 4 (path = "
                 "'NULL') should be 0 but is 1. Forgot to free the resource?\n",
                 "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent font with ID 2 "
                 "('Sans.ttf') is not 0. Forgot to free the resource?\n",
                 "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent sound with ID 1 (path = "
                 "'s.wav') is not 0. Forgot to free the resource?\n"}));

    // Afterwards every table is empty; a second DeInit finds nothing to do.
    m_kCalls.Clear();
    m_kLog.Clear();
    // DeInit emptied the tables, so a second call makes no calls and logs nothing.
    Resources().DeInit();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Messages().empty());
    m_kLog.Clear();
    // ID 1 was valid before DeInit; now the empty table makes it out of range.
    EXPECT_EQ(Resources().GetImagePath(Image(1)), Qe_String(""));
    EXPECT_EQ(Messages(),
              (Lines_t{"ERROR: CGUIResourceManager::GetImagePath: image ID 1 is out of range.\n"}));
}

TEST_F(CGUIResourceManagerTest, WithoutWrappersRequestsAreOnlyCounted)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // With all three wrappers null, requests and frees only change counts and paths.
    rkRegistry.SetGfxWrap(nullptr);
    rkRegistry.SetFntWrap(nullptr);
    rkRegistry.SetSndWrap(nullptr);
    Resources().RegisterImageResource("a.png", Image(1), false);
    Resources().RegisterFontResource("a.ttf", Font(1), 9, CFntWrap::FNT_NORMAL, false);
    Resources().RequestImageResource(Image(1));
    Resources().RequestFontResource(Font(1));
    Resources().FreeFontResource(Font(1));
    // The image was not freed yet, so its count is 1. The font's path survives its own request and
    // free.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(1)), 1);
    EXPECT_EQ(Resources().GetFontPath(Font(1)), Qe_String("a.ttf"));
    Resources().FreeImageResource(Image(1));
    // Deleting the instance while no wrappers are set leaves the call record empty as well.
    CGUIResourceManager::DeleteInstance();
    EXPECT_TRUE(Calls().empty());
}
} // namespace

namespace
{
TEST_F(CGUIResourceManagerTest, GeneralResourcesLoadThroughTheGeneralResourceManager)
{
    // SKYLET_TEST_OUTPUT_DIR comes from the build. The file holds the 4 bytes "keys".
    const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/layout.bytes";
    {
        // The inner scope closes the stream, so the bytes are on disk before registration reads
        // the file.
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << "keys";
    }
    Resources().RegisterGeneralResource(kPath.c_str(), KBD_LAYOUT_ENGLISH, false);
    Resources().RequestGeneralResource(KBD_LAYOUT_ENGLISH);
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(KBD_LAYOUT_ENGLISH), 1);

    // The bytes are there for an interpreter while the resource is requested.
    class CSize : public CGUIGeneralResourceInterpreter
    {
    public:
        // Stores the size of the file it is given; the test expects 4, the length of "keys".
        void Interpret(Qe_File* pkFile) override { m_uiSize = pkFile->GetFilesize(); }
        Qe_UInt m_uiSize = 0;
    } kSize;
    CGUIGeneralResourceManager& rkGeneral = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    // Hands the loaded bytes of the requested resource to the interpreter.
    rkGeneral.ApplyInterpreter(KBD_LAYOUT_ENGLISH, kSize);
    EXPECT_EQ(kSize.m_uiSize, 4u);
    Resources().FreeGeneralResource(KBD_LAYOUT_ENGLISH);
    // The last free unloaded the resource, so applying an interpreter now throws.
    EXPECT_THROW(rkGeneral.ApplyInterpreter(KBD_LAYOUT_ENGLISH, kSize), CGUIException);

    // Without a path: the error, and the request is still counted.
    m_kLog.Clear();
    // KBD_LAYOUT_RUSSIAN has no registered path; the message shows its ID as -2.
    Resources().RequestGeneralResource(KBD_LAYOUT_RUSSIAN);
    EXPECT_EQ(ManagerMessages(),
              (Lines_t{"ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for "
                       "resource ID -2. Could not load resource.\n"}));
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(KBD_LAYOUT_RUSSIAN), 1);
    Resources().FreeGeneralResource(KBD_LAYOUT_RUSSIAN);

    // De-initialising deletes the general resource manager.
    Resources().DeInit();
    // DeInit deletes the general resource manager, so the component manager no longer has one.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGeneralResourceManager());
    // Deletes the temporary file written at the start of the test.
    std::remove(kPath.c_str());
}
} // namespace
