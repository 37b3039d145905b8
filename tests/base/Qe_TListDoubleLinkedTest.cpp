/*
 * Tests the doubly linked list template and its two iterator kinds. A plain iterator points at a
 * node and stands on no node past either end, and dereferencing no node throws the int 0. A safe
 * iterator is registered with its list, so removals, insertions, clearing, reversing, assignment
 * and the list's destruction all update it. After its node is removed it waits in the gap between
 * the old neighbours, before the front or past the end, and takes a node later inserted there. The
 * helpers walk each list in both directions, and a fixture starts the safe-iterator tests from the
 * list 1, 2, 3.
 */
#include "base/Qe_TList_doubleLinked.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

typedef Qe_TListDoubleLinked<int> IntList;

std::vector<int> Forward(const IntList& kList)
{
    std::vector<int> v;
    // Starts at GetBegin and steps with ++ until the iterator leaves the list, collecting values
    // front to back.
    for (IntList::Iterator it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        v.push_back(*it);
    }
    return v;
}

std::vector<int> Backward(const IntList& kList)
{
    std::vector<int> v;
    // Starts at GetEnd and steps with -- until the iterator leaves the list, collecting values
    // back to front.
    for (IntList::Iterator it = kList.GetEnd(); it.IsInsideList(); --it)
    {
        v.push_back(*it);
    }
    return v;
}

// Checks both link directions, so a broken previous link cannot hide behind a good next link.
void ExpectList(const IntList& kList, const std::vector<int>& vExpected)
{
    EXPECT_EQ(vExpected, Forward(kList));
    EXPECT_EQ(std::vector<int>(vExpected.rbegin(), vExpected.rend()), Backward(kList));
    EXPECT_EQ(vExpected.size(), kList.GetQuantity());
    EXPECT_EQ(vExpected.empty(), kList.IsEmpty());
    // IsEmpty and Empty are both checked, so neither can drift from the quantity.
    EXPECT_EQ(vExpected.empty(), kList.Empty());
}

void Fill(IntList& kList, std::initializer_list<int> values)
{
    for (int i : values)
    {
        kList.AddAtEnd(i);
    }
}

// Returns true only when dereferencing throws the int 0. No exception, or any other int, gives
// false; other exception types escape the helper.
bool ThrowsIntZero(const IntList::Iterator& it)
{
    try
    {
        (void)*it;
    }
    catch (int i)
    {
        return i == 0;
    }
    return false;
}

class Qe_TListSafeIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override { Fill(m_kList, {1, 2, 3}); }
    IntList m_kList;
};

} // namespace

// ---- adding, removing, searching ---------------------------------------------------------------

TEST(Qe_TListDoubleLinkedTest, AddsAtBothEndsAndAroundIterators)
{
    IntList kList;
    kList.AddAtEnd(2);
    kList.Add(1);
    kList.AddAtEnd(4);
    // GetFind gives a plain iterator on the node holding 4. Inserting before and after it leaves
    // the iterator on that node, so 3 and 5 land on either side.
    IntList::Iterator it = kList.GetFind(4);
    kList.AddBefore(3, it);
    kList.AddAfter(5, it);
    ExpectList(kList, {1, 2, 3, 4, 5});

    IntList::Iterator itFront = kList.GetBegin();
    // Inserting before the first node and after the last must update the front and the end, which
    // GetBegin and GetEnd then report.
    kList.AddBefore(0, itFront);
    IntList::Iterator itLast = kList.GetEnd();
    kList.AddAfter(6, itLast);
    ExpectList(kList, {0, 1, 2, 3, 4, 5, 6});
}

TEST(Qe_TListDoubleLinkedTest, AddBeforeAndAfterOnNoNodeGoToFrontAndEnd)
{
    IntList kList;
    Fill(kList, {2, 3});
    IntList::Iterator itNone;
    // A default iterator stands on no node, so AddBefore inserts at the front and AddAfter at the
    // end.
    kList.AddBefore(1, itNone);
    kList.AddAfter(4, itNone);
    ExpectList(kList, {1, 2, 3, 4});

    // A safe iterator in a gap is on no node as well, whatever its saved neighbours say.
    IntList::SafeIterator itGap = kList.GetFindSafe(3);
    // Removing through the safe iterator leaves it in the gap between 2 and 4. The insertions must
    // then treat it as standing on no node.
    kList.Remove(itGap);
    kList.AddBefore(0, itGap);
    kList.AddAfter(5, itGap);
    ExpectList(kList, {0, 1, 2, 4, 5});
}

