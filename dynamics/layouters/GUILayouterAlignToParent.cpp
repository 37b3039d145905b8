/*
 * Aligns one object inside its parent on each axis separately. DoLayout sets the object's relative
 * x from the parent's and object's widths, and its relative y likewise from the heights, as
 * left/top (0), centre, right/bottom or none. InitLayouter just runs DoLayout, since there is no
 * recorded state to set up. IsDependentOnParentSize reports false, and only changes to the
 * object's own edges or a full change realign it. The two alignments are streamed as plain
 * integers.
 */
#include "dynamics/layouters/GUILayouterAlignToParent.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Both axes start at NONE, so no layout moves the object until SetAlignment or ReadFromStream
// gives it an alignment.
CGUILayouterAlignToParent::CGUILayouterAlignToParent(CGUIObject* pkObject)
    : CGUILayouter(nullptr), m_eHorizontalAlignment(ALIGN_H_NONE), m_eVerticalAlignment(ALIGN_V_NONE)
{
    // Associated here rather than by the base, so that the first alignment runs with this class's
    // members in place.
    SetAssociatedObject(pkObject);
    SetXMLTag("GUILayouterAlignToParent");
}

// Only stores the alignment; the object does not move until the next DoLayout or InitLayouter
// call.
void CGUILayouterAlignToParent::SetAlignment(const HorizontalAlignment_t& eHorizontalAlignment,
                                             const VerticalAlignment_t& VerticalAlignment)
{
    m_eHorizontalAlignment = eHorizontalAlignment;
    m_eVerticalAlignment = VerticalAlignment;
}

Qe_Bool CGUILayouterAlignToParent::IsDependentOnParentSize()
{
    return false;
}

void CGUILayouterAlignToParent::DoLayout(eMovedEdges_t eMovedEdges)
{
    // Without an object or a parent there is nothing to align against, so the call does nothing.
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    // Only a width, x-position or full change realigns x, and a height-only change leaves x alone.
    // Example: with parent width 200 and object width 50, centre gives x = 100 - 25 = 75 and right
    // gives 150.
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        switch (m_eHorizontalAlignment)
        {
            case ALIGN_H_LEFT:
                m_pkObject->SetRelXPos(0.0f);
                break;
            case ALIGN_H_CENTER:
                m_pkObject->SetRelXPos(pkParent->GetWidth() * 0.5f - m_pkObject->GetWidth() * 0.5f);
                break;
            case ALIGN_H_RIGHT:
                m_pkObject->SetRelXPos(pkParent->GetWidth() - m_pkObject->GetWidth());
                break;
            case ALIGN_H_NONE:
                break;
        }
    }
    // Example: with parent height 100 and object height 30, centre gives y = 50 - 15 = 35 and
    // bottom gives 70.
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        switch (m_eVerticalAlignment)
        {
            case ALIGN_V_TOP:
                m_pkObject->SetRelYPos(0.0f);
                break;
            case ALIGN_V_CENTER:
                m_pkObject->SetRelYPos(pkParent->GetHeight() * 0.5f - m_pkObject->GetHeight() * 0.5f);
                break;
            case ALIGN_V_BOTTOM:
                m_pkObject->SetRelYPos(pkParent->GetHeight() - m_pkObject->GetHeight());
                break;
            case ALIGN_V_NONE:
                break;
        }
    }
}

void CGUILayouterAlignToParent::InitLayouter(eMovedEdges_t eMovedEdges)
{
    DoLayout(eMovedEdges);
}

void CGUILayouterAlignToParent::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION, 0);
    // The integer is cast straight to the enum. A value outside 1 to 4 matches no case in
    // DoLayout, which then leaves that axis alone.
    m_eHorizontalAlignment = static_cast<HorizontalAlignment_t>(rkReader.ReadInt("HorizontalObjectAlignment"));
    m_eVerticalAlignment = static_cast<VerticalAlignment_t>(rkReader.ReadInt("VerticalObjectAlignment"));
}

void CGUILayouterAlignToParent::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ALIGN_TO_PARENT,
                         LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION);
    // Written as the enum's numeric value, the form ReadFromStream casts back.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eHorizontalAlignment), "HorizontalObjectAlignment");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eVerticalAlignment), "VerticalObjectAlignment");
    WriteStreamingFooter(bWriteClassID);
}
