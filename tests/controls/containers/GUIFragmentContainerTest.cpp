/*
 * Tests the fragment container, which loads a dialog file by name into itself when it is first
 * drawn. A fixture builds a hooked root with one 800 x 480 dialog, writes small panel files to the
 * test output directory, and draws objects against a recording graphics wrapper, so each test
 * inspects only the calls of its last drawing. The root records every name it is asked to load and
 * can hand back a scripted object instead, which drives the snapshot cases. Cases cover the
 * placeholder, lazy loading and auto size, streaming, refusal of recursive or too deep nesting,
 * snapshot drawing, reading without a root, and a fragment removed from outside.
 */
#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"
#include "tests/streaming/StreamFiles.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "controls/containers/GUIFragmentContainer.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamWriterXML.h"
#include "base/Qe_File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

// A root whose dialog loading a test can take over; every name asked for is noted.
class CHookRoot : public CTestRoot
{
public:
    // Same size as the fixture's dialog and the full-screen rectangle that Draw uses.
    CHookRoot() : CTestRoot(800, 480) {}
    // The name is recorded before anything else, so failing loads count too; with a hook set, the
    // name is ignored and the hook's object and snapshot outputs are returned, otherwise the base
    // class loads the file.
    CGUIObject* LoadDialog(const Qe_String& kName, Qe_Bool& rbUseSnapshot, GUIBitmapPlaneID_t& reBitmapPlaneID) override
    {
        m_akLoaded.push_back(ToStd(kName));
        if (m_fnLoad)
        {
            return m_fnLoad(rbUseSnapshot, reBitmapPlaneID);
        }
        return CGUI::LoadDialog(kName, rbUseSnapshot, reBitmapPlaneID);
    }

    // Set only by the snapshot test; while it is empty, real files are loaded.
    std::function<CGUIObject*(Qe_Bool&, GUIBitmapPlaneID_t&)> m_fnLoad;
    // Names in the order asked for; tests count or compare this list to tell how many loads
    // reached the root.
    std::vector<std::string> m_akLoaded;
};

// A test plane that notes where it stood when it was drawn.
class CPlacedPlane : public CTestBitmapPlane
{
public:
    // Fixed at 4 bytes per pixel in BGRA 8888; the vector is held by reference and must outlive
    // the plane.
    CPlacedPlane(CPlaneLog& rkLog, GUIBitmapPlaneID_t uiID, CGUIObject& rkParent, Qe_Value vWidth, Qe_Value vHeight,
                 std::vector<Qe_Value>& rkDrawnAt)
        : CTestBitmapPlane(rkLog, uiID, rkParent, vWidth, vHeight, 4, CGUICommonEnums::BGRA_8888, false),
          m_rkDrawnAt(rkDrawnAt)
    {
    }
    // Only the top-left alpha is kept, as the single alpha value reported when the plane is drawn.
    void SetAlphaValues(Qe_UByte ubTopLeft, Qe_UByte ubBottomLeft, Qe_UByte ubBottomRight,
                        Qe_UByte ubTopRight) override
    {
        m_ubAlpha = ubTopLeft;
        CTestBitmapPlane::SetAlphaValues(ubTopLeft, ubBottomLeft, ubBottomRight, ubTopRight);
    }
    void DoDraw() override
    {
        // Overwritten on each drawing, so the vector holds x, y, width, height and alpha of the
        // last drawing only.
        m_rkDrawnAt = {GetXPos2D(), GetYPos2D(), GetWidth(), GetHeight(), static_cast<Qe_Value>(m_ubAlpha)};
        CTestBitmapPlane::DoDraw();
    }
    std::vector<Qe_Value>& m_rkDrawnAt;
    Qe_UByte m_ubAlpha = 0;
};

class GUIFragmentContainerTest : public ::testing::Test
{
protected:
    // The root is built before the dialog that hangs under it; XML is made the default streaming
    // mode, so the files WriteDialog produces are read back in the same format.
    GUIFragmentContainerTest()
    {
        m_pkRoot = new CHookRoot();
        m_pkDialog = new CGUICompositeObject(m_pkRoot, 0, 0, 800, 480, static_cast<ObjectHandle_t>(1));
        StandardFactories().SetDefaultStreamingMode(FILE_TYPE_XML);
        Settle();
    }
    // Deleting the root takes the dialog and every object the tests hung under it.
    ~GUIFragmentContainerTest() override { delete m_pkRoot; }

