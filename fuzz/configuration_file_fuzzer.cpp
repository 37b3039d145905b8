// The program's configuration file (always XML), handed over as a named memory resource.
#include "app/runtime/Configurator.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "core/utils/GUITrace.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.GetTrace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    std::vector<Qe_UByte> aFile(data, data + size);
    aFile.push_back(0);
    const Qe_String kName("SkyletConfig.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size), aFile.data());
    NSkylet::Configurator kConfig;
    try
    {
        if (kConfig.LoadConfiguration(kName))
        {
            // Every layer the file announced is there to be read.
            for (Qe_UInt uiLayer = 0; uiLayer < kConfig.GetLayerCount(); ++uiLayer)
            {
                (void)kConfig.GetLayerConfig(uiLayer).m_uiWidth;
            }
        }
    }
    catch (const CGUIException&)
    {
    }
    rkFiles.RemoveMemoryResource(kName);
    return 0;
}
