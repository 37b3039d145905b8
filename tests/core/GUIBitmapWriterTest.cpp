// BMP files of buffers, planes and screenshots: the exact bytes, the pixel conversions and the free
// file names.
#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUI.h"
#include "core/GUIBitmapWriter.h"
#include "core/GUIObject.h"
#include "core/GfxWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Reads and sets CGUIBitmapWriter's static file counter, which GetFreeFilename keeps between
// calls, so each case can start numbering at shot_0 and check where the search for a free name
// stopped.
class CGUIBitmapWriterAccess
{
public:
    static void SetCounter(Qe_Int iCounter) { CGUIBitmapWriter::ms_iFileCounter = iCounter; }
    static Qe_Int Counter() { return CGUIBitmapWriter::ms_iFileCounter; }
};

namespace
{
typedef std::vector<Qe_UByte> Bytes;

// The headers of a 32-bit BMP of that size.
Bytes Header(Qe_UInt uiWidth, Qe_UInt uiHeight)
{
    // Four bytes per 32-bit pixel, and rows need no padding because each row is already a multiple
    // of four bytes. For 2 by 2 this is 16.
    const Qe_UInt uiData = uiWidth * uiHeight * 4;
    // 54 is the 14-byte BMP file header plus the 40-byte info header, so a 2 by 2 image gives 54 +
    // 16 = 70, the size the first case asserts.
    const Qe_UInt uiFile = 54 + uiData;
    const auto Le32 = [](Qe_UInt v) -> Bytes
    {
        return {static_cast<Qe_UByte>(v), static_cast<Qe_UByte>(v >> 8), static_cast<Qe_UByte>(v >> 16),
                static_cast<Qe_UByte>(v >> 24)};
    };
    Bytes aubHeader = {'B', 'M'};
    // These are the file size, a reserved word, the offset of the pixels right after the 54 header
    // bytes, the info header size, then width and height. A positive height means the rows are
    // stored bottom-up. Every field is written lowest byte first.
    for (const Bytes& rkField : {Le32(uiFile), Le32(0), Le32(54), Le32(40), Le32(uiWidth), Le32(uiHeight)})
    {
        aubHeader.insert(aubHeader.end(), rkField.begin(), rkField.end());
    }
    // One colour plane and 32 bits per pixel, each as a 16-bit little-endian field, followed by
    // zero compression, the data size and zeroed resolution and palette fields.
    aubHeader.insert(aubHeader.end(), {1, 0, 32, 0});
    for (const Bytes& rkField : {Le32(0), Le32(uiData), Le32(0), Le32(0), Le32(0), Le32(0)})
    {
        aubHeader.insert(aubHeader.end(), rkField.begin(), rkField.end());
    }
    return aubHeader;
}

// Reads the whole file as raw bytes. A missing file gives an empty vector, which cannot equal any
// expected header.
Bytes ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

std::string Text(const Qe_String& kText)
{
    Qe_Char* pcText = kText.ToASCII_Alloc();
    const std::string kResult(pcText != nullptr ? pcText : "");
    delete[] pcText;
    return kResult;
}

bool Exists(const std::string& kPath)
{
    struct stat kStat;
    return ::stat(kPath.c_str(), &kStat) == 0;
}

// Opening an output stream is enough to create an empty file, so GetFreeFilename treats that name
// as taken.
void Touch(const std::string& kPath)
{
    std::ofstream kOut(kPath);
}

// CreateBMPData returns only the converted pixel data without headers, and its length comes back
// in uiSize. The caller owns that buffer, so it is copied and freed here.
Bytes Convert(const Bytes& aubSource, Qe_UInt uiWidth, Qe_UInt uiHeight, Qe_UInt uiBPP,
              CGUICommonEnums::ImageType_t eFormat, Qe_Bool bFlipped = false)
{
    Qe_UInt uiSize = 0;
    Qe_UByte* pubBMP = CGUIBitmapWriter::CreateBMPData(aubSource.data(), uiWidth, uiHeight, uiBPP, eFormat,
                                                       bFlipped, uiSize);
    Bytes aubResult(pubBMP, pubBMP + uiSize);
    delete[] pubBMP;
    return aubResult;
}

class GUIBitmapWriterTest : public ::testing::Test
{
protected:
    // Each case writes into its own directory named from the process id and the test name, so
    // repeated or parallel runs do not see each other's files. The counter is reset so that the
    // first free name is shot_0.
    GUIBitmapWriterTest()
    {
        const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_kDir =
            std::string(SKYLET_TEST_OUTPUT_DIR) + "/bmp-" + std::to_string(::getpid()) + "-" + pkInfo->name();
        ::mkdir(SKYLET_TEST_OUTPUT_DIR, 0755);
        ::mkdir(m_kDir.c_str(), 0755);
        CGUIBitmapWriterAccess::SetCounter(0);
    }
    // Removes the names the cases can produce, shot_0 to shot_4, and then the directory. rmdir
    // leaves the directory in place if anything else is still inside.
    ~GUIBitmapWriterTest() override
    {
        for (int i = 0; i < 5; ++i)
        {
            std::remove(Name(i).c_str());
        }
        ::rmdir(m_kDir.c_str());
    }

