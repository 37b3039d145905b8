// Renderer bitmaps for the benchmarks, each over its own framebuffer-aligned pixel memory.
#ifndef BENCH_BENCHIMAGE_H
#define BENCH_BENCHIMAGE_H

#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_BitmapA8.h"
#include "renderer/Vrel_BitmapARGB32.h"
#include "renderer/Vrel_BitmapRGB32.h"
#include "renderer/Vrel_BitmapRGB565.h"

#include "bench/BenchTiming.h"

#include <memory>

namespace benchtiming
{
// Bytes of one pixel of the formats Image makes.
inline Qe_UInt BytesPerPixel(Qe_UInt uiType)
{
    switch (uiType)
    {
        case Vrel::BM_RGB32:
        case Vrel::BM_ARGB32:
            return 4;
        case Vrel::BM_RGB565:
            return 2;
        default:
            return 1;
    }
}

// A bitmap of the given format (RGB32, ARGB32, RGB565, otherwise A8) and size over its own zeroed buffer.
struct Image
{
    Image(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : kBuffer(size_t(uiWidth) * uiHeight * BytesPerPixel(uiType))
    {
        const Qe_UByte ubRam = Vrel::BBT_RAM;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                pkBitmap.reset(new Vrel_BitmapRGB32(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
            case Vrel::BM_ARGB32:
                pkBitmap.reset(new Vrel_BitmapARGB32(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
            case Vrel::BM_RGB565:
                pkBitmap.reset(new Vrel_BitmapRGB565(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
            default:
                pkBitmap.reset(new Vrel_BitmapA8(nullptr, uiWidth, uiHeight, ubRam, kBuffer.pv));
                break;
        }
    }
    Vrel_Bitmap* get() const { return pkBitmap.get(); }
    Buffer kBuffer;
    std::unique_ptr<Vrel_Bitmap> pkBitmap;
};
} // namespace benchtiming

#endif // BENCH_BENCHIMAGE_H
