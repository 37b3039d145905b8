// Shared set-up of the screen-transition tests: a recording graphics wrapper whose bitmap planes keep
// their pixels and remember their alpha values, an 800 by 480 root, a stepped clock, and helpers that
// step the timer.
#ifndef TESTS_DYNAMICS_TRANSITIONTESTSUPPORT_H
#define TESTS_DYNAMICS_TRANSITIONTESTSUPPORT_H

#include "tests/core/TestBitmapPlane.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"
#include "tests/core/TreeFixture.h"

#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "dynamics/transitions/GUITransitionBase.h"

#include <string>
#include <vector>

// A test plane that also remembers the last alpha values it was given.
class CAlphaPlane : public CTestBitmapPlane
{
public:
    using CTestBitmapPlane::CTestBitmapPlane;
    void SetAlphaValues(Qe_UByte ubTL, Qe_UByte ubBL, Qe_UByte ubBR, Qe_UByte ubTR) override
    {
        m_aubAlpha = {ubTL, ubBL, ubBR, ubTR};
        ++m_iAlphaChanges;
    }
    std::vector<Qe_UByte> m_aubAlpha{255, 255, 255, 255};
    int m_iAlphaChanges = 0;
};

class TransitionTest : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        Gfx().SetPlaneFactory([this](GUIBitmapPlaneID_t uiID, CGUIObject& rkParent, Qe_Value vW,
                                     Qe_Value vH) -> CGUIBitmapPlane*
                              {
                                  ++m_iPlanesMade;
                                  return new CAlphaPlane(m_kPlanes, uiID, rkParent, vW, vH, 4,
                                                         CGUICommonEnums::BGRA_8888, false);
                              });
    }

    // Advances the clock and runs the timer phase.
    void Step(Qe_UInt uiMs)
    {
        m_kClock.AdvanceMs(uiMs);
        CGUIComponentManager::GetInstance().GetTimer().Process();
    }
    // Steps by the interval until the transition is no longer stepped (at most iMaxSteps steps); the
    // pointer is only compared, so a transition that deleted itself is fine.
    int RunOut(const CGUIAnimatable* pkTransition, Qe_UInt uiInterval, int iMaxSteps = 10000)
    {
        int iSteps = 0;
        while (Timer().IsAnimating(pkTransition) && iSteps < iMaxSteps)
        {
            Step(uiInterval);
            ++iSteps;
        }
        return iSteps;
    }
    // One redraw pass; the names of the probes that drew in it.
    std::vector<std::string> RedrawNames()
    {
        CProbeObject::ms_akDrawn.clear();
        Gfx().RedrawGUI();
        std::vector<std::string> akNames = DrawnNames();
        Gfx().Clear();
        CProbeObject::ms_akDrawn.clear();
        return akNames;
    }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    Qe_Bool InputOff() { return CGUIComponentManager::GetInstance().GetEventHandler().GetDisableEventHandling(); }
    CAlphaPlane& PlaneOf(const CGUIObject& rkObject)
    {
        return static_cast<CAlphaPlane&>(Gfx().GetBitmapPlane(rkObject.GetBitmapID()));
    }
    // A loop that makes its objects anew each round forgets the earlier rounds' destructions first: the
    // allocator may give a freed object's address to a new one.
    void ForgetDestroyed() { m_pkRoot->m_akDestroyed.clear(); }
    Qe_Bool Destroyed(const CGUIObject* pkObject) const
    {
        for (const CGUIObject* pk : m_pkRoot->m_akDestroyed)
        {
            if (pk == pkObject)
            {
                return true;
            }
        }
        return false;
    }

    CTestClock m_kClock{5000};
    CPlaneLog m_kPlanes;
    int m_iPlanesMade = 0;
};

#endif // TESTS_DYNAMICS_TRANSITIONTESTSUPPORT_H
