// Every text of the demo's screens shows whole and where it belongs, in English and in German, laid
// out with the demo's own fonts through FreeType as the program lays it out: the screens are read
// from the demo's stream files under the demo's root, each drink is chosen on the screens that show
// one, and every line is measured from its top to the font's descent.
//   - A button's label (the cards of the selection and the payment, the keys, Back and Next) keeps
//     off the card's two-pixel border by a margin on every side.
//   - A text field's lines lie within the field, which is where its text is clipped.
//   - No text is shortened with an ellipsis or loses a line.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestClock.h"

#include "app/demo/DemoIdentifiers.h"
#include "app/demo/MyGUI.h"
#include "app/runtime/Configurator.h"
#include "controls/buttons/GUIBaseButton.h"
#include "controls/text/GUIBaseTextField.h"
#include "controls/text/GUIText.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "platform/linux/FntWrapFreeType.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIFactoryManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The demo's buttons are drawn with a two-pixel border; their labels keep this much more off it.
const Qe_Value cvButtonBorder = 2.0f;
const Qe_Value cvLabelMargin = 4.0f;

std::string UTF8(const Qe_String& kText)
{
    std::unique_ptr<Qe_UTF8[]> pubText(kText.ToUTF8_Alloc());
    return pubText != nullptr ? std::string(reinterpret_cast<const char*>(pubText.get())) : std::string();
}

std::string WithoutSpaces(const std::string& kText)
{
    std::string kOut;
    for (char c : kText)
    {
        if (c != ' ' && c != '\n')
        {
            kOut += c;
        }
    }
    return kOut;
}

class DemoTextPlacement : public ::testing::Test
{
protected:
    DemoTextPlacement() : m_kClock(1000), m_kGfx(800, 480)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.GetResourceFileHandler().SetResourcePathPrefix(
            (std::string(SKYLET_DEMO_DIR) + "/").c_str());
        m_bFonts = CFntWrapFreeType::CreateInstance(1048576, 10, 10);
        m_pkConfig.reset(new NSkylet::Configurator());
        m_bConfig = m_pkConfig->LoadConfiguration("SkyletConfig.xml");
        NSkylet::CSkyletGUI::SetConfigurator(m_pkConfig.get());
        m_pkRoot.reset(new CMyGUI(0.0f, 0.0f, 800.0f, 480.0f, NO_HANDLE));
    }
    ~DemoTextPlacement() override
    {
        m_pkRoot.reset();
        NSkylet::CSkyletGUI::SetConfigurator(nullptr);
        CFntWrap::DeleteInstance();
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.SetPredictResourceFileExtension(false);
        rkResources.SetAddResourceFilePrefix(false);
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix("");
    }

    // The screen of the file as the only one under the root.
    CGUIObject* Show(const char* pcDialog)
    {
        m_pkRoot->RemoveAllChildren();
        CGUIObject* pkScreen =
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(Qe_String(pcDialog));
        if (pkScreen != nullptr)
        {
            pkScreen->SetParent(m_pkRoot.get());
        }
        return pkScreen;
    }

    // Every label and text field below the object; the findings go to rkFaults, one a line.
    void Check(CGUIObject& rkObject, std::ostringstream& rkFaults)
    {
        if (CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(&rkObject))
        {
            if (pkButton->GetLabel() != nullptr)
            {
                const Qe_Value vInset = cvButtonBorder + cvLabelMargin;
                CGUIRect kInside = pkButton->GetAbsRect();
                kInside.Assign(kInside.GetX1() + vInset, kInside.GetY1() + vInset, kInside.GetX2() - vInset,
                               kInside.GetY2() - vInset);
                CheckText(*pkButton->GetLabel(), kInside, "button", rkObject, rkFaults);
            }
        }
        else if (CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(&rkObject))
        {
            if (pkField->GetLabel() != nullptr)
            {
                CheckText(*pkField->GetLabel(), pkField->GetAbsRect(), "text field", rkObject, rkFaults);
            }
        }
        if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(&rkObject))
        {
            for (Qe_UInt i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            {
                Check(*pkComposite->GetChild(i), rkFaults);
            }
        }
    }

    // Each line from its top to the font's descent within kInside, and the lines hold the whole text.
    void CheckText(CGUIText& rkText, const CGUIRect& kInside, const char* pcKind, const CGUIObject& rkOwner,
                   std::ostringstream& rkFaults)
    {
        const Qe_String* pkText = rkText.GetText();
        if (pkText == nullptr || pkText->IsEmpty())
        {
            return;
        }
        ++m_uiTexts;
        const std::string kText = UTF8(*pkText);
        Qe_Value vWidth = 0.0f;
        Qe_Value vHeight = 0.0f;
        rkText.GetRequiredTextSpace(vWidth, vHeight);
        CFntWrap& rkFonts = CGUIComponentManager::GetInstance().GetFntWrap();
        rkFonts.SetFont(rkText.GetFont());
        const Qe_Value vAscent = static_cast<Qe_Value>(rkFonts.GetAscender());
        const Qe_Value vDescent = static_cast<Qe_Value>(-rkFonts.GetDescender());
        std::ostringstream kWhere;
        kWhere << pcKind << " " << rkOwner.GetID() << " \"" << kText << "\"";
        // A single line that fits is kept as the whole text, without a line list.
        std::vector<std::pair<std::string, Qe_Value>> akLines;
        for (CGUIText::ExtendedStringList_t::Iterator kIt = rkText.GetLines().GetBegin(); kIt.IsValid();
             ++kIt)
        {
            akLines.emplace_back(UTF8((*kIt).GetText()), (*kIt).GetWidth());
        }
        if (akLines.empty())
        {
            akLines.emplace_back(kText, vWidth);
        }
        std::string kShown;
        for (Qe_UInt uiLine = 0; uiLine < akLines.size(); ++uiLine)
        {
            kShown += akLines[uiLine].first;
            const Qe_Value x = rkText.GetPrintLineAbsXPos(uiLine);
            const Qe_Value y = rkText.GetPrintLineAbsYPos(uiLine);
            const Qe_Value vRight = x + akLines[uiLine].second;
            const Qe_Value vBottom = y + vAscent + vDescent;
            if (x < kInside.GetX1() || vRight > kInside.GetX2() || y < kInside.GetY1() ||
                vBottom > kInside.GetY2())
            {
                rkFaults << kWhere.str() << ": line " << uiLine << " spans (" << x << ", " << y << ") to ("
                         << vRight << ", " << vBottom << ") with its descent, outside (" << kInside.GetX1()
                         << ", " << kInside.GetY1() << ") to (" << kInside.GetX2() << ", " << kInside.GetY2()
                         << ")\n";
            }
        }
        if (WithoutSpaces(kShown) != WithoutSpaces(kText))
        {
            rkFaults << kWhere.str() << ": shows only \"" << kShown << "\"\n";
        }
    }

    CTestClock m_kClock;
    CRecordingGfxWrap m_kGfx;
    bool m_bFonts = false;
    bool m_bConfig = false;
    size_t m_uiTexts = 0;
    std::unique_ptr<NSkylet::Configurator> m_pkConfig;
    std::unique_ptr<CMyGUI> m_pkRoot;
};

