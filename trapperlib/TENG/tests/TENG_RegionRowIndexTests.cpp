// Rows of the region table the region update makes for the arcs it covers:
// where objects that paint only some plates lie on one another, the mix an
// arc gets is the row another arc got already, so that the table grows with
// the mixes of the page, not with every arc each object covers.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionRowIndex.h"
#include "TENG_InsertionTestSupport.h"

namespace {

// The entries of the region at the point (a row's, or an object's on both
// plates).
std::vector<int32_t> EntriesAt(TENG_InsertionPage& page, double x, double y)
{
    int32_t region = 0;
    EXPECT_EQ(page.RegionAt(x, y, region), 1) << x << "," << y;
    if (region >= 0)
        return {region, region};
    const int32_t* row = TENG_RegionRow(page.c, -region);
    return {row[0], row[1]};
}

} // namespace

TEST(TENG_RegionRowIndex, RowsGrowWithTheMixesNotWithTheArcsCovered)
{
    // Object 1 paints plate 1 over the page; then n squares 40 wide, each
    // 0.5 up and to the right of the one before, paint plate 0 over it.
    // Every square covers stretches of the rings of the squares before it,
    // which each square before it split: some n^3 / 6 arcs in all, every
    // one of them given the mix of its square and object 1.
    for (const int n : {20, 60}) {
        SCOPED_TRACE(n);
        TENG_InsertionPage page(2, 200, 200, 5.0);
        page.Begin();
        page.Rect(0, 0, 150, 150);
        page.Insert({-1.0f, 0.5f}, {0, 1});
        for (int k = 0; k < n; ++k) {
            page.Begin();
            page.Rect(10 + 0.5 * k, 10 + 0.5 * k, 50 + 0.5 * k, 50 + 0.5 * k);
            page.Insert({0.5f, -1.0f}, {1, 0});
        }
        // Each object's own row, and a few mixes for each square (with
        // object 1, and its outline over the squares before it).
        const int32_t rows = page.c.regionColours.count;
        EXPECT_LE(rows, 8 * n + 16);

        // The regions, worked out from the squares' corners: the first
        // square alone over object 1 at its lower left, the last one over
        // the middle of them all, object 1 alone beyond them.
        const int32_t first = 2, last = n + 1;
        EXPECT_EQ(EntriesAt(page, 10.2, 10.2), (std::vector<int32_t>{first, 1}));
        EXPECT_EQ(EntriesAt(page, 49.9, 49.9), (std::vector<int32_t>{last, 1}));
        EXPECT_EQ(EntriesAt(page, 10.2 + 0.5 * (n - 1), 49.9), (std::vector<int32_t>{last, 1}));
        EXPECT_EQ(EntriesAt(page, 140, 140), (std::vector<int32_t>{0, 1}));
    }
}
