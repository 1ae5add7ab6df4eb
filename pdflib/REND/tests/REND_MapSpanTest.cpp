// The span writers of the colour maps against a pixel-by-pixel reference
// over random spans: exact samples, span ends, one-pixel spans, clamping and
// wrapping parameters, rounding boundaries.

#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_FunctionBasedColorMap.h"
#include "REND/REND_TrivialColorMap.h"

#include "CPDF/function/CPDF_Function.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The per-pixel samples: the parameters stepped one pixel at a time with
// 32-bit wrapping, each colour rounded as (c + 0.5) rounded down, clamped to
// 0..255; components beyond the map's outputs are 0.
std::vector<std::uint8_t> ReferenceSpan(const REND_ColorMap& map, const std::vector<REND_FixedPoint>& start,
                                        const std::vector<REND_FixedPoint>& step, std::size_t count, int components) {
    std::vector<std::uint8_t> out;
    std::vector<REND_FixedPoint> p = start;
    for (std::size_t i = 0; i < count; ++i) {
        REND_FixedPoint colour[32] = {};
        map.MapColor(p.data(), colour);
        for (int k = 0; k < components; ++k) {
            const std::int64_t v = (static_cast<std::int64_t>(colour[k]) + 32768) >> 16;
            out.push_back(static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)));
        }
        for (std::size_t k = 0; k < p.size(); ++k)
            p[k] = static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(p[k]) + static_cast<std::uint32_t>(step[k]));
    }
    return out;
}

std::vector<std::uint8_t> WrittenSpan(const REND_ColorMap& map, const std::vector<REND_FixedPoint>& start,
                                      const std::vector<REND_FixedPoint>& step, std::size_t count, int components) {
    std::vector<std::uint8_t> out(count * static_cast<std::size_t>(components) + 16, 0xEE);
    map.MapSpan(start.data(), step.data(), count, components, out.data());
    for (std::size_t i = count * static_cast<std::size_t>(components); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "written past the span";
    out.resize(count * static_cast<std::size_t>(components));
    return out;
}

std::size_t RandomCount(std::mt19937& rng) {
    switch (rng() % 4) {
    case 0: return 1 + rng() % 4;  // short spans and their tails
    case 1: return 1 + rng() % 40;
    default: return 1 + rng() % 700;
    }
}

TEST(REND_MapSpan, TrivialMapMatchesPixelByPixel) {
    std::mt19937 rng(49);
    for (int components : {1, 3, 4, 5}) {
        for (int count : {components, components - 1, components + 1}) {
            if (count < 1) continue;
            REND_TrivialColorMap map;
            map.SetNumComponents(count);
            for (int trial = 0; trial < 300; ++trial) {
                std::vector<REND_FixedPoint> start(count), step(count);
                for (int k = 0; k < count; ++k) {
                    switch (rng() % 4) {
                    case 0:  // anywhere, steps that wrap
                        start[k] = static_cast<REND_FixedPoint>(rng());
                        step[k] = static_cast<REND_FixedPoint>(rng());
                        break;
                    case 1:  // across the ends of 0..255
                        start[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 600) - 300) * 65536;
                        step[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 0x40000) - 0x20000);
                        break;
                    case 2:  // on the rounding boundaries
                        start[k] = static_cast<REND_FixedPoint>(rng() % 256) * 65536 + 0x8000 - static_cast<int>(rng() % 3);
                        step[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 3) - 1) * 65536;
                        break;
                    default:  // near the ends of the 32-bit range
                        start[k] = static_cast<REND_FixedPoint>(INT32_MAX - static_cast<int>(rng() % 0x40000));
                        step[k] = static_cast<REND_FixedPoint>(rng() % 0x1000);
                        break;
                    }
                }
                const std::size_t n = RandomCount(rng);
                ASSERT_EQ(WrittenSpan(map, start, step, n, components), ReferenceSpan(map, start, step, n, components))
                    << "components " << components << ", map " << count << ", trial " << trial;
            }
        }
    }
}

class REND_FunctionMapSpan : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    REND_FunctionBasedColorMap Map(const std::string& program, int outputs) {
        std::string range;
        for (int k = 0; k < outputs; ++k) range += "-1000000000 1000000000 ";
        const CPDF_Function f(doc.NewStream(
            GLOB_StreamData(program),
            doc.ParseObject(("<< /FunctionType 4 /Domain [0 1 0 1] /Range [" + range + "] >>").c_str(), 0)));
        REND_FunctionBasedColorMap map;
        map.Build(f, GRPH_Rect(0, 0, 1, 1));
        map.ScaleToBits(8);
        return map;
    }
};

