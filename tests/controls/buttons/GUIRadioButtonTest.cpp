/*
 * Tests radio buttons and their groups. A group built in the dialog holds three base radio
 * buttons, one selected, each with a command that records its name. Two recorders observe the
 * group, one for selection notifications and one for value notifications. Tests click through the
 * event handler or call the group directly, then compare which buttons are selected, what each
 * recorder received and which commands ran. Later tests cover refusing children that are not radio
 * buttons, the drawn disc, standard images, streaming of groups and image radio buttons, and the
 * factory classes.
 */
#include "tests/controls/ControlFixture.h"
#include "tests/core/ScriptedStream.h"

#include "controls/buttons/GUICheckBox.h"
#include "base/GUIException.h"
#include "streaming/GUIStandardFactory.h"
#include "controls/images/GUIImage.h"
#include "core/GUIObserver.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "core/GUIValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace controltest;

namespace
{

// Records every notification in arrival order, the object-only form into one list and the value
// form into another; the index arguments of the value form are ignored.
class CGroupRecorder : public CGUIObserver
{
public:
    void OnNotification(const CGUIObject* pkObject) override { m_apkObjects.push_back(pkObject); }
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        m_akValues.push_back(kValue);
    }
    std::vector<const CGUIObject*> m_apkObjects;
    std::vector<CGUIValue> m_akValues;
};

class CRadioButtonTest : public CControlFixture
{
protected:
    // A group at (100, 100), 300 x 40, with three 100 x 40 buttons side by side; the first selected.
    void MakeGroup()
    {
        // The group is 400 wide, so the buttons fill 100 to 400 in dialog coordinates and 400 to
        // 500 is the group's own area.
        m_pkGroup = new CGUIRadioButtonGroup(&Dialog(), 100, 100, 400, 40);
        for (Qe_Int i = 0; i < 3; ++i)
        {
            // Buttons stand at x 0, 100 and 200 inside the group; only the first is built
            // selected.
            m_apkButtons[i] = new CGUIBaseRadioButton(m_pkGroup, static_cast<Qe_Value>(i * 100), 0, 100, 40, i == 0);
            // Commands named b0, b1 and b2 record into m_akRuns when the command phase runs them.
            m_apkButtons[i]->SetCommand(CGUICommandPtr(new CRecordingCommand(m_akRuns, "b" + std::to_string(i))));
        }
        // Observers are added after the buttons, so building the group reaches no recorder.
        m_pkGroup->AddSelectionObserver(&m_kSelection);
        m_pkGroup->AddValueObserver(&m_kPool);
        Settle();
    }
    std::vector<bool> Selected() const
    {
        return {m_apkButtons[0]->IsSelected(), m_apkButtons[1]->IsSelected(), m_apkButtons[2]->IsSelected()};
    }

    CGUIRadioButtonGroup* m_pkGroup = nullptr;
    CGUIBaseRadioButton* m_apkButtons[3] = {};
    std::vector<std::string> m_akRuns;
    // Each test removes both recorders from the group before it ends, because this fixture's
    // members are destroyed before its base fixture, which holds the dialog the group sits in.
    CGroupRecorder m_kSelection;
    CGroupRecorder m_kPool;
};

