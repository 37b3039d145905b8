/*
 * Exercises three ownership helpers and the trace hook that reports misuse. SharedPtr keeps its
 * count inside objects derived from RefCounted. CGUIRefCntPtr shares one holder among copies for
 * types without a count of their own. CGUIAutoPtr releases a single object or an array. The
 * fixture sends trace lines into g_vLines through SetTraceHook and restores the previous hook
 * afterwards. It also resets the static destruction counters, so each test sees only its own
 * deletions and warnings.
 */
#include "base/Qe_SmartPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Collects every trace line received while the fixture is active; SetUp clears it, so a test that
// expects no warning can check that it is empty.
std::vector<std::string> g_vLines;

// Joins the four parts with '|', so a message with an empty file and an empty line ends in "||",
// as kWarning shows.
void Record(const Qe_Char* pcPrefix, const Qe_Char* pcMessage, const Qe_Char* pcFile, const Qe_Char* pcLine)
{
    g_vLines.push_back(std::string(pcPrefix) + "|" + pcMessage + "|" + pcFile + "|" + pcLine);
}

// The line expected when a counted object is destroyed while its count is above zero: prefix,
// message, and an empty file and line.
const std::string kWarning = "WARNING: |RefCounted::~RefCounted: reference count not 0.||";

// Counted object that reports its destruction.
class Command : public NSmartPtr::RefCounted
{
public:
    // The counter must outlive the object, because the destructor writes through the pointer.
    explicit Command(int* piDeleted) : m_piDeleted(piDeleted) {}
    ~Command() override { ++*m_piDeleted; }

private:
    // Owned by the test; one increment per destruction lets tests tell a single deletion from none
    // or two.
    int* m_piDeleted;
};

// Object without a count of its own.
struct Resource
{
    // Static, so the count is shared by all tests; SetUp sets it back to zero.
    static int ms_iDeleted;
    ~Resource() { ++ms_iDeleted; }
};
int Resource::ms_iDeleted = 0;

// The virtual destructor lets deletion through a Polymorphic pointer reach ~Derived, which the
// Derived counter reveals.
struct Polymorphic
{
    virtual ~Polymorphic() {}
};
struct Derived : Polymorphic
{
    static int ms_iDeleted;
    ~Derived() override { ++ms_iDeleted; }
};
int Derived::ms_iDeleted = 0;

struct Element
{
    static int ms_iDeleted;
    ~Element() { ++ms_iDeleted; }
};
int Element::ms_iDeleted = 0;

class Qe_SmartPtrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_vLines.clear();
        // Keeps the hook that was installed before, so TearDown can put it back; the trace test
        // below depends on getting the default receiver again.
        m_pfBefore = NSmartPtr::SetTraceHook(&Record);
        Resource::ms_iDeleted = 0;
        Derived::ms_iDeleted = 0;
        Element::ms_iDeleted = 0;
    }
    void TearDown() override { NSmartPtr::SetTraceHook(m_pfBefore); }

    NSmartPtr::TraceHook_t m_pfBefore = nullptr;
};

} // namespace

TEST_F(Qe_SmartPtrTest, SharedObjectIsDeletedOnceWhenTheLastPointerGoes)
{
    int iDeleted = 0;
    {
        NSmartPtr::SharedPtr<Command> p1(new Command(&iDeleted));
        // A new object wrapped once counts 1.
        EXPECT_EQ(1, p1->GetRefCount());
        {
            NSmartPtr::SharedPtr<Command> p2(p1);
            NSmartPtr::SharedPtr<Command> p3;
            p3 = p2;
            // The copy construction and the assignment each add one: 1 + 1 + 1 = 3.
            EXPECT_EQ(3, p1->GetRefCount());
        }
        EXPECT_EQ(0, iDeleted);
        EXPECT_EQ(1, p1->GetRefCount());
    }
    EXPECT_EQ(1, iDeleted);
    // Releasing the last pointer in the normal way produces no warning.
    EXPECT_TRUE(g_vLines.empty());
}

