/*
 * Tests the CGfxEnv base class through a subclass that overrides its platform hooks and records
 * what they receive, so each test can check which layer changes the base reports and in what
 * order. Each test builds an 800x480 framebuffer environment and adds layers made by the Layer
 * helper. It then drives setters, queries, active-layer switching, invalidation and main-layer
 * updates. Results are checked through the returned flags, the warning and error lines captured by
 * CTraceRecorder, and the recorded hook calls. Tests that need a graphics wrapper attach a
 * CRecordingGfxWrap with SetGfxWrap; without one, switching the active layer fails and
 * invalidating a layer marks nothing.
 */
#include "core/platform/GfxEnv.h"
#include "core/GUIObject.h"
#include "core/GUIRect.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Records the platform hooks the base calls.
class CRecordingGfxEnv : public CGfxEnv
{
public:
    // Fixes the mode, the 800x480 screen and the final flag, so tests vary only the pixel format
    // and the main layer's buffer count and array; the defaults give one RGB_565 buffer slot and
    // no buffer array.
    CRecordingGfxEnv(CGUICommonEnums::ImageType_t eFormat = CGUICommonEnums::RGB_565,
                     Qe_UInt uiBufferCount = 1, void** ppkBuffers = nullptr)
        : CGfxEnv(SM_FRAMEBUFFER, eFormat, 800, 480, uiBufferCount, ppkBuffers, false)
    {
    }

    // Appends the layer ID and update kind for each change the base reports, in call order, so a
    // test can compare the whole sequence at once.
    void UpdateLayer(const LayerConfiguration_t& kLayer, LayerUpdate_t eUpdate) override
    {
        m_akUpdates.push_back(std::make_pair(kLayer.m_uiLayerID, eUpdate));
    }
    // Receives one call per stored layer from InitLayers; the IDs show the storage order.
    void InitLayer(const LayerConfiguration_t& kLayer) override
    {
        m_auiInitialised.push_back(kLayer.m_uiLayerID);
    }
    // Keeps only the left edge of each refreshed rectangle, which is enough to tell the rectangles
    // apart and check their order. Overriding this overload hides the base's other RefreshScreen
    // overloads, so the using declaration below brings the list overload back into scope.
    Qe_Bool RefreshScreen(const CGUIRect& kRect) override
    {
        m_avRefreshedX.push_back(kRect.GetX1());
        return false;
    }
    using CGfxEnv::RefreshScreen;

    // Filled only by the base's calls to UpdateLayer; stays empty when a setter refuses or changes
    // nothing.
    std::vector<std::pair<Qe_UInt, LayerUpdate_t>> m_akUpdates;
    std::vector<Qe_UInt> m_auiInitialised;
    std::vector<Qe_Value> m_avRefreshedX;
};

// Builds a visible, opaque, non-main ARGB_8888 layer whose padded and visible sizes equal its
// size.
LayerConfiguration_t Layer(Qe_UInt uiID, Qe_UInt uiWidth = 100, Qe_UInt uiHeight = 50, bool bMain = false)
{
    // Value-initialised so every field not set below (position, visible position, chroma key,
    // buffers, connected object) starts at zero or null.
    LayerConfiguration_t kLayer = {};
    kLayer.m_uiLayerID = uiID;
    kLayer.m_bMainLayer = bMain;
    kLayer.m_ePixFormat = CGUICommonEnums::ARGB_8888;
    kLayer.m_uiWidth = uiWidth;
    kLayer.m_uiPaddedWidth = uiWidth;
    kLayer.m_uiHeight = uiHeight;
    kLayer.m_uiVisibleWidth = uiWidth;
    kLayer.m_uiVisibleHeight = uiHeight;
    kLayer.m_ubAlpha = 255;
    kLayer.m_bVisible = true;
    return kLayer;
}

