/*
 * Checks the font wrapper base class through a subclass whose characters all measure 10 by 12
 * pixels, so every width the base computes is a plain multiple of 10. The tests cover the defaults
 * a new wrapper starts with, the range of font IDs SetFont takes and the error it logs otherwise,
 * and the fitting count in both directions against a direct count. They also cover the fixed font
 * total, ChangeFont's unload and reload against the resource registry, and deleting the wrapper
 * registered with the component manager.
 */
#include "core/platform/FntWrap.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceManager.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every character is 10 pixels wide and 12 high; counts the measurements and the load calls.
class CFixedWidthFonts : public CFntWrap
{
public:
    void Text(Qe_Value, Qe_Value, const Qe_String*) override {}
    // Width is the length times 10 pixels, so "abc" measures 30. Each call bumps m_iMeasurements,
    // which lets a test see whether the base measured anything at all.
    void RequiredSpace(const Qe_String* pkString, Qe_Value& rvWidth, Qe_Value& rvHeight) override
    {
        ++m_iMeasurements;
        rvWidth = 10.0f * static_cast<Qe_Value>(pkString->GetLength());
        rvHeight = 12.0f;
    }
    // Each load and unload appends a letter and the ID, so the order of calls across ChangeFont
    // shows up as one string such as "U3L3".
    void LoadFont(FontResource_t eFontID) override { m_kCalls += "L" + std::to_string(eFontID); }
    void UnloadFont(FontResource_t eFontID) override { m_kCalls += "U" + std::to_string(eFontID); }

    FontResource_t CurrentFont() const { return m_eCurFont; }

    int m_iMeasurements = 0;
    std::string m_kCalls;
};

TEST(CFntWrapTest, StartsWithItsDefaults)
{
    CFixedWidthFonts kFonts;
    EXPECT_EQ(kFonts.CurrentFont(), DUMMY_FONT);
    // 13 is the count of the IDs -2 through 10 that SetFont accepts in the next test.
    EXPECT_EQ(kFonts.GetNOFFonts(), 13u);
    EXPECT_EQ(kFonts.GetRotation(), CGUICommonEnums::RO_0);
    EXPECT_EQ(kFonts.GetAscender(), 0);
    EXPECT_EQ(kFonts.GetDescender(), 0);
    EXPECT_EQ(kFonts.GetInternalLeading(), 0);
    EXPECT_EQ(kFonts.GetTextXPosAdjustment(CGUIText::H_RIGHT), 0.0f);
    EXPECT_EQ(kFonts.GetTextYPosAdjustment(CGUIText::V_BOTTOM), 0.0f);
    // Starts non-zero so the checks below show that the default GetGlyphMetrics leaves the values
    // as they were.
    CFntWrap::GlyphMetrics_t kMetrics = {3.0f, 4.0f};
    kFonts.GetGlyphMetrics('A', kMetrics);
    EXPECT_EQ(kMetrics.vWidth, 3.0f);
    EXPECT_EQ(kMetrics.vHeight, 4.0f);
    kFonts.SetRotation(CGUICommonEnums::RO_270);
    EXPECT_EQ(kFonts.GetRotation(), CGUICommonEnums::RO_270);
}

TEST(CFntWrapTest, FontIDsOfTheSlotsAreAccepted)
{
    CFixedWidthFonts kFonts;
    for (Qe_Int iID = -2; iID <= 10; ++iID)
    {
        kFonts.SetFont(static_cast<FontResource_t>(iID));
        EXPECT_EQ(kFonts.CurrentFont(), iID);
    }
    // The largest IDs overflowed a 32-bit sum with the offset.
    for (Qe_Int iID : {-3, 11, -100, 2147483647, 2147483646, -2147483647 - 1})
    {
        CTraceRecorder kLog;
        EXPECT_THROW(kFonts.SetFont(static_cast<FontResource_t>(iID)), CGUIException) << iID;
        // 10 is the last ID the first loop set; a refused ID must not change it.
        EXPECT_EQ(kFonts.CurrentFont(), 10) << "the current font stays";
        ASSERT_EQ(kLog.Lines().size(), 1u);
        // Exactly one error line per refused ID, naming the ID as it was passed, negatives
        // included.
        EXPECT_NE(kLog.Lines()[0].find("): ERROR: CFntWrap::SetFont: Invalid font ID " + std::to_string(iID) +
                                       ".\n"),
                  std::string::npos);
    }
}

struct FitCase
{
    const char* pcText;
    Qe_Value vMaxWidth;
    bool bStartAtEnd;
    Qe_UInt uiExpected;
};

