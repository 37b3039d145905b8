/*
 * Repositions a group's children one after another from a base point, with a gap between them and
 * a border around them. Once the group base allows it, LayoutAction passes these values and the
 * resize flag to CGUILayoutHelper::RepositionChildren. DoLayout reruns it for any edge change.
 */
#include "dynamics/layouters/GUILayouterReposition.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// The border starts at 0 and resizing at true, and only the stream changes them. The children are
// laid out at once.
CGUILayouterReposition::CGUILayouterReposition(CGUIObject* pkObject,
                                               const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                               const Qe_Value& vGap, Qe_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_eBasePoint(eBasePoint), m_vGap(vGap), m_vBorder(0.0f),
      m_bResizeObject(true)
{
    SetXMLTag("GUILayouterReposition");
    LayoutAction();
}

void CGUILayouterReposition::DoLayout(eMovedEdges_t)
{
    LayoutAction();
}

Qe_Bool CGUILayouterReposition::LayoutAction()
{
    if (m_pkObject == nullptr || !CGUIGroupLayouter::LayoutAction() || GetComposite() == nullptr)
    {
        return false;
    }
    CGUILayoutHelper::RepositionChildren(GetComposite(), m_vBorder, m_vGap, m_eBasePoint, m_bResizeObject, true);
    return true;
}

void CGUILayouterReposition::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(LAYOUTER_REPOSITION_CLASS_VERSION, 0);
    // Version 3 streams the group part first, as WriteToStream does, while older streams have it
    // last. Version 1 has no ResizeObject, so such streams keep the default of true.
    if (uiVersion >= 3)
    {
        ReadGroupPart();
    }
    m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(rkReader.ReadInt("BasePoint"));
    m_vGap = rkReader.ReadGeometry("GapBetweenChildren");
    m_vBorder = rkReader.ReadGeometry("BorderSpace");
    if (uiVersion >= 2)
    {
        m_bResizeObject = rkReader.ReadBool("ResizeObject");
    }
    if (uiVersion < 3)
    {
        ReadGroupPart();
    }
}

void CGUILayouterReposition::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_REPOSITION,
                         LAYOUTER_REPOSITION_CLASS_VERSION);
    WriteGroupPart();
    // The field order here must match the version 3 branch of ReadFromStream: base point, gap,
    // border, then resize flag.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBasePoint), "BasePoint");
    rkWriter.WriteFloat(m_vGap, "GapBetweenChildren");
    rkWriter.WriteFloat(m_vBorder, "BorderSpace");
    rkWriter.WriteBool(m_bResizeObject, "ResizeObject");
    WriteStreamingFooter(bWriteClassID);
}
