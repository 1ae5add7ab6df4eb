#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_NullBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_SpanStep.h"
#include "REND/REND_TrivialColorMap.h"

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Globals.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

constexpr REND_FixedPoint F(double d) { return static_cast<REND_FixedPoint>(d * 65536.0); }

const REND_FixedPoint kOn[1] = {REND_ONE};
const REND_FixedPoint kOff[1] = {0};

std::vector<std::uint8_t> Bytes(const REND_Bitmap& b) {
    return std::vector<std::uint8_t>(b.GetData(), b.GetData() + b.GetDataSize());
}

// Columns set in one row of a one-bit bitmap, as a string of '#' and '.'.
std::string Row(const REND_OneBitBitmap& b, int row) {
    std::string s;
    for (std::uint32_t x = 0; x < b.GetWidth(); ++x) s += b.GetPixel(static_cast<int>(x), row) ? '#' : '.';
    return s;
}

REND_ShadedVertex V(double x, double value) {
    REND_ShadedVertex v;
    v.x = F(x);
    v.values[0] = F(value);
    return v;
}

TEST(REND_OneBitBitmap, SpanSetsWholeAndPartialBytes) {
    REND_OneBitBitmap b;
    b.SetSize(10, 3, 1, 0, 0);
    b.Clear();
    EXPECT_EQ(b.GetRowBytes(), 2u);
    b.FillSpan(1, F(2.0), F(9.5), kOn);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{0, 0, 0x3F, 0xC0, 0, 0}));
    // A long span crosses whole bytes; clearing removes exactly its columns.
    REND_OneBitBitmap w;
    w.SetSize(40, 1, 1, 0, 0);
    w.Clear();
    w.FillSpan(0, F(3.5), F(36.0), kOn);
    EXPECT_EQ(Bytes(w), (std::vector<std::uint8_t>{0x1F, 0xFF, 0xFF, 0xFF, 0xF8}));
    w.FillSpan(0, F(20.9), F(5.0), kOff);
    EXPECT_EQ(Bytes(w), (std::vector<std::uint8_t>{0x18, 0x00, 0x07, 0xFF, 0xF8}));
}

TEST(REND_OneBitBitmap, SpanEnds) {
    struct Case {
        double x0, x1;
        const char* row;
    } cases[] = {
        {-3.7, 0.2, "#........."},   {-5.0, -0.1, ".........."}, {7.2, 25.0, ".......###"},
        {4.1, 4.9, "....#....."},    {4.9, 4.1, "....#....."},  {10.0, 12.0, ".........."},
        {9.99, 9.0, ".........#"},
    };
    for (const Case& c : cases) {
        REND_OneBitBitmap b;
        b.SetSize(10, 2, 1, 0, 0);
        b.Clear();
        b.FillSpan(1, F(c.x0), F(c.x1), kOn);
        b.FillSpan(-1, F(0), F(9), kOn);
        b.FillSpan(2, F(0), F(9), kOn);
        EXPECT_EQ(Row(b, 1), c.row) << c.x0 << " " << c.x1;
        EXPECT_EQ(Row(b, 0), "..........");
    }
}

TEST(REND_OneBitBitmap, CursorAndSetPixel) {
    REND_OneBitBitmap b;
    b.SetSize(12, 2, 1, 7, 0);
    b.Clear();
    EXPECT_EQ(b.GetPolarity(), 7);
    b.MoveTo(6, 1);
    b.WritePixel(kOn);
    b.WritePixel(kOn);  // crosses into the next byte
    b.Advance();
    b.WritePixel(kOn);
    b.MoveTo(7, 1);
    b.WritePixel(kOff);
    EXPECT_EQ(Row(b, 1), "......#..#..");
    b.SetPixel(12, 0, kOn);
    b.SetPixel(0, -1, kOn);
    b.SetPixel(-1, 0, kOn);
    b.SetPixel(11, 0, kOn);
    EXPECT_EQ(Row(b, 0), "...........#");
    // A copy shares the pixels.
    REND_OneBitBitmap copy = b;
    copy.SetPixel(0, 0, kOn);
    EXPECT_TRUE(b.GetPixel(0, 0));
}

// Counts the allocations behind GLIB_New and can make them fail.
struct AllocatorProbe {
    static inline int calls = 0;
    static inline bool fail = false;
    static void* Allocate(std::size_t size, bool array) {
        ++calls;
        if (fail) return nullptr;
        return array ? ::operator new[](size, std::nothrow) : ::operator new(size, std::nothrow);
    }
    AllocatorProbe() {
        calls = 0;
        fail = false;
        previous = GLIB_SetRawAllocator(&Allocate);
    }
    ~AllocatorProbe() { GLIB_SetRawAllocator(previous); }
    GLIB_RawAllocator previous;
};