TEST_F(Qe_SmartPtrTest, SelfAssignmentKeepsCountAndObject)
{
    int iDeleted = 0;
    NSmartPtr::SharedPtr<Command> p(new Command(&iDeleted));
    NSmartPtr::SharedPtr<Command>& rSelf = p;
    // Both self-assignments, one through a reference and one through the raw pointer, must leave
    // the count at 1; if the release ran before the add, the object would be deleted in between.
    p = rSelf;
    p = p.RawPtr();
    EXPECT_EQ(0, iDeleted);
    EXPECT_EQ(1, p->GetRefCount());

    // Assigning null drops the last reference, so the object is deleted at once and the pointer
    // tests false.
    p = nullptr;
    EXPECT_EQ(1, iDeleted);
    EXPECT_TRUE(!p);
    EXPECT_FALSE(static_cast<bool>(p));
}

TEST_F(Qe_SmartPtrTest, ReassignmentReleasesTheOldObject)
{
    int iDeletedA = 0;
    int iDeletedB = 0;
    NSmartPtr::SharedPtr<Command> p(new Command(&iDeletedA));
    NSmartPtr::SharedPtr<Command> q(new Command(&iDeletedB));
    // p was the only holder of A, so the assignment deletes A; B now has q and p, which gives the
    // count of 2 checked below.
    p = q;
    EXPECT_EQ(1, iDeletedA);
    EXPECT_EQ(0, iDeletedB);
    EXPECT_EQ(q.RawPtr(), &*p);
    EXPECT_EQ(2, q->GetRefCount());
}

TEST_F(Qe_SmartPtrTest, DeletingAReferencedObjectWarnsOnceAndDeletes)
{
    int iDeleted = 0;
    Command* pCommand = new Command(&iDeleted);
    // The count reaches 2 without any SharedPtr; a direct delete still destroys the object but
    // reports one warning.
    pCommand->AddRef();
    pCommand->AddRef();
    delete pCommand;
    EXPECT_EQ(1, iDeleted);
    ASSERT_EQ(1u, g_vLines.size());
    EXPECT_EQ(kWarning, g_vLines[0]);

    // Deleting an object that was never counted is fine.
    delete new Command(&iDeleted);
    // An object whose count is 0 is deleted silently, so the line count stays at 1.
    EXPECT_EQ(1u, g_vLines.size());
}

TEST_F(Qe_SmartPtrTest, CopiedCountedObjectStartsUncounted)
{
    int iDeleted = 0;
    NSmartPtr::SharedPtr<Command> p(new Command(&iDeleted));
    // The copy gets a count of its own: it is 1 after wrapping, not the original's 1 plus one, and
    // deleting the copy leaves the original alone.
    NSmartPtr::SharedPtr<Command> pCopy(new Command(*p));
    EXPECT_EQ(1, pCopy->GetRefCount());
    pCopy = nullptr;
    EXPECT_EQ(1, iDeleted);
    EXPECT_TRUE(g_vLines.empty());
}

TEST_F(Qe_SmartPtrTest, RefCntPtrSharesOneHolder)
{
    {
        // Resource has no count, so the two pointers share one holder; the object goes only when
        // the outer pointer leaves scope.
        NSmartPtr::CGUIRefCntPtr<Resource> p1(new Resource);
        {
            NSmartPtr::CGUIRefCntPtr<Resource> p2(p1);
            EXPECT_EQ(p1.Get(), p2.Get());
            // Comparison with a raw pointer looks at the held object.
            EXPECT_TRUE(p2 == p1.Get());
        }
        EXPECT_EQ(0, Resource::ms_iDeleted);
    }
    EXPECT_EQ(1, Resource::ms_iDeleted);
    EXPECT_TRUE(g_vLines.empty());
}

