#include "FILT/FILT_Error.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"

#include "FILT_TestDrive.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

#include <memory>

using namespace filt_test;

namespace {

struct Params {
    int predictor;
    int columns;
    int colors;
    int bits;
};

template <class T>
std::unique_ptr<T> Make(const Params& p)
{
    auto f = std::make_unique<T>();
    f->SetPredictor(p.predictor);
    f->SetColumns(p.columns);
    f->SetColors(p.colors);
    f->SetBitsPerComponent(p.bits);
    return f;
}

Bytes Encode(const Params& p, const Bytes& data)
{
    return DriveAll(*Make<FILT_PredictEncode>(p), data);
}

Bytes Decode(const Params& p, const Bytes& data)
{
    return DriveAll(*Make<FILT_PredictDecode>(p), data);
}

std::pair<int, std::string> Failure(FILT_Filter& f, const Bytes& data)
{
    Bytes store = data;
    FILT_FilterBuffer in(store.data(), store.size(), false), out(256);
    in.Produce(store.size());
    in.SetEndOfData(true);
    try {
        for (int i = 0; i < 100 && !out.IsEndOfData(); ++i) {
            out.Reset();
            f.ProcessBytes(in, out);
        }
    } catch (const GLIB_Exception& e) {
        return {e.GetCode(), e.GetNarrowMessage()};
    }
    return {0, ""};
}

TEST(FILT_Predict, RowExamples)
{
    struct Case {
        const char* name;
        Params p;
        const char* raw;
        const char* encoded;
    };
    const Case cases[] = {
        // First row against a zero previous row; Up then works on the first.
        {"up", {12, 3, 1, 8}, "010203 040608", "02010203 02030405"},
        {"sub", {11, 3, 1, 8}, "0A0B0D", "010A0102"},
        {"sub rgb", {11, 2, 3, 8}, "102030 112233", "01102030 010203"},
        {"average", {13, 2, 1, 8}, "0402 0608", "030400 030404"},
        {"paeth", {14, 2, 1, 8}, "0402 0608", "0404FE 040204"},
        {"none", {10, 2, 1, 8}, "0402 0608", "000402 000608"},
        // Sub and Paeth score alike: the earlier, Sub, is kept.
        {"optimum tie", {15, 2, 1, 8}, "0102", "01 0101"},
        {"optimum all equal", {15, 2, 1, 8}, "0000 0000", "01 0000 01 0000"},
        // Up strictly better on the second row.
        {"optimum up", {15, 2, 1, 8}, "0102 0203", "01 0101 02 0101"},
        // 1-bit samples: one byte per pixel for the PNG filters.
        {"1-bit sub", {11, 16, 1, 1}, "F00F", "01F01F"},
        // Short last row: encoded and sent with its type byte.
        {"short last row", {12, 3, 1, 8}, "010203 05", "02010203 0204"},
        {"tiff 8-bit", {2, 3, 1, 8}, "0A0B09 010101", "0A01FE 010000"},
        // 4-bit samples: differences wrap within 4 bits.
        {"tiff 4-bit", {2, 4, 1, 4}, "1F 2E", "1E 3C"},
        {"tiff 2 colours", {2, 2, 2, 8}, "0102 0304", "0102 0202"},
        {"identity", {1, 2, 1, 8}, "0102 0304 05", "0102 0304 05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encode(c.p, Hex(c.raw)), Hex(c.encoded));
        EXPECT_EQ(Decode(c.p, Hex(c.encoded)), Hex(c.raw));
    }
}

TEST(FILT_Predict, DecoderTakesEachRowsOwnType)
{
    // Rows of types 0 to 4, decoded under 10 and under 15 alike.
    const Bytes encoded = Hex("00 0102 01 0101 02 0101 03 0101 04 0101");
    const Bytes expected = Hex("0102 0102 0203 0203 0304");
    EXPECT_EQ(Decode({10, 2, 1, 8}, encoded), expected);
    EXPECT_EQ(Decode({15, 2, 1, 8}, encoded), expected);
    // Short last row and a type byte alone at the end.
    EXPECT_EQ(Decode({12, 3, 1, 8}, Hex("02010203 0204")), Hex("010203 05"));
    EXPECT_EQ(Decode({12, 3, 1, 8}, Hex("02010203 02")), Hex("010203"));
}

TEST(FILT_Predict, Failures)
{
    {
        auto dec = Make<FILT_PredictDecode>({7, 1, 1, 8});
        auto [code, text] = Failure(*dec, Hex("00"));
        EXPECT_EQ(code, FILT_kErrPredictDecode);
        EXPECT_EQ(text, "Unrecognized Prediction: 7");
    }
    {
        VX_LogCapture log;
        auto enc = Make<FILT_PredictEncode>({3, 1, 1, 8});
        auto [code, text] = Failure(*enc, Hex("00"));
        EXPECT_EQ(code, FILT_kErrPredictEncode);
        EXPECT_EQ(text, "Unrecognized Prediction: 3");
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, 2u);
        EXPECT_EQ(log.Texts()[0], "Unrecognized Prediction: 3");
    }
    {
        // A bad row type after one good row; the type byte is at position 4.
        auto dec = Make<FILT_PredictDecode>({15, 3, 1, 8});
        auto [code, text] = Failure(*dec, Hex("00010203 07010203"));
        EXPECT_EQ(code, FILT_kErrPredictDecode);
        EXPECT_EQ(text, "Unrecognized PNG Prediction Code detected: 7 Offset: 5");
        // Later calls fail the same way instead of decoding on.
        EXPECT_EQ(Failure(*dec, Hex("00")).second, text);
    }
    const Params unusable[] = {
        {12, 0, 1, 8}, {12, 1, -1, 8}, {2, 1 << 30, 4, 16}, {12, 4, 1, 0}, {12, 4, 1, -1},
        {2, 4, 1, 0},  {15, 4, 3, -8}, {11, 4, 1, -2147483647},
    };
    for (const Params& p : unusable) {
        // Parameters that give no usable row are refused, never looped on.
        SCOPED_TRACE(std::to_string(p.predictor) + " " + std::to_string(p.columns) + " " + std::to_string(p.colors) +
                     " " + std::to_string(p.bits));
        const std::string text = "Invalid predictor parameters: Columns " + std::to_string(p.columns) + " Colors " +
                                 std::to_string(p.colors) + " BitsPerComponent " + std::to_string(p.bits);
        EXPECT_EQ(Failure(*Make<FILT_PredictDecode>(p), Hex("0001")),
                  std::make_pair(int(FILT_kErrPredictDecode), text));
        EXPECT_EQ(Failure(*Make<FILT_PredictEncode>(p), Hex("0001")),
                  std::make_pair(int(FILT_kErrPredictEncode), text));
    }
    {
        VX_LogCapture log;
        auto dec = Make<FILT_PredictDecode>({2, 4, 1, 16});
        EXPECT_THROW(Failure(*dec, Hex("0001")), GLIB_FatalException);
    }
}

TEST(FILT_Predict, RoundTripsEveryPredictorUnderRandomChunks)
{
    std::mt19937 rng(5);
    const Params params[] = {
        {1, 7, 1, 8},  {2, 5, 3, 8},  {2, 13, 1, 1}, {2, 9, 2, 2},  {2, 7, 3, 4},  {10, 9, 3, 8},
        {11, 9, 3, 8}, {12, 9, 3, 8}, {13, 9, 3, 8}, {14, 9, 3, 8}, {15, 9, 3, 8}, {15, 33, 1, 1},
        {15, 5, 4, 16}, {13, 3, 2, 2}, {11, 9, 4, 8}, {13, 9, 4, 8}, {14, 9, 4, 8}, {15, 10, 4, 8},
        {14, 1, 3, 8},  {15, 1, 4, 8},
    };
    for (const Params& p : params) {
        SCOPED_TRACE(p.predictor * 1000 + p.columns);
        const Bytes data = MixedBytes(rng, 5000 + rng() % 300);
        auto enc = Make<FILT_PredictEncode>(p);
        DriveResult e = Drive(*enc, data, RandomChunks(rng), RandomChunks(rng));
        ASSERT_TRUE(e.finished);
        auto dec = Make<FILT_PredictDecode>(p);
        DriveResult d = Drive(*dec, e.output, RandomChunks(rng), RandomChunks(rng));
        ASSERT_TRUE(d.finished);
        EXPECT_EQ(d.output, data);
    }
}

} // namespace
