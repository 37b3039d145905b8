// The global properties: the interface's shared settings (default colours, fonts, alignment and
// similar), each one value with its own subject so that users can follow its changes.
//
// For now this holds the single instance reached through the component registry and the static
// property table (ID + 18 indexes it) with its value and subject per property: set and get a value,
// and add or remove observers of a property. Dynamic properties and the properties file come with
// the streaming layer.
#ifndef GUIPROPERTIES_H
#define GUIPROPERTIES_H

#include "GUIResourceIDs.h"
#include "GUIValue.h"
#include "Qe_Types.h"

class CGUIObserver;
class CGUISubject;

class CGUIProperties
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    ~CGUIProperties();

    Qe_UInt GetNOFProperties() const { return cuiNOFGlobalProperties; }

    // Stores the value and notifies the property's observers (every time, changed or not). An
    // invalid ID is logged and changes nothing.
    void SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue);
    // The property's value; an invalid ID is logged and raises CGUIException.
    const CGUIValue& GetGlobalProperty(GlobalProperty_t ePropertyID) const;
    // The value as a 32-bit ARGB colour; an invalid ID is logged and raises CGUIException.
    Qe_UInt GetGlobalColorProperty(GlobalProperty_t ePropertyID) const;

    // Adds the observer to (removes it from) the property's subject; an invalid ID is logged.
    void AddObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver);
    void RemoveObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver);

private:
    struct GUI_GlobalProperties_t
    {
        CGUIValue kPropertyValue;
        CGUISubject* pkPropertySubject = nullptr;
    };

    CGUIProperties();
    CGUIProperties(const CGUIProperties&) = delete;
    CGUIProperties& operator=(const CGUIProperties&) = delete;

    // Table index of an ID (ID + 18, unsigned); false when it is outside the table.
    static Qe_Bool PropertyIndex(GlobalProperty_t ePropertyID, Qe_UInt& ruiIndex);

    GUI_GlobalProperties_t m_akGUIPropertyTable[cuiNOFGlobalProperties];
};

#endif // GUIPROPERTIES_H