TEST(Qe_TListDoubleLinkedTest, AddUniqueAddsOnlyAbsentValues)
{
    IntList kList;
    // Add inserts at the front, so after these three calls the order is 1, 2, 3. A value already
    // present returns false and leaves the list unchanged.
    EXPECT_TRUE(kList.AddUnique(2));
    EXPECT_TRUE(kList.AddUnique(1));
    EXPECT_TRUE(kList.AddUniqueAtEnd(3));
    EXPECT_FALSE(kList.AddUnique(3));
    EXPECT_FALSE(kList.AddUniqueAtEnd(1));
    ExpectList(kList, {1, 2, 3});
    EXPECT_TRUE(kList.Contains(2));
    EXPECT_FALSE(kList.Contains(7));
}

TEST(Qe_TListDoubleLinkedTest, RemoveByValueTakesOnlyTheFirstMatch)
{
    IntList kList;
    Fill(kList, {5, 7, 5, 9, 5});
    // Removal by value searches from the front, so only the first 5 goes and the later ones stay.
    EXPECT_TRUE(kList.Remove(5));
    ExpectList(kList, {7, 5, 9, 5});
    EXPECT_TRUE(kList.Remove(9));
    ExpectList(kList, {7, 5, 5});
    EXPECT_TRUE(kList.Remove(5));
    EXPECT_TRUE(kList.Remove(5));
    ExpectList(kList, {7});
    EXPECT_FALSE(kList.Remove(5));
    EXPECT_TRUE(kList.Remove(7));
    ExpectList(kList, {});
    EXPECT_FALSE(kList.Remove(7));
}

TEST(Qe_TListDoubleLinkedTest, RemoveFrontAndEnd)
{
    IntList kList;
    int iOut = 42;
    EXPECT_FALSE(kList.RemoveFront(iOut));
    EXPECT_FALSE(kList.RemoveEnd(iOut));
    // Failed removals leave the output variable untouched.
    EXPECT_EQ(42, iOut);

    Fill(kList, {1, 2, 3});
    EXPECT_TRUE(kList.RemoveFront(iOut));
    EXPECT_EQ(1, iOut);
    EXPECT_TRUE(kList.RemoveEnd(iOut));
    EXPECT_EQ(3, iOut);
    ExpectList(kList, {2});
    EXPECT_TRUE(kList.RemoveEnd(iOut));
    EXPECT_EQ(2, iOut);
    ExpectList(kList, {});
    EXPECT_FALSE(kList.GetBegin().IsValid());
    EXPECT_FALSE(kList.GetEnd().IsValid());

    // Front and last must both have been cleared: adding works from a clean state.
    kList.AddAtEnd(8);
    kList.Add(7);
    ExpectList(kList, {7, 8});
}

TEST(Qe_TListDoubleLinkedTest, PositionsAndDereferencingNoNode)
{
    IntList kList;
    // GetBegin on an empty list stands on no node, so dereferencing it throws.
    EXPECT_TRUE(ThrowsIntZero(kList.GetBegin()));
    Fill(kList, {10, 20, 30});
    EXPECT_EQ(30, *kList.GetEnd());
    EXPECT_EQ(20, *kList.GetAt(1));
    // GetAt counts from zero, so index 3 of three elements is past the end.
    EXPECT_FALSE(kList.GetAt(3).IsValid());
    EXPECT_TRUE(ThrowsIntZero(kList.GetFind(99)));
    EXPECT_TRUE(kList.GetFind(20) == kList.GetAt(1));

    IntList::Iterator it = kList.GetEnd();
    // Post-increment returns the old position, so itBefore stays on 30 while it moves past the
    // end.
    IntList::Iterator itBefore = it++;
    EXPECT_EQ(30, *itBefore);
    EXPECT_FALSE(it.IsValid());
    ++it; // stays on no node
    // A plain iterator on no node has nothing to step back from, so -- leaves it on no node. A
    // safe iterator does step back from past the end.
    --it;
    EXPECT_FALSE(it.IsValid());
    EXPECT_TRUE(ThrowsIntZero(it));
    ExpectList(kList, {10, 20, 30});

    *kList.GetAt(1) = 21;
    ExpectList(kList, {10, 21, 30});
}

