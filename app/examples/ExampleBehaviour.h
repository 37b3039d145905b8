// Example of an application's own behaviour: dragging the object it is attached to moves it, or
// resizes it (a width or height that would drop to 0 or below is left as it is). Registered in the
// custom extension factory under BHV_EXAMPLE_UID.
//
// Streamed as: ["ExampleBehaviour", Int "BehaviourClassID"], Int "ClassVersion" 2 (1 is read too),
// Int "DragAction", ["/ExampleBehaviour"].
#ifndef EXAMPLEBEHAVIOUR_H
#define EXAMPLEBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "streaming/GUIFactory.h"

static constexpr BehaviourClassID_t BHV_EXAMPLE_UID = static_cast<BehaviourClassID_t>(1649080213);

class ExampleBehaviour : public CGUIBehaviourDecorator
{
public:
    enum DragAction : Qe_Int
    {
        DA_MOVE = 0,
        DA_SIZE = 1
    };

    // Attached to the object (null: unattached, handed over later).
    ExampleBehaviour(DragAction eDragAction, CGUIObject* pkObject);
    ~ExampleBehaviour() override;

    // Moving, unattached.
    static CGUIBehaviourDecorator* Create();

    // Moves or resizes the object by the drag's delta and consumes the drag; false without an object
    // or with an unknown action.
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                   const Qe_Value& vAbsY) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    DragAction GetDragAction() const { return m_eDragAction; }
    void SetDragAction(DragAction eDragAction) { m_eDragAction = eDragAction; }

    static Qe_Bool ms_bInitialized;

private:
    ExampleBehaviour(const ExampleBehaviour&) = delete;
    ExampleBehaviour& operator=(const ExampleBehaviour&) = delete;

    DragAction m_eDragAction;
};

#endif // EXAMPLEBEHAVIOUR_H
