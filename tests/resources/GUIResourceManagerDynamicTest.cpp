// Dynamic registration: which slot a registration takes (same path, free slot or ten new ones), the
// keep, overwrite and must-exist options of every kind, memory images and dynamic colours.
#include "tests/resources/GUIResourceManagerFakes.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Matches the type Calls() and ManagerMessages() return, so a braced list of expected lines can be
// compared with them directly.
typedef std::vector<std::string> Lines_t;

// Casts a plain integer to the image ID type so EXPECT_EQ compares values of one type. The Kind_t
// lambdas use it to turn their Qe_Int back into the ID the manager takes. The three helpers below
// do the same for fonts, sounds and general resources.
ImageResource_t Image(Qe_Int iID)
{
    return static_cast<ImageResource_t>(iID);
}
FontResource_t Font(Qe_Int iID)
{
    return static_cast<FontResource_t>(iID);
}
SoundResource_t Sound(Qe_Int iID)
{
    return static_cast<SoundResource_t>(iID);
}
GeneralResource_t General(Qe_Int iID)
{
    return static_cast<GeneralResource_t>(iID);
}

// Adds real files on disk to the recording fixture, for tests where the manager opens the path:
// must-exist checks and requests of general resources.
class CGUIResourceManagerDynamicTest : public CResourceManagerFixture
{
protected:
    // Deletes every file MakeFile wrote. The return of std::remove is not checked, so a file that
    // is already gone does not fail the test.
    ~CGUIResourceManagerDynamicTest() override
    {
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // Writes the five bytes "bytes" to a file under the test output directory and returns its full
    // path. The temporary stream is closed at the end of the statement, so the file is complete
    // before the path is handed out. The path is recorded so the destructor can delete it.
    std::string MakeFile(const std::string& kName)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        std::ofstream(kPath, std::ios::binary) << "bytes";
        m_akFiles.push_back(kPath);
        return kPath;
    }

    // Reaches the general resource manager through the same component registry as Resources(), so
    // a test can check that its table grew along with the resource manager's.
    static CGUIGeneralResourceManager& GeneralResources()
    {
        return CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    }

    // Paths that MakeFile wrote, in the order they were made.
    std::vector<std::string> m_akFiles;
};

// What the tests of all four kinds need to know of one kind.
struct Kind_t
{
    // Streamed after each expectation inside the loops, so a failure names the kind it happened
    // in.
    const char* pcName;
    // Registers the path dynamically and gives the ID.
    std::function<Qe_Int(CGUIResourceManager&, const char*)> fnRegister;
    // Each function member wraps the call of one kind, so a single loop body can test images,
    // fonts, sounds and general resources alike.
    std::function<void(CGUIResourceManager&, Qe_Bool)> fnKeep;
    std::function<void(CGUIResourceManager&, Qe_Bool)> fnOverwrite;
    std::function<void(CGUIResourceManager&, Qe_Bool)> fnMustExist;
    std::function<void(CGUIResourceManager&, Qe_Int)> fnRequest;
    std::function<void(CGUIResourceManager&, Qe_Int)> fnFree;
    std::function<Qe_String(CGUIResourceManager&, Qe_Int)> fnPath;
    // The first ID a dynamic registration gets in this system, and the must-exist line.
    Qe_Int iFirstDynamicID;
    // The exact line ManagerMessages() must hold after a refused registration, trailing newline
    // included.
    const char* pcMustExistLine;
};

