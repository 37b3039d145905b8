// The debug font: glyph table, expanded pixels, the per-format glyph routine with its whole-glyph clip
// rule, and the text walk of DebugText and DebugTextMeasure.
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_DebugFont.h"
#include "renderer/Vrel_PixelAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class DebugFontTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        // A small screen serves as the factory for the bitmaps in each test.
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 4, 4);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        // Drops the glyph table, so each test starts without an initialised font. The first test
        // relies on that.
        DebugFont_Shutdown();
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    Vrel_Bitmap* MakeBitmap(Vrel::BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight)
    {
        // The bitmap is cleared to 0, so any non-zero byte afterwards is ink that was drawn.
        Vrel_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Vrel::BBT_VREL, nullptr);
        pkBitmap->Clear(0);
        return pkBitmap;
    }

    static Qe_UByte A8(const Vrel_Bitmap* pkBitmap, Qe_UInt x, Qe_UInt y)
    {
        // One byte per pixel, with rows GetPitch bytes apart.
        return static_cast<const Qe_UByte*>(pkBitmap->GetData())[y * pkBitmap->GetPitch() + x];
    }

    static Qe_UInt InkCount(const Vrel_Bitmap* pkBitmap)
    {
        Qe_UInt uiCount = 0;
        for (Qe_UInt y = 0; y < pkBitmap->GetHeight(); ++y)
        {
            for (Qe_UInt x = 0; x < pkBitmap->GetWidth(); ++x)
            {
                uiCount += A8(pkBitmap, x, y) != 0 ? 1 : 0;
            }
        }
        return uiCount;
    }

    Vrel_Screen* m_pkScreen = nullptr;
};

// Glyph widths for codes 0x21 to 0x7E, indexed by code - 0x21.
const Qe_UByte aubWidths[] = {2, 5, 7, 7, 8, 7, 2,  4, 4, 8, 6, 3, 4, 2, 8,  7, 4, 7, 7, 7, 7, 7, 6, 7,
                              7, 2, 3, 4, 4, 4, 6,  7, 7, 7, 6, 7, 7, 7, 7,  7, 2, 4, 7, 5, 9, 7, 7, 7,
                              7, 7, 7, 6, 7, 7, 11, 8, 7, 7, 4, 8, 4, 6, 5,  2, 6, 6, 5, 6, 6, 5, 6, 6,
                              2, 3, 6, 2, 8, 6, 6,  6, 6, 5, 6, 5, 6, 7, 10, 7, 6, 6, 4, 2, 4, 6};
} // namespace

TEST_F(DebugFontTest, WithoutInitialisationNoGlyphExists)
{
    // A preset pointer to something recognisable shows whether GetChar writes it.
    const Qe_UByte* pubData = reinterpret_cast<const Qe_UByte*>(this);
    Qe_Int iWidth = 77;
    Qe_Int iHeight = 77;
    EXPECT_FALSE(DebugFont_GetChar('A', &pubData, iWidth, iHeight));
    // Without initialisation, GetChar fails and leaves the pointer and the width untouched.
    EXPECT_EQ(reinterpret_cast<const Qe_UByte*>(this), pubData);
    EXPECT_EQ(77, iWidth);
    DebugFont_Shutdown(); // safe when nothing was initialised
    // The font height is reported as 8 even without a glyph table.
    EXPECT_EQ(8u, DebugFont_GetHeight());
}

