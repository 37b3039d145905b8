// Doubly linked list with safe iterators, and its sorting.
//
// Qe_TListDoubleLinked<T> stores values in heap nodes, one node per element. A list of pointers
// never owns what they point to; a list of values owns its copies. Safe iterators (see
// Qe_TList_Iterators.h) register with their list, which tells them about every node linked in,
// unlinked or reordered, so that a walk can go on while the code it calls adds or removes
// elements of the very list being walked.
#ifndef QE_TLIST_DOUBLELINKED_H
#define QE_TLIST_DOUBLELINKED_H

#include "base/Qe_Types.h"

#include <cassert>
#include <memory>

template <class T>
class Qe_TIterator;
template <class T>
class Qe_TSafeIterator;

template <class T>
class ListNode
{
public:
    ListNode() : m_pkNext(nullptr), m_pkPrevious(nullptr), m_tValue() {}

    ListNode* m_pkNext;
    ListNode* m_pkPrevious;
    T m_tValue;

private:
    // Nodes are relinked, never copied.
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
};

template <class T>
class Qe_TListDoubleLinked
{
public:
    typedef ListNode<T> Node;
    typedef Qe_TIterator<T> Iterator;
    typedef Qe_TSafeIterator<T> SafeIterator;
    // True when the first value belongs before the second; must be a strict ordering.
    typedef Qe_Bool (*compare)(T, T);

    Qe_TListDoubleLinked()
        : m_pkFront(nullptr), m_pkLast(nullptr), m_pkIterator(nullptr), m_uiQuantity(0),
          m_ppIterRegister(nullptr), m_uiIterRegisterCnt(0), m_uiIterRegisterSize(0)
    {
    }

    Qe_TListDoubleLinked(const Qe_TListDoubleLinked& rkOther) : Qe_TListDoubleLinked() { *this = rkOther; }

    // Replaces the contents by copies of the other list's values. Safe iterators of this list stay
    // registered; after the clearing they stand nowhere, so they take the first copied value.
    Qe_TListDoubleLinked& operator=(const Qe_TListDoubleLinked& rkOther)
    {
        if (&rkOther == this)
        {
            return *this;
        }
        RemoveAll();
        for (const Node* pkNode = rkOther.m_pkFront; pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            AddAtEnd(pkNode->m_tValue);
        }
        return *this;
    }