// Builds the four kinds with the settings the loops rely on. Images, sounds and general resources
// are registered as not permanent. Fonts are registered at size 12 with normal style, so two fonts
// match only when their paths match.
std::vector<Kind_t> Kinds()
{
    // Short alias that keeps each lambda on one line.
    typedef CGUIResourceManager RM;
    return {
        {"images",
         [](RM& rk, const char* pc) { return static_cast<Qe_Int>(rk.RegisterDynamicImage(pc, false)); },
         [](RM& rk, Qe_Bool b) { rk.KeepDynamicImages(b); },
         [](RM& rk, Qe_Bool b) { rk.OverwriteDynamicImages(b); },
         [](RM& rk, Qe_Bool b) { rk.DynamicImagesMustExist(b); },
         [](RM& rk, Qe_Int i) { rk.RequestImageResource(Image(i)); },
         [](RM& rk, Qe_Int i) { rk.FreeImageResource(Image(i)); },
         [](RM& rk, Qe_Int i) { return rk.GetImagePath(Image(i)); }, 82,
         "ERROR: CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but file must "
         "exist.\n"},
        {"fonts",
         [](RM& rk, const char* pc)
         { return static_cast<Qe_Int>(rk.RegisterDynamicFont(pc, 12, CFntWrap::FNT_NORMAL, false)); },
         [](RM& rk, Qe_Bool b) { rk.KeepDynamicFonts(b); },
         [](RM& rk, Qe_Bool b) { rk.OverwriteDynamicFonts(b); },
         [](RM& rk, Qe_Bool b) { rk.DynamicFontsMustExist(b); },
         [](RM& rk, Qe_Int i) { rk.RequestFontResource(Font(i)); },
         [](RM& rk, Qe_Int i) { rk.FreeFontResource(Font(i)); },
         [](RM& rk, Qe_Int i) { return rk.GetFontPath(Font(i)); }, 11,
         "ERROR: CGUIResourceManager::RegisterDynamicFont: file for dynamic font not found, but file must "
         "exist.\n"},
        {"sounds",
         [](RM& rk, const char* pc) { return static_cast<Qe_Int>(rk.RegisterDynamicSound(pc, false)); },
         [](RM& rk, Qe_Bool b) { rk.KeepDynamicSounds(b); },
         [](RM& rk, Qe_Bool b) { rk.OverwriteDynamicSounds(b); },
         [](RM& rk, Qe_Bool b) { rk.DynamicSoundsMustExist(b); },
         [](RM& rk, Qe_Int i) { rk.RequestSoundResource(Sound(i)); },
         [](RM& rk, Qe_Int i) { rk.FreeSoundResource(Sound(i)); },
         [](RM& rk, Qe_Int i) { return rk.GetSoundPath(Sound(i)); }, 2,
         "ERROR: CGUIResourceManager::RegisterDynamicSound: file for dynamic sound not found, but file must "
         "exist.\n"},
        {"general resources",
         [](RM& rk, const char* pc)
         { return static_cast<Qe_Int>(rk.RegisterDynamicGeneralResource(pc, false)); },
         [](RM& rk, Qe_Bool b) { rk.KeepDynamicGeneralResources(b); },
         [](RM& rk, Qe_Bool b) { rk.OverwriteDynamicGeneralResources(b); },
         [](RM& rk, Qe_Bool b) { rk.DynamicGeneralResourcesMustExist(b); },
         [](RM& rk, Qe_Int i) { rk.RequestGeneralResource(General(i)); },
         [](RM& rk, Qe_Int i) { rk.FreeGeneralResource(General(i)); },
         [](RM& rk, Qe_Int i) { return rk.GetGeneralResourcePath(General(i)); }, 2,
         "ERROR: CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general resource not "
         "found, but file must exist.\n"},
    };
}

// A trace of the steps: the first image takes ID 82 and grows the table to 169. Then d1 to d9 take
// 83 to 91 without growing it, and d10 needs the next growth and lands at 92 with 179 slots. Only
// even i asks for permanence, so 84, 86, 88 and 90 are permanent. Image 90 is d8.
TEST_F(CGUIResourceManagerDynamicTest, TheFirstDynamicImageGrowsByTenAndTheNextNineFillTheNewSlots)
{
    EXPECT_EQ(Resources().RegisterDynamicImage("d0.png", false), Image(82));
    EXPECT_EQ(m_kGfx.GetNOFImages(), 169u);
    // Growth comes first. The manager then unloads the slot it has just taken, before any load.
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFImages 169", "UnloadImg 82"}));
    for (Qe_Int i = 1; i < 10; ++i)
    {
        EXPECT_EQ(Resources().RegisterDynamicImage(("d" + std::to_string(i) + ".png").c_str(), i % 2 == 0),
                  Image(82 + i));
    }
    EXPECT_EQ(m_kGfx.GetNOFImages(), 169u);
    EXPECT_EQ(Resources().RegisterDynamicImage("d10.png", false), Image(92));
    EXPECT_EQ(m_kGfx.GetNOFImages(), 179u);
    EXPECT_EQ(Resources().GetImagePath(Image(91)), Qe_String("d9.png"));
    EXPECT_TRUE(Resources().IsImagePermanent(Image(90)));
    EXPECT_TRUE(Resources().IsDynamicImage(Image(92)));
    // Registering requests nothing: the first request loads.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(82)), 0);
    // Clears the calls so the request's load is the only line left to compare.
    m_kCalls.Clear();
    Resources().RequestImageResource(Image(82));
    EXPECT_EQ(Calls(), (Lines_t{"LoadImg 82 d0.png"}));
    Resources().FreeImageResource(Image(82));
    EXPECT_TRUE(Messages().empty());
}

