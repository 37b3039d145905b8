/*
 * Tests Sort on the linked list with both algorithms its first argument picks: true runs the suite
 * named QuickSort, false MergeSort. The helpers read the list forwards from GetBegin with ++ and
 * backwards from GetEnd with --, and require both readings to agree, so a sort that relinks next
 * links but leaves previous links stale fails. Random int lists check ascending order with a null
 * comparison and descending order with a function. Item records with equal keys and distinct tags
 * check that the merge keeps list order, and the iterator cases show what a sort does to safe and
 * plain iterators.
 */
#include "base/Qe_TList_doubleLinked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{

// A key that orders and a tag that tells equal keys apart, to observe stability.
struct Item
{
    int iKey;
    int iTag;
    // Both operators look only at iKey, so two Items with equal keys compare equal whatever their
    // tags; the tag only shows where a sort moved an Item.
    bool operator>(const Item& o) const { return iKey > o.iKey; }
    bool operator==(const Item& o) const { return iKey == o.iKey; }
};

typedef Qe_TListDoubleLinked<Item> ItemList;
typedef Qe_TListDoubleLinked<int> IntList;

std::vector<int> Keys(const ItemList& kList)
{
    std::vector<int> v;
    for (ItemList::Iterator it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        v.push_back((*it).iKey);
    }
    return v;
}

std::vector<int> Tags(const ItemList& kList)
{
    std::vector<int> v;
    for (ItemList::Iterator it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        v.push_back((*it).iTag);
    }
    return v;
}

// Fails the running test through EXPECT_EQ when the backward walk, once reversed, differs from the
// forward walk; each loop stops when the iterator leaves the list.
std::vector<int> Values(const IntList& kList)
{
    std::vector<int> v;
    for (IntList::Iterator it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        v.push_back(*it);
    }
    std::vector<int> vBack;
    for (IntList::Iterator it = kList.GetEnd(); it.IsInsideList(); --it)
    {
        vBack.push_back(*it);
    }
    std::reverse(vBack.begin(), vBack.end());
    EXPECT_EQ(v, vBack) << "previous links disagree with next links";
    return v;
}

Qe_Bool Descending(int a, int b)
{
    return a > b;
}

class Qe_TListSortTest : public ::testing::TestWithParam<bool>
{
};

} // namespace

TEST_P(Qe_TListSortTest, SortsIntoAscendingOrderAndRelinksBothDirections)
{
    const bool bQuick = GetParam();
    std::mt19937 kRandom(1234);
    for (int iSize : {2, 3, 5, 16, 101})
    {
        IntList kList;
        std::vector<int> vExpected;
        for (int i = 0; i < iSize; ++i)
        {
            // Values lie in 0 to 19, so the 101-element list surely holds duplicates and the
            // smaller lists may.
            const int iValue = static_cast<int>(kRandom() % 20);
            kList.AddAtEnd(iValue);
            vExpected.push_back(iValue);
        }
        kList.Sort(bQuick, nullptr);
        std::sort(vExpected.begin(), vExpected.end());
        EXPECT_EQ(vExpected, Values(kList)) << iSize;
        EXPECT_EQ(static_cast<Qe_UInt>(iSize), kList.GetQuantity());

        // The list is already ascending when it is sorted again, now descending. Equal ints cannot
        // be told apart, so the reversed expectation holds even with duplicates.
        kList.Sort(bQuick, Descending);
        std::reverse(vExpected.begin(), vExpected.end());
        EXPECT_EQ(vExpected, Values(kList)) << iSize;
    }
}

TEST_P(Qe_TListSortTest, ShortListsStayAsTheyWereWithTheirIterators)
{
    IntList kList;
    IntList::SafeIterator itEmpty = kList.GetBeginSafe();
    kList.Sort(GetParam(), nullptr);
    EXPECT_TRUE(Values(kList).empty());

    kList.AddAtEnd(4);
    // A safe iterator taken on the empty list becomes valid once an element exists, and it then
    // reads that element.
    ASSERT_TRUE(itEmpty.IsValid());
    kList.Sort(GetParam(), nullptr);
    ASSERT_TRUE(itEmpty.IsValid()); // a one-element sort announces nothing
    EXPECT_EQ(4, *itEmpty);
}

TEST_P(Qe_TListSortTest, SafeIteratorsStandNowhereAfterASortEvenOfSortedLists)
{
    IntList kList;
    kList.AddAtEnd(1);
    kList.AddAtEnd(2);
    IntList::SafeIterator it = kList.GetEndSafe();
    IntList::Iterator itPlain = kList.GetEnd();
    // The two elements are already in order, so nothing moves, yet every check on the safe
    // iterator fails afterwards.
    kList.Sort(GetParam(), nullptr);
    EXPECT_FALSE(it.IsValid());
    EXPECT_FALSE(it.IsInsideList());
    EXPECT_FALSE(it.IsNextValid());
    EXPECT_EQ(2, *itPlain); // plain iterators keep their node
}

INSTANTIATE_TEST_SUITE_P(QuickAndMerge, Qe_TListSortTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "QuickSort" : "MergeSort"; });

TEST(Qe_TListMergeSortTest, KeepsEqualValuesInListOrder)
{
    ItemList kList;
    // Keys 3,1,3,2,1,3,2,1,1 get tags 0 to 8 in order. A stable sort gathers key 1 as tags
    // 1,4,7,8, key 2 as 3,6 and key 3 as 0,2,5, which is the expected tag list.
    const int aiKeys[] = {3, 1, 3, 2, 1, 3, 2, 1, 1};
    int iTag = 0;
    for (int iKey : aiKeys)
    {
        kList.AddAtEnd(Item{iKey, iTag++});
    }
    kList.Sort(false, nullptr);
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3, 3}), Keys(kList));
    EXPECT_EQ((std::vector<int>{1, 4, 7, 8, 3, 6, 0, 2, 5}), Tags(kList));
}

TEST(Qe_TListMergeSortTest, StableWithAComparisonFunctionToo)
{
    ItemList kList;
    for (int i = 0; i < 6; ++i)
    {
        // Keys alternate 0,1,0,1,0,1 with tags 0 to 5. The descending comparison puts the three 1s
        // first (tags 1,3,5) and then the 0s (tags 0,2,4), each group in list order.
        kList.AddAtEnd(Item{i % 2, i});
    }
    kList.Sort(false, [](Item a, Item b) -> Qe_Bool { return a.iKey > b.iKey; });
    EXPECT_EQ((std::vector<int>{1, 3, 5, 0, 2, 4}), Tags(kList));
}

TEST(Qe_TListQuickSortTest, SortsSortedAndReversedInput)
{
    for (bool bReversed : {false, true})
    {
        IntList kList;
        std::vector<int> vExpected;
        for (int i = 0; i < 500; ++i)
        {
            // Reversed input runs from 500 down to 1, so the expected list is 1 to 500, hence i +
            // 1.
            kList.AddAtEnd(bReversed ? 500 - i : i);
            vExpected.push_back(bReversed ? i + 1 : i);
        }
        kList.Sort(true, nullptr);
        EXPECT_EQ(vExpected, Values(kList));
    }
}
