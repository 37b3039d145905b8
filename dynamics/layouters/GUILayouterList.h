// Lets the children of its composite flow in rows or columns inside the composite, wrapping at its
// right or bottom edge.
#ifndef GUILAYOUTERLIST_H
#define GUILAYOUTERLIST_H

#include "dynamics/layouters/GUIGroupLayouter.h"
#include "dynamics/layouters/GUILayoutHelper.h"

class CGUILayouterList : public CGUIGroupLayouter
{
public:
    static constexpr Qe_UInt LAYOUTER_LIST_CLASS_VERSION = 2;

    CGUILayouterList();
    // Arranges the object's children at once.
    CGUILayouterList(CGUIObject* pkObject, CGUILayoutHelper::ListAlignment_t eBasePoint,
                     Qe_Bool bTakeOverParentLayout);

    void DoLayout(eMovedEdges_t eMovedEdges) override;
    Qe_Bool LayoutAction() override;

    void SetBasePoint(CGUILayoutHelper::ListAlignment_t eBasePoint) { m_eBasePoint = eBasePoint; }
    CGUILayoutHelper::ListAlignment_t GetBasePoint() const { return m_eBasePoint; }

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    CGUILayoutHelper::ListAlignment_t m_eBasePoint;
};

#endif // GUILAYOUTERLIST_H