TEST_F(DemoTextPlacement, EveryTextOfEveryScreenShowsWholeInsideItsPlaceInBothLanguages)
{
    ASSERT_TRUE(m_bFonts);
    ASSERT_TRUE(m_bConfig);
    struct Screen_t
    {
        const char* pcDialog;
        const char* pcPrepare; // the screen's preparation with a drink chosen; null: no drink shown
    };
    const Screen_t akScreens[] = {{DEMO_DIALOG_SPLASH, nullptr},
                                  {DEMO_DIALOG_MAIN, nullptr},
                                  {DEMO_DIALOG_ADJUSTMENT, DEMO_SCREEN_ADJUSTMENT},
                                  {DEMO_DIALOG_PAYMENT, DEMO_SCREEN_PAYMENT},
                                  {DEMO_DIALOG_PROCESSING, DEMO_SCREEN_PROCESSING},
                                  {DEMO_DIALOG_PASSWORD, nullptr},
                                  {DEMO_DIALOG_SETTINGS, nullptr}};
    size_t uiChecked = 0;
    for (const char* pcLanguage : {"English", "German"})
    {
        for (const Screen_t& rkScreen : akScreens)
        {
            const int iDrinks = rkScreen.pcPrepare != nullptr ? 9 : 1;
            for (int iDrink = 0; iDrink < iDrinks; ++iDrink)
            {
                CGUIObject* pkScreen = Show(rkScreen.pcDialog);
                ASSERT_NE(pkScreen, nullptr) << rkScreen.pcDialog;
                if (rkScreen.pcPrepare != nullptr)
                {
                    m_pkRoot->DoCallAPI(Qe_String(DEMO_API_CLEAN), Qe_String());
                    m_pkRoot->DoCallAPI(Qe_String(DEMO_API_SELECT_PRODUCT),
                                        Qe_String(std::to_string(iDrink).c_str()));
                    m_pkRoot->DoCallAPI(Qe_String(DEMO_API_UPDATE_PICTURE), Qe_String(rkScreen.pcPrepare));
                }
                std::ostringstream kFaults;
                const size_t uiTextsBefore = m_uiTexts;
                Check(*pkScreen, kFaults);
                EXPECT_GT(m_uiTexts, uiTextsBefore) << rkScreen.pcDialog << ": no text found";
                EXPECT_EQ(kFaults.str(), "")
                    << pcLanguage << ", " << rkScreen.pcDialog << ", drink " << iDrink;
                ++uiChecked;
            }
        }
        m_pkRoot->RemoveAllChildren();
        // To German: the language switch of the selection screen.
        m_pkRoot->DoCallAPI(Qe_String(DEMO_API_CHANGE_LANG), Qe_String());
    }
    EXPECT_EQ(uiChecked, 2u * (4u + 3u * 9u));
}
} // namespace
