#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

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
        default:
            return nullptr;
    }
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eTextTypeID)
{
    switch (eTextTypeID)
    {
        // Text types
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
