// Singly linked list with one built-in read cursor, for collections that are only added to,
// looked up and walked. New values go to the front. The list never locks, logs or counts memory.
#ifndef QE_TLIST_H
#define QE_TLIST_H

#include "base/Qe_Types.h"

template <class T>
class Qe_TList
{
public:
    Qe_TList() : m_uiQuantity(0), m_pkFront(nullptr), m_pkIterator(nullptr) {}
    ~Qe_TList() { RemoveAll(); }

    Qe_UInt GetQuantity() const { return m_uiQuantity; }

    // Inserts at the front; the cursor stays where it was.
    void Add(T tValue)
    {
        m_pkFront = new Node(tValue, m_pkFront);
        ++m_uiQuantity;
    }

    // Adds at the front unless an equal value is present already.
    Qe_Bool AddUnique(T tValue)
    {
        for (const Node* pkNode = m_pkFront; pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            if (pkNode->m_tValue == tValue)
            {
                return false;
            }
        }
        Add(tValue);
        return true;
    }

    // Removes the first node, counted from the front, whose value equals tValue. A walk under way
    // restarts with GetFirst afterwards.
    Qe_Bool Remove(T tValue)
    {
        Node* pkPrevious = nullptr;
        Node* pkNode = m_pkFront;
        while (pkNode != nullptr && !(pkNode->m_tValue == tValue))
        {
            pkPrevious = pkNode;
            pkNode = pkNode->m_pkNext;
        }
        if (pkNode == nullptr)
        {
            return false;
        }
        if (pkPrevious == nullptr)
        {
            m_pkFront = pkNode->m_pkNext;
        }
        else
        {
            pkPrevious->m_pkNext = pkNode->m_pkNext;
        }
        if (m_pkIterator == pkNode)
        {
            m_pkIterator = pkNode->m_pkNext; // never leave the cursor on a freed node
        }
        pkNode->m_pkNext = nullptr;
        delete pkNode;
        --m_uiQuantity;
        return true;
    }

    void RemoveAll()
    {
        m_pkIterator = m_pkFront;
        m_pkFront = nullptr;
        while (m_pkIterator != nullptr)
        {
            Node* pkNext = m_pkIterator->m_pkNext;
            m_pkIterator->m_pkNext = nullptr;
            delete m_pkIterator;
            m_pkIterator = pkNext;
        }
        m_uiQuantity = 0;
    }

    // Delivers the front value and places the cursor on the second node; false on an empty list.
    Qe_Bool GetFirst(T& rtValue)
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

    // Delivers the value under the cursor and moves on; false once the walk is over.
    Qe_Bool GetNext(T& rtValue)
    {
        if (m_pkIterator == nullptr)
        {
            return false;
        }
        rtValue = m_pkIterator->m_tValue;
        m_pkIterator = m_pkIterator->m_pkNext;
        return true;
    }

    // Reverses the order of the nodes in place; quantity and cursor stay.
    void ReverseOrder()
    {
        Node* pkReversed = nullptr;
        while (m_pkFront != nullptr)
        {
            Node* pkNode = m_pkFront;
            m_pkFront = pkNode->m_pkNext;
            pkNode->m_pkNext = pkReversed;
            pkReversed = pkNode;
        }
        m_pkFront = pkReversed;
    }

private:
    class Node
    {
    public:
        Node(const T& tValue, Node* pkNext) : m_tValue(tValue), m_pkNext(pkNext) {}
        // Deleting a node deletes the rest of its chain; the list unhooks a node before deleting it.
        ~Node() { delete m_pkNext; }

        T m_tValue;
        Node* m_pkNext;

    private:
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
    };

    // The list owns its nodes and is never copied.
    Qe_TList(const Qe_TList&) = delete;
    Qe_TList& operator=(const Qe_TList&) = delete;

    Qe_UInt m_uiQuantity;
    Node* m_pkFront;
    Node* m_pkIterator;
};

#endif // QE_TLIST_H
