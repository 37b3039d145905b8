/*
 * Tests the virtual framebuffer port, which keeps a framebuffer's pixels in a file behind a small
 * header. The tests cover the default file path built from TMPDIR and the device name, the screen
 * info and mapping the port reports, the header it writes and the checks its decoder makes, and
 * its refusal to open through a symbolic link. Each test works on files under the test output
 * folder and removes them when it ends.
 */
#include "platform/linux/FBDevicePortVirtual.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The process ID in the name keeps test processes running side by side from sharing a file. For
// example, name "describe" in process 4321 gives fbport-4321-describe.raw.
std::string TestFile(const std::string& kName)
{
    return std::string(SKYLET_TEST_OUTPUT_DIR) + "/fbport-" + std::to_string(::getpid()) + "-" + kName +
           ".raw";
}

// A missing or unreadable file gives an empty vector, because the stream iterators meet the end at
// once.
std::vector<unsigned char> ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// Sets TMPDIR for the life of the object and restores it afterwards.
class CScopedTmpDir
{
public:
    // Records whether TMPDIR was set, and its old value, before changing it, so the destructor can
    // restore either state. A null value unsets the variable instead of setting it.
    explicit CScopedTmpDir(const char* pcValue)
    {
        const char* pcOld = std::getenv("TMPDIR");
        m_bHadOld = pcOld != nullptr;
        m_kOld = m_bHadOld ? pcOld : "";
        if (pcValue != nullptr)
        {
            ::setenv("TMPDIR", pcValue, 1);
        }
        else
        {
            ::unsetenv("TMPDIR");
        }
    }
    // A variable that was not set before is removed again, not left empty.
    ~CScopedTmpDir()
    {
        if (m_bHadOld)
        {
            ::setenv("TMPDIR", m_kOld.c_str(), 1);
        }
        else
        {
            ::unsetenv("TMPDIR");
        }
    }

private:
    bool m_bHadOld;
    std::string m_kOld;
};
} // namespace

// TMPDIR chooses the folder. Only the last component of the device name goes into the file name.
TEST(CFBDevicePortVirtualTest, TheFileIsNamedAfterTheDeviceInTheTemporaryDirectory)
{
    {
        CScopedTmpDir kTmp("/var/tmp/x");
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/fb0"), "/var/tmp/x/skylet-fb0.raw");
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("fb1"), "/var/tmp/x/skylet-fb1.raw");
        // No directory can be reached through the device name.
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/../../etc/passwd"),
                  "/var/tmp/x/skylet-passwd.raw");
        // The space and the asterisk are each replaced by one underscore, giving fb_0_.
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/fb 0*"), "/var/tmp/x/skylet-fb_0_.raw");
        // A name that ends in a slash has an empty last component, and fb is used in its place.
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/"), "/var/tmp/x/skylet-fb.raw");
    }
    {
        // With TMPDIR unset, the folder falls back to /tmp.
        CScopedTmpDir kTmp(nullptr);
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/fb0"), "/tmp/skylet-fb0.raw");
    }
    {
        // An empty TMPDIR is treated like an unset one.
        CScopedTmpDir kTmp("");
        EXPECT_EQ(CFBDevicePortVirtual::DefaultFilePath("/dev/fb0"), "/tmp/skylet-fb0.raw");
    }
}

