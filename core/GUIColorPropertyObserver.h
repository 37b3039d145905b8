// Indexed colour slots for controls that draw with several colours. Each slot holds either a fixed
// 32-bit ARGB colour or is bound to a global colour property; a bound slot follows the property's
// value whenever the property changes.
#ifndef GUICOLORPROPERTYOBSERVER_H
#define GUICOLORPROPERTYOBSERVER_H

#include "core/GUIObserver.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_TArray.h"
#include "base/Qe_Types.h"

class CGUIColorPropertyObserver : public CGUIObserver
{
public:
    struct ColorProperty_t
    {
        // Unbound, colour 0, no property.
        ColorProperty_t() : bColorIsProperty(false), uiColorValue(0), eColorProperty(DUMMY_PROPERTY) {}
        ColorProperty_t(const Qe_Bool& bIsProperty, const Qe_UInt& uiColor, const GlobalProperty_t& eProperty)
            : bColorIsProperty(bIsProperty), uiColorValue(uiColor), eColorProperty(eProperty)
        {
        }

        // The slot follows eColorProperty.
        Qe_Bool bColorIsProperty;
        // The fixed colour, or the property's value as last fetched.
        Qe_UInt uiColorValue;
        // The property the slot carries; DUMMY_PROPERTY for none.
        GlobalProperty_t eColorProperty;
    };

    CGUIColorPropertyObserver();
    // Frees the slots; the observer base then leaves every property it observes.
    virtual ~CGUIColorPropertyObserver();

    // A property changed: every bound slot fetches its property's colour, then
    // OnColorPropertyChange runs once.
    using CGUIObserver::OnNotification;
    virtual void OnNotification();
    // Called after a property change has reached the slots; controls invalidate themselves here.
    virtual void OnColorPropertyChange();

    // Appends a slot with these fields and returns its index. Does not register with the property.
    Qe_UInt AddColorProperty(const Qe_Bool& bColorIsProperty, const Qe_UInt& uiColorValue,
                             const GlobalProperty_t& eColorProperty);
    // Sets the fields of slot uiIndex, first growing the slots to uiIndex + 1 when needed (new slots
    // are unbound, colour 0). Does not register with the property.
    void AddColorProperty(const Qe_UInt& uiIndex, const Qe_Bool& bColorIsProperty,
                          const Qe_UInt& uiColorValue, const GlobalProperty_t& eColorProperty);

    // Makes the slot a fixed colour. The observer stops observing the slot's property unless
    // another slot carries the same property.
    void SetColorProperty(const Qe_UInt& uiIndex, const Qe_UInt& uiColorValue);
    // Binds the slot to the property: registers with it and fetches its colour. Nothing happens when
    // the slot carries that property already.
    void SetColorProperty(const Qe_UInt& uiIndex, const GlobalProperty_t& eColorProperty);
    // One of the two forms above, as the streamed colour says.
    void SetColorProperty(const Qe_UInt& uiIndex, const ColorValue_t& kColor);
    // Unbinds and resets the slot; later slots keep their indices.
    void RemoveColorProperty(const Qe_UInt& uiIndex);

    // The slot as streamed: its property when bound, else its colour. CT_COLOR 0 outside the slots.
    ColorValue_t GetColorProperty(const Qe_UInt& uiIndex) const;
    // The slot's current ARGB colour; 0 outside the slots.
    Qe_UInt GetColorValue(const Qe_UInt& uiIndex) const;
    // True when no other slot carries the slot's property number (bound or not).
    Qe_Bool PropertyNotUsed(const Qe_UInt& uiIndex) const;
    // Fetches the property's colour into a bound slot.
    void UpdateColorValue(const Qe_UInt& uiIndex);

    // Runs of slots: uiMax slots from uiBase hold one colour per data series, the first ruiCount of
    // them in use; slots of a run are added on demand as unbound opaque black.
    // Sets slot uiIndex of the run, first adding the slots up to it. False, and nothing changes, for
    // an index at or beyond uiMax.
    Qe_Bool SetRunColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiMax,
                        const Qe_UInt& uiIndex, const ColorValue_t& kColor);
    // Resets all uiMax slots of the run.
    void RemoveRunColors(const Qe_UInt& uiBase, const Qe_UInt& uiMax);
    // Replaces the run by the first uiCount slots of the same run of kOther.
    void CopyRunColors(const CGUIColorPropertyObserver& kOther, const Qe_UInt& uiBase, const Qe_UInt& uiMax,
                       const Qe_UInt& uiCount);

private:
    Qe_Bool IsSlot(const Qe_UInt& uiIndex) const { return uiIndex < m_kColorProperties.GetQuantity(); }

    Qe_TArray<ColorProperty_t> m_kColorProperties;
};

#endif // GUICOLORPROPERTYOBSERVER_H
