// Shared pieces of the container tests: the control fixture with timer steps and key events, and an
// observer that records the values a control publishes.
#ifndef TESTS_CONTROLS_CONTAINERTESTSUPPORT_H
#define TESTS_CONTROLS_CONTAINERTESTSUPPORT_H

#include "tests/controls/ControlFixture.h"

#include "core/GUIObserver.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"

#include <vector>

namespace containertest
{

// Records every value published to it, as an integer and as a text.
class CValueRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt, Qe_UInt) override
    {
        m_aiValues.push_back(kValue.ToInt());
        m_akTexts.push_back(kValue.ToString());
    }
    std::vector<Qe_Int> m_aiValues;
    std::vector<Qe_String> m_akTexts;
};

class CContainerFixture : public controltest::CControlFixture
{
protected:
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // Steps the clock by the interval and runs the timer, n times.
    void Tick(Qe_UInt uiMs, Qe_UInt uiTimes = 1)
    {
        for (Qe_UInt i = 0; i < uiTimes; ++i)
        {
            m_kClock.AdvanceMs(uiMs);
            Timer().Process();
        }
    }
    // Ticks until the object has no timer callback; false when it still has one after the bound.
    Qe_Bool RunUntilIdle(const CGUIAnimatable* pkObject, Qe_UInt uiMs, Qe_UInt uiMaxSteps = 1000)
    {
        for (Qe_UInt i = 0; i < uiMaxSteps && Timer().IsAnimating(pkObject); ++i)
        {
            Tick(uiMs);
        }
        return !Timer().IsAnimating(pkObject);
    }
    // A click 5 pixels inside the object's top-left corner, once a pass brought its drawn place up to date.
    void ClickInside(const CGUIObject& rkObject)
    {
        Settle();
        const CGUIRect kRect = rkObject.GetAbsRect();
        Click(static_cast<Qe_Int>(kRect.GetX1()) + 5, static_cast<Qe_Int>(kRect.GetY1()) + 5);
    }
    void Key(GUIKeyIdentifier_t eKey)
    {
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, 0);
        Events().HandleEvent(&kEvent);
    }
    // A drag through the event handler: press, moves by the steps, release at the end point.
    void Drag(Qe_Int iX, Qe_Int iY, const std::vector<std::pair<Qe_Int, Qe_Int>>& akSteps)
    {
        Mouse(ET_LBUTTONDOWN, iX, iY);
        for (const std::pair<Qe_Int, Qe_Int>& rkStep : akSteps)
        {
            iX += rkStep.first;
            iY += rkStep.second;
            m_kClock.AdvanceMs(10);
            Mouse(ET_MOUSEMOVE, iX, iY);
        }
        Mouse(ET_LBUTTONUP, iX, iY);
    }
};

} // namespace containertest

#endif // TESTS_CONTROLS_CONTAINERTESTSUPPORT_H
