// Rotated blit entry points: for every target, source, mask or alpha type and colour-key flag, the one
// instance of the rotation family that is called, or none; and the arguments it receives.
#include "tests/renderer/BlitEntryTable.h"

#include <gtest/gtest.h>

using namespace BlitEntry;

namespace
{
typedef Vrel_Bitmap B;
// Integer copies of the bitmap types, so one name serves as a table key, a loop value and an
// argument to Table::Add; in this file A1 appears only as a target.
const int RGB32 = Vrel::BM_RGB32, ARGB32 = Vrel::BM_ARGB32, RGB565 = Vrel::BM_RGB565,
          RGB555 = Vrel::BM_RGB555, ARGB4444 = Vrel::BM_ARGB4444, A8 = Vrel::BM_ALPHA8,
          A5_2 = Vrel::BM_ALPHA5_2, A1 = Vrel::BM_ALPHA1;

// Expected RotBlit calls, keyed by target, source, alpha and colour-key value. Rows given 0 or 1
// answer just that key value, while rows given 2 are what the lookups with either value find.
// Same-format pairs split into RotBlit_Int without the key and RotBlit_Int_CK with it; converting
// pairs go to RotBlit_RGB.
Table RotBlitTable()
{
    Table t;
    // An RGB32 source into ARGB32 uses the integer variants, yet is read through the RGB32 policy
    // and written through ARGB32.
    t.Add(ARGB32, RGB32, NONE, 0, Op("RotBlit_Int", POL(RGB32), POL(ARGB32)));
    t.Add(ARGB32, RGB32, NONE, 1, Op("RotBlit_Int_CK", POL(RGB32), POL(ARGB32)));
    t.Add(ARGB32, ARGB32, NONE, 2, Op("RotBlit_RGB", POL(ARGB32), POL(ARGB32)));
    t.Add(ARGB32, A8, NONE, 2, Op("RotBlit_RGB", POL(A8), POL(ARGB32)));
    t.Add(ARGB32, A5_2, NONE, 2, Op("RotBlit_RGB", POL(A5_2), POL(ARGB32)));

    t.Add(RGB32, RGB32, NONE, 0, Op("RotBlit_Int", POL(RGB32), POL(RGB32)));
    t.Add(RGB32, RGB32, NONE, 1, Op("RotBlit_Int_CK", POL(RGB32), POL(RGB32)));
    t.Add(RGB32, ARGB32, NONE, 2, Op("RotBlit_RGB", POL(ARGB32), POL(RGB32)));
    t.Add(RGB32, A8, NONE, 2, Op("RotBlit_RGB", POL(A8), POL(RGB32)));
    t.Add(RGB32, A5_2, NONE, 2, Op("RotBlit_RGB", POL(A5_2), POL(RGB32)));
    // An ARGB4444 source into RGB32 has a row only for key value 0 and writes through the ARGB32
    // policy, not RGB32; with the colour key set, this pair expects no call.
    t.Add(RGB32, ARGB4444, NONE, 0, Op("RotBlit_RGB", POL(ARGB4444), POL(ARGB32)));

    t.Add(RGB565, RGB565, NONE, 0, Op("RotBlit_Int", POL(RGB565), POL(RGB565)));
    t.Add(RGB565, RGB565, NONE, 1, Op("RotBlit_Int_CK", POL(RGB565), POL(RGB565)));
    // RGB565 takes RGB32, ARGB32 and ARGB4444 sources only without the colour key, while the
    // alpha-only sources take either key value.
    t.Add(RGB565, RGB32, NONE, 0, Op("RotBlit_RGB", POL(RGB32), POL(RGB565)));
    t.Add(RGB565, ARGB32, NONE, 0, Op("RotBlit_RGB", POL(ARGB32), POL(RGB565)));
    t.Add(RGB565, ARGB4444, NONE, 0, Op("RotBlit_RGB", POL(ARGB4444), POL(RGB565)));
    t.Add(RGB565, A8, NONE, 2, Op("RotBlit_RGB", POL(A8), POL(RGB565)));
    t.Add(RGB565, A5_2, NONE, 2, Op("RotBlit_RGB", POL(A5_2), POL(RGB565)));

    t.Add(RGB555, RGB555, NONE, 0, Op("RotBlit_Int", POL(RGB555), POL(RGB555)));
    t.Add(RGB555, RGB555, NONE, 1, Op("RotBlit_Int_CK", POL(RGB555), POL(RGB555)));
    // Unlike RGB565, RGB555 accepts an ARGB32 source with either key value but an RGB32 source
    // only without the key.
    t.Add(RGB555, RGB32, NONE, 0, Op("RotBlit_RGB", POL(RGB32), POL(RGB555)));
    t.Add(RGB555, ARGB32, NONE, 2, Op("RotBlit_RGB", POL(ARGB32), POL(RGB555)));
    t.Add(RGB555, A8, NONE, 2, Op("RotBlit_RGB", POL(A8), POL(RGB555)));
    t.Add(RGB555, A5_2, NONE, 2, Op("RotBlit_RGB", POL(A5_2), POL(RGB555)));

    // ARGB4444 targets have no same-format row, so an ARGB4444 source into ARGB4444 expects no
    // call.
    t.Add(ARGB4444, RGB32, NONE, 0, Op("RotBlit_RGB", POL(RGB32), POL(ARGB4444)));
    t.Add(ARGB4444, ARGB32, NONE, 2, Op("RotBlit_RGB", POL(ARGB32), POL(ARGB4444)));
    t.Add(ARGB4444, A8, NONE, 2, Op("RotBlit_RGB", POL(A8), POL(ARGB4444)));
    t.Add(ARGB4444, A5_2, NONE, 2, Op("RotBlit_RGB", POL(A5_2), POL(ARGB4444)));

    // A8 converts only RGB32 without the key and copies A8 with RotBlit_Int under either key
    // value; A1 takes RGB32 only, and A5_2 is no target at all.
    t.Add(A8, RGB32, NONE, 0, Op("RotBlit_RGB", POL(RGB32), POL(A8)));
    t.Add(A8, A8, NONE, 2, Op("RotBlit_Int", POL(A8), POL(A8)));
    t.Add(A1, RGB32, NONE, 0, Op("RotBlit_RGB", POL(RGB32), POL(A1)));
    return t;
}

// Expected RotBlitAlpha calls, keyed by target, source and alpha bitmap type, including the null
// alpha bitmap the test adds as NULL_PTR. The third policy given to Op is the one for the alpha
// bitmap.
Table RotBlitAlphaTable()
{
    const char* IA = "RotBlit_IntAlpha";
    const char* RA = "RotBlit_RGBAlpha";
    Table t;
    AddSelected(t, ARGB32, RGB32, IA, POL(RGB32), POL(ARGB32));
    // For ARGB32 into ARGB32, the source is still read through the RGB32 policy.
    AddSelected(t, ARGB32, ARGB32, IA, POL(RGB32), POL(ARGB32), true);
    AddSelected(t, ARGB32, RGB565, RA, POL(RGB565), POL(ARGB32));
    AddSelected(t, ARGB32, A8, RA, POL(A8), POL(ARGB32));
    AddSelected(t, ARGB32, A5_2, RA, POL(A5_2), POL(ARGB32));

    AddSelected(t, RGB32, RGB32, RA, POL(RGB32), POL(RGB32));
    AddSelected(t, RGB32, ARGB32, RA, POL(ARGB32), POL(RGB32), true);
    AddReadAs(t, RGB32, A8, RA, POL(A8), POL(RGB32), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB32, A5_2, RA, POL(A5_2), POL(RGB32), POL(A8), aiAtLeast8);
    // An RGB565 source into RGB32 accepts only an A8 alpha bitmap; every other alpha type, and
    // null, expects no call.
    t.Add(RGB32, RGB565, A8, 2, Op(RA, POL(RGB565), POL(RGB32), POL(A8)));
    // ARGB4444 into RGB32 writes through the ARGB32 policy, matching the plain RotBlit row for the
    // same pair.
    AddReadAs(t, RGB32, ARGB4444, RA, POL(ARGB4444), POL(ARGB32), POL(ARGB4444), aiAtLeast16, true);

    // Same-format RGB565 uses RotBlit_IntAlpha; every converting source into RGB565 uses
    // RotBlit_RGBAlpha.
    AddReadAs(t, RGB565, RGB565, IA, POL(RGB565), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, RGB32, RA, POL(RGB32), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, A8, RA, POL(A8), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, A5_2, RA, POL(A5_2), POL(RGB565), POL(A8), aiAtLeast8);
    AddReadAs(t, RGB565, ARGB32, RA, POL(ARGB32), POL(RGB565), POL(ARGB32), aiAtLeast32, true);
    AddReadAs(t, RGB565, ARGB4444, RA, POL(ARGB4444), POL(RGB565), POL(ARGB4444), aiAtLeast16, true);

    AddReadAs(t, RGB555, RGB555, IA, POL(RGB555), POL(RGB555), POL(A8), aiAtLeast8);
    // RGB555 treats these four sources alike, each read through its own policy via PolicyOf;
    // RGB565 and ARGB4444 sources into RGB555 have no row.
    for (int iSource : {RGB32, ARGB32, A8, A5_2})
    {
        AddReadAs(t, RGB555, iSource, RA, PolicyOf(iSource), POL(RGB555), POL(A8), aiAtLeast8);
    }

    // ARGB4444 targets again have no same-format row.
    AddSelected(t, ARGB4444, RGB32, RA, POL(RGB32), POL(ARGB4444));
    AddSelected(t, ARGB4444, RGB565, RA, POL(RGB565), POL(ARGB4444));
    AddSelected(t, ARGB4444, A8, RA, POL(A8), POL(ARGB4444));
    AddSelected(t, ARGB4444, A5_2, RA, POL(A5_2), POL(ARGB4444));
    AddSelected(t, ARGB4444, ARGB32, RA, POL(ARGB32), POL(ARGB4444), true);

    // A8 is the only alpha-type target here; A5_2 and A1 targets expect no call for any source.
    AddReadAs(t, A8, RGB32, RA, POL(RGB32), POL(A8), POL(A8), aiAtLeast8);
    AddReadAs(t, A8, A8, IA, POL(A8), POL(A8), POL(A8), aiAtLeast8);
    return t;
}

// Expected RotBlitColor calls, where the source argument acts as a mask. ARGB32, RGB32, RGB555 and
// ARGB4444 take each mask type in aiSelected, read through the mask's own policy; RGB565 takes
// only A8 and A5_2 masks.
Table RotBlitColorTable()
{
    Table t;
    const std::pair<int, const std::type_info*> akTargets[] = {
        {ARGB32, POL(ARGB32)}, {RGB32, POL(RGB32)}, {RGB555, POL(RGB555)}, {ARGB4444, POL(ARGB4444)}};
    for (const auto& kTarget : akTargets)
    {
        for (int iMask : aiSelected)
        {
            t.Add(kTarget.first, iMask, NONE, 2, Op("RotBlit_IntCol", PolicyOf(iMask), kTarget.second));
        }
    }
    t.Add(RGB565, A8, NONE, 2, Op("RotBlit_IntCol", POL(A8), POL(RGB565)));
    t.Add(RGB565, A5_2, NONE, 2, Op("RotBlit_IntCol", POL(A5_2), POL(RGB565)));
    // For an A8 target, every mask in aiAtLeast8 is read through the A8 policy, whatever its own
    // type.
    for (int iMask : aiAtLeast8)
    {
        t.Add(A8, iMask, NONE, 2, Op("RotBlit_IntCol", POL(A8), POL(A8)));
    }
    return t;
}

// Expected RotBlit2Color calls. Unlike the single-colour table, the mask policy follows the
// target, not the mask: ARGB32, RGB32 and ARGB4444 read every mask in aiAtLeast8 through A5_2, and
// RGB555 and A8 read them through A8.
Table RotBlit2ColorTable()
{
    Table t;
    for (int iMask : aiAtLeast8)
    {
        t.Add(ARGB32, iMask, NONE, 2, Op("RotBlit_Int2Col", POL(A5_2), POL(ARGB32)));
        t.Add(RGB32, iMask, NONE, 2, Op("RotBlit_Int2Col", POL(A5_2), POL(RGB32)));
        t.Add(ARGB4444, iMask, NONE, 2, Op("RotBlit_Int2Col", POL(A5_2), POL(ARGB4444)));
        t.Add(RGB555, iMask, NONE, 2, Op("RotBlit_Int2Col", POL(A8), POL(RGB555)));
        t.Add(A8, iMask, NONE, 2, Op("RotBlit_Int2Col", POL(A8), POL(A8)));
    }
    // RGB565 alone reads the mask through its own policy, and it takes only A8 and A5_2 masks.
    t.Add(RGB565, A8, NONE, 2, Op("RotBlit_Int2Col", POL(A8), POL(RGB565)));
    t.Add(RGB565, A5_2, NONE, 2, Op("RotBlit_Int2Col", POL(A5_2), POL(RGB565)));
    return t;
}

// Adds nothing to Fixture; it gives this file's tests their own gtest suite name.
class RotBlitEntryTest : public Fixture
{
};
} // namespace

