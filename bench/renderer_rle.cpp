// Speed of the run-length image blits onto 800 x 480 targets in RGB565 and RGB32: a 400 x 240 palette
// image (flat areas, anti-aliased shape edges in translucent entries, gradient bands of literal pixels)
// drawn at magnification 1 and 2. Every case reports megapixels per second and its speed relative to a
// plain blit of the same picture already decoded into the target's format (a same-format copy of the same
// number of pixels), measured in the same run right after the case:
//   vs_plain = (time of the plain blit of the decoded picture) / (time of the run-length blit).
#include "renderer/Vrel_BitmapRLE.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using benchtiming::SecondsPerRun;

const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;
const Qe_UInt kImageWidth = 400;
const Qe_UInt kImageHeight = 240;

// A bitmap over its own buffer, every byte 0x40.
struct Image : benchtiming::Image
{
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight) : benchtiming::Image(uiType, uiWidth, uiHeight)
    {
        std::memset(kBuffer.pv, 0x40, kBuffer.uiBytes);
    }
};

// The palette indices of the picture: 0 background, 1 to 15 shape colours, 16 to 31 their anti-aliased
// edges (alpha by coverage), 32 to 255 a colour ramp for the gradient bands.
std::vector<Qe_UInt> Palette()
{
    std::vector<Qe_UInt> akPalette(256);
    akPalette[0] = 0xFF202830;
    for (Qe_UInt i = 1; i < 16; ++i)
    {
        akPalette[i] = 0xFF000000u | ((i * 16) << 16) | ((200 - i * 8) << 8) | (40 + i * 12);
        akPalette[15 + i] = (Qe_UInt(16 * i) << 24) | 0xF0F0F0;
    }
    for (Qe_UInt i = 32; i < 256; ++i)
    {
        akPalette[i] = 0xFF000000u | (i << 16) | ((255 - i) << 8) | (i / 2);
    }
    return akPalette;
}

std::vector<Qe_UInt> Indices()
{
    std::vector<Qe_UInt> auiIndices(kImageWidth * kImageHeight, 0);
    for (Qe_UInt y = 0; y < kImageHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kImageWidth; ++x)
        {
            Qe_UInt& ruiIndex = auiIndices[y * kImageWidth + x];
            if (y >= 200 && y < 220)
            {
                ruiIndex = 32 + (x * 224) / kImageWidth; // a gradient band
                continue;
            }
            // Rounded buttons in a 4 x 3 grid with soft edges.
            const float vCellX = float(x % 100) - 50.0f;
            const float vCellY = float(y % 66) - 33.0f;
            const float vDx = std::max(0.0f, std::fabs(vCellX) - 30.0f);
            const float vDy = std::max(0.0f, std::fabs(vCellY) - 14.0f);
            const float vDistance = std::sqrt(vDx * vDx + vDy * vDy) - 10.0f;
            if (vDistance < -0.5f)
            {
                ruiIndex = 1 + (x / 100 + y / 66 * 4) % 15;
            }
            else if (vDistance < 0.5f)
            {
                ruiIndex = 16 + Qe_UInt((0.5f - vDistance) * 15.0f);
            }
        }
    }
    return auiIndices;
}

// The file image: header, palette, runs of two or more equal indices and literal sequences (8-bit units).
std::vector<Qe_UInt> Encode()
{
    const std::vector<Qe_UInt> akPalette = Palette();
    const std::vector<Qe_UInt> auiIndices = Indices();
    std::vector<Qe_UByte> kBytes(40, 0);
    std::memcpy(kBytes.data(), "Vrel_RLE", 8);
    kBytes[8] = 8;
    const auto put32 = [&kBytes](size_t uiAt, Qe_UInt uiValue) { std::memcpy(&kBytes[uiAt], &uiValue, 4); };
    put32(16, kImageWidth);
    put32(20, kImageHeight);
    put32(24, static_cast<Qe_UInt>(akPalette.size()));
    put32(36, static_cast<Qe_UInt>(40 + 4 * akPalette.size()));
    for (Qe_UInt uiColor : akPalette)
    {
        kBytes.resize(kBytes.size() + 4);
        std::memcpy(&kBytes[kBytes.size() - 4], &uiColor, 4);
    }
    size_t i = 0;
    while (i < auiIndices.size())
    {
        size_t n = 1;
        while (i + n < auiIndices.size() && n < 255 && auiIndices[i + n] == auiIndices[i])
        {
            ++n;
        }
        if (n >= 2)
        {
            kBytes.push_back(static_cast<Qe_UByte>(n));
            kBytes.push_back(static_cast<Qe_UByte>(auiIndices[i]));
            i += n;
            continue;
        }
        n = 1;
        while (i + n < auiIndices.size() && n < 255 && auiIndices[i + n] != auiIndices[i + n - 1])
        {
            ++n;
        }
        kBytes.push_back(0);
        kBytes.push_back(static_cast<Qe_UByte>(n));
        for (size_t k = 0; k < n; ++k)
        {
            kBytes.push_back(static_cast<Qe_UByte>(auiIndices[i + k]));
        }
        i += n;
    }
    kBytes.push_back(0);
    kBytes.push_back(0);
    std::vector<Qe_UInt> auiWords(kBytes.size() / 4 + 1, 0);
    std::memcpy(auiWords.data(), kBytes.data(), kBytes.size());
    return auiWords;
}

// The run-length image drawn with magnification uiMag, against a plain blit of the decoded picture.
void BM_RunLength(benchmark::State& rkState, Qe_UInt uiMag, Qe_UInt uiType)
{
    std::vector<Qe_UInt> auiFile = Encode();
    Vrel_BitmapRGB32RLE8 kImage(nullptr, 0, 0, Vrel::BBT_RAM, auiFile.data());
    Image kTarget(uiType, kWidth, kHeight);
    const Qe_UInt uiOutWidth = kImageWidth * uiMag;
    const Qe_UInt uiOutHeight = kImageHeight * uiMag;
    const double dSecondsPerRun = benchtiming::SecondsPerIteration(
        rkState,
        [&]
        {
            kTarget.get()->StretchBlit(&kImage, kImageWidth, kImageHeight, 0, 0, uiOutWidth, uiOutHeight, 0,
                                       0, 0, 255, 0);
        });

    Image kDecoded(uiType, uiOutWidth, uiOutHeight);
    kDecoded.get()->StretchBlit(&kImage, kImageWidth, kImageHeight, 0, 0, uiOutWidth, uiOutHeight, 0, 0, 0,
                                255, 0);
    const double dPlain = SecondsPerRun(
        [&]
        {
            kTarget.get()->Blit(kDecoded.get(), uiOutWidth, uiOutHeight, 0, 0, 0, 0, 0, 255, 0);
            benchmark::ClobberMemory();
        });
    rkState.counters["MPix/s"] = double(uiOutWidth) * uiOutHeight / 1e6 / dSecondsPerRun;
    rkState.counters["vs_plain"] = dPlain / dSecondsPerRun;
    rkState.counters["file_KiB"] = double(auiFile.size() * 4) / 1024.0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, Qe_UInt> akFormats[] = {{"RGB565", Vrel::BM_RGB565},
                                                         {"RGB32", Vrel::BM_RGB32}};
    for (const auto& kFormat : akFormats)
    {
        for (Qe_UInt uiMag : {1u, 2u})
        {
            benchmark::RegisterBenchmark(
                (std::string("RunLengthZoom") + std::to_string(uiMag) + "/" + kFormat.first).c_str(),
                BM_RunLength, uiMag, kFormat.second)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return benchtiming::RunBenchmarks(argc, argv);
}
