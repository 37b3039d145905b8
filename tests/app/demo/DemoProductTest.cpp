/*
 * Tests DemoProduct's price text, levels, sliders and screen updates against the demo screens
 * built in code. The price test runs alone; the others build a product from four stock amounts
 * (water, milk, bean, sugar, as the case struct below orders them). They then set an image mode,
 * levels or slider values and read back the price, the levels, the slider values, the meter stack
 * indexes, the forward button and the product picture. From the slider expectations, SetBaseLevels
 * takes sugar, size, milk and freness in that order.
 */
#include "tests/app/demo/DemoScreens.h"

#include "app/demo/DemoProduct.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{
using namespace demotest;

class CDemoProductTest : public CDemoFixture
{
protected:
    // The adjustment screen with its sliders bound to their data-pool entries, as the designed
    // interface binds them.
    CGUICompositeObject* AdjustmentScreen()
    {
        // Sliders 1, 2 and 4 are registered in the data pool; the milk slider SLIDER_3 is not,
        // which matches milk being read directly.
        CGUICompositeObject* pkScreen = Screen(AID_ADJUSTMENT_SCREEN);
        CGUIDataPool::Register(DATAPOOL_SLIDER1, Demo::Find<CGUIObject>(pkScreen, SLIDER_1));
        CGUIDataPool::Register(DATAPOOL_SLIDER2, Demo::Find<CGUIObject>(pkScreen, SLIDER_2));
        CGUIDataPool::Register(DATAPOOL_SLIDER4, Demo::Find<CGUIObject>(pkScreen, SLIDER_4));
        return pkScreen;
    }
    CGUISlider* Slider(ObjectHandle_t eID) { return Get<CGUISlider>(AID_ADJUSTMENT_SCREEN, eID); }
    static Qe_Int ValueOf(CGUISlider* pkSlider) { return pkSlider->GetRange().GetValue(); }
};

TEST(DemoProductPriceTest, PriceTextHoldsAnyPrice)
{
    // Prices are in hundredths, formatted with a comma and two decimals: 5 gives "0,05" and
    // 1234567 gives "12345,67". INT_MAX checks the largest int.
    const struct
    {
        Qe_Int iPrice;
        const char* pcText;
    } akCases[] = {{270, "2,70"}, {5, "0,05"}, {0, "0,00"}, {100, "1,00"}, {1234567, "12345,67"},
                   {INT_MAX, "21474836,47"}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(ToStd(DemoProduct::FormatPrice(rkCase.iPrice)), rkCase.pcText);
    }
}

TEST(DemoProductPriceTest, PriceFollowsTheLevelsAndBeveragesWithoutBeansCostNoBeans)
{
    // A new product starts in IM_NONE_MODE; SetAdjustmentValue takes its levels from the image
    // mode set before it.
    DemoProduct kProduct(20, 20, 20, 20);
    EXPECT_EQ(kProduct.GetImageMode(), DemoProduct::IM_NONE_MODE);
    kProduct.SetImageMode(DemoProduct::IM_BLACK_COFFEE_MODE);
    kProduct.SetAdjustmentValue();
    kProduct.SetBasePrice(50);
    kProduct.UpdatePrice(kProduct.GetImageMode());
    EXPECT_EQ(kProduct.GetPrice(), 270);
    EXPECT_EQ(kProduct.GetBean(), 2);

    DemoProduct kWater(20, 20, 20, 20);
    kWater.SetImageMode(DemoProduct::IM_HOT_WATER);
    kWater.SetAdjustmentValue();
    kWater.SetBasePrice(50);
    // Levels given directly: sugar 1, size 3, milk 1, freness 0. The price adds 3 * 50 to the
    // base, plus 10 and 25 for the two one-level rows, while hot water keeps bean at 0.
    kWater.SetBaseLevels(1, 3, 1, 0);
    kWater.UpdatePrice(DemoProduct::IM_HOT_WATER);
    EXPECT_EQ(kWater.GetPrice(), 50 + 3 * 50 + 1 * 10 + 1 * 25);
    EXPECT_EQ(kWater.GetBean(), 0);

    // A beverage outside the table keeps the levels it has.
    kWater.SetImageMode(static_cast<DemoProduct::ImageMode_t>(12));
    kWater.SetAdjustmentValue();
    // The size is still 3 from SetBaseLevels, because mode 12 has no table entry.
    EXPECT_EQ(kWater.GetSize(), 3);
}