// Tries every target and source type with the colour key off and on, and compares the recorded
// family calls with the table row for that combination, if there is one.
TEST_F(RotBlitEntryTest, RotBlitChoosesByTheSourceTypeAndTheColourKey)
{
    const Table kTable = RotBlitTable();
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eSource : aeTypes)
        {
            for (int iKey = 0; iKey < 2; ++iKey)
            {
                // Clearing first leaves in the trace only the calls this one blit makes, so a call
                // from an earlier combination cannot match or fail this one.
                m_kTrace.Clear();
                // Four integers, seven floats, the flags, an alpha of 255 and a colour key of 0,
                // in the order that the argument test further down pins to the recorded fields.
                Target(eTarget)->RotBlit(Source(eSource), 4, 4, 0, 0, 5.0f, 5.0f, 0.5f,
                                         iKey != 0 ? B::BLIT_COLORKEY : 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
                Check(kTable.Find(eTarget, eSource, NONE, iKey), Target(eTarget), Source(eSource), nullptr,
                      Name(eTarget, eSource, NONE, iKey));
            }
        }
    }
}

TEST_F(RotBlitEntryTest, RotBlitAlphaChoosesBySourceAndAlphaBitmap)
{
    const Table kTable = RotBlitAlphaTable();
    std::vector<int> aiAlphas(std::begin(aeTypes), std::end(aeTypes));
    // NULL_PTR adds the case of no alpha bitmap, which the table lists with rows of its own.
    aiAlphas.push_back(NULL_PTR);
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eSource : aeTypes)
        {
            for (int iAlpha : aiAlphas)
            {
                m_kTrace.Clear();
                Target(eTarget)->RotBlitAlpha(Source(eSource), Alpha(iAlpha), 4, 4, 0, 0, 5.0f, 5.0f, 0.5f, 0,
                                              1.0f, 1.0f, 0.5f, 0.5f, 255);
                Check(kTable.Find(eTarget, eSource, iAlpha, 0), Target(eTarget), Source(eSource),
                      Alpha(iAlpha), Name(eTarget, eSource, iAlpha, 0));
            }
        }
    }
}