    // Draws the whole tree once with tree drawing off, then drops invalidation and recorded calls,
    // so state left over from construction does not show in later checks.
    void Settle()
    {
        m_kGfx.SetDrawTree(false);
        m_kGfx.RedrawGUI();
        m_kGfx.SetDrawTree(true);
        m_kGfx.ResetInvalidation();
        m_kGfx.Clear();
    }
    // Invalidates the whole screen and clears the recording before drawing, so the recorded calls
    // belong to this one drawing of the given object only.
    void Draw(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        m_kGfx.SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        m_kGfx.SetGlobalAlpha(255);
        m_kGfx.Clear();
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    // Writes the object as a dialog file; returns the name to load it by (without the suffix).
    static std::string WriteDialog(const std::string& kName, CGUIObject& rkObject)
    {
        // A zeroed block of 1 << 18 = 262144 bytes serves as the in-memory file the writer streams
        // into.
        std::vector<char> aBlock(1 << 18, 0);
        Qe_MemoryFile kFile(aBlock.data(), static_cast<Qe_UInt>(aBlock.size()), FS_WRITEACCESS | FS_READACCESS);
        {
            // The writer lives in its own scope and is detached from the file before the bytes are
            // copied out.
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(&kFile);
            kWriter.WriteCommentTag("Dialog");
            kWriter.WriteStreamingFileHeader(1);
            rkObject.WriteToStream(true);
            kWriter.WriteCommentTag("/Dialog");
            kWriter.SetStreamingFile(nullptr);
        }
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/fragment-" + kName;
        std::FILE* pkOut = std::fopen((kPath + ".xml").c_str(), "wb");
        EXPECT_NE(pkOut, nullptr);
        if (pkOut != nullptr)
        {
            // Only the bytes up to the file position, which is what was written, go to disk.
            std::fwrite(aBlock.data(), 1, kFile.GetPosition(), pkOut);
            std::fclose(pkOut);
        }
        // Returned without the .xml suffix, in the same form Path builds, which is the form a
        // fragment name takes.
        return kPath;
    }
    // A fragment file: a 120 x 60 composite with the ID and one child; with a name, it holds a fragment
    // container that embeds that file.
    static std::string WritePanel(const std::string& kName, Qe_Int iID, const std::string& kEmbeds = "")
    {
        // Built on the stack without a parent; its child gets ID iID + 1, so every panel uses two
        // consecutive IDs.
        CGUICompositeObject kPanel(nullptr, 5, 5, 120, 60, static_cast<ObjectHandle_t>(iID));
        new CGUIObject(&kPanel, 10, 10, 30, 20, static_cast<ObjectHandle_t>(iID + 1));
        if (!kEmbeds.empty())
        {
            // Added after the plain child, so the inner container is the panel's child at index 1.
            CGUIFragmentContainer* pkInner = new CGUIFragmentContainer(&kPanel, 0, 30, 50, 30);
            pkInner->SetFragmentName(FromStd(kEmbeds));
        }
        return WriteDialog(kName, kPanel);
    }
    static std::string Path(const std::string& kName) { return std::string(SKYLET_TEST_OUTPUT_DIR) + "/fragment-" + kName; }

    CGUICompositeObject& Dialog() { return *m_pkDialog; }

    // The test planes write into these until they go with the dialog, when the root is deleted after
    // the test body has ended: members, not locals of a test.
    CPlaneLog m_kPlanes;
    std::vector<Qe_Value> m_avDrawnAt;
    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTestClock m_kClock{5000};
    CTraceRecorder m_kLog;
    CHookRoot* m_pkRoot = nullptr;
    CGUICompositeObject* m_pkDialog = nullptr;
};

// Message the trace log gets each time a load is refused as recursive.
const std::string ckRecursion = "CGUIFragmentContainer::SetFragmentName: Recursion detected.\n";

TEST_F(GUIFragmentContainerTest, WithoutAFragmentDrawsThePlaceholder)
{
    // No name is set, so drawing loads nothing and shows the placeholder: a filled rectangle over
    // the bounds and both diagonals.
    CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(&Dialog(), 100, 50, 200, 100);
    Settle();
    Draw(*pkContainer);
    EXPECT_TRUE(m_pkRoot->m_akLoaded.empty());
    std::vector<std::string> akNames = m_kGfx.Names();
    akNames.erase(std::remove(akNames.begin(), akNames.end(), "SetCliprect"), akNames.end());
    EXPECT_EQ(akNames, (std::vector<std::string>{"SetForegroundColorImpl", "FilledRect", "SetForegroundColorImpl",
                                                 "Line", "Line"}));
    // The rectangle at 100, 50 sized 200 x 100 is passed as its corners 100, 50 and 300, 150.
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect")[0].m_avArgs, (std::vector<Qe_Value>{100, 50, 300, 150}));
    EXPECT_EQ(m_kGfx.CallsNamed("SetForegroundColorImpl")[0].m_avArgs, (std::vector<Qe_Value>{68, 255, 17, 255}));
    EXPECT_EQ(m_kGfx.CallsNamed("SetForegroundColorImpl")[1].m_avArgs, (std::vector<Qe_Value>{255, 102, 170, 255}));
    EXPECT_EQ(m_kGfx.CallsNamed("Line")[0].m_avArgs, (std::vector<Qe_Value>{100, 50, 300, 150}));
    EXPECT_EQ(m_kGfx.CallsNamed("Line")[1].m_avArgs, (std::vector<Qe_Value>{300, 50, 100, 150}));
    // Setting width 1 returns 2 here, the line width the placeholder drawing left set.
    EXPECT_FLOAT_EQ(m_kGfx.SetLineWidth(1.0f), 2.0f);

    // A file that cannot be loaded leaves the placeholder, and is not tried again.
    pkContainer->SetFragmentName(FromStd(Path("missing")));
    // Two drawings but only one load: the failed name is remembered and not asked for again.
    Draw(*pkContainer);
    Draw(*pkContainer);
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 1u);
    // Counts only the second drawing, since Draw clears the record each time.
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
    EXPECT_EQ(pkContainer->GetFragment(), nullptr);
}

