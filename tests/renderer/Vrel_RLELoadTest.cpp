// Loading precompiled run-length image files: accepted files become run-length bitmaps used in place or
// copied; a file whose header, palette or token stream would lead the blits outside the file or the image
// is refused, and so is a file that cannot be read whole.
#include "tests/renderer/VrelFixture.h"
#include "tests/renderer/Vrel_RLETestImage.h"

#include "base/Qe_File.h"
#include "renderer/Vrel_BitmapRLE.h"
#include "renderer/codecs/Vupo.h"
#include "renderer/codecs/Vupo_Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
const std::vector<Qe_UInt> akPalette = {0xFFFF0000, 0x8000FF00, 0xFF0000FF};

class RLELoadTest : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        Vupo::Init();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 8, 8);
        ASSERT_NE(nullptr, m_pkScreen);
    }
    void TearDown() override
    {
        m_pkScreen->Release();
        Vupo::Exit();
        VrelFixture::TearDown();
    }

    // Loads the bytes from a file over constant data (bConstant) or a plain memory file.
    bool Load(std::vector<Qe_UByte> kBytes, bool bConstant, Vupo_Bitmap& rkImg)
    {
        m_kStorage.assign(kBytes.size() / 4 + 1, 0);
        std::memcpy(m_kStorage.data(), kBytes.data(), kBytes.size());
        const Qe_UInt uiSize = static_cast<Qe_UInt>(kBytes.size());
        if (bConstant)
        {
            Qe_ROMFile kFile(m_kStorage.data(), uiSize, FS_READACCESS);
            return Vupo::Load_Img(&kFile, m_pkScreen, &rkImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0);
        }
        Qe_MemoryFile kFile(m_kStorage.data(), uiSize, FS_READACCESS);
        return Vupo::Load_Img(&kFile, m_pkScreen, &rkImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0);
    }

    Vrel_Screen* m_pkScreen = nullptr;
    std::vector<Qe_UInt> m_kStorage;
};

// A memory file that claims more bytes than it can deliver.
class ShortFile : public Qe_MemoryFile
{
public:
    ShortFile(void* pvData, Qe_UInt uiSize)
        : Qe_MemoryFile(pvData, uiSize, FS_READACCESS), m_uiClaimed(uiSize + 8)
    {
    }
    Qe_UInt GetFilesize() override { return m_uiClaimed; }

private:
    Qe_UInt m_uiClaimed;
};
} // namespace

TEST_F(RLELoadTest, ImagesLoadAsRunLengthBitmapsInPlaceOrCopied)
{
    for (Qe_UByte ubBits : {8, 16})
    {
        RLETestImage kImage(3, 2, ubBits, akPalette);
        kImage.Run(2, 0).Run(3, 1).Literal({2}).End();
        for (bool bConstant : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << "units " << int(ubBits) << " constant " << bConstant);
            Vupo_Bitmap kImg(true);
            ASSERT_TRUE(Load(kImage.Bytes(), bConstant, kImg));
            Vrel_Bitmap* pkBitmap = kImg.GetBitmap();
            ASSERT_NE(nullptr, pkBitmap);
            EXPECT_EQ(ubBits == 8 ? 2u : 3u, pkBitmap->GetType());
            EXPECT_EQ(3u, pkBitmap->GetWidth());
            EXPECT_EQ(2u, pkBitmap->GetHeight());
            EXPECT_EQ(nullptr, kImg.GetAlpha());
            EXPECT_TRUE(kImg.HasAlpha()) << "one palette entry is translucent";
            EXPECT_EQ(bConstant ? Vrel::BBT_ROM : Vrel::BBT_VREL, pkBitmap->GetBufferType());
            EXPECT_EQ(bConstant, pkBitmap->GetData() == static_cast<void*>(m_kStorage.data()));
            EXPECT_EQ(0, std::memcmp(pkBitmap->GetData(), kImage.Bytes().data(), kImage.Bytes().size()));

            // It draws: the screen gets red, red, green (half), blue, ... from the copy or the constant data.
            m_pkScreen->Clear(0);
            m_pkScreen->Blit(pkBitmap, 3, 2, 0, 0, 0, 0, 0, 255, 0);
            const Qe_UShort* pusRow = static_cast<const Qe_UShort*>(m_pkScreen->GetActiveBitmap()->GetData());
            EXPECT_EQ(0xF800, pusRow[0]);
            EXPECT_EQ(0xF800, pusRow[1]);
            EXPECT_EQ(0x07E0, pusRow[2]) << "the plain blit draws a translucent entry (nearly) opaque";
        }
    }
}

