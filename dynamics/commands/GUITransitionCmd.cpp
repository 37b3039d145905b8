/*
 * Replaces an object with an animated transition: Do loads or looks up the destination, inserts it
 * next to the source (or on top of the root when no source with a parent is found) and starts a
 * transition that MakeTransition builds from the stored type, time and easing. The transition is
 * held through a safe pointer because it deletes itself when done. Only a transition handed to the
 * constructor is owned, and ReleaseOwnedTransition deletes it only while it is inactive. Streams
 * of versions 1 and 2 are read, and they differ only in the easing field; version 2 is written.
 */
#include "dynamics/commands/GUITransitionCmd.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "dynamics/transitions/GUITransitionBase.h"
#include "dynamics/transitions/GUITransitionBlend.h"
#include "dynamics/transitions/GUITransitionDissolve.h"
#include "dynamics/transitions/GUITransitionEnterLeave.h"
#include "dynamics/transitions/GUITransitionPush.h"
#include "dynamics/transitions/GUITransitionRotation.h"

const Qe_Char* const CGUITransitionCmd::XMLTAG_DESTDIALOGFILENAME = "DestDialogFileName";

namespace
{
// Only version 2 streams carry the easing type.
const Qe_UInt cuiClassVersion = 2;
const Qe_UInt cuiClassMinVersion = 1;
// This is the transition time used by constructors that take none.
const Qe_UInt cuiDefaultTime = 1000;
} // namespace

// With both handles at NO_HANDLE and an empty file name, Do logs an error and returns until fields
// are set or read.
CGUITransitionCmd::CGUITransitionCmd()
    : CGUICommand(0, 0, true), m_pkTransition(nullptr), m_eTransitionType(BLEND_ONLY),
      m_eEasingType(CGUIEasing::EASE_LINEAR), m_uiTransitionTime(cuiDefaultTime), m_eSource(NO_HANDLE),
      m_eDest(NO_HANDLE), m_kDestFileName(), m_bOwnsTransition(false)
{
    // Init keeps the element tag the same for every constructor that does not delegate.
    Init();
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const Qe_String& rkDestFileName)
    : CGUITransitionCmd(eTransType, eSource, rkDestFileName, cuiDefaultTime)
{
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const Qe_String& rkDestFileName, const Qe_UInt& uiTransitionTime)
    : CGUICommand(0, 0, true), m_pkTransition(nullptr), m_eTransitionType(eTransType),
      m_eEasingType(CGUIEasing::EASE_LINEAR), m_uiTransitionTime(uiTransitionTime), m_eSource(eSource),
      m_eDest(NO_HANDLE), m_kDestFileName(rkDestFileName), m_bOwnsTransition(false)
{
    Init();
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest)
    : CGUITransitionCmd(eTransType, eSource, eDest, cuiDefaultTime)
{
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest, const Qe_UInt& uiTransitionTime)
    : CGUICommand(0, 0, true), m_pkTransition(nullptr), m_eTransitionType(eTransType),
      m_eEasingType(CGUIEasing::EASE_LINEAR), m_uiTransitionTime(uiTransitionTime), m_eSource(eSource),
      m_eDest(eDest), m_kDestFileName(), m_bOwnsTransition(false)
{
    Init();
}

// Ownership is taken only for a non-null pointer. The type stays BLEND_ONLY, and that is what Do
// builds once it drops the handed-in object.
CGUITransitionCmd::CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                                     const Qe_String& rkDestFileName)
    : CGUICommand(0, 0, true), m_pkTransition(pkTransition), m_eTransitionType(BLEND_ONLY),
      m_eEasingType(CGUIEasing::EASE_LINEAR), m_uiTransitionTime(cuiDefaultTime), m_eSource(eSource),
      m_eDest(NO_HANDLE), m_kDestFileName(rkDestFileName), m_bOwnsTransition(pkTransition != nullptr)
{
    Init();
}

CGUITransitionCmd::~CGUITransitionCmd()
{
    // Only an owned transition is affected; one started by Do is left to delete itself.
    ReleaseOwnedTransition();
}

void CGUITransitionCmd::Init()
{
    SetXMLTag("GUITransitionCmd");
}

CGUITransitionBase* CGUITransitionCmd::GetTransition() const
{
    // Only transitions are ever stored.
    return static_cast<CGUITransitionBase*>(m_pkTransition.get());
}