// A fresh environment holds just the main layer, with ID 0, covering the whole screen in the
// constructor's format. The bit depth follows that format: RGB_565 gives 16 bits and ARGB_8888
// gives 32.
TEST(CGfxEnvTest, NewEnvironmentHasOneMainLayerOfTheScreen)
{
    CRecordingGfxEnv kEnv;
    EXPECT_EQ(kEnv.GetNumberOfLayers(), 1u);
    EXPECT_EQ(kEnv.GetMainLayerID(), 0);
    EXPECT_TRUE(kEnv.IsMainLayer(0));
    EXPECT_EQ(kEnv.GetBPP(), 16u);
    EXPECT_TRUE(kEnv.NeedsManualMerge());
    EXPECT_FALSE(kEnv.SupportsCopy());
    EXPECT_TRUE(kEnv.IsVSyncEnabled());
    EXPECT_FALSE(kEnv.IsNull());
    EXPECT_TRUE(kEnv.IsCreated());
    EXPECT_EQ(kEnv.GetGlobalAlpha(), 255u);
    EXPECT_EQ(kEnv.GetActiveLayerID(), 0u);

    // The main layer's configuration is written into kMain, and every field the constructor sets
    // is checked.
    LayerConfiguration_t kMain;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_uiLayerID, 0u);
    EXPECT_TRUE(kMain.m_bMainLayer);
    EXPECT_FALSE(kMain.m_bCached);
    EXPECT_TRUE(kMain.m_bVisible);
    EXPECT_EQ(kMain.m_ubAlpha, 255u);
    EXPECT_EQ(kMain.m_ePixFormat, CGUICommonEnums::RGB_565);
    EXPECT_EQ(kMain.m_uiNumBuffers, 1u);
    EXPECT_EQ(kMain.m_uiWidth, 800u);
    EXPECT_EQ(kMain.m_uiPaddedWidth, 800u);
    EXPECT_EQ(kMain.m_uiVisibleWidth, 800u);
    EXPECT_EQ(kMain.m_uiHeight, 480u);
    EXPECT_EQ(kMain.m_uiVisibleHeight, 480u);
    EXPECT_EQ(kMain.m_iXPos, 0);
    EXPECT_EQ(kMain.m_iVisibleYPos, 0);
    EXPECT_FALSE(kMain.m_bChromaKeyActive);
    EXPECT_EQ(kMain.m_pkConnectedObject, nullptr);
    EXPECT_FALSE(kMain.m_bModified);

    CRecordingGfxEnv kWide(CGUICommonEnums::ARGB_8888);
    EXPECT_EQ(kWide.GetBPP(), 32u);
}