TEST_F(CDemoProductTest, RowsCostNothingOnceGrayedEvenWithoutTheScreen)
{
    DemoProduct kProduct(20, 20, 20, 20);
    kProduct.SetBaseLevels(2, 2, 2, 4);
    // The three grayed rows add nothing, so only 2 * 100 remains with a zero base price.
    kProduct.GrayOutObjectAdjustmentsSugar();
    kProduct.GrayOutObjectAdjustmentsMilk();
    kProduct.GrayOutObjectAdjustmentsFreness();
    kProduct.UpdatePrice(DemoProduct::IM_NONE_MODE);
    EXPECT_EQ(kProduct.GetPrice(), 2 * 100);
}

TEST_F(CDemoProductTest, SlidersMoveToTheLevelsAndAreReadBackThroughTheDataPool)
{
    AdjustmentScreen();
    DemoProduct kProduct(20, 20, 20, 20);
    // The dialogs copy the levels into the sliders. Size 2 appears as 1 on the zero-based size
    // slider, sugar 3, milk 4 on slider and meter 3, freness 7.
    kProduct.SetBaseLevels(3, 2, 4, 7);
    kProduct.SetSizeDialog();
    kProduct.SetSugarDialog();
    kProduct.SetMilkDialog();
    kProduct.SetFrenessDialog();
    EXPECT_EQ(ValueOf(Slider(SLIDER_1)), 1);
    EXPECT_EQ(ValueOf(Slider(SLIDER_2)), 3);
    EXPECT_EQ(ValueOf(Slider(SLIDER_3)), 4);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_METER_3), 4u);
    EXPECT_EQ(ValueOf(Slider(SLIDER_4)), 7);

    // The user moves them; the levels follow (the size slider counts from 0, milk is read directly).
    Slider(SLIDER_1)->SetValue(CGUIValue(static_cast<Qe_Int>(2)));
    Slider(SLIDER_2)->SetValue(CGUIValue(static_cast<Qe_Int>(0)));
    Slider(SLIDER_3)->SetValue(CGUIValue(static_cast<Qe_Int>(6)));
    Slider(SLIDER_4)->SetValue(CGUIValue(static_cast<Qe_Int>(9)));
    kProduct.SaveAllAdjustmentsData();
    EXPECT_EQ(kProduct.GetSize(), 3);
    EXPECT_EQ(kProduct.GetBean(), 3);
    EXPECT_EQ(kProduct.GetSugar(), 0);
    EXPECT_EQ(kProduct.GetMilk(), 6);
    EXPECT_EQ(kProduct.GetFreness(), 9);
}

TEST_F(CDemoProductTest, WithoutTheAdjustmentScreenTheLevelsStay)
{
    // Only the payment screen exists, so the data-pool value 0 never reaches the size (it stays
    // 2). The payment forward button keeps the gray state BuildScreen gave it.
    Screen(AID_PAYMENT_SCREEN);
    CGUIDataPool::Set(DATAPOOL_SLIDER1, CGUIValue(static_cast<Qe_Int>(0)));
    DemoProduct kProduct(0, 0, 0, 0);
    kProduct.SetBaseLevels(2, 2, 2, 4);
    kProduct.GrayOutBtnForwardAdj();
    EXPECT_EQ(kProduct.GetSize(), 2);
    EXPECT_FALSE(Get(AID_PAYMENT_SCREEN, BTN_FORWARD) == nullptr);
    EXPECT_TRUE(Get(AID_PAYMENT_SCREEN, BTN_FORWARD)->IsGrayedOut()) << "untouched";
}

TEST_F(CDemoProductTest, ForwardButtonFollowsTheStockCopy)
{
    AdjustmentScreen();
    const struct
    {
        Qe_Int iWater, iMilk, iBean, iSugar;
        Qe_Int iSizeSlider;
        bool bGrayed;
    } akCases[] = {
        {1, 20, 20, 20, 1, true},  // size level 2 needs 2 water
        {1, 20, 20, 20, 0, false}, // size level 1
        {20, 1, 20, 20, 0, true},  // milk level 2
        {20, 20, 20, 1, 0, true},  // sugar level 2
        {20, 20, 0, 20, 0, true},  // bean level follows the size: 1
        {2, 2, 2, 2, 1, false},
    };
    // Each case takes white-coffee levels, then the size slider overrides the size before the
    // check. Forward is grayed in these cases when a stock amount falls below its level, as in 1
    // water against size level 2.
    for (const auto& rkCase : akCases)
    {
        DemoProduct kProduct(rkCase.iWater, rkCase.iMilk, rkCase.iBean, rkCase.iSugar);
        kProduct.SetImageMode(DemoProduct::IM_WHITE_COFFEE_MODE);
        kProduct.SetAdjustmentValue();
        kProduct.SetSugarDialog();
        kProduct.SetMilkDialog();
        Slider(SLIDER_1)->SetValue(CGUIValue(rkCase.iSizeSlider));
        kProduct.GrayOutBtnForwardAdj();
        EXPECT_EQ(Get(AID_ADJUSTMENT_SCREEN, BTN_FORWARD)->IsGrayedOut(), rkCase.bGrayed)
            << rkCase.iWater << " " << rkCase.iMilk << " " << rkCase.iBean << " " << rkCase.iSugar << " size "
            << rkCase.iSizeSlider;
    }
}

