/*
 * Checks CGUIRect, its point helper CGUIPoint and CGUINinePatch. A rectangle keeps two corners
 * plus a validity flag read through IsComprehensive. Construction sets that flag from the corners
 * (true only when x2 > x1 and y2 > y1), while edge setters and moves leave it untouched. Union,
 * intersection, expansion and normalising each apply their own rules to the flag, and IsInside and
 * Overlaps always answer false for a rectangle whose flag is clear. Stream tests write position
 * and size through a scripted writer and read the script back, including older, newer and
 * truncated versions.
 */
#include "core/GUIRect.h"
#include "base/GUIException.h"
#include "tests/core/ScriptedStream.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

namespace
{
// Compares all four corners and the validity flag, so each check also states whether the rectangle
// counts as valid.
void ExpectRect(const CGUIRect& kRect, Qe_Value vX1, Qe_Value vY1, Qe_Value vX2, Qe_Value vY2, bool bValid)
{
    EXPECT_EQ(kRect.GetX1(), vX1);
    EXPECT_EQ(kRect.GetY1(), vY1);
    EXPECT_EQ(kRect.GetX2(), vX2);
    EXPECT_EQ(kRect.GetY2(), vY2);
    EXPECT_EQ(kRect.IsComprehensive(), bValid);
}
} // namespace

TEST(GUIRectTest, ConstructionSetsFlagFromCorners)
{
    ExpectRect(CGUIRect(), 0, 0, 0, 0, false);
    ExpectRect(CGUIRect(0, 0, 10, 10), 0, 0, 10, 10, true);
    ExpectRect(CGUIRect(0, 0, 0, 10), 0, 0, 0, 10, false);
    ExpectRect(CGUIRect(0, 0, 10, 0), 0, 0, 10, 0, false);
    ExpectRect(CGUIRect(10, 10, 0, 0), 10, 10, 0, 0, false);
    ExpectRect(CGUIRect(CGUIPoint(1, 2), CGUIPoint(3, 4)), 1, 2, 3, 4, true);
    // Point plus size: (1, 2) with 3 by 4 gives corners 4 and 6; a width of -3 gives x2 = -2 and
    // an invalid rectangle.
    ExpectRect(CGUIRect(CGUIPoint(1, 2), 3, 4), 1, 2, 4, 6, true);
    ExpectRect(CGUIRect(CGUIPoint(1, 2), -3, 4), 1, 2, -2, 6, false);

    CGUIRect kRect;
    ExpectRect(kRect.Assign(CGUIPoint(5, 5), 0, 1), 5, 5, 5, 6, false);
    ExpectRect(kRect.Assign(1, 1, 2, 2), 1, 1, 2, 2, true);
    // GetOriginRect moves the rectangle to 0, 0 keeping its size; a width of 0 keeps it invalid.
    EXPECT_EQ(kRect.GetOriginRect().GetX1(), 0);
    EXPECT_TRUE(kRect.GetOriginRect().IsComprehensive());
    EXPECT_FALSE(CGUIRect(3, 3, 3, 9).GetOriginRect().IsComprehensive());
}

TEST(GUIRectTest, IsInsideHalfOpenAndNeedsValidFlag)
{
    // Edges are half-open: the left and top edges are inside, while x = 10 and y = 10 are outside.
    const CGUIRect kRect(0, 0, 10, 10);
    EXPECT_TRUE(kRect.IsInside(0, 0));
    EXPECT_TRUE(kRect.IsInside(9.99f, 9.99f));
    EXPECT_FALSE(kRect.IsInside(10, 5));
    EXPECT_FALSE(kRect.IsInside(5, 10));
    EXPECT_FALSE(kRect.IsInside(-0.01f, 5));
    EXPECT_FALSE(CGUIRect(0, 0, 0, 10).IsInside(0, 5));

    // Clearing the flag makes even the centre point fall outside.
    CGUIRect kCleared(kRect);
    kCleared.SetComprehensive(false);
    EXPECT_FALSE(kCleared.IsInside(5, 5));
}

TEST(GUIRectTest, OverlapsNeedsSharedArea)
{
    const CGUIRect kA(0, 0, 10, 10);
    // Rectangles sharing only an edge have no common area; a half-unit overlap is enough.
    EXPECT_FALSE(kA.Overlaps(CGUIRect(10, 0, 20, 10)));
    EXPECT_FALSE(kA.Overlaps(CGUIRect(0, 10, 10, 20)));
    EXPECT_TRUE(kA.Overlaps(CGUIRect(9.5f, 9.5f, 20, 20)));
    EXPECT_TRUE(kA.Overlaps(CGUIRect(2, 2, 3, 3)));
    EXPECT_TRUE(CGUIRect(2, 2, 3, 3).Overlaps(kA));
    CGUIRect kInvalid(2, 2, 8, 8);
    kInvalid.SetComprehensive(false);
    EXPECT_FALSE(kA.Overlaps(kInvalid));
    EXPECT_FALSE(kInvalid.Overlaps(kA));
}

