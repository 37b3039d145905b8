/*
 * Drives the demo machine's root object through CDemoFixture and checks what it shows and keeps.
 * Each test builds the screens it needs, sends named application calls, advances simulated time in
 * whole seconds, or calls root methods directly. It then reads the root's getters, the controls on
 * its screens and the shared log. A screen has to exist before the call that prepares it.
 * WriteScreenFile has to run before a timed transition loads that screen. The global properties
 * and the profiler are shared by every test, so the tests that change them either restore them or
 * cycle them back to the start.
 */
#include "tests/app/demo/DemoScreens.h"

#include "app/demo/DemoPassword.h"
#include "controls/containers/GUIBaseMessageBox.h"
#include "controls/text/GUIBaseTextField.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "streaming/GUILocalisationHandler.h"
#include "core/utils/GUIProfiler.h"
#include "streaming/GUIProperties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace demotest;

// Adds log and file helpers to CDemoFixture; m_kLog, m_kDir and the screen helpers all come from
// the base fixture.
class CMyGUITest : public CDemoFixture
{
protected:
    // Number of occurrences of kText in the log, as m_kLog.Count reports it.
    size_t CountLog(const std::string& kText) const { return m_kLog.Count(kText); }

    // Keeps only the lines that application calls write, in their original order. Tests can then
    // count calls and compare their exact text with no other log output mixed in.
    std::vector<std::string> CallLines() const
    {
        std::vector<std::string> akLines;
        for (const std::string& rkLine : m_kLog.Lines())
        {
            if (rkLine.find("CallApplicationAPI called") != std::string::npos)
            {
                akLines.push_back(rkLine);
            }
        }
        return akLines;
    }

    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before the next call reads it. Binary mode writes every byte unchanged, so each "\n" stays
    // one byte.
    void PutFile(const std::string& kName, const std::string& kText)
    {
        std::ofstream(m_kDir + "/" + kName, std::ios::binary) << kText;
    }
};

// Start state: all four stocks at 20, the splash mode, the clock at 08:00, the root animating on
// the timer, the idle-reset behaviour installed, and no product or password object yet.
TEST_F(CMyGUITest, StartsWithFullStockOnTheSplashAtEightWithEnglishAndItsTimerAndBehaviour)
{
    EXPECT_EQ(Root().GetWater(), 20);
    EXPECT_EQ(Root().GetMilk(), 20);
    EXPECT_EQ(Root().GetBean(), 20);
    EXPECT_EQ(Root().GetSugar(), 20);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_FIRST_MODE);
    EXPECT_FALSE(Root().IsIdle());
    EXPECT_TRUE(Root().IsEnglishActive());
    EXPECT_EQ(ToStd(Root().CleanTimeFormat()), "08:00");
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetTimer().IsAnimating(&Root()));
    EXPECT_NE(dynamic_cast<IdleResetBehavior*>(Root().GetBehaviour()), nullptr);
    EXPECT_EQ(Root().GetProduct(), nullptr);
    EXPECT_EQ(Root().GetPassword(), nullptr);
    // Product rows are read by index; row 6 holds the latte macchiato text and row 7 the hot
    // chocolate header text.
    EXPECT_EQ(ToStd(Root().GetProductInfo(6).kDisplayString), "Latte Macchiato");
    EXPECT_EQ(Root().GetProductInfo(7).eDisplayText, TXT_HOT_CHOCOLATE_HEADER);
}

// All seven calls are logged, but only exact names act. "changelang", "ChangeLang " and
// "SelectProduct " do nothing, and UpdatePicture with "Main" or "elsewhere" leaves the splash mode
// as it is.
TEST_F(CMyGUITest, EveryCallIsLoggedAndOnlyExactNamesAct)
{
    // This call switches English off even though its parameter is "true"; the language test below
    // shows that ChangeLang toggles whatever the parameter.
    Call("ChangeLang", "true");
    Call("changelang", "");
    Call("ChangeLang ", "");
    Call("SelectProduct ", "1");
    Call("Nonsense", "x");
    Call("UpdatePicture", "Main");
    Call("UpdatePicture", "elsewhere");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_FIRST_MODE);
    EXPECT_FALSE(Root().IsEnglishActive());
    EXPECT_EQ(Root().GetProduct(), nullptr);
    const std::vector<std::string> akLines = CallLines();
    // The lines follow the call order, so index 4 is the fifth call, "Nonsense", logged with its
    // parameter as given.
    ASSERT_EQ(akLines.size(), 7u);
    EXPECT_EQ(akLines[0], "INFO:  CallApplicationAPI called with API: ChangeLang and Param:true\n");
    EXPECT_EQ(akLines[4], "INFO:  CallApplicationAPI called with API: Nonsense and Param:x\n");
}

// The log writes "*" for every UpdatePassword parameter, while the keys still reach the password
// object: two keys give a count of 2.
TEST_F(CMyGUITest, PasswordKeysNeverReachTheLog)
{
    Call("UpdatePassword", "7");
    Call("UpdatePassword", "3");
    const std::vector<std::string> akLines = CallLines();
    ASSERT_EQ(akLines.size(), 2u);
    for (const std::string& rkLine : akLines)
    {
        EXPECT_EQ(rkLine, "INFO:  CallApplicationAPI called with API: UpdatePassword and Param:*\n");
    }
    EXPECT_EQ(Root().GetPassword()->GetCurrentNumber(), 2);
}

