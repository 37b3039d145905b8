/*
 * Holds one drink order and mirrors it into the demo's screens. The root sets beverage, base price
 * and levels, UpdatePrice derives the price, and the Set...Dialog methods push levels into the
 * adjustment sliders while SaveAllAdjustmentsData reads them back. Every control lookup goes
 * through the DemoBase helpers, so a missing screen or control just skips that step. Once
 * AddObservers has run, slider changes reach OnNotification, which syncs the milk sliders and then
 * re-reads all levels before judging the stock copy. Graying a sugar or milk row zeroes that row's
 * price for every later UpdatePrice.
 */
#include "app/demo/DemoProduct.h"

#include "streaming/DataPoolConnector.h"
#include "app/demo/DemoIdentifiers.h"
#include "controls/values/GUIBaseSlider.h"
#include "controls/buttons/GUIButton.h"
#include "streaming/GUIDataPool.h"
#include "controls/images/GUIImage.h"
#include "controls/images/GUIImageStack.h"
#include "controls/values/GUISlider.h"
#include "controls/text/GUITextField.h"

#include <cstdio>
#include <initializer_list>

namespace
{
// The picture of each beverage, indexed by its image mode (none has none).
const ImageResource_t caePictures[] = {DUMMY_IMAGE,        IMG_KAFFEE_SCHWARZ,    IMG_KAFFE_WEISS,
                                       IMG_ESPRESSO_MACCHIATO, IMG_ESPRESSO,      IMG_CAPPUCCINO,
                                       IMG_MOCHA,          IMG_LATTE_MACCHIATO,   IMG_HEISSE_SCHOKOLADE,
                                       IMG_HEISSES_WASSER};

// Only images are touched; a missing control or one of another class is skipped, which is why
// GrayOutRow looks up the meter separately.
void SetVisible(CGUICompositeObject* pkScreen, ObjectHandle_t eID, Qe_Bool bVisible)
{
    if (CGUIImage* pkImage = Demo::Find<CGUIImage>(pkScreen, eID))
    {
        pkImage->SetInvisible(!bVisible);
    }
}
} // namespace

// Prices are in cents; the stock copy is set only here and no method of this class changes it.
DemoProduct::DemoProduct(Qe_Int iWater, Qe_Int iMilk, Qe_Int iBean, Qe_Int iSugar)
    : DemoBase(), CGUIObserver(), m_bWereInAdjScreen(false), m_eImageMode(IM_NONE_MODE), m_kProductText(),
      m_iBasePrice(0), m_iPrice(0), m_iSugarLevel(2), m_sizeLevel(2), m_iMilkLevel(2), m_frenessLevel(8),
      m_iBeanLevel(0), m_iSugarBasePrice(10), m_iMilkBasePrice(25), m_iWaterBasePrice(50), m_iBeanBasePrice(50),
      m_vSliderValueFromDatapool(), m_iWater(iWater), m_iBean(iBean), m_iSugar(iSugar), m_iMilk(iMilk)
{
}

DemoProduct::~DemoProduct() {}

Qe_String DemoProduct::FormatPrice(Qe_Int iPrice)
{
    // Splits cents from euros: 270 gives 70 cents and (270 - 70) / 100 = 2 euros, printed "2,70";
    // 5 prints "0,05" through the %02i padding.
    const Qe_Int iCents = iPrice % 100;
    // Room for any two 32-bit numbers: a price too large for a fixed few characters still shows whole.
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%i,%02i", (iPrice - iCents) / 100, iCents);
    return Qe_String(acText);
}

void DemoProduct::SetProductText(ObjectHandle_t eDialog)
{
    if (CGUITextField* pkText = Demo::Find<CGUITextField>(Demo::FindScreen(eDialog), TXT_PRODUCT_TEXT))
    {
        pkText->SetValue(CGUIValue(m_kProductText, CGUIValue::QE_STRING));
    }
}

void DemoProduct::SetPictureToObjectID(ObjectHandle_t eDialog, ObjectHandle_t eImage)
{
    if (eDialog == NO_HANDLE)
    {
        return;
    }
    CGUIImage* pkImage = Demo::Find<CGUIImage>(Demo::FindScreen(eDialog), eImage);
    if (pkImage == nullptr)
    {
        return;
    }
    // The range check keeps the index inside caePictures; with no beverage chosen the image keeps
    // what it showed but is still made visible and invalidated.
    if (m_eImageMode >= IM_BLACK_COFFEE_MODE && m_eImageMode <= IM_HOT_WATER)
    {
        pkImage->SetImage(caePictures[m_eImageMode], true);
    }
    pkImage->SetInvisible(false);
    pkImage->InvalidateArea();
}

