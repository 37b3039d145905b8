#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
// Buttons and images
#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUIImage.h"
// Icon, blend and primitive buttons
#include "GUIBlendButton.h"
#include "GUIIconButton.h"
#include "GUIPrimitiveButton.h"
// Check boxes and radio buttons
#include "GUIBaseCheckBox.h"
#include "GUICheckBox.h"
#include "GUIBaseRadioButton.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
// Geometry objects, animated images and image stacks
#include "GUIAnimatedImage.h"
#include "GUIGeometryObject.h"
#include "GUIImageStack.h"
// Radial, circular, knob, progress, segment and gauge bars, clock and calendar
#include "GUICalendar.h"
#include "GUICircularSlider.h"
#include "GUIClock.h"
#include "GUIGauge.h"
#include "GUIKnob.h"
#include "GUIProgressBar.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUISegmentBar.h"
// Texts
#include "GUIEditableText.h"
#include "GUIRichText.h"
#include "GUIText.h"

// Behaviours and simple commands
#include "GUIAutoRepeatBehaviour.h"
#include "GUICallAPICmd.h"
#include "GUICompositeBehaviour.h"
#include "GUIConditionalBehaviour.h"
#include "GUIDelayCmd.h"
#include "GUIHotkeysBehaviour.h"
#include "GUIKeyboardBehaviour.h"
#include "GUILoadAnimationsCmd.h"
#include "GUILoadDialogCmd.h"
#include "GUIMultiCmdBehaviour.h"
#include "GUIObjectStateBehaviour.h"
#include "GUIObjectVisualsBehaviour.h"
#include "GUIPlaybackSoundCmd.h"
#include "GUIQuitCmd.h"
#include "GUISingleCmdBehaviour.h"
#include "GUITabSwitchBehaviour.h"

// Text controls and text types
#include "GUIBaseInputField.h"
#include "GUIBaseTextField.h"
#include "GUIEdit.h"
#include "GUIEditableText.h"
#include "GUIInputField.h"
#include "GUIRichText.h"
#include "GUIScrollingText.h"
#include "GUIScrollingTextField.h"
#include "GUIText.h"
#include "GUITextField.h"

// Animations
#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIAnimationTrigger.h"
// Data-pool, object, animation-chain and resource-set commands
#include "GUISetDataPoolCmd.h"
#include "GUISetObjectStateCmd.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUIStartAnimationChainCmd.h"
#include "GUIStopAnimationChainCmd.h"
#include "GUISwitchResourceSetsCmd.h"
// On-screen keyboard
#include "GUIOnscreenKeyboard.h"
// Key-grid keyboard
#include "GUIKeyboard.h"
// Screen transitions
#include "GUITransitionCmd.h"

// Value bars and sliders
#include "GUIBaseSlider.h"
#include "GUIRangeSlider.h"
#include "GUIScrollBar.h"
#include "GUISlider.h"

// Layouters
#include "GUILayoutHelper.h"
#include "GUILayouterAlignToParent.h"
#include "GUILayouterAnchor.h"
#include "GUILayouterGrid.h"
#include "GUILayouterList.h"
#include "GUILayouterPercentage.h"
#include "GUILayouterReposition.h"

// Message box
#include "GUIBaseMessageBox.h"

// Charts, graphs, plots and video
#include "GUIChart.h"
#include "GUIGraph.h"
#include "GUIPlot.h"
#include "GUIVideo.h"

// Wheels, wheel containers and page containers
#include "GUIPageContainer.h"
#include "GUIWheel.h"
#include "GUIWheelContainer.h"

// Scroll views and list boxes
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollView.h"
#include "GUITouchScrollView.h"

// Carousel, centre-focus, split, fragment, group and layer containers
#include "GUICarousel.h"
#include "GUICenterFocusContainer.h"
#include "GUIFragmentContainer.h"
#include "GUIGroupContainer.h"
#include "GUILayerContainer.h"
#include "GUISplitContainer.h"

// Reposition composites and expanding sections
#include "GUIExpandingComposite.h"
#include "GUIRepositionCompositeObject.h"

