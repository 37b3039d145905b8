#include "GUIFactoryManager.h"

#include "GUIAnimation.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUILayouter.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUITrace.h"
#include "Qe_File.h"

#include <memory>

namespace
{
// Class IDs of the framework's own controls.
const Qe_Int ciCompositeObjectClassID = -21;
const Qe_Int ciObjectClassID = -22;

// Reads the structure tag and the class ID that open an object written with its class ID.
Qe_Int ReadClassID(CGUIStreamReader& rkReader, const Qe_Char* pcClassIDTag)
{
    rkReader.DeleteCommentTag("");
    return rkReader.ReadInt(pcClassIDTag);
}

// A class ID no factory knows: reported, then the stream cannot be read on.
[[noreturn]] void InvalidClassID(CGUIStreamReader& rkReader, const Qe_Char* pcMessage, Qe_Int iClassID,
                                 Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Qe_String(pcMessage) + Qe_String(iClassID) + ".\n", __FILE__, Qe_String(iLine));
    throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
}
} // namespace

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iClassID = ReadClassID(rkReader, CGUIObject::XMLTAG_CONTROLCLASSID);
    CGUIObject* pkObject = nullptr;
    switch (iClassID)
    {
        case 0:
            rkReader.DeleteCommentTag("");
            return nullptr;
        case ciObjectClassID:
            pkObject = new CGUIObject();
            break;
        case ciCompositeObjectClassID:
            pkObject = new CGUICompositeObject();
            break;
        default:
            InvalidClassID(rkReader, "CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ",
                           iClassID, __LINE__);
    }
    try
    {
        pkObject->ReadFromStream();
        rkReader.DeleteCommentTag("");
    }
    catch (CGUIStreamingControlException&)
    {
        // Carries the outermost partly read object already.
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        // The partly read object travels with the exception to the code that loads the dialog.
        CGUIStreamingControlException kControlException(rkException);
        kControlException.SetGUIObject(pkObject);
        throw kControlException;
    }
    return pkObject;
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iClassID = ReadClassID(rkReader, CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
    if (iClassID != 0)
    {
        InvalidClassID(rkReader, "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
                       iClassID, __LINE__);
    }
    rkReader.DeleteCommentTag("");
    return nullptr;
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iClassID = ReadClassID(rkReader, CGUILayouter::XMLTAG_LAYOUTERCLASSID);
    if (iClassID != 0)
    {
        InvalidClassID(rkReader, "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ", iClassID,
                       __LINE__);
    }
    rkReader.DeleteCommentTag("");
    return nullptr;
}

CGUICommandPtr CGUIFactoryManager::LoadCommandFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iClassID = ReadClassID(rkReader, CGUICommand::XMLTAG_COMMANDCLASSID);
    if (iClassID != 0)
    {
        InvalidClassID(rkReader, "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ", iClassID,
                       __LINE__);
    }
    rkReader.DeleteCommentTag("");
    return CGUICommandPtr();
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    for (Qe_TIterator<FactoryEntry> it = m_kFactories.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).DeleteAtRemove)
        {
            delete (*it).Factory;
        }
    }
}

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtRemove)
{
    FactoryEntry kEntry;
    kEntry.Factory = pkFactory;
    kEntry.DeleteAtRemove = bDeleteAtRemove;
    m_kFactories.AddAtEnd(kEntry);
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const Qe_Int iClassID = ReadClassID(rkReader, CGUIAnimation::XMLTAG_ANIMATIONCLASSID);
    if (iClassID == 0)
    {
        rkReader.DeleteCommentTag("");
        return nullptr;
    }
    CGUIAnimation* pkAnimation = nullptr;
    for (Qe_TIterator<FactoryEntry> it = m_kFactories.GetBegin(); it.IsValid() && pkAnimation == nullptr;
         ++it)
    {
        pkAnimation = (*it).Factory->CreateAnimation(static_cast<AnimationType_t>(iClassID));
    }
    if (pkAnimation == nullptr)
    {
        InvalidClassID(rkReader, "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ",
                       iClassID, __LINE__);
    }
    try
    {
        pkAnimation->ReadFromStream();
        rkReader.DeleteCommentTag("");
    }
    catch (CGUIStreamingException&)
    {
        delete pkAnimation;
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ",
            Qe_String("CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ") +
                Qe_String(iClassID) + ".\n",
            __FILE__, Qe_String(static_cast<Qe_Int>(__LINE__)));
        throw;
    }
    catch (...)
    {
        delete pkAnimation;
        throw;
    }
    return pkAnimation;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const Qe_String& kFileName)
{
    const Qe_String akNames[] = {kFileName + CGUIStreamReader::GetInstance().GetFileSuffix(), kFileName};
    for (const Qe_String& rkName : akNames)
    {
        const std::unique_ptr<Qe_File> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(rkName, FS_READACCESS));
        if (pkFile->IsOpen())
        {
            return nullptr;
        }
    }
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ",
        Qe_String("CGUIFactoryManager::LoadDialogFromFile: Could not open file '") + kFileName + "'.\n",
        __FILE__, Qe_String(static_cast<Qe_Int>(__LINE__)));
    throw CGUIException();
}
