// A dialog of one control of every framework class, built as an application builds it (containers
// with their pages, items and children), carrying a behaviour, a command, a layouter and a text type of
// every class, and an animation file with an animation of every class: both load through the factory
// manager without an error line or a skipped element, and what was loaded exports the same text again.
#include "tests/controls/ControlFixture.h"
#include "tests/resources/GUIResourceManagerStreams.h"

#include "dynamics/animations/GUIAnimation.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderXML.h"
#include "streaming/GUIStreamWriterXML.h"

#include "controls/images/GUIAnimatedImage.h"
#include "controls/buttons/GUIBaseButton.h"
#include "controls/buttons/GUIBaseCheckBox.h"
#include "controls/text/GUIBaseInputField.h"
#include "controls/containers/GUIBaseMessageBox.h"
#include "controls/buttons/GUIBaseRadioButton.h"
#include "controls/values/GUIBaseSlider.h"
#include "controls/text/GUIBaseTextField.h"
#include "controls/buttons/GUIBlendButton.h"
#include "controls/buttons/GUIButton.h"
#include "controls/values/GUICalendar.h"
#include "controls/containers/GUICarousel.h"
#include "controls/containers/GUICenterFocusContainer.h"
#include "controls/charts/GUIChart.h"
#include "controls/buttons/GUICheckBox.h"
#include "controls/values/GUICircularSlider.h"
#include "controls/values/GUIClock.h"
#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIComboBoxHeader.h"
#include "core/GUICompositeObject.h"
#include "controls/text/GUIEdit.h"
#include "controls/containers/GUIExpandingComposite.h"
#include "controls/containers/GUIFragmentContainer.h"
#include "controls/values/GUIGauge.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/charts/GUIGraph.h"
#include "controls/containers/GUIGroupContainer.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/images/GUIImage.h"
#include "controls/images/GUIImageStack.h"
#include "controls/text/GUIInputField.h"
#include "controls/values/GUIKnob.h"
#include "controls/containers/GUILayerContainer.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"
#include "core/GUIObject.h"
#include "controls/text/GUIKeyboard.h"
#include "controls/text/GUIOnscreenKeyboard.h"
#include "controls/containers/GUIPageContainer.h"
#include "controls/charts/GUIPlot.h"
#include "controls/buttons/GUIPrimitiveButton.h"
#include "controls/values/GUIProgressBar.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRadialSlider.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "controls/values/GUIRangeSlider.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "controls/text/GUIRichText.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/containers/GUIScrollView.h"
#include "controls/text/GUIScrollingTextField.h"
#include "controls/values/GUISegmentBar.h"
#include "controls/values/GUISlider.h"
#include "controls/containers/GUISplitContainer.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"
#include "controls/text/GUITextField.h"
#include "controls/containers/GUITouchScrollView.h"
#include "controls/images/GUIVideo.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace controltest;

