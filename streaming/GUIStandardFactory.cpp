#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

// Text controls
#include "GUIEdit.h"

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
        default:
            return nullptr;
    }
}
