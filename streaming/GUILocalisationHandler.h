// The localisation handler: the localised texts of the interface, loaded from language files.
//
// For now this holds the single instance reached through the component registry and a text table of
// the interface's static text IDs: a text is read and set by ID, and the handler's observers (the
// text elements showing localised texts) are told when texts change. Language files, dynamic texts
// and text fragments come with the streaming layer.
#ifndef GUILOCALISATIONHANDLER_H
#define GUILOCALISATIONHANDLER_H

#include "GUIComponentManager.h"
#include "GUIResourceIDs.h"
#include "GUISubject.h"
#include "Qe_String.h"
#include "Qe_Types.h"

class CGUILocalisationHandler : public CGUISubject
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasLocalisationHandler())
        {
            rkRegistry.SetLocalisationHandler(new CGUILocalisationHandler());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteLocalisationHandler(); }

    ~CGUILocalisationHandler() override {}

    // The text of the ID; the empty dummy text for an invalid ID. Never null.
    const Qe_String* GetText(const TextResource_t& eTextResourcesIdx) const
    {
        return IsValidID(eTextResourcesIdx) ? &m_akTexts[static_cast<Qe_UInt>(eTextResourcesIdx)] : &ms_kDummyText;
    }

    // Stores the text of a valid ID (invalid IDs change nothing), then tells the observers when asked.
    void SetText(TextResource_t eID, const Qe_String& rkText, Qe_Bool bNotifyObservers)
    {
        if (IsValidID(eID))
        {
            m_akTexts[static_cast<Qe_UInt>(eID)] = rkText;
        }
        if (bNotifyObservers)
        {
            NotifyObservers();
        }
    }

    // A text ID is valid when it is at least 0 and below the table's size.
    Qe_Bool IsValidID(const TextResource_t& eID) const
    {
        return static_cast<Qe_Int>(eID) >= 0 && static_cast<Qe_UInt>(eID) < cuiNOFTextResources;
    }

private:
    CGUILocalisationHandler() {}
    CGUILocalisationHandler(const CGUILocalisationHandler&) = delete;
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&) = delete;

    Qe_String m_akTexts[cuiNOFTextResources];
    static inline const Qe_String ms_kDummyText;
};

#endif // GUILOCALISATIONHANDLER_H
