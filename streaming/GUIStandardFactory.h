// The standard factory: creates the framework's own classes from their (negative) class IDs.
//
// For now it knows only the classes that exist so far: the plain object (GUI_OBJECT), the composite
// object (GUI_COMPOSITEOBJECT), the buttons and images, and the text types whose classes exist; the
// other controls, containers, layouters, behaviours, commands, texts and animations join it as they
// come. Every other ID gives null, so that a later factory may take it.
#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "GUIFactory.h"

class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory() {}
    ~CGUIStandardFactory() override {}

    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eLayouterID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eCommandID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextID) override;
};

#endif // GUISTANDARDFACTORY_H
