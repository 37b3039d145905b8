/*
 * Checks that CSafeGUIObjectPtr reads null once its target is destroyed, whether the object is
 * deleted directly or goes with a deleted ancestor composite. Pointers to other objects keep their
 * targets. Copies and assigned pointers follow the same target and are cleared with it.
 * Retargeting or Reset changes only the pointer, never the object.
 */
#include "tests/core/TreeFixture.h"

#include "core/SafeGUIObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
class SafeGUIObjectPtrTest : public CTreeFixture
{
};
} // namespace

TEST_F(SafeGUIObjectPtrTest, PointersToADestroyedObjectReadNullWhileOthersKeepTheirTargets)
{
    CGUIObject* pkDoomed = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUIObject* pkKept = new CProbeObject(&Root(), 0, 0, 10, 10);
    CSafeGUIObjectPtr kToDoomed(pkDoomed);
    CSafeGUIObjectPtr kAlsoToDoomed;
    // Assigning a raw pointer must track the target just as the constructor does.
    kAlsoToDoomed = pkDoomed;
    CSafeGUIObjectPtr kToKept(pkKept);

    delete pkDoomed;

    EXPECT_EQ(kToDoomed.get(), nullptr);
    EXPECT_EQ(static_cast<CGUIObject*>(kAlsoToDoomed), nullptr);
    EXPECT_EQ(kToKept.get(), pkKept);
    // The surviving pointer still dereferences through operator-> to an object that keeps its
    // parent.
    EXPECT_EQ(kToKept->GetParent(), &Root());
}

TEST_F(SafeGUIObjectPtrTest, DeletingACompositeClearsPointersIntoItsSubtree)
{
    CGUICompositeObject* pkDialog = new CProbeComposite(&Root(), 0, 0, 100, 100);
    CGUICompositeObject* pkInner = new CProbeComposite(pkDialog, 0, 0, 50, 50);
    CSafeGUIObjectPtr kToLeaf(new CProbeObject(pkInner, 0, 0, 10, 10));
    CSafeGUIObjectPtr kToInner(pkInner);

    // Deleting the dialog takes the inner composite and its leaf with it, so both pointers must
    // clear although neither target was deleted directly.
    delete pkDialog;

    EXPECT_EQ(kToLeaf.get(), nullptr);
    EXPECT_EQ(kToInner.get(), nullptr);
}

TEST_F(SafeGUIObjectPtrTest, ACopyFollowsTheSameTargetAndIsClearedToo)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    CSafeGUIObjectPtr kOriginal(pkObject);
    CSafeGUIObjectPtr kCopy(kOriginal);
    CSafeGUIObjectPtr kAssigned;
    kAssigned = kOriginal;
    EXPECT_EQ(kCopy.get(), pkObject);
    EXPECT_EQ(kAssigned.get(), pkObject);

    delete pkObject;
    EXPECT_EQ(kCopy.get(), nullptr);
    EXPECT_EQ(kAssigned.get(), nullptr);
}

TEST_F(SafeGUIObjectPtrTest, ResetAndRetargetingDoNotAffectTheObject)
{
    CGUIObject* pkA = new CProbeObject(&Root(), 0, 0, 10, 10);
    CGUIObject* pkB = new CProbeObject(&Root(), 0, 0, 10, 10);
    CSafeGUIObjectPtr kPtr(pkA);
    kPtr = pkB;
    // After retargeting, deleting the old target must not touch the pointer.
    delete pkA;
    EXPECT_EQ(kPtr.get(), pkB);
    kPtr.Reset();
    EXPECT_EQ(kPtr.get(), nullptr);
    // Reset leaves pkB alive under the root; with pkA deleted it is the one child counted.
    EXPECT_EQ(Root().GetNumberOfChildren(), 1u);
}

TEST_F(SafeGUIObjectPtrTest, APointerRegisteredTwiceLeavesNothingBehindWhenItDies)
{
    CGUIObject* pkObject = new CProbeObject(&Root(), 0, 0, 10, 10);
    {
        CSafeGUIObjectPtr kPtr(pkObject);
        // Registering a second time must leave no entry behind once kPtr goes out of scope.
        kPtr.Register();
    }
    // The register must not reach the destroyed safe pointer (the sanitizer would report it).
    delete pkObject;
}
