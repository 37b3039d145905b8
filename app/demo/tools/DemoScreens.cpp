/*
 * Builds the coffee-machine demo's screens as control trees and streams each one to an XML dialog
 * file. It also writes the registration lists of images and fonts, the global properties and the
 * data pool. WriteStreams is the single entry point: it starts a virtual 800x480 display and
 * FreeType, registers the pictures from ImageFiles and four fonts, and seeds the data pool. It
 * then calls each screen builder and hands the result to WriteScreen, which writes the screen and
 * deletes it. The builders share small helpers that create a control under a screen, style it, and
 * wire a tap or long press either to a call of the application hook or to a screen transition that
 * runs such calls. All state passes through the framework's singletons, which WriteStreams tears
 * down at the end.
 */
#include "app/demo/tools/DemoScreens.h"

#include "app/demo/tools/DemoIDs.h"
#include "app/demo/tools/DemoImages.h"

#include "app/runtime/CallApplicationAPICmd.h"
#include "platform/linux/FBDevicePortVirtual.h"
#include "platform/linux/FntWrapFreeType.h"
#include "core/GUI.h"
#include "controls/buttons/GUIButton.h"
#include "dynamics/behaviours/GUICmdBehaviour.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIDataPool.h"
#include "controls/images/GUIAnimatedImage.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/images/GUIImage.h"
#include "controls/images/GUIImageStack.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "controls/values/GUISlider.h"
#include "core/GUIFileSysWrap.h"
#include "streaming/GUIStreamWriterXML.h"
#include "controls/text/GUITextField.h"
#include "core/utils/GUITrace.h"
#include "dynamics/commands/GUITransitionCmd.h"
#include "platform/linux/GfxEnvFBDevice.h"
#include "platform/linux/GfxWrapVrel.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace demo
{
namespace
{
typedef CGUITransitionCmd T;

// The root the screens are made under while they are written.
class CToolRoot : public CGUI
{
public:
    // Spans the same 800 by 480 area as the screens NewScreen makes. WriteStreams creates it
    // before any screen is built and deletes it only after every file is written.
    CToolRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f) {}
};

// Converts the demo's plain int IDs to the framework's handle type. The value 0, the default of
// most helpers below, passes through unchanged.
ObjectHandle_t ID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}
// The same cast for image IDs, so offsets such as IMG_BUTTON_NORMAL + 2 are added as ints and
// converted last.
ImageResource_t Img(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

// A call of the application hook.
CGUICommandPtr Api(const char* pcAPI, const std::string& kParameter = std::string())
{
    // The parameter defaults to an empty string, as for "Wake" or "Clean". Callers otherwise pass
    // a product index, a payment method, a key value or a picture tag such as "pay".
    CallApplicationAPICmd* pkCommand = new CallApplicationAPICmd();
    pkCommand->SetAPI(pcAPI);
    pkCommand->SetParam(kParameter.c_str());
    return CGUICommandPtr(pkCommand);
}

// A screen change: the source screen is pushed out by the dialog of the file, then the calls run.
CGUICommandPtr Go(T::TransitionType_t eType, int iSource, const char* pcDialog,
                  std::initializer_list<CGUICommandPtr> akCalls)
{
    // pcDialog names one of the dialogs WriteStreams writes, such as "Payment", whose file is
    // Payment.xml.
    CGUITransitionCmd* pkCommand = new CGUITransitionCmd(eType, ID(iSource), pcDialog, 500);
    // The calls are attached in the order given, so on a main-screen card SelectProduct is added
    // before UpdatePicture.
    for (const CGUICommandPtr& rkCall : akCalls)
    {
        pkCommand->AddAdditionalCmd(rkCall, false);
    }
    return CGUICommandPtr(pkCommand);
}

void OnEvent(CGUIObject* pkObject, BehaviourType_t eType, CGUICommandPtr pkCommand)
{
    // Each call builds a fresh single-command behaviour for one event type. MainScreen uses it to
    // add BT_LONG_CLICK to cards whose tap command was already set through the constructor.
    CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
    pkBehaviour->SetCmdForBehaviour(pkCommand, eType);
    pkObject->SetBehaviour(pkBehaviour);
}

void StyleText(CGUIText* pkText, int iFont, unsigned uiColor, CGUIText::HorAligned_t eAlign)
{
    // Standard, highlighted and pressed text share one colour, so a label changes colour only when
    // grayed out, when it takes cuiTextGray. The text is always vertically centred in its box.
    pkText->SetFont(static_cast<FontResource_t>(iFont));
    pkText->SetTextColorStandard(uiColor);
    pkText->SetTextColorHighlighted(uiColor);
    pkText->SetTextColorPressed(uiColor);
    pkText->SetTextColorGrayedOut(cuiTextGray);
    pkText->SetAligned(CGUIText::V_CENTERED, eAlign);
}

CGUITextField* Text(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iTextID, int iFont,
                    unsigned uiColor, CGUIText::HorAligned_t eAlign, int iID = 0)
{
    // DUMMY_IMAGE as the field's image and a colour whose alpha byte is zero leave only the label
    // visible.
    CGUITextField* pkText = new CGUITextField(pkParent, x, y, w, h, static_cast<TextResource_t>(iTextID), false,
                                              DUMMY_IMAGE, ID(iID));
    pkText->SetBackgroundColor(0x00000000u);
    StyleText(pkText->GetLabel(), iFont, uiColor, eAlign);
    return pkText;
}

CGUITextField* Literal(CGUICompositeObject* pkParent, float x, float y, float w, float h, const char* pcText,
                       int iFont, unsigned uiColor, CGUIText::HorAligned_t eAlign, int iID = 0)
{
    // Same as Text but with a literal string. It is used for fixed texts and for fields created
    // empty, such as TXT_PRODUCT_TEXT and TXT_PREIS.
    CGUITextField* pkText = new CGUITextField(pkParent, x, y, w, h, Qe_String(pcText), false, DUMMY_IMAGE, ID(iID));
    pkText->SetBackgroundColor(0x00000000u);
    StyleText(pkText->GetLabel(), iFont, uiColor, eAlign);
    return pkText;
}

void ButtonLook(CGUIButton* pkButton)
{
    // The five face images are IMG_BUTTON_NORMAL to IMG_BUTTON_NORMAL + 4, so those image IDs must
    // stay consecutive and in this order.
    pkButton->SetImages(Img(IMG_BUTTON_NORMAL), Img(IMG_BUTTON_NORMAL + 1), Img(IMG_BUTTON_NORMAL + 2),
                        Img(IMG_BUTTON_NORMAL + 3), Img(IMG_BUTTON_NORMAL + 4));
    pkButton->SetBlitType(CGUIButton::BBT_STRETCH);
    // Stretched with an 11-pixel nine-patch on each side: the corners keep their size and only the
    // middle stretches. This lets one set of pictures serve a 96x58 key and a 260x138 card alike.
    pkButton->GetNinePatch().Assign(11, 11, 11, 11);
    StyleText(pkButton->GetLabel(), FNT_LABEL, cuiText, CGUIText::H_CENTERED);
}

CGUIButton* Button(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iTextID,
                   CGUICommandPtr pkCommand, int iID = 0)
{
    CGUIButton* pkButton =
        new CGUIButton(pkParent, x, y, w, h, static_cast<TextResource_t>(iTextID), pkCommand, ID(iID));
    ButtonLook(pkButton);
    return pkButton;
}

// A card's name below its picture. The label's text box ends a margin above the inner edge of the card's
// two-pixel border, and a bottom-aligned line ends at the font's descent, so descenders stay inside the card
// with that margin. The box keeps off the side borders as far: a name too long for it ends in an
// ellipsis rather than on the border. (The label's adjustment is no place for this: it is not streamed.)
const float cvCardBorder = 2.0f;
void CardLabel(CGUIButton* pkCard, float vBottomMargin)
{
    // Worked example for a 240x128 main-screen card with margin 6: the inset is 8, so the box
    // starts 8 from the left and is 240 - 16 = 224 wide. It is 128 - 2 - 6 = 120 high from the
    // card's top, so its bottom lies 8 above the card's lower edge.
    const float vInset = cvCardBorder + 6.0f;
    CGUIText* pkLabel = pkCard->GetLabel();
    pkLabel->SetAligned(CGUIText::V_BOTTOM, CGUIText::H_CENTERED);
    pkLabel->SetRelXPos(vInset);
    // The box starts at the card's top, so its height alone decides where the bottom-aligned text
    // ends.
    pkLabel->SetRelYPos(0.0f);
    pkLabel->SetTextWidth(pkCard->GetWidth() - 2.0f * vInset);
    pkLabel->SetTextHeight(pkCard->GetHeight() - cvCardBorder - vBottomMargin);
}

void SetIcon(CGUIIconButton* pkButton, int iIcon)
{
    // The same icon serves all five states, so pressing or graying out a button does not swap its
    // picture.
    const ImageResource_t eIcon = Img(iIcon);
    pkButton->SetIconImages(eIcon, eIcon, eIcon, eIcon, eIcon);
}

// An icon without a button face, for the top bar.
CGUIIconButton* BarButton(CGUICompositeObject* pkParent, float x, int iIcon, CGUICommandPtr pkCommand, int iID)
{
    // At y 8 with height 40, the icon fills 8 to 48 inside the 56-pixel top bar; the label is
    // empty.
    CGUIIconButton* pkButton = new CGUIIconButton(pkParent, x, 8.0f, 48.0f, 40.0f, 0.0f, 0.0f, Qe_String(""),
                                                  pkCommand, ID(iID));
    pkButton->SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    SetIcon(pkButton, iIcon);
    return pkButton;
}

CGUIImage* Picture(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iImage, int iID = 0,
                   bool bHidden = false)
{
    CGUIImage* pkImage = new CGUIImage(pkParent, x, y, w, h, Img(iImage), false, ID(iID));
    // A hidden picture is laid over a visible one at the same place, such as a gray icon over its
    // coloured one or the check over the drink.
    pkImage->SetInvisible(bHidden);
    return pkImage;
}

CGUIImageStack* Stack(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iFirst, int iCount,
                      int iID)
{
    // The stack gets an empty image list here; SetImages below fills it.
    CGUIImageStack* pkStack = new CGUIImageStack(pkParent, x, y, w, h, 0, ID(iID));
    // Each image at the stack's own size: a plain indicator, not a zooming gallery.
    pkStack->SetStaticZoomFactor(1.0f);
    pkStack->SetMaximumZoomFactor(1.0f);
    Qe_TArray<ImageResource_t> kImages;
    // Holds iCount consecutive IDs from iFirst. For example, iFirst IMG_STOCK_WATER + 3 with count
    // 3 gives IMG_STOCK_WATER + 3 to + 5.
    kImages.SetQuantity(static_cast<Qe_UInt>(iCount), false);
    for (int i = 0; i < iCount; ++i)
    {
        kImages[static_cast<Qe_UInt>(i)] = Img(iFirst + i);
    }
    pkStack->SetImages(kImages);
    return pkStack;
}

CGUISlider* Slider(CGUICompositeObject* pkParent, float x, float y, int iValue, int iMax, int iID)
{
    // Every slider is 240x40, starts at value 0, and steps by 1 between 0 and iMax, with its base
    // at the minimum. Placed at x 424, it ends at 664, just before the meters at 672.
    CGUISlider* pkSlider = new CGUISlider(pkParent, x, y, 240.0f, 40.0f, iValue, 0, iMax, 1,
                                          CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, ID(iID));
    // After the track come four knob images, IMG_KNOB_NORMAL to IMG_KNOB_NORMAL + 3, which must be
    // consecutive.
    pkSlider->SetImages(Img(IMG_SLIDER_TRACK), Img(IMG_KNOB_NORMAL), Img(IMG_KNOB_NORMAL + 1),
                        Img(IMG_KNOB_NORMAL + 2), Img(IMG_KNOB_NORMAL + 3));
    return pkSlider;
}

CGUICompositeObject* NewScreen(int iID)
{
    // No parent: each screen is a free-standing tree that WriteScreen takes over and deletes.
    return new CGUICompositeObject(nullptr, 0.0f, 0.0f, 800.0f, 480.0f, ID(iID));
}

// The bar on top of every screen but the splash: the title, the clock and, unless the screen shows
// them itself, the four stock indicators.
void TopBar(CGUICompositeObject* pkScreen, int iTitle, bool bStocks, float vTitleX = 200.0f, float vTitleWidth = 400.0f)
{
    // The bar picture covers the top 56 pixels. Every screen below starts its own content at y 64
    // or lower.
    Picture(pkScreen, 0, 0, 800, 56, IMG_TOPBAR, IMG_TOPBAR_OBJ);
    if (bStocks)
    {
        const int aiStacks[4] = {IMGSTACK_SMALL_WATER, IMGSTACK_SMALL_SUGAR, IMGSTACK_SMALL_BEAN, IMGSTACK_SMALL_MILK};
        for (int i = 0; i < 4; ++i)
        {
            // Four 40x40 stacks sit at x 12, 56, 100 and 144, each holding three consecutive
            // pictures. Water takes IMG_STOCK_WATER to + 2, sugar + 3 to + 5, beans + 6 to + 8 and
            // milk + 9 to + 11.
            Stack(pkScreen, 12.0f + 44.0f * static_cast<float>(i), 8.0f, 40.0f, 40.0f, IMG_STOCK_WATER + 3 * i, 3,
                  aiStacks[i]);
        }
    }
    // A title of 0, as on the processing screen, leaves the bar untitled.
    if (iTitle != 0)
    {
        // By default the title spans x 200 to 600. MainScreen narrows it to 196..492 so it ends
        // before its bar buttons start at 500.
        Text(pkScreen, vTitleX, 0, vTitleWidth, 54, iTitle, FNT_TITLE, cuiWhite, CGUIText::H_CENTERED, TXT_TITLE);
    }
    // The clock is a literal "08:00", right-aligned in 690..786 under ID TXT_CLOCK.
    Literal(pkScreen, 690, 0, 96, 54, "08:00", FNT_TITLE, cuiWhite, CGUIText::H_RIGHT, TXT_CLOCK);
}

CGUICompositeObject* SplashScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_FIRST_SCREEN);
    // A full-screen picture; the name and the prompt lie over its lower part, from y 372 to 464.
    Picture(pkScreen, 0, 0, 800, 480, IMG_SPLASH, IMG_SPLASH_OBJ);
    Literal(pkScreen, 0, 372, 800, 56, "Skylet Coffee", FNT_LARGE, cuiWhite, CGUIText::H_CENTERED, TXT_SPLASH_TITLE);
    Text(pkScreen, 0, 428, 800, 36, TXT_TOUCH_TO_START, FNT_LABEL, 0xFFE9DCC9, CGUIText::H_CENTERED, TXT_SPLASH);
    // A tap anywhere wakes the machine.
    OnEvent(pkScreen, BT_CLICK, Api("Wake"));
    return pkScreen;
}

