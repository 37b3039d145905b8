/*
 * Checks the pointer stack built on the array header. Six pointers are pushed and popped back in
 * reverse order, Top reads without removing, and Pop or Top on an empty stack throws the underflow
 * exception; the second test catches that exception through the framework's base exception type.
 */
#include "base/GUIException.h"
#include "base/Qe_TArray.h"

#include <gtest/gtest.h>

TEST(Qe_TArrayStackTest, PopsInReverseOrderAndUnderflowsWhenEmpty)
{
    Qe_TArrayStack<int*> kStack;
    EXPECT_TRUE(kStack.IsEmpty());
    EXPECT_THROW(kStack.Top(), CGUIStackUnderflowException);

    int aiValues[6] = {};
    for (int* p = aiValues; p != aiValues + 6; ++p) // grows past the first five slots
    {
        kStack.Push(p);
    }
    EXPECT_EQ(6u, kStack.GetQuantity());
    EXPECT_EQ(aiValues + 5, kStack.Top());
    EXPECT_EQ(6u, kStack.GetQuantity()); // Top does not remove
    for (int i = 5; i >= 0; --i)
    {
        EXPECT_FALSE(kStack.IsEmpty());
        EXPECT_EQ(aiValues + i, kStack.Pop());
    }
    EXPECT_TRUE(kStack.IsEmpty());
    EXPECT_THROW(kStack.Pop(), CGUIStackUnderflowException);
    EXPECT_THROW(kStack.Top(), CGUIStackUnderflowException);

    // The stack is unchanged by the failed calls and works on.
    kStack.Push(aiValues + 2);
    EXPECT_EQ(aiValues + 2, kStack.Pop());
}

TEST(Qe_TArrayStackTest, UnderflowIsAFrameworkException)
{
    Qe_TArrayStack<int*> kStack;
    try
    {
        kStack.Pop();
        FAIL() << "no exception";
    }
    catch (const CGUIException& e)
    {
        // The cast checks that the caught base reference refers to the underflow type and not to
        // some other framework exception.
        EXPECT_NE(nullptr, dynamic_cast<const CGUIStackUnderflowException*>(&e));
    }
}
