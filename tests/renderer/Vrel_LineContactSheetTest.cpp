// Contact sheets of the line drawing for a person to look at: thin lines every 5 degrees in the three
// qualities, and dots of radius 0.5 to 12.
#include "tests/renderer/ContactSheet.h"
#include "renderer/Vrel_Line.h"
#include "tests/renderer/Vrel_BlitTestBitmaps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using vrel_blit_test::TestBitmap;

const Qe_Flag akQualities[] = {Vrel_LF_NONE, Vrel_LF_ANTIALIAS, Vrel_LF_ANTIALIAS | Vrel_LF_HQ_AA};

// Pixels that are not black in the rectangle.
int Lit(const TestBitmap& kBitmap, Qe_UInt x1, Qe_UInt y1, Qe_UInt x2, Qe_UInt y2)
{
    int n = 0;
    for (Qe_UInt y = y1; y <= y2; ++y)
    {
        for (Qe_UInt x = x1; x <= x2; ++x)
        {
            n += kBitmap.Get(x, y) != 0 ? 1 : 0;
        }
    }
    return n;
}

TEST(LineContactSheet, ThinLinesEveryFiveDegreesAndDots)
{
    Vrel_InitLineFilter();
    Vrel_InitGammaRamp(2.2f);
    TestBitmap kSheet(Vrel::BM_RGB32, 600, 300);
    // Row 1: a star of 72 thin lines per quality, from a centre off the pixel grid.
    for (int q = 0; q < 3; ++q)
    {
        const float cx = 100.0f + 200.0f * q + 0.3f;
        const float cy = 100.0f + 0.6f;
        for (int iDegrees = 0; iDegrees < 360; iDegrees += 5)
        {
            const float vAngle = static_cast<float>(iDegrees) * 3.14159265f / 180.0f;
            const Vrel_Vector2 kFrom(cx + 12.0f * std::cos(vAngle), cy + 12.0f * std::sin(vAngle));
            const Vrel_Vector2 kTo(cx + 90.0f * std::cos(vAngle), cy + 90.0f * std::sin(vAngle));
            const int iBefore = Lit(kSheet, 0, 0, 599, 199);
            kSheet->DrawLine(kFrom, kTo, 0x00FFFFFF, akQualities[q], 1.0f, 0.0f);
            EXPECT_GT(Lit(kSheet, 0, 0, 599, 199), iBefore) << "quality " << q << " angle " << iDegrees;
        }
    }
    // Row 2: dots of radius 0.5 to 12 in steps of 0.5, one line of them per quality.
    for (int q = 0; q < 3; ++q)
    {
        float x = 4.0f;
        for (int i = 1; i <= 24; ++i)
        {
            const float r = 0.5f * static_cast<float>(i);
            if (i == 13)
            {
                x = 4.0f; // the larger half on the next line
            }
            x += r + 2.0f;
            const float y = 212.0f + 30.0f * static_cast<float>(q) + (i > 12 ? 0.0f : -6.0f) + 0.25f;
            const float vCx = (i > 12 ? 300.0f : 0.0f) + x + 0.5f;
            const Qe_UInt uiX = static_cast<Qe_UInt>(vCx);
            const Qe_UInt uiY = static_cast<Qe_UInt>(y);
            const int iBefore = Lit(kSheet, uiX - 1, uiY - 1, uiX + 1, uiY + 1);
            kSheet->DrawDot(vCx, y, r, 0x00FFFFFF, akQualities[q]);
            EXPECT_GT(Lit(kSheet, uiX - 1, uiY - 1, uiX + 1, uiY + 1), iBefore)
                << "quality " << q << " radius " << r;
            x += r;
        }
    }
    EXPECT_TRUE(contactsheet::Write(kSheet.get(), "lines_thin_and_dots"));
}
} // namespace

namespace
{
// Wide lines every 5 degrees (columns), one row per quality, width (1.5, 3, 8) and end style: plain ends,
// ends extended by a quarter and by an eighth of the width, round ends (drawn without clipping, so that
// each end style shows as asked), and last the plain line clipped by a clip rectangle over the upper left
// part of its cell.
TEST(LineContactSheet, WideLinesEveryFiveDegrees)
{
    Vrel_InitLineFilter();
    Vrel_InitGammaRamp(2.2f);
    const float avWidths[] = {1.5f, 3.0f, 8.0f};
    const Qe_Flag akEnds[] = {Vrel_LF_NONE, Vrel_LF_WIDE_S, Vrel_LF_WIDE_S | Vrel_LF_WIDE_2,
                              Vrel_LF_ROUND_START | Vrel_LF_ROUND_END};
    const Qe_UInt uiCell = 28;
    TestBitmap kSheet(Vrel::BM_RGB32, uiCell * 72, uiCell * 45);
    Qe_UInt uiRow = 0;
    for (int q = 0; q < 3; ++q)
    {
        for (int w = 0; w < 3; ++w)
        {
            for (int e = 0; e < 5; ++e, ++uiRow)
            {
                for (int iColumn = 0; iColumn < 72; ++iColumn)
                {
                    const float vAngle = static_cast<float>(iColumn * 5) * 3.14159265f / 180.0f;
                    const float cx = uiCell * (iColumn + 0.5f) + 0.3f;
                    const float cy = uiCell * (uiRow + 0.5f) + 0.6f;
                    const Vrel_Vector2 kFrom(cx - 7.0f * std::cos(vAngle), cy - 7.0f * std::sin(vAngle));
                    const Vrel_Vector2 kTo(cx + 7.0f * std::cos(vAngle), cy + 7.0f * std::sin(vAngle));
                    Qe_Flag uiFlags = akQualities[q];
                    if (e < 4)
                    {
                        uiFlags |= akEnds[e] | Vrel_LF_DO_NOT_CLIP;
                    }
                    else
                    {
                        kSheet->SetCliprect(uiCell * iColumn, uiCell * uiRow, uiCell * iColumn + 16,
                                            uiCell * uiRow + 16);
                    }
                    kSheet->DrawLine(kFrom, kTo, 0x00FFFFFF, uiFlags, avWidths[w], 0.0f);
                    kSheet->SetCliprect(0, 0, uiCell * 72 - 1, uiCell * 45 - 1);
                    const Qe_UInt uiX = static_cast<Qe_UInt>(cx);
                    const Qe_UInt uiY = static_cast<Qe_UInt>(cy);
                    EXPECT_GT(Lit(kSheet, uiX - 1, uiY - 1, uiX + 1, uiY + 1), 0)
                        << "quality " << q << " width " << avWidths[w] << " ends " << e << " angle "
                        << iColumn * 5;
                }
            }
        }
    }
    EXPECT_TRUE(contactsheet::Write(kSheet.get(), "lines_wide"));
}
} // namespace
