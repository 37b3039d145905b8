#include "dynamics/behaviours/GUIDeleteNotification.h"

CGUIDeleteNotification::~CGUIDeleteNotification()
{
    for (DeletedFlag_t* pkFlag = m_pkDeletedFlag; pkFlag != nullptr; pkFlag = pkFlag->m_pkOuter)
    {
        pkFlag->m_bDeleted = true;
    }
    m_pkDeletedFlag = nullptr;
}

void CGUIDeleteNotification::InitDeletedFlag(DeletedFlag_t& rkFlag)
{
    rkFlag.m_bDeleted = false;
    rkFlag.m_pkOuter = m_pkDeletedFlag;
    m_pkDeletedFlag = &rkFlag;
}

void CGUIDeleteNotification::ResetDeletedFlag(DeletedFlag_t& rkFlag)
{
    // Dispatches end in the reverse order of their start, so the flag is normally the innermost one;
    // the search keeps the chain intact should a caller pop out of order.
    DeletedFlag_t** ppkLink = &m_pkDeletedFlag;
    while (*ppkLink != nullptr && *ppkLink != &rkFlag)
    {
        ppkLink = &(*ppkLink)->m_pkOuter;
    }
    if (*ppkLink == &rkFlag)
    {
        *ppkLink = rkFlag.m_pkOuter;
    }
}
