// Mesh encodings, the bit writer and reader, and the triangles and patches
// the reader assembles.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF_MeshTestSupport.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDF_MeshEncoding Encoding(int32_t flagBits, int32_t coordinateBits, int32_t componentBits,
                           std::vector<double> ranges, uint32_t perRow = 0)
{
    return CPDF_MeshEncoding(flagBits, coordinateBits, componentBits,
                             CPDF_DecodeArray(ranges.data(), static_cast<int32_t>(ranges.size() / 2)), perRow);
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// An encoding whose raw values are the user values: 8-bit fields over [0 255].
CPDF_MeshEncoding Identity8(int32_t flagBits, int32_t values, uint32_t perRow = 0)
{
    std::vector<double> ranges;
    for (int32_t r = 0; r < values + 2; ++r)
        ranges.insert(ranges.end(), {0.0, 255.0});
    return Encoding(flagBits, 8, 8, ranges, perRow);
}

std::vector<std::string> ReadAll(const std::string& bytes, int32_t type, const CPDF_MeshEncoding& encoding,
                                 bool elements, size_t chunk = 4096)
{
    CPDF_ChunkedMeshReader reader(bytes, chunk, type, encoding);
    CPDF_MeshVertex record;
    std::vector<std::string> out;
    while (elements ? reader.ReadElement(record) : reader.ReadVertex(record))
        out.push_back(CPDF_RecordText(record));
    return out;
}

TEST(CPDF_MeshEncodingTest, DecodeAndEncode)
{
    const CPDF_MeshEncoding e16 = Encoding(8, 16, 16, {0, 100, -10, 10, 0, 1});
    EXPECT_EQ(e16.GetNumValues(), 1);
    EXPECT_EQ(e16.DecodeValue(0, 65535), 1.0);
    EXPECT_EQ(e16.EncodeValue(0, 1.0), 65535u);
    EXPECT_EQ(e16.DecodePoint(0, 65535), GRPH_Point(0, 10));
    // Rounding half up: over [0 255] in 8 bits the midpoint of raw 1 and 2
    // is 1.5.
    const CPDF_MeshEncoding e8 = Identity8(8, 1);
    EXPECT_EQ(e8.EncodeValue(0, 1.4999), 1u);
    EXPECT_EQ(e8.EncodeValue(0, 1.5), 2u);
    EXPECT_EQ(e8.EncodeValue(0, -3), 0u);
    EXPECT_EQ(e8.EncodeValue(0, 300), 255u);
    EXPECT_EQ(e8.EncodeValue(0, std::numeric_limits<double>::quiet_NaN()), 0u);
    // Inverted ranges work both ways.
    const CPDF_MeshEncoding inverted = Encoding(8, 8, 8, {10, 0, 0, 1, 0, 1});
    EXPECT_EQ(inverted.DecodePoint(255, 0).x, 0.0);
    uint32_t x = 0, y = 0;
    inverted.EncodePoint(GRPH_Point(10, 1), &x, &y);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 255u);
    // 32-bit coordinates are unsigned.
    const CPDF_MeshEncoding e32 = Encoding(8, 32, 8, {0, 4294967295.0, 0, 1, 0, 1});
    EXPECT_EQ(e32.DecodePoint(4294967295u, 4294967295u), GRPH_Point(4294967295.0, 1));
    EXPECT_EQ(e32.DecodePoint(0x80000001u, 0).x, 2147483649.0);
    // A zero-width range decodes to its minimum; above it encodes as the
    // maximum raw value, everything else as 0.
    const CPDF_MeshEncoding flat = Encoding(8, 8, 8, {5, 5, 0, 1, 0.5, 0.5});
    EXPECT_EQ(flat.DecodeValue(0, 200), 0.5);
    EXPECT_EQ(flat.EncodeValue(0, 0.6), 255u);
    EXPECT_EQ(flat.EncodeValue(0, 0.5), 0u);
    EXPECT_EQ(flat.EncodeValue(0, 0.4), 0u);
    // Ranges for x and y only: no colour values. Fewer: no point decodes.
    EXPECT_EQ(Encoding(8, 8, 8, {0, 1, 0, 1}).GetNumValues(), 0);
    try {
        Encoding(8, 8, 8, {0, 1}).DecodePoint(1, 1);
        ADD_FAILURE() << "decoded without a y range";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128006);
    }
    EXPECT_EQ(CPDF_MeshEncoding::MaxValue(32), 4294967295u);
    EXPECT_EQ(CPDF_MeshEncoding::MaxValue(0), 0u);
}

