#include "FILT/FILT_FromPackedIntConverter.h"
#include "FILT/FILT_ToPackedIntConverter.h"
#include "FILT_TestDrive.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace filt_test;

namespace {

TEST(FILT_PackedIntConverters, Examples)
{
    uint8_t b = 0xFF;
    const int32_t bits[] = {1, 0, 1, 1};
    FILT_ToPackedIntConverter(1).Convert(4, bits, &b, 2);
    EXPECT_EQ(b, 0xEF);

    Bytes out(3, 0);
    const int32_t pair[] = {0xABC, 0x123};
    FILT_ToPackedIntConverter(12).Convert(2, pair, out.data(), 0);
    EXPECT_EQ(out, Hex("AB C1 23"));
    int32_t back[2];
    FILT_FromPackedIntConverter(12).Convert(2, out.data(), 0, back);
    EXPECT_EQ(back[0], 0xABC);
    EXPECT_EQ(back[1], 0x123);

    Bytes half = Hex("50 00");
    const int32_t one[] = {0x123};
    FILT_ToPackedIntConverter(12).Convert(1, one, half.data(), 4);
    EXPECT_EQ(half, Hex("51 23"));
    // A last single sample keeps the low half of the byte after it.
    Bytes tail = Hex("00 0F");
    FILT_ToPackedIntConverter(12).Convert(1, one, tail.data(), 0);
    EXPECT_EQ(tail, Hex("12 3F"));

    Bytes three(3);
    const int32_t wide[] = {0x01234567};
    FILT_ToPackedIntConverter(24).Convert(1, wide, three.data(), 0);
    EXPECT_EQ(three, Hex("23 45 67"));

    const Bytes nib = Hex("A7");
    int32_t v[2];
    FILT_FromPackedIntConverter(4).Convert(2, nib.data(), 0, v);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 7);

    const Bytes word = Hex("FF FF FF FE");
    int32_t w32;
    FILT_FromPackedIntConverter(32).Convert(1, word.data(), 0, &w32);
    EXPECT_EQ(w32, -2);
}

TEST(FILT_PackedIntConverters, EveryWidthRoundTripsFromEveryOffset)
{
    std::mt19937 rng(2141);
    for (int bits : {1, 2, 4, 8, 12, 16, 24, 32}) {
        const std::vector<unsigned> offsets = bits < 8 ? std::vector<unsigned>{0u, static_cast<unsigned>(bits), 4u}
                                              : bits == 12 ? std::vector<unsigned>{0u, 4u}
                                                           : std::vector<unsigned>{0u};
        for (unsigned offset : offsets) {
            if (bits < 8 && offset % bits != 0)
                continue;
            const size_t n = 1 + rng() % 40;
            std::vector<int32_t> values(n);
            const uint64_t range = uint64_t(1) << bits;
            for (int32_t& x : values)
                x = static_cast<int32_t>(static_cast<uint32_t>(rng() % range));
            Bytes store = RandomBytes(rng, (offset + n * bits + 7) / 8 + 1);
            const Bytes before = store;
            FILT_ToPackedIntConverter(bits).Convert(n, values.data(), store.data(), offset);
            std::vector<int32_t> back(n);
            FILT_FromPackedIntConverter(bits).Convert(n, store.data(), offset, back.data());
            EXPECT_EQ(back, values) << bits << " bits from " << offset;
            // Bits outside the samples keep their values.
            const size_t endBit = offset + n * bits;
            for (size_t bit = 0; bit < store.size() * 8; ++bit) {
                if (bit >= offset && bit < endBit)
                    continue;
                const int a = (store[bit / 8] >> (7 - bit % 8)) & 1, b = (before[bit / 8] >> (7 - bit % 8)) & 1;
                ASSERT_EQ(a, b) << bits << " bits, bit " << bit;
            }
        }
    }
}

TEST(FILT_PackedIntConverters, HighBitsAreDropped)
{
    Bytes b(2, 0);
    const int32_t v[] = {0x1F3, 0x7};
    FILT_ToPackedIntConverter(4).Convert(2, v, b.data(), 0);
    EXPECT_EQ(b[0], 0x37);
    FILT_ToPackedIntConverter(16).Convert(1, v, b.data(), 0);
    EXPECT_EQ(b, Hex("01 F3"));
}

TEST(FILT_PackedIntConverters, UnsupportedWidths)
{
    VX_LogCapture log;
    EXPECT_THROW(FILT_ToPackedIntConverter(5), GLIB_FatalException);
    EXPECT_EQ(log.Texts().at(0), "FILT_ToPackedIntConverter object cannot be created with 5 bits per Sample.");
    EXPECT_EQ(log.Lines()[0].level, 0u);
    log.Clear();
    FILT_FromPackedIntConverter from(5);
    EXPECT_FALSE(from.IsUsable());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"FILT_FromPackedIntConverter object cannot be created with 5 bits per Sample."});
    EXPECT_EQ(log.Lines()[0].level, 2u);
    const uint8_t src[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    int32_t dst[2] = {9, 9};
    from.Convert(2, src, 0, dst);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 0);
}

} // namespace
