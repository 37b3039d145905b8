/*
 * Keeps the bytes of general resources in a table of slots indexed by ID plus 4. LoadResource
 * copies a file's bytes into a reference-counted data object and tells the slot's observers.
 * ApplyInterpreter hands an interpreter a memory file over those bytes. Reference counting lets a
 * slot be replaced or unloaded while an interpreter still reads its old bytes. Every entry point
 * maps the ID through Slot first, and Slot throws for IDs outside the table.
 */
#include "resources/GUIGeneralResourceManager.h"

#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"

#include <cstring>

namespace
{
const Qe_Char* const cpcSourceFile = "GUIGeneralResourceManager";
// Slot of an ID: the ID plus this offset.
const Qe_Int ciSlotOffset = 4;

void Log(const Qe_Char* pcPrefix, const Qe_String& kMessage, Qe_Int iLine)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(pcPrefix, kMessage, iLine != 0 ? cpcSourceFile : "",
                                                       iLine != 0 ? Qe_String(iLine) : Qe_String(""));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// One resource's bytes
// ---------------------------------------------------------------------------------------------------------

CGUIGeneralResourceManager::CGUIGeneralResourceData::CGUIGeneralResourceData(const Qe_String& kPath)
    : m_pkData(nullptr), m_uiDataSize(0), m_bAllocatedMemory(false)
{
    Log("DEBUG: ", Qe_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Opening file '") + kPath + "'\n", 0);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Qe_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A file that does not open leaves the object empty, with null data, so GetFile returns null
    // for it and ApplyInterpreter throws later.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        Log("ERROR: ", Qe_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") + kPath + "'\n",
            __LINE__);
        if (pkFile != nullptr)
        {
            rkFiles.Close(pkFile);
        }
        return;
    }

