/*
 * Tests the Linux framebuffer environment through two device ports it takes ownership of: a
 * virtual one that keeps device memory in a raw file after a header, and a fake one whose record
 * counts opens, mappings, unmaps, closes, blank waits and deletion. Construction opens the device,
 * reads its geometry, and maps and clears it. Drawing goes to the draw buffer, and only
 * RefreshScreen copies a rounded, clipped rectangle of it to the device, after EndOfRefresh has
 * waited for a 60 Hz blank. Set-up failures must leave the environment uncreated, the memory
 * untouched and the port deleted, and the component manager registers only one working instance.
 */
#include "platform/linux/GfxEnvFBDevice.h"

#include "platform/linux/FBDevicePortLinux.h"
#include "platform/linux/FBDevicePortVirtual.h"
#include "core/GUIComponentManager.h"
#include "core/GUIRect.h"
#include "tests/core/TraceRecorder.h"
#include "tests/platform/FakeFBDevicePort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The name is unique to the process (its pid) and lives under the test output directory, so test
// processes running at once never share a device file; callers list it in m_akFiles so TearDown
// removes it.
std::string TestFile(const std::string& kName)
{
    return std::string(SKYLET_TEST_OUTPUT_DIR) + "/fbenv-" + std::to_string(::getpid()) + "-" + kName +
           ".raw";
}

// Binary mode keeps every byte as written, and the two stream iterators read to the end of the
// file, so the vector holds the header and every frame byte.
std::vector<unsigned char> ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// A pixel value that tells where it came from; never 0.
uint32_t Pattern(unsigned uiX, unsigned uiY)
{
    // y goes to the high 16 bits and x to the low ones, plus 1 so that no pixel equals zeroed
    // memory: (3, 2) gives 0x00020003 + 1 = 0x00020004. At 16 bpp the copy test masks this to the
    // low 16 bits, leaving x + 1, which is still non-zero on an 800-wide screen.
    return (uiY << 16 | uiX) + 1;
}

// Fills the draw buffer with Pattern (cut to the pixel size).
void FillDrawBuffer(CGfxEnvFBDevice& rkEnv)
{
    // Bytes per pixel, 4 or 2 for the supported depths; each memcpy stores the first uiBytes bytes
    // of the pattern, the same bytes FilePixel reads back into a zeroed value.
    const unsigned uiBytes = rkEnv.GetBPP() / 8;
    for (unsigned y = 0; y < rkEnv.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < rkEnv.GetWidth(); ++x)
        {
            const uint32_t uiValue = Pattern(x, y);
            // Rows are GetWidth() pixels apart, which on a padded device is the line length, so
            // padding pixels get patterns too.
            std::memcpy(rkEnv.GetDrawBuffer() + (y * rkEnv.GetWidth() + x) * uiBytes, &uiValue, uiBytes);
        }
    }
}

// The pixel at (x, y) of a frame in the virtual device's file.
uint32_t FilePixel(const std::vector<unsigned char>& kFile, unsigned uiWidth, unsigned uiBytes, unsigned uiX,
                   unsigned uiY)
{
    // Starts at 0 so that a 2-byte read leaves the top bytes clear, which matches the expected
    // value masked to 16 bits.
    uint32_t uiValue = 0;
    // Frame bytes start right after the virtual port's header and are laid out row after row,
    // uiWidth pixels to a row.
    std::memcpy(&uiValue,
                kFile.data() + CFBDevicePortVirtual::cuiHeaderSize + (uiY * uiWidth + uiX) * uiBytes,
                uiBytes);
    return uiValue;
}

// Removes every virtual port file a test made and drops any environment left registered with the
// component manager, so that no instance or file carries over into the next test.
class CGfxEnvFBDeviceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Deleting the registered environment also deletes its port, as the CreateInstance test
        // shows, and this happens before the port's file is removed below.
        CGUIComponentManager::GetInstance().DeleteGfxEnv();
        for (const std::string& kPath : m_akFiles)
        {
            std::remove(kPath.c_str());
        }
    }

    // Makes a virtual port over a new test file and returns it for an environment to take over,
    // since the environment deletes its port. A uiLinePixels of 0 gives rows exactly uiWidth long,
    // as the unpadded geometry cases show.
    CFBDevicePortVirtual* VirtualPort(const std::string& kName, unsigned uiWidth, unsigned uiHeight,
                                      unsigned uiBitsPerPixel = 32, unsigned uiLinePixels = 0)
    {
        m_akFiles.push_back(TestFile(kName));
        // m_akFiles.back() is the path just added, so the port and TearDown use the same file.
        return new CFBDevicePortVirtual(uiWidth, uiHeight, uiBitsPerPixel, uiLinePixels, m_akFiles.back());
    }

    std::vector<std::string> m_akFiles;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------------------

