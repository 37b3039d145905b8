/*
 * Turns the class IDs of six families (controls, layouters, behaviours, commands, text types and
 * animations) into new objects, with one switch per family. Every case returns at once, so no case
 * falls through and no break is needed. Each method hands the object it made to the caller and
 * keeps no pointer, so the caller must own and delete it. An ID a switch doesn't list gives null,
 * and this includes any value cast into the enum from outside its range, so every caller has to
 * test the result before use. The objects are built with default constructors, or with fixed
 * literal arguments where a class needs some.
 */
#include "streaming/GUIStandardFactory.h"

#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
// Buttons and images
#include "controls/buttons/GUIBaseButton.h"
#include "controls/buttons/GUIButton.h"
#include "controls/images/GUIImage.h"
// Icon, blend and primitive buttons
#include "controls/buttons/GUIBlendButton.h"
#include "controls/buttons/GUIIconButton.h"
#include "controls/buttons/GUIPrimitiveButton.h"
// Check boxes and radio buttons
#include "controls/buttons/GUIBaseCheckBox.h"
#include "controls/buttons/GUICheckBox.h"
#include "controls/buttons/GUIBaseRadioButton.h"
#include "controls/buttons/GUIRadioButton.h"
#include "controls/buttons/GUIRadioButtonGroup.h"
// Geometry objects, animated images and image stacks
#include "controls/images/GUIAnimatedImage.h"
#include "controls/images/GUIGeometryObject.h"
#include "controls/images/GUIImageStack.h"
// Radial, circular, knob, progress, segment and gauge bars, clock and calendar
#include "controls/values/GUICalendar.h"
#include "controls/values/GUICircularSlider.h"
#include "controls/values/GUIClock.h"
#include "controls/values/GUIGauge.h"
#include "controls/values/GUIKnob.h"
#include "controls/values/GUIProgressBar.h"
#include "controls/values/GUIRadialProgressBar.h"
#include "controls/values/GUIRadialSlider.h"
#include "controls/values/GUISegmentBar.h"
// Texts
#include "controls/text/GUIEditableText.h"
#include "controls/text/GUIRichText.h"
#include "controls/text/GUIText.h"

// Behaviours and simple commands
#include "dynamics/behaviours/GUIAutoRepeatBehaviour.h"
#include "dynamics/commands/GUICallAPICmd.h"
#include "dynamics/behaviours/GUICompositeBehaviour.h"
#include "dynamics/behaviours/GUIConditionalBehaviour.h"
#include "dynamics/commands/GUIDelayCmd.h"
#include "dynamics/behaviours/GUIHotkeysBehaviour.h"
#include "dynamics/behaviours/GUIKeyboardBehaviour.h"
#include "dynamics/commands/GUILoadAnimationsCmd.h"
#include "dynamics/commands/GUILoadDialogCmd.h"
#include "dynamics/behaviours/GUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/GUIObjectStateBehaviour.h"
#include "dynamics/behaviours/GUIObjectVisualsBehaviour.h"
#include "dynamics/commands/GUIPlaybackSoundCmd.h"
#include "dynamics/commands/GUIQuitCmd.h"
#include "dynamics/behaviours/GUISingleCmdBehaviour.h"
#include "dynamics/behaviours/GUITabSwitchBehaviour.h"

// Text controls and text types
#include "controls/text/GUIBaseInputField.h"
#include "controls/text/GUIBaseTextField.h"
#include "controls/text/GUIEdit.h"
#include "controls/text/GUIEditableText.h"
#include "controls/text/GUIInputField.h"
#include "controls/text/GUIRichText.h"
#include "controls/text/GUIScrollingText.h"
#include "controls/text/GUIScrollingTextField.h"
#include "controls/text/GUIText.h"
#include "controls/text/GUITextField.h"