TEST(CPDF_MeshEncodingTest, SharedUntilChangedAndReadFromDictionary)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const CPDF_MeshEncoding read(
        doc.ParseObject("<< /BitsPerCoordinate 16 /BitsPerComponent 4 /Decode [0 1 2 3 4 5] >>", 0));
    EXPECT_EQ(read.GetBitsPerFlag(), 0);
    EXPECT_EQ(read.GetBitsPerCoordinate(), 16);
    EXPECT_EQ(read.GetBitsPerComponent(), 4);
    EXPECT_EQ(read.GetVerticesPerRow(), 0u);
    CPDF_MeshEncoding copy = read;
    const double ranges[] = {0, 2, 0, 2};
    copy.SetDecodeValues(CPDF_DecodeArray(ranges, 2));
    EXPECT_EQ(copy.GetNumValues(), 0);
    EXPECT_EQ(read.GetNumValues(), 1);
    EXPECT_EQ(read.GetDecodeValues().GetHigh(2), 5.0);
}

TEST(CPDF_MeshEncodingTest, CheckMessages)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const struct {
        const char* dict;
        const char* text;
    } cases[] = {
        {"<< /BitsPerFlag 0 /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 1 0 1 0 1] >>", ""},
        {"[1 2]", "Mesh encoding dictionary must be a Stream or Dictionary, found Array"},
        {"<< >>",
         "Mesh encoding missing BitsPerComponent.\nMesh encoding missing BitsPerCoordinate.\n"
         "Mesh encoding missing Decode array."},
        {"<< /BitsPerFlag 3 /VerticesPerRow 1 /BitsPerComponent 3 /BitsPerCoordinate 5 /Decode [0 1 0 1] >>",
         "Mesh encoding BitsPerFlag should be 2, 4, or 8. Found 3\n"
         "Mesh encoding VerticesPerRow should be at least 2, found: 1\n"
         "Mesh encoding BitsPerComponent should be 1, 2, 4, 8, 12, or 16. Found 3\n"
         "Mesh encoding BitsPerCoordinate should be 1, 2, 4, 8, 12, 16, 24, or 32. Found 5"},
        {"<< /BitsPerFlag /x /VerticesPerRow 2.5 /BitsPerComponent (8) /BitsPerCoordinate true /Decode [0 1 0] >>",
         "Mesh encoding BitsPerFlag should be an Integer, found: Name\n"
         "Mesh encoding VerticesPerRow should be an Integer, found: Real\n"
         "Mesh encoding BitsPerComponent should be an Integer, found: String\n"
         "Mesh encoding BitsPerCoordinate should be an Integer, found: Boolean\n"
         "Mesh encoding has invalid Decode array: "},
        // Without ranges for both x and y no point can be read.
        {"<< /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 1] >>",
         "Mesh encoding Decode array needs ranges for x and y, found length 2"},
    };
    for (const auto& c : cases) {
        std::string messages;
        EXPECT_EQ(CPDF_MeshEncoding::IsValid(doc.ParseObject(c.dict, 0), &messages), *c.text == 0) << c.dict;
        EXPECT_EQ(messages.substr(0, std::string(c.text).size()), c.text) << c.dict;
    }
}

