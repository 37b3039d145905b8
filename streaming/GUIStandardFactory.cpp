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

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eControlID)
{
    switch (eControlID)
    {
        case GUI_OBJECT:
            return new CGUIObject();
        case GUI_COMPOSITEOBJECT:
            return new CGUICompositeObject();
        // Buttons and images
        case GUI_IMAGE:
            return new CGUIImage();
        case GUI_BASEBUTTON:
            return new CGUIBaseButton();
        case GUI_BUTTON:
            return new CGUIButton();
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
