#include "TRPR/TRPR_Utils.h"

#include "ADMW/ADMW_Utils.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "TRPR/view/TRPR_FixedPoint.h"
#include "XUTL/XUTL_BlendColors.h"

#include <algorithm>
#include <cmath>

namespace
{
// A value's text from a table of string numbers, or an ERROR line and "".
std::string TableText(int value, std::initializer_list<std::int32_t> strings, const char* what)
{
    if (value >= 0 && static_cast<std::size_t>(value) < strings.size())
        return ADMW_GetResourceString(XCHG_GetPluginModule(), strings.begin()[value]);
    const std::string line = std::string(what) + std::to_string(value);
    GLIB_LogMessage(GLIB_LOG_ERROR, line.c_str(), "TRPR_Utils", __LINE__);
    return std::string();
}

double ComponentOrZero(const CPDF_Color& color, std::int32_t index)
{
    return index < color.GetNumComponents() ? color.GetComponent(index) : 0.0;
}

// 0..1 to a 16-bit channel, truncated.
std::uint16_t Channel16(double value)
{
    return static_cast<std::uint16_t>(value * 65535.0);
}

constexpr double kThresholdTolerance = 1.0 / 65536.0;

constexpr std::int32_t kComplexBitmapKind = 8;
constexpr std::int32_t kSetSymbolUse = 2;

bool HasSetSymbolEntry(const TPDF_TintList& tints)
{
    for (const TPDF_TintRecord& entry : tints)
        if (entry.m_Kind == kSetSymbolUse && (entry.m_Flags & 1))
            return true;
    return false;
}

// One object on one side, none on the other, and that side's colour has a set "#" entry.
bool IsOneSided(const TPDF_BoundaryID& boundary, const TPDF_TintList& side1, const TPDF_TintList& side2)
{
    const std::uint32_t count1 = boundary.GetSide1Count();
    const std::uint32_t count2 = boundary.GetSide2Count();
    if (count1 == 1 && count2 == 0)
        return HasSetSymbolEntry(side1);
    if (count2 == 1 && count1 == 0)
        return HasSetSymbolEntry(side2);
    return false;
}

bool AnyOneSidedFromLast(const TPDF_BoundaryList& boundaries, const TPDF_TintList& side1, const TPDF_TintList& side2)
{
    if (!boundaries)
        return false;
    for (auto it = boundaries->rbegin(); it != boundaries->rend(); ++it)
        if (IsOneSided(*it, side1, side2))
            return true;
    return false;
}
}  // namespace

std::string TRPR_TrapShapingStyleText(int value)
{
    return TableText(value, {10224, 10225}, "Unexpected trap shaping style: ");
}

std::string TRPR_LineJoinText(int value)
{
    return TableText(value, {10258, 10259, 10260}, "Unexpected linejoin style: ");
}

std::string TRPR_ImageTrapPlacementText(int value)
{
    return TableText(value, {10261, 10262, 10263, 10264}, "Unexpected image trap placement: ");
}

std::string TRPR_BitmapTrappingOptionText(int value)
{
    return TableText(value, {10265, 10266, 10267}, "Unexpected bitmap trapping option: ");
}

std::string TRPR_InkTypeText(int value)
{
    return TableText(value, {10268, 10269, 10270, 10271}, "Unexpected ink type: ");
}

std::string TRPR_FormatPropertyValue(const TPDF_TintRecord& entry, bool dashWhenUnset)
{
    const double percent = entry.m_Tint * 100.0;
    if ((entry.m_Flags & 1) == 0)
    {
        if (dashWhenUnset)
        {
            // Loaded once and kept (an empty answer is asked again).
            static std::string dash;
            if (dash.empty())
                dash = ADMW_GetResourceString(XCHG_GetPluginModule(), TRPR_kUnsetValueString);
            return dash;
        }
        return ADMW_FormatResourceString(TRPR_kPercentValueString, 0.0);
    }
    switch (entry.m_Kind)
    {
    case 1:
    case 3:
        return ADMW_FormatResourceString(TRPR_kApproximateValueString, percent);
    case 2:
        if (entry.m_Flags & 2)
            return ADMW_GetResourceString(XCHG_GetPluginModule(), TRPR_kSetSymbolString);
        return ADMW_FormatResourceString(TRPR_kSetValueString, percent);
    default:
        return ADMW_FormatResourceString(TRPR_kPercentValueString, percent);
    }
}

void TRPR_ShowRangeError(double low, double high, bool percent)
{
    char lowText[64];
    char highText[64];
    if (percent)
    {
        std::snprintf(lowText, sizeof lowText, "%1.0f%%", low * 100.0);
        std::snprintf(highText, sizeof highText, "%1.0f%%", high * 100.0);
    }
    else
    {
        std::snprintf(lowText, sizeof lowText, "%1.0f", low);
        std::snprintf(highText, sizeof highText, "%1.0f", high);
    }
    const std::string text = ADMW_FormatResourceString(TRPR_kRangeErrorString, lowText, highText);
    ADMW_AlertNote(text.c_str());
}

