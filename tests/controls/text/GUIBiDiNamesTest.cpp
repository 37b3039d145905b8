// An application's own short names at global scope, in a file that includes the resolver: the
// resolver's classes (S, L, R, B, ON, WS, N, ...) live in their namespace and meet none of them. This
// file does not compile when they are back at global scope.
#include "controls/text/GUIBiDiHelper.h"

#include <gtest/gtest.h>

int S(int iValue)
{
    return iValue + 1;
}
const int L = 2;
const int R = 3;
const int B = 4;
const int ON = 5;
const int WS = 6;
const int N = 7;

TEST(CBiDiNames, AnApplicationsShortGlobalNamesMeetNoNameOfTheResolver)
{
    EXPECT_EQ(S(L + R + B + ON + WS + N), 28);
    EXPECT_EQ(GUIBiDi::S, 11) << "the resolver's segment separator keeps its class number";
}