namespace
{
// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which then
// fails the comparisons that use it.
std::string Slurp(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
}

// IDs are plain integers here, cast to the handle type the constructors take.
ObjectHandle_t ID(Qe_Int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

class CAllClassesDialogTest : public CControlFixture
{
protected:
    // Records whether the graphics environment existed before this test, so that the destructor
    // deletes it only when this test brought it in.
    CAllClassesDialogTest() : m_bHadGfxEnv(CGUIComponentManager::GetInstance().HasGfxEnv())
    {
        RegisterBuiltInImages();
    }
    ~CAllClassesDialogTest() override
    {
        // The animation handler belongs to the component manager singleton, so animations a test
        // added would otherwise remain for the tests after it.
        CGUIComponentManager::GetInstance().GetAnimationHandler().RemoveAllAnimations();
        // The layer container asks for the graphics environment, which then stays in the registry.
        if (!m_bHadGfxEnv)
        {
            CGUIComponentManager::GetInstance().DeleteGfxEnv();
        }
        // Deletes every path handed out by PathOf, including those that were only read. A path
        // handed out twice is removed once, and the second std::remove finds nothing.
        for (const std::string& rkFile : m_akFiles)
        {
            std::remove(rkFile.c_str());
        }
    }

    std::string PathOf(const std::string& kName)
    {
        // Every file goes under SKYLET_TEST_OUTPUT_DIR and is noted for deletion when the fixture
        // ends.
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/" + kName;
        m_akFiles.push_back(kPath);
        return kPath;
    }
    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
    static CGUIAnimationHandler& Animations() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }

    // The dialog export of the tree, as text.
    std::string ExportOf(CGUIObject& rkDialog, const std::string& kName)
    {
        CGUIStreamWriterXML kWriter;
        const std::string kPath = PathOf(kName);
        // A failed write fails the test through EXPECT_TRUE and still returns whatever the path
        // holds, which is empty if nothing is there.
        EXPECT_TRUE(Resources().WriteDialogToFile(Qe_String(kPath.c_str()), &rkDialog));
        return Slurp(kPath);
    }

    // The animation file of the handler, as text.
    std::string AnimationsOf(const std::string& kName)
    {
        CGUIStreamWriterXML kWriter;
        const std::string kPath = PathOf(kName);
        // Writes every animation the handler holds at the moment of the call.
        EXPECT_TRUE(Animations().WriteAnimationsToFile(Qe_String(kPath.c_str())));
        return Slurp(kPath);
    }

    // Loads with skipping on, so that a damaged object would show as skipped rather than end the load.
    std::unique_ptr<CGUIObject> Load(const std::string& kPath)
    {
        CGUIStreamReaderXML kReader;
        // The skip setting lives on the shared factory manager, so it is switched back off right
        // after the load.
        Factories().SetSkipCorruptedData(true);
        std::unique_ptr<CGUIObject> pkDialog(Factories().LoadDialogFromFile(Qe_String(kPath.c_str())));
        EXPECT_FALSE(Factories().DialogHasSkippedElements());
        Factories().SetSkipCorruptedData(false);
        return pkDialog;
    }

    static std::unique_ptr<CGUICompositeObject> BuildDialog();

    const Qe_Bool m_bHadGfxEnv;
    std::vector<std::string> m_akFiles;
};

// One control of every class, each container holding what an application puts into it.
std::unique_ptr<CGUICompositeObject> CAllClassesDialogTest::BuildDialog()
{
    // This factory makes only the layouter, behaviour and command objects; the controls are built
    // through their own constructors.
    CGUIStandardFactory kFactory;
    // Only the root is held, by this unique_ptr. Every control below is handed its parent and is
    // neither kept nor deleted by the test, which drops the tree by resetting this pointer.
    std::unique_ptr<CGUICompositeObject> pkDialog(new CGUICompositeObject(nullptr, 0, 0, 800, 480, ID(10)));
    CGUICompositeObject* pkD = pkDialog.get();
    Qe_Int iNext = 100;
    // Hands out IDs 100, 101 and so on through a post-increment, so each object gets its own ID,
    // apart from the root's 10.
    auto Next = [&iNext]() { return ID(iNext++); };

    // Buttons, images and value controls.
    new CGUIProgressBar(pkD, 0, 0, 100, 20, Next());
    // This is the only control given a command when it is made; the others take an empty
    // CGUICommandPtr.
    new CGUIIconButton(pkD, 0, 20, 100, 30, 5, 5, Qe_String("Icon"), CGUICommandPtr(new CGUIQuitCmd()), Next());
    new CGUIBaseButton(pkD, 0, 50, 100, 30, Qe_String("Base"), CGUICommandPtr(), Next());
    CGUIButton* pkButton = new CGUIButton(pkD, 0, 80, 100, 30, Qe_String("Button"), CGUICommandPtr(), Next());
    pkButton->SetImages(Image(IMG_NORMAL), Image(IMG_PRESSED), Image(IMG_HIGHLIGHT), Image(IMG_GRAYED),
                        Image(IMG_FOCUS));
    new CGUIBlendButton(pkD, 0, 110, 100, 30, Qe_String("Blend"), CGUICommandPtr(), Next());
    new CGUIPrimitiveButton(pkD, 0, 140, 100, 30, Qe_String("Primitive"), CGUICommandPtr(), Next());
    new CGUIBaseCheckBox(pkD, 0, 170, 20, 20, true, Next());
    new CGUICheckBox(pkD, 20, 170, 20, 20, false, Next());
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(pkD, 0, 190, 100, 40, Next());
    new CGUIBaseRadioButton(pkGroup, 0, 0, 20, 20, true, Next());
    new CGUIRadioButton(pkGroup, 20, 0, 20, 20, false, Next());
    new CGUIImage(pkD, 0, 230, 40, 20, Image(IMG_NORMAL), true, Next());
    // One frame list is given to both the image stack and the animated image.
    Qe_TArray<ImageResource_t> aeFrames;
    aeFrames.AddElement(Image(IMG_NORMAL), true);
    aeFrames.AddElement(Image(IMG_PRESSED), true);
    CGUIImageStack* pkStack = new CGUIImageStack(pkD, 40, 230, 40, 20, 100, Next());
    pkStack->SetImages(aeFrames);
    CGUIAnimatedImage* pkAnimated = new CGUIAnimatedImage(pkD, 80, 230, 40, 20, true, 100, Next());
    pkAnimated->SetImages(aeFrames);
    new CGUIGeometryObject(pkD, 0, 250, 40, 20, 0xFF00FF00u, CGUIGeometryObject::PS_RECTANGLE, 1, true, Next());
    new CGUISlider(pkD, 0, 270, 100, 20, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL,
                   Next());
    new CGUIBaseSlider(pkD, 0, 290, 100, 20, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                       CGUICommonEnums::OR_HORIZONTAL, Next());
    new CGUIRangeSlider(pkD, 0, 310, 100, 20, Next());
    new CGUIScrollBar(pkD, nullptr, 10, CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_VERTICAL, Next());
    new CGUICircularSlider(pkD, 100, 0, 80, 80, 30, 0, 270, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, Next());
    new CGUIKnob(pkD, 100, 80, 80, 80, 0, 270, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, Next());
    new CGUIGauge(pkD, 100, 160, 80, 80, 0, 100, 0, 270, Image(IMG_BIG), Image(IMG_TILE), Next());
    new CGUISegmentBar(pkD, 100, 240, 80, 20, Next());
    new CGUIRadialProgressBar(pkD, 100, 260, 80, 80, Next());
    new CGUIRadialSlider(pkD, 100, 340, 80, 80, Next());
    new CGUIClock(pkD, 180, 0, 80, 80, Next());
    new CGUICalendar(pkD, 180, 80, 140, 120, Next());
    CGUIChart* pkChart = new CGUIChart(pkD, 180, 200, 100, 60, Next());
    pkChart->AddData(1.0f, 0);
    pkChart->AddData(2.0f, 0);
    new CGUIGraph(pkD, 180, 260, 100, 60, Next());
    CGUIPlot* pkPlot = new CGUIPlot(pkD, 180, 320, 100, 60, Next());
    pkPlot->AddData(0, 3.0f);
    new CGUIVideo(pkD, 180, 380, 100, 60, Next());
    new CGUIBaseMessageBox(pkD, 300, 300, 120, 80, Qe_String("Message"), false, Next());

    // Text controls: their labels are a standard, a scrolling, a rich and an editable text.
    new CGUIBaseTextField(pkD, 320, 0, 100, 20, Qe_String("Base text"), false, 0xFF112233u, Next());
    CGUITextField* pkRich = new CGUITextField(pkD, 320, 20, 100, 20, Qe_String(""), false, DUMMY_IMAGE, Next());
    // The field is created with an empty string and then handed a rich text object, so its label
    // is the rich kind.
    pkRich->SetText(new CGUIRichText(nullptr, Qe_String("<b>rich</b> text"), 0, 0, true));
    new CGUIScrollingTextField(pkD, 320, 40, 60, 20, Qe_String("a long scrolling text"), false, false, false, 50, 2,
                               DUMMY_IMAGE, Next());
    new CGUIEdit(pkD, 320, 60, 100, 20, Qe_String("edit"), CGUIEdit::AC_ALL, Next());
    new CGUIBaseInputField(pkD, 320, 80, 100, 24, Qe_String("base input"), CGUIEdit::AC_ALL, Next());
    new CGUIInputField(pkD, 320, 104, 100, 24, Qe_String("input"), CGUIEdit::AC_DIGITS, Next());
    new CGUIOnscreenKeyboard(pkD, 0, 330, 300, 150, Next());
    CGUIKeyboard* pkKeyboard = new CGUIKeyboard(pkD, 300, 330, 300, 150, NO_HANDLE, Next());
    // The layout file is read from the source tree beside the tests; a failed load fails this
    // test, but building goes on.
    EXPECT_TRUE(pkKeyboard->LoadLayout(Qe_String(SKYLET_TEST_SOURCE_DIR "/../data/keyboards/keyboard_english.xml")));

    // Containers with their contents.
    CGUICompositeObject* pkComposite = new CGUICompositeObject(pkD, 420, 0, 100, 40, Next());
    // A plain object inside a composite, which gives the base object class a place in the tree.
    new CGUIObject(pkComposite, 0, 0, 10, 10, Next());
    CGUIRepositionCompositeObject* pkReposition = new CGUIRepositionCompositeObject(
        pkD, 420, 40, 100, 60, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2, Next());
    new CGUIObject(pkReposition, 0, 0, 100, 20, Next());
    new CGUIObject(pkReposition, 0, 0, 100, 20, Next());
    CGUIExpandingComposite* pkSection =
        new CGUIExpandingComposite(pkD, 420, 100, 100, 60, Qe_String("Section"), Next());
    new CGUIImage(pkSection, 0, 20, 40, 20, Image(IMG_NORMAL), true, Next());
    CGUIScrollView* pkScroll = new CGUIScrollView(pkD, 420, 160, 100, 60, Next());
    new CGUIImage(pkScroll, 0, 0, 200, 100, Image(IMG_BIG), true, Next());
    CGUITouchScrollView* pkTouch = new CGUITouchScrollView(pkD, 420, 220, 100, 60, Next());
    new CGUIImage(pkTouch, 0, 0, 200, 100, Image(IMG_BIG), true, Next());
    CGUIListBox* pkList = new CGUIListBox(pkD, 420, 280, 100, 60, CGUIListBox::VER_EXT, false, Next());
    // List items are made without a parent and given to the list by AddItem.
    pkList->AddItem(new CGUIListItem(nullptr, 0, 0, 100, 20, Qe_String("one"), false, 0, 0, DUMMY_IMAGE, Next()),
                    true);
    pkList->AddItem(new CGUIListItem(nullptr, 0, 0, 100, 20, Qe_String("two"), false, 0, 0, DUMMY_IMAGE, Next()),
                    true);
    CGUIComboBox* pkCombo = new CGUIComboBox(pkD, 420, 340, 100, 20, 20, Next());
    // The combo box takes plain strings rather than item objects.
    pkCombo->AddItem(Qe_String("first"), true);
    pkCombo->AddItem(Qe_String("second"), true);
    new CGUIComboBoxHeader(pkD, 420, 360, 100, 20, Qe_String("header"), 20, Next());
    CGUICenterFocusContainer* pkCentre = new CGUICenterFocusContainer(pkD, 520, 0, 100, 60, 50, 30, Next());
    new CGUIButton(pkCentre, 0, 0, 40, 20, Qe_String("c1"), CGUICommandPtr(), Next());
    new CGUIButton(pkCentre, 40, 0, 40, 20, Qe_String("c2"), CGUICommandPtr(), Next());
    CGUICarousel* pkCarousel = new CGUICarousel(pkD, 520, 60, 100, 60, Next());
    new CGUIImage(pkCarousel, 0, 0, 40, 20, Image(IMG_NORMAL), true, Next());
    new CGUIImage(pkCarousel, 0, 0, 40, 20, Image(IMG_PRESSED), true, Next());
    CGUIWheel* pkWheel = new CGUIWheel(pkD, 520, 120, 100, 60, Next());
    pkWheel->AddEntry(Qe_String("alpha"), false);
    pkWheel->AddEntry(Qe_String("beta"), false);
    CGUIWheelContainer* pkWheels = new CGUIWheelContainer(pkD, 520, 180, 100, 60, Next());
    new CGUIObject(pkWheels, 0, 0, 100, 20, Next());
    new CGUIObject(pkWheels, 0, 0, 100, 20, Next());
    CGUIPageContainer* pkPages = new CGUIPageContainer(pkD, 520, 240, 100, 60, Next());
    new CGUICompositeObject(pkPages, 0, 0, 100, 60, Next());
    new CGUICompositeObject(pkPages, 0, 0, 100, 60, Next());
    CGUITabContainer* pkTabs = new CGUITabContainer(pkD, 520, 300, 160, 100, Next());
    // Tab items are made without a parent and joined to the container by AddObject; the first tab
    // gets its image after it is in the container.
    CGUITabItem* pkTab = new CGUITabItem(0, 0, 160, 80, Qe_String("Tab one"), Next());
    pkTabs->AddObject(pkTab);
    new CGUIImage(pkTab, 0, 0, 40, 20, Image(IMG_NORMAL), true, Next());
    pkTabs->AddObject(new CGUITabItem(0, 0, 160, 80, Qe_String("Tab two"), Next()));
    CGUISplitContainer* pkSplit = new CGUISplitContainer(pkD, 680, 0, 100, 100, Next());
    new CGUICompositeObject(pkSplit, 0, 0, 100, 50, Next());
    new CGUICompositeObject(pkSplit, 0, 50, 100, 50, Next());
    CGUIGroupContainer* pkGroupBox = new CGUIGroupContainer(pkD, 680, 100, 100, 60, Next());
    new CGUICheckBox(pkGroupBox, 5, 20, 20, 20, true, Next());
    new CGUIFragmentContainer(pkD, 680, 160, 100, 60, Next());
    CGUILayerContainer* pkLayers = new CGUILayerContainer(pkD, 680, 220, 100, 60, Next());
    new CGUIObject(pkLayers, 0, 0, 20, 20, Next());

    // A layouter and a behaviour of every class, each on an object of its own in one panel.
    CGUICompositeObject* pkPanel = new CGUICompositeObject(pkD, 680, 280, 120, 200, Next());
    // Counts down from LAYOUTER_ANCHOR and stops before LAYOUTER_START_TAG, making one object per
    // layouter ID in that range. The test later looks in the file for each ID from -1 down to the
    // start tag.
    for (Qe_Int iLayouter = LAYOUTER_ANCHOR; iLayouter > LAYOUTER_START_TAG; --iLayouter)
    {
        // (The grid and list layouters arrange the children of a composite.)
        CGUIObject* pkObject = new CGUICompositeObject(pkPanel, 0, 0, 20, 20, Next());
        pkObject->SetLayouter(kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iLayouter)));
    }
    // The same count-down for behaviour IDs, each behaviour on a plain object at y 100.
    for (Qe_Int iBehaviour = BEHAVIOUR_MULTI_CMD; iBehaviour > BEHAVIOUR_START_TAG; --iBehaviour)
    {
        CGUIObject* pkObject = new CGUIObject(pkPanel, 0, 100, 20, 20, Next());
        pkObject->SetBehaviour(kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iBehaviour)));
    }
    // A command of every class: a quit command that runs the others after it, on a click.
    CGUICommandPtr pkCommands(kFactory.CreateCommand(CMD_QUIT));
    for (Qe_Int iCommand = CMD_LOAD_DIALOG; iCommand > COMMAND_START_TAG; --iCommand)
    {
        pkCommands->AddAdditionalCmd(CGUICommandPtr(kFactory.CreateCommand(static_cast<CommandClassID_t>(iCommand))),
                                     false);
    }
    CGUIMultiCmdBehaviour* pkClicks = new CGUIMultiCmdBehaviour();
    // The chain runs on BT_CLICK of the panel, which receives the behaviour; the Commands button
    // itself holds no command.
    pkClicks->SetCmdForBehaviour(pkCommands, BT_CLICK);
    new CGUIButton(pkPanel, 0, 180, 100, 20, Qe_String("Commands"), CGUICommandPtr(), Next());
    pkPanel->SetBehaviour(pkClicks);
    return pkDialog;
}

