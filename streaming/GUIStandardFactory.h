// The standard factory: creates the framework's own classes from their (negative) class IDs, each
// constructed without parent or further set-up, ready to read its state from the active reader.
//
// It knows every framework class ID of the six families (the reserved control IDs give a plain object).
// Every other ID gives null, so that a later factory may take it. Its descriptor tables stay empty:
// nothing registers itself from static initialisers, which a static framework library would drop.
#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "streaming/GUIFactory.h"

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
    CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationType) override;
};

#endif // GUISTANDARDFACTORY_H