TEST_F(GUIFragmentContainerTest, LoadsTheFragmentLazilyAsItsOnlyChild)
{
    // Panel with ID 500, its child 501.
    const std::string kPanel = WritePanel("panel", 500);
    CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(&Dialog(), 100, 50, 200, 100);
    // A child added by hand, which the loaded fragment replaces.
    new CGUIObject(pkContainer, 0, 0, 10, 10, static_cast<ObjectHandle_t>(9));
    pkContainer->SetFragmentName(FromStd(kPanel));
    // Setting the name alone does not load anything.
    EXPECT_TRUE(m_pkRoot->m_akLoaded.empty());
    Draw(*pkContainer);
    ASSERT_NE(pkContainer->GetFragment(), nullptr);
    EXPECT_EQ(pkContainer->GetFragment()->GetID(), static_cast<ObjectHandle_t>(500));
    EXPECT_EQ(pkContainer->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pkContainer->GetChild(0), pkContainer->GetFragment());
    // Without auto size each keeps its own size.
    EXPECT_FLOAT_EQ(pkContainer->GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(pkContainer->GetFragment()->GetWidth(), 120.0f);
    // No placeholder is drawn once a fragment is shown.
    EXPECT_TRUE(m_kGfx.CallsNamed("FilledRect").empty());

    // A new name is noted but the shown fragment stays.
    pkContainer->SetFragmentName(FromStd(Path("other")));
    // Still one load: while a fragment is shown, a new name is not loaded.
    Draw(*pkContainer);
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 1u);
    EXPECT_EQ(pkContainer->GetFragment()->GetID(), static_cast<ObjectHandle_t>(500));

    // Auto size: the container takes the fragment's size and then keeps it.
    CGUIFragmentContainer* pkSized = new CGUIFragmentContainer(&Dialog(), 400, 50, 10, 10);
    pkSized->SetAutoSize(true);
    pkSized->SetFragmentName(FromStd(kPanel));
    // Before the first drawing there is no fragment, so the width can still be set by hand.
    pkSized->SetWidth(30.0f);
    EXPECT_FLOAT_EQ(pkSized->GetWidth(), 30.0f);
    Draw(*pkSized);
    EXPECT_FLOAT_EQ(pkSized->GetWidth(), 120.0f);
    EXPECT_FLOAT_EQ(pkSized->GetHeight(), 60.0f);
    // Once loaded, auto size holds the fragment's 120 x 60 against any size set later.
    pkSized->SetWidth(300.0f);
    pkSized->SetHeight(300.0f);
    EXPECT_FLOAT_EQ(pkSized->GetWidth(), 120.0f);
    EXPECT_FLOAT_EQ(pkSized->GetHeight(), 60.0f);

    // Streamed: the reading ends by loading the fragment, in place of the streamed children.
    CScriptedStreamWriter kWriter;
    // Class ID -55 and version 1 follow the opening entry; the last five entries are the
    // container's own data and its closing tags.
    pkSized->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -55));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 1));
    EXPECT_EQ(Script_t(kScript.end() - 5, kScript.end()),
              (Script_t{S::Comment("GUIFragmentContainer"), S::String("FragmentFileName", FromStd(kPanel)),
                        S::Bool("AutoSize", true), S::Comment("/GUIFragmentContainer"),
                        S::Comment("/GUIFragmentContainer")}));
    CGUIStandardFactory kFactory;
    CGUIFragmentContainer* pkCopy =
        static_cast<CGUIFragmentContainer*>(kFactory.CreateControl(GUI_FRAGMENTCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    {
        // Starts at the class version and leaves out the last closing entry, which is the part
        // ReadFromStream reads itself; AtEnd shows all of it was consumed.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // Reading loads the fragment at once, without a drawing: the third load after pkContainer and
    // pkSized.
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 3u);
    ASSERT_NE(pkCopy->GetFragment(), nullptr);
    EXPECT_EQ(pkCopy->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pkCopy->GetChild(0), pkCopy->GetFragment());
    EXPECT_TRUE(pkCopy->GetAutoSize());
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // The copy writes the same script, so the loaded fragment is not streamed as a child.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    delete pkCopy;

    // Version 2 is beyond what the reader accepts, so reading throws.
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 2)});
    CGUIFragmentContainer kBad;
    EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
}

