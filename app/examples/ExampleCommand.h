// Example of an application's own command: grows (or, with a negative step, shrinks) one object of
// the tree by the step on every side, about its centre. Registered in the custom extension factory
// under CMD_EXAMPLE_UID.
//
// Streamed as: ["ExampleCommand", Int "CommandClassID"], Int "ClassVersion" 1, ObjectID
// "TargetObjectID", Float "StepSize", the command base's attributes, ["/ExampleCommand"].
#ifndef EXAMPLECOMMAND_H
#define EXAMPLECOMMAND_H

#include "core/GUICommand.h"
#include "streaming/GUIFactory.h"
#include "core/GUIResourceIDs.h"

static constexpr CommandClassID_t CMD_EXAMPLE_UID = static_cast<CommandClassID_t>(498056508);

class ExampleCommand : public CGUICommand
{
public:
    // Priority 0, no delay, finished after one run.
    ExampleCommand(ObjectHandle_t eTargetObject, Qe_Value vStepSize);
    ~ExampleCommand() override;

    // No target, step 0.
    static CGUICommand* Create();

    // Nothing without a target or a step, for a target that is not in the tree, or when the object
    // would get a negative width or height (exactly 0 is allowed).
    void Do() override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    Qe_Value GetStepSize() const { return m_vStepSize; }

    static Qe_Bool ms_bInitialized;

private:
    ExampleCommand(const ExampleCommand&) = delete;
    ExampleCommand& operator=(const ExampleCommand&) = delete;

    ObjectHandle_t m_eTargetObject;
    Qe_Value m_vStepSize;
};

#endif // EXAMPLECOMMAND_H
