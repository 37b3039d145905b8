// Test animation classes, a factory that makes them and a fixture that gives every test a fresh
// animation handler, timer, factory manager and stepped clock.
#ifndef TESTS_DYNAMICS_ANIMATIONTESTSUPPORT_H
#define TESTS_DYNAMICS_ANIMATIONTESTSUPPORT_H

#include "dynamics/animations/GUIAnimation.h"
#include "dynamics/animations/GUIAnimationHandler.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIFactory.h"
#include "streaming/GUIFactoryManager.h"
#include "resources/GUIResourceManager.h"
#include "core/GUIStreamReader.h"
#include "core/GUIStreamWriter.h"
#include "core/GUITimer.h"
#include "tests/core/StandardFactories.h"
#include "tests/core/TestClock.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A concrete animation that records the elapsed times it is applied with and streams one own value.
class CTestAnimation : public CGUIAnimation
{
public:
    // Class ID that CTestAnimationFactory matches and WriteToStream writes, so a written test
    // animation can be read back through the factory manager.
    static constexpr Qe_Int ciClassID = 101;

    // Used by the factory, which makes an empty animation that ReadFromStream then fills; both
    // constructors set the same XML tag.
    CTestAnimation() { SetXMLTag("GUIAnimationTest"); }
    CTestAnimation(CGUIObject* pkObject, Qe_UInt uiDuration, Qe_UInt uiStepTime, Qe_Bool bDeletedAfterFinish)
        : CGUIAnimation(pkObject, uiDuration, uiStepTime, bDeletedAfterFinish)
    {
        SetXMLTag("GUIAnimationTest");
    }

    // Keeps every elapsed time in call order, so a test can check which steps reached the
    // animation.
    void ApplyAnimation(Qe_UInt uiElapsed) override { m_auiApplied.push_back(uiElapsed); }
    // Counts starts: the chain tests read m_uiInits to see how often an animation was started,
    // including cyclic restarts.
    void InitAttributes() override { ++m_uiInits; }

    void ReadFromStream() override
    {
        // Reads in exactly the order WriteToStream writes: header, base part, this class's tag
        // frame, then Payload. A change to one side must be made on the other.
        ReadStreamingHeader(1, 0);
        CGUIAnimation::ReadFromStream();
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.DeleteCommentTag("GUIAnimationTest");
        m_iPayload = rkReader.ReadInt("Payload");
        rkReader.DeleteCommentTag("/GUIAnimationTest");
    }
    void WriteToStream(Qe_Bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ciClassID, 1);
        // The base part is written with false, so the class ID appears only once, in this class's
        // header.
        CGUIAnimation::WriteToStream(false);
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteCommentTag("GUIAnimationTest");
        rkWriter.WriteInt(m_iPayload, "Payload");
        rkWriter.WriteCommentTag("/GUIAnimationTest");
        WriteStreamingFooter(bWriteClassID);
    }

    std::vector<Qe_UInt> m_auiApplied;
    Qe_UInt m_uiInits = 0;
    Qe_Int m_iPayload = 0;
};

class CTestAnimationFactory : public CGUIFactory
{
public:
    CGUIAnimation* CreateAnimation(const AnimationType_t& eType) override
    {
        // Any other type gives nullptr.
        return eType == CTestAnimation::ciClassID ? new CTestAnimation() : nullptr;
    }
};

// Records what it is told, and by whom.
class CRecordingObserver : public CGUIAnimationObserver
{
public:
    // The log is not owned and must outlive the observer. Observers that share one log are told
    // apart by pcName.
    explicit CRecordingObserver(std::vector<std::pair<std::string, Qe_Int>>* pkLog, const char* pcName)
        : m_pkLog(pkLog), m_pcName(pcName)
    {
    }
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*) override
    {
        m_pkLog->push_back(std::make_pair(std::string(m_pcName), static_cast<Qe_Int>(eStatus)));
    }

private:
    std::vector<std::pair<std::string, Qe_Int>>* m_pkLog;
    const char* m_pcName;
};

class AnimationTest : public ::testing::Test
{
protected:
    AnimationTest() : m_kClock(1000)
    {
        // Reset runs before StandardFactories, so the factories are registered with a new factory
        // manager, not with one that Reset is about to delete.
        Reset();
        StandardFactories();
    }
    // Deleting the singletons again keeps the animations and timers of one test from reaching the
    // next.
    ~AnimationTest() override { Reset(); }

    static void Reset()
    {
        CGUIAnimationHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUITimer::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
    }

    static CGUIAnimationHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetAnimationHandler();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // Moves the clock on and lets the timer call whatever is due.
    void Step(Qe_UInt uiMs)
    {
        // The clock moves first, so Process sees the new time. Without the advance nothing new
        // would be due.
        m_kClock.AdvanceMs(uiMs);
        Timer().Process();
    }

    CTestClock m_kClock;
};

#endif // TESTS_DYNAMICS_ANIMATIONTESTSUPPORT_H
