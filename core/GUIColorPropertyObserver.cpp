/*
 * Keeps an indexed array of colour slots, each holding either a fixed colour or a colour taken
 * from a global property. It keeps the observer's registrations with the global properties in step
 * with the slots. Binding a slot registers the observer for that property and copies its current
 * colour; on a notification, OnNotification rereads every bound slot and then calls
 * OnColorPropertyChange once. A registration is dropped only when no other slot still names its
 * property, and runs are blocks of slots from a base index whose used count the caller keeps.
 */
#include "core/GUIColorPropertyObserver.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIProperties.h"

namespace
{
// Slots a run adds before they are given their colour.
const Qe_UInt cuiRunSlotColor = 0xFF000000;

CGUIProperties& Properties()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}
} // namespace

CGUIColorPropertyObserver::CGUIColorPropertyObserver() : CGUIObserver(), m_kColorProperties() {}

CGUIColorPropertyObserver::~CGUIColorPropertyObserver() {}

void CGUIColorPropertyObserver::OnNotification()
{
    // Every bound slot is reread, not only those of the property that changed, so the hook sees
    // all colours current.
    for (Qe_UInt i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        UpdateColorValue(i);
    }
    OnColorPropertyChange();
}

void CGUIColorPropertyObserver::OnColorPropertyChange() {}

// This appends and returns the new index, for example 3 when three slots exist. It only stores the
// slot; registration happens in SetColorProperty with a property.
Qe_UInt CGUIColorPropertyObserver::AddColorProperty(const Qe_Bool& bColorIsProperty,
                                                    const Qe_UInt& uiColorValue,
                                                    const GlobalProperty_t& eColorProperty)
{
    m_kColorProperties.AddElement(ColorProperty_t(bColorIsProperty, uiColorValue, eColorProperty), true);
    return m_kColorProperties.GetQuantity() - 1;
}

void CGUIColorPropertyObserver::AddColorProperty(const Qe_UInt& uiIndex, const Qe_Bool& bColorIsProperty,
                                                 const Qe_UInt& uiColorValue,
                                                 const GlobalProperty_t& eColorProperty)
{
    if (!IsSlot(uiIndex))
    {
        // The largest index would need one slot more than an array can count.
        if (uiIndex == 0xFFFFFFFFu)
        {
            return;
        }
        // Growing fills the slots in between with defaults; for example, two slots and index 5
        // give six, with slots 2 to 4 empty.
        m_kColorProperties.SetQuantity(uiIndex + 1, true);
    }
    m_kColorProperties[uiIndex] = ColorProperty_t(bColorIsProperty, uiColorValue, eColorProperty);
}

void CGUIColorPropertyObserver::SetColorProperty(const Qe_UInt& uiIndex, const Qe_UInt& uiColorValue)
{
    if (!IsSlot(uiIndex))
    {
        return;
    }
    ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    rkSlot.uiColorValue = uiColorValue;
    rkSlot.bColorIsProperty = false;
    // While another slot carries the same property, the registration stays for it and this slot
    // keeps the number, unbound.
    if (rkSlot.eColorProperty != DUMMY_PROPERTY && PropertyNotUsed(uiIndex))
    {
        Properties().RemoveObserver(rkSlot.eColorProperty, this);
        rkSlot.eColorProperty = DUMMY_PROPERTY;
    }
}

void CGUIColorPropertyObserver::SetColorProperty(const Qe_UInt& uiIndex,
                                                 const GlobalProperty_t& eColorProperty)
{
    if (!IsSlot(uiIndex))
    {
        return;
    }
    // An unchanged property changes nothing, not even the stored colour.
    if (m_kColorProperties[uiIndex].eColorProperty == eColorProperty)
    {
        return;
    }
    CGUIProperties& rkProperties = Properties();
    const GlobalProperty_t eOldProperty = m_kColorProperties[uiIndex].eColorProperty;
    // The old registration is dropped before the slot takes the new property, since
    // PropertyNotUsed compares the other slots against this slot's current one.
    if (eOldProperty != DUMMY_PROPERTY && PropertyNotUsed(uiIndex))
    {
        rkProperties.RemoveObserver(eOldProperty, this);
    }
    m_kColorProperties[uiIndex].eColorProperty = eColorProperty;
    // Registering twice with one property keeps a single entry.
    rkProperties.AddObserver(eColorProperty, this);
    const Qe_UInt uiColor = rkProperties.GetGlobalColorProperty(eColorProperty);
    m_kColorProperties[uiIndex].uiColorValue = uiColor;
    m_kColorProperties[uiIndex].bColorIsProperty = true;
}

