// Language files: UTF-8 text, one text per line. The bytes are handed over as a named memory resource
// and loaded through the localisation handler; the texts are then fetched once each.
#include "core/GUIComponentManager.h"
#include "streaming/GUILocalisationHandler.h"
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
    const Qe_String kName("language.lng");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size), aFile.data());
    CGUILocalisationHandler& rkTexts = rkRegistry.GetLocalisationHandler();
    rkTexts.LoadLocalisationFile(kName);
    for (Qe_UInt i = 0; i < rkTexts.GetNOFLocalisationTexts(); ++i)
    {
        rkTexts.GetText(static_cast<TextResource_t>(i));
    }
    rkFiles.RemoveMemoryResource(kName);
    CGUILocalisationHandler::DeleteInstance();
    return 0;
}