TEST_F(Qe_SmartPtrTest, RefCntPtrAssignmentReleasesTheOldHolder)
{
    NSmartPtr::CGUIRefCntPtr<Resource> p1(new Resource);
    NSmartPtr::CGUIRefCntPtr<Resource> p2(new Resource);
    Resource* pSecond = p2.Get();
    // p1 was the only user of its holder, so the assignment deletes the first Resource.
    p1 = p2;
    EXPECT_EQ(1, Resource::ms_iDeleted);
    EXPECT_TRUE(p1 == pSecond);
    // Self-assignment must not release the holder it keeps.
    p1 = p1;
    EXPECT_EQ(1, Resource::ms_iDeleted);
    EXPECT_TRUE(p1 == pSecond);
}

TEST_F(Qe_SmartPtrTest, RefCntPtrOfNullStillHasAHolder)
{
    // A default-constructed pointer holds null, compares equal to nullptr, and can still be
    // copied.
    NSmartPtr::CGUIRefCntPtr<Resource> p;
    EXPECT_EQ(nullptr, p.Get());
    EXPECT_TRUE(p == nullptr);
    NSmartPtr::CGUIRefCntPtr<Resource> pCopy(p);
    EXPECT_FALSE(pCopy != nullptr);
}

TEST_F(Qe_SmartPtrTest, RefCntPtrDeletesThroughTheVirtualDestructor)
{
    {
        // The holder deletes through the Polymorphic pointer, and the virtual destructor reaches
        // Derived.
        NSmartPtr::CGUIRefCntPtr<Polymorphic> p(new Derived);
    }
    EXPECT_EQ(1, Derived::ms_iDeleted);
}

TEST_F(Qe_SmartPtrTest, AutoPtrReleasesObjectsAndArraysInTheirForm)
{
    {
        // The true flag marks an array, so all three Element destructors run when it is released.
        CGUIAutoPtr<Element> pArray(new Element[3], true);
        CGUIAutoPtr<Polymorphic> pObject(new Derived);
        EXPECT_NE(nullptr, pArray.get());
    }
    EXPECT_EQ(3, Element::ms_iDeleted); // ASan reports a mismatched release form
    EXPECT_EQ(1, Derived::ms_iDeleted);

    CGUIAutoPtr<char> pText(new char[4]{'a', 'b', 'c', '\0'}, true);
    EXPECT_EQ('b', pText.get()[1]);
    // Assigning the held pointer again releases nothing, so the text stays readable.
    pText = pText.get(); // the same pointer again: nothing happens
    EXPECT_EQ('a', *pText);
    pText = new char[2]{'x', '\0'}; // the old text goes first, the array flag stays
    EXPECT_EQ('x', *pText);

    CGUIAutoPtr<Element> pSingle(new Element);
    // DestroyPointer releases the object and leaves null, so the second call below has nothing to
    // release.
    pSingle.DestroyPointer();
    EXPECT_EQ(nullptr, pSingle.get());
    EXPECT_EQ(4, Element::ms_iDeleted);
    pSingle.DestroyPointer(); // null is released as null
    EXPECT_EQ(4, Element::ms_iDeleted);
}

TEST(Qe_SmartPtrTraceTest, DefaultReceiverWritesTheLineToStandardOutput)
{
    // A null hook brings back the default receiver.
    NSmartPtr::TraceHook_t pfBefore = NSmartPtr::SetTraceHook(nullptr);
    testing::internal::CaptureStdout();
    {
        int iDeleted = 0;
        Command* pCommand = new Command(&iDeleted);
        pCommand->AddRef();
        delete pCommand;
    }
    const std::string kOut = testing::internal::GetCapturedStdout();
    NSmartPtr::SetTraceHook(pfBefore);
    // The default receiver writes the prefix and the message with nothing between them and no
    // newline.
    EXPECT_EQ("WARNING: RefCounted::~RefCounted: reference count not 0.", kOut);
}