TEST(CFntWrapTest, FittingNumCharsFindsTheLongestFittingPart)
{
    // At 10 pixels per character the count from the start is floor(width / 10), capped at the
    // length, so 35 gives 3 and a width of exactly 10 still fits one. From the end the result is
    // the length minus that count, the index where the fitting tail starts: 8 - 3 = 5, 17 - 12 =
    // 5, and 0 when everything fits.
    const FitCase akCases[] = {
        {"abcdefgh", 35, false, 3},
        {"abcdefgh", 35, true, 5},
        {"abcdefgh", 80, false, 8},
        {"abcdefgh", 80, true, 0},
        {"abcdefgh", 9, false, 0},
        {"abcdefgh", 9, true, 8},
        {"abcdefgh", 10, false, 1},
        {"abcdefgh", 10, true, 7},
        {"abcdefg", 69, false, 6},
        {"abcdefg", 69, true, 1},
        {"a", 5, false, 0},
        {"a", 5, true, 1},
        {"", 0, false, 0},
        {"", 0, true, 0},
        {"abcdefghijklmnopq", 123, false, 12},
        {"abcdefghijklmnopq", 123, true, 5},
    };
    for (const FitCase& kCase : akCases)
    {
        CFixedWidthFonts kFonts;
        const Qe_String kText(kCase.pcText);
        // 999 is a value no case expects, so each check shows the count was written.
        Qe_UInt uiCount = 999;
        kFonts.FittingNumChars(&kText, kCase.vMaxWidth, uiCount, kCase.bStartAtEnd);
        EXPECT_EQ(uiCount, kCase.uiExpected)
            << kCase.pcText << " in " << kCase.vMaxWidth << (kCase.bStartAtEnd ? " from the end" : "");
    }

    CFixedWidthFonts kFonts;
    Qe_UInt uiCount = 999;
    kFonts.FittingNumChars(nullptr, 100, uiCount, false);
    EXPECT_EQ(uiCount, 0u);
    EXPECT_EQ(kFonts.m_iMeasurements, 0) << "a null text is not measured";
}

TEST(CFntWrapTest, FittingNumCharsNeverStopsShortOfTheLongestFittingPart)
{
    // Every length and every width against counting directly: a bisection that halves its step can end
    // one character short (12 characters with room for 5 gave 4).
    const char* const pcLetters = "abcdefghijklmnopqrstuvwxyz";
    for (Qe_UInt uiLength = 1; uiLength <= 20; ++uiLength)
    {
        const Qe_String kText(std::string(pcLetters, uiLength).c_str());
        for (Qe_UInt uiRoom = 0; uiRoom <= uiLength; ++uiRoom)
        {
            // The bound sits 5 pixels past room for uiRoom characters and 5 short of one more, so
            // no float rounding decides the count. uiRoom runs from 0 up to the full length, which
            // covers both none and all fitting.
            const Qe_Value vMaxWidth = static_cast<Qe_Value>(uiRoom * 10 + 5);
            CFixedWidthFonts kFonts;
            Qe_UInt uiCount = 999;
            kFonts.FittingNumChars(&kText, vMaxWidth, uiCount, false);
            EXPECT_EQ(uiCount, uiRoom) << uiLength << " characters, room for " << uiRoom;
            kFonts.FittingNumChars(&kText, vMaxWidth, uiCount, true);
            EXPECT_EQ(uiCount, uiLength - uiRoom)
                << uiLength << " characters, room for " << uiRoom << " at the end";
        }
    }
}

TEST(CFntWrapTest, NumberOfFontsIsFixed)
{
    CFixedWidthFonts kFonts;
    CTraceRecorder kLog;
    EXPECT_FALSE(kFonts.SetNOFFonts(20));
    EXPECT_EQ(kFonts.GetNOFFonts(), 13u);
    EXPECT_EQ(kLog.Lines(), (std::vector<std::string>{
                                "WARNING: CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen "
                                "FntWrapper. Dynamic fonts are not supported.\n",
                                "WARNING:  Request for a total of 20 fonts has been ignored. \n"}));
}

TEST(CFntWrapTest, ChangeFontReregistersAndKeepsThePermanence)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The last argument marks ID 3 permanent and ID 4 not, so the checks below show ChangeFont
    // keeps each flag as registered.
    rkResources.RegisterFontResource("old.ttf", static_cast<FontResource_t>(3), 12, CFntWrap::FNT_NORMAL,
                                     true);
    rkResources.RegisterFontResource("plain.ttf", static_cast<FontResource_t>(4), 12, CFntWrap::FNT_NORMAL,
                                     false);

    CFixedWidthFonts kFonts;
    kFonts.ChangeFont(static_cast<FontResource_t>(3), "new.ttf", 20, CFntWrap::FNT_BOLD);
    kFonts.ChangeFont(static_cast<FontResource_t>(4), "other.ttf", 9, CFntWrap::FNT_ITALIC);
    // Each ChangeFont unloads the ID before loading it again with the new file, size and style.
    EXPECT_EQ(kFonts.m_kCalls, "U3L3U4L4");
    EXPECT_TRUE(rkResources.IsFontPermanent(static_cast<FontResource_t>(3)));
    EXPECT_FALSE(rkResources.IsFontPermanent(static_cast<FontResource_t>(4)));
    EXPECT_EQ(rkResources.GetFontPath(static_cast<FontResource_t>(3)), Qe_String("new.ttf"));
    EXPECT_EQ(rkResources.GetFontSize(static_cast<FontResource_t>(3)), 20u);
    EXPECT_EQ(rkResources.GetFontStyle(static_cast<FontResource_t>(3)), CFntWrap::FNT_BOLD);

    // Drops the resource manager instance so the fonts registered here do not carry into later
    // tests.
    CGUIResourceManager::DeleteInstance();
}

TEST(CFntWrapTest, DeleteInstanceDeletesTheRegisteredWrapper)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.SetFntWrap(new CFixedWidthFonts());
    // The wrapper was handed to the component manager with new and is never deleted here;
    // DeleteInstance takes it out of the registry.
    CFntWrap::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasFntWrap());
}

} // namespace