// Parsing the index: leading blanks and tabs are skipped (" \t4" gives 4), trailing text is
// ignored ("6x" gives 6), and "abc" gives the black-coffee row. Indexes outside the table still
// create a product, in IM_NONE_MODE.
TEST_F(CMyGUITest, SelectProductReadsTheIndexAndKeepsTheFirstChoice)
{
    struct Case_t
    {
        const char* pcParameter;
        DemoProduct::ImageMode_t eMode;
        Qe_Int iSize;
        Qe_Int iMilk;
        Qe_Int iFreness;
        // Expected product text; nullptr means the case does not check the text.
        const char* pcText;
    } const akCases[] = {
        {"abc", DemoProduct::IM_BLACK_COFFEE_MODE, 2, 0, 4, nullptr},
        {" \t4", DemoProduct::IM_CAPPUCINO_MODE, 2, 2, 4, "Cappuccino"},
        {"6x", DemoProduct::IM_LATTE_MACH_MODE, 3, 2, 4, "Latte Macchiato"},
        {"8", DemoProduct::IM_HOT_WATER, 2, 0, 0, nullptr},
        // Outside the table: no beverage, base price 0, the constructor's levels.
        {"9", DemoProduct::IM_NONE_MODE, 2, 2, 8, ""},
        {"-1", DemoProduct::IM_NONE_MODE, 2, 2, 8, ""},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Clean first, so that every case creates a new product instead of keeping the previous
        // one.
        Call("Clean", "");
        Call("SelectProduct", rkCase.pcParameter);
        DemoProduct* pkProduct = Root().GetProduct();
        ASSERT_NE(pkProduct, nullptr) << rkCase.pcParameter;
        EXPECT_EQ(pkProduct->GetImageMode(), rkCase.eMode) << rkCase.pcParameter;
        EXPECT_EQ(pkProduct->GetSize(), rkCase.iSize) << rkCase.pcParameter;
        EXPECT_EQ(pkProduct->GetMilk(), rkCase.iMilk) << rkCase.pcParameter;
        EXPECT_EQ(pkProduct->GetFreness(), rkCase.iFreness) << rkCase.pcParameter;
        if (rkCase.pcText != nullptr)
        {
            EXPECT_EQ(ToStd(pkProduct->GetProductText()), rkCase.pcText) << rkCase.pcParameter;
        }
        // The price is only worked out when UpdatePrice is called. For the two out-of-table cases
        // it comes to 2 * 100 + 2 * 10 + 2 * 25 = 270, with no base-price term.
        pkProduct->UpdatePrice(pkProduct->GetImageMode());
        if (rkCase.eMode == DemoProduct::IM_NONE_MODE)
        {
            EXPECT_EQ(pkProduct->GetPrice(), 2 * 100 + 2 * 10 + 2 * 25) << "no base price";
        }
    }
    // A product exists after the loop. A further SelectProduct without Clean returns the same
    // object and does not change its mode.
    DemoProduct* pkFirst = Root().GetProduct();
    Call("SelectProduct", "3");
    EXPECT_EQ(Root().GetProduct(), pkFirst);
    EXPECT_EQ(pkFirst->GetImageMode(), DemoProduct::IM_NONE_MODE);
}

// Black coffee unchanged: 270 is shown as "2,70", with a comma as the decimal separator. The
// payment screen is built first so that "pay" has something to fill.
TEST_F(CMyGUITest, BlackCoffeePaidWithoutAdjustmentsCostsTwoSeventy)
{
    Screen(AID_PAYMENT_SCREEN);
    Call("SelectProduct", "0");
    Call("UpdatePicture", "pay");
    EXPECT_EQ(TextOf(AID_PAYMENT_SCREEN, TXT_PREIS), "2,70");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_PAYMENT_MODE);
    EXPECT_EQ(TextOf(AID_PAYMENT_SCREEN, TXT_CLOCK), "08:00");
    EXPECT_EQ(TextOf(AID_PAYMENT_SCREEN, TXT_PRODUCT_TEXT), ToStd(*CGUIComponentManager::GetInstance()
                                                                         .GetLocalisationHandler()
                                                                         .GetText(TXT_BLACK_COFFEE_HEADER)));
    CGUIImage* pkPicture = Get<CGUIImage>(AID_PAYMENT_SCREEN, IMG_DYNAMIC);
    EXPECT_FALSE(pkPicture->IsInvisible());
    EXPECT_EQ(pkPicture->GetImageID(), IMG_KAFFEE_SCHWARZ);

    // The chosen method shows as the grayed button; the forward button is enabled.
    Call("PaymentMethod", "money");
    Call("PaymentMethod", "card");
    EXPECT_TRUE(Get(AID_PAYMENT_SCREEN, BTN_CARD)->IsGrayedOut());
    EXPECT_FALSE(Get(AID_PAYMENT_SCREEN, BTN_MONEY)->IsGrayedOut());
    EXPECT_FALSE(Get(AID_PAYMENT_SCREEN, BTN_FORWARD)->IsGrayedOut());
    // Forward is grayed by hand here, so the next assertion can show that "cash" enables it again;
    // the card button stays grayed.
    Get(AID_PAYMENT_SCREEN, BTN_FORWARD)->SetGrayedOut(true);
    Call("PaymentMethod", "cash");
    EXPECT_TRUE(Get(AID_PAYMENT_SCREEN, BTN_CARD)->IsGrayedOut());
    EXPECT_FALSE(Get(AID_PAYMENT_SCREEN, BTN_FORWARD)->IsGrayedOut());
}

// Sliders 1, 2 and 4 are registered under their data-pool IDs before the screen is prepared;
// SLIDER_3 is not registered.
TEST_F(CMyGUITest, AdjustmentScreenGraysTheRowsTheBeverageLacksAndMovesTheSliders)
{
    CGUICompositeObject* pkScreen = Screen(AID_ADJUSTMENT_SCREEN);
    CGUIDataPool::Register(DATAPOOL_SLIDER1, Demo::Find<CGUIObject>(pkScreen, SLIDER_1));
    CGUIDataPool::Register(DATAPOOL_SLIDER2, Demo::Find<CGUIObject>(pkScreen, SLIDER_2));
    CGUIDataPool::Register(DATAPOOL_SLIDER4, Demo::Find<CGUIObject>(pkScreen, SLIDER_4));
    Call("SelectProduct", "8"); // hot water: no sugar, no milk, no freshness
    Call("UpdatePicture", "adj");

    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_ADJUSTMENT_MODE);
    EXPECT_TRUE(Root().GetProduct()->m_bWereInAdjScreen);
    // For hot water, each coloured part of the sugar, milk and freshness rows is hidden, and the
    // gray twin listed in the next loop is shown.
    for (ObjectHandle_t eID : {IMG_SLASH_2, IMG_SLASH_3, IMG_SLASH_4, IMG_SUGAR, IMG_MILK, IMG_FRENESS, IMGSTACK_METER_2,
                               IMGSTACK_METER_3, IMGSTACK_METER_4})
    {
        EXPECT_TRUE(Get(AID_ADJUSTMENT_SCREEN, eID)->IsInvisible()) << eID;
    }
    for (ObjectHandle_t eID : {IMG_SLASH_2_GRAY, IMG_SLASH_3_GRAY, IMG_SLASH_4_GRAY, IMG_SUGAR_GRAY, IMG_MILK_GRAY,
                               IMG_FRENESS_GRAY, IMG_METER_2_GRAY, IMG_METER_3_GRAY, IMG_METER_4_GRAY})
    {
        EXPECT_FALSE(Get(AID_ADJUSTMENT_SCREEN, eID)->IsInvisible()) << eID;
    }
    // The row labels and sliders 2 to 4 are grayed out so they cannot be used.
    for (ObjectHandle_t eID : {TXT_SUGAR, TXT_MILK, TXT_FRENESS, SLIDER_2, SLIDER_3, SLIDER_4})
    {
        EXPECT_TRUE(Get(AID_ADJUSTMENT_SCREEN, eID)->IsGrayedOut()) << eID;
    }
    // Size level 2 puts the size slider at 1, and the data pool reads it back.
    EXPECT_EQ(Get<CGUISlider>(AID_ADJUSTMENT_SCREEN, SLIDER_1)->GetRange().GetValue(), 1);
    // Preparing the sliders leaves the product's size at 2.
    EXPECT_EQ(Root().GetProduct()->GetSize(), 2);
    EXPECT_FALSE(Get(AID_ADJUSTMENT_SCREEN, BTN_FORWARD)->IsGrayedOut());

    // Sugar and milk cost nothing now: base 50 + size 2 * water 50.
    Screen(AID_PAYMENT_SCREEN);
    Call("UpdatePicture", "pay");
    // 50 + 2 * 50 = 150 is shown as "1,50".
    EXPECT_EQ(TextOf(AID_PAYMENT_SCREEN, TXT_PREIS), "1,50");
}

