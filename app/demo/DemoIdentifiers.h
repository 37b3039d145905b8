// The coffee-machine demo's vocabulary shared with its designed interface: the object IDs of the
// screens and of the controls the demo changes, the image, font and text IDs it names, the data-pool
// entries it reads (GUIResourceIDs.h), the global property that holds the access code, the dialog file
// names of its own transitions, and the application functions and parameters that the interface's
// call-application commands send to the root. The numbers are those of the interface's generated
// identifier lists; the stream files must use the same ones.
#ifndef DEMOIDENTIFIERS_H
#define DEMOIDENTIFIERS_H

#include "core/GUIResourceIDs.h"
#include "base/Qe_Types.h"

namespace DemoIDs
{
constexpr ObjectHandle_t Object(Qe_Int iID) { return static_cast<ObjectHandle_t>(iID); }
} // namespace DemoIDs

// Screens: the outermost composite of each dialog.
constexpr ObjectHandle_t AID_FIRST_SCREEN = DemoIDs::Object(1); // splash, the configured first dialog
constexpr ObjectHandle_t AID_MAIN_SCREEN = DemoIDs::Object(3);  // beverage selection
constexpr ObjectHandle_t AID_ADJUSTMENT_SCREEN = DemoIDs::Object(24);
constexpr ObjectHandle_t AID_PAYMENT_SCREEN = DemoIDs::Object(26);
constexpr ObjectHandle_t AID_PROCESSING_SCREEN = DemoIDs::Object(27);
constexpr ObjectHandle_t AID_PASSWORD_SCREEN = DemoIDs::Object(28);
constexpr ObjectHandle_t AID_SETTINGS_SCREEN = DemoIDs::Object(29);

// Selection screen: the language button (an icon button showing the other language's flag) and the
// beverage buttons, grayed out when the stock is short.
constexpr ObjectHandle_t BTN_LANGUAGE = DemoIDs::Object(5);
constexpr ObjectHandle_t BTN_LATTE_MACH = DemoIDs::Object(7);
constexpr ObjectHandle_t BTN_ESPRESSO_MACH = DemoIDs::Object(8);
constexpr ObjectHandle_t BTN_HOT_WATER = DemoIDs::Object(9);
constexpr ObjectHandle_t BTN_MOCHA = DemoIDs::Object(10);
constexpr ObjectHandle_t BTN_HOT_CHOCK = DemoIDs::Object(11);
constexpr ObjectHandle_t BTN_CAPPUCINO = DemoIDs::Object(12);
constexpr ObjectHandle_t BTN_BLACK_COFFE = DemoIDs::Object(13);
constexpr ObjectHandle_t BTN_WHITE_COFFE = DemoIDs::Object(14);
constexpr ObjectHandle_t BTN_ESPRESSO = DemoIDs::Object(15);

// Time of day: on every screen but the splash, and a second one on the settings screen. Any control
// that takes a string value.
constexpr ObjectHandle_t TXT_CLOCK = DemoIDs::Object(21);
constexpr ObjectHandle_t TXT_CLOCK_SMALL = DemoIDs::Object(120);

// Payment methods (buttons of the payment screen) and the price text.
constexpr ObjectHandle_t BTN_MONEY = DemoIDs::Object(30);
constexpr ObjectHandle_t BTN_CARD = DemoIDs::Object(31);
constexpr ObjectHandle_t BTN_CODE = DemoIDs::Object(32);
constexpr ObjectHandle_t BTN_SMART = DemoIDs::Object(33);
constexpr ObjectHandle_t TXT_PREIS = DemoIDs::Object(34);

// The forward button of the adjustment, payment and password screens (a button).
constexpr ObjectHandle_t BTN_FORWARD = DemoIDs::Object(44);