TEST_F(CRadioButtonTest, AClickTravelsToTheGroupWhichSelectsNotifiesOnceAndPublishesTheIndex)
{
    MakeGroup();
    EXPECT_EQ(m_pkGroup->GetSelectedRadioButton(), m_apkButtons[0]);
    // 310, 110 falls in the third button, which spans 300 to 400.
    Click(310, 110);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
    // One selection notification, sent by the group rather than the button.
    ASSERT_EQ(m_kSelection.m_apkObjects.size(), 1u);
    EXPECT_EQ(m_kSelection.m_apkObjects[0], m_pkGroup);
    ASSERT_EQ(m_kPool.m_akValues.size(), 1u);
    // The value observer receives the new index as an unsigned value, 2 for the third button.
    EXPECT_EQ(m_kPool.m_akValues[0].GetType(), CGUIValue::QE_UINT);
    EXPECT_EQ(m_kPool.m_akValues[0].ToUInt(), 2u);
    RunCommandPhase();
    // The clicked button's command runs only in the command phase.
    EXPECT_EQ(m_akRuns, (std::vector<std::string>{"b2"}));

    // Again: the command runs, nothing else happens.
    Click(310, 110);
    RunCommandPhase();
    EXPECT_EQ(m_akRuns, (std::vector<std::string>{"b2", "b2"}));
    EXPECT_EQ(m_kSelection.m_apkObjects.size(), 1u);
    EXPECT_EQ(m_kPool.m_akValues.size(), 1u);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));

    // The group's own area: taken, nothing changes; no click reached the dialog above.
    Click(450, 110);
    EXPECT_EQ(m_kSelection.m_apkObjects.size(), 1u);
    const std::vector<std::string> akEvents = m_kEvents.Events();
    // The event log has no D.DoClick entry, so the group kept the click from the dialog.
    EXPECT_EQ(std::find(akEvents.begin(), akEvents.end(), "D.DoClick"), akEvents.end());
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, AClickWithAPressedObjectThatIsNoneOfItsButtonsChangesNothing)
{
    MakeGroup();
    // An object outside the group, at 600, 100.
    CGUIObject* pkOther = new CGUIObject(&Dialog(), 600, 100, 10, 10);
    // A radio button in no group, on the stack for the length of the test.
    CGUIBaseRadioButton kStranger(nullptr, 0, 0, 10, 10, false);
    // The group's DoClick goes by the handler's pressed object. With none, with an outside object
    // or with a radio button outside this group, it returns false and the first button stays
    // selected.
    for (CGUIObject* pkPressed : {static_cast<CGUIObject*>(nullptr), pkOther, static_cast<CGUIObject*>(&kStranger)})
    {
        Events().SetPressedObject(pkPressed, true);
        EXPECT_FALSE(m_pkGroup->DoClick(110, 110));
        EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    }
    // Clears the pressed object so the handler does not keep pointing at kStranger once the test
    // ends.
    Events().SetPressedObject(nullptr, true);
    // None of the three refused clicks sent a selection notification.
    EXPECT_TRUE(m_kSelection.m_apkObjects.empty());
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, SetValueSelectsByIndexOrRefusesAndPassesTheValueOn)
{
    MakeGroup();
    // Index 1 is in range, so the second button is selected and true is returned.
    EXPECT_TRUE(m_pkGroup->SetValue(CGUIValue(static_cast<Qe_Int>(1))));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    // The index, then the given value.
    ASSERT_EQ(m_kPool.m_akValues.size(), 2u);
    EXPECT_EQ(m_kPool.m_akValues[0].ToUInt(), 1u);
    EXPECT_EQ(m_kPool.m_akValues[1].GetType(), CGUIValue::QE_INT);

    // 5 is past the last index and -1 lies below the first; both are refused.
    EXPECT_FALSE(m_pkGroup->SetValue(CGUIValue(static_cast<Qe_Int>(5))));
    EXPECT_FALSE(m_pkGroup->SetValue(CGUIValue(static_cast<Qe_Int>(-1))));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    // Each refusal still passes its value on once, so the value list grows from 2 to 4 while the
    // selection count stays at 1.
    EXPECT_EQ(m_kPool.m_akValues.size(), 4u);
    EXPECT_EQ(m_kSelection.m_apkObjects.size(), 1u);
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, JoiningSelectedDeselectsTheOldAndSelectOnlyWorksInsideTheGroup)
{
    MakeGroup();
    // Joining already selected takes the selection, and all three earlier buttons are deselected.
    CGUIBaseRadioButton* pkFourth = new CGUIBaseRadioButton(m_pkGroup, 300, 0, 50, 40, true);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m_pkGroup->GetSelectedRadioButton(), pkFourth);
    // Select on a member button selects it, and the other two stay off.
    m_apkButtons[1]->Select();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));

    CGUIBaseRadioButton kLoose(nullptr, 0, 0, 10, 10);
    // The loose button points at the group but is not its child.
    kLoose.SetRadioButtonGroup(m_pkGroup);
    kLoose.Select();
    // Select has no effect on a button outside the group's children, and the group keeps button 1.
    EXPECT_FALSE(kLoose.IsSelected());
    EXPECT_EQ(m_pkGroup->GetSelectedRadioButton(), m_apkButtons[1]);
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, AChildThatIsNoRadioButtonIsRefusedWithTheException)
{
    MakeGroup();
    CGUIImage* pkImage = new CGUIImage();
    // An image and a null object passed through the CGUIObject overload both throw and are not
    // added.
    EXPECT_THROW(m_pkGroup->AddObject(pkImage), CGUIIllegalChildException);
    EXPECT_THROW(m_pkGroup->AddObject(static_cast<CGUIObject*>(nullptr)), CGUIIllegalChildException);
    EXPECT_EQ(m_pkGroup->GetNumberOfChildren(), 3u);
    // Each refusal writes this debug line, so the log must hold it at the start of exactly two
    // lines.
    const std::string kLine = "DEBUG: CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and "
                              "derived classes) to a CGUIRadioButtonGroup. AddObject was canceled.\n";
    size_t uiFound = 0;
    for (const std::string& rkLine : m_kLog.Lines())
    {
        uiFound += rkLine.find(kLine) == 0 ? 1 : 0;
    }
    EXPECT_EQ(uiFound, 2u);
    // The group took no ownership of the refused image, so the test deletes it.
    delete pkImage;
    // The radio button overload refuses a null pointer by returning false rather than throwing.
    EXPECT_FALSE(m_pkGroup->AddObject(static_cast<CGUIBaseRadioButton*>(nullptr)));
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, TheDiscTakesTheStateColourAndADotWhenSelected)
{
    MakeGroup();
    // Button 1, not selected, draws two ellipses: the first at its left edge 200, the second 2
    // further in.
    Draw(*m_apkButtons[1]);
    std::vector<CRecordingGfxWrap::Call_t> akDiscs = Gfx().CallsNamed("Ellipse");
    ASSERT_EQ(akDiscs.size(), 2u);
    EXPECT_EQ(akDiscs[0].m_avArgs[0], 200.0f);
    EXPECT_EQ(akDiscs[1].m_avArgs[0], 202.0f);
    // Draw starts a fresh recording, so all three ellipses come from button 0.
    Draw(*m_apkButtons[0]);
    akDiscs = Gfx().CallsNamed("Ellipse");
    ASSERT_EQ(akDiscs.size(), 3u);
    // Being selected, button 0 adds a third ellipse as the dot, starting at 105, 5 in from its
    // left edge at 100.
    EXPECT_EQ(akDiscs[2].m_avArgs[0], 105.0f);
    EXPECT_EQ(akDiscs[2].m_avArgs[2], 135.0f);
    m_pkGroup->RemoveSelectionObserver(&m_kSelection);
    m_pkGroup->RemoveValueObserver(&m_kPool);
}

