/*
 * Keeps the global property table: a heap array of value-and-subject slots indexed by ID + 18,
 * whose first cuiNOFGlobalProperties slots are the static properties and whose later slots hold
 * dynamic properties added at run time. The single instance is made by CreateInstance and held by
 * the component manager's registry. The constructor's Init fills the static slots, and the
 * destructor's DeInit deletes every subject and the array. Setters store a value and notify the
 * slot's subject, while getters throw on an invalid ID. ReadGlobalPropertiesFromFile and
 * WriteGlobalPropertiesToFile go through the shared stream reader and writer, and on every path
 * they detach it from the file before returning or rethrowing.
 */
#include "streaming/GUIProperties.h"

#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "core/GUIFileSysWrap.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUISubject.h"
#include "core/utils/GUITrace.h"

#include <cstdint>

namespace
{
// Table index of ID 0.
const Qe_Int ciPropertyOffset = 18;
// Slots added at a time to the dynamic part of the table.
const Qe_UInt cuiDynamicGrowth = 10;

CGUITrace& Trace()
{
    // Every log of this file goes through the component manager's trace, so the manager must be
    // reachable whenever an error is logged.
    return CGUIComponentManager::GetInstance().GetTrace();
}

void LogError(const Qe_String& kMessage, Qe_Int iLine)
{
    // The source line is passed as a string, so messages from different call sites can be told
    // apart.
    Trace().Log("ERROR: ", kMessage, "GUIProperties", Qe_String(iLine));
}

void LogInvalidID(const Qe_Char* pcOperation, GlobalProperty_t ePropertyID, Qe_Int iLine)
{
    // For example, AddObserver with ID -19 logs "CGUIProperties::AddObserver: Invalid property ID
    // -19." followed by a line feed, because -19 + 18 wraps past the table size.
    LogError(Qe_String("CGUIProperties::") + pcOperation + ": Invalid property ID " +
                 Qe_String(static_cast<Qe_Int>(ePropertyID)) + ".\n",
             iLine);
}
} // namespace

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A second call keeps the registered instance instead of replacing it, so the tables and
    // observers of the first instance survive.
    if (!rkRegistry.HasProperties())
    {
        rkRegistry.SetProperties(new CGUIProperties());
    }
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties()
    : m_pkGUIPropertyTable(nullptr), m_uiGUIPropertyTableSize(0), m_kPropertyFilename()
{
    // Init runs in the constructor, so the static slots exist before any getter or setter can be
    // called.
    Init();
}

CGUIProperties::~CGUIProperties()
{
    DeInit();
}

void CGUIProperties::Init()
{
    // A second Init keeps the existing table, its subjects and their observers instead of
    // replacing them.
    if (m_pkGUIPropertyTable != nullptr)
    {
        return;
    }
    m_pkGUIPropertyTable = new GUI_GlobalProperties_t[cuiNOFGlobalProperties];
    m_uiGUIPropertyTableSize = cuiNOFGlobalProperties;
    // Every static slot gets a subject, so observers can attach to any static ID.
    // AddDynamicProperty never looks at these slots, because its search starts at
    // cuiNOFGlobalProperties.
    for (Qe_UInt i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        m_pkGUIPropertyTable[i].kPropertyValue = CGUIValue(static_cast<Qe_Int>(0));
        m_pkGUIPropertyTable[i].pkPropertySubject = new CGUISubject();
    }
}

void CGUIProperties::DeInit()
{
    // Deleting a subject tells its observers that it is gone.
    for (Qe_UInt i = 0; i < m_uiGUIPropertyTableSize; ++i)
    {
        delete m_pkGUIPropertyTable[i].pkPropertySubject;
        m_pkGUIPropertyTable[i].pkPropertySubject = nullptr;
    }
    delete[] m_pkGUIPropertyTable;
    m_pkGUIPropertyTable = nullptr;
    // With size 0 every later PropertyIndex fails, so after DeInit the setters only log and the
    // getters throw.
    m_uiGUIPropertyTableSize = 0;
}

Qe_Bool CGUIProperties::PropertyIndex(GlobalProperty_t ePropertyID, Qe_UInt& ruiIndex) const
{
    // The arithmetic is unsigned: ID -18 gives index 0 and ID 0 gives index 18, while ID -19 wraps
    // to the largest unsigned value and fails the size check.
    ruiIndex = static_cast<Qe_UInt>(ePropertyID) + static_cast<Qe_UInt>(ciPropertyOffset);
    return ruiIndex < m_uiGUIPropertyTableSize;
}

// ---------------------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------------------

