#include "FILT/FILT_BitTupleBufferR.h"
#include "FILT/FILT_BitTupleBufferW.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_From8BitConverter.h"
#include "FILT/FILT_From8BitFilter.h"
#include "FILT/FILT_To8BitConverter.h"
#include "FILT/FILT_To8BitFilter.h"
#include "FILT_TestDrive.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace filt_test;

namespace {

FILT_FilterBuffer Filled(Bytes& store, bool end = false)
{
    FILT_FilterBuffer b(store.data(), store.size(), false);
    b.Produce(store.size());
    b.SetEndOfData(end);
    return b;
}

// Packs samples of `bits` into rows of `perRow` samples, each row ending on
// a byte boundary with zero fill bits.
Bytes PackRows(const std::vector<unsigned>& samples, unsigned bits, size_t perRow)
{
    Bytes out;
    unsigned acc = 0, n = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        acc = (acc << bits) | samples[i];
        n += bits;
        while (n >= 8) {
            out.push_back(static_cast<uint8_t>(acc >> (n - 8)));
            n -= 8;
        }
        if ((i + 1) % perRow == 0 && n > 0) {
            out.push_back(static_cast<uint8_t>(acc << (8 - n)));
            n = 0;
        }
        acc &= (1u << n) - 1;
    }
    if (n > 0)
        out.push_back(static_cast<uint8_t>(acc << (8 - n)));
    return out;
}

TEST(FILT_BitTupleBufferR, ReadsTwelveBitTuplesInPlaceAndAcrossBuffers)
{
    Bytes abc = Hex("AB CD EF");
    FILT_FilterBuffer in = Filled(abc);
    FILT_BitTupleBufferR r(12);
    r.Attach(in);
    EXPECT_EQ(r.TuplesAvailable(), 2u);
    EXPECT_EQ(r.CurrentTuple(), abc.data());
    r.Advance(1);
    EXPECT_EQ(r.GetBitOffset(), 4u);
    EXPECT_EQ(in.DataAvailable(), 2u);
    r.Advance(1);
    EXPECT_EQ(r.GetBitOffset(), 0u);
    EXPECT_TRUE(in.IsExhausted());

    // One byte first: it waits in the spanning buffer; the next buffer's first
    // byte completes the tuple and stays unread, since it starts the next one.
    FILT_BitTupleBufferR s(12);
    Bytes one = Hex("AB"), two = Hex("CD EF");
    FILT_FilterBuffer b1 = Filled(one);
    s.Attach(b1);
    EXPECT_TRUE(b1.IsExhausted());
    EXPECT_EQ(s.TuplesAvailable(), 0u);
    EXPECT_EQ(s.CurrentTuple(), nullptr);
    FILT_FilterBuffer b2 = Filled(two);
    s.Attach(b2);
    EXPECT_EQ(s.TuplesAvailable(), 1u);
    EXPECT_TRUE(s.HoldsCompleteTuple());
    EXPECT_EQ(b2.DataAvailable(), 2u);
    uint8_t got[2];
    FILT_To8BitConverter(12).Convert(1, s.CurrentTuple(), s.GetBitOffset(), got);
    EXPECT_EQ(got[0], 0xAB);
    s.Advance(1);
    EXPECT_EQ(s.GetBitOffset(), 4u);
    EXPECT_EQ(s.CurrentTuple(), b2.GetReadPos());
    EXPECT_EQ(s.TuplesAvailable(), 1u);
    FILT_To8BitConverter(12).Convert(1, s.CurrentTuple(), s.GetBitOffset(), got);
    EXPECT_EQ(got[0], 0xDE);
}

