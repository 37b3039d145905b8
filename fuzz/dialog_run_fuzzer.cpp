// A dialog file run as the device runs it: loaded (in either stream form) under a root of 800 x 480,
// laid out, drawn twice through the renderer's graphics wrapper on a memory framebuffer, then clicked
// and dragged: each touch of a short script is the input of one pass of the root's main loop (event
// handler, commands, timers and animations, data-pool notifications, redraw); then it is deleted, and
// its root after it.
//
// The first byte chooses the form (bit 0: binary), skipping of damaged objects (bit 1) and where the
// script's taps and drags fall (the other six bits); the other bytes are the file, handed over as a
// named memory resource. Every input starts from a new root, so nothing of one input reaches the next.
// Six images (IDs 1 to 6: 1 x 1, 2 x 2, 3 x 1, 17 x 9, 64 x 48 and 5 x 300, with and without alpha)
// and four fonts (IDs 1 to 4, DejaVu Sans at 9 to 24 pixels, measured and drawn by FreeType; without
// the font file every character is 8 pixels wide and draws nothing) are registered, so that image
// and text controls draw. Sound is the null wrapper of a board without sound. Time is a clock of the
// harness that advances 20 ms per pass.
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/platform/GUIInputMedia.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "base/Qe_Platform.h"
#include "core/platform/SndWrapNull.h"

#include "bench/MemoryFBPort.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace
{
const unsigned cuiWidth = 800;
const unsigned cuiHeight = 480;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The harness's clock, in microseconds; every pass advances it by 20 ms.
Qe_UInt64 s_uiNowMicroseconds = 1000000;

Qe_Time64 Now()
{
    return Qe_Time64(static_cast<Qe_UInt>(s_uiNowMicroseconds >> 32),
                     static_cast<Qe_UInt>(s_uiNowMicroseconds & 0xFFFFFFFFu));
}

// Text without a font file: every character 8 pixels wide and 12 high, nothing drawn.
class CFixedFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        rvWidth = 8.0f * static_cast<Qe_Value>(pkString != nullptr ? pkString->GetLength() : 0);
        rvHeight = 12.0f;
    }
};

class CRunRoot : public CGUI
{
public:
    CRunRoot() : CGUI(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)) {}
};

// An image in memory: ARGB pixels of a pattern, or RGB 565.
struct MemoryImage_t
{
    Qe_UInt uiWidth;
    Qe_UInt uiHeight;
    CGUICommonEnums::ImageType_t eType;
    std::vector<Qe_UByte> aubPixels;
};

MemoryImage_t MakeImage(Qe_UInt uiWidth, Qe_UInt uiHeight, CGUICommonEnums::ImageType_t eType)
{
    const Qe_UInt uiBytes = eType == CGUICommonEnums::RGB_565 ? 2 : 4;
    MemoryImage_t kImage{uiWidth, uiHeight, eType, std::vector<Qe_UByte>(uiWidth * uiHeight * uiBytes)};
    for (size_t i = 0; i < kImage.aubPixels.size(); ++i)
    {
        kImage.aubPixels[i] = static_cast<Qe_UByte>(i * 37u + 11u);
    }
    return kImage;
}

// The input of the script: each main-loop pass takes the next event, if any, and lets 20 ms pass.
class CScriptInput : public CGUIInputMedia
{
public:
    ~CScriptInput() override { Clear(); }
    CGUIEvent* GetEvent(Qe_UInt) override
    {
        s_uiNowMicroseconds += 20000;
        if (m_apkEvents.empty())
        {
            return nullptr;
        }
        CGUIEvent* pkEvent = m_apkEvents.front();
        m_apkEvents.pop_front();
        return pkEvent;
    }
    void Push(CGUIEvent* pkEvent) { m_apkEvents.push_back(pkEvent); }
    bool HasEvents() const { return !m_apkEvents.empty(); }
    void Clear()
    {
        for (CGUIEvent* pkEvent : m_apkEvents)
        {
            delete pkEvent;
        }
        m_apkEvents.clear();
    }

private:
    std::deque<CGUIEvent*> m_apkEvents;
};

// Main-loop passes of the root until the script's events are used up, then iIdlePasses more.
void Run(CGUI& rkRoot, CScriptInput& rkInput, Qe_Int iIdlePasses)
{
    for (;;)
    {
        const bool bLast = !rkInput.HasEvents();
        try
        {
            rkRoot.RunOnce();
        }
        catch (const CGUIException&)
        {
        }
        if (bLast && --iIdlePasses <= 0)
        {
            return;
        }
    }
}