void CGUIProperties::SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("SetGlobalProperty", ePropertyID, __LINE__);
        return;
    }
    GUI_GlobalProperties_t& rkSlot = m_pkGUIPropertyTable[uiIndex];
    // The value is stored before the notification, so observers that read the property get the new
    // value.
    rkSlot.kPropertyValue = kPropertyValue;
    // A free dynamic slot has no subject: it still takes the value, but nobody is told.
    if (rkSlot.pkPropertySubject != nullptr)
    {
        rkSlot.pkPropertySubject->NotifyObservers();
    }
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t ePropertyID, const CGUIValue& kPropertyValue,
                                       const CGUIValue::GUIValue_t& eType)
{
    // The conversion works on a copy, so the caller's value keeps its type.
    CGUIValue kValue(kPropertyValue);
    kValue.ConvertTo(eType);
    SetGlobalProperty(ePropertyID, kValue);
}

void CGUIProperties::SetGlobalIntegerProperty(GlobalProperty_t ePropertyID, Qe_Int iValue)
{
    SetGlobalProperty(ePropertyID, CGUIValue(iValue));
}

void CGUIProperties::SetGlobalFloatProperty(GlobalProperty_t ePropertyID, Qe_Float fValue)
{
    // Passed as a double, so the value is built from a double rather than from a Qe_Float.
    SetGlobalProperty(ePropertyID, CGUIValue(static_cast<double>(fValue)));
}

void CGUIProperties::SetGlobalTextProperty(GlobalProperty_t ePropertyID, const Qe_String& kValue)
{
    SetGlobalProperty(ePropertyID, CGUIValue(kValue, CGUIValue::QE_STRING));
}

void CGUIProperties::SetGlobalColorProperty(GlobalProperty_t ePropertyID, Qe_UInt uiColor)
{
    CGUIValue kValue(uiColor);
    // The value is built from the unsigned colour and then converted, so the table holds it as
    // QE_HEX.
    kValue.ConvertTo(CGUIValue::QE_HEX);
    SetGlobalProperty(ePropertyID, kValue);
}

void CGUIProperties::SetGlobalBoolProperty(GlobalProperty_t ePropertyID, Qe_Bool bValue)
{
    SetGlobalProperty(ePropertyID, CGUIValue(bValue));
}

const CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t ePropertyID) const
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("GetGlobalProperty", ePropertyID, __LINE__);
        // A reference return has no null to fall back on, so an invalid ID throws here, and so
        // does every typed getter that calls this.
        throw CGUIException();
    }
    return m_pkGUIPropertyTable[uiIndex].kPropertyValue;
}

Qe_Int CGUIProperties::GetGlobalIntegerProperty(GlobalProperty_t ePropertyID) const
{
    return GetGlobalProperty(ePropertyID).ToInt();
}

Qe_UInt CGUIProperties::GetGlobalColorProperty(GlobalProperty_t ePropertyID) const
{
    // The value is read as a Qe_Int and then cast, so a negative integer value becomes a large
    // unsigned colour.
    return static_cast<Qe_UInt>(GetGlobalProperty(ePropertyID).ToInt());
}

Qe_Float CGUIProperties::GetGlobalFloatProperty(GlobalProperty_t ePropertyID) const
{
    return GetGlobalProperty(ePropertyID).ToFloat();
}

Qe_String CGUIProperties::GetGlobalTextProperty(GlobalProperty_t ePropertyID) const
{
    return GetGlobalProperty(ePropertyID).ToString();
}

Qe_Bool CGUIProperties::GetGlobalBoolProperty(GlobalProperty_t ePropertyID) const
{
    return GetGlobalProperty(ePropertyID).ToBool();
}

// ---------------------------------------------------------------------------------------------------------
// Observers and dynamic properties
// ---------------------------------------------------------------------------------------------------------

void CGUIProperties::AddObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("AddObserver", ePropertyID, __LINE__);
        return;
    }
    // A slot without a subject (a free dynamic slot) ignores the observer without logging.
    if (m_pkGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
    {
        m_pkGUIPropertyTable[uiIndex].pkPropertySubject->AddObserver(pObserver);
    }
}

void CGUIProperties::RemoveObserver(GlobalProperty_t ePropertyID, CGUIObserver* pObserver)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(ePropertyID, uiIndex))
    {
        LogInvalidID("RemoveObserver", ePropertyID, __LINE__);
        return;
    }
    if (m_pkGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
    {
        m_pkGUIPropertyTable[uiIndex].pkPropertySubject->RemoveObserver(pObserver);
    }
}

