/*
 * Tests who owns a behaviour decorator and when it is told about its object's life.
 * CProbeBehaviour appends its name with each event it gets (OnShow, OnHide, OnDelete and its own
 * destruction) to a log held by the fixture, so each test can compare the order of what happened.
 * The tests cover attaching a decorator to an object and moving it to another object or composite
 * without deleting it. They also cover deleting it when it is replaced, removed or its object
 * dies, the object a decorator inside nested composites reports, cloning, and the default event
 * handlers.
 */
#include "tests/core/TreeFixture.h"

#include "core/GUIBehaviourDecorator.h"
#include "dynamics/behaviours/GUICompositeBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A behaviour that reports its destruction and its life events.
class CProbeBehaviour : public CGUIBehaviourDecorator
{
public:
    // pkObject, when given, gets this decorator as its behaviour. rkLog must outlive the probe,
    // since the destructor writes to it.
    explicit CProbeBehaviour(std::vector<std::string>& rkLog, const std::string& kName,
                             CGUIObject* pkObject = nullptr)
        : CGUIBehaviourDecorator(pkObject), m_rkLog(rkLog), m_kName(kName)
    {
    }
    ~CProbeBehaviour() override { m_rkLog.push_back(m_kName + " deleted"); }

    void OnDelete() override { m_rkLog.push_back(m_kName + " OnDelete"); }
    void OnShow() override { m_rkLog.push_back(m_kName + " OnShow"); }
    void OnHide() override { m_rkLog.push_back(m_kName + " OnHide"); }

    using CGUIBehaviourDecorator::GetAssociatedObject;

    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

// Exposes GetAssociatedObject publicly so tests can read it from a composite.
class CProbeCompositeBehaviour : public CGUICompositeBehaviour
{
public:
    using CGUICompositeBehaviour::CGUICompositeBehaviour;
    using CGUICompositeBehaviour::GetAssociatedObject;
};

class GUIBehaviourDecoratorTest : public CTreeFixture
{
protected:
    // Shared by every probe in a test and compared whole, so an extra or missing entry fails.
    std::vector<std::string> m_kLog;
};
} // namespace

TEST_F(GUIBehaviourDecoratorTest, ADecoratorMadeForAnObjectIsItsBehaviourBothWays)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour(m_kLog, "b", pkObject);
    EXPECT_EQ(pkObject->GetBehaviour(), pkBehaviour);
    EXPECT_EQ(pkBehaviour->GetAssociatedObject(), pkObject);
}

TEST_F(GUIBehaviourDecoratorTest, AttachingToASecondObjectDetachesFromTheFirstWithoutDeleting)
{
    CGUIObject* pkFirst = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUIObject* pkSecond = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour(m_kLog, "b", pkFirst);
    pkSecond->SetBehaviour(pkBehaviour);
    EXPECT_EQ(pkFirst->GetBehaviour(), nullptr);
    EXPECT_EQ(pkSecond->GetBehaviour(), pkBehaviour);
    EXPECT_EQ(pkBehaviour->GetAssociatedObject(), pkSecond);
    EXPECT_TRUE(m_kLog.empty());
}

TEST_F(GUIBehaviourDecoratorTest, ReplacingOrDroppingAnObjectsBehaviourDeletesTheOldOne)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    // Not kept: the object now holds the only pointer and is what deletes it.
    new CProbeBehaviour(m_kLog, "old", pkObject);
    CProbeBehaviour* pkNew = new CProbeBehaviour(m_kLog, "new");
    // Setting a new behaviour deletes the old one without an OnDelete, as the log shows.
    pkObject->SetBehaviour(pkNew);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"old deleted"}));
    pkObject->SetBehaviour(nullptr);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"old deleted", "new deleted"}));
    EXPECT_EQ(pkObject->GetBehaviour(), nullptr);
}

