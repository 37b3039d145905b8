// The application's factory: the classes an application adds to a streamed interface (its own
// controls, behaviours, commands, layouters and text types) under class IDs outside the framework's
// small negative ones. The runtime root appends it to the factory manager after the standard factory,
// so it is asked only for the IDs the framework does not know.
//
// Each Create operation walks its descriptor table from the first entry and creates the class of the
// first entry with the requested ID; no entry gives null. The single instance is filled with the
// application's classes when it is first made, and a static initialiser of this file makes it before
// main. The registrations live here rather than in static initialisers of the classes' own files:
// the application code is linked as a static library, and a linker drops an object file nothing
// refers to, together with its initialisers. Whatever uses the factory pulls this file in, and this
// file refers to every class it registers.
#ifndef CUSTOMEXTENSIONFACTORY_H
#define CUSTOMEXTENSIONFACTORY_H

#include "streaming/GUIFactory.h"

class CustomExtensionFactory : public CGUIFactory
{
public:
    // The single factory, made and filled on the first call; it lives to the end of the process (the
    // factory manager receives it without taking it over).
    static CustomExtensionFactory* GetInstance();

    CGUIObject* CreateControl(const ControlClassID_t& eControlID) override;
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eLayouterID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eBehaviourID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eCommandID) override;
    CGUIText* CreateText(const TextTypeID_t& eTextID) override;
    CGUIAnimation* CreateAnimation(const AnimationType_t& eAnimationID) override;

private:
    CustomExtensionFactory() {}
    ~CustomExtensionFactory() override {}

    // Registers the application's classes, in a fixed order, and records each result in the class's
    // ms_bInitialized.
    void RegisterApplicationClasses();

    static CustomExtensionFactory* ms_pkInstance;
};

#endif // CUSTOMEXTENSIONFACTORY_H
