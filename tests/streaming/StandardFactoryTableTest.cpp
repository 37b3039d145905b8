// The standard factory against the table of every framework class ID of the six families: each ID
// creates exactly its class (the reserved control IDs a plain object), every other ID gives null,
// nothing is logged, and each object created streams out and back in through the factory manager.
#include "tests/controls/ControlFixture.h"
#include "tests/core/StandardFactories.h"
#include "tests/streaming/StreamFiles.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactoryManager.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderXML.h"

// Controls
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
#include "controls/text/GUIKeyboard.h"
#include "controls/values/GUIKnob.h"
#include "controls/containers/GUILayerContainer.h"
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "core/GUIObject.h"
#include "controls/text/GUIOnscreenKeyboard.h"
#include "controls/containers/GUIPageContainer.h"
#include "controls/charts/GUIPlot.h"
#include "controls/buttons/GUIPrimitiveButton.h"
#include "controls/values/GUIProgressBar.h"
#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRadialSlider.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
#include "controls/values/GUIRangeSlider.h"
#include "controls/containers/GUIRepositionCompositeObject.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/containers/GUIScrollView.h"
#include "controls/text/GUIScrollingTextField.h"
#include "controls/values/GUISegmentBar.h"
#include "controls/values/GUISlider.h"
#include "controls/containers/GUISplitContainer.h"
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"
#include "controls/text/GUITextField.h"
#include "controls/containers/GUITouchScrollView.h"
#include "controls/images/GUIVideo.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"
// Layouters
#include "dynamics/layouters/GUILayouterAlignToParent.h"
#include "dynamics/layouters/GUILayouterAnchor.h"
#include "dynamics/layouters/GUILayouterGrid.h"
#include "dynamics/layouters/GUILayouterList.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "dynamics/layouters/GUILayouterReposition.h"
// Behaviours
#include "dynamics/behaviours/GUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "dynamics/behaviours/GUIConditionalBehaviour.h"
#include "dynamics/behaviours/GUIHotkeysBehaviour.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/GUIObjectStateBehaviour.h"
#include "dynamics/behaviours/GUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"
// Commands
#include "dynamics/commands/GUICallAPICmd.h"
#include "dynamics/commands/GUIDelayCmd.h"
#include "dynamics/commands/GUILoadAnimationsCmd.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "dynamics/commands/GUIPlaybackSoundCmd.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "dynamics/commands/GUISetDataPoolCmd.h"
#include "dynamics/commands/GUISetObjectStateCmd.h"
#include "dynamics/commands/GUISetObjectVisualsCmd.h"
#include "dynamics/commands/GUIStartAnimationChainCmd.h"
#include "dynamics/commands/GUIStopAnimationChainCmd.h"
#include "dynamics/commands/GUISwitchResourceSetsCmd.h"
#include "dynamics/commands/GUITransitionCmd.h"
// Text types
#include "controls/text/GUIEditableText.h"
#include "controls/text/GUIRichText.h"
#include "controls/text/GUIScrollingText.h"
#include "controls/text/GUIText.h"
// Animations
#include "dynamics/animations/GUIAnimationAttribute.h"
#include "dynamics/animations/GUIAnimationBlinking.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "dynamics/animations/GUIAnimationMoveInOut.h"
#include "dynamics/animations/GUIAnimationSize.h"
#include "dynamics/animations/GUIAnimationStdGUIObject.h"
#include "dynamics/animations/GUIAnimationTrigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The six families of class IDs, and the keys of Families().
enum Family_t
{
    CONTROLS,
    LAYOUTERS,
    BEHAVIOURS,
    COMMANDS,
    TEXT_TYPES,
    ANIMATIONS
};

// What a row expects of its ID.
enum Expect_t
{
    CLASS,        // exactly the row's class
    RESERVED      // a plain CGUIObject, the ID being kept for a class the framework does not have
};

// One class ID and what the standard factory must make for it.
struct Row_t
{
    Family_t eFamily;
    Qe_Int iID;
    Expect_t eExpect;
    // Compared with typeid of the created object's dynamic class, so a derived class made instead
    // fails the test.
    const std::type_info* pkType;
    // True when the first text written and the text written after a read-back may differ. The test
    // then expects the object read back to repeat its own text.
    bool bSettlesOnReading;
};

