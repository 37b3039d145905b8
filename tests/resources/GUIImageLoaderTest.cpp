// The image loader: decoder order, use counts, file handling and what a failed decoder leaves.
#include "resources/GUIImageData.h"
#include "resources/decoders/GUIImageDecoder.h"
#include "resources/decoders/GUIImageDecoderBMP.h"
#include "resources/decoders/GUIImageDecoderRAW.h"
#include "resources/decoders/GUIImageDecoderRLE.h"
#include "resources/GUIImageLoader.h"
#include "tests/core/TraceRecorder.h"
#include "tests/resources/GUIImageDecoderFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using E = CGUICommonEnums;

// A decoder that accepts files beginning with its letter; on refusal it may leave pixels and a chosen
// format behind, as a decoder that fails late does.
class CLetterDecoder : public CGUIImageDecoder
{
public:
    // Accepts all image types and the file pattern "*.<letter>". pkCalls collects the letters of
    // the decoders tried, in the order they are called.
    CLetterDecoder(char cLetter, std::vector<char>* pkCalls, bool bLeaveDebris = false)
        : m_cLetter(cLetter), m_pkCalls(pkCalls), m_bLeaveDebris(bLeaveDebris)
    {
        SupportAllImageTypes();
        m_kSupportedFileExtensions.Add(Qe_String("*.") + Qe_String(&m_cLetter, 1));
    }

    Qe_Bool LoadImg(CGUIImageData& rkData, Qe_File* pkFile) override
    {
        m_pkCalls->push_back(m_cLetter);
        Qe_UByte ubFirst = 0;
        // Reset makes the read start at the first byte whatever an earlier decoder read.
        pkFile->Reset();
        pkFile->Read8(&ubFirst, 1);
        if (ubFirst != static_cast<Qe_UByte>(m_cLetter))
        {
            if (m_bLeaveDebris)
            {
                // The debris is a 16-byte buffer and a BGR_888 format written into the data, which
                // the loader must clear before offering the data to the next decoder.
                rkData.SetData(new Qe_UByte[16]);
                rkData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
                rkData.SetImageType(E::BGR_888);
            }
            return false;
        }
        // Recorded before anything is set, so it shows the format the loader passed in, including
        // any debris an earlier decoder left.
        m_eSeenRequest = rkData.GetImageType();
        rkData.SetWidth(1);
        rkData.SetHeight(1);
        // A 1 x 1 image with four zeroed bytes, marked as owned by the data.
        rkData.SetData(new Qe_UByte[4]());
        rkData.SetMemoryType(CGUIImageData::MT_MANAGED_INTERNAL);
        return true;
    }

    char m_cLetter;
    std::vector<char>* m_pkCalls;
    bool m_bLeaveDebris;
    E::ImageType_t m_eSeenRequest = E::IMAGE_FORMAT;
};

class CGUIImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loader is deleted and recreated for each test so the decoder list starts empty, and
        // TearDown deletes it again.
        CGUIImageLoader::DeleteInstance();
        CGUIImageLoader::CreateInstance();
    }
    void TearDown() override { CGUIImageLoader::DeleteInstance(); }

    static CGUIImageLoader& Loader() { return CGUIComponentManager::GetInstance().GetImageLoader(); }

    static std::string WriteFile(const std::string& kName, const fixtures::Bytes& kBytes)
    {
        const std::string kPath = std::string(SKYLET_TEST_OUTPUT_DIR) + "/CGUIImageLoader_" + kName;
        // The stream closes when the function returns, so the file is complete before any test
        // opens it.
        std::ofstream kOut(kPath, std::ios::binary);
        kOut.write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
        return kPath;
    }

    static std::string Order()
    {
        std::string kOrder;
        const auto& rkList = Loader().GetDecoderList();
        for (auto kIter = rkList.GetBegin(); kIter.IsValid(); ++kIter)
        {
            // The cast assumes every decoder in the list is a CLetterDecoder, so only tests that
            // add nothing else call Order.
            kOrder += static_cast<CLetterDecoder*>((*kIter).m_pkImageDecoder)->m_cLetter;
        }
        return kOrder;
    }

    std::vector<char> m_kCalls;
};
} // namespace

TEST_F(CGUIImageLoaderTest, DecodersAreOfferedFrontFirstAndTheMostUsedGoesLast)
{
    CTraceRecorder kLog;
    for (char c : std::string("abcdef"))
    {
        Loader().AddDecoder(new CLetterDecoder(c, &m_kCalls));
    }
    EXPECT_EQ(kLog.Count("DEBUG: CGUIImageLoader::AddDecoder: Decoder added.\n"), 6u);
    // AddDecoder puts each new decoder at the front: added a to f, the list reads f e d c b a.
    EXPECT_EQ(Order(), "fedcba");

    const std::string kPath = WriteFile("d.img", {'d'});
    CGUIImageData kData;
    ASSERT_TRUE(Loader().LoadImg(kData, kPath.c_str()));
    // Decoders are tried from the front until one accepts: f, e, then d.
    EXPECT_EQ(std::string(m_kCalls.begin(), m_kCalls.end()), "fed");
    // The user of the file is sorted behind the five unused decoders.
    EXPECT_EQ(Order().back(), 'd');
    EXPECT_EQ(Order().size(), 6u);

    m_kCalls.clear();
    CGUIImageData kAgain;
    ASSERT_TRUE(Loader().LoadImg(kAgain, kPath.c_str()));
    // On the second load d is tried after the five unused decoders, which makes six calls ending
    // in d.
    EXPECT_EQ(m_kCalls.size(), 6u);
    EXPECT_EQ(m_kCalls.back(), 'd');
}