struct GeometryCase_t
{
    const char* m_pcName;
    // The device geometry the virtual port reports; m_uiLinePixels is the row length including
    // padding, or 0 for none.
    unsigned m_uiXRes, m_uiYRes, m_uiBitsPerPixel, m_uiLinePixels;
    // The width the environment must report: the line length when padded, otherwise xres.
    unsigned m_uiWidth;
    CGUICommonEnums::ImageType_t m_eFormat;
};

TEST_F(CGfxEnvFBDeviceTest, TheDeviceGivesGeometryFormatAndMainLayer)
{
    const GeometryCase_t akCases[] = {
        {"rgb32", 800, 480, 32, 0, 800, CGUICommonEnums::ARGB_8888},
        {"rgb565", 320, 240, 16, 0, 320, CGUICommonEnums::RGB_565},
        // The line length, not xres, gives the width: padding pixels belong to it.
        {"padded32", 1080, 20, 32, 1088, 1088, CGUICommonEnums::ARGB_8888},
        {"padded16", 100, 10, 16, 104, 104, CGUICommonEnums::RGB_565},
    };
    for (const GeometryCase_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        CTraceRecorder kLog;
        // The first two arguments are a width and height that the device's own geometry replaces;
        // the failure test shows them kept when set-up stops before the geometry is read.
        CGfxEnvFBDevice kEnv(1, 2, 3, true, "/dev/fb0",
                             VirtualPort(kCase.m_pcName, kCase.m_uiXRes, kCase.m_uiYRes,
                                         kCase.m_uiBitsPerPixel, kCase.m_uiLinePixels));
        ASSERT_TRUE(kEnv.IsCreated());
        EXPECT_EQ(kEnv.GetWidth(), kCase.m_uiWidth);
        EXPECT_EQ(kEnv.GetHeight(), kCase.m_uiYRes);
        EXPECT_EQ(kEnv.GetBPP(), kCase.m_uiBitsPerPixel);
        EXPECT_EQ(kEnv.GetColorFormat(), kCase.m_eFormat);
        EXPECT_EQ(kEnv.GetSurfaceMode(), CGfxEnv::SM_FRAMEBUFFER);
        EXPECT_EQ(kEnv.GetBufferCount(), 1u);
        EXPECT_TRUE(kEnv.IsResizable());
        // Screen size in bytes uses the padded width: padded32 gives 1088 * 20 * 4 = 87040 bytes.
        EXPECT_EQ(kEnv.GetScreenSize(), kCase.m_uiWidth * kCase.m_uiYRes * kCase.m_uiBitsPerPixel / 8);
        ASSERT_NE(kEnv.GetFrameBuffers(), nullptr);
        // There is a single frame buffer, and it is the draw buffer itself.
        EXPECT_EQ(kEnv.GetFrameBuffers()[0], kEnv.GetDrawBuffer());

        LayerConfiguration_t kLayer;
        // The main layer has no padding of its own: its padded and visible widths both equal the
        // line length, so the padding pixels count as part of the picture.
        ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kLayer));
        EXPECT_EQ(kLayer.m_ePixFormat, kCase.m_eFormat);
        EXPECT_EQ(kLayer.m_uiNumBuffers, 1u);
        EXPECT_EQ(kLayer.m_uiWidth, kCase.m_uiWidth);
        EXPECT_EQ(kLayer.m_uiPaddedWidth, kCase.m_uiWidth);
        EXPECT_EQ(kLayer.m_uiHeight, kCase.m_uiYRes);
        EXPECT_EQ(kLayer.m_uiVisibleWidth, kCase.m_uiWidth);
        EXPECT_EQ(kLayer.m_uiVisibleHeight, kCase.m_uiYRes);

        // Construction logs nothing but this one debug line, e.g. "1088x20x32" for padded32.
        const std::string kDebug = "DEBUG: CGfxEnvFBDevice::InitDevice: " + std::to_string(kCase.m_uiWidth) +
                                   "x" + std::to_string(kCase.m_uiYRes) + "x" +
                                   std::to_string(kCase.m_uiBitsPerPixel) + "\n";
        EXPECT_EQ(kLog.Lines(), std::vector<std::string>{kDebug});
    }
}