TEST(FILT_BitTupleBufferR, RemovePadSkipsFillBitsOrReports)
{
    VX_LogCapture log;
    Bytes data = Hex("F0 0F");
    FILT_FilterBuffer in = Filled(data);
    FILT_BitTupleBufferR r(4);
    r.Attach(in);
    r.RemovePad(); // offset 0: nothing
    EXPECT_EQ(in.DataAvailable(), 2u);
    r.Advance(1);
    r.RemovePad();
    EXPECT_EQ(r.GetBitOffset(), 0u);
    EXPECT_EQ(in.DataAvailable(), 1u);
    EXPECT_EQ(log.Size(), 0u);

    // A complete tuple in the spanning buffer is dropped with a report.
    FILT_BitTupleBufferR s(12);
    Bytes a = Hex("AB"), b = Hex("CD");
    FILT_FilterBuffer ba = Filled(a), bb = Filled(b);
    s.Attach(ba);
    s.Attach(bb);
    ASSERT_TRUE(s.HoldsCompleteTuple());
    s.RemovePad();
    EXPECT_EQ(s.GetSpanningBytes(), 0u);

    // Inside a byte with no byte left to skip.
    FILT_BitTupleBufferR t(4);
    Bytes c = Hex("12");
    FILT_FilterBuffer bc = Filled(c);
    t.Attach(bc);
    t.Advance(1);
    bc.Consume(1);
    t.RemovePad();
    EXPECT_EQ(t.GetBitOffset(), 0u);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Trying to RemovePad() with complete tuple in spanning buffer.\n",
                               "Cannot RemovePad() because there is no data available in the filter buffer.\n"}));
    EXPECT_EQ(log.Lines()[0].level, 2u);
}

TEST(FILT_BitTupleBufferW, BuildsBytesFromTuplesAndPads)
{
    uint8_t store[8] = {};
    FILT_FilterBuffer out(store, sizeof store, false);
    FILT_BitTupleBufferW w(12);
    FILT_From8BitConverter conv(4);
    auto put12 = [&](unsigned v) {
        w.Attach(out);
        uint8_t* t = w.CurrentTuple();
        // Write the three nibbles at the writer's bit offset.
        const uint8_t nib[3] = {static_cast<uint8_t>((v >> 8) << 4), static_cast<uint8_t>(((v >> 4) & 15) << 4),
                                static_cast<uint8_t>((v & 15) << 4)};
        conv.Convert(3, nib, w.GetBitOffset(), t);
        w.Advance(1);
    };
    put12(0xABC);
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), Hex("AB"));
    put12(0xDEF);
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), Hex("AB CD EF"));
    put12(0x123);
    w.AddPad();
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), Hex("AB CD EF 12 30"));

    // With one free byte the tuple is built in the spanning buffer and its
    // second byte waits for the next output.
    uint8_t small[1];
    FILT_FilterBuffer o1(small, 1, false);
    FILT_BitTupleBufferW s(12);
    s.Attach(o1);
    EXPECT_EQ(s.TuplesAvailable(), 1u);
    uint8_t* t = s.CurrentTuple();
    EXPECT_NE(t, small);
    t[0] = 0xAB;
    t[1] = 0xC0;
    s.Advance(1);
    EXPECT_EQ(o1.DataAvailable(), 1u);
    EXPECT_EQ(small[0], 0xAB);
    s.AddPad(); // joins the pending bytes
    EXPECT_EQ(s.GetPendingBytes(), 1u);
    s.SetEndOfData();
    EXPECT_FALSE(o1.IsEndOfData());
    uint8_t more[4];
    FILT_FilterBuffer o2(more, 4, false);
    s.Attach(o2);
    EXPECT_EQ(Bytes(o2.GetReadPos(), o2.GetWritePos()), Hex("C0"));
    EXPECT_TRUE(o2.IsEndOfData());
}

TEST(FILT_BitTupleBuffer, WidthsOutsideTheSpanningBufferAreRefused)
{
    for (unsigned bits : {0u, FILT_BitTupleBuffer::kMaxTupleBits + 1}) {
        try {
            FILT_BitTupleBufferR r(bits);
            ADD_FAILURE() << bits;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1125003);
        }
        EXPECT_THROW(FILT_BitTupleBufferW w(bits), GLIB_Exception);
    }
}

TEST(FILT_To8BitConverter, ScaledRawAndTwelveBit)
{
    const Bytes src = Hex("1B");
    uint8_t out[4];
    FILT_To8BitConverter scaled(2);
    scaled.Convert(4, src.data(), 0, out);
    EXPECT_EQ(Bytes(out, out + 4), Hex("00 55 AA FF"));
    FILT_To8BitConverter raw(1);
    raw.Configure(2, true);
    raw.Convert(4, src.data(), 0, out);
    EXPECT_EQ(Bytes(out, out + 4), Hex("00 01 02 03"));
    // From the middle of a byte.
    raw.Convert(2, src.data(), 4, out);
    EXPECT_EQ(Bytes(out, out + 2), Hex("02 03"));

    const Bytes t12 = Hex("AB CD EF");
    FILT_To8BitConverter c12(12);
    c12.Convert(2, t12.data(), 0, out);
    EXPECT_EQ(Bytes(out, out + 2), Hex("AB DE"));

    // The eight-at-a-time 1-bit path agrees with the sample-wise one.
    const Bytes bits = Hex("A5 3C");
    uint8_t wide[13];
    FILT_To8BitConverter(1).Convert(13, bits.data(), 3, wide);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(wide[i], ((bits[(3 + i) / 8] >> (7 - (3 + i) % 8)) & 1) ? 255 : 0) << i;
}

