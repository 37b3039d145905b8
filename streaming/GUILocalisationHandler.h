// The localisation handler: the localised texts of the interface by text ID, loaded from language
// files and switched at run time by loading another one. Its observers (the text elements) are told
// when the texts change as a whole, and re-read theirs.
#ifndef GUILOCALISATIONHANDLER_H
#define GUILOCALISATIONHANDLER_H

#include "core/GUIComponentManager.h"
#include "streaming/GUILocalisationTable.h"
#include "core/GUIResourceIDs.h"
#include "core/GUISubject.h"
#include "base/Qe_String.h"
#include "base/Qe_Types.h"

class CGUILocalisationHandler : public CGUISubject
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance();

    ~CGUILocalisationHandler() override;

    // Makes the table unless one exists.
    void Init();
    // Deletes the table.
    void DeInit();

    // Loads the language file (".lng" is appended when the file name, the last component of the
    // path, holds no dot), stores the name as given and tells the observers. A failed load is logged
    // by the table and goes no further.
    void LoadLocalisationFile(const Qe_String& kLangFileName);
    // The text of the ID, or the empty dummy text for an invalid ID or an ID without text; never null.
    const Qe_String* GetText(const TextResource_t& eTextResourcesIdx) const;

    // The rest is the table's. Without a table (after DeInit, until Init) nothing changes, nobody is
    // told, and the results are those of an empty table: no text ID is valid, a dynamic text gets
    // DUMMY_TEXT and nothing is written.
    void SetText(TextResource_t eID, const Qe_String& rkText, Qe_Bool bNotifyObservers);
    void SetTextFragment(const TextResource_t& eID, const Qe_UInt& uiFragmentIndex, const Qe_String& kText,
                         const Qe_Bool& bNotifyObservers);
    TextResource_t AddDynamicText(const Qe_String& kNewText);
    void FreeDynamicText(TextResource_t eID);
    void RegisterTextFragments(const TextResource_t& eID, const Qe_UInt& uiCount);
    void UnregisterTextFragments(const TextResource_t& eID);
    Qe_Bool SetNOFLocalisationTexts(Qe_UInt uiNOFLocalisationTexts);
    Qe_UInt GetNOFLocalisationTexts() const;
    Qe_Bool IsValidID(const TextResource_t& eID) const;
    Qe_Bool WriteLocalisationFile(const Qe_String& kPath) const;

    // The name given to the last successful load.
    Qe_String GetLocalisationFilename() const { return m_kLocalisationFilename; }

private:
    // Registers itself with the registry and makes the table.
    CGUILocalisationHandler();
    CGUILocalisationHandler(const CGUILocalisationHandler&) = delete;
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&) = delete;

    CGUILocalisationTable* m_pkLocalisationTable;
    Qe_String m_kLocalisationFilename;
};

#endif // GUILOCALISATIONHANDLER_H
