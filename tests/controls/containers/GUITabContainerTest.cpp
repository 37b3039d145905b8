/*
 * Exercises CGUITabContainer, a composite of a radio-button box and a client area that holds one
 * CGUITabItem page per tab, with one button kept for each page. Tests add pages, click buttons
 * through the fixture, resize and remove pages, and check that buttons, labels, the visible page
 * and the selected button stay in step. Other tests check that button geometry follows alignment,
 * auto size and centring. Streaming tests capture writes with CScriptedStreamWriter and replay
 * edited scripts with CScriptedStreamReader. They cover round trips, older and unknown class
 * versions, clamped button sizes, and streams whose children are not in the expected order.
 */
#include "tests/controls/containers/ContainerTestSupport.h"
#include "tests/core/ScriptedStream.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUILocalisationHandler.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"
#include "controls/containers/GUITabItemBehaviour.h"
#include "controls/text/GUIText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef ScriptItem S;
typedef std::vector<ScriptItem> Script_t;

// Position, then width and height, relative to the parent: {0, 20, 300, 180} is a 180-high area
// starting at y 20.
std::vector<Qe_Value> Geometry(const CGUIObject* pkObject)
{
    return {pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight()};
}

class GUITabContainerTest : public containertest::CContainerFixture
{
protected:
    // A container at (100, 50), 300 x 200, with the defaults.
    void SetUp() override
    {
        // With the defaults the button box is a 20-high strip along the top, which the first test
        // checks.
        m_pkTabs = new CGUITabContainer(&Dialog(), 100, 50, 300, 200, static_cast<ObjectHandle_t>(80));
    }
    // Pages are added through the container itself, which must accept each one; titles go in as
    // plain text.
    void AddPages(CGUITabContainer* pkTabs, const std::vector<std::string>& akTitles)
    {
        for (const std::string& rkTitle : akTitles)
        {
            CGUITabItem* pkPage = new CGUITabItem();
            pkPage->SetText(Qe_String(rkTitle.c_str()));
            EXPECT_TRUE(pkTabs->AddObject(pkPage));
        }
    }
    CGUIRadioButton* Button(CGUITabContainer* pkTabs, Qe_UInt uiIndex)
    {
        // The button box's child as a radio button; a child of any other type gives nullptr.
        return dynamic_cast<CGUIRadioButton*>(pkTabs->GetButtonBox()->GetChild(uiIndex));
    }
    std::vector<Qe_String> Labels(CGUITabContainer* pkTabs)
    {
        std::vector<Qe_String> akLabels;
        for (Qe_UInt i = 0; i < pkTabs->GetButtonBox()->GetNumberOfChildren(); ++i)
        {
            akLabels.push_back(*Button(pkTabs, i)->GetLabel()->GetText());
        }
        return akLabels;
    }
    // Index of the only visible page, or -1 when none or several are visible.
    Qe_Int VisiblePage(CGUITabContainer* pkTabs)
    {
        Qe_Int iVisible = -1;
        CGUITabClientArea* pkArea = pkTabs->GetClientArea();
        for (Qe_UInt i = 0; i < pkArea->GetNumberOfChildren(); ++i)
        {
            if (!pkArea->GetChild(i)->IsInvisible())
            {
                if (iVisible >= 0)
                {
                    return -1;
                }
                iVisible = static_cast<Qe_Int>(i);
            }
        }
        return iVisible;
    }
    // -1 when none is selected, -2 once a second selected button is found, otherwise the index.
    Qe_Int SelectedButton(CGUITabContainer* pkTabs)
    {
        Qe_Int iSelected = -1;
        for (Qe_UInt i = 0; i < pkTabs->GetButtonBox()->GetNumberOfChildren(); ++i)
        {
            if (Button(pkTabs, i)->IsSelected())
            {
                iSelected = (iSelected >= 0) ? -2 : static_cast<Qe_Int>(i);
            }
        }
        return iSelected;
    }
    // Clicks inside the button's area through the fixture's pointer helpers.
    void ClickTab(CGUITabContainer* pkTabs, Qe_UInt uiIndex) { ClickInside(*Button(pkTabs, uiIndex)); }
    CGUITabContainer* m_pkTabs = nullptr;
};

