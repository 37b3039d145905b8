/*
 * Implements the hot-key table and its dispatch. DoKeyDown and DoKeyUp both lead to
 * HandleHotKeyContent, which walks the table under a CDispatchScope. It does so because a clicked
 * object may destroy this behaviour in the middle of the walk. The setters and GetHotKey each act
 * on the first mapping they find, so the table order set by AddHotKeyMap matters. Streaming writes
 * every mapping except its command, and reading appends what it finds to the table.
 */
#include "dynamics/behaviours/GUIHotkeysBehaviour.h"

#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "core/utils/GUITrace.h"
#include "core/GUICompositeObject.h"
#include "streaming/GUIFactory.h"
#include "core/GUIObject.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

const Qe_Char* const HOTKEY_BHVR_XMLTAG = "GUIHotkeysBehaviour";

namespace
{
const Qe_Char* const XMLTAG_KEY_ID = "KeyID";
// Written by WriteToStream and passed to ReadStreamingHeader as both bounds, so a stream with any
// other version is refused.
const Qe_UInt cuiClassVersion = 3;

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ", kMessage, "GUIHotkeysBehaviour", Qe_String(iLine));
}
} // namespace

CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(Qe_Bool bMarkAlwaysAsHandled)
    : CGUIBehaviourDecorator(nullptr), CGUIDeleteNotification(), m_kHotKeyMapList(),
      m_bMarkAlwaysAsHandled(bMarkAlwaysAsHandled)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
}

// The delete-notification part starts empty, so no dispatch flags are inherited;
// m_bMarkAlwaysAsHandled is set to false first and then overwritten by CopyAttributes.
CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(const CGUIHotkeysBehaviour& kSource)
    : CGUIBehaviourDecorator(kSource), CGUIDeleteNotification(), m_kHotKeyMapList(), m_bMarkAlwaysAsHandled(false)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
    CopyAttributes(kSource);
}

CGUIHotkeysBehaviour& CGUIHotkeysBehaviour::operator=(const CGUIHotkeysBehaviour& kSource)
{
    // Only the flag and the table are copied; the decorator base part, including any associated
    // object, stays as it was.
    CopyAttributes(kSource);
    return *this;
}

void CGUIHotkeysBehaviour::CopyAttributes(const CGUIHotkeysBehaviour& kSource)
{
    // Copying into itself is a no-op.
    if (&kSource == this)
    {
        return;
    }
    m_bMarkAlwaysAsHandled = kSource.m_bMarkAlwaysAsHandled;
    m_kHotKeyMapList = kSource.m_kHotKeyMapList;
}

CGUIBehaviourDecorator* CGUIHotkeysBehaviour::Clone() const
{
    return new CGUIHotkeysBehaviour(*this);
}

void CGUIHotkeysBehaviour::AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, Qe_UInt uiModifiers,
                                        Qe_Bool bCheckForModifiers, ObjectHandle_t eMappedObjID,
                                        Qe_Bool bAbstractObj, CGUICommandPtr pkCommand, Qe_Bool bActivated)
{
    // Appended at the end, so mappings are dispatched and searched in the order they were added.
    m_kHotKeyMapList.AddAtEnd(HotKeyMap_t(eKeyIdentifier, uiModifiers, bCheckForModifiers, eMappedObjID,
                                          bAbstractObj, pkCommand, bActivated));
}

void CGUIHotkeysBehaviour::SetModifiers(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers,
                                        Qe_Bool bCheckForModifiers)
{
    // Matches on the key ID alone, unlike SetActivated, so the first mapping for the key is
    // changed whatever its modifiers are.
    for (auto kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_eKeyID == eKeyContent)
        {
            (*kIter).m_uiModifiers = uiModifiers;
            (*kIter).m_bCheckForModifiers = bCheckForModifiers;
            return;
        }
    }
}

void CGUIHotkeysBehaviour::SetActivated(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers, Qe_Bool bActivated)
{
    for (auto kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        // Uses Matches with the given modifiers, so a mapping that ignores modifiers is hit for
        // any uiModifiers value, for example (K, 7) on a mapping for K with no check.
        if ((*kIter).Matches(eKeyContent, uiModifiers))
        {
            (*kIter).m_bActivated = bActivated;
            return;
        }
    }
}

Qe_Bool CGUIHotkeysBehaviour::GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, Qe_UInt& ruiModifiers,
                                        ObjectHandle_t eMappedObjID) const
{
    for (auto kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        // Returns the stored modifiers even when that mapping does not check them.
        if ((*kIter).m_eMappedObjID == eMappedObjID)
        {
            reKeyIdentifier = (*kIter).m_eKeyID;
            ruiModifiers = (*kIter).m_uiModifiers;
            return true;
        }
    }
    return false;
}

Qe_Bool CGUIHotkeysBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    // Key down clicks the mapped target; key up passes the key itself on, as the CallSlot selects
    // in HandleHotKeyContent.
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYDOWN);
}

Qe_Bool CGUIHotkeysBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYUP);
}

