#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_New.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TMPL/TMPL_Stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tracked
{
    explicit Tracked(int v = 0) : value(v) { ++alive; }
    virtual ~Tracked()
    {
        --alive;
        ++destroyed;
    }
    int value;
    static int alive;
    static int destroyed;
};
int Tracked::alive = 0;
int Tracked::destroyed = 0;

struct DerivedTracked : Tracked
{
    explicit DerivedTracked(std::string* log) : log(log) {}
    ~DerivedTracked() override { *log = "derived"; }
    std::string* const log;
};

// Counts the allocations that go through the raw allocator.
int g_Allocations = 0;
void* CountingAllocator(std::size_t size, bool array)
{
    ++g_Allocations;
    return array ? ::operator new[](size) : ::operator new(size);
}

class AllocationCounter
{
public:
    AllocationCounter() : m_Previous(GLIB_SetRawAllocator(&CountingAllocator)) { g_Allocations = 0; }
    ~AllocationCounter() { GLIB_SetRawAllocator(m_Previous); }
    int Count() const { return g_Allocations; }

private:
    GLIB_RawAllocator m_Previous;
};

TEST(TMPL_ReferenceCountPointer, EmptyPointersAllocateNothingAndCompareEqual)
{
    AllocationCounter counter;
    TMPL_ReferenceCountPointer<Tracked> a(nullptr);
    TMPL_ReferenceCountPointer<Tracked> b(a);
    TMPL_ReferenceCountPointer<Tracked> c;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    EXPECT_EQ(a.GetBlock(), nullptr);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(TMPL_ReferenceCountPointer, SharingAndLastOwnerDeletesOnce)
{
    Tracked::destroyed = 0;
    {
        TMPL_ReferenceCountPointer<Tracked> x(new Tracked(1));
        TMPL_ReferenceCountPointer<Tracked> y(new Tracked(1));
        EXPECT_FALSE(x == y);
        auto* first = new TMPL_ReferenceCountPointer<Tracked>(x);
        auto* second = new TMPL_ReferenceCountPointer<Tracked>(*first);
        EXPECT_TRUE(*second == x);
        EXPECT_EQ(x.GetCount(), 3u);
        delete first;
        delete second;
        EXPECT_EQ(Tracked::destroyed, 0);
        x = x;
        x = y; // releases the last hold on the first object
        EXPECT_EQ(Tracked::destroyed, 1);
        EXPECT_EQ(y.GetCount(), 2u);
    }
    EXPECT_EQ(Tracked::destroyed, 2);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(TMPL_ReferenceCountPointer, DeletesThroughVirtualDestructorAndSharesBlocks)
{
    std::vector<std::string> names;
    {
        TMPL_ReferenceCountPointer<Tracked> p(new DerivedTracked(&names.emplace_back()));
        TMPL_ReferenceCountPointer<Tracked> q;
        q.ShareBlock(nullptr);
        EXPECT_EQ(q.get(), nullptr);
        q.ShareBlock(p.GetBlock());
        EXPECT_TRUE(q == p);
        EXPECT_EQ(p.GetCount(), 2u);
    }
    EXPECT_EQ(names.front(), "derived");
}

TEST(TMPL_ReferenceCountPointer, CountDoesNotWrapAt16Bits)
{
    TMPL_ReferenceCountPointer<Tracked> p(new Tracked(5));
    {
        std::vector<TMPL_ReferenceCountPointer<Tracked>> sharers(70000, p);
        EXPECT_EQ(p.GetCount(), 70001u);
    }
    EXPECT_EQ(p.GetCount(), 1u);
    EXPECT_EQ(p->value, 5);
}

struct Text
{
    std::string value;
};

// A value handle built the way geometric paths and states are.
class TextHandle : public TMPL_RefCountPrivateBase<Text>
{
public:
    const std::string& Get() const { return GetCore().value; }
    void Set(const std::string& v) { GetMutableCore().value = v; }
};

TEST(TMPL_RefCountPrivateBase, CopyOnWriteUnsharesOnlyWhenShared)
{
    TextHandle a;
    a.Set("one");
    TextHandle b(a);
    EXPECT_EQ(&a.GetCore(), &b.GetCore());
    EXPECT_EQ(a.GetShareCount(), 2);
    {
        AllocationCounter counter;
        b.Set("two");
        EXPECT_EQ(counter.Count(), 1); // the clone
        b.Set("three");
        EXPECT_EQ(counter.Count(), 1); // not shared any more: no copy
    }
    EXPECT_EQ(a.Get(), "one");
    EXPECT_EQ(b.Get(), "three");
    EXPECT_EQ(a.GetShareCount(), 1);
    a = b;
    a = a;
    EXPECT_EQ(b.GetShareCount(), 2);
    EXPECT_EQ(a.Get(), "three");
}

struct ThrowingCopy
{
    ThrowingCopy() = default;
    ThrowingCopy(const ThrowingCopy&) { throw 1; }
};

TEST(TMPL_RefCountPrivateBase, FailedCloneLeavesHandleOnSharedBody)
{
    TMPL_RefCountPrivateBase<ThrowingCopy> a;
    TMPL_RefCountPrivateBase<ThrowingCopy> b(a);
    EXPECT_THROW(b.MakeUnique(), int);
    EXPECT_EQ(&a.GetCore(), &b.GetCore());
    EXPECT_EQ(a.GetShareCount(), 2);
}

TEST(TMPL_Stack, GrowsByIncrementKeepingOrder)
{
    TMPL_Stack<std::string> stack(32, 32);
    EXPECT_EQ(stack.Capacity(), 32u);
    for (int i = 0; i < 33; ++i)
        stack.Push(std::to_string(i));
    EXPECT_EQ(stack.Capacity(), 64u);
    ASSERT_EQ(stack.Size(), 33u);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(stack[i], std::to_string(i));

    TMPL_Stack<std::string> copy(stack);
    stack.Pop();
    EXPECT_EQ(copy.Size(), 33u);
    EXPECT_EQ(copy.Top(), "32");
    EXPECT_EQ(stack.Top(), "31");
}

TEST(TMPL_Stack, LongRunsOfPushesGrowGeometrically)
{
    // 100,000 pushes with an increment of 32: growing by the increment alone
    // would reallocate 3,125 times and copy some 156 million elements.
    TMPL_Stack<int> stack(0, 32);
    std::size_t reallocations = 0;
    std::size_t capacity = stack.Capacity();
    for (int i = 0; i < 100000; ++i)
    {
        stack.Push(i);
        if (stack.Capacity() != capacity)
        {
            ++reallocations;
            capacity = stack.Capacity();
        }
    }
    EXPECT_LE(reallocations, 30u);
    ASSERT_EQ(stack.Size(), 100000u);
    EXPECT_EQ(stack[0], 0);
    EXPECT_EQ(stack[99999], 99999);
    // Small stacks still grow by the increment: 32, then 64 (32 + 32), then 96 (64 + 32).
    TMPL_Stack<int> small(0, 32);
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 65; ++i)
    {
        small.Push(i);
        if (capacities.empty() || capacities.back() != small.Capacity())
            capacities.push_back(small.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{32, 64, 96}));
}

TEST(TMPL_Stack, PushingOwnElementWhenFull)
{
    TMPL_Stack<std::string> stack(2, 1);
    stack.Push(std::string(40, 'a'));
    stack.Push(std::string(40, 'b'));
    stack.Push(stack[0]);
    EXPECT_EQ(stack.Capacity(), 3u);
    EXPECT_EQ(stack.Top(), std::string(40, 'a'));
}

} // namespace