TEST_F(CRadioButtonTest, ImageButtonsTakeStandardImagesOnlyWhenConstructedForAGroup)
{
    // Registers ten 20 x 20 images with IDs -20 to -11 as the standard radio button images.
    for (Qe_Int i = -20; i <= -11; ++i)
    {
        const ImageResource_t e = static_cast<ImageResource_t>(i);
        Resources().RegisterImageResource(Qe_String("std_rb") + Qe_String(-i) + ".png", e, false);
        Gfx().AddImage(e, 20, 20);
    }
    // The property is global, so it is switched off again at the end to keep other tests
    // unaffected.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    {
        // A default-constructed button gets no standard image and requests none.
        CGUIRadioButton kStreamed;
        EXPECT_EQ(kStreamed.GetStateImage(true), DUMMY_IMAGE);
        EXPECT_EQ(Requests(IMG_STDCTRL_RB_SELECTED_NORMAL), 0);
        // A button built for a group gets the standard selected and unselected images.
        CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(&Dialog(), 0, 0, 100, 100);
        CGUIRadioButton* pkButton = new CGUIRadioButton(pkGroup, 0, 0, 40, 20, true);
        EXPECT_EQ(pkButton->GetStateImage(true), IMG_STDCTRL_RB_SELECTED_NORMAL);
        EXPECT_EQ(pkButton->GetStateImage(false), IMG_STDCTRL_RB_NOTSELECTED_NORMAL);
        for (Qe_Int i = -20; i <= -11; ++i)
        {
            // That button requests each of the ten standard images once.
            EXPECT_EQ(Requests(i), 1) << i;
        }
        // Deleting the group brings every count back to zero, so the button's requests go with it.
        delete pkGroup;
        for (Qe_Int i = -20; i <= -11; ++i)
        {
            EXPECT_EQ(Requests(i), 0) << i;
        }
    }
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
}

// ---------------------------------------------------------------------------------------------------------
// Streaming
// ---------------------------------------------------------------------------------------------------------

Script_t BaseRadioScript(bool bSelected)
{
    // Writes a parentless base radio button in its framed form; the writer collects the script
    // while alive.
    CScriptedStreamWriter kWriter;
    CGUIBaseRadioButton kButton(nullptr, 0, 0, 40, 20, bSelected);
    kButton.WriteToStream(true);
    return kWriter.GetScript();
}

