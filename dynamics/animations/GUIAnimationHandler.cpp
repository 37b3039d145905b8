/*
 * Keeps the registry of every animation and animation chain, hands out their IDs, deletes them,
 * and streams them to and from the animation file. Chains add themselves when they are
 * constructed, while animations are added by callers or by ReadFromStream. Deletion goes through
 * the Remove methods, which delete only what is still registered. NotifyOfDestruction unbinds,
 * stops or deletes the animations of a dying object according to the deletion policy, while
 * m_kObjectsBeingDestroyed names that object. The file holds the animations first and the chains
 * after them, because chains name their animations by ID.
 */
#include "dynamics/animations/GUIAnimationHandler.h"

#include "dynamics/animations/GUIAnimation.h"
#include "dynamics/animations/GUIAnimationChain.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <memory>

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIAnimationHandler", Qe_String(iLine));
}

// The first value from the last entry's ID upwards that no entry of the list holds; 1 for an empty
// list. 0 means "no ID" and is never handed out.
template <class T>
Qe_UInt GenerateId(const Qe_TListDoubleLinked<T*>& rkList)
{
    if (rkList.IsEmpty())
    {
        return 1;
    }
    // The search starts at the last entry's ID, so freed IDs below it are not reused: with IDs 1,
    // 3 and 4 listed in that order, the result is 5.
    Qe_UInt uiID = (*rkList.GetEnd())->GetID();
    for (;;)
    {
        // 0 counts as taken, which also skips it if the counter wraps around.
        Qe_Bool bTaken = (uiID == 0);
        for (Qe_TIterator<T*> it = rkList.GetBegin(); it.IsValid() && !bTaken; ++it)
        {
            bTaken = (*it)->GetID() == uiID;
        }
        if (!bTaken)
        {
            return uiID;
        }
        ++uiID;
    }
}

template <class T>
T* FindById(const Qe_TListDoubleLinked<T*>& rkList, Qe_UInt uiID)
{
    // A linear search: the first entry with the ID wins, and null means there is none.
    for (Qe_TIterator<T*> it = rkList.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it)->GetID() == uiID)
        {
            return *it;
        }
    }
    return nullptr;
}
} // namespace

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A second call keeps the existing handler.
    if (!rkRegistry.HasAnimationHandler())
    {
        rkRegistry.SetAnimationHandler(new CGUIAnimationHandler());
    }
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DP_REMOVE), m_uiDefaultStepTime(20) {}

CGUIAnimationHandler::~CGUIAnimationHandler()
{
    DeInit();
}

void CGUIAnimationHandler::DeInit()
{
    // Animations go first; afterwards the chains' destructors find nothing left in m_kAnimations,
    // so their RemoveAnimation calls delete nothing.
    RemoveAllAnimations();
    RemoveAllAnimationChains();
}

Qe_UInt CGUIAnimationHandler::AddAnimation(CGUIAnimation* pkAnimation)
{
    // Null gets 0, the value GenerateId never hands out.
    if (pkAnimation == nullptr)
    {
        return 0;
    }
    // A fresh ID always replaces whatever the animation held.
    pkAnimation->SetID(GenerateAnimationId());
    AddAnimationInternal(pkAnimation);
    return pkAnimation->GetID();
}

void CGUIAnimationHandler::AddAnimationInternal(CGUIAnimation* pkAnimation)
{
    const CGUIAnimation* pkHolder = GetAnimation(pkAnimation->GetID());
    // Registering the same animation again does nothing.
    if (pkHolder == pkAnimation)
    {
        return;
    }
    // Another animation with the same ID blocks this one, which stays unregistered; this path is
    // reached by animations loaded with IDs from a file.
    if (pkHolder != nullptr)
    {
        LogError(Qe_String("CGUIAnimationHandler::AddAnimationInternal: The animation id ") +
                     Qe_String(pkAnimation->GetID()) + " already exists. The animation will not be added.\n",
                 __LINE__);
        return;
    }
    m_kAnimations.AddAtEnd(pkAnimation);
}

