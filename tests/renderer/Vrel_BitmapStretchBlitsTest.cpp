// Stretched blit entry points: run-length sources go to the run-length blit with whole-number
// magnification; source-only targets and unlisted combinations draw nothing.
#include "tests/renderer/BlitEntryTable.h"

#include "renderer/Vrel_RLECompressedBlits.h"

#include <gtest/gtest.h>

using namespace BlitEntry;

namespace
{
typedef Vrel_Bitmap B;

// Adds a helper that builds a run-length source bitmap from a small image held in the fixture.
class StretchBlitEntryTest : public Fixture
{
protected:
    // A 10 x 10 run-length image (only its header is read before the decoder).
    Vrel_Bitmap* RunLength(Vrel::BitmapType eType)
    {
        // The buffer is reused for both unit sizes, so zeroing it first clears whatever the
        // previous call wrote and restores the zero bytes after the header.
        std::memset(m_aubImage, 0, sizeof(m_aubImage));
        std::memcpy(m_aubImage, "Vrel_RLE", 8);
        // The byte at offset 8 is 8 for BM_RGB32RLE8 and 16 for any other type, which here means
        // BM_RGB32RLE16.
        m_aubImage[8] = eType == Vrel::BM_RGB32RLE8 ? 8 : 16;
        // The bytes at offsets 16 and 20 set the 10 x 10 size that the blits below use.
        m_aubImage[16] = 10;
        m_aubImage[20] = 10;
        m_aubImage[36] = 44; // the token stream: the end token in the zeroed bytes after the header
        // The test later expects the family to receive m_aubImage itself as pvData, so this buffer
        // must outlive the bitmap made from it.
        return m_pkScreen->CreateBitmap(eType, 0, 0, Vrel::BBT_RAM, m_aubImage);
    }

    // Kept as a fixture member so its address stays valid for as long as the source bitmap is
    // used.
    Qe_UByte m_aubImage[64];
};
} // namespace

// Blits each run-length unit size into every target twice, once plainly and once with alpha.
// Targets with a policy expect two Blit_ARGB32RLE calls whose source type is the decompress-info
// type for that unit size; RGB555 and the alpha targets expect no call.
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
        // A new source is made for each unit size and released at the end of the loop body.
        Vrel_Bitmap* pkSource = RunLength(eUnits);
        const std::type_info& kUnits =
            eUnits == Vrel::BM_RGB32RLE8 ? typeid(RLE8CurDecompressInfo) : typeid(RLE16CurDecompressInfo);
        for (const TargetCase& t : akTargets)
        {
            SCOPED_TRACE(::testing::Message() << "units " << eUnits << ", target " << t.eType);
            m_kTrace.Clear();
            // Worked example: a 10 x 10 source stretched to 30 x 20 gives the whole factors 30 /
            // 10 = 3 and 20 / 10 = 2, the last two expected values below, while the start 1, 2 and
            // the target position 3, 4 pass unchanged.
            Target(t.eType)->StretchBlit(pkSource, 10, 10, 1, 2, 30, 20, 3, 4, B::BLIT_BILINEAR, 255,
                                         0x123456);
            // A 10 x 10 source goes to 5 x 5 here, with alpha 128 and no alpha bitmap, so 5 / 10
            // truncates to a magnification of 0 in both directions.
            Target(t.eType)->StretchBlitAlpha(pkSource, nullptr, 10, 10, 0, 0, 5, 5, 0, 0, 0, 128);
            if (t.pkPolicy == nullptr)
            {
                EXPECT_TRUE(m_kTrace.m_akCalls.empty());
                continue;
            }
            // ASSERT stops this target before indexing two calls that may not exist.
            ASSERT_EQ(2u, m_kTrace.m_akCalls.size());
            const Vrel_FamilyCall& kPlain = m_kTrace.m_akCalls[0];
            EXPECT_STREQ("Blit_ARGB32RLE", kPlain.pcOperation);
            // Comparing type_info objects checks which template instance ran: the decompress-info
            // type on the source side and the target's policy on the target side.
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
            // Neither blit may leave the source locked.
            EXPECT_FALSE(pkSource->IsLocked());
        }

        // A source rectangle of no width or height draws nothing.
        m_kTrace.Clear();
        // Width 0 in the first call and height 0 in the second; neither may reach the family.
        Target(Vrel::BM_RGB565)->StretchBlit(pkSource, 0, 10, 0, 0, 30, 20, 0, 0, 0, 255, 0);
        Target(Vrel::BM_RGB565)->StretchBlitAlpha(pkSource, nullptr, 10, 0, 0, 0, 30, 20, 0, 0, 0, 255);
        EXPECT_TRUE(m_kTrace.m_akCalls.empty());
        // Pairs with the CreateBitmap call in RunLength for this unit size.
        pkSource->Release();
    }
}

