// Trap colour pruning: separations the region already shows at the trap's
// tint (no ink over no ink, and in a trap without content any tint) and
// content that the region's own image already paints are dropped for a
// directed trap, and a flat tint over the region's image becomes that image
// raised to the tint; a centred trap is not compared; the status follows
// what is left.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TENG/trapgen/TENG_TrapColorPruning.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TENG/trapgen/TENG_TrapCutScratch.h"
#include "TENG_DecisionTestSupport.h"

namespace {

struct PruneCase {
    const char* name;
    double direction;
    char region;                  // the region the trap lies in: 'F' flat, 'G' flat other, 'I' image, 'R' row
    std::vector<uint8_t> painted;
    std::vector<float> tints;
    std::vector<char> content;    // content object per separation: 'I' the image, 'O' another object, 0 none
    int32_t tableCount;
    int32_t result;
    std::vector<uint8_t> paintedAfter;
    int32_t contentCountAfter;
    int32_t statusAfter;
};

TEST(TENG_TrapColorPruning, DropsWhatTheRegionAlreadyShows)
{
    constexpr int32_t kStart = TENG_TCS_ColorWithContent;  // the status before each call
    const std::vector<PruneCase> cases = {
        {"no ink over no ink", 1.0, 'F', {1, 1, 1}, {0, 0.7f, 5e-7f}, {0, 0, 0}, 0, 1, {0, 1, 0}, 0, TENG_TCS_Color},
        {"ink kept where the region has another tint", 1.0, 'F', {1, 1, 1}, {0.2f, 0.7f, 0}, {0, 0, 0}, 0, 1,
         {1, 1, 0}, 0, TENG_TCS_Color},
        // The region's own 0.5 is under the band already: only the 0.2 it
        // lacks is painted.
        {"the region's own tint over itself", 1.0, 'F', {1, 1, 1}, {0.2f, 0.5f, 0}, {0, 0, 0}, 0, 1, {1, 0, 0}, 0,
         TENG_TCS_Color},
        // Beside content (which may paint every process plate) it stays.
        {"the region's own tint beside content", 1.0, 'F', {1, 1, 1}, {0.2f, 0.5f, 0}, {'O', 0, 0}, 0, 1, {1, 1, 0},
         1, kStart},
        {"the second region for a negative direction", -1.0, 'G', {1, 1, 1}, {0.7f, 0, 0}, {0, 0, 0}, 0, 1,
         {1, 0, 0}, 0, TENG_TCS_Color},
        {"a region of one object per separation", 1.0, 'R', {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0, 1, {1, 1, 0}, 0,
         TENG_TCS_Color},
        {"centred: not compared", 0.05, 'F', {1, 1, 1}, {0, 0.7f, 0}, {0, 0, 0}, 0, 1, {1, 1, 1}, 0,
         TENG_TCS_Color},
        {"centred the other way", -0.099, 'F', {1, 0, 1}, {0, 0, 0}, {'O', 0, 0}, 1, 1, {1, 0, 1}, 1, kStart},
        {"centred, nothing painted, no content rows", 0.0, 'F', {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0},
         0, TENG_TCS_NoTrap},
        {"centred, nothing painted, content rows", 0.0, 'F', {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2, 1, {0, 0, 0}, 0,
         TENG_TCS_ContentOnly},
        // The flat 0.5 over the image becomes the image raised to 0.5.
        {"the region's own image as content", 1.0, 'I', {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {'I', 'I', 0}, 1, 1,
         {0, 0, 1}, 1, kStart},
        {"another object's content stays", 1.0, 'I', {1, 1, 0}, {0, 0, 0}, {'O', 'I', 0}, 1, 1, {1, 0, 0}, 1,
         kStart},
        {"a flat separation with content is not compared", 1.0, 'G', {1, 1, 0}, {0, 0, 0}, {'O', 0, 0}, 1, 1,
         {1, 0, 0}, 1, kStart},
        {"everything dropped, content rows left", 1.0, 'F', {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, 3, 1, {0, 0, 0}, 0,
         TENG_TCS_ContentOnly},
        {"everything dropped, no content rows", 1.0, 'F', {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, 0, 0, {0, 0, 0}, 0,
         TENG_TCS_NoTrap},
    };
    for (const PruneCase& k : cases) {
        SCOPED_TRACE(k.name);
        TENG_DecisionPage page(3);
        const int32_t flat = page.Obj(1, {0, 0.5f, 0});
        const int32_t other = page.Obj(2, {0, 0, 0});
        const int32_t image = page.Obj(3, {0.4f, 0.4f, 0.4f}, 4);
        const int32_t cyan = page.Obj(4, {0.3f, 0, 0});
        const int32_t row = page.Row({cyan, flat, 0});
        const int32_t region = k.region == 'F' ? flat : k.region == 'G' ? other : k.region == 'I' ? image : row;
        // The trap lies in `region`: first for a positive direction, second for a negative one.
        const int32_t first = k.direction < 0 ? flat : region;
        const int32_t second = k.direction < 0 ? region : flat;

        TENG_TrapColorRecord record(3);
        record.status = kStart;
        record.painted = k.painted;
        record.tints = k.tints;
        record.contentCount = 0;
        for (std::size_t s = 0; s < 3; ++s) {
            record.contentObject[s] = k.content[s] == 'I' ? image : k.content[s] == 'O' ? cyan : 0;
            record.contentCount += record.contentObject[s] != 0 ? 1 : 0;
        }
        record.tableCount = k.tableCount;
        EXPECT_EQ(TENG_PruneTrapColor(page.c, k.direction, first, second, record), k.result);
        EXPECT_EQ(record.painted, k.paintedAfter);
        EXPECT_EQ(record.contentCount, k.contentCountAfter);
        EXPECT_EQ(record.status, k.statusAfter);
        for (std::size_t s = 0; s < 3; ++s) {
            if (!record.painted[s] && k.content[s] == 'I') {
                EXPECT_EQ(record.contentObject[s], 0);
            }
        }
    }
}

TEST(TENG_TrapColorPruning, ScratchFollowsTheSeparationCount)
{
    TENG_DecisionPage page(2);
    TENG_TrapCutScratch& scratch = TENG_TrapCutScratch::Of(page.c);
    EXPECT_EQ(scratch.regionColour.size(), 2u);
    const int32_t fits = scratch.FitCount();
    TENG_TrapCutScratch::Of(page.c);
    EXPECT_EQ(scratch.FitCount(), fits);
    page.c.separationCount = 5;
    EXPECT_EQ(TENG_TrapCutScratch::Of(page.c).decisionFlags.size(), 5u);
    EXPECT_EQ(scratch.FitCount(), fits + 1);
}

}  // namespace

TEST(TENG_TrapColorPruning, AFlatTintOverTheRegionsImageBecomesTheImageRaisedToIt)
{
    // Separation 0 flat over the image (it would put 0.3 over the image's
    // darker parts), separation 1 below the tolerance (no ink), separation 2
    // another object's content: only separation 0 changes.
    TENG_DecisionPage page(3);
    const int32_t flat = page.Obj(1, {0, 0.5f, 0});
    const int32_t image = page.Obj(3, {0.4f, 0.4f, 0.4f}, 4);
    const int32_t cyan = page.Obj(4, {0.3f, 0, 0});
    for (const int32_t start : {TENG_TCS_Color, TENG_TCS_ColorWithContent}) {
        SCOPED_TRACE(start);
        TENG_TrapColorRecord record(3);
        record.status = start;
        record.painted = {1, 1, 1};
        record.tints = {0.3f, 5e-7f, 0.6f};
        const bool withContent = start == TENG_TCS_ColorWithContent;
        record.contentObject = {0, 0, withContent ? cyan : 0};
        record.contentCount = withContent ? 1 : 0;
        ASSERT_EQ(TENG_PruneTrapColor(page.c, 1.0, image, flat, record), 1);
        EXPECT_EQ(record.status, TENG_TCS_ColorWithContent);
        EXPECT_EQ(record.contentObject[0], image);
        EXPECT_EQ(record.floorObject[0], TENG_TrapColorRecord::kFloorOwnTint);
        EXPECT_EQ(record.contentObject[1], 0);
        EXPECT_EQ(record.contentObject[2], withContent ? cyan : image);
        EXPECT_EQ(record.floorObject[2], withContent ? 0 : TENG_TrapColorRecord::kFloorOwnTint);
        EXPECT_EQ(record.contentCount, 2);
        EXPECT_FLOAT_EQ(record.tints[0], 0.3f);
    }
    // The trap lying on the flat side: the region has no image, nothing changes.
    TENG_TrapColorRecord record(3);
    record.status = TENG_TCS_Color;
    record.painted = {1, 0, 0};
    record.tints = {0.3f, 0, 0};
    ASSERT_EQ(TENG_PruneTrapColor(page.c, -1.0, image, flat, record), 1);
    EXPECT_EQ(record.status, TENG_TCS_Color);
    EXPECT_EQ(record.contentCount, 0);
}
