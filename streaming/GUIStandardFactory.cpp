#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
// Buttons and images
#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUIImage.h"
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

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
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
        case GUI_SCROLLBAR:
            return new CGUIScrollBar();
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
