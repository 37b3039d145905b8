// Registration lists of the resource manager (images, fonts, sounds, general resources, colours) in
// both stream forms. The first byte chooses the form (bit 0: binary) and the kind (the rest, modulo
// 5); the other bytes are the list file, handed to the manager as a named memory resource.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if ((data[0] & 1u) != 0)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    // The handler keeps the bytes' address only; they must not be empty.
    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    const Qe_String kName("list.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    try
    {
        switch ((data[0] >> 1) % 5)
        {
            case 0:
                rkResources.RegisterImageResourcesFromFile(kName);
                break;
            case 1:
                rkResources.RegisterFontResourcesFromFile(kName);
                break;
            case 2:
                rkResources.RegisterSoundResourcesFromFile(kName);
                break;
            case 3:
                rkResources.RegisterGeneralResourcesFromFile(kName);
                break;
            default:
                rkResources.RegisterColorResourcesFromFile(kName);
                break;
        }
    }
    catch (const CGUIException&)
    {
    }
    rkFiles.RemoveMemoryResource(kName);
    CGUIResourceManager::DeleteInstance();
    return 0;
}