    ~Qe_TListDoubleLinked()
    {
        RemoveAll();
        // Iterators that outlive the list must not reach back into it.
        for (Qe_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
        {
            m_ppIterRegister[i]->m_pList = nullptr;
        }
        delete[] m_ppIterRegister;
    }

    Qe_UInt GetQuantity() const { return m_uiQuantity; }
    Qe_Bool IsEmpty() const { return m_uiQuantity == 0; }
    Qe_Bool Empty() const { return m_pkFront == nullptr; }

    // Cursor walk: one cursor per list, so two such walks over one list interfere.
    Qe_Bool GetFirst(T& rtValue) const
    {
        if (m_pkFront == nullptr)
        {
            m_pkIterator = nullptr;
            return false;
        }
        rtValue = m_pkFront->m_tValue;
        m_pkIterator = m_pkFront->m_pkNext;
        return true;
    }

    Qe_Bool GetNext(T& rtValue) const
    {
        if (m_pkIterator == nullptr)
        {
            return false;
        }
        rtValue = m_pkIterator->m_tValue;
        m_pkIterator = m_pkIterator->m_pkNext;
        return true;
    }

    // Plain positions; GetEnd is on the last element, not past it.
    Iterator GetBegin() const { return Iterator(m_pkFront); }
    Iterator GetEnd() const { return Iterator(m_pkLast); }
    Iterator GetFind(const T& tValue) const { return Iterator(FindNode(tValue)); }
    Iterator GetAt(Qe_UInt uiPos) const
    {
        Node* pkNode = m_pkFront;
        for (Qe_UInt i = 0; i < uiPos && pkNode != nullptr; ++i)
        {
            pkNode = pkNode->m_pkNext;
        }
        return Iterator(pkNode);
    }

    // Safe positions: registered with this list even when no node was found.
    SafeIterator GetBeginSafe() { return MakeSafe(m_pkFront); }
    SafeIterator GetEndSafe() { return MakeSafe(m_pkLast); }
    SafeIterator GetFindSafe(const T& tValue) { return MakeSafe(FindNode(tValue)); }
    SafeIterator GetAtSafe(Qe_UInt uiPos)
    {
        Node* pkNode = nullptr;
        if (uiPos < m_uiQuantity)
        {
            pkNode = m_pkFront;
            for (Qe_UInt i = 0; i < uiPos && pkNode != nullptr; ++i)
            {
                pkNode = pkNode->m_pkNext;
            }
        }
        return MakeSafe(pkNode);
    }

    void Add(const T& tValue)
    {
        Node* pkNew = NewNode(tValue);
        pkNew->m_pkNext = m_pkFront;
        if (m_pkFront != nullptr)
        {
            m_pkFront->m_pkPrevious = pkNew;
        }
        else
        {
            m_pkLast = pkNew;
        }
        m_pkFront = pkNew;
        Linked(pkNew);
    }

    void AddAtEnd(const T& tValue)
    {
        Node* pkNew = NewNode(tValue);
        pkNew->m_pkPrevious = m_pkLast;
        if (m_pkLast != nullptr)
        {
            m_pkLast->m_pkNext = pkNew;
        }
        else
        {
            m_pkFront = pkNew;
        }
        m_pkLast = pkNew;
        Linked(pkNew);
    }

    // Inserts before kIter's node, or at the front when kIter stands on no node.
    void AddBefore(const T& tValue2Add, Iterator& kIter)
    {
        Node* pkAt = kIter.GetNode();
        if (pkAt == nullptr)
        {
            Add(tValue2Add);
            return;
        }
        Node* pkNew = NewNode(tValue2Add);
        pkNew->m_pkNext = pkAt;
        pkNew->m_pkPrevious = pkAt->m_pkPrevious;
        if (pkAt->m_pkPrevious != nullptr)
        {
            pkAt->m_pkPrevious->m_pkNext = pkNew;
        }
        else
        {
            m_pkFront = pkNew;
        }
        pkAt->m_pkPrevious = pkNew;
        Linked(pkNew);
    }

    // Inserts after kIter's node, or at the end when kIter stands on no node.
    void AddAfter(const T& tValue2Add, Iterator& kIter)
    {
        Node* pkAt = kIter.GetNode();
        if (pkAt == nullptr)
        {
            AddAtEnd(tValue2Add);
            return;
        }
        Node* pkNew = NewNode(tValue2Add);
        pkNew->m_pkPrevious = pkAt;
        pkNew->m_pkNext = pkAt->m_pkNext;
        if (pkAt->m_pkNext != nullptr)
        {
            pkAt->m_pkNext->m_pkPrevious = pkNew;
        }
        else
        {
            m_pkLast = pkNew;
        }
        pkAt->m_pkNext = pkNew;
        Linked(pkNew);
    }

    Qe_Bool AddUnique(const T& tValue)
    {
        if (Contains(tValue))
        {
            return false;
        }
        Add(tValue);
        return true;
    }

    Qe_Bool AddUniqueAtEnd(const T& tValue)
    {
        if (Contains(tValue))
        {
            return false;
        }
        AddAtEnd(tValue);
        return true;
    }

    // Removes the first node, counted from the front, whose value equals tValue.
    Qe_Bool Remove(const T& tValue) { return Remove(FindNode(tValue)); }

    // Removes kIter's node; kIter then waits in the gap, so ++ and -- reach the old neighbours.
    Qe_Bool Remove(SafeIterator& kIter)
    {
        if (!Remove(kIter.GetNode()))
        {
            return false;
        }
        kIter.m_pNode = nullptr;
        return true;
    }

    Qe_Bool RemoveFront(T& rtValue)
    {
        if (m_pkFront == nullptr)
        {
            return false;
        }
        rtValue = m_pkFront->m_tValue;
        return Remove(m_pkFront);
    }

    Qe_Bool RemoveEnd(T& rtValue)
    {
        if (m_pkLast == nullptr)
        {
            return false;
        }
        rtValue = m_pkLast->m_tValue;
        return Remove(m_pkLast);
    }

    // Frees every node; all safe iterators then stand nowhere but stay registered.
    void RemoveAll()
    {
        Node* pkNode = m_pkFront;
        m_pkFront = nullptr;
        m_pkLast = nullptr;
        m_uiQuantity = 0;
        m_pkIterator = nullptr;
        while (pkNode != nullptr)
        {
            Node* pkNext = pkNode->m_pkNext;
            delete pkNode;
            pkNode = pkNext;
        }
        UpdateIterators(nullptr, KILL);
    }

    Qe_Bool Contains(const T& tValue) const { return FindNode(tValue) != nullptr; }

    // Relinks the nodes in reverse order; safe iterators keep their node or gap and still step
    // toward the (new) end with ++.
    void ReverseOrder()
    {
        Node* pkNode = m_pkFront;
        while (pkNode != nullptr)
        {
            Node* pkNext = pkNode->m_pkNext;
            pkNode->m_pkNext = pkNode->m_pkPrevious;
            pkNode->m_pkPrevious = pkNext;
            pkNode = pkNext;
        }
        Node* pkOldFront = m_pkFront;
        m_pkFront = m_pkLast;
        m_pkLast = pkOldFront;
        UpdateIterators(nullptr, REVERSE_ORDER);
    }

    // Exchanges the values of two nodes; links and iterators stay where they are.
    Qe_Bool Swap(Iterator& kIter1, Iterator& kIter2)
    {
        Node* pkNode1 = kIter1.GetNode();
        Node* pkNode2 = kIter2.GetNode();
        if (pkNode1 == nullptr || pkNode2 == nullptr)
        {
            return false;
        }
        if (pkNode1 != pkNode2)
        {
            T tTemp(pkNode1->m_tValue);
            pkNode1->m_tValue = pkNode2->m_tValue;
            pkNode2->m_tValue = tTemp;
        }
        return true;
    }

    // Sorts into ascending order by relinking the nodes: quick sort (not stable) or merge sort
    // (stable). comp null means the natural order built from operator> and operator==. Afterwards
    // every safe iterator of the list stands nowhere.
    void Sort(Qe_Bool bIsQuicksort, compare comp)
    {
        if (m_uiQuantity < 2)
        {
            return;
        }
        std::unique_ptr<Node*[]> apkNodes(new Node*[m_uiQuantity]);
        Node* pkNode = m_pkFront;
        for (Qe_UInt i = 0; i < m_uiQuantity; ++i)
        {
            if (pkNode == nullptr)
            {
                return; // broken chain: leave the list alone
            }
            apkNodes[i] = pkNode;
            pkNode = pkNode->m_pkNext;
        }
        if (bIsQuicksort)
        {
            SortArraysUsingQuickSort(apkNodes.get(), 0, static_cast<Qe_Int>(m_uiQuantity - 1), comp);
        }
        else
        {
            SortArraysUsingMergeSort(apkNodes.get(), m_uiQuantity, comp);
        }

        const Qe_UInt uiLast = m_uiQuantity - 1;
        m_pkFront = apkNodes[0];
        m_pkFront->m_pkPrevious = nullptr;
        for (Qe_UInt i = 0; i < uiLast; ++i)
        {
            apkNodes[i]->m_pkNext = apkNodes[i + 1];
            apkNodes[i + 1]->m_pkPrevious = apkNodes[i];
        }
        m_pkLast = apkNodes[uiLast];
        m_pkLast->m_pkNext = nullptr;
        apkNodes.reset();
        UpdateIterators(nullptr, KILL);
    }

private:
    friend class Qe_TSafeIterator<T>;

    // What a safe iterator is told about a change of its list.
    enum Update_t : Qe_UInt
    {
        REMOVED = 0,
        ADDED = 1,
        KILL = 2,
        REVERSE_ORDER = 3
    };

    static Node* NewNode(const T& tValue)
    {
        Node* pkNew = new Node;
        try
        {
            pkNew->m_tValue = tValue;
        }
        catch (...)
        {
            delete pkNew;
            throw;
        }
        return pkNew;
    }

    void Linked(Node* pkNew)
    {
        ++m_uiQuantity;
        UpdateIterators(pkNew, ADDED);
    }

    Node* FindNode(const T& tValue) const
    {
        for (Node* pkNode = m_pkFront; pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            if (pkNode->m_tValue == tValue)
            {
                return pkNode;
            }
        }
        return nullptr;
    }

    SafeIterator MakeSafe(Node* pkNode)
    {
        SafeIterator kIter;
        kIter.m_pNode = pkNode;
        if (pkNode != nullptr)
        {
            kIter.m_pSaveNextNode = pkNode->m_pkNext;
            kIter.m_pSavePrevNode = pkNode->m_pkPrevious;
        }
        kIter.SetList(this);
        return kIter;
    }

    // The one unlinking step of every removal. The node must belong to this list.
    Qe_Bool Remove(Node* pkNode)
    {
        if (pkNode == nullptr || m_pkFront == nullptr)
        {
            return false;
        }
        if (pkNode == m_pkFront)
        {
            m_pkFront = pkNode->m_pkNext;
            if (m_pkFront != nullptr)
            {
                m_pkFront->m_pkPrevious = nullptr;
            }
            else
            {
                m_pkLast = nullptr;
            }
        }
        else if (pkNode == m_pkLast)
        {
            m_pkLast = pkNode->m_pkPrevious;
            m_pkLast->m_pkNext = nullptr;
        }
        else
        {
            pkNode->m_pkPrevious->m_pkNext = pkNode->m_pkNext;
            pkNode->m_pkNext->m_pkPrevious = pkNode->m_pkPrevious;
        }
        --m_uiQuantity;
        // The cursor walk goes on behind a removed cursor node instead of reading freed memory.
        if (m_pkIterator == pkNode)
        {
            m_pkIterator = pkNode->m_pkNext;
        }
        // Announced while the node's own links still name its old neighbours.
        UpdateIterators(pkNode, REMOVED);
        delete pkNode;
        return true;
    }

    void RegisterIterator(SafeIterator* pkNewIter)
    {
        if (pkNewIter == nullptr)
        {
            return;
        }
        if (m_uiIterRegisterCnt == m_uiIterRegisterSize)
        {
            SafeIterator** ppNew = new SafeIterator*[m_uiIterRegisterSize + 5];
            for (Qe_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
            {
                ppNew[i] = m_ppIterRegister[i];
            }
            delete[] m_ppIterRegister;
            m_ppIterRegister = ppNew;
            m_uiIterRegisterSize += 5;
        }
        m_ppIterRegister[m_uiIterRegisterCnt++] = pkNewIter;
    }

    void UnregisterIterator(SafeIterator* pkRemoveIter)
    {
        if (pkRemoveIter == nullptr)
        {
            return;
        }
        Qe_UInt uiIndex = 0;
        while (uiIndex < m_uiIterRegisterCnt && m_ppIterRegister[uiIndex] != pkRemoveIter)
        {
            ++uiIndex;
        }
        if (uiIndex == m_uiIterRegisterCnt)
        {
            return;
        }
        // Only a pointer that still names this list is cleared: an iterator that is moving to
        // another list already names its new list and must keep it.
        if (pkRemoveIter->m_pList == this)
        {
            pkRemoveIter->m_pList = nullptr;
        }
        for (Qe_UInt i = uiIndex + 1; i < m_uiIterRegisterCnt; ++i)
        {
            m_ppIterRegister[i - 1] = m_ppIterRegister[i];
        }
        --m_uiIterRegisterCnt;
    }

    void UpdateIterators(Node* pkNode, Update_t eUpdate) const
    {
        for (Qe_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
        {
            assert(m_ppIterRegister[i] != NULL);
            m_ppIterRegister[i]->Validate(pkNode, eUpdate);
        }
    }

    // Natural order: x before y when neither x > y nor x == y; x after y when x > y.
    static Qe_Bool IsBefore(const T& rtA, const T& rtB, compare comp)
    {
        if (comp != nullptr)
        {
            return comp(rtA, rtB);
        }
        return !(rtA > rtB) && !(rtA == rtB);
    }

    static Qe_Bool IsAfter(const T& rtA, const T& rtB, compare comp)
    {
        if (comp != nullptr)
        {
            return comp(rtB, rtA);
        }
        return rtA > rtB;
    }

    void SortArraysUsingQuickSort(Node** ppSortPointers, Qe_Int iFirst, Qe_Int iLast, compare comp)
    {
        const T tPivo(ppSortPointers[(iFirst + iLast) / 2]->m_tValue);
        Qe_Int iIter1 = iFirst;
        Qe_Int iIter2 = iLast;
        while (iIter1 <= iIter2)
        {
            while (IsBefore(ppSortPointers[iIter1]->m_tValue, tPivo, comp))
            {
                ++iIter1;
            }
            while (IsAfter(ppSortPointers[iIter2]->m_tValue, tPivo, comp))
            {
                --iIter2;
            }
            if (iIter1 <= iIter2)
            {
                Node* pkTemp = ppSortPointers[iIter1];
                ppSortPointers[iIter1] = ppSortPointers[iIter2];
                ppSortPointers[iIter2] = pkTemp;
                ++iIter1;
                --iIter2;
            }
        }
        if (iFirst < iIter2)
        {
            SortArraysUsingQuickSort(ppSortPointers, iFirst, iIter2, comp);
        }
        if (iIter1 < iLast)
        {
            SortArraysUsingQuickSort(ppSortPointers, iIter1, iLast, comp);
        }
    }

    void SortArraysUsingMergeSort(Node** ppkMerged, Qe_UInt uiQuantity, compare comp)
    {
        if (uiQuantity < 2)
        {
            return;
        }
        const Qe_UInt uiLeft = uiQuantity / 2;
        const Qe_UInt uiRight = uiQuantity - uiLeft;
        std::unique_ptr<Node*[]> apkLeft(new Node*[uiLeft]());
        std::unique_ptr<Node*[]> apkRight(new Node*[uiRight]());
        for (Qe_UInt i = 0; i < uiLeft; ++i)
        {
            apkLeft[i] = ppkMerged[i];
        }
        for (Qe_UInt i = 0; i < uiRight; ++i)
        {
            apkRight[i] = ppkMerged[uiLeft + i];
        }
        SortArraysUsingMergeSort(apkLeft.get(), uiLeft, comp);
        SortArraysUsingMergeSort(apkRight.get(), uiRight, comp);

        Qe_UInt uiL = 0;
        Qe_UInt uiR = 0;
        Qe_UInt uiOut = 0;
        while (uiL < uiLeft && uiR < uiRight)
        {
            // The left entry wins every tie, which keeps equal values in list order.
            if (IsBefore(apkRight[uiR]->m_tValue, apkLeft[uiL]->m_tValue, comp))
            {
                ppkMerged[uiOut++] = apkRight[uiR++];
            }
            else
            {
                ppkMerged[uiOut++] = apkLeft[uiL++];
            }
        }
        while (uiL < uiLeft)
        {
            ppkMerged[uiOut++] = apkLeft[uiL++];
        }
        while (uiR < uiRight)
        {
            ppkMerged[uiOut++] = apkRight[uiR++];
        }
    }

    Node* m_pkFront;
    Node* m_pkLast;
    mutable Node* m_pkIterator;
    Qe_UInt m_uiQuantity;
    SafeIterator** m_ppIterRegister;
    Qe_UInt m_uiIterRegisterCnt;
    Qe_UInt m_uiIterRegisterSize;
};

#include "base/Qe_TList_Iterators.h"

#endif // QE_TLIST_DOUBLELINKED_H
