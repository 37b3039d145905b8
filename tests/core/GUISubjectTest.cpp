/*
 * Tests the subject-observer link between CGUISubject and CGUIObserver: registration, notification
 * order for each NotifyObservers overload, removal, and what happens when observers remove, add or
 * delete themselves or others during a notification pass. A Recorder observer writes every
 * callback into a journal owned by the fixture, so each test compares the exact sequence of
 * events. Removals show up through the overridden RemoveSubject, which logs and then forwards to
 * the base so the observer's own subject list stays in step. Auto-delete observers and subject
 * destruction are checked for the order in which observers are released, and null arguments are
 * checked for the error text that gets traced.
 */
#include "core/GUISubject.h"
#include "core/GUIObserver.h"
#include "core/GUIValue.h"
#include "tests/core/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Records every call in a shared journal as "<name>:<event>" and runs an optional action from
// inside its no-argument notification.
class Recorder : public CGUIObserver
{
public:
    // The journal is held by reference, so it must outlive the recorder; the fixture's member
    // does, because the locals of a test body are destroyed before the fixture.
    Recorder(const std::string& sName, std::vector<std::string>& rasJournal)
        : m_sName(sName), m_rasJournal(rasJournal)
    {
    }
    // Logging from the destructor shows where in a pass or a teardown an observer died, e.g.
    // "b:destroyed" right after "b:notified".
    ~Recorder() override { m_rasJournal.push_back(m_sName + ":destroyed"); }

    using CGUIObserver::OnNotification;
    void OnNotification() override
    {
        m_rasJournal.push_back(m_sName + ":notified");
        if (m_fnAction)
        {
            // The action may delete this observer, so it is moved out first.
            std::function<void()> fnAction = m_fnAction;
            // The local copy stays valid even if the action deletes this observer, because the
            // member it was copied from dies with the object.
            fnAction();
        }
    }
    void OnNotification(const Qe_String& kMessage) override
    {
        // ToASCII_Alloc hands back a new[] buffer that is freed with delete[] once its text has
        // been copied into the journal entry.
        Qe_Char* pcText = kMessage.ToASCII_Alloc();
        m_rasJournal.push_back(m_sName + ":text " + pcText);
        delete[] pcText;
    }
    void OnNotification(const CGUIObject* pkObject) override
    {
        // Null and non-null pointers are logged differently, so the test can see that a null
        // object pointer reaches the observer unchanged.
        m_rasJournal.push_back(m_sName + (pkObject != nullptr ? ":object" : ":null object"));
    }
    // The value is logged through ToInt, followed by the coordinates; CGUIValue(42) at 3, 4 gives
    // "value 42 3 4".
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt uiX, Qe_UInt uiY) override
    {
        m_rasJournal.push_back(m_sName + ":value " + std::to_string(kValue.ToInt()) + " " +
                               std::to_string(uiX) + " " + std::to_string(uiY));
    }
    void RemoveSubject(CGUISubject* pkSubject) override
    {
        m_rasJournal.push_back(m_sName + ":removed");
        // Forwarding is needed so the observer's subject list drops the subject; without it the
        // IsEmpty check after RemoveObserver fails.
        CGUIObserver::RemoveSubject(pkSubject);
    }

    // Public so that tests can run code inside the no-argument notification, such as removing or
    // deleting observers in the middle of a pass.
    std::function<void()> m_fnAction;

private:
    std::string m_sName;
    std::vector<std::string>& m_rasJournal;
};

class GUISubjectTest : public ::testing::Test
{
protected:
    std::vector<std::string> m_asJournal;
};
} // namespace

