#include "GUIStandardFactory.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

// Value bars and sliders
#include "GUIBaseSlider.h"
#include "GUIRangeSlider.h"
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