// Both colour entry points are tried for each target and mask pair against separate tables, and
// each failure message starts by naming which of the two ran.
TEST_F(RotBlitEntryTest, RotBlitColorAndTwoColorChooseByTheMaskType)
{
    const Table kColor = RotBlitColorTable();
    const Table kTwoColor = RotBlit2ColorTable();
    for (Vrel::BitmapType eTarget : aeTypes)
    {
        for (Vrel::BitmapType eMask : aeTypes)
        {
            m_kTrace.Clear();
            // 0xFF102030 is the colour; the mask is passed in the source position.
            Target(eTarget)->RotBlitColor(Source(eMask), 4, 4, 0, 0, 5.0f, 5.0f, 0xFF102030, 0.5f, 0, 1.0f,
                                          1.0f, 0.5f, 0.5f, 255);
            Check(kColor.Find(eTarget, eMask, NONE, 0), Target(eTarget), Source(eMask), nullptr,
                  "colour, " + Name(eTarget, eMask, NONE, 0));
            m_kTrace.Clear();
            Target(eTarget)->RotBlit2Color(Source(eMask), 4, 4, 0, 0, 5.0f, 5.0f, 0xFF102030, 0xFF405060,
                                           0.5f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255);
            Check(kTwoColor.Find(eTarget, eMask, NONE, 0), Target(eTarget), Source(eMask), nullptr,
                  "two colours, " + Name(eTarget, eMask, NONE, 0));
        }
    }
}