// Combo boxes
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"

// Tab containers
#include "GUITabClientArea.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
        // Objects
        case GUI_OBJECT:
            return new CGUIObject();
        case GUI_COMPOSITEOBJECT:
            return new CGUICompositeObject();
        // Value bars and sliders
        case GUI_SLIDER:
            return new CGUISlider();
        case GUI_BASESLIDER:
            return new CGUIBaseSlider();
        case GUI_RANGESLIDER:
            return new CGUIRangeSlider();
        // Text controls
        case GUI_EDIT:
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
            return new CGUIObject();
        // On-screen keyboard
        case GUI_ONSCREEN_KEYBOARD:
            return new CGUIOnscreenKeyboard();
        // Key-grid keyboard
        case GUI_KEYBOARD:
            return new CGUIKeyboard();
        // Text fields and input fields
        case GUI_BASEINPUTFIELD:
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
            return new CGUIScrollView();
        case GUI_LISTITEM:
            return new CGUIListItem();
        case GUI_LISTBOX:
            return new CGUIListBox();
        case GUI_TOUCHSCROLLVIEW:
            return new CGUITouchScrollView();
        // Carousel, centre-focus, split, fragment, group and layer containers
        case GUI_CAROUSEL:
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
            return new CGUIRepositionCompositeObject();
        case GUI_EXPANDINGCOMPOSITE:
            return new CGUIExpandingComposite();
        // Combo boxes
        case GUI_COMBOBOX:
            return new CGUIComboBox();
        case GUI_COMBOBOXHEADER:
            return new CGUIComboBoxHeader();
        // Tab containers
        case GUI_TABCONTAINER:
            return new CGUITabContainer();
        case GUI_TABITEM:
            return new CGUITabItem();
        case GUI_TABCLIENTAREA:
            return new CGUITabClientArea();
        // Radial, circular, knob, progress, segment and gauge bars, clock and calendar
        case GUI_RADIALPROGRESSBAR:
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
            return new CGUIWheel();
        case GUI_WHEELCONTAINER:
            return new CGUIWheelContainer();
        case GUI_PAGECONTAINER:
            return new CGUIPageContainer();
        // Charts, graphs, plots and video
        case GUI_CHART:
            return new CGUIChart();
        case GUI_GRAPH:
            return new CGUIGraph();
        case GUI_PLOT:
            return new CGUIPlot();
        case GUI_VIDEO:
            return new CGUIVideo();
        default:
            return nullptr;
    }
}

CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    // Layouters
    switch (eLayouterID)
    {
        case LAYOUTER_ANCHOR:
            return new CGUILayouterAnchor(nullptr);
        case LAYOUTER_REPOSITION:
            return new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f, false);
        case LAYOUTER_GRID:
            return new CGUILayouterGrid();
        case LAYOUTER_LIST:
            return new CGUILayouterList();
        case LAYOUTER_ALIGN_TO_PARENT:
            return new CGUILayouterAlignToParent(nullptr);
        case LAYOUTER_PERCENTAGE:
            return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
        default:
            return nullptr;
    }
}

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
            return new CGUIHotkeysBehaviour(false);
        case BEHAVIOUR_COMPOSITE:
            return new CGUICompositeBehaviour();
        case BEHAVIOUR_OBJECT_STATE:
            return new CGUIObjectStateBehaviour();
        case BEHAVIOUR_KEYBOARD:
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
            return nullptr;
    }
}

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
            return new CGUITransitionCmd();
        default:
            return nullptr;
    }
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eTextID)
{
    switch (eTextID)
    {
        // Texts
        case TT_EDITABLE_TEXT:
            return new CGUIEditableText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, 0.0f, false);
        case TT_STANDARD_TEXT:
            return new CGUIText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        case TT_SCROLLING_TEXT:
            return new CGUIScrollingText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        case TT_RICH_TEXT:
            return new CGUIRichText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, true);
        default:
            return nullptr;
    }
}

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
            return nullptr;
    }
}
