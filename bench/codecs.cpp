// Decoding speed of an 800 x 480 picture through the codec set: PNG (RGB and RGBA) and JPEG (colour,
// 4:2:0, quality 85), the decoder alone into a 32-bit bitmap and the whole load into the RGB565 screen
// format with its alpha bitmap. Every case reports milliseconds per decode, megabytes per second of
// decoded 32-bit pixels (800 x 480 x 4 bytes) and its speed relative to memcpy of those bytes, measured
// in the same run:
//   vs_memcpy = (time of one memcpy of 800 x 480 x 4 bytes) / (time of one decode);
// 1.0 would mean as fast as copying the decoded pixels.
#include "base/Qe_File.h"
#include "base/Qe_Platform.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Bitmap.h"
#include "renderer/Vrel_Screen.h"
#include "renderer/codecs/Vupo.h"
#include "renderer/codecs/Vupo_Bitmap.h"
#include "renderer/codecs/Vupo_Decoder.h"

#include <benchmark/benchmark.h>

#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace
{
const Qe_UInt kWidth = 800;
const Qe_UInt kHeight = 480;
const size_t kOutputBytes = size_t(kWidth) * kHeight * 4;

typedef std::vector<unsigned char> Bytes;

// A picture with smooth gradients, soft rings and fine texture, so that both codecs see photo-like data.
void PictureRGBA(Qe_UInt x, Qe_UInt y, unsigned char* pubOut)
{
    const double dx = double(x) - 400.0;
    const double dy = double(y) - 240.0;
    const double dRing = 0.5 + 0.5 * std::sin(std::sqrt(dx * dx + dy * dy) / 18.0);
    const unsigned uiTexture = ((x * 7 + y * 13) ^ (x * y)) & 15;
    pubOut[0] = static_cast<unsigned char>(x * 255 / kWidth * 0.7 + dRing * 70 + uiTexture);
    pubOut[1] = static_cast<unsigned char>(y * 255 / kHeight * 0.6 + dRing * 90 + uiTexture);
    pubOut[2] = static_cast<unsigned char>(200 - dRing * 150 + uiTexture);
    pubOut[3] = static_cast<unsigned char>(x < 200 ? x * 255 / 200 : 255);
}

void PngWrite(png_structp png_ptr, png_bytep data, png_size_t length)
{
    Bytes* pkOut = static_cast<Bytes*>(png_get_io_ptr(png_ptr));
    pkOut->insert(pkOut->end(), data, data + length);
}

void PngFlush(png_structp) {}

Bytes MakePng(bool bAlpha)
{
    Bytes kOut;
    png_structp png_ptr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info_ptr = png_create_info_struct(png_ptr);
    if (setjmp(png_jmpbuf(png_ptr)))
    {
        png_destroy_write_struct(&png_ptr, &info_ptr);
        std::abort();
    }
    png_set_write_fn(png_ptr, &kOut, PngWrite, PngFlush);
    png_set_IHDR(png_ptr, info_ptr, kWidth, kHeight, 8,
                 bAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_ptr, info_ptr);
    const Qe_UInt uiChannels = bAlpha ? 4 : 3;
    Bytes kRow(kWidth * uiChannels);
    for (Qe_UInt y = 0; y < kHeight; ++y)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            unsigned char aubPixel[4];
            PictureRGBA(x, y, aubPixel);
            std::memcpy(&kRow[x * uiChannels], aubPixel, uiChannels);
        }
        png_write_row(png_ptr, kRow.data());
    }
    png_write_end(png_ptr, nullptr);
    png_destroy_write_struct(&png_ptr, &info_ptr);
    return kOut;
}

Bytes MakeJpeg()
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* pubBuffer = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&cinfo, &pubBuffer, &ulSize);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes kRow(kWidth * 3);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        for (Qe_UInt x = 0; x < kWidth; ++x)
        {
            unsigned char aubPixel[4];
            PictureRGBA(x, cinfo.next_scanline, aubPixel);
            std::memcpy(&kRow[x * 3], aubPixel, 3);
        }
        JSAMPROW pRow = kRow.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes kOut(pubBuffer, pubBuffer + ulSize);
    jpeg_destroy_compress(&cinfo);
    std::free(pubBuffer);
    return kOut;
}

const Bytes& PngRgb()
{
    static const Bytes kFile = MakePng(false);
    return kFile;
}

const Bytes& PngRgba()
{
    static const Bytes kFile = MakePng(true);
    return kFile;
}

const Bytes& Jpeg()
{
    static const Bytes kFile = MakeJpeg();
    return kFile;
}

// Seconds of one memcpy of the decoded pixel bytes, best of several rounds.
double MemcpySeconds()
{
    static double dSeconds = 0.0;
    if (dSeconds > 0.0)
    {
        return dSeconds;
    }
    std::vector<unsigned char> kSource(kOutputBytes, 0x5A);
    std::vector<unsigned char> kTarget(kOutputBytes, 0);
    double dBest = 1e9;
    for (int iRound = 0; iRound < 5; ++iRound)
    {
        const int iReps = 50;
        const auto kStart = std::chrono::steady_clock::now();
        for (int i = 0; i < iReps; ++i)
        {
            kSource[i] = static_cast<unsigned char>(i);
            std::memcpy(kTarget.data(), kSource.data(), kOutputBytes);
            benchmark::DoNotOptimize(kTarget.data());
            benchmark::ClobberMemory();
        }
        const double d =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count() / iReps;
        dBest = d < dBest ? d : dBest;
    }
    dSeconds = dBest;
    return dSeconds;
}

