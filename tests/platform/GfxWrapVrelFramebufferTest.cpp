// The whole road of a picture: a tree of objects (a rectangle, an image with alpha, an ellipse) redrawn
// through the renderer graphics wrapper into the framebuffer environment, and read back from the virtual
// device's file as another process would.
#include "platform/linux/FBDevicePortVirtual.h"
#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUIObject.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"
#include "tests/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The tree's root sits at (0, 0) with the framebuffer's size, so the children's positions below
// are also screen pixels.
class CPictureRoot : public CGUI
{
public:
    CPictureRoot(Qe_Value vWidth, Qe_Value vHeight) : CGUI(0.0f, 0.0f, vWidth, vHeight) {}
};

class CRectObject : public CGUIObject
{
public:
    CRectObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH,
                Qe_UInt uiColor)
        : CGUIObject(pkParent, vX, vY, vW, vH), m_uiColor(uiColor)
    {
    }
    // The colour is set on the shared wrapper before each fill because the wrapper keeps whatever
    // colour an object set last.
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }

private:
    Qe_UInt m_uiColor;
};

class CImageObject : public CGUIObject
{
public:
    // The object starts at size 0 and takes the loaded image's size. The image must therefore be
    // in the wrapper's table before the object is made, which is why the test loads it before
    // building the tree. The cast holds only while the registered wrapper is a CGfxWrapVrel.
    CImageObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, ImageResource_t eImage)
        : CGUIObject(pkParent, vX, vY, 0, 0), m_eImage(eImage)
    {
        CGfxWrapVrel& rkGfx = static_cast<CGfxWrapVrel&>(CGUIComponentManager::GetInstance().GetGfxWrap());
        SetWidth(static_cast<Qe_Value>(rkGfx.GetImgWidthImpl(eImage)));
        SetHeight(static_cast<Qe_Value>(rkGfx.GetImgHeightImpl(eImage)));
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrapVrel& rkGfx = static_cast<CGfxWrapVrel&>(CGUIComponentManager::GetInstance().GetGfxWrap());
        const CGUIRect kRect = GetAbsRect();
        // Blits the whole image at its own size to the object's top-left corner. The alpha is full
        // opacity passed through the wrapper's global alpha, and there is no rotation (angle 0,
        // centre 0.5, 0.5).
        return rkGfx.BlitImgExtImpl(m_eImage, 0, 0, rkGfx.GetImgWidthImpl(m_eImage),
                                    rkGfx.GetImgHeightImpl(m_eImage), kRect.GetX1(), kRect.GetY1(),
                                    kRect.GetWidth(), kRect.GetHeight(), rkGfx.ApplyGlobalAlpha(255), 0.0f,
                                    0.5f, 0.5f);
    }

private:
    ImageResource_t m_eImage;
};

class CEllipseObject : public CGUIObject
{
public:
    CEllipseObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH,
                   Qe_UInt uiColor)
        : CGUIObject(pkParent, vX, vY, vW, vH), m_uiColor(uiColor)
    {
    }
    // Draws the ellipse inscribed in the absolute rectangle. The true argument asks for a filled
    // shape, which is why the test expects the inside to be white.
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.Ellipse(GetAbsRect(), true);
        return true;
    }

private:
    Qe_UInt m_uiColor;
};

// The image: 6 x 3 pixels; columns 0-1 transparent, 2-3 half transparent, 4-5 opaque.
pngwriter::Rgba_t ImagePixel(unsigned uiX, unsigned uiY)
{
    static const uint8_t caubAlpha[6] = {0, 0, 128, 128, 255, 255};
    // Red grows by row and green by column. Pixel (5, 2) is (220, 200, 30) at alpha 255, which the
    // opaque spot check reads back as red 220.
    return {static_cast<uint8_t>(200 + 10 * uiY), static_cast<uint8_t>(40 * uiX), 30, caubAlpha[uiX]};
}

uint32_t Rgb(uint8_t ubR, uint8_t ubG, uint8_t ubB)
{
    // Packs the channels as 0xRRGGBB without an alpha byte, the form Pixel returns: Rgb(0x20,
    // 0x40, 0xC0) is 0x2040C0.
    return static_cast<uint32_t>(ubR) << 16 | static_cast<uint32_t>(ubG) << 8 | ubB;
}
} // namespace

