// Lists borrowed from kept storage: a call finds its list empty whatever the
// call before it left there, keeps the storage for the next call, and a
// nested call of the same kind gets a list of its own.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/core/TENG_KeptList.h"

namespace {
struct KeptListTestTag;
using TestList = TENG_KeptList<int, KeptListTestTag>;
} // namespace

TEST(TENG_KeptList, BorrowedEmptyKeptAfterwardsAndNestedCallsApart)
{
    const int* storage = nullptr;
    {
        TestList outer;
        std::vector<int>& a = outer.Get();
        EXPECT_TRUE(a.empty());
        a.assign(100, 7);
        {
            TestList inner;
            std::vector<int>& b = inner.Get();
            EXPECT_TRUE(b.empty());
            b.assign(3, 1);
            EXPECT_EQ(a.size(), 100u);
            EXPECT_NE(a.data(), b.data());
        }
        // The inner call's end leaves the outer list alone.
        EXPECT_EQ(a, std::vector<int>(100, 7));
        storage = a.data();
    }
    // The next call gets the larger storage back, emptied.
    TestList next;
    EXPECT_TRUE(next.Get().empty());
    EXPECT_GE(next.Get().capacity(), 100u);
    EXPECT_EQ(next.Get().data(), storage);
}
