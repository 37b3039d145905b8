/*
 * Tests the five-digit code entry on the password screen. Key presses go to the entry one at a
 * time, and the tests read back the five star images and the gray state of the forward button. The
 * expected code is 3, 1, 4, 1, 5.
 */
#include "tests/app/demo/DemoScreens.h"

#include "app/demo/DemoPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace demotest;

class CDemoPasswordTest : public CDemoFixture
{
protected:
    // Members are initialized before the body runs, so the entry exists before the password screen
    // is added to the root.
    CDemoPasswordTest() : m_kEntry(cakCode) { Screen(AID_PASSWORD_SCREEN); }

    // Keys are fed in order; in these tests 0 to 9 are digits, 10 removes the last digit and 11
    // clears them all.
    void Press(std::initializer_list<Qe_Int> kKeys)
    {
        for (Qe_Int iKey : kKeys)
        {
            m_kEntry.ButtonPress(iKey);
        }
    }
    // One letter per star: * shown, . hidden.
    std::string Stars()
    {
        std::string kStars;
        // Star i has the ID IMG_STAR_1 + i, so the five IDs must be consecutive; four digits give
        // "****.".
        for (Qe_Int i = 0; i < 5; ++i)
        {
            kStars += Get(AID_PASSWORD_SCREEN, ID(IMG_STAR_1 + i))->IsInvisible() ? '.' : '*';
        }
        return kStars;
    }
    bool ForwardGrayed() { return Get(AID_PASSWORD_SCREEN, BTN_FORWARD)->IsGrayedOut(); }

    static constexpr Qe_Int cakCode[5] = {3, 1, 4, 1, 5};
    DemoPassword m_kEntry;
};

TEST_F(CDemoPasswordTest, TheCodeEnablesForwardDeletingGraysItAgain)
{
    // Four right digits light four stars, but forward stays grayed until the fifth.
    Press({3, 1, 4, 1});
    EXPECT_EQ(Stars(), "****.");
    EXPECT_TRUE(ForwardGrayed());
    Press({5});
    EXPECT_EQ(Stars(), "*****");
    EXPECT_FALSE(ForwardGrayed());
    // Deleting the fifth digit grays forward again; entering 5 once more enables it.
    Press({10});
    EXPECT_EQ(Stars(), "****.");
    EXPECT_TRUE(ForwardGrayed());
    Press({5});
    EXPECT_FALSE(ForwardGrayed());
}

TEST_F(CDemoPasswordTest, AWrongDigitKeepsItGrayedAndASixthDigitIsIgnored)
{
    Press({3, 1, 4, 1, 6});
    EXPECT_TRUE(ForwardGrayed());
    // A sixth key is dropped: the count stays at 5 and forward stays grayed by the wrong 6.
    Press({5});
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 5);
    EXPECT_EQ(Stars(), "*****");
    EXPECT_TRUE(ForwardGrayed());
    // The right code after a sixth key: the sixth did not replace the fifth digit.
    Press({10, 5, 9});
    EXPECT_FALSE(ForwardGrayed());
}

TEST_F(CDemoPasswordTest, DeleteWithoutDigitsAndClearAfterThree)
{
    Press({10});
    EXPECT_EQ(Stars(), ".....");
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 0);
    EXPECT_TRUE(ForwardGrayed());
    Press({3, 1, 4, 11});
    EXPECT_EQ(Stars(), ".....");
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 0);
    EXPECT_TRUE(ForwardGrayed());
    // Cleared positions count as new: the whole code is needed again.
    Press({1, 5});
    EXPECT_TRUE(ForwardGrayed());
}

TEST_F(CDemoPasswordTest, WithoutTheScreenDigitsAreCountedButClearingDoesNothing)
{
    // With the screen gone, digits still count but CleanPassword leaves the count at 3.
    delete Demo::FindScreen(AID_PASSWORD_SCREEN);
    Press({3, 1, 4});
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 3);
    m_kEntry.CleanPassword();
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 3);
    Press({1, 5});
    // The screen comes back with the entry complete: the button follows the entry.
    Screen(AID_PASSWORD_SCREEN);
    // LetItGo brings the returned screen's button in line with the complete entry.
    m_kEntry.LetItGo();
    EXPECT_FALSE(ForwardGrayed());
    m_kEntry.Init();
    EXPECT_EQ(m_kEntry.GetCurrentNumber(), 0);
}
} // namespace
