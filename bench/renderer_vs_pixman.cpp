// The renderer's fills, blits, glyph and scaled/rotated blends and anti-aliased polygons beside the same
// work done by pixman (blits, fills) and cairo (anti-aliased polygons) in the same process, on 800 x 480
// targets. Every case runs the renderer in the benchmark loop (the time it reports), then times the
// renderer and the reference library on the same picture content alike, in alternating rounds of the
// thread's processor time (a busy machine's pauses count neither way), and reports
//   vs_ref = (best time of the reference) / (best time of the renderer); 1.0 is as fast as the reference,
// and the fills also vs_memset against memset of the target's bytes. Run it with repetitions, on one
// core (e.g. taskset -c 2 ... --benchmark_repetitions=5); the table printed at the end holds the median
// ratio of every case.
//
// The references store premultiplied colour and sample bilinear at pixel centres, the renderer straight
// alpha and corner to corner: the pictures match in content and size, not bit for bit.
#include "renderer/Vrel_Bitmap.h"

#include "bench/BenchImage.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using benchtiming::Image;

const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;
const Qe_UInt kSrcWidth = 400;
const Qe_UInt kSrcHeight = 240;

// Ratios of every run of a case, for the median table.
std::map<std::string, std::vector<double>>& Ratios()
{
    static std::map<std::string, std::vector<double>> kRatios;
    return kRatios;
}
std::vector<std::string>& Order()
{
    static std::vector<std::string> kOrder;
    return kOrder;
}

