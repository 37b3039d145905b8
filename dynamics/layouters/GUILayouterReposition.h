// Stacks the visible children of its composite from its top, bottom, left or right edge, with a
// border before the first child and a gap between children; optionally the composite takes the
// stacked length (border, children, gaps and border again), keeping its far edge for the bottom
// and right base points.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUILAYOUTERREPOSITION_H
#define GUILAYOUTERREPOSITION_H

#include "dynamics/layouters/GUIGroupLayouter.h"
#include "dynamics/layouters/GUILayoutHelper.h"

#include <cmath>

class CGUILayouterReposition : public CGUIGroupLayouter
{
public:
    static constexpr Qe_UInt LAYOUTER_REPOSITION_CLASS_VERSION = 3;

    // Border 0, resizing on; arranges the object's children at once.
    CGUILayouterReposition(CGUIObject* pkObject, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                           const Qe_Value& vGap, Qe_Bool bTakeOverParentLayout);

    void DoLayout(eMovedEdges_t eMovedEdges) override;
    Qe_Bool LayoutAction() override;

    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint) { m_eBasePoint = eBasePoint; }
    void SetGap(const Qe_Value& vGap)
    {
        if (!std::isfinite(vGap))
        {
            return;
        }
        m_vGap = vGap;
    }
    void SetBorder(const Qe_Value& vBorder)
    {
        if (!std::isfinite(vBorder))
        {
            return;
        }
        m_vBorder = vBorder;
    }
    void SetResizeObject(Qe_Bool bResize) { m_bResizeObject = bResize; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    Qe_Value GetGap() const { return m_vGap; }
    Qe_Value GetBorder() const { return m_vBorder; }
    Qe_Bool IsResizeObject() const { return m_bResizeObject; }

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    Qe_Value m_vGap;
    Qe_Value m_vBorder;
    Qe_Bool m_bResizeObject;
};

#endif // GUILAYOUTERREPOSITION_H