TEST(CPDF_MeshVertexTest, ResizeClearsEverything)
{
    CPDF_MeshVertex record = CPDF_MakeRecord(3, {{1, 2}, {3, 4}}, {{0.5}, {0.7}});
    record.Resize(1, 3, 3, 2);
    EXPECT_EQ(CPDF_RecordText(record), "f1 (0 0) (0 0) (0 0) [0 0] [0 0] [0 0]");
}

TEST(CPDF_MeshWriterTest, BitLayout)
{
    // 2-bit flag, 8-bit x, y and one value: 26 bits in 4 bytes.
    const CPDF_MeshEncoding e = Encoding(2, 8, 8, {0, 255, 0, 255, 0, 255});
    EXPECT_EQ(CPDF_WriteMesh(e, {CPDF_MakeRecord(3, {{0xAA, 0x55}}, {{0xFF}})}),
              Bytes({0xEA, 0x95, 0x7F, 0xC0}));

    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    {
        CPDF_MeshWriter writer(data, e, 5);  // a flush before nearly every value
        writer.WriteBits(0, 4);
        writer.WriteBits(0x3, 2);
        writer.WriteBits(0xABC, 12);  // at bit 6: ..11 | 1010 1111 | 00..
        writer.WriteBits(0x3, 2);
        writer.WriteBits(0xDEADBEEF, 32);  // at bit 4, over five bytes
        writer.WriteBits(0x5, 4);
        writer.AlignToByte();
        writer.WriteBits(0x1, 1);
        // Destroyed without a flush: the complete bytes are kept, the
        // started one is not.
    }
    data.FinishWriting();
    EXPECT_EQ(CPDF_ReadAllBytes(data), Bytes({0x0E, 0xAF, 0x3D, 0xEA, 0xDB, 0xEE, 0xF5}));

    // With room for everything, nothing is flushed before the writer goes:
    // its destructor alone hands the complete bytes to the stream.
    GLOB_StreamData held(GLOB_Object(), GLOB_Object(), 0);
    {
        CPDF_MeshWriter writer(held, e, 4096);
        writer.WriteBits(0xDEADBEEF, 32);
        writer.WriteBits(0x12, 8);
        writer.WriteBits(0x3, 2);
    }
    held.FinishWriting();
    EXPECT_EQ(CPDF_ReadAllBytes(held), Bytes({0xDE, 0xAD, 0xBE, 0xEF, 0x12}));

    VX_LogCapture log;
    CPDF_MeshWriter writer;
    EXPECT_THROW(writer.WriteBits(1, 3), GLIB_FatalException);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, L"Illegal number of bits (should be 0, 1, 2, 4, 8, 12, 16, 24, or 32): 3");
}

