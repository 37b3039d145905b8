/*
 * Checks the clipboard singleton reached through the component registry. It is made on the first
 * GetClipboard and starts empty. It keeps its own copy of a put string, survives a second
 * CreateInstance unchanged, and empties on an empty put or on ClearClipboard. TearDown deletes the
 * instance so each case starts without one.
 */
#include "core/utils/GUIClipboard.h"
#include "core/GUIComponentManager.h"

#include <gtest/gtest.h>

namespace
{
class GUIClipboardTest : public ::testing::Test
{
protected:
    void TearDown() override { CGUIClipboard::DeleteInstance(); }
};
} // namespace

// Every put pauses for a real 100 ms wait, so the cases here keep to a few puts.

TEST_F(GUIClipboardTest, CreatedOnFirstUseAndEmpty)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Deleting first makes HasClipboard false even if an earlier case left an instance behind.
    CGUIClipboard::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasClipboard());
    CGUIClipboard& rkClipboard = rkRegistry.GetClipboard();
    EXPECT_TRUE(rkRegistry.HasClipboard());
    EXPECT_TRUE(rkClipboard.GetString().IsEmpty());
}

TEST_F(GUIClipboardTest, PutGetClearAndSecondCreateKeepsText)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIClipboard& rkClipboard = rkRegistry.GetClipboard();
    Qe_String kText("copied \xE9");
    rkClipboard.PutString(kText);
    // Reassigning the source afterwards shows that PutString kept a copy rather than the caller's
    // string.
    kText = Qe_String("changed afterwards");
    EXPECT_TRUE(rkClipboard.GetString() == Qe_String("copied \xE9"));

    CGUIClipboard::CreateInstance();
    EXPECT_EQ(&rkRegistry.GetClipboard(), &rkClipboard);
    EXPECT_TRUE(rkRegistry.GetClipboard().GetString() == Qe_String("copied \xE9"));

    rkClipboard.PutString(Qe_String(""));
    EXPECT_TRUE(rkClipboard.GetString().IsEmpty());

    rkClipboard.PutString(Qe_String("again"));
    rkClipboard.ClearClipboard();
    EXPECT_TRUE(rkClipboard.GetString().IsEmpty());
}
