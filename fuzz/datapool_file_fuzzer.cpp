// The data-pool file in both stream forms. The first byte chooses the form (bit 0: binary); the other
// bytes are the file, handed over as a named memory resource. The pool is made and removed per input.
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Reaches the pool's set-up and tear-down, which the root object calls in the running system.
class CGUIDataPoolAccess
{
public:
    static void Init() { CGUIDataPool::Init(); }
    static void DeInit() { CGUIDataPool::DeInit(); }
    static void Process() { CGUIDataPool::ProcessNotifications(); }
};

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
    const Qe_String kName("datapool.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    CGUIDataPoolAccess::Init();
    try
    {
        CGUIDataPool::ReadDataPoolFromFile(kName);
        CGUIDataPoolAccess::Process();
    }
    catch (const CGUIException&)
    {
    }
    CGUIDataPoolAccess::DeInit();
    rkFiles.RemoveMemoryResource(kName);
    return 0;
}