// Animations
#include "dynamics/animations/GUIAnimationAttribute.h"
#include "dynamics/animations/GUIAnimationBlinking.h"
#include "dynamics/animations/GUIAnimationMove.h"
#include "dynamics/animations/GUIAnimationMoveInOut.h"
#include "dynamics/animations/GUIAnimationSize.h"
#include "dynamics/animations/GUIAnimationStdGUIObject.h"
#include "dynamics/animations/GUIAnimationTrigger.h"
// Data-pool, object, animation-chain and resource-set commands
#include "dynamics/commands/GUISetDataPoolCmd.h"
#include "dynamics/commands/GUISetObjectStateCmd.h"
#include "dynamics/commands/GUISetObjectVisualsCmd.h"
#include "dynamics/commands/GUIStartAnimationChainCmd.h"
#include "dynamics/commands/GUIStopAnimationChainCmd.h"
#include "dynamics/commands/GUISwitchResourceSetsCmd.h"
// On-screen keyboard
#include "controls/text/GUIOnscreenKeyboard.h"
// Key-grid keyboard
#include "controls/text/GUIKeyboard.h"
// Screen transitions
#include "dynamics/commands/GUITransitionCmd.h"

// Value bars and sliders
#include "controls/values/GUIBaseSlider.h"
#include "controls/values/GUIRangeSlider.h"
#include "controls/values/GUIScrollBar.h"
#include "controls/values/GUISlider.h"

// Layouters
#include "dynamics/layouters/GUILayoutHelper.h"
#include "dynamics/layouters/GUILayouterAlignToParent.h"
#include "dynamics/layouters/GUILayouterAnchor.h"
#include "dynamics/layouters/GUILayouterGrid.h"
#include "dynamics/layouters/GUILayouterList.h"
#include "dynamics/layouters/GUILayouterPercentage.h"
#include "dynamics/layouters/GUILayouterReposition.h"

// Message box
#include "controls/containers/GUIBaseMessageBox.h"

// Charts, graphs, plots and video
#include "controls/charts/GUIChart.h"
#include "controls/charts/GUIGraph.h"
#include "controls/charts/GUIPlot.h"
#include "controls/images/GUIVideo.h"

// Wheels, wheel containers and page containers
#include "controls/containers/GUIPageContainer.h"
#include "controls/containers/GUIWheel.h"
#include "controls/containers/GUIWheelContainer.h"

// Scroll views and list boxes
#include "controls/containers/GUIListBox.h"
#include "controls/containers/GUIListItem.h"
#include "controls/containers/GUIScrollView.h"
#include "controls/containers/GUITouchScrollView.h"

// Carousel, centre-focus, split, fragment, group and layer containers
#include "controls/containers/GUICarousel.h"
#include "controls/containers/GUICenterFocusContainer.h"
#include "controls/containers/GUIFragmentContainer.h"
#include "controls/containers/GUIGroupContainer.h"
#include "controls/containers/GUILayerContainer.h"
#include "controls/containers/GUISplitContainer.h"

// Reposition composites and expanding sections
#include "controls/containers/GUIExpandingComposite.h"
#include "controls/containers/GUIRepositionCompositeObject.h"

// Combo boxes
#include "controls/containers/GUIComboBox.h"
#include "controls/containers/GUIComboBoxHeader.h"

// Tab containers
#include "controls/containers/GUITabClientArea.h"
#include "controls/containers/GUITabContainer.h"
#include "controls/containers/GUITabItem.h"