TEST_F(CGfxEnvFBDeviceTest, SetUpClearsDeviceAndDrawBuffer)
{
    CFakeFBDevicePort::Record_t kRecord;
    // A 16 x 4 device at 16 bits per pixel; it replaces the 0 x 0 size passed below.
    CFakeFBDevicePort* pkPort = new CFakeFBDevicePort(kRecord, 16, 4, 16);
    // Read through pkPort, which stays alive because the environment owns the port until kEnv is
    // destroyed.
    const std::vector<unsigned char>& kMemory = pkPort->m_aubMemory;
    CGfxEnvFBDevice kEnv(0, 0, 1, false, "/dev/fb0", pkPort);
    ASSERT_TRUE(kEnv.IsCreated());
    EXPECT_EQ(kRecord.m_kOpenedPath, "/dev/fb0");
    // The whole device memory is mapped: 16 * 4 pixels * 2 bytes = 128.
    EXPECT_EQ(kRecord.m_uiMappedSize, 16u * 4u * 2u);
    EXPECT_EQ(kMemory, std::vector<unsigned char>(16 * 4 * 2, 0));
    // The draw buffer, GetScreenSize() bytes long, is zeroed as well.
    EXPECT_EQ(std::vector<unsigned char>(kEnv.GetDrawBuffer(), kEnv.GetDrawBuffer() + kEnv.GetScreenSize()),
              std::vector<unsigned char>(16 * 4 * 2, 0));
}

// ---------------------------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------------------------

struct CopyCase_t
{
    const char* m_pcName;
    unsigned m_uiBitsPerPixel;
    // Rectangle corners x1, y1, x2, y2 passed to RefreshScreen.
    float m_vX1, m_vY1, m_vX2, m_vY2;
    // What RefreshScreen must return.
    bool m_bResult;
    // The block that must arrive on the device (nothing else may).
    unsigned m_uiX, m_uiY, m_uiW, m_uiH;
};

