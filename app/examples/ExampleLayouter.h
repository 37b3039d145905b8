// Example of an application's own layouter: centres its object in the object's parent, horizontally,
// vertically or both. Registered in the custom extension factory under LYT_EXAMPLE_UID.
//
// Streamed as: ["ExampleLayouter", Int "LayouterClassID"], Int "ClassVersion" 2 (1 is read too),
// Bool "CenterHorizontal", Bool "CenterVertical", ["/ExampleLayouter"].
#ifndef EXAMPLELAYOUTER_H
#define EXAMPLELAYOUTER_H

#include "streaming/GUIFactory.h"
#include "core/GUILayouter.h"

static constexpr LayouterClassID_t LYT_EXAMPLE_UID = static_cast<LayouterClassID_t>(471185555);

class ExampleLayouter : public CGUILayouter
{
public:
    ExampleLayouter(Qe_Bool bHorizontal, Qe_Bool bVertical, CGUIObject* pkObject);
    ~ExampleLayouter() override;

    // Centres nothing, no object.
    static CGUILayouter* Create();

    Qe_Bool IsDependentOnParentSize() override { return true; }
    // Nothing without an object or when the object has no parent.
    void DoLayout(eMovedEdges_t eMovedEdges) override;

    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

    Qe_Bool IsHorizontal() const { return m_bHorizontal; }
    Qe_Bool IsVertical() const { return m_bVertical; }

    static Qe_Bool ms_bInitialized;

private:
    ExampleLayouter(const ExampleLayouter&) = delete;
    ExampleLayouter& operator=(const ExampleLayouter&) = delete;

    Qe_Bool m_bHorizontal;
    Qe_Bool m_bVertical;
};

#endif // EXAMPLELAYOUTER_H
