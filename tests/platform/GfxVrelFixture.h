// Shared set-up of the renderer graphics wrapper tests: a framebuffer environment on a virtual device
// (its file under the test output folder, its vertical blanks on a clock that never sleeps) that
// records the pass-end calls, and the wrapper on it with its screens built.
//
//   class CMyTest : public CGfxVrelFixture {};
//   TEST_F(CMyTest, ...) { Make(64, 32); Gfx().FilledRect(...); EXPECT_EQ(DrawPixel(1, 1), ...); }
//
// An optional root object (MakeRoot) lets RedrawGUI run; it is destroyed before the wrapper.
#ifndef TESTS_PLATFORM_GFXVRELFIXTURE_H
#define TESTS_PLATFORM_GFXVRELFIXTURE_H

#include "platform/linux/FBDevicePortVirtual.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The framebuffer environment, recording the calls that end a redraw pass.
class CRecordingFBEnv : public CGfxEnvFBDevice
{
public:
    CRecordingFBEnv(Qe_UInt uiWidth, Qe_UInt uiHeight, CFBDevicePort* pkPort)
        : CGfxEnvFBDevice(uiWidth, uiHeight, 1, false, "/dev/fb0", pkPort)
    {
    }

    // "wait" for each vertical-blank wait, "copy" for each copied rectangle, in order.
    std::vector<std::string> m_akEvents;
    std::vector<CGUIRect> m_akCopied;

    void EndOfRefresh() override
    {
        m_akEvents.push_back("wait");
        CGfxEnvFBDevice::EndOfRefresh();
    }
    using CGfxEnvFBDevice::RefreshScreen;
    Qe_Bool RefreshScreen(const CGUIRect& kRect) override
    {
        m_akEvents.push_back("copy");
        m_akCopied.push_back(kRect);
        return CGfxEnvFBDevice::RefreshScreen(kRect);
    }
};

// The wrapper with the base's protected state reachable for tests.
class CTestGfxWrapVrel : public CGfxWrapVrel
{
public:
    explicit CTestGfxWrapVrel(CGfxEnv* pkEnv) : CGfxWrapVrel(pkEnv) {}
    void SetGlobalAlphaFactor(Qe_Float vFactor) { m_vGlobalAlphaFactor = vFactor; }
    Qe_TListDoubleLinked<CGUIRect>& InvalidatedRects() { return m_kInvalidatedRectList; }
};

// A root with public construction, as an application makes its own.
class CFixtureRoot : public CGUI
{
public:
    CFixtureRoot(Qe_Value vWidth, Qe_Value vHeight) : CGUI(0.0f, 0.0f, vWidth, vHeight) {}
    ~CFixtureRoot() override {}
};

class CGfxVrelFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_pkRoot.reset();
        delete m_pkGfx;
        m_pkGfx = nullptr;
        delete m_pkEnv;
        m_pkEnv = nullptr;
        if (!m_kFile.empty())
        {
            std::remove(m_kFile.c_str());
        }
    }

    // The environment and the wrapper on a virtual device of that size and depth. fnLayers may add
    // layers to the environment before the wrapper builds its screens.
    void Make(Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBitsPerPixel = 32,
              std::function<void(CGfxEnv&)> fnLayers = nullptr)
    {
        m_kFile = std::string(SKYLET_TEST_OUTPUT_DIR) + "/gfxvrel-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        CFBDevicePortVirtual* pkPort =
            new CFBDevicePortVirtual(uiWidth, uiHeight, uiBitsPerPixel, 0, m_kFile);
        pkPort->SetClock([this] { return m_uiNow; },
                         [this](Qe_UInt64 uiMicroseconds) { m_uiNow += uiMicroseconds; });
        m_pkEnv = new CRecordingFBEnv(uiWidth, uiHeight, pkPort);
        ASSERT_TRUE(m_pkEnv->IsCreated());
        if (fnLayers)
        {
            fnLayers(*m_pkEnv);
        }
        m_pkGfx = new CTestGfxWrapVrel(m_pkEnv);
        m_pkGfx->CreateScreen();
    }

    void MakeRoot() { m_pkRoot.reset(new CFixtureRoot(m_pkEnv->GetWidth(), m_pkEnv->GetHeight())); }

    CTestGfxWrapVrel& Gfx() { return *m_pkGfx; }
    CRecordingFBEnv& Env() { return *m_pkEnv; }
    CFixtureRoot& Root() { return *m_pkRoot; }

    // A pixel of the draw buffer (what the renderer drew).
    uint32_t DrawPixel(Qe_UInt uiX, Qe_UInt uiY) const { return PixelAt(m_pkEnv->GetDrawBuffer(), uiX, uiY); }
    // A pixel of the device (what reached the display), read back from the device's file.
    uint32_t DevicePixel(Qe_UInt uiX, Qe_UInt uiY) const
    {
        std::ifstream kIn(m_kFile, std::ios::binary);
        const std::vector<unsigned char> kFile((std::istreambuf_iterator<char>(kIn)),
                                               std::istreambuf_iterator<char>());
        const size_t uiAt =
            CFBDevicePortVirtual::cuiHeaderSize + (uiY * m_pkEnv->GetWidth() + uiX) * BytesPerPixel();
        if (uiAt + BytesPerPixel() > kFile.size())
        {
            ADD_FAILURE() << "pixel outside the file";
            return 0;
        }
        return PixelAt(kFile.data() + CFBDevicePortVirtual::cuiHeaderSize, uiX, uiY);
    }
    // The colour bits of a pixel (the unused top byte of a 32-bit pixel left out).
    uint32_t Rgb(uint32_t uiPixel) const { return BytesPerPixel() == 4 ? (uiPixel & 0xFFFFFF) : uiPixel; }

    Qe_UInt64 m_uiNow = 0;

private:
    size_t BytesPerPixel() const { return m_pkEnv->GetBPP() / 8; }
    uint32_t PixelAt(const unsigned char* pubPixels, Qe_UInt uiX, Qe_UInt uiY) const
    {
        uint32_t uiValue = 0;
        std::memcpy(&uiValue, pubPixels + (uiY * m_pkEnv->GetWidth() + uiX) * BytesPerPixel(),
                    BytesPerPixel());
        return uiValue;
    }

    std::string m_kFile;
    CRecordingFBEnv* m_pkEnv = nullptr;
    CTestGfxWrapVrel* m_pkGfx = nullptr;
    std::unique_ptr<CFixtureRoot> m_pkRoot;
};

#endif // TESTS_PLATFORM_GFXVRELFIXTURE_H