// A row that expects exactly T, with the first and second texts equal.
template <class T>
Row_t Row(Family_t eFamily, Qe_Int iID)
{
    return {eFamily, iID, CLASS, &typeid(T), false};
}

// A class whose fresh object does not write what it becomes once read: the first object read back
// writes a text that then reads back unchanged.
template <class T>
Row_t SettlesOnReading(Family_t eFamily, Qe_Int iID)
{
    return {eFamily, iID, CLASS, &typeid(T), true};
}

// A reserved control ID, for which the factory makes a plain CGUIObject instead of returning null.
Row_t Reserved(ControlClassID_t eID)
{
    return {CONTROLS, eID, RESERVED, &typeid(CGUIObject), false};
}

// Every framework class ID of every family, once.
const std::vector<Row_t>& Table()
{
    // Static, so the rows keep their addresses. The first test stores pointers to them in a map.
    static const std::vector<Row_t> s_akRows = {
        Row<CGUIProgressBar>(CONTROLS, GUI_PROGRESSBAR),
        Row<CGUIIconButton>(CONTROLS, GUI_ICONBUTTON),
        Row<CGUIRepositionCompositeObject>(CONTROLS, GUI_REPOSITION_COMPOSITE_OBJECT),
        Row<CGUIScrollBar>(CONTROLS, GUI_SCROLLBAR),
        Row<CGUIKeyboard>(CONTROLS, GUI_KEYBOARD),
        Row<CGUICircularSlider>(CONTROLS, GUI_CIRCULARSLIDER),
        Row<CGUIBaseMessageBox>(CONTROLS, GUI_BASEMESSAGEBOX),
        // A fresh field has no edit; a field read without one makes one.
        SettlesOnReading<CGUIBaseInputField>(CONTROLS, GUI_BASEINPUTFIELD),
        Row<CGUIPlot>(CONTROLS, GUI_PLOT),
        Row<CGUIBaseCheckBox>(CONTROLS, GUI_BASECHECKBOX),
        Row<CGUIGeometryObject>(CONTROLS, GUI_GEOMETRYOBJECT),
        Row<CGUIGauge>(CONTROLS, GUI_GAUGE),
        Row<CGUIBaseTextField>(CONTROLS, GUI_BASETEXTFIELD),
        Row<CGUIRadioButton>(CONTROLS, GUI_RADIOBUTTON),
        Row<CGUIBaseRadioButton>(CONTROLS, GUI_BASERADIOBUTTON),
        Row<CGUISlider>(CONTROLS, GUI_SLIDER),
        Row<CGUIBaseSlider>(CONTROLS, GUI_BASESLIDER),
        Row<CGUIImage>(CONTROLS, GUI_IMAGE),
        Row<CGUIBaseButton>(CONTROLS, GUI_BASEBUTTON),
        Row<CGUIButton>(CONTROLS, GUI_BUTTON),
        Row<CGUICompositeObject>(CONTROLS, GUI_COMPOSITEOBJECT),
        Row<CGUIObject>(CONTROLS, GUI_OBJECT),
        Reserved(GUI_MULTITOGGLEBUTTON),
        Row<CGUIRadioButtonGroup>(CONTROLS, GUI_RADIOBUTTONGROUP),
        Row<CGUICheckBox>(CONTROLS, GUI_CHECKBOX),
        Row<CGUIExpandingComposite>(CONTROLS, GUI_EXPANDINGCOMPOSITE),
        Row<CGUIBlendButton>(CONTROLS, GUI_BLENDBUTTON),
        Row<CGUIEdit>(CONTROLS, GUI_EDIT),
        Row<CGUIScrollView>(CONTROLS, GUI_SCROLLVIEW),
        Row<CGUICenterFocusContainer>(CONTROLS, GUI_CENTERFOCUSCONTAINER),
        Reserved(GUI_TABLEVIEW),
        // At size 0 the closed list's scroll bars are shorter than their buttons, whose anchors are
        // taken again when the list is read.
        SettlesOnReading<CGUIComboBox>(CONTROLS, GUI_COMBOBOX),
        Row<CGUIComboBoxHeader>(CONTROLS, GUI_COMBOBOXHEADER),
        Row<CGUIListItem>(CONTROLS, GUI_LISTITEM),
        Row<CGUIListBox>(CONTROLS, GUI_LISTBOX),
        Reserved(GUI_MENU_BAR),
        Reserved(GUI_MENU),
        Reserved(GUI_MENUITEMSEPARATOR),
        Reserved(GUI_MENUITEM),
        SettlesOnReading<CGUIInputField>(CONTROLS, GUI_INPUTFIELD),
        Row<CGUIAnimatedImage>(CONTROLS, GUI_ANIMATEDIMAGE),
        Row<CGUICarousel>(CONTROLS, GUI_CAROUSEL),
        Row<CGUITextField>(CONTROLS, GUI_TEXTFIELD),
        Reserved(GUI_MULTILINEEDIT),
        Reserved(GUI_EDITABLE_TEXT_CONTAINER),
        Row<CGUIImageStack>(CONTROLS, GUI_IMAGE_STACK),
        Row<CGUIScrollingTextField>(CONTROLS, GUI_SCROLLING_TEXTFIELD),
        Row<CGUITouchScrollView>(CONTROLS, GUI_TOUCHSCROLLVIEW),
        Row<CGUIWheel>(CONTROLS, GUI_WHEEL),
        Row<CGUIPrimitiveButton>(CONTROLS, GUI_PRIMITIVE_BUTTON),
        Row<CGUITabContainer>(CONTROLS, GUI_TABCONTAINER),
        // The handle is kept inside the container, which at size 0 is thinner than the handle.
        SettlesOnReading<CGUISplitContainer>(CONTROLS, GUI_SPLITCONTAINER),
        Row<CGUITabItem>(CONTROLS, GUI_TABITEM),
        Row<CGUIChart>(CONTROLS, GUI_CHART),
        Row<CGUIFragmentContainer>(CONTROLS, GUI_FRAGMENTCONTAINER),
        Row<CGUIKnob>(CONTROLS, GUI_KNOB),
        Row<CGUISegmentBar>(CONTROLS, GUI_SEGMENTBAR),
        Row<CGUICalendar>(CONTROLS, GUI_CALENDAR),
        Row<CGUIClock>(CONTROLS, GUI_CLOCK),
        Row<CGUIRangeSlider>(CONTROLS, GUI_RANGESLIDER),
        Row<CGUIGroupContainer>(CONTROLS, GUI_GROUPCONTAINER),
        Row<CGUIWheelContainer>(CONTROLS, GUI_WHEELCONTAINER),
        Row<CGUIPageContainer>(CONTROLS, GUI_PAGECONTAINER),
        Row<CGUIVideo>(CONTROLS, GUI_VIDEO),
        Row<CGUILayerContainer>(CONTROLS, GUI_LAYERCONTAINER),
        Row<CGUIGraph>(CONTROLS, GUI_GRAPH),
        Row<CGUITabClientArea>(CONTROLS, GUI_TABCLIENTAREA),
        Row<CGUIRadialProgressBar>(CONTROLS, GUI_RADIALPROGRESSBAR),
        Row<CGUIRadialSlider>(CONTROLS, GUI_RADIALSLIDER),
        Row<CGUIOnscreenKeyboard>(CONTROLS, GUI_ONSCREEN_KEYBOARD),
        Reserved(GUI_UNUSED1),
        Reserved(GUI_UNUSED2),
        Reserved(GUI_UNUSED3),
        Reserved(GUI_UNUSED4),
        Reserved(GUI_UNUSED5),
        Reserved(GUI_UNUSED6),
        Reserved(GUI_UNUSED7),
        Reserved(GUI_UNUSED8),
        Reserved(GUI_UNUSED9),
        Reserved(GUI_UNUSED10),
        Reserved(GUI_UNUSED11),
        Reserved(GUI_UNUSED12),
        Reserved(GUI_UNUSED13),
        Reserved(GUI_UNUSED14),
        Reserved(GUI_UNUSED15),
        Reserved(GUI_UNUSED16),

        Row<CGUILayouterAnchor>(LAYOUTERS, LAYOUTER_ANCHOR),
        Row<CGUILayouterReposition>(LAYOUTERS, LAYOUTER_REPOSITION),
        Row<CGUILayouterGrid>(LAYOUTERS, LAYOUTER_GRID),
        Row<CGUILayouterList>(LAYOUTERS, LAYOUTER_LIST),
        Row<CGUILayouterAlignToParent>(LAYOUTERS, LAYOUTER_ALIGN_TO_PARENT),
        Row<CGUILayouterPercentage>(LAYOUTERS, LAYOUTER_PERCENTAGE),

        Row<CGUIMultiCmdBehaviour>(BEHAVIOURS, BEHAVIOUR_MULTI_CMD),
        Row<CGUISingleCmdBehaviour>(BEHAVIOURS, BEHAVIOUR_SINGLE_CMD),
        Row<CGUIHotkeysBehaviour>(BEHAVIOURS, BEHAVIOUR_HOTKEY),
        Row<CGUICompositeBehaviour>(BEHAVIOURS, BEHAVIOUR_COMPOSITE),
        Row<CGUIObjectStateBehaviour>(BEHAVIOURS, BEHAVIOUR_OBJECT_STATE),
        Row<CGUIKeyboardBehaviour>(BEHAVIOURS, BEHAVIOUR_KEYBOARD),
        Row<CGUIAutoRepeatBehaviour>(BEHAVIOURS, BEHAVIOUR_AUTOREPEAT),
        Row<CGUITabSwitchBehaviour>(BEHAVIOURS, BEHAVIOUR_TABSWITCH),
        Row<CGUIObjectVisualsBehaviour>(BEHAVIOURS, BEHAVIOUR_OBJECT_VISUALS),
        Row<CGUIConditionalBehaviour>(BEHAVIOURS, BEHAVIOUR_CONDITIONAL),

        Row<CGUIQuitCmd>(COMMANDS, CMD_QUIT),
        Row<CGUILoadDialogCmd>(COMMANDS, CMD_LOAD_DIALOG),
        Row<CGUIPlaybackSoundCmd>(COMMANDS, CMD_PLAYBACK_SOUND),
        Row<CGUITransitionCmd>(COMMANDS, CMD_DIALOG_TRANSITION),
        Row<CGUISetObjectStateCmd>(COMMANDS, CMD_SETOBJECTSTATE),
        Row<CGUILoadAnimationsCmd>(COMMANDS, CMD_LOAD_ANIMATIONS),
        Row<CGUIStartAnimationChainCmd>(COMMANDS, CMD_START_ANIMATIONCHAIN),
        Row<CGUISwitchResourceSetsCmd>(COMMANDS, CMD_SWITCH_RESOURCESETS),
        Row<CGUISetObjectVisualsCmd>(COMMANDS, CMD_SETOBJECTVISUALS),
        Row<CGUIDelayCmd>(COMMANDS, CMD_DELAY),
        Row<CGUICallAPICmd>(COMMANDS, CMD_CALLAPI),
        Row<CGUIStopAnimationChainCmd>(COMMANDS, CMD_STOP_ANIMATIONCHAIN),
        Row<CGUISetDataPoolCmd>(COMMANDS, CMD_SETDATAPOOL),

        Row<CGUIEditableText>(TEXT_TYPES, TT_EDITABLE_TEXT),
        Row<CGUIText>(TEXT_TYPES, TT_STANDARD_TEXT),
        Row<CGUIScrollingText>(TEXT_TYPES, TT_SCROLLING_TEXT),
        Row<CGUIRichText>(TEXT_TYPES, TT_RICH_TEXT),

        Row<CGUIAnimationMove>(ANIMATIONS, ANIMATION_MOVE),
        Row<CGUIAnimationSize>(ANIMATIONS, ANIMATION_SIZE),
        Row<CGUIAnimationMoveInOut>(ANIMATIONS, ANIMATION_MOVE_IN_OUT),
        Row<CGUIAnimationBlinking>(ANIMATIONS, ANIMATION_BLINKING),
        Row<CGUIAnimationStdGUIObject>(ANIMATIONS, ANIMATION_STDGUIOBJECT),
        Row<CGUIAnimationAttribute>(ANIMATIONS, ANIMATION_ATTRIBUTE),
        Row<CGUIAnimationTrigger>(ANIMATIONS, ANIMATION_TRIGGER),
    };
    return s_akRows;
}