// With no product, "adj" still sets the mode, the clock and the top bar. With no beverage to
// decide, slider 3 is not grayed.
TEST_F(CMyGUITest, AdjustmentCallWithoutProductStillPreparesTheScreen)
{
    Screen(AID_ADJUSTMENT_SCREEN);
    // Worked example: water 0 gives index 2, milk 11 gives 0, bean 10 gives 1, and sugar -1 gives
    // 2, following the thresholds in the next test.
    Root().SetStock(0, 11, 10, -1);
    Call("UpdatePicture", "adj");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_ADJUSTMENT_MODE);
    EXPECT_EQ(TextOf(AID_ADJUSTMENT_SCREEN, TXT_CLOCK), "08:00");
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_SMALL_WATER), 2u);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_SMALL_MILK), 0u);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_SMALL_BEAN), 1u);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_SMALL_SUGAR), 2u);
    EXPECT_FALSE(Get(AID_ADJUSTMENT_SCREEN, SLIDER_3)->IsGrayedOut());
}

// Stock above 10 shows index 0 (full), 1 to 10 shows index 1 (half), and 0 or below shows index 2
// (empty). The cases test both sides of each boundary.
TEST_F(CMyGUITest, TopBarShowsFullHalfAndEmptyByStock)
{
    Screen(AID_SETTINGS_SCREEN);
    const struct
    {
        Qe_Int iStock;
        Qe_UInt uiIndex;
    } akCases[] = {{11, 0}, {10, 1}, {1, 1}, {0, 2}, {-1, 2}, {20, 0}};
    for (const auto& rkCase : akCases)
    {
        Root().SetStock(rkCase.iStock, rkCase.iStock, rkCase.iStock, rkCase.iStock);
        Root().SetTopBar(AID_SETTINGS_SCREEN);
        for (ObjectHandle_t eID : {IMGSTACK_SMALL_WATER, IMGSTACK_SMALL_SUGAR, IMGSTACK_SMALL_BEAN, IMGSTACK_SMALL_MILK})
        {
            EXPECT_EQ(StackIndex(AID_SETTINGS_SCREEN, eID), rkCase.uiIndex) << rkCase.iStock;
        }
    }
}

// After the refill the four stocks add up to 80. Only the settings top bar is redrawn; the main
// screen still shows index 2 from the empty stock set before.
TEST_F(CMyGUITest, RefillFillsEveryStockAndUpdatesOnlyTheSettingsTopBar)
{
    Screen(AID_SETTINGS_SCREEN);
    Screen(AID_MAIN_SCREEN);
    Root().SetStock(0, 0, 0, 0);
    Root().SetTopBar(AID_SETTINGS_SCREEN);
    Root().SetTopBar(AID_MAIN_SCREEN);
    Call("Refill", "");
    EXPECT_EQ(Root().GetWater() + Root().GetMilk() + Root().GetBean() + Root().GetSugar(), 80);
    EXPECT_EQ(StackIndex(AID_SETTINGS_SCREEN, IMGSTACK_SMALL_WATER), 0u);
    EXPECT_EQ(StackIndex(AID_MAIN_SCREEN, IMGSTACK_SMALL_WATER), 2u);
    // "setting" fills the small clock and switches to the settings mode.
    Call("UpdatePicture", "setting");
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK_SMALL), "08:00");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_SETTINGS_MODE);
}

// Each grayed string lists the buttons of aeOrder in order. For example, water 1 gives
// "xxx.x.xxx", so only espresso and mocha stay usable. Sugar 2 grays every beverage except hot
// water, and sugar 3 grays none.
TEST_F(CMyGUITest, SelectionScreenGraysTheBeveragesTheStockCannotMake)
{
    const ObjectHandle_t aeOrder[] = {BTN_BLACK_COFFE, BTN_WHITE_COFFE, BTN_ESPRESSO_MACH, BTN_ESPRESSO, BTN_CAPPUCINO,
                                      BTN_MOCHA,       BTN_LATTE_MACH,  BTN_HOT_CHOCK,     BTN_HOT_WATER};
    struct Case_t
    {
        Qe_Int iWater, iMilk, iBean, iSugar;
        const char* pcGrayed; // one letter per button of aeOrder: x grayed, . not
    } const akCases[] = {
        {20, 20, 20, 20, "........."},
        {1, 20, 20, 20, "xxx.x.xxx"},
        {2, 20, 20, 20, "......xx."},
        {0, 20, 20, 20, "xxxxxxxxx"},
        {20, 1, 20, 20, ".xx.x.xx."},
        {20, 20, 2, 20, "......x.."},
        {20, 20, 1, 20, "xxx.x.x.."},
        {20, 20, 0, 20, "xxxxxxx.."},
        {20, 20, 20, 2, "xxxxxxxx."},
        {20, 20, 20, 3, "........."},
    };
    for (const Case_t& rkCase : akCases)
    {
        // A fresh screen: nothing un-grays a button.
        delete Demo::FindScreen(AID_MAIN_SCREEN);
        // A new main screen in which every button starts ungrayed.
        Screen(AID_MAIN_SCREEN);
        Root().SetStock(rkCase.iWater, rkCase.iMilk, rkCase.iBean, rkCase.iSugar);
        Call("UpdatePicture", "main");
        std::string kGrayed;
        for (ObjectHandle_t eID : aeOrder)
        {
            kGrayed += Get(AID_MAIN_SCREEN, eID)->IsGrayedOut() ? 'x' : '.';
        }
        EXPECT_EQ(kGrayed, rkCase.pcGrayed) << rkCase.iWater << " " << rkCase.iMilk << " " << rkCase.iBean << " "
                                            << rkCase.iSugar;
    }
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_MAIN_MODE);
}

