/*
 * Tests a composite container that, once bound to a layer the graphics environment knows,
 * redirects its children's drawing into that layer with the origin moved to its own position, then
 * restores the previous target layer and rendering offset. CFakeGfxEnv adds two 300 x 200 layers
 * beside main layer 0 and logs every layer update, while the fixture's recording wrapper m_kGfx
 * captures target-layer switches, clip rectangles, fills and colours. A test that wants the fake
 * environment must call UseFakeEnvironment before building containers. TearDown detaches all
 * dialog children before the environment is deleted, or drops the null environment the manager
 * otherwise creates. The tests also cover visibility, layer release on deletion, streaming
 * versions and clamping of huge coordinates.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "core/GUIComponentManager.h"
#include "controls/containers/GUILayerContainer.h"
#include "streaming/GUIStandardFactory.h"
#include "core/platform/GfxEnv.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

// An environment with the main layer 0 and the layers 1 and 2 (300 x 200), recording the layer
// updates it passes to the platform.
class CFakeGfxEnv : public CGfxEnv
{
public:
    // An 800 x 480 framebuffer environment in RGB 565; it becomes the manager's environment only
    // through UseFakeEnvironment.
    CFakeGfxEnv() : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, nullptr, false)
    {
        // Layers 1 and 2 get equal full, padded and visible sizes and full alpha, so any smaller
        // visible rectangle reported later was set by the container.
        for (Qe_UInt uiID : {1u, 2u})
        {
            LayerConfiguration_t kLayer = {};
            kLayer.m_uiLayerID = uiID;
            kLayer.m_ePixFormat = CGUICommonEnums::ARGB_8888;
            kLayer.m_uiWidth = 300;
            kLayer.m_uiPaddedWidth = 300;
            kLayer.m_uiHeight = 200;
            kLayer.m_uiVisibleWidth = 300;
            kLayer.m_uiVisibleHeight = 200;
            kLayer.m_ubAlpha = 255;
            AddLayer(kLayer);
        }
    }
    // Replaces the platform hook: only the layer ID and update kind are logged, so tests can count
    // updates without a device.
    void UpdateLayer(const LayerConfiguration_t& kLayer, LayerUpdate_t eUpdate) override
    {
        m_akUpdates.push_back(std::make_pair(kLayer.m_uiLayerID, eUpdate));
    }
    // The struct is zero-initialised before the lookup so every field returned has a defined value
    // whatever GetLayerConfigForID fills in.
    LayerConfiguration_t Layer(Qe_UInt uiID) const
    {
        LayerConfiguration_t kLayer = {};
        GetLayerConfigForID(uiID, kLayer);
        return kLayer;
    }
    // Visible x, y, width and height of the layer.
    std::vector<Qe_Int> Visible(Qe_UInt uiID) const
    {
        // The unsigned sizes are cast to Qe_Int so all four values fit one vector that compares
        // directly against expected lists.
        const LayerConfiguration_t kLayer = Layer(uiID);
        return {kLayer.m_iVisibleXPos, kLayer.m_iVisibleYPos, static_cast<Qe_Int>(kLayer.m_uiVisibleWidth),
                static_cast<Qe_Int>(kLayer.m_uiVisibleHeight)};
    }

    // Every UpdateLayer call in order; tests clear it right before the step they examine.
    std::vector<std::pair<Qe_UInt, LayerUpdate_t>> m_akUpdates;
};

// A child that notes the layer and the drawing origin it is drawn with.
class CLayerProbe : public CGUIObject
{
public:
    // A 10 x 10 child at (vX, vY) relative to its parent.
    CLayerProbe(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY)
        : CGUIObject(pkParent, vX, vY, 10, 10)
    {
    }
    // Captures, at the moment it is drawn, the active layer ID and the wrapper's rendering offset
    // as {layer, x, y}, showing which target and origin the enclosing container set up.
    Qe_Bool DoDraw() override
    {
        Qe_Value vX = 0;
        Qe_Value vY = 0;
        CGUIComponentManager::GetInstance().GetGfxWrap().GetRenderingOffset(vX, vY);
        m_akSeen.push_back({static_cast<Qe_Value>(CGUIComponentManager::GetInstance().GetGfxEnv().GetActiveLayerID()),
                            vX, vY});
        return false;
    }
    std::vector<std::vector<Qe_Value>> m_akSeen;
};

class GUILayerContainerTest : public containertest::CContainerFixture
{
protected:
    // The fixture owns the environment through m_pkEnv and deletes it in TearDown; it is wired to
    // the same recording wrapper the tests inspect.
    void UseFakeEnvironment()
    {
        m_pkEnv = new CFakeGfxEnv();
        m_pkEnv->SetGfxWrap(&m_kGfx);
        CGUIComponentManager::GetInstance().SetGfxEnv(m_pkEnv);
    }
    void TearDown() override
    {
        // The containers leave the environment before it goes.
        Dialog().RemoveAllChildren();
        // m_pkEnv is set only by UseFakeEnvironment; the manager is pointed at nullptr first so it
        // does not keep the object about to be deleted.
        if (m_pkEnv != nullptr)
        {
            CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
            delete m_pkEnv;
        }
        else
        {
            // The null environment made on demand.
            CGUIComponentManager::GetInstance().DeleteGfxEnv();
        }
    }
    // Counts logged updates matching both layer and kind; two updates of one kind for layer 1 give
    // 2.
    Qe_UInt Updates(Qe_UInt uiID, LayerUpdate_t eUpdate) const
    {
        Qe_UInt uiCount = 0;
        for (const std::pair<Qe_UInt, LayerUpdate_t>& rkUpdate : m_pkEnv->m_akUpdates)
        {
            uiCount += rkUpdate.first == uiID && rkUpdate.second == eUpdate ? 1 : 0;
        }
        return uiCount;
    }
    // The first argument of each SetTargetLayer call, in order: {1, 0} means drawing went into
    // layer 1 and back to main layer 0.
    std::vector<Qe_Value> TargetLayers() const
    {
        std::vector<Qe_Value> avLayers;
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("SetTargetLayer"))
        {
            avLayers.push_back(rkCall.m_avArgs[0]);
        }
        return avLayers;
    }

    CFakeGfxEnv* m_pkEnv = nullptr;
};

TEST_F(GUILayerContainerTest, DrawsItsChildrenIntoItsLayerAndRestoresLayerAndOrigin)
{
    UseFakeEnvironment();
    // The container sits at absolute (100, 50) on the dialog and has no layer until an ID is set.
    CGUILayerContainer* pkContainer = new CGUILayerContainer(&Dialog(), 100, 50, 200, 120);
    EXPECT_FALSE(pkContainer->IsLayerActive());
    // Binding to a known layer makes the container the layer's connected object.
    pkContainer->SetLayerID(1);
    EXPECT_TRUE(pkContainer->IsLayerActive());
    EXPECT_EQ(m_pkEnv->Layer(1).m_pkConnectedObject, pkContainer);
    pkContainer->SetUserContent(true);
    CLayerProbe* pkProbe = new CLayerProbe(pkContainer, 5, 5);
    // The container's alpha is expected to reach the environment as its global alpha.
    pkContainer->SetAlpha(128);
    Settle();
    // An offset set after Settle, to show Draw replaces it for the children and then gives it
    // back.
    m_kGfx.SetRenderingOffset(3, 4);

    m_pkEnv->m_akUpdates.clear();
    Draw(*pkContainer);
    // The probe sees layer 1 and offset (-100, -50): the container's absolute position is
    // subtracted so its top-left lands on the layer origin, and the earlier (3, 4) plays no part.
    EXPECT_EQ(pkProbe->m_akSeen, (std::vector<std::vector<Qe_Value>>{{1, -100, -50}}));
    EXPECT_EQ(m_pkEnv->GetActiveLayerID(), 0u);
    Qe_Value vX = 0;
    Qe_Value vY = 0;
    m_kGfx.GetRenderingOffset(vX, vY);
    EXPECT_EQ(std::make_pair(vX, vY), std::make_pair(3.0f, 4.0f));
    // One switch into layer 1 and one back to 0.
    EXPECT_EQ(TargetLayers(), (std::vector<Qe_Value>{1, 0}));
    EXPECT_TRUE(m_pkEnv->Layer(1).m_bModified);
    EXPECT_TRUE(m_pkEnv->IsLayerVisible(1));
    EXPECT_EQ(m_pkEnv->GetGlobalAlpha(), 128u);
    // An active layer carries the user content itself: no placeholder.
    EXPECT_TRUE(m_kGfx.CallsNamed("FilledRect").empty());
    // Without clipping: the container's whole size at (0, 0).
    EXPECT_EQ(m_pkEnv->Visible(1), (std::vector<Qe_Int>{0, 0, 200, 120}));

    // Nested: an inner container on layer 2 switches to its own layer and origin and gives the outer
    // ones back exactly.
    CGUILayerContainer* pkInner = new CGUILayerContainer(pkContainer, 20, 10, 50, 50);
    // The inner container lies at (20, 10) inside the outer one, so at absolute (120, 60), which
    // is why its probe sees offset (-120, -60).
    pkInner->SetLayerID(2);
    CLayerProbe* pkInnerProbe = new CLayerProbe(pkInner, 1, 1);
    // Drawn after the inner container, this probe proves layer 1 and its origin were restored
    // before the outer container went on.
    CLayerProbe* pkAfter = new CLayerProbe(pkContainer, 80, 80);
    Settle();
    m_kGfx.SetRenderingOffset(0, 0);
    pkProbe->m_akSeen.clear();
    Draw(*pkContainer);
    EXPECT_EQ(pkProbe->m_akSeen, (std::vector<std::vector<Qe_Value>>{{1, -100, -50}}));
    EXPECT_EQ(pkInnerProbe->m_akSeen, (std::vector<std::vector<Qe_Value>>{{2, -120, -60}}));
    EXPECT_EQ(pkAfter->m_akSeen, (std::vector<std::vector<Qe_Value>>{{1, -100, -50}}));
    // Into 1, into 2 for the inner container, back to 1, back to 0.
    EXPECT_EQ(TargetLayers(), (std::vector<Qe_Value>{1, 2, 1, 0}));
    m_kGfx.GetRenderingOffset(vX, vY);
    EXPECT_EQ(std::make_pair(vX, vY), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(m_pkEnv->GetActiveLayerID(), 0u);
}

TEST_F(GUILayerContainerTest, ReportsTheVisiblePartWithAndWithoutClipping)
{
    UseFakeEnvironment();
    // A 200 x 100 parent at the dialog origin clips a 100 x 100 container moved through the cases
    // below.
    CGUICompositeObject* pkParent = new CGUICompositeObject(&Dialog(), 0, 0, 200, 100);
    CGUILayerContainer* pkContainer = new CGUILayerContainer(pkParent, 150, 50, 100, 100);
    pkContainer->SetLayerID(1);
    pkContainer->SetApplyClipping(true);
    struct Case_t
    {
        Qe_Value vX;
        Qe_Value vY;
        std::vector<Qe_Int> aiVisible;
    };
    // At (150, 50) the container spans 150..250 by 50..150, so 50 x 50 remains from layer (0, 0);
    // at (-30, -20) the first 30 columns and 20 rows are cut, leaving 70 x 80 from (30, 20); at
    // (20, 10) only the last 10 rows stick out, leaving 100 x 90.
    const Case_t akCases[] = {{150, 50, {0, 0, 50, 50}}, {-30, -20, {30, 20, 70, 80}}, {20, 10, {0, 0, 100, 90}}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vX);
        pkContainer->SetRelXPos(rkCase.vX);
        pkContainer->SetRelYPos(rkCase.vY);
        Settle();
        Draw(*pkContainer);
        EXPECT_EQ(m_pkEnv->Visible(1), rkCase.aiVisible);
    }
    // Fully outside its parent: nothing visible (the position stays as it was).
    pkContainer->SetRelXPos(300);
    Settle();
    Draw(*pkContainer);
    EXPECT_EQ(m_pkEnv->Visible(1), (std::vector<Qe_Int>{0, 0, 0, 0}));

    // Bound to the main layer: never active, so no visible size, and drawn like any composite: within
    // the clip it is given, not over its whole rectangle.
    CGUILayerContainer* pkMain = new CGUILayerContainer(&Dialog(), 400, 0, 100, 100);
    new CLayerProbe(pkMain, 0, 0);
    EXPECT_FALSE(pkMain->IsLayerActive());
    Settle();
    m_pkEnv->m_akUpdates.clear();
    m_kGfx.Clear();
    // The invalidated area is exactly the 10 x 10 probe at (400, 0), smaller than the container.
    m_kGfx.SetInvalidatedRect(400, 0, 410, 10);
    pkMain->HandleDraw(CGUIRect(400, 0, 410, 10));
    EXPECT_TRUE(m_pkEnv->m_akUpdates.empty());
    ASSERT_FALSE(m_kGfx.CallsNamed("SetCliprect").empty());
    // The first clip equals the rectangle handed to HandleDraw, not the container's 100 x 100.
    EXPECT_EQ(m_kGfx.CallsNamed("SetCliprect")[0].m_avArgs, (std::vector<Qe_Value>{400, 0, 410, 10}));
    EXPECT_TRUE(TargetLayers().empty());
}

TEST_F(GUILayerContainerTest, FollowsVisibilityAndReleasesItsLayer)
{
    UseFakeEnvironment();
    CGUILayerContainer* pkContainer = new CGUILayerContainer(&Dialog(), 100, 50, 200, 120);
    pkContainer->SetLayerID(1);
    // Hiding the container hides its layer in the environment, and showing it shows the layer
    // again.
    pkContainer->SetInvisible(true);
    EXPECT_FALSE(m_pkEnv->IsLayerVisible(1));
    EXPECT_TRUE(pkContainer->IsInvisible());
    pkContainer->SetInvisible(false);
    EXPECT_TRUE(m_pkEnv->IsLayerVisible(1));

    // A second container for the same layer is refused by the environment, but counts as active;
    // letting go of it leaves the layer with the first.
    CGUILayerContainer* pkSecond = new CGUILayerContainer(&Dialog(), 0, 0, 10, 10);
    m_kLog.Clear();
    pkSecond->SetLayerID(1);
    // The environment logs the refusal once, naming the layer.
    EXPECT_EQ(m_kLog.Count("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 1"), 1u);
    EXPECT_TRUE(pkSecond->IsLayerActive());
    // Moving the second container to layer 2 leaves layer 1 connected to the first.
    pkSecond->SetLayerID(2);
    EXPECT_EQ(m_pkEnv->Layer(1).m_pkConnectedObject, pkContainer);
    EXPECT_EQ(m_pkEnv->Layer(2).m_pkConnectedObject, pkSecond);
    // Deleting a bound container disconnects and hides its layer.
    delete pkSecond;
    EXPECT_EQ(m_pkEnv->Layer(2).m_pkConnectedObject, nullptr);
    EXPECT_FALSE(m_pkEnv->IsLayerVisible(2));

    // A layer the environment does not know leaves the container as it was.
    pkContainer->SetLayerID(9);
    // The environment drops layer 1's link when asked for layer 9, yet the container keeps
    // reporting an active layer.
    EXPECT_EQ(m_pkEnv->Layer(1).m_pkConnectedObject, nullptr);
    EXPECT_TRUE(pkContainer->IsLayerActive());
    // Rebound to layer 1 so that its deletion shows the release of that layer.
    pkContainer->SetLayerID(1);
    delete pkContainer;
    EXPECT_FALSE(m_pkEnv->IsLayerVisible(1));
    EXPECT_EQ(m_pkEnv->Layer(1).m_pkConnectedObject, nullptr);
}

TEST_F(GUILayerContainerTest, WithTheNullEnvironmentChildrenDrawInPlaceAndUserContentShowsThePlaceholder)
{
    // No fake environment is installed here, so the manager supplies its null environment.
    ASSERT_TRUE(CGUIComponentManager::GetInstance().GetGfxEnv().IsNull());
    CGUILayerContainer* pkContainer = new CGUILayerContainer(&Dialog(), 100, 50, 200, 120);
    pkContainer->SetLayerID(1);
    // With the null environment no layer can be bound, whatever ID is set.
    EXPECT_FALSE(pkContainer->IsLayerActive());
    CLayerProbe* pkProbe = new CLayerProbe(pkContainer, 5, 5);
    Settle();
    Draw(*pkContainer);
    // Layer 0 and offset (0, 0): the child is drawn in place without redirection.
    EXPECT_EQ(pkProbe->m_akSeen, (std::vector<std::vector<Qe_Value>>{{0, 0, 0}}));
    EXPECT_TRUE(m_kGfx.CallsNamed("FilledRect").empty());

    // Inactive with user content, the container draws a placeholder: a fill over its absolute
    // rectangle (100, 50)-(300, 170) and a line between the same corners.
    pkContainer->SetUserContent(true);
    Draw(*pkContainer);
    ASSERT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect")[0].m_avArgs, (std::vector<Qe_Value>{100, 50, 300, 170}));
    EXPECT_EQ(m_kGfx.CallsNamed("Line")[0].m_avArgs, (std::vector<Qe_Value>{100, 50, 300, 170}));
    const std::vector<CRecordingGfxWrap::Call_t> akColours = m_kGfx.CallsNamed("SetForegroundColorImpl");
    // Exactly two foreground colours are set, in the order checked below.
    ASSERT_EQ(akColours.size(), 2u);
    EXPECT_EQ(akColours[0].m_avArgs, (std::vector<Qe_Value>{136, 136, 136, 255}));
    EXPECT_EQ(akColours[1].m_avArgs, (std::vector<Qe_Value>{255, 0, 0, 255}));
}

TEST_F(GUILayerContainerTest, StreamsVersionThreeAndReadsTheOlderOnes)
{
    UseFakeEnvironment();
    CGUILayerContainer* pkContainer = new CGUILayerContainer(&Dialog(), 100, 50, 200, 120, static_cast<ObjectHandle_t>(95));
    pkContainer->SetLayerID(2);
    pkContainer->SetUserContent(true);
    pkContainer->SetApplyClipping(true);
    new CGUIObject(pkContainer, 0, 0, 10, 10);
    CScriptedStreamWriter kWriter;
    pkContainer->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // Item 1 holds the control class ID and item 2 the class version 3.
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -65));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 3));
    // The last six items are the container's block and two closing tags.
    EXPECT_EQ(Script_t(kScript.end() - 6, kScript.end()),
              (Script_t{S::Comment("GUILayerContainer"), S::Int("LayerID", 2), S::Bool("UserContent", true),
                        S::Bool("ApplyClipping", true), S::Comment("/GUILayerContainer"),
                        S::Comment("/GUILayerContainer")}));
    delete pkContainer;

    CGUIStandardFactory kFactory;
    // The factory builds an empty container from the control ID alone.
    CGUILayerContainer* pkCopy = static_cast<CGUILayerContainer*>(kFactory.CreateControl(GUI_LAYERCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    // The layer is shown beforehand to prove reading hides it again.
    m_pkEnv->SetLayerVisible(2, true);
    {
        // The reader gets the script from ClassVersion up to but without the last closing tag, and
        // ReadFromStream must consume all of it.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetLayerID(), 2u);
    EXPECT_TRUE(pkCopy->IsLayerActive());
    EXPECT_TRUE(pkCopy->GetApplyClipping());
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 1u);
    // Hidden after reading; shown at the first drawing.
    EXPECT_FALSE(m_pkEnv->IsLayerVisible(2));
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // Writing the copy reproduces the original script item for item.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    delete pkCopy;

    // Version 2 has no comment tags; version 1 has no "ApplyClipping" either.
    const Script_t kComposite(kScript.begin() + 3, kScript.end() - 6);
    for (Qe_Int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        Script_t kOld = {S::Int("ClassVersion", iVersion)};
        kOld.insert(kOld.end(), kComposite.begin(), kComposite.end());
        kOld.push_back(S::Int("LayerID", 1));
        kOld.push_back(S::Bool("UserContent", false));
        if (iVersion == 2)
        {
            kOld.push_back(S::Bool("ApplyClipping", true));
        }
        CGUILayerContainer kOldCopy;
        {
            CScriptedStreamReader kReader(kOld);
            kOldCopy.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd());
        }
        EXPECT_EQ(kOldCopy.GetLayerID(), 1u);
        // Clipping comes out true only where the old script carried the field.
        EXPECT_EQ(kOldCopy.GetApplyClipping(), iVersion == 2);
    }

    // Records the trace output of the failing read; a class version above 3 throws.
    CTraceRecorder kLog;
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 4)});
    CGUILayerContainer kBad;
    EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
}

TEST_F(GUILayerContainerTest, WithoutALayerItDrawsWithinItsParentsClip)
{
    // As in a scroll view: the container reaches past its parent, and so does one of its children.
    for (bool bFakeEnvironment : {false, true})
    {
        // First round: the null environment; second: the fake environment with layer 9, which it
        // does not know.
        SCOPED_TRACE(bFakeEnvironment ? "unknown layer" : "null environment");
        if (bFakeEnvironment)
        {
            // The null environment made on demand in the first round goes first.
            CGUIComponentManager::GetInstance().DeleteGfxEnv();
            UseFakeEnvironment();
        }
        CGUICompositeObject* pkViewport = new CGUICompositeObject(&Dialog(), 0, 0, 100, 100);
        // The container at (50, 50) with 200 x 200 reaches well past the 100 x 100 viewport.
        CGUILayerContainer* pkContainer = new CGUILayerContainer(pkViewport, 50, 50, 200, 200);
        pkContainer->SetLayerID(9);
        ASSERT_FALSE(pkContainer->IsLayerActive());
        CLayerProbe* pkInside = new CLayerProbe(pkContainer, 10, 10);
        // This probe lies at absolute (130, 130), outside the viewport, so it must not be drawn;
        // the other, at (60, 60), is drawn once.
        CLayerProbe* pkOutside = new CLayerProbe(pkContainer, 80, 80);
        Settle();
        Draw(*pkViewport);
        EXPECT_EQ(pkInside->m_akSeen.size(), 1u);
        EXPECT_TRUE(pkOutside->m_akSeen.empty());
        // No clip extends past the viewport's right or bottom edge at 100.
        for (const CRecordingGfxWrap::Call_t& rkCall : m_kGfx.CallsNamed("SetCliprect"))
        {
            EXPECT_LE(rkCall.m_avArgs[2], 100.0f);
            EXPECT_LE(rkCall.m_avArgs[3], 100.0f);
        }
        delete pkViewport;
    }
}

TEST_F(GUILayerContainerTest, AContainerFarBeyondTheIntegerRangesReportsItsLayerWithinThem)
{
    UseFakeEnvironment();
    CGUICompositeObject* pkParent = new CGUICompositeObject(&Dialog(), 0, 0, 200, 100);
    // The container spans x from -10^10 to 10^10 inside a 200-wide parent.
    CGUILayerContainer* pkContainer = new CGUILayerContainer(pkParent, -1.0e10f, 0, 2.0e10f, 50);
    pkContainer->SetLayerID(1);
    ASSERT_TRUE(pkContainer->IsLayerActive());
    // Clipped: the visible part starts 10^10 pixels into the layer, which no int holds.
    pkContainer->SetApplyClipping(true);
    Settle();
    Draw(*pkContainer);
    // The start is clamped to the largest Qe_Int instead of wrapping; the width is the parent's
    // 200 and the height the container's 50.
    EXPECT_EQ(m_pkEnv->Visible(1), (std::vector<Qe_Int>{std::numeric_limits<Qe_Int>::max(), 0, 200, 50}));
    // Not clipped: the whole width, which no unsigned int holds either; the environment refuses a
    // width beyond its layer and keeps the one it had.
    pkContainer->SetApplyClipping(false);
    Draw(*pkContainer);
    // x falls back to 0 and the width stays the 200 from the clipped draw.
    EXPECT_EQ(m_pkEnv->Visible(1), (std::vector<Qe_Int>{0, 0, 200, 50}));
}

} // namespace