TEST(FILT_From8BitConverter, PacksTopBitsAndKeepsOtherBits)
{
    const Bytes src = Hex("80 7F FF 00");
    uint8_t out = 0x0F;
    FILT_From8BitConverter(1).Convert(4, src.data(), 0, &out);
    EXPECT_EQ(out, 0xAF);
    uint8_t two[2] = {0xFF, 0x00};
    FILT_From8BitConverter(2).Convert(3, src.data(), 4, two);
    EXPECT_EQ(two[0], 0xF9); // 10, 01 at positions 4 and 6
    EXPECT_EQ(two[1], 0xC0); // 11 at position 0 of the next byte
}

TEST(FILT_BitDepthConverters, UnsupportedWidthsAreLogged)
{
    VX_LogCapture log;
    FILT_To8BitConverter to(8);
    EXPECT_FALSE(to.IsUsable());
    FILT_From8BitConverter from(12);
    EXPECT_FALSE(from.IsUsable());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"FILT_To8BitConverter object cannot be created with 8 bits per pixel.",
                                                     "FILT_From8BitConverter object cannot be created with 12 bits per pixel."}));
    EXPECT_EQ(log.Lines()[0].level, 2u);
    uint8_t out = 0x77;
    const uint8_t src = 0xFF;
    to.Convert(1, &src, 0, &out);
    from.Convert(1, &src, 0, &out);
    EXPECT_EQ(out, 0x77);
}

TEST(FILT_To8BitFilter, RowExamples)
{
    struct Case {
        uint32_t perRow;
        unsigned bits;
        bool raw;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {10, 1, false, "FF C0 80 00", "FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00 00 00 00 00 00"},
        {2, 4, true, "5A", "05 0A"},
        {2, 4, false, "5A", "55 AA"},
        {3, 2, false, "1B E4", "00 55 AA FF AA 55"},
        {3, 12, false, "AB CD EF 12 30 45 67 80", "AB DE 12 45 78"},
        {4, 1, false, "F7", "FF FF FF FF"}, // the second row is missing its samples: only fill bits
    };
    for (const Case& k : cases) {
        for (size_t outChunk : {size_t(1), size_t(3), size_t(64)}) {
            FILT_To8BitFilter f;
            f.Configure(k.perRow, k.bits, k.raw);
            EXPECT_EQ(DriveAll(f, Hex(k.in), 1, outChunk), Hex(k.out)) << k.in << " out " << outChunk;
        }
    }
    FILT_To8BitFilter f;
    f.Configure(5, 2, 2, false);
    EXPECT_EQ(DriveAll(f, Hex("FF F0 00")), Hex("FF FF FF FF FF FF 00 00 00 00"));
    EXPECT_STREQ(f.GetName(), "FILT_To8BitFilter");
}

TEST(FILT_From8BitFilter, RowExamples)
{
    FILT_From8BitFilter f;
    f.Configure(3, 2);
    EXPECT_EQ(DriveAll(f, Hex("00 55 AA C0 40 80")), Hex("18 D8"));
    EXPECT_STREQ(f.GetName(), "FILT_From8BitFilter");

    // The input ends inside a row: only whole bytes leave the writer.
    FILT_From8BitFilter g;
    g.Configure(4, 4);
    EXPECT_EQ(DriveAll(g, Hex("10 20 30")), Hex("12"));

    FILT_From8BitFilter h;
    h.Configure(3, 3, 1);
    EXPECT_EQ(DriveAll(h, Hex("FF 00 FF 00 FF 00 FF 00 FF FF"), 1, 1), Hex("AA 80"));
}

TEST(FILT_BitDepthFilters, UnsupportedWidthsAndEmptyRowsDropTheInput)
{
    VX_LogCapture log;
    FILT_To8BitFilter to;
    to.Configure(10, 8, false);
    EXPECT_EQ(DriveAll(to, Hex("01 02 03")), Bytes());
    FILT_From8BitFilter from;
    from.Configure(10, 12);
    EXPECT_EQ(DriveAll(from, Hex("01 02 03")), Bytes());
    FILT_To8BitFilter none;
    none.Configure(0, 1, false);
    EXPECT_EQ(DriveAll(none, Hex("01 02 03")), Bytes());
    FILT_To8BitFilter huge;
    huge.Configure(0x10000, 0x10000, 1, false);
    EXPECT_EQ(DriveAll(huge, Hex("01")), Bytes());
    EXPECT_EQ(log.Size(), 2u);
}