CGUICompositeObject* MainScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_MAIN_SCREEN);
    TopBar(pkScreen, TXT_CHOOSE_BEVERAGE, true, 196.0f, 296.0f);
    // Bar buttons at 500, 560 and 620, each 48 wide, leave 668..690 free before the clock.
    BarButton(pkScreen, 500, IMG_HELP, Api("Help", "Main"), BTN_HELP);
    BarButton(pkScreen, 560, IMG_ENGLISH_FLAG, Api("ChangeLang"), BTN_LANGUAGE);
    // Service slides the Password dialog in from the right, then calls UpdatePicture with "pass".
    BarButton(pkScreen, 620, IMG_SERVICE, Go(T::PUSH_FROM_RIGHT, AID_MAIN_SCREEN, "Password", {Api("UpdatePicture", "pass")}),
              BTN_SERVICE);
    // The beverages in the order of the application's product table.
    struct Beverage_t
    {
        int iButton;
        int iImage;
        int iText; // 0: the name below
        const char* pcName;
    };
    // Row order matters: index i, as text, is the SelectProduct parameter, so moving a row changes
    // which product its card selects. Rows with iText 0 show pcName as a literal instead.
    const Beverage_t akBeverages[9] = {
        {BTN_BLACK_COFFE, IMG_KAFFEE_SCHWARZ, TXT_BLACK_COFFEE_HEADER, nullptr},
        {BTN_WHITE_COFFE, IMG_KAFFE_WEISS, TXT_WHITE_COFFEE_HEADER, nullptr},
        {BTN_ESPRESSO_MACH, IMG_ESPRESSO_MACCHIATO, TXT_ESPRESSO_MACHIATO_HEADER, nullptr},
        {BTN_ESPRESSO, IMG_ESPRESSO, TXT_ESPRESSO_HEADER, nullptr},
        {BTN_CAPPUCINO, IMG_CAPPUCCINO, 0, "Cappuccino"},
        {BTN_MOCHA, IMG_MOCHA, 0, "Mocha"},
        {BTN_LATTE_MACH, IMG_LATTE_MACCHIATO, 0, "Latte Macchiato"},
        {BTN_HOT_CHOCK, IMG_HEISSE_SCHOKOLADE, TXT_HOT_CHOCOLATE_HEADER, nullptr},
        {BTN_HOT_WATER, IMG_HEISSES_WASSER, TXT_HOT_WATER_HEADER, nullptr},
    };
    for (int i = 0; i < 9; ++i)
    {
        const Beverage_t& rkBeverage = akBeverages[i];
        // Three columns and three rows; i = 4 gives x = 25 + 255 = 280 and y = 68 + 138 = 206. The
        // last row starts at y 344 and ends at 472, inside the 480-pixel screen.
        const float x = 25.0f + 255.0f * static_cast<float>(i % 3);
        const float y = 68.0f + 138.0f * static_cast<float>(i / 3);
        const std::string kIndex = std::to_string(i);
        // A tap orders at once, a long press goes through the adjustments first.
        CGUICommandPtr pkOrder = Go(T::PUSH_FROM_RIGHT, AID_MAIN_SCREEN, "Payment",
                                    {Api("SelectProduct", kIndex), Api("UpdatePicture", "pay")});
        // A card with a text resource shows it; otherwise it shows pcName as a literal string.
        CGUIIconButton* pkButton =
            rkBeverage.iText != 0
                ? new CGUIIconButton(pkScreen, x, y, 240.0f, 128.0f, 72.0f, 2.0f,
                                     static_cast<TextResource_t>(rkBeverage.iText), pkOrder,
                                     ID(rkBeverage.iButton))
                : new CGUIIconButton(pkScreen, x, y, 240.0f, 128.0f, 72.0f, 2.0f,
                                     Qe_String(rkBeverage.pcName), pkOrder, ID(rkBeverage.iButton));
        // ButtonLook restyles the label with vertical centring, so CardLabel has to come after it
        // to set bottom alignment and the label box.
        ButtonLook(pkButton);
        // The tallest picture (the latte glass) begins 6 pixels below the border and the cups' saucers
        // end 6 pixels above the names' capitals; the names end 6 pixels above the border.
        CardLabel(pkButton, 6.0f);
        SetIcon(pkButton, rkBeverage.iImage);
        // The long-press transition adds the same SelectProduct call as the tap, then shows the
        // adjustment screen with the "adj" picture.
        OnEvent(pkButton, BT_LONG_CLICK,
                Go(T::PUSH_FROM_RIGHT, AID_MAIN_SCREEN, "Adjustment",
                   {Api("SelectProduct", kIndex), Api("UpdatePicture", "adj")}));
    }
    return pkScreen;
}