TEST_F(GUIBehaviourDecoratorTest, DestroyingTheObjectDeletesItsBehaviourAfterOnDelete)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    new CProbeBehaviour(m_kLog, "b", pkObject);
    delete pkObject;
    // OnDelete comes before the destructor, and both come from deleting the object alone.
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b OnDelete", "b deleted"}));
}

TEST_F(GUIBehaviourDecoratorTest, DeletingAnAttachedDecoratorLeavesItsObjectWithout)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour(m_kLog, "b", pkObject);
    // Deleting the decorator itself clears the object's pointer to it, with no OnDelete.
    delete pkBehaviour;
    EXPECT_EQ(pkObject->GetBehaviour(), nullptr);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b deleted"}));
}

TEST_F(GUIBehaviourDecoratorTest, ShowingAndHidingTheObjectTellsItsBehaviour)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    new CProbeBehaviour(m_kLog, "b", pkObject);
    pkObject->SetInvisible(true);
    // The second call changes nothing, so OnHide is logged once.
    pkObject->SetInvisible(true);
    pkObject->SetInvisible(false);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"b OnHide", "b OnShow"}));
}

TEST_F(GUIBehaviourDecoratorTest, InsideACompositeBehaviourADecoratorWorksForTheCompositesObject)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeCompositeBehaviour* pkOuter = new CProbeCompositeBehaviour(pkObject);
    CProbeCompositeBehaviour* pkInner = new CProbeCompositeBehaviour();
    CProbeBehaviour* pkLeaf = new CProbeBehaviour(m_kLog, "leaf");
    // pkInner has no object of its own; both it and pkLeaf report the object of pkOuter, two
    // levels up.
    pkOuter->AddBehaviour(pkInner, false);
    pkInner->AddBehaviour(pkLeaf, true);
    EXPECT_EQ(pkLeaf->GetAssociatedObject(), pkObject);
    EXPECT_EQ(pkInner->GetAssociatedObject(), pkObject);
    EXPECT_EQ(pkObject->GetBehaviour(), pkOuter);

    // The composite held by an object dies with it and takes its behaviours along.
    delete pkObject;
    // The leaf inside the composites is deleted without an OnDelete, unlike a decorator held by
    // the object directly.
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"leaf deleted"}));
}

TEST_F(GUIBehaviourDecoratorTest, SettingAHeldDecoratorOnAnObjectTakesItOutOfItsComposite)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeCompositeBehaviour* pkComposite =
        new CProbeCompositeBehaviour(new CProbeObject(&Root(), 0, 0, 5, 5));
    CProbeBehaviour* pkLeaf = new CProbeBehaviour(m_kLog, "leaf");
    pkComposite->AddBehaviour(pkLeaf, false);
    // The leaf leaves the composite's list and is neither deleted nor told of anything.
    pkObject->SetBehaviour(pkLeaf);
    EXPECT_TRUE(pkComposite->GetBehaviourList().IsEmpty());
    EXPECT_EQ(pkLeaf->GetAssociatedObject(), pkObject);
    EXPECT_TRUE(m_kLog.empty());
}

TEST_F(GUIBehaviourDecoratorTest, RemovingAnUnattachedDecoratorFromItsCompositeDeletesIt)
{
    CProbeCompositeBehaviour* pkComposite =
        new CProbeCompositeBehaviour(new CProbeObject(&Root(), 0, 0, 5, 5));
    CProbeBehaviour* pkLeaf = new CProbeBehaviour(m_kLog, "leaf");
    pkComposite->AddBehaviour(pkLeaf, false);
    pkComposite->AddBehaviour(pkLeaf, true); // held already: ignored
    pkComposite->AddBehaviour(nullptr, true);
    // Neither the repeat nor the null was added.
    EXPECT_EQ(pkComposite->GetBehaviourList().GetQuantity(), 1u);
    // The leaf is attached to no object, so removing it from the composite deletes it.
    pkComposite->RemoveBehaviour(pkLeaf);
    EXPECT_EQ(m_kLog, (std::vector<std::string>{"leaf deleted"}));
    EXPECT_TRUE(pkComposite->GetBehaviourList().IsEmpty());
}

