#include "FILT/FILT_ComponentFilter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_MarginAdjuster.h"
#include "FILT/FILT_RegionFilter.h"
#include "FILT/FILT_SubSampler.h"
#include "FILT_TestDrive.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace filt_test;

namespace {

// Naive references over a row-major image of w x h samples of c bytes.
Bytes NaiveRegion(const Bytes& img, uint32_t w, uint32_t c, uint32_t x, uint32_t y, uint32_t rw, uint32_t rh)
{
    Bytes out;
    for (uint32_t r = y; r < y + rh; ++r)
        for (uint32_t col = x; col < x + rw; ++col)
            for (uint32_t b = 0; b < c; ++b)
                out.push_back(img[(static_cast<size_t>(r) * w + col) * c + b]);
    return out;
}

Bytes NaiveMargins(const Bytes& img, uint32_t w, uint32_t h, uint32_t c, uint32_t l, uint32_t r, uint32_t t,
                   uint32_t btm)
{
    Bytes out;
    for (int64_t y = -static_cast<int64_t>(t); y < static_cast<int64_t>(h + btm); ++y)
        for (int64_t x = -static_cast<int64_t>(l); x < static_cast<int64_t>(w + r); ++x) {
            const int64_t sy = std::clamp<int64_t>(y, 0, h - 1), sx = std::clamp<int64_t>(x, 0, w - 1);
            for (uint32_t b = 0; b < c; ++b)
                out.push_back(img[(static_cast<size_t>(sy) * w + static_cast<size_t>(sx)) * c + b]);
        }
    return out;
}

Bytes NaiveSubSample(const Bytes& img, uint32_t w, uint32_t h, uint32_t c, uint32_t xs, uint32_t ys)
{
    Bytes out;
    for (uint32_t y = 0; y < h; y += ys)
        for (uint32_t x = 0; x < w; x += xs)
            for (uint32_t b = 0; b < c; ++b)
                out.push_back(img[(static_cast<size_t>(y) * w + x) * c + b]);
    return out;
}

Bytes Counting(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i);
    return b;
}

TEST(FILT_SampleWindows, Examples)
{
    FILT_RegionFilter region(4, 3, 1, 1, 1, 2, 2);
    EXPECT_EQ(DriveAll(region, Counting(12)), Hex("05 06 09 0A"));
    EXPECT_STREQ(region.GetName(), "FILT_RegionFilter");

    for (size_t chunk : {size_t(1), size_t(64)}) {
        FILT_ComponentFilter comp({1, 0, 1});
        EXPECT_EQ(DriveAll(comp, Hex("AA BB CC DD EE FF"), chunk, chunk), Hex("AA CC DD FF"));
    }
    FILT_ComponentFilter named({1});
    EXPECT_STREQ(named.GetName(), "FILT_ComponentFilter");

    FILT_MarginAdjuster margins(2, 2, 1, 1, 1, 1, 1);
    EXPECT_EQ(margins.GetOutputWidth(), 4u);
    EXPECT_EQ(margins.GetOutputHeight(), 4u);
    EXPECT_EQ(DriveAll(margins, Hex("01 02 03 04")), Hex("01 01 02 02 01 01 02 02 03 03 04 04 03 03 04 04"));
    EXPECT_STREQ(margins.GetName(), "FILT_MarginAdjuster");

    FILT_MarginAdjuster oneRow(3, 1, 1, 0, 0, 2, 1);
    EXPECT_EQ(DriveAll(oneRow, Hex("07 08 09")), Hex("07 08 09 07 08 09 07 08 09 07 08 09"));

    FILT_SubSampler sub(5, 5, 1, 2, 2);
    EXPECT_EQ(sub.GetOutputWidth(), 3u);
    EXPECT_EQ(sub.GetOutputHeight(), 3u);
    DriveResult r = Drive(sub, Counting(25), Fixed(1), Fixed(1));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.output, Hex("00 02 04 0A 0C 0E 14 16 18"));
    EXPECT_STREQ(sub.GetName(), "FILT_SubSampler");
}