TEST_F(REND_FunctionMapSpan, MatchesPixelByPixel) {
    struct Case {
        const char* program;
        int outputs;
    };
    const Case cases[] = {
        // Smooth colours, as in a page.
        {"{ 2 copy mul 3 1 roll 0.9 mul exch 0.7 mul exch 3 -1 roll 0.2 }", 4},
        // Grid samples on half levels: the blends meet rounding boundaries.
        {"{ 2 copy 7 mul exch 13 mul add 255 mul floor 0.5 add 255 div 3 1 roll 2 copy sub 1 add 100 mul floor 0.5 add "
         "255 div 3 1 roll pop 50 mul floor 0.5 add 255 div 0.5 255 div }",
         4},
        // Out of 0..1 and huge: clamping and the saturated bottom of the range.
        {"{ 2 copy sub 3 mul 3 1 roll 2 copy add -2 mul 3 1 roll 10000000 mul exch -10000000 mul }", 4},
        {"{ 2 copy mul 3 1 roll add 0.5 mul }", 2},
        {"{ 2 copy add 0.5 mul 3 1 roll pop 0.3 mul 1 index 0.7 mul }", 3},
    };
    std::mt19937 rng(1049);
    for (const Case& c : cases) {
        const REND_FunctionBasedColorMap map = Map(c.program, c.outputs);
        ASSERT_EQ(map.GetNumOutputs(), c.outputs) << c.program;
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<REND_FixedPoint> start(2), step(2);
            for (int k = 0; k < 2; ++k) {
                switch (rng() % 5) {
                case 0:  // within the grid, small steps
                    start[k] = static_cast<REND_FixedPoint>(rng() % 65537);
                    step[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 401) - 200);
                    break;
                case 1:  // from outside the grid across it
                    start[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 40000) - 20000);
                    step[k] = static_cast<REND_FixedPoint>(rng() % 300);
                    break;
                case 2:  // along the other parameter only
                    start[k] = static_cast<REND_FixedPoint>(rng() % 65537);
                    step[k] = 0;
                    break;
                case 3:  // whole cells per pixel, either way
                    start[k] = static_cast<REND_FixedPoint>(rng() % 65537);
                    step[k] = static_cast<REND_FixedPoint>(static_cast<int>(rng() % 8001) - 4000);
                    break;
                default:  // anywhere: far outside, wrapping
                    start[k] = static_cast<REND_FixedPoint>(rng());
                    step[k] = static_cast<REND_FixedPoint>(rng() >> (rng() % 32));
                    break;
                }
            }
            const std::size_t n = RandomCount(rng);
            ASSERT_EQ(WrittenSpan(map, start, step, n, c.outputs), ReferenceSpan(map, start, step, n, c.outputs))
                << c.program << ", trial " << trial << ", start " << start[0] << " " << start[1] << ", step " << step[0]
                << " " << step[1] << ", count " << n;
        }
        // Fewer or more bitmap components than outputs: zeros, or dropped.
        const std::vector<REND_FixedPoint> start = {1000, 2000}, step = {37, 11};
        for (int components : {1, c.outputs + 2})
            EXPECT_EQ(WrittenSpan(map, start, step, 50, components), ReferenceSpan(map, start, step, 50, components));
    }
}

TEST_F(REND_FunctionMapSpan, ShadedSpanOfTheBitmapUsesTheMap) {
    const REND_FunctionBasedColorMap map = Map("{ 2 copy mul 3 1 roll 0.9 mul exch 0.7 mul exch 3 -1 roll 0.2 }", 4);
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(64, 2, 4, 1, 0);
    bitmap.Clear();
    REND_ShadedVertex a{}, b{};
    a.x = -3 * 65536 + 100;  // left of the bitmap: the span starts at column 0, three steps in
    b.x = 70 * 65536;        // right of it: it ends at column 63
    a.values[0] = 0;
    a.values[1] = 65536;
    b.values[0] = 65536;
    b.values[1] = 0;
    bitmap.FillSpanShaded(1, a, b, map);
    // Per pixel: the step of 73 columns, three columns in.
    std::vector<REND_FixedPoint> start = {0, 65536}, step(2);
    for (int k = 0; k < 2; ++k) {
        step[k] = REND_FixFromDouble((b.values[k] / 65536.0 - a.values[k] / 65536.0) / 73);
        start[k] = static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(start[k]) + 3u * static_cast<std::uint32_t>(step[k]));
    }
    const std::vector<std::uint8_t> row(bitmap.GetData() + 64 * 4, bitmap.GetData() + 128 * 4);
    EXPECT_EQ(row, ReferenceSpan(map, start, step, 64, 4));
    for (int i = 0; i < 64 * 4; ++i) ASSERT_EQ(bitmap.GetData()[i], 0) << "row 0 untouched";
}

}  // namespace