TEST_F(RLELoadTest, AStreamEndingEarlyIsAccepted)
{
    RLETestImage kImage(4, 4, 8, akPalette);
    kImage.Run(3, 0).End();
    Vupo_Bitmap kImg(true);
    EXPECT_TRUE(Load(kImage.Bytes(), false, kImg));
}

TEST_F(RLELoadTest, UnsoundFilesAreRefused)
{
    struct Case
    {
        const char* pcName;
        Qe_UByte ubBits;
        std::function<void(RLETestImage&)> pfnBuild;
    };
    const Case akCases[] = {
        {"a unit of 24 bits", 24, [](RLETestImage& k) { k.End(); }},
        {"no width", 8,
         [](RLETestImage& k)
         {
             k.Put32(16, 0);
             k.End();
         }},
        {"a height beyond the limit", 8,
         [](RLETestImage& k)
         {
             k.Put32(20, 100000);
             k.End();
         }},
        {"a palette beyond the file", 8,
         [](RLETestImage& k)
         {
             k.Put32(24, 0x40000000);
             k.End();
         }},
        {"a stream start beyond the file", 8,
         [](RLETestImage& k)
         {
             k.End();
             k.Put32(36, 0x100000);
         }},
        {"a stream start at the file's end", 8,
         [](RLETestImage& k)
         {
             k.End();
             k.Put32(36, static_cast<Qe_UInt>(k.Bytes().size()));
         }},
        {"a run leaving the image", 8, [](RLETestImage& k) { k.Run(12, 0).Run(1, 0).End(); }},
        {"literal pixels leaving the image", 16,
         [](RLETestImage& k) {
             k.Run(11, 0).Literal({1, 2}).End();
         }},
        {"a run of a missing colour", 8, [](RLETestImage& k) { k.Run(2, 3).End(); }},
        {"a literal of a missing colour", 16,
         [](RLETestImage& k) {
             k.Literal({0, 2, 300}).End();
         }},
        {"no end token", 8, [](RLETestImage& k) { k.Run(12, 1); }},
        {"a literal sequence cut by the file's end", 8, [](RLETestImage& k) { k.Unit(0).Unit(5).Unit(1); }},
        {"an end token cut in half", 16, [](RLETestImage& k) { k.Run(12, 0).Unit(0); }},
    };
    for (const Case& c : akCases)
    {
        RLETestImage kImage(4, 3, c.ubBits, akPalette);
        c.pfnBuild(kImage);
        std::vector<Qe_UByte> kBytes = kImage.Bytes();
        if (std::string(c.pcName) == "an end token cut in half")
        {
            kBytes.pop_back();
        }
        for (bool bConstant : {true, false})
        {
            Vupo_Bitmap kImg(true);
            EXPECT_FALSE(Load(kBytes, bConstant, kImg)) << c.pcName << (bConstant ? ", constant" : "");
            EXPECT_EQ(nullptr, kImg.GetBitmap()) << c.pcName;
        }
    }
}

TEST_F(RLELoadTest, AFileThatCannotBeReadWholeIsRefused)
{
    RLETestImage kImage(2, 2, 8, akPalette);
    kImage.Run(4, 0).End();
    void* pvData = kImage.Data();
    ShortFile kFile(pvData, static_cast<Qe_UInt>(kImage.Bytes().size()));
    Vupo_Bitmap kImg(true);
    EXPECT_FALSE(Vupo::Load_Img(&kFile, m_pkScreen, &kImg, Vrel::BM_RGB565, Vrel::BM_ALPHA8, 0, 0, 0));
    EXPECT_EQ(nullptr, kImg.GetBitmap());
}
