/*
 * Loads dialogs and their parts from stream files through the stream reader singleton. The name
 * overload opens the file, the file overload checks the header, and LoadDialogFromStream builds
 * one control by asking each registered factory in turn for its class ID, then lets the control
 * read its own attributes. Layouters, behaviours, animations, texts and commands are loaded the
 * same way through LoadSubObject and LoadCommandFromStream. Shared state: m_kCurrentFileName names
 * the file in error reports, m_uiDepth counts control nesting, m_pkCurrentlyStreamingObject holds
 * the control being read, and m_bSkipCorruptedData decides whether a damaged object is skipped or
 * ends the load.
 */
#include "streaming/GUIFactoryManager.h"

#include "dynamics/animations/GUIAnimation.h"
#include "core/GUIBehaviourDecorator.h"
#include "base/GUIException.h"
#include "core/GUILayouter.h"
#include "core/GUIObject.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
#include "controls/text/GUIText.h"
#include "core/utils/GUITrace.h"
#include "base/Qe_File.h"

#include <memory>

namespace
{
// Every message of this file goes to the component manager's trace.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Logs with the "ERROR: " prefix, this file's name as the source and the caller's __LINE__ as the
// last field.
void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    Trace().Log("ERROR: ", kMessage, "GUIFactoryManager", Qe_String(iLine));
}

// Counts the nesting of control loads for as long as one runs.
class CDepthGuard
{
public:
    // Increments on entry and decrements on scope exit, so the count drops back even when the load
    // throws.
    explicit CDepthGuard(Qe_UInt& ruiDepth) : m_ruiDepth(ruiDepth) { ++m_ruiDepth; }
    ~CDepthGuard() { --m_ruiDepth; }

private:
    // Refers to the manager's m_uiDepth, so a guard must not outlive its manager.
    Qe_UInt& m_ruiDepth;
};
} // namespace

// Starts with no factories; until AddUserFactory runs, every load ends in CheckNofFactoryEntries
// throwing.
CGUIFactoryManager::CGUIFactoryManager()
    : m_kCurrentFileName(), m_kFactories(), m_pkCurrentlyStreamingObject(nullptr),
      m_bCurrentlyStreamingObjectExists(false), m_bDialogLoadingError(false), m_bSkipCorruptedData(false),
      m_bDialogHasSkippedElement(false), m_eDefaultStreamingMode(FILE_TYPE_XML), m_uiDepth(0)
{
}

// Deletes only the factories added with bDeleteAtRemove true; the others stay with whoever added
// them.
CGUIFactoryManager::~CGUIFactoryManager()
{
    for (auto it = m_kFactories.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).DeleteAtRemove)
        {
            delete (*it).Factory;
        }
    }
    m_kFactories.RemoveAll();
}

// Creates the manager only once; later calls keep the one already registered.
void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasFactoryManager())
    {
        // Without factories: whoever starts the interface adds the standard factory first and an
        // application's own after it (the runtime root does both).
        rkRegistry.SetFactoryManager(new CGUIFactoryManager());
    }
}

// Appended at the end, so the new factory is asked only after every earlier one has returned null
// for an ID; a factory added twice is asked twice.
void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtRemove)
{
    FactoryEntry kEntry;
    kEntry.DeleteAtRemove = bDeleteAtRemove;
    kEntry.Factory = pkFactory;
    m_kFactories.AddAtEnd(kEntry);
}

// Called only on the damaged-object paths, so an empty factory list is reported as its own error
// before the invalid class ID is.
void CGUIFactoryManager::CheckNofFactoryEntries()
{
    if (m_kFactories.IsEmpty())
    {
        LogError("CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory list. Please "
                 "create and add at least the standard factory.\n",
                 __LINE__);
        throw CGUIException();
    }
}

// Reads tags until the closing tag that matches the one already opened, counting nested tags of
// the same name. Example with "Control": depth starts at 1, a nested "Control" raises it to 2,
// "/Control" lowers it to 1, the next "/Control" to 0 and the loop ends. Tags with other names
// leave the depth unchanged. Always returns true.
Qe_Bool CGUIFactoryManager::SkipWholeObject(const Qe_String& kTagName, const Qe_String& kControlID)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Taken before skipping, so the log names the line where the damaged object began.
    const Qe_UInt uiStartLine = rkReader.GetCurLine();
    const Qe_String kClosing = Qe_String("/") + kTagName;
    Qe_UInt uiDepth = 1;
    while (uiDepth > 0)
    {
        rkReader.DeleteCommentTag("");
        const Qe_String kTag = rkReader.GetLastReadTag();
        if (kTag == kTagName)
        {
            ++uiDepth;
        }
        else if (kTag == kClosing)
        {
            --uiDepth;
        }
    }
    LogError(Qe_String("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line ") +
                 Qe_String(uiStartLine) + " ID: " + kControlID + " Tag: " + kTagName + "\n",
             __LINE__);
    // Reset at the start of each LoadDialogFromFile(Qe_File*) call, so it tells whether the last
    // dialog lost any element.
    m_bDialogHasSkippedElement = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Dialog files