// An object of any family, owned; it writes itself with its class ID.
class CMade
{
public:
    // Virtual, so deleting through a CMade pointer runs the derived destructor, which lets go of
    // the wrapped object.
    virtual ~CMade() {}
    virtual const std::type_info& Type() const = 0;
    virtual void Write() = 0;
};

template <class T>
class CMadeObject : public CMade
{
public:
    explicit CMadeObject(T* pkObject) : m_pkObject(pkObject) {}
    // typeid on the dereferenced pointer gives the object's dynamic class, which is what the table
    // compares.
    const std::type_info& Type() const override { return typeid(*m_pkObject); }
    void Write() override { m_pkObject->WriteToStream(true); }

private:
    // The wrapper owns the object and deletes it with itself.
    std::unique_ptr<T> m_pkObject;
};

class CMadeCommand : public CMade
{
public:
    explicit CMadeCommand(const CGUICommandPtr& pkCommand) : m_pkCommand(pkCommand) {}
    const std::type_info& Type() const override { return typeid(*m_pkCommand); }
    void Write() override { m_pkCommand->WriteToStream(true); }

private:
    // The command is kept through a CGUICommandPtr rather than owned outright.
    CGUICommandPtr m_pkCommand;
};

// A null from the factory stays null here, so tests can expect nullptr for IDs with no class.
template <class T>
std::unique_ptr<CMade> Made(T* pkObject)
{
    return pkObject != nullptr ? std::unique_ptr<CMade>(new CMadeObject<T>(pkObject)) : nullptr;
}