// What lives for the whole process: the memory framebuffer, the graphics wrapper on it, the font
// wrapper and the image pixels.
struct Setup
{
    Setup()
        : m_kEnv(cuiWidth, cuiHeight, 1, false, "/dev/fb0", new CMemoryFBPort(cuiWidth, cuiHeight, 32))
    {
        Qe_SetTickSource(&Now);
        CGUIComponentManager::GetInstance().GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
        m_kEnv.SetVSyncEnabled(false);
        m_pkGfx = new CGfxWrapVrel(&m_kEnv);
        m_pkGfx->CreateScreen();
        std::FILE* pkFont = std::fopen(cpcFont, "rb");
        m_bFonts = pkFont != nullptr;
        if (pkFont != nullptr)
        {
            std::fclose(pkFont);
            CFntWrapFreeType::CreateInstance(1 << 20, 4, 8);
        }
        else
        {
            CGUIComponentManager::GetInstance().SetFntWrap(new CFixedFonts());
        }
        CSndWrapNull::CreateInstance();
        m_pkInput = new CScriptInput();
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkInput);
        typedef CGUICommonEnums E;
        m_akImages = {MakeImage(1, 1, E::ARGB_8888),  MakeImage(2, 2, E::RGB_565),   MakeImage(3, 1, E::ARGB_8888),
                      MakeImage(17, 9, E::ARGB_8888), MakeImage(64, 48, E::RGB_565), MakeImage(5, 300, E::ARGB_8888)};
    }

    // The resources of one root: a new root starts with a new resource manager.
    void Register()
    {
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        for (size_t i = 0; i < m_akImages.size(); ++i)
        {
            MemoryImage_t& rkImage = m_akImages[i];
            rkResources.RegisterImageResource(rkImage.aubPixels.data(), rkImage.uiWidth, rkImage.uiHeight,
                                              rkImage.eType, static_cast<ImageResource_t>(i + 1), true);
        }
        if (m_bFonts)
        {
            const Qe_UInt auiSizes[] = {9, 12, 16, 24};
            for (Qe_UInt i = 0; i < 4; ++i)
            {
                rkResources.RegisterFontResource(Qe_String(cpcFont), static_cast<FontResource_t>(i + 1), auiSizes[i],
                                                 CFntWrap::FNT_NORMAL, false);
            }
        }
    }

    CGfxEnvFBDevice m_kEnv;
    CGfxWrapVrel* m_pkGfx = nullptr;
    CScriptInput* m_pkInput = nullptr;
    bool m_bFonts = false;
    std::vector<MemoryImage_t> m_akImages;
};

CGUIEvent* Mouse(EventType_t eType, Qe_Int iX, Qe_Int iY)
{
    return new CGUIMouseEvent(eType, iX, iY, eType != ET_LBUTTONUP, false, 0, 0.0f);
}

// Taps on a grid shifted by the script byte, a horizontal and a vertical drag, each event in a pass
// of its own; then a long press held for 60 passes, and ten passes for what the touches started.
void PlayScript(CGUI& rkRoot, CScriptInput& rkInput, Qe_UInt uiShift)
{
    const Qe_Int iDX = static_cast<Qe_Int>((uiShift * 53u) % 160u);
    const Qe_Int iDY = static_cast<Qe_Int>((uiShift * 29u) % 96u);
    for (Qe_Int iRow = 0; iRow < 3; ++iRow)
    {
        for (Qe_Int iColumn = 0; iColumn < 3; ++iColumn)
        {
            const Qe_Int iX = iDX + iColumn * 260 + 20;
            const Qe_Int iY = iDY + iRow * 150 + 20;
            rkInput.Push(Mouse(ET_LBUTTONDOWN, iX, iY));
            rkInput.Push(Mouse(ET_LBUTTONUP, iX, iY));
        }
    }
    const Qe_Int aiDrag[][2] = {{400, 240}, {370, 238}, {300, 236}, {120, 230}, {-40, 230}};
    rkInput.Push(Mouse(ET_LBUTTONDOWN, aiDrag[0][0] + iDX / 4, aiDrag[0][1]));
    for (const auto& aiPoint : aiDrag)
    {
        rkInput.Push(Mouse(ET_MOUSEMOVE, aiPoint[0] + iDX / 4, aiPoint[1]));
    }
    rkInput.Push(Mouse(ET_LBUTTONUP, aiDrag[4][0], aiDrag[4][1]));
    rkInput.Push(Mouse(ET_LBUTTONDOWN, 200 + iDX, 60));
    for (Qe_Int iStep = 1; iStep <= 4; ++iStep)
    {
        rkInput.Push(Mouse(ET_MOUSEMOVE, 200 + iDX, 60 + iStep * 90));
    }
    rkInput.Push(Mouse(ET_LBUTTONUP, 200 + iDX, 420));
    rkInput.Push(Mouse(ET_LBUTTONDOWN, 600 - iDX, 300 - iDY));
    Run(rkRoot, rkInput, 60);
    rkInput.Push(Mouse(ET_LBUTTONUP, 600 - iDX, 300 - iDY));
    Run(rkRoot, rkInput, 10);
}

CGUIObject* Load(const Qe_String& kName, bool bBinary)
{
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (bBinary)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    try
    {
        return CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(kName);
    }
    catch (const CGUIException&)
    {
        return nullptr;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* s_pkSetup = new Setup();
    if (size < 1)
    {
        return 0;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    std::unique_ptr<CRunRoot> pkRoot(new CRunRoot());
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    // The framework's classes, as the device's root adds them: the previous root took its factory
    // manager with it, and a manager without factories makes nothing of any file.
    CGUIFactoryManager::CreateInstance();
    rkRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    s_pkSetup->Register();
    rkRegistry.GetFactoryManager().SetSkipCorruptedData((data[0] & 2u) != 0);

    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    const Qe_String kName("dialog.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    CGUIObject* pkDialog = Load(kName, (data[0] & 1u) != 0);
    rkFiles.RemoveMemoryResource(kName);
    if (pkDialog != nullptr)
    {
        try
        {
            pkRoot->AddObject(pkDialog);
        }
        catch (const CGUIException&)
        {
        }
        if (pkDialog->GetParent() == nullptr)
        {
            delete pkDialog;
        }
        else
        {
            pkRoot->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
            for (int iDraw = 0; iDraw < 2; ++iDraw)
            {
                rkRegistry.GetGfxWrap().InvalidateRect(CGUIRect(0.0f, 0.0f, cuiWidth, cuiHeight));
                rkRegistry.GetGfxWrap().RedrawGUI();
            }
            PlayScript(*pkRoot, *s_pkSetup->m_pkInput, data[0] >> 2);
            // The dialog goes first, as a dialog the device closes; the root takes the services with it.
            pkRoot->RemoveAllChildren();
        }
    }
    s_pkSetup->m_pkInput->Clear();
    pkRoot.reset();
    return 0;
}
