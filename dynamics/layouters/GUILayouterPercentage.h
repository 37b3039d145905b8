// Places its object and sizes it at fractions of its parent's width and height (0.5 is half); a
// negative fraction leaves that coordinate alone.
//
// Its float settings ignore a value that is not finite (NaN, an infinity), as the geometry setters
// do: a dialog file cannot hold one, so the export would fail.
#ifndef GUILAYOUTERPERCENTAGE_H
#define GUILAYOUTERPERCENTAGE_H

#include "core/GUILayouter.h"

class CGUILayouterPercentage : public CGUILayouter
{
public:
    static constexpr Qe_UInt LAYOUTER_PERCENTAGE_CLASS_VERSION = 1;

    CGUILayouterPercentage(CGUIObject* pkObject, Qe_Value vXPosPercentage, Qe_Value vYPosPercentage,
                           Qe_Value vWidthPercentage, Qe_Value vHeightPercentage);

    void SetLayoutParameters(const Qe_Value& vXPosPercentage, const Qe_Value& vYPosPercentage,
                             const Qe_Value& vWidthPercentage, const Qe_Value& vHeightPercentage);
    Qe_Value GetXPosPercentage() const { return m_vXPosPercentage; }
    Qe_Value GetYPosPercentage() const { return m_vYPosPercentage; }
    Qe_Value GetWidthPercentage() const { return m_vWidthPercentage; }
    Qe_Value GetHeightPercentage() const { return m_vHeightPercentage; }

    Qe_Bool IsDependentOnParentSize() override;
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    Qe_Value m_vXPosPercentage;
    Qe_Value m_vYPosPercentage;
    Qe_Value m_vWidthPercentage;
    Qe_Value m_vHeightPercentage;
};

#endif // GUILAYOUTERPERCENTAGE_H
