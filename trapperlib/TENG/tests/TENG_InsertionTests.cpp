// Inserting objects into the planar map: the regions that points find after
// overlapping, abutting and nested objects, the refusals of bad input, and a
// failed insertion leaving the map as it was.

#include <gtest/gtest.h>

#include "TENG/core/TENG_ArcTable.h"
#include "TENG_InsertionTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TEST(TENG_InsertionTest, OverlappingRectanglesShowTheUpperOne)
{
    TENG_InsertionPage page(1, 200, 200);
    EXPECT_EQ(page.InsertRect(10, 10, 100, 100), 1);
    EXPECT_EQ(page.InsertRect(50, 50, 150, 150), 2);
    struct Case {
        double x, y;
        int32_t region;
    } cases[] = {{20, 20, 1}, {70, 70, 2}, {120, 120, 2}, {5, 5, 0}, {120, 20, 0}, {30, 90, 1}};
    for (const Case& k : cases) {
        int32_t r = -99;
        ASSERT_EQ(page.RegionAt(k.x, k.y, r), 1) << k.x << "," << k.y;
        EXPECT_EQ(r, k.region) << k.x << "," << k.y;
    }
}

} // namespace
