// A composite that stacks its visible children one after another from a base point (downward,
// upward, to the right or to the left), with a gap between neighbours and a border at both ends, and
// then sizes itself to the stack. Stacking runs after reading from a stream or on RepositionChildren;
// adding, removing or resizing children does not re-stack by itself.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUIREPOSITIONCOMPOSITEOBJECT_H
#define GUIREPOSITIONCOMPOSITEOBJECT_H

#include "core/GUICompositeObject.h"
#include "dynamics/layouters/GUILayoutHelper.h"

#include <cmath>

class CGUIRepositionCompositeObject : public CGUICompositeObject
{
public:
    static const Qe_Char* const XMLTAG_GUIREPOSITIONCOMPOSITEOBJECT;

    // Base point REPOSITION_ALIGN_INVALID (stacks nothing), gap 0, border 0.
    CGUIRepositionCompositeObject();
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const Qe_Value& vX, const Qe_Value& vY,
                                  const Qe_Value& vWidth, const Qe_Value& vHeight,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const Qe_Value& vGap,
                                  const ObjectHandle_t& eID = NO_HANDLE);
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const Qe_Value& vGap,
                                  const ObjectHandle_t& eID = NO_HANDLE);
    ~CGUIRepositionCompositeObject() override;

    // Class ID -3, class version 3 (reads 0 to 3); re-stacks after reading.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    // Stacks the visible children and sizes the object to the stack (border counted at both ends);
    // with BOTTOM or RIGHT the far edge of the object stays where it was.
    void RepositionChildren();

    // The setters only store; call RepositionChildren to apply them.
    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint) { m_eBasePoint = eBasePoint; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    void SetBorder(const Qe_Value& vBorder)
    {
        if (!std::isfinite(vBorder))
        {
            return;
        }
        m_vBorder = vBorder;
    }
    Qe_Value GetBorder() const { return m_vBorder; }
    void SetGap(const Qe_Value& vGap)
    {
        if (!std::isfinite(vGap))
        {
            return;
        }
        m_vGap = vGap;
    }
    Qe_Value GetGap() const { return m_vGap; }

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    Qe_Value m_vGap;
    Qe_Value m_vBorder;
};

#endif // GUIREPOSITIONCOMPOSITEOBJECT_H
