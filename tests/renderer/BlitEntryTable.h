// Shared pieces of the tests of the rotated and stretched blit entry points: one bitmap of every type,
// and a table of the family instance each combination of target, source (or mask), alpha bitmap and
// colour-key flag must reach.
#ifndef TESTS_RENDERER_BLITENTRYTABLE_H
#define TESTS_RENDERER_BLITENTRYTABLE_H

#include "tests/renderer/FamilyTraceRecorder.h"
#include "tests/renderer/VrelFixture.h"

#include "renderer/Vrel_PixelAccess.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace BlitEntry
{
// Alpha-column markers besides a bitmap type.
const int NONE = -1;     // the operation takes no alpha bitmap
const int NULL_PTR = -2; // a null alpha bitmap

const Vrel::BitmapType aeTypes[] = {Vrel::BM_RGB32,    Vrel::BM_ARGB32,   Vrel::BM_RGB565,
                                    Vrel::BM_RGB555,   Vrel::BM_ARGB4444, Vrel::BM_ALPHA8,
                                    Vrel::BM_ALPHA5_2, Vrel::BM_ALPHA1,   Vrel::BM_RGB32RLE8};
// The types whose pixels are at least 8, 16 or 32 bits wide and stored plainly.
const std::vector<int> aiAtLeast8 = {Vrel::BM_RGB32,    Vrel::BM_ARGB32, Vrel::BM_RGB565,  Vrel::BM_RGB555,
                                     Vrel::BM_ARGB4444, Vrel::BM_ALPHA8, Vrel::BM_ALPHA5_2};
const std::vector<int> aiAtLeast16 = {Vrel::BM_RGB32, Vrel::BM_ARGB32, Vrel::BM_RGB565, Vrel::BM_RGB555,
                                      Vrel::BM_ARGB4444};
const std::vector<int> aiAtLeast32 = {Vrel::BM_RGB32, Vrel::BM_ARGB32};
const std::vector<int> aiSelected = {Vrel::BM_ALPHA8, Vrel::BM_ALPHA5_2, Vrel::BM_ARGB32};

struct Expect
{
    std::string kOperation;
    const std::type_info* pkSource;
    const std::type_info* pkTarget;
    const std::type_info* pkAlpha;
    bool bAlphaIsSource; // the source itself stands in for a missing alpha bitmap
};

// (target, source or mask, alpha column, colour-key flag)
typedef std::tuple<int, int, int, int> Key;

class Table
{
public:
    // One row; uiKey 2 stands for both flag values.
    void Add(int iTarget, int iSource, int iAlpha, int iKey, const Expect& kExpect)
    {
        for (int k = 0; k < 2; ++k)
        {
            if (iKey == 2 || iKey == k)
            {
                m_kRows[Key(iTarget, iSource, iAlpha, k)] = kExpect;
            }
        }
    }
    void AddAlphas(int iTarget, int iSource, const std::vector<int>& aiAlphas, const Expect& kExpect)
    {
        for (int iAlpha : aiAlphas)
        {
            Add(iTarget, iSource, iAlpha, 2, kExpect);
        }
    }
    const Expect* Find(int iTarget, int iSource, int iAlpha, int iKey) const
    {
        const auto it = m_kRows.find(Key(iTarget, iSource, iAlpha, iKey));
        return it != m_kRows.end() ? &it->second : nullptr;
    }

private:
    std::map<Key, Expect> m_kRows;
};

// Policy of a format by name.
#define POL(name) (&typeid(Vrel_Pixel##name##_Access))

inline Expect Op(const char* pcOperation, const std::type_info* pkSource, const std::type_info* pkTarget,
                 const std::type_info* pkAlpha = nullptr, bool bAlphaIsSource = false)
{
    return Expect{pcOperation, pkSource, pkTarget, pkAlpha, bAlphaIsSource};
}

inline const std::type_info* PolicyOf(int iType)
{
    switch (iType)
    {
        case Vrel::BM_RGB32:
            return POL(RGB32);
        case Vrel::BM_ARGB32:
            return POL(ARGB32);
        case Vrel::BM_RGB565:
            return POL(RGB565);
        case Vrel::BM_RGB555:
            return POL(RGB555);
        case Vrel::BM_ARGB4444:
            return POL(ARGB4444);
        case Vrel::BM_ALPHA8:
            return POL(A8);
        case Vrel::BM_ALPHA5_2:
            return POL(A5_2);
        default:
            return POL(A1);
    }
}

// Rows whose alpha bitmap is read in the format of its own type (A8, A5_2 or ARGB32).
inline void AddSelected(Table& t, int iTarget, int iSource, const char* pcOperation,
                        const std::type_info* pkSource, const std::type_info* pkTarget,
                        bool bNullIsSource = false)
{
    for (int iAlpha : aiSelected)
    {
        t.Add(iTarget, iSource, iAlpha, 2, Op(pcOperation, pkSource, pkTarget, PolicyOf(iAlpha)));
    }
    if (bNullIsSource)
    {
        t.Add(iTarget, iSource, NULL_PTR, 2, Op(pcOperation, pkSource, pkTarget, PolicyOf(iSource), true));
    }
}

// Rows whose alpha bitmap is read in one format whatever its type, when its pixels are wide enough.
inline void AddReadAs(Table& t, int iTarget, int iSource, const char* pcOperation,
                      const std::type_info* pkSource, const std::type_info* pkTarget,
                      const std::type_info* pkAlpha, const std::vector<int>& aiReadable,
                      bool bNullIsSource = false)
{
    t.AddAlphas(iTarget, iSource, aiReadable, Op(pcOperation, pkSource, pkTarget, pkAlpha));
    if (bNullIsSource)
    {
        t.Add(iTarget, iSource, NULL_PTR, 2, Op(pcOperation, pkSource, pkTarget, pkAlpha, true));
    }
}

class Fixture : public VrelFixture
{
protected:
    void SetUp() override
    {
        VrelFixture::SetUp();
        m_pkScreen = MakeScreen(Vrel::BM_RGB565, 16, 16);
        ASSERT_NE(nullptr, m_pkScreen);
        // A run-length image header: "Vrel", "_RLE", 8-bit units, 8 x 8 pixels.
        std::memset(m_aubRunLength, 0, sizeof(m_aubRunLength));
        std::memcpy(m_aubRunLength, "Vrel_RLE", 8);
        m_aubRunLength[8] = 8;
        m_aubRunLength[16] = 8;
        m_aubRunLength[20] = 8;
        m_aubRunLength[36] = 44; // the token stream: the end token in the zeroed bytes after the header
        for (Vrel::BitmapType eType : aeTypes)
        {
            for (int iSide = 0; iSide < 3; ++iSide)
            {
                Vrel_Bitmap* pkBitmap =
                    eType == Vrel::BM_RGB32RLE8
                        ? m_pkScreen->CreateBitmap(eType, 0, 0, Vrel::BBT_RAM, m_aubRunLength)
                        : m_pkScreen->CreateBitmap(eType, 8, 8, Vrel::BBT_VREL, nullptr);
                ASSERT_NE(nullptr, pkBitmap);
                m_akBitmaps[iSide][eType] = pkBitmap;
            }
        }
    }
    void TearDown() override
    {
        for (auto& kSide : m_akBitmaps)
        {
            for (auto& kEntry : kSide)
            {
                kEntry.second->Release();
            }
        }
        m_pkScreen->Release();
        VrelFixture::TearDown();
    }

    // One bitmap of every type for each role, so that source, alpha and target are always different.
    Vrel_Bitmap* Source(int iType) { return m_akBitmaps[0][iType]; }
    Vrel_Bitmap* Alpha(int iColumn) { return iColumn >= 0 ? m_akBitmaps[1][iColumn] : nullptr; }
    Vrel_Bitmap* Target(int iType) { return m_akBitmaps[2][iType]; }

    // Checks the calls one entry-point call made against the table row (or its absence).
    void Check(const Expect* pkExpect, Vrel_Bitmap* pkTarget, Vrel_Bitmap* pkSource, Vrel_Bitmap* pkAlpha,
               const std::string& kWhat)
    {
        SCOPED_TRACE(kWhat);
        if (pkExpect == nullptr)
        {
            EXPECT_TRUE(m_kTrace.m_akCalls.empty())
                << "unexpected " << FamilyTraceRecorder::Describe(m_kTrace.m_akCalls[0]);
            return;
        }
        ASSERT_EQ(1u, m_kTrace.m_akCalls.size()) << "expected " << pkExpect->kOperation;
        const Vrel_FamilyCall& kCall = m_kTrace.m_akCalls[0];
        EXPECT_EQ(pkExpect->kOperation, kCall.pcOperation);
        EXPECT_EQ(*pkExpect->pkSource, *kCall.pkSource) << FamilyTraceRecorder::Describe(kCall);
        EXPECT_EQ(*pkExpect->pkTarget, *kCall.pkTarget) << FamilyTraceRecorder::Describe(kCall);
        if (pkExpect->pkAlpha != nullptr)
        {
            ASSERT_NE(nullptr, kCall.pkAlpha);
            EXPECT_EQ(*pkExpect->pkAlpha, *kCall.pkAlpha) << FamilyTraceRecorder::Describe(kCall);
            EXPECT_EQ(pkExpect->bAlphaIsSource ? pkSource : pkAlpha, kCall.pkAlphaBitmap);
        }
        EXPECT_EQ(pkSource, kCall.pkSourceBitmap);
        EXPECT_EQ(pkTarget, kCall.pkTargetBitmap);
    }

    static std::string Name(int iTarget, int iSource, int iAlpha, int iKey)
    {
        return "target " + std::to_string(iTarget) + ", source " + std::to_string(iSource) + ", alpha " +
               std::to_string(iAlpha) + ", key " + std::to_string(iKey);
    }

    Vrel_Screen* m_pkScreen = nullptr;
    std::map<int, Vrel_Bitmap*> m_akBitmaps[3];
    Qe_UByte m_aubRunLength[64];
    FamilyTraceRecorder m_kTrace;
};
} // namespace BlitEntry

#endif // TESTS_RENDERER_BLITENTRYTABLE_H