    // The base name passed to the writer. The writer appends an underscore, the counter and .bmp,
    // the same way Name builds it.
    std::string Base() const { return m_kDir + "/shot"; }
    std::string Name(int i) const { return Base() + "_" + std::to_string(i) + ".bmp"; }

    std::string m_kDir;
    CTraceRecorder m_kLog;
};
} // namespace

TEST_F(GUIBitmapWriterTest, TwoByTwoBufferIsWrittenByteForByte)
{
    // ARGB_8888 bytes (alpha, red, green, blue), rows top-down.
    const Bytes aubPixels = {0xFF, 0x11, 0x12, 0x13, 0xFE, 0x21, 0x22, 0x23,  // top row
                             0xFD, 0x31, 0x32, 0x33, 0xFC, 0x41, 0x42, 0x43}; // bottom row
    // The directory is empty and the counter is 0, so this 2 by 2 buffer of 4-byte pixels lands in
    // shot_0.bmp.
    CGUIBitmapWriter::WriteBufferToBMP(Base().c_str(), aubPixels.data(), 2, 2, 4, CGUICommonEnums::ARGB_8888);
    Bytes aubExpected = Header(2, 2);
    // Bottom row first, each pixel blue, green, red, alpha.
    aubExpected.insert(aubExpected.end(), {0x33, 0x32, 0x31, 0xFD, 0x43, 0x42, 0x41, 0xFC, 0x13, 0x12, 0x11,
                                           0xFF, 0x23, 0x22, 0x21, 0xFE});
    const Bytes aubFile = ReadFile(Name(0));
    ASSERT_EQ(aubFile.size(), 70u);
    EXPECT_EQ(aubFile, aubExpected);
    EXPECT_TRUE(m_kLog.Lines().empty());
}

