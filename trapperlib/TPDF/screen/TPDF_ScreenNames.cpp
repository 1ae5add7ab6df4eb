#include "TPDF/screen/TPDF_ScreenNames.h"

#include <charconv>

#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

constexpr std::size_t kMaxTokenBytes = 127;
constexpr std::size_t kMaxSetNameBytes = 1023;
constexpr std::size_t kMaxNumberChars = 19;

// A blank-free piece of a name: [begin, end).
struct Piece {
    std::size_t begin;
    std::size_t end;
};

std::vector<Piece> SplitAtBlanks(const std::string& name)
{
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && name[i] == ' ')
            ++i;
        if (i == name.size())
            break;
        const std::size_t begin = i;
        while (i < name.size() && name[i] != ' ')
            ++i;
        pieces.push_back({begin, i});
    }
    return pieces;
}

// The decimal number at the start of a piece, read as atoi reads it; a
// value too large for the name saturates (it can never fit anyway).
int64_t LeadingNumber(const std::string& name, const Piece& piece)
{
    std::size_t i = piece.begin;
    bool negative = false;
    if (i < piece.end && (name[i] == '+' || name[i] == '-')) {
        negative = name[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < piece.end && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = value * 10 + (name[i] - '0');
        if (value > static_cast<int64_t>(name.size()) + 1)
            value = static_cast<int64_t>(name.size()) + 1;
    }
    return negative ? -value : value;
}

} // namespace

std::string TPDF_FormatInteger(int32_t value)
{
    return std::to_string(value);
}

std::string TPDF_FormatFrequency(double frequency)
{
    char buffer[kMaxNumberChars + 1];
    const auto result = std::to_chars(buffer, buffer + kMaxNumberChars, frequency, std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

std::string TPDF_CountedToken(const std::string& text)
{
    std::string token = std::to_string(text.size());
    token += ' ';
    token += text;
    token += ' ';
    if (token.size() > kMaxTokenBytes)
        return std::string();
    return token;
}

std::string TPDF_MakeColorantScreenName(const TSIF_ScreenSystem& system, const std::string& colorant)
{
    const std::string frequency = TPDF_FormatFrequency(system.GetFrequency());
    if (frequency.empty())
        return std::string();
    const std::string calibration = system.GetCalibration();
    const std::string texts[] = {
        system.GetName(),
        colorant,
        frequency,
        system.GetOstravelName(),
        system.GetScreenName(),
        TPDF_FormatInteger(system.GetShadow()),
        TPDF_FormatInteger(system.GetHighlight()),
        calibration,
        calibration == TSIF_AutoCalibrationName ? system.GetHarmony() : std::string(),
        TPDF_FormatInteger(system.GetSilkpoint()),
    };
    std::string name = "CS 2 ";
    for (const std::string& text : texts) {
        const std::string token = TPDF_CountedToken(text);
        if (token.empty())
            return std::string();
        name += token;
    }
    return name;
}

std::string TPDF_MakeScreenSetName(const std::string& name, const std::string& screenName)
{
    std::string setName = "CS 2 ";
    setName += std::to_string(name.size());
    setName += ' ';
    setName += name;
    setName += ' ';
    setName += std::to_string(screenName.size());
    setName += ' ';
    setName += screenName;
    if (setName.size() > kMaxSetNameBytes)
        return std::string();
    return setName;
}

bool TPDF_ParseScreenName(const std::string& name, std::vector<std::string>& tokens)
{
    tokens.clear();
    if (name.empty())
        return false;
    const std::vector<Piece> pieces = SplitAtBlanks(name);
    if (pieces.size() < 2)
        return false;
    const std::string head = name.substr(pieces[0].begin, pieces[0].end - pieces[0].begin);
    const std::string version = name.substr(pieces[1].begin, pieces[1].end - pieces[1].begin);
    if (head != "CS" || (version != "1" && version != "2"))
        return false;
    tokens.push_back(head);
    tokens.push_back(version);

    const int64_t nameSize = static_cast<int64_t>(name.size());
    std::size_t at = 2;
    while (at < pieces.size()) {
        const Piece& piece = pieces[at];
        const int64_t length = LeadingNumber(name, piece);
        if (length == 0) {
            if (piece.end - piece.begin != 1 || name[piece.begin] != '0') {
                tokens.clear();
                return false;
            }
            tokens.emplace_back();
            ++at;
            continue;
        }
        const int64_t textBegin = static_cast<int64_t>(piece.end) + 1;
        if (length < 0 || nameSize - textBegin < length) {
            tokens.clear();
            return false;
        }
        const int64_t textEnd = textBegin + length;
        tokens.push_back(name.substr(static_cast<std::size_t>(textBegin), static_cast<std::size_t>(length)));
        ++at;
        while (at < pieces.size() && static_cast<int64_t>(pieces[at].begin) < textEnd)
            ++at;
    }
    return true;
}
