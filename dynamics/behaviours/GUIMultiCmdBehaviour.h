// A command behaviour with one command slot for every event type (BT_CLICK to BT_ONHIDE).
#ifndef GUIMULTICMDBEHAVIOUR_H
#define GUIMULTICMDBEHAVIOUR_H

#include "dynamics/behaviours/GUICmdBehaviour.h"
#include "base/Qe_TArray.h"

class CGUIMultiCmdBehaviour : public CGUICmdBehaviour
{
public:
    static const Qe_Char* const XMLTAG_BEHAVIOURTYPE; // "MultiBehaviourType"
    // The number of slots: one per event type, BT_DUMMY excluded.
    static const Qe_UInt cuiNumberOfSlots = BT_DUMMY;

    // 26 empty slots.
    CGUIMultiCmdBehaviour();
    ~CGUIMultiCmdBehaviour() override {}

    // The slot of the type takes the command (an empty one clears it); BT_DUMMY and above are
    // ignored.
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);
    // The slot's command; empty for a type without a slot.
    CGUICommandPtr GetCmdForBehaviour(const BehaviourType_t& eBehaviourType) const;

    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;
    // The clone's slots share the same command objects.
    CGUIBehaviourDecorator* Clone() const override;

    // "ClassVersion" (exactly 2), then per slot "MultiBehaviourType" (not used: the slots fill in
    // stream order) and the nested command.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUIMultiCmdBehaviour(const CGUIMultiCmdBehaviour& kOther);
    CGUIMultiCmdBehaviour& operator=(const CGUIMultiCmdBehaviour&) = delete;

    static Qe_Bool HasSlot(const BehaviourType_t& eType)
    {
        return eType >= 0 && static_cast<Qe_UInt>(eType) < cuiNumberOfSlots;
    }

    Qe_TArray<CGUICommandPtr> m_apkCommands;
};

#endif // GUIMULTICMDBEHAVIOUR_H
