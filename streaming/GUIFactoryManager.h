// The factory manager: the single place where streamed objects come into being. It asks its factories,
// in the order they were added, for an object of each class ID a stream names, lets the object read its
// own attributes, and decides what a failure means: the load ends with an exception, or, with skipping
// switched on, the damaged object is passed over by its tags and the load goes on. It loads whole dialog
// files and, for streamed classes, their layouters, behaviours, animations, texts and commands.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "core/GUICommand.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "core/GUIStreamReader.h"
#include "base/Qe_String.h"
#include "base/Qe_TList_doubleLinked.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUIObject;
class CGUIText;
class Qe_File;

class CGUIFactoryManager
{
public:
    struct FactoryEntry
    {
        Qe_Bool DeleteAtRemove;
        CGUIFactory* Factory;
        Qe_Bool operator==(const FactoryEntry& kOther) const { return Factory == kOther.Factory; }
    };
    typedef Qe_TListDoubleLinked<FactoryEntry> FactoryList;

    // Makes the single instance, with no factory yet, and registers it, unless the registry holds
    // one. The runtime root then adds the standard factory and the application's.
    static void CreateInstance();
    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    // Deletes the factories added with bDeleteAtRemove.
    ~CGUIFactoryManager();

    // Appends a factory; it is asked only for the IDs every earlier factory refused.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtRemove);

    // Loads a dialog file: first the name with the active reader's suffix, then the name itself. The
    // root control (the caller owns it), or null after a logged failure; a file that opens under
    // neither name raises CGUIException.
    CGUIObject* LoadDialogFromFile(const Qe_String& kPath);
    // The same from an open file.
    CGUIObject* LoadDialogFromFile(Qe_File* pkFile);

    // One control, with everything inside it, from the active reader.
    CGUIObject* LoadDialogFromStream();
    // One sub-object each; null for class ID 0.
    CGUILayouter* LoadLayouterFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUIAnimation* LoadAnimationFromStream();
    CGUIText* LoadTextFromStream();
    CGUICommandPtr LoadCommandFromStream();

    CGUIObject* GetCurrentlyStreamingObject() const { return m_pkCurrentlyStreamingObject; }
    Qe_Bool CurrentlyStreamingObjectExists() const { return m_bCurrentlyStreamingObjectExists; }
    void SetCurrentFileName(const Qe_String& kFileName) { m_kCurrentFileName = kFileName; }
    const Qe_String& GetCurrentFileName() const { return m_kCurrentFileName; }
    Qe_Bool DialogLoadingError() const { return m_bDialogLoadingError; }
    void SetSkipCorruptedData(const bool& bSkip) { m_bSkipCorruptedData = bSkip; }
    Qe_Bool GetSkipCorruptedData() const { return m_bSkipCorruptedData; }
    Qe_Bool DialogHasSkippedElements() const { return m_bDialogHasSkippedElement; }
    // The stream form of dialog loads that choose their own reader; FILE_TYPE_XML at first.
    void SetDefaultStreamingMode(const FileType_t& eMode) { m_eDefaultStreamingMode = eMode; }
    FileType_t GetDefaultStreamingMode() const { return m_eDefaultStreamingMode; }

    // Controls nested deeper than this are refused as a streaming error, so that no file can exhaust
    // the stack.
    static constexpr Qe_UInt cuiMaxNestingDepth = 256;

private:
    friend class CGUIFactoryManagerAccess;

    CGUIFactoryManager();
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;

    void CheckNofFactoryEntries();
    Qe_Bool SkipWholeObject(const Qe_String& kTagName, const Qe_String& kControlID);

    template <class T, class Create>
    T* LoadSubObject(const Qe_Char* pcClassIDTag, const Qe_Char* pcInvalid, const Qe_Char* pcCouldNotLoad,
                     Create fnCreate);

    Qe_String m_kCurrentFileName;
    FactoryList m_kFactories;
    CGUIObject* m_pkCurrentlyStreamingObject;
    Qe_Bool m_bCurrentlyStreamingObjectExists;
    Qe_Bool m_bDialogLoadingError;
    Qe_Bool m_bSkipCorruptedData;
    Qe_Bool m_bDialogHasSkippedElement;
    FileType_t m_eDefaultStreamingMode;
    Qe_UInt m_uiDepth;
};

#endif // GUIFACTORYMANAGER_H
