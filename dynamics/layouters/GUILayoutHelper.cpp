#include "GUILayoutHelper.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

Qe_Value CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    Qe_Value vX = 0.0f;
    for (const CGUIObject* pkWalk = pkObject; pkWalk != nullptr; pkWalk = pkWalk->GetParent())
    {
        vX += pkWalk->GetRelXPos();
    }
    return vX;
}

Qe_Value CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    Qe_Value vY = 0.0f;
    for (const CGUIObject* pkWalk = pkObject; pkWalk != nullptr; pkWalk = pkWalk->GetParent())
    {
        vY += pkWalk->GetRelYPos();
    }
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const Qe_Value vX = GetCurrentAbsXPos(pkObject);
    const Qe_Value vY = GetCurrentAbsYPos(pkObject);
    return CGUIRect(vX, vY, vX + pkObject->GetWidth(), vY + pkObject->GetHeight());
}
