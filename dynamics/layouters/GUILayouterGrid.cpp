/*
 * Arranges a group's children in a grid. The CGUIGroupLayouter base decides whether a layout may
 * run and supplies the composite. LayoutAction then passes the row count, column count and
 * same-size flag to CGUILayoutHelper::AlignToGrid. DoLayout ignores which edges moved and always
 * redoes the whole grid.
 */
#include "dynamics/layouters/GUILayouterGrid.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "dynamics/layouters/GUILayoutHelper.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Default construction gives a 0 by 0 grid with no object and runs no layout; the settings are
// expected from the stream.
CGUILayouterGrid::CGUILayouterGrid() : CGUIGroupLayouter(), m_uiRow(0), m_uiColumn(0), m_bMakeSameSize(false)
{
    SetXMLTag("GUILayouterGrid");
}

CGUILayouterGrid::CGUILayouterGrid(CGUIObject* pkObject, Qe_UInt uiRow, Qe_UInt uiColumn, Qe_Bool bMakeSameSize,
                                   Qe_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_uiRow(uiRow), m_uiColumn(uiColumn),
      m_bMakeSameSize(bMakeSameSize)
{
    SetXMLTag("GUILayouterGrid");
    LayoutAction();
}

// Only stores the settings; nothing moves until LayoutAction or DoLayout runs.
void CGUILayouterGrid::SetGrid(Qe_UInt uiRow, Qe_UInt uiColumn, Qe_Bool bMakeSameSize)
{
    m_uiRow = uiRow;
    m_uiColumn = uiColumn;
    m_bMakeSameSize = bMakeSameSize;
}

void CGUILayouterGrid::DoLayout(eMovedEdges_t)
{
    LayoutAction();
}

Qe_Bool CGUILayouterGrid::LayoutAction()
{
    // The order of the checks matters: the group base is asked only when there is an object, and
    // the composite is fetched only after the base allows the layout.
    if (m_pkObject == nullptr || !CGUIGroupLayouter::LayoutAction() || GetComposite() == nullptr)
    {
        return false;
    }
    CGUILayoutHelper::AlignToGrid(GetComposite(), m_uiRow, m_uiColumn, m_bMakeSameSize);
    return true;
}

void CGUILayouterGrid::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(LAYOUTER_GRID_CLASS_VERSION, 0);
    // Version 2 streams the group part first, as WriteToStream does. Version 1 streams it after
    // the grid settings, so both are read in their own order.
    if (uiVersion >= 2)
    {
        ReadGroupPart();
    }
    m_uiRow = static_cast<Qe_UInt>(rkReader.ReadInt("Row"));
    m_uiColumn = static_cast<Qe_UInt>(rkReader.ReadInt("Column"));
    m_bMakeSameSize = rkReader.ReadBool("MakeSameSize");
    if (uiVersion < 2)
    {
        ReadGroupPart();
    }
}

void CGUILayouterGrid::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_GRID, LAYOUTER_GRID_CLASS_VERSION);
    WriteGroupPart();
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiRow), "Row");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiColumn), "Column");
    rkWriter.WriteBool(m_bMakeSameSize, "MakeSameSize");
    WriteStreamingFooter(bWriteClassID);
}