// Each kind has its own first dynamic ID and grows only its own count: fonts from 11 to 23 slots,
// sounds from 2 to 12 and general resources from 2 to 16.
TEST_F(CGUIResourceManagerDynamicTest, EveryKindGrowsItsTableAndComponentByTen)
{
    EXPECT_EQ(Resources().RegisterDynamicFont("a.ttf", 14, CFntWrap::FNT_BOLD, true), Font(11));
    EXPECT_EQ(m_kFonts.GetNOFFonts(), 23u);
    EXPECT_EQ(Resources().GetFontSize(Font(11)), 14u);
    EXPECT_EQ(Resources().GetFontStyle(Font(11)), CFntWrap::FNT_BOLD);
    // New font slots start permanent, as all font entries do.
    EXPECT_TRUE(Resources().IsFontPermanent(Font(20)));
    EXPECT_EQ(Resources().GetFontPath(Font(20)), Qe_String(""));

    EXPECT_EQ(Resources().RegisterDynamicSound("a.wav", false), Sound(2));
    EXPECT_EQ(m_kSounds.GetNOFSounds(), 12u);
    EXPECT_EQ(Resources().RegisterDynamicGeneralResource("a.kbd", false), General(2));
    EXPECT_EQ(GeneralResources().GetNOFResources(), 16u);
    // There is no font unload and no line for the general resource, since the recording wrappers
    // cover only graphics, fonts and sounds.
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFFonts 23", "SetNOFSounds 12", "UnloadSnd 2"}));
    EXPECT_EQ(Resources().GetGeneralResourcePath(General(2)), Qe_String("a.kbd"));
    // Requests of the new slots are within range.
    Resources().RequestSoundResource(Sound(11));
    Resources().FreeSoundResource(Sound(11));
    Resources().RequestGeneralResource(General(11));
    Resources().FreeGeneralResource(General(11));
    EXPECT_TRUE(Messages().empty());
}

// For each kind, the steps run as follows. With overwriting on, "same" twice gives one ID and
// "other" takes the next slot. With overwriting off, "same" takes a third slot. Turned on again,
// the search finds iFirst before iFirst + 2.
TEST_F(CGUIResourceManagerDynamicTest, OverwriteFindsTheSamePathAndWithoutItEveryRegistrationTakesANewSlot)
{
    for (const Kind_t& rkKind : Kinds())
    {
        // Each kind starts from a new manager, so its first registration must land on
        // iFirstDynamicID.
        CGUIResourceManager::DeleteInstance();
        CGUIResourceManager& rkResources = Resources();
        rkKind.fnOverwrite(rkResources, true);
        const Qe_Int iFirst = rkKind.fnRegister(rkResources, "same");
        EXPECT_EQ(iFirst, rkKind.iFirstDynamicID) << rkKind.pcName;
        EXPECT_EQ(rkKind.fnRegister(rkResources, "same"), iFirst) << rkKind.pcName;
        EXPECT_EQ(rkKind.fnRegister(rkResources, "other"), iFirst + 1) << rkKind.pcName;
        rkKind.fnOverwrite(rkResources, false);
        EXPECT_EQ(rkKind.fnRegister(rkResources, "same"), iFirst + 2) << rkKind.pcName;
        // With overwriting on again, the lowest slot with the path wins.
        rkKind.fnOverwrite(rkResources, true);
        EXPECT_EQ(rkKind.fnRegister(rkResources, "same"), iFirst) << rkKind.pcName;
    }
    // None of the twenty registrations across the four kinds logs an error.
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
}