// AddLayer refuses an ID that is already in use and logs a warning. A second layer flagged as main
// is still added, but the main ID keeps its first value and a different warning is logged.
TEST(CGfxEnvTest, LayerIDsAreUniqueAndTheMainLayerIsSetOnce)
{
    CTraceRecorder kLog;
    CRecordingGfxEnv kEnv;
    // ID 0 is already taken by the main layer the constructor made.
    EXPECT_FALSE(kEnv.AddLayer(Layer(0)));
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{
                  "WARNING: CGfxEnv::AddLayer: Another Layer with ID (0) is already configured! "
                  "Layer will not be added.\n"});
    EXPECT_TRUE(kEnv.AddLayer(Layer(5)));
    EXPECT_EQ(kEnv.GetNumberOfLayers(), 2u);

    kLog.Clear();
    // Layer 7 carries the main flag: it is stored, so the count becomes 3, but SetMainLayer keeps
    // ID 0 as main.
    EXPECT_TRUE(kEnv.AddLayer(Layer(7, 10, 10, true)));
    EXPECT_EQ(kEnv.GetNumberOfLayers(), 3u);
    EXPECT_EQ(kEnv.GetMainLayerID(), 0);
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{"WARNING: CGfxEnv::SetMainLayer: Another Layer with ID (0) has "
                                       "been defined as main-layer. ignoring change\n"});

    // 99 is a sentinel, so reading 1 proves the lookup wrote the index; layer 5 sits after the
    // main layer at index 0.
    Qe_UInt uiIndex = 99;
    EXPECT_TRUE(kEnv.GetLayerIndexForID(5, uiIndex));
    EXPECT_EQ(uiIndex, 1u);
    EXPECT_FALSE(kEnv.GetLayerIndexForID(6, uiIndex));
    LayerConfiguration_t kLayer;
    // GetLayerConfig takes a storage index, not an ID: with three layers, index 3 is out of range
    // and index 2 holds layer 7.
    EXPECT_FALSE(kEnv.GetLayerConfig(3, kLayer));
    EXPECT_TRUE(kEnv.GetLayerConfig(2, kLayer));
    EXPECT_EQ(kLayer.m_uiLayerID, 7u);
    EXPECT_FALSE(kEnv.GetLayerConfigForID(6, kLayer));

    // InitLayer is called once per layer, in storage order.
    kEnv.InitLayers();
    EXPECT_EQ(kEnv.m_auiInitialised, (std::vector<Qe_UInt>{0, 5, 7}));

    // Changing the main ID to 3 also sets the cached flag on the layer now found under ID 3.
    kEnv.SetMainLayerProperties(3, true);
    EXPECT_EQ(kEnv.GetMainLayerID(), 3);
    ASSERT_TRUE(kEnv.GetLayerConfigForID(3, kLayer));
    EXPECT_TRUE(kLayer.m_bCached);
    ASSERT_TRUE(kEnv.GetLayerConfig(2, kLayer));
    // Layer 7 was added with the main flag, so after the change the layer at index 2 reports ID 3
    // as well.
    EXPECT_EQ(kLayer.m_uiLayerID, 3u) << "every main-flagged layer takes the ID";
}

// On a non-main layer, each setter returns true when it changes something and reports one
// UpdateLayer call of the matching kind. Repeating the current value returns false and reports
// nothing, except for position.
TEST(CGfxEnvTest, SettersActOnNonMainLayersAndReportChanges)
{
    CRecordingGfxEnv kEnv;
    ASSERT_TRUE(kEnv.AddLayer(Layer(5, 100, 50)));

    // Layer() makes layers visible, so asking for visible again changes nothing.
    EXPECT_FALSE(kEnv.SetLayerVisible(5, true)) << "already visible";
    EXPECT_TRUE(kEnv.m_akUpdates.empty());
    EXPECT_TRUE(kEnv.SetLayerVisible(5, false));
    EXPECT_FALSE(kEnv.IsLayerVisible(5));

    EXPECT_TRUE(kEnv.SetLayerPosition(5, 10, 20));
    // Position returns true even when unchanged, yet no second LU_POSITION appears in the expected
    // list.
    EXPECT_TRUE(kEnv.SetLayerPosition(5, 10, 20)) << "unchanged: true, no update";
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    EXPECT_TRUE(kEnv.GetLayerPosition(5, iX, iY));
    EXPECT_EQ(std::make_pair(iX, iY), std::make_pair(10, 20));

    // The requested width of 101 exceeds the layer width of 100, so the width stays 100 while the
    // height of 40 is applied; the call still counts as a change and reports LU_CLIPRECT.
    EXPECT_TRUE(kEnv.SetLayerVisibleSize(5, 101, 40)); // width above the layer's: kept
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    EXPECT_TRUE(kEnv.GetLayerVisibleSize(5, uiWidth, uiHeight));
    EXPECT_EQ(std::make_pair(uiWidth, uiHeight), std::make_pair(100u, 40u));

    // The visible x stays at its old value of 0 while y becomes 10, which gives the second
    // LU_CLIPRECT.
    EXPECT_TRUE(kEnv.SetLayerVisiblePos(5, -1, 10)); // negative x: kept
    LayerConfiguration_t kLayer;
    ASSERT_TRUE(kEnv.GetLayerConfigForID(5, kLayer));
    EXPECT_EQ(kLayer.m_iVisibleXPos, 0);
    EXPECT_EQ(kLayer.m_iVisibleYPos, 10);

    // Layer() already set the alpha to 255, so this is no change.
    EXPECT_FALSE(kEnv.SetLayerAlpha(5, 255));
    EXPECT_TRUE(kEnv.SetLayerAlpha(5, 128));
    EXPECT_EQ(kEnv.GetLayerAlpha(5), 128u);

    // The chroma key starts off and zeroed from Layer(), so disabling it again is no change.
    EXPECT_FALSE(kEnv.SetLayerChromaKey(5, false, 0, 0));
    EXPECT_TRUE(kEnv.SetLayerChromaKey(5, true, 0xFF00FF, 0));
    EXPECT_TRUE(kEnv.SetLayerChromaKey(5, true, 0xFF00FF, 7)) << "the key alpha alone is a change";
    Qe_Bool bActive = false;
    Qe_UInt uiKey = 0;
    Qe_UByte ubKeyAlpha = 0;
    EXPECT_TRUE(kEnv.GetLayerChromaKey(5, bActive, uiKey, ubKeyAlpha));
    EXPECT_TRUE(bActive);
    EXPECT_EQ(uiKey, 0xFF00FFu);
    EXPECT_EQ(ubKeyAlpha, 7u);

    // One entry for each setter call that returned true, minus the repeated position: seven
    // entries in call order.
    const std::vector<std::pair<Qe_UInt, LayerUpdate_t>> akExpected = {
        {5, LU_VISIBILITY}, {5, LU_POSITION},  {5, LU_CLIPRECT}, {5, LU_CLIPRECT},
        {5, LU_ALPHA},      {5, LU_CHROMAKEY}, {5, LU_CHROMAKEY}};
    EXPECT_EQ(kEnv.m_akUpdates, akExpected);
}

