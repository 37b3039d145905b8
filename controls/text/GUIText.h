// The text element that every text-bearing control owns.
//
// For now this holds only what the framework core needs of it: a streamable object that writes
// itself with its text-type ID, the alignment enumerations, and the hyphen and ellipsis texts the
// root object sets. Layout, wrapping and drawing come with the text engine.
#ifndef GUITEXT_H
#define GUITEXT_H

#include "GUIStreamableObject.h"
#include "Qe_String.h"
#include "Qe_Types.h"

class CGUIText : public CGUIStreamableObject
{
public:
    enum HorAligned_t : Qe_UInt
    {
        H_LEFT = 0,
        H_CENTERED = 1,
        H_RIGHT = 2,
        H_PROPERTY = 3
    };

    enum VerAligned_t : Qe_UInt
    {
        V_TOP = 0,
        V_CENTERED = 1,
        V_BOTTOM = 2
    };

    // The hyphen and the ellipsis the text engine inserts.
    static Qe_String ms_kHyphen;
    static Qe_String ms_kEllipsis;

    CGUIText() {}
    ~CGUIText() override {}
};

#endif // GUITEXT_H
