#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"

#include "FILT_TestDrive.h"

#include "GLIB/GLIB_Exception.h"

#include <zlib.h>

using namespace filt_test;

namespace {

Bytes Compress(const Bytes& data, int level = 6)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level), Z_OK);
    out.resize(size);
    return out;
}

Bytes Uncompress(const Bytes& data, size_t expected)
{
    Bytes out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    out.resize(size);
    return out;
}

struct Window {
    explicit Window(const Bytes& bytes, bool end)
        : store(bytes), buffer(store.empty() ? nullptr : store.data(), store.size(), false)
    {
        buffer.Produce(store.size());
        buffer.SetEndOfData(end);
    }
    Bytes store;
    FILT_FilterBuffer buffer;
};

int CodeOf(FILT_Filter& f, FILT_FilterBuffer& in, FILT_FilterBuffer& out, std::string* text = nullptr)
{
    try {
        f.ProcessBytes(in, out);
    } catch (const GLIB_Exception& e) {
        if (text != nullptr)
            *text = e.GetNarrowMessage();
        return e.GetCode();
    }
    return 0;
}

TEST(FILT_FlateDecode, EmptyStreamEndsWithoutZlib)
{
    FILT_FlateDecode dec;
    Window in(Bytes(), true);
    FILT_FilterBuffer out(16);
    dec.ProcessBytes(in.buffer, out);
    EXPECT_EQ(out.DataAvailable(), 0u);
    EXPECT_TRUE(out.IsEndOfData());
}

TEST(FILT_FlateDecode, BytesAfterTheStreamStayUnread)
{
    const Bytes data = ToBytes("content stream data, content stream data");
    Bytes z = Compress(data);
    z.insert(z.end(), {'e', 'n', 'd'});
    FILT_FlateDecode dec;
    Window in(z, false);
    FILT_FilterBuffer out(256);
    dec.ProcessBytes(in.buffer, out);
    EXPECT_EQ(Bytes(out.GetReadPos(), out.GetWritePos()), data);
    EXPECT_TRUE(out.IsEndOfData());
    EXPECT_EQ(in.buffer.DataAvailable(), 3u);
    out.Reset();
    dec.ProcessBytes(in.buffer, out);
    EXPECT_TRUE(out.IsEndOfData());
    EXPECT_EQ(out.DataAvailable(), 0u);
    EXPECT_EQ(in.buffer.DataAvailable(), 3u);
}

TEST(FILT_FlateDecode, StarvedCallsWaitWithoutError)
{
    std::mt19937 rng(1);
    const Bytes data = MixedBytes(rng, 5000);
    const Bytes z = Compress(data);
    FILT_FlateDecode dec;
    Window half(Bytes(z.begin(), z.begin() + z.size() / 2), false);
    FILT_FilterBuffer out(1 << 16);
    dec.ProcessBytes(half.buffer, out);
    ASSERT_GT(out.GetProduced(), 0u);
    // No new input, no end of data: the decoder waits, also while the bytes
    // it wrote last time are still unread in the output.
    Window none(Bytes(), false);
    EXPECT_EQ(CodeOf(dec, none.buffer, out), 0);
    out.Consume(out.DataAvailable());
    EXPECT_EQ(CodeOf(dec, none.buffer, out), 0);
    // A full output with input waiting is no error either.
    Window rest(Bytes(z.begin() + z.size() / 2, z.end()), true);
    FILT_FilterBuffer full(0);
    EXPECT_EQ(CodeOf(dec, rest.buffer, full), 0);
}

TEST(FILT_FlateDecode, TruncatedAndCorruptStreamsFail)
{
    std::mt19937 rng(7);
    const Bytes data = MixedBytes(rng, 20000);
    const Bytes z = Compress(data);
    {
        // Cut short: what was decoded arrives, then "buffer error".
        FILT_FlateDecode dec;
        Window in(Bytes(z.begin(), z.end() - 10), true);
        FILT_FilterBuffer out(1 << 16);
        std::string text;
        const int code = CodeOf(dec, in.buffer, out, &text);
        Bytes got(out.GetReadPos(), out.GetWritePos());
        int again = code;
        if (code == 0)
            again = CodeOf(dec, in.buffer, out, &text);
        EXPECT_EQ(again, FILT_kErrFlate);
        EXPECT_NE(text.find("buffer error"), std::string::npos) << text;
        EXPECT_EQ(text.rfind("********* FILT_FlateDecode encountered a zlib error (-5): ", 0), 0u) << text;
        EXPECT_GT(got.size(), data.size() / 2);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
        EXPECT_EQ(CodeOf(dec, in.buffer, out, &text), FILT_kErrFlate);
        EXPECT_EQ(text, "FILT_FlateDecode: ProcessBytes called while in the Error state");
    }
    {
        Bytes bad = z;
        bad[0] = 0x12; // not a zlib header
        FILT_FlateDecode dec;
        Window in(bad, true);
        FILT_FilterBuffer out(64);
        std::string text;
        EXPECT_EQ(CodeOf(dec, in.buffer, out, &text), FILT_kErrFlate);
        EXPECT_NE(text.find("(-3)"), std::string::npos) << text;
    }
}

TEST(FILT_FlateEncode, EmptyInputAndRepeatedCallsWithoutNewInput)
{
    // Output filled, then called again with no new input: no progress is
    // possible, which is not an error.
    std::mt19937 rng(3);
    const Bytes data = RandomBytes(rng, 100000);
    FILT_FlateEncode enc;
    Window in(data, false);
    Bytes compressed;
    FILT_FilterBuffer out(512);
    for (int i = 0; i < 10000 && !out.IsEndOfData(); ++i) {
        out.Reset();
        ASSERT_EQ(CodeOf(enc, in.buffer, out), 0);
        compressed.insert(compressed.end(), out.GetReadPos(), out.GetWritePos());
        if (in.buffer.IsExhausted()) {
            ASSERT_EQ(CodeOf(enc, in.buffer, out), 0); // no new input
            in.buffer.SetEndOfData(true);
        }
    }
    EXPECT_TRUE(out.IsEndOfData());
    EXPECT_EQ(Uncompress(compressed, data.size()), data);
}

TEST(FILT_FlateEncode, CompressesAtLevelOne)
{
    std::mt19937 rng(11);
    const Bytes data = MixedBytes(rng, 300000);
    FILT_FlateEncode enc;
    const Bytes z = DriveAll(enc, data);
    EXPECT_EQ(z, Compress(data, 1));
}

} // namespace