TEST(Qe_TListDoubleLinkedTest, CursorWalk)
{
    IntList kList;
    int iOut = -1;
    EXPECT_FALSE(kList.GetFirst(iOut));
    EXPECT_EQ(-1, iOut);

    Fill(kList, {1, 2, 3});
    std::vector<int> v;
    // GetFirst starts the list's internal cursor and GetNext advances it. The loop ends when a
    // call returns false.
    for (bool b = kList.GetFirst(iOut); b; b = kList.GetNext(iOut))
    {
        v.push_back(iOut);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), v);
    EXPECT_FALSE(kList.GetNext(iOut));

    // Removing the value just delivered, or the one under the cursor, does not derail the walk.
    ASSERT_TRUE(kList.GetFirst(iOut));
    kList.Remove(1);
    kList.Remove(2);
    ASSERT_TRUE(kList.GetNext(iOut));
    EXPECT_EQ(3, iOut);

    ASSERT_TRUE(kList.GetFirst(iOut));
    // Clearing must also clear the cursor, so GetNext reports the end instead of reaching freed
    // nodes.
    kList.RemoveAll();
    EXPECT_FALSE(kList.GetNext(iOut));
}

TEST(Qe_TListDoubleLinkedTest, ReverseOrderRelinksBothDirections)
{
    IntList kList;
    // Reversing an empty list and a one-element list must leave them as they are. The four-element
    // case checks every next and previous link through ExpectList.
    kList.ReverseOrder();
    ExpectList(kList, {});
    Fill(kList, {1});
    kList.ReverseOrder();
    ExpectList(kList, {1});
    Fill(kList, {2, 3, 4});
    kList.ReverseOrder();
    ExpectList(kList, {4, 3, 2, 1});
}

TEST(Qe_TListDoubleLinkedTest, SwapExchangesValuesOnly)
{
    IntList kList;
    Fill(kList, {1, 2, 3});
    IntList::Iterator it1 = kList.GetBegin();
    IntList::Iterator it3 = kList.GetEnd();
    IntList::Iterator itNone;
    // Swap fails when either iterator stands on no node. Swapping a node with itself succeeds and
    // changes nothing.
    EXPECT_FALSE(kList.Swap(it1, itNone));
    EXPECT_FALSE(kList.Swap(itNone, it3));
    EXPECT_TRUE(kList.Swap(it1, it1));
    ExpectList(kList, {1, 2, 3});
    EXPECT_TRUE(kList.Swap(it1, it3));
    ExpectList(kList, {3, 2, 1});
    EXPECT_EQ(3, *it1); // iterators stay on their nodes and see the other value
    EXPECT_TRUE(it1 == kList.GetBegin());
}

TEST(Qe_TListDoubleLinkedTest, CopyAndAssignment)
{
    IntList kSource;
    Fill(kSource, {1, 2, 3});
    // The copy gets its own nodes, so removing from it leaves the source as it was.
    IntList kCopy(kSource);
    ExpectList(kCopy, {1, 2, 3});
    kCopy.Remove(2);
    ExpectList(kSource, {1, 2, 3});

    IntList& rkSelf = kCopy;
    // Self-assignment through a reference must keep the contents rather than clear them first.
    kCopy = rkSelf;
    ExpectList(kCopy, {1, 3});

    IntList kTarget;
    Fill(kTarget, {7, 8});
    // Assignment drops the target's old nodes. The still registered iterator, which was on 8, then
    // takes the first node added, which holds 1.
    IntList::SafeIterator itSafe = kTarget.GetEndSafe();
    kTarget = kSource;
    ExpectList(kTarget, {1, 2, 3});
    ASSERT_TRUE(itSafe.IsValid());
    EXPECT_EQ(1, *itSafe);
}

// ---- ownership ---------------------------------------------------------------------------------

TEST(Qe_TListDoubleLinkedTest, ListOfPointersNeverDeletesPointees)
{
    int aiObjects[3] = {1, 2, 3};
    {
        Qe_TListDoubleLinked<int*> kList;
        for (int& i : aiObjects)
        {
            kList.AddAtEnd(&i);
        }
        kList.Remove(&aiObjects[0]);
        kList.RemoveAll();
        kList.AddAtEnd(&aiObjects[1]);
    } // ASan would report a free of stack memory here
    EXPECT_EQ(3, aiObjects[2]);
}

