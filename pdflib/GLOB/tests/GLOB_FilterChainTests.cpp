#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FILT/FILT_DCTEncode.h"
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterPipe.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB_StreamTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace glob_test;

namespace {

// Class names of the filters of a chain, in running order.
std::vector<std::string> Members(FILT_Filter* chain)
{
    std::vector<std::string> names;
    if (!chain)
        return names;
    if (std::string(chain->GetName()) == "FILT_FilterPipe") {
        auto* pipe = static_cast<FILT_FilterPipe*>(chain);
        for (size_t i = 0; i < pipe->GetFilterCount(); ++i)
            names.push_back(pipe->GetFilter(i)->GetName());
    } else {
        names.push_back(chain->GetName());
    }
    delete chain;
    return names;
}

GLOB_Object IntArray(std::initializer_list<int32_t> values)
{
    GLOB_Object array = GLOB_MakeArray();
    for (int32_t v : values)
        Append(array, GLOB_NewDefaultDocInteger(v));
    return array;
}

void ExpectError(int code, const std::string& text, const std::function<void()>& run)
{
    try {
        run();
        ADD_FAILURE() << "no exception; expected " << text;
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), code);
        EXPECT_EQ(e.GetNarrowMessage(), text);
    }
}

}  // namespace

TEST(FilterChain, DecodesInOrderAndEncodesInReverse)
{
    EXPECT_EQ(GLOB_MakeFilterChain(GLOB_Object(), GLOB_Object(), GLOB_FilterDecode), nullptr);
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Name("FlateDecode"), GLOB_Object(), GLOB_FilterDecode)),
              std::vector<std::string>{"FILT_FlateDecode"});
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Name("FlateDecode"), Dict({{"Predictor", 12}, {"Columns", 5}}),
                                           GLOB_FilterDecode)),
              (std::vector<std::string>{"FILT_FlateDecode", "FILT_PredictDecode"}));
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Name("FlateDecode"), Dict({{"Predictor", 2}}), GLOB_FilterEncode)),
              (std::vector<std::string>{"FILT_PredictEncode", "FILT_FlateEncode"}));
    const GLOB_Object both = Names({"ASCII85Decode", "FlateDecode"});
    EXPECT_EQ(Members(GLOB_MakeFilterChain(both, GLOB_Object(), GLOB_FilterDecode)),
              (std::vector<std::string>{"FILT_ASCII85Decode", "FILT_FlateDecode"}));
    EXPECT_EQ(Members(GLOB_MakeFilterChain(both, GLOB_Object(), GLOB_FilterEncode)),
              (std::vector<std::string>{"FILT_FlateEncode", "FILT_ASCII85Encode"}));
}

TEST(FilterChain, ParameterArraysGiveEachFilterItsOwnWithoutChangingTheGivenArray)
{
    GLOB_Object parameters = GLOB_MakeArray();
    Append(parameters, GLOB_GetDefaultDoc().NewNull());
    Append(parameters, Dict({{"Predictor", 2}}));
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Names({"ASCIIHexDecode", "FlateDecode"}), parameters, GLOB_FilterDecode)),
              (std::vector<std::string>{"FILT_ASCIIHexDecode", "FILT_FlateDecode", "FILT_PredictDecode"}));
    // A short array is filled in a copy: the caller's (maybe a document's) array stays.
    GLOB_Object shortArray = GLOB_MakeArray();
    Append(shortArray, GLOB_GetDefaultDoc().NewNull());
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Names({"ASCIIHexDecode", "FlateDecode"}), shortArray, GLOB_FilterDecode)),
              (std::vector<std::string>{"FILT_ASCIIHexDecode", "FILT_FlateDecode"}));
    EXPECT_EQ(Length(shortArray), 1);
    EXPECT_EQ(shortArray.GetAt(0).GetType(), GLOB_TypeNull);
}