Qe_Bool CGUIHotkeysBehaviour::HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, Qe_UInt uiModifiers, CallSlot eSlot)
{
    // Mapped objects are found through the associated object, so without one, or when it is not a
    // composite, the key is reported as not handled.
    CGUIObject* pkAssociated = GetAssociatedObject();
    if (pkAssociated == nullptr)
    {
        LogError("CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n", __LINE__);
        return false;
    }
    if (!pkAssociated->IsCompositeObject())
    {
        LogError("CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n",
                 __LINE__);
        return false;
    }

    // Registered before any reaction runs, so if this behaviour is destroyed during the walk, the
    // destructor sets the scope's flag.
    CDispatchScope kScope(*this);
    // Copied: after a reaction that destroyed this behaviour only locals may be used.
    const Qe_Bool bMarkAlwaysAsHandled = m_bMarkAlwaysAsHandled;
    Qe_Bool bResult = false;
    for (auto kIter = m_kHotKeyMapList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        // Copied by value so that the command and IDs stay usable after a reaction that changes
        // the table or destroys this behaviour.
        const HotKeyMap_t kMap = *kIter;
        if (!kMap.Matches(eKeyContent, uiModifiers))
        {
            continue;
        }
        // Ends the whole walk as "not handled", even if an earlier mapping had already set bResult
        // to true.
        if (!kMap.m_bActivated)
        {
            return false;
        }
        CGUIObject* pkMapped = pkAssociated->GetObjectByID(kMap.m_eMappedObjID, false);
        if (pkMapped != nullptr)
        {
            Qe_Bool bCandidate = false;
            // The mapped object itself is the default target; a non-abstract object gets nothing
            // when it is not clickable, and when it has a behaviour, that behaviour receives the
            // event instead.
            CGUIBehaviour* pkTarget = pkMapped;
            if (!kMap.m_bAbstractObj)
            {
                if (!pkMapped->IsClickable())
                {
                    pkTarget = nullptr;
                }
                else if (pkMapped->GetBehaviour() != nullptr)
                {
                    pkTarget = pkMapped->GetBehaviour();
                }
            }
            if (pkTarget != nullptr)
            {
                // Key down is turned into a click with coordinates (-1, -1); key up forwards the
                // original key and modifiers.
                bCandidate = eSlot == CS_KEYDOWN ? pkTarget->DoClick(-1, -1)
                                                 : pkTarget->DoKeyUp(eKeyContent, uiModifiers);
            }
            // Overwrites rather than accumulates: if mapping A's target handles the key and a
            // later mapping B's target declines it, the result is false unless
            // m_bMarkAlwaysAsHandled is set.
            bResult = bMarkAlwaysAsHandled || bCandidate;
        }
        // A command runs even when the mapped object is missing and always marks the key as
        // handled; the error is logged only when there is neither a command nor an object.
        if (kMap.m_pkCommand)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kMap.m_pkCommand);
            bResult = true;
        }
        else if (pkMapped == nullptr)
        {
            LogError(Qe_String("CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID ") +
                         Qe_String(static_cast<Qe_Int>(kMap.m_eMappedObjID)) + " for the key content " +
                         Qe_String(static_cast<Qe_Int>(eKeyContent)) +
                         " does not exist in the associated object.\n",
                     __LINE__);
        }
        // Checked after both the click and the command, since either may have destroyed this
        // behaviour; the scope then leaves the freed object untouched.
        if (kScope.OwnerDeleted())
        {
            // The mapped object's reaction took this behaviour with it.
            return bResult;
        }
    }
    return bResult;
}

void CGUIHotkeysBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The table is not cleared first, and every mapping read gets an empty command.
    m_bMarkAlwaysAsHandled = rkReader.ReadBool("MarkEventAlwaysHandled");
    const Qe_Int iCount = rkReader.ReadInt("NumberOfKeyMappings");
    for (Qe_Int i = 0; i < iCount; ++i)
    {
        const GUIKeyIdentifier_t eKey = static_cast<GUIKeyIdentifier_t>(rkReader.ReadInt(XMLTAG_KEY_ID));
        const Qe_UInt uiModifiers = static_cast<Qe_UInt>(rkReader.ReadInt("KeyModifiers"));
        const Qe_Bool bCheck = rkReader.ReadBool("CheckForModifiers");
        const Qe_Bool bActivated = rkReader.ReadBool("IsActivated");
        const ObjectHandle_t eMapped = rkReader.ReadObjectID("MappedObjectID");
        const Qe_Bool bAbstract = rkReader.ReadBool("ObjectIsAbstract");
        AddHotKeyMap(eKey, uiModifiers, bCheck, eMapped, bAbstract, CGUICommandPtr(), bActivated);
    }
}

void CGUIHotkeysBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_HOTKEY, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bMarkAlwaysAsHandled, "MarkEventAlwaysHandled");
    // The count comes first because ReadFromStream loops over exactly that many mappings.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kHotKeyMapList.GetQuantity()), "NumberOfKeyMappings");
    for (auto kIter = m_kHotKeyMapList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        const HotKeyMap_t& rkMap = *kIter;
        rkWriter.WriteInt(static_cast<Qe_Int>(rkMap.m_eKeyID), XMLTAG_KEY_ID);
        rkWriter.WriteInt(static_cast<Qe_Int>(rkMap.m_uiModifiers), "KeyModifiers");
        rkWriter.WriteBool(rkMap.m_bCheckForModifiers, "CheckForModifiers");
        rkWriter.WriteBool(rkMap.m_bActivated, "IsActivated");
        rkWriter.WriteObjectID(rkMap.m_eMappedObjID, "MappedObjectID");
        rkWriter.WriteBool(rkMap.m_bAbstractObj, "ObjectIsAbstract");
    }
    WriteStreamingFooter(bWriteClassID);
}
