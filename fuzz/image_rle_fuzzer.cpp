// The RLE decoder of the framework image loader on arbitrary files, asked for every output format.
#include "resources/decoders/GUIImageDecoderRLE.h"
#include "base/Qe_File.h"
#include "fuzz/support/ImageFuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CGUIImageDecoderRLE kDecoder;
    Qe_MemoryFile kFile(const_cast<uint8_t*>(data), static_cast<Qe_UInt>(size), FS_READACCESS);
    imagefuzz::DecodeAndRead(kDecoder, kFile, data, size);
    return 0;
}
