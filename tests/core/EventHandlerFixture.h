// Test harness for the event handler: a stepped millisecond clock, a recording graphics wrapper, a
// root with a dialog of probe objects, and a log of every event operation offered to the probes and
// their behaviours.
//
// Log lines are "<name>.<operation>" for a probe and "<name>/b.<operation>" for its behaviour.
#ifndef TESTS_CORE_EVENTHANDLERFIXTURE_H
#define TESTS_CORE_EVENTHANDLERFIXTURE_H

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUI.h"
#include "core/GUIBehaviourDecorator.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUIObject.h"
#include "base/Qe_Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eventtest
{
struct EventLog
{
    std::vector<std::string> m_akLines;

    // The pointer and key operations: every line except the focus notifications and the user events
    // (which every event offers to the focus chain first).
    std::vector<std::string> Events() const
    {
        return Select(
            [](const std::string& rkLine) {
                return rkLine.find("Focus") == std::string::npos &&
                       rkLine.find("DoUserEvent") == std::string::npos;
            });
    }
    // Only the focus notifications.
    std::vector<std::string> Focus() const
    {
        return Select([](const std::string& rkLine) { return rkLine.find("Focus") != std::string::npos; });
    }
    // Only the user events.
    std::vector<std::string> UserEvents() const
    {
        return Select([](const std::string& rkLine)
                      { return rkLine.find("DoUserEvent") != std::string::npos; });
    }
    std::vector<std::string> Select(const std::function<bool(const std::string&)>& fnKeep) const
    {
        std::vector<std::string> akLines;
        for (const std::string& rkLine : m_akLines)
        {
            if (fnKeep(rkLine))
            {
                akLines.push_back(rkLine);
            }
        }
        return akLines;
    }
    void Clear() { m_akLines.clear(); }
};

// What a probe or its behaviour does when an operation reaches it: record it, run the action set
// for it (if any), and report it handled when asked to.
class CProbeCore
{
public:
    CProbeCore(const std::string& kName, EventLog& rkLog)
        : m_kName(kName), m_rkLog(rkLog), m_bHandleAll(false)
    {
    }

    void Handle(const std::string& kOperation) { m_kHandled.insert(kOperation); }
    // Every operation but the user event.
    void HandleAll(bool bHandleAll) { m_bHandleAll = bHandleAll; }
    void Unhandle(const std::string& kOperation) { m_kHandled.erase(kOperation); }
    void OnOperation(const std::string& kOperation, std::function<void()> fnAction)
    {
        m_kActions[kOperation] = fnAction;
    }

    bool Note(const std::string& kOperation, Qe_Value vX = 0, Qe_Value vY = 0)
    {
        m_rkLog.m_akLines.push_back(m_kName + "." + kOperation);
        m_avLastPosition[kOperation] = {vX, vY};
        // Copied first: the action may delete this probe.
        // User events are handled only when asked for by name: every event is offered as one first.
        const bool bHandled =
            (m_bHandleAll && kOperation != "DoUserEvent") || m_kHandled.count(kOperation) != 0;
        auto kAction = m_kActions.find(kOperation);
        if (kAction != m_kActions.end())
        {
            std::function<void()> fnAction = kAction->second;
            fnAction();
        }
        return bHandled;
    }

    std::vector<Qe_Value> LastPosition(const std::string& kOperation) const
    {
        auto kFound = m_avLastPosition.find(kOperation);
        return kFound != m_avLastPosition.end() ? kFound->second : std::vector<Qe_Value>{};
    }

private:
    std::string m_kName;
    EventLog& m_rkLog;
    bool m_bHandleAll;
    std::set<std::string> m_kHandled;
    std::map<std::string, std::function<void()>> m_kActions;
    std::map<std::string, std::vector<Qe_Value>> m_avLastPosition;
};

// Every event operation of the behaviour interface, recorded by a probe core.
template <class Base_t>
class TProbe : public Base_t
{
public:
    template <class... Args_t>
    TProbe(const std::string& kName, EventLog& rkLog, Args_t&&... args)
        : Base_t(std::forward<Args_t>(args)...), m_kCore(kName, rkLog)
    {
    }

    CProbeCore& Core() { return m_kCore; }

    Qe_Bool DoClick(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoClick", vX, vY);
    }
    Qe_Bool DoLongClick(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoLongClick", vX, vY);
    }
    Qe_Bool DoDoubleClick(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoDoubleClick", vX, vY);
    }
    Qe_Bool DoButtonDown(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoButtonDown", vX, vY);
    }
    Qe_Bool DoButtonUp(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoButtonUp", vX, vY);
    }
    Qe_Bool DoDrag(const Qe_Value& vDeltaX, const Qe_Value& vDeltaY, const Qe_Value& vX,
                   const Qe_Value& vY) override
    {
        m_avLastDrag = {vDeltaX, vDeltaY, vX, vY};
        return m_kCore.Note("DoDrag", vX, vY);
    }
    Qe_Bool DoDragEnd(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoDragEnd", vX, vY);
    }
    Qe_Bool DoMouseEnter(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoMouseEnter", vX, vY);
    }
    Qe_Bool DoMouseLeave(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoMouseLeave", vX, vY);
    }
    Qe_Bool DoMouseMove(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoMouseMove", vX, vY);
    }
    void GetFocus() override { m_kCore.Note("GetFocus"); }
    void LoseFocus() override { m_kCore.Note("LoseFocus"); }
    Qe_Bool Decrease() override { return m_kCore.Note("Decrease"); }
    Qe_Bool Increase() override { return m_kCore.Note("Increase"); }
    Qe_Bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const Qe_UInt& uiModifiers) override
    {
        return m_kCore.Note("DoKeyDown", static_cast<Qe_Value>(eKey), static_cast<Qe_Value>(uiModifiers));
    }
    Qe_Bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const Qe_UInt& uiModifiers) override
    {
        return m_kCore.Note("DoKeyUp", static_cast<Qe_Value>(eKey), static_cast<Qe_Value>(uiModifiers));
    }
    Qe_Bool DoChar(const Qe_UInt& uiKey, const GUIKeyIdentifier_t& eKey, const Qe_UInt& uiModifiers) override
    {
        m_avLastChar = {static_cast<Qe_Value>(uiKey), static_cast<Qe_Value>(eKey),
                        static_cast<Qe_Value>(uiModifiers)};
        return m_kCore.Note("DoChar");
    }
    Qe_Bool DoScrollUp(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoScrollUp", vX, vY);
    }
    Qe_Bool DoScrollDown(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoScrollDown", vX, vY);
    }
    Qe_Bool DoScrollLeft(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoScrollLeft", vX, vY);
    }
    Qe_Bool DoScrollRight(const Qe_Value& vX, const Qe_Value& vY) override
    {
        return m_kCore.Note("DoScrollRight", vX, vY);
    }
    Qe_Bool DoUserEvent(CGUIEvent*) override { return m_kCore.Note("DoUserEvent"); }

    std::vector<Qe_Value> m_avLastDrag;
    std::vector<Qe_Value> m_avLastChar;