TEST_F(GUIFragmentContainerTest, RefusesFragmentsThatWouldRecurse)
{
    // A fragment root with the ID of an ancestor.
    const std::string kSameID = WritePanel("same-id", 1);
    // ID 1 is the fixture dialog's handle, and the dialog is an ancestor of this container.
    CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(&Dialog(), 100, 50, 200, 100);
    pkContainer->SetFragmentName(FromStd(kSameID));
    m_kLog.Clear();
    Draw(*pkContainer);
    EXPECT_EQ(pkContainer->GetFragment(), nullptr);
    EXPECT_EQ(m_kLog.Count(ckRecursion), 1u);
    // The refused fragment leaves the placeholder drawn.
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
    // The root object has no ID: a fragment root without ID is never refused.
    const std::string kNoID = WritePanel("no-id", static_cast<Qe_Int>(NO_HANDLE));
    // The refusal does not block a new name: the next name is loaded.
    pkContainer->SetFragmentName(FromStd(kNoID));
    Draw(*pkContainer);
    EXPECT_NE(pkContainer->GetFragment(), nullptr);

    // A file that embeds itself: the inner load is refused while the outer one is being read.
    const std::string kSelf = Path("self");
    // Panel 600 whose inner container names its own file.
    WritePanel("self", 600, kSelf);
    CGUIFragmentContainer* pkSelf = new CGUIFragmentContainer(&Dialog(), 400, 50, 200, 100);
    pkSelf->SetFragmentName(FromStd(kSelf));
    m_kLog.Clear();
    m_pkRoot->m_akLoaded.clear();
    Draw(*pkSelf);
    // One load: the inner request is refused before the root is asked, so only the outer name is
    // recorded.
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 1u);
    EXPECT_EQ(m_kLog.Count(ckRecursion), 1u);
    ASSERT_NE(pkSelf->GetFragment(), nullptr);
    // Index 1, because the panel's plain child comes first.
    CGUIFragmentContainer* pkInner = dynamic_cast<CGUIFragmentContainer*>(
        static_cast<CGUICompositeObject*>(pkSelf->GetFragment())->GetChild(1));
    ASSERT_NE(pkInner, nullptr);
    EXPECT_EQ(pkInner->GetFragment(), nullptr);

    // Two files that embed each other.
    WritePanel("ping", 610, Path("pong"));
    WritePanel("pong", 620, Path("ping"));
    CGUIFragmentContainer* pkPing = new CGUIFragmentContainer(&Dialog(), 100, 300, 200, 100);
    pkPing->SetFragmentName(FromStd(Path("ping")));
    m_kLog.Clear();
    m_pkRoot->m_akLoaded.clear();
    Draw(*pkPing);
    // ping loads pong, whose request for ping is refused while ping is still being read; the
    // refused name never reaches the root.
    EXPECT_EQ(m_pkRoot->m_akLoaded, (std::vector<std::string>{Path("ping"), Path("pong")}));
    EXPECT_EQ(m_kLog.Count(ckRecursion), 1u);
    ASSERT_NE(pkPing->GetFragment(), nullptr);

    // A chain of distinct files nests at most 16 deep.
    for (Qe_Int i = 0; i < 20; ++i)
    {
        // IDs step by 2, so the panel and child IDs of all files stay distinct and no ancestor-ID
        // refusal fires; the last file embeds nothing.
        WritePanel("chain" + std::to_string(i), 700 + 2 * i, i < 19 ? Path("chain" + std::to_string(i + 1)) : "");
    }
    CGUIFragmentContainer* pkChain = new CGUIFragmentContainer(&Dialog(), 400, 300, 200, 100);
    pkChain->SetFragmentName(FromStd(Path("chain0")));
    m_kLog.Clear();
    m_pkRoot->m_akLoaded.clear();
    Draw(*pkChain);
    // Loading stops at the nesting limit with one refusal logged, while the outermost fragment is
    // still shown.
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), CGUIFragmentContainer::cuiMaxNesting);
    EXPECT_EQ(m_kLog.Count(ckRecursion), 1u);
    EXPECT_NE(pkChain->GetFragment(), nullptr);
}