// The access code 1203 is padded to five digits, so the keys are 0, 1, 2, 0, 3. Forward stays
// grayed until all five keys match.
TEST_F(CMyGUITest, PasswordScreenEnablesForwardOnlyForTheConfiguredCode)
{
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(PROP_ACCESS_CODE, 1203);
    Screen(AID_PASSWORD_SCREEN);
    Call("PasswordPrep", "");
    EXPECT_TRUE(Get(AID_PASSWORD_SCREEN, BTN_FORWARD)->IsGrayedOut());
    for (const char* pcKey : {"0", "1", "2", "0", "3"})
    {
        Call("UpdatePassword", pcKey);
    }
    EXPECT_FALSE(Get(AID_PASSWORD_SCREEN, BTN_FORWARD)->IsGrayedOut());
    // One star is shown for each key pressed.
    for (Qe_Int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(Get(AID_PASSWORD_SCREEN, ID(IMG_STAR_1 + i))->IsInvisible());
    }
    // Keys outside 0 to 11 press nothing.
    Call("UpdatePassword", "12");
    Call("UpdatePassword", "-1");
    EXPECT_FALSE(Get(AID_PASSWORD_SCREEN, BTN_FORWARD)->IsGrayedOut());
    // Preparing the screen clears the entry.
    Call("UpdatePicture", "pass");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_PASSWORD_MODE);
    // Preparing the password screen sets the count back to 0, hides the stars and grays forward
    // again.
    EXPECT_EQ(Root().GetPassword()->GetCurrentNumber(), 0);
    EXPECT_TRUE(Get(AID_PASSWORD_SCREEN, IMG_STAR_1)->IsInvisible());
    EXPECT_TRUE(Get(AID_PASSWORD_SCREEN, BTN_FORWARD)->IsGrayedOut());
    // "Clean" forgets the entry; the next key makes a new one.
    Call("Clean", "");
    EXPECT_EQ(Root().GetPassword(), nullptr);
    // A key out of range still creates a new password object, but presses nothing, so its count
    // stays at 0.
    Call("UpdatePassword", "12");
    ASSERT_NE(Root().GetPassword(), nullptr);
    EXPECT_EQ(Root().GetPassword()->GetCurrentNumber(), 0);
}

// Properties from 1 to 99999 give their digits with leading zeros, so 7 gives 0,0,0,0,7. 0,
// negative values and 100000 fall back to the default sequence given in the cases.
TEST_F(CMyGUITest, AccessCodeFallsBackToTheDefaultOutsideFiveDigits)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    const struct
    {
        Qe_Int iProperty;
        Qe_Int aiCode[5];
    } akCases[] = {{0, {2, 4, 6, 8, 0}}, {99999, {9, 9, 9, 9, 9}}, {100000, {2, 4, 6, 8, 0}}, {-5, {2, 4, 6, 8, 0}},
                   {7, {0, 0, 0, 0, 7}}};
    for (const auto& rkCase : akCases)
    {
        rkProperties.SetGlobalIntegerProperty(PROP_ACCESS_CODE, rkCase.iProperty);
        Qe_Int aiCode[5] = {};
        // GetAccessCode is static and fills all five entries of aiCode.
        CMyGUI::GetAccessCode(aiCode);
        EXPECT_EQ(std::vector<Qe_Int>(aiCode, aiCode + 5), std::vector<Qe_Int>(rkCase.aiCode, rkCase.aiCode + 5))
            << rkCase.iProperty;
    }
}

// Help sets the three default colours whatever its parameter. It opens a message box only on the
// screen the parameter names: "Settings" opens none on the main or password screens.
TEST_F(CMyGUITest, HelpOpensTheMessageBoxOnItsScreenAndSetsTheColoursForAnyParameter)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    CGUICompositeObject* pkMain = Screen(AID_MAIN_SCREEN);
    CGUICompositeObject* pkPassword = Screen(AID_PASSWORD_SCREEN);
    // Returns the last message-box child of the screen, or nullptr if the screen has none.
    const auto Box = [](CGUICompositeObject* pkScreen) -> CGUIBaseMessageBox*
    {
        CGUIBaseMessageBox* pkFound = nullptr;
        for (Qe_UInt i = 0; i < pkScreen->GetNumberOfChildren(); ++i)
        {
            if (CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(pkScreen->GetChild(i)))
            {
                pkFound = pkBox;
            }
        }
        return pkFound;
    };

    Call("Help", "Settings");
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR), 0xFF989898u);
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR), 0xFFA5A5A5u);
    EXPECT_EQ(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR), 0xFF656565u);
    EXPECT_EQ(Box(pkMain), nullptr);
    EXPECT_EQ(Box(pkPassword), nullptr);

    Call("Help", "Main");
    // Only the main screen gets the box for "Main".
    CGUIBaseMessageBox* pkBox = Box(pkMain);
    ASSERT_NE(pkBox, nullptr);
    EXPECT_EQ(ToStd(pkBox->GetText()), "Click for fast-selection of beverage.\nLong-click for adjustments.");
    // A modal box covers its screen with its shade; the box itself is the container.
    EXPECT_TRUE(pkBox->IsModal());
    ASSERT_NE(pkBox->GetContainer(), nullptr);
    EXPECT_EQ(pkBox->GetContainer()->GetRelXPos(), 250.0f);
    EXPECT_EQ(pkBox->GetContainer()->GetRelYPos(), 115.0f);
    EXPECT_EQ(pkBox->GetContainer()->GetWidth(), 300.0f);
    EXPECT_EQ(pkBox->GetContainer()->GetHeight(), 250.0f);
    EXPECT_EQ(pkBox->GetBackgroundColor(), 0xFFEFEFEFu);
    EXPECT_EQ(pkBox->GetTextFont(), FNT_AMBLE_LIGHT);
    EXPECT_EQ(pkBox->GetButtonFont(), FNT_AMBLE_LIGHT);

    // The password help text is built from the current access-code property, so it shows 13579.
    rkProperties.SetGlobalIntegerProperty(PROP_ACCESS_CODE, 13579);
    Call("Help", "Password");
    ASSERT_NE(Box(pkPassword), nullptr);
    EXPECT_EQ(ToStd(Box(pkPassword)->GetText()), "Password is 13579");
}