// Records of every shape under every width, written and read back, in any
// chunking.
TEST(CPDF_MeshRoundTripTest, EveryWidthPositionAndShape)
{
    const int32_t coordinateBits[] = {1, 2, 4, 8, 12, 16, 24, 32};
    const int32_t componentBits[] = {1, 2, 4, 8, 12, 16};
    const int32_t flagBits[] = {0, 2, 4, 8};
    int32_t caseNumber = 0;
    for (int32_t type = 4; type <= 7; ++type)
        for (int32_t cb : coordinateBits)
            for (int32_t vb : componentBits) {
                const int32_t fb = type == 5 ? 0 : flagBits[caseNumber++ % 4];
                const CPDF_MeshEncoding e = Encoding(fb, cb, vb, {-10, 90, 0, 50, 0, 1, 1, 0}, 2);
                const double xStep = 100.0 / CPDF_MeshEncoding::MaxValue(cb);
                const double yStep = 50.0 / CPDF_MeshEncoding::MaxValue(cb);
                const double vStep = 1.0 / CPDF_MeshEncoding::MaxValue(vb);
                std::vector<CPDF_MeshVertex> records;
                for (int32_t r = 0; r < 6; ++r) {
                    // Flagged patches follow an unflagged one; the values sit
                    // on raw steps so that they come back exactly.
                    const int32_t flag = fb == 0 || r == 0 ? 0 : r % (fb == 2 ? 4 : 4);
                    const int32_t points = type < 6 ? 1 : (type == 6 ? 12 : 16) - (flag ? 4 : 0);
                    const int32_t colors = type < 6 ? 1 : (flag ? 2 : 4);
                    std::vector<GRPH_Point> pts;
                    for (int32_t p = 0; p < points; ++p) {
                        const uint32_t max = CPDF_MeshEncoding::MaxValue(cb);
                        const uint32_t rx = static_cast<uint32_t>((7u * (p + 1) + 13u * r) % (max + 1ull));
                        const uint32_t ry = static_cast<uint32_t>(max - (3u * p + r) % (max + 1ull));
                        pts.emplace_back(-10 + rx * xStep, ry * yStep);
                    }
                    std::vector<std::vector<double>> cols;
                    for (int32_t c = 0; c < colors; ++c) {
                        const uint32_t max = CPDF_MeshEncoding::MaxValue(vb);
                        cols.push_back({((c + r) % (max + 1)) * vStep, 1 - ((c * 5 + 1) % (max + 1)) * vStep});
                    }
                    records.push_back(CPDF_MakeRecord(flag, pts, cols));
                }
                const std::string bytes = CPDF_WriteMesh(e, records, 5 + caseNumber % 7);
                std::vector<std::string> expected;
                for (const CPDF_MeshVertex& r : records)
                    expected.push_back(CPDF_RecordText(r));
                for (size_t chunk = 1; chunk <= 7; ++chunk) {
                    SCOPED_TRACE("type " + std::to_string(type) + " bits " + std::to_string(fb) + "/" +
                                 std::to_string(cb) + "/" + std::to_string(vb) + " chunk " + std::to_string(chunk));
                    EXPECT_EQ(ReadAll(bytes, type, e, false, chunk), expected);
                }
                // Read through stream data too.
                CPDF_MeshReader reader(GLOB_StreamData(bytes), type, e);
                CPDF_MeshVertex record;
                size_t n = 0;
                while (reader.ReadVertex(record))
                    EXPECT_EQ(CPDF_RecordText(record), expected[n++]);
                EXPECT_EQ(n, expected.size());
            }
}

TEST(CPDF_MeshReaderTest, FreeFormTriangles)
{
    const CPDF_MeshEncoding e = Identity8(8, 1);
    // Flags 0, 1, 1, 2, 1 over vertices a..g at x = 1..7 (value = x * 10).
    std::string bytes;
    const int flags[] = {0, 0, 0, 1, 1, 2, 1};
    for (int v = 0; v < 7; ++v)
        bytes += Bytes({flags[v], v + 1, 0, (v + 1) * 10});
    std::vector<std::string> xs;
    for (const std::string& t : ReadAll(bytes, 4, e, true)) {
        xs.push_back(t.substr(0, t.find('[')));
    }
    EXPECT_EQ(xs, (std::vector<std::string>{"f0 (1 0) (2 0) (3 0) ", "f0 (4 0) (2 0) (3 0) ",
                                            "f0 (4 0) (5 0) (3 0) ", "f0 (6 0) (5 0) (3 0) ",
                                            "f0 (6 0) (5 0) (7 0) "}));
    // Without flags every three vertices make a triangle; a short tail
    // ends the reading with false.
    const CPDF_MeshEncoding noFlags = Identity8(0, 1);
    EXPECT_EQ(ReadAll(Bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4}), 4, noFlags, true),
              std::vector<std::string>{"f0 (1 1) (2 2) (3 3) [1] [2] [3]"});
    // A flagged first vertex goes to slot 1 of a zero record.
    EXPECT_EQ(ReadAll(Bytes({1, 9, 9, 9}), 4, e, true), std::vector<std::string>{"f0 (0 0) (9 9) (0 0) [0] [9] [0]"});
}