TEST_F(GUISubjectTest, NotifiesInRegistrationOrderOncePerObserver)
{
    CGUISubject kSubject;
    Recorder kA("a", m_asJournal);
    Recorder kB("b", m_asJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kA);
    // Adding a twice leaves two observers on the subject and one subject in a's list, so a
    // duplicate registration is ignored on both sides.
    EXPECT_EQ(kSubject.GetObserverList().GetQuantity(), 2u);
    EXPECT_EQ(kA.GetSubjectList().GetQuantity(), 1u);

    kSubject.NotifyObservers();
    kSubject.NotifyObservers(Qe_String("hi"));
    kSubject.NotifyObservers(static_cast<const CGUIObject*>(nullptr));
    kSubject.NotifyObservers(CGUIValue(42), nullptr, 3, 4);
    EXPECT_EQ(m_asJournal,
              (std::vector<std::string>{"a:notified", "b:notified", "a:text hi", "b:text hi", "a:null object",
                                        "b:null object", "a:value 42 3 4", "b:value 42 3 4"}));
    m_asJournal.clear();
    // RemoveObserver calls back the removed observer's RemoveSubject, logged as "a:removed",
    // before the next pass reaches only b.
    kSubject.RemoveObserver(&kA);
    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"a:removed", "b:notified"}));
    EXPECT_TRUE(kA.GetSubjectList().IsEmpty());
}

TEST_F(GUISubjectTest, ObserverRemovingItselfDuringPass)
{
    CGUISubject kSubject;
    Recorder kA("a", m_asJournal);
    Recorder kB("b", m_asJournal);
    Recorder kC("c", m_asJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kC);
    // b removes itself from inside its own callback; the first pass still goes on to c, and the
    // second pass skips b.
    kB.m_fnAction = [&] { kSubject.RemoveObserver(&kB); };

    kSubject.NotifyObservers();
    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"a:notified", "b:notified", "b:removed", "c:notified",
                                                     "a:notified", "c:notified"}));
}

TEST_F(GUISubjectTest, ObserverDeletingItselfDuringPass)
{
    CGUISubject kSubject;
    CGUISubject kOther;
    Recorder kA("a", m_asJournal);
    Recorder* pkB = new Recorder("b", m_asJournal);
    Recorder kC("c", m_asJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(pkB);
    kSubject.AddObserver(&kC);
    kOther.AddObserver(pkB);
    // The pointer is captured by value because the Recorder that holds this lambda is the object
    // being deleted.
    pkB->m_fnAction = [pkB] { delete pkB; };

    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal,
              (std::vector<std::string>{"a:notified", "b:notified", "b:destroyed", "c:notified"}));
    // The destroyed observer left every subject without being called back.
    EXPECT_EQ(kSubject.GetObserverList().GetQuantity(), 2u);
    // kOther never ran a pass, yet it lost b too: the observer's destructor detaches it from every
    // subject without RemoveSubject being logged.
    EXPECT_TRUE(kOther.GetObserverList().IsEmpty());
}

TEST_F(GUISubjectTest, ObserverRemovingOthersAndAddingDuringPass)
{
    CGUISubject kSubject;
    Recorder kA("a", m_asJournal);
    Recorder kB("b", m_asJournal);
    Recorder kC("c", m_asJournal);
    Recorder kD("d", m_asJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kC);
    // a drops its successor b and appends d; the pass goes on with c, then d.
    kA.m_fnAction = [&]
    {
        kSubject.RemoveObserver(&kB);
        kSubject.AddObserver(&kD);
    };
    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"a:notified", "b:removed", "c:notified", "d:notified"}));

    // The last observer removing everybody ends the pass.
    m_asJournal.clear();
    kA.m_fnAction = nullptr;
    // After the first pass the list is a, c, d; ClearObservers calls back a, c and d in list
    // order, and d is not notified in this pass.
    kC.m_fnAction = [&] { kSubject.ClearObservers(); };
    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal,
              (std::vector<std::string>{"a:notified", "c:notified", "a:removed", "c:removed", "d:removed"}));
    EXPECT_TRUE(kSubject.GetObserverList().IsEmpty());
}

TEST_F(GUISubjectTest, ExceptionFromObserverReachesCallerAndPassCanRunAgain)
{
    CGUISubject kSubject;
    Recorder kA("a", m_asJournal);
    Recorder kB("b", m_asJournal);
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kA.m_fnAction = [] { throw 7; };
    // The int thrown from a's callback escapes NotifyObservers, so b is never notified in that
    // pass.
    EXPECT_THROW(kSubject.NotifyObservers(), int);
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"a:notified"}));

    // No iterator of the aborted pass is left behind: removing observers afterwards is safe.
    kA.m_fnAction = nullptr;
    kSubject.RemoveObserver(&kA);
    m_asJournal.clear();
    kSubject.NotifyObservers();
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"b:notified"}));
}