TEST_F(GUITabContainerTest, NewContainerPlacesBoxAndClientAreaAndMakesOneButtonPerPage)
{
    ASSERT_NE(m_pkTabs->GetButtonBox(), nullptr);
    ASSERT_NE(m_pkTabs->GetClientArea(), nullptr);
    EXPECT_EQ(m_pkTabs->GetButtonBox()->GetXMLTag(), Qe_String("GUITabButtonBox"));
    EXPECT_EQ(m_pkTabs->GetClientArea()->GetXMLTag(), Qe_String("GUITabClientArea"));
    // The box takes a 20-high strip at the top, and the client area takes the remaining 180.
    EXPECT_EQ(Geometry(m_pkTabs->GetButtonBox()), (std::vector<Qe_Value>{0, 0, 300, 20}));
    EXPECT_EQ(Geometry(m_pkTabs->GetClientArea()), (std::vector<Qe_Value>{0, 20, 300, 180}));
    EXPECT_EQ(m_pkTabs->GetButtonBox()->GetNumberOfChildren(), 0u);

    AddPages(m_pkTabs, {"One", "Two", "Three"});
    EXPECT_EQ(m_pkTabs->GetNumberOfTabs(), 3u);
    // Pages go into the client area, so the container keeps just its two parts.
    EXPECT_EQ(m_pkTabs->GetNumberOfChildren(), 2u);
    ASSERT_EQ(m_pkTabs->GetButtonBox()->GetNumberOfChildren(), 3u);
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        // Three buttons share the width of 300: each is 100 wide with the i-th at 100 * i, and
        // each page fills the client area.
        EXPECT_EQ(Geometry(Button(m_pkTabs, i)), (std::vector<Qe_Value>{100.0f * i, 0, 100, 20})) << i;
        EXPECT_EQ(Geometry(m_pkTabs->GetClientArea()->GetChild(i)), (std::vector<Qe_Value>{0, 0, 300, 180}));
    }
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"One", "Two", "Three"}));
    // The first page added becomes visible and its button selected.
    EXPECT_EQ(VisiblePage(m_pkTabs), 0);
    EXPECT_EQ(SelectedButton(m_pkTabs), 0);
    CGUIText* pkLabel = Button(m_pkTabs, 1)->GetLabel();
    // The label spans the whole 100-wide button.
    EXPECT_FLOAT_EQ(pkLabel->GetTextWidth(), 100.0f);
    EXPECT_EQ(pkLabel->GetTextColorStandard(), 0xFF000000u);

    // Only pages go in; the refusal changes nothing.
    CGUIObject kLoose(nullptr, 0, 0, 5, 5);
    // Neither the container nor its client area takes an object that is not a page, and the loose
    // object keeps no parent.
    EXPECT_FALSE(m_pkTabs->AddObject(&kLoose));
    EXPECT_FALSE(m_pkTabs->GetClientArea()->AddObject(&kLoose));
    EXPECT_FALSE(m_pkTabs->AddObject(static_cast<CGUITabItem*>(nullptr)));
    EXPECT_EQ(m_pkTabs->GetNumberOfTabs(), 3u);
    EXPECT_EQ(kLoose.GetParent(), nullptr);

    // An index equal to the number of pages changes nothing.
    m_pkTabs->SetCurrentTabIndex(3);
    EXPECT_EQ(m_pkTabs->GetCurrentTabIndex(), 0u);
    EXPECT_EQ(VisiblePage(m_pkTabs), 0);
    m_pkTabs->SetCurrentTabIndex(1);
    EXPECT_EQ(VisiblePage(m_pkTabs), 1);
}

