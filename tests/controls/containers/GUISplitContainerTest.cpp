/*
 * Exercises CGUISplitContainer through a fixture that puts a 200 x 100 container with two plain
 * children on the fixture's dialog. The tests cover how the two children are laid out around the
 * handle in both orientations, and the clamp and centring of the handle position. They also cover
 * the two-child limit and slot refilling, pointer hits, highlight and dragging, image drawing with
 * balanced image requests, and stream round trips across class versions. Geometry is read back
 * through the Rect helpers. CScriptedStreamWriter and CScriptedStreamReader are never passed to
 * the calls: each is created just before the write it captures or the read it feeds.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "controls/containers/GUISplitContainer.h"
#include "streaming/GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;
using controltest::IMG_HIGHLIGHT;
using controltest::IMG_NORMAL;

// Holds raw pointers to the container and its children; the children are made with the container
// as parent, and the test deletes one itself only after taking it out.
class GUISplitContainerTest : public containertest::CContainerFixture
{
protected:
    // A 200 x 100 split container at (100, 100) with two children; the handle (5 thick) at 50.
    void SetUp() override
    {
        // ID 80, with children 81 and 82; the streaming test checks that ID 82 survives a round
        // trip.
        m_pkSplit = new CGUISplitContainer(&Dialog(), 100, 100, 200, 100, static_cast<ObjectHandle_t>(80));
        m_pkFirst = new CGUIObject(m_pkSplit, 0, 0, 10, 10, static_cast<ObjectHandle_t>(81));
        m_pkSecond = new CGUIObject(m_pkSplit, 0, 0, 10, 10, static_cast<ObjectHandle_t>(82));
        Settle();
    }
    // Edges, not sizes: left, top, right and bottom relative to the parent, so {0, 52.5, 200, 100}
    // is a box from y 52.5 down to the bottom.
    static std::vector<Qe_Value> Rect(const CGUIObject* pkObject)
    {
        return {pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetRelXPosREdge(),
                pkObject->GetRelYPosBEdge()};
    }
    // Same order for a rectangle; used for the handle rectangle, which is relative to the
    // container.
    static std::vector<Qe_Value> Rect(const CGUIRect& kRect)
    {
        return {kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()};
    }

    CGUISplitContainer* m_pkSplit = nullptr;
    CGUIObject* m_pkFirst = nullptr;
    CGUIObject* m_pkSecond = nullptr;
};

TEST_F(GUISplitContainerTest, LaysOutBothOrientationsClampsAndCentres)
{
    // The position is the handle's centre: 50 with thickness 5 gives the band 47.5 to 52.5, the
    // first child ends at its top and the second starts at its bottom.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 50.0f);
    EXPECT_EQ(Rect(m_pkFirst), (std::vector<Qe_Value>{0, 0, 200, 47.5f}));
    EXPECT_EQ(Rect(m_pkSecond), (std::vector<Qe_Value>{0, 52.5f, 200, 100}));
    EXPECT_EQ(Rect(m_pkSplit->GetHandleRect()), (std::vector<Qe_Value>{0, 47.5f, 200, 52.5f}));

    // Switching orientation keeps the position and moves the band onto the x axis.
    m_pkSplit->SetHandleOrientation(CGUICommonEnums::OR_VERTICAL);
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 50.0f);
    EXPECT_EQ(Rect(m_pkFirst), (std::vector<Qe_Value>{0, 0, 47.5f, 100}));
    EXPECT_EQ(Rect(m_pkSecond), (std::vector<Qe_Value>{52.5f, 0, 200, 100}));
    EXPECT_EQ(Rect(m_pkSplit->GetHandleRect()), (std::vector<Qe_Value>{47.5f, 0, 52.5f, 100}));

    // The clamp: half the handle from either end, along the handle's axis.
    struct Case_t
    {
        CGUICommonEnums::Orientation_t eOrientation;
        Qe_Value vHandle;
        Qe_Value vAsked;
        Qe_Value vExpected;
    };
    // A vertical handle of 10 in width 200 allows 5 to 195; a horizontal one in height 100 allows
    // 5 to 95; the 4-thick case at 60 is inside and stays.
    const Case_t akCases[] = {{CGUICommonEnums::OR_VERTICAL, 10, 2, 5},
                              {CGUICommonEnums::OR_VERTICAL, 10, 300, 195},
                              {CGUICommonEnums::OR_HORIZONTAL, 10, 300, 95},
                              {CGUICommonEnums::OR_HORIZONTAL, 10, -20, 5},
                              {CGUICommonEnums::OR_HORIZONTAL, 4, 60, 60}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vAsked);
        m_pkSplit->SetHandleOrientation(rkCase.eOrientation);
        m_pkSplit->SetHandleSize(rkCase.vHandle);
        m_pkSplit->SetHandlePosition(rkCase.vAsked);
        EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), rkCase.vExpected);
    }

    // Centring: the extent minus the handle, halved.
    m_pkSplit->SetHandleSize(10.0f);
    m_pkSplit->CenterSplitterHandle();
    // (100 - 10) / 2 = 45 is used as the centre, so the band runs from 40 to 50.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 45.0f);
    EXPECT_EQ(Rect(m_pkSplit->GetHandleRect()), (std::vector<Qe_Value>{0, 40, 200, 50}));

    // A resize keeps the position as it is; in a container thinner than the handle the far end wins.
    m_pkSplit->SetHeight(30.0f);
    // Height 30 does not pull 45 back into range; the second child starts at 45 + 5 = 50 and ends
    // at 30, so its height comes out as -20.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 45.0f);
    EXPECT_FLOAT_EQ(m_pkSecond->GetHeight(), -20.0f);
    m_pkSplit->SetHeight(4.0f);
    m_pkSplit->SetHandlePosition(3.0f);
    // Height 4 with handle 10: the lower bound 5 exceeds the upper bound 4 - 5 = -1, and the
    // result is the upper bound, so that bound is applied last.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), -1.0f);

    // Other orientations are kept but place nothing.
    m_pkSplit->SetHeight(100.0f);
    m_pkSplit->SetHandlePosition(50.0f);
    const std::vector<Qe_Value> kFirst = Rect(m_pkFirst);
    // Seven is none of the named orientations.
    m_pkSplit->SetHandleOrientation(static_cast<CGUICommonEnums::Orientation_t>(7));
    m_pkSplit->SetHandlePosition(20.0f);
    m_pkSplit->SetWidth(150.0f);
    // Neither the position change nor the width change moved the first child.
    EXPECT_EQ(Rect(m_pkFirst), kFirst);
    // The press at container-relative (100, 50) and the drag are both reported as handled, yet the
    // position stays at the 20 set above.
    EXPECT_TRUE(m_pkSplit->DoButtonDown(200, 150));
    EXPECT_TRUE(m_pkSplit->DoDrag(0, 30, 200, 180));
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 20.0f);
    m_pkSplit->DoDragEnd(200, 180);
}

TEST_F(GUISplitContainerTest, TakesTwoChildrenAtMostAndRefillsAFreeSlot)
{
    CGUIObject* pkThird = new CGUIObject(&Dialog(), 0, 0, 10, 10);
    // The container is full, so the third object is refused and stays the dialog's child.
    EXPECT_FALSE(m_pkSplit->AddObject(pkThird));
    EXPECT_EQ(pkThird->GetParent(), &Dialog());
    EXPECT_EQ(m_pkSplit->GetNumberOfChildren(), 2u);
    EXPECT_FALSE(m_pkSplit->AddObject(nullptr));

    // Removing the first child empties slot 1 only; the second child does not move up.
    m_pkSplit->RemoveObject(m_pkFirst);
    EXPECT_EQ(m_pkSplit->GetContainer1(), nullptr);
    EXPECT_EQ(m_pkSplit->GetContainer2(), m_pkSecond);
    // A refused object takes no slot.
    {
        // The recorder is in scope for the two refusals below; what it captures is not checked.
        CTraceRecorder kLog;
        EXPECT_FALSE(m_pkSplit->AddObject(nullptr));
        // An object already in slot 2 is refused rather than placed a second time.
        EXPECT_FALSE(m_pkSplit->AddObject(m_pkSecond));
    }
    EXPECT_EQ(m_pkSplit->GetContainer1(), nullptr);
    // The free slot 1 is refilled, and the new child gets the layout the first child had.
    EXPECT_TRUE(m_pkSplit->AddObject(pkThird));
    EXPECT_EQ(m_pkSplit->GetContainer1(), pkThird);
    EXPECT_EQ(Rect(pkThird), (std::vector<Qe_Value>{0, 0, 200, 47.5f}));
    // m_pkFirst was taken out of the container, so the test deletes it itself.
    delete m_pkFirst;

    m_pkSplit->RemoveObject(m_pkSecond);
    m_pkSplit->RemoveObject(pkThird);
    // With both slots empty, additions fill slot 1 and then slot 2, whatever slot an object held
    // before.
    EXPECT_TRUE(m_pkSplit->AddObject(m_pkSecond));
    EXPECT_EQ(m_pkSplit->GetContainer1(), m_pkSecond);
    EXPECT_TRUE(m_pkSplit->AddObject(pkThird));
    EXPECT_EQ(m_pkSplit->GetContainer2(), pkThird);
}

TEST_F(GUISplitContainerTest, PointerHighlightsAndDragsOnlyFromTheHandle)
{
    // With the margin 4, container y 45, outside the 47.5 to 52.5 band, still highlights, while y
    // 20 and y 57 do not.
    m_pkSplit->SetHandleEnlarge(4);
    m_pkSplit->SetHandleColor(0xFF112233u, 0x80445566u);
    // Over the first child, inside the enlarged area: highlighted.
    Mouse(ET_MOUSEMOVE, 150, 145);
    EXPECT_TRUE(m_pkSplit->IsHandleHighlighted());
    Draw(*m_pkSplit);
    ASSERT_EQ(Gfx().CallsNamed("FilledRect").size(), 1u);
    // The fill covers the band alone, not the enlarged area, in screen coordinates: the
    // container's y of 100 plus 47.5 and 52.5.
    EXPECT_EQ(Gfx().CallsNamed("FilledRect")[0].m_avArgs, (std::vector<Qe_Value>{100, 147.5f, 300, 152.5f}));
    // While highlighted, the last colour set is the highlight colour 0x80445566, passed as three
    // colour components followed by alpha 0x80.
    EXPECT_EQ(Gfx().CallsNamed("SetForegroundColorImpl").back().m_avArgs,
              (std::vector<Qe_Value>{0x44, 0x55, 0x66, 0x80}));
    Mouse(ET_MOUSEMOVE, 150, 120);
    EXPECT_FALSE(m_pkSplit->IsHandleHighlighted());
    Mouse(ET_MOUSEMOVE, 150, 157);
    EXPECT_FALSE(m_pkSplit->IsHandleHighlighted());

    // A press that begins outside the handle moves nothing, and the highlight stays off while held.
    Mouse(ET_LBUTTONDOWN, 150, 120);
    // The button counts as held even though the press missed the handle.
    EXPECT_TRUE(m_pkSplit->IsButtonHeld());
    Mouse(ET_MOUSEMOVE, 150, 150);
    EXPECT_FALSE(m_pkSplit->IsHandleHighlighted());
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 50.0f);
    Mouse(ET_LBUTTONUP, 150, 150);
    EXPECT_FALSE(m_pkSplit->IsButtonHeld());

    // A drag from the handle moves it with the pointer, clamped.
    Mouse(ET_MOUSEMOVE, 150, 120);
    // The press at y 151 lands in the band, so dragging starts and the handle lights up.
    Mouse(ET_LBUTTONDOWN, 150, 151);
    EXPECT_TRUE(m_pkSplit->IsHandleHighlighted());
    Mouse(ET_MOUSEMOVE, 150, 175);
    // The handle centre follows the pointer: screen y 175 minus the container's 100 is 75, and the
    // second child starts 2.5 below that, at 77.5.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 75.0f);
    EXPECT_FLOAT_EQ(m_pkSecond->GetRelYPos(), 77.5f);
    Mouse(ET_MOUSEMOVE, 150, 400);
    // Screen y 400 is container y 300, clamped to 100 - 2.5 = 97.5.
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 97.5f);
    // Moving off while held keeps the highlight.
    EXPECT_TRUE(m_pkSplit->IsHandleHighlighted());
    Mouse(ET_LBUTTONUP, 150, 400);
    EXPECT_FALSE(m_pkSplit->IsHandleHighlighted());
    EXPECT_FALSE(m_pkSplit->IsButtonHeld());

    // A double click on the handle centres it; elsewhere it is not taken.
    EXPECT_FALSE(m_pkSplit->DoDoubleClick(150, 120));
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 97.5f);
    // Screen y 196 is container y 96, on the handle; centring gives (100 - 5) / 2 = 47.5.
    EXPECT_TRUE(m_pkSplit->DoDoubleClick(150, 196));
    EXPECT_FLOAT_EQ(m_pkSplit->GetHandlePosition(), 47.5f);

    // A handle of size 0 is never hit, whatever the margin.
    m_pkSplit->SetHandleSize(0.0f);
    m_pkSplit->SetHandleEnlarge(10);
    // Screen y 147.5 is exactly the handle's position, yet with size 0 even a margin of 10
    // produces no hit.
    EXPECT_FALSE(m_pkSplit->DoDoubleClick(150, 147.5f));
    EXPECT_FALSE(m_pkSplit->DoMouseMove(150, 147.5f));
    EXPECT_FALSE(m_pkSplit->DoButtonDown(150, 147.5f));
    // Sent to close the press sequence; its outcome is not checked.
    m_pkSplit->DoButtonUp(150, 147.5f);
}

TEST_F(GUISplitContainerTest, DrawsTheHandleImageOverTheChildrenAndBalancesItsRequests)
{
    // Snapshot of every image's request count, compared in full once both containers are deleted.
    const std::vector<Qe_Int> akBefore = AllRequests();
    m_pkSplit->SetHandleImage(Image(IMG_NORMAL), Image(IMG_HIGHLIGHT));
    // Setting the same pair twice raises the normal image's count by one in total, not two.
    m_pkSplit->SetHandleImage(Image(IMG_NORMAL), Image(IMG_HIGHLIGHT));
    EXPECT_EQ(Requests(IMG_NORMAL), akBefore[0] + 1);
    Draw(*m_pkSplit);
    const std::vector<CRecordingGfxWrap::Call_t> akBlits = Gfx().CallsNamed("BlitImgExtImpl");
    ASSERT_EQ(akBlits.size(), 1u);
    // The first blit argument is the image; with an image set, no filled rectangle is drawn.
    EXPECT_EQ(akBlits[0].m_avArgs[0], static_cast<Qe_Value>(IMG_NORMAL));
    EXPECT_TRUE(Gfx().CallsNamed("FilledRect").empty());
    // Entering at container (50, 50), which is on the handle, switches the blit to the highlight
    // image.
    m_pkSplit->DoMouseEnter(150, 150);
    Draw(*m_pkSplit);
    EXPECT_EQ(Gfx().CallsNamed("BlitImgExtImpl")[0].m_avArgs[0], static_cast<Qe_Value>(IMG_HIGHLIGHT));

    // Written and read back: the copy requests the images again; deleting both gives every one back.
    CScriptedStreamWriter kWriter;
    m_pkSplit->WriteToStream(true);
    CGUIStandardFactory kFactory;
    CGUISplitContainer* pkCopy = static_cast<CGUISplitContainer*>(kFactory.CreateControl(GUI_SPLITCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    {
        // Skips the first two items, up to and including the control class ID, and the last one,
        // so reading starts at ClassVersion.
        CScriptedStreamReader kReader(Script_t(kWriter.GetScript().begin() + 2, kWriter.GetScript().end() - 1));
        pkCopy->ReadFromStream();
    }
    // Two requests for the highlight image: the original's and the copy's.
    EXPECT_EQ(Requests(IMG_HIGHLIGHT), akBefore[2] + 2);
    delete pkCopy;
    delete m_pkSplit;
    EXPECT_EQ(AllRequests(), akBefore);
}

TEST_F(GUISplitContainerTest, StreamsVersionTwoAndReadsTheOlderOnes)
{
    m_pkSplit->SetHandleOrientation(CGUICommonEnums::OR_VERTICAL);
    m_pkSplit->SetHandleSize(8.0f);
    // 120 lies inside 4 to 196 for an 8-thick vertical handle in width 200, so it is kept as set.
    m_pkSplit->SetHandlePosition(120.0f);
    m_pkSplit->SetHandleEnlarge(6);
    m_pkSplit->SetHandleColor(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    CScriptedStreamWriter kWriter;
    m_pkSplit->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -52));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 2));
    // The last 11 items are the container's own section plus the final item of the write; the
    // indexes below count from its start.
    const Script_t kTail(kScript.end() - 11, kScript.end());
    EXPECT_EQ(kTail[0], S::Comment("GUISplitContainer"));
    EXPECT_EQ(kTail[1], S::Int("Orientation", 1));
    EXPECT_EQ(kTail[2], S::Float("SplitterPosition", 120.0f));
    EXPECT_EQ(kTail[4], S::UInt("SplitterEnlarge", 6));
    EXPECT_EQ(kTail[7].eKind, ScriptItem::COLOR);
    EXPECT_EQ(kTail[7].iValue, 1) << "a colour property";
    EXPECT_EQ(kTail[9], S::Comment("/GUISplitContainer"));

    CGUIStandardFactory kFactory;
    CGUISplitContainer* pkCopy = static_cast<CGUISplitContainer*>(kFactory.CreateControl(GUI_SPLITCONTAINER));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        // The copy consumes the whole slice, no more and no less.
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetHandleOrientation(), CGUICommonEnums::OR_VERTICAL);
    EXPECT_FLOAT_EQ(pkCopy->GetHandlePosition(), 120.0f);
    EXPECT_EQ(pkCopy->GetHandleEnlarge(), 6u);
    ASSERT_NE(pkCopy->GetContainer2(), nullptr);
    EXPECT_EQ(pkCopy->GetContainer2()->GetID(), static_cast<ObjectHandle_t>(82));
    // Vertical handle at 120 and 8 thick: the second child begins at 120 + 4 = 124.
    EXPECT_FLOAT_EQ(pkCopy->GetContainer2()->GetRelXPos(), 124.0f);
    Qe_UInt uiColor = 0;
    Qe_UInt uiHighlighted = 0;
    pkCopy->GetHandleColor(uiColor, uiHighlighted);
    // The default colour properties read back as the fixture's normal and highlight colours.
    EXPECT_EQ(uiColor, controltest::cuiColorNormal);
    EXPECT_EQ(uiHighlighted, controltest::cuiColorHighlight);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // Rewriting the copy reproduces the original script item for item.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }

    // Version 1 has no "SplitterEnlarge": the margin keeps its value. An unknown orientation is kept.
    Script_t kOld(kScript.begin() + 2, kScript.end() - 1);
    // kOld drops the same three items as the reads above, so index 0 is ClassVersion.
    kOld[0] = S::Int("ClassVersion", 1);
    // kOld ends one item before the full script does, so end - 6 is tail item 4, SplitterEnlarge.
    kOld.erase(kOld.end() - 6);
    // After the erase, size - 8 is tail item 1, Orientation.
    kOld[kOld.size() - 8] = S::Int("Orientation", 7);
    // Set before reading to show that a version 1 stream leaves the margin alone.
    pkCopy->SetHandleEnlarge(3);
    {
        CScriptedStreamReader kReader(kOld);
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(pkCopy->GetHandleEnlarge(), 3u);
    EXPECT_EQ(static_cast<Qe_Int>(pkCopy->GetHandleOrientation()), 7);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(false);
        // A write with false has neither the two header items nor the final item, so size - 9 is
        // Orientation.
        EXPECT_EQ(kRewriter.GetScript()[kRewriter.GetScript().size() - 9], S::Int("Orientation", 7));
    }
    delete pkCopy;

    // A stream with three children: the third is refused and does not outlive the reading.
    Script_t kThree(kScript.begin() + 2, kScript.end() - 1);
    Script_t::iterator kCount = kThree.begin();
    // Finds the child count among the container's base items.
    while (kCount->kTag != "ChildCount")
    {
        ++kCount;
    }
    *kCount = S::Int("ChildCount", 3);
    // The first child runs up to the start of the second (its comment tag and class ID).
    const Script_t::iterator kChild = kCount + 1;
    Script_t::iterator kEnd = kChild + 1;
    // The second child starts where the first child's opening item repeats and is followed by
    // ControlClassID.
    while (!(*kEnd == *kChild && (kEnd + 1)->kTag == "ControlClassID"))
    {
        ++kEnd;
    }
    const Script_t kOneChild(kChild, kEnd);
    // A copy of the first child goes in before the second, so the stream now holds three children.
    kThree.insert(kEnd, kOneChild.begin(), kOneChild.end());
    CGUISplitContainer kThreeCopy;
    {
        CScriptedStreamReader kReader(kThree);
        kThreeCopy.ReadFromStream();
        // Reading still consumes the refused third child's items.
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kThreeCopy.GetNumberOfChildren(), 2u);

    CTraceRecorder kLog;
    // Version 3 is above the 2 this class writes, so the read throws; the recorder is in scope
    // while it does.
    CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", 3)});
    CGUISplitContainer kBad;
    EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
}

TEST_F(GUISplitContainerTest, AHandleLeftOutsideItsRangeReadsBackWhereItWas)
{
    // A resize and the centring keep the position without the clamp; what they leave is written, and
    // reading it back lays the children out as they were, so the export reads back the same.
    const std::vector<std::pair<const char*, std::function<void(CGUISplitContainer&)>>> akCases{
        {"shrunk below the handle", [](CGUISplitContainer& rkSplit) { rkSplit.SetHeight(30.0f); }},
        {"centred in a container thinner than the handle",
         [](CGUISplitContainer& rkSplit)
         {
             // Centring gives (4 - 10) / 2 = -3, whereas SetHandlePosition would give -1 here, so
             // centring skips the clamp.
             rkSplit.SetHandleSize(10.0f);
             rkSplit.SetHeight(4.0f);
             rkSplit.CenterSplitterHandle();
         }},
    };
    for (const auto& rkCase : akCases)
    {
        // A fresh, parentless 200 x 100 container for each case, with two children added through
        // their constructors.
        CGUISplitContainer kSplit(nullptr, 0, 0, 200, 100);
        new CGUIObject(&kSplit, 0, 0, 10, 10);
        new CGUIObject(&kSplit, 0, 0, 10, 10);
        // The first case leaves the default handle at 50 in a height of 30, beyond the 27.5 the
        // clamp would allow.
        rkCase.second(kSplit);
        const Qe_Value vPosition = kSplit.GetHandlePosition();
        CScriptedStreamWriter kWriter;
        kSplit.WriteToStream(false);
        const Script_t kWritten = kWriter.GetScript();

        CGUISplitContainer kCopy;
        {
            CScriptedStreamReader kReader(kWritten);
            kCopy.ReadFromStream();
        }
        // Exact comparison: the read must not re-clamp the written position.
        EXPECT_EQ(kCopy.GetHandlePosition(), vPosition) << rkCase.first;
        ASSERT_NE(kCopy.GetContainer2(), nullptr) << rkCase.first;
        // The second child sits where the original's did, so the layout from the read position
        // matches.
        EXPECT_EQ(Rect(kCopy.GetContainer2()), Rect(kSplit.GetContainer2())) << rkCase.first;
        CScriptedStreamWriter kRewriter;
        kCopy.WriteToStream(false);
        EXPECT_EQ(kRewriter.GetScript(), kWritten) << rkCase.first;
    }
}

} // namespace