// The drink's picture and name at the left of the adjustment and payment screens. The name has room
// for two lines: the longer ones ("Espresso Macchiato", "Heiße Schokolade") do not fit the column's
// width in one; a name of one line is centred in that room.
void DrinkColumn(CGUICompositeObject* pkScreen)
{
    // IMG_DYNAMIC starts showing IMG_KAFFEE_SCHWARZ. The adjustment, payment and processing
    // screens all reuse the IDs IMG_DYNAMIC and TXT_PRODUCT_TEXT.
    Picture(pkScreen, 72, 84, 96, 96, IMG_KAFFEE_SCHWARZ, IMG_DYNAMIC);
    CGUITextField* pkName =
        Literal(pkScreen, 10, 184, 220, 56, "", FNT_TITLE, cuiText, CGUIText::H_CENTERED, TXT_PRODUCT_TEXT);
    // Turning off single-line mode lets a long name wrap inside the 220x56 box.
    pkName->GetLabel()->SetTextSingleLine(false);
}

CGUICompositeObject* AdjustmentScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_ADJUSTMENT_SCREEN);
    TopBar(pkScreen, TXT_ADJUST, true);
    DrinkColumn(pkScreen);
    // A zero in iIconGray or iMeter marks a row without a gray variant or without a meter; the
    // cup-size row has both zero.
    struct Row_t
    {
        int iIcon;
        int iIconGray;
        int iIconID;
        int iIconGrayID;
        int iSlash;
        int iSlashGray;
        int iCaption;
        int iCaptionID;
        int iSlider;
        int iMax;
        int iMeter;
        int iMeterFirst;
        int iMeterGray;
    };
    const Row_t akRows[4] = {
        {IMG_CUPSIZE, 0, IMG_SIZE, 0, 0, 0, TXT_CUP_SIZE, TXT_SIZE, SLIDER_1, 2, 0, 0, 0},
        {IMG_ICON_SUGAR, IMG_ICON_SUGAR_GRAY, IMG_SUGAR, IMG_SUGAR_GRAY, IMG_SLASH_2, IMG_SLASH_2_GRAY, TXT_SUGAR_LABEL,
         TXT_SUGAR, SLIDER_2, 4, IMGSTACK_METER_2, IMG_METER4_0, IMG_METER_2_GRAY},
        {IMG_ICON_MILK, IMG_ICON_MILK_GRAY, IMG_MILK, IMG_MILK_GRAY, IMG_SLASH_3, IMG_SLASH_3_GRAY, TXT_MILK_LABEL,
         TXT_MILK, SLIDER_3, 4, IMGSTACK_METER_3, IMG_METER4_0, IMG_METER_3_GRAY},
        {IMG_ICON_FRESH, IMG_ICON_FRESH_GRAY, IMG_FRENESS, IMG_FRENESS_GRAY, IMG_SLASH_4, IMG_SLASH_4_GRAY,
         TXT_FRESHNESS_LABEL, TXT_FRENESS, SLIDER_4, 8, IMGSTACK_METER_4, IMG_METER8_0, IMG_METER_4_GRAY},
    };
    for (int i = 0; i < 4; ++i)
    {
        const Row_t& rkRow = akRows[i];
        // Rows are 84 apart from y 70. Row 3 sits at 322, its icon at 334..382 and its slider at
        // 338..378, above the buttons at 414.
        const float y = 70.0f + 84.0f * static_cast<float>(i);
        Picture(pkScreen, 234, y + 12, 48, 48, rkRow.iIcon, rkRow.iIconID);
        // Only rows with a gray icon get the slash, and each gray icon and gray slash starts
        // hidden over its coloured twin.
        if (rkRow.iIconGray != 0)
        {
            Picture(pkScreen, 234, y + 12, 48, 48, rkRow.iIconGray, rkRow.iIconGrayID, true);
            Picture(pkScreen, 284, y + 12, 16, 48, IMG_SLASH, rkRow.iSlash);
            Picture(pkScreen, 284, y + 12, 16, 48, IMG_SLASH_GRAY, rkRow.iSlashGray, true);
        }
        Text(pkScreen, 304, y + 16, 120, 40, rkRow.iCaption, FNT_LABEL, cuiText, CGUIText::H_LEFT, rkRow.iCaptionID);
        Slider(pkScreen, 424, y + 16, 0, rkRow.iMax, rkRow.iSlider);
        if (rkRow.iMeter != 0)
        {
            // A meter has iMax + 1 pictures, one per slider value. Sugar and milk, with a maximum
            // of 4, take 5 from IMG_METER4_0; freshness, with a maximum of 8, takes 9 from
            // IMG_METER8_0.
            Stack(pkScreen, 672, y + 24, 120, 24, rkRow.iMeterFirst, rkRow.iMax + 1, rkRow.iMeter);
            // The gray meter starts hidden, covering the stack at the same place.
            Picture(pkScreen, 672, y + 24, 120, 24, IMG_METER_GRAY, rkRow.iMeterGray, true);
        }
    }
    // Back calls Clean and then UpdatePicture with "main" after sliding Main in from the left.
    Button(pkScreen, 20, 414, 200, 56, TXT_BACK,
           Go(T::PUSH_FROM_LEFT, AID_ADJUSTMENT_SCREEN, "Main", {Api("Clean"), Api("UpdatePicture", "main")}), BTN_BACK);
    Button(pkScreen, 580, 414, 200, 56, TXT_NEXT,
           Go(T::PUSH_FROM_RIGHT, AID_ADJUSTMENT_SCREEN, "Payment", {Api("UpdatePicture", "pay")}), BTN_FORWARD);
    return pkScreen;
}

