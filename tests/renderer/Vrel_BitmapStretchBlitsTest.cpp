// Stretched blit entry points: run-length sources go to the run-length blit with whole-number
// magnification; source-only targets and unlisted combinations draw nothing.
#include "BlitEntryTable.h"

#include "Vrel_RLECompressedBlits.h"

#include <gtest/gtest.h>

using namespace BlitEntry;

namespace
{
typedef Vrel_Bitmap B;

class StretchBlitEntryTest : public Fixture
{
protected:
    // A 10 x 10 run-length image (only its header is read before the decoder).
    Vrel_Bitmap* RunLength(Vrel::BitmapType eType)
    {
        std::memset(m_aubImage, 0, sizeof(m_aubImage));
        std::memcpy(m_aubImage, "Vrel_RLE", 8);
        m_aubImage[8] = eType == Vrel::BM_RGB32RLE8 ? 8 : 16;
        m_aubImage[16] = 10;
        m_aubImage[20] = 10;
        return m_pkScreen->CreateBitmap(eType, 0, 0, Vrel::BBT_RAM, m_aubImage);
    }

    Qe_UByte m_aubImage[64];
};
} // namespace

TEST_F(StretchBlitEntryTest, RunLengthSourcesScaleByWholeFactors)
{
    struct TargetCase
    {
        Vrel::BitmapType eType;
        const std::type_info* pkPolicy; // null: the target takes no run-length source
    };
    const TargetCase akTargets[] = {{Vrel::BM_ARGB32, POL(ARGB32)}, {Vrel::BM_RGB32, POL(RGB32)},
                                    {Vrel::BM_RGB565, POL(RGB565)}, {Vrel::BM_ARGB4444, POL(ARGB4444)},
                                    {Vrel::BM_RGB555, nullptr},     {Vrel::BM_ALPHA8, nullptr},
                                    {Vrel::BM_ALPHA5_2, nullptr},   {Vrel::BM_ALPHA1, nullptr}};
    for (Vrel::BitmapType eUnits : {Vrel::BM_RGB32RLE8, Vrel::BM_RGB32RLE16})
    {
        Vrel_Bitmap* pkSource = RunLength(eUnits);
        const std::type_info& kUnits =
            eUnits == Vrel::BM_RGB32RLE8 ? typeid(RLE8CurDecompressInfo) : typeid(RLE16CurDecompressInfo);
        for (const TargetCase& t : akTargets)
        {
            SCOPED_TRACE(::testing::Message() << "units " << eUnits << ", target " << t.eType);
            m_kTrace.Clear();
            Target(t.eType)->StretchBlit(pkSource, 10, 10, 1, 2, 30, 20, 3, 4, B::BLIT_BILINEAR, 255,
                                         0x123456);
            Target(t.eType)->StretchBlitAlpha(pkSource, nullptr, 10, 10, 0, 0, 5, 5, 0, 0, 0, 128);
            if (t.pkPolicy == nullptr)
            {
                EXPECT_TRUE(m_kTrace.m_akCalls.empty());
                continue;
            }
            ASSERT_EQ(2u, m_kTrace.m_akCalls.size());
            const Vrel_FamilyCall& kPlain = m_kTrace.m_akCalls[0];
            EXPECT_STREQ("Blit_ARGB32RLE", kPlain.pcOperation);
            EXPECT_EQ(kUnits, *kPlain.pkSource);
            EXPECT_EQ(*t.pkPolicy, *kPlain.pkTarget);
            EXPECT_FALSE(kPlain.abTemplateFlag[0]) << "no global alpha at 255";
            EXPECT_FALSE(kPlain.abTemplateFlag[1]) << "plain blits do not blend";
            EXPECT_EQ(m_aubImage, kPlain.pvData) << "the image header";
            const Qe_UInt auiExpected[] = {10, 10, 1, 2, 3, 4, 3, 2}; // size, start, target, magnification
            for (int i = 0; i < 8; ++i)
            {
                EXPECT_EQ(auiExpected[i], kPlain.auiValue[i]) << i;
            }
            EXPECT_EQ(255u, kPlain.uiAlpha);

            const Vrel_FamilyCall& kBlended = m_kTrace.m_akCalls[1];
            EXPECT_TRUE(kBlended.abTemplateFlag[0]);
            EXPECT_TRUE(kBlended.abTemplateFlag[1]);
            EXPECT_EQ(0u, kBlended.auiValue[6]) << "a target smaller than the source magnifies by 0";
            EXPECT_EQ(0u, kBlended.auiValue[7]);
            EXPECT_FALSE(pkSource->IsLocked());
        }

        // A source rectangle of no width or height draws nothing.
        m_kTrace.Clear();
        Target(Vrel::BM_RGB565)->StretchBlit(pkSource, 0, 10, 0, 0, 30, 20, 0, 0, 0, 255, 0);
        Target(Vrel::BM_RGB565)->StretchBlitAlpha(pkSource, nullptr, 10, 0, 0, 0, 30, 20, 0, 0, 0, 255);
        EXPECT_TRUE(m_kTrace.m_akCalls.empty());
        pkSource->Release();
    }
}

TEST_F(StretchBlitEntryTest, SourceOnlyAndOneBitTargetsStayUntouched)
{
    for (Vrel::BitmapType eTarget : {Vrel::BM_ALPHA5_2, Vrel::BM_ALPHA1})
    {
        Vrel_Bitmap* pkTarget = Target(eTarget);
        std::memset(pkTarget->GetData(), 0xA5, pkTarget->GetPitch() * pkTarget->GetHeight());
        for (Vrel::BitmapType eSource : aeTypes)
        {
            pkTarget->StretchBlit(Source(eSource), 8, 8, 0, 0, 8, 8, 0, 0, 0, 255, 0);
            pkTarget->StretchBlitAlpha(Source(eSource), Source(Vrel::BM_ALPHA8), 8, 8, 0, 0, 8, 8, 0, 0, 0,
                                       255);
            pkTarget->StretchBlitColor(Source(eSource), 8, 8, 0, 0, 8, 8, 0, 0, 0xFFFFFFFF, 0, 255);
            pkTarget->StretchBlit2Color(Source(eSource), 8, 8, 0, 0, 8, 8, 0, 0, 0xFFFFFFFF, 0xFF000000, 0,
                                        255);
        }
        const Qe_UByte* pubPixels = static_cast<const Qe_UByte*>(pkTarget->GetData());
        for (Qe_UInt i = 0; i < pkTarget->GetPitch() * pkTarget->GetHeight(); ++i)
        {
            ASSERT_EQ(0xA5, pubPixels[i]) << "target " << eTarget << ", byte " << i;
        }
    }
    EXPECT_TRUE(m_kTrace.m_akCalls.empty());
}