TEST_F(CDemoProductTest, TheTwinMilkSlidersAndTheMeterMoveTogether)
{
    AdjustmentScreen();
    DemoProduct kProduct(20, 20, 20, 20);
    // A second AddObservers call adds no duplicates: eight sliders give eight subjects.
    kProduct.AddObservers();
    kProduct.AddObservers();
    // Each of the eight sliders is observed once.
    EXPECT_EQ(kProduct.GetSubjectList().GetQuantity(), 8u);

    // Moving the twin slider copies the value to SLIDER_3, meter 3 and the milk level.
    Slider(SLIDER_3_1)->SetValue(CGUIValue(static_cast<Qe_Int>(5)));
    EXPECT_EQ(ValueOf(Slider(SLIDER_3)), 5);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_METER_3), 5u);
    EXPECT_EQ(kProduct.GetMilk(), 5);

    Slider(SLIDER_3)->SetValue(CGUIValue(static_cast<Qe_Int>(2)));
    EXPECT_EQ(ValueOf(Slider(SLIDER_3_1)), 2);
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_METER_3), 2u);

    // Equal values: nothing else moves.
    Get<CGUIImageStack>(AID_ADJUSTMENT_SCREEN, IMGSTACK_METER_3)->SetAnimationIndex(9);
    kProduct.AdjustSliderMilk(CGUIValue(static_cast<Qe_Int>(2)), Slider(SLIDER_3));
    EXPECT_EQ(StackIndex(AID_ADJUSTMENT_SCREEN, IMGSTACK_METER_3), 9u);

    // The screen goes before the product: the product forgets its subjects.
    delete Demo::FindScreen(AID_ADJUSTMENT_SCREEN);
    EXPECT_EQ(kProduct.GetSubjectList().GetQuantity(), 0u);
}

TEST_F(CDemoProductTest, PictureAndNameGoIntoTheScreenAndOtherClassesAreSkipped)
{
    CGUICompositeObject* pkScreen = Screen(AID_PROCESSING_SCREEN);
    DemoProduct kProduct(20, 20, 20, 20);
    kProduct.SetImageMode(DemoProduct::IM_MOCHA_MODE);
    kProduct.SetProductText(Qe_String("Mocha"));
    // The picture for the mocha mode goes into IMG_DYNAMIC, and the hidden image is shown.
    kProduct.SetPictureToObjectID(AID_PROCESSING_SCREEN, IMG_DYNAMIC);
    kProduct.SetProductText(AID_PROCESSING_SCREEN);
    EXPECT_EQ(Get<CGUIImage>(AID_PROCESSING_SCREEN, IMG_DYNAMIC)->GetImageID(), IMG_MOCHA);
    EXPECT_FALSE(Get(AID_PROCESSING_SCREEN, IMG_DYNAMIC)->IsInvisible());
    EXPECT_EQ(TextOf(AID_PROCESSING_SCREEN, TXT_PRODUCT_TEXT), "Mocha");

    // An image where the name should be, a text field where the picture should be: skipped.
    delete Demo::FindScreen(AID_PROCESSING_SCREEN);
    // The screen is rebuilt with the classes swapped: a hidden text field as IMG_DYNAMIC and an
    // image as TXT_PRODUCT_TEXT. Both calls skip these objects, so the field stays hidden and
    // empty.
    pkScreen = new CGUICompositeObject(&Root(), CGUIRect(0, 0, 800, 480), AID_PROCESSING_SCREEN);
    Text(pkScreen, IMG_DYNAMIC)->SetInvisible(true);
    Image(pkScreen, TXT_PRODUCT_TEXT, true);
    kProduct.SetPictureToObjectID(AID_PROCESSING_SCREEN, IMG_DYNAMIC);
    kProduct.SetProductText(AID_PROCESSING_SCREEN);
    EXPECT_TRUE(Get(AID_PROCESSING_SCREEN, IMG_DYNAMIC)->IsInvisible());
    EXPECT_EQ(TextOf(AID_PROCESSING_SCREEN, IMG_DYNAMIC), "");
}
} // namespace