TEST_F(GUITabContainerTest, ClickShowsItsPageAndSelectsItsButton)
{
    AddPages(m_pkTabs, {"One", "Two", "Three"});
    ClickTab(m_pkTabs, 2);
    EXPECT_EQ(VisiblePage(m_pkTabs), 2);
    EXPECT_EQ(SelectedButton(m_pkTabs), 2);
    // A click shows its page without changing the current tab index, which stays 0.
    EXPECT_EQ(m_pkTabs->GetCurrentTabIndex(), 0u);
    ClickTab(m_pkTabs, 1);
    EXPECT_EQ(VisiblePage(m_pkTabs), 1);
    EXPECT_EQ(SelectedButton(m_pkTabs), 1);

    // A resize lays the buttons out again and shows the active page.
    m_pkTabs->SetWidth(330);
    EXPECT_EQ(VisiblePage(m_pkTabs), 0);
    EXPECT_EQ(SelectedButton(m_pkTabs), 0);
    EXPECT_FLOAT_EQ(m_pkTabs->GetClientArea()->GetChild(2)->GetWidth(), 330.0f);

    // The behaviour alone: whatever was visible, only its page shows, and the click goes on.
    CGUITabItemBehaviour kBehaviour(1);
    // Without a container the behaviour has nothing to show and returns false.
    EXPECT_FALSE(kBehaviour.DoClick(0, 0));
    kBehaviour.SetContainer(m_pkTabs->GetClientArea());
    // Page 2 is made visible as well, so the click has to hide it.
    m_pkTabs->GetClientArea()->GetChild(2)->SetInvisible(false);
    // Still false, so the click is passed on, yet now only page 1 shows.
    EXPECT_FALSE(kBehaviour.DoClick(0, 0));
    EXPECT_EQ(VisiblePage(m_pkTabs), 1);
}

TEST_F(GUITabContainerTest, ButtonSizeFollowsAlignmentAutoSizeAndCentring)
{
    struct Case_t
    {
        CGUICommonEnums::Alignment_t eAlignment;
        Qe_Value vWidth;
        Qe_Value vHeight;
        Qe_Bool bAutoSize;
        Qe_Bool bCenter;
        std::vector<Qe_Value> avBox;
        std::vector<Qe_Value> avClientArea;
        std::vector<Qe_Value> avSecondButton;
    };
    // Auto size shares the box: 250 / 3 = 83.3 comes out as 83, so the second button sits at 83.
    // At width 1000 the share stops at 200, and centring puts the 600 of buttons in the middle,
    // the second at 200 + 200 = 400. Left and right boxes are 100 wide and stack 20-high buttons.
    // Right with auto size and centring gives 50-high buttons, the 150 of them centred in 200, so
    // the second starts at 25 + 50 = 75.
    const Case_t akCases[] = {
        {CGUICommonEnums::ALIGN_TOP, 250, 200, true, false, {0, 0, 250, 20}, {0, 20, 250, 180}, {83, 0, 83, 20}},
        {CGUICommonEnums::ALIGN_TOP, 1000, 200, true, false, {0, 0, 1000, 20}, {0, 20, 1000, 180}, {200, 0, 200, 20}},
        {CGUICommonEnums::ALIGN_TOP, 1000, 200, true, true, {0, 0, 1000, 20}, {0, 20, 1000, 180}, {400, 0, 200, 20}},
        {CGUICommonEnums::ALIGN_BOTTOM, 300, 200, false, false, {0, 180, 300, 20}, {0, 0, 300, 180}, {100, 0, 100, 20}},
        {CGUICommonEnums::ALIGN_LEFT, 300, 200, false, false, {0, 0, 100, 200}, {100, 0, 200, 200}, {0, 20, 100, 20}},
        {CGUICommonEnums::ALIGN_RIGHT, 300, 200, false, false, {200, 0, 100, 200}, {0, 0, 200, 200}, {0, 20, 100, 20}},
        {CGUICommonEnums::ALIGN_RIGHT, 300, 200, true, true, {200, 0, 100, 200}, {0, 0, 200, 200}, {0, 75, 100, 50}},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUITabContainer kTabs(nullptr, 0, 0, rkCase.vWidth, rkCase.vHeight);
        kTabs.SetButtonPosition(rkCase.eAlignment);
        kTabs.SetButtonAutoSize(rkCase.bAutoSize);
        kTabs.SetCenterButtons(rkCase.bCenter);
        AddPages(&kTabs, {"A", "B", "C"});
        EXPECT_EQ(Geometry(kTabs.GetButtonBox()), rkCase.avBox) << rkCase.eAlignment;
        EXPECT_EQ(Geometry(kTabs.GetClientArea()), rkCase.avClientArea) << rkCase.eAlignment;
        EXPECT_EQ(Geometry(Button(&kTabs, 1)), rkCase.avSecondButton) << rkCase.eAlignment << " " << rkCase.vWidth;
    }
}

