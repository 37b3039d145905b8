// Streamable colour values built from a fixed ARGB colour or from a global colour property.
#ifndef COLORVALUES_H
#define COLORVALUES_H

#include "core/GUIResourceIDs.h"

namespace ColorValues
{
inline ColorValue_t FixedColor(const Qe_UInt& uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

inline ColorValue_t PropertyColor(const GlobalProperty_t& eProperty)
{
    ColorValue_t kColor;
    kColor.eType = CT_PROPERTY;
    kColor.iProperty = static_cast<Qe_Int>(eProperty);
    return kColor;
}
} // namespace ColorValues

#endif // COLORVALUES_H