TEST_F(CRadioButtonTest, AStreamedGroupKeepsOnlyTheFirstSelectedAndRoundTrips)
{
    // A parentless source group whose first and third buttons are selected.
    CGUIRadioButtonGroup kSource(nullptr, 0, 0, 200, 40);
    for (bool bSelected : {true, false, true})
    {
        CGUIBaseRadioButton* pkButton = new CGUIBaseRadioButton(nullptr, 0, 0, 40, 20, bSelected);
        // Added through the CGUIObject overload, which accepts radio buttons.
        kSource.AddObject(static_cast<CGUIObject*>(pkButton));
    }
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[0], ScriptItem::Comment("GUIRadioButtonGroup"));
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -24));
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 1));

    // The reader gets the fields from ClassVersion up to the closing comment.
    CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
    CGUIRadioButtonGroup kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    ASSERT_EQ(kCopy.GetNumberOfChildren(), 3u);
    std::vector<bool> abSelected;
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(kCopy.GetChild(i));
        ASSERT_NE(pkButton, nullptr);
        EXPECT_EQ(pkButton->GetRadioButtonGroup(), &kCopy);
        abSelected.push_back(pkButton->IsSelected());
    }
    // After reading, only the first selected child stays selected.
    EXPECT_EQ(abSelected, (std::vector<bool>{true, false, false}));
}

// A streamed group whose children include objects it refuses reads the buttons and deletes the others
// (the leak check of the sanitizer build sees a refused child that was kept by nobody).
TEST_F(CRadioButtonTest, AStreamedGroupDeletesTheChildrenItRefuses)
{
    // A plain composite object holding an object, a radio button and an image, in that order.
    CGUICompositeObject kSource(nullptr, 0, 0, 200, 40);
    new CGUIObject(&kSource, 0, 0, 10, 10);
    kSource.AddObject(new CGUIBaseRadioButton(nullptr, 0, 0, 40, 20, true));
    new CGUIImage(&kSource, 0, 0, 10, 10, DUMMY_IMAGE);
    CScriptedStreamWriter kWriter;
    kSource.WriteToStream(false);
    // Its body is written unframed and placed after a group's ClassVersion 1, so the group reads
    // three children and accepts one of them.
    Script_t kScript{ScriptItem::Int("ClassVersion", 1)};
    kScript.insert(kScript.end(), kWriter.GetScript().begin(), kWriter.GetScript().end());

    CScriptedStreamReader kReader(kScript);
    CGUIRadioButtonGroup kCopy;
    kCopy.ReadFromStream();
    EXPECT_TRUE(kReader.AtEnd());
    // Only the radio button remains as a child.
    ASSERT_EQ(kCopy.GetNumberOfChildren(), 1u);
    CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(kCopy.GetChild(0));
    ASSERT_NE(pkButton, nullptr);
    EXPECT_EQ(pkButton->GetRadioButtonGroup(), &kCopy);
}

