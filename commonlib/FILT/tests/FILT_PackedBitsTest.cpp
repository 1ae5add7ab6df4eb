#include "FILT/FILT_BitComponent.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_MergeBitStream.h"
#include "FILT/FILT_PackedBitsR.h"
#include "FILT/FILT_PackedBitsW.h"
#include "FILT/FILT_SplitBitStream.h"
#include "FILT/FILT_SplitByteStream.h"
#include "FILT_TestDrive.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

using namespace filt_test;

namespace {

TEST(FILT_PackedBits, ReaderTakesSamplesMostSignificantFirst)
{
    const uint8_t data[] = {0xB4, 0xC0};
    FILT_PackedBitsR r(data, 2, 0, 2);
    EXPECT_EQ(r.SamplesLeft(), 8u);
    EXPECT_EQ(r.GetSample(), 2);
    EXPECT_EQ(r.GetSample(), 3);
    EXPECT_EQ(r.GetSample(), 1);
    EXPECT_EQ(r.GetSample(), 0);
    EXPECT_EQ(r.GetCurrent(), data + 1);
    EXPECT_EQ(r.GetSample(), 3);
    EXPECT_EQ(r.BitOffset(), 2u);
    EXPECT_EQ(r.SamplesLeft(), 3u);
    // Only whole bytes count as passed; alignment passes the partly read one.
    EXPECT_EQ(r.TakeMark(), 1u);
    r.AlignToByte();
    EXPECT_EQ(r.TakeMark(), 1u);
    EXPECT_EQ(r.SamplesLeft(), 0u);

    // A reader that stopped inside a byte resumes there with the same byte.
    FILT_PackedBitsR r4(data, 4, 1, 1);
    r4.SetData(data, 1);
    EXPECT_EQ(r4.GetSample(), 4);

    uint8_t copy[2];
    FILT_PackedBitsR r8(data, 8, 0, 2);
    r8.ReadSamples(copy, 2);
    EXPECT_EQ(copy[0], 0xB4);
    EXPECT_EQ(copy[1], 0xC0);
}

TEST(FILT_PackedBits, WriterKeepsOtherBitsAndFlushClearsTheRest)
{
    uint8_t out[2] = {0xFF, 0xFF};
    FILT_PackedBitsW w4(out, 4, 0, 2);
    w4.PutSample(0xA);
    w4.Flush();
    EXPECT_EQ(out[0], 0xA0);
    EXPECT_EQ(w4.GetCurrent(), out + 1);
    w4.PutSample(0x1A); // bits above 4 are dropped
    EXPECT_EQ(out[1], 0xAF);

    uint8_t one = 0xFF;
    FILT_PackedBitsW w1(&one, 1, 0, 1);
    w1.PutSample(1);
    w1.PutSample(0);
    w1.PutSample(1);
    EXPECT_EQ(w1.BitOffset(), 3u);
    EXPECT_EQ(one, 0xBF);
    w1.Flush();
    EXPECT_EQ(one, 0xA0);
    EXPECT_EQ(w1.TakeMark(), 1u);

    // A flush at offset 0 and a flush of a writer without room change nothing.
    uint8_t untouched = 0x5A;
    FILT_PackedBitsW w2(&untouched, 2, 0, 1);
    w2.Flush();
    EXPECT_EQ(w2.TakeMark(), 0u);
    w2.PutSample(3);
    w2.SetData(&untouched, 0);
    w2.Flush();
    EXPECT_EQ(untouched, 0xDA);
}

TEST(FILT_PackedBits, WidthsOtherThanOneTwoFourEightAreFatal)
{
    VX_LogCapture log;
    FILT_PackedBitsR r;
    EXPECT_THROW(r.SetBits(3, 0), GLIB_FatalException);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "FILT_PackedBits classes only support 1, 2, 4, and 8 bits per component, not 3");

    FILT_PackedBitsW w(nullptr, 2, 0, 0);
    w.SetBitOffset(12);
    EXPECT_EQ(w.GetIndex(), 2u);
    log.Clear();
    EXPECT_THROW(w.SetBitOffset(3), GLIB_FatalException);
    EXPECT_EQ(log.Texts().at(0), "Must specify an alignment that is a multiple of the number of bits per int (2), not 3");

    FILT_BitComponent bc;
    log.Clear();
    EXPECT_THROW(bc.Begin(static_cast<uint8_t*>(nullptr), 16), GLIB_FatalException);
    EXPECT_EQ(log.Texts().at(0), "FILT_BitComponent only supports 1, 2, 4, and 8 bits per component, not 16");
}