TEST(GUIRectTest, UnionRespectsFlags)
{
    CGUIRect kA(0, 0, 10, 10);
    const CGUIRect kInvalid(50, 50, 40, 40);
    // An invalid operand is ignored, and an invalid receiver takes the other rectangle whole.
    ExpectRect(kA.Union(kInvalid), 0, 0, 10, 10, true);

    CGUIRect kEmpty;
    ExpectRect(kEmpty.Union(CGUIRect(5, 6, 7, 8)), 5, 6, 7, 8, true);

    // (0, 0, 10, 10) with (-5, 5, 3, 20) spans -5..10 by 0..20.
    ExpectRect(kA.Union(CGUIRect(-5, 5, 3, 20)), -5, 0, 10, 20, true);
}

TEST(GUIRectTest, InterSectNeverSetsFlag)
{
    CGUIRect kA(0, 0, 10, 10);
    // Touching rectangles leave a zero-width strip at x = 10 with the flag cleared.
    ExpectRect(kA.InterSect(CGUIRect(10, 0, 20, 10)), 10, 0, 10, 10, false);

    // An invalid rectangle stays as it was whatever it is intersected with.
    ExpectRect(kA.InterSect(CGUIRect(-100, -100, 100, 100)), 10, 0, 10, 10, false);

    CGUIRect kB(0, 0, 10, 10);
    // Rectangles that do not meet leave the corners as they were but clear the flag.
    ExpectRect(kB.InterSect(CGUIRect(20, 20, 10, 10)), 0, 0, 10, 10, false);

    CGUIRect kC(0, 0, 10, 10);
    // A real overlap keeps the flag: x from 5 to 10, y from 0 to 5.
    ExpectRect(kC.InterSect(CGUIRect(5, -5, 15, 5)), 5, 0, 10, 5, true);
}

TEST(GUIRectTest, ExpandShrinkClearsGrowNeverSets)
{
    CGUIRect kA(0, 0, 10, 10);
    // Shrinking by 5 collapses to the point 5, 5 and clears the flag; growing an invalid rectangle
    // keeps it invalid.
    ExpectRect(kA.Expand(-5, CGUIRect::EXPAND_ALL), 5, 5, 5, 5, false);

    CGUIRect kEmpty;
    ExpectRect(kEmpty.Expand(5, CGUIRect::EXPAND_ALL), -5, -5, 5, 5, false);

    CGUIRect kB(0, 0, 10, 10);
    // Horizontal expansion moves only x1 and x2; vertical only y1 and y2.
    ExpectRect(kB.Expand(2, CGUIRect::EXPAND_HORIZONTAL), -2, 0, 12, 10, true);
    ExpectRect(kB.Expand(-1, CGUIRect::EXPAND_VERTICAL), -2, 1, 12, 9, true);
}

TEST(GUIRectTest, EdgeSettersAndMovesLeaveFlag)
{
    CGUIRect kA(0, 0, 10, 10);
    // X2 below X1 keeps the flag but is not normalised, and the width comes out negative.
    kA.SetX2(-5);
    EXPECT_TRUE(kA.IsComprehensive());
    EXPECT_FALSE(kA.IsNormalised());
    EXPECT_EQ(kA.GetWidth(), -5);

    CGUIRect kB(1, 2, 4, 8);
    // MoveTo keeps the 3 by 6 size; Move then shifts by -1, -1.
    ExpectRect(kB.MoveTo(10, 20), 10, 20, 13, 26, true);
    ExpectRect(kB.Move(CGUIPoint(-1, -1)), 9, 19, 12, 25, true);
    // Width 0 leaves the flag set; the centre is (9 + 9) / 2 = 9 and (19 + 25) / 2 = 22.
    kB.SetWidth(0);
    EXPECT_TRUE(kB.IsComprehensive());
    EXPECT_EQ(kB.GetCenter().m_vX, 9);
    EXPECT_EQ(kB.GetCenter().m_vY, 22);
}

TEST(GUIRectTest, NormaliseOnlyRepairsValidRectangles)
{
    // Normalise leaves an invalid rectangle with swapped corners as it is.
    CGUIRect kSwapped(10, 10, 0, 0);
    kSwapped.Normalise();
    ExpectRect(kSwapped, 10, 10, 0, 0, false);

    CGUIRect kEdited(0, 0, 10, 10);
    // Normalise swaps X1 = 20 back past X2 = 10 and keeps the flag.
    kEdited.SetX1(20);
    kEdited.Normalise();
    ExpectRect(kEdited, 10, 0, 20, 10, true);

    CGUIRect kFlat(0, 0, 10, 10);
    // A zero-height rectangle keeps its corners but loses the flag when normalised.
    kFlat.SetY2(0);
    kFlat.Normalise();
    ExpectRect(kFlat, 0, 0, 10, 0, false);
}