// Controls are the largest family; most cases build one class with its default constructor, and
// the reserved IDs share a single branch.
CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
        // Objects
        case GUI_OBJECT:
            // CGUIObject is also what each reserved ID further down gets, so a reserved ID yields
            // a plain object rather than null.
            return new CGUIObject();
        case GUI_COMPOSITEOBJECT:
            return new CGUICompositeObject();
        // Value bars and sliders
        case GUI_SLIDER:
            // A concrete control and its base class have separate IDs and separate classes:
            // GUI_BASESLIDER gives a CGUIBaseSlider, not a CGUISlider. The same holds for the base
            // button, check box, radio button, input field and text field IDs below.
            return new CGUISlider();
        case GUI_BASESLIDER:
            return new CGUIBaseSlider();
        case GUI_RANGESLIDER:
            return new CGUIRangeSlider();
        // Text controls
        case GUI_EDIT:
            // GUI_EDIT is the only text control built here; the text types themselves come from
            // CreateText.
            return new CGUIEdit();
        // Buttons and images
        case GUI_IMAGE:
            return new CGUIImage();
        case GUI_BASEBUTTON:
            return new CGUIBaseButton();
        case GUI_BUTTON:
            return new CGUIButton();
        // Message box
        case GUI_BASEMESSAGEBOX:
            // Only the base message box has an ID here.
            return new CGUIBaseMessageBox();
        // Reserved IDs: a plain object, like GUI_OBJECT
        case GUI_MULTITOGGLEBUTTON:
        case GUI_TABLEVIEW:
        case GUI_MENU_BAR:
        case GUI_MENU:
        case GUI_MENUITEMSEPARATOR:
        case GUI_MENUITEM:
        case GUI_MULTILINEEDIT:
        case GUI_EDITABLE_TEXT_CONTAINER:
        case GUI_UNUSED1:
        case GUI_UNUSED2:
        case GUI_UNUSED3:
        case GUI_UNUSED4:
        case GUI_UNUSED5:
        case GUI_UNUSED6:
        case GUI_UNUSED7:
        case GUI_UNUSED8:
        case GUI_UNUSED9:
        case GUI_UNUSED10:
        case GUI_UNUSED11:
        case GUI_UNUSED12:
        case GUI_UNUSED13:
        case GUI_UNUSED14:
        case GUI_UNUSED15:
        case GUI_UNUSED16:
            // Every reserved ID returns the same class as GUI_OBJECT, so the result alone doesn't
            // tell which ID was asked for; only the caller's ID does.
            return new CGUIObject();
        // On-screen keyboard
        case GUI_ONSCREEN_KEYBOARD:
            // The on-screen keyboard and the key-grid keyboard are two separate IDs and two
            // separate classes.
            return new CGUIOnscreenKeyboard();
        // Key-grid keyboard
        case GUI_KEYBOARD:
            return new CGUIKeyboard();
        // Text fields and input fields
        case GUI_BASEINPUTFIELD:
            // Base and concrete input and text fields follow the same pattern as the sliders: each
            // ID gives exactly its own class.
            return new CGUIBaseInputField();
        case GUI_INPUTFIELD:
            return new CGUIInputField();
        case GUI_BASETEXTFIELD:
            return new CGUIBaseTextField();
        case GUI_TEXTFIELD:
            return new CGUITextField();
        case GUI_SCROLLING_TEXTFIELD:
            return new CGUIScrollingTextField();
        // Scroll bar
        case GUI_SCROLLBAR:
            // The scroll bar has its own ID, apart from the slider IDs above.
            return new CGUIScrollBar();
        // Icon, blend and primitive buttons
        case GUI_ICONBUTTON:
            return new CGUIIconButton();
        case GUI_BLENDBUTTON:
            return new CGUIBlendButton();
        case GUI_PRIMITIVE_BUTTON:
            return new CGUIPrimitiveButton();
        // Check boxes and radio buttons
        case GUI_BASECHECKBOX:
            // A radio button group is a control of its own ID next to the radio buttons.
            return new CGUIBaseCheckBox();
        case GUI_CHECKBOX:
            return new CGUICheckBox();
        case GUI_BASERADIOBUTTON:
            return new CGUIBaseRadioButton();
        case GUI_RADIOBUTTON:
            return new CGUIRadioButton();
        case GUI_RADIOBUTTONGROUP:
            return new CGUIRadioButtonGroup();
        // Geometry objects, animated images and image stacks
        case GUI_GEOMETRYOBJECT:
            return new CGUIGeometryObject();
        case GUI_ANIMATEDIMAGE:
            return new CGUIAnimatedImage();
        case GUI_IMAGE_STACK:
            return new CGUIImageStack();
        // Scroll views and list boxes
        case GUI_SCROLLVIEW:
            // The list item ID builds the item on its own; the list box doesn't come with items.
            return new CGUIScrollView();
        case GUI_LISTITEM:
            return new CGUIListItem();
        case GUI_LISTBOX:
            return new CGUIListBox();
        case GUI_TOUCHSCROLLVIEW:
            return new CGUITouchScrollView();
        // Carousel, centre-focus, split, fragment, group and layer containers
        case GUI_CAROUSEL:
            // Each container ID gives an empty container.
            return new CGUICarousel();
        case GUI_CENTERFOCUSCONTAINER:
            return new CGUICenterFocusContainer();
        case GUI_SPLITCONTAINER:
            return new CGUISplitContainer();
        case GUI_FRAGMENTCONTAINER:
            return new CGUIFragmentContainer();
        case GUI_GROUPCONTAINER:
            return new CGUIGroupContainer();
        case GUI_LAYERCONTAINER:
            return new CGUILayerContainer();
        // Reposition composites and expanding sections
        case GUI_REPOSITION_COMPOSITE_OBJECT:
            // These two composite IDs build their own classes, not the plain CGUICompositeObject
            // from GUI_COMPOSITEOBJECT.
            return new CGUIRepositionCompositeObject();
        case GUI_EXPANDINGCOMPOSITE:
            return new CGUIExpandingComposite();
        // Combo boxes
        case GUI_COMBOBOX:
            // The combo box header is its own control ID, separate from the combo box.
            return new CGUIComboBox();
        case GUI_COMBOBOXHEADER:
            return new CGUIComboBoxHeader();
        // Tab containers
        case GUI_TABCONTAINER:
            // The tab container, tab item and tab client area are three separate IDs, each built
            // on its own.
            return new CGUITabContainer();
        case GUI_TABITEM:
            return new CGUITabItem();
        case GUI_TABCLIENTAREA:
            return new CGUITabClientArea();
        // Radial, circular, knob, progress, segment and gauge bars, clock and calendar
        case GUI_RADIALPROGRESSBAR:
            // All of these value controls are built with default constructors, with no range or
            // starting value passed here.
            return new CGUIRadialProgressBar();
        case GUI_RADIALSLIDER:
            return new CGUIRadialSlider();
        case GUI_CIRCULARSLIDER:
            return new CGUICircularSlider();
        case GUI_KNOB:
            return new CGUIKnob();
        case GUI_PROGRESSBAR:
            return new CGUIProgressBar();
        case GUI_SEGMENTBAR:
            return new CGUISegmentBar();
        case GUI_GAUGE:
            return new CGUIGauge();
        case GUI_CLOCK:
            return new CGUIClock();
        case GUI_CALENDAR:
            return new CGUICalendar();
        // Wheels, wheel containers and page containers
        case GUI_WHEEL:
            // The wheel and the wheel container are separate IDs.
            return new CGUIWheel();
        case GUI_WHEELCONTAINER:
            return new CGUIWheelContainer();
        case GUI_PAGECONTAINER:
            return new CGUIPageContainer();
        // Charts, graphs, plots and video
        case GUI_CHART:
            // Charts, graphs and plots are three separate classes; video shares this group only.
            return new CGUIChart();
        case GUI_GRAPH:
            return new CGUIGraph();
        case GUI_PLOT:
            return new CGUIPlot();
        case GUI_VIDEO:
            return new CGUIVideo();
        // Null for any control ID not listed.
        default:
            return nullptr;
    }
}

