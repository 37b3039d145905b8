// Render state: defaults, change detection per kind, the built-in callbacks.
#include "renderer/Vrel_RenderState.h"

#include <gtest/gtest.h>

namespace
{
int s_iCalls = 0;
Vrel_RenderState::RenderStates s_eLastState = Vrel_RenderState::COLOR1;
Qe_MixedType s_kLastValue;

void Count(Vrel_RenderState*, Vrel_RenderState::RenderStates eState, const Qe_MixedType& kValue)
{
    ++s_iCalls;
    s_eLastState = eState;
    s_kLastValue = kValue;
}

class Vrel_RenderStateTest : public ::testing::Test
{
protected:
    void SetUp() override { s_iCalls = 0; }
    Vrel_RenderState m_kState;
};
} // namespace

TEST_F(Vrel_RenderStateTest, DefaultsAreZeroExceptThePatternFactor)
{
    for (Qe_UInt i = 0; i < Vrel_RenderState::Vrel_RS_QUANTITY; ++i)
    {
        if (i == Vrel_RenderState::I_LINPATFACTOR)
        {
            EXPECT_EQ(0.03125f, m_kState.GetValue(i));
            continue;
        }
        EXPECT_EQ(nullptr, m_kState.GetPtr(i)) << i;
        EXPECT_FALSE(m_kState.GetBool(i)) << i;
    }
    EXPECT_EQ(nullptr, m_kState.m_kParent);
}

TEST_F(Vrel_RenderStateTest, CallbacksRunOnlyOnARealChangeAndSeeTheNewValue)
{
    m_kState.RegisterCallback(Vrel_RenderState::COLOR1, &Count);
    m_kState.Set(Vrel_RenderState::COLOR1, 0x123456);
    EXPECT_EQ(1, s_iCalls);
    EXPECT_EQ(Vrel_RenderState::COLOR1, s_eLastState);
    EXPECT_EQ(0x123456u, s_kLastValue.kValue);
    m_kState.Set(Vrel_RenderState::COLOR1, 0x123456);
    EXPECT_EQ(1, s_iCalls);
    EXPECT_EQ(0x123456u, m_kState.GetColor(Vrel_RenderState::COLOR1));

    m_kState.RegisterCallback(Vrel_RenderState::LINEWIDTH, &Count);
    m_kState.Set(Vrel_RenderState::LINEWIDTH, -0.0f); // equal to the stored +0.0
    EXPECT_EQ(1, s_iCalls);
    m_kState.Set(Vrel_RenderState::LINEWIDTH, 2.5f);
    EXPECT_EQ(2, s_iCalls);
    EXPECT_EQ(2.5f, s_kLastValue.vValue);

    int iTarget = 0;
    m_kState.RegisterCallback(Vrel_RenderState::TEXTURE, &Count);
    m_kState.Set(Vrel_RenderState::TEXTURE, static_cast<void*>(&iTarget));
    m_kState.Set(Vrel_RenderState::TEXTURE, static_cast<void*>(&iTarget));
    EXPECT_EQ(3, s_iCalls);
    EXPECT_EQ(&iTarget, m_kState.GetPtr(Vrel_RenderState::TEXTURE));

    m_kState.RegisterCallback(Vrel_RenderState::ALPHAENABLE, &Count);
    m_kState.Set(Vrel_RenderState::ALPHAENABLE, false);
    EXPECT_EQ(3, s_iCalls);
    m_kState.Set(Vrel_RenderState::ALPHAENABLE, true);
    m_kState.Set(Vrel_RenderState::ALPHAENABLE, true);
    EXPECT_EQ(4, s_iCalls);
    EXPECT_TRUE(m_kState.GetBool(Vrel_RenderState::ALPHAENABLE));

    // A null callback removes it.
    m_kState.RegisterCallback(Vrel_RenderState::COLOR1, nullptr);
    m_kState.Set(Vrel_RenderState::COLOR1, 7);
    EXPECT_EQ(4, s_iCalls);
}

