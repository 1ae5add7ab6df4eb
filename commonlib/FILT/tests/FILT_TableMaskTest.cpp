#include "FILT/FILT_ColorMask.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_TableMapper.h"
#include "FILT_TestDrive.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace filt_test;

namespace {

const uint8_t kPalette[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};

TEST(FILT_TableMapper, PerRowExpandsPaletteIndexes)
{
    FILT_TableMapper plain(kPalette, 2, 3, 0, false);
    EXPECT_EQ(DriveAll(plain, Hex("01 00")), Hex("40 50 60 10 20 30"));
    EXPECT_STREQ(plain.GetName(), "FILT_TableMapper");
    FILT_TableMapper inverted(kPalette, 2, 3, 0, true);
    EXPECT_EQ(DriveAll(inverted, Hex("01 00")), Hex("BF AF 9F EF DF CF"));
    // Indexes past the table map through its last row.
    FILT_TableMapper clamped(kPalette, 2, 3, 0, false);
    EXPECT_EQ(DriveAll(clamped, Hex("07 FF")), Hex("40 50 60 40 50 60"));
    // Any window sizes give the same rows.
    std::mt19937 rng(140);
    const Bytes idx = RandomBytes(rng, 500, 2);
    Bytes want;
    for (uint8_t i : idx)
        want.insert(want.end(), kPalette + 3 * i, kPalette + 3 * i + 3);
    FILT_TableMapper chunked(kPalette, 2, 3, 0, false);
    DriveResult r = Drive(chunked, idx, RandomChunks(rng), [&] { return size_t(1 + rng() % 4); });
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.output, want);
}

TEST(FILT_TableMapper, RowCarriesOverAndEndsWholeWhenOutputIsShort)
{
    FILT_TableMapper f(kPalette, 2, 3, 0, false);
    Bytes one = Hex("01");
    FILT_FilterBuffer in(one.data(), 1, false);
    in.Produce(1);
    uint8_t store[2];
    FILT_FilterBuffer out(store, 2, false);
    f.ProcessBytes(in, out);
    EXPECT_TRUE(in.IsExhausted());
    EXPECT_EQ(Bytes(store, store + 2), Hex("40 50"));
    // The input ends meanwhile: the third component still comes first.
    in.SetEndOfData(true);
    out.SetStorage(store, 2, false);
    f.ProcessBytes(in, out);
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), Hex("60"));
    EXPECT_TRUE(out.IsEndOfData());
}

TEST(FILT_TableMapper, PerComponentMapsEachByteThroughItsColumn)
{
    Bytes table(256 * 3);
    for (int v = 0; v < 256; ++v)
        for (int j = 0; j < 3; ++j)
            table[3 * v + j] = static_cast<uint8_t>(v + j);
    FILT_TableMapper f(table.data(), 256, 3, 1, false);
    EXPECT_EQ(DriveAll(f, Hex("05 05 05 05"), 1, 1), Hex("05 06 07 05"));
    // An incomplete pixel stays incomplete at the end.
    FILT_TableMapper g(table.data(), 256, 3, 1, true);
    EXPECT_EQ(DriveAll(g, Hex("05 05")), Hex("FA F9"));
    // Without a table the input is dropped.
    FILT_TableMapper none;
    EXPECT_EQ(DriveAll(none, Hex("01 02")), Bytes());
    FILT_TableMapper empty(nullptr, 0, 3, 0, false);
    EXPECT_EQ(DriveAll(empty, Hex("01 02")), Bytes());
}