TEST(FilterChain, MalformedSpecificationsAreRefusedWithTheirCodes)
{
    ExpectError(1151009, "Filter specification must be a name or an array of names; found Integer",
                [] { GLOB_MakeFilterChain(GLOB_NewDefaultDocInteger(7), GLOB_Object(), GLOB_FilterDecode); });
    ExpectError(1151006, "Unrecognized filter: A85",
                [] { GLOB_MakeFilterChain(Names({"A85", "Fl"}), GLOB_Object(), GLOB_FilterDecode); });
    ExpectError(1151006, "Unrecognized filter: LZWDecode",
                [] { GLOB_MakeFilterChain(Name("LZWDecode"), GLOB_Object(), GLOB_FilterDecode); });
    ExpectError(1151010, "Filter parameters must be a dict or an array of dicts; found Integer", [] {
        GLOB_MakeFilterChain(Name("FlateDecode"), GLOB_NewDefaultDocInteger(5), GLOB_FilterDecode);
    });
    ExpectError(1151010, "Filters must be specified as names. Filter 1 was a Integer", [] {
        GLOB_Object filters = Names({"FlateDecode"});
        Append(filters, GLOB_NewDefaultDocInteger(3));
        GLOB_MakeFilterChain(filters, GLOB_Object(), GLOB_FilterDecode);
    });
    ExpectError(1151010, "Filter parameters must be specified as dictionaries. Filter 0 was a Integer", [] {
        GLOB_MakeFilterChain(Name("FlateDecode"), IntArray({4}), GLOB_FilterDecode);
    });
}

TEST(FilterChain, CCITTParametersAreReadWithTheirDefaultsAndWarnings)
{
    VX_LogCapture log;
    GLOB_Object parameters = Dict({{"K", 1}, {"DamagedRowsBeforeError", 2}, {"Columns", 16}});
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Name("CCITTFaxDecode"), parameters, GLOB_FilterDecode)),
              std::vector<std::string>{"FILT_CCITTFaxDecode"});
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"CCITTFax: non zero DamagedRowsBeforeError not supported, ignoring",
                                                     "CCITTFax: K value of 1 (G3-2D) not supported"}));
    log.Clear();
    EXPECT_EQ(Members(GLOB_MakeFilterChain(Name("CCITTFaxDecode"), GLOB_Object(), GLOB_FilterEncode)),
              std::vector<std::string>{"FILT_CCITTFaxEncode"});
    EXPECT_EQ(log.Size(), 0u);
}

namespace {

GLOB_Object DctParameters(int32_t colors, std::initializer_list<int32_t> h, std::initializer_list<int32_t> v)
{
    GLOB_Object parameters = Dict({{"Colors", colors}, {"Columns", 8}, {"Rows", 8}});
    parameters.GetImpl()->DictPut(parameters, "HSamples", IntArray(h));
    parameters.GetImpl()->DictPut(parameters, "VSamples", IntArray(v));
    return parameters;
}

GLOB_Object Numbers(int count, int32_t value)
{
    GLOB_Object array = GLOB_MakeArray();
    for (int i = 0; i < count; ++i)
        Append(array, GLOB_NewDefaultDocInteger(value));
    return array;
}

}  // namespace

TEST(FilterChain, DCTEncoderParameters)
{
    FILT_Filter* ok = GLOB_MakeFilterChain(Name("DCTDecode"), DctParameters(3, {2, 1, 1}, {2, 1, 1}), GLOB_FilterEncode);
    ASSERT_NE(ok, nullptr);
    auto* encoder = static_cast<FILT_DCTEncode*>(ok);
    EXPECT_EQ(encoder->GetHSample(0), 2);
    EXPECT_EQ(encoder->GetColorTransform(), 1);
    delete ok;
    ExpectError(1151010, "Sum of products of HSamples and VSamples must be <= 10. Found: 12", [] {
        GLOB_MakeFilterChain(Name("DCTDecode"), DctParameters(3, {4, 4, 4}, {1, 1, 1}), GLOB_FilterEncode);
    });
    ExpectError(1151010, "Expecting HSamples values to be in the range 1-4. Found 5", [] {
        GLOB_MakeFilterChain(Name("DCTDecode"), DctParameters(1, {5}, {1}), GLOB_FilterEncode);
    });
    ExpectError(1151010, "Expecting HSamples array to have 3 entries. Found 1", [] {
        GLOB_MakeFilterChain(Name("DCTDecode"), DctParameters(3, {1}, {1, 1, 1}), GLOB_FilterEncode);
    });
    // More colours than the encoder's four component slots.
    ExpectError(1151010, "DCT encoding supports at most 4 Colors. Found: 5", [] {
        GLOB_MakeFilterChain(Name("DCTDecode"), Dict({{"Colors", 5}, {"Columns", 8}, {"Rows", 8}}), GLOB_FilterEncode);
    });
    try {
        GLOB_MakeFilterChain(Name("DCTDecode"), Dict({{"Colors", 1}}), GLOB_FilterEncode);
        ADD_FAILURE() << "Columns is required";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151008);
    }
}