// The eight channel bytes are offset and length pairs, as the checks of red.offset at index 0 and
// green.length at index 3 show. At 32 bits, a line-pixel count of 0 gives lines of width × 4 = 160
// bytes. At 16 bits, 48 line pixels make each line wider than the 40-pixel screen: 48 × 2 = 96
// bytes.
TEST(CFBDevicePortVirtualTest, TheDeviceDescribesItselfAndItsFile)
{
    struct Case_t
    {
        unsigned m_uiBits, m_uiLinePixels, m_uiLineLength;
        unsigned char m_aubChannels[8];
    } akCases[] = {
        {32, 0, 40 * 4, {16, 8, 8, 8, 0, 8, 0, 0}},
        {16, 48, 48 * 2, {11, 5, 5, 6, 0, 5, 0, 0}},
    };
    for (const Case_t& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_uiBits);
        const std::string kPath = TestFile("describe");
        {
            CFBDevicePortVirtual kPort(40, 3, kCase.m_uiBits, kCase.m_uiLinePixels, kPath);
            const Qe_Int iHandle = kPort.Open("/dev/fb0");
            ASSERT_GE(iHandle, 0);
            EXPECT_EQ(kPort.GetFilePath(), kPath);
            fb_fix_screeninfo kFix;
            fb_var_screeninfo kVar;
            ASSERT_EQ(kPort.GetFixedScreenInfo(iHandle, kFix), 0);
            ASSERT_EQ(kPort.GetVariableScreenInfo(iHandle, kVar), 0);
            EXPECT_EQ(kFix.line_length, kCase.m_uiLineLength);
            // The frame is one line length per row: 160 × 3 = 480 bytes at 32 bits and 96 × 3 =
            // 288 at 16.
            EXPECT_EQ(kFix.smem_len, kCase.m_uiLineLength * 3);
            EXPECT_EQ(kVar.xres, 40u);
            EXPECT_EQ(kVar.yres, 3u);
            EXPECT_EQ(kVar.bits_per_pixel, kCase.m_uiBits);
            EXPECT_EQ(kVar.red.offset, kCase.m_aubChannels[0]);
            EXPECT_EQ(kVar.green.length, kCase.m_aubChannels[3]);
            // Only the handle returned by Open is accepted; the next handle number gets EBADF.
            EXPECT_EQ(kPort.GetFixedScreenInfo(iHandle + 1, kFix), EBADF);

            // Mapping is limited to the frame, so one byte more than a whole frame returns null.
            EXPECT_EQ(kPort.Map(iHandle, kCase.m_uiLineLength * 3 + 1), nullptr) << "more than a frame";
            unsigned char* pubPixels =
                static_cast<unsigned char*>(kPort.Map(iHandle, kCase.m_uiLineLength * 3));
            ASSERT_NE(pubPixels, nullptr);
            // Both ends of the mapping are written so that the file read below can check that the
            // whole frame reaches the file.
            pubPixels[0] = 0x12;
            pubPixels[kCase.m_uiLineLength * 3 - 1] = 0x34;
            // Another reader sees the picture while the device is mapped.
            const std::vector<unsigned char> kFile = ReadFile(kPath);
            // The file holds the header followed by exactly one frame, and the pixels start right
            // after the header.
            ASSERT_EQ(kFile.size(), CFBDevicePortVirtual::cuiHeaderSize + kCase.m_uiLineLength * 3);
            EXPECT_EQ(kFile[CFBDevicePortVirtual::cuiHeaderSize], 0x12);
            EXPECT_EQ(kFile.back(), 0x34);

            CFBDevicePortVirtual::Header_t kHeader;
            ASSERT_TRUE(CFBDevicePortVirtual::DecodeHeader(kFile.data(), static_cast<Qe_UInt>(kFile.size()),
                                                           kHeader));
            // The header opens with an eight-byte magic text. Version 1 puts the pixels at offset
            // 64.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(kFile.data()), 8), "SKYLETFB");
            EXPECT_EQ(kHeader.m_uiVersion, 1u);
            EXPECT_EQ(kHeader.m_uiPixelOffset, 64u);
            EXPECT_EQ(kHeader.m_uiWidth, 40u);
            EXPECT_EQ(kHeader.m_uiHeight, 3u);
            EXPECT_EQ(kHeader.m_uiBitsPerPixel, kCase.m_uiBits);
            EXPECT_EQ(kHeader.m_uiLineLength, kCase.m_uiLineLength);
            EXPECT_EQ(std::memcmp(kHeader.m_aubChannels, kCase.m_aubChannels, 8), 0);

            kPort.Unmap(pubPixels, kCase.m_uiLineLength * 3);
            kPort.Close(iHandle);
        }
        // The picture stays in the file after the device is gone.
        EXPECT_EQ(ReadFile(kPath).back(), 0x34);
        // The port leaves its file behind, so the test removes it.
        std::remove(kPath.c_str());
    }
}

TEST(CFBDevicePortVirtualTest, DecodingRefusesDamagedHeaders)
{
    // A valid header for a 10 × 5 screen at 32 bits with 40-byte lines. The decoder must accept it
    // in 64 bytes and refuse a block one byte shorter.
    CFBDevicePortVirtual::Header_t kGood = {1, 64, 10, 5, 32, 40, {16, 8, 8, 8, 0, 8, 0, 0}};
    unsigned char aubBlock[64];
    CFBDevicePortVirtual::EncodeHeader(kGood, aubBlock);
    CFBDevicePortVirtual::Header_t kOut;
    ASSERT_TRUE(CFBDevicePortVirtual::DecodeHeader(aubBlock, 64, kOut));
    EXPECT_FALSE(CFBDevicePortVirtual::DecodeHeader(aubBlock, 63, kOut));

    struct Damage_t
    {
        const char* m_pcName;
        void (*m_pfnDamage)(CFBDevicePortVirtual::Header_t&);
    } akDamages[] = {
        {"version", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiVersion = 2; }},
        {"pixel offset", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiPixelOffset = 32; }},
        {"depth", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiBitsPerPixel = 24; }},
        {"no width", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiWidth = 0; }},
        {"no height", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiHeight = 0; }},
        {"short lines", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_uiLineLength = 39; }},
        {"channel outside the pixel", [](CFBDevicePortVirtual::Header_t& rk) { rk.m_aubChannels[0] = 30; }},
    };
    // Each damage starts from a copy of the good header, so only one field is wrong at a time. A
    // 39-byte line is one byte short of 10 × 4. A red offset of 30 with length 8 ends past the
    // 32-bit pixel.
    for (const Damage_t& kDamage : akDamages)
    {
        SCOPED_TRACE(kDamage.m_pcName);
        CFBDevicePortVirtual::Header_t kBad = kGood;
        kDamage.m_pfnDamage(kBad);
        CFBDevicePortVirtual::EncodeHeader(kBad, aubBlock);
        EXPECT_FALSE(CFBDevicePortVirtual::DecodeHeader(aubBlock, 64, kOut));
    }
    CFBDevicePortVirtual::EncodeHeader(kGood, aubBlock);
    // A change to the first byte of the magic text alone is enough for the decoder to refuse the
    // header.
    aubBlock[0] = 'X';
    EXPECT_FALSE(CFBDevicePortVirtual::DecodeHeader(aubBlock, 64, kOut));
}

// With a symbolic link at the file path, Open returns a negative handle and the link's target
// keeps its four bytes unchanged.
TEST(CFBDevicePortVirtualTest, ALinkInPlaceOfTheFileIsNotFollowed)
{
    const std::string kTarget = TestFile("target");
    const std::string kLink = TestFile("link");
    std::ofstream(kTarget) << "keep";
    ASSERT_EQ(::symlink(kTarget.c_str(), kLink.c_str()), 0);
    CFBDevicePortVirtual kPort(4, 4, 32, 0, kLink);
    EXPECT_LT(kPort.Open("/dev/fb0"), 0);
    EXPECT_EQ(ReadFile(kTarget), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    std::remove(kLink.c_str());
    std::remove(kTarget.c_str());
}