// For a raw command pointer: the pointer is put into a CGUICommandPtr, which the wrapper then
// holds.
std::unique_ptr<CMade> Made(CGUICommand* pkCommand)
{
    return pkCommand != nullptr ? std::unique_ptr<CMade>(new CMadeCommand(CGUICommandPtr(pkCommand))) : nullptr;
}

std::unique_ptr<CMade> Made(const CGUICommandPtr& pkCommand)
{
    return pkCommand ? std::unique_ptr<CMade>(new CMadeCommand(pkCommand)) : nullptr;
}

// The factory manager held by the component manager. Every load in the tests goes through it.
CGUIFactoryManager& Factories()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager();
}

// A family: its name, the tag below its range, how the factory creates one of it and how the factory
// manager loads one from the active reader.
struct FamilyInfo_t
{
    const char* pcName;
    // The IDs of the family lie above this tag and below 0. The tag itself and 0 have no class.
    Qe_Int iStartTag;
    // Calls the family's create method on the given factory, casting the plain int to the family's
    // ID type, so IDs outside the enum can be tried too.
    std::function<std::unique_ptr<CMade>(CGUIStandardFactory&, Qe_Int)> fnCreate;
    // Loads one object of the family from whatever reader is active when it is called.
    std::function<std::unique_ptr<CMade>()> fnLoad;
};