TEST(Qe_TListDoubleLinkedTest, ListOfSharedValuesReleasesOneReferencePerNode)
{
    std::shared_ptr<int> pShared = std::make_shared<int>(5);
    {
        Qe_TListDoubleLinked<std::shared_ptr<int>> kList;
        kList.AddAtEnd(pShared);
        kList.AddAtEnd(pShared);
        kList.Add(pShared);
        // The local pointer plus three list copies gives a count of 4. Each node removed, and each
        // node freed with the list, must release exactly one reference: 4, then 3, 2 and finally
        // 1.
        EXPECT_EQ(4, pShared.use_count());
        std::shared_ptr<int> pOut;
        kList.RemoveFront(pOut);
        pOut.reset();
        EXPECT_EQ(3, pShared.use_count());
        kList.Remove(pShared);
        EXPECT_EQ(2, pShared.use_count());
    }
    EXPECT_EQ(1, pShared.use_count());
}

// ---- safe iterators ----------------------------------------------------------------------------

TEST_F(Qe_TListSafeIteratorTest, WalkSurvivesRemovingTheCurrentElement)
{
    std::vector<int> vSeen;
    // After the current node is removed, ++ steps to the saved next node, so the walk still
    // reaches 3.
    for (IntList::SafeIterator it = m_kList.GetBeginSafe(); it.IsInsideList(); ++it)
    {
        vSeen.push_back(*it);
        if (*it == 2)
        {
            EXPECT_TRUE(m_kList.Remove(it));
            EXPECT_FALSE(it.IsValid());
            EXPECT_TRUE(ThrowsIntZero(it));
            // A second removal through the same iterator finds no node and returns false.
            EXPECT_FALSE(m_kList.Remove(it));
        }
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), vSeen);
    ExpectList(m_kList, {1, 3});
}

TEST_F(Qe_TListSafeIteratorTest, RemovingTheSavedNextMovesTheNextStep)
{
    IntList::SafeIterator it = m_kList.GetFindSafe(2);
    // Removing 3 by value still reaches the registered iterator on 2 and clears its saved next
    // node, so ++ goes past the end.
    m_kList.Remove(3); // by value, not through the iterator
    EXPECT_FALSE(it.IsNextValid());
    ++it;
    EXPECT_FALSE(it.IsValid()); // past the end

    m_kList.AddAtEnd(4);
    m_kList.AddAtEnd(5);
    IntList::SafeIterator it2 = m_kList.GetFindSafe(2);
    // Here the saved next node 4 is removed, so ++ skips to 5 instead of stepping onto the freed
    // node.
    m_kList.Remove(4);
    ++it2;
    EXPECT_EQ(5, *it2);
}

TEST_F(Qe_TListSafeIteratorTest, RemovingThePreviousChangesOnlyTheBackwardStep)
{
    m_kList.AddAtEnd(4);
    IntList::SafeIterator it = m_kList.GetFindSafe(3);
    m_kList.Remove(2);
    IntList::SafeIterator itBack = it;
    // Stepping back reaches 1 and not the removed 2, because the removal updated the saved
    // previous node.
    --itBack;
    EXPECT_EQ(1, *itBack);
    ++it;
    EXPECT_EQ(4, *it);
}

TEST_F(Qe_TListSafeIteratorTest, IteratorOnRemovedNodeWaitsInTheGapAndTakesANodeInsertedThere)
{
    IntList::SafeIterator it = m_kList.GetFindSafe(2);
    IntList::SafeIterator itOnOne = m_kList.GetFindSafe(1);
    m_kList.Remove(it);
    // In the gap the iterator is not inside the list, yet it still knows 3 as its next node.
    EXPECT_FALSE(it.IsInsideList());
    EXPECT_TRUE(it.IsNextValid());

    // Inserting after 1 puts the new node into the gap; the iterator lands on it.
    m_kList.AddAfter(9, itOnOne);
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ(9, *it);
    ++it;
    EXPECT_EQ(3, *it);
    --it;
    EXPECT_EQ(9, *it);
    --it;
    EXPECT_EQ(1, *it);
}

TEST_F(Qe_TListSafeIteratorTest, RemovingTheFirstOrLastLeavesBeforeTheFrontOrPastTheEnd)
{
    IntList::SafeIterator itFirst = m_kList.GetBeginSafe();
    IntList::SafeIterator itLast = m_kList.GetEndSafe();
    m_kList.Remove(itFirst);
    m_kList.Remove(itLast);
    EXPECT_TRUE(itFirst.IsInsideList()); // before the front counts as inside
    EXPECT_FALSE(itLast.IsInsideList()); // past the end does not

    // Adding at the front fills the gap before the front, and adding at the end fills the gap past
    // the end, so each waiting iterator lands on its new node.
    m_kList.Add(0);
    m_kList.AddAtEnd(4);
    EXPECT_EQ(0, *itFirst);
    EXPECT_EQ(4, *itLast);
    ExpectList(m_kList, {0, 2, 4});
}