CGUICompositeObject* PaymentScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_PAYMENT_SCREEN);
    TopBar(pkScreen, TXT_PAYMENT, true);
    DrinkColumn(pkScreen);
    // The price starts empty, in the large accent font, below the two-line name at 244..304.
    Literal(pkScreen, 10, 244, 220, 60, "", FNT_LARGE, cuiAccent, CGUIText::H_CENTERED, TXT_PREIS);
    Text(pkScreen, 250, 64, 530, 40, TXT_CHOOSE_PAYMENT, FNT_LABEL, cuiText, CGUIText::H_LEFT, TXT_PAYMENT_HINT);
    const struct
    {
        int iButton;
        int iIcon;
        int iText;
        const char* pcMethod;
    } akMethods[4] = {{BTN_MONEY, IMG_PAY_MONEY, TXT_CASH, "money"},
                      {BTN_CARD, IMG_PAY_CARD, TXT_CARD, "card"},
                      {BTN_SMART, IMG_PAY_SMART, TXT_SMARTPHONE, "smart"},
                      {BTN_CODE, IMG_PAY_CODE, TXT_VOUCHER, "code"}};
    for (int i = 0; i < 4; ++i)
    {
        // A two-by-two grid; i = 3 gives x 520, y 256. That card ends at 780, 394, clear of the
        // buttons at 414.
        const float x = 250.0f + 270.0f * static_cast<float>(i % 2);
        const float y = 108.0f + 148.0f * static_cast<float>(i / 2);
        CGUIIconButton* pkButton =
            new CGUIIconButton(pkScreen, x, y, 260.0f, 138.0f, 98.0f, 16.0f, static_cast<TextResource_t>(akMethods[i].iText),
                               Api("PaymentMethod", akMethods[i].pcMethod), ID(akMethods[i].iButton));
        ButtonLook(pkButton);
        // The picture and the name together, centred in the card: as much room above the pictures
        // as below the names.
        CardLabel(pkButton, 28.0f);
        SetIcon(pkButton, akMethods[i].iIcon);
    }
    // Unlike the other Back buttons, this one only calls the hook and carries no transition of its
    // own.
    Button(pkScreen, 20, 414, 200, 56, TXT_BACK, Api("BackFromPay"), BTN_BACK);
    CGUIButton* pkForward = Button(pkScreen, 580, 414, 200, 56, TXT_NEXT,
                                   Go(T::PUSH_FROM_RIGHT, AID_PAYMENT_SCREEN, "Processing", {Api("UpdatePicture", "proc")}),
                                   BTN_FORWARD);
    // Enabled once a payment method is chosen.
    pkForward->SetGrayedOut(true);
    return pkScreen;
}