// ---------------------------------------------------------------------------------------------------------

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const Qe_String& kPath)
{
    // Only a file that cannot be opened throws; a failed read returns null, or for a control
    // exception the object that exception carries, and the reader is reset and the file closed on
    // every path.
    Trace().Log("DEBUG: ", Qe_String("CGUIFactoryManager::LoadDialogFromFile: Opening file '") + kPath + "'.\n", "",
                "");
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The name with the reader's suffix first, then as given. A name that already ends in the suffix
    // ("dlg.xml") is opened as given at once: the name with the suffix twice would only be looked for
    // in vain, and reported missing, before it.
    const Qe_String& rkSuffix = rkReader.GetFileSuffix();
    const Qe_UInt uiLength = kPath.GetLength();
    const Qe_UInt uiSuffixLength = rkSuffix.GetLength();
    // Example with suffix ".xml": "dlg.xml" has length 7 > 4 and ends in ".xml", so it counts as
    // suffixed; ".xml" alone has equal length and does not, so "dlg" is tried first as "dlg.xml"
    // and then as "dlg".
    const Qe_Bool bHasSuffix =
        uiSuffixLength != 0 && uiLength > uiSuffixLength && kPath.SubString(uiLength - uiSuffixLength) == rkSuffix;
    Qe_File* pkFile = nullptr;
    if (!bHasSuffix)
    {
        m_kCurrentFileName = kPath + rkSuffix;
        pkFile = rkFiles.Open(m_kCurrentFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    }
    // Reached when the suffixed name failed or was skipped.
    if (pkFile == nullptr)
    {
        // Reports of a failed load name the file that was actually read.
        m_kCurrentFileName = kPath;
        pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    }
    if (pkFile == nullptr)
    {
        // Cleared before throwing so no later report names a file that was never read.
        m_kCurrentFileName = "";
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Could not open file '") + kPath + "'.\n",
                 __LINE__);
        throw CGUIException();
    }
    CGUIObject* pkResult = nullptr;
    try
    {
        pkResult = LoadDialogFromFile(pkFile);
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception. ") +
                     rkException.Report(),
                 __LINE__);
        m_kCurrentFileName = "";
        // The object carried is the one attached at the control-exception conversion in
        // LoadDialogFromStream, or null when the control exception was thrown directly for a
        // damaged control.
        return rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. ") + rkException.Report(),
                 __LINE__);
        m_kCurrentFileName = "";
        return nullptr;
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                           "file '") +
                     m_kCurrentFileName + "'.\n",
                 __LINE__);
        m_kCurrentFileName = "";
        return nullptr;
    }
    // The file is rewound before closing on success as well.
    pkFile->Reset();
    rkFiles.Close(pkFile);
    m_kCurrentFileName = "";
    return pkResult;
}

// Rewinds the caller's file, requires header version 1 and reads one control as the dialog's root.
// Streaming exceptions are handled here as in the name overload, but any other exception is passed
// on after the reader is reset.
CGUIObject* CGUIFactoryManager::LoadDialogFromFile(Qe_File* pkFile)
{
    if (pkFile == nullptr)
    {
        LogError("CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n", __LINE__);
        return nullptr;
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    pkFile->Reset();
    rkReader.SetStreamingFile(pkFile);
    // The "Dialog" comment tag is consumed before the header, so the header read starts after it.
    rkReader.DeleteCommentTag("Dialog");
    const Qe_Int iVersion = rkReader.ReadStreamingFileHeader();
    if (iVersion != 1)
    {
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Invalid file version ") + Qe_String(iVersion) +
                     ".\n",
                 __LINE__);
        rkReader.ResetStreamingFile();
        return nullptr;
    }
    // A file opened by the caller has no name of its own; this placeholder appears in its error
    // reports.
    if (m_kCurrentFileName.IsEmpty())
    {
        m_kCurrentFileName = "Unknown, user file";
    }
    m_bDialogHasSkippedElement = false;
    CGUIObject* pkRoot = nullptr;
    try
    {
        pkRoot = LoadDialogFromStream();
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n") +
                     rkException.Report(),
                 __LINE__);
        m_kCurrentFileName = "";
        return rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        LogError(Qe_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception.\n") + rkException.Report(),
                 __LINE__);
        m_kCurrentFileName = "";
        return nullptr;
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        LogError("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file.\n",
                 __LINE__);
        // Passed on to the name overload, which catches it, closes the file and returns null.
        throw;
    }
    // Reset after success too, so the next load starts with no file attached.
    rkReader.ResetStreamingFile();
    m_kCurrentFileName = "";
    return pkRoot;
}

