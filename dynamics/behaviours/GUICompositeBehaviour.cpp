/*
 * Holds an ordered list of child behaviours and offers each event to them in turn, so several
 * behaviours can sit on one object. Dispatch is the single loop behind all event methods: for most
 * events it stops at the first child that reports the event handled, while for focus gain and loss
 * every child is called. Adding sets the child's parent behaviour to this composite and removing
 * clears it. Cloning and streaming build the children anew through Clone and the factory manager.
 */
#include "dynamics/behaviours/GUICompositeBehaviour.h"

#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"

// Stream item name for the child count, shared by ReadFromStream and WriteToStream.
const Qe_Char* const CGUICompositeBehaviour::XMLTAG_NUMBER_OF_BEHAVIOURS = "NumberOfBehaviours";

namespace
{
const Qe_UInt cuiClassVersion = 2;
}

CGUICompositeBehaviour::CGUICompositeBehaviour(CGUIObject* pkObject)
    : CGUIBehaviourDecorator(pkObject), CGUIDeleteNotification(), m_kBehaviourList()
{
    SetXMLTag("GUICompositeBehaviour");
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    // Each held behaviour loses its parent and, attached to no object, deletes itself. Then the
    // deletion-notification part marks the dispatches in progress, and the decorator part detaches.
    RemoveAllBehaviours();
}

Qe_Bool CGUICompositeBehaviour::IsCompositeBehaviour() const
{
    return true;
}

// Null and already held behaviours are ignored, so a behaviour is in the list at most once.
// bAtFront puts the child ahead of the others, so Dispatch offers it events first and it can keep
// them from the rest.
void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, Qe_Bool bAtFront)
{
    if (pkBehaviour == nullptr || m_kBehaviourList.Contains(pkBehaviour))
    {
        return;
    }
    if (bAtFront)
    {
        m_kBehaviourList.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviourList.AddAtEnd(pkBehaviour);
    }
    pkBehaviour->SetParentBehaviour(this);
}

// The parent is cleared only when the behaviour was actually in this list; a behaviour held
// elsewhere keeps its parent.
void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour != nullptr && m_kBehaviourList.Remove(pkBehaviour))
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}

// Takes children off the front one at a time until the list is empty; each child is already out of
// the list when its parent is cleared, so whatever follows from that step no longer finds it here.
void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    CGUIBehaviourDecorator* pkBehaviour = nullptr;
    while (m_kBehaviourList.RemoveFront(pkBehaviour))
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}

// Appends a clone of each source child in source order, keeping the dispatch order; it adds to
// what is already held, so callers clear first.
void CGUICompositeBehaviour::CopyBehaviours(const CGUICompositeBehaviour& rkSource)
{
    for (BehaviourList::Iterator kIter = rkSource.m_kBehaviourList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        AddBehaviour((*kIter)->Clone(), false);
    }
}

// The self check matters: without it RemoveAllBehaviours would empty the source before it is
// copied.
CGUICompositeBehaviour& CGUICompositeBehaviour::operator=(const CGUICompositeBehaviour& rkSource)
{
    if (&rkSource != this)
    {
        RemoveAllBehaviours();
        CopyBehaviours(rkSource);
    }
    return *this;
}

// The clone holds fresh clones of each child, never the original children.
CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    CGUICompositeBehaviour* pkClone = new CGUICompositeBehaviour();
    pkClone->CopyBehaviours(*this);
    return pkClone;
}

// Existing children are released first, so reading replaces rather than extends the list. A count
// of zero or less loads nothing, and a null result from the factory manager is dropped by
// AddBehaviour's null check.
void CGUICompositeBehaviour::ReadFromStream()
{
    RemoveAllBehaviours();
    ReadStreamingHeader(cuiClassVersion, 0);
    const Qe_Int iCount = CGUIStreamReader::GetInstance().ReadInt(XMLTAG_NUMBER_OF_BEHAVIOURS);
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (Qe_Int i = 0; i < iCount; ++i)
    {
        AddBehaviour(rkFactories.LoadBehaviourFromStream(), false);
    }
}

// Writes the count followed by each child's full record, the layout ReadFromStream reads back
// through the factory manager.
void CGUICompositeBehaviour::WriteToStream(Qe_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_COMPOSITE, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kBehaviourList.GetQuantity()), XMLTAG_NUMBER_OF_BEHAVIOURS);
    for (BehaviourList::Iterator kIter = m_kBehaviourList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        rkWriter.WriteBehaviourToFile(*kIter);
    }
    WriteStreamingFooter(bWriteClassID);
}

