// Motion-JPEG playback speed: one 320 x 240 frame (colour, 4:2:0, quality 85, without Huffman tables
// as cameras write them) decoded by the video decoder into 16-bit (RGB 565) and 32-bit (BGRA 8888)
// destinations. Each case reports frames per second, heap allocations per frame after the first, and
// its speed against libjpeg decoding the same frame (with its tables) into a plain RGB buffer, timed
// in the same run:
//   vs_libjpeg = (seconds of one plain libjpeg decode) / (seconds of one frame);
// 1.0 means the video decoder's extra work (table image, pixel conversion) costs nothing.
#include "bench/BenchTiming.h"
#include "resources/video/GUIVideoData.h"
#include "resources/video/GUIVideoDecoderMJPEG.h"
#include "base/Qe_File.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Every heap allocation of the program is counted, libjpeg's included.
extern "C" void* __libc_malloc(size_t);
// Each override below forwards to glibc's internal entry point of the same function, so counting
// does not call back into the counted malloc.
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);
extern "C" void* __libc_memalign(size_t, size_t);

namespace
{
// Relaxed increments are enough here because the counter is read only as totals before and after
// the timed loops.
std::atomic<unsigned long> g_uiAllocations{0};
}

extern "C" void* malloc(size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(uiSize);
}
extern "C" void* calloc(size_t uiCount, size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(uiCount, uiSize);
}
// realloc counts as an allocation even when it only shrinks or moves a block.
extern "C" void* realloc(void* pv, size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pv, uiSize);
}
// aligned_alloc and posix_memalign both go through the memalign entry point and are counted like
// plain requests.
extern "C" void* aligned_alloc(size_t uiAlign, size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(uiAlign, uiSize);
}
extern "C" int posix_memalign(void** ppv, size_t uiAlign, size_t uiSize)
{
    g_uiAllocations.fetch_add(1, std::memory_order_relaxed);
    *ppv = __libc_memalign(uiAlign, uiSize);
    return *ppv != nullptr ? 0 : 12;
}
// Frees are passed straight through and not counted, so the counter reports allocations made, not
// memory in use.
extern "C" void free(void* pv)
{
    __libc_free(pv);
}