// Every setter refuses the main layer (ID 0) and an unknown ID (9), returning false and reporting
// nothing. Queries for the unknown ID give false, 0 or null.
TEST(CGfxEnvTest, SettersRefuseTheMainLayerAndUnknownLayers)
{
    CRecordingGfxEnv kEnv;
    for (Qe_UInt uiID : {0u, 9u})
    {
        EXPECT_FALSE(kEnv.SetLayerVisible(uiID, false)) << uiID;
        EXPECT_FALSE(kEnv.SetLayerPosition(uiID, 1, 1)) << uiID;
        EXPECT_FALSE(kEnv.SetLayerVisibleSize(uiID, 1, 1)) << uiID;
        EXPECT_FALSE(kEnv.SetLayerVisiblePos(uiID, 1, 1)) << uiID;
        EXPECT_FALSE(kEnv.SetLayerAlpha(uiID, 1)) << uiID;
        EXPECT_FALSE(kEnv.SetLayerChromaKey(uiID, true, 1, 1)) << uiID;
    }
    EXPECT_TRUE(kEnv.m_akUpdates.empty());
    // The refused SetLayerVisible(0, false) left the main layer visible.
    EXPECT_TRUE(kEnv.IsLayerVisible(0));

    // Queries for an ID that no layer has.
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    Qe_UInt uiW = 0;
    Qe_UInt uiH = 0;
    Qe_UByte ubBpp = 0;
    EXPECT_FALSE(kEnv.IsLayerVisible(9));
    EXPECT_FALSE(kEnv.GetLayerPosition(9, iX, iY));
    EXPECT_EQ(kEnv.GetLayerAlpha(9), 0u);
    EXPECT_FALSE(kEnv.GetLayerBufferSize(9, uiW, uiH, ubBpp));
    EXPECT_EQ(kEnv.GetRenderBuffer(9), nullptr);
    EXPECT_EQ(kEnv.GetDisplayBuffer(9), nullptr);
    EXPECT_FALSE(kEnv.IsLayerModified(9));
    EXPECT_FALSE(kEnv.UpdateLayerBuffers(9, nullptr, nullptr, 0, 0));
}

