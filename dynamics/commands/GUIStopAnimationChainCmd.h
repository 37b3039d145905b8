// The stop-chain command: stops one animation chain by its ID, or every chain. Its element is named
// "GUIStartAnimationChainCmd" like the start command's; the class ID tells the two apart.
#ifndef GUISTOPANIMATIONCHAINCMD_H
#define GUISTOPANIMATIONCHAINCMD_H

#include "core/GUICommand.h"
#include "core/GUIResourceIDs.h"

class CGUIStopAnimationChainCmd : public CGUICommand
{
public:
    static constexpr Qe_UInt STOPANIMATIONCHAIN_CMD_CLASS_VERSION = 1;

    CGUIStopAnimationChainCmd();
    CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID, const Qe_Bool& bStopAllChains);
    ~CGUIStopAnimationChainCmd() override;

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }
    Qe_Bool GetStopAllChains() const { return m_bStopAllChains; }

    void Do() override;
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    AnimationHandle_t m_eAnimationChainID;
    Qe_Bool m_bStopAllChains;
};

#endif // GUISTOPANIMATIONCHAINCMD_H
