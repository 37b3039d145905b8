/*
 * Checks the growable array template: construction with a quantity, SetQuantity with and without
 * keeping old elements, appending, adopting an outside buffer, and keeping the old contents when
 * element construction throws. Two element types track living instances through static counters,
 * so a leak or a double destruction shows up as a wrong count. The counters are shared across
 * tests, and later tests compare them to absolute numbers, so each test must leave every element
 * destroyed.
 */
#include "base/Qe_TArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Record
{
    int iA;
    char cB;
};

// Element with a default constructor that counts living instances, so leaks and double releases
// show up as a wrong count.
struct Counted
{
    static int ms_iAlive;
    int iValue;
    Counted() : iValue(-1) { ++ms_iAlive; }
    Counted(const Counted& o) : iValue(o.iValue) { ++ms_iAlive; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --ms_iAlive; }
};
int Counted::ms_iAlive = 0;

// Element whose construction fails after a set number of constructions.
struct Fragile
{
    static int ms_iBudget;
    static int ms_iAlive;
    Fragile()
    {
        // The budget is compared before it is lowered: with a budget of 2, the first two
        // constructions succeed and the third throws. A throwing construction never reaches the
        // alive counter.
        if (ms_iBudget-- <= 0)
        {
            throw 7;
        }
        ++ms_iAlive;
    }
    ~Fragile() { --ms_iAlive; }
};
int Fragile::ms_iBudget = 0;
int Fragile::ms_iAlive = 0;

template <class T>
std::vector<T> Contents(const Qe_TArray<T>& a)
{
    // Copies exactly GetQuantity elements from the raw storage, so tests can compare contents with
    // plain vector equality.
    return std::vector<T>(a.GetArray(), a.GetArray() + a.GetQuantity());
}

Qe_TArray<int>* MakeABC(Qe_TArray<int>& a)
{
    // Three elements are made without the copy flag and then given 10, 20, 30; the same array is
    // returned.
    a.SetQuantity(3, false);
    a[0] = 10;
    a[1] = 20;
    a[2] = 30;
    return &a;
}

} // namespace

TEST(Qe_TArrayTest, ConstructsWithQuantityOrEmpty)
{
    Qe_TArray<int> kEmpty;
    EXPECT_EQ(0u, kEmpty.GetQuantity());
    EXPECT_EQ(nullptr, kEmpty.GetArray());

    {
        Qe_TArray<Counted> kFour(4);
        EXPECT_EQ(4u, kFour.GetQuantity());
        EXPECT_EQ(4, Counted::ms_iAlive);
        // A default-constructed element holds -1, which shows that the constructor ran for each
        // slot.
        EXPECT_EQ(-1, kFour[3].iValue);
    }
    // Leaving the scope must destroy all four elements again.
    EXPECT_EQ(0, Counted::ms_iAlive);
}

TEST(Qe_TArrayTest, ResizeToSameQuantityKeepsEverythingEvenWithoutCopy)
{
    Qe_TArray<int> a;
    MakeABC(a);
    int* pStorage = a.GetArray();
    a.SetQuantity(3, false);
    EXPECT_EQ(pStorage, a.GetArray());
    EXPECT_EQ((std::vector<int>{10, 20, 30}), Contents(a));
}

TEST(Qe_TArrayTest, ResizeWithCopyKeepsLeadingElements)
{
    Qe_TArray<int> a;
    MakeABC(a);
    a.SetQuantity(5, true);
    ASSERT_EQ(5u, a.GetQuantity());
    // Only the first three are compared, because the test gives the two added slots no values.
    EXPECT_EQ((std::vector<int>{10, 20, 30}), std::vector<int>(a.GetArray(), a.GetArray() + 3));

    a.SetQuantity(2, true);
    EXPECT_EQ((std::vector<int>{10, 20}), Contents(a));
}

TEST(Qe_TArrayTest, ResizeWithoutCopyGivesOnlyNewElements)
{
    Qe_TArray<Counted> a(3);
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        a[i].iValue = static_cast<int>(i);
    }
    // Without the copy flag the old values 0, 1 and 2 are dropped and every slot reads the default
    // -1. An alive count of 4 shows that the old three were destroyed.
    a.SetQuantity(4, false);
    ASSERT_EQ(4u, a.GetQuantity());
    for (Qe_UInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(-1, a[i].iValue) << i;
    }
    EXPECT_EQ(4, Counted::ms_iAlive);
}

