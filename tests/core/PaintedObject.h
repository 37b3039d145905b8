// A test object that fills its rectangle in one colour when drawn (as a composite: before its
// children); an opaque one tells the fill below it that it covers its rectangle.
//
//   new CPainted<CGUIObject>(pkParent, 10, 10, 50, 20, 0xFF112233u, true);
#ifndef TESTS_CORE_PAINTEDOBJECT_H
#define TESTS_CORE_PAINTEDOBJECT_H

#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "core/GfxWrap.h"

#include <vector>

template <class Base>
class CPainted : public Base
{
public:
    CPainted(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH,
             Qe_UInt uiColor, Qe_Bool bOpaque)
        : Base(pkParent, vX, vY, vW, vH, NO_HANDLE), m_uiColor(uiColor), m_bOpaque(bOpaque)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(this->GetAbsRect());
        return true;
    }

protected:
    void AddOpaqueCover(std::vector<CGUIRect>& rakCover, const CGUIRect& kClip) const override
    {
        if (m_bOpaque)
        {
            CGfxWrap::AddCoverRect(rakCover, this->GetAbsRect(), kClip, 0.0f);
        }
        else
        {
            Base::AddOpaqueCover(rakCover, kClip);
        }
    }

private:
    Qe_UInt m_uiColor;
    Qe_Bool m_bOpaque;
};

#endif // TESTS_CORE_PAINTEDOBJECT_H