TEST_F(Qe_TListSafeIteratorTest, SteppingOffBothEnds)
{
    IntList::SafeIterator it = m_kList.GetEndSafe();
    ++it;
    EXPECT_FALSE(it.IsValid());
    EXPECT_FALSE(it.IsInsideList());
    ++it; // past the end stays past the end
    // From past the end, -- returns to the last node, 3.
    --it;
    EXPECT_EQ(3, *it);

    IntList::SafeIterator itFront = m_kList.GetBeginSafe();
    // Before the front is not a valid node but still counts as inside the list, and ++ leads back
    // to 1.
    --itFront;
    EXPECT_FALSE(itFront.IsValid());
    EXPECT_TRUE(itFront.IsInsideList());
    ++itFront;
    EXPECT_EQ(1, *itFront);

    // Walking backwards from the end with removals.
    std::vector<int> v;
    for (IntList::SafeIterator itBack = m_kList.GetEndSafe(); itBack.IsValid(); --itBack)
    {
        v.push_back(*itBack);
        // After each removal the iterator waits in the gap, and -- takes it to the previous node.
        // Removing the first node leaves it before the front, where IsValid is false and the loop
        // ends.
        m_kList.Remove(itBack);
    }
    EXPECT_EQ((std::vector<int>{3, 2, 1}), v);
    ExpectList(m_kList, {});
}

TEST_F(Qe_TListSafeIteratorTest, NowhereIteratorTakesTheFirstNodeOfAnEmptyList)
{
    struct Case
    {
        const char* pcName;
        void (*pfAdd)(IntList&);
    };
    // Each case adds 5 to a fresh empty list in a different way. In every case the safe iterator
    // taken from the empty list must land on the new node.
    const Case akCases[] = {
        {"Add", [](IntList& l) { l.Add(5); }},
        {"AddAtEnd", [](IntList& l) { l.AddAtEnd(5); }},
        {"AddUnique", [](IntList& l) { l.AddUnique(5); }},
        {"AddUniqueAtEnd", [](IntList& l) { l.AddUniqueAtEnd(5); }},
        {"AddBefore",
         [](IntList& l)
         {
             IntList::Iterator it;
             l.AddBefore(5, it);
         }},
        {"AddAfter",
         [](IntList& l)
         {
             IntList::Iterator it;
             l.AddAfter(5, it);
         }},
    };
    for (const Case& c : akCases)
    {
        IntList kEmpty;
        IntList::SafeIterator it = kEmpty.GetBeginSafe();
        EXPECT_FALSE(it.IsValid()) << c.pcName;
        EXPECT_FALSE(it.IsInsideList()) << c.pcName;
        c.pfAdd(kEmpty);
        ASSERT_TRUE(it.IsValid()) << c.pcName;
        EXPECT_EQ(5, *it) << c.pcName;
    }
}

TEST_F(Qe_TListSafeIteratorTest, RemoveAllLeavesIteratorsNowhereButRegistered)
{
    IntList::SafeIterator it = m_kList.GetFindSafe(2);
    // Clearing leaves registered iterators with no node and no saved neighbours.
    m_kList.RemoveAll();
    ExpectList(m_kList, {});
    EXPECT_FALSE(it.IsValid());
    EXPECT_FALSE(it.IsInsideList());
    EXPECT_FALSE(it.IsNextValid());
    EXPECT_TRUE(ThrowsIntZero(it));
    m_kList.AddAtEnd(7); // still registered: it takes the new node
    EXPECT_EQ(7, *it);
}

TEST_F(Qe_TListSafeIteratorTest, ReverseOrderKeepsNodeAndForwardDirection)
{
    IntList::SafeIterator it = m_kList.GetFindSafe(2);
    IntList::SafeIterator itGap = m_kList.GetFindSafe(3);
    m_kList.Remove(itGap); // gap between 2 and the end
    m_kList.ReverseOrder();
    ExpectList(m_kList, {2, 1});
    // Reversal keeps the iterator on node 2, and ++ still moves toward the new end, so it reaches
    // 1.
    EXPECT_EQ(2, *it);
    ++it;
    EXPECT_EQ(1, *it);
    // The gap is now before the front.
    EXPECT_TRUE(itGap.IsInsideList());
    ++itGap;
    EXPECT_EQ(2, *itGap);
}

