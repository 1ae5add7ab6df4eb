#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "TPDF/screen/TPDF_ScreenNames.h"
#include "TSIF/TSIF_ScreeningConstants.h"
#include "TSIF/TSIF_ScreeningTables.h"

namespace {

// Frequencies match within one 16.16 step.
constexpr double kFrequencyTolerance = 1.0 / 65535.0;

std::size_t SkipLeadingSpace(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return i;
}

// A token read as a number the way atof reads it: leading white space, then
// the longest number; 0 when there is none.
double ReadNumber(const std::string& text)
{
    std::size_t i = SkipLeadingSpace(text);
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        return text.find('-') == i ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    return value;
}

// A token read as an integer the way atoi reads it, saturating instead of
// overflowing.
int64_t ReadInteger(const std::string& text)
{
    std::size_t i = SkipLeadingSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int64_t kLimit = int64_t{1} << 40;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

// The HalftoneName of a halftone dictionary or stream; empty when it is
// absent or no string.
std::string HalftoneNameOf(const GLOB_Object& halftone)
{
    const GLOB_ObjectType kind = halftone.GetType();
    GLOB_Object name;
    if ((kind != GLOB_TypeDict && kind != GLOB_TypeStream) ||
        !halftone.GetImpl()->DictGetIfKnown(halftone, CPDF_PdfKeyHalftoneName, name) ||
        name.GetType() != GLOB_TypeString)
        return std::string();
    return name.GetText();
}

// The tokens of a type 1 halftone's name; false when the object is no type 1
// halftone or its name has fewer tokens than needed.
bool ReadType1Tokens(const GLOB_Object& halftone, std::size_t minimum, std::vector<std::string>& tokens)
{
    if (CPDF_Halftone::ReadHalftoneType(halftone) != 1)
        return false;
    return TPDF_ParseScreenName(HalftoneNameOf(halftone), tokens) && tokens.size() >= minimum;
}

bool Fits(const TSIF_ScreenSystem& system, const std::vector<std::string>& tokens)
{
    if (system.GetName() != tokens[2] || system.GetScreenName() != tokens[6])
        return false;
    if (!(std::fabs(system.GetFrequency() - ReadNumber(tokens[4])) <= kFrequencyTolerance))
        return false;
    if (!system.GetOverwriteCalibration() && system.GetCalibration() != tokens[9])
        return false;
    if (system.GetShadow() != ReadInteger(tokens[7]) || system.GetHighlight() != ReadInteger(tokens[8]))
        return false;
    if (system.GetOstravelName() != tokens[5])
        return false;
    const int64_t silkpoint = tokens.size() > 11 ? ReadInteger(tokens[11]) : 0;
    if (system.GetSilkpoint() != silkpoint)
        return false;
    if (tokens[9] == TSIF_AutoCalibrationName && system.GetHarmony() != tokens[10])
        return false;
    return true;
}

bool Recognise(const TPDF_Halftone& screen, const std::vector<std::string>& colorants, int32_t& systemIndex,
               int32_t& calibrationIndex, std::vector<int32_t>& positions)
{
    if (screen.GetHalftoneType() != 5)
        return false;
    const GLOB_Object set = screen.GetObject();
    std::vector<std::string> setTokens;
    if (!TPDF_ParseScreenName(HalftoneNameOf(set), setTokens) || setTokens.size() < 4)
        return false;
    if (set.GetType() != GLOB_TypeDict)
        return false;
    std::vector<std::string> defaultTokens;
    if (!ReadType1Tokens(set.Get(TSIF_DefaultColorantName), 11, defaultTokens))
        return false;
    int32_t system = -1;
    int32_t calibration = -1;
    if (!TPDF_MatchScreenSystem(setTokens, screen.GetScreenName(), defaultTokens, system, calibration))
        return false;
    TSIF_ScreenSystem record;
    TSIF_GetScreenSystem(record, system);
    const int32_t screenType = record.GetScreenType();
    const int32_t defaultPosition = screenType == 2 ? TSIF_FindTemplateColorantIndex(system, defaultTokens[3])
                                                    : TSIF_FindColorantIndex(system, defaultTokens[3]);
    if (defaultPosition < 0)
        return false;

    // Which page colorants an entry of the set has named; the others take
    // the template mapping below.
    std::vector<int32_t> list(colorants.size(), 0);
    std::vector<bool> named(colorants.size(), false);
    const std::vector<std::string> entries = screen.AsType5Halftone().GetColorantNames();
    std::vector<std::string> tokens;
    for (const std::string& entry : entries) {
        if (!ReadType1Tokens(set.Get(entry), 11, tokens))
            return false;
        if (tokens.size() < 12 || defaultTokens.size() < 12)
            return false;
        for (const std::size_t i : {2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u})
            if (tokens[i] != defaultTokens[i])
                return false;
        const std::string& colorantText = tokens[3].empty() ? entry : tokens[3];
        const int32_t position = screenType == 0 ? TSIF_FindColorantIndex(system, colorantText)
                                                 : TSIF_FindTemplateColorantIndex(system, colorantText);
        if (position < 0)
            return false;
        std::size_t page = 0;
        while (page < colorants.size() && colorants[page] != entry)
            ++page;
        if (page == colorants.size())
            return false;
        list[page] = position;
        named[page] = true;
    }
    std::vector<int32_t> mapped;
    TSIF_MapColorantsToTemplate(mapped, system, colorants);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!named[i])
            list[i] = i < mapped.size() ? mapped[i] : -1;

    systemIndex = system;
    calibrationIndex = calibration;
    positions = std::move(list);
    return true;
}

} // namespace

