// The animation file in both stream forms. The first byte chooses the form (bit 0: binary); the other
// bytes are the file, handed over as a named memory resource. Besides the built-in animation types, one
// class of its own (ID 101) has the base group plus an own group with one value.
#include "dynamics/animations/GUIAnimation.h"
#include "dynamics/animations/GUIAnimationChain.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "streaming/GUIStandardFactory.h"
#include "streaming/GUIStreamReaderBinary.h"
#include "streaming/GUIStreamReaderXML.h"
#include "core/utils/GUITrace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
class CFuzzAnimation : public CGUIAnimation
{
public:
    CFuzzAnimation() { SetXMLTag("GUIAnimationFuzz"); }
    void ApplyAnimation(Qe_UInt) override {}
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 0);
        CGUIAnimation::ReadFromStream();
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.DeleteCommentTag("GUIAnimationFuzz");
        rkReader.ReadInt("Payload");
        rkReader.DeleteCommentTag("/GUIAnimationFuzz");
    }
};

class CFuzzFactory : public CGUIFactory
{
public:
    CGUIAnimation* CreateAnimation(const AnimationType_t& eType) override
    {
        return eType == 101 ? new CFuzzAnimation() : nullptr;
    }
};
} // namespace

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
    // The framework's animations first, as the runtime root adds them, then the harness's own.
    rkRegistry.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    rkRegistry.GetFactoryManager().AddUserFactory(new CFuzzFactory(), true);
    std::vector<Qe_UByte> aFile(data + 1, data + size);
    aFile.push_back(0);
    const Qe_String kName("animations.fuzz");
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    rkFiles.AddMemoryResource(kName, static_cast<Qe_UInt>(size - 1), aFile.data());
    try
    {
        CGUIAnimationHandler& rkHandler = rkRegistry.GetAnimationHandler();
        rkHandler.ReadAnimationsFromFile(kName);
        // Whatever was read must survive lookups by its stored IDs and being started and stopped.
        for (Qe_UInt uiID = 0; uiID < 16; ++uiID)
        {
            CGUIAnimation* pkAnimation = rkHandler.GetAnimation(uiID);
            if (pkAnimation != nullptr)
            {
                pkAnimation->StartAnimation();
            }
        }
        rkHandler.StopAllAnimations();
        // And the chains that were read must survive being started, paused, continued and stopped.
        for (Qe_UInt uiID = 0; uiID < 16; ++uiID)
        {
            CGUIAnimationChain* pkChain = rkHandler.GetAnimationChain(uiID);
            if (pkChain != nullptr)
            {
                pkChain->StartAnimation();
                pkChain->PauseAnimation();
                pkChain->ContinueAnimation();
            }
        }
        rkHandler.StopAllAnimationChains();
    }
    catch (const CGUIException&)
    {
    }
    rkFiles.RemoveMemoryResource(kName);
    CGUIAnimationHandler::DeleteInstance();
    CGUIFactoryManager::DeleteInstance();
    // Triggers that were stopped queued their commands.
    CGUICommandHandler::DeleteInstance();
    return 0;
}