GlobalProperty_t CGUIProperties::AddDynamicProperty(const CGUIValue& kPropertyValue)
{
    // Only slots from cuiNOFGlobalProperties up are searched, so a static slot is never handed
    // out, even after its subject has been deleted.
    for (Qe_UInt i = cuiNOFGlobalProperties; i < m_uiGUIPropertyTableSize; ++i)
    {
        if (m_pkGUIPropertyTable[i].pkPropertySubject == nullptr)
        {
            m_pkGUIPropertyTable[i].pkPropertySubject = new CGUISubject();
            m_pkGUIPropertyTable[i].kPropertyValue = kPropertyValue;
            return static_cast<GlobalProperty_t>(static_cast<Qe_Int>(i) - ciPropertyOffset);
        }
    }
    // The subjects move with their slots, so observers of existing properties stay attached.
    const Qe_UInt uiOldSize = m_uiGUIPropertyTableSize;
    // The new slots past uiOldSize are default-constructed with a null subject, which makes them
    // free. For example, a full table of size S grows to S+10: slot S takes the value and gets ID
    // S-18, and slots S+1 to S+9 stay free for later calls.
    GUI_GlobalProperties_t* pkTable = new GUI_GlobalProperties_t[uiOldSize + cuiDynamicGrowth];
    for (Qe_UInt i = 0; i < uiOldSize; ++i)
    {
        pkTable[i].kPropertyValue = m_pkGUIPropertyTable[i].kPropertyValue;
        pkTable[i].pkPropertySubject = m_pkGUIPropertyTable[i].pkPropertySubject;
    }
    // Only the slot structs are freed: the subject pointers were copied above, so each subject is
    // now owned by the new array.
    delete[] m_pkGUIPropertyTable;
    m_pkGUIPropertyTable = pkTable;
    m_uiGUIPropertyTableSize = uiOldSize + cuiDynamicGrowth;
    m_pkGUIPropertyTable[uiOldSize].kPropertyValue = kPropertyValue;
    m_pkGUIPropertyTable[uiOldSize].pkPropertySubject = new CGUISubject();
    return static_cast<GlobalProperty_t>(static_cast<Qe_Int>(uiOldSize) - ciPropertyOffset);
}

void CGUIProperties::RemoveDynamicProperty(GlobalProperty_t eID)
{
    Qe_UInt uiIndex = 0;
    if (!PropertyIndex(eID, uiIndex))
    {
        LogInvalidID("RemoveDynamicProperty", eID, __LINE__);
        return;
    }
    GUI_GlobalProperties_t& rkSlot = m_pkGUIPropertyTable[uiIndex];
    // Any ID inside the table is accepted, static ones included.
    rkSlot.kPropertyValue = CGUIValue(static_cast<Qe_UInt>(0));
    // Deleting the subject tells its observers; the null pointer then marks the slot free for
    // AddDynamicProperty.
    delete rkSlot.pkPropertySubject;
    rkSlot.pkPropertySubject = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The properties file
// ---------------------------------------------------------------------------------------------------------

Qe_Bool CGUIProperties::ReadGlobalPropertiesFromFile(const Qe_String& rkPath)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    // The resource manager adds the prefix and the suffix to the base name; the decorated name is
    // the one opened, logged and reported on errors.
    const Qe_String kName = rkResources.DecorateFileName(rkPath, "properties_");
    Trace().Log(
        "DEBUG: ", Qe_String("CGUIProperties::ReadGlobalPropertiesFromFile: Opening file '") + kName + "'.\n",
        "", "");

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Qe_File* pkFile = nullptr;
    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
        if (pkFile == nullptr)
        {
            LogError(Qe_String("CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file ") + kName +
                         ".\n",
                     __LINE__);
            // This CGUIException is not a streaming exception, so the catch-all below closes the
            // file and rethrows it.
            throw CGUIException();
        }
        pkReader = &CGUIStreamReader::GetInstance();
        pkReader->SetStreamingFile(pkFile);
        pkReader->DeleteCommentTag("Properties");
        const Qe_Int iVersion = pkReader->ReadStreamingFileHeader();
        // Only version 2 is accepted; any other version ends the read through the catch-all with a
        // CGUIException.
        if (iVersion != 2)
        {
            LogError(Qe_String(
                         "CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version ") +
                         Qe_String(static_cast<Qe_UInt>(iVersion)) + ", expected version " + "2" + ".\n",
                     __LINE__);
            throw CGUIException();
        }
        const Qe_Int iFirst = pkReader->ReadInt("IDofFirstProp");
        const Qe_Int iCount = pkReader->ReadInt("PropertyCount");
        // With a negative count the end value computed below is smaller than iFirst, so the loop
        // runs zero times.
        if (iCount < 0)
        {
            Trace().Log("WARNING: ",
                        Qe_String("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count ") +
                            Qe_String(iCount) + ". No properties are read.\n",
                        "", "");
        }
        else
        {
            // Class version, type, value and comment.
            pkReader->CheckItemCount(static_cast<Qe_UInt>(iCount), 4, "GlobalProp");
        }
        // In 64 bits, so that no first ID and count can make the range wrap.
        const std::int64_t iEnd = static_cast<std::int64_t>(iFirst) + iCount;
        // For example, first ID -18 and count 3 read the IDs -18, -17 and -16 in file order.
        for (std::int64_t iID = iFirst; iID < iEnd; ++iID)
        {
            pkReader->DeleteCommentTag("GlobalProp");
            CGUIValue kValue;
            kValue.ReadFromStream();
            const GlobalProperty_t eID = static_cast<GlobalProperty_t>(static_cast<Qe_Int>(iID));
            Qe_UInt uiIndex = 0;
            // Only IDs in the 32-bit range that index a slot with a subject (a static slot or a
            // used dynamic slot) are overwritten. Any other entry becomes a new dynamic property
            // with a freshly assigned ID, and the ID from the file is dropped.
            if (iID >= INT32_MIN && iID <= INT32_MAX && PropertyIndex(eID, uiIndex) &&
                m_pkGUIPropertyTable[uiIndex].pkPropertySubject != nullptr)
            {
                SetGlobalProperty(eID, kValue);
            }
            else
            {
                AddDynamicProperty(kValue);
            }
            // The comment is read only to move the stream past it; its text is discarded.
            pkReader->ReadString("Comment");
            pkReader->DeleteCommentTag("/GlobalProp");
        }
    }
    catch (CGUIStreamingException& rkException)
    {
        if (pkReader != nullptr)
        {
            // Resetting detaches the shared reader from the file before the file is closed.
            pkReader->ResetStreamingFile();
        }
        rkFiles.Close(pkFile);
        rkException.SetStreamingFilePath(kName);
        LogError(Qe_String("CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception.") +
                     rkException.Report(),
                 __LINE__);
        // Values set before the error stay in the table, and m_kPropertyFilename keeps its old
        // name.
        return false;
    }
    catch (...)
    {
        if (pkReader != nullptr)
        {
            pkReader->ResetStreamingFile();
        }
        rkFiles.Close(pkFile);
        LogError("CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n", __LINE__);
        // The rethrow covers the open and version errors raised above as well as any other
        // non-streaming exception.
        throw;
    }
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    // The undecorated name is stored, and only after a complete read.
    m_kPropertyFilename = rkPath;
    return true;
}

