// Behaviour of the run-length, ASCIIHex, ASCII85 and sub-file filters beyond
// their byte examples: waiting, resuming, unread bytes after the end, errors.
#include "FILT/FILT_ASCII85Decode.h"
#include "FILT/FILT_ASCII85Encode.h"
#include "FILT/FILT_ASCIIHexDecode.h"
#include "FILT/FILT_ASCIIHexEncode.h"
#include "FILT/FILT_Error.h"
#include "FILT/FILT_RunLengthDecode.h"
#include "FILT/FILT_RunLengthEncode.h"
#include "FILT/FILT_SubFileFilter.h"

#include "FILT_TestDrive.h"

#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

using namespace filt_test;

namespace {

// A buffer over a copy of the bytes, optionally at its end of data.
struct Input {
    explicit Input(const Bytes& bytes, bool end = true)
        : store(bytes), buffer(store.empty() ? nullptr : store.data(), store.size(), false)
    {
        buffer.Produce(store.size());
        buffer.SetEndOfData(end);
    }
    Bytes store;
    FILT_FilterBuffer buffer;
};

Bytes Written(const FILT_FilterBuffer& b)
{
    return Bytes(b.GetReadPos(), b.GetWritePos());
}

// Calls the filter once and returns the exception's code and narrow message.
std::pair<int, std::string> Failure(FILT_Filter& f, FILT_FilterBuffer& in, FILT_FilterBuffer& out)
{
    try {
        f.ProcessBytes(in, out);
    } catch (const GLIB_Exception& e) {
        return {e.GetCode(), e.GetNarrowMessage()};
    }
    return {0, ""};
}

TEST(FILT_RunLength, EncoderWaitsForRoomAboveTheRecord)
{
    FILT_RunLengthEncode enc;
    Input in(ToBytes("AAA"));
    FILT_FilterBuffer out(2);
    enc.ProcessBytes(in.buffer, out);
    EXPECT_EQ(out.DataAvailable(), 0u); // a run record needs more than 2 free bytes

    FILT_FilterBuffer room(3);
    enc.ProcessBytes(in.buffer, room);
    EXPECT_EQ(Written(room), Hex("FE4180"));
    EXPECT_TRUE(room.IsEndOfData());
}

TEST(FILT_RunLength, DecoderLeavesBytesAfterTheEndAndEndsCutRecords)
{
    {
        FILT_RunLengthDecode dec;
        Input in(Hex("FE428099"));
        FILT_FilterBuffer out(16);
        dec.ProcessBytes(in.buffer, out);
        EXPECT_EQ(Written(out), Hex("424242"));
        EXPECT_TRUE(out.IsEndOfData());
        EXPECT_EQ(in.buffer.DataAvailable(), 1u);
    }
    struct Cut {
        const char* data;
        const char* expected;
    };
    // Data that ends inside a record ends the output after what was written.
    for (const Cut& c : {Cut{"0541", "41"}, Cut{"FE", ""}, Cut{"01414243", "4142"}, Cut{"", ""}}) {
        SCOPED_TRACE(c.data);
        FILT_RunLengthDecode dec;
        DriveResult r = Drive(dec, Hex(c.data), Fixed(1), Fixed(1));
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.output, Hex(c.expected));
    }
}

TEST(FILT_ASCIIHex, IllegalCharacterThenErrorState)
{
    FILT_ASCIIHexDecode dec;
    Input in(ToBytes("4Z"));
    FILT_FilterBuffer out(8);
    auto [code, text] = Failure(dec, in.buffer, out);
    EXPECT_EQ(code, FILT_kErrASCIIHexDecodeChar);
    EXPECT_EQ(text, "ASCIIHexDecode: Encountered an illegal character: 0x5a, offset = 2");
    std::tie(code, text) = Failure(dec, in.buffer, out);
    EXPECT_EQ(code, FILT_kErrASCIIDecode);
    EXPECT_EQ(text, "ASCIIHExDecode: ProcessBytes called while in the Error state");

    FILT_ASCIIHexDecode nul;
    Input zero(Hex("3400"));
    EXPECT_EQ(Failure(nul, zero.buffer, out).first, FILT_kErrASCIIHexDecodeChar);
}

