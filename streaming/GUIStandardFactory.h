// The standard factory: creates the framework's own classes from their (negative) class IDs.
//
// For now it knows only the classes that exist so far: the plain object (GUI_OBJECT), the composite
// object (GUI_COMPOSITEOBJECT) and the classes built so far; the other controls and containers join it
// as they come. Every other ID gives null, so that a later factory may take it.
#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "GUIFactory.h"

class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory() {}
    ~CGUIStandardFactory() override {}

    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eCommandID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextID) override;
    CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationType) override;
};

#endif // GUISTANDARDFACTORY_H