void DemoProduct::SetPriceToObjectID(ObjectHandle_t eDialog, ObjectHandle_t eText)
{
    // Any object class is accepted here, unlike SetProductText, as long as it takes a string
    // value.
    if (CGUIObject* pkText = Demo::Find<CGUIObject>(Demo::FindScreen(eDialog), eText))
    {
        pkText->SetValue(CGUIValue(FormatPrice(m_iPrice), CGUIValue::QE_STRING));
    }
}

Qe_Bool DemoProduct::IsWithoutBeans() const
{
    return m_eImageMode == IM_HOT_CHOCOLATE_MODE || m_eImageMode == IM_HOT_WATER;
}

void DemoProduct::UpdatePrice(ImageMode_t eMode)
{
    // Chocolate and water zero the bean price for the rest of this object's life and leave the
    // bean level as it was; other beverages copy the size into it.
    if (eMode == IM_HOT_CHOCOLATE_MODE || eMode == IM_HOT_WATER)
    {
        m_iBeanBasePrice = 0;
    }
    else
    {
        m_iBeanLevel = m_sizeLevel;
    }
    // Example: base 100, size 2, sugar 2, milk 0 gives 100 + 2 * (50 + 50) + 2 * 10 + 0 * 25 =
    // 320, shown as "3,20". A row must be grayed before this call for its zero price to count.
    m_iPrice = m_iBasePrice + m_sizeLevel * (m_iWaterBasePrice + m_iBeanBasePrice) + m_iSugarLevel * m_iSugarBasePrice +
               m_iMilkLevel * m_iMilkBasePrice;
}

void DemoProduct::SetAdjustmentValue()
{
    // Start levels by beverage: sugar, size, milk, freshness.
    static const Qe_Int caaiLevels[][4] = {
        {0, 0, 0, 0}, // none: unused
        {2, 2, 0, 4}, // black coffee
        {2, 2, 2, 4}, // white coffee
        {2, 2, 2, 8}, // espresso macchiato
        {2, 1, 0, 8}, // espresso
        {2, 2, 2, 4}, // cappuccino
        {2, 1, 0, 8}, // mocha
        {2, 3, 2, 4}, // latte macchiato
        {2, 3, 2, 0}, // hot chocolate
        {0, 2, 0, 0}, // hot water
    };
    // Rows are indexed by the mode, so the table must keep the enum order; IM_NONE_MODE leaves the
    // levels untouched.
    if (m_eImageMode >= IM_BLACK_COFFEE_MODE && m_eImageMode <= IM_HOT_WATER)
    {
        const Qe_Int* piLevels = caaiLevels[m_eImageMode];
        SetBaseLevels(piLevels[0], piLevels[1], piLevels[2], piLevels[3]);
    }
}

void DemoProduct::SetBaseLevels(Qe_Int iSugar, Qe_Int iSize, Qe_Int iMilk, Qe_Int iFreness)
{
    m_iSugarLevel = iSugar;
    m_sizeLevel = iSize;
    m_iMilkLevel = iMilk;
    m_frenessLevel = iFreness;
}

void DemoProduct::GrayOutRow(ObjectHandle_t eSlash, ObjectHandle_t eSlashGray, ObjectHandle_t eIcon,
                             ObjectHandle_t eIconGray, ObjectHandle_t eCaption, ObjectHandle_t eMeter,
                             ObjectHandle_t eMeterGray, ObjectHandle_t eSlider)
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_ADJUSTMENT_SCREEN);
    if (pkScreen == nullptr)
    {
        return;
    }
    SetVisible(pkScreen, eSlash, false);
    SetVisible(pkScreen, eSlashGray, true);
    SetVisible(pkScreen, eIcon, false);
    SetVisible(pkScreen, eIconGray, true);
    if (CGUIObject* pkCaption = Demo::Find<CGUIObject>(pkScreen, eCaption))
    {
        pkCaption->SetGrayedOut(true);
    }
    // The meter is an image stack, not a CGUIImage, so SetVisible would skip it; it is found as a
    // plain object instead.
    if (CGUIObject* pkMeter = Demo::Find<CGUIObject>(pkScreen, eMeter))
    {
        pkMeter->SetInvisible(true);
    }
    SetVisible(pkScreen, eMeterGray, true);
    if (CGUISlider* pkSlider = Demo::Find<CGUISlider>(pkScreen, eSlider))
    {
        pkSlider->SetGrayedOut(true);
    }
}

