// The identifiers of the coffee-machine demo's interface: the object IDs, image, font, text and
// data-pool IDs that the demo root and its companions look for are fixed by them; the others are this
// interface's own choice.
#ifndef APP_DEMO_TOOLS_DEMOIDS_H
#define APP_DEMO_TOOLS_DEMOIDS_H

namespace demo
{
// Object IDs.
enum ObjectID_t : int
{
    AID_FIRST_SCREEN = 1,
    AID_MAIN_SCREEN = 3,
    BTN_LANGUAGE = 5,
    BTN_LATTE_MACH = 7,
    BTN_ESPRESSO_MACH = 8,
    BTN_HOT_WATER = 9,
    BTN_MOCHA = 10,
    BTN_HOT_CHOCK = 11,
    BTN_CAPPUCINO = 12,
    BTN_BLACK_COFFE = 13,
    BTN_WHITE_COFFE = 14,
    BTN_ESPRESSO = 15,
    BTN_HELP = 16,
    BTN_SERVICE = 17,
    IMG_TOPBAR_OBJ = 18,
    TXT_TITLE = 19,
    TXT_CLOCK = 21,
    AID_ADJUSTMENT_SCREEN = 24,
    AID_PAYMENT_SCREEN = 26,
    AID_PROCESSING_SCREEN = 27,
    AID_PASSWORD_SCREEN = 28,
    AID_SETTINGS_SCREEN = 29,
    BTN_MONEY = 30,
    BTN_CARD = 31,
    BTN_CODE = 32,
    BTN_SMART = 33,
    TXT_PREIS = 34,
    BTN_BACK = 41,
    BTN_FORWARD = 44,
    BTN_REFILL = 45,
    TXT_SPLASH = 46,
    IMG_SPLASH_OBJ = 47,
    TXT_SPLASH_TITLE = 48,
    IMG_SIZE = 49,
    TXT_SIZE = 50,
    TXT_PAYMENT_HINT = 51,
    TXT_STOCK = 52,
    SLIDER_1 = 59,
    SLIDER_2 = 60,
    IMGSTACK_METER_2 = 61,
    SLIDER_3 = 62,
    IMGSTACK_METER_3 = 63,
    SLIDER_4 = 64,
    ANIM_PROCESSING = 65,
    TXT_PREPARING = 66,
    IMGSTACK_METER_4 = 67,
    IMGSTACK_SMALL_MILK = 68,
    IMGSTACK_SMALL_BEAN = 69,
    IMGSTACK_SMALL_SUGAR = 70,
    TXT_MILK = 80,
    TXT_SUGAR = 81,
    TXT_FRENESS = 82,
    TXT_STOCK_WATER = 83,
    TXT_STOCK_SUGAR = 84,
    TXT_STOCK_BEAN = 85,
    TXT_STOCK_MILK = 86,
    IMG_STAR_1 = 89,
    IMG_DONE = 95,
    TXT_DONE = 96,
    IMG_DYNAMIC = 97,
    BTN_BACK_TO_MAIN = 99,
    IMG_SLOT_1 = 100, // to 104
    IMG_SLASH_2 = 105,
    IMG_SLASH_3 = 106,
    IMG_SLASH_4 = 107,
    IMG_SLASH_2_GRAY = 108,
    IMG_SLASH_3_GRAY = 109,
    IMG_SLASH_4_GRAY = 110,
    IMG_SUGAR = 111,
    IMG_SUGAR_GRAY = 112,
    IMG_MILK = 113,
    IMG_MILK_GRAY = 114,
    IMG_FRENESS = 115,
    IMG_METER_2_GRAY = 116,
    IMG_METER_3_GRAY = 117,
    IMG_METER_4_GRAY = 118,
    IMG_FRENESS_GRAY = 119,
    TXT_CLOCK_SMALL = 120,
    IMGSTACK_SMALL_WATER = 122,
    TXT_PRODUCT_TEXT = 128,
    BTN_KEY_0 = 130, // to 141: the keys 0 to 9, delete, clear
};

// Image IDs.
enum ImageID_t : int
{
    IMG_SPLASH = 1,
    IMG_KAFFEE_SCHWARZ = 2,
    IMG_KAFFE_WEISS = 3,
    IMG_ESPRESSO_MACCHIATO = 4,
    IMG_ESPRESSO = 5,
    IMG_CAPPUCCINO = 6,
    IMG_CUPSIZE = 7,
    IMG_MOCHA = 8,
    IMG_LATTE_MACCHIATO = 9,
    IMG_HEISSE_SCHOKOLADE = 10,
    IMG_HEISSES_WASSER = 11,
    IMG_TOPBAR = 12,
    IMG_GERMAN_FLAG = 13,
    IMG_HELP = 14,
    IMG_SERVICE = 15,
    IMG_STAR = 16,
    IMG_STAR_SLOT = 17,
    IMG_CHECK = 18,
    IMG_ENGLISH_FLAG = 19,
    IMG_BUTTON_NORMAL = 20, // pressed, highlighted, grayed out, focussed follow
    IMG_STOCK_WATER = 25,   // full, half, empty; then sugar, beans, milk
    IMG_ICON_SUGAR = 37,
    IMG_ICON_SUGAR_GRAY = 38,
    IMG_ICON_MILK = 39,
    IMG_ICON_MILK_GRAY = 40,
    IMG_ICON_FRESH = 41,
    IMG_ICON_FRESH_GRAY = 42,
    IMG_SLASH = 43,
    IMG_SLASH_GRAY = 44,
    IMG_SLIDER_TRACK = 45,
    IMG_KNOB_NORMAL = 46, // highlighted, pressed, grayed out follow
    IMG_METER4_0 = 50,    // to 54: 0 to 4 of 4 segments
    IMG_METER8_0 = 55,    // to 63: 0 to 8 of 8 segments
    IMG_METER_GRAY = 64,
    IMG_PAY_MONEY = 65,
    IMG_PAY_CARD = 66,
    IMG_PAY_SMART = 67,
    IMG_PAY_CODE = 68,
    IMG_SPINNER_0 = 69, // to 76
};

// Font IDs.
enum FontID_t : int
{
    FNT_LABEL = 1,
    FNT_TITLE = 2,
    FNT_LARGE = 3,
    FNT_AMBLE_LIGHT = 4,
};

// Text IDs (the line of a language file is the ID).
enum TextID_t : int
{
    TXT_TOUCH_TO_START = 1,
    TXT_BLACK_COFFEE_HEADER = 2,
    TXT_WHITE_COFFEE_HEADER = 3,
    TXT_HOT_CHOCOLATE_HEADER = 4,
    TXT_HOT_WATER_HEADER = 5,
    TXT_ADJUST = 6,
    TXT_CUP_SIZE = 7,
    TXT_SUGAR_LABEL = 8,
    TXT_MILK_LABEL = 9,
    TXT_FRESHNESS_LABEL = 10,
    TXT_PAYMENT = 11,
    TXT_CHOOSE_PAYMENT = 12,
    TXT_CHOOSE_BEVERAGE = 13,
    TXT_CASH = 14,
    TXT_CARD = 15,
    TXT_SMARTPHONE = 16,
    TXT_VOUCHER = 17,
    TXT_PREPARING_LABEL = 18,
    TXT_ENJOY = 19,
    TXT_BACK_TO_SELECTION = 20,
    TXT_BACK = 21,
    TXT_NEXT = 22,
    TXT_SERVICE = 23,
    TXT_ENTER_CODE = 24,
    TXT_SETTINGS = 25,
    TXT_STOCK_LABEL = 26,
    TXT_REFILL = 27,
    TXT_WATER = 28,
    TXT_ESPRESSO_MACHIATO_HEADER = 29,
    TXT_ESPRESSO_HEADER = 30,
    TXT_BEANS = 31,
};

// Data-pool entries.
enum DataPoolID_t : int
{
    DATAPOOL_SLIDER1 = 1, // cup size
    DATAPOOL_SLIDER2 = 2, // sugar
    DATAPOOL_SLIDER4 = 3, // freshness
    DATAPOOL_MILK = 4,    // milk slider and meter
};

// Colours of the screens.
const unsigned cuiBackground = 0xFFF4F1EC;
const unsigned cuiDark = 0xFF3E2C23;
const unsigned cuiAccent = 0xFFB5651D;
const unsigned cuiText = 0xFF2B2B2B;
const unsigned cuiTextGray = 0xFFA0A0A0;
const unsigned cuiWhite = 0xFFFFFFFF;
} // namespace demo

#endif // APP_DEMO_TOOLS_DEMOIDS_H
