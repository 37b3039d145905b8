// Thin lines: the stepping along the major axis, the rounding of the first step and of the minor
// coordinate, the plain, anti-aliased and high-quality pixels of each step, and the per-pixel clip tests.
#include "renderer/Vrel_Thinline.h"
#include "tests/renderer/PixelRecorder.h"
#include "renderer/Vrel_Line.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef Vrel_Linedraw<Qe_UInt, RecOffset, PixelRecorder, false> RecLines;
typedef std::vector<std::pair<int, int>> Pixels;

const Qe_Flag PLAIN = Vrel_LF_NONE;
const Qe_Flag AA = Vrel_LF_ANTIALIAS;
const Qe_Flag HQ = Vrel_LF_HQ_AA;
const Qe_Flag CHECKED = Vrel_LCC_VISIBLE | Vrel_LCC_NEAR_BORDER;
const Qe_Flag UNCHECKED = 0;

class ThinLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vrel_InitLineFilter();
        PixelRecorder::Log().clear();
    }

    // Draws with the bounds 0..100 on both axes.
    static void Draw(float x1, float y1, float x2, float y2, Qe_Flag uiFlags, Qe_Flag uiCode)
    {
        PixelRecorder::Log().clear();
        RecLines::ThinLineClipped(nullptr, Vrel_Vector2(x1, y1), Vrel_Vector2(x2, y2),
                                  PixelRecorder::DEFAULT_COLOUR, uiFlags, nullptr, 100.0f, 100.0f, 0.0f, 0.0f,
                                  uiCode);
    }

    static Pixels Touched()
    {
        Pixels k;
        for (const auto& e : PixelRecorder::Log())
        {
            k.push_back(e.first);
        }
        return k;
    }

    // Row (column) index -> what happened, along column (row) iAt.
    static std::map<int, std::string> Across(bool bColumn, int iAt)
    {
        std::map<int, std::string> k;
        for (const auto& e : PixelRecorder::Log())
        {
            if ((bColumn ? e.first.first : e.first.second) == iAt)
            {
                k[bColumn ? e.first.second : e.first.first] = e.second;
            }
        }
        return k;
    }

    static Pixels Row(int y, int x1, int x2)
    {
        Pixels k;
        for (int x = x1; x <= x2; ++x)
        {
            k.push_back({x, y});
        }
        return k;
    }
};

TEST_F(ThinLineTest, PlainLinesStartAtTheNearestWholeMajorAndStopAtTheEnd)
{
    struct
    {
        float x1, x2;
        Qe_Flag uiCode;
        int iFirst, iLast;
    } akCases[] = {
        {0.0f, 10.0f, UNCHECKED, 0, 10},
        {0.5f, 10.5f, UNCHECKED, 0, 10},
        {0.5f, 10.5f, CHECKED, 0, 11}, // the checked loop reaches half a pixel further
        {0.6f, 10.6f, UNCHECKED, 1, 10},
    };
    for (const auto& k : akCases)
    {
        Draw(k.x1, 5.0f, k.x2, 5.0f, PLAIN, k.uiCode);
        EXPECT_EQ(Row(5, k.iFirst, k.iLast), Touched()) << k.x1 << " to " << k.x2 << " code " << k.uiCode;
        EXPECT_EQ("P7", PixelRecorder::At(k.iFirst, 5));
    }
}

TEST_F(ThinLineTest, PlainLinesRoundTheMinorCoordinate)
{
    Draw(0.0f, 5.5f, 10.0f, 5.5f, PLAIN, UNCHECKED);
    EXPECT_EQ(Row(6, 0, 10), Touched());
    Draw(0.0f, 5.49f, 10.0f, 5.49f, PLAIN, UNCHECKED);
    EXPECT_EQ(Row(5, 0, 10), Touched());
}

TEST_F(ThinLineTest, TruncatedSlopeAccumulates)
{
    // 0.3 becomes 0.29998779296875: at x = 5 the minor position falls 4/65536 short of row 2.
    const Pixels kExpected{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                           {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}};
    Draw(0.0f, 0.0f, 10.0f, 3.0f, PLAIN, UNCHECKED);
    Pixels kTouched = Touched();
    std::sort(kTouched.begin(), kTouched.end());
    EXPECT_EQ(kExpected, kTouched);
    // Drawn backwards: the same pixels.
    Draw(10.0f, 3.0f, 0.0f, 0.0f, PLAIN, UNCHECKED);
    kTouched = Touched();
    std::sort(kTouched.begin(), kTouched.end());
    EXPECT_EQ(kExpected, kTouched);
}

TEST_F(ThinLineTest, ZeroLengthLines)
{
    Draw(3.3f, 4.2f, 3.3f, 4.2f, PLAIN, UNCHECKED);
    EXPECT_EQ((Pixels{{3, 4}}), Touched());
    Draw(3.3f, 4.7f, 3.3f, 4.7f, PLAIN, UNCHECKED);
    EXPECT_TRUE(Touched().empty()); // the first major position 5 lies beyond 4.7
    Draw(3.3f, 4.7f, 3.3f, 4.7f, PLAIN, CHECKED);
    EXPECT_EQ((Pixels{{3, 5}}), Touched());
}

