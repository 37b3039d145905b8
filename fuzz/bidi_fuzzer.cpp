// Bidirectional resolution and Arabic shaping of arbitrary UTF-16 text: the input bytes are read as
// little-endian UTF-16 units (the first byte chooses the right-to-left switch), shaped and reordered,
// turned back for editing, and resolved into levels. Every result keeps the length rules: shaping never
// grows the text, the reverse conversion gives exactly the counted length, nothing is lost past 1024
// units.
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/GUIBiDiHelper.h"
#include "base/Qe_String.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    CGUIBiDiHelper::SetActive((data[0] & 1) != 0);
    std::vector<Qe_UTF16> awcUnits;
    for (size_t i = 1; i + 1 < size; i += 2)
    {
        const Qe_UTF16 wc = static_cast<Qe_UTF16>(data[i] | (data[i + 1] << 8));
        if (wc == 0)
        {
            break;
        }
        awcUnits.push_back(wc);
    }
    const Qe_UInt uiLength = static_cast<Qe_UInt>(awcUnits.size());
    awcUnits.push_back(0);
    const Qe_String kText(awcUnits.data(), uiLength);

    Qe_Bool bConverted = false;
    const Qe_String kShaped = ArabicUTFConverter::ConvertArabic(kText, bConverted);
    if (kShaped.GetLength() > uiLength || (!bConverted && kShaped != kText))
    {
        std::abort();
    }

    Qe_UInt uiSplitLength = 0;
    ArabicUTFConverter::GetTextInUTF16(kShaped, uiSplitLength);
    const Qe_String kIntern = ArabicUTFConverter::GetInternTextData(kShaped, (data[0] & 2) != 0);
    if (kIntern.GetLength() != uiSplitLength)
    {
        std::abort();
    }

    std::vector<int> aiLevels(uiLength > 0 ? uiLength : 1, -1);
    const int iResolved = GUIBiDi::GetEmbeddingLevels(kText, aiLevels.data());
    if (iResolved < 0 || iResolved > GUIBiDi::ciMaxBidiChars || static_cast<Qe_UInt>(iResolved) > uiLength)
    {
        std::abort();
    }
    for (int i = 0; i < iResolved; ++i)
    {
        if (aiLevels[static_cast<size_t>(i)] < 0 || aiLevels[static_cast<size_t>(i)] > GUIBiDi::ciMaxBidiLevel + 1)
        {
            std::abort();
        }
    }

    std::vector<unsigned short> ausBuffer(awcUnits.begin(), awcUnits.end());
    const int iParagraph = GUIBiDi::BidiResolve(ausBuffer.data(), static_cast<int>(uiLength));
    if (iParagraph < 0 || iParagraph > static_cast<int>(uiLength) || ausBuffer[uiLength] != 0)
    {
        std::abort();
    }
    CGUIBiDiHelper::SetActive(false);
    return 0;
}