TEST(CPDF_MeshReaderTest, LatticeTriangles)
{
    const CPDF_MeshEncoding e = Identity8(0, 0, 3);
    std::string bytes;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            bytes += Bytes({col, row});
    for (size_t chunk : {1u, 3u, 4096u}) {
        const std::vector<std::string> triangles = ReadAll(bytes, 5, e, true, chunk);
        EXPECT_EQ(triangles, (std::vector<std::string>{
                                 "f0 (0 0) (1 0) (0 1) [] [] []", "f0 (1 0) (1 1) (0 1) [] [] []", "f0 (1 0) (2 0) (1 1) [] [] []",
                                 "f0 (2 0) (2 1) (1 1) [] [] []", "f0 (0 1) (1 1) (0 2) [] [] []", "f0 (1 1) (1 2) (0 2) [] [] []",
                                 "f0 (1 1) (2 1) (1 2) [] [] []", "f0 (2 1) (2 2) (1 2) [] [] []"}));
    }
    // Data ending inside the last row: no triangles of that row pair.
    EXPECT_EQ(ReadAll(bytes.substr(0, bytes.size() - 1), 5, e, true).size(), 4u);
    EXPECT_TRUE(ReadAll(bytes, 5, Identity8(0, 0, 1), true).empty());
    // A huge row over a few bytes reads only those bytes.
    EXPECT_TRUE(ReadAll(bytes, 5, Identity8(0, 0, 0xFFFFFFFFu), true).empty());
}

TEST(CPDF_MeshReaderTest, PatchRings)
{
    const CPDF_MeshEncoding e = Identity8(8, 1);
    std::string coons = Bytes({0});
    for (int p = 0; p < 12; ++p)
        coons += Bytes({p, p});
    coons += Bytes({10, 11, 12, 13});
    coons += Bytes({2});
    for (int p = 0; p < 8; ++p)
        coons += Bytes({100 + p, 100 + p});
    coons += Bytes({20, 21});
    const std::vector<std::string> patches = ReadAll(coons, 6, e, true);
    ASSERT_EQ(patches.size(), 2u);
    // Flag 2: the previous points 6 to 9 and colours 2 and 3 are the new
    // patch's first edge and colours (corner 0 in slot 6); the eight new
    // points follow them round the ring.
    EXPECT_EQ(patches[1],
              "f2 (102 102) (103 103) (104 104) (105 105) (106 106) (107 107) (6 6) (7 7) (8 8) (9 9) (100 100)"
              " (101 101) [20] [21] [12] [13]");
    // Stored records as they are: 12 and 4, then 8 and 2.
    const std::vector<std::string> stored = ReadAll(coons, 6, e, false);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].substr(0, 12), "f2 (100 100)");
    EXPECT_EQ(std::count(stored[1].begin(), stored[1].end(), '('), 8);

    // A flagged tensor patch reads 12 points and 2 colours, and the next
    // record starts right after them.
    std::string tensor = Bytes({0});
    for (int p = 0; p < 16; ++p)
        tensor += Bytes({p, 0});
    tensor += Bytes({1, 2, 3, 4, 1});
    for (int p = 0; p < 12; ++p)
        tensor += Bytes({50 + p, 1});
    tensor += Bytes({5, 6, 0});
    for (int p = 0; p < 16; ++p)
        tensor += Bytes({200, 200});
    tensor += Bytes({7, 7, 7, 7, 9});  // a short tail
    const std::vector<std::string> read = ReadAll(tensor, 7, e, true);
    ASSERT_EQ(read.size(), 3u);
    // Corner 0 in slot 3: the previous points 3 to 6 are the shared edge,
    // interior point k sits in slot 12 + (k + 1) mod 4.
    EXPECT_EQ(read[1],
              "f1 (55 1) (56 1) (57 1) (3 0) (4 0) (5 0) (6 0) (50 1) (51 1) (52 1) (53 1) (54 1)"
              " (61 1) (58 1) (59 1) (60 1) [6] [2] [3] [5]");
    EXPECT_EQ(read[2].substr(0, 13), "f0 (200 200) ");
}

}  // namespace
