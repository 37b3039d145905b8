/*
 * Tests the segment bar, which draws one image per unit of its range. The first Value segments use
 * the lit image and the rest use the other. A touch or drag sets the value to the number of the
 * segment under the point. The stream round trip keeps segment size, nine-patch and value, and
 * releases its image requests when a read fails or an object is deleted. Make gives each test the
 * same bar, and the worked positions below all use its numbers.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/values/GUISegmentBar.h"
#include "streaming/GUIStandardFactory.h"
#include "core/GUIStreamReader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace controltest;

namespace
{
typedef ScriptItem S;

class GUISegmentBarTest : public CControlFixture
{
protected:
    // A 200 x 20 bar at (100, 50) over 0..10 with a gap of 2: segments 18.2 wide.
    CGUISegmentBar* Make()
    {
        CGUISegmentBar* pkBar = new CGUISegmentBar(&Dialog(), 100, 50, 200, 20);
        // The range 0..10 gives ten segments.
        pkBar->SetRange(0, 10);
        pkBar->SetGap(2);
        // The second image marks the lit segments and the first the unlit ones, as the blit check
        // below shows.
        pkBar->SetImages(Image(IMG_PRESSED), Image(IMG_NORMAL));
        Settle();
        return pkBar;
    }
};
} // namespace

TEST_F(GUISegmentBarTest, LightsOneSegmentPerUnitOfTheValue)
{
    CGUISegmentBar* pkBar = Make();
    EXPECT_FALSE(pkBar->IsHighlightable());
    EXPECT_EQ(pkBar->GetNumberOfSegments(), 10u);
    // The 200-pixel width minus nine gaps of 2 leaves 182, shared by ten segments: 18.2 each.
    EXPECT_FLOAT_EQ(pkBar->GetScaledSegmentWidth(), 18.2f);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(3)));
    Draw(*pkBar);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 10u);
    for (size_t i = 0; i < akBlits.size(); ++i)
    {
        EXPECT_EQ(akBlits[i].m_avArgs[0], i < 3 ? IMG_NORMAL : IMG_PRESSED) << i;
        // Each segment starts one segment plus one gap after the previous one: 18.2 + 2 = 20.2
        // pixels.
        EXPECT_NEAR(akBlits[i].m_avArgs[5], 100.0f + 20.2f * static_cast<Qe_Value>(i), 0.001f) << i;
    }
    // Vertical: the segments stack downwards.
    pkBar->SetHeight(200);
    pkBar->SetWidth(20);
    pkBar->SetOrientation(CGUICommonEnums::OR_VERTICAL);
    // The same split applied to the new height of 200.
    EXPECT_FLOAT_EQ(pkBar->GetScaledSegmentHeight(), 18.2f);
    // Other orientations are refused.
    pkBar->SetOrientation(static_cast<CGUICommonEnums::Orientation_t>(7));
    // Setting an unknown orientation value leaves the orientation as it was.
    EXPECT_EQ(pkBar->GetOrientation(), CGUICommonEnums::OR_VERTICAL);
}

TEST_F(GUISegmentBarTest, TouchesAndDragsSetTheNumberOfTheSegmentUnderTheFinger)
{
    CGUISegmentBar* pkBar = Make();
    struct Case_t
    {
        Qe_Value vX;
        Qe_Int iValue;
    };
    // The value is the number of the segment under x. At 120.1 the offset of 20.1 is still inside
    // the first pitch of 20.2, giving 1; at 120.3 it is past that pitch, giving 2. At 350, beyond
    // the end of the bar, the value stops at 10.
    for (const Case_t& rkCase : {Case_t{100.0f, 1}, Case_t{120.1f, 1}, Case_t{120.3f, 2}, Case_t{299.0f, 10},
                                 Case_t{350.0f, 10}})
    {
        EXPECT_TRUE(pkBar->DoButtonDown(rkCase.vX, 60));
        EXPECT_EQ(pkBar->GetRange().GetValue(), rkCase.iValue) << rkCase.vX;
    }
    EXPECT_TRUE(pkBar->DoDrag(0, 0, 150, 60));
    // An offset of 50 is about 2.5 pitches, which lies in the third segment.
    EXPECT_EQ(pkBar->GetRange().GetValue(), 3);
    pkBar->SetMargin(5, 0);
    // A left margin of 5 moves the first segment to 105, so 104 lies before it and gives 0.
    EXPECT_TRUE(pkBar->DoClick(104, 60));
    EXPECT_EQ(pkBar->GetRange().GetValue(), 0);
    // Negative margins are refused.
    pkBar->SetMargin(-1, 0);
    Qe_Value vX = 0;
    Qe_Value vY = 0;
    pkBar->GetMargin(vX, vY);
    EXPECT_FLOAT_EQ(vX, 5.0f);
}

TEST_F(GUISegmentBarTest, AnEmptyRangeHasNoSegmentsAndDrawsNothing)
{
    CGUISegmentBar* pkBar = Make();
    // The bounds change without a value change; the layout follows at the next draw.
    pkBar->SetRange(0, 0);
    Draw(*pkBar);
    EXPECT_EQ(pkBar->GetNumberOfSegments(), 0u);
    EXPECT_TRUE(Gfx().CallsNamed("BlitImgExtImpl").empty());
    // With no segments, a click still answers true and leaves the value at 0.
    EXPECT_TRUE(pkBar->DoClick(150, 60));
    EXPECT_EQ(pkBar->GetRange().GetValue(), 0);
}

TEST_F(GUISegmentBarTest, StreamRoundTripAndBalancedRequests)
{
    CGUISegmentBar* pkBar = Make();
    pkBar->SetAutoStretch(false);
    // With auto stretch off the set size is used as it is, so the scaled width read back is 12.
    pkBar->SetSegmentSize(12, 14);
    pkBar->GetNinePatch().Assign(1, 2, 3, 4);
    pkBar->SetValue(CGUIValue(static_cast<Qe_Int>(4)));
    CScriptedStreamWriter kWriter;
    pkBar->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], S::Comment("SegmentBar"));
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", GUI_SEGMENTBAR));
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUISegmentBar> pkCopy(static_cast<CGUISegmentBar*>(kFactory.CreateControl(GUI_SEGMENTBAR)));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 4);
    EXPECT_FLOAT_EQ(pkCopy->GetScaledSegmentWidth(), 12.0f);
    EXPECT_EQ(pkCopy->GetNinePatch().GetRight(), 4u);
    // The original bar and the copy each hold one request.
    EXPECT_EQ(Requests(IMG_NORMAL), 2);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 2)});
        EXPECT_THROW(pkCopy->ReadFromStream(), CGUIStreamingException);
    }
    // The failed read releases the copy's request, leaving only the original's.
    EXPECT_EQ(Requests(IMG_NORMAL), 1);
    pkCopy.reset();
    delete pkBar;
    EXPECT_EQ(Requests(IMG_NORMAL), 0);
    EXPECT_EQ(Requests(IMG_PRESSED), 0);
}
