// The byte examples of every codec, as one table.
#include "FILT/FILT_ASCII85Decode.h"
#include "FILT/FILT_ASCII85Encode.h"
#include "FILT/FILT_ASCIIHexDecode.h"
#include "FILT/FILT_ASCIIHexEncode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_RunLengthDecode.h"
#include "FILT/FILT_RunLengthEncode.h"

#include "FILT_TestDrive.h"

#include <functional>
#include <memory>

using namespace filt_test;

namespace {

struct Example {
    const char* name;
    std::function<FILT_Filter*()> make;
    Bytes input;
    Bytes expected;
};

template <class T>
std::function<FILT_Filter*()> Make()
{
    return [] { return new T; };
}

FILT_Filter* HexWithMarker()
{
    auto* f = new FILT_ASCIIHexEncode;
    f->SetEndMarker(">");
    return f;
}

FILT_Filter* HexFactorySettings()
{
    auto* f = new FILT_ASCIIHexEncode;
    f->SetLineLength(32);
    f->SetLineBreak("\r");
    return f;
}

Bytes Repeat(uint8_t b, size_t n)
{
    return Bytes(n, b);
}

Bytes Sequence(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i);
    return b;
}

std::string HexDigits(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        char d[3];
        std::snprintf(d, sizeof d, "%02x", unsigned(i & 0xFF));
        s += d;
    }
    return s;
}

std::vector<Example> Examples()
{
    const Bytes seq200 = Sequence(200);
    return {
        {"rle 41 42 42 42", Make<FILT_RunLengthEncode>(), Hex("41424242"), Hex("0041FE4280")},
        {"rle two equal stay literal", Make<FILT_RunLengthEncode>(), Hex("4141"), Hex("01414180")},
        {"rle 128 equal", Make<FILT_RunLengthEncode>(), Repeat(0x33, 128), Hex("813380")},
        {"rle 129 equal", Make<FILT_RunLengthEncode>(), Repeat(0x33, 129), Hex("8133003380")},
        {"rle 200 different", Make<FILT_RunLengthEncode>(), seq200,
         Concat({Hex("7F"), Bytes(seq200.begin(), seq200.begin() + 128), Hex("47"),
                 Bytes(seq200.begin() + 128, seq200.end()), Hex("80")})},
        {"rle empty", Make<FILT_RunLengthEncode>(), Bytes(), Hex("80")},
        {"rld run", Make<FILT_RunLengthDecode>(), Hex("FE4280"), Hex("424242")},
        {"rld literal then run", Make<FILT_RunLengthDecode>(), Hex("0041FE4280"), Hex("41424242")},

        {"hex 00 AB FF", Make<FILT_ASCIIHexEncode>(), Hex("00ABFF"), ToBytes("00abff")},
        {"hex with end marker", HexWithMarker, Hex("00ABFF"), ToBytes("00abff>")},
        {"hex 40 bytes", Make<FILT_ASCIIHexEncode>(), Sequence(40), ToBytes(HexDigits(40) + "\r\n")},
        {"hex 41 bytes", Make<FILT_ASCIIHexEncode>(), Sequence(41),
         ToBytes(HexDigits(40) + "\r\n" + "28")},
        {"hex factory settings 64 bytes", HexFactorySettings, Sequence(64),
         ToBytes(HexDigits(32) + "\r" + HexDigits(64).substr(64) + "\r")},
        {"hexd white space", Make<FILT_ASCIIHexDecode>(), ToBytes("4 1 4\n2>"), Hex("4142")},
        {"hexd odd digit at end", Make<FILT_ASCIIHexDecode>(), ToBytes("414"), Hex("4140")},
        {"hexd odd digit before >", Make<FILT_ASCIIHexDecode>(), ToBytes("414>"), Hex("4140")},
        {"hexd stops at >", Make<FILT_ASCIIHexDecode>(), ToBytes("41>424344"), Hex("41")},

        {"a85 zeros", Make<FILT_ASCII85Encode>(), Hex("00000000"), ToBytes("z~>")},
        {"a85 Man ", Make<FILT_ASCII85Encode>(), Hex("4D616E20"), ToBytes("9jqo^~>")},
        {"a85 single byte", Make<FILT_ASCII85Encode>(), Hex("41"), ToBytes("5l~>")},
        {"a85 empty", Make<FILT_ASCII85Encode>(), Bytes(), ToBytes("~>")},
        {"a85d group", Make<FILT_ASCII85Decode>(), ToBytes("9jqo^~>"), Hex("4D616E20")},
        {"a85d short group", Make<FILT_ASCII85Decode>(), ToBytes("5l~>"), Hex("41")},
        {"a85d three bytes", Make<FILT_ASCII85Decode>(), ToBytes("9jqo~>"), Hex("4D616E")},
        {"a85d z and white space", Make<FILT_ASCII85Decode>(), ToBytes(" z\r\n9jqo^ ~>"), Hex("000000004D616E20")},
        {"a85d end without ~>", Make<FILT_ASCII85Decode>(), ToBytes("9jqo^5l"), Hex("4D616E2041")},
        {"a85d ~ then end", Make<FILT_ASCII85Decode>(), ToBytes("9jqo^~"), Hex("4D616E20")},

        {"flate empty", Make<FILT_FlateEncode>(), Bytes(), Hex("7801030000000001")},
    };
}

TEST(FILT_CodecExamples, WholeAndByteByByte)
{
    for (const Example& ex : Examples()) {
        SCOPED_TRACE(ex.name);
        std::unique_ptr<FILT_Filter> whole(ex.make());
        EXPECT_EQ(DriveAll(*whole, ex.input), ex.expected);
        // One byte in at a time, room for the largest unit of any codec.
        std::unique_ptr<FILT_Filter> small(ex.make());
        DriveResult r = Drive(*small, ex.input, Fixed(1), Fixed(131));
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.output, ex.expected);
    }
}

} // namespace