// A renderer image and a pixman image over the same kind of memory with the same content; the pixman
// copy of a straight-alpha ARGB32 picture is premultiplied.
struct Pair
{
    Pair(Qe_UInt uiType, Qe_UInt uiWidth, Qe_UInt uiHeight)
        : kOwn(uiType, uiWidth, uiHeight),
          kRef(size_t(uiWidth) * uiHeight * benchtiming::BytesPerPixel(uiType))
    {
        pixman_format_code_t eFormat = PIXMAN_a8;
        switch (uiType)
        {
            case Vrel::BM_RGB32:
                eFormat = PIXMAN_x8r8g8b8;
                break;
            case Vrel::BM_ARGB32:
                eFormat = PIXMAN_a8r8g8b8;
                break;
            case Vrel::BM_RGB565:
                eFormat = PIXMAN_r5g6b5;
                break;
            default:
                break;
        }
        pkRef =
            pixman_image_create_bits(eFormat, int(uiWidth), int(uiHeight), static_cast<uint32_t*>(kRef.pv),
                                     int(uiWidth * benchtiming::BytesPerPixel(uiType)));
        uiType_ = uiType;
    }
    ~Pair() { pixman_image_unref(pkRef); }
    // The renderer's content copied to the reference (premultiplied for ARGB32).
    void Sync()
    {
        std::memcpy(kRef.pv, kOwn.kBuffer.pv, kRef.uiBytes);
        if (uiType_ == Vrel::BM_ARGB32)
        {
            uint32_t* pui = static_cast<uint32_t*>(kRef.pv);
            for (size_t i = 0; i < kRef.uiBytes / 4; ++i)
            {
                const uint32_t a = pui[i] >> 24;
                const uint32_t r = ((pui[i] >> 16) & 0xFF) * a / 255;
                const uint32_t g = ((pui[i] >> 8) & 0xFF) * a / 255;
                const uint32_t b = (pui[i] & 0xFF) * a / 255;
                pui[i] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    Vrel_Bitmap* Own() const { return kOwn.get(); }
    Image kOwn;
    benchtiming::Buffer kRef;
    pixman_image_t* pkRef;
    Qe_UInt uiType_;
};

// Varied colours; alpha, where the format has it, a smooth diagonal ramp through every value.
void FillPicture(Pair& rkPair)
{
    benchtiming::FillRandom(rkPair.kOwn.kBuffer, 0x9E3779B9u ^ rkPair.uiType_);
    if (rkPair.uiType_ == Vrel::BM_ARGB32)
    {
        const Qe_UInt uiWidth = rkPair.Own()->GetWidth();
        uint32_t* pui = static_cast<uint32_t*>(rkPair.kOwn.kBuffer.pv);
        for (size_t i = 0; i < rkPair.kOwn.kBuffer.uiBytes / 4; ++i)
        {
            const uint32_t x = uint32_t(i % uiWidth), y = uint32_t(i / uiWidth);
            pui[i] = (pui[i] & 0x00FFFFFFu) | (((x + y) & 0xFF) << 24);
        }
    }
    rkPair.Sync();
}

// Text-like glyph coverage: rings and strokes in 10 x 16 cells, with empty runs, solid runs and
// anti-aliased edges.
void FillGlyphs(Pair& rkMask)
{
    Qe_UByte* pub = static_cast<Qe_UByte*>(rkMask.kOwn.kBuffer.pv);
    for (Qe_UInt y = 0; y < kHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            const Qe_UInt uiCell = (x / 10) * 7 + (y / 16) * 3;
            const float fx = float(x % 10) - 4.5f;
            const float fy = float(y % 16) - 8.0f;
            float fCover;
            if (uiCell % 3 == 0)
            {
                fCover = 1.2f - std::fabs(std::sqrt(fx * fx + fy * fy) - 3.5f);
            }
            else if (uiCell % 3 == 1)
            {
                fCover = 1.3f - std::fabs(fx + 1.0f);
            }
            else
            {
                fCover = 1.2f - std::fabs(fx - fy * 0.5f);
            }
            if (std::fabs(fy) > 6.0f)
            {
                fCover = 0.0f;
            }
            fCover = std::min(1.0f, std::max(0.0f, fCover));
            pub[size_t(y) * kWidth + x] = static_cast<Qe_UByte>(fCover * 255.0f + 0.5f);
        }
    }
    rkMask.Sync();
}

// Mean processor seconds of one run of fn over about 20 ms of this thread's processor time: the time the
// thread is not running (other programs on the core) counts neither way.
double ThreadSecondsPerRun(const std::function<void()>& fn)
{
    const auto fnNow = []
    {
        timespec kNow;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kNow);
        return double(kNow.tv_sec) + double(kNow.tv_nsec) * 1e-9;
    };
    fn();
    const double dStart = fnNow();
    double dElapsed = 0.0;
    int iRuns = 0;
    do
    {
        fn();
        benchmark::ClobberMemory();
        ++iRuns;
        dElapsed = fnNow() - dStart;
    } while (dElapsed < 0.02);
    return dElapsed / iRuns;
}

// Best seconds of one run of fnOwn and of fnRef, timed alike in alternating rounds, so that both see the
// same machine.
void BestOfAlternating(const std::function<void()>& fnOwn, const std::function<void()>& fnRef, int iRounds,
                       double& rdOwn, double& rdRef)
{
    rdOwn = 1e9;
    rdRef = 1e9;
    for (int iRound = 0; iRound < iRounds; ++iRound)
    {
        rdOwn = std::min(rdOwn, ThreadSecondsPerRun(fnOwn));
        rdRef = std::min(rdRef, ThreadSecondsPerRun(fnRef));
    }
}

// Times the renderer in the benchmark loop (the time the benchmark reports), then the renderer and the
// reference alternately, and records the ratio of those two.
void Measure(benchmark::State& rkState, const std::string& rkName, const std::function<void()>& fnOwn,
             const std::function<void()>& fnRef, size_t uiMemsetBytes = 0)
{
    benchtiming::SecondsPerIteration(rkState, fnOwn);
    double dOwn = 0.0;
    double dRef = 0.0;
    BestOfAlternating(fnOwn, fnRef, 4, dOwn, dRef);
    rkState.counters["vs_ref"] = dRef / dOwn;
    Ratios()[rkName].push_back(dRef / dOwn);
    if (uiMemsetBytes != 0)
    {
        benchtiming::Buffer kBytes(uiMemsetBytes);
        int iValue = 0;
        double dMemset = 1e9;
        for (int iRound = 0; iRound < 3; ++iRound)
        {
            dMemset = std::min(dMemset, ThreadSecondsPerRun(
                                            [&] { std::memset(kBytes.pv, ++iValue & 0xFF, uiMemsetBytes); }));
        }
        rkState.counters["vs_memset"] = dMemset / dOwn;
        Ratios()[rkName + " (memset)"].push_back(dMemset / dOwn);
    }
}

pixman_image_t* Solid(uint16_t a, uint16_t r, uint16_t g, uint16_t b)
{
    const pixman_color_t kColor = {r, g, b, a};
    return pixman_image_create_solid_fill(&kColor);
}

// Opaque solid fill of the whole target (pixman_fill).
void BM_Fill(benchmark::State& rkState, const std::string& rkName, Qe_UInt uiType)
{
    Pair kDst(uiType, kWidth, kHeight);
    Vrel_ColorARGB32 clColor = 0xFF336699;
    uint32_t uiFiller = uiType == Vrel::BM_RGB565 ? 0x3333 : 0xFF336699;
    const int iBpp = int(benchtiming::BytesPerPixel(uiType) * 8);
    Measure(
        rkState, rkName,
        [&]
        {
            kDst.Own()->FillRect(kWidth, kHeight, 0, 0, clColor, 0);
            clColor ^= 0x00010101;
        },
        [&]
        {
            pixman_fill(static_cast<uint32_t*>(kDst.kRef.pv), int(kWidth * iBpp / 32), iBpp, 0, 0,
                        int(kWidth), int(kHeight), uiFiller);
            uiFiller ^= 0x0101;
        },
        kDst.kRef.uiBytes);
}

// Opaque XRGB32 picture converted onto RGB565 (SRC).
void BM_BlitConvert(benchmark::State& rkState, const std::string& rkName, Qe_UInt)
{
    Pair kSrc(Vrel::BM_RGB32, kWidth, kHeight);
    FillPicture(kSrc);
    Pair kDst(Vrel::BM_RGB565, kWidth, kHeight);
    Measure(
        rkState, rkName, [&] { kDst.Own()->Blit(kSrc.Own(), kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
        [&]
        {
            pixman_image_composite32(PIXMAN_OP_SRC, kSrc.pkRef, nullptr, kDst.pkRef, 0, 0, 0, 0, 0, 0,
                                     int(kWidth), int(kHeight));
        });
}

// ARGB32 with its own alpha laid over the target (OVER), at the given global alpha (a solid mask for
// the reference).
void BM_OverARGB(benchmark::State& rkState, const std::string& rkName, Qe_UInt uiType, Qe_UByte ubAlpha)
{
    Pair kSrc(Vrel::BM_ARGB32, kWidth, kHeight);
    FillPicture(kSrc);
    Pair kDst(uiType, kWidth, kHeight);
    FillPicture(kDst);
    pixman_image_t* pkMask = ubAlpha == 255 ? nullptr : Solid(uint16_t(ubAlpha * 257), 0, 0, 0);
    Measure(
        rkState, rkName,
        [&] { kDst.Own()->BlitAlpha(kSrc.Own(), nullptr, kWidth, kHeight, 0, 0, 0, 0, 0, ubAlpha); },
        [&]
        {
            pixman_image_composite32(PIXMAN_OP_OVER, kSrc.pkRef, pkMask, kDst.pkRef, 0, 0, 0, 0, 0, 0,
                                     int(kWidth), int(kHeight));
        });
    if (pkMask != nullptr)
    {
        pixman_image_unref(pkMask);
    }
}

// One opaque colour through A8 glyph coverage (OVER with a solid source and an A8 mask).
void BM_Glyphs(benchmark::State& rkState, const std::string& rkName, Qe_UInt uiType)
{
    Pair kMask(Vrel::BM_ALPHA8, kWidth, kHeight);
    FillGlyphs(kMask);
    Pair kDst(uiType, kWidth, kHeight);
    FillPicture(kDst);
    pixman_image_t* pkColor = Solid(0xFFFF, 0x2020, 0x2020, 0x2020);
    Measure(
        rkState, rkName,
        [&] { kDst.Own()->BlitColor(kMask.Own(), kWidth, kHeight, 0, 0, 0, 0, 0xFF202020, 0, 255); },
        [&]
        {
            pixman_image_composite32(PIXMAN_OP_OVER, pkColor, kMask.pkRef, kDst.pkRef, 0, 0, 0, 0, 0, 0,
                                     int(kWidth), int(kHeight));
        });
    pixman_image_unref(pkColor);
}

// A 400 x 240 picture enlarged 2x onto the whole target of type uiDstType: OVER (ARGB32 with its alpha)
// or SRC (the source of type uiSrcType drawn opaque, converted where the types differ).
void BM_Stretch(benchmark::State& rkState, const std::string& rkName, bool bOver, bool bBilinear,
                Qe_UInt uiSrcType, Qe_UInt uiDstType)
{
    Pair kSrc(bOver ? Qe_UInt(Vrel::BM_ARGB32) : uiSrcType, kSrcWidth, kSrcHeight);
    FillPicture(kSrc);
    Pair kDst(uiDstType, kWidth, kHeight);
    FillPicture(kDst);
    pixman_transform_t kTransform;
    pixman_transform_init_scale(&kTransform, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(kSrc.pkRef, &kTransform);
    pixman_image_set_filter(kSrc.pkRef, bBilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr,
                            0);
    pixman_image_set_repeat(kSrc.pkRef, PIXMAN_REPEAT_PAD);
    const Qe_UInt ulFlags = bBilinear ? Vrel_Bitmap::BLIT_BILINEAR : 0;
    Measure(
        rkState, rkName,
        [&]
        {
            if (bOver)
            {
                kDst.Own()->StretchBlitAlpha(kSrc.Own(), nullptr, kSrcWidth, kSrcHeight, 0, 0, kWidth,
                                             kHeight, 0, 0, ulFlags, 255);
            }
            else
            {
                kDst.Own()->StretchBlit(kSrc.Own(), kSrcWidth, kSrcHeight, 0, 0, kWidth, kHeight, 0, 0,
                                        ulFlags, 255, 0);
            }
        },
        [&]
        {
            pixman_image_composite32(bOver ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, kSrc.pkRef, nullptr, kDst.pkRef,
                                     0, 0, 0, 0, 0, 0, int(kWidth), int(kHeight));
        });
}

// Glyph-like A8 coverage as the alpha plane of a picture: the same rings and strokes, enlarged by
// uiScale where the picture is.
void FillAlphaPlane(Pair& rkAlpha)
{
    Qe_UByte* pub = static_cast<Qe_UByte*>(rkAlpha.kOwn.kBuffer.pv);
    const Qe_UInt uiWidth = rkAlpha.Own()->GetWidth();
    const Qe_UInt uiHeight = rkAlpha.Own()->GetHeight();
    for (Qe_UInt y = 0; y < uiHeight; ++y)
    {
        for (Qe_UInt x = 0; x < uiWidth; ++x)
        {
            // Wide opaque and transparent areas with soft edges between them, as a user interface's
            // pictures have (rounded cards, icons).
            const float fx = float(x % 100) - 50.0f;
            const float fy = float(y % 60) - 30.0f;
            const float fEdge = 40.0f - std::sqrt(fx * fx + fy * fy * 2.0f);
            const float fCover = std::min(1.0f, std::max(0.0f, fEdge / 3.0f));
            pub[size_t(y) * uiWidth + x] = static_cast<Qe_UByte>(fCover * 255.0f + 0.5f);
        }
    }
    rkAlpha.Sync();
}

// An XRGB32 picture with a separate A8 alpha plane laid over an XRGB32 target (OVER with the plane as
// the mask), 1:1 or enlarged 2x (the mask transformed alike).
void BM_ColourAlphaPlane(benchmark::State& rkState, const std::string& rkName, bool bStretch, bool bBilinear)
{
    const Qe_UInt uiSrcWidth = bStretch ? kSrcWidth : kWidth;
    const Qe_UInt uiSrcHeight = bStretch ? kSrcHeight : kHeight;
    Pair kSrc(Vrel::BM_RGB32, uiSrcWidth, uiSrcHeight);
    FillPicture(kSrc);
    Pair kAlpha(Vrel::BM_ALPHA8, uiSrcWidth, uiSrcHeight);
    FillAlphaPlane(kAlpha);
    Pair kDst(Vrel::BM_RGB32, kWidth, kHeight);
    FillPicture(kDst);
    if (bStretch)
    {
        pixman_transform_t kTransform;
        pixman_transform_init_scale(&kTransform, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        for (pixman_image_t* pkImage : {kSrc.pkRef, kAlpha.pkRef})
        {
            pixman_image_set_transform(pkImage, &kTransform);
            pixman_image_set_filter(pkImage, bBilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                                    nullptr, 0);
            pixman_image_set_repeat(pkImage, PIXMAN_REPEAT_PAD);
        }
    }
    const Qe_UInt ulFlags = bBilinear ? Vrel_Bitmap::BLIT_BILINEAR : 0;
    Measure(
        rkState, rkName,
        [&]
        {
            if (bStretch)
            {
                kDst.Own()->StretchBlitAlpha(kSrc.Own(), kAlpha.Own(), kSrcWidth, kSrcHeight, 0, 0, kWidth,
                                             kHeight, 0, 0, ulFlags, 255);
            }
            else
            {
                kDst.Own()->BlitAlpha(kSrc.Own(), kAlpha.Own(), kWidth, kHeight, 0, 0, 0, 0, 0, 255);
            }
        },
        [&]
        {
            pixman_image_composite32(PIXMAN_OP_OVER, kSrc.pkRef, kAlpha.pkRef, kDst.pkRef, 0, 0, 0, 0, 0, 0,
                                     int(kWidth), int(kHeight));
        });
}

// A 400 x 240 ARGB32 picture turned by 30 degrees and enlarged 2x about the target's centre, bilinear,
// laid over the target with its alpha.
void BM_Rotate(benchmark::State& rkState, const std::string& rkName, Qe_UInt uiType)
{
    Pair kSrc(Vrel::BM_ARGB32, kSrcWidth, kSrcHeight);
    FillPicture(kSrc);
    Pair kDst(uiType, kWidth, kHeight);
    FillPicture(kDst);
    const double dAngle = 30.0 * 3.14159265358979 / 180.0;
    // Target to source: about the target's centre, turned back and halved, onto the source's centre.
    pixman_f_transform_t kF;
    pixman_f_transform_init_translate(&kF, -double(kWidth) / 2, -double(kHeight) / 2);
    pixman_f_transform_rotate(&kF, nullptr, std::cos(-dAngle), std::sin(-dAngle));
    pixman_f_transform_scale(&kF, nullptr, 0.5, 0.5);
    pixman_f_transform_translate(&kF, nullptr, double(kSrcWidth) / 2, double(kSrcHeight) / 2);
    pixman_transform_t kTransform;
    pixman_transform_from_pixman_f_transform(&kTransform, &kF);
    pixman_image_set_transform(kSrc.pkRef, &kTransform);
    pixman_image_set_filter(kSrc.pkRef, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    Measure(
        rkState, rkName,
        [&]
        {
            kDst.Own()->RotBlitAlpha(kSrc.Own(), nullptr, kSrcWidth, kSrcHeight, 0, 0, kWidth / 2.0f,
                                     kHeight / 2.0f, float(dAngle), Vrel_Bitmap::BLIT_BILINEAR, 2.0f, 2.0f,
                                     0.5f, 0.5f, 255);
        },
        [&]
        {
            pixman_image_composite32(PIXMAN_OP_OVER, kSrc.pkRef, nullptr, kDst.pkRef, 0, 0, 0, 0, 0, 0,
                                     int(kWidth), int(kHeight));
        });
}

std::vector<Vrel_Coord2D> Star()
{
    std::vector<Vrel_Coord2D> akStar;
    for (int i = 0; i < 24; ++i)
    {
        const float vRadius = (i % 2 == 0) ? 235.0f : 110.0f;
        const float vAngle = 0.1f + 3.1415927f * float(i) / 12.0f;
        akStar.push_back({400 + vRadius * std::cos(vAngle), 240 + vRadius * std::sin(vAngle)});
    }
    return akStar;
}

std::vector<Vrel_Coord2D> Circle()
{
    std::vector<Vrel_Coord2D> akCircle;
    for (int i = 0; i < 128; ++i)
    {
        const float vAngle = 6.2831853f * float(i) / 128.0f;
        akCircle.push_back({400 + 230 * std::cos(vAngle), 240 + 230 * std::sin(vAngle)});
    }
    return akCircle;
}

// An opaque colour filled anti-aliased into an ARGB32 target: the renderer's polygon, cairo's path of
// the same vertices.
void BM_AAPolygon(benchmark::State& rkState, const std::string& rkName, bool bStar)
{
    Pair kDst(Vrel::BM_ARGB32, kWidth, kHeight);
    FillPicture(kDst);
    const std::vector<Vrel_Coord2D> akShape = bStar ? Star() : Circle();
    std::vector<Vrel_Coord2D> akWork = akShape;
    cairo_surface_t* pkSurface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(kDst.kRef.pv), CAIRO_FORMAT_ARGB32,
                                            int(kWidth), int(kHeight), int(kWidth * 4));
    cairo_t* pkCairo = cairo_create(pkSurface);
    cairo_set_source_rgba(pkCairo, 0.2, 0.4, 0.6, 1.0);
    Measure(
        rkState, rkName,
        [&]
        {
            akWork = akShape;
            kDst.Own()->DrawPolygon(akWork.data(), Qe_UInt(akWork.size()), 0xFF336699,
                                    Vrel_Bitmap::POLY_ANTIALIAS);
        },
        [&]
        {
            cairo_new_path(pkCairo);
            cairo_move_to(pkCairo, akShape[0].x, akShape[0].y);
            for (size_t i = 1; i < akShape.size(); ++i)
            {
                cairo_line_to(pkCairo, akShape[i].x, akShape[i].y);
            }
            cairo_close_path(pkCairo);
            cairo_fill(pkCairo);
            cairo_surface_flush(pkSurface);
        });
    cairo_destroy(pkCairo);
    cairo_surface_destroy(pkSurface);
}

template <class F, class... Args>
void Register(const std::string& rkName, F fn, Args... args)
{
    Order().push_back(rkName);
    benchmark::RegisterBenchmark(rkName.c_str(),
                                 [=](benchmark::State& rkState) { fn(rkState, rkName, args...); })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2);
}

double Median(std::vector<double> ad)
{
    std::sort(ad.begin(), ad.end());
    const size_t n = ad.size();
    return n % 2 ? ad[n / 2] : (ad[n / 2 - 1] + ad[n / 2]) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    Vrel::Init(); // the polygon scratch buffers
    Register("FillSolid/ARGB32 (pixman_fill)", BM_Fill, Qe_UInt(Vrel::BM_ARGB32));
    Register("FillSolid/RGB565 (pixman_fill)", BM_Fill, Qe_UInt(Vrel::BM_RGB565));
    Register("BlitOpaque/XRGB32->RGB565", BM_BlitConvert, Qe_UInt(0));
    Register("BlitAlphaOver/ARGB32->XRGB32", BM_OverARGB, Qe_UInt(Vrel::BM_RGB32), Qe_UByte(255));
    Register("BlitAlphaOver/ARGB32->RGB565", BM_OverARGB, Qe_UInt(Vrel::BM_RGB565), Qe_UByte(255));
    Register("BlitColorGlyphs/A8->XRGB32", BM_Glyphs, Qe_UInt(Vrel::BM_RGB32));
    Register("BlitColorGlyphs/A8->RGB565", BM_Glyphs, Qe_UInt(Vrel::BM_RGB565));
    Register("BlitAlphaOver50%/ARGB32->XRGB32", BM_OverARGB, Qe_UInt(Vrel::BM_RGB32), Qe_UByte(128));
    Register("BlitAlphaOver50%/ARGB32->RGB565", BM_OverARGB, Qe_UInt(Vrel::BM_RGB565), Qe_UByte(128));
    const Qe_UInt uiXRGB32 = Vrel::BM_RGB32;
    const Qe_UInt uiARGB32 = Vrel::BM_ARGB32;
    const Qe_UInt uiRGB565 = Vrel::BM_RGB565;
    Register("Stretch2xBilinearOver/ARGB32->XRGB32", BM_Stretch, true, true, uiARGB32, uiXRGB32);
    Register("Stretch2xBilinearSrc/XRGB32->XRGB32", BM_Stretch, false, true, uiXRGB32, uiXRGB32);
    Register("Stretch2xNearestOver/ARGB32->XRGB32", BM_Stretch, true, false, uiARGB32, uiXRGB32);
    Register("Stretch2xNearestSrc/XRGB32->XRGB32", BM_Stretch, false, false, uiXRGB32, uiXRGB32);
    Register("Stretch2xBilinearSrc/ARGB32->XRGB32", BM_Stretch, false, true, uiARGB32, uiXRGB32);
    Register("Stretch2xNearestSrc/ARGB32->XRGB32", BM_Stretch, false, false, uiARGB32, uiXRGB32);
    Register("Stretch2xBilinearSrc/ARGB32->RGB565", BM_Stretch, false, true, uiARGB32, uiRGB565);
    Register("Stretch2xNearestSrc/ARGB32->RGB565", BM_Stretch, false, false, uiARGB32, uiRGB565);
    Register("Stretch2xBilinearSrc/XRGB32->RGB565", BM_Stretch, false, true, uiXRGB32, uiRGB565);
    Register("Stretch2xNearestSrc/XRGB32->RGB565", BM_Stretch, false, false, uiXRGB32, uiRGB565);
    Register("Stretch2xBilinearOver/ARGB32->RGB565", BM_Stretch, true, true, uiARGB32, uiRGB565);
    Register("Stretch2xNearestOver/ARGB32->RGB565", BM_Stretch, true, false, uiARGB32, uiRGB565);
    Register("BlitAlphaPlaneOver/XRGB32+A8->XRGB32", BM_ColourAlphaPlane, false, false);
    Register("Stretch2xBilinearPlaneOver/XRGB32+A8->XRGB32", BM_ColourAlphaPlane, true, true);
    Register("Stretch2xNearestPlaneOver/XRGB32+A8->XRGB32", BM_ColourAlphaPlane, true, false);
    Register("Rotate30Bilinear2xOver/ARGB32->XRGB32", BM_Rotate, Qe_UInt(Vrel::BM_RGB32));
    Register("Rotate30Bilinear2xOver/ARGB32->RGB565", BM_Rotate, Qe_UInt(Vrel::BM_RGB565));
    Register("AAStar12/ARGB32 (cairo)", BM_AAPolygon, true);
    Register("AACircle/ARGB32 (cairo)", BM_AAPolygon, false);
    const int iResult = benchtiming::RunBenchmarks(argc, argv);
    std::printf("\n%-48s %8s %5s\n", "case (median of runs)", "vs_ref", "runs");
    for (const std::string& rkName : Order())
    {
        for (const std::string& rkKey : {rkName, rkName + " (memset)"})
        {
            const auto it = Ratios().find(rkKey);
            if (it != Ratios().end())
            {
                std::printf("%-48s %8.2f %5zu\n", rkKey.c_str(), Median(it->second), it->second.size());
            }
        }
    }
    Vrel::Exit();
    return iResult;
}
