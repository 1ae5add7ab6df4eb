// Trapping enumeration names, the entry checks of trapping dictionaries and
// the ink densities.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_KeyChecks.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"

namespace {

TEST(TPDF_EnumNames, BothDirectionsOfEveryTable)
{
    using NameOf = std::string (*)(int32_t);
    using CodeOf = int32_t (*)(const std::string&);
    const struct {
        NameOf name;
        CodeOf code;  // null: the table is read one way only
        std::vector<std::string> names;
    } tables[] = {
        {TPDF_GetViewFlagName, nullptr,
         {"Transparent Objects Hidden", "Traps Hidden", "Overprinted Objects Highlighted", "Traps Highlighted"}},
        {TPDF_GetProcessColorantName, TPDF_GetProcessColorantCode, {"Cyan", "Magenta", "Yellow", "Black"}},
        {TPDF_GetColorantTypeName, TPDF_GetColorantTypeCode, {"Transparent", "Normal", "Opaque", "OpaqueIgnore"}},
        {TPDF_GetInkStandardName, nullptr, {"Swop", "Euro", "Toyo"}},
        {TPDF_GetImageTrapPlacementName, TPDF_GetImageTrapPlacementCode, {"Center", "Choke", "Normal", "Spread"}},
        {TPDF_GetKeepAwayDirectionName, TPDF_GetKeepAwayDirectionCode, {"Center", "ChokeDarker", "ChokeLighter"}},
        {TPDF_GetBitmapTrappingName, TPDF_GetBitmapTrappingCode, {"TrapAll", "IgnoreComplex", "IgnoreAll"}},
        {TPDF_GetTrapShapingName, TPDF_GetTrapShapingCode, {"None", "Automatic"}},
        {TPDF_GetTrapShapingShortName, TPDF_GetTrapShapingShortCode, {"N", "A"}},
        {TPDF_GetLineJoinStyleName, TPDF_GetLineJoinStyleCode, {"Miter", "Round", "Bevel"}},
        {TPDF_GetLineJoinStyleShortName, TPDF_GetLineJoinStyleShortCode, {"M", "R", "B"}},
        {TPDF_GetTintKindName, TPDF_GetTintKindCode, {"N", "I", "C", "G"}},
        {TPDF_GetTextGroupingName, TPDF_GetTextGroupingCode, {"N", "L", "W", "C"}},
    };
    for (const auto& table : tables) {
        const int32_t count = static_cast<int32_t>(table.names.size());
        for (int32_t code = 0; code < count; ++code) {
            EXPECT_EQ(table.name(code), table.names[static_cast<std::size_t>(code)]);
            if (table.code) {
                EXPECT_EQ(table.code(table.names[static_cast<std::size_t>(code)]), code) << table.names[code];
            }
        }
        EXPECT_EQ(table.name(count), "") << table.names[0];
        EXPECT_EQ(table.name(-1), "") << table.names[0];
        if (table.code) {
            EXPECT_EQ(table.code(""), -1);
            EXPECT_EQ(table.code(table.names[0] + " "), -1) << "whole names only";
        }
    }
    EXPECT_EQ(TPDF_GetBitmapTrappingCode("trapall"), -1);
    EXPECT_EQ(TPDF_GetTintKindCode("S"), 3);
    EXPECT_EQ(TPDF_GetTintKindCode("B"), 3);
    EXPECT_EQ(TPDF_GetBooleanName(true), "true");
    EXPECT_EQ(TPDF_GetBooleanName(false), "false");

    std::vector<std::string> stepped;
    for (TPDF_BitmapTrapping b = TPDF_BT_TrapAll; b < TPDF_BT_Count; ++b)
        stepped.push_back(TPDF_GetBitmapTrappingName(b));
    EXPECT_EQ(stepped, (std::vector<std::string>{"TrapAll", "IgnoreComplex", "IgnoreAll"}));
    TPDF_LineJoinStyle last = TPDF_LJS_Bevel;
    EXPECT_EQ(++last, TPDF_LJS_Count) << "no wrap";
}

std::string Checked(const std::string& dictText, const std::string& kind, const std::string& key, bool required)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.ParseObject(dictText.c_str(), 0);
    std::string text;
    {
        CPDF_ValidationReport report(&text);
        if (kind == "number")
            TPDF_CheckNumberKey(dict, key, TPDF_NumberRange{0, 10}, report, required);
        else if (kind == "name")
            TPDF_CheckNameKey(dict, key, report, required);
        else
            TPDF_CheckBooleanKey(dict, key, report, required);
    }
    return text;
}