void CGUIProperties::WriteGlobalPropertiesToFile(const Qe_String& kPath) const
{
    // The file is opened through the platform file layer with the path as given, with none of the
    // name decoration used for reading.
    Qe_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, FS_WRITEACCESS);
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        LogError(Qe_String("CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '") + kPath +
                     "'.\n",
                 __LINE__);
        // The file object is deleted even when it was created but is not open.
        delete pkFile;
        return;
    }
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        pkWriter = &CGUIStreamWriter::GetInstance();
        pkWriter->SetStreamingFile(pkFile);
        pkWriter->WriteCommentTag("Properties");
        pkWriter->WriteStreamingFileHeader(2);
        // -ciPropertyOffset is -18, the ID of slot 0, so a reader maps entry i back to ID i - 18.
        pkWriter->WriteInt(-ciPropertyOffset, "IDofFirstProp");
        pkWriter->WriteInt(static_cast<Qe_Int>(cuiNOFGlobalProperties), "PropertyCount");
        // Only static slots are written, and dynamic properties are left out of the file.
        for (Qe_UInt i = 0; i < cuiNOFGlobalProperties && i < m_uiGUIPropertyTableSize; ++i)
        {
            pkWriter->WriteCommentTag("GlobalProp");
            CGUIValue kValue(m_pkGUIPropertyTable[i].kPropertyValue);
            kValue.WriteToStream(false);
            // For example, slot 0 writes the comment "PropID -18" and slot 18 writes "PropID 0".
            pkWriter->WriteString(Qe_String("PropID ") + Qe_String(static_cast<Qe_Int>(i) - ciPropertyOffset),
                                  "Comment");
            pkWriter->WriteCommentTag("/GlobalProp");
        }
        pkWriter->WriteCommentTag("/Properties");
    }
    catch (...)
    {
        if (pkWriter != nullptr)
        {
            // The shared writer is detached before the file object is deleted, on the error path
            // as on the normal one below.
            pkWriter->SetStreamingFile(nullptr);
        }
        delete pkFile;
        throw;
    }
    pkWriter->SetStreamingFile(nullptr);
    delete pkFile;
}
