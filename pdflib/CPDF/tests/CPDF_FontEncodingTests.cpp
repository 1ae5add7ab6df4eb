#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CPDF/font/CPDF_FontEncoding.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

std::vector<std::pair<int, std::string>> Differences(const CPDF_FontEncoding& encoding)
{
    std::vector<std::pair<int, std::string>> out;
    CPDF_FontEncoding::DifferencesIterator it = encoding.GetDifferencesIterator();
    uint16_t code = 0;
    std::string name;
    while (it.HasNext()) {
        it.Next(code, name);
        out.emplace_back(code, name);
    }
    return out;
}

}  // namespace

TEST(FontEncoding, BaseEncodingAndDifferences)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_EQ(CPDF_FontEncoding(doc.ParseObject("/WinAnsiEncoding", 0)).GetBaseEncoding(), CPDF_FET_WinAnsi);
    EXPECT_FALSE(CPDF_FontEncoding(doc.ParseObject("/WinAnsiEncoding", 0)).HasDifferences());
    EXPECT_EQ(CPDF_FontEncoding(doc.ParseObject("/StandardEncoding", 0)).GetBaseEncoding(), CPDF_FET_None);
    EXPECT_EQ(CPDF_FontEncoding(doc.ParseObject("<< /Differences [ 1 /a ] >>", 0)).GetBaseEncoding(), CPDF_FET_None);
    // A damaged base encoding entry names none.
    for (const char* base : {"[ /WinAnsiEncoding ]", "30", "(MacRomanEncoding)"})
        EXPECT_EQ(CPDF_FontEncoding(doc.ParseObject(("<< /BaseEncoding " + std::string(base) + " >>").c_str(), 0))
                      .GetBaseEncoding(),
                  CPDF_FET_None)
            << base;

    const CPDF_FontEncoding encoding(
        doc.ParseObject("<< /BaseEncoding /MacRomanEncoding /Differences [ 32 /space /exclam 65 /A 300 /big ] >>", 0));
    EXPECT_EQ(encoding.GetBaseEncoding(), CPDF_FET_MacRoman);
    EXPECT_EQ(Differences(encoding), (std::vector<std::pair<int, std::string>>{
                                         {32, "space"}, {33, "exclam"}, {65, "A"}, {300, "big"}}));
    std::ostringstream dump;
    encoding.Dump(dump);
    EXPECT_NE(dump.str().find("BaseEncoding\t\t: MacRomanEncoding\nDifference[32]\t\t: \"space\"\n"),
              std::string::npos);

    const CPDF_FontEncoding made(CPDF_FET_MacExpert, doc.ParseObject("[ 5 /five ]", 0), &doc);
    EXPECT_EQ(made.Get("Type").GetNameValue(), "Encoding");
    EXPECT_EQ(made.GetBaseEncoding(), CPDF_FET_MacExpert);
    EXPECT_EQ(Differences(made), (std::vector<std::pair<int, std::string>>{{5, "five"}}));
    EXPECT_EQ(CPDF_FontEncoding(CPDF_FET_WinAnsi, &doc).GetNameValue(), "WinAnsiEncoding");
    EXPECT_EQ(CPDF_FontEncoding::BaseEncodingFromName("winansiencoding"), CPDF_FET_None);
    EXPECT_EQ(CPDF_FontEncoding::BaseEncodingName(4), "");
}

TEST(FontEncoding, ValidityMessages)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string differences = "The Differences encoding dictionary key must contain an array of integer codes "
                                    "followed by 1 or more glyph names, found a ";
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"/WinAnsiEncoding", ""},
        {"/StandardEncoding", "The base encoding 'StandardEncoding' is not a standard encoding"},
        {"<< /Differences [ ] >>", ""},
        {"<< /Type /Encoding /Differences [ 1 /a 2 /b /c ] >>", ""},
        {"<< /Differences [ 5 ] >>", differences + "Integer at array index 0"},
        {"<< /Differences [ /a 3 /b ] >>", differences + "Name at array index 0"},
        {"<< /Differences [ 1 /a 2.5 /b ] >>", differences + "Real at array index 2"},
        {"<< /Differences 5 >>", "The Differences encoding dictionary key must contain an array, found a Integer"},
        {"<< /Type /Font /BaseEncoding 3 /Differences [ 1 /a ] >>",
         "The Type encoding dictionary key value must be Encoding, found Font\n"
         "The BaseEncoding encoding dictionary key must contain a name, found a Integer"},
        {"<< /Type 1 /BaseEncoding /Symbol >>",
         "The Type encoding dictionary key must contain a name, found a Integer\n"
         "The BaseEncoding encoding dictionary key value 'Symbol' is not a standard encoding"},
        {"3", "The encoding object is not a name or dictionary"},
    };
    for (const Case& c : cases) {
        std::string message = "stale";
        EXPECT_EQ(CPDF_FontEncoding::IsValid(doc.ParseObject(c.text, 0), &message), c.message.empty()) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}
