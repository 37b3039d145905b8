// Base64 of text stream files: any bytes encode and decode back to themselves, and any text decodes
// into buffers of every size without writing past them.
#include "core/utils/GUIBase64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Qe_UInt uiSize = static_cast<Qe_UInt>(size);
    std::vector<Qe_Char> acText(4 * ((size + 2) / 3) + 1);
    if (CGUIBase64::Encode(acText.data(), static_cast<Qe_UInt>(acText.size()), data, uiSize) == nullptr)
    {
        std::abort();
    }
    // One byte too small a buffer is refused.
    std::vector<Qe_Char> acShort(acText.size() - 1);
    if (CGUIBase64::Encode(acShort.data(), static_cast<Qe_UInt>(acShort.size()), data, uiSize) != nullptr)
    {
        std::abort();
    }
    std::vector<Qe_UByte> aubBack(size + 1);
    if (CGUIBase64::Decode(aubBack.data(), static_cast<Qe_UInt>(aubBack.size()), acText.data()) != static_cast<Qe_Int>(size) ||
        std::memcmp(aubBack.data(), data, size) != 0)
    {
        std::abort();
    }

    // The input as text, into a buffer of exactly the size the input's first byte names.
    std::vector<Qe_Char> acInput(data, data + size);
    acInput.push_back('\0');
    const size_t uiBuffer = size > 0 ? data[0] % 64 : 0;
    std::vector<Qe_UByte> aubOut(uiBuffer);
    const Qe_Int iDecoded = CGUIBase64::Decode(aubOut.empty() ? nullptr : aubOut.data(),
                                               static_cast<Qe_UInt>(uiBuffer), acInput.data());
    if (iDecoded < -1)
    {
        std::abort();
    }
    return 0;
}