TEST(FILT_ASCIIHex, EncoderNeedsRoomForADigitPair)
{
    FILT_ASCIIHexEncode enc;
    Input in(Hex("AB"));
    FILT_FilterBuffer one(1);
    enc.ProcessBytes(in.buffer, one);
    EXPECT_EQ(one.DataAvailable(), 0u);
    EXPECT_EQ(in.buffer.DataAvailable(), 1u);
    FILT_FilterBuffer two(2);
    enc.ProcessBytes(in.buffer, two);
    EXPECT_EQ(ToString(Written(two)), "ab");
    EXPECT_TRUE(two.IsEndOfData());
}

TEST(FILT_ASCII85, DecoderFailures)
{
    struct Case {
        const char* data;
        const char* text;
    };
    const Case cases[] = {
        {"9z", "ASCII85Decode: Encountered a 'z' in the middle of a tuple, offset = 2"},
        {"9jqo^~x", "ASCII85Decode: Encountered a '~' not followed by '>', offset = 7"},
        {"9j{", "ASCII85Decode: Encountered an illegal character: 0x7b, offset = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        FILT_ASCII85Decode dec;
        Input in(ToBytes(c.data));
        FILT_FilterBuffer out(16);
        auto [code, text] = Failure(dec, in.buffer, out);
        EXPECT_EQ(code, FILT_kErrASCIIDecode);
        EXPECT_EQ(text, c.text);
        std::tie(code, text) = Failure(dec, in.buffer, out);
        EXPECT_EQ(code, FILT_kErrASCIIDecode);
        EXPECT_EQ(text, "ASCII85Decode: ProcessBytes called while in the Error state");
    }
}

TEST(FILT_ASCII85, SingleDigitGroupIsDroppedWithAWarning)
{
    VX_LogCapture log;
    FILT_ASCII85Decode dec;
    EXPECT_EQ(DriveAll(dec, ToBytes("9~>")), Bytes());
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 3u);
    EXPECT_EQ(log.Texts()[0], "ASCII85Decode: Last tuple can't have a single byte, ignoring");
}

TEST(FILT_ASCII85, DecoderWritesOnlyWholeGroups)
{
    FILT_ASCII85Decode dec;
    Input in(ToBytes("9jqo^~>"));
    FILT_FilterBuffer three(3);
    dec.ProcessBytes(in.buffer, three);
    EXPECT_EQ(three.DataAvailable(), 0u);
    FILT_FilterBuffer four(4);
    dec.ProcessBytes(in.buffer, four);
    EXPECT_EQ(Written(four), Hex("4D616E20"));
}

TEST(FILT_ASCII85, LinesBreakAfterTheGroupThatReachesTheLength)
{
    FILT_ASCII85Encode enc;
    enc.SetLineLength(64);
    enc.SetLineBreak("\r");
    const std::string text = ToString(DriveAll(enc, Bytes(4 * 30, 0x11)));
    // 13 groups of 5 characters, then the break.
    EXPECT_EQ(text.find('\r'), 65u);
    EXPECT_EQ(text.find('\r', 66), 65u + 1 + 65u);
    EXPECT_EQ(text.substr(text.size() - 2), "~>");
}

TEST(FILT_SubFileFilter, LetsThroughTheLimit)
{
    struct Case {
        uint32_t limit;
        size_t offered;
        bool end;
        size_t room;
        size_t passed;
        bool outEnd;
        size_t warnings;
    };
    const Case cases[] = {
        {10, 25, false, 64, 10, true, 0},
        {0, 5, false, 64, 0, true, 0},
        {10, 25, false, 4, 4, false, 0},
        {10, 7, true, 64, 7, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit * 1000 + c.offered);
        VX_LogCapture log;
        FILT_SubFileFilter sub;
        sub.SetLimit(c.limit);
        Input in(Bytes(c.offered, 'x'), c.end);
        FILT_FilterBuffer out(c.room);
        sub.ProcessBytes(in.buffer, out);
        EXPECT_EQ(out.DataAvailable(), c.passed);
        EXPECT_EQ(in.buffer.DataAvailable(), c.offered - c.passed);
        EXPECT_EQ(out.IsEndOfData(), c.outEnd);
        EXPECT_EQ(sub.GetLimit(), c.limit - c.passed);
        ASSERT_EQ(log.Size(), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(log.Texts()[0], "Unexpected end of data.");
        }
    }
}

} // namespace
