/*
 * Tests Qe_TList through its own cursor. Add puts each element at the front, GetFirst restarts the
 * walk and GetNext moves on; both return false and leave the output untouched when there is
 * nothing to give. The Walk helper reads the contents through that same cursor, so every check on
 * the contents also restarts any walk in progress. The cases cover reversal, AddUnique by
 * operator==, Remove of the first match only, removal of the element under the cursor, and
 * RemoveAll followed by reuse.
 */
#include "base/Qe_TList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Embedding
{
    Qe_UInt uiStart;
    Qe_UInt uiEnd;
    bool operator==(const Embedding& o) const { return uiStart == o.uiStart && uiEnd == o.uiEnd; }
};

// T needs a default constructor for the output variable, and the list is taken non-const because
// reading moves its cursor.
template <class T>
std::vector<T> Walk(Qe_TList<T>& kList)
{
    std::vector<T> v;
    T tValue;
    for (bool b = kList.GetFirst(tValue); b; b = kList.GetNext(tValue))
    {
        v.push_back(tValue);
    }
    return v;
}

} // namespace

TEST(Qe_TListTest, AddsAtTheFrontAndReverses)
{
    Qe_TList<Qe_UInt> kList;
    kList.Add(1);
    kList.Add(2);
    kList.Add(3);
    EXPECT_EQ(3u, kList.GetQuantity());
    EXPECT_EQ((std::vector<Qe_UInt>{3, 2, 1}), Walk(kList));
    kList.ReverseOrder();
    EXPECT_EQ((std::vector<Qe_UInt>{1, 2, 3}), Walk(kList));
    EXPECT_EQ(3u, kList.GetQuantity());
}

TEST(Qe_TListTest, GetNextStaysFalseAfterTheEndUntilGetFirst)
{
    Qe_TList<Qe_UInt> kList;
    Qe_UInt uiOut = 77;
    EXPECT_FALSE(kList.GetFirst(uiOut));
    EXPECT_FALSE(kList.GetNext(uiOut));
    EXPECT_EQ(77u, uiOut);

    kList.Add(5);
    ASSERT_TRUE(kList.GetFirst(uiOut));
    EXPECT_FALSE(kList.GetNext(uiOut));
    kList.Add(6); // adding leaves the finished walk finished
    EXPECT_FALSE(kList.GetNext(uiOut));
    EXPECT_EQ(5u, uiOut);
    // Add put 6 in front of 5, so a fresh walk starts at 6.
    ASSERT_TRUE(kList.GetFirst(uiOut));
    EXPECT_EQ(6u, uiOut);
}

TEST(Qe_TListTest, AddUniqueComparesAllFieldsOfARecord)
{
    Qe_TList<Embedding> kList;
    EXPECT_TRUE(kList.AddUnique(Embedding{1, 4}));
    // This record is equal in both fields, so it is refused; the next two differ in one field each
    // and are kept.
    EXPECT_FALSE(kList.AddUnique(Embedding{1, 4}));
    EXPECT_TRUE(kList.AddUnique(Embedding{1, 5}));
    EXPECT_TRUE(kList.AddUnique(Embedding{2, 4}));
    EXPECT_EQ(3u, kList.GetQuantity());
}

TEST(Qe_TListTest, RemoveTakesOnlyTheFirstMatchFromTheFront)
{
    Qe_TList<Qe_UInt> kList;
    kList.Add(5);
    kList.Add(7);
    kList.Add(5); // front first: 5, 7, 5
    EXPECT_TRUE(kList.Remove(5));
    EXPECT_EQ((std::vector<Qe_UInt>{7, 5}), Walk(kList));
    EXPECT_FALSE(kList.Remove(9));
    // The remaining 5 now sits after 7, not at the front.
    EXPECT_TRUE(kList.Remove(5)); // from behind a predecessor
    EXPECT_EQ((std::vector<Qe_UInt>{7}), Walk(kList));
    EXPECT_TRUE(kList.Remove(7));
    EXPECT_FALSE(kList.Remove(7));
    EXPECT_EQ(0u, kList.GetQuantity());
}

TEST(Qe_TListTest, RemovingTheNodeUnderTheCursorKeepsTheWalkSound)
{
    Qe_TList<int*> kList;
    int a = 1, b = 2, c = 3;
    // The pointers are added in reverse, so the list reads &a, &b, &c, and Remove matches by the
    // stored pointer value.
    kList.Add(&c);
    kList.Add(&b);
    kList.Add(&a);
    int* pOut = nullptr;
    ASSERT_TRUE(kList.GetFirst(pOut)); // cursor on &b
    EXPECT_TRUE(kList.Remove(&b));
    ASSERT_TRUE(kList.GetNext(pOut));
    EXPECT_EQ(&c, pOut);
}

TEST(Qe_TListTest, RemoveAllEmptiesAndTheListIsReusable)
{
    Qe_TList<Qe_UInt> kList;
    for (Qe_UInt i = 0; i < 1000; ++i)
    {
        kList.Add(i);
    }
    Qe_UInt uiOut;
    ASSERT_TRUE(kList.GetFirst(uiOut));
    // The list is emptied in the middle of a walk: GetNext then reports false, and the list still
    // takes new elements afterwards.
    kList.RemoveAll();
    EXPECT_EQ(0u, kList.GetQuantity());
    EXPECT_FALSE(kList.GetNext(uiOut));
    EXPECT_FALSE(kList.GetFirst(uiOut));
    kList.Add(4);
    EXPECT_EQ((std::vector<Qe_UInt>{4}), Walk(kList));
}
