// The colour row of a new object (none, all painted, masked by paint flags,
// a second call that reuses the row) and the rectangle-clip fast path test.

#include <gtest/gtest.h>

#include <vector>

#include "TENG/core/TENG_InsertObject.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG_BooleanTestSupport.h"
#include "TENG_RegionTestSupport.h"

TEST(TENG_InsertObject, ColourRowIsMaskedByPaintFlagsAndReused)
{
    TENG_RegionPage page(3);
    const int32_t o = page.Object(1, 1);
    const float colour[3] = {0.25f, 0.5f, 1.0f};
    const uint8_t painted[3] = {1, 0, 1};
    auto row = [&] {
        const float* r = &page.c.objectColours.At<float>(page.c.Object(o).colourRow);
        return std::vector<float>(r, r + 3);
    };

    TENG_SetObjectColourRow(page.c, o, 3, colour, nullptr);
    ASSERT_GE(page.c.Object(o).colourRow, 0);
    EXPECT_EQ(row(), (std::vector<float>{0.25f, 0.5f, 1.0f}));
    const int32_t rows = page.c.objectColours.count;

    TENG_SetObjectColourRow(page.c, o, 3, colour, painted);
    EXPECT_EQ(page.c.objectColours.count, rows);
    EXPECT_EQ(row(), (std::vector<float>{0.25f, -1.0f, 1.0f}));

    TENG_SetObjectColourRow(page.c, o, 2, colour, nullptr);  // the third separation not given
    EXPECT_EQ(row(), (std::vector<float>{0.25f, 0.5f, -1.0f}));

    TENG_SetObjectColourRow(page.c, o, 3, nullptr, nullptr);
    EXPECT_EQ(page.c.Object(o).colourRow, -1);
}

TEST(TENG_InsertObject, RectangleClipFastPathNeedsAContainingRectangle)
{
    using namespace teng_bool_test;
    struct Case {
        const char* name;
        std::vector<Vertex> clip;  // empty: no clip
        int32_t clipCount;
        bool want;
    };
    const std::vector<Vertex> rect = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const Case cases[] = {
        {"no clip", {}, 0, true},
        {"rectangle clip with room", rect, 1, true},
        {"rectangle clip too tight for the margin", {{9.5, 9.5}, {9.5, 100}, {100, 100}, {100, 9.5}}, 1, false},
        {"slanted clip", {{0, 0}, {5, 100}, {100, 100}, {100, 0}}, 1, false},
        {"two clips", rect, 2, false},
        {"triangle clip", {{0, 0}, {0, 100}, {100, 0}}, 1, false},
    };
    for (const Case& k : cases) {
        TENG_PathSet ps(kBoolSteps);
        ps.zeroTolerance = 1e-9;
        if (!k.clip.empty())
            AddOutline(ps, k.clip);
        AddRect(ps, 10, 10, 50, 50);
        TENG_Box box;
        EXPECT_EQ(TENG_IsContainedInRectClip(ps, k.clipCount, 0.9, box), k.want) << k.name;
        if (k.want) {
            EXPECT_EQ(box.xmin, 10.0) << k.name;
            EXPECT_EQ(box.ymax, 50.0) << k.name;
        }
    }
}