// Permanence plays no part in the match. Changing either the size or the style takes a new slot:
// +1 for size 14 and +2 for italic.
TEST_F(CGUIResourceManagerDynamicTest, AFontIsMatchedByPathSizeAndStyle)
{
    Resources().OverwriteDynamicFonts(true);
    const FontResource_t eFirst = Resources().RegisterDynamicFont("a.ttf", 12, CFntWrap::FNT_NORMAL, false);
    EXPECT_EQ(Resources().RegisterDynamicFont("a.ttf", 12, CFntWrap::FNT_NORMAL, true), eFirst);
    EXPECT_EQ(Resources().RegisterDynamicFont("a.ttf", 14, CFntWrap::FNT_NORMAL, false), Font(eFirst + 1));
    EXPECT_EQ(Resources().RegisterDynamicFont("a.ttf", 12, CFntWrap::FNT_ITALIC, false), Font(eFirst + 2));
    EXPECT_EQ(Resources().GetFontSize(Font(eFirst + 1)), 14u);
}

// Four distinct paths, so each registration below can only match by path where the test means it
// to.
TEST_F(CGUIResourceManagerDynamicTest, KeepingDecidesWhetherAFreedSlotBecomesFree)
{
    // Real files, since requesting a general resource reads it.
    const std::string kA = MakeFile("keep-a"), kB = MakeFile("keep-b"), kC = MakeFile("keep-c"),
                      kD = MakeFile("keep-d");
    for (const Kind_t& rkKind : Kinds())
    {
        CGUIResourceManager::DeleteInstance();
        CGUIResourceManager& rkResources = Resources();
        const Qe_Int iFirst = rkKind.fnRegister(rkResources, kA.c_str());
        // Registered but never requested: the slot is taken.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kB.c_str()), iFirst + 1) << rkKind.pcName;

        // Keeping off: the last free deletes the path, and the next registration takes the slot.
        rkKind.fnRequest(rkResources, iFirst);
        // With keeping off, the request count going back to 0 clears the path at once.
        rkKind.fnFree(rkResources, iFirst);
        EXPECT_EQ(rkKind.fnPath(rkResources, iFirst), Qe_String("")) << rkKind.pcName;
        // The kC registration takes iFirst, the lowest empty slot, rather than growing the table
        // or taking iFirst + 2.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kC.c_str()), iFirst) << rkKind.pcName;

        // Keeping on: the path stays after the last free, so a new path takes another slot, and with
        // overwriting on the same path finds its old slot again.
        rkKind.fnKeep(rkResources, true);
        rkKind.fnRequest(rkResources, iFirst);
        rkKind.fnFree(rkResources, iFirst);
        EXPECT_EQ(rkKind.fnPath(rkResources, iFirst), Qe_String(kC.c_str())) << rkKind.pcName;
        // iFirst still holds kC and iFirst + 1 holds kB, so kD takes the next slot.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kD.c_str()), iFirst + 2) << rkKind.pcName;
        rkKind.fnOverwrite(rkResources, true);
        EXPECT_EQ(rkKind.fnRegister(rkResources, kC.c_str()), iFirst) << rkKind.pcName;

        // Switching keeping off deletes the paths of the slots nobody requests, and only those.
        rkKind.fnRequest(rkResources, iFirst + 1);
        // The request just made keeps iFirst + 1 in use, so the switch spares kB.
        rkKind.fnKeep(rkResources, false);
        EXPECT_EQ(rkKind.fnPath(rkResources, iFirst), Qe_String("")) << rkKind.pcName;
        EXPECT_EQ(rkKind.fnPath(rkResources, iFirst + 1), Qe_String(kB.c_str())) << rkKind.pcName;
        EXPECT_EQ(rkKind.fnPath(rkResources, iFirst + 2), Qe_String("")) << rkKind.pcName;
        // Balances that request so the manager is left with no open requests.
        rkKind.fnFree(rkResources, iFirst + 1);
    }
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u);
}