void CGUIColorPropertyObserver::SetColorProperty(const Qe_UInt& uiIndex, const ColorValue_t& kColor)
{
    // Other colour types leave the slot as it is.
    if (kColor.eType == CT_COLOR)
    {
        SetColorProperty(uiIndex, kColor.uiColor);
    }
    else if (kColor.eType == CT_PROPERTY)
    {
        SetColorProperty(uiIndex, static_cast<GlobalProperty_t>(kColor.iProperty));
    }
}

void CGUIColorPropertyObserver::RemoveColorProperty(const Qe_UInt& uiIndex)
{
    if (!IsSlot(uiIndex))
    {
        return;
    }
    const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    // A slot holding only a fixed colour has no registration of its own to drop.
    if (rkSlot.bColorIsProperty && rkSlot.eColorProperty != DUMMY_PROPERTY && PropertyNotUsed(uiIndex))
    {
        Properties().RemoveObserver(rkSlot.eColorProperty, this);
    }
    m_kColorProperties[uiIndex] = ColorProperty_t();
}

ColorValue_t CGUIColorPropertyObserver::GetColorProperty(const Qe_UInt& uiIndex) const
{
    // Missing slots read as fixed colour 0.
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0;
    if (IsSlot(uiIndex))
    {
        const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
        if (rkSlot.bColorIsProperty)
        {
            kColor.eType = CT_PROPERTY;
            kColor.iProperty = rkSlot.eColorProperty;
        }
        else
        {
            kColor.uiColor = rkSlot.uiColorValue;
        }
    }
    return kColor;
}

Qe_UInt CGUIColorPropertyObserver::GetColorValue(const Qe_UInt& uiIndex) const
{
    return IsSlot(uiIndex) ? m_kColorProperties[uiIndex].uiColorValue : 0;
}

Qe_Bool CGUIColorPropertyObserver::PropertyNotUsed(const Qe_UInt& uiIndex) const
{
    if (!IsSlot(uiIndex))
    {
        return true;
    }
    const GlobalProperty_t eProperty = m_kColorProperties[uiIndex].eColorProperty;
    // A linear scan in which any other slot carrying the number counts, bound or not. For example,
    // if slots 1 and 4 hold one property, the registration stays when slot 1 lets go.
    for (Qe_UInt i = 0; i < m_kColorProperties.GetQuantity(); ++i)
    {
        if (i != uiIndex && m_kColorProperties[i].eColorProperty == eProperty)
        {
            return false;
        }
    }
    return true;
}

void CGUIColorPropertyObserver::UpdateColorValue(const Qe_UInt& uiIndex)
{
    if (!IsSlot(uiIndex))
    {
        return;
    }
    const ColorProperty_t& rkSlot = m_kColorProperties[uiIndex];
    // Slots with a fixed colour or no property keep their stored value.
    if (rkSlot.bColorIsProperty && rkSlot.eColorProperty != DUMMY_PROPERTY)
    {
        const Qe_UInt uiColor = Properties().GetGlobalColorProperty(rkSlot.eColorProperty);
        m_kColorProperties[uiIndex].uiColorValue = uiColor;
    }
}

Qe_Bool CGUIColorPropertyObserver::SetRunColor(const Qe_UInt& uiBase, Qe_UInt& ruiCount, const Qe_UInt& uiMax,
                                               const Qe_UInt& uiIndex, const ColorValue_t& kColor)
{
    // For base 10, count 2, max 8 and index 4, this adds slots 12 to 14, sets count to 5 and sets
    // slot 14. Index 8 or more returns false and changes nothing.
    if (uiIndex >= uiMax)
    {
        return false;
    }
    if (uiIndex >= ruiCount)
    {
        for (Qe_UInt n = ruiCount; n <= uiIndex; ++n)
        {
            AddColorProperty(uiBase + n, false, cuiRunSlotColor, DUMMY_PROPERTY);
        }
        ruiCount = uiIndex + 1;
    }
    SetColorProperty(uiBase + uiIndex, kColor);
    return true;
}

void CGUIColorPropertyObserver::RemoveRunColors(const Qe_UInt& uiBase, const Qe_UInt& uiMax)
{
    // This clears all uiMax slots, not just the used ones, so bindings past the caller's count are
    // dropped too.
    for (Qe_UInt n = 0; n < uiMax; ++n)
    {
        RemoveColorProperty(uiBase + n);
    }
}

void CGUIColorPropertyObserver::CopyRunColors(const CGUIColorPropertyObserver& kOther, const Qe_UInt& uiBase,
                                              const Qe_UInt& uiMax, const Qe_UInt& uiCount)
{
    RemoveRunColors(uiBase, uiMax);
    // Slots missing in kOther come back as fixed colour 0; bound ones register this observer for
    // the same property.
    for (Qe_UInt n = 0; n < uiCount; ++n)
    {
        AddColorProperty(uiBase + n, false, cuiRunSlotColor, DUMMY_PROPERTY);
        SetColorProperty(uiBase + n, kOther.GetColorProperty(uiBase + n));
    }
}