// Without a wrapper, the switch returns false and the active layer stays 0, and InvalidateLayer
// does not mark layer 5.
TEST(CGfxEnvTest, WithoutAWrapperTheActiveLayerStaysAndNothingIsInvalidated)
{
    CRecordingGfxEnv kEnv;
    ASSERT_TRUE(kEnv.AddLayer(Layer(5)));
    EXPECT_FALSE(kEnv.SetActiveLayerID(5, true));
    EXPECT_EQ(kEnv.GetActiveLayerID(), 0u);
    kEnv.InvalidateLayer(5);
    EXPECT_FALSE(kEnv.IsLayerModified(5));
}

// Once a wrapper is set, each switch that changes the active layer calls SetTargetLayer once. A
// true second argument marks the new target as modified; false leaves it unmarked.
TEST(CGfxEnvTest, ActiveLayerSwitchesTheWrappersTarget)
{
    CRecordingGfxWrap kGfx;
    CRecordingGfxEnv kEnv;
    kEnv.SetGfxWrap(&kGfx);
    ASSERT_TRUE(kEnv.AddLayer(Layer(5)));

    EXPECT_TRUE(kEnv.SetActiveLayerID(5, false));
    EXPECT_EQ(kEnv.GetActiveLayerID(), 5u);
    EXPECT_FALSE(kEnv.IsLayerModified(5));
    // The unknown ID returns false yet still switches to the main layer, tells the wrapper so and,
    // because of the true argument, marks layer 0 as modified.
    EXPECT_FALSE(kEnv.SetActiveLayerID(9, true)) << "unknown: falls back to the main layer";
    EXPECT_EQ(kEnv.GetActiveLayerID(), 0u);
    EXPECT_TRUE(kEnv.IsLayerModified(0));
    EXPECT_FALSE(kEnv.SetActiveLayerID(0, false)) << "already active: the wrapper is not told";
    EXPECT_TRUE(kEnv.SetActiveLayerID(5, true));
    EXPECT_TRUE(kEnv.IsLayerModified(5));

    // Exactly three targets: 5, then the fallback 0, then 5; the no-op switch to 0 adds no call.
    const std::vector<CRecordingGfxWrap::Call_t> akTargets = kGfx.CallsNamed("SetTargetLayer");
    ASSERT_EQ(akTargets.size(), 3u);
    EXPECT_EQ(akTargets[0].m_avArgs, std::vector<Qe_Value>{5});
    EXPECT_EQ(akTargets[1].m_avArgs, std::vector<Qe_Value>{0});
    EXPECT_EQ(akTargets[2].m_avArgs, std::vector<Qe_Value>{5});
}

// InvalidateLayer marks the layer and adds its screen area to the wrapper's damage. Position
// (10,20) plus size 100x50 gives (10,20)-(110,70); an unknown ID adds nothing.
TEST(CGfxEnvTest, InvalidatingALayerDamagesItsAreaAndMarksIt)
{
    CRecordingGfxWrap kGfx;
    CRecordingGfxEnv kEnv;
    kEnv.SetGfxWrap(&kGfx);
    ASSERT_TRUE(kEnv.AddLayer(Layer(5, 100, 50)));
    ASSERT_TRUE(kEnv.SetLayerPosition(5, 10, 20));
    kEnv.InvalidateLayer(9);
    EXPECT_EQ(kGfx.GetInvalidatedRectList().GetQuantity(), 0u);
    kEnv.InvalidateLayer(5);
    EXPECT_TRUE(kEnv.IsLayerModified(5));
    ASSERT_EQ(kGfx.GetInvalidatedRectList().GetQuantity(), 1u);
    const CGUIRect kDamage = *kGfx.GetInvalidatedRectList().GetBegin();
    EXPECT_EQ(kDamage.GetX1(), 10);
    EXPECT_EQ(kDamage.GetY1(), 20);
    EXPECT_EQ(kDamage.GetX2(), 110);
    EXPECT_EQ(kDamage.GetY2(), 70);
}