TEST_F(GUITabContainerTest, RemovingPagesKeepsButtonsInStep)
{
    AddPages(m_pkTabs, {"One", "Two", "Three", "Four"});
    // Deleting a page removes its button from the box.
    delete m_pkTabs->GetClientArea()->GetChild(1);
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"One", "Three", "Four"}));

    CGUIObject* pkPage = m_pkTabs->GetClientArea()->GetChild(0);
    // Removing a page from the client area also removes its button, but leaves the page for the
    // test to delete.
    m_pkTabs->GetClientArea()->RemoveObject(pkPage);
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"Three", "Four"}));
    delete pkPage;

    // Through the container the page leaves the client area without being deleted.
    pkPage = m_pkTabs->GetClientArea()->GetChild(1);
    m_pkTabs->RemoveObject(pkPage);
    EXPECT_EQ(pkPage->GetParent(), nullptr);
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"Three"}));
    EXPECT_EQ(m_pkTabs->GetNumberOfTabs(), 1u);
    delete pkPage;

    // Clicking after the changes still shows the right page.
    AddPages(m_pkTabs, {"Five"});
    // After the removals the new page's button is index 1, and clicking it shows page 1.
    ClickTab(m_pkTabs, 1);
    EXPECT_EQ(VisiblePage(m_pkTabs), 1);

    // A client area of no container refreshes nothing until it gets one.
    CGUITabClientArea kLooseArea;
    // A client area with no container still accepts pages; there are no buttons to update.
    EXPECT_TRUE(kLooseArea.AddObject(new CGUITabItem(0, 0, 10, 10, Qe_String("X"))));
    EXPECT_EQ(kLooseArea.GetNumberOfChildren(), 1u);
}

TEST_F(GUITabContainerTest, PageTitleIsPlainOrLocalised)
{
    CGUILocalisationHandler& rkLocalisation = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // Registers a text at run time and gets back its resource ID.
    const TextResource_t eText = rkLocalisation.AddDynamicText(Qe_String("Einstellungen"));
    CGUITabItem kPlain;
    // A default page has the title "Headline" and the composite's XML tag; the page built from a
    // text ID reports GUITabItem.
    EXPECT_EQ(kPlain.GetText(), Qe_String("Headline"));
    EXPECT_EQ(kPlain.GetXMLTag(), Qe_String("GUICompositeObject"));
    CGUITabItem kLocalised(0, 0, 10, 10, eText);
    EXPECT_EQ(kLocalised.GetXMLTag(), Qe_String("GUITabItem"));
    EXPECT_EQ(kLocalised.GetText(), Qe_String("Einstellungen"));
    // Plain text set afterwards replaces the localised title.
    kLocalised.SetText(Qe_String("Plain"));
    EXPECT_EQ(kLocalised.GetText(), Qe_String("Plain"));

    // A new title reaches its button at the next button update.
    AddPages(m_pkTabs, {"One"});
    static_cast<CGUITabItem*>(m_pkTabs->GetClientArea()->GetChild(0))->SetText(eText);
    // SetText alone does not relabel the button.
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"One"}));
    // The resize rebuilds the buttons, and the new title appears.
    m_pkTabs->SetHeight(190);
    EXPECT_EQ(Labels(m_pkTabs), (std::vector<Qe_String>{"Einstellungen"}));

    // Streamed: a non-zero text ID wins over the text; ID 0 leaves the plain text.
    for (Qe_Int iTextID : {static_cast<Qe_Int>(eText), 0})
    {
        CGUITabItem kSource(0, 0, 10, 10, Qe_String("Plain"));
        CScriptedStreamWriter kWriter;
        kSource.WriteToStream(false);
        Script_t kScript = kWriter.GetScript();
        ASSERT_EQ(kScript[0], S::Int("ClassVersion", 1));
        // The second-to-last item written is TextID; it is replaced with each ID under test.
        kScript[kScript.size() - 2] = S::Int("TextID", iTextID);
        CGUITabItem kRead;
        CScriptedStreamReader kReader(kScript);
        kRead.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kRead.GetText(), Qe_String(iTextID != 0 ? "Einstellungen" : "Plain"));
    }
}