TEST_F(GUIFragmentContainerTest, SnapshotModeDrawsThePlaneAtTheContainerWithACaption)
{
    // Every plane the wrapper creates is a placed plane that writes into the fixture's vector.
    m_kGfx.SetPlaneFactory([this](GUIBitmapPlaneID_t uiID, CGUIObject& rkParent, Qe_Value vWidth,
                                  Qe_Value vHeight) -> CGUIBitmapPlane*
                           { return new CPlacedPlane(m_kPlanes, uiID, rkParent, vWidth, vHeight, m_avDrawnAt); });
    const GUIBitmapPlaneID_t uiPlane = m_kGfx.CreateBitmapPlane(Dialog(), 50, 50);
    // Placed away from the container, so the checks below show the plane is moved for drawing and
    // then put back.
    m_kGfx.GetBitmapPlane(uiPlane).SetPos2D(7, 8);
    GUIBitmapPlaneID_t uiReported = uiPlane;
    // Captures uiReported by reference, so changing it later changes what each further load
    // reports; each call returns a new 120 x 60 object with ID 900.
    m_pkRoot->m_fnLoad = [&uiReported](Qe_Bool& rbSnapshot, GUIBitmapPlaneID_t& reID) -> CGUIObject*
    {
        rbSnapshot = true;
        reID = uiReported;
        return new CGUIObject(nullptr, 0, 0, 120, 60, static_cast<ObjectHandle_t>(900));
    };

    CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(&Dialog(), 100, 50, 200, 100);
    pkContainer->SetAlpha(200);
    // The hook ignores the name; it matters here only as the caption text.
    pkContainer->SetFragmentName("Snap");
    Settle();
    Draw(*pkContainer);
    EXPECT_TRUE(pkContainer->IsSnapshotMode());
    // In snapshot mode the loaded object is not kept as a child.
    EXPECT_EQ(pkContainer->GetNumberOfChildren(), 0u);
    // Loaded at the first need and anew for the drawing.
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 2u);
    // The plane is drawn at the fragment's 120 x 60 size and the container's alpha of 200.
    EXPECT_EQ(m_avDrawnAt, (std::vector<Qe_Value>{99.5f, 49.5f, 120, 60, 200}));
    EXPECT_FLOAT_EQ(m_kGfx.GetBitmapPlane(uiPlane).GetXPos2D(), 7.0f);
    EXPECT_FLOAT_EQ(m_kGfx.GetBitmapPlane(uiPlane).GetYPos2D(), 8.0f);

    // The caption: the name centred over a lighter box, both at alpha 64 (times the object alpha).
    Qe_Value vWidth = 0;
    Qe_Value vHeight = 0;
    const Qe_String kName("Snap");
    m_kGfx.SetFont(FNT_DEFAULT);
    m_kGfx.RequiredSpace(&kName, vWidth, vHeight);
    // Text centred in the 200 x 100 container at 100, 50; the box reaches 10 beyond the text on
    // each side.
    const Qe_Value vX = 100 + (200 - vWidth) * 0.5f;
    const Qe_Value vY = 50 + (100 - vHeight) * 0.5f;
    ASSERT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
    EXPECT_EQ(m_kGfx.CallsNamed("FilledRect")[0].m_avArgs,
              (std::vector<Qe_Value>{vX - 10, vY - 10, vX + vWidth + 10, vY + vHeight + 10}));
    ASSERT_FALSE(m_kFonts.Drawn().empty());
    EXPECT_EQ(m_kFonts.Drawn().back().m_kText, "Snap");
    const std::vector<CRecordingGfxWrap::Call_t> akColours = m_kGfx.CallsNamed("SetForegroundColorImpl");
    ASSERT_EQ(akColours.size(), 2u);
    // 64 times 200 / 255 is about 50.2, recorded as 50.
    EXPECT_EQ(akColours[0].m_avArgs, (std::vector<Qe_Value>{255, 255, 255, 50}));
    EXPECT_EQ(akColours[1].m_avArgs, (std::vector<Qe_Value>{0, 0, 0, 50}));

    Draw(*pkContainer);
    // Each drawing in snapshot mode loads again.
    EXPECT_EQ(m_pkRoot->m_akLoaded.size(), 3u);

    // Without a plane: a debug line at every drawing, nothing drawn for the fragment.
    uiReported = 0;
    // With the ID set to 0, every later load reports no plane.
    m_avDrawnAt.clear();
    m_kLog.Clear();
    Draw(*pkContainer);
    Draw(*pkContainer);
    // Logged once per drawing, not only the first time.
    EXPECT_EQ(m_kLog.Count("DEBUG: CGUIFragmentContainer::DoDraw: bitmapplane not set.\n"), 2u);
    EXPECT_TRUE(m_avDrawnAt.empty());
}

} // namespace