Qe_UInt CGUIAnimationHandler::AddAnimationChain(CGUIAnimationChain* pkAnimationChain)
{
    // The pointer must not be null: it is dereferenced without a check.
    pkAnimationChain->SetID(GenerateAnimationChainId());
    AddAnimationChainInternal(pkAnimationChain);
    return pkAnimationChain->GetID();
}

void CGUIAnimationHandler::AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain)
{
    if (GetAnimationChain(pkAnimationChain->GetID()) != nullptr)
    {
        LogError(Qe_String("CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id ") +
                     Qe_String(pkAnimationChain->GetID()) +
                     " already exists. The animation chain will not be added.\n",
                 __LINE__);
        return;
    }
    m_kAnimationChains.AddAtEnd(pkAnimationChain);
}

Qe_UInt CGUIAnimationHandler::GenerateAnimationId() const
{
    return GenerateId(m_kAnimations);
}

Qe_UInt CGUIAnimationHandler::GenerateAnimationChainId() const
{
    return GenerateId(m_kAnimationChains);
}

void CGUIAnimationHandler::SetID(CGUIAnimation* pkAnimation, Qe_UInt uiID)
{
    // Keeping its own ID is not a collision.
    if (pkAnimation->GetID() == uiID)
    {
        return;
    }
    // Any other holder of the ID refuses the change; the animation itself need not be registered.
    if (GetAnimation(uiID) != nullptr)
    {
        LogError("CGUIAnimationHandler::SetID: Can't change ID of Animation: collision!\n", __LINE__);
        return;
    }
    pkAnimation->SetID(uiID);
}

void CGUIAnimationHandler::SetID(CGUIAnimationChain* pkAnimationChain, Qe_UInt uiID)
{
    if (pkAnimationChain->GetID() == uiID)
    {
        return;
    }
    if (GetAnimationChain(uiID) != nullptr)
    {
        LogError("CGUIAnimationHandler::SetID: Can't change ID of AnimationChain: collision!\n", __LINE__);
        return;
    }
    pkAnimationChain->SetID(uiID);
}

CGUIAnimation* CGUIAnimationHandler::GetAnimation(Qe_UInt uiID) const
{
    return FindById(m_kAnimations, uiID);
}

CGUIAnimationChain* CGUIAnimationHandler::GetAnimationChain(Qe_UInt uiID) const
{
    return FindById(m_kAnimationChains, uiID);
}

Qe_Bool CGUIAnimationHandler::ObjHasAnimations(const CGUIObject* pkObject) const
{
    for (Qe_TIterator<CGUIAnimation*> it = m_kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it)->GetAnimatedObject() == pkObject)
        {
            return true;
        }
    }
    return false;
}

Qe_TListDoubleLinked<CGUIAnimation*> CGUIAnimationHandler::GetAnimations(const CGUIObject* pkObject) const
{
    Qe_TListDoubleLinked<CGUIAnimation*> kResult;
    // Null lists the animations bound to no object, whereas GetAnimationsOfObject returns nothing
    // for null.
    for (Qe_TIterator<CGUIAnimation*> it = m_kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it)->GetAnimatedObject() == pkObject)
        {
            kResult.AddAtEnd(*it);
        }
    }
    return kResult;
}

Qe_TListDoubleLinked<CGUIAnimation*>
CGUIAnimationHandler::GetAnimationsOfObject(const CGUIObject* pkObject) const
{
    Qe_TListDoubleLinked<CGUIAnimation*> kResult;
    if (pkObject == nullptr)
    {
        return kResult;
    }
    for (Qe_TIterator<CGUIAnimation*> it = m_kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it)->GetAnimatedObject() == pkObject)
        {
            kResult.Add(*it);
        }
    }
    return kResult;
}

void CGUIAnimationHandler::StartAnimationChain(Qe_UInt uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    // Unknown chain IDs are ignored.
    if (pkChain != nullptr)
    {
        pkChain->StartAnimation();
    }
}