// One RGB565 same-format blit with a distinct value in every position shows where each argument
// lands: the four integers in auiValue, the seven floats in avValue in argument order, the flags
// unchanged with both bits, the last argument as uiColor1 and the one before it as uiAlpha.
TEST_F(RotBlitEntryTest, EveryArgumentReachesTheFamily)
{
    Target(RGB565)->RotBlit(Source(RGB565), 7, 6, 1, 2, 10.5f, 11.5f, 0.25f,
                            B::BLIT_COLORKEY | B::BLIT_BILINEAR, 1.5f, 2.5f, 0.3f, 0.7f, 128, 0xF81F);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    const Vrel_FamilyCall& kCall = m_kTrace.m_akCalls[0];
    EXPECT_EQ(0xF81Fu, kCall.uiColor1) << "the colour key";
    EXPECT_EQ(Qe_UInt(B::BLIT_COLORKEY | B::BLIT_BILINEAR), kCall.uiFlags);
    EXPECT_EQ(128u, kCall.uiAlpha);
    const Qe_UInt auiSizes[] = {7, 6, 1, 2};
    // The floats in argument order, with the flags argument skipped between 0.25f and 1.5f.
    const float avGeometry[] = {10.5f, 11.5f, 0.25f, 1.5f, 2.5f, 0.3f, 0.7f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(auiSizes[i], kCall.auiValue[i]) << i;
    }
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(avGeometry[i], kCall.avValue[i]) << i;
    }

    m_kTrace.Clear();
    // The two colours go to uiColor1 and uiColor2 in argument order, and the final 9 is the alpha;
    // the integer geometry values are passed where floats are taken.
    Target(RGB32)->RotBlit2Color(Source(A5_2), 4, 4, 0, 0, 1, 1, 0x11223344, 0x55667788, 0, 0, 1, 1, 0, 0, 9);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    EXPECT_EQ(0x11223344u, m_kTrace.m_akCalls[0].uiColor1);
    EXPECT_EQ(0x55667788u, m_kTrace.m_akCalls[0].uiColor2);
    EXPECT_EQ(9u, m_kTrace.m_akCalls[0].uiAlpha);
}

// A blit on the screen object reaches the family once, and the recorded target bitmap is the one
// that GetActiveBitmap returns.
TEST_F(RotBlitEntryTest, ScreenRotatesIntoItsActiveBuffer)
{
    m_pkScreen->RotBlit(Source(RGB565), 4, 4, 0, 0, 5.0f, 5.0f, 0.0f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
    ASSERT_EQ(1u, m_kTrace.m_akCalls.size());
    EXPECT_EQ(m_pkScreen->GetActiveBitmap(), m_kTrace.m_akCalls[0].pkTargetBitmap);
}