TEST_F(Vrel_RenderStateTest, TypedReadersShareOneValue)
{
    m_kState.Set(Vrel_RenderState::CULLING, -3);
    EXPECT_EQ(-3, m_kState.GetInt(Vrel_RenderState::CULLING));
    EXPECT_EQ(0xFFFFFFFDu, m_kState.GetUInt(Vrel_RenderState::CULLING));
    EXPECT_EQ(-3, m_kState.GetFixed(Vrel_RenderState::CULLING));
    EXPECT_EQ(-3, m_kState.Get(Vrel_RenderState::CULLING).iValue);
}

TEST_F(Vrel_RenderStateTest, TextureParametersInvalidateTheCachedMatrixOnlyWhenTheyChange)
{
    m_kState.RegisterCallback(Vrel_RenderState::I_TEXMATVALID, &Count);
    m_kState.Set(Vrel_RenderState::I_TEXMATVALID, true);
    EXPECT_EQ(1, s_iCalls);

    m_kState.Set(Vrel_RenderState::TEXORIGINX, 5.0f);
    EXPECT_FALSE(m_kState.GetBool(Vrel_RenderState::I_TEXMATVALID));
    EXPECT_EQ(2, s_iCalls);

    // The fill sets the cache valid again; the same value once more keeps it valid.
    m_kState.Set(Vrel_RenderState::I_TEXMATVALID, true);
    m_kState.Set(Vrel_RenderState::TEXORIGINX, 5.0f);
    EXPECT_TRUE(m_kState.GetBool(Vrel_RenderState::I_TEXMATVALID));

    // Every texture parameter from the mode to the v axis invalidates; the texture itself does not.
    for (int i = Vrel_RenderState::TEXTUREMODE; i <= Vrel_RenderState::TEXVAXISZ; ++i)
    {
        m_kState.Set(Vrel_RenderState::I_TEXMATVALID, true);
        if (i == Vrel_RenderState::TEXTUREMODE)
        {
            m_kState.Set(Vrel_RenderState::TEXTUREMODE, static_cast<int>(Vrel_RenderState::TM_PLANE3D));
        }
        else
        {
            m_kState.Set(static_cast<Vrel_RenderState::RenderStates>(i), 1.5f);
        }
        EXPECT_FALSE(m_kState.GetBool(Vrel_RenderState::I_TEXMATVALID)) << i;
    }
    m_kState.Set(Vrel_RenderState::I_TEXMATVALID, true);
    int iTexture = 0;
    m_kState.Set(Vrel_RenderState::TEXTURE, static_cast<void*>(&iTexture));
    m_kState.Set(Vrel_RenderState::TEXTUREENABLE, true);
    m_kState.Set(Vrel_RenderState::TEXTUREBLENDING, 1);
    EXPECT_TRUE(m_kState.GetBool(Vrel_RenderState::I_TEXMATVALID));
}

TEST_F(Vrel_RenderStateTest, PatternScaleDerivesFactorAndReferenceLength)
{
    m_kState.RegisterCallback(Vrel_RenderState::I_LINPATREFLEN, &Count);
    m_kState.Set(Vrel_RenderState::LINEPATTERNSCALE, 4.0f);
    EXPECT_EQ(0.25f, m_kState.GetValue(Vrel_RenderState::I_LINPATFACTOR));
    EXPECT_EQ(4.0f, m_kState.GetValue(Vrel_RenderState::I_LINPATREFLEN));
    EXPECT_EQ(1, s_iCalls);
    m_kState.Set(Vrel_RenderState::LINEPATTERNSCALE, 4.0f);
    EXPECT_EQ(1, s_iCalls);

    m_kState.Set(Vrel_RenderState::LINEPATTERNSCALE, 0.5f);
    EXPECT_EQ(2.0f, m_kState.GetValue(Vrel_RenderState::I_LINPATFACTOR));
    EXPECT_EQ(0.5f, m_kState.GetValue(Vrel_RenderState::I_LINPATREFLEN));
}