TEST_F(GUITabContainerTest, RoundTripsAndStaysClickableAfterWriting)
{
    m_pkTabs->SetButtonSize(80, 24);
    m_pkTabs->SetCenterButtons(true);
    m_pkTabs->SetFontID(static_cast<FontResource_t>(3));
    // Four margins; GetRight reads back the fourth.
    m_pkTabs->GetNinePatch().Assign(1, 2, 3, 4);
    AddPages(m_pkTabs, {"One", "Two", "Three"});
    // Page 1 gets a child of its own, which the copy must still hold after the round trip.
    new CGUIObject(static_cast<CGUITabItem*>(m_pkTabs->GetClientArea()->GetChild(1)), 5, 5, 20, 20,
                   static_cast<ObjectHandle_t>(81));
    CScriptedStreamWriter kWriter;
    m_pkTabs->WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], S::Int("ControlClassID", -51));
    EXPECT_EQ(kScript[2], S::Int("ClassVersion", 2));
    // The last 8 items are the container's own closing fields and the final item; FontID follows
    // the images section.
    const Script_t kTail(kScript.end() - 8, kScript.end());
    EXPECT_EQ(kTail[0], S::Comment("/Images"));
    EXPECT_EQ(kTail[1], S::Int("FontID", 3));
    EXPECT_EQ(kTail[6], S::Comment("/GUITabContainer"));

    // Writing leaves the tabs working.
    ClickTab(m_pkTabs, 2);
    EXPECT_EQ(VisiblePage(m_pkTabs), 2);
    EXPECT_EQ(SelectedButton(m_pkTabs), 2);

    CGUIStandardFactory kFactory;
    CGUITabContainer* pkCopy = static_cast<CGUITabContainer*>(kFactory.CreateControl(GUI_TABCONTAINER));
    ASSERT_NE(pkCopy, nullptr);
    // Put on the dialog so the fixture's clicks can reach the copy.
    Dialog().AddObject(pkCopy);
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        pkCopy->ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    ASSERT_EQ(pkCopy->GetNumberOfChildren(), 2u);
    ASSERT_NE(pkCopy->GetButtonBox(), nullptr);
    ASSERT_NE(pkCopy->GetClientArea(), nullptr);
    // The client area is linked back to the copy that read it.
    EXPECT_EQ(pkCopy->GetClientArea()->GetContainer(), pkCopy);
    EXPECT_EQ(Labels(pkCopy), (std::vector<Qe_String>{"One", "Two", "Three"}));
    EXPECT_EQ(pkCopy->GetCenterButtons(), true);
    EXPECT_EQ(pkCopy->GetFontID(), static_cast<FontResource_t>(3));
    EXPECT_EQ(pkCopy->GetNinePatch().GetRight(), 4u);
    // Centring: 300 - 3 * 80 = 60 spare, halved, puts the first 80 x 24 button at x 30.
    EXPECT_EQ(Geometry(Button(pkCopy, 0)), (std::vector<Qe_Value>{30, 0, 80, 24}));
    {
        CScriptedStreamWriter kRewriter;
        pkCopy->WriteToStream(true);
        const Script_t kRewritten = kRewriter.GetScript();
        ASSERT_EQ(kRewritten.size(), kScript.size());
        for (size_t i = 0; i < kScript.size(); ++i)
        {
            EXPECT_EQ(kRewritten[i], kScript[i]) << i;
        }
    }
    // Moved to show that clicks still find the buttons after the container moves.
    pkCopy->SetRelXPos(420);
    ClickTab(pkCopy, 1);
    EXPECT_EQ(VisiblePage(pkCopy), 1);
    // Page 1 kept its streamed child.
    EXPECT_EQ(static_cast<CGUICompositeObject*>(pkCopy->GetClientArea()->GetChild(1))->GetNumberOfChildren(), 1u);

    // Version 1: no centring and no font in the stream; both return to their defaults.
    Script_t kOld{S::Int("ClassVersion", 1)};
    // Starts after the header and ClassVersion items, stops before the final item, and drops the
    // two version 2 fields.
    for (Script_t::const_iterator it = kScript.begin() + 3; it != kScript.end() - 1; ++it)
    {
        if (!(*it == S::Bool("CenterButtons", true)) && !(*it == S::Int("FontID", 3)))
        {
            kOld.push_back(*it);
        }
    }
    // Three header items and the last one dropped, ClassVersion 1 added, and two fields removed.
    ASSERT_EQ(kOld.size(), kScript.size() - 3 - 1 + 1 - 2);
    CGUITabContainer kV1;
    // Non-default values are set first, so the version 1 read has to reset them.
    kV1.SetCenterButtons(true);
    kV1.SetFontID(static_cast<FontResource_t>(3));
    {
        CScriptedStreamReader kReader(kOld);
        kV1.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    EXPECT_FALSE(kV1.GetCenterButtons());
    EXPECT_EQ(kV1.GetFontID(), FNT_DEFAULT);
    EXPECT_EQ(kV1.GetNumberOfTabs(), 3u);

    // Version 3, above the 2 written, throws.
    for (Qe_Int iVersion : {3})
    {
        CScriptedStreamReader kReader(Script_t{S::Int("ClassVersion", iVersion)});
        CGUITabContainer kBad;
        EXPECT_THROW(kBad.ReadFromStream(), CGUIStreamingException);
    }
}