    // The bytes are always copied: bytes lent from a container in memory would dangle once that
    // container is removed, while the resource may stay loaded.
    const Qe_UInt uiSize = pkFile->GetFilesize();
    // An empty file still gets a one-byte buffer, marked allocated; its size stays 0, so GetFile
    // returns null for it.
    Qe_UByte* pubData = new Qe_UByte[uiSize != 0 ? uiSize : 1];
    // Bytes the file holds in constant memory are copied directly instead of read through the
    // file.
    const void* pvConstant = pkFile->GetConstantData();
    if (pvConstant != nullptr)
    {
        std::memcpy(pubData, pvConstant, uiSize);
    }
    else if (uiSize != 0 && pkFile->Read8(pubData, uiSize) != uiSize)
    {
        // The buffer is freed and the file closed before throwing, because no member holds them
        // yet and the destructor does not run for a constructor that throws.
        delete[] pubData;
        rkFiles.Close(pkFile);
        Log("ERROR: ", Qe_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file '") + kPath + "'\n",
            __LINE__);
        throw CGUIException();
    }
    m_pkData = pubData;
    m_uiDataSize = uiSize;
    m_bAllocatedMemory = true;
    rkFiles.Close(pkFile);
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::~CGUIGeneralResourceData()
{
    // Only bytes this object allocated are freed.
    if (m_bAllocatedMemory)
    {
        delete[] m_pkData;
    }
    m_pkData = nullptr;
}

PQe_File CGUIGeneralResourceManager::CGUIGeneralResourceData::GetFile() const
{
    if (m_pkData == nullptr || m_uiDataSize == 0)
    {
        return PQe_File(nullptr);
    }
    // Each call makes a new file over the same bytes, deleted through the returned reference
    // pointer.
    return PQe_File(new Qe_MemoryFile(m_pkData, m_uiDataSize, FS_READACCESS | FS_LITTLEENDIAN));
}

// ---------------------------------------------------------------------------------------------------------
// The manager
// ---------------------------------------------------------------------------------------------------------

CGUIGeneralResourceManager::CGUIGeneralResourceManager() : m_apResources(cuiNOFGeneralResources) {}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager() {}

Qe_UInt CGUIGeneralResourceManager::Slot(GeneralResource_t eID, const Qe_Char* pcFunction) const
{
    // The sum is taken in 64 bits so that a negative or very large ID cannot wrap into range.
    const Qe_Int64 iSlot = static_cast<Qe_Int64>(eID) + ciSlotOffset;
    if (iSlot < 0 || iSlot >= static_cast<Qe_Int64>(m_apResources.GetQuantity()))
    {
        Log("ERROR: ",
            Qe_String("CGUIGeneralResourceManager::") + pcFunction + ": Given resource ID is out of range: " +
                Qe_String(static_cast<Qe_Int>(eID)) + "\n",
            __LINE__);
        throw CGUIException();
    }
    return static_cast<Qe_UInt>(iSlot);
}

Qe_Bool CGUIGeneralResourceManager::SetNOFResources(Qe_UInt uiNOFResources)
{
    // Zero is ignored, so the table keeps its slots.
    if (uiNOFResources != 0)
    {
        m_apResources.SetQuantity(uiNOFResources, true);
    }
    return true;
}

void CGUIGeneralResourceManager::LoadResource(const Qe_String& kPath, GeneralResource_t eID)
{
    // An out-of-range ID throws from Slot before the try, so it is logged as a range error and not
    // as a load error.
    const Qe_UInt uiSlot = Slot(eID, "LoadResource");
    try
    {
        PGUIGeneralResourceData pkData(new CGUIGeneralResourceData(kPath));
        // The slot's old data is freed once its last reference goes; an interpreter still running
        // holds its own reference. If the constructor throws, the slot keeps its old data.
        m_apResources[uiSlot].pkData = pkData;
        // A copy of the list: an observer may detach itself while it is told.
        Qe_TListDoubleLinked<CGUIGeneralResourceObserver*> kObservers(m_apResources[uiSlot].pkObserver);
        for (Qe_TListDoubleLinked<CGUIGeneralResourceObserver*>::Iterator kIt = kObservers.GetBegin(); kIt.IsValid();
             ++kIt)
        {
            (*kIt)->OnResourceChange();
        }
    }
    catch (...)
    {
        // Any exception, from reading or from an observer, is logged with the path and rethrown as
        // CGUIException; a failing observer leaves the new data in place.
        Log("ERROR: ",
            Qe_String("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource content from "
                      "path '") +
                kPath + "\n",
            __LINE__);
        throw CGUIException();
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    const Qe_UInt uiSlot = Slot(eID, "UnloadResource");
    if (m_apResources[uiSlot].pkData.Get() != nullptr)
    {
        // Drops only the slot's reference; references held elsewhere keep the bytes alive.
        m_apResources[uiSlot].pkData = PGUIGeneralResourceData(nullptr);
    }
}

void CGUIGeneralResourceManager::ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& rkInterpreter)
{
    const Qe_UInt uiSlot = Slot(eID, "ApplyInterpreter");
    // Held here so that the bytes outlive the call even if the resource is unloaded from inside it.
    PGUIGeneralResourceData pkData = m_apResources[uiSlot].pkData;
    // A loaded but empty resource also yields a null file and takes the error path.
    PQe_File pkFile = pkData.Get() != nullptr ? pkData->GetFile() : PQe_File(nullptr);
    if (pkFile.Get() == nullptr)
    {
        Log("ERROR: ",
            Qe_String("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: ") +
                Qe_String(static_cast<Qe_Int>(eID)) + ". Failed to apply CGUIGeneralResourceInterpreter.\n",
            __LINE__);
        throw CGUIException();
    }
    // The file's reference goes when this method returns or throws, after Interpret has finished.
    rkInterpreter.Interpret(pkFile.Get());
}

void CGUIGeneralResourceManager::AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver)
{
    const Qe_UInt uiSlot = Slot(eID, "AddObserver");
    // Adding the same pointer twice keeps it once.
    m_apResources[uiSlot].pkObserver.AddUniqueAtEnd(pkObserver);
}

void CGUIGeneralResourceManager::RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver)
{
    const Qe_UInt uiSlot = Slot(eID, "RemoveObserver");
    m_apResources[uiSlot].pkObserver.Remove(pkObserver);
}
