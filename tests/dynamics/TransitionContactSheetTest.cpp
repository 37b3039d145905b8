// A contact sheet for a person to look at: frames of screen transitions between two small dialogs,
// drawn through the renderer's graphics wrapper, written as "transitions-contact-sheet.png" under the
// test output folder.
//
// One row per transition type, top to bottom: blend, fade, blend and zoom, dissolve, push from the
// left, enter from the top, leave to the right, rotation about the y axis, rotation about the x axis.
// Columns, left to right: the frames at 0, 1/4, 1/2, 3/4 and the whole of the duration. The source
// is a blue dialog with a light bar and a square; the destination an orange one with a dark bar
// and a white cross, both over a dark grey background.
#include "tests/platform/GfxVrelFixture.h"
#include "tests/platform/PngWriter.h"

#include "tests/core/TestClock.h"
#include "tests/dynamics/BehaviourTestSupport.h"

#include "core/GUIComponentManager.h"
#include "core/GUICommandHandler.h"
#include "core/GUICompositeObject.h"
#include "core/GUITimer.h"
#include "dynamics/transitions/GUITransitionBase.h"
#include "dynamics/commands/GUITransitionCmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const Qe_UInt cuiW = 160;
const Qe_UInt cuiH = 100;
const Qe_UInt cuiColumns = 5;

// A filled rectangle of one colour.
class CPatch : public CGUICompositeObject
{
public:
    CPatch(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vW, Qe_Value vH, Qe_UInt uiColor,
           ObjectHandle_t eID = NO_HANDLE)
        : CGUICompositeObject(pkParent, vX, vY, vW, vH, eID), m_uiColor(uiColor)
    {
    }
    Qe_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
        return true;
    }
    Qe_UInt m_uiColor;
};

class TransitionContactSheetTest : public CGfxVrelFixture
{
protected:
    CGUIObject* MakeSource()
    {
        CPatch* pkDialog = new CPatch(&Root(), 0, 0, cuiW, cuiH, 0xFF2850A0u, static_cast<ObjectHandle_t>(1));
        new CPatch(pkDialog, 10, 10, 140, 16, 0xFFC8DCF8u);
        new CPatch(pkDialog, 20, 40, 40, 40, 0xFFF0F0F0u);
        new CPatch(pkDialog, 100, 40, 40, 40, 0xFF60C060u);
        return pkDialog;
    }
    CGUIObject* MakeDest()
    {
        CPatch* pkDialog = new CPatch(&Root(), 0, 0, cuiW, cuiH, 0xFFE08020u, static_cast<ObjectHandle_t>(2));
        new CPatch(pkDialog, 0, 80, 160, 20, 0xFF402010u);
        new CPatch(pkDialog, 70, 10, 20, 60, 0xFFFFFFFFu);
        new CPatch(pkDialog, 40, 30, 80, 20, 0xFFFFFFFFu);
        // Not drawn before the transition, as a dialog just loaded.
        pkDialog->SetInvisible(true);
        return pkDialog;
    }
    void Grab(std::vector<pngwriter::Rgba_t>& rkSheet, Qe_UInt uiRow, Qe_UInt uiColumn)
    {
        for (Qe_UInt y = 0; y < cuiH; ++y)
        {
            for (Qe_UInt x = 0; x < cuiW; ++x)
            {
                const uint32_t uiPixel = DrawPixel(x, y);
                rkSheet[(uiRow * (cuiH + 4) + y) * (cuiColumns * (cuiW + 4)) + uiColumn * (cuiW + 4) + x] = {
                    static_cast<uint8_t>(uiPixel >> 16), static_cast<uint8_t>(uiPixel >> 8),
                    static_cast<uint8_t>(uiPixel), 255};
            }
        }
    }
};
} // namespace

TEST_F(TransitionContactSheetTest, FramesOfTheTransitionTypes)
{
    const CGUITransitionCmd::TransitionType_t aeTypes[] = {
        CGUITransitionCmd::BLEND_ONLY,      CGUITransitionCmd::BLEND_FADE,      CGUITransitionCmd::BLEND_AND_ZOOM,
        CGUITransitionCmd::DISSOLVE,        CGUITransitionCmd::PUSH_FROM_LEFT,  CGUITransitionCmd::ENTER_FROM_TOP,
        CGUITransitionCmd::LEAVE_TO_RIGHT,  CGUITransitionCmd::ROTATE_Y_AXIS_CW, CGUITransitionCmd::ROTATE_X_AXIS_CW};
    const Qe_UInt uiRows = sizeof(aeTypes) / sizeof(aeTypes[0]);
    const Qe_UInt uiSheetW = cuiColumns * (cuiW + 4);
    const Qe_UInt uiSheetH = uiRows * (cuiH + 4);
    std::vector<pngwriter::Rgba_t> akSheet(uiSheetW * uiSheetH, pngwriter::Rgba_t{255, 255, 255, 255});

    Make(cuiW, cuiH);
    MakeRoot();
    CTestClock kClock(1000);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const Qe_UInt uiDuration = 336; // 21 steps of 16 ms
    // The screen's background, as an application has one under its dialogs.
    new CPatch(&Root(), 0, 0, cuiW, cuiH, 0xFF303030u);

    for (Qe_UInt uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        SCOPED_TRACE(static_cast<int>(aeTypes[uiRow]));
        MakeSource();
        CGUIObject* pkDest = MakeDest();
        Gfx().InvalidateRect(CGUIRect(0, 0, cuiW, cuiH));
        Gfx().RedrawGUI();
        pkDest->SetInvisible(false);
        CGUITransitionCmd* pkCmd = new CGUITransitionCmd(aeTypes[uiRow], static_cast<ObjectHandle_t>(1),
                                                         static_cast<ObjectHandle_t>(2), uiDuration);
        CGUICommandPtr pkKeep(pkCmd);
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkKeep);
        CGUICommandHandlerAccess::Process();
        const CGUIAnimatable* pkTransition = pkCmd->GetTransition();
        ASSERT_NE(pkTransition, nullptr);
        Gfx().RedrawGUI();
        Grab(akSheet, uiRow, 0);

        Qe_UInt uiColumn = 1;
        Qe_UInt uiElapsed = 0;
        while (rkTimer.IsAnimating(pkTransition))
        {
            kClock.AdvanceMs(16);
            rkTimer.Process();
            Gfx().RedrawGUI();
            uiElapsed += 16;
            if (uiColumn < cuiColumns - 1 && uiElapsed >= uiDuration * uiColumn / 4)
            {
                Grab(akSheet, uiRow, uiColumn++);
            }
        }
        Gfx().RedrawGUI();
        Grab(akSheet, uiRow, cuiColumns - 1);
        // The last frame is the destination: its cross and its dark bar.
        EXPECT_EQ(Rgb(DrawPixel(80, 40)), 0xFFFFFFu);
        EXPECT_EQ(Rgb(DrawPixel(5, 90)), 0x402010u);
        EXPECT_EQ(Rgb(DrawPixel(5, 5)), 0xE08020u);
        delete Root().GetObjectByID(static_cast<ObjectHandle_t>(2));
    }
    EXPECT_TRUE(pngwriter::Write(std::string(SKYLET_TEST_OUTPUT_DIR) + "/transitions-contact-sheet.png", uiSheetW,
                                 uiSheetH, akSheet, false));
}