TEST(FILT_BitComponent, ReadsLazilyAndWritesEagerly)
{
    const uint8_t data[] = {0x1B, 0xE4};
    FILT_BitComponent r;
    r.Begin(data, 2);
    std::vector<unsigned> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(r.Get());
    EXPECT_EQ(got, (std::vector<unsigned>{0, 1, 2, 3, 3, 2, 1, 0}));

    uint8_t out[2] = {0, 0};
    FILT_BitComponent w;
    w.Begin(out, 4);
    w.Put(0x1);
    w.Put(0x2);
    w.Put(0xF3);
    EXPECT_EQ(out[0], 0x12);
    EXPECT_EQ(out[1], 0x30);
}

// Views of the stream tails, so that a partly used byte keeps its address
// from one call to the next (as the bit streams require).
struct Stream {
    Bytes data;
    size_t pos = 0;     // bytes consumed (reading) or produced (writing)
    bool ended = false; // end-of-data seen on this stream's buffer
};

void SplitAll(FILT_SplitBitStream& split, Stream& in, std::vector<Stream>& outs, std::mt19937& rng)
{
    std::uniform_int_distribution<size_t> chunk(0, 7);
    for (int guard = 0; guard < 100000; ++guard) {
        const size_t n = std::min(chunk(rng), in.data.size() - in.pos);
        FILT_FilterBuffer ib(in.data.data() + in.pos, n, false);
        ib.Produce(n);
        ib.SetEndOfData(in.pos + n == in.data.size());
        std::vector<FILT_FilterBuffer> ob;
        ob.reserve(outs.size());
        for (Stream& o : outs)
            ob.emplace_back(o.data.data() + o.pos, std::min(chunk(rng), o.data.size() - o.pos), false);
        split.Process(ib, ob.data());
        in.pos += ib.GetReadPos() - ib.GetStorageStart();
        bool all = true;
        for (size_t i = 0; i < outs.size(); ++i) {
            outs[i].pos += ob[i].DataAvailable();
            outs[i].ended = outs[i].ended || ob[i].IsEndOfData();
            all = all && outs[i].ended;
        }
        if (all)
            return;
    }
    ADD_FAILURE() << "split did not end";
}

void MergeAll(FILT_MergeBitStream& merge, std::vector<Stream>& ins, Stream& out, std::mt19937& rng)
{
    std::uniform_int_distribution<size_t> chunk(0, 7);
    for (int guard = 0; guard < 100000; ++guard) {
        std::vector<FILT_FilterBuffer> ib;
        ib.reserve(ins.size());
        for (Stream& s : ins) {
            const size_t n = std::min(chunk(rng), s.data.size() - s.pos);
            ib.emplace_back(s.data.data() + s.pos, n, false);
            ib.back().Produce(n);
            ib.back().SetEndOfData(s.pos + n == s.data.size());
        }
        FILT_FilterBuffer ob(out.data.data() + out.pos, std::min(chunk(rng), out.data.size() - out.pos), false);
        merge.Process(ib.data(), ob);
        for (size_t i = 0; i < ins.size(); ++i)
            ins[i].pos += ib[i].GetReadPos() - ib[i].GetStorageStart();
        out.pos += ob.DataAvailable();
        if (ob.IsEndOfData())
            return;
    }
    ADD_FAILURE() << "merge did not end";
}

std::vector<Bytes> SplitFixed(unsigned c, unsigned bits, int64_t limit, const Bytes& data, size_t room)
{
    FILT_SplitBitStream split;
    split.Configure(c, bits, limit);
    Bytes store(data);
    FILT_FilterBuffer in(store.data(), store.size(), false);
    in.Produce(store.size());
    in.SetEndOfData(true);
    std::vector<Bytes> outStore(c, Bytes(room, 0xEE));
    std::vector<FILT_FilterBuffer> outs;
    outs.reserve(c);
    for (unsigned i = 0; i < c; ++i)
        outs.emplace_back(outStore[i].data(), room, false);
    split.Process(in, outs.data());
    std::vector<Bytes> result;
    for (unsigned i = 0; i < c; ++i) {
        EXPECT_TRUE(outs[i].IsEndOfData());
        result.emplace_back(outs[i].GetReadPos(), outs[i].GetWritePos());
    }
    return result;
}

TEST(FILT_SplitBitStream, DealsSamplesOutInTurn)
{
    // Two 4-bit components: 1 2 3 4 -> (1, 3) and (2, 4).
    EXPECT_EQ(SplitFixed(2, 4, -1, Hex("12 34"), 8), (std::vector<Bytes>{Hex("13"), Hex("24")}));
    // Three 1-bit components of 0b10110100: (1,1,0) (0,0,) (1,1,) padded.
    EXPECT_EQ(SplitFixed(3, 1, -1, Hex("B4"), 8), (std::vector<Bytes>{Hex("C0"), Hex("00"), Hex("C0")}));
    // A limit of 3 ends every output after three samples although more follow.
    EXPECT_EQ(SplitFixed(2, 4, 3, Hex("12 34 56"), 8), (std::vector<Bytes>{Hex("13"), Hex("20")}));
}