// The renderer, a screen and the codec set for the duration of one case.
struct CodecSetup
{
    CodecSetup()
    {
        pkVrel = Vrel::Init();
        pkScreen = pkVrel->CreateScreen(0, Vrel::BM_RGB565, kWidth, kHeight, 1, 0);
        Vupo::Init();
    }
    ~CodecSetup()
    {
        Vupo::Exit();
        pkScreen->Release();
        Vrel::Exit();
    }
    Vrel* pkVrel;
    Vrel_Screen* pkScreen;
};

// Wall-clock time of a case's timed loop, kept beside the framework's own figures so that the counters
// below can be plain numbers.
typedef std::chrono::steady_clock Clock;

void Report(benchmark::State& rkState, Clock::duration kElapsed)
{
    const double dIterations = double(rkState.iterations());
    const double dPerDecode =
        std::chrono::duration<double>(kElapsed).count() / (dIterations > 0 ? dIterations : 1);
    rkState.SetBytesProcessed(int64_t(rkState.iterations()) * int64_t(kOutputBytes));
    rkState.counters["ms_per_decode"] = dPerDecode * 1000.0;
    rkState.counters["vs_memcpy"] = MemcpySeconds() / dPerDecode;
}

// The decoder alone: probe the file and decode it into a 32-bit bitmap.
void DecodeOnly(benchmark::State& rkState, const Bytes& rkFile)
{
    CodecSetup kSetup;
    Qe_MemoryFile kFile(const_cast<unsigned char*>(rkFile.data()), Qe_UInt(rkFile.size()), FS_READACCESS);
    Vrel_Bitmap* pkTarget =
        kSetup.pkScreen->CreateBitmap(Vrel::BM_ARGB32, kWidth, kHeight, Vrel::BBT_VREL, nullptr);
    const Clock::time_point kStart = Clock::now();
    for (auto _ : rkState)
    {
        Vupo_Decoder* pkDecoder = Vupo::FindDecoder(&kFile);
        if (pkDecoder == nullptr || !pkDecoder->Load(pkTarget))
        {
            rkState.SkipWithError("decoding failed");
            break;
        }
        pkDecoder->Release();
        benchmark::DoNotOptimize(pkTarget->GetData());
    }
    const Clock::duration kElapsed = Clock::now() - kStart;
    pkTarget->Release();
    Report(rkState, kElapsed);
}

// The graphics wrapper's load: colour bitmap in the screen format plus the alpha bitmap.
void LoadIntoScreenFormat(benchmark::State& rkState, const Bytes& rkFile)
{
    CodecSetup kSetup;
    Qe_MemoryFile kFile(const_cast<unsigned char*>(rkFile.data()), Qe_UInt(rkFile.size()), FS_READACCESS);
    const Clock::time_point kStart = Clock::now();
    for (auto _ : rkState)
    {
        Vupo_Bitmap kImg(true);
        if (!Vupo::Load_Img(&kFile, kSetup.pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0))
        {
            rkState.SkipWithError("loading failed");
            break;
        }
        benchmark::DoNotOptimize(kImg.GetBitmap()->GetData());
    }
    Report(rkState, Clock::now() - kStart);
}

void BM_Memcpy(benchmark::State& rkState)
{
    std::vector<unsigned char> kSource(kOutputBytes, 0x5A);
    std::vector<unsigned char> kTarget(kOutputBytes, 0);
    for (auto _ : rkState)
    {
        std::memcpy(kTarget.data(), kSource.data(), kOutputBytes);
        benchmark::DoNotOptimize(kTarget.data());
        benchmark::ClobberMemory();
    }
    rkState.SetBytesProcessed(int64_t(rkState.iterations()) * int64_t(kOutputBytes));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_PngRgb_Decode(benchmark::State& rkState)
{
    DecodeOnly(rkState, PngRgb());
}
BENCHMARK(BM_PngRgb_Decode)->Unit(benchmark::kMillisecond);

void BM_PngRgba_Decode(benchmark::State& rkState)
{
    DecodeOnly(rkState, PngRgba());
}
BENCHMARK(BM_PngRgba_Decode)->Unit(benchmark::kMillisecond);

void BM_Jpeg_Decode(benchmark::State& rkState)
{
    DecodeOnly(rkState, Jpeg());
}
BENCHMARK(BM_Jpeg_Decode)->Unit(benchmark::kMillisecond);

void BM_PngRgba_LoadRGB565WithAlpha(benchmark::State& rkState)
{
    LoadIntoScreenFormat(rkState, PngRgba());
}
BENCHMARK(BM_PngRgba_LoadRGB565WithAlpha)->Unit(benchmark::kMillisecond);

void BM_Jpeg_LoadRGB565(benchmark::State& rkState)
{
    LoadIntoScreenFormat(rkState, Jpeg());
}
BENCHMARK(BM_Jpeg_LoadRGB565)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