TEST(CGfxEnvTest, ConnectedLayerFollowsItsObject)
{
    CRecordingGfxWrap kGfx;
    CTraceRecorder kLog;
    CRecordingGfxEnv kEnv;
    ASSERT_TRUE(kEnv.AddLayer(Layer(5)));
    // The fractional position 10.7, 20.2 becomes 10, 20 once the layer takes the object's place.
    CGUIObject kObject(nullptr, 10.7f, 20.2f, 50, 50);
    CGUIObject kOther(nullptr, 0, 0, 5, 5);

    kEnv.SetObjectForLayerID(0, &kObject); // the main layer cannot be connected
    kEnv.SetObjectForLayerID(5, &kObject);
    // A second object for layer 5 is refused with the error checked below, and the first object
    // stays connected, as the positions after UpdateLayerPositions show.
    kEnv.SetObjectForLayerID(5, &kOther);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("): ERROR: CGfxEnv::SetObjectForLayerID: already registered object for "
                                   "layer-id: 5\n"),
              std::string::npos);

    // Copies each connected object's position into its layer; the unconnected main layer stays at
    // 0,0.
    kEnv.UpdateLayerPositions();
    Qe_Int iX = 0;
    Qe_Int iY = 0;
    ASSERT_TRUE(kEnv.GetLayerPosition(5, iX, iY));
    EXPECT_EQ(std::make_pair(iX, iY), std::make_pair(10, 20)) << "truncated toward zero";
    ASSERT_TRUE(kEnv.GetLayerPosition(0, iX, iY));
    EXPECT_EQ(std::make_pair(iX, iY), std::make_pair(0, 0));

    // The object moves; its drawn place is brought up to date before the next redraw.
    kObject.SetRelXPos(-3.5f);
    // The object's new place is brought up to date first; the layer then takes x -3.5 as -3, not
    // -4.
    kObject.UpdateInvalidation();
    kEnv.UpdateLayerPositions();
    ASSERT_TRUE(kEnv.GetLayerPosition(5, iX, iY));
    EXPECT_EQ(std::make_pair(iX, iY), std::make_pair(-3, 20));

    kLog.Clear();
    // While an object is connected, the position is owned by that object, so a direct set is
    // refused with a warning.
    EXPECT_FALSE(kEnv.SetLayerPosition(5, 1, 1));
    EXPECT_EQ(kLog.Lines(),
              std::vector<std::string>{"WARNING: CGfxEnv::SetLayerPosition: Layer ID: 5 is currently in "
                                       "use by a CGUIObject!\n"});

    kEnv.SetObjectForLayerID(5, nullptr); // disconnects
    EXPECT_TRUE(kEnv.SetLayerPosition(5, 1, 1));
}

// UpdateLayerBuffers stores the render and display pointers as given. GetLayerBufferSize reports
// the layer's width and height and the bytes per pixel of its format: 4 for the ARGB_8888 layer 5
// and 2 for the RGB_565 main layer.
TEST(CGfxEnvTest, LayerBuffersAndSizes)
{
    CRecordingGfxEnv kEnv;
    ASSERT_TRUE(kEnv.AddLayer(Layer(5, 64, 32)));
    // Used only as two distinct addresses; nothing reads or writes them.
    int iRender = 0;
    int iDisplay = 0;
    EXPECT_TRUE(kEnv.UpdateLayerBuffers(5, &iRender, &iDisplay, 1, 1));
    EXPECT_EQ(kEnv.GetRenderBuffer(5), &iRender);
    EXPECT_EQ(kEnv.GetDisplayBuffer(5), &iDisplay);

    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    Qe_UByte ubBytes = 0;
    EXPECT_TRUE(kEnv.GetLayerBufferSize(5, uiWidth, uiHeight, ubBytes));
    EXPECT_EQ(uiWidth, 64u);
    EXPECT_EQ(uiHeight, 32u);
    EXPECT_EQ(ubBytes, 4u);
    EXPECT_TRUE(kEnv.GetLayerBufferSize(0, uiWidth, uiHeight, ubBytes));
    EXPECT_EQ(ubBytes, 2u);
}