const std::map<Family_t, FamilyInfo_t>& Families()
{
    static const std::map<Family_t, FamilyInfo_t> s_kFamilies = {
        {CONTROLS,
         {"control", CTRL_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) { return Made(rk.CreateControl(static_cast<ControlClassID_t>(i))); },
          [] { return Made(Factories().LoadDialogFromStream()); }}},
        {LAYOUTERS,
         {"layouter", LAYOUTER_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) {
              return Made(rk.CreateLayouter(static_cast<LayouterClassID_t>(i)));
          },
          [] { return Made(Factories().LoadLayouterFromStream()); }}},
        {BEHAVIOURS,
         {"behaviour", BEHAVIOUR_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) {
              return Made(rk.CreateBehaviour(static_cast<BehaviourClassID_t>(i)));
          },
          [] { return Made(Factories().LoadBehaviourFromStream()); }}},
        {COMMANDS,
         {"command", COMMAND_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) { return Made(rk.CreateCommand(static_cast<CommandClassID_t>(i))); },
          [] { return Made(Factories().LoadCommandFromStream()); }}},
        {TEXT_TYPES,
         {"text type", TT_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) { return Made(rk.CreateText(static_cast<TextTypeID_t>(i))); },
          [] { return Made(Factories().LoadTextFromStream()); }}},
        {ANIMATIONS,
         {"animation", ANIMATION_TYPE_START_TAG,
          [](CGUIStandardFactory& rk, Qe_Int i) {
              return Made(rk.CreateAnimation(static_cast<AnimationType_t>(i)));
          },
          [] { return Made(Factories().LoadAnimationFromStream()); }}},
    };
    return s_kFamilies;
}

