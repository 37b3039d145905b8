// Arranges the children of its composite in a grid of equal cells, row by row, each centred in its
// cell (optionally given the cell's size).
#ifndef GUILAYOUTERGRID_H
#define GUILAYOUTERGRID_H

#include "dynamics/layouters/GUIGroupLayouter.h"

class CGUILayouterGrid : public CGUIGroupLayouter
{
public:
    static constexpr Qe_UInt LAYOUTER_GRID_CLASS_VERSION = 2;

    CGUILayouterGrid();
    // Arranges the object's children at once.
    CGUILayouterGrid(CGUIObject* pkObject, Qe_UInt uiRow, Qe_UInt uiColumn, Qe_Bool bMakeSameSize,
                     Qe_Bool bTakeOverParentLayout);

    void DoLayout(eMovedEdges_t eMovedEdges) override;
    Qe_Bool LayoutAction() override;

    void SetGrid(Qe_UInt uiRow, Qe_UInt uiColumn, Qe_Bool bMakeSameSize);
    Qe_UInt GetRow() const { return m_uiRow; }
    Qe_UInt GetColumn() const { return m_uiColumn; }
    Qe_Bool IsMakeSameSize() const { return m_bMakeSameSize; }

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    Qe_UInt m_uiRow;
    Qe_UInt m_uiColumn;
    Qe_Bool m_bMakeSameSize;
};

#endif // GUILAYOUTERGRID_H