namespace
{
const int kWidth = 320;
const int kHeight = 240;
typedef std::vector<unsigned char> Bytes;

// Appends v little-endian, low byte first: 0x12345678 becomes 78 56 34 12, the byte order of RIFF
// sizes.
void Put32(Bytes& rk, unsigned v)
{
    for (int i = 0; i < 4; ++i)
    {
        rk.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

// Appends the characters without the terminating zero, so "AVI LIST" adds exactly eight bytes: a
// form type followed by the next chunk's identifier.
void PutText(Bytes& rk, const char* pc)
{
    while (*pc != 0)
    {
        rk.push_back(static_cast<unsigned char>(*pc++));
    }
}

// A photo-like frame: gradients, soft rings and fine texture.
Bytes Frame(bool bWithTables)
{
    // The picture is built as packed RGB rows of 3 bytes a pixel, 320 × 240 × 3 = 230400 bytes,
    // the row layout jpeg_write_scanlines reads below.
    Bytes kRgb;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const double dx = x - 160.0;
            const double dy = y - 120.0;
            const double dRing = 0.5 + 0.5 * std::sin(std::sqrt(dx * dx + dy * dy) / 9.0);
            const unsigned uiTexture = ((x * 7 + y * 13) ^ (x * y)) & 15;
            kRgb.push_back(static_cast<unsigned char>(x * 255 / kWidth * 0.7 + dRing * 70 + uiTexture));
            kRgb.push_back(static_cast<unsigned char>(y * 255 / kHeight * 0.6 + dRing * 90 + uiTexture));
            kRgb.push_back(static_cast<unsigned char>(200 - dRing * 150 + uiTexture));
        }
    }
    jpeg_compress_struct kInfo;
    jpeg_error_mgr kErr;
    kInfo.err = jpeg_std_error(&kErr);
    jpeg_create_compress(&kInfo);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&kInfo, &pubOut, &ulSize);
    kInfo.image_width = kWidth;
    kInfo.image_height = kHeight;
    kInfo.input_components = 3;
    kInfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults has to follow the colour space setting, since it picks its defaults from
    // in_color_space. Quality 85 with TRUE keeps the quantisation tables within baseline limits.
    jpeg_set_defaults(&kInfo);
    jpeg_set_quality(&kInfo, 85, TRUE);
    for (int i = 0; i < 2 && !bWithTables; ++i)
    {
        kInfo.dc_huff_tbl_ptrs[i]->sent_table = TRUE;
        kInfo.ac_huff_tbl_ptrs[i]->sent_table = TRUE;
    }
    jpeg_start_compress(&kInfo, TRUE);
    while (kInfo.next_scanline < kInfo.image_height)
    {
        JSAMPROW pRow = kRgb.data() + static_cast<size_t>(kInfo.next_scanline) * kWidth * 3;
        jpeg_write_scanlines(&kInfo, &pRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    // The encoder's buffer is copied out before jpeg_destroy_compress and is released with
    // std::free.
    Bytes kFile(pubOut, pubOut + ulSize);
    jpeg_destroy_compress(&kInfo);
    std::free(pubOut);
    return kFile;
}

// An AVI file with the one frame, in the layout the video decoder reads.
Bytes Avi(const Bytes& kFrame)
{
    Bytes k;
    PutText(k, "RIFF");
    Put32(k, 0);
    PutText(k, "AVI LIST");
    // The LIST size counts its 4-byte type plus its contents. Here that is the type, the avih
    // chunk (8 header + 56 data) and the strl list (8 header + 4 type + 64 for the strh chunk).
    Put32(k, 4 + 64 + 76);
    PutText(k, "hdrlavih");
    Put32(k, 56);
    // Fourteen 32-bit fields make up the 56 bytes announced for avih, with width and height as the
    // ninth and tenth.
    const unsigned auiMain[14] = {40000, 0, 0, 0x10, 1, 0, 1, 0, kWidth, kHeight, 0, 0, 0, 0};
    for (unsigned v : auiMain)
    {
        Put32(k, v);
    }
    PutText(k, "LIST");
    Put32(k, 4 + 64);
    PutText(k, "strlstrh");
    Put32(k, 56);
    PutText(k, "vidsMJPG");
    // The 8 bytes of "vidsMJPG" plus 48 zeros fill the 56-byte strh chunk.
    k.resize(k.size() + 48, 0);
    PutText(k, "LIST");
    // The movi size is its type (4), the 00dc chunk header (8), the frame, and one pad byte when
    // the frame length is odd, since RIFF chunks start on even offsets.
    Put32(k, static_cast<unsigned>(4 + 8 + kFrame.size() + (kFrame.size() & 1)));
    PutText(k, "movi00dc");
    Put32(k, static_cast<unsigned>(kFrame.size()));
    k.insert(k.end(), kFrame.begin(), kFrame.end());
    if (kFrame.size() & 1)
    {
        k.push_back(0);
    }
    PutText(k, "idx1");
    Put32(k, 0);
    return k;
}

// One plain libjpeg decode into RGB, as an application without the video decoder would do it.
void LibjpegDecode(const Bytes& kJpeg, unsigned char* pubRgb)
{
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kErr;
    kInfo.err = jpeg_std_error(&kErr);
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, kJpeg.data(), static_cast<unsigned long>(kJpeg.size()));
    jpeg_read_header(&kInfo, TRUE);
    // Set after jpeg_read_header, which resets the decompression parameters to their defaults, so
    // a value set earlier would be overwritten.
    kInfo.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&kInfo);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        // Output rows are 3-byte RGB, so pubRgb must hold 320 × 240 × 3 bytes, and the stride
        // takes the frame to be exactly 320 pixels wide.
        JSAMPROW pRow = pubRgb + static_cast<size_t>(kInfo.output_scanline) * kWidth * 3;
        jpeg_read_scanlines(&kInfo, &pRow, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
}

void RunFrames(benchmark::State& rkState, unsigned char ubBPP, CGUICommonEnums::ImageType_t eFormat)
{
    // Both are built once per process on first use and shared by the two MJPEG cases. The AVI
    // wraps the Frame(false) encoding, while the reference decode uses Frame(true).
    static const Bytes kFile = Avi(Frame(false));
    static const Bytes kReferenceFrame = Frame(true);
    Qe_ROMFile kRom(kFile.data(), static_cast<Qe_UInt>(kFile.size()), FS_READACCESS);
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    // On a parse failure the case is marked skipped and returns before any timed iteration.
    if (!kDecoder.Decode(kData, &kRom))
    {
        rkState.SkipWithError("the video does not parse");
        return;
    }
    kDecoder.SetBPP(ubBPP);
    kDecoder.SetDestinationFormat(eFormat);
    Qe_UInt uiOffset = 0;
    Qe_UInt uiSize = 0;
    kData.GetFrameData(uiOffset, uiSize);
    // Sized for 4 bytes a pixel (307200 bytes), which is enough for both the 2-byte and the 4-byte
    // destination.
    benchtiming::Buffer kDestination(static_cast<size_t>(kWidth) * kHeight * 4);
    unsigned char* pubDestination = static_cast<unsigned char*>(kDestination.pv);
    auto Decode = [&] { kDecoder.DecodeFrame(kData.GetData() + uiOffset, uiSize, pubDestination); };

    // This untimed call sets up the decoder, so the allocation count taken from here on covers
    // only the later frames.
    Decode(); // the first frame makes the decompressor
    const unsigned long uiBefore = g_uiAllocations.load();
    const double dSeconds = benchtiming::SecondsPerIteration(rkState, Decode);
    const unsigned long uiAllocations = g_uiAllocations.load() - uiBefore;

    benchtiming::Buffer kRgb(static_cast<size_t>(kWidth) * kHeight * 3);
    const double dReference = benchtiming::SecondsPerRun(
        [&]
        {
            LibjpegDecode(kReferenceFrame, static_cast<unsigned char*>(kRgb.pv));
            benchmark::ClobberMemory();
        });
    rkState.counters["frames/s"] = 1.0 / dSeconds;
    // Total allocations over the timed loop divided by its iterations, e.g. 300 allocations over
    // 100 iterations gives 3.
    rkState.counters["allocs/frame"] = double(uiAllocations) / double(rkState.iterations());
    // Example: a reference decode of 2 ms and a frame of 2.5 ms give 0.8, the video decoder
    // running at 80% of plain libjpeg speed.
    rkState.counters["vs_libjpeg"] = dReference / dSeconds;
}

void BM_Mjpeg320x240_RGB565(benchmark::State& rkState)
{
    RunFrames(rkState, 2, CGUICommonEnums::RGB_565);
}

void BM_Mjpeg320x240_BGRA8888(benchmark::State& rkState)
{
    RunFrames(rkState, 4, CGUICommonEnums::BGRA_8888);
}

void BM_Libjpeg320x240_RGB(benchmark::State& rkState)
{
    const Bytes kFrame = Frame(true);
    benchtiming::Buffer kRgb(static_cast<size_t>(kWidth) * kHeight * 3);
    // Each decode here creates and destroys its own decompressor inside the timed loop, so
    // allocs/frame includes libjpeg's setup for every decode.
    const unsigned long uiBefore = g_uiAllocations.load();
    const double dSeconds = benchtiming::SecondsPerIteration(
        rkState, [&] { LibjpegDecode(kFrame, static_cast<unsigned char*>(kRgb.pv)); });
    rkState.counters["frames/s"] = 1.0 / dSeconds;
    rkState.counters["allocs/frame"] = double(g_uiAllocations.load() - uiBefore) / double(rkState.iterations());
}
} // namespace

BENCHMARK(BM_Libjpeg320x240_RGB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mjpeg320x240_RGB565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mjpeg320x240_BGRA8888)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
