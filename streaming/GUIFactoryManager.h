// The factory manager: turns class IDs read from a stream into objects through the registered factories.
//
// For now this holds only the single instance reached through the component registry; the factories and the
// loading of dialogs come with the streaming layer.
#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "GUICommand.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "Qe_String.h"
#include "Qe_TList_doubleLinked.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUIObject;

class CGUIFactoryManager
{
public:
    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasFactoryManager())
        {
            rkRegistry.SetFactoryManager(new CGUIFactoryManager());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    // Deletes the factories added with the delete flag.
    ~CGUIFactoryManager();

    // Appends a factory to those asked, in order, for a class ID; with bDeleteAtRemove the manager
    // deletes it when it goes.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtRemove);

    // Each reads one object written with its class ID from the active reader (structure tag, class
    // ID, the object's own sequence, closing tag); class ID 0 gives null. Until factories can be
    // registered, only the framework's plain and composite objects are known; any other class ID is
    // reported and raises CGUIStreamingException. A control that fails to read itself raises
    // CGUIStreamingControlException carrying the partly read object, which the catcher then owns.
    CGUIObject* LoadDialogFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUILayouter* LoadLayouterFromStream();
    // The same for a command ("CommandClassID"); no command class is known yet.
    CGUICommandPtr LoadCommandFromStream();
    // The same for an animation ("AnimationClassID"), created by the first factory that knows the
    // class ID; the new animation, registered with the animation handler by its constructor, belongs
    // to the caller. A failure while it reads itself deletes it and is reported like an unknown ID.
    CGUIAnimation* LoadAnimationFromStream();

    // Opens the dialog file (first the name with the active reader's file suffix, then the name
    // itself) and streams one dialog from it with the active reader; the new object has no parent. A
    // file that cannot be opened is reported and raises CGUIException. Streaming from the file comes
    // with the readers of the streaming layer: until then an opened file gives null.
    CGUIObject* LoadDialogFromFile(const Qe_String& kFileName);

    // The stream form of dialog loads that choose their own reader; FILE_TYPE_XML at first.
    void SetDefaultStreamingMode(const FileType_t& eMode) { m_eDefaultStreamingMode = eMode; }
    FileType_t GetDefaultStreamingMode() const { return m_eDefaultStreamingMode; }

private:
    CGUIFactoryManager() : m_eDefaultStreamingMode(FILE_TYPE_XML) {}
    CGUIFactoryManager(const CGUIFactoryManager&) = delete;
    CGUIFactoryManager& operator=(const CGUIFactoryManager&) = delete;

    struct FactoryEntry
    {
        CGUIFactory* Factory;
        bool DeleteAtRemove;
        bool operator==(const FactoryEntry& rkOther) const { return Factory == rkOther.Factory; }
        bool operator>(const FactoryEntry& rkOther) const { return Factory > rkOther.Factory; }
    };

    FileType_t m_eDefaultStreamingMode;
    Qe_TListDoubleLinked<FactoryEntry> m_kFactories;
};

#endif // GUIFACTORYMANAGER_H
