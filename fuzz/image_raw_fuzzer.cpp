// The RAW decoder of the framework image loader on arbitrary files, asked for every output format.
#include "resources/decoders/GUIImageDecoderRAW.h"
#include "base/Qe_File.h"
#include "fuzz/support/ImageFuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CGUIImageDecoderRAW kDecoder;
    Qe_ROMFile kFile(data, static_cast<Qe_UInt>(size), FS_READACCESS);
    imagefuzz::DecodeAndRead(kDecoder, kFile, data, size);
    return 0;
}
