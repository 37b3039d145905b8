// The global properties file in both stream forms. The first byte chooses the form (bit 0: binary);
// the other bytes are the file, handed over as a named memory resource.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"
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
    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    const Qe_String kName("properties.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    try
    {
        rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(kName);
    }
    catch (const CGUIException&)
    {
    }
    rkFiles.RemoveMemoryResource(kName);
    CGUIProperties::DeleteInstance();
    return 0;
}
