#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"

#include "FILT_TestDrive.h"

#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

#include <memory>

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

// What zlib itself delivers from damaged data: every byte it inflates before
// it stops.
Bytes ZlibPartial(const Bytes& data)
{
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    Bytes out, window(4096);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    for (int result = Z_OK; result == Z_OK;) {
        z.next_out = window.data();
        z.avail_out = static_cast<uInt>(window.size());
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), window.data(), z.next_out);
        if (result == Z_OK && z.avail_out != 0 && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    return out;
}

struct Delivered {
    Bytes bytes;
    bool ended = false;
    int code = 0;
    std::string text;
};

// Feeds the data in windows and keeps every byte delivered, also by the call
// that raises an error.
Delivered DriveToTheEnd(FILT_Filter& filter, const Bytes& data, size_t inChunk, size_t outChunk)
{
    Delivered d;
    Bytes outStore(outChunk);
    FILT_FilterBuffer in(inChunk), out(outStore.data(), outStore.size(), false);
    size_t pos = 0;
    for (int calls = 0; calls < 1000000; ++calls) {
        if (in.IsExhausted() && !in.IsEndOfData()) {
            in.Rewind();
            const size_t n = std::min(in.SpaceRemaining(), data.size() - pos);
            std::memcpy(in.GetWritePos(), data.data() + pos, n);
            in.Produce(n);
            pos += n;
            in.SetEndOfData(pos == data.size());
        }
        out.Reset();
        try {
            filter.ProcessBytes(in, out);
        } catch (const GLIB_Exception& e) {
            d.bytes.insert(d.bytes.end(), out.GetReadPos(), out.GetWritePos());
            d.code = e.GetCode();
            d.text = e.GetNarrowMessage();
            return d;
        }
        d.bytes.insert(d.bytes.end(), out.GetReadPos(), out.GetWritePos());
        if (out.IsEndOfData()) {
            d.ended = true;
            return d;
        }
    }
    ADD_FAILURE() << "no end";
    return d;
}

TEST(FILT_FlateDecode, DamagedStreamsDeliverEveryByteZlibDelivers)
{
    std::mt19937 rng(21);
    const int columns = 600;
    const Bytes image = MixedBytes(rng, columns * 300);
    const auto predictor = [&] {
        auto f = std::make_unique<FILT_PredictDecode>();
        f->SetPredictor(15);
        f->SetColumns(columns);
        return f;
    };
    auto encoder = std::make_unique<FILT_PredictEncode>();
    encoder->SetPredictor(15);
    encoder->SetColumns(columns);
    const Bytes predicted = DriveAll(*encoder, image);

    for (bool withPredictor : {false, true}) {
        const Bytes& plain = withPredictor ? predicted : image;
        const Bytes z = Compress(plain);
        Bytes badCheck = z;
        badCheck[z.size() - 2] ^= 0x40; // in the Adler-32 checksum at the end
        const Bytes cut(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(z.size() * 6 / 10));

        for (const Bytes* damaged : {static_cast<const Bytes*>(&badCheck), &cut}) {
            const bool isCut = damaged == &cut;
            SCOPED_TRACE(std::string(withPredictor ? "flate and predictor, " : "flate, ") +
                         (isCut ? "cut at 60%" : "bad checksum"));
            const Bytes inflated = ZlibPartial(*damaged);
            ASSERT_EQ(inflated.size() == plain.size(), !isCut);
            ASSERT_TRUE(std::equal(inflated.begin(), inflated.end(), plain.begin()));

            // One decoder at a time: Flate, then the predictor on all Flate gave.
            VX_LogCapture log;
            FILT_FlateDecode single;
            const Delivered flate = DriveToTheEnd(single, *damaged, 4096, 4096);
            EXPECT_TRUE(flate.bytes == inflated);
            if (isCut) {
                EXPECT_EQ(flate.code, FILT_kErrFlate);
                EXPECT_EQ(flate.text, "********* FILT_FlateDecode encountered a zlib error (-5): buffer error");
                EXPECT_TRUE(log.Texts().empty());
            } else {
                EXPECT_TRUE(flate.ended);
                EXPECT_EQ(flate.code, 0);
                ASSERT_EQ(log.Size(), 1u);
                EXPECT_EQ(log.Lines()[0].level, unsigned(GLIB_LOG_WARNING));
                EXPECT_NE(log.Texts()[0].find("incorrect data check"), std::string::npos) << log.Texts()[0];
            }
            Bytes expected = flate.bytes;
            if (withPredictor)
                expected = DriveAll(*predictor(), flate.bytes);
            EXPECT_EQ(expected.size() == image.size(), !isCut);
            EXPECT_GE(expected.size(), isCut ? inflated.size() / (columns + 1) * columns : image.size());

            // The same through a pipe, in windows large and small.
            for (size_t window : {size_t(7), size_t(1000), size_t(65536)}) {
                SCOPED_TRACE(window);
                FILT_FilterPipe pipe(16384);
                pipe.Append(new FILT_FlateDecode);
                if (withPredictor)
                    pipe.Append(predictor().release());
                const Delivered piped = DriveToTheEnd(pipe, *damaged, window, window);
                EXPECT_EQ(piped.bytes.size(), expected.size());
                EXPECT_TRUE(piped.bytes == expected);
                EXPECT_EQ(piped.code, flate.code);
                EXPECT_EQ(piped.text, flate.text);
                EXPECT_EQ(piped.ended, !isCut);
            }
        }
    }
}

TEST(FILT_FlateDecode, CorruptDataNamesZlibsOwnText)
{
    std::mt19937 rng(8);
    Bytes z = Compress(MixedBytes(rng, 5000));
    z[2] = 0xFF; // a reserved block type
    FILT_FlateDecode dec;
    const Delivered d = DriveToTheEnd(dec, z, 1 << 16, 1 << 16);
    EXPECT_EQ(d.code, FILT_kErrFlate);
    EXPECT_EQ(d.text, "********* FILT_FlateDecode encountered a zlib error (-3): invalid block type");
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