TEST(FILT_SplitBitStream, StopsWhereTheSmallestOutputIsFull)
{
    FILT_SplitBitStream split;
    split.Configure(2, 8, -1);
    Bytes data = Hex("01 02 03 04 05 06 07 08");
    FILT_FilterBuffer in(data.data(), data.size(), false);
    in.Produce(data.size());
    uint8_t s0[3], s1[2];
    FILT_FilterBuffer outs[2] = {FILT_FilterBuffer(s0, 3, false), FILT_FilterBuffer(s1, 2, false)};
    split.Process(in, outs);
    // Output 1 has room for one sample less: 3 + 2 samples go out.
    EXPECT_EQ(Bytes(outs[0].GetReadPos(), outs[0].GetWritePos()), Hex("01 03 05"));
    EXPECT_EQ(Bytes(outs[1].GetReadPos(), outs[1].GetWritePos()), Hex("02 04"));
    EXPECT_EQ(in.DataAvailable(), 3u);
    EXPECT_FALSE(outs[0].IsEndOfData());

    // The next call starts with component 1.
    outs[0].SetStorage(s0, 3, false);
    outs[1].SetStorage(s1, 2, false);
    in.SetEndOfData(true);
    split.Process(in, outs);
    EXPECT_EQ(Bytes(outs[1].GetReadPos(), outs[1].GetWritePos()), Hex("06 08"));
    EXPECT_EQ(Bytes(outs[0].GetReadPos(), outs[0].GetWritePos()), Hex("07"));
    EXPECT_TRUE(outs[0].IsEndOfData());
    EXPECT_TRUE(outs[1].IsEndOfData());
}

TEST(FILT_BitStreams, SplitThenMergeIsTheIdentity)
{
    std::mt19937 rng(2107);
    for (int round = 0; round < 60; ++round) {
        const unsigned bitsTable[] = {1, 2, 4, 8};
        const unsigned bits = bitsTable[round % 4];
        const unsigned c = 1 + (round / 4) % 5;
        Stream in{RandomBytes(rng, 1 + rng() % 300)};
        const int64_t samples = static_cast<int64_t>(in.data.size() * 8 / bits);
        const size_t perComponent = (in.data.size() + c - 1) / c + 2;
        std::vector<Stream> parts(c, Stream{Bytes(perComponent, 0xEE)});
        FILT_SplitBitStream split;
        split.Configure(c, bits, -1);
        SplitAll(split, in, parts, rng);
        EXPECT_EQ(in.pos, in.data.size());

        std::vector<Stream> ins;
        for (Stream& p : parts)
            ins.push_back(Stream{Bytes(p.data.begin(), p.data.begin() + static_cast<std::ptrdiff_t>(p.pos))});
        Stream out{Bytes(in.data.size() + 4, 0xEE)};
        FILT_MergeBitStream merge;
        merge.Configure(c, bits, samples);
        MergeAll(merge, ins, out, rng);
        ASSERT_EQ(Bytes(out.data.begin(), out.data.begin() + static_cast<std::ptrdiff_t>(out.pos)), in.data)
            << "bits " << bits << " components " << c;
    }
}

TEST(FILT_MergeBitStream, EndsWhenTheNextInputRunsDry)
{
    FILT_MergeBitStream merge;
    merge.Configure(2, 4, -1);
    // Component 1 holds one sample and its fill bits.
    Bytes a = Hex("13"), b = Hex("20");
    FILT_FilterBuffer ins[2] = {FILT_FilterBuffer(a.data(), 1, false), FILT_FilterBuffer(b.data(), 1, false)};
    ins[0].Produce(1);
    ins[1].Produce(1);
    ins[0].SetEndOfData(true);
    ins[1].SetEndOfData(true);
    uint8_t store[4];
    FILT_FilterBuffer out(store, sizeof store, false);
    merge.Process(ins, out);
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), Hex("12 30"));
    EXPECT_FALSE(out.IsEndOfData());
    merge.Process(ins, out);
    EXPECT_TRUE(out.IsEndOfData());
}

Bytes Take(const FILT_FilterBuffer& b)
{
    return Bytes(b.GetReadPos(), b.GetWritePos());
}