TEST(CGfxWrapVrelFramebufferTest, ATreeIsRedrawnIntoTheVirtualFramebuffer)
{
    // The process id keeps the files of test runs in parallel processes apart.
    const std::string kBase = std::string(SKYLET_TEST_OUTPUT_DIR) + "/picture-" + std::to_string(::getpid());
    const std::string kDeviceFile = kBase + ".raw";
    const std::string kImageFile = kBase + ".png";
    std::vector<pngwriter::Rgba_t> kImage;
    for (unsigned y = 0; y < 3; ++y)
    {
        for (unsigned x = 0; x < 6; ++x)
        {
            kImage.push_back(ImagePixel(x, y));
        }
    }
    ASSERT_TRUE(pngwriter::Write(kImageFile, 6, 3, kImage, true));

    const Qe_UInt cuiWidth = 48;
    const Qe_UInt cuiHeight = 24;
    // A 48 x 24 device at 32 bits a pixel whose contents go to kDeviceFile: a header of
    // cuiHeaderSize bytes followed by the pixels, as the size check below expects.
    CFBDevicePortVirtual* pkPort = new CFBDevicePortVirtual(cuiWidth, cuiHeight, 32, 0, kDeviceFile);
    Qe_UInt64 uiNow = 0;
    // A fake clock whose sleep only adds to uiNow. The wait for the vertical blank can then be
    // checked exactly and costs no real time.
    pkPort->SetClock([&] { return uiNow; }, [&](Qe_UInt64 uiMicroseconds) { uiNow += uiMicroseconds; });
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The environment is made on the virtual port first, because the wrapper's CreateInstance
    // takes the registered environment.
    ASSERT_TRUE(CGfxEnvFBDevice::CreateInstance(cuiWidth, cuiHeight, 1, false, "/dev/fb0", pkPort));
    ASSERT_TRUE(CGfxWrapVrel::CreateInstance(&rkRegistry.GetGfxEnv()));
    CGfxWrapVrel& rkGfx = static_cast<CGfxWrapVrel&>(rkRegistry.GetGfxWrap());
    const ImageResource_t eImage = static_cast<ImageResource_t>(1);
    rkGfx.LoadImgImpl(Qe_String(kImageFile.c_str()), eImage);
    ASSERT_TRUE(rkGfx.ImageExists(eImage));

    {
        CPictureRoot kRoot(static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        // The rectangle covers x 4 to 23 and y 2 to 11, and the 6 x 3 image covers x 20 to 25 and
        // y 5 to 7. So image columns 20 to 23 lie over the rectangle and 24 to 25 over black,
        // while the ellipse lies apart from both.
        new CRectObject(&kRoot, 4, 2, 20, 10, 0xFF2040C0);
        new CImageObject(&kRoot, 20, 5, eImage);
        new CEllipseObject(&kRoot, 30, 12, 16, 10, 0xFFFFFFFF);
        // The damage covers the whole screen, so the redraw draws every object. The checks below
        // rely on the image being drawn after the rectangle, and so over it.
        rkGfx.InvalidateRect(0, 0, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        rkGfx.RedrawGUI();
        EXPECT_EQ(uiNow, 16667u) << "one vertical blank waited for";

        std::ifstream kIn(kDeviceFile, std::ios::binary);
        const std::vector<unsigned char> kFile((std::istreambuf_iterator<char>(kIn)),
                                               std::istreambuf_iterator<char>());
        // The file is the header plus 48 * 24 * 4 = 4608 bytes of pixels, exactly one screen
        // buffer.
        ASSERT_EQ(kFile.size(), CFBDevicePortVirtual::cuiHeaderSize + cuiWidth * cuiHeight * 4);
        // Reads the four bytes of pixel (x, y) at header + (y * 48 + x) * 4 in the host's byte
        // order and drops the top byte. For (25, 7) that is offset header + 1444.
        auto Pixel = [&](unsigned uiX, unsigned uiY)
        {
            uint32_t uiValue = 0;
            std::memcpy(&uiValue,
                        kFile.data() + CFBDevicePortVirtual::cuiHeaderSize + (uiY * cuiWidth + uiX) * 4, 4);
            return uiValue & 0xFFFFFF;
        };
        const uint32_t uiRect = Rgb(0x20, 0x40, 0xC0);
        unsigned uiWrong = 0;
        // The white ellipse inscribed in (30, 12) - (46, 22): its outline runs through the corners' pixel
        // edges, so its centre is (37.5, 16.5) and its radii 7.5 and 4.5 in pixel-edge coordinates. Well
        // inside it every pixel is white, well outside black; the edge pixels are grey by their coverage,
        // whose sum is the ellipse's area.
        double vCoverage = 0;
        for (unsigned y = 0; y < cuiHeight; ++y)
        {
            for (unsigned x = 0; x < cuiWidth; ++x)
            {
                // The distance of the pixel centre from the ellipse centre, in units of the radii:
                // below 1 inside and 1 on the outline. Pixel (37, 16) gives 0, so it must be
                // white.
                const double vDX = (x + 0.5 - 37.5) / 7.5;
                const double vDY = (y + 0.5 - 16.5) / 4.5;
                const double vDistance = vDX * vDX + vDY * vDY;
                // From x 28 and y 10 on, only the ellipse can draw, since the rectangle ends at x
                // 23 and the image at y 7. Every pixel there must be grey, and all of them add to
                // the coverage.
                if (x >= 28 && y >= 10)
                {
                    const uint32_t uiActual = Pixel(x, y);
                    const unsigned uiGrey = uiActual & 0xFF;
                    vCoverage += uiGrey / 255.0;
                    // A grey pixel has three equal channels: 0x808080 is 0x80 * 0x010101.
                    const bool bGrey = uiActual == uiGrey * 0x010101u;
                    // Between distances 0.6 and 1.5 lies the anti-aliased edge, where the only
                    // requirement is that the pixel is grey.
                    if (!bGrey || (vDistance < 0.6 && uiGrey != 0xFF) || (vDistance > 1.5 && uiGrey != 0))
                    {
                        ++uiWrong;
                        ADD_FAILURE() << "ellipse pixel (" << x << ", " << y << "): " << std::hex << uiActual;
                    }
                    continue;
                }
                const bool bInRect = x >= 4 && x < 24 && y >= 2 && y < 12;
                const bool bInImage = x >= 20 && x < 26 && y >= 5 && y < 8;
                const uint32_t uiBelow = bInRect ? uiRect : 0u;
                const uint32_t uiActual = Pixel(x, y);
                if (!bInImage)
                {
                    uiWrong += uiActual != uiBelow;
                    continue;
                }
                const pngwriter::Rgba_t kSource = ImagePixel(x - 20, y - 5);
                // Straight alpha over what lies below. The renderer's 32-bit mixers weigh in 7 bits, so a
                // channel may miss the exact value by a few steps.
                for (unsigned uiShift : {16u, 8u, 0u})
                {
                    const int iBelow = static_cast<int>((uiBelow >> uiShift) & 0xFF);
                    const int iSource = uiShift == 16 ? kSource.r : (uiShift == 8 ? kSource.g : kSource.b);
                    // Example at (22, 5), image column 2 with alpha 128, over the rectangle's red
                    // of 0x20: 32 + (200 - 32) * 128 / 255 = 32 + 84 = 116.
                    const int iExpected = iBelow + (iSource - iBelow) * kSource.a / 255;
                    const int iGot = static_cast<int>((uiActual >> uiShift) & 0xFF);
                    if (std::abs(iGot - iExpected) > 3)
                    {
                        ++uiWrong;
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << uiShift << ": "
                                      << iGot << " instead of " << iExpected;
                    }
                }
            }
        }
        EXPECT_EQ(uiWrong, 0u);
        // π * 7.5 * 4.5 ≈ 106.0 pixels, with 3 percent allowed, about 3.2 pixels either way.
        EXPECT_NEAR(vCoverage, 3.14159265 * 7.5 * 4.5, 0.03 * 3.14159265 * 7.5 * 4.5)
            << "area of the ellipse";
        // Spot checks of the three kinds of image pixel.
        EXPECT_EQ(Pixel(20, 5), uiRect) << "transparent: the rectangle shows";
        EXPECT_NEAR(static_cast<double>(Pixel(25, 7) >> 16), 220, 3) << "opaque: the image";
        // (4, 2) is the rectangle's corner and (3, 2) the pixel just left of it. That pixel must
        // be black, because the fill starts exactly at the rectangle's edge.
        EXPECT_EQ(Pixel(4, 2), uiRect);
        EXPECT_EQ(Pixel(3, 2), 0u);
    }
    // The wrapper is deleted first, then the environment it was made on. Both leave the registry,
    // which refuses a second wrapper while one is registered.
    rkRegistry.DeleteGfxWrap();
    rkRegistry.DeleteGfxEnv();
    std::remove(kDeviceFile.c_str());
    std::remove(kImageFile.c_str());
}