CGUICompositeObject* ProcessingScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_PROCESSING_SCREEN);
    // The processing screen has a bar with stocks but no title.
    TopBar(pkScreen, 0, true);
    Picture(pkScreen, 352, 84, 96, 96, IMG_KAFFEE_SCHWARZ, IMG_DYNAMIC);
    // The check lies hidden at the drink picture's place, and the done text shares the preparing
    // text's box, also hidden.
    Picture(pkScreen, 352, 84, 96, 96, IMG_CHECK, IMG_DONE, true);
    Literal(pkScreen, 150, 190, 500, 40, "", FNT_TITLE, cuiText, CGUIText::H_CENTERED, TXT_PRODUCT_TEXT);
    Text(pkScreen, 100, 240, 600, 40, TXT_PREPARING_LABEL, FNT_TITLE, cuiText, CGUIText::H_CENTERED, TXT_PREPARING);
    CGUITextField* pkDone =
        Text(pkScreen, 100, 240, 600, 40, TXT_ENJOY, FNT_TITLE, cuiText, CGUIText::H_CENTERED, TXT_DONE);
    pkDone->SetInvisible(true);
    // A 64x64 spinner centred at x 400 (368 + 32) loops eight consecutive frames from
    // IMG_SPINNER_0 and starts on its own.
    CGUIAnimatedImage* pkSpinner = new CGUIAnimatedImage(pkScreen, 368, 300, 64, 64, false, 120, ID(ANIM_PROCESSING));
    Qe_TArray<ImageResource_t> kFrames;
    kFrames.SetQuantity(8, false);
    for (Qe_UInt i = 0; i < 8; ++i)
    {
        kFrames[i] = Img(IMG_SPINNER_0 + static_cast<int>(i));
    }
    pkSpinner->SetImages(kFrames);
    pkSpinner->SetRepeat(true);
    pkSpinner->SetAutoStart(true);
    // Hidden at first; the 250-wide button is centred at 275..525.
    CGUIButton* pkBack = Button(pkScreen, 275, 400, 250, 56, TXT_BACK_TO_SELECTION,
                                Go(T::PUSH_FROM_RIGHT, AID_PROCESSING_SCREEN, "Main", {Api("UpdatePicture", "main")}),
                                BTN_BACK_TO_MAIN);
    pkBack->SetInvisible(true);
    return pkScreen;
}