TEST(Qe_TArrayTest, ResizeToZeroReleasesStorageAndAddElementStartsOver)
{
    Qe_TArray<int> a;
    MakeABC(a);
    a.SetQuantity(0, true);
    EXPECT_EQ(0u, a.GetQuantity());
    EXPECT_EQ(nullptr, a.GetArray());

    a.AddElement(99, true);
    EXPECT_EQ((std::vector<int>{99}), Contents(a));
}

TEST(Qe_TArrayTest, AddElementAppendsRecordsInOrder)
{
    Qe_TArray<Record> a;
    a.AddElement(Record{1, 'a'}, true);
    a.AddElement(Record{2, 'b'}, true);
    a.AddElement(Record{3, 'c'}, true);
    ASSERT_EQ(3u, a.GetQuantity());
    for (Qe_UInt i = 0; i < 3; ++i)
    {
        EXPECT_EQ(static_cast<int>(i + 1), a[i].iA);
        EXPECT_EQ('a' + static_cast<char>(i), a[i].cB);
    }
}

TEST(Qe_TArrayTest, AddElementOfOwnElementCopiesBeforeStorageGoes)
{
    Qe_TArray<std::string> a;
    a.SetQuantity(1, false);
    a[0] = "a text long enough to live on the heap, not in the small buffer";
    // The argument is a reference into the array's own storage. If the storage were replaced
    // before the value is copied, this read would reach freed memory.
    a.AddElement(a[0], true);
    ASSERT_EQ(2u, a.GetQuantity());
    EXPECT_EQ(a[0], a[1]);
}

TEST(Qe_TArrayTest, OwningElementsSurviveCopyingResize)
{
    // Elements that own memory must not end up with two owners when the copy flag is used.
    Qe_TArray<std::string> a(2);
    a[0] = "first element with a heap-allocated buffer, well beyond SSO";
    a[1] = "second element with a heap-allocated buffer, well beyond SSO";
    a.SetQuantity(3, true);
    a.AddElement("third", true);
    ASSERT_EQ(4u, a.GetQuantity());
    EXPECT_EQ("first element with a heap-allocated buffer, well beyond SSO", a[0]);
    EXPECT_EQ("second element with a heap-allocated buffer, well beyond SSO", a[1]);
    // The slot added by the resize holds a default-constructed, empty string.
    EXPECT_EQ("", a[2]);
    EXPECT_EQ("third", a[3]);
}

TEST(Qe_TArrayTest, AssignBufferAdoptsTheBuffer)
{
    Qe_TArray<Counted> a(3);
    Counted* pBuffer = new Counted[6];
    // Three elements belong to the array and six to the new buffer.
    EXPECT_EQ(9, Counted::ms_iAlive);
    a.AssignBuffer(pBuffer, 6);
    EXPECT_EQ(6, Counted::ms_iAlive); // the old three are gone
    EXPECT_EQ(pBuffer, a.GetArray());
    EXPECT_EQ(6u, a.GetQuantity());

    // Handing over the storage the array already holds only changes the quantity.
    a.AssignBuffer(a.GetArray(), 6);
    EXPECT_EQ(6, Counted::ms_iAlive);
    EXPECT_EQ(pBuffer, a.GetArray());
}

TEST(Qe_TArrayTest, FailedElementConstructionKeepsOldContents)
{
    {
        // A budget of 2 lets the array be built. A budget of 3 then allows three of the five new
        // elements, and the fourth construction throws.
        Fragile::ms_iBudget = 2;
        Qe_TArray<Fragile> a(2);
        Fragile* pOld = a.GetArray();
        Fragile::ms_iBudget = 3;
        EXPECT_THROW(a.SetQuantity(5, true), int);
        EXPECT_EQ(2u, a.GetQuantity());
        EXPECT_EQ(pOld, a.GetArray());
        // Only the original two are alive, so the three built for the failed resize were destroyed
        // again.
        EXPECT_EQ(2, Fragile::ms_iAlive);
    }
    EXPECT_EQ(0, Fragile::ms_iAlive);
}