// Layouters take constructor arguments, and the literal values passed below are their only
// starting state here.
CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    // Layouters
    switch (eLayouterID)
    {
        case LAYOUTER_ANCHOR:
            // The anchor, align-to-parent, reposition and percentage layouters get null as their
            // first argument, while grid and list take no arguments at all.
            return new CGUILayouterAnchor(nullptr);
        case LAYOUTER_REPOSITION:
            // The reposition layouter starts with CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f
            // and false as its further arguments.
            return new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f, false);
        case LAYOUTER_GRID:
            return new CGUILayouterGrid();
        case LAYOUTER_LIST:
            return new CGUILayouterList();
        case LAYOUTER_ALIGN_TO_PARENT:
            return new CGUILayouterAlignToParent(nullptr);
        case LAYOUTER_PERCENTAGE:
            // All four float arguments are -1.0f.
            return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
        default:
            // Null for any layouter ID not listed.
            return nullptr;
    }
}

// The hotkeys and keyboard behaviours below are the only ones built with arguments.
CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eBehaviourID)
{
    switch (eBehaviourID)
    {
        // Behaviours
        case BEHAVIOUR_MULTI_CMD:
            return new CGUIMultiCmdBehaviour();
        case BEHAVIOUR_SINGLE_CMD:
            return new CGUISingleCmdBehaviour();
        case BEHAVIOUR_HOTKEY:
            // The hotkeys behaviour is the only one given a Boolean argument, which is false here.
            return new CGUIHotkeysBehaviour(false);
        case BEHAVIOUR_COMPOSITE:
            return new CGUICompositeBehaviour();
        case BEHAVIOUR_OBJECT_STATE:
            return new CGUIObjectStateBehaviour();
        case BEHAVIOUR_KEYBOARD:
            // The keyboard behaviour gets 0 and NO_HANDLE as its two arguments.
            return new CGUIKeyboardBehaviour(0, NO_HANDLE);
        case BEHAVIOUR_AUTOREPEAT:
            return new CGUIAutoRepeatBehaviour();
        case BEHAVIOUR_TABSWITCH:
            return new CGUITabSwitchBehaviour();
        case BEHAVIOUR_OBJECT_VISUALS:
            return new CGUIObjectVisualsBehaviour();
        case BEHAVIOUR_CONDITIONAL:
            return new CGUIConditionalBehaviour();
        default:
            // Null for any behaviour ID not listed.
            return nullptr;
    }
}

