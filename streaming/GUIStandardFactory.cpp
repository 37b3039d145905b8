#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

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
        default:
            return nullptr;
    }
}

CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    switch (eCommandID)
    {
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