void CGUITransitionCmd::ReleaseOwnedTransition()
{
    if (m_bOwnsTransition)
    {
        // The handed-in transition is never started by the command; should someone else have
        // started it, it runs on and deletes itself as any other (or has already done so).
        CGUITransitionBase* pkTransition = GetTransition();
        // The pointer and the flag are cleared before any delete, so a later call (from Do and
        // then the destructor) finds nothing owned.
        m_pkTransition = nullptr;
        m_bOwnsTransition = false;
        // A null value here means the safe pointer has already seen the object delete itself.
        if (pkTransition != nullptr && !pkTransition->IsActive())
        {
            delete pkTransition;
        }
    }
}

CGUITransitionBase* CGUITransitionCmd::MakeTransition() const
{
    const Qe_UInt uiTime = m_uiTransitionTime;
    const CGUIEasing::EasingType_t eEasing = m_eEasingType;
    switch (m_eTransitionType)
    {
        case BLEND_ONLY:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_ONLY, eEasing, true);
        case BLEND_FADE:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_FADE, eEasing, true);
        case BLEND_AND_SHRINK:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_AND_SHRINK, eEasing, true);
        case BLEND_AND_ZOOM:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_AND_ZOOM, eEasing, true);
        case BLEND_ONLY_SIMPLE:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_ONLY_SIMPLE, eEasing, true);
        case BLEND_FADE_SIMPLE:
            return new CGUITransitionBlend(uiTime, CGUITransitionBlend::BLEND_FADE_SIMPLE, eEasing, true);
        case PUSH_FROM_LEFT:
        case PUSH_FROM_RIGHT:
        case PUSH_FROM_TOP:
        case PUSH_FROM_BOTTOM:
            // The mode is the offset from the family's first enumerator: PUSH_FROM_TOP (6) minus
            // PUSH_FROM_LEFT (4) gives push mode 2. This holds only while the mode enum keeps the
            // same order as these cases.
            return new CGUITransitionPush(
                uiTime, static_cast<CGUITransitionPush::PushMode_t>(m_eTransitionType - PUSH_FROM_LEFT), eEasing,
                true);
        case ROTATE_X_AXIS_CW:
        case ROTATE_X_AXIS_CCW:
        case ROTATE_Y_AXIS_CW:
        case ROTATE_Y_AXIS_CCW:
            // For example, ROTATE_Y_AXIS_CW (10) minus ROTATE_X_AXIS_CW (8) gives rotation mode 2.
            return new CGUITransitionRotation(
                uiTime, static_cast<CGUITransitionRotation::RotationMode_t>(m_eTransitionType - ROTATE_X_AXIS_CW),
                eEasing, true);
        case DISSOLVE:
            // A dissolve takes no easing, so m_eEasingType has no effect for this type.
            return new CGUITransitionDissolve(uiTime, true);
        case ENTER_FROM_LEFT:
        case ENTER_FROM_RIGHT:
        case ENTER_FROM_TOP:
        case ENTER_FROM_BOTTOM:
        case LEAVE_TO_LEFT:
        case LEAVE_TO_RIGHT:
        case LEAVE_TO_TOP:
        case LEAVE_TO_BOTTOM:
            // Enter and leave share one mode range: LEAVE_TO_LEFT (19) minus ENTER_FROM_LEFT (15)
            // gives mode 4.
            return new CGUITransitionEnterLeave(
                uiTime, static_cast<CGUITransitionEnterLeave::EnterLeaveMode_t>(m_eTransitionType - ENTER_FROM_LEFT),
                eEasing, true);
    }
    // This is reached for a type value outside the enum, which a stream can supply.
    return nullptr;
}