// Adjustment screen: sliders for size, sugar, milk and freshness, their second sliders, the level
// meters (image stacks) and the parts of each row that are swapped for gray forms.
constexpr ObjectHandle_t SLIDER_1 = DemoIDs::Object(59);
constexpr ObjectHandle_t SLIDER_2 = DemoIDs::Object(60);
constexpr ObjectHandle_t IMGSTACK_METER_2 = DemoIDs::Object(61);
constexpr ObjectHandle_t SLIDER_3 = DemoIDs::Object(62);
constexpr ObjectHandle_t IMGSTACK_METER_3 = DemoIDs::Object(63);
constexpr ObjectHandle_t SLIDER_4 = DemoIDs::Object(64);
constexpr ObjectHandle_t IMGSTACK_METER_4 = DemoIDs::Object(67);
constexpr ObjectHandle_t SLIDER_1_1 = DemoIDs::Object(124);
constexpr ObjectHandle_t SLIDER_4_1 = DemoIDs::Object(125);
constexpr ObjectHandle_t SLIDER_2_1 = DemoIDs::Object(126);
constexpr ObjectHandle_t SLIDER_3_1 = DemoIDs::Object(127);
constexpr ObjectHandle_t TXT_MILK = DemoIDs::Object(80);
constexpr ObjectHandle_t TXT_SUGAR = DemoIDs::Object(81);
constexpr ObjectHandle_t TXT_FRENESS = DemoIDs::Object(82);
constexpr ObjectHandle_t IMG_SLASH_2 = DemoIDs::Object(105);
constexpr ObjectHandle_t IMG_SLASH_3 = DemoIDs::Object(106);
constexpr ObjectHandle_t IMG_SLASH_4 = DemoIDs::Object(107);
constexpr ObjectHandle_t IMG_SLASH_2_GRAY = DemoIDs::Object(108);
constexpr ObjectHandle_t IMG_SLASH_3_GRAY = DemoIDs::Object(109);
constexpr ObjectHandle_t IMG_SLASH_4_GRAY = DemoIDs::Object(110);
constexpr ObjectHandle_t IMG_SUGAR = DemoIDs::Object(111);
constexpr ObjectHandle_t IMG_SUGAR_GRAY = DemoIDs::Object(112);
constexpr ObjectHandle_t IMG_MILK = DemoIDs::Object(113);
constexpr ObjectHandle_t IMG_MILK_GRAY = DemoIDs::Object(114);
constexpr ObjectHandle_t IMG_FRENESS = DemoIDs::Object(115);
constexpr ObjectHandle_t IMG_METER_2_GRAY = DemoIDs::Object(116);
constexpr ObjectHandle_t IMG_METER_3_GRAY = DemoIDs::Object(117);
constexpr ObjectHandle_t IMG_METER_4_GRAY = DemoIDs::Object(118);
constexpr ObjectHandle_t IMG_FRENESS_GRAY = DemoIDs::Object(119);

// Processing screen.
constexpr ObjectHandle_t ANIM_PROCESSING = DemoIDs::Object(65);
constexpr ObjectHandle_t TXT_PREPARING = DemoIDs::Object(66);
constexpr ObjectHandle_t IMG_DONE = DemoIDs::Object(95);
constexpr ObjectHandle_t TXT_DONE = DemoIDs::Object(96);
constexpr ObjectHandle_t BTN_BACK_TO_MAIN = DemoIDs::Object(99);

// Top-bar stock indicators (image stacks: full, half, empty).
constexpr ObjectHandle_t IMGSTACK_SMALL_MILK = DemoIDs::Object(68);
constexpr ObjectHandle_t IMGSTACK_SMALL_BEAN = DemoIDs::Object(69);
constexpr ObjectHandle_t IMGSTACK_SMALL_SUGAR = DemoIDs::Object(70);
constexpr ObjectHandle_t IMGSTACK_SMALL_WATER = DemoIDs::Object(122);

// Password screen: one star image per entered digit.
constexpr ObjectHandle_t IMG_STAR_1 = DemoIDs::Object(89);
constexpr ObjectHandle_t IMG_STAR_2 = DemoIDs::Object(90);
constexpr ObjectHandle_t IMG_STAR_3 = DemoIDs::Object(91);
constexpr ObjectHandle_t IMG_STAR_4 = DemoIDs::Object(92);
constexpr ObjectHandle_t IMG_STAR_5 = DemoIDs::Object(93);

// The chosen drink's picture (an image) and name (a text field) on the adjustment, payment and
// processing screens.
constexpr ObjectHandle_t IMG_DYNAMIC = DemoIDs::Object(97);
constexpr ObjectHandle_t TXT_PRODUCT_TEXT = DemoIDs::Object(128);