// Fills the ALPHA5_2 and ALPHA1 targets with 0xA5 and runs all four stretch entry points from
// every source into them; afterwards every byte must still hold 0xA5, and no family call may have
// been recorded.
TEST_F(StretchBlitEntryTest, SourceOnlyAndOneBitTargetsStayUntouched)
{
    for (Vrel::BitmapType eTarget : {Vrel::BM_ALPHA5_2, Vrel::BM_ALPHA1})
    {
        Vrel_Bitmap* pkTarget = Target(eTarget);
        // Pitch times height covers every byte of the target's rows, including any bytes past the
        // last pixel of a row.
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
    // The trace is never cleared in this test, so this checks every call made for both targets.
    EXPECT_TRUE(m_kTrace.m_akCalls.empty());
}

namespace
{
// Unlike the rotation tests, A1 appears in none of these tables.
const int RGB32 = Vrel::BM_RGB32, ARGB32 = Vrel::BM_ARGB32, RGB565 = Vrel::BM_RGB565,
          RGB555 = Vrel::BM_RGB555, ARGB4444 = Vrel::BM_ARGB4444, A8 = Vrel::BM_ALPHA8,
          A5_2 = Vrel::BM_ALPHA5_2;

// Plain copies: same format (StretchBlit_Int) or converting (StretchBlit_RGB), with either flag value.
void AddCopy(Table& t, int iTarget, int iSource, bool bSame, const std::type_info* pkTarget)
{
    // The source side is always read through the source's own policy; only the target policy is
    // left to the caller.
    t.Add(iTarget, iSource, NONE, 2,
          Op(bSame ? "StretchBlit_Int" : "StretchBlit_RGB", PolicyOf(iSource), pkTarget));
}

// Expected StretchBlit calls. Every row is added with key value 2, so the same operation is
// expected with the colour key off or on, and the test checks the key as the first template flag
// instead.
Table StretchBlitTable()
{
    Table t;
    // ARGB32 converts RGB32, A8, RGB565 and A5_2 sources and copies its own format; an ARGB4444
    // source into ARGB32 has no row.
    for (int iSource : {RGB32, A8, RGB565, A5_2})
    {
        AddCopy(t, ARGB32, iSource, false, POL(ARGB32));
    }
    AddCopy(t, ARGB32, ARGB32, true, POL(ARGB32));
    // ARGB4444 also converts ARGB32.
    for (int iSource : {RGB32, ARGB32, A8, RGB565, A5_2})
    {
        AddCopy(t, ARGB4444, iSource, false, POL(ARGB4444));
    }
    AddCopy(t, ARGB4444, ARGB4444, true, POL(ARGB4444));
    AddCopy(t, RGB32, RGB32, true, POL(RGB32));
    for (int iSource : {ARGB32, A8, A5_2})
    {
        AddCopy(t, RGB32, iSource, false, POL(RGB32));
    }
    AddCopy(t, RGB32, RGB565, false, POL(ARGB32)); // written through the ARGB32 policy
    // ARGB4444 into RGB32 is likewise written through the ARGB32 policy.
    AddCopy(t, RGB32, ARGB4444, false, POL(ARGB32));
    // RGB555 converts four sources and copies itself; RGB565 and ARGB4444 sources into it have no
    // row.
    for (int iSource : {RGB32, ARGB32, A8, A5_2})
    {
        AddCopy(t, RGB555, iSource, false, POL(RGB555));
    }
    AddCopy(t, RGB555, RGB555, true, POL(RGB555));
    // RGB565 converts ARGB4444 through its own policy but has no row for an RGB555 source.
    for (int iSource : {RGB32, ARGB32, A8, A5_2, ARGB4444})
    {
        AddCopy(t, RGB565, iSource, false, POL(RGB565));
    }
    AddCopy(t, RGB565, RGB565, true, POL(RGB565));
    // A8 takes only RGB32 and A8 sources; A5_2 has no target row, so it draws nothing, as the
    // previous test also shows.
    AddCopy(t, A8, RGB32, false, POL(A8));
    AddCopy(t, A8, A8, true, POL(A8));
    return t;
}

// The alpha bitmap read in format A when it has type iOwnType, as A8 otherwise; a null one is the source.
void AddOwnTypeOrA8(Table& t, int iTarget, int iSource, int iOwnType, const std::type_info* pkTarget)
{
    // Worked example for RGB565 with ARGB32 as its own type: an ARGB32 alpha bitmap is read
    // through the ARGB32 policy, and any other type in aiAtLeast8 through A8.
    for (int iAlpha : aiAtLeast8)
    {
        t.Add(iTarget, iSource, iAlpha, 2,
              Op("StretchBlit_RGBAlpha", PolicyOf(iSource), pkTarget,
                 iAlpha == iOwnType ? PolicyOf(iOwnType) : POL(A8)));
    }
    // This helper passes true as Op's last argument only in the null-alpha row, which reads the
    // alpha through iOwnType's policy.
    t.Add(iTarget, iSource, NULL_PTR, 2,
          Op("StretchBlit_RGBAlpha", PolicyOf(iSource), pkTarget, PolicyOf(iOwnType), true));
}

// Expected StretchBlitAlpha calls, keyed by target, source and alpha type, with null included.
Table StretchBlitAlphaTable()
{
    const char* IA = "StretchBlit_IntAlpha";
    const char* RA = "StretchBlit_RGBAlpha";
    Table t;
    AddReadAs(t, A8, RGB32, RA, POL(RGB32), POL(A8), POL(A8), aiAtLeast8);
    AddReadAs(t, A8, A8, IA, POL(A8), POL(A8), POL(A8), aiAtLeast8);

    // ARGB32 and ARGB4444 targets share these rows, except that ARGB32 copies an ARGB32 source
    // with StretchBlit_IntAlpha while ARGB4444 converts it with StretchBlit_RGBAlpha.
    for (int iTarget : {ARGB32, ARGB4444})
    {
        const std::type_info* pkTarget = PolicyOf(iTarget);
        AddSelected(t, iTarget, RGB32, RA, POL(RGB32), pkTarget);
        AddSelected(t, iTarget, ARGB32, iTarget == ARGB32 ? IA : RA, POL(ARGB32), pkTarget);
        AddSelected(t, iTarget, A8, RA, POL(A8), pkTarget);
        // An A5_2 source takes only an A8 or an A5_2 alpha bitmap, each read through its own
        // policy; null or any other alpha type expects no call.
        t.Add(iTarget, A5_2, A8, 2, Op(RA, POL(A5_2), pkTarget, POL(A8)));
        t.Add(iTarget, A5_2, A5_2, 2, Op(RA, POL(A5_2), pkTarget, POL(A5_2)));
    }

    AddSelected(t, RGB32, RGB32, IA, POL(RGB32), POL(RGB32));
    AddSelected(t, RGB32, ARGB32, RA, POL(ARGB32), POL(RGB32), true);
    AddReadAs(t, RGB32, A8, RA, POL(A8), POL(RGB32), POL(A8), aiAtLeast8);
    // An RGB565 source into RGB32 takes only an A8 alpha bitmap.
    t.Add(RGB32, RGB565, A8, 2, Op(RA, POL(RGB565), POL(RGB32), POL(A8)));
    AddReadAs(t, RGB32, A5_2, RA, POL(A5_2), POL(RGB32), POL(A8), aiAtLeast8);
    AddOwnTypeOrA8(t, RGB32, ARGB4444, ARGB4444, POL(RGB32));

    // RGB555 accepts only an A8 alpha bitmap, both for these four sources and for its own format;
    // a null alpha bitmap expects no call.
    for (int iSource : {RGB32, ARGB32, A8, A5_2})
    {
        t.Add(RGB555, iSource, A8, 2, Op(RA, PolicyOf(iSource), POL(RGB555), POL(A8)));
    }
    t.Add(RGB555, RGB555, A8, 2, Op(IA, POL(RGB555), POL(RGB555), POL(A8)));

    AddReadAs(t, RGB565, RGB32, RA, POL(RGB32), POL(RGB565), POL(A8), aiAtLeast8);
    // For an ARGB32 or ARGB4444 source, RGB565 reads the alpha bitmap through the source's format
    // when it has that type, and as A8 otherwise.
    AddOwnTypeOrA8(t, RGB565, ARGB32, ARGB32, POL(RGB565));
    AddReadAs(t, RGB565, A8, RA, POL(A8), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, RGB565, IA, POL(RGB565), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, A5_2, RA, POL(A5_2), POL(RGB565), POL(A8), aiAtLeast8);
    AddOwnTypeOrA8(t, RGB565, ARGB4444, ARGB4444, POL(RGB565));
    return t;
}

// Expected StretchBlitColor calls. Unlike the rotation table, RGB565 takes each mask in
// aiSelected, just as the other four targets do.
Table StretchBlitColorTable()
{
    Table t;
    for (int iTarget : {ARGB32, RGB32, RGB555, RGB565, ARGB4444})
    {
        for (int iMask : aiSelected)
        {
            t.Add(iTarget, iMask, NONE, 2, Op("StretchBlit_IntCol", PolicyOf(iMask), PolicyOf(iTarget)));
        }
    }
    // An ARGB4444 mask is also accepted by RGB32, which writes through ARGB32, and by RGB565.
    t.Add(RGB32, ARGB4444, NONE, 2, Op("StretchBlit_IntCol", POL(ARGB4444), POL(ARGB32)));
    t.Add(RGB565, ARGB4444, NONE, 2, Op("StretchBlit_IntCol", POL(ARGB4444), POL(RGB565)));
    for (int iMask : aiAtLeast8)
    {
        t.Add(A8, iMask, NONE, 2, Op("StretchBlit_IntCol", POL(A8), POL(A8)));
    }
    return t;
}

// Expected StretchBlit2Color calls, laid out as in the rotation table: the mask policy follows the
// target, and only RGB565 reads A8 and A5_2 masks through their own policies.
Table StretchBlit2ColorTable()
{
    Table t;
    for (int iMask : aiAtLeast8)
    {
        for (int iTarget : {ARGB32, RGB32, ARGB4444})
        {
            t.Add(iTarget, iMask, NONE, 2, Op("StretchBlit_Int2Col", POL(A5_2), PolicyOf(iTarget)));
        }
        t.Add(RGB555, iMask, NONE, 2, Op("StretchBlit_Int2Col", POL(A8), POL(RGB555)));
        t.Add(A8, iMask, NONE, 2, Op("StretchBlit_Int2Col", POL(A8), POL(A8)));
    }
    t.Add(RGB565, A8, NONE, 2, Op("StretchBlit_Int2Col", POL(A8), POL(RGB565)));
    t.Add(RGB565, A5_2, NONE, 2, Op("StretchBlit_Int2Col", POL(A5_2), POL(RGB565)));
    return t;
}

// True only for BM_RGB32RLE8; the loops below skip any combination in which either side has that
// type.
bool IsRunLength(Vrel::BitmapType eType)
{
    return eType == Vrel::BM_RGB32RLE8;
}
} // namespace

// Walks every pair that is not skipped, with the key off and on. Since the rows cover both key
// values, the key must show up as the first template flag, and the key colour 0x00FF00 must arrive
// as uiColor1.
TEST_F(StretchBlitEntryTest, StretchBlitChoosesByTheSourceTypeWithTheKeyAsTemplateFlag)
{
    const Table kTable = StretchBlitTable();
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eSource : aeTypes)
        {
            if (IsRunLength(eSource) || IsRunLength(eTarget))
            {
                continue; // run-length sources: see above; run-length targets are not drawn into
            }
            for (int iKey = 0; iKey < 2; ++iKey)
            {
                m_kTrace.Clear();
                Target(eTarget)->StretchBlit(Source(eSource), 4, 4, 0, 0, 8, 8, 0, 0,
                                             iKey != 0 ? B::BLIT_COLORKEY : 0, 255, 0x00FF00);
                const Expect* pkExpect = kTable.Find(eTarget, eSource, NONE, iKey);
                Check(pkExpect, Target(eTarget), Source(eSource), nullptr,
                      Name(eTarget, eSource, NONE, iKey));
                // The call-count guard means a failed Check, with no calls or several recorded,
                // never leads to indexing the trace.
                if (pkExpect != nullptr && m_kTrace.m_akCalls.size() == 1)
                {
                    EXPECT_EQ(iKey != 0, m_kTrace.m_akCalls[0].abTemplateFlag[0])
                        << Name(eTarget, eSource, NONE, iKey);
                    EXPECT_EQ(0x00FF00u, m_kTrace.m_akCalls[0].uiColor1);
                }
            }
        }
    }
}