void CGUITransitionCmd::Do()
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    CGUIObject* pkDest = nullptr;
    // A file name takes priority over m_eDest; the ID is looked up only when no dialog was loaded.
    if (!m_kDestFileName.IsEmpty())
    {
        try
        {
            pkDest = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kDestFileName);
        }
        catch (...)
        {
            // A failed load ends Do before anything in the tree has changed.
            rkTrace.Log("DEBUG: ", "CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n", "", "");
            return;
        }
    }
    // A loaded dialog that is not in the tree yet belongs to nobody else when something fails.
    CGUIObject* pkUnattached = pkDest;
    try
    {
        CGUI& rkRoot = CGUI::GetInstance();
        if (pkDest == nullptr && m_eDest != NO_HANDLE)
        {
            pkDest = rkRoot.GetObjectByID(m_eDest, false);
        }
        // This is reached when neither the file nor the ID yields an object; a dialog was not
        // loaded in that case, so nothing needs freeing.
        if (pkDest == nullptr)
        {
            rkTrace.Log("ERROR: ", "CGUITransitionCmd::Do: Destination object not found. Aborting\n", "GUITransitionCmd",
                        Qe_String(static_cast<Qe_Int>(__LINE__)));
            return;
        }
        CGUIObject* pkSource = m_eSource != NO_HANDLE ? rkRoot.GetObjectByID(m_eSource, false) : nullptr;
        // A source without a parent has no list to insert the destination into, so it is treated
        // as missing.
        if (pkSource != nullptr && pkSource->GetParent() != nullptr)
        {
            CGUICompositeObject* pkParent = pkSource->GetParent();
            pkDest->SetParent(pkParent);
            // This is cleared right after SetParent because the tree now holds the dialog, and the
            // catch below must not delete it.
            pkUnattached = nullptr;
            pkParent->DrawOnTopOf(pkDest, pkSource);
        }
        else
        {
            // The transition then runs with no source, so, as the warning says, nothing is deleted
            // at its end.
            pkSource = nullptr;
            pkDest->SetParent(&rkRoot);
            pkUnattached = nullptr;
            rkRoot.DrawOnTop(pkDest);
            rkTrace.Log("WARNING: ",
                        Qe_String("CGUITransitionCmd::Do: Source object not found. ID ") +
                            Qe_String(static_cast<Qe_Int>(m_eSource)) +
                            ". Dialog will not be deleted at the end of the transition.\n",
                        "", "");
        }

        // A transition handed to the constructor is dropped here, because Do always builds its own
        // from the type.
        ReleaseOwnedTransition();
        // The transition of an earlier run is left alone: it deletes itself at its end.
        m_pkTransition = MakeTransition();
        // The pointer is null for an unknown type; the destination then stays in the tree with no
        // transition.
        if (m_pkTransition != nullptr)
        {
            CGUITransitionBase* pkTransition = GetTransition();
            pkTransition->StartTransition(pkSource, pkDest, true);
            if (!pkTransition->IsActive())
            {
                // Refused (an object already takes part in a running transition): it will never be
                // stepped, so it would never delete itself.
                delete pkTransition;
                // This reset keeps GetTransition from returning the deleted object.
                m_pkTransition = nullptr;
            }
        }
    }
    catch (...)
    {
        // Only a dialog loaded by this call and not yet parented is freed; an object found by ID
        // belongs to the tree. The exception is swallowed without a log entry.
        if (pkUnattached != nullptr)
        {
            delete pkUnattached;
        }
    }
}

void CGUITransitionCmd::ReadFromStream()
{
    // The version decides below whether easing is read; a version 1 stream keeps the easing
    // already set, which is EASE_LINEAR by default.
    const Qe_UInt uiVersion = ReadStreamingHeader(cuiClassVersion, cuiClassMinVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kDestFileName = rkReader.ReadString(XMLTAG_DESTDIALOGFILENAME);
    m_eSource = rkReader.ReadObjectID("SourceObjectID");
    // m_eDest is neither read nor written, so a streamed command reaches its destination through
    // the file name unless SetDestinationObjectID is called.
    m_eTransitionType = static_cast<TransitionType_t>(rkReader.ReadInt("TransitionType"));
    if (uiVersion >= 2)
    {
        m_eEasingType = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    }
    const Qe_Int iTime = rkReader.ReadInt("TransitionTime");
    if (iTime < 0)
    {
        // No duration is negative; taken as unsigned it would keep input off for weeks.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ",
            Qe_String("CGUITransitionCmd::ReadFromStream: Negative transition time ") + Qe_String(iTime) +
                ".\n",
            __FILE__, Qe_String(static_cast<Qe_Int>(__LINE__)));
        // The throw stops reading before the base part, and m_uiTransitionTime keeps its previous
        // value.
        throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
    }
    // A time of 0 is accepted as it is.
    m_uiTransitionTime = static_cast<Qe_UInt>(iTime);
    CGUICommand::ReadFromStream();
}

void CGUITransitionCmd::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DIALOG_TRANSITION, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kDestFileName, XMLTAG_DESTDIALOGFILENAME);
    rkWriter.WriteObjectID(m_eSource, "SourceObjectID");
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eTransitionType), "TransitionType");
    // Easing is always written, so the output is version 2 even after reading a version 1 stream.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_eEasingType), "EasingType");
    // The time is cast to signed for writing, so only times up to the Qe_Int maximum read back,
    // because ReadFromStream refuses negative values.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_uiTransitionTime), "TransitionTime");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
