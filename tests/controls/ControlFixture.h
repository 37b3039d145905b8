// Shared set-up of the button and image tests: the recording graphics wrapper (whole screen being
// redrawn), the fixed-advance test font, a stepped clock, the trace, a fresh resource manager with
// image paths registered for the test images, distinct global button colours, and a root with a
// probe dialog that records the events reaching it.
//
//   Gfx().Clear(); Draw(*pkButton); Gfx().CallsNamed("BlitImgExtImpl") ...
//   Click(x, y); RunCommandPhase();
#ifndef TESTS_CONTROLS_CONTROLFIXTURE_H
#define TESTS_CONTROLS_CONTROLFIXTURE_H

#include "tests/controls/text/TestFontWrap.h"
#include "tests/core/EventHandlerFixture.h"
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Drives the command phase of the main loop directly.
class CGUICommandHandlerAccess
{
public:
    static void Process(CGUICommandHandler& rkHandler) { rkHandler.Process(); }
};

namespace controltest
{

// Test images: their IDs and pixel sizes (the recording wrapper reports them once loaded).
enum TestImage_t : Qe_Int
{
    IMG_NORMAL = 1,     // 40 x 20
    IMG_PRESSED = 2,    // 40 x 20
    IMG_HIGHLIGHT = 3,  // 40 x 20
    IMG_GRAYED = 4,     // 40 x 20
    IMG_FOCUS = 5,      // 40 x 20
    IMG_TILE = 6,       // 30 x 20
    IMG_BIG = 7,        // 200 x 100
    IMG_EMPTY = 8       // 0 x 0
};
// The five standard button images measure 50 x 30.

const Qe_UInt cuiColorNormal = 0xFF102030;
const Qe_UInt cuiColorHighlight = 0xFF405060;
const Qe_UInt cuiColorPressed = 0xFF708090;

// A command that records when it runs.
class CRecordingCommand : public CGUICommand
{
public:
    explicit CRecordingCommand(std::vector<std::string>& rkLog, const std::string& kName = "command")
        : CGUICommand(0, 0, true), m_rkLog(rkLog), m_kName(kName)
    {
    }
    void Do() override { m_rkLog.push_back(m_kName); }

private:
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

class CControlFixture : public ::testing::Test
{
protected:
    CControlFixture()
    {
        CGUIResourceManager::DeleteInstance();
        m_pkRoot = new CTestRoot(800, 480);
        StandardFactories();
        m_pkDialog = new eventtest::CProbeComposite("D", m_kEvents, m_pkRoot, 0, 0, 800, 480,
                                                    static_cast<ObjectHandle_t>(1));
        struct Image_t
        {
            Qe_Int eID;
            const char* pcPath;
            Qe_UInt uiWidth;
            Qe_UInt uiHeight;
        };
        const Image_t akImages[] = {{IMG_NORMAL, "normal.png", 40, 20},   {IMG_PRESSED, "pressed.png", 40, 20},
                                    {IMG_HIGHLIGHT, "high.png", 40, 20},  {IMG_GRAYED, "grayed.png", 40, 20},
                                    {IMG_FOCUS, "focus.png", 40, 20},     {IMG_TILE, "tile.png", 30, 20},
                                    {IMG_BIG, "big.png", 200, 100},       {IMG_EMPTY, "empty.png", 0, 0},
                                    {IMG_STDCTRL_IMGBTN_STANDARD, "std.png", 50, 30},
                                    {IMG_STDCTRL_IMGBTN_PRESSED, "std_p.png", 50, 30},
                                    {IMG_STDCTRL_IMGBTN_HIGHLIGHTED, "std_h.png", 50, 30},
                                    {IMG_STDCTRL_IMGBTN_GRAYED_OUT, "std_g.png", 50, 30},
                                    {IMG_STDCTRL_IMGBTN_FOCUSED, "std_f.png", 50, 30}};
        for (const Image_t& rkImage : akImages)
        {
            const ImageResource_t eID = static_cast<ImageResource_t>(rkImage.eID);
            Resources().RegisterImageResource(Qe_String(rkImage.pcPath), eID, false);
            m_kGfx.AddImage(eID, rkImage.uiWidth, rkImage.uiHeight);
        }
        CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, cuiColorNormal);
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, cuiColorHighlight);
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, cuiColorPressed);
        // The drawn geometry, which hit testing and drawing use, is brought up to date by a pass.
        m_kGfx.SetDrawTree(false);
        m_kGfx.RedrawGUI();
        m_kGfx.SetDrawTree(true);
        m_kGfx.ResetInvalidation();
        m_kGfx.Clear();
    }
    ~CControlFixture() override { delete m_pkRoot; }

    static ImageResource_t Image(TestImage_t eImage) { return static_cast<ImageResource_t>(eImage); }
    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    static Qe_Int Requests(Qe_Int iImage)
    {
        return Resources().GetImageRequestCount(static_cast<ImageResource_t>(iImage));
    }
    // Request counts of the test images 1 to 8 and the five standard button images.
    static std::vector<Qe_Int> AllRequests()
    {
        std::vector<Qe_Int> aiCounts;
        for (Qe_Int i = IMG_NORMAL; i <= IMG_EMPTY; ++i)
        {
            aiCounts.push_back(Requests(i));
        }
        for (Qe_Int i = IMG_STDCTRL_IMGBTN_FOCUSED; i <= IMG_STDCTRL_IMGBTN_STANDARD; ++i)
        {
            aiCounts.push_back(Requests(i));
        }
        return aiCounts;
    }

    // Gives every built-in image that has no path yet one, of 10 x 10 pixels, as the image list of an
    // application does, so that controls using their standard images load them silently.
    void RegisterBuiltInImages()
    {
        for (Qe_Int iID = -77; iID < 0; ++iID)
        {
            const ImageResource_t eID = static_cast<ImageResource_t>(iID);
            if (Resources().GetImagePath(eID) == Qe_String())
            {
                Resources().RegisterImageResource(Qe_String(("builtin" + std::to_string(-iID) + ".png").c_str()),
                                                  eID, false);
                m_kGfx.AddImage(eID, 10, 10);
            }
        }
    }

    CGUICompositeObject& Dialog() { return *m_pkDialog; }
    CRecordingGfxWrap& Gfx() { return m_kGfx; }

    // Draws the object as a redraw of the whole screen would, with a clean call list.
    void Draw(CGUIObject& rkObject)
    {
        rkObject.UpdateInvalidation();
        m_kGfx.SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        m_kGfx.SetGlobalAlpha(255);
        m_kGfx.Clear();
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    // The geometry the object draws with is brought up to date by a (drawing-free) redraw pass.
    void Settle()
    {
        m_kGfx.SetDrawTree(false);
        m_kGfx.RedrawGUI();
        m_kGfx.SetDrawTree(true);
        m_kGfx.ResetInvalidation();
        m_kGfx.Clear();
    }

    void Mouse(EventType_t eType, Qe_Int iX, Qe_Int iY)
    {
        CGUIMouseEvent kEvent(eType, iX, iY, false, false, 0, 0);
        Events().HandleEvent(&kEvent);
    }
    void Click(Qe_Int iX, Qe_Int iY)
    {
        Mouse(ET_LBUTTONDOWN, iX, iY);
        m_kClock.AdvanceMs(50);
        Mouse(ET_LBUTTONUP, iX, iY);
    }
    void RunCommandPhase()
    {
        CGUICommandHandlerAccess::Process(CGUIComponentManager::GetInstance().GetCommandHandler());
    }

    CRecordingGfxWrap m_kGfx;
    CTestFontWrap m_kFonts;
    CTestClock m_kClock{5000};
    CTraceRecorder m_kLog;
    eventtest::EventLog m_kEvents;
    CTestRoot* m_pkRoot = nullptr;
    eventtest::CProbeComposite* m_pkDialog = nullptr;
};

} // namespace controltest

#endif // TESTS_CONTROLS_CONTROLFIXTURE_H
