// Keeps its object's distances to the right and bottom edges of its parent, or its centre at the
// same fraction of the parent's size, while the parent changes size. The distances and fractions are
// recorded whenever the object's own geometry changes and used when the parent's changes.
//
// The fractions need a parent to be measured against and are not streamed: a layouter that got its
// object before the object got its parent (a streamed one always does) measures them from the object's
// place when it first lays the object out in a parent, so that joining the parent does not move it.
#ifndef GUILAYOUTERANCHOR_H
#define GUILAYOUTERANCHOR_H

#include "core/GUILayouter.h"

class CGUILayouterAnchor : public CGUILayouter
{
public:
    enum Anchors_t : Qe_Int
    {
        ANCHOR_TOP = 1,
        ANCHOR_BOTTOM = 2,
        ANCHOR_LEFT = 4,
        ANCHOR_RIGHT = 8
    };

    static constexpr Qe_UInt LAYOUTER_ANCHOR_CLASS_VERSION = 1;

    explicit CGUILayouterAnchor(CGUIObject* pkObject);

    // Newly set right (bottom) anchors record the right (bottom) distance first.
    void SetAnchors(const Qe_UByte& ubAnchors);
    void SetAnchors(const Qe_Bool& bTop, const Qe_Bool& bBottom, const Qe_Bool& bLeft, const Qe_Bool& bRight);
    Qe_Bool IsAnchorSet(Anchors_t eAnchor) const { return (m_ubAnchors & eAnchor) != 0; }

    Qe_Value GetDistanceBottom() const { return m_vDistanceBottom; }
    Qe_Value GetDistanceRight() const { return m_vDistanceRight; }
    Qe_Value GetXFactor() const { return m_vXFactor; }
    Qe_Value GetYFactor() const { return m_vYFactor; }

    Qe_Bool IsDependentOnParentSize() override;
    void DoLayout(eMovedEdges_t eMovedEdges) override;
    void InitLayouter(eMovedEdges_t eMovedEdges) override;
    // Another object: its fractions are measured anew.
    void SetAssociatedObject(CGUIObject* pkObject) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    // Each records one axis against the given parent.
    void RecordXFactor(const CGUIObject& rkParent);
    void RecordYFactor(const CGUIObject& rkParent);

    Qe_Value m_vDistanceBottom;
    Qe_Value m_vDistanceRight;
    Qe_Value m_vXFactor;
    Qe_Value m_vYFactor;
    Qe_UByte m_ubAnchors;
    // Whether the fraction of each axis has been measured in a parent since the layouter got its object.
    Qe_Bool m_bXFactorRecorded;
    Qe_Bool m_bYFactorRecorded;
};

#endif // GUILAYOUTERANCHOR_H