TEST(REND_Bitmaps, SetSizeKeepsOrReplacesTheBuffer) {
    REND_OneBitBitmap b;
    b.SetSize(64, 4, 1, 0, 8);
    b.Clear();
    b.FillSpan(0, F(0), F(7.5), kOn);
    std::uint8_t* block = b.GetData();
    {
        AllocatorProbe probe;
        b.SetSize(16, 2, 0, 0, 0);  // smaller, not forced: same block, same contents
        EXPECT_EQ(probe.calls, 0);
        EXPECT_EQ(b.GetData(), block);
        EXPECT_EQ(b.GetData()[0], 0xFF);
        EXPECT_EQ(b.GetDataSize(), 4u);
        b.SetSize(16, 2, 2, 0, 0);  // only force 1 forces
        EXPECT_EQ(probe.calls, 0);
        b.SetSize(16, 2, 1, 0, 0);
        EXPECT_EQ(probe.calls, 1);
        b.SetSize(200, 200, 0, 0, 0);  // too small: grows whatever force says
        EXPECT_EQ(probe.calls, 2);
    }
    b.SetSize(0, 5, 1, 0, 0);
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetDataSize(), 0u);

    REND_FullColorBitmap c;
    c.SetSize(3, 2, 4, 1, 0);
    EXPECT_EQ(c.GetDataSize(), 24u);
    std::uint8_t* cblock = c.GetData();
    c.SetSize(2, 2, 3, 0, 0);
    EXPECT_EQ(c.GetData(), cblock);
    EXPECT_EQ(c.GetNumComponents(), 3);
    EXPECT_EQ(c.GetDataSize(), 12u);
    c.SetSize(0, 0, 1, 1, 0);
    EXPECT_EQ(c.GetData(), nullptr);
}

void ReturningOutOfMemoryHandler(std::size_t, const char*, int) {}

TEST(REND_Bitmaps, FailedAllocationLeavesAnEmptyBitmap) {
    REND_OneBitBitmap b;
    REND_FullColorBitmap c;
    AllocatorProbe probe;
    AllocatorProbe::fail = true;
    // The default handler throws.
    EXPECT_THROW(b.SetSize(100, 100, 1, 0, 0), GLIB_BadAllocException);
    EXPECT_EQ(b.GetWidth(), 0u);
    // A handler that returns: the bitmap stays 0 x 0 and spans write nothing.
    GLIB_Globals::Instance()->SetOutOfMemoryHandler(&ReturningOutOfMemoryHandler);
    b.SetSize(100, 100, 1, 0, 0);
    c.SetSize(100, 100, 3, 1, 0);
    GLIB_Globals::ResetForTests();
    EXPECT_EQ(b.GetWidth(), 0u);
    EXPECT_EQ(b.GetHeight(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(c.GetWidth(), 0u);
    EXPECT_EQ(c.GetData(), nullptr);
    b.FillSpan(5, F(0), F(50), kOn);
    b.SetPixel(1, 1, kOn);
    c.FillSpan(5, F(0), F(50), kOn);
    REND_TrivialColorMap map;
    c.FillSpanShaded(5, V(0, 1), V(50, 2), map);
}

TEST(REND_OneBitBitmap, SharedBufferShrunkByACopyIsNotOverwritten) {
    REND_OneBitBitmap b;
    b.SetSize(64, 8, 1, 0, 0);
    REND_OneBitBitmap copy = b;
    copy.SetSize(8, 1, 1, 0, 0);  // the shared buffer is now one byte
    VX_LogCapture log;
    b.FillSpan(7, F(0), F(63), kOn);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Texts()[0], "Bitmap overwrite");
}

TEST(REND_FullColorBitmap, RoundsComponents) {
    struct Case {
        REND_FixedPoint value;
        std::uint8_t sample;
    } cases[] = {{0xFE8000, 255},  {F(254.49), 254}, {F(-0.4), 0},     {F(300.0), 255}, {0, 0},
                 {0x7FFFFFFF, 255}, {INT32_MIN, 0},  {F(0.5), 1},      {F(0.49), 0}};
    for (const Case& c : cases) EXPECT_EQ(REND_FullColorBitmap::RoundComponent(c.value), c.sample) << c.value;

    REND_FullColorBitmap b;
    b.SetSize(4, 2, 2, 1, 0);
    b.Clear();
    const REND_FixedPoint colour[2] = {0xFE8000, F(17.0)};
    b.FillSpan(1, F(2.7), F(-1.0), colour);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 255, 17, 255, 17, 255, 17, 0, 0}));
    b.SetPixel(3, 0, colour);
    b.SetPixel(4, 0, colour);
    b.SetPixel(0, 2, colour);
    EXPECT_EQ(Bytes(b)[6], 255);
    EXPECT_EQ(Bytes(b)[7], 17);
    b.MoveTo(0, 0);
    b.Advance();
    b.WritePixel(colour);
    EXPECT_EQ(Bytes(b)[2], 255);
    EXPECT_EQ(Bytes(b)[4], 0);
}

