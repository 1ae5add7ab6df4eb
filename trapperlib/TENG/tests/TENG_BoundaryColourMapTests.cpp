// The colours chosen for trap boundaries, fetched from either side, and the
// glyph outline cache placing a stored outline at a new position.

#include <gtest/gtest.h>

#include "CPDF/font/CPDF_DecodedChar.h"
#include "TENG/core/TENG_BoundaryColourMap.h"
#include "TENG/core/TENG_GlyphOutlineCache.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG_RegionTestSupport.h"

namespace {

TEST(TENG_BoundaryColourMap, SwappedRegionsFetchSwappedColours)
{
    TENG_RegionPage page(2);
    const int32_t a = page.Object(7, 1), b = page.Object(3, 2), c = page.Object(5, 3);
    TENG_BoundaryColourMap& map = page.c.colourMap;
    const float red[2] = {1.0f, 0.0f}, blue[2] = {0.0f, 1.0f}, grey[2] = {0.5f, 0.5f};
    map.Store(a, b, red, blue);
    map.Store(b, a, grey, grey);  // the same boundary: the first colours stay
    EXPECT_EQ(map.Size(), 1u);

    float ca[2] = {-1, -1}, cb[2] = {-1, -1};
    ASSERT_TRUE(map.Fetch(a, b, ca, cb));
    EXPECT_EQ(std::vector<float>(ca, ca + 2), std::vector<float>(red, red + 2));
    EXPECT_EQ(std::vector<float>(cb, cb + 2), std::vector<float>(blue, blue + 2));
    ASSERT_TRUE(map.Fetch(b, a, ca, cb));
    EXPECT_EQ(std::vector<float>(ca, ca + 2), std::vector<float>(blue, blue + 2));
    EXPECT_EQ(std::vector<float>(cb, cb + 2), std::vector<float>(red, red + 2));
    EXPECT_FALSE(map.Fetch(a, c, ca, cb));

    // Sides of equal counts, and a side without colour.
    const int32_t ab = page.Row({a, b}), bc = page.Row({b, c});
    map.Store(ab, bc, nullptr, grey);
    float untouched[2] = {9, 9};
    ASSERT_TRUE(map.Fetch(bc, ab, ca, untouched));
    EXPECT_EQ(std::vector<float>(ca, ca + 2), std::vector<float>(grey, grey + 2));
    EXPECT_EQ(untouched[0], 9.0f);
    // The background as one side.
    map.Store(0, c, nullptr, red);
    ASSERT_TRUE(map.Fetch(c, 0, ca, cb));
    EXPECT_EQ(std::vector<float>(ca, ca + 2), std::vector<float>(red, red + 2));

    map.Clear();
    EXPECT_FALSE(map.Fetch(a, b, ca, cb));
}

TEST(TENG_GlyphOutlineCache, AGlyphFoundAtAnotherPlaceIsMovedThere)
{
    const TENG_PathSetSteps steps{10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0};
    TENG_PathSet source(steps), destination(steps);
    TENG_Box other, glyph;
    other.xmin = 0, other.xmax = 1, other.ymin = 0, other.ymax = 1;
    glyph.xmin = 10, glyph.xmax = 14, glyph.ymin = 20, glyph.ymax = 27;
    TENG_AddBoxSubPath(other, source);
    TENG_AddBoxSubPath(glyph, source);
    TENG_AddBoxSubPath(other, destination);

    const CPDF_DecodedChar ch{};
    const CPDF_GlyphPathID key(1, ch, GRPH_Matrix(1, 0, 0, 1, 10, 20));
    const CPDF_GlyphPathID elsewhere(1, ch, GRPH_Matrix(1, 0, 0, 1, 110, 25));
    const CPDF_GlyphPathID otherFont(2, ch, GRPH_Matrix(1, 0, 0, 1, 10, 20));
    TENG_GlyphOutlineCache cache;
    EXPECT_FALSE(cache.Find(key, 10, 20, destination));
    cache.Store(key, 10, 20, source, 1, -1);
    cache.Store(key, 50, 50, source, 0, -1);  // cached already: unchanged
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_FALSE(cache.Find(otherFont, 10, 20, destination));

    ASSERT_TRUE(cache.Find(elsewhere, 110, 25, destination));
    ASSERT_EQ(destination.subPathCount, 2);
    TENG_Box moved;
    TENG_PathSet::GetBounds(destination, 1, 1, moved, 1);
    EXPECT_DOUBLE_EQ(moved.xmin, 110);
    EXPECT_DOUBLE_EQ(moved.xmax, 114);
    EXPECT_DOUBLE_EQ(moved.ymin, 25);
    EXPECT_DOUBLE_EQ(moved.ymax, 32);
    TENG_Box first;
    TENG_PathSet::GetBounds(destination, 0, 0, first, 1);
    EXPECT_DOUBLE_EQ(first.xmax, 1);  // the spath before stays where it was
}

} // namespace