// The button sizes are pixel geometry, bounded as such when read: a button box made from a height of
// 1e13 would be exported that high and read back clamped (found by the dialog-export fuzzer).
TEST_F(GUITabContainerTest, ButtonSizesBeyondTheGeometryBoundAreClampedWhenRead)
{
    CScriptedStreamWriter kWriter;
    CGUITabContainer(nullptr, 0, 0, 300, 200).WriteToStream(false);
    Script_t kScript = kWriter.GetScript();
    for (ScriptItem& rkItem : kScript)
    {
        if (rkItem.kTag == "ButtonHeight")
        {
            // Far beyond the bound; the read clamps it to 16777216.
            rkItem = S::Float("ButtonHeight", 1.383e13f);
        }
        else if (rkItem.kTag == "MaxButtonWidth")
        {
            // Clamped at the other end, to -16777216.
            rkItem = S::Float("MaxButtonWidth", -1e30f);
        }
    }
    CGUITabContainer kTabs(nullptr, 0, 0, 300, 200);
    CScriptedStreamReader kReader(kScript);
    kTabs.ReadFromStream();
    Qe_Value vWidth = 0.0f;
    Qe_Value vHeight = 0.0f;
    kTabs.GetButtonSize(vWidth, vHeight);
    EXPECT_EQ(vHeight, 16777216.0f);
    kTabs.GetButtonMaxSize(vWidth, vHeight);
    EXPECT_EQ(vWidth, -16777216.0f);
    ASSERT_NE(kTabs.GetButtonBox(), nullptr);
    // The clamped height also sizes the button box.
    EXPECT_EQ(kTabs.GetButtonBox()->GetHeight(), 16777216.0f);
}

// The stream of a tab container whose children are kSource's.
Script_t TabContainerScript(CGUICompositeObject& kSource)
{
    // The source's own stream, its base data and children, with a tab container class version put
    // in front.
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    Script_t kScript = kWriter.GetScript();
    kScript.insert(kScript.begin(), S::Int("ClassVersion", 2));
    CScriptedStreamWriter kRowWriter;
    // A default container supplies the tab container's own section, from its opening comment to
    // the end.
    CGUITabContainer(nullptr, 0, 0, 300, 200).WriteToStream(false);
    const Script_t kRows = kRowWriter.GetScript();
    const Script_t::const_iterator itRows =
        std::find(kRows.begin(), kRows.end(), S::Comment("GUITabContainer"));
    // Fails the test if the default stream has no such comment.
    EXPECT_NE(itRows, kRows.end());
    kScript.insert(kScript.end(), itRows, kRows.end());
    return kScript;
}

