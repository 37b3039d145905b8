#include "GUIAnimationChain.h"

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"

CGUIAnimationChain::CGUIAnimationChain() : m_eChainType(CHAINED_ANIMATION), m_bCyclic(false), m_uiID(0)
{
    Init();
}

CGUIAnimationChain::CGUIAnimationChain(AnimationChain_t eChainType, Qe_Bool bCyclic)
    : m_eChainType(eChainType), m_bCyclic(bCyclic), m_uiID(0)
{
    Init();
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
}

void CGUIAnimationChain::Init()
{
    m_uiID = CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}