void TRPR_CompositeColorantTints(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, ADM_RGBColor& rgb)
{
    double cmyk[4] = {0.0, 0.0, 0.0, 0.0};
    const std::size_t count = std::min(tints.size(), colors.size());
    for (std::size_t i = 0; i < count; ++i)
        for (std::int32_t c = 0; c < 4; ++c)
            cmyk[c] += ComponentOrZero(colors[i], c) * tints[i].m_Tint;
    for (double& component : cmyk)
        component = std::min(component, 1.0);
    const double k = cmyk[3];
    std::uint16_t red = Channel16(1.0 - std::min(1.0, cmyk[0] + k));
    std::uint16_t green = Channel16(1.0 - std::min(1.0, cmyk[1] + k));
    std::uint16_t blue = Channel16(1.0 - std::min(1.0, cmyk[2] + k));
    auto r8 = static_cast<std::uint8_t>(red / 257);
    auto g8 = static_cast<std::uint8_t>(green / 257);
    auto b8 = static_cast<std::uint8_t>(blue / 257);
    XUTL_BlendColors(r8, g8, b8);
    rgb.red = static_cast<std::uint16_t>(r8 * 257);
    rgb.green = static_cast<std::uint16_t>(g8 * 257);
    rgb.blue = static_cast<std::uint16_t>(b8 * 257);
}

int TRPR_FindThresholdPosition(const TPDF_TrappingInfo& info, const std::vector<TRPR_ThresholdEntry>& map)
{
    const TPDF_TrappingParameters params = info.GetTrapParams();
    const double limit = params.GetCommonDensityLimit();
    int position = -1;
    for (std::size_t i = 0; i < map.size(); ++i)
        if (std::fabs(map[i].first - limit) <= kThresholdTolerance)
        {
            position = static_cast<int>(i) + 1;
            break;
        }
    if (position < 0)
        return -1;
    const double stepLimit = map[static_cast<std::size_t>(position) - 1].second;
    const TPDF_ColorantDetails details = info.GetTrappingDetails();
    for (const std::string& name : details.GetTrapOrder())
    {
        details.FindColorant(name);  // a colorant of the order without a detail is an error
        if (std::fabs(params.GetColorantZoneDetails(name).GetStepLimit() - stepLimit) > kThresholdTolerance)
            return -1;
    }
    return position;
}

bool TRPR_CompareInkTypes(const TPDF_ColorantDetails& a, const TPDF_ColorantDetails& b, bool& toOrFromTransparent)
{
    toOrFromTransparent = false;
    bool changed = false;
    for (const std::string& name : a.GetTrapOrder())
    {
        const std::int32_t typeA = a.FindColorant(name).GetColorantType();
        const std::int32_t typeB = b.FindColorant(name).GetColorantType();
        if (typeA == typeB)
            continue;
        changed = true;
        if (typeA == 0 || typeB == 0)
        {
            toOrFromTransparent = true;
            break;
        }
    }
    return changed;
}

bool TRPR_GroupHasOneSidedBoundary(const TPDF_SelectionList& selection, std::uint32_t group)
{
    if (selection.GetNumObjectsInGroup(group) > 0)
        return selection.GetGroupObjectSpec(group).GetKind() == kComplexBitmapKind;
    TPDF_TintList side1;
    TPDF_TintList side2;
    selection.GetGroupBoundaryColors(group, side1, side2, true);
    TPDF_BoundaryList traps;
    TPDF_BoundaryList plain;
    selection.GetBoundariesOfGroup(group, &traps, &plain);
    return AnyOneSidedFromLast(traps, side1, side2) || AnyOneSidedFromLast(plain, side1, side2);
}

bool TRPR_SelectionHasOneSidedGroup(const TPDF_SelectionList& selection)
{
    for (std::uint32_t group = selection.GetNumGroups(); group-- > 0;)
        if (TRPR_GroupHasOneSidedBoundary(selection, group))
            return true;
    return false;
}

void TRPR_GetPageDeviceRect(HOST_Word pageView, HOST_DevRect& out)
{
    CPDF_Doc doc = CPDF_WrapPDDoc(XCHG_AVCall48(XCHG_AVCall107(pageView)));
    CPDF_Page page = doc.GetPage(static_cast<std::uint32_t>(XCHG_AVCall112(pageView)));
    GRPH_Rect box = page.GetBleedBox();
    box.Normalize();
    GRPH_Rect crop = page.GetCropBox();
    crop.Normalize();
    GRPH_Rect media = page.GetMediaBox();
    media.Normalize();
    box.Intersect(crop);
    box.Intersect(media);
    // 16.16, rounded to nearest; a box beyond the fixed-point range is held at its ends.
    const HOST_FixedRect rect{TRPR_FixedNearest(box.x0), TRPR_FixedNearest(box.y1), TRPR_FixedNearest(box.x1),
                              TRPR_FixedNearest(box.y0)};
    // The clipping conversion: a page larger than the device range at a high
    // zoom still gives a rectangle rather than a host error.
    XCHG_AVCall154(pageView, reinterpret_cast<HOST_Word>(&rect), reinterpret_cast<HOST_Word>(&out));
}

bool TRPR_IsPlatformCompatible() { return true; }