TEST_F(CGUIImageLoaderTest, FailuresAreLoggedAndReturnFalse)
{
    CTraceRecorder kLog;
    CGUIImageData kData;
    // No decoders: the file is opened and closed, nothing is logged.
    const std::string kPath = WriteFile("z.img", {'z'});
    // With no decoders in the list, a file that opens logs nothing and the load still returns
    // false.
    EXPECT_FALSE(Loader().LoadImg(kData, kPath.c_str()));
    EXPECT_TRUE(kLog.Lines().empty());

    Loader().AddDecoder(new CLetterDecoder('a', &m_kCalls));
    EXPECT_FALSE(Loader().LoadImg(kData, (std::string(SKYLET_TEST_OUTPUT_DIR) + "/missing.img").c_str()));
    // A file that cannot be opened is refused before any decoder is called.
    EXPECT_TRUE(m_kCalls.empty());
    EXPECT_EQ(kLog.Count("ERROR: CGUIImageLoader::LoadImg: Could not open image file!\n"), 1u);
    // Logged with file and line.
    EXPECT_EQ(kLog.CountFrom("GUIImageLoader", "ERROR: CGUIImageLoader::LoadImg: Could not open image file!\n"), 1u);

    // The only decoder, a, refuses z.img, so the loader logs that no decoder in the list could
    // load it.
    EXPECT_FALSE(Loader().LoadImg(kData, kPath.c_str()));
    EXPECT_EQ(kLog.Count(
                  "ERROR: CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in list!\n"),
              1u);
}

TEST_F(CGUIImageLoaderTest, ARefusingDecoderLeavesNoPixelsOrFormatToTheNext)
{
    Loader().AddDecoder(new CLetterDecoder('b', &m_kCalls));
    // Added last, a is at the front: it refuses b.img and leaves a buffer and BGR_888 behind.
    Loader().AddDecoder(new CLetterDecoder('a', &m_kCalls, true));
    const std::string kPath = WriteFile("b.img", {'b'});
    CGUIImageData kData;
    kData.SetImageType(E::IMAGE_FORMAT);
    // The first decoder's buffer would leak and its format would be taken as the request.
    ASSERT_TRUE(Loader().LoadImg(kData, kPath.c_str()));
    const auto& rkList = Loader().GetDecoderList();
    // After its use b is the last decoder. It must have seen the original IMAGE_FORMAT request,
    // not the BGR_888 that a left.
    EXPECT_EQ(static_cast<CLetterDecoder*>((*rkList.GetEnd()).m_pkImageDecoder)->m_eSeenRequest, E::IMAGE_FORMAT);

    CGUIImageData kNone;
    kNone.SetImageType(E::RGB_565);
    const std::string kOther = WriteFile("c.img", {'c'});
    // Neither decoder accepts c.img, so the data keeps no pixels and its requested RGB_565.
    EXPECT_FALSE(Loader().LoadImg(kNone, kOther.c_str()));
    EXPECT_EQ(kNone.GetData(), nullptr);
    EXPECT_EQ(kNone.GetImageType(), E::RGB_565);
}

TEST_F(CGUIImageLoaderTest, FileNamePatternsOfEveryDecoderAreAddedAtTheFront)
{
    Loader().AddDecoder(new CGUIImageDecoderBMP());
    Loader().AddDecoder(new CGUIImageDecoderRLE());
    Loader().AddDecoder(new CGUIImageDecoderRAW());
    Qe_TListDoubleLinked<Qe_String> kPatterns;
    kPatterns.Add("*.old");
    Loader().AddSupportedFileExtensions(kPatterns);
    std::vector<std::string> kSeen;
    for (auto kIter = kPatterns.GetBegin(); kIter.IsValid(); ++kIter)
    {
        Qe_UTF8* pub = (*kIter).ToUTF8_Alloc();
        kSeen.push_back(reinterpret_cast<const char*>(pub));
        delete[] pub;
    }
    // The loaders' patterns come out bmp, rle, raw, all ahead of the "*.old" that was already in
    // the list.
    EXPECT_EQ(kSeen, (std::vector<std::string>{"*.bmp", "*.rle", "*.raw", "*.old"}));
}

TEST_F(CGUIImageLoaderTest, RealDecodersReadTheirFilesThroughTheLoader)
{
    Loader().AddDecoder(new CGUIImageDecoderBMP());
    Loader().AddDecoder(new CGUIImageDecoderRLE());
    Loader().AddDecoder(new CGUIImageDecoderRAW());
    fixtures::BmpSpec kBmp;
    kBmp.iWidth = 2;
    kBmp.iHeight = 1;
    kBmp.kPixels = {0xFF102030, 0xFF405060};
    CGUIImageData kData;
    kData.SetImageType(E::IMAGE_FORMAT);
    ASSERT_TRUE(Loader().LoadImg(kData, WriteFile("two.bmp", fixtures::MakeBmp(kBmp)).c_str()));
    // Two opaque BMP pixels come back as RGB_888, three bytes each without alpha: 10 20 30 and 40
    // 50 60.
    EXPECT_EQ(kData.GetImageType(), E::RGB_888);
    EXPECT_EQ(std::vector<Qe_UByte>(kData.GetData(), kData.GetData() + 6),
              (std::vector<Qe_UByte>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
}