TEST(FILT_SplitByteStream, ModesComplementAndSplitGroups)
{
    FILT_SplitByteStream split;
    split.Configure(4, 1, true);
    EXPECT_EQ(split.GetMode(), 2);
    Bytes data = Hex("00 10 20 FF");
    FILT_FilterBuffer in(data.data(), 4, false);
    in.Produce(4);
    in.SetEndOfData(true);
    uint8_t s[4][2];
    FILT_FilterBuffer outs[4] = {FILT_FilterBuffer(s[0], 2, false), FILT_FilterBuffer(s[1], 2, false),
                                 FILT_FilterBuffer(s[2], 2, false), FILT_FilterBuffer(s[3], 2, false)};
    split.Process(in, outs);
    EXPECT_EQ(Take(outs[0]), Hex("FF"));
    EXPECT_EQ(Take(outs[1]), Hex("EF"));
    EXPECT_EQ(Take(outs[2]), Hex("DF"));
    EXPECT_EQ(Take(outs[3]), Hex("00"));
    for (auto& o : outs)
        EXPECT_TRUE(o.IsEndOfData());

    // Three components of 2-byte samples, fed 5 bytes and then 1.
    FILT_SplitByteStream split3;
    split3.Configure(3, 2, false);
    EXPECT_EQ(split3.GetMode(), 7);
    Bytes d = Hex("01 02 03 04 05 06");
    FILT_FilterBuffer first(d.data(), 5, false);
    first.Produce(5);
    uint8_t t[3][4];
    FILT_FilterBuffer o3[3] = {FILT_FilterBuffer(t[0], 4, false), FILT_FilterBuffer(t[1], 4, false),
                               FILT_FilterBuffer(t[2], 4, false)};
    split3.Process(first, o3);
    EXPECT_EQ(Take(o3[0]), Hex("01 02"));
    EXPECT_EQ(Take(o3[1]), Hex("03 04"));
    EXPECT_EQ(Take(o3[2]), Hex("05"));
    EXPECT_TRUE(first.IsExhausted());
    FILT_FilterBuffer second(d.data() + 5, 1, false);
    second.Produce(1);
    second.SetEndOfData(true);
    split3.Process(second, o3);
    EXPECT_EQ(Take(o3[2]), Hex("05 06"));
    EXPECT_TRUE(o3[2].IsEndOfData());
}

TEST(FILT_SplitByteStream, EveryModeMatchesANaiveSplitUnderRandomChunks)
{
    struct Case {
        unsigned components, sampleSize;
        bool complement;
        int mode;
    };
    const Case cases[] = {{1, 1, true, 0}, {1, 1, false, 1}, {4, 1, true, 2}, {4, 1, false, 3},
                          {3, 1, true, 4}, {2, 1, false, 5}, {3, 2, true, 6}, {1, 3, false, 7}};
    std::mt19937 rng(1407);
    std::uniform_int_distribution<size_t> chunk(0, 9);
    for (const Case& k : cases) {
        const size_t group = k.components * k.sampleSize;
        const size_t groups = 1 + rng() % 50;
        Bytes data = RandomBytes(rng, groups * group + rng() % group); // maybe a partial group at the end
        std::vector<Bytes> expect(k.components);
        for (size_t g = 0; g < groups; ++g)
            for (unsigned i = 0; i < k.components; ++i)
                for (unsigned b = 0; b < k.sampleSize; ++b) {
                    const uint8_t v = data[g * group + i * k.sampleSize + b];
                    expect[i].push_back(k.complement ? static_cast<uint8_t>(255 - v) : v);
                }

        FILT_SplitByteStream split;
        split.Configure(k.components, k.sampleSize, k.complement);
        EXPECT_EQ(split.GetMode(), k.mode);
        std::vector<Bytes> got(k.components);
        size_t pos = 0;
        bool ended = false;
        for (int guard = 0; guard < 100000 && !ended; ++guard) {
            const size_t n = std::min(chunk(rng), data.size() - pos);
            FILT_FilterBuffer in(data.data() + pos, n, false);
            in.Produce(n);
            in.SetEndOfData(pos + n == data.size());
            std::vector<Bytes> store(k.components, Bytes(16));
            std::vector<FILT_FilterBuffer> outs;
            outs.reserve(k.components);
            for (unsigned i = 0; i < k.components; ++i)
                outs.emplace_back(store[i].data(), chunk(rng), false);
            split.Process(in, outs.data());
            pos += in.GetReadPos() - in.GetStorageStart();
            ended = true;
            for (unsigned i = 0; i < k.components; ++i) {
                const Bytes part = Take(outs[i]);
                got[i].insert(got[i].end(), part.begin(), part.end());
                ended = ended && outs[i].IsEndOfData();
            }
        }
        ASSERT_TRUE(ended) << "mode " << k.mode;
        // A partial last group may have reached some outputs; whole groups must match.
        for (unsigned i = 0; i < k.components; ++i) {
            ASSERT_GE(got[i].size(), expect[i].size());
            EXPECT_EQ(Bytes(got[i].begin(), got[i].begin() + static_cast<std::ptrdiff_t>(expect[i].size())), expect[i])
                << "mode " << k.mode << " output " << i;
        }
    }
}

} // namespace
