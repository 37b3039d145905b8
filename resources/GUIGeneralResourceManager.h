// The general resource manager: keeps the raw bytes of general resources (files the framework does not
// interpret itself, such as keyboard layouts) by their GeneralResource_t ID, lets a parser read them
// through an interpreter and tells observers when a resource has been (re)loaded.
//
// It neither counts requests nor knows paths: the resource manager registers the paths, counts the
// requests and calls LoadResource and UnloadResource. A resource's slot is its ID plus 4.
#ifndef GUIGENERALRESOURCEMANAGER_H
#define GUIGENERALRESOURCEMANAGER_H

#include "core/GUIComponentManager.h"
#include "resources/GUIGeneralResourceInterpreter.h"
#include "resources/GUIGeneralResourceObserver.h"
#include "core/GUIResourceIDs.h"
#include "base/Qe_File.h"
#include "base/Qe_SmartPtr.h"
#include "base/Qe_String.h"
#include "base/Qe_TArray.h"
#include "base/Qe_TList_doubleLinked.h"

typedef NSmartPtr::CGUIRefCntPtr<Qe_File> PQe_File;

class CGUIGeneralResourceManager
{
public:
    // The bytes of one loaded resource, always a copy of the manager's own: they stay valid when the
    // container they came from is removed.
    class CGUIGeneralResourceData
    {
    public:
        // Reads the file through the resource file handler. A file that does not open leaves the object
        // empty (an error line, no exception); a file that reads short throws CGUIException.
        explicit CGUIGeneralResourceData(const Qe_String& kPath);
        ~CGUIGeneralResourceData();

        // A new memory file over the bytes (little-endian, read access), or null without bytes.
        PQe_File GetFile() const;

        const Qe_UByte* GetData() const { return m_pkData; }
        Qe_UInt GetDataSize() const { return m_uiDataSize; }
        Qe_Bool HasAllocatedMemory() const { return m_bAllocatedMemory; }

    private:
        CGUIGeneralResourceData(const CGUIGeneralResourceData&) = delete;
        CGUIGeneralResourceData& operator=(const CGUIGeneralResourceData&) = delete;

        Qe_UByte* m_pkData;
        Qe_UInt m_uiDataSize;
        Qe_Bool m_bAllocatedMemory;
    };

    typedef NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> PGUIGeneralResourceData;

    // One slot.
    struct LoadedResources
    {
        PGUIGeneralResourceData pkData;
        Qe_TListDoubleLinked<CGUIGeneralResourceObserver*> pkObserver;
    };

    // Makes the single instance and registers it, unless the registry holds one.
    static void CreateInstance()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasGeneralResourceManager())
        {
            rkRegistry.SetGeneralResourceManager(new CGUIGeneralResourceManager());
        }
    }

    // Has the registry delete the instance.
    static void DeleteInstance() { CGUIComponentManager::GetInstance().DeleteGeneralResourceManager(); }

    virtual ~CGUIGeneralResourceManager();

    Qe_UInt GetNOFResources() const { return m_apResources.GetQuantity(); }
    // Resizes the table to n slots, keeping the first ones; 0 changes nothing. Always true.
    Qe_Bool SetNOFResources(Qe_UInt uiNOFResources);

    // Reads the file into the ID's slot (replacing what it held) and tells the slot's observers. A file
    // that does not open leaves an empty resource; a read error throws CGUIException.
    void LoadResource(const Qe_String& kPath, GeneralResource_t eID);
    // Releases the bytes; observers stay registered and are not told.
    void UnloadResource(GeneralResource_t eID);
    // Hands a fresh memory file over the bytes to the interpreter; CGUIException when nothing is loaded.
    void ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& rkInterpreter);
    // Adds the observer once; RemoveObserver removes it (nothing when it is not there).
    void AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);
    void RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);

private:
    CGUIGeneralResourceManager();
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&) = delete;
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&) = delete;

    // The slot of the ID; logs "<pcFunction>: Given resource ID is out of range: <id>" and throws
    // CGUIException when it lies outside the table.
    Qe_UInt Slot(GeneralResource_t eID, const Qe_Char* pcFunction) const;

    Qe_TArray<LoadedResources> m_apResources;
};

#endif // GUIGENERALRESOURCEMANAGER_H
