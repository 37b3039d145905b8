// Base of the layouters that arrange all children of a composite. With take-over, the composite is
// first placed at (0, 0) with its parent's full size; such a layouter then runs only from the
// parent's layout refresh, one without take-over also when its own composite changes size.
#ifndef GUIGROUPLAYOUTER_H
#define GUIGROUPLAYOUTER_H

#include "core/GUILayouter.h"

class CGUICompositeObject;

class CGUIGroupLayouter : public CGUILayouter
{
public:
    static constexpr Qe_UInt GROUP_LAYOUTER_CLASS_VERSION = 1;

    CGUIGroupLayouter();
    CGUIGroupLayouter(CGUIObject* pkObject, Qe_Bool bTakeOverParentLayout);

    Qe_Bool IsGroupLayouter() const override;
    Qe_Bool IsDependentOnParentSize() override;
    // Logs an error for an object that is not a composite, and associates it all the same.
    void SetAssociatedObject(CGUIObject* pkObject) override;

    // Runs the take-over; false when the arrangement must not go on.
    virtual Qe_Bool LayoutAction();

    void SetTakeOverParentLayout(Qe_Bool bTakeOver) { m_bTakeOverParentLayout = bTakeOver; }
    Qe_Bool IsTakeOverParentLayout() const { return m_bTakeOverParentLayout; }

protected:
    // The group part inside a subclass's stream: "ClassVersion" and "TakeOverParentLayout", never a
    // class ID or element tags.
    void ReadGroupPart();
    void WriteGroupPart();
    // The associated object as a composite, or null.
    CGUICompositeObject* GetComposite() const;

    Qe_Bool m_bTakeOverParentLayout;
};

#endif // GUIGROUPLAYOUTER_H