// The main layer takes its buffer pointers from the constructor's array, and UpdateMainLayer
// replaces its format, sizes, buffer count and pointers.
TEST(CGfxEnvTest, MainLayerFollowsTheDevice)
{
    int aiBuffers[2] = {0, 0};
    // With a buffer count of 1, only the first slot is read; the null second slot goes unused.
    void* apkEnvBuffers[2] = {&aiBuffers[0], nullptr};
    CRecordingGfxEnv kEnv(CGUICommonEnums::RGB_565, 1, apkEnvBuffers);
    LayerConfiguration_t kMain;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_pkBuffers[0], &aiBuffers[0]);

    void* apkDevice[1] = {&aiBuffers[1]};
    kEnv.UpdateMainLayer(CGUICommonEnums::ARGB_8888, 1024, 600, 1, apkDevice);
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_ePixFormat, CGUICommonEnums::ARGB_8888);
    EXPECT_EQ(kMain.m_uiNumBuffers, 1u);
    EXPECT_EQ(kMain.m_pkBuffers[0], &aiBuffers[1]);
    EXPECT_EQ(kMain.m_uiWidth, 1024u);
    EXPECT_EQ(kMain.m_uiPaddedWidth, 1024u);
    EXPECT_EQ(kMain.m_uiVisibleWidth, 1024u);
    EXPECT_EQ(kMain.m_uiHeight, 600u);
    EXPECT_EQ(kMain.m_uiVisibleHeight, 600u);

    // Without a buffer array of its own the environment copies no pointers.
    CRecordingGfxEnv kBare;
    kBare.UpdateMainLayer(CGUICommonEnums::RGB_565, 320, 240, 1, apkDevice);
    ASSERT_TRUE(kBare.GetLayerConfigForMainLayer(kMain));
    // The pointers stay null even though the width and height are still updated.
    EXPECT_EQ(kMain.m_pkBuffers[0], nullptr);
    EXPECT_EQ(kMain.m_uiWidth, 320u);
}

// A layer holds two buffer slots. A larger count logs an error and leaves the slots and the fields
// behind them untouched, whether it comes from the constructor or from UpdateMainLayer.
TEST(CGfxEnvTest, MoreBuffersThanALayerHoldsAreRefused)
{
    int aiBuffers[4] = {0, 0, 0, 0};
    void* apkBuffers[4] = {&aiBuffers[0], &aiBuffers[1], &aiBuffers[2], &aiBuffers[3]};

    CTraceRecorder kLog;
    // A count of 3 at construction leaves the main layer with zero buffers and null slots.
    CRecordingGfxEnv kTriple(CGUICommonEnums::RGB_565, 3, apkBuffers);
    ASSERT_EQ(
        kLog.Count("ERROR: CGfxEnv::AddMainLayer: Buffer count (3) exceeds the 2 buffers a layer holds; "
                   "the layer keeps its buffers.\n"),
        1u);
    LayerConfiguration_t kMain;
    ASSERT_TRUE(kTriple.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_uiNumBuffers, 0u);
    EXPECT_EQ(kMain.m_pkBuffers[0], nullptr);
    EXPECT_EQ(kMain.m_pkRenderBuffer, nullptr) << "nothing written behind the buffer slots";

    // Two buffers fit; a later update with more is refused and keeps them.
    kLog.Clear();
    CRecordingGfxEnv kDouble(CGUICommonEnums::RGB_565, 2, apkBuffers);
    // A count of 4 is refused, but the format and sizes of the same update still apply.
    kDouble.UpdateMainLayer(CGUICommonEnums::RGB_565, 10, 10, 4, apkBuffers + 0);
    EXPECT_EQ(
        kLog.Count("ERROR: CGfxEnv::UpdateMainLayer: Buffer count (4) exceeds the 2 buffers a layer holds; "
                   "the layer keeps its buffers.\n"),
        1u);
    ASSERT_TRUE(kDouble.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_uiNumBuffers, 2u);
    EXPECT_EQ(kMain.m_pkBuffers[0], &aiBuffers[0]);
    EXPECT_EQ(kMain.m_pkBuffers[1], &aiBuffers[1]);
    EXPECT_EQ(kMain.m_pkRenderBuffer, nullptr);
    EXPECT_EQ(kMain.m_uiWidth, 10u) << "the rest of the update is applied";

    // A device array shorter than the environment's count is read only as far as it goes.
    void* apkOne[1] = {&aiBuffers[3]};
    // A count of 1 is within the limit, so it replaces the count and only apkOne[0] is read.
    kDouble.UpdateMainLayer(CGUICommonEnums::RGB_565, 10, 10, 1, apkOne);
    ASSERT_TRUE(kDouble.GetLayerConfigForMainLayer(kMain));
    EXPECT_EQ(kMain.m_uiNumBuffers, 1u);
    EXPECT_EQ(kMain.m_pkBuffers[0], &aiBuffers[3]);
}

