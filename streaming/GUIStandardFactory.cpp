#include "GUIStandardFactory.h"

// Objects
#include "GUICompositeObject.h"
#include "GUIObject.h"

// Text types
#include "GUIEditableText.h"
#include "GUIRichText.h"
#include "GUIText.h"

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
        // Objects
        case GUI_OBJECT:
            return new CGUIObject();
        case GUI_COMPOSITEOBJECT:
            return new CGUICompositeObject();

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

        default:
            return nullptr;
    }
}

CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    switch (eLayouterID)
    {
        default:
            return nullptr;
    }
}

CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eBehaviourID)
{
    switch (eBehaviourID)
    {
        default:
            return nullptr;
    }
}

CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    switch (eCommandID)
    {
        default:
            return nullptr;
    }
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eTextID)
{
    switch (eTextID)
    {
        // Text types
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

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eAnimationID)
{
    switch (eAnimationID)
    {
        default:
            return nullptr;
    }
}
