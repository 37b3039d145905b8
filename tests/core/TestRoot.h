// The root object of the framework tests: a CGUI with public construction, as an application makes
// its own, that remembers which objects announced their destruction to it.
//
// Also the access class through which tests start the main loop from a known idle time.
#ifndef TESTS_CORE_TESTROOT_H
#define TESTS_CORE_TESTROOT_H

#include "core/GUI.h"
#include "core/GUIObject.h"

#include <vector>

class CTestRoot : public CGUI
{
public:
    CTestRoot(Qe_Value vWidth, Qe_Value vHeight) : CGUI(0.0f, 0.0f, vWidth, vHeight, NO_HANDLE) {}
    ~CTestRoot() override {}

    // Objects announced to the root's destruction hook, in order.
    std::vector<const CGUIObject*> m_akDestroyed;
    void NotifyOfDestruction(const CGUIObject* pkObject) override { m_akDestroyed.push_back(pkObject); }
};

// Starts the main loop from a known idle time, as at program start.
class CGUIMainLoopAccess
{
public:
    static void SetIdleTime(Qe_UInt uiIdleTime) { CGUI::ms_uiIdleTime = uiIdleTime; }
};

#endif // TESTS_CORE_TESTROOT_H