TEST_F(CMyGUITest, HelpBoxOKLabelIsVisibleWithTheDemoProperties)
{
    // The OK label sets no colour of its own: it takes the default text colour of the demo's
    // properties, which must be opaque and stand out from the button's face.
    std::filesystem::copy_file(std::string(SKYLET_DEMO_DIR) + "/properties_demo.xml",
                               m_kDir + "/properties_demo.xml");
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // The properties are global: the later tests get them back as they were.
    struct SavedProperties
    {
        // The global properties to write back into when this object is destroyed.
        CGUIProperties& m_rkProperties;
        // Saved values in ID order, starting at GUI_PROP_DEFAULT_LINE_WIDTH.
        std::vector<CGUIValue> m_akValues;
        // Runs even when an ASSERT ends the test early. It writes entry i back to ID
        // GUI_PROP_DEFAULT_LINE_WIDTH + i.
        ~SavedProperties()
        {
            for (Qe_Int i = 0; i < static_cast<Qe_Int>(m_akValues.size()); ++i)
            {
                m_rkProperties.SetGlobalProperty(static_cast<GlobalProperty_t>(GUI_PROP_DEFAULT_LINE_WIDTH + i),
                                                 m_akValues[static_cast<size_t>(i)]);
            }
        }
    } kSaved{rkProperties, {}};
    // The snapshot has to be taken before the demo file overwrites the properties.
    for (Qe_Int iID = GUI_PROP_DEFAULT_LINE_WIDTH; iID <= LAST_GENERATED_PROPERTY_ID; ++iID)
    {
        kSaved.m_akValues.push_back(rkProperties.GetGlobalProperty(static_cast<GlobalProperty_t>(iID)));
    }
    // Reads the copy placed in m_kDir above. Nothing after this line is meaningful if the read
    // fails.
    ASSERT_TRUE(rkProperties.ReadGlobalPropertiesFromFile("properties_demo.xml"));
    CGUICompositeObject* pkMain = Screen(AID_MAIN_SCREEN);
    Call("Help", "Main");
    CGUIBaseMessageBox* pkBox = nullptr;
    for (Qe_UInt i = 0; i < pkMain->GetNumberOfChildren(); ++i)
    {
        if (CGUIBaseMessageBox* pkChild = dynamic_cast<CGUIBaseMessageBox*>(pkMain->GetChild(i)))
        {
            pkBox = pkChild;
        }
    }
    ASSERT_NE(pkBox, nullptr);
    ASSERT_NE(pkBox->GetOKButton(), nullptr);
    // The label of the box's OK button. It is checked for its text and for the colour it takes
    // from the properties.
    const CGUIText* pkLabel = pkBox->GetOKButton()->GetLabel();
    ASSERT_NE(pkLabel, nullptr);
    EXPECT_EQ(ToStd(*pkLabel->GetText()), "OK");
    const Qe_UInt uiColor = pkLabel->GetTextColorStandard();
    // The top byte of the 32-bit colour must be 0xFF.
    EXPECT_EQ(uiColor >> 24, 0xFFu);
    EXPECT_NE(uiColor, rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));
}

// Each state string has a letter for each profiler flag that is on, followed by the root's
// profiling mode. Successive Info calls step the mode 1, 2, 3, 0 and then 1 again.
TEST_F(CMyGUITest, InfoStepsTheProfilingDisplayThroughFourStates)
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    const auto State = [&rkProfiler]()
    {
        return std::string() + (rkProfiler.IsActive() ? 'A' : '.') + (rkProfiler.IsDisplayActive() ? 'D' : '.') +
               (rkProfiler.IsFPSActive() ? 'F' : '.') + (rkProfiler.IsCPUProfilingActive() ? 'C' : '.') +
               (rkProfiler.IsMemoryProfilingActive() ? 'M' : '.');
    };
    std::vector<std::string> akStates;
    for (int i = 0; i < 5; ++i)
    {
        Call("Info", "");
        akStates.push_back(State() + std::to_string(Root().GetProfilingMode()));
    }
    EXPECT_EQ(akStates, (std::vector<std::string>{"ADF..1", "ADFC.2", "ADFCM3", ".....0", "ADF..1"}));
    // Three more calls step the mode on through 2 and 3 back to 0, so the shared profiler is left
    // off for later tests.
    Call("Info", "");
    Call("Info", "");
    Call("Info", "");
}

TEST_F(CMyGUITest, LanguageSwitchLoadsTheOtherFileAndSwapsTheFlag)
{
    // The first line is text 1.
    PutFile("German.lng", "\xEF\xBB\xBF" "eins\nSchwarzer Kaffee\n");
    // Each language file has only two texts, so only the texts these files define can change.
    PutFile("English.lng", "\xEF\xBB\xBF" "one\nBlack coffee\n");
    Screen(AID_MAIN_SCREEN);
    // Checks that all five icon states of the language button use the same image, and returns that
    // image.
    const auto Flag = [this]()
    {
        ImageResource_t ae[5];
        Get<CGUIIconButton>(AID_MAIN_SCREEN, BTN_LANGUAGE)->GetIconImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        for (ImageResource_t e : ae)
        {
            EXPECT_EQ(e, ae[0]);
        }
        return ae[0];
    };
    // Switches to German. The button then shows the English flag, the language it would switch to
    // next.
    Call("ChangeLang", "");
    EXPECT_FALSE(Root().IsEnglishActive());
    EXPECT_EQ(Flag(), IMG_ENGLISH_FLAG);
    Call("SelectProduct", "0");
    EXPECT_EQ(ToStd(Root().GetProduct()->GetProductText()), "Schwarzer Kaffee");
    Call("Clean", "");
    Call("SelectProduct", "4");
    // The cappuccino text reads "Cappuccino" even with the German file loaded.
    EXPECT_EQ(ToStd(Root().GetProduct()->GetProductText()), "Cappuccino");

    // The "false" parameter still toggles, back to English.
    Call("ChangeLang", "false");
    EXPECT_TRUE(Root().IsEnglishActive());
    EXPECT_EQ(Flag(), IMG_GERMAN_FLAG);
    Call("Clean", "");
    Call("SelectProduct", "0");
    EXPECT_EQ(ToStd(Root().GetProduct()->GetProductText()), "Black coffee");
}

