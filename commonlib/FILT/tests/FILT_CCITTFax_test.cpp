// CCITT fax encoder and decoder: fixed byte examples, round trips through
// both filters with any split of input and output, libtiff as the oracle in
// both directions, and the failures of damaged data.
#include "FILT/FILT_CCITTFaxDecode.h"
#include "FILT/FILT_CCITTFaxEncode.h"
#include "FILT/FILT_FilterPipe.h"
#include "GLIB/GLIB_Exception.h"

#include "FILT_CodecTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace codec_test;

namespace
{
// A bilevel image, rows packed most significant bit first, 1 = black.
struct Bitmap
{
    int width = 0;
    int height = 0;
    Bytes bits;

    size_t Stride() const { return (static_cast<size_t>(width) + 7) / 8; }
    void Set(int x, int y)
    {
        bits[static_cast<size_t>(y) * Stride() + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    Bytes Inverted() const
    {
        Bytes out = bits;
        for (auto& b : out)
            b = static_cast<uint8_t>(~b);
        return out;
    }
};

// Rectangles, speckle, single-pixel columns, full rows and long runs: every
// kind of run and every two-dimensional mode comes up.
Bitmap MakeImage(int width, int height, uint32_t seed)
{
    Bitmap image{width, height, Bytes(((static_cast<size_t>(width) + 7) / 8) * static_cast<size_t>(height), 0)};
    Random random(seed);
    for (int r = 0; r < 12; ++r)
    {
        const int x0 = random.Below(width), y0 = random.Below(height);
        const int w = 1 + random.Below(std::max(1, width / 3)), h = 1 + random.Below(std::max(1, height / 3));
        for (int y = y0; y < std::min(height, y0 + h); ++y)
            for (int x = x0; x < std::min(width, x0 + w); ++x)
                image.Set(x, y);
    }
    for (int y = 0; y < height; ++y)
    {
        if (y % 7 == 3)
            for (int x = 0; x < width; ++x)
                image.Set(x, y);
        for (int n = 0; n < width / 40; ++n)
            image.Set(random.Below(width), y);
        if (width > 2)
            image.Set(width - 1 - (y % 3), y);
        if (y % 5 == 0)
            for (int x = 0; x < width; x += 2)
                image.Set(x, y);
    }
    return image;
}

// The first `columns` bits of each row, pad bits cleared.
Bytes Masked(const Bytes& rows, int columns, int height)
{
    const size_t stride = (static_cast<size_t>(columns) + 7) / 8;
    Bytes out = rows;
    if (columns % 8)
        for (int y = 0; y < height && (static_cast<size_t>(y) + 1) * stride <= out.size(); ++y)
            out[static_cast<size_t>(y) * stride + stride - 1] &= static_cast<uint8_t>(0xFF << (8 - columns % 8));
    return out;
}

struct FaxParams
{
    int k;
    bool endOfLine;
    bool byteAlign;
    bool endOfBlock;
    bool blackIs1;
};

Bytes Encode(const FaxParams& p, const Bytes& rows, int columns, int height, size_t inSlice = 1 << 20,
             size_t outSlice = 1 << 20)
{
    FILT_CCITTFaxEncode encoder;
    EXPECT_TRUE(encoder.SetParameters(p.k, p.endOfLine, p.byteAlign, p.endOfBlock, p.blackIs1, height, columns));
    RunResult r = RunFilter(encoder, rows, inSlice, outSlice);
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.stalled);
    return r.output;
}

RunResult Decode(const FaxParams& p, const Bytes& data, int columns, int height, size_t inSlice = 1 << 20,
                 size_t outSlice = 1 << 20)
{
    FILT_CCITTFaxDecode decoder;
    EXPECT_TRUE(decoder.SetParameters(p.k, p.endOfLine, p.byteAlign, p.endOfBlock, p.blackIs1, height, columns));
    return RunFilter(decoder, data, inSlice, outSlice);
}

std::string BitString(const Bytes& data, size_t bits)
{
    std::string s;
    for (size_t i = 0; i < bits; ++i)
        s += (data[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
    return s;
}

Bytes FromBitString(const std::string& bits)
{
    Bytes out((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    return out;
}
}  // namespace

TEST(FILT_CCITTFax, EncoderByteExamples)
{
    // One white row of 8 in Group 4: V0, then EOFB, padded with zero bits.
    EXPECT_EQ(Encode({-1, false, false, true, false}, Bytes{0xFF}, 8, 1), (Bytes{0x80, 0x08, 0x00, 0x80}));

    // A white run of 5000: the 2560 make-up code, the 2432 make-up code, then
    // the terminating code of 8.
    const Bytes white5000((5000 + 7) / 8, 0xFF);
    EXPECT_EQ(BitString(Encode({0, false, false, false, false}, white5000, 5000, 1), 29),
              "000000011111" "000000011101" "10011");

    // K = 0, EndOfLine, EncodedByteAlign: each end of line ends a byte; after
    // the last row come its end of line and the six of RTC.
    const Bytes two = Encode({0, true, true, true, false}, Bytes{0xFF, 0xFF}, 8, 2);
    const std::string bits = BitString(two, two.size() * 8);
    const std::string row = "10011" "0000000" "000000000001";  // white 8, fill, end of line
    EXPECT_EQ(bits.substr(0, 24), row);
    EXPECT_EQ(bits.substr(24, 24), row);
    EXPECT_EQ(bits.substr(48), std::string(6 * 12, '0').replace(11, 1, "1").replace(23, 1, "1").replace(35, 1, "1")
                                   .replace(47, 1, "1").replace(59, 1, "1").replace(71, 1, "1"));
}

TEST(FILT_CCITTFax, BlackIs1InvertsTheInput)
{
    const Bitmap image = MakeImage(77, 20, 5);
    for (int k : {-1, 0, 3})
        EXPECT_EQ(Encode({k, true, false, true, true}, image.bits, 77, 20),
                  Encode({k, true, false, true, false}, image.Inverted(), 77, 20))
            << "K=" << k;
}

TEST(FILT_CCITTFax, RoundTripAnyParametersAndSplit)
{
    const FaxParams params[] = {
        {-1, false, false, true, true}, {-1, false, true, true, false}, {-1, true, false, false, true},
        {0, false, false, true, true},  {0, true, true, true, false},   {0, false, true, false, true},
        {2, true, false, true, true},   {2, true, true, false, false},  {1, true, false, true, true},
        {3, false, false, true, true},
    };
    const std::pair<size_t, size_t> splits[] = {{1 << 20, 1 << 20}, {1, 1}, {3, 7}};
    for (int width : {1, 61, 1728})
    {
        const int height = width == 1 ? 9 : 23;
        const Bitmap image = MakeImage(width, height, static_cast<uint32_t>(width));
        for (const FaxParams& p : params)
        {
            const Bytes source = p.blackIs1 ? image.bits : image.Inverted();
            for (auto [in, out] : splits)
            {
                const Bytes coded = Encode(p, source, width, height, in, out);
                const RunResult decoded = Decode(p, coded, width, height, out, in);
                ASSERT_TRUE(decoded.ended) << "K=" << p.k << " width " << width;
                EXPECT_EQ(Masked(decoded.output, width, height), Masked(source, width, height))
                    << "K=" << p.k << " EOL=" << p.endOfLine << " align=" << p.byteAlign
                    << " EOB=" << p.endOfBlock << " width " << width << " split " << in << "/" << out;
            }
        }
    }
}

TEST(FILT_CCITTFax, DecoderStopsAtEndOfBlock)
{
    const Bitmap image = MakeImage(100, 10, 9);
    Bytes coded = Encode({-1, false, false, true, true}, image.bits, 100, 10);
    const size_t codedSize = coded.size();
    coded.insert(coded.end(), {'a', 'b', 'c'});

    const RunResult withTail = Decode({-1, false, false, true, true}, coded, 100, 10);
    EXPECT_TRUE(withTail.ended);
    EXPECT_EQ(withTail.consumed, codedSize);  // the bytes after EOFB stay unread
    EXPECT_EQ(Masked(withTail.output, 100, 10), Masked(image.bits, 100, 10));

    // The same data without its EOFB ends quietly after the last whole row.
    const Bytes noEOFB = Encode({-1, false, false, false, true}, image.bits, 100, 10);
    const RunResult plain = Decode({-1, false, false, true, true}, noEOFB, 100, 10, 1, 1);
    EXPECT_TRUE(plain.ended);
    EXPECT_EQ(Masked(plain.output, 100, 10), Masked(image.bits, 100, 10));

    // A carriage return behind the data is no error.
    Bytes withReturn = noEOFB;
    withReturn.push_back('\r');
    const RunResult cr = Decode({-1, false, false, true, true}, withReturn, 100, 10);
    EXPECT_TRUE(cr.ended);
    EXPECT_EQ(Masked(cr.output, 100, 10), Masked(image.bits, 100, 10));
}

TEST(FILT_CCITTFax, RowOfOneColumnAndRowsCountWithoutEndOfBlock)
{
    // Rows decides the end when EndOfBlock is false; what follows stays unread.
    const Bytes source = {0x80, 0x00, 0x80};
    Bytes coded = Encode({0, false, true, false, true}, source, 1, 3);
    const size_t size = coded.size();
    coded.push_back(0x55);
    const RunResult r = Decode({0, false, true, false, true}, coded, 1, 3);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.output, source);
    EXPECT_EQ(r.consumed, size);
}

TEST(FILT_CCITTFax, DecoderErrors)
{
    struct Case
    {
        const char* name;
        FaxParams params;
        int columns;
        int rows;
        std::string bits;  // input as a bit string
        std::string text;  // expected message
    };
    const std::string eol = "000000000001";
    const std::vector<Case> cases = {
        {"end of line inside a one-dimensional row", {0, false, false, true, false}, 16, 1, "10011" + eol,
         "Unexpected EOL encountered"},
        {"end of line inside a two-dimensional row", {-1, false, false, true, false}, 16, 1, "001" "10011" "11" + eol,
         "FILT_CCittFaxDecode error : Unexpected EOL encountered"},
        {"extension code", {-1, false, false, true, false}, 16, 1, "0000001000", "FILT_CCittFaxDecode error : Invalid G4 code encountered"},
        {"vertical code left of a0", {-1, false, false, true, false}, 16, 2, "001" "1000" "11" "1" "1" "0000010",
         "FILT_CCittFaxDecode error : Invalid G4 code encountered"},
        {"bad run code", {0, false, false, true, false}, 16, 1, "000000001000", "Invalid Horizontal G3 code encountered"},
        {"EOFB without EndOfBlock", {-1, false, false, false, false}, 16, 2, eol + eol,
         "FILT_CCittFaxDecode error : Unexpected EOFB encountered"},
        {"data ends before Rows", {-1, false, false, false, false}, 16, 3, "11", ""},
    };
    for (const Case& c : cases)
    {
        FILT_CCITTFaxDecode decoder;
        ASSERT_TRUE(decoder.SetParameters(c.params.k, c.params.endOfLine, c.params.byteAlign, c.params.endOfBlock,
                                          c.params.blackIs1, c.rows, c.columns));
        std::string text;
        const int code = ErrorCode([&] { RunFilter(decoder, FromBitString(c.bits), 1 << 20, 1 << 20); }, &text);
        EXPECT_EQ(code, 1130008) << c.name;
        if (!c.text.empty())
        {
            EXPECT_EQ(text, c.text) << c.name;
        }
    }
}

TEST(FILT_CCITTFax, TooManyTwoDimensionalRows)
{
    // Coded with a one-dimensional row every 5 rows; decoding with K = 4
    // meets a fourth two-dimensional row in a row.
    const Bitmap image = MakeImage(40, 6, 3);
    const Bytes coded = Encode({5, true, false, true, true}, image.bits, 40, 6);
    std::string text;
    EXPECT_EQ(ErrorCode([&] { Decode({4, true, false, true, true}, coded, 40, 6); }, &text), 1130008);
    EXPECT_EQ(text, "More than K-1 consecutive 2-D lines encountered");
    EXPECT_TRUE(Decode({5, true, false, true, true}, coded, 40, 6).ended);
}

TEST(FILT_CCITTFax, ManyChangesInOneRowStayInBounds)
{
    // Horizontal mode with two empty runs, thousands of times in a row of 8,
    // then V0: the changes cancel and the row comes out white.
    std::string bits;
    for (int i = 0; i < 3000; ++i)
        bits += "001" "00110101" "0000110111";
    bits += "1";
    const RunResult r = Decode({-1, false, false, true, true}, FromBitString(bits), 8, 1);
    EXPECT_TRUE(r.ended);
    ASSERT_FALSE(r.output.empty());
    EXPECT_EQ(r.output[0], 0x00);

    // Runs far beyond the width are cut, not written past the row.
    const std::string wide = "000000011111" "000000011111" "000000011111" "00110101";
    FILT_CCITTFaxDecode decoder;
    ASSERT_TRUE(decoder.SetParameters(0, false, false, true, true, 0, 10));
    const RunResult cut = RunFilter(decoder, FromBitString(wide), 1 << 20, 1 << 20);
    EXPECT_TRUE(cut.ended);
    EXPECT_EQ(cut.output, (Bytes{0x00, 0x00}));
    EXPECT_STREQ(decoder.GetMessageText(), "Image is too wide. Expecting 10 columns, found 7680 columns on line 1");
}

TEST(FILT_CCITTFax, DamagedDataNeverHangs)
{
    Random random(77);
    for (int round = 0; round < 200; ++round)
    {
        Bytes data(static_cast<size_t>(1 + random.Below(300)));
        for (auto& b : data)
            b = static_cast<uint8_t>(random.Next());
        const int k = round % 3 - 1;
        FILT_CCITTFaxDecode decoder;
        ASSERT_TRUE(decoder.SetParameters(k, round % 4 == 0, round % 5 == 0, round % 2 == 0, false, 20,
                                          1 + random.Below(300)));
        try
        {
            const RunResult r = RunFilter(decoder, data, 1 + static_cast<size_t>(random.Below(5)), 7);
            EXPECT_TRUE(r.ended);
            EXPECT_FALSE(r.stalled);
        }
        catch (const GLIB_Exception& e)
        {
            EXPECT_EQ(e.GetCode(), 1130008);
        }
    }
}

TEST(FILT_CCITTFax, ParameterFailures)
{
    FILT_CCITTFaxDecode decoder;
    EXPECT_FALSE(decoder.SetParameters(0, false, false, false, false, 0, 100));
    EXPECT_STREQ(decoder.GetMessageText(), "FILT_CCittFaxDecode error : Must specify positive Rows or EndOfBlock");
    EXPECT_FALSE(decoder.SetParameters(0, false, false, true, false, 0, 100, true, true, 2, 2));

    FILT_CCITTFaxEncode encoder;
    EXPECT_FALSE(encoder.SetParameters(-1, false, false, true, false, 0, 100));
    std::string text;
    EXPECT_EQ(ErrorCode([&] { RunFilter(encoder, Bytes(13, 0), 4, 4); }, &text), 1130007);
    EXPECT_EQ(text, "Must specify positive Rows");

    // Input that ends before all rows is an error, not a wait without end.
    FILT_CCITTFaxEncode shortInput;
    ASSERT_TRUE(shortInput.SetParameters(-1, false, false, true, false, 3, 16));
    EXPECT_EQ(ErrorCode([&] { RunFilter(shortInput, Bytes(5, 0), 2, 64); }), 1130007);
    // So is input without a byte (the row copy never reads an empty buffer).
    FILT_CCITTFaxEncode noInput;
    ASSERT_TRUE(noInput.SetParameters(-1, false, false, true, false, 3, 16));
    EXPECT_EQ(ErrorCode([&] { RunFilter(noInput, Bytes(), 2, 64); }), 1130007);
}

TEST(FILT_CCITTFax, StripsContinueTheReferenceLine)
{
    // One Group 4 image cut into two strips at a row boundary, each strip
    // decoded by its own SetParameters call.
    const Bitmap image = MakeImage(64, 8, 21);
    const Bytes whole = Encode({-1, false, true, false, true}, image.bits, 64, 8);
    const Bytes firstFour = Encode({-1, false, true, false, true}, Bytes(image.bits.begin(), image.bits.begin() + 32), 64, 4);
    ASSERT_EQ(Bytes(whole.begin(), whole.begin() + static_cast<long>(firstFour.size())), firstFour);
    const Bytes second(whole.begin() + static_cast<long>(firstFour.size()), whole.end());

    FILT_CCITTFaxDecode decoder;
    ASSERT_TRUE(decoder.SetParameters(-1, false, true, false, true, 4, 64, true, true, 0, 2, true));
    RunResult a = RunFilter(decoder, firstFour, 1 << 20, 1 << 20);
    ASSERT_TRUE(decoder.SetParameters(-1, false, true, false, true, 4, 64, true, true, 1, 2, false));
    RunResult b = RunFilter(decoder, second, 1 << 20, 1 << 20);
    a.output.insert(a.output.end(), b.output.begin(), b.output.end());
    EXPECT_EQ(a.output, image.bits);
}

namespace
{
// Minimal single-strip, little-endian TIFF files for the libtiff tools.
struct TiffImage
{
    int width = 0;
    int height = 0;
    int compression = 1;
    uint32_t t4Options = 0;
    Bytes strip;
};

void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

uint32_t Get(const Bytes& b, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | (at + static_cast<size_t>(i) < b.size() ? b[at + static_cast<size_t>(i)] : 0);
    return v;
}

// Photometric "min is white": a 1 bit is black.
Bytes WriteTiff(const TiffImage& image)
{
    std::map<int, std::pair<int, uint32_t>> tags = {  // tag -> (type, value); 3 SHORT, 4 LONG
        {256, {4, static_cast<uint32_t>(image.width)}}, {257, {4, static_cast<uint32_t>(image.height)}},
        {258, {3, 1}}, {259, {3, static_cast<uint32_t>(image.compression)}}, {262, {3, 0}}, {273, {4, 0}},
        {277, {3, 1}}, {278, {4, static_cast<uint32_t>(image.height)}},
        {279, {4, static_cast<uint32_t>(image.strip.size())}}};
    if (image.compression == 3)
        tags[292] = {4, image.t4Options};
    if (image.compression == 4)
        tags[293] = {4, 0};
    const uint32_t ifdSize = 2 + 12 * static_cast<uint32_t>(tags.size()) + 4;
    tags[273].second = 8 + ifdSize;
    Bytes out = {'I', 'I', 42, 0};
    Put32(out, 8);
    Put16(out, static_cast<uint32_t>(tags.size()));
    for (const auto& [tag, entry] : tags)
    {
        Put16(out, static_cast<uint32_t>(tag));
        Put16(out, static_cast<uint32_t>(entry.first));
        Put32(out, 1);
        if (entry.first == 3)
        {
            Put16(out, entry.second);
            Put16(out, 0);
        }
        else
        {
            Put32(out, entry.second);
        }
    }
    Put32(out, 0);
    out.insert(out.end(), image.strip.begin(), image.strip.end());
    return out;
}

TiffImage ReadTiff(const Bytes& file)
{
    TiffImage image;
    if (file.size() < 8 || file[0] != 'I')
        return image;
    const size_t ifd = Get(file, 4, 4);
    const uint32_t count = Get(file, ifd, 2);
    uint32_t offset = 0, size = 0, stripCount = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const size_t at = ifd + 2 + 12 * i;
        const uint32_t tag = Get(file, at, 2), type = Get(file, at + 2, 2);
        const uint32_t value = type == 3 ? Get(file, at + 8, 2) : Get(file, at + 8, 4);
        if (tag == 256) image.width = static_cast<int>(value);
        if (tag == 257) image.height = static_cast<int>(value);
        if (tag == 259) image.compression = static_cast<int>(value);
        if (tag == 292) image.t4Options = value;
        if (tag == 273) { offset = value; stripCount = Get(file, at + 4, 4); }
        if (tag == 279) size = value;
    }
    if (stripCount == 1 && offset + size <= file.size())
        image.strip.assign(file.begin() + offset, file.begin() + offset + size);
    return image;
}

struct OracleMode
{
    const char* tiffcp;  // compression option of tiffcp
    FaxParams params;    // how this system reads (or writes) the same data
    int compression;     // TIFF compression of our own coded data
    uint32_t t4Options;
};

const OracleMode kOracleModes[] = {
    {"g4", {-1, false, false, false, true}, 4, 0},
    {"g3:1d", {0, false, false, true, true}, 2, 0},
    {"g3:1d:fill", {0, false, false, true, true}, 2, 0},
    {"g3:2d", {4, true, false, true, true}, 3, 1},
    {"g3:2d:fill", {4, true, true, true, true}, 3, 5},
};
}  // namespace

TEST(FILT_CCITTFax, DecodesWhatLibtiffEncodes)
{
    if (!HaveTool("tiffcp"))
        GTEST_SKIP() << "tiffcp not installed";
    TempDir dir;
    for (int width : {1725, 5200})
    {
        const Bitmap image = MakeImage(width, 40, static_cast<uint32_t>(width) + 1);
        WriteFile(dir.File("plain.tif"), WriteTiff({width, 40, 1, 0, image.bits}));
        for (const OracleMode& mode : kOracleModes)
        {
            ASSERT_EQ(RunCommand("tiffcp -r 40 -c " + std::string(mode.tiffcp) + " " + dir.File("plain.tif") + " " +
                                 dir.File("fax.tif")),
                      0);
            const TiffImage fax = ReadTiff(ReadFile(dir.File("fax.tif")));
            ASSERT_FALSE(fax.strip.empty()) << mode.tiffcp;
            FaxParams p = mode.params;
            p.endOfBlock = true;  // libtiff writes no RTC or EOFB; the data simply ends
            for (size_t slice : {size_t(1) << 20, size_t(1)})
            {
                const RunResult r = Decode(p, fax.strip, width, 40, slice, slice == 1 ? 5 : slice);
                EXPECT_TRUE(r.ended);
                EXPECT_EQ(Masked(r.output, width, 40), Masked(image.bits, width, 40))
                    << mode.tiffcp << " width " << width << " slice " << slice;
            }
        }
    }
}

TEST(FILT_CCITTFax, LibtiffDecodesWhatWeEncode)
{
    if (!HaveTool("tiffcp"))
        GTEST_SKIP() << "tiffcp not installed";
    TempDir dir;
    for (int width : {1725, 5200})
    {
        const Bitmap image = MakeImage(width, 40, static_cast<uint32_t>(width) + 2);
        for (const OracleMode& mode : kOracleModes)
        {
            FaxParams p = mode.params;
            if (mode.compression == 2)  // modified Huffman: byte-aligned rows, no end of line
                p = {0, false, true, false, true};
            const Bytes coded = Encode(p, image.bits, width, 40, 13, 5);
            WriteFile(dir.File("ours.tif"), WriteTiff({width, 40, mode.compression, mode.t4Options, coded}));
            ASSERT_EQ(RunCommand("tiffcp -c none " + dir.File("ours.tif") + " " + dir.File("back.tif")), 0)
                << mode.tiffcp;
            const TiffImage back = ReadTiff(ReadFile(dir.File("back.tif")));
            EXPECT_EQ(Masked(back.strip, width, 40), Masked(image.bits, width, 40))
                << "K=" << p.k << " compression " << mode.compression << " width " << width;
        }
    }
}

TEST(FILT_CCITTFax, EncoderAndDecoderInAPipe)
{
    // Small pipe buffers and caller windows: both filters wait with their
    // input taken, so the pipe never spins.
    const Bitmap image = MakeImage(203, 31, 17);
    for (int k : {-1, 0, 2})
    {
        FILT_FilterPipe pipe(16);
        auto* encoder = new FILT_CCITTFaxEncode;
        auto* decoder = new FILT_CCITTFaxDecode;
        ASSERT_TRUE(encoder->SetParameters(k, k > 0, false, true, true, 31, 203));
        ASSERT_TRUE(decoder->SetParameters(k, k > 0, false, true, true, 31, 203));
        pipe.Append(encoder);
        pipe.Append(decoder);
        const RunResult r = RunFilter(pipe, image.bits, 5, 3);
        EXPECT_TRUE(r.ended) << "K=" << k;
        EXPECT_FALSE(r.stalled) << "K=" << k;
        EXPECT_EQ(Masked(r.output, 203, 31), Masked(image.bits, 203, 31)) << "K=" << k;
    }
}