TEST_F(GUISubjectTest, SubjectDestructionReleasesObserversInOrder)
{
    Recorder kA("a", m_asJournal);
    Recorder* pkAuto = new Recorder("auto", m_asJournal);
    // With auto-delete set, an observer deletes itself once a removal leaves it with no subject,
    // as the "auto2:destroyed" entry after kSurvivor's removal shows.
    pkAuto->SetAutoDelete(true);
    CGUISubject kSurvivor;
    Recorder* pkAutoTwice = new Recorder("auto2", m_asJournal);
    pkAutoTwice->SetAutoDelete(true);
    kSurvivor.AddObserver(pkAutoTwice);
    {
        CGUISubject kSubject;
        kSubject.AddObserver(&kA);
        kSubject.AddObserver(pkAuto);
        // pkAutoTwice also observes kSurvivor, so losing this subject leaves it one subject and
        // keeps it alive.
        kSubject.AddObserver(pkAutoTwice);
    }
    // The auto-delete observer with no subject left deletes itself; the one still observing
    // another subject lives on.
    EXPECT_EQ(m_asJournal,
              (std::vector<std::string>{"a:removed", "auto:removed", "auto:destroyed", "auto2:removed"}));
    EXPECT_TRUE(kA.GetSubjectList().IsEmpty());
    EXPECT_EQ(pkAutoTwice->GetSubjectList().GetQuantity(), 1u);

    m_asJournal.clear();
    // Removing its last subject destroys pkAutoTwice, so the test must not delete it afterwards.
    kSurvivor.RemoveObserver(pkAutoTwice);
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"auto2:removed", "auto2:destroyed"}));
}

TEST_F(GUISubjectTest, AutoDeleteObserverWithoutSubjectsSurvivesStrayRemove)
{
    CGUISubject kSubject;
    Recorder* pkAuto = new Recorder("auto", m_asJournal);
    pkAuto->SetAutoDelete(true);
    // It was never registered: the removal takes away no subject, so it must not end it.
    kSubject.RemoveObserver(pkAuto);
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"auto:removed"}));
    // The stray removal did not destroy it, so the test owns the object and deletes it here.
    delete pkAuto;
}

TEST_F(GUISubjectTest, ObserverDestructionLeavesAllSubjects)
{
    CGUISubject kFirst;
    CGUISubject kSecond;
    Recorder kStays("stays", m_asJournal);
    {
        // kGoes dies at the end of this scope, taking itself out of both subjects before any
        // notification runs.
        Recorder kGoes("goes", m_asJournal);
        kFirst.AddObserver(&kGoes);
        kSecond.AddObserver(&kGoes);
        kSecond.AddObserver(&kStays);
    }
    // Clearing drops the "goes:destroyed" entry from the scope end, leaving only what the two
    // passes produce.
    m_asJournal.clear();
    kFirst.NotifyObservers();
    kSecond.NotifyObservers();
    EXPECT_EQ(m_asJournal, (std::vector<std::string>{"stays:notified"}));
    EXPECT_TRUE(kFirst.GetObserverList().IsEmpty());
}

TEST_F(GUISubjectTest, NullObserverIsRefusedWithError)
{
    CGUISubject kSubject;
    std::vector<std::string> asLines;
    {
        // Lines are copied out inside the scope, while the recorder still exists.
        CTraceRecorder kLog;
        kSubject.AddObserver(nullptr);
        kSubject.RemoveObserver(nullptr);
        asLines = kLog.Lines();
    }
    EXPECT_TRUE(kSubject.GetObserverList().IsEmpty());
    ASSERT_EQ(asLines.size(), 2u);
    // Each line carries its source location in front of the prefix.
    EXPECT_NE(asLines[0].find("): ERROR: CGUISubject::AddObserver: Trying to add NULL pointer.\n"),
              std::string::npos)
        << asLines[0];
    EXPECT_NE(asLines[1].find("): ERROR: CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n"),
              std::string::npos)
        << asLines[1];
}
