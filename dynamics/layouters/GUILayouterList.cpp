/*
 * Lets a group's children flow as a list. After the group base allows it, LayoutAction calls
 * CGUILayoutHelper::AdjustListArrangement with an area from 0,0 spanning the composite's width and
 * height, and with the chosen base point. DoLayout ignores which edges moved and reruns the whole
 * arrangement.
 */
#include "dynamics/layouters/GUILayouterList.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Without an object no layout runs; the base point starts horizontal until the stream or
// SetBasePoint changes it.
CGUILayouterList::CGUILayouterList() : CGUIGroupLayouter(), m_eBasePoint(CGUILayoutHelper::LIST_ALIGN_HORIZONTAL)
{
    SetXMLTag("GUILayouterList");
}

CGUILayouterList::CGUILayouterList(CGUIObject* pkObject, CGUILayoutHelper::ListAlignment_t eBasePoint,
                                   Qe_Bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_eBasePoint(eBasePoint)
{
    SetXMLTag("GUILayouterList");
    LayoutAction();
}

void CGUILayouterList::DoLayout(eMovedEdges_t)
{
    LayoutAction();
}

Qe_Bool CGUILayouterList::LayoutAction()
{
    if (m_pkObject == nullptr || !CGUIGroupLayouter::LayoutAction() || GetComposite() == nullptr)
    {
        return false;
    }
    // The area is rebuilt on each call from the composite's current size, so a resized composite
    // gets a fresh arrangement.
    CGUICompositeObject* pkComposite = GetComposite();
    CGUILayoutHelper::AdjustListArrangement(pkComposite,
                                            CGUIRect(0.0f, 0.0f, pkComposite->GetWidth(), pkComposite->GetHeight()),
                                            false, m_eBasePoint);
    return true;
}

void CGUILayouterList::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_UInt uiVersion = ReadStreamingHeader(LAYOUTER_LIST_CLASS_VERSION, 0);
    // Version 2 puts the group part before the base point, matching WriteToStream; version 1 puts
    // it after.
    if (uiVersion >= 2)
    {
        ReadGroupPart();
    }
    m_eBasePoint = static_cast<CGUILayoutHelper::ListAlignment_t>(rkReader.ReadInt("ListBasePoint"));
    if (uiVersion < 2)
    {
        ReadGroupPart();
    }
}

void CGUILayouterList::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_LIST, LAYOUTER_LIST_CLASS_VERSION);
    WriteGroupPart();
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eBasePoint), "ListBasePoint");
    WriteStreamingFooter(bWriteClassID);
}