TEST_F(DebugFontTest, EveryListedCodeHasItsWidthAndOthersNone)
{
    DebugFont_Init();
    Qe_UInt uiTotal = 0;
    const Qe_UByte* pubPrevious = nullptr;
    for (Qe_UInt c = 0x21; c <= 0x7E; ++c)
    {
        const Qe_UByte* pubData = nullptr;
        Qe_Int iWidth = 0;
        Qe_Int iHeight = 0;
        ASSERT_TRUE(DebugFont_GetChar(static_cast<Qe_UByte>(c), &pubData, iWidth, iHeight)) << c;
        EXPECT_EQ(aubWidths[c - 0x21], iWidth) << c;
        EXPECT_EQ(8, iHeight);
        if (pubPrevious != nullptr)
        {
            // Each glyph is width × 8 bytes, and the next one starts right after it. For example,
            // '!' is 2 wide, so '"' begins 16 bytes later.
            EXPECT_EQ(pubPrevious + aubWidths[c - 0x22] * 8, pubData) << "glyphs lie one after the other";
        }
        pubPrevious = pubData;
        uiTotal += static_cast<Qe_UInt>(iWidth);
        Qe_UInt uiInk = 0;
        for (Qe_Int i = 0; i < iWidth * 8; ++i)
        {
            // Glyph pixels are one byte each, either 0x00 or 0xFF, in rows of the glyph's width.
            ASSERT_TRUE(pubData[i] == 0x00 || pubData[i] == 0xFF);
            uiInk += pubData[i] != 0 ? 1 : 0;
        }
        EXPECT_GT(uiInk, 0u) << "glyph " << static_cast<char>(c) << " is blank";
    }
    // Six codes above 0x7F also have glyphs, with these widths.
    const Qe_UByte aubUmlauts[] = {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC};
    const Qe_Int aiUmlautWidths[] = {6, 6, 6, 7, 7, 7};
    for (int i = 0; i < 6; ++i)
    {
        const Qe_UByte* pubData = nullptr;
        Qe_Int iWidth = 0;
        Qe_Int iHeight = 0;
        ASSERT_TRUE(DebugFont_GetChar(aubUmlauts[i], &pubData, iWidth, iHeight));
        EXPECT_EQ(aiUmlautWidths[i], iWidth);
        uiTotal += static_cast<Qe_UInt>(iWidth);
    }
    // Sum of all glyph widths, the 94 listed codes plus the six extra ones.
    EXPECT_EQ(583u, uiTotal);

    // For codes without a glyph, unlike the uninitialised case, the pointer is set to null and the
    // width to 0, while the height is still 8.
    for (Qe_UByte c : {Qe_UByte(0x00), Qe_UByte(0x20), Qe_UByte(0x7F), Qe_UByte(0xE5), Qe_UByte(0xFF)})
    {
        const Qe_UByte* pubData = reinterpret_cast<const Qe_UByte*>(this);
        Qe_Int iWidth = 5;
        Qe_Int iHeight = 0;
        EXPECT_FALSE(DebugFont_GetChar(c, &pubData, iWidth, iHeight)) << int(c);
        EXPECT_EQ(nullptr, pubData);
        EXPECT_EQ(0, iWidth);
        EXPECT_EQ(8, iHeight);
    }
    Qe_Int iWidth = 0;
    Qe_Int iHeight = 0;
    // A null destination makes GetChar fail even for a defined code.
    EXPECT_FALSE(DebugFont_GetChar('A', nullptr, iWidth, iHeight));
}

TEST_F(DebugFontTest, GlyphIsDrawnInkOnlyAtItsPlace)
{
    DebugFont_Init();
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA8, 20, 12);
    const Qe_UByte* pubGlyph = nullptr;
    Qe_Int iWidth = 0;
    Qe_Int iHeight = 0;
    ASSERT_TRUE(DebugFont_GetChar('B', &pubGlyph, iWidth, iHeight));
    // The return value is the glyph width (7 for 'B'). On A8, colour 0x1C7 is written as its low
    // byte 0xC7, and only at ink pixels.
    EXPECT_EQ(7, Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkBitmap, 'B', 3, 2, 0x1C7));
    for (Qe_UInt y = 0; y < 12; ++y)
    {
        for (Qe_UInt x = 0; x < 20; ++x)
        {
            const bool bInGlyph = x >= 3 && x < 10 && y >= 2 && y < 10;
            const Qe_UByte ubExpected = bInGlyph && pubGlyph[(y - 2) * 7 + (x - 3)] != 0 ? 0xC7 : 0x00;
            ASSERT_EQ(ubExpected, A8(pkBitmap, x, y)) << x << "," << y;
        }
    }
    // A code without a glyph draws nothing and returns 0.
    EXPECT_EQ(0, Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkBitmap, 0x7F, 3, 2, 0xFF));
    pkBitmap->Release();
}