// The cases show the rounding: the start corner goes down and the end corner goes to the nearest
// pixel, so 10.2..20.1 by 5.7..6.0 copies x 10..19 on row 5 only, and 3.5..9 by 1..2.5 copies 6 x
// 2 from (3, 1). Corners are clamped to the screen even far beyond int range. A start beyond the
// right edge (801) or the bottom (41) returns false, while a start exactly at the right edge (800)
// or a zero area returns true and copies nothing.
TEST_F(CGfxEnvFBDeviceTest, RefreshCopiesOnlyTheRoundedAndCutRectangle)
{
    // An 800 x 40 device.
    const CopyCase_t akCases[] = {
        {"inside", 32, 100, 5, 130, 9, true, 100, 5, 30, 4},
        {"negative left", 32, -3.5f, 10, 20, 30, true, 0, 10, 20, 20},
        {"negative top", 32, 5, -2, 9, 3, true, 5, 0, 4, 3},
        {"past the right edge", 32, 790, 0, 810, 5, true, 790, 0, 10, 5},
        {"past the bottom", 32, 0, 35, 4, 50, true, 0, 35, 4, 5},
        {"starting at the right edge", 32, 800, 0, 810, 5, true, 0, 0, 0, 0},
        {"starting beyond the right edge", 32, 801, 0, 810, 5, false, 0, 0, 0, 0},
        {"starting beyond the bottom", 32, 0, 41, 5, 45, false, 0, 0, 0, 0},
        {"zero area", 32, 10, 10, 10, 10, true, 0, 0, 0, 0},
        {"fractional edges", 32, 10.2f, 5.7f, 20.1f, 6.0f, true, 10, 5, 10, 1},
        {"whole rows in the middle", 32, 0, 3, 800, 30, true, 0, 3, 800, 27},
        {"whole screen and more", 32, -1, -1, 900, 100, true, 0, 0, 800, 40},
        {"huge", 32, -3e9f, -3e9f, 3e9f, 3e9f, true, 0, 0, 800, 40},
        {"16 bits", 16, 3.5f, 1, 9, 2.5f, true, 3, 1, 6, 2},
    };
    for (const CopyCase_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        // Each case gets a new port and environment on the same file name; the zeros expected
        // outside the block rely on each new environment clearing the device, which
        // SetUpClearsDeviceAndDrawBuffer checks.
        CFBDevicePortVirtual* pkPort = VirtualPort("copy", 800, 40, kCase.m_uiBitsPerPixel);
        CGfxEnvFBDevice kEnv(800, 40, 1, false, "/dev/fb0", pkPort);
        ASSERT_TRUE(kEnv.IsCreated());
        // Only the draw buffer is filled; the device sees none of it until RefreshScreen runs.
        FillDrawBuffer(kEnv);
        EXPECT_EQ(kEnv.RefreshScreen(CGUIRect(kCase.m_vX1, kCase.m_vY1, kCase.m_vX2, kCase.m_vY2)),
                  kCase.m_bResult);

        // Read while kEnv is still alive, so the copied pixels must already be in the file.
        const std::vector<unsigned char> kFile = ReadFile(pkPort->GetFilePath());
        const unsigned uiBytes = kCase.m_uiBitsPerPixel / 8;
        // Header plus one 800 x 40 frame at the case's pixel size, i.e. 128000 frame bytes at 32
        // bpp.
        ASSERT_EQ(kFile.size(), CFBDevicePortVirtual::cuiHeaderSize + 800u * 40u * uiBytes);
        // Keeps the bits a pixel of this depth holds: all 32, or the low 16 at 16 bpp.
        const uint32_t uiMask = uiBytes == 4 ? 0xFFFFFFFFu : 0xFFFFu;
        unsigned uiWrong = 0;
        for (unsigned y = 0; y < 40; ++y)
        {
            for (unsigned x = 0; x < 800; ++x)
            {
                // Inside the expected block (half-open on both axes) the pattern must have
                // arrived; everywhere else the device must still be zero.
                const bool bInside = x >= kCase.m_uiX && x < kCase.m_uiX + kCase.m_uiW && y >= kCase.m_uiY &&
                                     y < kCase.m_uiY + kCase.m_uiH;
                const uint32_t uiExpected = bInside ? (Pattern(x, y) & uiMask) : 0;
                // Reports only the first three wrong pixels, while uiWrong keeps counting all of
                // them for the final check.
                if (FilePixel(kFile, 800, uiBytes, x, y) != uiExpected && ++uiWrong <= 3)
                {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(uiWrong, 0u);
    }
}

TEST_F(CGfxEnvFBDeviceTest, APassWaitsOnceAndCopiesEveryListedRectangle)
{
    CFBDevicePortVirtual* pkPort = VirtualPort("pass", 64, 16);
    // A fake clock in microseconds: the sleep hook records each requested wait and moves the clock
    // on by that amount, so the pacing can be seen without real time passing.
    Qe_UInt64 uiNow = 0;
    std::vector<Qe_UInt64> akSleeps;
    pkPort->SetClock([&] { return uiNow; },
                     [&](Qe_UInt64 uiMicroseconds)
                     {
                         akSleeps.push_back(uiMicroseconds);
                         uiNow += uiMicroseconds;
                     });
    // Registers the environment with the component manager, which owns it from here on; TearDown
    // deletes it.
    ASSERT_TRUE(CGfxEnvFBDevice::CreateInstance(64, 16, 1, false, "/dev/fb0", pkPort));
    CGfxEnvFBDevice& rkEnv = static_cast<CGfxEnvFBDevice&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    FillDrawBuffer(rkEnv);

    Qe_TListDoubleLinked<CGUIRect> kRects;
    // Covers pixels (0..1, 0..1) at the top left.
    kRects.AddAtEnd(CGUIRect(0, 0, 2, 2));
    // Covers the bottom-right 4 x 2 pixels, (60..63, 14..15).
    kRects.AddAtEnd(CGUIRect(60, 14, 64, 16));
    // The single wait for the pass happens here, not once per listed rectangle.
    rkEnv.EndOfRefresh();
    EXPECT_TRUE(rkEnv.RefreshScreen(kRects));

    // The first blank after the start is 1/60 s away (rounded up to a microsecond).
    EXPECT_EQ(akSleeps, std::vector<Qe_UInt64>{16667});
    const std::vector<unsigned char> kFile = ReadFile(pkPort->GetFilePath());
    // A pixel inside each rectangle carries the pattern, while (2, 2) and (59, 15), just outside
    // them, stay 0.
    EXPECT_EQ(FilePixel(kFile, 64, 4, 1, 1), Pattern(1, 1));
    EXPECT_EQ(FilePixel(kFile, 64, 4, 63, 15), Pattern(63, 15));
    EXPECT_EQ(FilePixel(kFile, 64, 4, 2, 2), 0u);
    EXPECT_EQ(FilePixel(kFile, 64, 4, 59, 15), 0u);
}

TEST_F(CGfxEnvFBDeviceTest, VerticalBlanksArePacedAtSixtyHertz)
{
    CFBDevicePortVirtual* pkPort = VirtualPort("vsync", 8, 8);
    Qe_UInt64 uiNow = 1000000; // the clock need not start at 0
    std::vector<Qe_UInt64> akSleeps;
    pkPort->SetClock([&] { return uiNow; },
                     [&](Qe_UInt64 uiMicroseconds)
                     {
                         akSleeps.push_back(uiMicroseconds);
                         uiNow += uiMicroseconds;
                     });
    CGfxEnvFBDevice kEnv(8, 8, 1, false, "/dev/fb0", pkPort);
    ASSERT_TRUE(kEnv.IsCreated());

    kEnv.EndOfRefresh(); // to the blank at 16667
    kEnv.EndOfRefresh(); // on a blank: the next one, at 33334
    uiNow += 20000;      // 53334: a late frame waits only for the blank at 66667
    kEnv.EndOfRefresh();
    uiNow += 100000; // 166667 is a blank itself: the next is 183334
    kEnv.EndOfRefresh();
    // The comments above count from the start at 1000000. Each sleep is the next blank minus now:
    // 16667, then 33334 - 16667, then 66667 - 53334 = 13333, then 183334 - 166667 = 16667. Blanks
    // lie at whole multiples of 1/60 s rounded up, e.g. 2 * 16666.67 gives 33334.
    EXPECT_EQ(akSleeps, (std::vector<Qe_UInt64>{16667, 16667, 13333, 16667}));

    // With vertical sync off, EndOfRefresh no longer sleeps, so the count stays at four.
    kEnv.SetVSyncEnabled(false);
    kEnv.EndOfRefresh();
    EXPECT_EQ(akSleeps.size(), 4u);
}

TEST_F(CGfxEnvFBDeviceTest, AFailedVerticalBlankWaitIsLoggedAndTheCopyStillRuns)
{
    CFakeFBDevicePort::Record_t kRecord;
    CFakeFBDevicePort* pkPort = new CFakeFBDevicePort(kRecord, 8, 2, 32);
    // The fake's blank wait fails with this value, which the log line must quote.
    pkPort->m_iVSyncError = 22;
    CGfxEnvFBDevice kEnv(0, 0, 1, false, "/dev/fb0", pkPort);
    ASSERT_TRUE(kEnv.IsCreated());
    FillDrawBuffer(kEnv);
    CTraceRecorder kLog;
    // The blank wait is tried once and fails, yet the environment stays created.
    kEnv.EndOfRefresh();
    EXPECT_TRUE(kEnv.RefreshScreen(CGUIRect(0, 0, 8, 2)));
    EXPECT_EQ(kRecord.m_iVSyncWaits, 1);
    // Exactly one log line, the wait error, behind the usual source-location prefix that ends in
    // "): ".
    ASSERT_EQ(kLog.Lines().size(), 1u);
    EXPECT_NE(kLog.Lines()[0].find("): ERROR: FBIO_WAITFORVSYNC error: 22\n"), std::string::npos);
    uint32_t uiLast = 0;
    // The device's last pixel, (7, 1), sits at byte offset (8 * 2 - 1) * 4 = 60, so the copy
    // reached the very end of device memory.
    std::memcpy(&uiLast, pkPort->m_aubMemory.data() + (8 * 2 - 1) * 4, 4);
    EXPECT_EQ(uiLast, Pattern(7, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------------------------------------

struct FailureCase_t
{
    const char* m_pcName;
    // An m_iOpenResult of -1 makes the open fail; a non-zero m_iFixError or m_iVarError makes the
    // fixed or variable info request fail with that value, which the message reports as ret.
    int m_iOpenResult, m_iFixError, m_iVarError;
    // The memory mapping fails, and by then the geometry has been read.
    bool m_bMapFails;
    unsigned m_uiBitsPerPixel;
    // The one error line expected, taken from "ERROR: " onward.
    const char* m_pcMessage;
    // Whether the port must have been closed once; this is true for every case that got past the
    // open.
    bool m_bClosed;
    // The device's geometry was read before the failure.
    bool m_bGeometryRead;
};

TEST_F(CGfxEnvFBDeviceTest, ADeviceThatCannotBeSetUpIsNotCreatedAndNeverTouched)
{
    // Only the mapping failure leaves the device's 32 x 8 geometry in place; both unsupported
    // depths keep the 640 x 400 passed in.
    const FailureCase_t akCases[] = {
        {"open", -1, 0, 0, false, 32,
         "ERROR: CGfxEnvFBDevice::InitDevice: Can't open fb device (/dev/fb7)!\n", false, false},
        {"fixed info", 3, 25, 0, false, 32,
         "ERROR: CGfxEnvFBDevice::InitDevice: Can't get the fixed info! (ret: 25)\n", true, false},
        {"variable info", 3, 0, 5, false, 32,
         "ERROR: CGfxEnvFBDevice::InitDevice: Can't get variable info! (ret: 5)\n", true, false},
        {"map", 3, 0, 0, true, 32, "ERROR: CGfxEnvFBDevice::InitDevice: Can't map device into mem!\n", true,
         true},
        {"24 bits", 3, 0, 0, false, 24,
         "ERROR: CGfxEnvFBDevice::InitDevice: Unsupported depth of 24 bits per pixel; only 16 and 32 are "
         "supported!\n",
         true, false},
        {"4 bits", 3, 0, 0, false, 4,
         "ERROR: CGfxEnvFBDevice::InitDevice: Unsupported depth of 4 bits per pixel; only 16 and 32 are "
         "supported!\n",
         true, false},
    };
    for (const FailureCase_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        CFakeFBDevicePort::Record_t kRecord;
        {
            // A 32 x 8 device at the case's depth; the failure switches below are set before the
            // environment opens it.
            CFakeFBDevicePort* pkPort = new CFakeFBDevicePort(kRecord, 32, 8, kCase.m_uiBitsPerPixel);
            pkPort->m_iOpenResult = kCase.m_iOpenResult;
            pkPort->m_iFixError = kCase.m_iFixError;
            pkPort->m_iVarError = kCase.m_iVarError;
            pkPort->m_bMapFails = kCase.m_bMapFails;
            // A copy of device memory, used afterwards to show that nothing was written.
            const std::vector<unsigned char> kBefore = pkPort->m_aubMemory;
            CTraceRecorder kLog;
            // Inside an inner scope, so the environment and its port are destroyed before the
            // record is checked after the block.
            CGfxEnvFBDevice kEnv(640, 400, 1, false, "/dev/fb7", pkPort);

            // One error line, the last (a mapping failure follows the geometry's debug line).
            const std::vector<std::string> kLines = kLog.Lines();
            EXPECT_EQ(kLog.Count("ERROR: "), 1u);
            ASSERT_FALSE(kLines.empty());
            // The message begins three characters after the "): " found here, that is, at "ERROR:
            // ".
            const size_t uiAt = kLines.back().find("): ERROR: ");
            ASSERT_NE(uiAt, std::string::npos) << "error lines carry the source file and line";
            // An rfind from position 0 can only match at the start, so this is a prefix test.
            EXPECT_EQ(kLines.back().rfind("GfxEnvFBDevice(", 0), 0u);
            EXPECT_EQ(kLines.back().substr(uiAt + 3), kCase.m_pcMessage);

            EXPECT_FALSE(kEnv.IsCreated());
            // Neither the frame buffer nor the draw buffer is set when set-up fails.
            EXPECT_EQ(kEnv.GetFrameBuffers()[0], nullptr);
            EXPECT_EQ(kEnv.GetDrawBuffer(), nullptr);
            // Only the mapping failure comes after the geometry was read, so only that case
            // reports the device's 32 x 8.
            EXPECT_EQ(kEnv.GetWidth(), kCase.m_bGeometryRead ? 32u : 640u);
            EXPECT_EQ(kEnv.GetHeight(), kCase.m_bGeometryRead ? 8u : 400u);
            // Set-up failures report RGB_565 even at 32 bits per pixel, whether or not the
            // geometry was read.
            EXPECT_EQ(kEnv.GetColorFormat(), CGUICommonEnums::RGB_565);
            // An uncreated environment refuses to copy, and the EndOfRefresh below makes no blank
            // wait.
            EXPECT_FALSE(kEnv.RefreshScreen(CGUIRect(0, 0, 10, 10)));
            kEnv.EndOfRefresh();
            EXPECT_EQ(kRecord.m_iVSyncWaits, 0);
            EXPECT_EQ(pkPort->m_aubMemory, kBefore);
        }
        // Checked once kEnv is gone: nothing was mapped, so nothing is unmapped; an opened device
        // is closed once; and the port is deleted either way.
        EXPECT_EQ(kRecord.m_iUnmaps, 0);
        EXPECT_EQ(kRecord.m_iCloses, kCase.m_bClosed ? 1 : 0) << "an opened device is closed again";
        EXPECT_TRUE(kRecord.m_bDeleted);
    }
}

TEST_F(CGfxEnvFBDeviceTest, CreateInstanceRegistersOnlyAWorkingDevice)
{
    CFakeFBDevicePort::Record_t kFailed;
    CFakeFBDevicePort* pkFailing = new CFakeFBDevicePort(kFailed, 8, 8, 32);
    pkFailing->m_bMapFails = true;
    // A failing device is not registered, and its port is deleted right away.
    EXPECT_FALSE(CGfxEnvFBDevice::CreateInstance(8, 8, 1, false, "/dev/fb0", pkFailing));
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGfxEnv());
    EXPECT_TRUE(kFailed.m_bDeleted);

    CFakeFBDevicePort::Record_t kWorking;
    EXPECT_TRUE(CGfxEnvFBDevice::CreateInstance(8, 8, 1, false, "/dev/fb0",
                                                new CFakeFBDevicePort(kWorking, 8, 8, 32)));
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasGfxEnv());

    CFakeFBDevicePort::Record_t kSecond;
    // Refused while another instance is registered; its port is deleted without ever being opened.
    EXPECT_FALSE(CGfxEnvFBDevice::CreateInstance(8, 8, 1, false, "/dev/fb0",
                                                 new CFakeFBDevicePort(kSecond, 8, 8, 32)));
    EXPECT_TRUE(kSecond.m_bDeleted);
    EXPECT_EQ(kSecond.m_kOpenedPath, "") << "the second device is never opened";

    // Deleting the registered environment unmaps, closes and deletes its port once each.
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
    EXPECT_EQ(kWorking.m_iUnmaps, 1);
    EXPECT_EQ(kWorking.m_iCloses, 1);
    EXPECT_TRUE(kWorking.m_bDeleted);
}

TEST_F(CGfxEnvFBDeviceTest, TheRealDevicePortReportsAMissingPathAndANonDevice)
{
    {
        CTraceRecorder kLog;
        // The real Linux port on a path that does not exist: the open fails and the message names
        // the path.
        EXPECT_FALSE(CGfxEnvFBDevice::CreateInstance(800, 480, 1, false, "/nonexistent/skylet/fb0",
                                                     new CFBDevicePortLinux()));
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(
            kLog.Lines()[0].find(
                "): ERROR: CGfxEnvFBDevice::InitDevice: Can't open fb device (/nonexistent/skylet/fb0)!\n"),
            std::string::npos);
    }
    {
        // A regular file opens but refuses the screen-information request (ENOTTY).
        const std::string kPath = TestFile("regular");
        m_akFiles.push_back(kPath);
        // The temporary stream writes the text and closes at the end of the statement, before the
        // port opens the file.
        std::ofstream(kPath) << "not a framebuffer";
        CTraceRecorder kLog;
        EXPECT_FALSE(
            CGfxEnvFBDevice::CreateInstance(800, 480, 1, false, kPath.c_str(), new CFBDevicePortLinux()));
        ASSERT_EQ(kLog.Lines().size(), 1u);
        EXPECT_NE(
            kLog.Lines()[0].find("): ERROR: CGfxEnvFBDevice::InitDevice: Can't get the fixed info! (ret: " +
                                 std::to_string(ENOTTY) + ")\n"),
            std::string::npos);
    }
    // Neither failed attempt left an environment registered.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGfxEnv());
}