private:
    CProbeCore m_kCore;
};

// A behaviour attached to an object; it deletes itself with the object.
class CProbeBehaviour : public TProbe<CGUIBehaviourDecorator>
{
public:
    CProbeBehaviour(const std::string& kName, EventLog& rkLog, CGUIObject* pkObject)
        : TProbe<CGUIBehaviourDecorator>(kName + "/b", rkLog, pkObject)
    {
    }
};

using CProbeObject = TProbe<CGUIObject>;
using CProbeComposite = TProbe<CGUICompositeObject>;

enum TestIDs_t
{
    ID_DIALOG = 1,
    ID_A = 2,
    ID_B = 3,
    ID_WIDE = 4,
    ID_OTHER = 5
};

// root (800 x 480)
//   D dialog (0, 0, 800, 480)
//     A (10, 10) 100 x 50      B (200, 10) 100 x 50
//     W (10, 100) 500 x 100    (wide enough to drag over without leaving it)
class EventHandlerFixture : public ::testing::Test
{
protected:
    static const Qe_UInt cuiStartMs = 5000;

    EventHandlerFixture()
    {
        m_pkRoot = new CTestRoot(800, 480);
        StandardFactories();
        m_pkDialog = new CProbeComposite("D", m_kLog, m_pkRoot, 0, 0, 800, 480,
                                         static_cast<ObjectHandle_t>(ID_DIALOG));
        m_pkA = new CProbeObject("A", m_kLog, m_pkDialog, 10, 10, 100, 50, static_cast<ObjectHandle_t>(ID_A));
        m_pkB =
            new CProbeObject("B", m_kLog, m_pkDialog, 200, 10, 100, 50, static_cast<ObjectHandle_t>(ID_B));
        m_pkWide = new CProbeObject("W", m_kLog, m_pkDialog, 10, 100, 500, 100,
                                    static_cast<ObjectHandle_t>(ID_WIDE));
        // The drawn geometry, which hit testing uses, is brought up to date by a redraw pass.
        m_kGfx.SetDrawTree(false);
        m_kGfx.RedrawGUI();
        m_kGfx.RedrawGUI();
    }

    ~EventHandlerFixture() override { delete m_pkRoot; }

    CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    void Mouse(EventType_t eType, Qe_Int iX, Qe_Int iY, Qe_UInt uiModifiers = 0, Qe_Value vWheel = 0)
    {
        CGUIMouseEvent kEvent(eType, iX, iY, false, false, uiModifiers, vWheel);
        Handler().HandleEvent(&kEvent);
    }
    void Down(Qe_Int iX, Qe_Int iY) { Mouse(ET_LBUTTONDOWN, iX, iY); }
    void Up(Qe_Int iX, Qe_Int iY) { Mouse(ET_LBUTTONUP, iX, iY); }
    void Move(Qe_Int iX, Qe_Int iY) { Mouse(ET_MOUSEMOVE, iX, iY); }
    void Key(EventType_t eType, GUIKeyIdentifier_t eKey, Qe_UInt uiModifiers = 0, Qe_UInt uiContent = 0)
    {
        CGUIKeyboardEvent kEvent(eType, uiContent, eKey, uiModifiers);
        Handler().HandleEvent(&kEvent);
    }
    // A main-loop pass without input.
    void Idle() { Handler().HandleEvent(nullptr); }

    // Damage reported since the last call, as (x1, y1, x2, y2) lists.
    std::vector<std::vector<Qe_Value>> TakeDamage()
    {
        std::vector<std::vector<Qe_Value>> aavDamage;
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_kGfx.GetInvalidatedRectList().GetBegin();
             kIter.IsValid(); ++kIter)
        {
            aavDamage.push_back({(*kIter).GetX1(), (*kIter).GetY1(), (*kIter).GetX2(), (*kIter).GetY2()});
        }
        m_kGfx.ResetInvalidation();
        return aavDamage;
    }

    CRecordingGfxWrap m_kGfx;
    // The clock behind every millisecond reading of the framework while the fixture runs.
    CTestClock m_kClock{cuiStartMs};
    EventLog m_kLog;
    CTestRoot* m_pkRoot;
    CProbeComposite* m_pkDialog;
    CProbeObject* m_pkA;
    CProbeObject* m_pkB;
    CProbeObject* m_pkWide;
};
} // namespace eventtest

#endif // TESTS_CORE_EVENTHANDLERFIXTURE_H
