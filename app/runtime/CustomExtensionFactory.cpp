/*
 * Builds the one application factory and answers the framework's create requests from its
 * descriptor tables. GetInstance makes the factory on its first call and fills it at once, and the
 * anonymous-namespace pointer makes that first call during static initialisation. Each Create
 * override hands its table and the requested ID to one shared lookup. Registration runs only once
 * per process, and each class's ms_bInitialized flag gets the result of its registration.
 */
#include "app/runtime/CustomExtensionFactory.h"

#include "app/runtime/CallApplicationAPICmd.h"
#include "app/examples/ExampleBehaviour.h"
#include "app/examples/ExampleCommand.h"
#include "app/examples/ExampleControl.h"
#include "app/examples/ExampleLayouter.h"
#include "app/examples/ExampleTextType.h"

// Constant-initialised: a static initialiser of another file that asks for the factory before this
// file's own initialiser has run still finds null and makes it.
CustomExtensionFactory* CustomExtensionFactory::ms_pkInstance = nullptr;

namespace
{
// Walks a descriptor table front to back; the first entry with the ID creates the object.
template <class Created, class Table>
Created* CreateFromTable(const Table& rkTable, Qe_Int iID)
{
    // The scan goes in table order and stops at the first match, so a duplicate ID later in the
    // table is never reached. With entries at index 0 and 3 both carrying ID 7, only index 0's
    // create function runs.
    for (Qe_UInt i = 0; i < rkTable.GetQuantity(); ++i)
    {
        if (rkTable[i].m_iID == iID)
        {
            // The matching entry's create function is called and its result is returned as it is,
            // without checking it for null.
            return rkTable[i].m_pkCreate();
        }
    }
    // No entry with the ID, including an empty table, gives null.
    return nullptr;
}

// Fills the factory before main, whenever this file is part of the program.
const CustomExtensionFactory* const s_pkFilledBeforeMain = CustomExtensionFactory::GetInstance();
} // namespace

CustomExtensionFactory* CustomExtensionFactory::GetInstance()
{
    if (ms_pkInstance == nullptr)
    {
        ms_pkInstance = new CustomExtensionFactory();
        // Filling right after construction means no caller ever gets the instance before the
        // application's classes are registered, including the static initialiser that runs before
        // main.
        ms_pkInstance->RegisterApplicationClasses();
    }
    return ms_pkInstance;
}

void CustomExtensionFactory::RegisterApplicationClasses()
{
    // Each class's flag records its own Register call's result. The calls run in this fixed order,
    // so the tables list the classes in this order.
    CallApplicationAPICmd::ms_bInitialized =
        RegisterCommand(CommandDescriptor{CMD_CALLAPPLICATION_UID, "CallApplicationAPI", &CallApplicationAPICmd::Create});
    // The example extensions.
    ExampleBehaviour::ms_bInitialized =
        RegisterBehaviour(BehaviourDescriptor{BHV_EXAMPLE_UID, "BEHAVIOUR_CUSTOM", &ExampleBehaviour::Create});
    ExampleCommand::ms_bInitialized =
        RegisterCommand(CommandDescriptor{CMD_EXAMPLE_UID, "CMD_CUSTOM", &ExampleCommand::Create});
    ExampleControl::ms_bInitialized =
        RegisterControl(ControlDescriptor{CTL_EXAMPLE_UID, "ExampleControl", &ExampleControl::Create});
    ExampleLayouter::ms_bInitialized =
        RegisterLayouter(LayouterDescriptor{LYT_EXAMPLE_UID, "LAYOUTER_CUSTOM", &ExampleLayouter::Create});
    ExampleTextType::ms_bInitialized =
        RegisterText(TextTypeDescriptor{TEXTTYPE_EXAMPLE_UID, "Custom Texttype", &ExampleTextType::Create});
}

CGUIObject* CustomExtensionFactory::CreateControl(const ControlClassID_t& eControlID)
{
    // The typed class ID is passed on as the integer ID that the table entries are compared
    // against.
    return CreateFromTable<CGUIObject>(GetControlTable(), eControlID);
}

CGUILayouter* CustomExtensionFactory::CreateLayouter(const LayouterClassID_t& eLayouterID)
{
    return CreateFromTable<CGUILayouter>(GetLayouterTable(), eLayouterID);
}

CGUIBehaviourDecorator* CustomExtensionFactory::CreateBehaviour(const BehaviourClassID_t& eBehaviourID)
{
    return CreateFromTable<CGUIBehaviourDecorator>(GetBehaviourTable(), eBehaviourID);
}

CGUICommand* CustomExtensionFactory::CreateCommand(const CommandClassID_t& eCommandID)
{
    return CreateFromTable<CGUICommand>(GetCommandTable(), eCommandID);
}

CGUIText* CustomExtensionFactory::CreateText(const TextTypeID_t& eTextID)
{
    return CreateFromTable<CGUIText>(GetTextTypeTable(), eTextID);
}

CGUIAnimation* CustomExtensionFactory::CreateAnimation(const AnimationType_t& eAnimationID)
{
    // RegisterApplicationClasses adds no animation class, so this finds only what the animation
    // table already holds.
    return CreateFromTable<CGUIAnimation>(GetAnimationTable(), eAnimationID);
}