void DemoProduct::GrayOutObjectAdjustmentsSugar()
{
    // Zeroed before the lookup, so sugar stops costing even without the adjustment screen.
    m_iSugarBasePrice = 0;
    GrayOutRow(IMG_SLASH_2, IMG_SLASH_2_GRAY, IMG_SUGAR, IMG_SUGAR_GRAY, TXT_SUGAR, IMGSTACK_METER_2, IMG_METER_2_GRAY,
               SLIDER_2);
}

void DemoProduct::GrayOutObjectAdjustmentsMilk()
{
    m_iMilkBasePrice = 0;
    GrayOutRow(IMG_SLASH_3, IMG_SLASH_3_GRAY, IMG_MILK, IMG_MILK_GRAY, TXT_MILK, IMGSTACK_METER_3, IMG_METER_3_GRAY,
               SLIDER_3);
}

void DemoProduct::GrayOutObjectAdjustmentsFreness()
{
    // Freshness has no base price, so only the row changes.
    GrayOutRow(IMG_SLASH_4, IMG_SLASH_4_GRAY, IMG_FRENESS, IMG_FRENESS_GRAY, TXT_FRENESS, IMGSTACK_METER_4,
               IMG_METER_4_GRAY, SLIDER_4);
}

void DemoProduct::SetSizeDialog()
{
    if (CGUISlider* pkSlider = Demo::Find<CGUISlider>(Demo::FindScreen(AID_ADJUSTMENT_SCREEN), SLIDER_1))
    {
        // The slider runs one below the size level: size 3 puts it at 2, and
        // SaveAllAdjustmentsData adds the 1 back.
        pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(m_sizeLevel - 1)));
    }
}

void DemoProduct::SetSugarDialog()
{
    if (CGUISlider* pkSlider = Demo::Find<CGUISlider>(Demo::FindScreen(AID_ADJUSTMENT_SCREEN), SLIDER_2))
    {
        pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(m_iSugarLevel)));
    }
}

void DemoProduct::SetMilkDialog()
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_ADJUSTMENT_SCREEN);
    CGUISlider* pkSlider = Demo::Find<CGUISlider>(pkScreen, SLIDER_3);
    CGUIImageStack* pkMeter = Demo::Find<CGUIImageStack>(pkScreen, IMGSTACK_METER_3);
    // Both controls must exist, otherwise neither moves, so this call never leaves slider and
    // meter apart.
    if (pkSlider != nullptr && pkMeter != nullptr)
    {
        pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(m_iMilkLevel)));
        pkMeter->SetAnimationIndex(static_cast<Qe_UInt>(m_iMilkLevel));
    }
}

void DemoProduct::SetFrenessDialog()
{
    if (CGUISlider* pkSlider = Demo::Find<CGUISlider>(Demo::FindScreen(AID_ADJUSTMENT_SCREEN), SLIDER_4))
    {
        pkSlider->SetValue(CGUIValue(static_cast<Qe_Int>(m_frenessLevel)));
    }
}

void DemoProduct::SaveAllAdjustmentsData()
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_ADJUSTMENT_SCREEN);
    if (pkScreen == nullptr)
    {
        return;
    }
    // One member value is reused for each read; each Get overwrites it before its ToValue is
    // taken.
    CGUIDataPool::Get(DATAPOOL_SLIDER1, m_vSliderValueFromDatapool);
    m_sizeLevel = static_cast<Qe_Int>(m_vSliderValueFromDatapool.ToValue()) + 1;
    if (!IsWithoutBeans())
    {
        // Beverages without beans keep their bean level, so the stock check asks no more beans of
        // them.
        m_iBeanLevel = m_sizeLevel;
    }
    CGUIDataPool::Get(DATAPOOL_SLIDER2, m_vSliderValueFromDatapool);
    m_iSugarLevel = static_cast<Qe_Int>(m_vSliderValueFromDatapool.ToValue());
    CGUIDataPool::Get(DATAPOOL_SLIDER4, m_vSliderValueFromDatapool);
    m_frenessLevel = static_cast<Qe_Int>(m_vSliderValueFromDatapool.ToValue());
    // The milk level has no data-pool entry: its slider is read directly.
    if (CGUISlider* pkMilk = Demo::Find<CGUISlider>(pkScreen, SLIDER_3))
    {
        m_iMilkLevel = pkMilk->GetRange().GetValue();
    }
}

