// The start-chain command: starts an animation chain by its ID through the animation handler; an ID
// that no chain has does nothing.
#ifndef GUISTARTANIMATIONCHAINCMD_H
#define GUISTARTANIMATIONCHAINCMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"

class CGUIStartAnimationChainCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt STARTANIMATIONCHAIN_CMD_CLASS_VERSION = 2;

    CGUIStartAnimationChainCmd();
    explicit CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID);
    ~CGUIStartAnimationChainCmd() override;

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }

    void Do() override;
    // Reads versions 0 to 2; the extra flag of version 1 is read and ignored.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    AnimationHandle_t m_eAnimationChainID;
};

#endif // GUISTARTANIMATIONCHAINCMD_H
