// What the contact sheets share: a renderer fixture that registers test images written as PNG files
// (removed again when the test ends) and reads the drawn screen back as PNG rows, so that each sheet
// can be written under the test output folder for a person to look at.
#ifndef CONTACTSHEETSUPPORT_H
#define CONTACTSHEETSUPPORT_H

#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"

#include "core/platform/FntWrap.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIValue.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// A card of a sheet: a filled rectangle with a dark outline.
class CSheetCard : public CGUIObject
{
public:
    CSheetCard(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vWidth, Qe_Value vHeight,
               Qe_UInt uiColor)
        : CGUIObject(pkParent, vX, vY, vWidth, vHeight), m_uiColor(uiColor)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsRect());
        rkGfx.SetForegroundColor(0xFF202020);
        rkGfx.Rect(GetAbsRect());
        return true;
    }

private:
    Qe_UInt m_uiColor;
};

class CContactSheetFixture : public CGfxVrelFixture
{
protected:
    // Ends the renderer and the font wrapper, then removes the image files.
    void TearDown() override
    {
        CGfxVrelFixture::TearDown();
        CFntWrap::DeleteInstance();
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    // The DejaVu face at 13 pixels through FreeType as the default font, with black text.
    void UseSheetFont()
    {
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Qe_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), FNT_DEFAULT, 13, CFntWrap::FNT_NORMAL,
            false);
        CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
        rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<Qe_Int>(FNT_DEFAULT)));
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);
    }

    // Writes the pixels as "<kFileName>.png" under the test output folder and registers the file as
    // the image eID.
    void AddSheetImage(ImageResource_t eID, const std::string& kFileName, unsigned uiWidth, unsigned uiHeight,
                       const std::vector<pngwriter::Rgba_t>& akPixels, bool bAlpha)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kFileName + ".png";
        ASSERT_TRUE(pngwriter::Write(kPath, uiWidth, uiHeight, akPixels, bAlpha));
        m_akFiles.push_back(kPath);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(
            Qe_String(kPath.c_str()), eID, false);
    }

    // The top-left uiWidth x uiHeight pixels of the draw buffer as opaque PNG rows.
    std::vector<pngwriter::Rgba_t> SheetPixels(Qe_UInt uiWidth, Qe_UInt uiHeight) const
    {
        std::vector<pngwriter::Rgba_t> akPixels;
        akPixels.reserve(static_cast<size_t>(uiWidth) * uiHeight);
        for (Qe_UInt y = 0; y < uiHeight; ++y)
        {
            for (Qe_UInt x = 0; x < uiWidth; ++x)
            {
                const uint32_t uiPixel = DrawPixel(x, y);
                akPixels.push_back({static_cast<uint8_t>(uiPixel >> 16), static_cast<uint8_t>(uiPixel >> 8),
                                    static_cast<uint8_t>(uiPixel), 255});
            }
        }
        return akPixels;
    }

private:
    std::vector<std::string> m_akFiles;
};

#endif // CONTACTSHEETSUPPORT_H