TEST_F(Qe_TListSafeIteratorTest, FactoriesThatFindNothingStandNowhereButRegister)
{
    // Index 3 and the absent value 42 give iterators on no node, but both are still registered
    // with the list.
    IntList::SafeIterator itAt = m_kList.GetAtSafe(3);
    IntList::SafeIterator itFind = m_kList.GetFindSafe(42);
    EXPECT_FALSE(itAt.IsInsideList());
    EXPECT_FALSE(itFind.IsInsideList());
    EXPECT_EQ(2, *m_kList.GetAtSafe(1));
    // Registered: after clearing, the first added value becomes their node.
    m_kList.RemoveAll();
    m_kList.Add(6);
    EXPECT_EQ(6, *itAt);
    EXPECT_EQ(6, *itFind);
}

TEST_F(Qe_TListSafeIteratorTest, EqualityComparesPositionsNotLists)
{
    IntList kOther;
    IntList::SafeIterator itA = m_kList.GetAtSafe(7);
    IntList::SafeIterator itB = kOther.GetBeginSafe();
    // Equality compares positions only, so two iterators standing nowhere are equal even on
    // different lists.
    EXPECT_TRUE(itA == itB); // both nowhere
    IntList::SafeIterator itC = m_kList.GetBeginSafe();
    IntList::SafeIterator itD = m_kList.GetBeginSafe();
    EXPECT_TRUE(itC == itD);
    m_kList.Remove(itC);
    EXPECT_TRUE(itC == itD); // both were told of the removal and wait in the same gap
    // A fresh begin iterator stands on 2, while itC waits in the gap before it.
    EXPECT_TRUE(itC != m_kList.GetBeginSafe());
    ++itD;
    EXPECT_TRUE(itC != itD);
}

TEST_F(Qe_TListSafeIteratorTest, CopiesAndAssignmentsRegisterWithTheRightList)
{
    IntList kOther;
    Fill(kOther, {10, 20});
    IntList::SafeIterator itMine = m_kList.GetFindSafe(2);
    {
        // The copy registers itself with the same list as the original.
        IntList::SafeIterator itCopy(itMine);
        EXPECT_EQ(2, *itCopy);
        m_kList.Remove(2);
        EXPECT_FALSE(itCopy.IsValid()); // registered: it was told of the removal
    }                                   // unregisters; later changes must not touch it

    // Moving an iterator from one list to another: afterwards it follows only the new list.
    IntList::SafeIterator itMoved = m_kList.GetBeginSafe();
    // The assignment must unregister the iterator from the first list, so clearing that list later
    // leaves it alone. After its node 10 is removed it waits before kOther's front, and ++ reaches
    // 20.
    itMoved = kOther.GetBeginSafe();
    EXPECT_EQ(10, *itMoved);
    kOther.Remove(itMoved);
    m_kList.RemoveAll();
    ++itMoved;
    EXPECT_EQ(20, *itMoved);

    // Many iterators grow the register past its first size.
    std::vector<std::unique_ptr<IntList::SafeIterator>> vIters;
    for (int i = 0; i < 12; ++i)
    {
        // Twelve iterators are registered and one is destroyed from the middle. Removing 20 must
        // then reach all eleven that are left.
        vIters.emplace_back(new IntList::SafeIterator(kOther.GetBeginSafe()));
    }
    vIters.erase(vIters.begin() + 3); // unregister one from the middle
    kOther.Remove(20);
    for (const auto& p : vIters)
    {
        EXPECT_FALSE(p->IsValid());
    }
    vIters.clear();
    kOther.AddAtEnd(30); // would touch freed iterators if any had stayed registered
    ExpectList(kOther, {30});
}

TEST(Qe_TListSafeIteratorLifetimeTest, DestroyingTheListDetachesItsIterators)
{
    auto pList = std::make_unique<IntList>();
    Fill(*pList, {1, 2, 3});
    IntList::SafeIterator it1 = pList->GetBeginSafe();
    IntList::SafeIterator it2 = pList->GetAtSafe(1);
    IntList::SafeIterator it3 = pList->GetEndSafe();
    // Destroying the list leaves its iterators on no node and detached from it, so it2 can then be
    // assigned an iterator from another list.
    pList.reset();
    EXPECT_FALSE(it1.IsValid());
    EXPECT_FALSE(it2.IsInsideList());
    // Re-attaching to another list and destroying the iterators must not reach the freed list.
    IntList kOther;
    kOther.AddAtEnd(1);
    it2 = kOther.GetBeginSafe();
    EXPECT_EQ(1, *it2);
}