// Every command is built with its default constructor.
CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    switch (eCommandID)
    {
        // Simple commands
        case CMD_QUIT:
            return new CGUIQuitCmd();
        case CMD_LOAD_DIALOG:
            return new CGUILoadDialogCmd();
        case CMD_PLAYBACK_SOUND:
            return new CGUIPlaybackSoundCmd();
        case CMD_LOAD_ANIMATIONS:
            return new CGUILoadAnimationsCmd();
        case CMD_DELAY:
            return new CGUIDelayCmd();
        case CMD_CALLAPI:
            return new CGUICallAPICmd();
        // Data-pool, object, animation-chain and resource-set commands
        case CMD_SETOBJECTSTATE:
            // The set-object-state and set-object-visuals commands are separate IDs and classes.
            return new CGUISetObjectStateCmd();
        case CMD_START_ANIMATIONCHAIN:
            return new CGUIStartAnimationChainCmd();
        case CMD_SWITCH_RESOURCESETS:
            return new CGUISwitchResourceSetsCmd();
        case CMD_SETOBJECTVISUALS:
            return new CGUISetObjectVisualsCmd();
        case CMD_STOP_ANIMATIONCHAIN:
            return new CGUIStopAnimationChainCmd();
        case CMD_SETDATAPOOL:
            return new CGUISetDataPoolCmd();
        // Screen transitions
        case CMD_DIALOG_TRANSITION:
            // The transition command is reached by the CMD_DIALOG_TRANSITION ID.
            return new CGUITransitionCmd();
        default:
            // Null for any command ID not listed.
            return nullptr;
    }
}

// Every text is built with a null first argument and DUMMY_TEXT as its second argument, and the
// float arguments are all 0.0f.
CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eTextID)
{
    switch (eTextID)
    {
        // Texts
        case TT_EDITABLE_TEXT:
            // The editable text takes one more float than the other text types, and its last
            // argument is false, while each of the other three passes true.
            return new CGUIEditableText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, 0.0f, false);
        case TT_STANDARD_TEXT:
            return new CGUIText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        case TT_SCROLLING_TEXT:
            return new CGUIScrollingText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        case TT_RICH_TEXT:
            return new CGUIRichText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        default:
            // Null for any text type not listed.
            return nullptr;
    }
}

// Every animation is built with its default constructor.
CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eAnimationType)
{
    switch (eAnimationType)
    {
        // Animations
        case ANIMATION_MOVE:
            return new CGUIAnimationMove();
        case ANIMATION_SIZE:
            return new CGUIAnimationSize();
        case ANIMATION_MOVE_IN_OUT:
            return new CGUIAnimationMoveInOut();
        case ANIMATION_BLINKING:
            return new CGUIAnimationBlinking();
        case ANIMATION_STDGUIOBJECT:
            return new CGUIAnimationStdGUIObject();
        case ANIMATION_ATTRIBUTE:
            return new CGUIAnimationAttribute();
        case ANIMATION_TRIGGER:
            return new CGUIAnimationTrigger();
        default:
            // Null for any animation type not listed.
            return nullptr;
    }
}
