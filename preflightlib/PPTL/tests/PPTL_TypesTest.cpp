// Name <-> value conversion of every preflight enumeration, and the fatal
// errors of names and values outside them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "PPTL/PPTL_Names.h"
#include "PPTL/PPTL_Types.h"
#include "testsupport/VX_LogCapture.h"

namespace {
using T = PPTL_Types;

// One enumeration: its value names in value order (the first value given),
// and its converters over plain integers.
struct EnumCase {
    const char* label;
    int32_t first;
    std::vector<std::string> names;
    std::function<int32_t(const std::string&)> fromName;
    std::function<std::string(int32_t)> toName;
};

#define PPTL_TEST_ENUM(Enum, first, ...)                                                              \
    EnumCase                                                                                          \
    {                                                                                                 \
        #Enum, first, {__VA_ARGS__},                                                                  \
            [](const std::string& n) { return static_cast<int32_t>(T::Enum##FromName(n)); },          \
            [](int32_t v) { return T::Enum##Name(static_cast<T::Enum>(v)); }                           \
    }

std::vector<EnumCase> AllEnums()
{
    return {
        PPTL_TEST_ENUM(ReportLevel, 0, "Ignore", "Notify", "Warning", "Error"),
        PPTL_TEST_ENUM(ComparisonFunction, 1, "Equal", "NotEqual", "MoreThan", "MoreThanOrEqual", "LessThan",
                       "LessThanOrEqual", "Contains", "NotContains"),
        PPTL_TEST_ENUM(ColorSpaceFamily, -1, "null", "DeviceCMYK", "DeviceGray", "DeviceRGB", "Separation",
                       "DeviceN", "ICCBased", "Indexed", "CalGray", "CalRGB", "Lab", "Pattern"),
        PPTL_TEST_ENUM(PageAlignment, 0, "LowerLeft", "LowerRight", "UpperLeft", "UpperRight", "Center",
                       "ScaleToFit"),
        PPTL_TEST_ENUM(PageSizeCheck, 0, "IsNotEqualInAllPages", "IsNotXY"),
        PPTL_TEST_ENUM(PageSizeFix, 0, "SetToXY", "SetToEnclosingBBox"),
        PPTL_TEST_ENUM(PageOrientationFix, 0, "SetToPortrait", "SetToLandscape"),
        PPTL_TEST_ENUM(FilterType, -1, "null", "ASCIIHexDecode", "ASCII85Decode", "CCITTFaxDecode", "DCTDecode",
                       "FlateDecode", "LZWDecode", "RunLengthDecode", "JBIG2Decode"),
        PPTL_TEST_ENUM(PDFXVersion, 0, "PDFX-1:2001", "PDFX-1a:2001", "PDFX-3:2002"),
        PPTL_TEST_ENUM(OutputIntents, 0, "UseDefault", "UseStandard", "UseCustom"),
        PPTL_TEST_ENUM(PDFVersion, 0, "PDFVersion13", "PDFVersion14", "PDFVersion15"),
        PPTL_TEST_ENUM(OPIVersion, 0, "OPIVersion13", "OPIVersion20", "OPIVersion13And20"),
        PPTL_TEST_ENUM(Downsampling, 0, "Average", "Bicubic"),
        PPTL_TEST_ENUM(JPEGQuality, 0, "MaximumQuality", "HighQuality", "MediumQuality", "LowQuality",
                       "MinimumQuality"),
        PPTL_TEST_ENUM(Compression, 0, "CCITTG4", "JBIG", "JPEG", "LZW", "RLE", "ZIP", "NotCompressed"),
        PPTL_TEST_ENUM(TrapFlag, 0, "Trapped", "NotTrapped", "Unknown"),
        PPTL_TEST_ENUM(ICCOperation, 0, "NoOperation", "RemoveEmbedded", "TagICC", "MatchEmbedded", "MatchSelected"),
        PPTL_TEST_ENUM(AnnotationComparison, 0, "AnyAnnotation", "ExceptPrintersMarkAndTrapNet"),
        PPTL_TEST_ENUM(AnnotationOperation, 0, "NoAnnotationOperation", "SetAnnotaionNotToPrint", "RemoveAnnotation"),
    };
}

// Runs f, expects the fatal error and returns the FATAL line's text.
std::string FatalText(const std::function<void()>& f)
{
    VX_LogCapture log;
    try {
        f();
    } catch (const GLIB_FatalException& e) {
        EXPECT_EQ(log.Lines().size(), 1u);
        if (log.Lines().empty())
            return "";
        EXPECT_EQ(log.Lines()[0].level, 0u);
        EXPECT_EQ(log.Lines()[0].text, e.GetText());
        return GLIB_WideToNarrow(log.Lines()[0].text);
    }
    ADD_FAILURE() << "no fatal error";
    return "";
}
}  // namespace

TEST(PPTL_Types, EveryValueRoundTripsThroughItsName)
{
    for (const EnumCase& c : AllEnums()) {
        SCOPED_TRACE(c.label);
        for (size_t i = 0; i < c.names.size(); ++i) {
            const int32_t value = c.first + static_cast<int32_t>(i);
            EXPECT_EQ(c.toName(value), c.names[i]);
            EXPECT_EQ(c.fromName(c.names[i]), value);
        }
    }
}

TEST(PPTL_Types, NamesOutsideAnEnumerationAreFatal)
{
    for (const EnumCase& c : AllEnums()) {
        SCOPED_TRACE(c.label);
        const std::string& known = c.names.back();
        // Letter case, a trailing blank and a prefix all count as unknown.
        std::string otherCase = known;
        otherCase[0] = static_cast<char>(otherCase[0] ^ 0x20);
        for (const std::string& bad : {otherCase, known + " ", known.substr(0, known.size() - 1), std::string()})
            EXPECT_NE(FatalText([&] { c.fromName(bad); }).find("'" + bad + "'"), std::string::npos) << bad;
        EXPECT_FALSE(FatalText([&] { c.toName(c.first + static_cast<int32_t>(c.names.size())); }).empty());
        EXPECT_FALSE(FatalText([&] { c.toName(c.first - 1); }).empty());
    }
}

TEST(PPTL_Types, FatalMessagesCarryTheOffendingTextOrValue)
{
    struct MessageCase {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[] { T::ReportLevelFromName("warning"); },
         "Invalid report level PPTL_Params::ReportLevel name value 'warning' encountered."},
        {[] { T::ReportLevelName(static_cast<T::ReportLevel>(4)); },
         "Invalid report level PPTL_ColorParams::ReportLevel enum value '4' encountered."},
        {[] { T::ComparisonFunctionName(static_cast<T::ComparisonFunction>(0)); },
         "Invalid comparison function enum value '0' encountered."},
        {[] { T::ColorSpaceFamilyFromName("Foo"); }, "Invalid comparion function: 'Foo'is illegal"},
        {[] { T::ColorSpaceFamilyName(static_cast<T::ColorSpaceFamily>(11)); }, "Unexpected color space type: 11"},
        {[] { T::FilterTypeName(static_cast<T::FilterType>(-2)); }, "Unexpected filter type: -2"},
        {[] { T::PageAlignmentName(static_cast<T::PageAlignment>(6)); }, "Invalid page alignment option, '6' is illegal."},
        {[] { T::PDFXVersionFromName("PDFX-2"); }, "Invalid PDFX vesrion option 'PDFX-2' encountered."},
        {[] { T::OutputIntentsName(static_cast<T::OutputIntents>(3)); }, "Invalid Output Intents option, '3' is illegal."},
        {[] { T::CompressionToFilterType("Flate"); }, "Invalid compression option 'Flate' encountered."},
        {[] { T::TrapFlagName(static_cast<T::TrapFlag>(-1)); }, "Invalid trap flag option '-1' encountered."},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(FatalText(c.call), c.text);
}

TEST(PPTL_Types, CompressionWordsMapToTheirFilters)
{
    const std::pair<const char*, T::FilterType> cases[] = {
        {"CCITTG4", T::FilterType::CCITTFaxDecode}, {"JBIG", T::FilterType::JBIG2Decode},
        {"JPEG", T::FilterType::DCTDecode},         {"LZW", T::FilterType::LZWDecode},
        {"RLE", T::FilterType::RunLengthDecode},    {"ZIP", T::FilterType::FlateDecode},
        {"NotCompressed", T::FilterType::Null}};
    for (const auto& [word, filter] : cases)
        EXPECT_EQ(T::CompressionToFilterType(word), filter) << word;
    // The compression value and the filter value of one word differ.
    EXPECT_EQ(static_cast<int32_t>(T::CompressionFromName("ZIP")), 5);
    EXPECT_EQ(static_cast<int32_t>(T::CompressionToFilterType("ZIP")), 4);
}

TEST(PPTL_Types, NameConstantsHoldTheirTexts)
{
    // Constants that share a text stay separate objects with equal texts.
    EXPECT_EQ(PPTL_NameN, "N");
    EXPECT_EQ(PPTL_NameN_4, "N");
    EXPECT_NE(&PPTL_NameN, &PPTL_NameN_4);
    EXPECT_EQ(PPTL_NameColorants_2, PPTL_NameColorants);
    EXPECT_EQ(PPTL_NameVaxoPreflightReport, "VaxoPreflightReport");
    EXPECT_EQ(PPTL_NameImage_Not_Skewed, "Image Not Skewed");
    EXPECT_EQ(PPTL_NameAboveBlackWhitImageResolutionThreshold, "AboveBlackWhitImageResolutionThreshold");
}
