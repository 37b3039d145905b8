// Shared set-up of the object-tree tests: a recording graphics wrapper (registered for the whole
// test), a root object of a given size, and a clock the test steps by hand.
//
//   class CMyTest : public CTreeFixture {};
//   TEST_F(CMyTest, ...) { CGUIObject* pkButton = new CGUIObject(&Root(), 10, 10, 50, 20); ... }
//
// The fixture destroys the root (and with it every object and the framework services) before the
// wrapper, so nothing outlives the test.
#ifndef TESTS_CORE_TREEFIXTURE_H
#define TESTS_CORE_TREEFIXTURE_H

#include "tests/core/RecordingGfxWrap.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestClock.h"
#include "tests/core/TestRoot.h"
#include "tests/core/TraceRecorder.h"

#include "core/GUI.h"
#include "core/GUIComponentManager.h"
#include "core/GUICompositeObject.h"
#include "core/GUIObject.h"
#include "base/Qe_Platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a probe saw when it drew: its name, the clip rectangle and the global alpha.
struct DrawCall_t
{
    std::string m_kName;
    CGUIRect m_kClip;
    Qe_UByte m_ubAlpha;
};

// A plain object that records its drawing and can claim the focus.
class CProbeObject : public CGUIObject
{
public:
    CProbeObject(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vWidth, Qe_Value vHeight,
                 ObjectHandle_t eID = NO_HANDLE, const std::string& kName = "")
        : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kName(kName)
    {
    }

    Qe_Bool DoDraw() override
    {
        Record(m_kName);
        return true;
    }
    // Claims the focus while m_bClaimFocus is set, or for the next m_iClaimCount requests.
    Qe_Bool ClaimFocus() override
    {
        if (m_iClaimCount > 0)
        {
            --m_iClaimCount;
            return true;
        }
        return m_bClaimFocus || CGUIObject::ClaimFocus();
    }

    static void Record(const std::string& kName)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        DrawCall_t kCall;
        kCall.m_kName = kName;
        rkGfx.GetCliprect(kCall.m_kClip);
        kCall.m_ubAlpha = rkGfx.GetGlobalAlpha();
        ms_akDrawn.push_back(kCall);
    }

    std::string m_kName;
    Qe_Bool m_bClaimFocus = false;
    int m_iClaimCount = 0;
    static inline std::vector<DrawCall_t> ms_akDrawn;
};

// A composite that records its drawing (DoDraw as its name, DoPostDraw as its name plus "/post").
class CProbeComposite : public CGUICompositeObject
{
public:
    CProbeComposite(CGUICompositeObject* pkParent, Qe_Value vX, Qe_Value vY, Qe_Value vWidth,
                    Qe_Value vHeight, ObjectHandle_t eID = NO_HANDLE, const std::string& kName = "")
        : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kName(kName)
    {
    }

    Qe_Bool DoDraw() override
    {
        CProbeObject::Record(m_kName);
        return true;
    }
    Qe_Bool DoPostDraw() override
    {
        CProbeObject::Record(m_kName + "/post");
        return true;
    }
    Qe_Bool ClaimFocus() override { return m_bClaimFocus || CGUICompositeObject::ClaimFocus(); }

    std::string m_kName;
    Qe_Bool m_bClaimFocus = false;
};

class CTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx.reset(new CRecordingGfxWrap(800, 480));
        m_pkRoot = new CTestRoot(800.0f, 480.0f);
        // Trees are streamed as a dialog is, through the standard factory.
        StandardFactories();
        CProbeObject::ms_akDrawn.clear();
        // Start every test with the drawn geometry current and no damage.
        Redraw();
    }

    void TearDown() override
    {
        DestroyRoot();
        m_pkGfx.reset();
    }

    void DestroyRoot()
    {
        delete m_pkRoot;
        m_pkRoot = nullptr;
    }

    CTestRoot& Root() { return *m_pkRoot; }
    CRecordingGfxWrap& Gfx() { return *m_pkGfx; }

    // The damage list as rectangles, oldest first.
    std::vector<CGUIRect> Damage() const
    {
        std::vector<CGUIRect> akRects;
        for (Qe_TListDoubleLinked<CGUIRect>::Iterator kIter = m_pkGfx->GetInvalidatedRectList().GetBegin();
             kIter.IsValid(); ++kIter)
        {
            akRects.push_back(*kIter);
        }
        return akRects;
    }

    // One redraw pass of the wrapper, then the recorded calls are dropped.
    void Redraw()
    {
        m_pkGfx->RedrawGUI();
        m_pkGfx->Clear();
        CProbeObject::ms_akDrawn.clear();
    }

    // The names of the probes that drew, in order.
    static std::vector<std::string> DrawnNames()
    {
        std::vector<std::string> akNames;
        for (const DrawCall_t& rkCall : CProbeObject::ms_akDrawn)
        {
            akNames.push_back(rkCall.m_kName);
        }
        return akNames;
    }

    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    CTestRoot* m_pkRoot = nullptr;
};

inline bool SameRect(const CGUIRect& kA, const CGUIRect& kB)
{
    return kA.GetX1() == kB.GetX1() && kA.GetY1() == kB.GetY1() && kA.GetX2() == kB.GetX2() &&
           kA.GetY2() == kB.GetY2();
}

inline std::string RectText(const CGUIRect& kRect)
{
    return "(" + std::to_string(kRect.GetX1()) + ", " + std::to_string(kRect.GetY1()) + ", " +
           std::to_string(kRect.GetX2()) + ", " + std::to_string(kRect.GetY2()) + ")";
}

#endif // TESTS_CORE_TREEFIXTURE_H