TEST_F(CAllClassesDialogTest, ADialogOfEveryClassLoadsCleanlyAndItsExportReadsBackToTheSameExport)
{
    std::unique_ptr<CGUICompositeObject> pkBuilt = BuildDialog();
    const std::string kFile = ExportOf(*pkBuilt, "every-class.xml");
    // The built tree is dropped and the log cleared before loading, so only messages from the load
    // are counted.
    pkBuilt.reset();
    m_kLog.Clear();

    std::unique_ptr<CGUIObject> pkLoaded = Load(PathOf("every-class"));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    EXPECT_EQ(m_kLog.Count("WARNING"), 0u) << ::testing::PrintToString(m_kLog.Lines());

    // Every class of the factory's tables is in the dialog (the keyboard aside, which is not built yet).
    std::set<std::string> akClasses;
    // A depth-first walk with a vector as its stack. typeid of the dereferenced object gives its
    // dynamic class, and each composite's children are pushed in turn.
    std::vector<CGUIObject*> apkOpen{pkLoaded.get()};
    while (!apkOpen.empty())
    {
        CGUIObject* pkObject = apkOpen.back();
        apkOpen.pop_back();
        akClasses.insert(typeid(*pkObject).name());
        if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
        {
            for (Qe_UInt i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            {
                apkOpen.push_back(pkComposite->GetChild(i));
            }
        }
    }
    CGUIStandardFactory kFactory;
    // Asks the factory for one sample of each control ID from GUI_PROGRESSBAR down to just above
    // CTRL_START_TAG; IDs for which it makes nothing are passed over.
    for (Qe_Int iID = GUI_PROGRESSBAR; iID > CTRL_START_TAG; --iID)
    {
        std::unique_ptr<CGUIObject> pkSample(kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        if (pkSample != nullptr)
        {
            // The set holds each name once, so a count of 1 means the class is somewhere in the
            // loaded tree.
            EXPECT_EQ(akClasses.count(typeid(*pkSample).name()), 1u) << "no control of class ID " << iID;
        }
    }
    // The sub-objects of every family are in the file under their class IDs.
    const std::vector<std::pair<std::string, Qe_Int>> akFamilies = {{"LayouterClassID", LAYOUTER_START_TAG},
                                                                    {"BehaviourClassID", BEHAVIOUR_START_TAG},
                                                                    {"CommandClassID", COMMAND_START_TAG},
                                                                    {"TextTypeID", TT_START_TAG}};
    for (const std::pair<std::string, Qe_Int>& rkFamily : akFamilies)
    {
        // Family IDs run from -1 downwards. The closing < written after the number keeps, say,
        // <CommandClassID>-1< from matching inside <CommandClassID>-12<.
        for (Qe_Int iID = -1; iID > rkFamily.second; --iID)
        {
            const std::string kElement = "<" + rkFamily.first + ">" + std::to_string(iID) + "<";
            EXPECT_NE(kFile.find(kElement), std::string::npos) << kElement;
        }
    }

    // The export of what was loaded reads back to the same export.
    const std::string kExport = ExportOf(*pkLoaded, "every-class-export.xml");
    pkLoaded.reset();
    m_kLog.Clear();
    std::unique_ptr<CGUIObject> pkReloaded = Load(PathOf("every-class-export"));
    ASSERT_NE(pkReloaded, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    EXPECT_EQ(ExportOf(*pkReloaded, "every-class-export-again.xml"), kExport);

    // The binary form carries the same dialog.
    std::vector<char> acBuffer(1 << 20, ' ');
    Qe_MemoryFile kBinary(acBuffer.data(), static_cast<Qe_UInt>(acBuffer.size()), FS_READACCESS | FS_WRITEACCESS);
    std::unique_ptr<CGUIObject> pkFromBinary;
    {
        // The form object lives only in this block, which encloses both the binary write and the
        // load.
        CStreamForm kForm(CStreamForm::BINARY);
        EXPECT_TRUE(Resources().WriteDialogToFile(&kBinary, pkReloaded.get()));
        std::unique_ptr<CGUIStreamReader> pkReader = kForm.MakeReader();
        m_kLog.Clear();
        pkFromBinary.reset(Factories().LoadDialogFromFile(&kBinary));
    }
    ASSERT_NE(pkFromBinary, nullptr);
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    // The dialog read from binary must export the same XML as the reloaded one.
    EXPECT_EQ(ExportOf(*pkFromBinary, "every-class-from-binary.xml"), kExport);
}

TEST_F(CAllClassesDialogTest, AnAnimationOfEveryClassLoadsCleanlyAndWritesTheSameFileAgain)
{
    CGUIStandardFactory kFactory;
    // Makes one animation of every type ID from ANIMATION_MOVE down to just above
    // ANIMATION_TYPE_START_TAG, all for object 11. The ASSERT ends the test at the first type the
    // factory cannot make, and the fixture still removes what was added.
    for (Qe_Int iID = ANIMATION_MOVE; iID > ANIMATION_TYPE_START_TAG; --iID)
    {
        CGUIAnimation* pkAnimation = kFactory.CreateAnimation(static_cast<AnimationType_t>(iID));
        ASSERT_NE(pkAnimation, nullptr) << iID;
        pkAnimation->SetAnimatedObjectID(ID(11));
        Animations().AddAnimation(pkAnimation);
    }
    const std::string kFile = AnimationsOf("every-animation.xml");
    for (Qe_Int iID = ANIMATION_MOVE; iID > ANIMATION_TYPE_START_TAG; --iID)
    {
        // The closing < keeps one ID from matching as the start of a longer one.
        EXPECT_NE(kFile.find("<AnimationClassID>" + std::to_string(iID) + "<"), std::string::npos) << iID;
    }
    // The handler is emptied first, so the file is the only source of what is read back.
    Animations().RemoveAllAnimations();
    m_kLog.Clear();
    {
        CGUIStreamReaderXML kReader;
        // Reads the file written above; PathOf notes its path a second time.
        EXPECT_TRUE(Animations().ReadAnimationsFromFile(Qe_String(PathOf("every-animation.xml").c_str())));
    }
    EXPECT_EQ(m_kLog.Count("ERROR"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    EXPECT_EQ(m_kLog.Count("WARNING"), 0u) << ::testing::PrintToString(m_kLog.Lines());
    // The reread animations must write exactly the text of the first file.
    EXPECT_EQ(AnimationsOf("every-animation-again.xml"), kFile);
}
} // namespace