TEST_F(DebugFontTest, GlyphsTouchingTheClipMaximumAreSkippedWhole)
{
    DebugFont_Init();
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA8, 40, 30);
    // Clip rectangle from (2, 3) to (20, 15). A glyph is drawn whole or not at all.
    pkBitmap->SetCliprect(2, 3, 20, 15);
    const Qe_Int iWidth = 7; // 'H'
    struct Case
    {
        Qe_UInt x, y;
        bool bDrawn;
    };
    // x = 14 puts the last column at 20, on clip max x, so the glyph is skipped. x = 13 ends at 19
    // and is drawn. y = 8 puts the last row at 15 and is skipped; y = 7 is drawn. The minimum
    // corner (2, 3) itself is inside.
    const Case akCases[] = {
        {20 - iWidth + 1, 5, false}, // its last column on clip max x
        {20 - iWidth, 5, true},      // one pixel further left
        {5, 15 - 8 + 1, false},      // its last row on clip max y
        {5, 15 - 8, true},
        {1, 5, false}, // left of clip min x
        {2, 3, true},
        {5, 2, false}, // above clip min y
    };
    for (const Case& c : akCases)
    {
        pkBitmap->Clear(0);
        // The width comes back whether or not the glyph was drawn, so text layout does not depend
        // on clipping.
        EXPECT_EQ(iWidth, Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkBitmap, 'H', c.x, c.y, 0xFF));
        EXPECT_EQ(c.bDrawn, InkCount(pkBitmap) > 0) << c.x << "," << c.y;
    }
    // Far outside: the width still comes back and nothing is touched.
    pkBitmap->Clear(0);
    // An x near the top of the unsigned range must neither draw nor wrap into the bitmap.
    EXPECT_EQ(iWidth, Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkBitmap, 'H', 0xFFFFFFFEu, 5, 0xFF));
    EXPECT_EQ(0u, InkCount(pkBitmap));
    pkBitmap->Release();
}

TEST_F(DebugFontTest, OneBitGlyphsSetOrClearTheirBits)
{
    DebugFont_Init();
    // One bit per pixel, with the leftmost pixel in the most significant bit of each byte.
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA1, 16, 10);
    Vrel_DebugFontDrawChar<Vrel_PixelA1_Access>(pkBitmap, 'I', 1, 1, 0x5);
    const Qe_UByte* pubRows = static_cast<const Qe_UByte*>(pkBitmap->GetData());
    // 'I' is one column of ink: pixel 1 is bit 6 of the first byte of rows 1 to 7.
    for (Qe_UInt y = 1; y < 8; ++y)
    {
        EXPECT_EQ(0x40, pubRows[y * pkBitmap->GetPitch()]) << "row " << y;
    }
    // All bits are set first. With colour 0, the ink pixels are cleared instead: bit 6 of row 3
    // gives 0xBF. Row 0 lies above the glyph and stays 0xFF.
    pkBitmap->Clear(1);
    Vrel_DebugFontDrawChar<Vrel_PixelA1_Access>(pkBitmap, 'I', 1, 1, 0);
    EXPECT_EQ(0xBF, pubRows[3 * pkBitmap->GetPitch()]);
    EXPECT_EQ(0xFF, pubRows[0]);
    pkBitmap->Release();
}

TEST_F(DebugFontTest, MeasuringFollowsTheWidthsAndLineBreaks)
{
    DebugFont_Init();
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_RGB565, 4, 4);
    struct Case
    {
        const char* pcText;
        Qe_UInt uiWidth, uiHeight;
    };
    // Each glyph advances by its width plus 1, and a space by 4 (for example "a b" = 7 + 4 + 7 =
    // 18). A line is 9 high and each newline adds 10, so "x\r\ny\n" with three lines is 9 + 10 +
    // 10 = 29. The width is that of the widest line, for example "BB" = 16.
    const Case akCases[] = {
        {"Hi", 7 + 1 + 2 + 1, 9},
        {"A\nBB", 16, 19},
        {"", 0, 9},
        {"a b", 6 + 1 + 4 + 6 + 1, 9},
        {"\x7F\x7F", 0, 9},  // no glyph: no advance while measuring
        {"x\r\ny\n", 8, 29}, // carriage returns are ignored
        {"\t", 64, 9},
    };
    for (const Case& c : akCases)
    {
        Qe_UInt uiWidth = 99;
        Qe_UInt uiHeight = 99;
        // The second argument is the pen's starting x. The third, 123 here, does not change the
        // results.
        pkBitmap->DebugTextMeasure(c.pcText, 0, 123, uiWidth, uiHeight);
        EXPECT_EQ(c.uiWidth, uiWidth) << '"' << c.pcText << '"';
        EXPECT_EQ(c.uiHeight, uiHeight) << '"' << c.pcText << '"';
    }
    // Tabs go to the next multiple of 64 from where the pen is.
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    // From x = 70 a tab goes to 128, so it measures 58.
    pkBitmap->DebugTextMeasure("\t", 70, 0, uiWidth, uiHeight);
    EXPECT_EQ(128u - 70u, uiWidth);
    // From an exact multiple of 64, a tab still moves a full 64.
    pkBitmap->DebugTextMeasure("\t", 64, 0, uiWidth, uiHeight);
    EXPECT_EQ(64u, uiWidth);
    pkBitmap->Release();
}

