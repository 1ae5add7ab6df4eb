#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GNRC/GNRC_GrowOnlyMemoryStack.h"

namespace {

char* Item(const GNRC_GrowOnlyMemoryStack& s, int32_t i)
{
    return static_cast<char*>(s.GetItem(i));
}

// Pushes n items of size bytes, each filled with its index + 1.
void Fill(GNRC_GrowOnlyMemoryStack& s, int32_t n, int32_t size)
{
    for (int32_t i = 0; i < n; ++i) {
        std::memset(Item(s, i), i + 1, static_cast<size_t>(size));
        EXPECT_EQ(s.Push(), i + 1);
    }
}

void ExpectFilled(const GNRC_GrowOnlyMemoryStack& s, int32_t n, int32_t size)
{
    for (int32_t i = 0; i < n; ++i)
        for (int32_t b = 0; b < size; ++b)
            ASSERT_EQ(Item(s, i)[b], static_cast<char>(i + 1)) << "item " << i << " byte " << b;
}

} // namespace

TEST(GNRC_GrowOnlyMemoryStack, ItemsLieInBlocksOfFixedCount)
{
    GNRC_GrowOnlyMemoryStack s(12, 4);
    char* first = Item(s, 0);
    Fill(s, 4, 12);
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(Item(s, i), first + 12 * i);
    // The fourth push filled the first block and made the second one ready:
    // the next item can be written before it is pushed.
    std::memset(Item(s, 4), 0x55, 12);
    EXPECT_EQ(Item(s, 5), Item(s, 4) + 12);
    EXPECT_EQ(s.Push(), 5);
    ExpectFilled(s, 4, 12);
}

TEST(GNRC_GrowOnlyMemoryStack, AddressesNeverMove)
{
    GNRC_GrowOnlyMemoryStack s(8, 3);
    Fill(s, 10, 8);
    std::vector<char*> before;
    for (int32_t i = 0; i < 10; ++i)
        before.push_back(Item(s, i));
    for (int32_t i = 10; i < 1000; ++i)
        s.Push();
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(Item(s, i), before[i]);
    ExpectFilled(s, 10, 8);
}

TEST(GNRC_GrowOnlyMemoryStack, CopiesHoldEqualBytesInMemoryOfTheirOwn)
{
    GNRC_GrowOnlyMemoryStack s(5, 2);
    Fill(s, 7, 5);

    GNRC_GrowOnlyMemoryStack copy(s);
    ExpectFilled(copy, 7, 5);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_NE(Item(copy, i), Item(s, i));
    std::memset(Item(copy, 3), 0, 5);
    ExpectFilled(s, 7, 5);
    // The copy keeps growing where the original stood.
    EXPECT_EQ(copy.Push(), 8);

    GNRC_GrowOnlyMemoryStack assigned(3, 1);
    assigned = s;
    ExpectFilled(assigned, 7, 5);
    EXPECT_EQ(assigned.Push(), 8);

    char* item = Item(s, 6);
    GNRC_GrowOnlyMemoryStack& alias = s;
    s = alias;
    EXPECT_EQ(Item(s, 6), item);
    ExpectFilled(s, 7, 5);
}

TEST(GNRC_GrowOnlyMemoryStack, UnsizedStackRefusesUseUntilAssigned)
{
    GNRC_GrowOnlyMemoryStack s;
    EXPECT_THROW(s.Push(), GLIB_FatalException);
    EXPECT_THROW(s.GetItem(0), GLIB_FatalException);

    s = GNRC_GrowOnlyMemoryStack(4, 4);
    EXPECT_EQ(s.Push(), 1);

    s.Clear();
    EXPECT_THROW(s.Push(), GLIB_FatalException);
    EXPECT_THROW(GNRC_GrowOnlyMemoryStack(0, 4), GLIB_FatalException);
}