// Random images and geometry against the naive references, with window
// sizes from a byte up.
TEST(FILT_SampleWindows, MatchNaiveReferencesOnRandomImages)
{
    std::mt19937 rng(2142);
    for (int round = 0; round < 120; ++round) {
        const uint32_t w = 1 + rng() % 17, h = 1 + rng() % 9;
        const uint32_t cTable[] = {1, 2, 3, 4, 5};
        const uint32_t c = cTable[rng() % 5];
        const Bytes img = RandomBytes(rng, static_cast<size_t>(w) * h * c);
        const ChunkFn chunks = round % 2 ? RandomChunks(rng) : ChunkFn([&] { return size_t(1 + rng() % 7); });

        const uint32_t x = rng() % w, y = rng() % h;
        const uint32_t rw = 1 + rng() % (w - x), rh = 1 + rng() % (h - y);
        FILT_RegionFilter region(w, h, c, x, y, rw, rh);
        DriveResult rr = Drive(region, img, chunks, chunks);
        ASSERT_TRUE(rr.finished);
        ASSERT_EQ(rr.output, NaiveRegion(img, w, c, x, y, rw, rh)) << "region round " << round;

        const uint32_t l = rng() % 4, rt = rng() % 4, t = rng() % 4, b = rng() % 4;
        FILT_MarginAdjuster margins(w, h, c, l, rt, t, b);
        DriveResult mr = Drive(margins, img, chunks, chunks);
        ASSERT_TRUE(mr.finished);
        ASSERT_EQ(mr.output, NaiveMargins(img, w, h, c, l, rt, t, b)) << "margins round " << round;

        const uint32_t xs = 1 + rng() % 5, ys = 1 + rng() % 5;
        FILT_SubSampler sub(w, h, c, xs, ys);
        DriveResult sr = Drive(sub, img, chunks, chunks);
        ASSERT_TRUE(sr.finished);
        ASSERT_EQ(sr.output, NaiveSubSample(img, w, h, c, xs, ys))
            << "sub-sampler round " << round << " " << w << "x" << h << "x" << c << " steps " << xs << "," << ys;

        std::vector<uint8_t> sel(c);
        for (uint8_t& s : sel)
            s = static_cast<uint8_t>(rng() % 2);
        Bytes want;
        for (size_t i = 0; i < img.size(); ++i)
            if (sel[i % c])
                want.push_back(img[i]);
        FILT_ComponentFilter comp(sel);
        DriveResult cr = Drive(comp, img, chunks, chunks);
        ASSERT_TRUE(cr.finished);
        ASSERT_EQ(cr.output, want) << "components round " << round;
    }
}

TEST(FILT_SampleWindows, ImagesThatEndEarlyEndTheOutput)
{
    // Half of a 4 x 4 image of 2-byte samples.
    const Bytes half = Counting(16);
    FILT_RegionFilter region(4, 4, 2, 1, 1, 2, 3);
    EXPECT_EQ(DriveAll(region, half), Hex("0A 0B 0C 0D"));
    FILT_MarginAdjuster margins(4, 4, 2, 0, 0, 0, 0);
    EXPECT_EQ(DriveAll(margins, half), half);
    FILT_SubSampler sub(4, 4, 2, 3, 3);
    EXPECT_EQ(DriveAll(sub, Counting(7), 1, 1), Hex("00 01 06"));
}

TEST(FILT_SampleWindows, GeometryThatFitsNoImageGivesNoOutput)
{
    VX_LogCapture log;
    const Bytes img = Counting(16);
    FILT_RegionFilter outside(4, 4, 1, 3, 0, 2, 2);
    EXPECT_EQ(DriveAll(outside, img), Bytes());
    FILT_RegionFilter none;
    EXPECT_EQ(DriveAll(none, img), Bytes());
    FILT_SubSampler zeroStep(4, 4, 1, 0, 2);
    EXPECT_EQ(DriveAll(zeroStep, img), Bytes());
    FILT_SubSampler idle;
    EXPECT_EQ(DriveAll(idle, img), Bytes());
    FILT_MarginAdjuster zeroWidth(0, 4, 1, 2, 0, 1, 1);
    EXPECT_EQ(DriveAll(zeroWidth, img), Bytes());
    FILT_MarginAdjuster tooWide(0x80000000u, 1, 4, 1, 1, 0, 0);
    EXPECT_EQ(DriveAll(tooWide, img), Bytes());
    FILT_ComponentFilter empty(std::vector<uint8_t>{});
    EXPECT_EQ(DriveAll(empty, img), Bytes());
    EXPECT_EQ(log.Size(), 2u);
}

} // namespace
