// Keeps its object at the left, centre or right and the top, centre or bottom of its parent. It
// aligns again whenever the object's own position or size changes, so an aligned coordinate snaps
// back at once.
#ifndef GUILAYOUTERALIGNTOPARENT_H
#define GUILAYOUTERALIGNTOPARENT_H

#include "core/GUILayouter.h"

class CGUILayouterAlignToParent : public CGUILayouter
{
public:
    enum HorizontalAlignment_t : Qe_Int
    {
        ALIGN_H_LEFT = 1,
        ALIGN_H_CENTER = 2,
        ALIGN_H_RIGHT = 3,
        ALIGN_H_NONE = 4
    };

    enum VerticalAlignment_t : Qe_Int
    {
        ALIGN_V_TOP = 1,
        ALIGN_V_CENTER = 2,
        ALIGN_V_BOTTOM = 3,
        ALIGN_V_NONE = 4
    };

    static constexpr Qe_UInt LAYOUTER_ALIGN_TO_PARENT_CLASS_VERSION = 1;

    explicit CGUILayouterAlignToParent(CGUIObject* pkObject);

    void SetAlignment(const HorizontalAlignment_t& eHorizontalAlignment,
                      const VerticalAlignment_t& VerticalAlignment);
    HorizontalAlignment_t GetHorizontalAlignment() const { return m_eHorizontalAlignment; }
    VerticalAlignment_t GetVerticalAlignment() const { return m_eVerticalAlignment; }

    Qe_Bool IsDependentOnParentSize() override;
    void DoLayout(eMovedEdges_t eMovedEdges) override;
    void InitLayouter(eMovedEdges_t eMovedEdges) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    HorizontalAlignment_t m_eHorizontalAlignment;
    VerticalAlignment_t m_eVerticalAlignment;
};

#endif // GUILAYOUTERALIGNTOPARENT_H