// The expected values match alpha times global alpha divided by 255, rounded down: 128*128/255 is
// 64.25, giving 64; 1*128/255 is 0.5, giving 0. The default global alpha of 255 leaves values
// unchanged.
TEST(CGfxEnvTest, GlobalAlphaScalesAlphaValues)
{
    CRecordingGfxEnv kEnv;
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 255u);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(128), 128u);
    kEnv.SetGlobalAlpha(128);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(128), 64u);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 128u);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(1), 0u) << "truncated";
}

// GetBytesPerPixel is static. ALPHA_4 counts as one whole byte, RGB_565_A8 as three, and both
// IMAGE_FORMAT and a value outside the enumerators give 0.
TEST(CGfxEnvTest, BytesPerPixelOfEveryImageType)
{
    const std::pair<CGUICommonEnums::ImageType_t, Qe_UByte> akCases[] = {
        {CGUICommonEnums::IMAGE_FORMAT, 0}, {CGUICommonEnums::ALPHA_8, 1},
        {CGUICommonEnums::ALPHA_4, 1},      {CGUICommonEnums::RGB_565, 2},
        {CGUICommonEnums::BGR_565, 2},      {CGUICommonEnums::ABGR_4444, 2},
        {CGUICommonEnums::BGRA_4444, 2},    {CGUICommonEnums::ARGB_4444, 2},
        {CGUICommonEnums::RGBA_4444, 2},    {CGUICommonEnums::RGB_565_A8, 3},
        {CGUICommonEnums::RGB_888, 3},      {CGUICommonEnums::BGR_888, 3},
        {CGUICommonEnums::ARGB_8888, 4},    {CGUICommonEnums::ABGR_8888, 4},
        {CGUICommonEnums::RGBA_8888, 4},    {CGUICommonEnums::BGRA_8888, 4},
        {CGUICommonEnums::RGB_8888, 4},     {static_cast<CGUICommonEnums::ImageType_t>(0x5000000), 0}};
    for (const auto& kCase : akCases)
    {
        // Printing the format in hex names the failing case in the message.
        EXPECT_EQ(CGfxEnv::GetBytesPerPixel(kCase.first), kCase.second) << std::hex << kCase.first;
    }
}

// The list overload calls the single-rectangle RefreshScreen once per rectangle, in list order,
// and returns true here even though each hook call returns false.
TEST(CGfxEnvTest, RefreshingAListRefreshesEveryRectangleInOrder)
{
    CRecordingGfxEnv kEnv;
    Qe_TListDoubleLinked<CGUIRect> kRects;
    kRects.AddAtEnd(CGUIRect(1, 0, 2, 2));
    kRects.AddAtEnd(CGUIRect(3, 0, 4, 2));
    kRects.AddAtEnd(CGUIRect(5, 0, 6, 2));
    EXPECT_TRUE(kEnv.RefreshScreen(kRects));
    EXPECT_EQ(kEnv.m_avRefreshedX, (std::vector<Qe_Value>{1, 3, 5}));
}

} // namespace
