/*
 * Fills a pattern's forward table by walking a fractional position through the caller's colour
 * list, one step per entry. Each entry blends the colour under the position with the next one,
 * weighted from g_fxWeights. The blend is done channel by channel and converted to the bitmap's
 * own encoding. The reversed table is then copied from the finished forward one. Bad input leaves
 * both tables zero.
 */
#include "renderer/Vrel_Pattern.h"

const Qe_Fixed g_fxWeights[64] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     1,     3,
    5,     10,    17,    29,    46,    71,    106,   156,   223,   313,   431,   584,   779,
    1023,  1325,  1695,  2144,  2679,  3312,  4053,  4913,  5900,  7023,  8291,  9707,  11278,
    13004, 14887, 16924, 19109, 21436, 23893, 26463, 29137, 31890, 34703, 37548, 40399, 43232,
    46019, 48726, 51324, 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

namespace
{
// a + (b - a) * fxW / 65536, rounded down, of the 8-bit channel at iShift.
Qe_UByte MixChannel(Vrel_ColorARGB32 uiA, Vrel_ColorARGB32 uiB, int iShift, Qe_Fixed fxW)
{
    const Qe_Int iA = static_cast<Qe_Int>((uiA >> iShift) & 0xFF);
    const Qe_Int iB = static_cast<Qe_Int>((uiB >> iShift) & 0xFF);
    // Floor of the weighted step, since the shift is arithmetic; with g_fxWeights below 65536 it
    // never fully reaches iB. Example: iA 0, iB 255, fxW 1023 gives 260865 >> 16 = 3.
    return static_cast<Qe_UByte>(((iA << 16) + fxW * (iB - iA)) >> 16);
}
} // namespace

Qe_Bool Vrel_Pattern::IsColorCountValid(Qe_UInt uiNbOfColors)
{
    return uiNbOfColors >= 1 && uiNbOfColors <= MAX_COLORS;
}

Vrel_Pattern::Vrel_Pattern(const Vrel_ColorARGB32* puiRGB32Colors, Qe_UInt uiNbOfColors, Vrel_Bitmap* pkBitmap)
{
    Vrel_Color* aclForward = aclColors;
    Vrel_Color* aclReversed = aclColors + NB_ENTRIES;
    if (!IsColorCountValid(uiNbOfColors) || puiRGB32Colors == nullptr || pkBitmap == nullptr)
    {
        for (int i = 0; i < 2 * NB_ENTRIES; ++i)
        {
            aclColors[i] = 0;
        }
        return;
    }

    // A running float sum, not i * vStep: band starts of counts that do not divide 256 fall where the
    // accumulated sum puts them.
    const float vStep = static_cast<float>(uiNbOfColors) * (1.0f / 256.0f);
    float vPos = 0.0f;
    for (int i = 0; i < NB_ENTRIES; ++i)
    {
        // Example with 3 colours: vStep is 3/256, and entry 86 sits at 258/256, so it takes colour
        // 1.
        Qe_UInt uiIndex = static_cast<Qe_UInt>(vPos);
        if (uiIndex >= uiNbOfColors)
        {
            uiIndex = uiNbOfColors - 1; // rounding of the sum may never reach past the last colour
        }
        const Vrel_ColorARGB32 uiA = puiRGB32Colors[uiIndex];
        // The modulo wraps the last colour's band back towards colour 0, closing the ring; with
        // one colour both ends are that colour.
        const Vrel_ColorARGB32 uiB = puiRGB32Colors[(uiIndex + 1) % uiNbOfColors];
        // The 16.16 position shifted by 10 and masked keeps its top six fraction bits. Example:
        // vPos 1.5 gives 98304 >> 10 = 96, and & 63 = 32.
        const Qe_Fixed fxW = g_fxWeights[(static_cast<Qe_Int>(vPos * 65536.0f) >> 10) & 63];
        aclForward[i] = pkBitmap->ColorFromARGB(MixChannel(uiA, uiB, 24, fxW), MixChannel(uiA, uiB, 16, fxW),
                                                MixChannel(uiA, uiB, 8, fxW), MixChannel(uiA, uiB, 0, fxW));
        vPos += vStep;
    }
    for (int i = 0; i < NB_ENTRIES; ++i)
    {
        // Entry 0 of the forward table lands at reversed entry 255.
        aclReversed[NB_ENTRIES - 1 - i] = aclForward[i];
    }
}

Vrel_Pattern::~Vrel_Pattern() {}