TEST_F(GUITabContainerTest, PartsAfterAnotherChildAreTakenAndReadBackTheSame)
{
    // A plain composite stands before the button box and the client area.
    CGUICompositeObject kSource(nullptr, 0, 0, 300, 200);
    // An extra composite as child 0.
    new CGUICompositeObject(&kSource, 0, 0, 10, 10);
    CGUIRadioButtonGroup* pkBox = new CGUIRadioButtonGroup(&kSource, 0, 0, 300, 20);
    CGUITabClientArea* pkArea = new CGUITabClientArea(&kSource, 0, 20, 300, 180);
    CGUITabItem* pkPage = new CGUITabItem();
    pkPage->SetText(Qe_String("One"));
    EXPECT_TRUE(pkArea->AddObject(pkPage));
    CGUIRadioButton* pkButton = new CGUIRadioButton(nullptr, 0, 0, 0, 0, false);
    // The box already holds a button; after reading, the labels still come out as the single
    // page's title.
    EXPECT_TRUE(pkBox->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton)));

    CGUITabContainer kTabs(nullptr, 0, 0, 300, 200);
    {
        CScriptedStreamReader kReader(TabContainerScript(kSource));
        kTabs.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
    }
    // The extra child stays, and the parts are recognised at indexes 1 and 2.
    EXPECT_EQ(kTabs.GetNumberOfChildren(), 3u);
    EXPECT_EQ(static_cast<CGUIObject*>(kTabs.GetButtonBox()), kTabs.GetChild(1));
    EXPECT_EQ(static_cast<CGUIObject*>(kTabs.GetClientArea()), kTabs.GetChild(2));
    EXPECT_EQ(Labels(&kTabs), (std::vector<Qe_String>{"One"}));

    CScriptedStreamWriter kWriter;
    kTabs.WriteToStream(false);
    const Script_t kWritten = kWriter.GetScript();
    CGUITabContainer kAgain(nullptr, 0, 0, 300, 200);
    {
        CScriptedStreamReader kReader(kWritten);
        kAgain.ReadFromStream();
    }
    EXPECT_EQ(kAgain.GetNumberOfChildren(), 3u);
    CScriptedStreamWriter kRewriter;
    kAgain.WriteToStream(false);
    // Writing the re-read container again reproduces the first write.
    EXPECT_EQ(kRewriter.GetScript(), kWritten);
}

TEST_F(GUITabContainerTest, StreamWithoutTheExpectedChildrenFindsOrMakesTheParts)
{
    // Child 0 is a plain composite carrying the button box's tag; the client area stands second.
    CGUICompositeObject kSource(nullptr, 0, 0, 300, 200);
    CGUICompositeObject* pkFake = new CGUICompositeObject(&kSource, 0, 0, 10, 10);
    // Only the tag says button box; the object is a plain composite.
    pkFake->SetXMLTag("GUITabButtonBox");
    CGUITabClientArea* pkArea = new CGUITabClientArea(&kSource, 0, 20, 300, 180);
    for (const char* pcTitle : {"One", "Two"})
    {
        CGUITabItem* pkPage = new CGUITabItem();
        pkPage->SetText(Qe_String(pcTitle));
        EXPECT_TRUE(pkArea->AddObject(pkPage));
    }
    CGUITabContainer kTabs(nullptr, 0, 0, 300, 200);
    CScriptedStreamReader kReader(TabContainerScript(kSource));
    kTabs.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    ASSERT_NE(kTabs.GetButtonBox(), nullptr);
    ASSERT_NE(kTabs.GetClientArea(), nullptr);
    // The fake is not taken as the box; the container ends with three children and a working box.
    EXPECT_NE(static_cast<CGUIObject*>(kTabs.GetButtonBox()), kTabs.GetChild(0));
    EXPECT_EQ(kTabs.GetNumberOfChildren(), 3u);
    EXPECT_EQ(Labels(&kTabs), (std::vector<Qe_String>{"One", "Two"}));
}

} // namespace