// ---------------------------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------------------------

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIObject* pkObject = nullptr;
    try
    {
        // Inside the try so the depth drops back however the load ends; a load started while
        // another control is still being read counts one level deeper.
        CDepthGuard kDepth(m_uiDepth);
        rkReader.DeleteCommentTag("");
        const Qe_String kTagName = rkReader.GetLastReadTag();
        m_bCurrentlyStreamingObjectExists = false;
        // With a limit of N, the load at level N + 1 throws; no factory is asked and the caught
        // streaming exception becomes a control exception carrying null.
        if (m_uiDepth > cuiMaxNestingDepth)
        {
            LogError(Qe_String("CGUIFactoryManager::LoadDialogFromStream: Controls nested deeper than ") +
                         Qe_String(cuiMaxNestingDepth) + " levels.\n",
                     __LINE__);
            throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
        }
        // A class ID of 0 asks no factory and leaves bDamaged true, so it is handled as a damaged
        // control.
        const Qe_Int iClassID = rkReader.ReadInt("ControlClassID");
        Qe_Bool bDamaged = true;
        if (iClassID != 0)
        {
            CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
            // Standard images are switched off while factories construct and restored afterwards,
            // on both the success and the failure path.
            const Qe_Bool bStandardImages = rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
            rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(false));
            try
            {
                const ControlClassID_t eID = static_cast<ControlClassID_t>(iClassID);
                // The first factory that returns an object ends the search.
                for (auto it = m_kFactories.GetBegin(); it.IsValid() && pkObject == nullptr; ++it)
                {
                    pkObject = (*it).Factory->CreateControl(eID);
                }
            }
            catch (...)
            {
                rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(bStandardImages));
                LogError(Qe_String("CGUIFactoryManager::LoadDialogFromStream: Can not construct control. ControlID ") +
                             Qe_String(iClassID) + ". ID is valid, but call to CreateControl failed.\n",
                         __LINE__);
                throw CGUIException();
            }
            rkProperties.SetGlobalProperty(GUI_PROP_USE_STANDARD_IMAGES, CGUIValue(bStandardImages));
            m_bCurrentlyStreamingObjectExists = pkObject != nullptr;
        }
        if (pkObject != nullptr)
        {
            // Saved so that after a successful read the outer control is current again.
            CGUIObject* pkOuter = m_pkCurrentlyStreamingObject;
            m_pkCurrentlyStreamingObject = pkObject;
            try
            {
                pkObject->ReadFromStream();
                bDamaged = false;
                m_pkCurrentlyStreamingObject = pkOuter;
            }
            catch (...)
            {
                // Whatever broke off the reading, a half-read object does not count as read.
                m_pkCurrentlyStreamingObject = nullptr;
            }
        }
        if (bDamaged)
        {
            // Without skipping, or with no tag name to skip to, a damaged control ends the load:
            // the object is deleted and the exception carries null.
            if (!m_bSkipCorruptedData || kTagName.IsEmpty())
            {
                CheckNofFactoryEntries();
                LogError(Qe_String("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ") +
                             Qe_String(iClassID) + ".\n",
                         __LINE__);
                // The damaged object is nobody's: it goes here.
                CGUIObject* pkDamaged = pkObject;
                pkObject = nullptr;
                delete pkDamaged;
                throw CGUIStreamingControlException("", rkReader.GetCurLine(), "", "", nullptr);
            }
            // Skipping returns whatever was created, which is null when no factory knew the ID,
            // and the load continues.
            SkipWholeObject(kTagName, Qe_String(iClassID));
            return pkObject;
        }
        rkReader.DeleteCommentTag("");
        // The error flag is cleared only when a control was read completely.
        m_bDialogLoadingError = false;
        return pkObject;
    }
    catch (CGUIStreamingControlException&)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Passed on unchanged, so an outer level keeps the object chosen at the innermost one.
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // A plain streaming exception becomes a control exception that carries this level's
        // object, so LoadDialogFromFile can return that object.
        CGUIStreamingControlException kControlException(rkException);
        kControlException.SetGUIObject(pkObject);
        throw kControlException;
    }
    catch (...)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Any other exception deletes the object before passing it on.
        delete pkObject;
        LogError("CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n", __LINE__);
        throw;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sub-objects
// ---------------------------------------------------------------------------------------------------------