TEST_F(DebugFontTest, WithoutGlyphsTextOnlyAdvances)
{
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA8, 60, 20);
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    // Without a font, letters advance nothing: the space moves to 4, the tab to 64, and 'd' adds
    // nothing.
    pkBitmap->DebugTextMeasure("ab c\td", 0, 0, uiWidth, uiHeight);
    EXPECT_EQ(64u, uiWidth) << "only spaces and tabs count";
    pkBitmap->DebugText("abc", 1, 1, 0xFFFFFF);
    EXPECT_EQ(0u, InkCount(pkBitmap));
    pkBitmap->Release();
}

TEST_F(DebugFontTest, TextIsDrawnGlyphAfterGlyphInTheBitmapsColour)
{
    DebugFont_Init();
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA8, 60, 30);
    Vrel_Bitmap* pkExpected = MakeBitmap(Vrel::BM_ALPHA8, 60, 30);
    // DebugText converts 0x00RRGGBB with ColorFromRGB; on A8 that is a grey value.
    const Vrel_Color kGrey = pkBitmap->ColorFromRGB(0x80, 0x80, 0x80);
    // The string is split so that c is not read into the \x7F hex escape.
    pkBitmap->DebugText("Ab\x7F"
                        "c\nd",
                        2, 3, 0x808080);
    // A at 2, b at 2 + 7 + 1, the undefined code takes one pixel, c after it; d on the next line.
    Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkExpected, 'A', 2, 3, kGrey);
    Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkExpected, 'b', 10, 3, kGrey);
    // 'b' at 10 plus its width 6 and spacing 1, plus one pixel for \x7F, gives 18.
    Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkExpected, 'c', 10 + 6 + 1 + 1, 3, kGrey);
    // The next line starts 10 pixels lower, at the starting x.
    Vrel_DebugFontDrawChar<Vrel_PixelA8_Access>(pkExpected, 'd', 2, 13, kGrey);
    EXPECT_EQ(0, std::memcmp(pkExpected->GetData(), pkBitmap->GetData(), 60 * 30));
    EXPECT_GT(InkCount(pkBitmap), 20u);
    pkBitmap->Release();
    pkExpected->Release();

    // The screen writes into its active buffer.
    m_pkScreen->Clear(0);
    // The 4 × 4 clip rectangle is smaller than a glyph's 8 rows, so the whole-glyph rule drops
    // 'i'.
    m_pkScreen->SetCliprect(0, 0, 3, 3);
    m_pkScreen->DebugText("i", 0, 0, 0xFFFFFF); // too large for the clip rectangle: nothing
    EXPECT_EQ(0, static_cast<const Qe_UShort*>(m_pkScreen->GetActiveBitmap()->GetData())[0]);
}

TEST_F(DebugFontTest, SourceOnlyFormatHasNoGlyphs)
{
    DebugFont_Init();
    // Only the measuring is expected to work on this format; drawing leaves it blank.
    Vrel_Bitmap* pkBitmap = MakeBitmap(Vrel::BM_ALPHA5_2, 30, 20);
    Qe_UInt uiWidth = 0;
    Qe_UInt uiHeight = 0;
    pkBitmap->DebugTextMeasure("AB", 0, 0, uiWidth, uiHeight);
    EXPECT_EQ(7u + 1 + 7 + 1, uiWidth) << "measuring uses the font, not the format";
    pkBitmap->DebugText("AB", 1, 1, 0xFFFFFF);
    EXPECT_EQ(0u, InkCount(pkBitmap));
    pkBitmap->Release();
}
