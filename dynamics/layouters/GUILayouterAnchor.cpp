/*
 * Keeps an object placed relative to its parent's edges while the parent changes size.
 * InitLayouter records, for each axis whose own geometry changed, the object's right or bottom
 * distance and the fraction of the parent's size at which its centre sits. DoLayout then applies
 * them per axis according to the anchors: anchored only to the far edge, the object keeps that
 * distance. Anchored to neither, it keeps the centre fraction; anchored to both, it stretches;
 * anchored only to the near edge, it stays put. Anchors and distances are streamed, but fractions
 * are measured again in a parent.
 */
#include "dynamics/layouters/GUILayouterAnchor.h"

#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

CGUILayouterAnchor::CGUILayouterAnchor(CGUIObject* pkObject)
    : CGUILayouter(nullptr), m_vDistanceBottom(0.0f), m_vDistanceRight(0.0f), m_vXFactor(0.0f),
      m_vYFactor(0.0f), m_ubAnchors(0), m_bXFactorRecorded(false), m_bYFactorRecorded(false)
{
    SetAssociatedObject(pkObject);
    SetXMLTag("GUILayouterAnchor");
    // With no parent yet, this records nothing and leaves both Recorded flags false, so DoLayout
    // measures the fractions later.
    InitLayouter(CHANGED_EDGE_ALL);
}

void CGUILayouterAnchor::SetAnchors(const Qe_UByte& ubAnchors)
{
    // A newly set far anchor must hold the distance as it stands now, so it is recorded before the
    // new bits are stored. An anchor that was already set keeps its earlier distance. InitLayouter
    // also measures the fraction of that axis again.
    if ((ubAnchors & ANCHOR_RIGHT) != 0 && (m_ubAnchors & ANCHOR_RIGHT) == 0)
    {
        InitLayouter(CHANGED_WIDTH);
    }
    if ((ubAnchors & ANCHOR_BOTTOM) != 0 && (m_ubAnchors & ANCHOR_BOTTOM) == 0)
    {
        InitLayouter(CHANGED_HEIGHT);
    }
    m_ubAnchors = ubAnchors;
}

void CGUILayouterAnchor::SetAnchors(const Qe_Bool& bTop, const Qe_Bool& bBottom, const Qe_Bool& bLeft,
                                    const Qe_Bool& bRight)
{
    // Example: top and right give 1 | 8 = 9.
    SetAnchors(static_cast<Qe_UByte>((bTop ? ANCHOR_TOP : 0) | (bBottom ? ANCHOR_BOTTOM : 0) |
                                     (bLeft ? ANCHOR_LEFT : 0) | (bRight ? ANCHOR_RIGHT : 0)));
}

void CGUILayouterAnchor::SetAssociatedObject(CGUIObject* pkObject)
{
    // The old object is compared before the base call replaces it. Only a different object resets
    // the flags, so reassigning the same one keeps its fractions.
    if (pkObject != m_pkObject)
    {
        m_bXFactorRecorded = false;
        m_bYFactorRecorded = false;
    }
    CGUILayouter::SetAssociatedObject(pkObject);
}

Qe_Bool CGUILayouterAnchor::IsDependentOnParentSize()
{
    return true;
}

void CGUILayouterAnchor::RecordXFactor(const CGUIObject& rkParent)
{
    // Example: x 20 and width 60 give centre 50, and in a parent 200 wide the factor is 0.25. A
    // zero parent width or a centre at exactly 0 keeps the previous factor (0 at first), yet the
    // axis still counts as recorded.
    const Qe_Value vCentre = m_pkObject->GetRelXPos() + m_pkObject->GetWidth() * 0.5f;
    if (rkParent.GetWidth() != 0.0f && vCentre != 0.0f)
    {
        m_vXFactor = vCentre / rkParent.GetWidth();
    }
    m_bXFactorRecorded = true;
}

void CGUILayouterAnchor::RecordYFactor(const CGUIObject& rkParent)
{
    const Qe_Value vCentre = m_pkObject->GetRelYPos() + m_pkObject->GetHeight() * 0.5f;
    if (rkParent.GetHeight() != 0.0f && vCentre != 0.0f)
    {
        m_vYFactor = vCentre / rkParent.GetHeight();
    }
    m_bYFactorRecorded = true;
}

void CGUILayouterAnchor::InitLayouter(eMovedEdges_t eMovedEdges)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    // A change to the object's own x or width measures the x axis again; a change to its y or
    // height measures the y axis.
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        m_vDistanceRight = m_pkObject->GetDistanceRight();
        RecordXFactor(*pkParent);
    }
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        m_vDistanceBottom = m_pkObject->GetDistanceBottom();
        RecordYFactor(*pkParent);
    }
}