void DemoProduct::SelectPaymentMethod(ObjectHandle_t eChosen)
{
    CGUICompositeObject* pkScreen = Demo::FindScreen(AID_PAYMENT_SCREEN);
    if (pkScreen == nullptr)
    {
        return;
    }
    // Buttons not found are skipped; a handle outside the four un-grays all of them.
    for (ObjectHandle_t eButton : {BTN_MONEY, BTN_CARD, BTN_SMART, BTN_CODE})
    {
        CGUIButton* pkButton = Demo::Find<CGUIButton>(pkScreen, eButton);
        if (pkButton == nullptr)
        {
            continue;
        }
        // The chosen method shows as the grayed button.
        const Qe_Bool bChosen = eButton == eChosen;
        if (pkButton->IsGrayedOut() != bChosen)
        {
            pkButton->SetGrayedOut(bChosen);
        }
    }
}

void DemoProduct::SelectPaymentMethodMoney() { SelectPaymentMethod(BTN_MONEY); }
void DemoProduct::SelectPaymentMethodCard() { SelectPaymentMethod(BTN_CARD); }
void DemoProduct::SelectPaymentMethodSmart() { SelectPaymentMethod(BTN_SMART); }
void DemoProduct::SelectPaymentMethodCode() { SelectPaymentMethod(BTN_CODE); }

void DemoProduct::GrayOutBtnForwardAdj()
{
    SaveAllAdjustmentsData();
    // Levels are read back first, so the check uses the sliders' current positions.
    if (CGUIObject* pkForward = Demo::Find<CGUIObject>(Demo::FindScreen(AID_ADJUSTMENT_SCREEN), BTN_FORWARD))
    {
        // Water is measured against the size level and beans against the bean level: water 1 with
        // size 2 grays the button, as does any single shortfall.
        const Qe_Bool bShort = m_iWater < m_sizeLevel || m_iSugar < m_iSugarLevel || m_iMilk < m_iMilkLevel ||
                               m_iBean < m_iBeanLevel;
        pkForward->SetGrayedOut(bShort);
    }
}

void DemoProduct::AddObservers()
{
    // Searched in the whole tree rather than one screen; sliders not found or of another class get
    // no observer.
    for (ObjectHandle_t eSlider : {SLIDER_1, SLIDER_1_1, SLIDER_2, SLIDER_2_1, SLIDER_3, SLIDER_3_1, SLIDER_4, SLIDER_4_1})
    {
        if (CGUIBaseSlider* pkSlider = Demo::FindAnywhere<CGUIBaseSlider>(eSlider))
        {
            pkSlider->GetDataPoolConnector()->AddObserver(this);
        }
    }
}

void DemoProduct::AdjustSliderMilk(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject)
{
    CGUIBaseSlider* pkMilk = Demo::FindAnywhere<CGUIBaseSlider>(SLIDER_3);
    CGUIBaseSlider* pkMilkTwin = Demo::FindAnywhere<CGUIBaseSlider>(SLIDER_3_1);
    // Equal values mean the twin already matches, which ends the echo of the SetValue below; a
    // missing twin stops here too.
    if (pkMilk == nullptr || pkMilkTwin == nullptr || pkMilk->GetRange().GetValue() == pkMilkTwin->GetRange().GetValue())
    {
        return;
    }
    CGUIBaseSlider* pkOther = nullptr;
    if (pkUpdatedObject == pkMilk)
    {
        pkOther = pkMilkTwin;
    }
    else if (pkUpdatedObject == pkMilkTwin)
    {
        pkOther = pkMilk;
    }
    else
    {
        // A change from any other observed slider needs no mirroring.
        return;
    }
    // The slider set here reports its change again, which ends above: both values are then equal.
    pkOther->SetValue(kValue);
    if (CGUIImageStack* pkMeter = Demo::FindAnywhere<CGUIImageStack>(IMGSTACK_METER_3))
    {
        pkMeter->SetValue(kValue);
    }
}

void DemoProduct::OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, Qe_UInt, Qe_UInt)
{
    // Milk is synced first, so the stock check that follows reads the settled value.
    AdjustSliderMilk(kValue, pkUpdatedObject);
    GrayOutBtnForwardAdj();
}