// Same walk as the plain test with flags 0 and alpha 255, now over every alpha type as well.
TEST_F(StretchBlitEntryTest, StretchBlitAlphaChoosesBySourceAndAlphaBitmap)
{
    const Table kTable = StretchBlitAlphaTable();
    std::vector<int> aiAlphas(std::begin(aeTypes), std::end(aeTypes));
    // NULL_PTR adds the case of no alpha bitmap.
    aiAlphas.push_back(NULL_PTR);
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eSource : aeTypes)
        {
            if (IsRunLength(eSource) || IsRunLength(eTarget))
            {
                continue;
            }
            for (int iAlpha : aiAlphas)
            {
                m_kTrace.Clear();
                Target(eTarget)->StretchBlitAlpha(Source(eSource), Alpha(iAlpha), 4, 4, 0, 0, 8, 8, 0, 0, 0,
                                                  255);
                Check(kTable.Find(eTarget, eSource, iAlpha, 0), Target(eTarget), Source(eSource),
                      Alpha(iAlpha), Name(eTarget, eSource, iAlpha, 0));
            }
        }
    }
}

TEST_F(StretchBlitEntryTest, StretchBlitColorAndTwoColorChooseByTheMaskType)
{
    const Table kColor = StretchBlitColorTable();
    const Table kTwoColor = StretchBlit2ColorTable();
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eMask : aeTypes)
        {
            // Only run-length targets are skipped; run-length masks still go through both lookups.
            if (IsRunLength(eTarget))
            {
                continue;
            }
            m_kTrace.Clear();
            Target(eTarget)->StretchBlitColor(Source(eMask), 4, 4, 0, 0, 8, 8, 0, 0, 0xFF102030, 0, 255);
            Check(kColor.Find(eTarget, eMask, NONE, 0), Target(eTarget), Source(eMask), nullptr,
                  "colour, " + Name(eTarget, eMask, NONE, 0));
            m_kTrace.Clear();
            Target(eTarget)->StretchBlit2Color(Source(eMask), 4, 4, 0, 0, 8, 8, 0, 0, 0xFF102030, 0xFF405060,
                                               0, 255);
            Check(kTwoColor.Find(eTarget, eMask, NONE, 0), Target(eTarget), Source(eMask), nullptr,
                  "two colours, " + Name(eTarget, eMask, NONE, 0));
        }
    }
}