TEST(FilterChain, QuantAndHuffmanTablesShareRepeatedEntries)
{
    const GLOB_Object a = Numbers(64, 2);
    const GLOB_Object b = Numbers(64, 3);
    GLOB_Object quant = GLOB_MakeArray();
    for (const GLOB_Object& entry : {a, a.CopyToDefaultDoc(), b, b})
        Append(quant, entry);
    float tables[4][64];
    int numbers[4];
    int32_t count = 0;
    GLOB_ReadQuantTables(quant, 4, tables, numbers, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::vector<int>(numbers, numbers + 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(tables[1][63], 3.0f);
    ExpectError(1151010, "Expecting QuantTables entry 0 array to have a length of 64; found: 3", [] {
        GLOB_Object shortOne = GLOB_MakeArray();
        Append(shortOne, Numbers(3, 1));
        float t[4][64];
        int n[4];
        int32_t c = 0;
        GLOB_ReadQuantTables(shortOne, 1, t, n, c);
    });

    // Sixteen zero counts and nothing else is a valid empty table.
    GLOB_Object huff = GLOB_MakeArray();
    Append(huff, Numbers(16, 0));
    GLOB_Object ac = Numbers(16, 0);
    ac.GetImpl()->ArrayPut(ac, 0, GLOB_NewDefaultDocInteger(2));
    Append(ac, GLOB_NewDefaultDocInteger(7));
    Append(ac, GLOB_NewDefaultDocInteger(9));
    Append(huff, ac);
    uint8_t huffTables[4][GLOB_HuffTableSize];
    GLOB_ReadHuffTables(huff, 1, 0, huffTables, numbers, count);
    EXPECT_EQ(count, 1);
    GLOB_ReadHuffTables(huff, 1, 1, huffTables, numbers, count);
    EXPECT_EQ(huffTables[0][0], 2);
    EXPECT_EQ(huffTables[0][17], 9);
    ExpectError(1151010, "Expecting HuffTables entry 0 to have 17 entries; found: 16", [] {
        GLOB_Object bad = GLOB_MakeArray();
        GLOB_Object counts = Numbers(16, 0);
        counts.GetImpl()->ArrayPut(counts, 3, GLOB_NewDefaultDocInteger(1));
        Append(bad, counts);
        Append(bad, Numbers(16, 0));
        uint8_t t[4][GLOB_HuffTableSize];
        int n[4];
        int32_t c = 0;
        GLOB_ReadHuffTables(bad, 1, 0, t, n, c);
    });
}

TEST(FilterChain, CanDecodeJudgesTheSpecification)
{
    GLOB_Object jbig2 = GLOB_MakeDict();
    jbig2.PutInteger("JBIG2Globals", 4);
    GLOB_Object badBits = Dict({{"BitsPerComponent", 3}});
    GLOB_Object onlyOne = GLOB_MakeArray();
    Append(onlyOne, GLOB_MakeDict());
    struct Case {
        GLOB_Object filter, parameters;
        bool expected;
    } cases[] = {
        {GLOB_Object(), GLOB_Object(), true},
        {Name("FlateDecode"), Dict({{"Predictor", 12}}), true},
        {Name("LZWDecode"), Dict({{"EarlyChange", 1}}), true},
        {Name("JBIG2Decode"), jbig2, false},
        {Name("FlateDecode"), badBits, false},
        {Name("JPXDecode"), GLOB_Object(), false},
        {Name("RunLengthDecode"), GLOB_NewDefaultDocInteger(1), true},
        {Name("DCTDecode"), GLOB_NewDefaultDocInteger(1), false},
        {Names({"ASCII85Decode", "FlateDecode"}), GLOB_Object(), true},
        {Names({"ASCII85Decode", "FlateDecode"}), onlyOne, false},
        {GLOB_NewDefaultDocInteger(3), GLOB_Object(), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GLOB_CanDecodeFilters(cases[i].filter, cases[i].parameters), cases[i].expected) << "case " << i;
}