void CGUIAnimationHandler::StopAnimationChain(Qe_UInt uiID)
{
    CGUIAnimationChain* pkChain = GetAnimationChain(uiID);
    if (pkChain != nullptr)
    {
        pkChain->StopAnimation();
    }
}

void CGUIAnimationHandler::StartAllAnimationChains()
{
    for (Qe_TSafeIterator<CGUIAnimationChain*> it = m_kAnimationChains.GetBeginSafe(); it.IsValid(); ++it)
    {
        (*it)->StartAnimation();
    }
}

void CGUIAnimationHandler::StopAllAnimationChains()
{
    for (Qe_TSafeIterator<CGUIAnimationChain*> it = m_kAnimationChains.GetBeginSafe(); it.IsValid(); ++it)
    {
        (*it)->StopAnimation();
    }
}

void CGUIAnimationHandler::StopAllAnimations()
{
    for (Qe_TSafeIterator<CGUIAnimation*> it = m_kAnimations.GetBeginSafe(); it.IsValid(); ++it)
    {
        (*it)->StopAnimation();
    }
}

void CGUIAnimationHandler::StopAllAnimations(const CGUIObject* pkObject)
{
    for (Qe_TSafeIterator<CGUIAnimation*> it = m_kAnimations.GetBeginSafe(); it.IsValid(); ++it)
    {
        CGUIAnimation* pkAnimation = *it;
        if (pkAnimation->GetAnimatedObject() == pkObject)
        {
            // Stopped while still bound and then unbound, unlike NotifyOfDestruction, which
            // unbinds first.
            pkAnimation->StopAnimation();
            pkAnimation->SetAnimatedObject(nullptr);
        }
    }
}

Qe_Bool CGUIAnimationHandler::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    // Only registered animations are deleted, so a pointer that was already removed is never
    // deleted twice.
    if (!m_kAnimations.Remove(pkAnimation))
    {
        return false;
    }
    delete pkAnimation;
    return true;
}

Qe_Bool CGUIAnimationHandler::RemoveAnimation(AnimationHandle_t eID)
{
    // The handle is taken as an animation ID; an unknown one gives false.
    CGUIAnimation* pkAnimation = GetAnimation(static_cast<Qe_UInt>(eID));
    return pkAnimation != nullptr && RemoveAnimation(pkAnimation);
}

Qe_Bool CGUIAnimationHandler::RemoveAnimationChain(CGUIAnimationChain* pkAnimationChain)
{
    // The chain's destructor deletes its animations through RemoveAnimation and then calls
    // NotifyOfDestruction, which finds the chain already gone from the list.
    if (!m_kAnimationChains.Remove(pkAnimationChain))
    {
        return false;
    }
    delete pkAnimationChain;
    return true;
}

void CGUIAnimationHandler::RemoveAllAnimations()
{
    for (Qe_TSafeIterator<CGUIAnimation*> it = m_kAnimations.GetBeginSafe(); it.IsValid(); ++it)
    {
        RemoveAnimation(*it);
    }
}

void CGUIAnimationHandler::RemoveAllAnimations(const CGUIObject* pkObject)
{
    for (Qe_TSafeIterator<CGUIAnimation*> it = m_kAnimations.GetBeginSafe(); it.IsValid(); ++it)
    {
        if ((*it)->GetAnimatedObject() == pkObject)
        {
            RemoveAnimation(*it);
        }
    }
}