// First shows the argument order that reaches the family, then shows that StretchBlitColor into an
// A8 target keeps only the colour's low byte, while an RGB32 target keeps all of it.
TEST_F(StretchBlitEntryTest, ArgumentsReachTheFamilyAndEightBitTargetsTakeTheColoursLowByte)
{
    Target(Vrel::BM_RGB565)
        ->StretchBlit(Source(Vrel::BM_RGB565), 3, 4, 1, 2, 30, 40, -5, 6, B::BLIT_BILINEAR, 77, 0);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    // The negative target x of -5 arrives as its unsigned bit pattern, 0xFFFFFFFB, in auiValue[6].
    const Qe_UInt auiExpected[] = {3, 4, 1, 2, 30, 40, static_cast<Qe_UInt>(-5), 6};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(auiExpected[i], m_kTrace.m_akCalls[0].auiValue[i]) << i;
    }
    EXPECT_EQ(Qe_UInt(B::BLIT_BILINEAR), m_kTrace.m_akCalls[0].uiFlags);
    EXPECT_EQ(77u, m_kTrace.m_akCalls[0].uiAlpha);

    m_kTrace.Clear();
    Target(Vrel::BM_ALPHA8)
        ->StretchBlitColor(Source(Vrel::BM_ARGB32), 4, 4, 0, 0, 8, 8, 0, 0, 0x80C0FFEE, 0, 255);
    Target(Vrel::BM_RGB32)
        ->StretchBlitColor(Source(Vrel::BM_ALPHA8), 4, 4, 0, 0, 8, 8, 0, 0, 0x80C0FFEE, 0, 255);
    ASSERT_EQ(2u, m_kTrace.m_akCalls.size());
    // 0x80C0FFEE into A8 keeps only the low byte, 0xEE; the call into RGB32 is recorded second and
    // keeps all 32 bits.
    EXPECT_EQ(0xEEu, m_kTrace.m_akCalls[0].uiColor1);
    EXPECT_EQ(0x80C0FFEEu, m_kTrace.m_akCalls[1].uiColor1);
}