TEST_F(GUIBitmapWriterTest, PixelsOfEveryFormatBecomeBlueGreenRedAlpha)
{
    struct Case
    {
        const char* pcName;
        CGUICommonEnums::ImageType_t eFormat;
        Qe_UInt uiBPP;
        Bytes aubSource;
        Bytes aubExpected;
    };
    // Each case converts one pixel and expects it as blue, green, red, alpha. For ARGB, the source
    // {1, 2, 3, 4} holds alpha 1, red 2, green 3 and blue 4, so the output is {4, 3, 2, 1}. The
    // RGB565 cases expect alpha 0xFF. An unhandled format and a pixel too small for its format
    // both give the same fixed {0, 0, 255, 255}.
    const std::vector<Case> akCases = {
        {"RGB565 red", CGUICommonEnums::RGB_565, 2, {0x00, 0xF8}, {0x00, 0x00, 0xF8, 0xFF}},
        {"RGB565 green", CGUICommonEnums::RGB_565, 2, {0xE0, 0x07}, {0x00, 0xFC, 0x00, 0xFF}},
        {"RGB565 blue", CGUICommonEnums::RGB_565, 2, {0x1F, 0x00}, {0xF8, 0x00, 0x00, 0xFF}},
        {"ARGB", CGUICommonEnums::ARGB_8888, 4, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {"ABGR", CGUICommonEnums::ABGR_8888, 4, {1, 2, 3, 4}, {2, 3, 4, 1}},
        {"RGBA", CGUICommonEnums::RGBA_8888, 4, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"BGRA", CGUICommonEnums::BGRA_8888, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"unknown format", CGUICommonEnums::RGB_565_A8, 3, {1, 2, 3}, {0, 0, 255, 255}},
        // Two bytes cannot hold a 32-bit pixel: nothing beyond them is read.
        {"pixel smaller than its format", CGUICommonEnums::BGRA_8888, 2, {1, 2}, {0, 0, 255, 255}},
    };
    for (const Case& rkCase : akCases)
    {
        EXPECT_EQ(Convert(rkCase.aubSource, 1, 1, rkCase.uiBPP, rkCase.eFormat), rkCase.aubExpected)
            << rkCase.pcName;
    }
}

TEST_F(GUIBitmapWriterTest, FlippedSourcesKeepTheirRowOrder)
{
    const Bytes aubTwoRows = {1, 0, 0, 0, 2, 0, 0, 0};
    // An unflipped source is taken as top-down, so its rows are reversed into the BMP's bottom-up
    // order. A flipped source is copied in its own order.
    EXPECT_EQ(Convert(aubTwoRows, 1, 2, 4, CGUICommonEnums::BGRA_8888, false),
              (Bytes{2, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Convert(aubTwoRows, 1, 2, 4, CGUICommonEnums::BGRA_8888, true),
              (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));
    // Preset to a non-zero value to show that a null source returns null and also resets the size
    // to 0.
    Qe_UInt uiSize = 7;
    EXPECT_EQ(CGUIBitmapWriter::CreateBMPData(nullptr, 2, 2, 4, CGUICommonEnums::BGRA_8888, false, uiSize),
              nullptr);
    EXPECT_EQ(uiSize, 0u);
}

TEST_F(GUIBitmapWriterTest, FreeNamesSkipFilesThatExist)
{
    EXPECT_EQ(Text(CGUIBitmapWriter::GetFreeFilename(Base().c_str())), Name(0));
    Touch(Name(0));
    Touch(Name(1));
    EXPECT_EQ(Text(CGUIBitmapWriter::GetFreeFilename(Base().c_str())), Name(2));
    // shot_0 and shot_1 exist, so the search moves on to 2, and the counter stops at the index of
    // the name it returned.
    EXPECT_EQ(CGUIBitmapWriterAccess::Counter(), 2);
    // The counter moves only past names that exist.
    EXPECT_EQ(Text(CGUIBitmapWriter::GetFreeFilename(Base().c_str())), Name(2));
    EXPECT_EQ(CGUIBitmapWriterAccess::Counter(), 2);
}

TEST_F(GUIBitmapWriterTest, AFileThatCannotBeCreatedIsReported)
{
    // The missing subdirectory is not created, so opening the file fails and WriteBMP logs an
    // error instead of writing.
    const std::string kName = m_kDir + "/missing/shot_0.bmp";
    const Qe_UByte aubPixel[4] = {1, 2, 3, 4};
    CGUIBitmapWriter::WriteBMP(kName.c_str(), aubPixel, 1, 1);
    EXPECT_FALSE(Exists(kName));
    const std::vector<std::string> akLines = m_kLog.Lines();
    ASSERT_EQ(akLines.size(), 1u);
    EXPECT_EQ(akLines[0].rfind("GUIBitmapWriter(", 0), 0u);
    EXPECT_NE(
        akLines[0].find("): ERROR: CGUIBitmapWriter::WriteBMP: Could not create file '" + kName + "'.\n"),
        std::string::npos);
}

TEST_F(GUIBitmapWriterTest, NoPixelsNoFile)
{
    // A null pixel buffer produces a debug line and no file.
    CGUIBitmapWriter::WriteBufferToBMP(Base().c_str(), nullptr, 2, 2, 4, CGUICommonEnums::BGRA_8888);
    EXPECT_EQ(m_kLog.Lines(), (std::vector<std::string>{"DEBUG: no filled buffer"}));

    CRecordingGfxWrap kGfx;
    CPlaneLog kPlanes;
    kGfx.SetPlaneFactory(kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
    CGUIObject kOwner(nullptr, 0, 0, 10, 10);
    m_kLog.Clear();
    // The plane is made 0 by 0 and never filled. The writer reports this and creates no file.
    const GUIBitmapPlaneID_t uiID = kGfx.CreateBitmapPlane(kOwner, 0, 0);
    CGUIBitmapWriter::WriteBitmapPlaneToBMP(Name(0).c_str(), uiID);
    EXPECT_EQ(m_kLog.Count("DEBUG: no filled bitmapplane"), 1u);
    EXPECT_FALSE(Exists(Name(0)));
    kGfx.DeInit();
}

TEST_F(GUIBitmapWriterTest, APlaneIsWrittenInItsOwnRowOrder)
{
    CRecordingGfxWrap kGfx;
    CPlaneLog kPlanes;
    kGfx.SetPlaneFactory(kPlanes.Factory(2, CGUICommonEnums::RGB_565, true));
    CGUIObject kOwner(nullptr, 0, 0, 10, 10);
    const GUIBitmapPlaneID_t uiID = kGfx.CreateBitmapPlane(kOwner, 1, 2);
    // Rows bottom-up already: red, then blue.
    static_cast<CTestBitmapPlane&>(kGfx.GetBitmapPlane(uiID)).m_aubPixels = {0x00, 0xF8, 0x1F, 0x00};
    CGUIBitmapWriter::WriteBitmapPlaneToBMP(Name(3).c_str(), uiID);
    Bytes aubExpected = Header(1, 2);
    // The first plane row, red, becomes the first file row. Its bytes 0x00, 0xF8 read
    // little-endian as 0xF800, all red bits, and are written as blue 0, green 0, red 0xF8, alpha
    // 0xFF.
    aubExpected.insert(aubExpected.end(), {0x00, 0x00, 0xF8, 0xFF, 0xF8, 0x00, 0x00, 0xFF});
    EXPECT_EQ(ReadFile(Name(3)), aubExpected);
    kGfx.DeInit();
}

namespace
{
class CScreenshotRoot : public CGUI
{
public:
    // A 2 by 2 root at the origin, matching the wrapper's 2 by 2 screen, so the screenshot covers
    // exactly four pixels.
    CScreenshotRoot() : CGUI(0, 0, 2, 2) {}
};

// Paints its drawn pixel into the plane that is the drawing target, as a renderer would.
class CPixelPainter : public CGUIObject
{
public:
    CPixelPainter(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Bytes aubColour)
        : CGUIObject(pkParent, vX, vY, 1, 1), m_aubColour(aubColour)
    {
    }
    // Writes straight into the plane that is the current drawing target, so the screenshot's bytes
    // show which plane was bound while the interface drew.
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        CTestBitmapPlane& rkPlane =
            static_cast<CTestBitmapPlane&>(rkGfx.GetBitmapPlane(rkGfx.GetUsedBitmapPlaneID()));
        // The byte offset of the object's pixel in a row-major plane of 4-byte pixels. On a 2-wide
        // plane, (1, 0) is byte 4 and (0, 1) is byte 8.
        const size_t uiPixel = static_cast<size_t>(GetAbsXPos() + GetAbsYPos() * rkPlane.GetWidth()) * 4;
        std::copy(m_aubColour.begin(), m_aubColour.end(), rkPlane.m_aubPixels.begin() + uiPixel);
        return true;
    }

private:
    Bytes m_aubColour;
};
} // namespace

TEST_F(GUIBitmapWriterTest, ScreenshotOfTheWholeInterface)
{
    CRecordingGfxWrap kGfx(2, 2);
    CPlaneLog kPlanes;
    kGfx.SetPlaneFactory(kPlanes.Factory(4, CGUICommonEnums::BGRA_8888));
    {
        CScreenshotRoot kRoot;
        new CPixelPainter(&kRoot, 1, 0, {0x10, 0x20, 0x30, 0xFF}); // top right
        new CPixelPainter(&kRoot, 0, 1, {0x40, 0x50, 0x60, 0x80}); // bottom left
        // With shot_0 taken, the screenshot has to go to shot_1.
        Touch(Name(0));
        CGUIBitmapWriter::CreateScreenshot(Base().c_str());
        // The plane made for the screenshot has been deleted once, and the drawing target is set
        // back to 0 afterwards.
        EXPECT_EQ(kPlanes.m_iDeleted, 1);
        EXPECT_EQ(kGfx.GetUsedBitmapPlaneID(), 0u);
    }
    Bytes aubExpected = Header(2, 2);
    // The plane holds its rows top-down, so the file starts with its bottom row: the bottom-left
    // painter's pixel, then an untouched zero pixel. The top row follows, with a zero pixel and
    // then the top-right painter's pixel.
    aubExpected.insert(aubExpected.end(),
                       {0x40, 0x50, 0x60, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF});
    EXPECT_EQ(ReadFile(Name(1)), aubExpected);
}