// Images: the beverages' pictures and the flags of the language button.
constexpr ImageResource_t IMG_KAFFEE_SCHWARZ = static_cast<ImageResource_t>(2);
constexpr ImageResource_t IMG_KAFFE_WEISS = static_cast<ImageResource_t>(3);
constexpr ImageResource_t IMG_ESPRESSO_MACCHIATO = static_cast<ImageResource_t>(4);
constexpr ImageResource_t IMG_ESPRESSO = static_cast<ImageResource_t>(5);
constexpr ImageResource_t IMG_CAPPUCCINO = static_cast<ImageResource_t>(6);
constexpr ImageResource_t IMG_MOCHA = static_cast<ImageResource_t>(8);
constexpr ImageResource_t IMG_LATTE_MACCHIATO = static_cast<ImageResource_t>(9);
constexpr ImageResource_t IMG_HEISSE_SCHOKOLADE = static_cast<ImageResource_t>(10);
constexpr ImageResource_t IMG_HEISSES_WASSER = static_cast<ImageResource_t>(11);
constexpr ImageResource_t IMG_GERMAN_FLAG = static_cast<ImageResource_t>(13);
constexpr ImageResource_t IMG_ENGLISH_FLAG = static_cast<ImageResource_t>(19);

// The font of the profiler display and of the help message box.
constexpr FontResource_t FNT_AMBLE_LIGHT = static_cast<FontResource_t>(4);

// Localised names of the beverages that have one (line numbers of the language files).
constexpr TextResource_t TXT_BLACK_COFFEE_HEADER = static_cast<TextResource_t>(2);
constexpr TextResource_t TXT_WHITE_COFFEE_HEADER = static_cast<TextResource_t>(3);
constexpr TextResource_t TXT_HOT_CHOCOLATE_HEADER = static_cast<TextResource_t>(4);
constexpr TextResource_t TXT_HOT_WATER_HEADER = static_cast<TextResource_t>(5);
constexpr TextResource_t TXT_ESPRESSO_MACHIATO_HEADER = static_cast<TextResource_t>(29);
constexpr TextResource_t TXT_ESPRESSO_HEADER = static_cast<TextResource_t>(30);

// The access code of the password screen: an integer global property of the demo's properties file,
// five decimal digits read as a number (1234 is the code 01234). 0 (the property left out) or a value
// outside 1 to 99999 gives the default code.
constexpr GlobalProperty_t PROP_ACCESS_CODE = static_cast<GlobalProperty_t>(1);
constexpr Qe_Int ciDefaultAccessCode = 24680;

// Dialog files of the root's own transitions (bare names; the reader's suffix is tried first).
#define DEMO_DIALOG_SPLASH "Splash"
#define DEMO_DIALOG_MAIN "Main"
#define DEMO_DIALOG_ADJUSTMENT "Adjustment"
// The other screens' files, loaded by the interface's own transitions.
#define DEMO_DIALOG_SETTINGS "Settings"
#define DEMO_DIALOG_PAYMENT "Payment"
#define DEMO_DIALOG_PASSWORD "Password"
#define DEMO_DIALOG_PROCESSING "Processing"

// Application functions ("ApplicationAPI" of a call-application command) and their parameters,
// compared exactly (case and blanks count).
#define DEMO_API_CHANGE_LANG "ChangeLang"         // parameter ignored: English <-> German
#define DEMO_API_SELECT_PRODUCT "SelectProduct"   // beverage index 0 to 8
#define DEMO_API_UPDATE_PICTURE "UpdatePicture"   // a screen name below: prepares that screen
#define DEMO_API_BACK_FROM_PAY "BackFromPay"      // back to the adjustments or the selection
#define DEMO_API_REFILL "Refill"                  // every stock back to 20
#define DEMO_API_UPDATE_PASSWORD "UpdatePassword" // key 0 to 9, 10 delete, 11 clear
#define DEMO_API_PAYMENT_METHOD "PaymentMethod"   // "money", "card", "smart" or "code"
#define DEMO_API_CLEAN "Clean"                    // forget the drink and the password entry
#define DEMO_API_WAKE "Wake"                      // from the idle splash back to the selection
#define DEMO_API_PASSWORD_PREP "PasswordPrep"     // forward button of the password screen by entry
#define DEMO_API_HELP "Help"                      // "Main" or "Password": the help message box
#define DEMO_API_INFO "Info"                      // next step of the profiling display

#define DEMO_SCREEN_ADJUSTMENT "adj"
#define DEMO_SCREEN_PAYMENT "pay"
#define DEMO_SCREEN_PROCESSING "proc"
#define DEMO_SCREEN_PASSWORD "pass"
#define DEMO_SCREEN_SETTINGS "setting"
#define DEMO_SCREEN_MAIN "main"

#define DEMO_PAYMENT_MONEY "money"
#define DEMO_PAYMENT_CARD "card"
#define DEMO_PAYMENT_SMART "smart"
#define DEMO_PAYMENT_CODE "code"

#define DEMO_HELP_MAIN "Main"
#define DEMO_HELP_PASSWORD "Password"

#endif // DEMOIDENTIFIERS_H