// A label such as "control 5" for failure messages.
std::string Name(Family_t eFamily, Qe_Int iID)
{
    return std::string(Families().at(eFamily).pcName) + " " + std::to_string(iID);
}

// What the object writes with its class ID, as text.
std::string TextOf(CMade& rkObject)
{
    CWriterFixture kOut;
    rkObject.Write();
    return kOut.Text();
}

// Reads the text back through the factory manager as an object of the family.
std::unique_ptr<CMade> ReadBack(const FamilyInfo_t& rkFamily, const std::string& kText)
{
    CTestFile kIn(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.Get());
    std::unique_ptr<CMade> pkCopy = rkFamily.fnLoad();
    kReader.SetStreamingFile(nullptr);
    return pkCopy;
}

// An application's factory behind the standard one: it notes every ID it is asked for.
class CAskedFactory : public CGUIFactory
{
public:
    explicit CAskedFactory(std::vector<Qe_Int>& raiAsked) : m_raiAsked(raiAsked) {}
    CGUIObject* CreateControl(const ControlClassID_t& eID) override { return Asked(eID); }
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override { return Asked(eID); }
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override { return Asked(eID); }
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override { return Asked(eID); }
    CGUIText* CreateText(const TextTypeID_t& eID) override { return Asked(eID); }
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override { return Asked(eID); }

private:
    // A nullptr_t converts to each create method's pointer type, so one helper serves all six.
    std::nullptr_t Asked(Qe_Int iID)
    {
        m_raiAsked.push_back(iID);
        return nullptr;
    }
    // Refers to the fixture's vector, which has to outlive every call to this factory.
    std::vector<Qe_Int>& m_raiAsked;
};

// With the built-in images an application registers, so that controls using them load them silently,
// and a factory manager of the standard factory followed by an application's.
class StandardFactoryTableTest : public controltest::CControlFixture
{
protected:
    // The factory manager instance is deleted first so that it is built again around the standard
    // factories, with the asking factory added behind them. The log is then cleared, so that
    // messages from this setup are not counted by any test.
    StandardFactoryTableTest()
    {
        RegisterBuiltInImages();
        CGUIFactoryManager::DeleteInstance();
        StandardFactories().AddUserFactory(new CAskedFactory(m_aiAskedBehind), true);
        m_kLog.Clear();
    }
    // Deletes the manager again, so the next test does not see this test's factories.
    ~StandardFactoryTableTest() override { CGUIFactoryManager::DeleteInstance(); }

    // A standard factory made directly, separate from the one the manager uses. Both tests create
    // through it.
    CGUIStandardFactory m_kFactory;
    std::vector<Qe_Int> m_aiAskedBehind;
};