void CGUIAnimationHandler::RemoveAllAnimationChains()
{
    for (Qe_TSafeIterator<CGUIAnimationChain*> it = m_kAnimationChains.GetBeginSafe(); it.IsValid(); ++it)
    {
        RemoveAnimationChain(*it);
    }
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    // Other deletion policies leave the object's animations as they are.
    if (m_eDeletionPolicy != DP_STOP && m_eDeletionPolicy != DP_REMOVE)
    {
        return;
    }
    // The object is being destroyed (only its base part is left): its animations let go of it before
    // they are stopped or deleted, so that their ends (which show or hide the object) no longer
    // reach it. A chain may start its next animation when one is stopped or deleted; that one finds
    // no object in the dying one (see IsObjectBeingDestroyed), or it would keep it after it is freed.
    struct BeingDestroyed_t
    {
        Qe_TListDoubleLinked<const CGUIObject*>& m_rkList;
        const CGUIObject* m_pkObject;
        // Runs when this method returns, also through an exception, so the object never stays
        // marked as dying.
        ~BeingDestroyed_t() { m_rkList.Remove(m_pkObject); }
    } kBeingDestroyed{m_kObjectsBeingDestroyed, pkObject};
    m_kObjectsBeingDestroyed.AddAtEnd(pkObject);
    for (Qe_TSafeIterator<CGUIAnimation*> it = m_kAnimations.GetBeginSafe(); it.IsValid(); ++it)
    {
        CGUIAnimation* pkAnimation = *it;
        if (pkAnimation->GetAnimatedObject() != pkObject)
        {
            continue;
        }
        pkAnimation->SetAnimatedObject(nullptr);
        // DP_STOP keeps the unbound animation registered; DP_REMOVE deletes it.
        if (m_eDeletionPolicy == DP_STOP)
        {
            pkAnimation->StopAnimation();
        }
        else
        {
            RemoveAnimation(pkAnimation);
        }
    }
}

Qe_Bool CGUIAnimationHandler::IsObjectBeingDestroyed(const CGUIObject* pkObject) const
{
    // Null is never reported as dying.
    return pkObject != nullptr && m_kObjectsBeingDestroyed.Contains(pkObject);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimation* pkAnimation)
{
    // Only unlinks; nothing is deleted here.
    m_kAnimations.Remove(pkAnimation);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain)
{
    m_kAnimationChains.Remove(pkAnimationChain);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationObserver* pkObserver)
{
    // Detaches the observer from each registered animation, so none of them reports to it
    // afterwards; unregistered animations are not touched.
    for (Qe_TIterator<CGUIAnimation*> it = m_kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->RemoveAnimationObserver(pkObserver);
    }
}

Qe_Bool CGUIAnimationHandler::ReadAnimationsFromFile(const Qe_String& kFileName)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    // The name that is opened is the one the resource manager decorates with "animations_".
    const Qe_String kName = rkResources.DecorateFileName(kFileName, "animations_");
    Trace().Log(
        "DEBUG: ", Qe_String("CGUIAnimationHandler::ReadAnimationsFromFile: Opening file '") + kName + "'.\n",
        "", "");

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Qe_File* pkFile = nullptr;
    CGUIStreamReader* pkReader = nullptr;
    Qe_Bool bComplete = true;
    try
    {
        pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
        // A file that cannot be opened goes to the outer handler, which detaches, closes, logs and
        // rethrows.
        if (pkFile == nullptr)
        {
            LogError(Qe_String("CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file '") +
                         kName + "'.\n",
                     __LINE__);
            throw CGUIException();
        }
        pkReader = &CGUIStreamReader::GetInstance();
        pkReader->SetStreamingFile(pkFile);
        try
        {
            ReadFromStream();
        }
        catch (CGUIStreamingException& rkException)
        {
            // What was read stays registered; the caller learns that the file was not read whole.
            rkException.SetStreamingFilePath(kName);
            LogError(
                Qe_String("CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception.") +
                    rkException.Report(),
                __LINE__);
            bComplete = false;
        }
    }
    catch (...)
    {
        // The reader is detached only if it was attached; the file is closed before the exception
        // goes on to the caller.
        if (pkReader != nullptr)
        {
            pkReader->ResetStreamingFile();
        }
        rkFiles.Close(pkFile);
        LogError("CGUIAnimationHandler::ReadAnimationsFromFile: Error while streaming the animation file.",
                 __LINE__);
        throw;
    }
    // Complete and partial reads both end here: the reader lets go of the file before it is
    // closed.
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    // True only when the whole file was read.
    return bComplete;
}

