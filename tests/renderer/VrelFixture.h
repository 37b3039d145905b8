// Test fixture that starts the renderer for one test and checks that every tracked byte allocated during
// the test is released again.
#ifndef TESTS_RENDERER_VRELFIXTURE_H
#define TESTS_RENDERER_VRELFIXTURE_H

#include "base/Qe_Platform.h"
#include "renderer/Vrel.h"
#include "renderer/Vrel_Screen.h"

#include <gtest/gtest.h>

class VrelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_uiMemoryBefore = Qe_GetUsedMemory();
        m_pkVrel = Vrel::Init();
        ASSERT_NE(nullptr, m_pkVrel);
    }

    void TearDown() override
    {
        Vrel::Exit();
        EXPECT_EQ(m_uiMemoryBefore, Qe_GetUsedMemory()) << "tracked memory leaked";
    }

    // A screen of the format with one renderer-owned buffer; the caller releases it.
    Vrel_Screen* MakeScreen(Vrel::BitmapType eFormat, Qe_UInt uiWidth, Qe_UInt uiHeight,
                            Qe_UInt uiBuffers = 1)
    {
        return m_pkVrel->CreateScreen(0, eFormat, uiWidth, uiHeight, uiBuffers, 0);
    }

    Vrel* m_pkVrel = nullptr;
    size_t m_uiMemoryBefore = 0;
};

#endif // TESTS_RENDERER_VRELFIXTURE_H