TEST_F(StandardFactoryTableTest, EveryIDOfEveryFamilyCreatesExactlyItsClassAndNoOtherIDCreatesAnything)
{
    // Keyed by family and ID. An emplace that returns false exposes a row that appears twice.
    std::map<std::pair<Family_t, Qe_Int>, const Row_t*> kRows;
    for (const Row_t& rkRow : Table())
    {
        EXPECT_TRUE(kRows.emplace(std::make_pair(rkRow.eFamily, rkRow.iID), &rkRow).second)
            << Name(rkRow.eFamily, rkRow.iID) << " twice in the table";
    }
    Qe_UInt uiReserved = 0;
    for (const auto& rkFamily : Families())
    {
        const Family_t eFamily = rkFamily.first;
        const FamilyInfo_t& rkInfo = rkFamily.second;
        // Runs from three below the start tag up to 3, so it covers the tag itself, 0 and a few
        // IDs beyond each end. With a start tag of -10, the IDs run from -13 to 3, and only -9 to
        // -1 may have rows.
        for (Qe_Int iID = rkInfo.iStartTag - 3; iID <= 3; ++iID)
        {
            const auto itRow = kRows.find(std::make_pair(eFamily, iID));
            // The table holds every ID between the start tag and 0, and nothing else.
            const bool bInRange = iID > rkInfo.iStartTag && iID < 0;
            EXPECT_EQ(itRow != kRows.end(), bInRange) << Name(eFamily, iID);
            // Cleared for each ID, so that only lines logged while creating this object count.
            m_kLog.Clear();
            std::unique_ptr<CMade> pkMade = rkInfo.fnCreate(m_kFactory, iID);
            // (A message box takes the focus when made, and the event handler notes its loss when the
            // box goes, so the log is looked at before the object is deleted.)
            EXPECT_EQ(m_kLog.Lines(), std::vector<std::string>()) << Name(eFamily, iID);
            // An ID with no row must make nothing.
            if (itRow == kRows.end())
            {
                EXPECT_EQ(pkMade, nullptr) << Name(eFamily, iID);
                continue;
            }
            ASSERT_NE(pkMade, nullptr) << Name(eFamily, iID);
            EXPECT_EQ(pkMade->Type(), *itRow->second->pkType)
                << Name(eFamily, iID) << " made a " << pkMade->Type().name();
            // Counts the reserved rows that really gave an object.
            uiReserved += itRow->second->eExpect == RESERVED ? 1 : 0;
        }
        // Far outside the range as well.
        for (Qe_Int iID : {-1000, 10002, 0x7fffffff})
        {
            EXPECT_EQ(rkInfo.fnCreate(m_kFactory, iID), nullptr) << Name(eFamily, iID);
        }
    }
    // The 8 named reserved control IDs plus GUI_UNUSED1 to GUI_UNUSED16 make 24.
    EXPECT_EQ(uiReserved, 24u);
}

TEST_F(StandardFactoryTableTest, EveryCreatedObjectReadsBackThroughTheFactoryManagerAndWritesTheSameText)
{
    for (const Row_t& rkRow : Table())
    {
        const std::string kName = Name(rkRow.eFamily, rkRow.iID);
        const FamilyInfo_t& rkFamily = Families().at(rkRow.eFamily);
        // An ASSERT failure here ends the whole loop, so later rows go unchecked after the first
        // null.
        std::unique_ptr<CMade> pkMade = rkFamily.fnCreate(m_kFactory, rkRow.iID);
        ASSERT_NE(pkMade, nullptr) << kName;
        const std::string kFirst = TextOf(*pkMade);
        // The loader reads the class ID written with the object and creates the object through the
        // factories, so the copy's class depends on that ID.
        std::unique_ptr<CMade> pkCopy = ReadBack(rkFamily, kFirst);
        ASSERT_NE(pkCopy, nullptr) << kName << "\n" << kFirst;
        EXPECT_EQ(pkCopy->Type(), pkMade->Type()) << kName;
        const std::string kSecond = TextOf(*pkCopy);
        // A plain row must write the same text after a single read-back.
        if (!rkRow.bSettlesOnReading)
        {
            EXPECT_EQ(kSecond, kFirst) << kName;
            continue;
        }
        // The object read back is what the class makes of its stream; that one reads back as it is.
        std::unique_ptr<CMade> pkThird = ReadBack(rkFamily, kSecond);
        ASSERT_NE(pkThird, nullptr) << kName;
        EXPECT_EQ(TextOf(*pkThird), kSecond) << kName;
    }
    // The framework's IDs never reach a factory behind the standard one.
    EXPECT_EQ(m_aiAskedBehind, std::vector<Qe_Int>());
}
} // namespace