TEST(REND_Bitmaps, ShadedSpanSteppedFromColumnZero) {
    REND_TrivialColorMap map;
    REND_FullColorBitmap b;
    b.SetSize(8, 1, 1, 1, 0);
    b.Clear();
    // From x = -2.5 (column -3) to 5.0: 8 columns, 10 per column; column 0 was stepped 3 times.
    b.FillSpanShaded(0, V(-2.5, 0), V(5.0, 80), map);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{30, 40, 50, 60, 70, 80, 0, 0}));
    // The ends may come in either order; equal x makes b the left one.
    b.Clear();
    b.FillSpanShaded(0, V(5.0, 80), V(1.0, 0), map);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{0, 0, 20, 40, 60, 80, 0, 0}));
    b.Clear();
    b.FillSpanShaded(0, V(3.5, 10), V(3.5, 90), map);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{0, 0, 0, 90, 0, 0, 0, 0}));
    b.Clear();
    b.FillSpanShaded(1, V(0, 10), V(5, 90), map);
    b.FillSpanShaded(0, V(-9, 10), V(-0.1, 90), map);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>(8, 0)));

    // One-bit: set where the map gives non-zero, cleared where it gives zero.
    REND_OneBitBitmap m;
    m.SetSize(8, 1, 1, 0, 0);
    m.Clear();
    m.FillSpan(0, F(0), F(7), kOn);
    m.FillSpanShaded(0, V(1, -2), V(6, 3), map);
    EXPECT_EQ(Row(m, 0), "###.####");
}

TEST(REND_SpanStep, IncrementsPerColumn) {
    REND_ShadedVertex a = V(2.9, 0), b = V(6.1, 100), cur, inc;
    a.values[1] = F(10);
    b.values[1] = F(-10);
    REND_SetupSpanStep(a, b, cur, inc, 2);
    EXPECT_EQ(inc.values[0], F(25));  // columns 2 to 6: four steps
    EXPECT_EQ(inc.values[1], F(-5) + 1);  // truncate(-5 * 65536 + 0.5)
    EXPECT_EQ(cur.values[0], 0);
    REND_StepValues(cur, inc, false, 2);
    EXPECT_EQ(cur.values[0], F(25));
    EXPECT_EQ(cur.values[1], F(5) + 1);
    // Within one column the distance counts as one column.
    REND_SetupSpanStep(V(3.1, 0), V(3.9, 7), cur, inc, 1);
    EXPECT_EQ(inc.values[0], F(7));
}

TEST(REND_CarbonCopyBitmap, RecordsEveryWrittenPixel) {
    REND_FullColorBitmap target;
    target.SetSize(12, 3, 1, 1, 0);
    target.Clear();
    REND_CarbonCopyBitmap cc;
    cc.SetTarget(&target, 1);
    EXPECT_EQ(cc.GetWidth(), 12u);
    EXPECT_EQ(cc.GetData(), target.GetData());
    EXPECT_EQ(cc.GetDataSize(), target.GetDataSize());
    REND_TrivialColorMap map;
    cc.FillSpanShaded(1, V(8.5, 0), V(2.2, 0), map);  // paints zeros, still covered
    const REND_FixedPoint grey[1] = {F(9)};
    cc.FillSpan(0, F(10.5), F(30), grey);
    cc.SetPixel(0, 2, grey);
    cc.SetPixel(12, 2, grey);
    cc.MoveTo(4, 2);
    cc.Advance();
    cc.WritePixel(grey);
    REND_OneBitBitmap coverage = cc.GetCoverage();
    EXPECT_EQ(Row(coverage, 0), "..........##");
    EXPECT_EQ(Row(coverage, 1), "..#######...");
    EXPECT_EQ(Row(coverage, 2), "#....#......");
    EXPECT_EQ(target.GetData()[12 * 2 + 5], 9);
    EXPECT_EQ(target.GetData()[11], 9);
    // Clear zeroes the target only.
    cc.Clear();
    EXPECT_EQ(Bytes(target), std::vector<std::uint8_t>(36, 0));
    EXPECT_EQ(Row(cc.GetCoverage(), 1), "..#######...");
}

TEST(REND_NullBitmap, KeepsOnlyItsSize) {
    REND_NullBitmap b;
    b.SetSize(5, 6);
    REND_TrivialColorMap map;
    b.FillSpan(0, F(0), F(4), kOn);
    b.FillSpanShaded(0, V(0, 1), V(4, 1), map);
    b.SetPixel(1, 1, kOn);
    b.Clear();
    EXPECT_EQ(b.GetWidth(), 5u);
    EXPECT_EQ(b.GetHeight(), 6u);
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetDataSize(), 0u);
}

}  // namespace
