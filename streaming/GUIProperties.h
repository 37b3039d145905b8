// The global properties: the interface's shared settings (default colours, fonts, alignment and
// similar), each one value with its own subject so that users can follow a single property.
//
// The table holds the static properties (the framework's, ID -18 to -1, then the interface's own from
// the dummy ID 0) and behind them dynamic properties added at run time; it is indexed by ID + 18 in
// unsigned arithmetic, so every ID below -18 is invalid too. A dynamic slot without a subject is free;
// free slots are reused before the table grows by 10.
//
// The properties file (a stream file) gives the static properties their values at start-up.
#ifndef GUIPROPERTIES_H
#define GUIPROPERTIES_H

#include "core/GUIResourceIDs.h"
#include "core/GUIValue.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUIObserver;
class CGUISubject;

class CGUIProperties
{
public:
    // One table slot: the value and the subject of its observers (null: a free dynamic slot).
    struct GUI_GlobalProperties_t
    {
        CGUIValue kPropertyValue;
        CGUISubject* pkPropertySubject = nullptr;
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    ~CGUIProperties();

    // Makes the static slots, each an integer 0 with a new subject, unless a table exists.
    void Init();
    // Deletes every subject (its observers are told) and the table.
    void DeInit();

    Qe_UInt GetNOFProperties() const { return m_uiGUIPropertyTableSize; }

    // Stores the value and notifies the property's observers (every time, changed or not). An
    // invalid ID is logged and changes nothing.
    void SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue);
    // The value converted to eType.
    void SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue,
                           const CGUIValue::GUIValue_t& eType);
    void SetGlobalIntegerProperty(GlobalProperty_t ePropertyID, Qe_Int iValue);
    void SetGlobalFloatProperty(GlobalProperty_t ePropertyID, Qe_Float fValue);
    void SetGlobalTextProperty(GlobalProperty_t ePropertyID, const Qe_String& kValue);
    // Stored as QE_HEX.
    void SetGlobalColorProperty(GlobalProperty_t ePropertyID, Qe_UInt uiColor);
    void SetGlobalBoolProperty(GlobalProperty_t ePropertyID, Qe_Bool bValue);

    // The property's value; an invalid ID is logged and raises CGUIException, as do the typed getters.
    const CGUIValue& GetGlobalProperty(GlobalProperty_t ePropertyID) const;
    Qe_Int GetGlobalIntegerProperty(GlobalProperty_t ePropertyID) const;
    // The value as a 32-bit ARGB colour.
    Qe_UInt GetGlobalColorProperty(GlobalProperty_t ePropertyID) const;
    Qe_Float GetGlobalFloatProperty(GlobalProperty_t ePropertyID) const;
    Qe_String GetGlobalTextProperty(GlobalProperty_t ePropertyID) const;
    Qe_Bool GetGlobalBoolProperty(GlobalProperty_t ePropertyID) const;

    // Adds the observer to (removes it from) the property's subject; an invalid ID is logged, a slot
    // without a subject does nothing.
    void AddObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver);
    void RemoveObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver);

    // Stores the value in a free dynamic slot (growing the table by 10 when there is none) and
    // returns its ID.
    GlobalProperty_t AddDynamicProperty(const CGUIValue& kPropertyValue);
    // Sets the value to an unsigned 0 and deletes the subject, which frees a dynamic slot. An invalid
    // ID is logged.
    void RemoveDynamicProperty(GlobalProperty_t eID);

    // Reads the properties file. The base name gets the active reader's suffix and the prefix
    // "properties_" as the resource manager's name flags say. True after a complete read (the name is
    // then stored); false when a streaming error ended it (the values read until then stay). A file
    // that cannot be opened or has another version than 2 is logged and raises CGUIException.
    Qe_Bool ReadGlobalPropertiesFromFile(const Qe_String& rkPath);
    // Writes the static properties with the active stream writer; a file that cannot be opened is
    // logged.
    void WriteGlobalPropertiesToFile(const Qe_String& kPath) const;
    // The name given to the last properties file read without error.
    Qe_String GetPropertyFilename() const { return m_kPropertyFilename; }

private:
    CGUIProperties();
    CGUIProperties(const CGUIProperties&) = delete;
    CGUIProperties& operator=(const CGUIProperties&) = delete;

    // Table index of an ID (ID + 18, unsigned); false when it is outside the table.
    Qe_Bool PropertyIndex(GlobalProperty_t ePropertyID, Qe_UInt& ruiIndex) const;

    GUI_GlobalProperties_t* m_pkGUIPropertyTable;
    Qe_UInt m_uiGUIPropertyTableSize;
    Qe_String m_kPropertyFilename;
};

#endif // GUIPROPERTIES_H