TEST(GUIPointTest, UnaryMinusNegatesInPlace)
{
    CGUIPoint kPoint(3, -4);
    // Unary minus returns the operand itself, negated in place, not a copy.
    CGUIPoint& rkResult = -kPoint;
    EXPECT_EQ(&rkResult, &kPoint);
    EXPECT_EQ(kPoint.m_vX, -3);
    EXPECT_EQ(kPoint.m_vY, 4);
}

TEST(GUIRectStreamTest, WritesSizeAndReadsBackFlagFromCorners)
{
    CScriptedStreamWriter kWriter;
    CGUIRect kRect(5, 6, 15, 26);
    kRect.WriteToStream();
    // Written as X, Y, width 15 - 5 = 10 and height 26 - 6 = 20 after the version.
    const Script_t kExpected = {ScriptItem::Int("ClassVersion", 1), ScriptItem::Float("X", 5),
                                ScriptItem::Float("Y", 6), ScriptItem::Float("Width", 10),
                                ScriptItem::Float("Height", 20)};
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    CScriptedStreamReader kReader(kWriter.GetScript());
    CGUIRect kRead;
    kRead.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    ExpectRect(kRead, 5, 6, 15, 26, true);

    // Swapped corners give a negative width and come back invalid.
    kWriter.Clear();
    CGUIRect kSwapped(15, 6, 5, 26);
    kSwapped.WriteToStream();
    CScriptedStreamReader kSwappedReader(kWriter.GetScript());
    // Width -10 puts x2 back at 5, below x1, so the flag is computed as false.
    kRead.ReadFromStream();
    ExpectRect(kRead, 15, 6, 5, 26, false);
}

TEST(GUIRectStreamTest, AcceptsOlderVersionsAndRefusesNewer)
{
    // Versions 0 and -1 are older and are read like version 1.
    for (Qe_Int iVersion : {0, -1})
    {
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", iVersion), ScriptItem::Float("X", 1),
                                       ScriptItem::Float("Y", 2), ScriptItem::Float("Width", 3),
                                       ScriptItem::Float("Height", 4)});
        CGUIRect kRect;
        kRect.ReadFromStream();
        ExpectRect(kRect, 1, 2, 4, 6, true);
    }

    // Captures the trace output so the error line can be checked.
    CTraceRecorder kLog;
    CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 2), ScriptItem::Float("X", 1)});
    CGUIRect kRect(7, 7, 8, 8);
    try
    {
        kRect.ReadFromStream();
        ADD_FAILURE() << "no exception";
    }
    catch (const CGUIStreamingException& rkException)
    {
        // Raised at the reader's current line, without file or tags.
        Qe_Char* pcReport = rkException.Report().ToASCII_Alloc();
        EXPECT_STREQ(pcReport, "Problem encountered while streaming file  (Line 1) \n");
        delete[] pcReport;
    }
    // Neither the failed version check nor the truncated read changes the rectangle.
    ExpectRect(kRect, 7, 7, 8, 8, true);
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("): ERROR: CGUIRect::ReadFromStream: Incompatible class version! Current "
                                   "version is 1, read version is 2.\n"),
              std::string::npos)
        << kLog.Lines()[0];

    // A failing attribute read passes through and leaves the rectangle as it was.
    CScriptedStreamReader kShort({ScriptItem::Int("ClassVersion", 1), ScriptItem::Float("X", 1)});
    EXPECT_THROW(kRect.ReadFromStream(), CGUIStreamingException);
    ExpectRect(kRect, 7, 7, 8, 8, true);
}

TEST(GUIPointStreamTest, PointAndNinePatchRoundTrip)
{
    // The point writes X and Y without a version. The nine-patch writes its borders between
    // comment markers in the order top, bottom, left, right.
    CScriptedStreamWriter kWriter;
    CGUIPoint kPointOut(1.5f, -2);
    kPointOut.WriteToStream();
    CGUINinePatch kPatchOut(1, 2, 3, 4);
    kPatchOut.WriteToStream();
    const Script_t kExpected = {ScriptItem::Float("X", 1.5f),
                                ScriptItem::Float("Y", -2),
                                ScriptItem::Comment("NinePatchBorders"),
                                ScriptItem::UInt("Top", 1),
                                ScriptItem::UInt("Bottom", 2),
                                ScriptItem::UInt("Left", 3),
                                ScriptItem::UInt("Right", 4),
                                ScriptItem::Comment("/NinePatchBorders")};
    EXPECT_EQ(kWriter.GetScript(), kExpected);

    // Reading both objects back in turn must consume the whole script.
    CScriptedStreamReader kReader(kWriter.GetScript());
    CGUIPoint kPoint;
    kPoint.ReadFromStream();
    CGUINinePatch kPatch;
    kPatch.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    EXPECT_EQ(kPoint.m_vX, 1.5f);
    EXPECT_EQ(kPoint.m_vY, -2);
    EXPECT_EQ(kPatch.GetTop(), 1u);
    EXPECT_EQ(kPatch.GetBottom(), 2u);
    EXPECT_EQ(kPatch.GetLeft(), 3u);
    EXPECT_EQ(kPatch.GetRight(), 4u);
}