// None of these calls may write anything but its own call line or a line naming a language file.
// This holds in the first round, when no screen exists, and in the second, when lookups find
// objects of the wrong class.
TEST_F(CMyGUITest, MissingScreensAndControlsOfAnotherClassAreSkippedSilently)
{
    const std::vector<std::pair<const char*, const char*>> akCalls = {
        {"SelectProduct", "2"}, {"UpdatePicture", "adj"}, {"UpdatePicture", "pay"}, {"PaymentMethod", "code"},
        {"UpdatePicture", "proc"}, {"UpdatePicture", "pass"}, {"UpdatePicture", "setting"}, {"UpdatePicture", "main"},
        {"UpdatePassword", "1"}, {"PasswordPrep", ""}, {"Help", "Main"}, {"Refill", ""}, {"ChangeLang", ""}};
    // First without any screen, then with screens whose controls are all of the wrong class.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        m_kLog.Clear();
        for (const auto& rkCall : akCalls)
        {
            Call(rkCall.first, rkCall.second);
        }
        for (const std::string& rkLine : m_kLog.Lines())
        {
            const bool bExpected = rkLine.find("CallApplicationAPI called") != std::string::npos ||
                                   rkLine.find(".lng") != std::string::npos;
            EXPECT_TRUE(bExpected) << rkLine;
        }
        for (ObjectHandle_t eScreen : {AID_MAIN_SCREEN, AID_ADJUSTMENT_SCREEN, AID_PAYMENT_SCREEN, AID_PROCESSING_SCREEN,
                                       AID_PASSWORD_SCREEN, AID_SETTINGS_SCREEN})
        {
            // Each screen gets children with IDs 1 to 130, all plain composite objects, so a
            // lookup by any of those IDs finds the wrong class.
            CGUICompositeObject* pkScreen = new CGUICompositeObject(&Root(), CGUIRect(0, 0, 800, 480), eScreen);
            for (Qe_Int iID = 1; iID <= 130; ++iID)
            {
                new CGUICompositeObject(pkScreen, CGUIRect(0, 0, 10, 10), ID(iID));
            }
        }
    }
    // Drops the product that the "SelectProduct 2" call created.
    Call("Clean", "");
}
// The splash stays for 4 seconds and moves to the main screen at the fifth, loading it from the
// file written first. Preparing the main screen sets the mode, the clock and the German flag
// straight away.
TEST_F(CMyGUITest, SplashIsLeftAfterFiveSecondsAndTheSelectionIsPreparedOnceItIsInTheTree)
{
    WriteScreenFile(AID_MAIN_SCREEN, "Main");
    Screen(AID_FIRST_SCREEN);
    Seconds(4);
    EXPECT_EQ(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    Seconds(1);
    // The transition loaded the screen and its call-application command prepared it at once.
    ASSERT_NE(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_MAIN_MODE);
    EXPECT_EQ(TextOf(AID_MAIN_SCREEN, TXT_CLOCK), "08:00");
    ImageResource_t ae[5];
    Get<CGUIIconButton>(AID_MAIN_SCREEN, BTN_LANGUAGE)->GetIconImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(ae[0], IMG_GERMAN_FLAG);
    // The push ends within the next second and takes the splash screen with it.
    Seconds(1);
    EXPECT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    // Only the main screen is left under the root once the push has finished.
    EXPECT_EQ(Root().GetNumberOfChildren(), 1u);
    for (const std::string& rkLine : m_kLog.Lines())
    {
        EXPECT_EQ(rkLine.find("Transition"), std::string::npos) << rkLine;
        EXPECT_EQ(rkLine.find("LoadDialogFromFile: C"), std::string::npos) << rkLine;
    }
}

// The clock steps only on whole minutes: after 59 seconds it still shows 08:00, and it shows 08:01
// at the 60th second.
TEST_F(CMyGUITest, ClockStepsInWholeMinutesOnceTheSplashIsLeftAndWrapsAtMidnight)
{
    Screen(AID_SETTINGS_SCREEN);
    Call("UpdatePicture", "setting");
    Seconds(59);
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK), "08:00");
    Seconds(1);
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK), "08:01");
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK_SMALL), "08:01");
    Seconds(60);
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK), "08:02");

    // Half a minute before midnight with the minute count overdue: a step each second from now on,
    // and the first step at or after 24:00 shows 00:00.
    Root().DoAnimate(86400.0f - 28800.0f - 120.0f - 30.0f);
    // Worked example: 120 seconds have already passed, and 28800 + 120 + 57450 = 86370 seconds,
    // which is 23:59:30. After 29 more seconds it is 23:59:59; one more second reaches 24:00,
    // which is shown as 00:00.
    Seconds(29);
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK), "23:59");
    Seconds(1);
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK), "00:00");
    EXPECT_EQ(TextOf(AID_SETTINGS_SCREEN, TXT_CLOCK_SMALL), "00:00");
}