bool TPDF_MatchScreenSystem(const std::vector<std::string>& setTokens, const std::string& screenName,
                            const std::vector<std::string>& defaultTokens, int32_t& systemIndex,
                            int32_t& calibrationIndex)
{
    if (setTokens.size() < 4 || defaultTokens.size() < 11)
        return false;
    if (setTokens[0] != "CS" || defaultTokens[0] != "CS")
        return false;
    const int64_t version = ReadInteger(setTokens[1]);
    if (version != ReadInteger(defaultTokens[1]) || (version != 1 && version != 2))
        return false;
    if (defaultTokens[2] != setTokens[2] || defaultTokens[6] != setTokens[3])
        return false;

    const int32_t count = TSIF_GetScreenSystemCount();
    int32_t found = -1;
    int32_t firstFit = -1;
    TSIF_ScreenSystem system;
    for (int32_t i = 0; i < count && found < 0; ++i) {
        TSIF_GetScreenSystem(system, i);
        if (!Fits(system, defaultTokens))
            continue;
        if (system.GetDisplayName() == screenName)
            found = i;
        else if (firstFit < 0)
            firstFit = i;
    }
    if (found < 0) {
        if (!screenName.empty() || firstFit < 0)
            return false;
        found = firstFit;
    }
    TSIF_GetScreenSystem(system, found);
    const int32_t calibration = TSIF_FindCalibrationIndex(defaultTokens[9]);
    if (system.GetOverwriteCalibration() ? calibration < 0 : system.GetCalibration() != defaultTokens[9])
        return false;
    systemIndex = found;
    calibrationIndex = calibration;
    return true;
}

bool TPDF_IdentifyScreenHalftone(const TPDF_Halftone& screen, const std::vector<std::string>& colorants,
                                 int32_t& systemIndex, int32_t& calibrationIndex, std::vector<int32_t>& positions)
{
    systemIndex = -1;
    calibrationIndex = -1;
    positions.clear();
    return Recognise(screen, colorants, systemIndex, calibrationIndex, positions);
}

TPDF_PageScreenInfo TPDF_IdentifyPageScreen(const TPDF_Halftone& screen, const std::vector<std::string>& colorants)
{
    if (screen.GetHalftoneType() == 0)
        return TPDF_PageScreenInfo();
    int32_t system = -1;
    int32_t calibration = -1;
    std::vector<int32_t> positions;
    if (screen.GetHalftoneType() == 5 && TPDF_IdentifyScreenHalftone(screen, colorants, system, calibration, positions))
        return TPDF_PageScreenInfo(system, calibration, positions);
    return TPDF_PageScreenInfo(-1, -1, {});
}