CGUICompositeObject* PasswordScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_PASSWORD_SCREEN);
    TopBar(pkScreen, TXT_ENTER_CODE, false);
    BarButton(pkScreen, 620, IMG_HELP, Api("Help", "Password"), BTN_HELP);
    // Five slots 60 apart from x 256, the last at 496..544. Each has a hidden star on top, with
    // IDs IMG_SLOT_1 + i and IMG_STAR_1 + i.
    for (int i = 0; i < 5; ++i)
    {
        const float x = 256.0f + 60.0f * static_cast<float>(i);
        Picture(pkScreen, x, 74, 48, 48, IMG_STAR_SLOT, IMG_SLOT_1 + i);
        Picture(pkScreen, x, 74, 48, 48, IMG_STAR, IMG_STAR_1 + i, true);
    }
    // 1 2 3 / 4 5 6 / 7 8 9 / delete 0 clear
    const int aiKeys[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
    for (int i = 0; i < 12; ++i)
    {
        const int iKey = aiKeys[i];
        // Values 10 and 11 get fixed labels; digits show their own number. Every key sends its
        // value as text, "10" and "11" included, and takes ID BTN_KEY_0 + value, so the keys use
        // BTN_KEY_0 to BTN_KEY_0 + 11.
        const char* pcLabel = iKey == 10 ? "\xE2\x8C\xAB" : (iKey == 11 ? "C" : nullptr);
        const std::string kDigit = std::to_string(iKey);
        Qe_String kLabel;
        if (pcLabel != nullptr)
        {
            // The label bytes are read as UTF-8 because they are not plain ASCII.
            kLabel.FromUTF8(reinterpret_cast<const Qe_UTF8*>(pcLabel));
        }
        else
        {
            kLabel = Qe_String(kDigit.c_str());
        }
        // Three columns 104 apart and rows 66 apart; i = 11 lands at x 458, y 332, and the bottom
        // row ends at 390.
        CGUIButton* pkKey = new CGUIButton(pkScreen, 250.0f + 104.0f * static_cast<float>(i % 3),
                                           134.0f + 66.0f * static_cast<float>(i / 3), 96.0f, 58.0f, kLabel,
                                           Api("UpdatePassword", kDigit), ID(BTN_KEY_0 + iKey));
        ButtonLook(pkKey);
        // The font is set after ButtonLook, which had given the label FNT_LABEL.
        pkKey->GetLabel()->SetFont(static_cast<FontResource_t>(FNT_TITLE));
    }
    Button(pkScreen, 20, 414, 200, 56, TXT_BACK,
           Go(T::PUSH_FROM_LEFT, AID_PASSWORD_SCREEN, "Main", {Api("UpdatePicture", "main")}), BTN_BACK);
    CGUIButton* pkForward = Button(pkScreen, 580, 414, 200, 56, TXT_NEXT,
                                   Go(T::PUSH_FROM_RIGHT, AID_PASSWORD_SCREEN, "Settings", {Api("UpdatePicture", "setting")}),
                                   BTN_FORWARD);
    // Enabled only while the entered digits are the access code.
    pkForward->SetGrayedOut(true);
    return pkScreen;
}