// The mask a naive reading of the image gives: one bit per pixel, rows
// padded to bytes on both sides.
Bytes NaiveMask(const Bytes& image, uint32_t w, uint32_t h, unsigned bpc, const std::vector<int32_t>& ranges)
{
    const size_t c = ranges.size() / 2;
    const size_t inRow = (w * c * bpc + 7) / 8;
    Bytes out;
    for (uint32_t y = 0; y < h; ++y) {
        Bytes row((w + 7) / 8, 0);
        for (uint32_t x = 0; x < w; ++x) {
            bool in = true;
            for (size_t i = 0; i < c; ++i) {
                const size_t bit = (x * c + i) * bpc;
                const unsigned v = (image[y * inRow + bit / 8] >> (8 - bpc - bit % 8)) & ((1u << bpc) - 1);
                in = in && ranges[2 * i] <= static_cast<int32_t>(v) && static_cast<int32_t>(v) <= ranges[2 * i + 1];
            }
            if (in)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

TEST(FILT_ColorMask, Examples)
{
    FILT_ColorMask one(2, 3, 8, {10, 20});
    EXPECT_EQ(DriveAll(one, Hex("05 0A 14 15 0F 00 77 77")), Hex("60 40"));
    EXPECT_STREQ(one.GetName(), "FILT_ColorMask");

    // Two components: both must lie in their ranges.
    FILT_ColorMask two(1, 4, 8, {0, 9, 100, 200});
    EXPECT_EQ(DriveAll(two, Hex("05 64 05 63 0A 64 00 C8")), Hex("90"));

    // 4-bit samples, rows padded to bytes.
    FILT_ColorMask four(2, 3, 4, {3, 5});
    EXPECT_EQ(DriveAll(four, Hex("34 60 95 40")), Hex("C0 60"));

    // The input ends inside the second row: the rows done and the partial
    // byte go out, then the end.
    FILT_ColorMask early(3, 9, 8, {1, 1});
    EXPECT_EQ(DriveAll(early, Hex("01 00 01 00 01 00 01 00 01  01 01")), Hex("AA 80 C0"));
}

TEST(FILT_ColorMask, RandomImagesMatchANaiveMaskUnderAnyWindows)
{
    std::mt19937 rng(2140);
    for (int round = 0; round < 60; ++round) {
        const unsigned bpcTable[] = {1, 2, 4, 8};
        const unsigned bpc = bpcTable[round % 4];
        const uint32_t c = 1 + rng() % 3;
        const uint32_t w = 1 + rng() % 30, h = 1 + rng() % 8;
        std::vector<int32_t> ranges;
        const int top = (1 << bpc) - 1;
        for (uint32_t i = 0; i < c; ++i) {
            const int lo = static_cast<int>(rng() % (top + 1));
            ranges.push_back(lo);
            ranges.push_back(lo + static_cast<int>(rng() % (top + 1 - lo)));
        }
        const size_t inRow = (w * c * bpc + 7) / 8;
        const Bytes image = RandomBytes(rng, inRow * h, round % 2 ? 256 : 3); // few values: many matches
        FILT_ColorMask mask(h, w, bpc, ranges);
        // Small windows on both sides, the output read and replaced after
        // every call as a stream reader does: mask bytes are left partly
        // written between calls at varying places of the output.
        const ChunkFn small = [&] { return size_t(1 + rng() % 5); };
        DriveResult r = Drive(mask, image, round % 3 ? small : RandomChunks(rng), small);
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.output, NaiveMask(image, w, h, bpc, ranges)) << "round " << round;
    }
}

TEST(FILT_ColorMask, DegenerateParameters)
{
    FILT_ColorMask none;
    EXPECT_EQ(DriveAll(none, Hex("01 02")), Bytes());
    FILT_ColorMask noRanges(2, 2, 8, {});
    EXPECT_EQ(DriveAll(noRanges, Hex("01 02")), Bytes());
    FILT_ColorMask noWidth(0xFFFFFFFF, 0, 8, {0, 1});
    EXPECT_EQ(DriveAll(noWidth, Hex("01 02")), Bytes());
    VX_LogCapture log;
    EXPECT_THROW(FILT_ColorMask(2, 2, 16, {0, 1}), GLIB_FatalException);
}

} // namespace