void CGUIAnimationHandler::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Animations");
    rkReader.ReadStreamingFileHeader();
    const Qe_UInt uiAnimationCount = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationCount"));
    // Counts come from the file: one that the rest of the file cannot hold is refused before the loop
    // (an animation element holds at least its class ID, a chain element at least its version, type,
    // ID and number of entries).
    rkReader.CheckItemCount(uiAnimationCount, 1, "GUIAnimation");
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (Qe_UInt i = 0; i < uiAnimationCount; ++i)
    {
        // A null result is skipped, but the loop still counts it, so the file's item count bounds
        // the loop.
        CGUIAnimation* pkAnimation = rkFactories.LoadAnimationFromStream();
        if (pkAnimation != nullptr)
        {
            // Animations keep the IDs stored in the file; one whose ID is already taken is logged
            // and not registered.
            AddAnimationInternal(pkAnimation);
        }
    }
    const Qe_UInt uiChainCount = static_cast<Qe_UInt>(rkReader.ReadInt("AnimationChainCount"));
    rkReader.CheckItemCount(uiChainCount, 4, "AnimationChain");
    for (Qe_UInt i = 0; i < uiChainCount; ++i)
    {
        // The pointer is not kept here, because the constructor registers the chain with this
        // handler. The chain's ReadFromStream then replaces the fresh ID with the stored one, and
        // a chain whose read throws stays registered.
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        pkChain->ReadFromStream();
    }
    rkReader.DeleteCommentTag("/Animations");
}

Qe_Bool CGUIAnimationHandler::WriteAnimationsToFile(const Qe_String& kFileName)
{
    // With nothing to write, no file is created and false is returned.
    if (m_kAnimations.IsEmpty() && m_kAnimationChains.IsEmpty())
    {
        return false;
    }
    // The unique_ptr destroys the file object on every path, including the throw below.
    std::unique_ptr<Qe_File> pkFile;
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        pkFile.reset(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kFileName, FS_WRITEACCESS));
        if (!pkFile || !pkFile->IsOpen())
        {
            LogError(Qe_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '") +
                         kFileName + "'.\n",
                     __LINE__);
            throw CGUIException();
        }
        pkWriter = &CGUIStreamWriter::GetInstance();
        pkWriter->SetStreamingFile(pkFile.get());
        WriteToStream();
        pkFile->Reset();
        // The writer lets go of the file before the file object is destroyed on the next line.
        pkWriter->SetStreamingFile(nullptr);
        pkFile.reset();
    }
    catch (...)
    {
        if (pkWriter != nullptr)
        {
            pkWriter->SetStreamingFile(nullptr);
        }
        LogError(Qe_String("CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '") +
                     kFileName + "'.\n",
                 __LINE__);
        // Every failure, whatever its kind, reaches the caller as a plain CGUIException after
        // being logged.
        throw CGUIException();
    }
    return true;
}

void CGUIAnimationHandler::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Animations");
    rkWriter.WriteStreamingFileHeader(1);
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kAnimations.GetQuantity()), "AnimationCount");
    // Animations come before chains, since reading a chain looks up its animations by ID.
    for (Qe_TIterator<CGUIAnimation*> it = m_kAnimations.GetBegin(); it.IsValid(); ++it)
    {
        rkWriter.WriteAnimationToFile(*it);
    }
    // Each count must match the elements written after it, since ReadFromStream reads exactly that
    // many.
    rkWriter.WriteInt(static_cast<Qe_Int>(m_kAnimationChains.GetQuantity()), "AnimationChainCount");
    for (Qe_TIterator<CGUIAnimationChain*> it = m_kAnimationChains.GetBegin(); it.IsValid(); ++it)
    {
        (*it)->WriteToStream(true);
    }
    rkWriter.WriteCommentTag("/Animations");
}