CGUICompositeObject* SettingsScreen()
{
    CGUICompositeObject* pkScreen = NewScreen(AID_SETTINGS_SCREEN);
    // TopBar runs without stocks, so the stacks below can reuse the IMGSTACK_SMALL IDs without a
    // second set on this screen.
    TopBar(pkScreen, TXT_SETTINGS, false);
    Literal(pkScreen, 40, 80, 720, 70, "08:00", FNT_LARGE, cuiText, CGUIText::H_CENTERED, TXT_CLOCK_SMALL);
    Text(pkScreen, 40, 160, 720, 40, TXT_STOCK_LABEL, FNT_TITLE, cuiText, CGUIText::H_CENTERED, TXT_STOCK);
    const int aiStacks[4] = {IMGSTACK_SMALL_WATER, IMGSTACK_SMALL_SUGAR, IMGSTACK_SMALL_BEAN, IMGSTACK_SMALL_MILK};
    const int aiTexts[4] = {TXT_WATER, TXT_SUGAR_LABEL, TXT_BEANS, TXT_MILK_LABEL};
    const int aiTextIDs[4] = {TXT_STOCK_WATER, TXT_STOCK_SUGAR, TXT_STOCK_BEAN, TXT_STOCK_MILK};
    for (int i = 0; i < 4; ++i)
    {
        // Four columns 150 apart from x 130. Each stack (x + 50 .. x + 90) is centred over its
        // 140-wide caption; column 3 spans 580..720.
        const float x = 130.0f + 150.0f * static_cast<float>(i);
        Stack(pkScreen, x + 50.0f, 210.0f, 40.0f, 40.0f, IMG_STOCK_WATER + 3 * i, 3, aiStacks[i]);
        Text(pkScreen, x, 254, 140, 32, aiTexts[i], FNT_LABEL, cuiText, CGUIText::H_CENTERED, aiTextIDs[i]);
    }
    Button(pkScreen, 300, 310, 200, 56, TXT_REFILL, Api("Refill"), BTN_REFILL);
    Button(pkScreen, 20, 414, 200, 56, TXT_BACK,
           Go(T::PUSH_FROM_LEFT, AID_SETTINGS_SCREEN, "Main", {Api("UpdatePicture", "main")}), BTN_BACK);
    return pkScreen;
}

bool WriteScreen(const std::string& kDirectory, const char* pcName, CGUICompositeObject* pkScreen)
{
    // Ownership is taken at once, so the screen is deleted whether writing succeeds or fails.
    std::unique_ptr<CGUICompositeObject> pkOwned(pkScreen);
    // For "Main" this gives <directory>/Main.xml.
    const std::string kPath = kDirectory + "/" + pcName + ".xml";
    if (!CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(kPath.c_str(), pkScreen))
    {
        std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
        return false;
    }
    return true;
}

// The fonts 1 to 4 (label, title, large, and FNT_AMBLE_LIGHT, which the application uses for message
// boxes and the profiler): DejaVu stands in for the typefaces of the design.
const std::pair<const char*, int> ckFonts[4] = {
    {"DejaVuSans.ttf", 18}, {"DejaVuSans-Bold.ttf", 22}, {"DejaVuSans-Bold.ttf", 40}, {"DejaVuSans.ttf", 16}};

void RegisterResources()
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (const ImageFile_t& rkImage : ImageFiles())
    {
        rkResources.RegisterImageResource(rkImage.kFile.c_str(), Img(rkImage.iID), false);
    }
    for (int i = 0; i < 4; ++i)
    {
        // The same ckFonts table feeds fonts_demo.xml below, so the registered fonts and the
        // written list cannot disagree.
        rkResources.RegisterFontResource(ckFonts[i].first, static_cast<FontResource_t>(FNT_LABEL + i),
                                         static_cast<Qe_UInt>(ckFonts[i].second), CFntWrap::FNT_NORMAL, false);
    }
}

// The registration lists of the demo's own pictures and fonts (the framework's built-in ones, below ID
// 1, keep their registrations).
bool WriteList(const std::string& kPath, const std::function<void(CGUIStreamWriter&)>& fnBody)
{
    std::unique_ptr<Qe_File> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath.c_str(), FS_WRITEACCESS));
    // A null result and an unopened file both count as failure, and nothing is written.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
        return false;
    }
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The writer is a shared singleton. It points at this file only while fnBody runs and is reset
    // to null before the unique_ptr closes the file.
    rkWriter.SetStreamingFile(pkFile.get());
    fnBody(rkWriter);
    rkWriter.SetStreamingFile(nullptr);
    return true;
}

bool WriteRegistrations(const std::string& kDirectory)
{
    const std::vector<ImageFile_t>& rkImages = ImageFiles();
    // The two lists go into separate bools, so a failure of the images file does not stop the
    // fonts file from being written.
    const bool bImages = WriteList(kDirectory + "/images_demo.xml", [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("Images");
        rkWriter.WriteStreamingFileHeader(1);
        // front() requires ImageFiles to be non-empty. The list stores only the first ID and the
        // count; each entry's own ID appears only in its comment, and the files follow in the
        // order ImageFiles gives.
        rkWriter.WriteInt(rkImages.front().iID, "IDofFirstImage");
        rkWriter.WriteInt(static_cast<Qe_Int>(rkImages.size()), "ImageCount");
        for (const ImageFile_t& rkImage : rkImages)
        {
            rkWriter.WriteCommentTag("Image");
            rkWriter.WriteString(rkImage.kFile.c_str(), "ImagePath");
            rkWriter.WriteBool(false, "Permanent");
            rkWriter.WriteString((std::string("ImageID ") + std::to_string(rkImage.iID)).c_str(), "Comment");
            rkWriter.WriteCommentTag("/Image");
        }
        rkWriter.WriteCommentTag("/Images");
    });
    const bool bFonts = WriteList(kDirectory + "/fonts_demo.xml", [](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("Fonts");
        rkWriter.WriteStreamingFileHeader(1);
        // The first ID FNT_LABEL and the count 4 match the IDs RegisterResources gives the fonts.
        rkWriter.WriteInt(FNT_LABEL, "IDofFirstFont");
        rkWriter.WriteInt(4, "FontCount");
        for (int i = 0; i < 4; ++i)
        {
            rkWriter.WriteCommentTag("Font");
            rkWriter.WriteString(ckFonts[i].first, "FontPath");
            rkWriter.WriteInt(ckFonts[i].second, "FontSize");
            rkWriter.WriteInt(CFntWrap::FNT_NORMAL, "FontStyle");
            rkWriter.WriteBool(false, "Permanent");
            rkWriter.WriteString((std::string("FontID ") + std::to_string(FNT_LABEL + i)).c_str(), "Comment");
            rkWriter.WriteCommentTag("/Font");
        }
        rkWriter.WriteCommentTag("/Fonts");
    });
    return bImages && bFonts;
}