// The idle time is 30 seconds. Click, drag and move each set the count back to 0. After the last
// move, 29 seconds pass without the splash and the 30th brings it in.
TEST_F(CMyGUITest, AnIdleMachineGoesToTheSplashOnceUntilWake)
{
    WriteScreenFile(AID_FIRST_SCREEN, "Splash");
    WriteScreenFile(AID_MAIN_SCREEN, "Main");
    Screen(AID_PAYMENT_SCREEN);
    Call("UpdatePicture", "pay");
    Seconds(29);
    EXPECT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    // Pointer activity on the root restarts the count, and is taken as handled.
    EXPECT_TRUE(Root().GetBehaviour()->DoClick(5.0f, 5.0f));
    EXPECT_EQ(Root().GetSecondsForIdle(), 0.0f);
    Seconds(3);
    EXPECT_TRUE(Root().GetBehaviour()->DoDrag(1.0f, 1.0f, 5.0f, 5.0f));
    EXPECT_EQ(Root().GetSecondsForIdle(), 0.0f);
    Seconds(3);
    EXPECT_TRUE(Root().GetBehaviour()->DoMouseMove(5.0f, 5.0f));
    Seconds(29);
    EXPECT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    Seconds(1);
    ASSERT_NE(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    EXPECT_TRUE(Root().IsIdle());
    Seconds(2);
    // Two seconds after the splash appears, the payment screen it replaced is gone.
    EXPECT_EQ(Demo::FindScreen(AID_PAYMENT_SCREEN), nullptr);
    // The splash stays: a sleeping machine is not sent to sleep again, nor left by the splash timer.
    Seconds(40);
    EXPECT_NE(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    EXPECT_EQ(Root().GetNumberOfChildren(), 1u);

    // The timer runs before the command phase that brings the selection in: waking restarts the
    // count, so that timer call does not send the machine back to sleep.
    Call("Wake", "");
    EXPECT_FALSE(Root().IsIdle());
    EXPECT_EQ(Root().GetSecondsForIdle(), 0.0f);
    Seconds(2);
    EXPECT_FALSE(Root().IsIdle());
    EXPECT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    ASSERT_NE(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_MAIN_MODE);
}

// A customer who walks away leaves an unfinished order; the next one, waking the machine, must not
// pay for it: sleeping and waking each give the order up, so the next beverage chosen is the one shown.
TEST_F(CMyGUITest, AnOrderLeftUnfinishedIsGoneWhenTheMachineSleepsAndWakes)
{
    WriteScreenFile(AID_FIRST_SCREEN, "Splash");
    WriteScreenFile(AID_MAIN_SCREEN, "Main");
    // Runs once with the order left on the adjustment screen and once with it left on the payment
    // screen.
    for (const char* pcScreen : {"adj", "pay"})
    {
        SCOPED_TRACE(pcScreen);
        // Removes the screens from the previous round, so that sleeping and waking have to load
        // them again.
        delete Demo::FindScreen(AID_FIRST_SCREEN);
        delete Demo::FindScreen(AID_MAIN_SCREEN);
        Screen(std::string(pcScreen) == "adj" ? AID_ADJUSTMENT_SCREEN : AID_PAYMENT_SCREEN);
        Call("SelectProduct", "0"); // black coffee
        Call("UpdatePicture", pcScreen);
        ASSERT_NE(Root().GetProduct(), nullptr);
        // Thirty seconds with no input is exactly the idle time.
        Seconds(30);
        ASSERT_TRUE(Root().IsIdle());
        EXPECT_EQ(Root().GetProduct(), nullptr) << "the order outlived the sleep";

        Call("Wake", "");
        EXPECT_EQ(Root().GetProduct(), nullptr) << "the order outlived the wake";
        Seconds(2); // the selection is in and the splash gone
        ASSERT_NE(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
        ASSERT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
        // Index 3 is espresso; a new product shows that nothing from the abandoned order remains.
        Call("SelectProduct", "3"); // espresso
        ASSERT_NE(Root().GetProduct(), nullptr);
        EXPECT_EQ(Root().GetProduct()->GetImageMode(), DemoProduct::IM_ESPRESSO_MODE);
        // Drops the espresso so the next round starts with no product.
        Call("Clean", "");
    }
}

// Input that a control takes for itself (a slider takes its drag) keeps the machine awake as well as
// input that reaches the root: every event restarts the idle count.
TEST_F(CMyGUITest, DraggingASliderForLongerThanTheIdleTimeKeepsTheMachineAwake)
{
    // The splash file lets the machine load the splash when it falls asleep at the end of this
    // test.
    WriteScreenFile(AID_FIRST_SCREEN, "Splash");
    Screen(AID_ADJUSTMENT_SCREEN);
    Call("SelectProduct", "1");
    Call("UpdatePicture", "adj");
    CGUISlider* pkSlider = Get<CGUISlider>(AID_ADJUSTMENT_SCREEN, SLIDER_2);
    ASSERT_NE(pkSlider, nullptr);
    // The slider alone under the finger; hit testing goes by the drawn geometry, which a pass updates.
    pkSlider->SetRelYPos(200.0f);
    pkSlider->SetHeight(40.0f);
    m_kGfx.SetDrawTree(false);
    m_kGfx.RedrawGUI();

    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    // Sends a mouse event at y 220, which is inside the slider's band from 200 to 240.
    const auto Send = [&rkEvents](EventType_t eType, Qe_Int iX, Qe_Bool bPressed) {
        CGUIMouseEvent kEvent(eType, iX, 220, bPressed, false, 0, 0.0f);
        rkEvents.HandleEvent(&kEvent);
    };
    Send(ET_LBUTTONDOWN, 10, true);
    for (Qe_Int iSecond = 0; iSecond < 45; ++iSecond)
    {
        // Back and forth along the track, a few moves a second.
        for (Qe_Int iStep = 0; iStep < 4; ++iStep)
        {
            // x runs from 10 to 180 in steps of 10 and then starts again. For example, second 4
            // step 2 gives (16 + 2) % 18 = 0, which is x 10.
            Send(ET_MOUSEMOVE, 10 + ((iSecond * 4 + iStep) % 18) * 10, true);
        }
        Seconds(1);
        // 45 seconds of dragging is longer than the 30-second idle time, yet each second must end
        // awake.
        ASSERT_FALSE(Root().IsIdle()) << "asleep after " << iSecond + 1 << " s of dragging";
    }
    EXPECT_EQ(rkEvents.GetDraggedObject(), pkSlider) << "the slider, not the root, took the drag";
    Send(ET_LBUTTONUP, 100, false);
    // Dragging never let the machine sleep, so the splash was never loaded and the product is
    // still there.
    EXPECT_EQ(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
    EXPECT_NE(Root().GetProduct(), nullptr);

    // Without input the machine still falls asleep after the idle time.
    Seconds(30);
    EXPECT_TRUE(Root().IsIdle());
    Seconds(2);
    EXPECT_NE(Demo::FindScreen(AID_FIRST_SCREEN), nullptr);
}

// The root hands the profiler's font back when it goes, so the tear-down finds no font still requested.
TEST_F(CMyGUITest, TheRootLeavesNoFontRequestBehind)
{
    // The root is destroyed inside the test, so any warning that a resource was left requested
    // lands in this test's log.
    m_pkRoot.reset();
    EXPECT_EQ(CountLog("Forgot to free the resource?"), 0u);
}

// Stock water 20, milk 20, bean 20, sugar 11. Without a price, the bean level is never set. The
// done view appears at 5 seconds, and the selection 5 seconds after that.
TEST_F(CMyGUITest, ProcessingShowsTheDoneViewTakesTheDrinkFromTheStockAndReturnsToTheSelection)
{
    WriteScreenFile(AID_MAIN_SCREEN, "Main");
    Screen(AID_PROCESSING_SCREEN);
    Root().SetStock(20, 20, 20, 11);
    Call("SelectProduct", "1"); // white coffee: size 2, sugar 2, milk 2
    Call("UpdatePicture", "proc");
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_PROCCESSING_MODE);
    EXPECT_FALSE(Get(AID_PROCESSING_SCREEN, IMG_DYNAMIC)->IsInvisible());
    Seconds(4);
    EXPECT_TRUE(Get(AID_PROCESSING_SCREEN, IMG_DONE)->IsInvisible());
    Seconds(1);
    for (ObjectHandle_t eID : {TXT_DONE, IMG_DONE, BTN_BACK_TO_MAIN})
    {
        EXPECT_FALSE(Get(AID_PROCESSING_SCREEN, eID)->IsInvisible()) << eID;
    }
    for (ObjectHandle_t eID : {TXT_PREPARING, TXT_PRODUCT_TEXT, IMG_DYNAMIC, ANIM_PROCESSING})
    {
        EXPECT_TRUE(Get(AID_PROCESSING_SCREEN, eID)->IsInvisible()) << eID;
    }
    // The bean level follows the size once the price was worked out; here it never was.
    EXPECT_EQ(Root().GetWater(), 18);
    EXPECT_EQ(Root().GetSugar(), 9);
    EXPECT_EQ(StackIndex(AID_PROCESSING_SCREEN, IMGSTACK_SMALL_SUGAR), 1u) << "top bar after the drink";
    EXPECT_EQ(StackIndex(AID_PROCESSING_SCREEN, IMGSTACK_SMALL_WATER), 0u);
    EXPECT_EQ(Root().GetMilk(), 18);
    EXPECT_EQ(Root().GetBean(), 20);
    // The finished order is dropped.
    EXPECT_EQ(Root().GetProduct(), nullptr);
    Seconds(4);
    EXPECT_EQ(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    Seconds(1);
    ASSERT_NE(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_MAIN_MODE);
    Seconds(1);
    // The processing screen is gone one second after the selection appears.
    EXPECT_EQ(Demo::FindScreen(AID_PROCESSING_SCREEN), nullptr);
}

// With no product, BackFromPay does nothing. With a product it goes to the main screen, or to the
// adjustment screen if the product's m_bWereInAdjScreen flag is set.
TEST_F(CMyGUITest, BackFromPaymentReturnsToTheAdjustmentsOnlyWhenTheyWereShown)
{
    WriteScreenFile(AID_MAIN_SCREEN, "Main");
    WriteScreenFile(AID_ADJUSTMENT_SCREEN, "Adjustment");
    Screen(AID_PAYMENT_SCREEN);
    Call("BackFromPay", "");
    Seconds(1);
    EXPECT_NE(Demo::FindScreen(AID_PAYMENT_SCREEN), nullptr) << "no drink, no way back";

    Call("SelectProduct", "0");
    Call("BackFromPay", "");
    // Runs the queued commands at once, without waiting for time to pass.
    CGUICommandHandlerAccess::Process();
    // "Clean" ran before the selection was prepared.
    EXPECT_EQ(Root().GetProduct(), nullptr);
    ASSERT_NE(Demo::FindScreen(AID_MAIN_SCREEN), nullptr);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_MAIN_MODE);
    Seconds(1);
    EXPECT_EQ(Demo::FindScreen(AID_PAYMENT_SCREEN), nullptr);

    delete Demo::FindScreen(AID_MAIN_SCREEN);
    Screen(AID_PAYMENT_SCREEN);
    Call("SelectProduct", "7");
    // Set by hand, as if the adjustments had been shown for this product.
    Root().GetProduct()->m_bWereInAdjScreen = true;
    Call("BackFromPay", "");
    CGUICommandHandlerAccess::Process();
    ASSERT_NE(Demo::FindScreen(AID_ADJUSTMENT_SCREEN), nullptr);
    EXPECT_EQ(Root().GetScreenMode(), CMyGUI::SCREEN_ADJUSTMENT_MODE);
    EXPECT_NE(Root().GetProduct(), nullptr);
    // Hot chocolate: the freshness row is gray in the new screen.
    EXPECT_TRUE(Get(AID_ADJUSTMENT_SCREEN, SLIDER_4)->IsGrayedOut());
    Seconds(1);
    EXPECT_EQ(Demo::FindScreen(AID_PAYMENT_SCREEN), nullptr);
}
// Root methods that need a product or a password object change nothing when that object is
// missing. They do not create one either.
TEST_F(CMyGUITest, DrinkAndPasswordOperationsWithoutTheirObjectDoNothing)
{
    Screen(AID_ADJUSTMENT_SCREEN);
    Screen(AID_PAYMENT_SCREEN);
    Root().UpdatePrice(AID_PAYMENT_SCREEN);
    Root().GrayOutAdjSugar();
    Root().GrayOutAdjMilk();
    Root().GrayOutAdjFreness();
    Root().SetAdjustmentsSliders();
    Root().SaveAdjustmentSliders();
    Root().SelectPaymentMethod(Qe_String("card"));
    Root().UpdatePassword(3);
    Root().CleanPassword();
    EXPECT_EQ(TextOf(AID_PAYMENT_SCREEN, TXT_PREIS), "");
    EXPECT_FALSE(Get(AID_PAYMENT_SCREEN, BTN_CARD)->IsGrayedOut());
    EXPECT_FALSE(Get(AID_ADJUSTMENT_SCREEN, SLIDER_2)->IsGrayedOut());
    EXPECT_EQ(Root().GetProduct(), nullptr);
    EXPECT_EQ(Root().GetPassword(), nullptr);
}
} // namespace
