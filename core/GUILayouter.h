// Base of every layouter: a strategy attached to one object that recomputes the object's geometry
// when the object or its parent changes. The object owns its layouter and deletes it when it is
// replaced or when the object dies; a layouter moves to another object by being set on it.
#ifndef GUILAYOUTER_H
#define GUILAYOUTER_H

#include "core/GUIStreamableObject.h"
#include "base/Qe_Types.h"

class CGUIObject;

class CGUILayouter : public CGUIStreamableObject
{
public:
    // The kind of geometry change passed to a layouter.
    enum eMovedEdges_t : Qe_UInt
    {
        CHANGED_WIDTH = 0,
        CHANGED_HEIGHT = 1,
        CHANGED_RELXPOS = 2,
        CHANGED_RELYPOS = 3,
        CHANGED_EDGE_ALL = 4
    };

    // The class-ID tag of layouters in streams.
    static const Qe_Char* const XMLTAG_LAYOUTERCLASSID;

    // When the associated object still holds this layouter, the object forgets it (without deleting
    // it a second time).
    ~CGUILayouter() override;

    // Whether the layout follows the size of the parent of the associated object.
    virtual Qe_Bool IsDependentOnParentSize() = 0;
    // Recomputes the associated object's geometry after a change of the given kind.
    virtual void DoLayout(eMovedEdges_t eMovedEdges) = 0;
    // Takes the object's current geometry as the new reference after the object itself changed; the
    // base does nothing.
    virtual void InitLayouter(eMovedEdges_t eMovedEdges);
    // Associates the layouter with the object (the object then holds it). Null releases it from its
    // object, which deletes it: the caller must not use it afterwards.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual Qe_Bool IsGroupLayouter() const;

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

protected:
    explicit CGUILayouter(CGUIObject* pkObject = nullptr);

    // Not owned.
    CGUIObject* m_pkObject;

private:
    CGUILayouter(const CGUILayouter&);
    CGUILayouter& operator=(const CGUILayouter&);
};

#endif // GUILAYOUTER_H
