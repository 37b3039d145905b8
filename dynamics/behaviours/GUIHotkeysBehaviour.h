// The hot-key behaviour: sits on a composite object (a dialog, a panel) and turns key presses into
// clicks on its descendants or into commands, through a table of key mappings. A mapping matches a
// key and, when it checks modifiers, exactly the modifier bits given. Every matching, activated
// mapping acts in table order; the first matching mapping that is switched off ends the walk with
// "not handled".
//
// A mapped object's reaction may destroy the object that carries this behaviour (and so the
// behaviour): the walk then ends at once.
#ifndef GUIHOTKEYSBEHAVIOUR_H
#define GUIHOTKEYSBEHAVIOUR_H

#include "core/GUIBehaviourDecorator.h"
#include "core/GUICommand.h"
#include "dynamics/behaviours/GUIDeleteNotification.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_TList_doubleLinked.h"

extern const Qe_Char* const HOTKEY_BHVR_XMLTAG; // "GUIHotkeysBehaviour"

class CGUIHotkeysBehaviour : public CGUIBehaviourDecorator, public CGUIDeleteNotification
{
public:
    // One key mapping.
    struct HotKeyMap_t
    {
        GUIKeyIdentifier_t m_eKeyID;
        // Required modifier bits (Modifier_t).
        Qe_UInt m_uiModifiers;
        // False: the modifiers are ignored; true: they must equal m_uiModifiers exactly.
        Qe_Bool m_bCheckForModifiers;
        // The object to click, searched among the associated object and its descendants.
        ObjectHandle_t m_eMappedObjID;
        // True: the event goes straight to the object, without the clickable test and without its
        // behaviour.
        Qe_Bool m_bAbstractObj;
        // Run on a match; may be empty.
        CGUICommandPtr m_pkCommand;
        Qe_Bool m_bActivated;

        HotKeyMap_t()
            : m_eKeyID(GK_NONE), m_uiModifiers(0), m_bCheckForModifiers(false), m_eMappedObjID(NO_HANDLE),
              m_bAbstractObj(false), m_pkCommand(), m_bActivated(false)
        {
        }
        HotKeyMap_t(GUIKeyIdentifier_t eKeyID, Qe_UInt uiModifiers, Qe_Bool bCheckForModifiers,
                    ObjectHandle_t eMappedObjID, Qe_Bool bAbstractObj, CGUICommandPtr pkCommand, Qe_Bool bActivated)
            : m_eKeyID(eKeyID), m_uiModifiers(uiModifiers), m_bCheckForModifiers(bCheckForModifiers),
              m_eMappedObjID(eMappedObjID), m_bAbstractObj(bAbstractObj), m_pkCommand(pkCommand),
              m_bActivated(bActivated)
        {
        }
        // Whether the mapping is for this key with these modifiers.
        Qe_Bool Matches(GUIKeyIdentifier_t eKey, Qe_UInt uiModifiers) const
        {
            return m_eKeyID == eKey && (!m_bCheckForModifiers || m_uiModifiers == uiModifiers);
        }
        // The list compares values for Remove and Contains; mappings are never searched that way.
        bool operator==(const HotKeyMap_t& kOther) const
        {
            return m_eKeyID == kOther.m_eKeyID && m_uiModifiers == kOther.m_uiModifiers &&
                   m_eMappedObjID == kOther.m_eMappedObjID && m_pkCommand.RawPtr() == kOther.m_pkCommand.RawPtr();
        }
    };

    // Which key event a mapping answers.
    enum CallSlot
    {
        CS_KEYDOWN = 0,
        CS_KEYUP = 1
    };

    explicit CGUIHotkeysBehaviour(Qe_Bool bMarkAlwaysAsHandled);
    // Copies the flag and the table (commands are shared); the copy is attached to nothing.
    CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kSource);
    CGUIHotkeysBehaviour& operator=(const CGUIHotkeysBehaviour& kSource);
    ~CGUIHotkeysBehaviour() override {}

    // Copies the mark-as-handled flag and replaces the table by copies of the source's mappings.
    void CopyAttributes(const CGUIHotkeysBehaviour& kSource);
    CGUIBehaviourDecorator* Clone() const override;

    // Appends a mapping; duplicates are allowed.
    void AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, Qe_UInt uiModifiers, Qe_Bool bCheckForModifiers,
                      ObjectHandle_t eMappedObjID, Qe_Bool bAbstractObj, CGUICommandPtr pkCommand,
                      Qe_Bool bActivated);
    // The first mapping for the key gets the modifiers and the check flag.
    void SetModifiers(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers, Qe_Bool bCheckForModifiers);
    // The first mapping that matches the key with these modifiers gets the activated flag.
    void SetActivated(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers, Qe_Bool bActivated);
    // Key and modifiers of the first mapping to the object; false when there is none.
    Qe_Bool GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, Qe_UInt& ruiModifiers, ObjectHandle_t eMappedObjID) const;
    void SetMarkAlwaysAsHandled(Qe_Bool bMarkAlwaysAsHandled) { m_bMarkAlwaysAsHandled = bMarkAlwaysAsHandled; }
    Qe_UInt GetNumberOfHotKeyMaps() const { return m_kHotKeyMapList.GetQuantity(); }

    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;
    Qe_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers) override;

    // "ClassVersion" (exactly 3), "MarkEventAlwaysHandled", "NumberOfKeyMappings" and the mappings,
    // which are appended to the table. Commands are not streamed.
    void ReadFromStream() override;
    void WriteToStream(Qe_Bool bWriteClassID) override;

private:
    Qe_Bool HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers, CallSlot eSlot);

    Qe_TListDoubleLinked<HotKeyMap_t> m_kHotKeyMapList;
    Qe_Bool m_bMarkAlwaysAsHandled;
};

#endif // GUIHOTKEYSBEHAVIOUR_H