void CGUILayouterAnchor::DoLayout(eMovedEdges_t eMovedEdges)
{
    if (m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    // Fractions never measured in a parent (the object had none when it got the layouter) are taken
    // from where the object stands now: a layout on joining the parent keeps it in its place. The
    // distances are left alone: a streamed layouter brings its own.
    if (!m_bXFactorRecorded)
    {
        RecordXFactor(*pkParent);
    }
    if (!m_bYFactorRecorded)
    {
        RecordYFactor(*pkParent);
    }
    // The setters below record the new geometry through InitLayouter; the distances they record are
    // the ones this layout keeps, so the state stays consistent.
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_EDGE_ALL)
    {
        const Qe_Value vHeight = pkParent->GetHeight();
        const Qe_Bool bTop = IsAnchorSet(ANCHOR_TOP);
        const Qe_Bool bBottom = IsAnchorSet(ANCHOR_BOTTOM);
        // Example with parent height 300 and object height 40: bottom-only with distance 20 gives
        // y = 240. Neither anchor with factor 0.5 gives y = 150 - 20 = 130. Both anchors give
        // height = 300 - 20 - y. Top-only leaves the object where it is.
        if (!bTop && bBottom)
        {
            m_pkObject->SetRelYPos(vHeight - m_pkObject->GetHeight() - m_vDistanceBottom);
        }
        else if (!bTop && !bBottom)
        {
            m_pkObject->SetRelYPos(m_vYFactor * vHeight - m_pkObject->GetHeight() * 0.5f);
        }
        else if (bTop && bBottom)
        {
            m_pkObject->SetHeight(vHeight - m_vDistanceBottom - m_pkObject->GetRelYPos());
        }
        if (!bBottom)
        {
            // A bottom edge not anchored keeps no distance: the one recorded is where it stands now
            // (what an export writes and what reading that export records again).
            m_vDistanceBottom = m_pkObject->GetDistanceBottom();
        }
    }
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_EDGE_ALL)
    {
        const Qe_Value vWidth = pkParent->GetWidth();
        const Qe_Bool bLeft = IsAnchorSet(ANCHOR_LEFT);
        const Qe_Bool bRight = IsAnchorSet(ANCHOR_RIGHT);
        // Same rules as the vertical axis. Example with parent width 400, object width 100 and
        // right distance 30: right-only gives x = 270, and neither anchor with factor 0.25 gives x
        // = 50.
        if (!bLeft && bRight)
        {
            m_pkObject->SetRelXPos(vWidth - m_pkObject->GetWidth() - m_vDistanceRight);
        }
        else if (!bLeft && !bRight)
        {
            m_pkObject->SetRelXPos(m_vXFactor * vWidth - m_pkObject->GetWidth() * 0.5f);
        }
        else if (bLeft && bRight)
        {
            m_pkObject->SetWidth(vWidth - m_vDistanceRight - m_pkObject->GetRelXPos());
        }
        if (!bRight)
        {
            m_vDistanceRight = m_pkObject->GetDistanceRight();
        }
    }
}

void CGUILayouterAnchor::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LAYOUTER_ANCHOR_CLASS_VERSION, 0);
    const Qe_Bool bTop = rkReader.ReadBool("AnchorTop");
    const Qe_Bool bBottom = rkReader.ReadBool("AnchorBottom");
    const Qe_Bool bLeft = rkReader.ReadBool("AnchorLeft");
    const Qe_Bool bRight = rkReader.ReadBool("AnchorRight");
    // SetAnchors runs before the distances are read, so any distance it records for a newly set
    // right or bottom anchor is replaced by the streamed one.
    SetAnchors(bTop, bBottom, bLeft, bRight);
    m_vDistanceBottom = rkReader.ReadGeometry("DistanceBottom");
    m_vDistanceRight = rkReader.ReadGeometry("DistanceRight");
}

void CGUILayouterAnchor::WriteToStream(Qe_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ANCHOR, LAYOUTER_ANCHOR_CLASS_VERSION);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_TOP), "AnchorTop");
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_BOTTOM), "AnchorBottom");
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_LEFT), "AnchorLeft");
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_RIGHT), "AnchorRight");
    // The fractions are not written; a read layouter measures them when it first lays out in a
    // parent.
    rkWriter.WriteFloat(m_vDistanceBottom, "DistanceBottom");
    rkWriter.WriteFloat(m_vDistanceRight, "DistanceRight");
    WriteStreamingFooter(bWriteClassID);
}