// Images and sounds are registered as permanent and the font as not. This shows that clearing
// depends on the kind, not on the permanence flag.
TEST_F(CGUIResourceManagerDynamicTest, SwitchingKeepingOffClearsWhatEachKindClears)
{
    Resources().KeepDynamicImages(true);
    Resources().KeepDynamicFonts(true);
    Resources().KeepDynamicSounds(true);
    const ImageResource_t eImage = Resources().RegisterDynamicImage("a.png", true);
    const FontResource_t eFont = Resources().RegisterDynamicFont("a.ttf", 16, CFntWrap::FNT_BOLD, false);
    const SoundResource_t eSound = Resources().RegisterDynamicSound("a.wav", true);
    // Requesting and freeing with keeping on leaves the path in place. This shows the switch-off
    // below is what clears it.
    Resources().RequestImageResource(eImage);
    Resources().FreeImageResource(eImage);
    EXPECT_EQ(Resources().GetImagePath(eImage), Qe_String("a.png"));

    // Switching it on again changes nothing.
    Resources().KeepDynamicImages(true);
    EXPECT_EQ(Resources().GetImagePath(eImage), Qe_String("a.png"));

    m_kCalls.Clear();
    // Clears the calls so any unload the switch-off caused would show up.
    Resources().KeepDynamicImages(false);
    Resources().KeepDynamicFonts(false);
    Resources().KeepDynamicSounds(false);
    // Nothing is unloaded: a permanent image stays loaded without its path.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Resources().GetImagePath(eImage), Qe_String(""));
    // The image's permanence is cleared together with its path. The font goes back to size 0 and
    // normal style, while the sound keeps its permanence.
    EXPECT_FALSE(Resources().IsImagePermanent(eImage));
    EXPECT_EQ(Resources().GetFontPath(eFont), Qe_String(""));
    EXPECT_EQ(Resources().GetFontSize(eFont), 0u);
    EXPECT_EQ(Resources().GetFontStyle(eFont), CFntWrap::FNT_NORMAL);
    EXPECT_EQ(Resources().GetSoundPath(eSound), Qe_String(""));
    EXPECT_TRUE(Resources().IsSoundPermanent(eSound));
}

TEST_F(CGUIResourceManagerDynamicTest, MustExistRefusesAPathTheFileHandlerCannotOpen)
{
    const std::string kThere = MakeFile("dynamic.bytes");
    // The missing path lies in a directory that is never created, so the file handler cannot open
    // it.
    const std::string kMissing = std::string(SKYLET_TEST_OUTPUT_DIR) + "/no/such/file";
    for (const Kind_t& rkKind : Kinds())
    {
        CGUIResourceManager::DeleteInstance();
        CGUIResourceManager& rkResources = Resources();
        rkKind.fnMustExist(rkResources, true);
        // Clears the log and the calls after the new manager is set up, so only what the refused
        // registration causes is counted.
        m_kLog.Clear();
        m_kCalls.Clear();
        // A refused registration returns ID 0 rather than a slot.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kMissing.c_str()), 0) << rkKind.pcName;
        EXPECT_EQ(ManagerMessages(), Lines_t{rkKind.pcMustExistLine}) << rkKind.pcName;
        // No slot was taken and nothing grew.
        EXPECT_TRUE(Calls().empty()) << rkKind.pcName;
        // An existing file gets the first dynamic ID, which shows the refusal took no slot.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kThere.c_str()), rkKind.iFirstDynamicID) << rkKind.pcName;
        rkKind.fnMustExist(rkResources, false);
        // With the check off, the missing path is accepted into the next slot.
        EXPECT_EQ(rkKind.fnRegister(rkResources, kMissing.c_str()), rkKind.iFirstDynamicID + 1)
            << rkKind.pcName;
        // The error line names the manager's source file and line.
        EXPECT_EQ(m_kLog.Count("GUIResourceManager("), 1u) << rkKind.pcName;
    }
}

