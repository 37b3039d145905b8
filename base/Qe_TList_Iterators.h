// Iterators of Qe_TListDoubleLinked.
//
// Qe_TIterator<T> is a plain position on a node: the list does not know it, so it dangles when its
// node is removed and serves only walks during which the list does not change.
//
// Qe_TSafeIterator<T> registers with its list and keeps the neighbours of its node. When its node
// is removed it waits in the gap the node left, and ++ / -- continue from there. Its positions, as
// (node, saved next, saved previous):
//   on a node          node   node's next   node's previous
//   in a gap           null   after gap     before gap
//   before the front   null   first node    null
//   past the end       null   null          last node
//   nowhere            null   null          null
//
// Dereferencing either iterator while it stands on no node throws the int 0.
#ifndef QE_TLIST_ITERATORS_H
#define QE_TLIST_ITERATORS_H

#include "base/Qe_TList_doubleLinked.h"

template <class T>
class Qe_TIterator
{
public:
    typedef ListNode<T> Node;

    Qe_TIterator() : m_pNode(nullptr) {}
    explicit Qe_TIterator(Node* pNode) : m_pNode(pNode) {}
    Qe_TIterator(const Qe_TIterator& rkOther) : m_pNode(rkOther.m_pNode) {}
    Qe_TIterator& operator=(const Qe_TIterator& rkOther)
    {
        m_pNode = rkOther.m_pNode;
        return *this;
    }
    virtual ~Qe_TIterator() {}

    Qe_Bool operator==(const Qe_TIterator& rkOther) const { return m_pNode == rkOther.m_pNode; }

    Qe_Bool IsValid() const { return m_pNode != nullptr; }
    virtual Qe_Bool IsInsideList() const { return m_pNode != nullptr; }

    Qe_TIterator& operator++()
    {
        if (m_pNode != nullptr)
        {
            m_pNode = m_pNode->m_pkNext;
        }
        return *this;
    }

    Qe_TIterator operator++(int)
    {
        Qe_TIterator kBefore(*this);
        ++*this;
        return kBefore;
    }

    Qe_TIterator& operator--()
    {
        if (m_pNode != nullptr)
        {
            m_pNode = m_pNode->m_pkPrevious;
        }
        return *this;
    }

    T& operator*() const
    {
        if (m_pNode == nullptr)
        {
            throw 0;
        }
        return m_pNode->m_tValue;
    }

protected:
    friend class Qe_TListDoubleLinked<T>;

    Node* GetNode() const { return m_pNode; }

    Node* m_pNode;
};

template <class T>
class Qe_TSafeIterator : public Qe_TIterator<T>
{
public:
    typedef ListNode<T> Node;

    Qe_TSafeIterator()
        : Qe_TIterator<T>(), m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr)
    {
    }

    Qe_TSafeIterator(const Qe_TSafeIterator& rkOther)
        : Qe_TIterator<T>(rkOther.m_pNode), m_pList(nullptr), m_pSaveNextNode(nullptr),
          m_pSavePrevNode(nullptr)
    {
        SetList(rkOther.m_pList);
        m_pSaveNextNode = rkOther.m_pSaveNextNode;
        m_pSavePrevNode = rkOther.m_pSavePrevNode;
    }

    Qe_TSafeIterator& operator=(const Qe_TSafeIterator& rkOther)
    {
        this->m_pNode = rkOther.m_pNode;
        SetList(rkOther.m_pList);
        m_pSaveNextNode = rkOther.m_pSaveNextNode;
        m_pSavePrevNode = rkOther.m_pSavePrevNode;
        return *this;
    }

    ~Qe_TSafeIterator() override { SetList(nullptr); }

    // From a node to its next, from a gap to the node after it; past the end it stays.
    Qe_TSafeIterator& operator++()
    {
        Node* pOld = this->m_pNode;
        this->m_pNode = m_pSaveNextNode;
        if (pOld != nullptr)
        {
            m_pSavePrevNode = pOld;
        }
        if (this->m_pNode != nullptr)
        {
            m_pSaveNextNode = this->m_pNode->m_pkNext;
        }
        return *this;
    }

    // From a node to its previous, from a gap to the node before it; before the front it stays.
    Qe_TSafeIterator& operator--()
    {
        Node* pOld = this->m_pNode;
        this->m_pNode = m_pSavePrevNode;
        if (pOld != nullptr)
        {
            m_pSaveNextNode = pOld;
        }
        if (this->m_pNode != nullptr)
        {
            m_pSavePrevNode = this->m_pNode->m_pkPrevious;
        }
        return *this;
    }

    // Compares the positions only, not the lists.
    Qe_Bool operator==(const Qe_TSafeIterator& rkOther) const
    {
        return this->m_pNode == rkOther.m_pNode && m_pSavePrevNode == rkOther.m_pSavePrevNode &&
               m_pSaveNextNode == rkOther.m_pSaveNextNode;
    }
    Qe_Bool operator!=(const Qe_TSafeIterator& rkOther) const { return !(*this == rkOther); }

    Qe_Bool IsNextValid() const { return m_pSaveNextNode != nullptr; }

    // On a node, or before the front.
    Qe_Bool IsInsideList() const override
    {
        if (this->m_pNode != nullptr)
        {
            return true;
        }
        return m_pSaveNextNode != nullptr && m_pSavePrevNode == nullptr;
    }

private:
    friend class Qe_TListDoubleLinked<T>;
    typedef Qe_TListDoubleLinked<T> List;
    typedef typename List::Update_t Update_t;

    void SetList(List* pList)
    {
        if (pList == m_pList)
        {
            return;
        }
        List* pOldList = m_pList;
        m_pList = pList;
        if (pOldList != nullptr)
        {
            pOldList->UnregisterIterator(this);
        }
        if (pList != nullptr)
        {
            pList->RegisterIterator(this);
        }
    }

    // Applies one change of the list; the first matching rule is the only one applied.
    void Validate(Node* pkNode, Update_t eUpdate)
    {
        Node*& rpNode = this->m_pNode;
        switch (eUpdate)
        {
            case List::ADDED:
                if (rpNode != nullptr && rpNode == pkNode->m_pkNext)
                {
                    m_pSavePrevNode = pkNode;
                }
                else if (rpNode != nullptr && rpNode == pkNode->m_pkPrevious)
                {
                    m_pSaveNextNode = pkNode;
                }
                else if (rpNode == nullptr && m_pSavePrevNode == pkNode->m_pkPrevious &&
                         m_pSaveNextNode == pkNode->m_pkNext)
                {
                    // The node went exactly where the iterator waits.
                    rpNode = pkNode;
                }
                break;
            case List::REMOVED:
                if (rpNode == pkNode)
                {
                    rpNode = nullptr;
                }
                else if (m_pSaveNextNode == pkNode)
                {
                    assert(m_pSaveNextNode != NULL);
                    m_pSaveNextNode = pkNode->m_pkNext;
                }
                else if (m_pSavePrevNode == pkNode)
                {
                    assert(m_pSavePrevNode != NULL);
                    m_pSavePrevNode = pkNode->m_pkPrevious;
                }
                break;
            case List::KILL:
                rpNode = nullptr;
                m_pSaveNextNode = nullptr;
                m_pSavePrevNode = nullptr;
                break;
            case List::REVERSE_ORDER:
            {
                Node* pTemp = m_pSaveNextNode;
                m_pSaveNextNode = m_pSavePrevNode;
                m_pSavePrevNode = pTemp;
                break;
            }
        }
    }

    List* m_pList;
    Node* m_pSaveNextNode;
    Node* m_pSavePrevNode;
};

#endif // QE_TLIST_ITERATORS_H