template <class Call_t>
Qe_Bool CGUICompositeBehaviour::Dispatch(Call_t fnCall, Qe_Bool bAll)
{
    // The scope registers this dispatch with the deletion-notification part, so OwnerDeleted can
    // report whether a child's call deleted the composite.
    CDispatchScope kScope(*this);
    Qe_Bool bResult = false;
    // The safe iterator survives the removal of the entry it stands on or of the next one. When the
    // composite itself goes, its list unhooks the iterator, so leaving the frame touches nothing.
    for (BehaviourList::SafeIterator kIter = m_kBehaviourList.GetBeginSafe(); kIter.IsValid(); ++kIter)
    {
        CGUIBehaviourDecorator* pkChild = *kIter;
        bResult = fnCall(pkChild);
        if (kScope.OwnerDeleted())
        {
            // Once the composite is deleted no member may be read, so the loop returns at once
            // with that call's result.
            return bResult;
        }
        // Example with children A, B and C where B handles a click: A and B are called, C is not,
        // and the result is true. With bAll every child is called and the result is the last
        // child's; an empty list gives false.
        if (bResult && !bAll)
        {
            break;
        }
    }
    return bResult;
}

Qe_Bool CGUICompositeBehaviour::DoClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoClick(vAbsX, vAbsY); }, false);
}

Qe_Bool CGUICompositeBehaviour::DoLongClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoLongClick(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoDoubleClick(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoDoubleClick(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoButtonDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoButtonDown(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoButtonUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoButtonUp(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vAbsX,
                                       const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild)
                    { return pkChild->DoDrag(vDeltaX, vDeltaY, vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoDragEnd(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoDragEnd(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoMouseEnter(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoMouseEnter(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoMouseLeave(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoMouseLeave(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoMouseMove(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoMouseMove(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::FocusPrevious(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild)
                    { return pkChild->FocusPrevious(pRefObj, bSubTreeOfRefObjDone); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::FocusNext(CGUIObject* pRefObj, const Qe_Bool& bSubTreeOfRefObjDone)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild)
                    { return pkChild->FocusNext(pRefObj, bSubTreeOfRefObjDone); },
                    false);
}

void CGUICompositeBehaviour::GetFocus()
{
    // Focus gain and loss are notifications: with bAll set and false returned by the lambda, every
    // child gets them and nothing is reported back.
    Dispatch(
        [](CGUIBehaviourDecorator* pkChild)
        {
            pkChild->GetFocus();
            return false;
        },
        true);
}

void CGUICompositeBehaviour::LoseFocus()
{
    Dispatch(
        [](CGUIBehaviourDecorator* pkChild)
        {
            pkChild->LoseFocus();
            return false;
        },
        true);
}

Qe_Bool CGUICompositeBehaviour::Decrease()
{
    return Dispatch([](CGUIBehaviourDecorator* pkChild) { return pkChild->Decrease(); }, true);
}

Qe_Bool CGUICompositeBehaviour::Increase()
{
    return Dispatch([](CGUIBehaviourDecorator* pkChild) { return pkChild->Increase(); }, false);
}

Qe_Bool CGUICompositeBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoKeyDown(eKeyIdentifier, uiModifiers); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const Qe_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoKeyUp(eKeyIdentifier, uiModifiers); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                                       const Qe_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild)
                    { return pkChild->DoChar(uiKey, eKeyIdentifier, uiModifiers); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoScrollUp(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoScrollUp(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoScrollDown(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoScrollDown(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoScrollLeft(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoScrollLeft(vAbsX, vAbsY); },
                    false);
}

Qe_Bool CGUICompositeBehaviour::DoScrollRight(const Qe_Value& vAbsX, const Qe_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoScrollRight(vAbsX, vAbsY); },
                    false);
}

// User events follow the same first-handler-wins rule as the input events.
Qe_Bool CGUICompositeBehaviour::DoUserEvent(CGUIEvent* pEvent)
{
    return Dispatch([&](CGUIBehaviourDecorator* pkChild) { return pkChild->DoUserEvent(pEvent); }, false);
}
