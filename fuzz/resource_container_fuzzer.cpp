// Resource containers on arbitrary bytes, loaded from a file both ways (read into memory, and kept open
// on disk), then searched and read: a damaged container is refused or its bad entries skipped, and no
// entry reaches past the container.
#include "core/GUIComponentManager.h"
#include "base/GUIException.h"
#include "resources/GUIResourceFileHandler.h"
#include "base/Qe_File.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
void ReadEntries(CGUIResourceFileHandler& rkFiles)
{
    static const char* const apcPaths[] = {"a", "b.png", "dir/x.xml", "images/logo.png", "\xC3\xA4.txt"};
    for (const char* pcPath : apcPaths)
    {
        const Qe_String kPath(pcPath, 0, Qe_String::eUTF8);
        Qe_UInt uiSize = 0;
        const Qe_UByte* pubData = nullptr;
        rkFiles.GetFileInformation(kPath, uiSize, &pubData);
        for (CGUIResourceFileHandler::BufferingStrategy_t eBuffering :
             {CGUIResourceFileHandler::BUFFERING_OFF, CGUIResourceFileHandler::BUFFERING_ALWAYS})
        {
            Qe_File* pkFile = rkFiles.Open(kPath, eBuffering);
            if (pkFile != nullptr)
            {
                Qe_UByte aubBuffer[64];
                while (pkFile->Read8(aubBuffer, sizeof(aubBuffer)) == sizeof(aubBuffer))
                {
                }
                rkFiles.Close(pkFile);
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The handler opens containers by name, so each input goes through one file of this process,
    // removed again when the fuzzer exits.
    struct TempFile
    {
        std::string kPath = "/tmp/skylet_container_fuzz_" + std::to_string(::getpid()) + ".res";
        ~TempFile() { std::remove(kPath.c_str()); }
    };
    static const TempFile s_kFile;
    const std::string& kPath = s_kFile.kPath;
    std::FILE* pkOut = std::fopen(kPath.c_str(), "wb");
    if (pkOut == nullptr)
    {
        return 0;
    }
    std::fwrite(data, 1, size, pkOut);
    std::fclose(pkOut);

    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
    for (bool bEmulateROM : {true, false})
    {
        try
        {
            rkFiles.SetResourceFile(Qe_String(kPath.c_str()), bEmulateROM);
        }
        catch (const CGUIException&)
        {
        }
    }
    ReadEntries(rkFiles);
    rkFiles.RemoveResourceFile(Qe_String(kPath.c_str()));
    ReadEntries(rkFiles);
    rkFiles.UnloadResourceFile();
    return 0;
}
