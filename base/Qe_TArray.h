// Exact-size array and a small stack built on it.
//
// Qe_TArray<T> holds exactly GetQuantity() elements: there is no spare capacity and every resize
// creates new storage. Tables that are sized once are cheap; tables that grow one entry at a time
// pay one allocation and one full copy per entry, which is accepted for the short tables of the
// framework. The array never locks, logs or counts memory: its storage comes from the array form
// of the ordinary allocation operator.
#ifndef QE_TARRAY_H
#define QE_TARRAY_H

#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

#include <cstddef>
#include <type_traits>

namespace Qe_Detail
{
// Raises CGUIStackUnderflowException. Kept out of line so that this header does not depend on the
// exception classes (whose reports are texts, which are themselves stored in a Qe_TArray).
[[noreturn]] void ThrowStackUnderflow();
} // namespace Qe_Detail

template <class T>
class Qe_TArray
{
public:
    // Creates uiQuantity new elements (default-constructed when T has a constructor, otherwise
    // without a defined value), or no storage at all for 0.
    explicit Qe_TArray(Qe_UInt uiQuantity = 0) : m_uiQuantity(0), m_atArray(nullptr)
    {
        if (uiQuantity != 0)
        {
            m_atArray = new T[uiQuantity];
            m_uiQuantity = uiQuantity;
        }
    }

    ~Qe_TArray() { delete[] m_atArray; }

    // Resizes to exactly uiNewQuantity elements. With bCopy the first min(old, new) elements are
    // kept and new elements follow them; without it every element is new. Resizing to the current
    // quantity changes nothing, also without bCopy.
    void SetQuantity(Qe_UInt uiNewQuantity, Qe_Bool bCopy)
    {
        if (uiNewQuantity == m_uiQuantity)
        {
            return;
        }
        if (uiNewQuantity == 0)
        {
            Release();
            return;
        }
        T* atNew = MakeStorage(uiNewQuantity, bCopy);
        delete[] m_atArray;
        m_atArray = atNew;
        m_uiQuantity = uiNewQuantity;
    }

    // Appends a copy of rkElement. rkElement may be an element of this very array.
    void AddElement(const T& rkElement, Qe_Bool bCopy)
    {
        const Qe_UInt uiOld = m_uiQuantity;
        T* atNew = MakeStorage(uiOld + 1, bCopy);
        try
        {
            // Assigned before the old storage goes, since rkElement may live in it.
            atNew[uiOld] = rkElement;
        }
        catch (...)
        {
            delete[] atNew;
            throw;
        }
        delete[] m_atArray;
        m_atArray = atNew;
        m_uiQuantity = uiOld + 1;
    }

    Qe_UInt GetQuantity() const { return m_uiQuantity; }

    // The storage for bulk access; null when the array is empty.
    T* GetArray() { return m_atArray; }
    const T* GetArray() const { return m_atArray; }

    // No bounds check: uiIndex must be below GetQuantity().
    T& operator[](Qe_UInt uiIndex) { return m_atArray[uiIndex]; }
    const T& operator[](Qe_UInt uiIndex) const { return m_atArray[uiIndex]; }

    // Adopts atBuffer (made with new[] and holding uiQuantity elements) as the storage, releasing
    // the current elements first. The array releases the buffer with delete[] from then on.
    void AssignBuffer(T* atBuffer, Qe_UInt uiQuantity)
    {
        if (atBuffer != m_atArray)
        {
            Release();
        }
        m_atArray = atBuffer;
        m_uiQuantity = uiQuantity;
    }

private:
    // Arrays live inside their owners and are passed by reference, never copied.
    Qe_TArray(const Qe_TArray&) = delete;
    Qe_TArray& operator=(const Qe_TArray&) = delete;

    void Release()
    {
        delete[] m_atArray;
        m_atArray = nullptr;
        m_uiQuantity = 0;
    }

    // New storage of uiNewQuantity elements, holding the first min(old, new) old elements when
    // bCopy is set. The array itself is left untouched, so a failure keeps the old contents.
    T* MakeStorage(Qe_UInt uiNewQuantity, Qe_Bool bCopy) const
    {
        T* atNew = new T[uiNewQuantity];
        if (bCopy && m_atArray != nullptr)
        {
            const Qe_UInt uiKeep = uiNewQuantity < m_uiQuantity ? uiNewQuantity : m_uiQuantity;
            if constexpr (std::is_trivially_copyable<T>::value)
            {
                Qe_Memcpy(static_cast<void*>(atNew), static_cast<const void*>(m_atArray),
                          static_cast<std::size_t>(uiKeep) * sizeof(T));
            }
            else
            {
                // A byte copy of an element that owns something would leave two owners of one
                // resource; such elements are copied by assignment instead.
                try
                {
                    for (Qe_UInt i = 0; i < uiKeep; ++i)
                    {
                        atNew[i] = m_atArray[i];
                    }
                }
                catch (...)
                {
                    delete[] atNew;
                    throw;
                }
            }
        }
        return atNew;
    }

    Qe_UInt m_uiQuantity;
    T* m_atArray;
};

// Stack on an exact-size array; the storage grows in steps of m_uiResizeBy slots and never shrinks
// while the stack lives.
template <class T>
class Qe_TArrayStack
{
public:
    Qe_TArrayStack() : m_aElements(), m_uiStackPointer(0), m_uiResizeBy(5) {}

    void Push(const T& rkElement)
    {
        if (m_uiStackPointer >= m_aElements.GetQuantity())
        {
            m_aElements.SetQuantity(m_aElements.GetQuantity() + m_uiResizeBy, true);
        }
        m_aElements[m_uiStackPointer] = rkElement;
        ++m_uiStackPointer;
    }

    // Removes and returns the top element; throws CGUIStackUnderflowException when empty.
    T Pop()
    {
        if (m_uiStackPointer == 0)
        {
            Qe_Detail::ThrowStackUnderflow();
        }
        --m_uiStackPointer;
        return m_aElements[m_uiStackPointer];
    }

    // The top element; throws CGUIStackUnderflowException when empty.
    T Top() const
    {
        if (m_uiStackPointer == 0)
        {
            Qe_Detail::ThrowStackUnderflow();
        }
        return m_aElements[m_uiStackPointer - 1];
    }

    Qe_Bool IsEmpty() const { return m_uiStackPointer == 0; }

    // Number of elements on the stack.
    Qe_UInt GetQuantity() const { return m_uiStackPointer; }

private:
    Qe_TArray<T> m_aElements;
    Qe_UInt m_uiStackPointer;
    Qe_UInt m_uiResizeBy;
};

#endif // QE_TARRAY_H
