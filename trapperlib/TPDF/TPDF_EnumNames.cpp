#include "TPDF/TPDF_EnumNames.h"


namespace {

template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int32_t code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return std::string();
    return names[code];
}

template <std::size_t N>
int32_t CodeOf(const char* const (&names)[N], const std::string& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int32_t>(i);
    return -1;
}

template <class Enum>
Enum& Step(Enum& value)
{
    value = static_cast<Enum>(static_cast<int32_t>(value) + 1);
    return value;
}

const char* const kViewFlags[] = {"Transparent Objects Hidden", "Traps Hidden", "Overprinted Objects Highlighted",
                                  "Traps Highlighted"};
const char* const kProcessColorants[] = {"Cyan", "Magenta", "Yellow", "Black"};
const char* const kColorantTypes[] = {"Transparent", "Normal", "Opaque", "OpaqueIgnore"};
const char* const kInkStandards[] = {"Swop", "Euro", "Toyo"};
const char* const kImageTrapPlacements[] = {"Center", "Choke", "Normal", "Spread"};
const char* const kKeepAwayDirections[] = {"Center", "ChokeDarker", "ChokeLighter"};
const char* const kBitmapTrappings[] = {"TrapAll", "IgnoreComplex", "IgnoreAll"};
const char* const kTrapShapings[] = {"None", "Automatic"};
const char* const kTrapShapingsShort[] = {"N", "A"};
const char* const kLineJoinStyles[] = {"Miter", "Round", "Bevel"};
const char* const kLineJoinStylesShort[] = {"M", "R", "B"};
const char* const kTintKinds[] = {"N", "I", "C", "G"};
const char* const kTextGroupings[] = {"N", "L", "W", "C"};

}  // namespace

std::string TPDF_GetViewFlagName(int32_t code) { return NameOf(kViewFlags, code); }

std::string TPDF_GetProcessColorantName(int32_t code) { return NameOf(kProcessColorants, code); }
int32_t TPDF_GetProcessColorantCode(const std::string& name) { return CodeOf(kProcessColorants, name); }

std::string TPDF_GetColorantTypeName(int32_t code) { return NameOf(kColorantTypes, code); }
int32_t TPDF_GetColorantTypeCode(const std::string& name) { return CodeOf(kColorantTypes, name); }

std::string TPDF_GetInkStandardName(int32_t code) { return NameOf(kInkStandards, code); }

std::string TPDF_GetImageTrapPlacementName(int32_t code) { return NameOf(kImageTrapPlacements, code); }
int32_t TPDF_GetImageTrapPlacementCode(const std::string& name) { return CodeOf(kImageTrapPlacements, name); }

std::string TPDF_GetKeepAwayDirectionName(int32_t code) { return NameOf(kKeepAwayDirections, code); }
int32_t TPDF_GetKeepAwayDirectionCode(const std::string& name) { return CodeOf(kKeepAwayDirections, name); }

std::string TPDF_GetBitmapTrappingName(int32_t code) { return NameOf(kBitmapTrappings, code); }
int32_t TPDF_GetBitmapTrappingCode(const std::string& name) { return CodeOf(kBitmapTrappings, name); }

std::string TPDF_GetTrapShapingName(int32_t code) { return NameOf(kTrapShapings, code); }
int32_t TPDF_GetTrapShapingCode(const std::string& name) { return CodeOf(kTrapShapings, name); }
std::string TPDF_GetTrapShapingShortName(int32_t code) { return NameOf(kTrapShapingsShort, code); }
int32_t TPDF_GetTrapShapingShortCode(const std::string& name) { return CodeOf(kTrapShapingsShort, name); }

std::string TPDF_GetLineJoinStyleName(int32_t code) { return NameOf(kLineJoinStyles, code); }
int32_t TPDF_GetLineJoinStyleCode(const std::string& name) { return CodeOf(kLineJoinStyles, name); }
std::string TPDF_GetLineJoinStyleShortName(int32_t code) { return NameOf(kLineJoinStylesShort, code); }
int32_t TPDF_GetLineJoinStyleShortCode(const std::string& name) { return CodeOf(kLineJoinStylesShort, name); }

std::string TPDF_GetTintKindName(int32_t code) { return NameOf(kTintKinds, code); }
int32_t TPDF_GetTintKindCode(const std::string& name)
{
    // Older marks wrote "S" and "B" for the kind now named "G".
    if (name == "S" || name == "B")
        return TPDF_TK_G;
    return CodeOf(kTintKinds, name);
}

std::string TPDF_GetTextGroupingName(int32_t code) { return NameOf(kTextGroupings, code); }
int32_t TPDF_GetTextGroupingCode(const std::string& name) { return CodeOf(kTextGroupings, name); }

std::string TPDF_GetBooleanName(bool value) { return value ? "true" : "false"; }

TPDF_ViewFlag& operator++(TPDF_ViewFlag& value) { return Step(value); }
TPDF_ProcessColorant& operator++(TPDF_ProcessColorant& value) { return Step(value); }
TPDF_ColorantType& operator++(TPDF_ColorantType& value) { return Step(value); }
TPDF_InkStandard& operator++(TPDF_InkStandard& value) { return Step(value); }
TPDF_ImageTrapPlacement& operator++(TPDF_ImageTrapPlacement& value) { return Step(value); }
TPDF_KeepAwayDirection& operator++(TPDF_KeepAwayDirection& value) { return Step(value); }
TPDF_BitmapTrapping& operator++(TPDF_BitmapTrapping& value) { return Step(value); }
TPDF_TrapShaping& operator++(TPDF_TrapShaping& value) { return Step(value); }
TPDF_LineJoinStyle& operator++(TPDF_LineJoinStyle& value) { return Step(value); }
TPDF_TextGrouping& operator++(TPDF_TextGrouping& value) { return Step(value); }
