// The drink being ordered in the coffee-machine demo: the beverage, its adjustment levels (cup size,
// sugar, milk, freshness, and the bean amount that follows the size), its price, and a copy of the
// machine's stock taken when it was chosen. It puts the drink's picture, name and price into the
// screens, grays out the adjustment rows the beverage does not have, moves the adjustment sliders to
// the levels and reads them back (through the data pool), marks the chosen payment method by graying
// its button, and enables the adjustment screen's forward button only while the stock copy suffices.
// As an observer of the adjustment sliders it keeps the two milk sliders in step.
//
// The demo root creates it on "SelectProduct" and deletes it when the order ends. Main thread only.
#ifndef DEMOPRODUCT_H
#define DEMOPRODUCT_H

#include "app/demo/DemoBase.h"
#include "core/GUIObserver.h"
#include "core/GUIResourceIDs.h"
#include "core/GUIValue.h"
#include "base/Qe_String.h"

class DemoProduct : public DemoBase, public CGUIObserver
{
public:
    enum ImageMode_t
    {
        IM_NONE_MODE = 0,
        IM_BLACK_COFFEE_MODE = 1,
        IM_WHITE_COFFEE_MODE = 2,
        IM_ESPRESSO_MACH_MODE = 3,
        IM_ESPRESSO_MODE = 4,
        IM_CAPPUCINO_MODE = 5,
        IM_MOCHA_MODE = 6,
        IM_LATTE_MACH_MODE = 7,
        IM_HOT_CHOCOLATE_MODE = 8,
        IM_HOT_WATER = 9
    };

    // The stock copy, in this order; no beverage, base price and price 0 until the root sets them.
    DemoProduct(Qe_Int iWater, Qe_Int iMilk, Qe_Int iBean, Qe_Int iSugar);
    ~DemoProduct() override;

    void Init() override {}
    void DeInit() override {}

    // The drink's name into TXT_PRODUCT_TEXT (a text field) of the dialog.
    void SetProductText(ObjectHandle_t eDialog);
    // The beverage's picture (fitted) into the image of the dialog, which is then shown; a null dialog
    // does nothing.
    void SetPictureToObjectID(ObjectHandle_t eDialog, ObjectHandle_t eImage);
    // The price as euros and cents ("2,70") into the text object of the dialog.
    void SetPriceToObjectID(ObjectHandle_t eDialog, ObjectHandle_t eText);

    // The bean level follows the size (no beans and no bean price for chocolate and water), then
    // price = base + size * (water + bean price) + sugar * sugar price + milk * milk price.
    void UpdatePrice(ImageMode_t eMode);
    // The beverage's start levels; another beverage keeps the levels it has.
    void SetAdjustmentValue();
    void SetBaseLevels(Qe_Int iSugar, Qe_Int iSize, Qe_Int iMilk, Qe_Int iFreness);

    // Each swaps one adjustment row for its gray form; sugar and milk then cost nothing.
    void GrayOutObjectAdjustmentsSugar();
    void GrayOutObjectAdjustmentsMilk();
    void GrayOutObjectAdjustmentsFreness();

    // Move the adjustment sliders to the levels (the size slider counts from 0).
    void SetSizeDialog();
    void SetSugarDialog();
    void SetMilkDialog();
    void SetFrenessDialog();
    // Reads the levels back from the data pool (size, sugar, freshness) and the milk slider; nothing
    // when the adjustment screen is not in the tree.
    void SaveAllAdjustmentsData();

    // The chosen button is grayed, the other three un-grayed.
    void SelectPaymentMethodMoney();
    void SelectPaymentMethodCard();
    void SelectPaymentMethodSmart();
    void SelectPaymentMethodCode();

    // Reads the levels back, then grays the adjustment screen's forward button while the stock copy
    // falls short of the drink.
    void GrayOutBtnForwardAdj();
    // Observes the data-pool connectors of every adjustment slider in the tree (once each).
    void AddObservers();
    // Keeps SLIDER_3 and SLIDER_3_1 (and the milk meter) at the value one of them reported.
    void AdjustSliderMilk(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject);
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, Qe_UInt uiX,
                        Qe_UInt uiY) override;
    using CGUIObserver::OnNotification;

    void SetImageMode(ImageMode_t eMode) { m_eImageMode = eMode; }
    ImageMode_t GetImageMode() const { return m_eImageMode; }
    Qe_Bool IsImgModeEqual(ImageMode_t eMode) const { return m_eImageMode == eMode; }
    void SetBasePrice(Qe_Int iPrice) { m_iBasePrice = iPrice; }
    Qe_Int GetPrice() const { return m_iPrice; }
    Qe_Int GetSize() const { return m_sizeLevel; }
    Qe_Int GetSugar() const { return m_iSugarLevel; }
    Qe_Int GetMilk() const { return m_iMilkLevel; }
    Qe_Int GetFreness() const { return m_frenessLevel; }
    Qe_Int GetBean() const { return m_iBeanLevel; }
    void SetProductText(const Qe_String& kText) { m_kProductText = kText; }
    const Qe_String& GetProductText() const { return m_kProductText; }

    // Set by the root when the adjustment screen was shown for this drink.
    Qe_Bool m_bWereInAdjScreen;

    // The price text of a price in cents: euros, ",", two digits of cents.
    static Qe_String FormatPrice(Qe_Int iPrice);

private:
    void SelectPaymentMethod(ObjectHandle_t eChosen);
    void GrayOutRow(ObjectHandle_t eSlash, ObjectHandle_t eSlashGray, ObjectHandle_t eIcon, ObjectHandle_t eIconGray,
                    ObjectHandle_t eCaption, ObjectHandle_t eMeter, ObjectHandle_t eMeterGray, ObjectHandle_t eSlider);
    Qe_Bool IsWithoutBeans() const;

    ImageMode_t m_eImageMode;
    Qe_String m_kProductText;
    Qe_Int m_iBasePrice;
    Qe_Int m_iPrice;
    Qe_Int m_iSugarLevel;
    Qe_Int m_sizeLevel;
    Qe_Int m_iMilkLevel;
    Qe_Int m_frenessLevel;
    Qe_Int m_iBeanLevel;
    Qe_Int m_iSugarBasePrice;
    Qe_Int m_iMilkBasePrice;
    Qe_Int m_iWaterBasePrice;
    Qe_Int m_iBeanBasePrice;
    CGUIValue m_vSliderValueFromDatapool;
    Qe_Int m_iWater;
    Qe_Int m_iBean;
    Qe_Int m_iSugar;
    Qe_Int m_iMilk;
};

#endif // DEMOPRODUCT_H