void DefineDataPool()
{
    // Sliders and meters by object ID; the application reads the entries of size, sugar and freshness.
    const std::pair<int, std::vector<int>> akEntries[] = {
        {DATAPOOL_SLIDER1, {SLIDER_1}},
        {DATAPOOL_SLIDER2, {SLIDER_2, IMGSTACK_METER_2}},
        {DATAPOOL_SLIDER4, {SLIDER_4, IMGSTACK_METER_4}},
        {DATAPOOL_MILK, {SLIDER_3, IMGSTACK_METER_3}},
    };
    for (const auto& rkEntry : akEntries)
    {
        const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(rkEntry.first);
        // Each entry starts at 0, the value the sliders are created with.
        CGUIDataPool::Set(eEntry, CGUIValue(static_cast<Qe_Int>(0)));
        for (int iObject : rkEntry.second)
        {
            // Several objects can share one entry, as the slider and meter of a row do.
            CGUIDataPool::AutoRegister(eEntry, ID(iObject));
        }
    }
}
} // namespace

bool WriteStreams(const std::string& kDirectory)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Tracing is switched off for the whole run.
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    // The controls measure their images and labels while they are made: a display of the demo's
    // size on a file of its own, and FreeType with the demo's fonts.
    const std::string kDisplay = kDirectory + "/.display-" + std::to_string(getpid()) + ".raw";
    // The virtual port writes to kDisplay, named with the process ID so that two runs in the same
    // directory use different files. If any of the three set-ups fails, the later ones are not
    // attempted and the file is removed.
    if (!CGfxEnvFBDevice::CreateInstance(800, 480, 1, false, "/dev/fb0", new CFBDevicePortVirtual(800, 480, 32, 0, kDisplay)) ||
        !CGfxWrapVrel::CreateInstance(&rkRegistry.GetGfxEnv()) || !CFntWrapFreeType::CreateInstance(1048576, 10, 10))
    {
        std::fprintf(stderr, "the display or the fonts could not be set up\n");
        std::remove(kDisplay.c_str());
        return false;
    }
    // The registered image and font names have no directory; this prefix points them at the output
    // directory.
    rkRegistry.GetResourceFileHandler().SetResourcePathPrefix((kDirectory + "/").c_str());
    bool bOK = true;
    {
        CToolRoot* pkRoot = new CToolRoot();
        CGUIStreamWriterXML kWriter;
        // Resources and pool entries must exist before the builders run, since controls measure
        // their images and labels while they are made.
        RegisterResources();
        DefineDataPool();
        // Property 1 is set to ciAccessCode and written to properties_demo.xml below.
        rkRegistry.GetProperties().SetGlobalProperty(static_cast<GlobalProperty_t>(1),
                                                     CGUIValue(static_cast<Qe_Int>(ciAccessCode)));
        // Labels that set no colour of their own (the message box's OK button among them) take the
        // default text colour; left at 0 it is fully transparent and they draw nothing.
        rkRegistry.GetProperties().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF000000);

        // The names serve both as file names and as the dialog names Go refers to, such as
        // "Password".
        const std::pair<const char*, std::function<CGUICompositeObject*()>> akScreens[] = {
            {"Splash", SplashScreen},       {"Main", MainScreen},         {"Adjustment", AdjustmentScreen},
            {"Payment", PaymentScreen},     {"Processing", ProcessingScreen}, {"Password", PasswordScreen},
            {"Settings", SettingsScreen}};
        for (const auto& rkScreen : akScreens)
        {
            // WriteScreen comes before && bOK, so one failed screen does not stop the rest from
            // being written; bOK stays false once any fails.
            bOK = WriteScreen(kDirectory, rkScreen.first, rkScreen.second()) && bOK;
        }
        // The registration lists are written whatever the screens' results were.
        bOK = WriteRegistrations(kDirectory) && bOK;
        // These files take what was set above: the access code and default text colour, and the
        // four zeroed pool entries with their objects.
        rkRegistry.GetProperties().WriteGlobalPropertiesToFile((kDirectory + "/properties_demo.xml").c_str());
        CGUIDataPool::WriteDataPoolToFile((kDirectory + "/DemoPool.xml").c_str());
        // Deleted only after every file is written; the screens themselves were already deleted by
        // WriteScreen.
        delete pkRoot;
    }
    // The framework instances are torn down before the display file is removed, in both the
    // failing and the succeeding case.
    rkRegistry.DeleteInstances();
    std::remove(kDisplay.c_str());
    return bOK;
}
} // namespace demo