TEST_F(ThinLineTest, DiagonalsAreDrawnWithHorizontalPairs)
{
    Draw(0.0f, 0.0f, 4.0f, 4.0f, AA, UNCHECKED);
    EXPECT_EQ("B255", PixelRecorder::At(2, 2));
    EXPECT_EQ("B0", PixelRecorder::At(3, 2)); // the pair runs along x
    EXPECT_EQ("B255", PixelRecorder::At(3, 3));
}

TEST_F(ThinLineTest, CoverageAcrossTheLine)
{
    struct
    {
        Qe_Flag uiFlags;
        float y;
        std::map<int, std::string> kRows;
    } akCases[] = {
        {AA, 5.25f, {{5, "B191"}, {6, "B64"}}},
        {AA, 5.0f, {{5, "B255"}, {6, "B0"}}},
        {AA | HQ, 5.0f, {{3, "B24"}, {4, "B192"}, {5, "B204"}, {6, "B29"}}},
        {HQ, 5.0f, {{4, "B88"}, {5, "B254"}, {6, "B99"}, {7, "B5"}}},
    };
    for (const auto& k : akCases)
    {
        Draw(0.0f, k.y, 10.0f, k.y, k.uiFlags, UNCHECKED);
        for (int x = 0; x <= 10; ++x)
        {
            EXPECT_EQ(k.kRows, Across(true, x)) << "flags 0x" << std::hex << k.uiFlags << " column " << x;
        }
        // The same weights across a vertical line.
        Draw(k.y, 0.0f, k.y, 10.0f, k.uiFlags, UNCHECKED);
        EXPECT_EQ(k.kRows, Across(false, 4)) << "flags 0x" << std::hex << k.uiFlags;
    }
}

TEST_F(ThinLineTest, CheckedPairsKeepThePixelInsideTheLastColumn)
{
    PixelRecorder::Log().clear();
    RecLines::ThinLineClipped(nullptr, Vrel_Vector2(9.5f, 0.0f), Vrel_Vector2(9.5f, 10.0f), 7, AA, nullptr,
                              9.0f, 100.0f, 0.0f, 0.0f, CHECKED);
    for (int y = 0; y <= 10; ++y)
    {
        EXPECT_EQ((std::map<int, std::string>{{9, "B127"}}), Across(false, y)) << "row " << y;
    }
}

TEST_F(ThinLineTest, HighQualityRunNearTheMinimumKeepsItsPositions)
{
    // The run of a line at y = 6 covers rows 4 to 7; at y = 1 it starts at row -1, which is not drawn,
    // while rows 0 to 2 get the weights rows 5 to 7 got. No clip code is given: the run's start before the
    // minimum alone switches the per-pixel tests on.
    Draw(0.0f, 6.0f, 10.0f, 6.0f, AA | HQ, UNCHECKED);
    const std::map<int, std::string> kFar = Across(true, 3);
    ASSERT_EQ(4u, kFar.size());
    Draw(0.0f, 1.0f, 10.0f, 1.0f, AA | HQ, UNCHECKED);
    const std::map<int, std::string> kNear = Across(true, 3);
    EXPECT_EQ((std::map<int, std::string>{{0, kFar.at(5)}, {1, kFar.at(6)}, {2, kFar.at(7)}}), kNear);
    for (const auto& e : PixelRecorder::Log())
    {
        EXPECT_GE(e.first.second, 0);
    }
}

TEST_F(ThinLineTest, CheckedStepsStayInsideTheMajorBounds)
{
    PixelRecorder::Log().clear();
    RecLines::ThinLineClipped(nullptr, Vrel_Vector2(-3.0f, 2.0f), Vrel_Vector2(30.0f, 2.0f), 7, PLAIN,
                              nullptr, 20.0f, 100.0f, 4.0f, 0.0f, CHECKED);
    EXPECT_EQ(Row(2, 4, 20), Touched());
}

TEST_F(ThinLineTest, AntiAliasedPixelsAreLostOnOneBitBitmaps)
{
    using vrel_blit_test::TestBitmap;
    TestBitmap kA1(Vrel::BM_ALPHA1, 32, 16);
    for (Qe_Flag uiFlags : {AA, AA | HQ, HQ})
    {
        kA1->DrawLine(Vrel_Vector2(2.0f, 3.3f), Vrel_Vector2(25.0f, 11.7f), 1, uiFlags, 1.0f, 0.0f);
    }
    for (Qe_UInt y = 0; y < 16; ++y)
    {
        for (Qe_UInt x = 0; x < 32; ++x)
        {
            ASSERT_EQ(0u, kA1.Get(x, y)) << x << ", " << y;
        }
    }
    kA1->DrawLine(Vrel_Vector2(2.0f, 3.0f), Vrel_Vector2(25.0f, 3.0f), 1, PLAIN, 1.0f, 0.0f);
    EXPECT_EQ(1u, kA1.Get(10, 3));
}
} // namespace
