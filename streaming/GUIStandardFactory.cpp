#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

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
