// The BMP decoder of the codec set on its own: probe, decode into a 32-bit bitmap, draw.
#include "fuzz/support/FuzzDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::DecodeOnce(data, size, Vupo::DECODERTYPE_BMP);
    return 0;
}