TEST_F(CRadioButtonTest, TheImageRadioButtonReadsEveryVersionAndLeavesNoImageToFreeTwice)
{
    // Field names of the older versions in the order they are read; IDs 1 to 10 are given in the
    // same order below.
    const char* apcOld[] = {"IMG_STDCTRL_RB_SELECTED_FOCUSSED",    "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
                            "IMG_STDCTRL_RB_SELECTED_PRESSED",     "IMG_STDCTRL_RB_SELECTED_NORMAL",
                            "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",   "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED",
                            "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", "IMG_STDCTRL_RB_NOTSELECTED_PRESSED",
                            "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",   "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT"};
    for (Qe_Int i = 9; i <= 10; ++i)
    {
        const ImageResource_t e = static_cast<ImageResource_t>(i);
        Resources().RegisterImageResource(Qe_String("more") + Qe_String(i) + ".png", e, false);
        Gfx().AddImage(e, 20, 20);
    }
    const Script_t kFramed = BaseRadioScript(true);
    // Drops the opening comment, the class id and the closing comment, keeping the base button's
    // fields from its ClassVersion on.
    const Script_t kBase(kFramed.begin() + 2, kFramed.end() - 1);
    for (Qe_Int iVersion : {0, 1})
    {
        Script_t kScript = {ScriptItem::Int("ClassVersion", iVersion)};
        // IDs run from 1 in field order, so SELECTED_NORMAL, the fourth name, gets 4 and
        // NOTSELECTED_NORMAL, the ninth, gets 9.
        Qe_Int iID = 1;
        for (const char* pc : apcOld)
        {
            kScript.push_back(ScriptItem::Int(pc, iID++));
        }
        kScript.insert(kScript.end(), kBase.begin(), kBase.end());
        {
            CScriptedStreamReader kReader(kScript);
            CGUIRadioButton kButton;
            kButton.ReadFromStream();
            EXPECT_TRUE(kReader.AtEnd()) << iVersion;
            EXPECT_TRUE(kButton.IsSelected()) << iVersion;
            // The selected image is the old selected-normal field, 4, and the unselected one is
            // the old unselected-normal field, 9.
            EXPECT_EQ(kButton.GetStateImage(true), static_cast<ImageResource_t>(4)) << iVersion;
            EXPECT_EQ(kButton.GetStateImage(false), static_cast<ImageResource_t>(9)) << iVersion;
            // The read button holds one request for image 4, released when it leaves the scope.
            EXPECT_EQ(Requests(4), 1) << iVersion;
        }
        EXPECT_EQ(Requests(4), 0) << iVersion;
    }

    // Written and read back.
    CGUIRadioButton kButton;
    // Ten images in SetImages order, the last two left as the dummy image.
    kButton.SetImages(static_cast<ImageResource_t>(1), static_cast<ImageResource_t>(2),
                      static_cast<ImageResource_t>(3), static_cast<ImageResource_t>(4),
                      static_cast<ImageResource_t>(5), static_cast<ImageResource_t>(6),
                      static_cast<ImageResource_t>(7), static_cast<ImageResource_t>(8), DUMMY_IMAGE, DUMMY_IMAGE);
    // Nine-patch values 1, 2, 3, 4; GetRight returns the fourth, 4, after the read.
    kButton.GetNinePatch().Assign(1, 2, 3, 4);
    CScriptedStreamWriter kWriter;
    kButton.WriteToStream(true);
    const Script_t kScript = kWriter.GetScript();
    EXPECT_EQ(kScript[1], ScriptItem::Int("ControlClassID", -14));
    // The writer produces version 3, while versions 0 and 1 are still read.
    EXPECT_EQ(kScript[2], ScriptItem::Int("ClassVersion", 3));
    {
        CScriptedStreamReader kReader(Script_t(kScript.begin() + 2, kScript.end() - 1));
        CGUIRadioButton kCopy;
        kCopy.ReadFromStream();
        EXPECT_TRUE(kReader.AtEnd());
        EXPECT_EQ(kCopy.GetNinePatch().GetRight(), 4u);
        CScriptedStreamWriter kAgain;
        kCopy.WriteToStream(true);
        // The copy writes the same script, nine-patch included.
        EXPECT_EQ(kAgain.GetScript(), kScript);
    }
    // With the copy gone, kButton still holds its own request for image 1.
    EXPECT_EQ(Requests(1), 1);

    // A refused version after the requests were freed: nothing is freed twice.
    {
        // Version 4 is refused; the read drops the images the button held before it throws, and
        // the destructor must not release them again.
        CScriptedStreamReader kReader({ScriptItem::Int("ClassVersion", 4)});
        EXPECT_THROW(kButton.ReadFromStream(), CGUIStreamingException);
        EXPECT_EQ(kButton.GetStateImage(true), DUMMY_IMAGE);
    }
    // Both counts end at zero and not below, so each request was freed once.
    EXPECT_EQ(Requests(1), 0);
    EXPECT_EQ(Requests(4), 0);
}

TEST_F(CRadioButtonTest, TheStandardFactoryCreatesCheckBoxesRadioButtonsAndGroups)
{
    CGUIStandardFactory kFactory;
    const struct
    {
        ControlClassID_t eID;
        const char* pcTag;
    } akCases[] = {{GUI_BASECHECKBOX, "GUIBaseCheckBox"},
                   {GUI_CHECKBOX, "GUICheckBox"},
                   {GUI_BASERADIOBUTTON, "GUIBaseRadioButton"},
                   {GUI_RADIOBUTTON, "GUIRadioButton"},
                   {GUI_RADIOBUTTONGROUP, "GUIRadioButtonGroup"}};
    for (const auto& rkCase : akCases)
    {
        // Each class ID gives an object whose XML tag names that class.
        std::unique_ptr<CGUIObject> pkObject(kFactory.CreateControl(rkCase.eID));
        ASSERT_NE(pkObject, nullptr) << rkCase.pcTag;
        EXPECT_EQ(pkObject->GetXMLTag(), Qe_String(rkCase.pcTag));
    }
}

} // namespace
