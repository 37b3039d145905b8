/*
 * Tests for CGUIExpandingComposite, a section whose first child is a check-box headline bar and
 * whose second is a reposition container that receives added content. The fixture builds one
 * section per test, and ClickHeadline drives it through Click. The tests cover the bar's geometry
 * and the collapse and expand on click, both immediate and animated through Tick. They also check
 * streaming through CScriptedStreamWriter and CScriptedStreamReader, each declared before the
 * WriteToStream or ReadFromStream call it collects or feeds. The rest covers streams whose parts
 * are misplaced or missing, and parts that are deleted or moved away from the section.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUICheckBox.h"
#include "core/GUIComponentManager.h"
#include "controls/containers/GUIExpandingComposite.h"
#include "controls/containers/GUIExpandingCompositeBehaviour.h"
#include "dynamics/layouters/GUILayouterReposition.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

// Returns the position relative to the parent, then the width and height, so one EXPECT_EQ
// compares all four values and prints them all on failure.
std::vector<Qe_Value> Geometry(const CGUIObject* pkObject)
{
    return {pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight()};
}

// Each test starts from a fresh section placed directly under the dialog, with handle 70 and the
// headline "Section".
class GUIExpandingCompositeTest : public containertest::CContainerFixture
{
protected:
    // A section at (100, 50), 200 x 200; the default font is 12 high, so the bar is 16 high.
    void SetUp() override
    {
        m_pkSection = new CGUIExpandingComposite(&Dialog(), 100, 50, 200, 200, Qe_String("Section"),
                                                 static_cast<ObjectHandle_t>(70));
        Settle();
    }
    // Clicks 5 pixels inside the top-left corner of the expand button's absolute rectangle, so the
    // click hits the bar wherever the section has been placed or moved.
    void ClickHeadline(CGUIExpandingComposite* pkSection)
    {
        const CGUIRect kRect = pkSection->GetExpandButton()->GetAbsRect();
        Click(static_cast<Qe_Int>(kRect.GetX1()) + 5, static_cast<Qe_Int>(kRect.GetY1()) + 5);
    }
    CGUIExpandingComposite* m_pkSection = nullptr;
};

TEST_F(GUIExpandingCompositeTest, BuildsHeadlineBarAndContainerAndFillsTheContainer)
{
    CGUICheckBox* pkButton = m_pkSection->GetExpandButton();
    CGUIRepositionCompositeObject* pkContainer = m_pkSection->GetContainer();
    ASSERT_NE(pkButton, nullptr);
    ASSERT_NE(pkContainer, nullptr);
    EXPECT_EQ(m_pkSection->GetChild(0), pkButton);
    EXPECT_EQ(m_pkSection->GetChild(1), pkContainer);
    EXPECT_EQ(pkButton->GetXMLTag(), Qe_String("ExpandButton"));
    EXPECT_EQ(pkContainer->GetXMLTag(), Qe_String("Container"));
    // The bar spans the section's full width at the top; the container sits directly below it and
    // takes the rest of the height, 16 + 184 = 200.
    EXPECT_EQ(Geometry(pkButton), (std::vector<Qe_Value>{0, 0, 200, 16}));
    EXPECT_FLOAT_EQ(pkContainer->GetRelYPos(), 16.0f);
    EXPECT_FLOAT_EQ(pkContainer->GetHeight(), 184.0f);
    EXPECT_EQ(pkContainer->GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_INVALID);
    // A new section starts expanded, and the selected state of its button mirrors that.
    EXPECT_TRUE(pkButton->IsSelected());
    EXPECT_TRUE(m_pkSection->IsExpanded());
    ASSERT_NE(pkButton->GetLabel(), nullptr);
    EXPECT_EQ(*pkButton->GetLabel()->GetText(), Qe_String("Section"));

    // Content lands in the container.
    CGUIObject* pkContent = new CGUIObject(m_pkSection, 0, 0, 50, 50);
    // An object created with the section as parent is moved into the container, so the section
    // keeps exactly its two parts.
    EXPECT_EQ(pkContent->GetParent(), pkContainer);
    EXPECT_EQ(m_pkSection->GetNumberOfChildren(), 2u);

    // A taller headline font makes a taller bar; the width follows the section.
    m_kFonts.SetMetrics(static_cast<FontResource_t>(3), 20, -4, 2);
    m_pkSection->SetFontID(static_cast<FontResource_t>(3));
    m_pkSection->SetWidth(240);
    // The bar's height follows the font set on the section, so it grows from 16 to 24, and the
    // container moves down to y 24 to match.
    EXPECT_EQ(Geometry(pkButton), (std::vector<Qe_Value>{0, 0, 240, 24}));
    EXPECT_FLOAT_EQ(pkContainer->GetRelYPos(), 24.0f);
    EXPECT_EQ(pkButton->GetLabel()->GetFont(), static_cast<FontResource_t>(3));

    m_pkSection->SetHeadline(Qe_String("Other"));
    EXPECT_EQ(*pkButton->GetLabel()->GetText(), Qe_String("Other"));
    // The first image is the collapsed one and the second is the expanded one, matching the
    // button's unselected and selected states as the next two lines show.
    m_pkSection->SetImages(static_cast<ImageResource_t>(controltest::IMG_NORMAL),
                           static_cast<ImageResource_t>(controltest::IMG_PRESSED));
    EXPECT_EQ(pkButton->GetStateImage(true), static_cast<ImageResource_t>(controltest::IMG_PRESSED));
    EXPECT_EQ(pkButton->GetStateImage(false), static_cast<ImageResource_t>(controltest::IMG_NORMAL));
}

TEST_F(GUIExpandingCompositeTest, ClickCollapsesAndExpandsAtOnceAndStackedSectionsCloseUp)
{
    // Two sections stacked by the dialog's layouter.
    CGUICompositeObject* pkColumn = new CGUICompositeObject(&Dialog(), 400, 0, 200, 480);
    // Stacks the column's children from the top with no gap, so each section's height decides
    // where the next one starts.
    pkColumn->SetLayouter(new CGUILayouterReposition(pkColumn, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0.0f, false));
    CGUIExpandingComposite* pkFirst = new CGUIExpandingComposite(pkColumn, 0, 0, 200, 200, Qe_String("A"));
    CGUIExpandingComposite* pkSecond = new CGUIExpandingComposite(pkColumn, 0, 200, 200, 100, Qe_String("B"));
    // The layout is run once by hand so that the second section starts right under the first, at
    // 200.
    pkColumn->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    ASSERT_FLOAT_EQ(pkSecond->GetRelYPos(), 200.0f);
    Settle();

    // Without animation a single click finishes at once: the section shrinks to the 16-high bar
    // and the layouter pulls the second section up to 16.
    ClickHeadline(pkFirst);
    EXPECT_FALSE(pkFirst->IsExpanded());
    EXPECT_FALSE(pkFirst->GetExpandButton()->IsSelected());
    EXPECT_FLOAT_EQ(pkFirst->GetHeight(), 16.0f);
    // Collapsing changes only the section's height; the container keeps its 184, which lets an
    // expand restore the full height.
    EXPECT_FLOAT_EQ(pkFirst->GetContainer()->GetHeight(), 184.0f);
    EXPECT_FLOAT_EQ(pkSecond->GetRelYPos(), 16.0f);

    // A second click reverses the first, bringing back the height of 200 and the second section's
    // position at 200.
    ClickHeadline(pkFirst);
    EXPECT_TRUE(pkFirst->IsExpanded());
    EXPECT_TRUE(pkFirst->GetExpandButton()->IsSelected());
    EXPECT_FLOAT_EQ(pkFirst->GetHeight(), 200.0f);
    EXPECT_FLOAT_EQ(pkSecond->GetRelYPos(), 200.0f);
}

TEST_F(GUIExpandingCompositeTest, AnimatesLinearlyAndSwitchesStateOnlyAtTheLastStep)
{
    m_pkSection->SetAnimated(true);
    // Collapse takes 500 ms and expand 250 ms. With 25 ms ticks that gives 20 collapse steps, each
    // removing 184 / 20 of the height; at step 10 the height is 16 + 92 = 108.
    m_pkSection->SetAnimationDuration(500, 250);
    ClickHeadline(m_pkSection);
    EXPECT_TRUE(Timer().IsAnimating(m_pkSection));
    for (int iStep = 1; iStep < 20; ++iStep)
    {
        Tick(25);
        EXPECT_FLOAT_EQ(m_pkSection->GetHeight(), 16.0f + 184.0f * (1.0f - iStep / 20.0f)) << iStep;
        // While the animation runs, the section and its button still report expanded; the state
        // flips only on the final step.
        EXPECT_TRUE(m_pkSection->IsExpanded());
        EXPECT_TRUE(m_pkSection->GetExpandButton()->IsSelected());
    }
    Tick(25);
    EXPECT_FLOAT_EQ(m_pkSection->GetHeight(), 16.0f);
    EXPECT_FALSE(m_pkSection->IsExpanded());
    EXPECT_FALSE(m_pkSection->GetExpandButton()->IsSelected());
    EXPECT_FALSE(Timer().IsAnimating(m_pkSection));

    // Expanding takes its own duration: 10 steps.
    m_pkSection->Expand();
    Tick(25, 5);
    EXPECT_FLOAT_EQ(m_pkSection->GetHeight(), 16.0f + 92.0f);
    ASSERT_TRUE(RunUntilIdle(m_pkSection, 25, 10));
    EXPECT_FLOAT_EQ(m_pkSection->GetHeight(), 200.0f);
    EXPECT_TRUE(m_pkSection->IsExpanded());

    // A zero duration ends at the first step on the end height.
    m_pkSection->SetAnimationDuration(0, 0);
    // Called on an expanded section, Expand here starts a collapse. With a zero duration it
    // finishes on the first tick at the bar's height.
    m_pkSection->Expand();
    Tick(25);
    EXPECT_FALSE(Timer().IsAnimating(m_pkSection));
    EXPECT_FLOAT_EQ(m_pkSection->GetHeight(), 16.0f);
    EXPECT_FALSE(m_pkSection->IsExpanded());

    // Expanding with an empty container ends at once, still collapsed.
    m_pkSection->GetContainer()->SetHeight(0.0f);
    m_pkSection->Expand();
    Tick(25);
    EXPECT_FALSE(Timer().IsAnimating(m_pkSection));
    EXPECT_FALSE(m_pkSection->IsExpanded());

    // Destroying a section in the middle of its animation leaves the timer clean.
    m_pkSection->GetContainer()->SetHeight(100.0f);
    m_pkSection->SetAnimationDuration(500, 500);
    m_pkSection->Expand();
    Tick(25, 3);
    delete m_pkSection;
    // These further ticks must not reach the deleted section, which shows the timer dropped it on
    // destruction.
    Tick(25, 3);
}

TEST_F(GUIExpandingCompositeTest, BehaviourActsOnlyOnASectionsHeadline)
{
    // The same behaviour on a button outside a section takes the click and does nothing else.
    CGUICheckBox* pkLoose = new CGUICheckBox(&Dialog(), 500, 400, 50, 20, false);
    pkLoose->SetBehaviour(new CGUIExpandingCompositeBehaviour());
    Click(510, 405);
    // The click does not select the loose button, and the fixture's section stays expanded.
    EXPECT_FALSE(pkLoose->IsSelected());
    EXPECT_TRUE(m_pkSection->IsExpanded());
}

TEST_F(GUIExpandingCompositeTest, RoundTripsVersionTwoAndStaysClickableAfterWriting)
{
    m_pkSection->SetImages(static_cast<ImageResource_t>(controltest::IMG_NORMAL),
                           static_cast<ImageResource_t>(controltest::IMG_PRESSED));
    m_pkSection->SetAnimationDuration(300, 400);
    new CGUIObject(m_pkSection, 5, 5, 40, 40, static_cast<ObjectHandle_t>(71));
    CScriptedStreamWriter kWriter;
    // Besides the section's own fields, the written stream includes its content object with handle
    // 71.
    m_pkSection->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    // Item 1 holds the control class ID and item 2 the class version.
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -26));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 2));
    // The last 12 items are the section's own block, which nests the animation settings, followed
    // by a second closing marker after the block's own.
    EXPECT_EQ(Script_t(kScript.end() - 12, kScript.end()),
              (Script_t{S::Comment("GUIExpandingComposite"), S::String("Headline", Qe_String("Section")),
                        S::Int("FontID", 0), S::Int("ImageCollapsed", controltest::IMG_NORMAL),
                        S::Int("ImageExpanded", controltest::IMG_PRESSED), S::Comment("Animation"),
                        S::Bool("Animated", false), S::UInt("DurationCollapse", 300),
                        S::UInt("DurationExpand", 400), S::Comment("/Animation"),
                        S::Comment("/GUIExpandingComposite"), S::Comment("/GUIExpandingComposite")}));

    // Writing leaves the headline working.
    ClickHeadline(m_pkSection);
    EXPECT_FALSE(m_pkSection->IsExpanded());
    ClickHeadline(m_pkSection);
    EXPECT_TRUE(m_pkSection->IsExpanded());

    CGUIStandardFactory kFactory;
    CGUIExpandingComposite* pkCopy =
        static_cast<CGUIExpandingComposite*>(kFactory.CreateControl(GUI_EXPANDINGCOMPOSITE));
    ASSERT_NE(pkCopy, nullptr);
    Dialog().AddObject(pkCopy);
    {
        // The reader is fed the stream from ClassVersion up to, but not including, the final
        // closing marker, the part ReadFromStream consumes by itself, as AtEnd confirms.
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    ASSERT_EQ(pkCopy->GetNumberOfChildren(), 2u);
    ASSERT_NE(pkCopy->GetExpandButton(), nullptr);
    ASSERT_NE(pkCopy->GetContainer(), nullptr);
    // The copy rebuilds both parts and puts the streamed content object inside its container, not
    // beside it.
    EXPECT_EQ(pkCopy->GetContainer()->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pkCopy->GetHeadline(), Qe_String("Section"));
    Qe_UInt uiCollapse = 0;
    Qe_UInt uiExpand = 0;
    pkCopy->GetAnimationDuration(uiCollapse, uiExpand);
    EXPECT_EQ(uiCollapse, 300u);
    EXPECT_EQ(uiExpand, 400u);
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        // Writing the copy again gives the original stream item for item, so no field is lost or
        // changed by the round trip.
        EXPECT_EQ(kRewriter.GetScript(), kScript);
    }
    // The copy is moved sideways so that ClickHeadline lands on the copy's bar and not on the
    // original section.
    pkCopy->SetRelXPos(500);
    Settle();
    ClickHeadline(pkCopy);
    EXPECT_FALSE(pkCopy->IsExpanded());
    EXPECT_FLOAT_EQ(pkCopy->GetHeight(), 16.0f);

    // Version 1: headline only; the rest keeps the constructor's values.
    Script_t kOld{S::Int("ClassVersion", 1)};
    kOld.insert(kOld.end(), kScript.begin() + 3, kScript.end() - 12);
    kOld.push_back(S::Comment("GUIExpandingComposite"));
    kOld.push_back(S::String("Headline", Qe_String("Old")));
    kOld.push_back(S::Comment("/GUIExpandingComposite"));
    CGUIExpandingComposite kV1;
    {
        CScriptedStreamReader kReader(kOld);
        kV1.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_EQ(kV1.GetHeadline(), Qe_String("Old"));
    // Fields missing from a version 1 stream keep the defaults of the default constructor: not
    // animated, 500 ms both ways, and DUMMY_IMAGE for the images.
    EXPECT_FALSE(kV1.GetAnimated());
    kV1.GetAnimationDuration(uiCollapse, uiExpand);
    EXPECT_EQ(uiCollapse, 500u);
    EXPECT_EQ(uiExpand, 500u);
    ImageResource_t eCollapsed = DUMMY_IMAGE;
    ImageResource_t eExpanded = DUMMY_IMAGE;
    kV1.GetImages(eCollapsed, eExpanded);
    EXPECT_EQ(eCollapsed, DUMMY_IMAGE);

    CTraceRecorder kLog;
    // Versions 0 and 3 are outside the two versions the reader accepts, and each one throws
    // CGUIStreamingException.
    for (Qe_Int iVersion : {0, 3})
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        CGUIExpandingComposite kBad;
        EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
    }
}

TEST_F(GUIExpandingCompositeTest, StreamWithoutTheExpectedPairGetsItsMissingParts)
{
    // The source has a check box and a plain object but no reposition container, so the stream
    // carries a possible button and no container.
    CGUICompositeObject kSource(&Dialog(), 0, 0, 100, 100);
    new CGUICheckBox(&kSource, 0, 0, 100, 20, false);
    new CGUIObject(&kSource, 0, 20, 100, 30);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    Script_t kScript = kWriter.GetScript();
    kScript.insert(kScript.begin(), S::Int("ClassVersion", 1));
    kScript.push_back(S::Comment("GUIExpandingComposite"));
    kScript.push_back(S::String("Headline", Qe_String("H")));
    kScript.push_back(S::Comment("/GUIExpandingComposite"));
    CGUIExpandingComposite kSection;
    CScriptedStreamReader kReader(kScript);
    kSection.ReadFromStream();
    ASSERT_NE(kSection.GetExpandButton(), nullptr);
    ASSERT_NE(kSection.GetContainer(), nullptr);
    EXPECT_EQ(kSection.GetExpandButton(), kSection.GetChild(0));
    // The check box becomes the button at index 0, the plain object stays, and a container is made
    // for the missing part, which gives 3 children.
    EXPECT_EQ(kSection.GetNumberOfChildren(), 3u);
    kSection.Expand();
    EXPECT_FALSE(kSection.IsExpanded());
}

// The stream of a section (class version 2) whose children are kSource's.
Script_t SectionScript(CGUICompositeObject& kSource)
{
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    Script_t kScript = kWriter.GetScript();
    kScript.insert(kScript.begin(), S::Int("ClassVersion", 2));
    CScriptedStreamWriter kRowWriter;
    CGUIExpandingComposite().WriteToStream(false);
    const Script_t kRows = kRowWriter.GetScript();
    const Script_t::const_iterator itRows =
        std::find(kRows.begin(), kRows.end(), S::Comment("GUIExpandingComposite"));
    EXPECT_NE(itRows, kRows.end());
    kScript.insert(kScript.end(), itRows, kRows.end());
    return kScript;
}

TEST_F(GUIExpandingCompositeTest, PartsBesideOtherChildrenAreTakenAndEveryChildReadsBackTheSame)
{
    // Each source's children, in stream order, with the places of the button and the container found.
    struct sCase
    {
        const char* pcName;
        std::vector<char> acChildren; // S: a section, B: a check box, C: a reposition container, O: an object
        Qe_UInt uiButton;
        Qe_UInt uiContainer;
    };
    // The nested section is a composite but is not taken as either part. Parts keep their stream
    // positions even when the container comes first. In the last case no container exists, so one
    // is added after the existing children, at index 2.
    const std::vector<sCase> akCases{
        {"section nested before the parts", {'S', 'B', 'C'}, 1, 2},
        {"other child between the parts", {'B', 'O', 'C'}, 0, 2},
        {"container before the button", {'C', 'B'}, 1, 0},
        {"button and another child only", {'B', 'O'}, 0, 2},
    };
    for (const sCase& rkCase : akCases)
    {
        CGUICompositeObject kSource(nullptr, 0, 0, 200, 100);
        for (char cChild : rkCase.acChildren)
        {
            switch (cChild)
            {
            case 'S':
                new CGUIExpandingComposite(&kSource, 0, 0, 200, 60, Qe_String("Inner"));
                break;
            case 'B':
                new CGUICheckBox(&kSource, 0, 0, 200, 16, true);
                break;
            case 'C':
                new CGUIRepositionCompositeObject(&kSource, 0, 16, 200, 84,
                                                  CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f);
                break;
            default:
                new CGUIObject(&kSource, 0, 0, 10, 10);
                break;
            }
        }
        CGUIExpandingComposite kSection;
        {
            CScriptedStreamReader kReader(SectionScript(kSource));
            kSection.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << rkCase.pcName;
        }
        // Expected child count: the source's children, or one more than the highest part index if
        // a part had to be added. For B, O that is max(2, 2 + 1) = 3; for S, B, C it is max(3, 3)
        // = 3.
        const Qe_UInt uiChildren = static_cast<Qe_UInt>(
            std::max<size_t>(rkCase.acChildren.size(), std::max(rkCase.uiButton, rkCase.uiContainer) + 1));
        ASSERT_EQ(kSection.GetNumberOfChildren(), uiChildren) << rkCase.pcName;
        EXPECT_EQ(static_cast<CGUIObject*>(kSection.GetExpandButton()), kSection.GetChild(rkCase.uiButton))
            << rkCase.pcName;
        EXPECT_EQ(static_cast<CGUIObject*>(kSection.GetContainer()), kSection.GetChild(rkCase.uiContainer))
            << rkCase.pcName;

        // Write, read, write again: the same stream and the same children.
        CScriptedStreamWriter kWriter;
        kSection.WriteToStream(false);
        const Script_t kWritten = kWriter.GetScript();
        CGUIExpandingComposite kAgain;
        {
            CScriptedStreamReader kReader(kWritten);
            kAgain.ReadFromStream();
        }
        EXPECT_EQ(kAgain.GetNumberOfChildren(), uiChildren) << rkCase.pcName;
        CScriptedStreamWriter kRewriter;
        kAgain.WriteToStream(false);
        EXPECT_EQ(kRewriter.GetScript(), kWritten) << rkCase.pcName;
    }
}

// A section streamed without its parts, lower than its headline bar: the container it makes has no room
// and a height of 0, not a negative one (from the lowest height a stream holds, a negative height would
// lie beyond what a stream can hold and read back as another value).
TEST_F(GUIExpandingCompositeTest, AContainerMadeForALowSectionIsEmptyAndReadsBackTheSame)
{
    for (Qe_Value vHeight : {10.0f, 0.0f, -16777216.0f})
    {
        CGUICompositeObject kSource(nullptr, 0, 0, 200, vHeight);
        CGUIExpandingComposite kSection;
        {
            CScriptedStreamReader kReader(SectionScript(kSource));
            kSection.ReadFromStream();
        }
        ASSERT_NE(kSection.GetContainer(), nullptr) << vHeight;
        // The container's height is the section's height minus the 16-high bar, kept at no less
        // than 0. For a height of 10 that is 10 - 16 = -6, which becomes 0.
        EXPECT_EQ(kSection.GetContainer()->GetHeight(), 0.0f) << vHeight;

        CScriptedStreamWriter kWriter;
        kSection.WriteToStream(false);
        const Script_t kWritten = kWriter.GetScript();
        CGUIExpandingComposite kAgain;
        {
            CScriptedStreamReader kReader(kWritten);
            kAgain.ReadFromStream();
        }
        CScriptedStreamWriter kRewriter;
        kAgain.WriteToStream(false);
        // Writing the re-read section again gives the same stream, so the 0-high container does
        // not turn into another height on a second pass.
        EXPECT_EQ(kRewriter.GetScript(), kWritten) << vHeight;
    }
}

} // namespace

TEST_F(GUIExpandingCompositeTest, AButtonOrContainerDeletedOrMovedThroughTheTreeIsForgotten)
{
    // Deleted: the next resize, expand or click no longer reaches it.
    delete m_pkSection->GetContainer();
    EXPECT_EQ(m_pkSection->GetContainer(), nullptr);
    EXPECT_EQ(m_pkSection->GetNumberOfChildren(), 1u);
    // Resizing and clicking must skip the missing container; the click still collapses the
    // section.
    m_pkSection->SetWidth(240);
    EXPECT_FLOAT_EQ(m_pkSection->GetWidth(), 240.0f);
    ClickHeadline(m_pkSection);
    EXPECT_FALSE(m_pkSection->IsExpanded());
    // Without its pair, content goes into the section itself.
    CGUIObject* pkContent = new CGUIObject(m_pkSection, 0, 0, 10, 10);
    EXPECT_EQ(pkContent->GetParent(), m_pkSection);

    // With neither part left, resizing, Expand, SetHeadline and writing must all run without them.
    // Expand still marks the section as expanded.
    delete m_pkSection->GetExpandButton();
    EXPECT_EQ(m_pkSection->GetExpandButton(), nullptr);
    m_pkSection->SetWidth(200);
    m_pkSection->SetHeight(100);
    m_pkSection->Expand();
    EXPECT_TRUE(m_pkSection->IsExpanded());
    m_pkSection->SetHeadline(Qe_String("Gone"));
    {
        CScriptedStreamWriter kWriter;
        m_pkSection->WriteToStream(true);
    }

    // Moved elsewhere: no longer the section's, and left where it went.
    CGUIExpandingComposite* pkOther =
        new CGUIExpandingComposite(&Dialog(), 400, 50, 200, 200, Qe_String("Other"));
    CGUIRepositionCompositeObject* pkMoved = pkOther->GetContainer();
    // Reparenting the container to the dialog removes it from the section, so the section's
    // pointer to it is cleared.
    pkMoved->SetParent(&Dialog());
    pkMoved->SetRelXPos(300);
    EXPECT_EQ(pkOther->GetContainer(), nullptr);
    pkOther->SetWidth(100);
    // Resizing the section no longer lays out the moved container, which keeps the x position of
    // 300 given to it under the dialog.
    EXPECT_FLOAT_EQ(pkMoved->GetRelXPos(), 300.0f);
    delete pkOther;
    // Deleting the section leaves the moved container alive under the dialog, because the
    // container is no longer the section's child.
    EXPECT_EQ(pkMoved->GetParent(), &Dialog());
}
