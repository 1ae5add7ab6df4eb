// Every codec pair round-trips data inside a pipe, with input and output
// windows of random sizes from 1 byte up to 64 KiB.
#include "FILT/FILT_ASCII85Decode.h"
#include "FILT/FILT_ASCII85Encode.h"
#include "FILT/FILT_ASCIIHexDecode.h"
#include "FILT/FILT_ASCIIHexEncode.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"
#include "FILT/FILT_RunLengthDecode.h"
#include "FILT/FILT_RunLengthEncode.h"

#include "FILT_TestDrive.h"

#include <functional>
#include <memory>

using namespace filt_test;

namespace {

struct Pair {
    const char* name;
    std::function<FILT_Filter*()> encoder;
    std::function<FILT_Filter*()> decoder;
};

template <class T>
FILT_Filter* New()
{
    return new T;
}

FILT_Filter* HexFactory()
{
    auto* f = new FILT_ASCIIHexEncode;
    f->SetLineLength(32);
    f->SetLineBreak("\r");
    return f;
}

FILT_Filter* A85Factory()
{
    auto* f = new FILT_ASCII85Encode;
    f->SetLineLength(64);
    f->SetLineBreak("\r");
    return f;
}

std::vector<Pair> Pairs()
{
    return {
        {"runlength", New<FILT_RunLengthEncode>, New<FILT_RunLengthDecode>},
        {"asciihex", New<FILT_ASCIIHexEncode>, New<FILT_ASCIIHexDecode>},
        {"asciihex factory", HexFactory, New<FILT_ASCIIHexDecode>},
        {"ascii85", New<FILT_ASCII85Encode>, New<FILT_ASCII85Decode>},
        {"ascii85 factory", A85Factory, New<FILT_ASCII85Decode>},
        {"flate", New<FILT_FlateEncode>, New<FILT_FlateDecode>},
        {"png optimum + flate",
         [] { return FILT_ChainFilters(Predictor<FILT_PredictEncode>(15, 17, 3, 8), new FILT_FlateEncode); },
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(15, 17, 3, 8)); }},
        {"tiff 2-bit", [] { return Predictor<FILT_PredictEncode>(2, 21, 1, 2); },
         [] { return Predictor<FILT_PredictDecode>(2, 21, 1, 2); }},
        {"every text codec chained",
         [] {
             return FILT_ChainFilters(
                 FILT_ChainFilters(new FILT_RunLengthEncode, new FILT_ASCIIHexEncode), new FILT_ASCII85Encode);
         },
         [] {
             return FILT_ChainFilters(
                 FILT_ChainFilters(new FILT_ASCII85Decode, new FILT_ASCIIHexDecode), new FILT_RunLengthDecode);
         }},
    };
}

// Wraps a filter in a pipe of its own when it is not one already.
std::unique_ptr<FILT_Filter> Piped(FILT_Filter* f)
{
    if (std::string(f->GetName()) == "FILT_FilterPipe")
        return std::unique_ptr<FILT_Filter>(f);
    auto* pipe = new FILT_FilterPipe(16384);
    pipe->Append(f);
    return std::unique_ptr<FILT_Filter>(pipe);
}

TEST(FILT_RoundTrip, EveryPairUnderRandomChunking)
{
    std::mt19937 rng(20261216);
    for (const Pair& pair : Pairs()) {
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(std::string(pair.name) + " round " + std::to_string(round));
            const size_t size = round == 0 ? 0 : round == 1 ? 1 : rng() % 200000;
            const Bytes data = round % 2 ? RandomBytes(rng, size) : MixedBytes(rng, size);

            // Encoder and decoder each in a pipe, both under random chunking.
            auto enc = Piped(pair.encoder());
            DriveResult e = Drive(*enc, data, RandomChunks(rng), RandomChunks(rng));
            ASSERT_TRUE(e.finished);
            auto dec = Piped(pair.decoder());
            DriveResult d = Drive(*dec, e.output, RandomChunks(rng), RandomChunks(rng));
            ASSERT_TRUE(d.finished);
            EXPECT_EQ(d.output, data);

            // Both in one pipe.
            auto both = std::unique_ptr<FILT_Filter>(FILT_ChainFilters(pair.encoder(), pair.decoder()));
            DriveResult r = Drive(*both, data, RandomChunks(rng), RandomChunks(rng));
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.output, data);
        }
    }
}

} // namespace
