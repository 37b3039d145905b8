// A command behaviour with one command for one event type.
#ifndef GUISINGLECMDBEHAVIOUR_H
#define GUISINGLECMDBEHAVIOUR_H

#include "dynamics/behaviours/GUICmdBehaviour.h"

class CGUISingleCmdBehaviour : public CGUICmdBehaviour
{
public:
    static const Qe_Char* const XMLTAG_BEHAVIOURTYPE; // "BehaviourType"

    // Type BT_DUMMY and no command: reacts to nothing.
    CGUISingleCmdBehaviour();
    ~CGUISingleCmdBehaviour() override {}

    // Stores the type and the command (the previous command's reference is released).
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);
    BehaviourType_t GetBehaviourType() const { return m_eBehaviourType; }
    CGUICommandPtr GetCommand() const { return m_pkCommand; }

    // Queues the command when the type matches and a command is set.
    void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;
    // Same type, same command object (shared, not copied).
    CGUIBehaviourDecorator* Clone() const override;

    // "ClassVersion" (up to 1), "BehaviourType", the nested command (placeholder: none).
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUISingleCmdBehaviour(const CGUISingleCmdBehaviour& kOther);
    CGUISingleCmdBehaviour& operator=(const CGUISingleCmdBehaviour&) = delete;

    BehaviourType_t m_eBehaviourType;
    CGUICommandPtr m_pkCommand;
};

#endif // GUISINGLECMDBEHAVIOUR_H