// Rows of odd widths widened to bytes and narrowed back come out unchanged,
// whatever the window sizes on either side.
TEST(FILT_BitDepthFilters, RoundTripUnderRandomChunking)
{
    std::mt19937 rng(2108);
    for (int round = 0; round < 90; ++round) {
        const unsigned bitsTable[] = {1, 2, 4};
        const unsigned bits = bitsTable[round % 3];
        const bool raw = (round / 3) % 2 == 1;
        const size_t perRow = 1 + 2 * (rng() % 40); // odd
        const size_t rows = 1 + rng() % 12;
        std::vector<unsigned> samples(perRow * rows);
        for (unsigned& s : samples)
            s = rng() % (1u << bits);
        const Bytes packed = PackRows(samples, bits, perRow);

        FILT_To8BitFilter to;
        to.Configure(static_cast<uint32_t>(perRow), bits, raw);
        DriveResult wide = Drive(to, packed, RandomChunks(rng), RandomChunks(rng));
        ASSERT_TRUE(wide.finished);
        ASSERT_EQ(wide.output.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            const unsigned want = raw ? samples[i] : samples[i] * (255u / ((1u << bits) - 1));
            ASSERT_EQ(wide.output[i], want) << "sample " << i;
        }

        Bytes top = wide.output;
        if (raw) // narrowing keeps the top bits: lift raw values there
            for (uint8_t& b : top)
                b = static_cast<uint8_t>(b << (8 - bits));
        FILT_From8BitFilter from;
        from.Configure(static_cast<uint32_t>(perRow), bits);
        std::uniform_int_distribution<size_t> small(1, 5);
        DriveResult narrow = Drive(from, top, RandomChunks(rng), [&] { return small(rng); });
        ASSERT_TRUE(narrow.finished);
        ASSERT_EQ(narrow.output, packed) << "bits " << bits << " per row " << perRow;
    }
}

TEST(FILT_To8BitFilter, TwelveBitRowsMatchTheirTopBits)
{
    std::mt19937 rng(12);
    for (int round = 0; round < 20; ++round) {
        const size_t perRow = 1 + rng() % 9;
        const size_t rows = 1 + rng() % 6;
        std::vector<unsigned> samples(perRow * rows);
        for (unsigned& s : samples)
            s = rng() % 4096;
        // 12-bit rows: two samples in three bytes, a row of odd width padded.
        Bytes packed;
        for (size_t r = 0; r < rows; ++r) {
            std::vector<unsigned> row(samples.begin() + static_cast<std::ptrdiff_t>(r * perRow),
                                      samples.begin() + static_cast<std::ptrdiff_t>((r + 1) * perRow));
            std::vector<unsigned> nibbles;
            for (unsigned s : row) {
                nibbles.push_back(s >> 8);
                nibbles.push_back((s >> 4) & 15);
                nibbles.push_back(s & 15);
            }
            const Bytes part = PackRows(nibbles, 4, nibbles.size());
            packed.insert(packed.end(), part.begin(), part.end());
        }
        FILT_To8BitFilter to;
        to.Configure(static_cast<uint32_t>(perRow), 12, false);
        DriveResult wide = Drive(to, packed, RandomChunks(rng), RandomChunks(rng));
        ASSERT_TRUE(wide.finished);
        ASSERT_EQ(wide.output.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(wide.output[i], samples[i] >> 4) << i;
    }
}

TEST(FILT_BitDepthFilters, RunInsideAFilterPipe)
{
    std::mt19937 rng(7);
    std::vector<unsigned> samples(7 * 9);
    for (unsigned& s : samples)
        s = rng() % 4;
    const Bytes packed = PackRows(samples, 2, 7);
    FILT_FilterPipe pipe(3);
    auto* to = new FILT_To8BitFilter;
    to->Configure(7, 2, false);
    auto* from = new FILT_From8BitFilter;
    from->Configure(7, 2);
    pipe.Append(to);
    pipe.Append(from);
    EXPECT_EQ(DriveAll(pipe, packed, 5, 2), packed);
}

} // namespace