TEST(TPDF_KeyChecks, MessagesOfTheEntryChecks)
{
    const struct {
        const char* dict;
        const char* kind;
        bool required;
        const char* expected;
    } cases[] = {
        {"<< /ND 0 >>", "number", true, ""},
        {"<< /ND 10 >>", "number", true, ""},
        {"<< /ND 10.0 >>", "number", true, ""},
        {"<< /ND 10.5 >>", "number", true, "Key ND must specify a number between 0 and 10, found: 10.5"},
        {"<< /ND -1 >>", "number", false, "Key ND must specify a number between 0 and 10, found: -1"},
        {"<< /ND /Ten >>", "number", false, "Key ND must specify a number, found: Ten of type Name"},
        {"<< >>", "number", true, "The required ND key is missing"},
        {"<< >>", "number", false, ""},
        {"<< /ND /Cyan >>", "name", true, ""},
        {"<< /ND (Cyan) >>", "name", false, "Key ND must specify a Name, found: "},
        {"<< >>", "name", true, "The required ND key is missing"},
        {"<< /ND true >>", "boolean", true, ""},
        {"<< /ND 1 >>", "boolean", false, "Key ND must specify a boolean, found: 1 of type Integer"},
        {"[ /ND 1 ]", "boolean", true, "The required ND key is missing"},
    };
    for (const auto& c : cases) {
        const std::string got = Checked(c.dict, c.kind, "ND", c.required);
        EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << c.dict << " as " << c.kind;
        EXPECT_EQ(got.empty(), std::string(c.expected).empty()) << c.dict << " as " << c.kind;
    }
    // A name given as a string names its type.
    const std::string text = Checked("<< /ND (Cyan) >>", "name", "ND", false);
    EXPECT_EQ(text.substr(text.size() - std::string(" of type String").size()), " of type String") << text;
}

TEST(TPDF_KeyChecks, NumbersEqualWithinTheTolerance)
{
    EXPECT_TRUE(TPDF_NumbersEqual(0.25, 0.250009));
    EXPECT_TRUE(TPDF_NumbersEqual(0.250009, 0.25));
    EXPECT_FALSE(TPDF_NumbersEqual(0.25, 0.25002));
    EXPECT_FALSE(TPDF_NumbersEqual(std::nan(""), 0.25));
}

TEST(TPDF_NeutralDensities, TableAndDensityMeasure)
{
    EXPECT_EQ(TPDF_GetStandardNeutralDensity(TPDF_IS_Euro, TPDF_PC_Black), 1.67);
    EXPECT_EQ(TPDF_GetStandardNeutralDensity(TPDF_IS_Toyo, TPDF_PC_Yellow), 0.08);
    EXPECT_EQ(TPDF_GetStandardNeutralDensity(7, TPDF_PC_Magenta), 0.76) << "other standards read Swop";
    EXPECT_EQ(TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, 4), 0.0);

    const CPDF_Color swop = TPDF_GetStandardNeutralDensities(TPDF_IS_Swop);
    EXPECT_EQ(swop, CPDF_Color(std::vector<double>{0.61, 0.76, 0.16, 1.7}));
    EXPECT_NEAR(TPDF_ColorDensity(swop, CPDF_Color(std::vector<double>{0, 0, 0, 1})), 1.734, 1e-12);
    EXPECT_EQ(TPDF_ColorDensity(swop, CPDF_Color(4)), 0.0);
    // Full cyan alone (the missing components count 0): 1.7 × 0.6 × 0.61.
    EXPECT_NEAR(TPDF_ColorDensity(swop, CPDF_Color(std::vector<double>{1})), 0.6222, 1e-12);
    // Half cyan: 10^(-0.366) = 0.43053, -1.7 log10(1 - 0.5 × 0.56947) = 0.24741.
    EXPECT_NEAR(TPDF_ColorDensity(swop, CPDF_Color(std::vector<double>{0.5, 0, 0, 0})), 0.24741, 1e-5);
}

}  // namespace