TEST_F(GUIBehaviourDecoratorTest, ADecoratorMovedBetweenCompositesEndsInTheNewOneOnly)
{
    CProbeCompositeBehaviour* pkFirst = new CProbeCompositeBehaviour(new CProbeObject(&Root(), 0, 0, 5, 5));
    CProbeCompositeBehaviour* pkSecond = new CProbeCompositeBehaviour(new CProbeObject(&Root(), 0, 0, 5, 5));
    CProbeBehaviour* pkA = new CProbeBehaviour(m_kLog, "a");
    CProbeBehaviour* pkLeaf = new CProbeBehaviour(m_kLog, "leaf");
    pkSecond->AddBehaviour(pkA, false);
    pkFirst->AddBehaviour(pkLeaf, false);
    // Added with true, pkLeaf comes before pkA, which was added earlier with false, and pkFirst
    // loses it.
    pkSecond->AddBehaviour(pkLeaf, true);
    EXPECT_TRUE(pkFirst->GetBehaviourList().IsEmpty());
    ASSERT_EQ(pkSecond->GetBehaviourList().GetQuantity(), 2u);
    EXPECT_EQ(*pkSecond->GetBehaviourList().GetBegin(), pkLeaf);
    EXPECT_TRUE(m_kLog.empty());
}

TEST_F(GUIBehaviourDecoratorTest, ACloneIsUnattachedAndHasNoTag)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CProbeBehaviour* pkBehaviour = new CProbeBehaviour(m_kLog, "b", pkObject);
    pkBehaviour->SetXMLTag("Probe");
    // The copy is attached to nothing and the original stays on pkObject; the caller owns the copy
    // and deletes it below.
    CGUIBehaviourDecorator* pkClone = pkBehaviour->Clone();
    EXPECT_FALSE(pkClone->IsCompositeBehaviour());
    EXPECT_TRUE(pkClone->GetXMLTag().IsEmpty());
    EXPECT_EQ(pkObject->GetBehaviour(), pkBehaviour);
    delete pkClone;
}

TEST_F(GUIBehaviourDecoratorTest, EveryDefaultHandlerLetsTheEventPass)
{
    CProbeBehaviour kBehaviour(m_kLog, "b");
    // Called through the base interface; the probe overrides none of these handlers, so each
    // returns the default.
    CGUIBehaviour& rk = kBehaviour;
    const Qe_Value v = 1.0f;
    const GUIKeyIdentifier_t eKey = GK_ACTION;
    const Qe_UInt uiZero = 0;
    const Qe_Bool abResults[] = {rk.DoClick(v, v),
                                 rk.DoLongClick(v, v),
                                 rk.DoDoubleClick(v, v),
                                 rk.DoButtonDown(v, v),
                                 rk.DoButtonUp(v, v),
                                 rk.DoDrag(v, v, v, v),
                                 rk.DoDragEnd(v, v),
                                 rk.DoMouseEnter(v, v),
                                 rk.DoMouseLeave(v, v),
                                 rk.DoMouseMove(v, v),
                                 rk.FocusPrevious(nullptr, false),
                                 rk.FocusNext(nullptr, false),
                                 rk.Decrease(),
                                 rk.Increase(),
                                 rk.DoKeyDown(eKey, uiZero),
                                 rk.DoKeyUp(eKey, uiZero),
                                 rk.DoChar(uiZero, eKey, uiZero),
                                 rk.DoScrollUp(v, v),
                                 rk.DoScrollDown(v, v),
                                 rk.DoScrollLeft(v, v),
                                 rk.DoScrollRight(v, v),
                                 rk.DoUserEvent(nullptr)};
    for (Qe_Bool bResult : abResults)
    {
        EXPECT_FALSE(bResult);
    }
}
