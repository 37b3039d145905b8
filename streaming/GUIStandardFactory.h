// The standard factory: creates the framework's own classes from their (negative) class IDs.
//
// For now it knows only the classes that exist so far: the plain and the composite object, the text
// controls and the text types; the other controls, containers, layouters, behaviours, commands and
// animations join it as they come. Every other ID gives null, so that a later factory may take it.
#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "GUIFactory.h"

class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory() {}
    ~CGUIStandardFactory() override {}

    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextTypeID) override;
};

#endif // GUISTANDARDFACTORY_H