TEST_F(CGUIResourceManagerDynamicTest, MemoryImagesReuseSlotsOfMemoryImagesNobodyRequests)
{
    unsigned char aubPixels[16] = {};
    // Keeping is on so a freed memory image keeps its path, which lets the test check which slots
    // a later memory image reuses.
    Resources().KeepDynamicImages(true);
    const ImageResource_t eFile = Resources().RegisterDynamicImage("file.png", false);
    EXPECT_EQ(eFile, Image(82));
    m_kCalls.Clear();

    const ImageResource_t eFrame = Resources().RegisterDynamicImage(aubPixels, 2, 2, 0, false);
    EXPECT_EQ(eFrame, Image(83));
    // A memory image loads when it is registered, unlike a path image, which waits for its first
    // request. No growth is logged, since slot 83 lies in the slots already added.
    EXPECT_EQ(Calls(), (Lines_t{"UnloadImg 83", "LoadImgMemory 83 2x2"}));
    EXPECT_EQ(Resources().GetImagePath(eFrame), Qe_String("MEMORY"));

    // In use: the next memory image takes another slot.
    Resources().RequestImageResource(eFrame);
    // ID 83 is in use, so the new image goes to 84.
    EXPECT_EQ(Resources().RegisterDynamicImage(aubPixels, 4, 4, 0, false), Image(84));
    // Nobody requests the first any more: its slot is reused, while the unrequested file image's slot
    // (count 0 as well) is never taken.
    Resources().FreeImageResource(eFrame);
    Resources().RequestImageResource(Image(84));
    EXPECT_EQ(Resources().GetImagePath(eFrame), Qe_String("MEMORY"));
    // Slots 82 and 83 both have a request count of 0, but only the memory slot 83 is reused.
    EXPECT_EQ(Resources().RegisterDynamicImage(aubPixels, 8, 8, 0, false), eFrame);
    EXPECT_EQ(Resources().GetImagePath(eFile), Qe_String("file.png"));

    // Switching keeping off empties both unrequested slots: now either kind of registration takes them.
    Resources().KeepDynamicImages(false);
    // After the switch-off, the two empty slots are handed out lowest first: 82, then 83.
    EXPECT_EQ(Resources().RegisterDynamicImage("next.png", false), eFile);
    EXPECT_EQ(Resources().RegisterDynamicImage("after.png", false), eFrame);
    // Balances the request of image 84.
    Resources().FreeImageResource(Image(84));
}

// Both the path image and the memory image try the same growth to 169 slots. Each gets
// DUMMY_IMAGE, the count stays at cuiNOFImageResources and slot 82 is not marked dynamic.
TEST_F(CGUIResourceManagerDynamicTest, ARefusedGrowthRegistersNothing)
{
    m_kGfx.m_bRefuseGrowth = true;
    unsigned char aubPixels[4] = {};
    EXPECT_EQ(Resources().RegisterDynamicImage("a.png", false), DUMMY_IMAGE);
    EXPECT_EQ(Resources().RegisterDynamicImage(aubPixels, 1, 1, 0, false), DUMMY_IMAGE);
    EXPECT_EQ(Calls(), (Lines_t{"SetNOFImages 169", "SetNOFImages 169"}));
    EXPECT_EQ(m_kGfx.GetNOFImages(), cuiNOFImageResources);
    EXPECT_FALSE(Resources().IsDynamicImage(Image(82)));
    // The manager itself adds no line to the refusal.
    EXPECT_EQ(ManagerMessages(), Lines_t{});

    // Once growth is allowed, the same registration lands on 82. The refused attempts left no
    // trace behind.
    m_kGfx.m_bRefuseGrowth = false;
    EXPECT_EQ(Resources().RegisterDynamicImage("a.png", false), Image(82));
}

TEST_F(CGUIResourceManagerDynamicTest, DynamicColoursTakeTheFirstSlotHoldingZero)
{
    // The first dynamic colour takes ID 1. Slot 10 exists and reads 0 before any growth.
    EXPECT_EQ(Resources().RegisterDynamicColor(0xFF112233u), static_cast<ColorResource_t>(1));
    EXPECT_EQ(Resources().GetColorValue(static_cast<ColorResource_t>(1)), 0xFF112233u);
    EXPECT_EQ(Resources().GetColorValue(static_cast<ColorResource_t>(10)), 0u);
    // A value of 0 leaves its slot looking free: the next colour gets the same ID.
    EXPECT_EQ(Resources().RegisterDynamicColor(0), static_cast<ColorResource_t>(2));
    EXPECT_EQ(Resources().RegisterDynamicColor(0xFF000001u), static_cast<ColorResource_t>(2));
    for (Qe_Int i = 3; i <= 10; ++i)
    {
        // The values 0xFF000003 to 0xFF00000A are nonzero, so each fills its slot and the next
        // colour moves on.
        EXPECT_EQ(Resources().RegisterDynamicColor(0xFF000000u + static_cast<Qe_UInt>(i)),
                  static_cast<ColorResource_t>(i));
    }
    // The table alone grows, again by ten.
    EXPECT_EQ(Resources().RegisterDynamicColor(0xFF00000Bu), static_cast<ColorResource_t>(11));
    // Slot 20 reads 0 after the growth rather than being out of range. The empty Messages() below
    // shows that reading it logs nothing.
    EXPECT_EQ(Resources().GetColorValue(static_cast<ColorResource_t>(20)), 0u);
    EXPECT_TRUE(Messages().empty());
}
} // namespace