namespace
{

// Dialogs are also read where no root object exists (tools, the dialog checks): the fragment then
// waits for a root instead of asking for one that is not there.
TEST(GUIFragmentContainerWithoutRootTest, ReadingWithoutARootLoadsNothing)
{
    // A root would change the outcome, so the test requires that none exists; only a graphics
    // wrapper is built.
    ASSERT_FALSE(CGUI::IsCreated());
    CRecordingGfxWrap kGfx;
    CGUIFragmentContainer kContainer;
    kContainer.SetFragmentName("panel");
    CScriptedStreamWriter kWriter;
    // Written with false, the script is read back whole instead of sliced as in the fixture tests.
    kContainer.WriteToStream(false);
    CGUIFragmentContainer kCopy;
    {
        CScriptedStreamReader kReader(kWriter.GetScript());
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kCopy.GetFragment(), nullptr);
    // The name survives reading even though nothing was loaded.
    EXPECT_EQ(kCopy.GetFragmentName(), Qe_String("panel"));
}

} // namespace

TEST_F(GUIFragmentContainerTest, AFragmentDeletedOrMovedThroughTheTreeIsForgotten)
{
    const std::string kPanel = WritePanel("kept", 600);
    // Runs once with the fragment deleted and once with it moved to the dialog, both through the
    // object tree and without calling the container.
    for (const bool bDelete : {true, false})
    {
        SCOPED_TRACE(bDelete ? "deleted" : "moved");
        CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(&Dialog(), 100, 50, 200, 100);
        pkContainer->SetAutoSize(true);
        pkContainer->SetFragmentName(FromStd(kPanel));
        Draw(*pkContainer);
        CGUIObject* pkFragment = pkContainer->GetFragment();
        ASSERT_NE(pkFragment, nullptr);
        if (bDelete)
        {
            delete pkFragment;
        }
        else
        {
            pkFragment->SetParent(&Dialog());
        }
        // Either way the container neither reports it nor counts it as a child.
        EXPECT_EQ(pkContainer->GetFragment(), nullptr);
        EXPECT_EQ(pkContainer->GetNumberOfChildren(), 0u);
        // Auto size holds only while a fragment is shown; the placeholder takes its place.
        pkContainer->SetWidth(50.0f);
        EXPECT_FLOAT_EQ(pkContainer->GetWidth(), 50.0f);
        Draw(*pkContainer);
        // The placeholder is drawn again.
        EXPECT_EQ(m_kGfx.CallsNamed("FilledRect").size(), 1u);
        // Deleting the container leaves the moved fragment in place, as the next checks show.
        delete pkContainer;
        if (!bDelete)
        {
            // The moved fragment belongs to its new parent now.
            EXPECT_EQ(pkFragment->GetParent(), &Dialog());
            EXPECT_EQ(Dialog().GetObjectByID(static_cast<ObjectHandle_t>(600)), pkFragment);
            // Deleted by hand, because the container no longer holds it.
            delete pkFragment;
        }
    }
}
