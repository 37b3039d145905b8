// Ownership tools: an intrusive reference count with its shared pointer, a shared pointer for
// objects without a count of their own, and a scope-bound sole owner.
//
// Only the count steps are atomic (so counted objects may be shared between threads); the pointer
// objects themselves are used by one thread at a time.
#ifndef QE_SMARTPTR_H
#define QE_SMARTPTR_H

#include "base/Qe_Platform.h"
#include "base/Qe_Types.h"

namespace NSmartPtr
{

// Receives a diagnostic line of the smart pointers as the framework's trace takes it: prefix,
// message, file and line texts (file and line empty here). The base library cannot use the trace
// itself, so the framework connects it here; until then lines go to standard output.
typedef void (*TraceHook_t)(const Qe_Char* pcPrefix, const Qe_Char* pcMessage, const Qe_Char* pcFile,
                            const Qe_Char* pcLine);

// Installs the receiver of diagnostic lines; null restores the standard-output writer. Returns the
// receiver installed before. Meant to be set during start-up, before other threads run.
TraceHook_t SetTraceHook(TraceHook_t pfHook);

// Base of every object that carries its own reference count. The count starts at 0; every holder
// calls AddRef once and Release once, and the Release that brings the count to 0 deletes the object.
class RefCounted
{
public:
    RefCounted() : m_iRefCount(0) {}
    // A copy is a new object: nobody holds it yet.
    RefCounted(const RefCounted&) : m_iRefCount(0) {}
    // The holders of an object do not change when another object's state is assigned to it.
    RefCounted& operator=(const RefCounted&) { return *this; }

    // Deleting an object that is still referenced is a programming error: it is reported, and the
    // object goes all the same.
    virtual ~RefCounted();

    void AddRef() { Qe_Atomic_gcc::increment(&m_iRefCount); }

    void Release()
    {
        // The value returned by the atomic step decides, so exactly one thread deletes.
        if (Qe_Atomic_gcc::decrement(&m_iRefCount) == 0)
        {
            delete this;
        }
    }

    Qe_Int GetRefCount() const { return m_iRefCount; }

private:
    volatile Qe_Int m_iRefCount;
};

// Shared pointer to an object derived from RefCounted; it counts itself in the object's own count.
template <class T>
class SharedPtr
{
public:
    SharedPtr() : m_RawPtr(nullptr) {}

    SharedPtr(T* pObject) : m_RawPtr(pObject)
    {
        if (m_RawPtr != nullptr)
        {
            m_RawPtr->AddRef();
        }
    }

    SharedPtr(const SharedPtr& rkOther) : SharedPtr(rkOther.m_RawPtr) {}

    ~SharedPtr()
    {
        if (m_RawPtr != nullptr)
        {
            m_RawPtr->Release();
        }
    }

    SharedPtr& operator=(const SharedPtr& rkOther) { return *this = rkOther.m_RawPtr; }

    // The new object is counted before the old one is released, so assigning an object to a
    // pointer that already holds it never deletes it.
    SharedPtr& operator=(T* pObject)
    {
        if (pObject != nullptr)
        {
            pObject->AddRef();
        }
        if (m_RawPtr != nullptr)
        {
            m_RawPtr->Release();
        }
        m_RawPtr = pObject;
        return *this;
    }

    // No null checks: callers test first.
    T* operator->() const { return m_RawPtr; }
    T& operator*() const { return *m_RawPtr; }
    T* RawPtr() const { return m_RawPtr; }

    Qe_Bool operator!() const { return m_RawPtr == nullptr; }
    explicit operator bool() const { return m_RawPtr != nullptr; }

private:
    T* m_RawPtr;
};

// Shared pointer for objects without a count of their own: the count lives in a holder that owns
// the object and is shared by all copies. There is always a holder, also for a null object.
template <class T>
class CGUIRefCntPtr
{
public:
    explicit CGUIRefCntPtr(T* pObject = nullptr) : m_h(new Holder(pObject)) { m_h->AddRef(); }

    CGUIRefCntPtr(const CGUIRefCntPtr& rkOther) : m_h(rkOther.m_h) { m_h->AddRef(); }

    ~CGUIRefCntPtr() { m_h->Release(); }

    CGUIRefCntPtr& operator=(const CGUIRefCntPtr& rkOther)
    {
        rkOther.m_h->AddRef();
        m_h->Release();
        m_h = rkOther.m_h;
        return *this;
    }

    // No null checks: callers test Get() first.
    T* Get() const { return m_h->m_ptr; }
    T* operator->() const { return m_h->m_ptr; }
    T& operator*() const { return *m_h->m_ptr; }

    Qe_Bool operator==(const T* pObject) const { return m_h->m_ptr == pObject; }
    Qe_Bool operator!=(const T* pObject) const { return m_h->m_ptr != pObject; }

private:
    class Holder : public RefCounted
    {
    public:
        explicit Holder(T* pObject) : m_ptr(pObject) {}
        ~Holder() override
        {
            delete m_ptr;
            m_ptr = nullptr;
        }

        T* m_ptr;

    private:
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
    };

    Holder* m_h;
};

} // namespace NSmartPtr

// Sole owner of one object or one array (bIsArray: made with new[] and released with delete[]).
// It releases what it holds when destroyed or given another pointer.
template <class T>
class CGUIAutoPtr
{
public:
    typedef T element_type;

    explicit CGUIAutoPtr(T* pObject = nullptr, Qe_Bool bIsArray = false)
        : m_ptr(pObject), m_bIsArray(bIsArray)
    {
    }

    ~CGUIAutoPtr() { DestroyPointer(); }

    // Takes over pObject, releasing the held one first; the array flag stays as it was.
    CGUIAutoPtr& operator=(T* pObject)
    {
        if (pObject != m_ptr)
        {
            DestroyPointer();
            m_ptr = pObject;
        }
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }

    void DestroyPointer()
    {
        if (m_bIsArray)
        {
            delete[] m_ptr;
        }
        else
        {
            delete m_ptr;
        }
        m_ptr = nullptr;
    }

private:
    // One owner only: copying would release the object twice.
    CGUIAutoPtr(const CGUIAutoPtr&) = delete;
    CGUIAutoPtr& operator=(const CGUIAutoPtr&) = delete;

    T* m_ptr;
    Qe_Bool m_bIsArray;
};

#endif // QE_SMARTPTR_H