template <class T, class Create>
T* CGUIFactoryManager::LoadSubObject(const Qe_Char* pcClassIDTag, const Qe_Char* pcInvalid,
                                     const Qe_Char* pcCouldNotLoad, Create fnCreate)
{
    // The sub-object form of LoadDialogFromStream: unlike controls, class ID 0 means no object and
    // returns null without error, and no depth count, current object or standard-image setting is
    // involved.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    T* pkObject = nullptr;
    try
    {
        rkReader.DeleteCommentTag("");
        const Qe_String kTagName = rkReader.GetLastReadTag();
        const Qe_Int iClassID = rkReader.ReadInt(pcClassIDTag);
        if (iClassID == 0)
        {
            rkReader.DeleteCommentTag("");
            return nullptr;
        }
        for (auto it = m_kFactories.GetBegin(); it.IsValid() && pkObject == nullptr; ++it)
        {
            // fnCreate maps the integer ID to the family's enum and calls that family's Create
            // operation on each factory in order.
            pkObject = fnCreate(*(*it).Factory, iClassID);
        }
        Qe_Bool bDamaged = true;
        if (pkObject != nullptr)
        {
            try
            {
                pkObject->ReadFromStream();
                bDamaged = false;
            }
            catch (...)
            {
            }
        }
        if (bDamaged)
        {
            if (!m_bSkipCorruptedData || kTagName.IsEmpty())
            {
                CheckNofFactoryEntries();
                LogError(Qe_String(pcInvalid) + Qe_String(iClassID) + ".\n", __LINE__);
                // Caught by the outer handler in this function, which deletes the object, logs
                // pcCouldNotLoad and rethrows.
                throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
            }
            SkipWholeObject(kTagName, Qe_String(iClassID));
            return pkObject;
        }
        rkReader.DeleteCommentTag("");
        return pkObject;
    }
    catch (...)
    {
        delete pkObject;
        LogError(pcCouldNotLoad, __LINE__);
        throw;
    }
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    // The lambda casts the stream's integer to LayouterClassID_t for the factory; the other
    // families below differ only in that cast and the tag name.
    return LoadSubObject<CGUILayouter>(
        "LayouterClassID", "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
        "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n",
        [](CGUIFactory& rkFactory, Qe_Int iID)
        { return rkFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)); });
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return LoadSubObject<CGUIBehaviourDecorator>(
        "BehaviourClassID", "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
        "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n",
        [](CGUIFactory& rkFactory, Qe_Int iID)
        { return rkFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)); });
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    return LoadSubObject<CGUIAnimation>(
        "AnimationClassID", "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ",
        "CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from streaming file.\n",
        [](CGUIFactory& rkFactory, Qe_Int iID)
        { return rkFactory.CreateAnimation(static_cast<AnimationType_t>(iID)); });
}

CGUIText* CGUIFactoryManager::LoadTextFromStream()
{
    return LoadSubObject<CGUIText>(
        "TextTypeID", "CGUIFactoryManager::LoadTextFromStream: Invalid text type ID ",
        "CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n",
        [](CGUIFactory& rkFactory, Qe_Int iID) { return rkFactory.CreateText(static_cast<TextTypeID_t>(iID)); });
}

// Follows LoadSubObject, but the command is held by CGUICommandPtr, so a failure releases it by
// resetting the pointer rather than deleting it.
CGUICommandPtr CGUIFactoryManager::LoadCommandFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUICommandPtr pkCommand;
    try
    {
        rkReader.DeleteCommentTag("");
        const Qe_String kTagName = rkReader.GetLastReadTag();
        const Qe_Int iClassID = rkReader.ReadInt("CommandClassID");
        if (iClassID == 0)
        {
            rkReader.DeleteCommentTag("");
            return CGUICommandPtr();
        }
        for (auto it = m_kFactories.GetBegin(); it.IsValid() && !pkCommand; ++it)
        {
            // Each factory's result replaces the pointer, and the loop stops at the first non-null
            // one.
            pkCommand = CGUICommandPtr((*it).Factory->CreateCommand(static_cast<CommandClassID_t>(iClassID)));
        }
        Qe_Bool bDamaged = true;
        if (pkCommand)
        {
            try
            {
                pkCommand->ReadFromStream();
                bDamaged = false;
            }
            catch (...)
            {
            }
        }
        if (bDamaged)
        {
            if (!m_bSkipCorruptedData || kTagName.IsEmpty())
            {
                CheckNofFactoryEntries();
                LogError(Qe_String("CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ") +
                             Qe_String(iClassID) + ".\n",
                         __LINE__);
                throw CGUIStreamingException("", rkReader.GetCurLine(), "", "");
            }
            SkipWholeObject(kTagName, Qe_String(iClassID));
            return pkCommand;
        }
        rkReader.DeleteCommentTag("");
        return pkCommand;
    }
    catch (...)
    {
        // Drops this function's reference to the command before the exception is passed on.
        pkCommand = CGUICommandPtr();
        LogError("CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n",
                 __LINE__);
        throw;
    }
}
