// A contact sheet for a person to look at: expanding sections stacked in a column by its layouter,
// drawn through the renderer's graphics wrapper with the FreeType labels, written as
// "sections-contact-sheet.png" under the test output folder.
//
// Left column, top to bottom: section "Drinks" expanded with three coloured cards stacked from the
// top (red, green, blue, 4 apart), section "Settings" collapsed to its headline bar, section
// "Service" expanded with one orange card. Right column: the same three sections with "Drinks"
// collapsed, so "Settings" and "Service" close up below it.
#include "controls/ContactSheetSupport.h"
#include "platform/PngWriter.h"

#include "FntWrap.h"
#include "FntWrapFreeType.h"
#include "GUICheckBox.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIExpandingComposite.h"
#include "GUILayouterReposition.h"
#include "GUIProperties.h"
#include "GUIRepositionCompositeObject.h"
#include "GUIResourceManager.h"
#include "GUIValue.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <vector>

namespace
{

const Qe_UInt cuiWidth = 440;
const Qe_UInt cuiHeight = 300;
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A card: a filled rectangle with a dark outline.
class CCard : public CGUIObject
{
public:
    CCard(CGUICompositeObject* pkParent, Qe_Value vWidth, Qe_Value vHeight, Qe_UInt uiColor)
        : CGUIObject(pkParent, 10, 0, vWidth, vHeight), m_uiColor(uiColor)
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

class CSectionsContactSheetTest : public CContactSheetFixture
{
protected:
    void TearDown() override
    {
        if (m_bRootMade)
        {
            Root().RemoveAllChildren();
        }
        CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
        CContactSheetFixture::TearDown();
    }

    void DrawObject(CGUIObject& rkObject)
    {
        static_cast<CGUICompositeObject&>(rkObject).UpdateInvalidation();
        Gfx().SetInvalidatedRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight));
        Gfx().SetGlobalAlpha(255);
        rkObject.HandleDraw(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    }

    CGUIExpandingComposite* MakeSection(CGUICompositeObject* pkColumn, const char* pcTitle,
                                        const std::vector<Qe_UInt>& auiCards)
    {
        CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(pkColumn, 0, 0, 200, 100, Qe_String(pcTitle));
        pkSection->SetFontID(FNT_DEFAULT);
        CGUIRepositionCompositeObject* pkContainer = pkSection->GetContainer();
        pkContainer->SetBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_TOP);
        pkContainer->SetBorder(4.0f);
        pkContainer->SetGap(4.0f);
        for (Qe_UInt uiColor : auiCards)
        {
            new CCard(pkSection, 120, 20, uiColor);
        }
        pkContainer->RepositionChildren();
        pkSection->SetHeight(pkSection->GetExpandButton()->GetHeight() + pkContainer->GetHeight());
        return pkSection;
    }

    CGUICompositeObject* MakeColumn(Qe_Value vX)
    {
        CGUICompositeObject* pkColumn = new CGUICompositeObject(&Root(), vX, 10, 200, 280);
        pkColumn->SetLayouter(new CGUILayouterReposition(pkColumn, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 6.0f, false));
        return pkColumn;
    }

    bool m_bRootMade = false;
};

TEST_F(CSectionsContactSheetTest, StackedSectionsExpandedAndCollapsed)
{
    Make(cuiWidth, cuiHeight);
    MakeRoot();
    m_bRootMade = true;
    CGUIComponentManager::GetInstance().SetGfxEnv(&Env());
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(1048576, 10, 10));
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        Qe_String(cpcFont), FNT_DEFAULT, 13, CFntWrap::FNT_NORMAL, false);
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalProperty(GUI_PROP_DEFAULT_FONT, CGUIValue(static_cast<Qe_Int>(FNT_DEFAULT)));
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);
    CGUIObject* pkNobody = new CGUIObject(&Root(), 0, 0, 1, 1);

    std::vector<CGUIExpandingComposite*> apkFirst;
    for (Qe_Value vX : {10.0f, 230.0f})
    {
        CGUICompositeObject* pkColumn = MakeColumn(vX);
        apkFirst.push_back(MakeSection(pkColumn, "Drinks", {0xFFD03030, 0xFF40B040, 0xFF3060D0}));
        CGUIExpandingComposite* pkSettings = MakeSection(pkColumn, "Settings", {0xFF808080});
        MakeSection(pkColumn, "Service", {0xFFE08020});
        pkSettings->Expand();
        pkColumn->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    }
    apkFirst[1]->Expand();

    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(0xFFF4F4F0);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<Qe_Value>(cuiWidth), static_cast<Qe_Value>(cuiHeight)));
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    rkEvents.SetPressedObject(pkNobody, true);
    rkEvents.SetHighlightedObject(pkNobody);
    rkEvents.SetFocussedObject(pkNobody);
    DrawObject(Root());

    const std::vector<pngwriter::Rgba_t> akPixels = SheetPixels(cuiWidth, cuiHeight);
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/sections-contact-sheet.png", cuiWidth,
                                 cuiHeight, akPixels, false));

    // The left "Drinks" section shows its red card; the collapsed right one does not, and the
    // orange card of "Service" moved up in the right column.
    const Qe_Value vBar = apkFirst[0]->GetExpandButton()->GetHeight();
    const Qe_UInt uiRedY = 10 + static_cast<Qe_UInt>(vBar) + 4 + 10;
    EXPECT_EQ(Rgb(DrawPixel(60, uiRedY)), 0xD03030u) << std::hex << DrawPixel(60, uiRedY);
    EXPECT_NE(Rgb(DrawPixel(280, uiRedY)), 0xD03030u) << std::hex << DrawPixel(280, uiRedY);
    EXPECT_FALSE(apkFirst[1]->IsExpanded());
    EXPECT_FLOAT_EQ(apkFirst[1]->GetHeight(), vBar);
}

} // namespace
