// Dialog files in both stream forms, loaded through the factory manager with skipping off and on. The
// first byte chooses the form (bit 0: binary) and skipping (bit 1); the other bytes are the file, handed
// over as a named memory resource.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactoryManager.h"
#include "core/GUIObject.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"

#include "fuzz/support/ControlFuzzSupport.h"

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
    CGUIComponentManager& rkRegistry = fuzzsupport::QuietControlEnvironment();
    std::unique_ptr<CGUIStreamReader> pkReader;
    if ((data[0] & 1u) != 0)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    CGUIFactoryManager& rkManager = rkRegistry.GetFactoryManager();
    rkManager.SetSkipCorruptedData((data[0] & 2u) != 0);
    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    const Qe_String kName("dialog.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    try
    {
        delete rkManager.LoadDialogFromFile(kName);
    }
    catch (const CGUIException&)
    {
    }
    rkFiles.RemoveMemoryResource(kName);
    return 0;
}
