#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
// Buttons and images
#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUIImage.h"
// Geometry objects, animated images and image stacks
#include "GUIAnimatedImage.h"
#include "GUIGeometryObject.h"
#include "GUIImageStack.h"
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

// Text controls
#include "GUIEdit.h"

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

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
        case GUI_OBJECT:
            return new CGUIObject();
        case GUI_COMPOSITEOBJECT:
            return new CGUICompositeObject();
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
        // Geometry objects, animated images and image stacks
        case GUI_GEOMETRYOBJECT:
            return new CGUIGeometryObject();
        case GUI_ANIMATEDIMAGE:
            return new CGUIAnimatedImage();
        case GUI_IMAGE_STACK:
            return new CGUIImageStack();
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
