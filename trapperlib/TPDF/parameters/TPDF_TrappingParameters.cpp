#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_KeyChecks.h"
#include "TPDF/parameters/TPDF_TrappingNames.h"

namespace {

int32_t TruncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

using ZoneEntries = std::vector<std::pair<std::string, GLOB_Object>>;

}  // namespace

TPDF_TrappingParameters::TPDF_TrappingParameters(const GLOB_Doc* doc)
    : m_Dict(doc ? doc->NewDict(22, true) : GLOB_MakeDict(22, false))
{
    SetSlidingTrapLimit(1.0);
    SetDefaultTrapColorScaling(1.0);
    SetTrapWidth(0.25);
    SetCommonDensityLimit(0.5);
    SetTrapShaping(TPDF_TS_None);
    SetLineJoinStyle(TPDF_LJS_Bevel);
    SetLineSplitFactor(2.0);
    SetMiterLimit(5.0);
    SetOpacityColorLimit(0.95);
    SetDefaultStepLimit(0.25);
    SetStepLimitAbsolute(0.05);
    SetBlackColorLimit(0.95);
    SetBlackDensityLimit(1.6);
    SetBlackWidthScaling(1.0);
    SetBlackFontSizeOverprintLimit(12.0);
    SetBlackFillOverprint(false);
    SetBlackStrokeWidthOverprintLimit(1.0);
    SetSmallFontSizeLimit(6.0);
    SetSmallFontTrapScaling(0.75);
    SetImageInternalTrapping(false);
    SetImageResolution(100);
    SetImageToObjectTrapping(true);
    SetImageTrapPlacement(TPDF_ITP_Normal);
    SetImageToImageTrapping(false);
    SetBitmapTrapping(TPDF_BT_IgnoreComplex);
    SetComplexBitmapTimeout(30.0);
    SetClippedChoke3Color(false);
    SetMiterCorners3Color(false);
    SetKeepAwayEnabled(false);
    SetKeepAwayDirection(TPDF_KAD_Center);
    SetRetrapCommonBoundaries(true);
    SetObjectRetrap(true);
    SetTextGrouping(TPDF_TG_W);
    SetTrapTilingPattern(true);
}

TPDF_TrappingParameters::TPDF_TrappingParameters(const GLOB_Object& dict) : m_Dict(dict) {}

int32_t TPDF_TrappingParameters::GetEnum(const char* key, int32_t defaultCode, std::string (*nameOf)(int32_t),
                                         int32_t (*codeOf)(const std::string&)) const
{
    const std::string name = m_Dict.GetName(key, nameOf(defaultCode));
    const int32_t code = codeOf(name);
    if (code >= 0)
        return code;
    const std::string text = std::string("Illegal ") + key + " key value=" + name + ", using default";
    GLIB_LogMessage(3, text.c_str(), __FILE__, __LINE__);
    return defaultCode;
}

void TPDF_TrappingParameters::SetName(const char* key, const std::string& name)
{
    m_Dict.GetImpl()->DictPut(m_Dict, key, m_Dict.GetDoc().NewName(name));
}

double TPDF_TrappingParameters::GetSlidingTrapLimit() const { return m_Dict.GetNumber(TPDF_Key_SlidingTrapLimit, 1.0); }
void TPDF_TrappingParameters::SetSlidingTrapLimit(double value) { m_Dict.PutReal(TPDF_Key_SlidingTrapLimit, value); }

double TPDF_TrappingParameters::GetDefaultTrapColorScaling() const { return m_Dict.GetNumber(TPDF_Key_DefaultTrapColorScaling, 1.0); }
void TPDF_TrappingParameters::SetDefaultTrapColorScaling(double value) { m_Dict.PutReal(TPDF_Key_DefaultTrapColorScaling, value); }

double TPDF_TrappingParameters::GetTrapWidth() const { return m_Dict.GetNumber(TPDF_Key_TrapWidth, 0.25); }
void TPDF_TrappingParameters::SetTrapWidth(double value) { m_Dict.PutReal(TPDF_Key_TrapWidth, value); }

double TPDF_TrappingParameters::GetCommonDensityLimit() const { return m_Dict.GetNumber(TPDF_Key_CommonDensityLimit, 0.5); }
void TPDF_TrappingParameters::SetCommonDensityLimit(double value) { m_Dict.PutReal(TPDF_Key_CommonDensityLimit, value); }

int32_t TPDF_TrappingParameters::GetTrapShaping() const { return GetEnum(TPDF_Key_TrapShaping, TPDF_TS_None, TPDF_GetTrapShapingName, TPDF_GetTrapShapingCode); }
void TPDF_TrappingParameters::SetTrapShaping(int32_t value) { SetName(TPDF_Key_TrapShaping, TPDF_GetTrapShapingName(value)); }

int32_t TPDF_TrappingParameters::GetLineJoinStyle() const { return GetEnum(TPDF_Key_LineJoinStyle, TPDF_LJS_Bevel, TPDF_GetLineJoinStyleName, TPDF_GetLineJoinStyleCode); }
void TPDF_TrappingParameters::SetLineJoinStyle(int32_t value) { SetName(TPDF_Key_LineJoinStyle, TPDF_GetLineJoinStyleName(value)); }

double TPDF_TrappingParameters::GetLineSplitFactor() const { return m_Dict.GetNumber(TPDF_Key_LineSplitFactor, 2.0); }
void TPDF_TrappingParameters::SetLineSplitFactor(double value) { m_Dict.PutReal(TPDF_Key_LineSplitFactor, value); }

double TPDF_TrappingParameters::GetMiterLimit() const { return m_Dict.GetNumber(TPDF_Key_MiterLimit, 5.0); }
void TPDF_TrappingParameters::SetMiterLimit(double value) { m_Dict.PutReal(TPDF_Key_MiterLimit, value); }

double TPDF_TrappingParameters::GetOpacityColorLimit() const { return m_Dict.GetNumber(TPDF_Key_OpacityColorLimit, 0.95); }
void TPDF_TrappingParameters::SetOpacityColorLimit(double value) { m_Dict.PutReal(TPDF_Key_OpacityColorLimit, value); }

double TPDF_TrappingParameters::GetDefaultStepLimit() const { return m_Dict.GetNumber(TPDF_Key_DefaultStepLimit, 0.25); }
void TPDF_TrappingParameters::SetDefaultStepLimit(double value) { m_Dict.PutReal(TPDF_Key_DefaultStepLimit, value); }

double TPDF_TrappingParameters::GetStepLimitAbsolute() const { return m_Dict.GetNumber(TPDF_Key_StepLimitAbsolute, 0.05); }
void TPDF_TrappingParameters::SetStepLimitAbsolute(double value) { m_Dict.PutReal(TPDF_Key_StepLimitAbsolute, value); }

double TPDF_TrappingParameters::GetBlackColorLimit() const { return m_Dict.GetNumber(TPDF_Key_BlackColorLimit, 0.95); }
void TPDF_TrappingParameters::SetBlackColorLimit(double value) { m_Dict.PutReal(TPDF_Key_BlackColorLimit, value); }

double TPDF_TrappingParameters::GetBlackDensityLimit() const { return m_Dict.GetNumber(TPDF_Key_BlackDensityLimit, 1.6); }
void TPDF_TrappingParameters::SetBlackDensityLimit(double value) { m_Dict.PutReal(TPDF_Key_BlackDensityLimit, value); }

double TPDF_TrappingParameters::GetBlackWidthScaling() const { return m_Dict.GetNumber(TPDF_Key_BlackWidthScaling, 1.0); }
void TPDF_TrappingParameters::SetBlackWidthScaling(double value) { m_Dict.PutReal(TPDF_Key_BlackWidthScaling, value); }

double TPDF_TrappingParameters::GetBlackFontSizeOverprintLimit() const { return m_Dict.GetNumber(TPDF_Key_BlackFontSizeOverprintLimit, 12.0); }
void TPDF_TrappingParameters::SetBlackFontSizeOverprintLimit(double value) { m_Dict.PutReal(TPDF_Key_BlackFontSizeOverprintLimit, value); }

bool TPDF_TrappingParameters::GetBlackFillOverprint() const { return m_Dict.GetBoolean(TPDF_Key_BlackFillOverprint, false); }
void TPDF_TrappingParameters::SetBlackFillOverprint(bool value) { m_Dict.PutBoolean(TPDF_Key_BlackFillOverprint, value); }

double TPDF_TrappingParameters::GetBlackStrokeWidthOverprintLimit() const { return m_Dict.GetNumber(TPDF_Key_BlackStrokeWidthOverprintLimit, 1.0); }
void TPDF_TrappingParameters::SetBlackStrokeWidthOverprintLimit(double value) { m_Dict.PutReal(TPDF_Key_BlackStrokeWidthOverprintLimit, value); }

double TPDF_TrappingParameters::GetSmallFontSizeLimit() const { return m_Dict.GetNumber(TPDF_Key_SmallFontSizeLimit, 6.0); }
void TPDF_TrappingParameters::SetSmallFontSizeLimit(double value) { m_Dict.PutReal(TPDF_Key_SmallFontSizeLimit, value); }

double TPDF_TrappingParameters::GetSmallFontTrapScaling() const { return m_Dict.GetNumber(TPDF_Key_SmallFontTrapScaling, 0.75); }
void TPDF_TrappingParameters::SetSmallFontTrapScaling(double value) { m_Dict.PutReal(TPDF_Key_SmallFontTrapScaling, value); }

bool TPDF_TrappingParameters::GetImageInternalTrapping() const { return m_Dict.GetBoolean(TPDF_Key_ImageInternalTrapping, false); }
void TPDF_TrappingParameters::SetImageInternalTrapping(bool value) { m_Dict.PutBoolean(TPDF_Key_ImageInternalTrapping, value); }

int32_t TPDF_TrappingParameters::GetImageResolution() const { return TruncateToInt(m_Dict.GetNumber(TPDF_Key_ImageResolution, 100.0)); }
void TPDF_TrappingParameters::SetImageResolution(int32_t value) { m_Dict.PutInteger(TPDF_Key_ImageResolution, value); }

bool TPDF_TrappingParameters::GetImageToObjectTrapping() const { return m_Dict.GetBoolean(TPDF_Key_ImageToObjectTrapping, true); }
void TPDF_TrappingParameters::SetImageToObjectTrapping(bool value) { m_Dict.PutBoolean(TPDF_Key_ImageToObjectTrapping, value); }

int32_t TPDF_TrappingParameters::GetImageTrapPlacement() const { return GetEnum(TPDF_Key_ImageTrapPlacement, TPDF_ITP_Normal, TPDF_GetImageTrapPlacementName, TPDF_GetImageTrapPlacementCode); }
void TPDF_TrappingParameters::SetImageTrapPlacement(int32_t value) { SetName(TPDF_Key_ImageTrapPlacement, TPDF_GetImageTrapPlacementName(value)); }

bool TPDF_TrappingParameters::GetImageToImageTrapping() const { return m_Dict.GetBoolean(TPDF_Key_ImageToImageTrapping, false); }
void TPDF_TrappingParameters::SetImageToImageTrapping(bool value) { m_Dict.PutBoolean(TPDF_Key_ImageToImageTrapping, value); }

int32_t TPDF_TrappingParameters::GetBitmapTrapping() const { return GetEnum(TPDF_Key_BitmapTrapping, TPDF_BT_IgnoreComplex, TPDF_GetBitmapTrappingName, TPDF_GetBitmapTrappingCode); }
void TPDF_TrappingParameters::SetBitmapTrapping(int32_t value) { SetName(TPDF_Key_BitmapTrapping, TPDF_GetBitmapTrappingName(value)); }

double TPDF_TrappingParameters::GetComplexBitmapTimeout() const { return m_Dict.GetNumber(TPDF_Key_ComplexBitmapTimeout, 30.0); }
void TPDF_TrappingParameters::SetComplexBitmapTimeout(double value) { m_Dict.PutReal(TPDF_Key_ComplexBitmapTimeout, value); }

bool TPDF_TrappingParameters::GetClippedChoke3Color() const { return m_Dict.GetBoolean(TPDF_Key_ClippedChoke3Color, false); }
void TPDF_TrappingParameters::SetClippedChoke3Color(bool value) { m_Dict.PutBoolean(TPDF_Key_ClippedChoke3Color, value); }

bool TPDF_TrappingParameters::GetMiterCorners3Color() const { return m_Dict.GetBoolean(TPDF_Key_MiterCorners3Color, false); }
void TPDF_TrappingParameters::SetMiterCorners3Color(bool value) { m_Dict.PutBoolean(TPDF_Key_MiterCorners3Color, value); }

bool TPDF_TrappingParameters::GetKeepAwayEnabled() const { return m_Dict.GetBoolean(TPDF_Key_KeepAwayEnabled, false); }
void TPDF_TrappingParameters::SetKeepAwayEnabled(bool value) { m_Dict.PutBoolean(TPDF_Key_KeepAwayEnabled, value); }

int32_t TPDF_TrappingParameters::GetKeepAwayDirection() const { return GetEnum(TPDF_Key_KeepAwayDirection, TPDF_KAD_Center, TPDF_GetKeepAwayDirectionName, TPDF_GetKeepAwayDirectionCode); }
void TPDF_TrappingParameters::SetKeepAwayDirection(int32_t value) { SetName(TPDF_Key_KeepAwayDirection, TPDF_GetKeepAwayDirectionName(value)); }

bool TPDF_TrappingParameters::GetRetrapCommonBoundaries() const { return m_Dict.GetBoolean(TPDF_Key_RetrapCommonBoundaries, true); }
void TPDF_TrappingParameters::SetRetrapCommonBoundaries(bool value) { m_Dict.PutBoolean(TPDF_Key_RetrapCommonBoundaries, value); }

bool TPDF_TrappingParameters::GetObjectRetrap() const { return m_Dict.GetBoolean(TPDF_Key_ObjectRetrap, true); }
void TPDF_TrappingParameters::SetObjectRetrap(bool value) { m_Dict.PutBoolean(TPDF_Key_ObjectRetrap, value); }

int32_t TPDF_TrappingParameters::GetTextGrouping() const { return GetEnum(TPDF_Key_TextGrouping, TPDF_TG_W, TPDF_GetTextGroupingName, TPDF_GetTextGroupingCode); }
void TPDF_TrappingParameters::SetTextGrouping(int32_t value) { SetName(TPDF_Key_TextGrouping, TPDF_GetTextGroupingName(value)); }

bool TPDF_TrappingParameters::GetTrapTilingPattern() const { return m_Dict.GetBoolean(TPDF_Key_TrapTilingPattern, true); }
void TPDF_TrappingParameters::SetTrapTilingPattern(bool value) { m_Dict.PutBoolean(TPDF_Key_TrapTilingPattern, value); }

double TPDF_TrappingParameters::GetTrapHeight() const { return m_Dict.GetNumber(TPDF_Key_TrapHeight, GetTrapWidth()); }
void TPDF_TrappingParameters::SetTrapHeight(double value) { m_Dict.PutReal(TPDF_Key_TrapHeight, value); }

bool TPDF_TrappingParameters::GetBlackBitmapOverprint() const { return m_Dict.GetBoolean(TPDF_Key_BlackBitmapOverprint, false); }
void TPDF_TrappingParameters::SetBlackBitmapOverprint(bool value) { m_Dict.PutBoolean(TPDF_Key_BlackBitmapOverprint, value); }

bool TPDF_TrappingParameters::GetTrapAnnotAllowed() const { return m_Dict.GetBoolean(TPDF_Key_TrapAnnotAllowed, true); }
void TPDF_TrappingParameters::SetTrapAnnotAllowed(bool value) { m_Dict.PutBoolean(TPDF_Key_TrapAnnotAllowed, value); }

void TPDF_TrappingParameters::GetColorantZoneDetailEntries(ZoneEntries& entries) const
{
    entries.clear();
    const GLOB_Object zones = m_Dict.Get(TPDF_Key_ColorantZoneDetails);
    if (zones.GetType() != GLOB_TypeDict)
        return;
    GLOB_KeyValueList list;
    zones.GetImpl()->DictGetKeyValues(zones, list, true);
    for (const auto& [name, value] : list)
        entries.emplace_back(name, value);
}

TPDF_ColorantZoneDetail TPDF_TrappingParameters::GetColorantZoneDetails(const std::string& colorant) const
{
    const GLOB_Object zones = m_Dict.Get(TPDF_Key_ColorantZoneDetails);
    GLOB_Object entry;
    if (zones.GetType() == GLOB_TypeDict && zones.GetImpl()->DictGetIfKnown(zones, colorant, entry))
        return TPDF_ColorantZoneDetail(entry, GetDefaultStepLimit(), GetDefaultTrapColorScaling());
    const GLOB_Doc memory = GLOB_GetDefaultDoc();
    return TPDF_ColorantZoneDetail(GetDefaultStepLimit(), GetDefaultTrapColorScaling(), &memory);
}

void TPDF_TrappingParameters::SetColorantZoneDetails(const std::string& colorant,
                                                     const TPDF_ColorantZoneDetail& detail)
{
    GLOB_Object zones = m_Dict.Get(TPDF_Key_ColorantZoneDetails);
    if (zones.GetType() != GLOB_TypeDict) {
        m_Dict.PutCopied(TPDF_Key_ColorantZoneDetails, m_Dict.GetDoc().NewDict(1, true));
        zones = m_Dict.Get(TPDF_Key_ColorantZoneDetails);
    }
    zones.PutCopied(colorant, detail.GetObject());
}

bool TPDF_TrappingParameters::GetTreatAsBlack(const std::string& colorant, const TPDF_ColorantDetails& details) const
{
    const TPDF_DeviceColorant ink = details.FindColorant(colorant);
    switch (ink.GetColorantType()) {
    case TPDF_CT_Opaque: return true;
    case TPDF_CT_Normal: {
        const TPDF_ColorantZoneDetail zone = GetColorantZoneDetails(colorant);
        if (zone.HasTreatAsBlack())
            return zone.GetTreatAsBlack();
        return ink.GetNeutralDensity() >= GetBlackDensityLimit();
    }
    default: return false;
    }
}

void TPDF_TrappingParameters::SetTreatAsBlack(const std::string& colorant, const TPDF_ColorantDetails& details,
                                              bool value)
{
    const TPDF_DeviceColorant ink = details.FindColorant(colorant);
    TPDF_ColorantZoneDetail zone = GetColorantZoneDetails(colorant);
    if (ink.GetColorantType() == TPDF_CT_Normal && value != (ink.GetNeutralDensity() >= GetBlackDensityLimit())) {
        zone.SetTreatAsBlack(value);
        SetColorantZoneDetails(colorant, zone);
    } else if (zone.HasTreatAsBlack()) {
        zone.RemoveTreatAsBlack();
        SetColorantZoneDetails(colorant, zone);
    }
}

namespace {

// The one value all zone entries share, read through details with the
// given fallbacks; false when there are none or two differ.
template <class Read>
bool CommonZoneValue(const ZoneEntries& entries, double defaultStepLimit, double defaultScaling, Read read,
                     double& common)
{
    bool have = false;
    for (const auto& entry : entries) {
        const double value = read(TPDF_ColorantZoneDetail(entry.second, defaultStepLimit, defaultScaling));
        if (!have) {
            common = value;
            have = true;
        } else if (value != common) {
            return false;
        }
    }
    return have;
}

}  // namespace

bool TPDF_TrappingParameters::UnifyDefaultStepLimit()
{
    ZoneEntries entries;
    GetColorantZoneDetailEntries(entries);
    double common = 0.0;
    if (!CommonZoneValue(entries, GetDefaultStepLimit(), 1.0,
                         [](const TPDF_ColorantZoneDetail& d) { return d.GetStepLimit(); }, common))
        return false;
    if (!TPDF_NumbersEqual(common, GetDefaultStepLimit()))
        SetDefaultStepLimit(common);
    return true;
}

bool TPDF_TrappingParameters::UnifyDefaultTrapColorScaling()
{
    ZoneEntries entries;
    GetColorantZoneDetailEntries(entries);
    double common = -100.0;
    if (!CommonZoneValue(entries, 0.25, GetDefaultTrapColorScaling(),
                         [](const TPDF_ColorantZoneDetail& d) { return d.GetTrapColorScaling(); }, common) ||
        common == -100.0)
        return false;
    if (!TPDF_NumbersEqual(common, GetDefaultTrapColorScaling()))
        SetDefaultTrapColorScaling(common);
    return true;
}

bool TPDF_TrappingParameters::IsEqual(const TPDF_TrappingParameters& o) const
{
    const TPDF_TrappingParameters& t = *this;
#define TPDF_SAME_NUMBER(Name) \
    if (!TPDF_NumbersEqual(t.Get##Name(), o.Get##Name())) \
        return false;
#define TPDF_SAME(Name) \
    if (t.Get##Name() != o.Get##Name()) \
        return false;
    TPDF_SAME_NUMBER(SlidingTrapLimit)
    TPDF_SAME_NUMBER(TrapWidth)
    TPDF_SAME_NUMBER(TrapHeight)
    TPDF_SAME_NUMBER(CommonDensityLimit)
    TPDF_SAME(TrapShaping)
    TPDF_SAME(LineJoinStyle)
    TPDF_SAME_NUMBER(LineSplitFactor)
    TPDF_SAME_NUMBER(MiterLimit)
    TPDF_SAME_NUMBER(OpacityColorLimit)
    TPDF_SAME_NUMBER(StepLimitAbsolute)
    TPDF_SAME_NUMBER(BlackColorLimit)
    TPDF_SAME_NUMBER(BlackDensityLimit)
    TPDF_SAME_NUMBER(BlackWidthScaling)
    TPDF_SAME_NUMBER(BlackFontSizeOverprintLimit)
    TPDF_SAME(BlackFillOverprint)
    TPDF_SAME_NUMBER(BlackStrokeWidthOverprintLimit)
    TPDF_SAME_NUMBER(SmallFontSizeLimit)
    TPDF_SAME_NUMBER(SmallFontTrapScaling)
    TPDF_SAME(ImageInternalTrapping)
    TPDF_SAME(ImageResolution)
    TPDF_SAME(ImageToObjectTrapping)
    TPDF_SAME(ImageTrapPlacement)
    TPDF_SAME(ImageToImageTrapping)
    TPDF_SAME(BitmapTrapping)
    TPDF_SAME_NUMBER(ComplexBitmapTimeout)
    TPDF_SAME(ClippedChoke3Color)
    TPDF_SAME(MiterCorners3Color)
    TPDF_SAME(KeepAwayEnabled)
    TPDF_SAME(KeepAwayDirection)
    TPDF_SAME(RetrapCommonBoundaries)
    TPDF_SAME(ObjectRetrap)
    TPDF_SAME_NUMBER(DefaultTrapColorScaling)
    TPDF_SAME_NUMBER(DefaultStepLimit)
#undef TPDF_SAME_NUMBER
#undef TPDF_SAME
    for (const TPDF_TrappingParameters* a : {&t, &o}) {
        const TPDF_TrappingParameters* b = a == &t ? &o : &t;
        ZoneEntries entries;
        a->GetColorantZoneDetailEntries(entries);
        for (const auto& [name, dict] : entries) {
            const TPDF_ColorantZoneDetail mine(dict, a->GetDefaultStepLimit(), a->GetDefaultTrapColorScaling());
            if (!mine.IsEqual(b->GetColorantZoneDetails(name)))
                return false;
        }
    }
    return true;
}

std::ostream& TPDF_TrappingParameters::Dump(std::ostream& out) const
{
    // Every value is read (and may warn or throw) before anything is written.
    std::vector<std::pair<std::string, std::string>> lines;
    auto add = [&lines](const char* label, const auto& value, const char* end = "\n") {
        std::ostringstream text;
        text << value << end;
        lines.emplace_back(label, text.str());
    };
    auto flag = [](bool value) { return TPDF_GetBooleanName(value); };
    add("Sliding Trap Limit:", GetSlidingTrapLimit());
    add("Default Trap Color Scaling:", GetDefaultTrapColorScaling());
    add("Trap Width:", GetTrapWidth(), " points\n");
    add("Trap Height", GetTrapHeight(), " points\n");
    add("Common Density Limit:", GetCommonDensityLimit());
    add("Trap Shaping:", TPDF_GetTrapShapingName(GetTrapShaping()));
    add("Line Join Style:", TPDF_GetLineJoinStyleName(GetLineJoinStyle()));
    add("Line Split Factor:", GetLineSplitFactor());
    add("Miter Limit:", GetMiterLimit());
    add("Opacity Color Limit:", GetOpacityColorLimit());
    add("Default Step Limit:", GetDefaultStepLimit());
    add("Step Limit Absolute:", GetStepLimitAbsolute());
    add("Black Color Limit:", GetBlackColorLimit());
    add("Black Density Limit:", GetBlackDensityLimit());
    add("Black Width Scaling:", GetBlackWidthScaling());
    add("Black Font Size Overprint:", GetBlackFontSizeOverprintLimit(), " points\n");
    add("Black Fill Overprint:", flag(GetBlackFillOverprint()));
    add("Black Stroke Width Overprint:", GetBlackStrokeWidthOverprintLimit(), " points\n");
    add("Small Font Size Limit:", GetSmallFontSizeLimit(), " points\n");
    add("Small Font Trap Scaling:", GetSmallFontTrapScaling());
    add("Image Internal Trapping:", flag(GetImageInternalTrapping()));
    add("Image Resolution:", GetImageResolution(), " dpi\n");
    add("Image Trap Placement:", TPDF_GetImageTrapPlacementName(GetImageTrapPlacement()));
    add("Image to Image Trapping:", flag(GetImageToImageTrapping()));
    add("Bitmap Trapping:", TPDF_GetBitmapTrappingName(GetBitmapTrapping()));
    add("Complex Bitmap Timeout:", GetComplexBitmapTimeout(), " s\n");
    add("3-Color Clipped Choke:", flag(GetClippedChoke3Color()));
    add("3-Color Miter Corners:", flag(GetMiterCorners3Color()));
    add("Keep-Away Mode:", flag(GetKeepAwayEnabled()));
    add("Keep-Away Direction:", TPDF_GetKeepAwayDirectionName(GetKeepAwayDirection()));
    add("Delete Existing Traps:", flag(GetRetrapCommonBoundaries()));
    add("Retrap Common Boundaries:", flag(GetObjectRetrap()));
    ZoneEntries entries;
    GetColorantZoneDetailEntries(entries);
    std::vector<std::string> zones;
    for (const auto& [name, dict] : entries) {
        std::ostringstream text;
        text << "Colorant Zone Details[" << name << "]\n"
             << TPDF_ColorantZoneDetail(dict, GetDefaultStepLimit(), GetDefaultTrapColorScaling());
        zones.push_back(text.str());
    }
    for (const auto& [label, value] : lines)
        out << std::left << std::setw(30) << label << std::right << value;
    for (const std::string& zone : zones)
        out << zone;
    return out;
}

std::ostream& operator<<(std::ostream& out, const TPDF_TrappingParameters& parameters)
{
    return parameters.Dump(out);
}

bool TPDF_TrappingParameters::Validate(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        std::ostream& out = messages.AddMessage("Trapping parameters are not a dictionary, found: ");
        object.Print(out);
        out << " of type " << GLOB_GetTypeName(object.GetType());
        return false;
    }
    TPDF_CheckNumberKey(object, TPDF_Key_SlidingTrapLimit, TPDF_NumberRange{0, 1}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_DefaultTrapColorScaling, TPDF_NumberRange{0, 1}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_TrapWidth, TPDF_NumberRange{0.03, 15}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_TrapHeight, TPDF_NumberRange{0.03, 15}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_CommonDensityLimit, TPDF_NumberRange{0, 10}, messages, false);
    TPDF_CheckNameKey(object, TPDF_Key_TrapShaping, messages, false);
    TPDF_CheckNameKey(object, TPDF_Key_LineJoinStyle, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_LineSplitFactor, TPDF_NumberRange{0, 100}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_MiterLimit, TPDF_NumberRange{1, 100}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_OpacityColorLimit, TPDF_NumberRange{0.01, 1}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_DefaultStepLimit, TPDF_NumberRange{0, 1.01}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_StepLimitAbsolute, TPDF_NumberRange{0, 1.01}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_BlackColorLimit, TPDF_NumberRange{0.01, 1}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_BlackDensityLimit, TPDF_NumberRange{0, 10}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_BlackWidthScaling, TPDF_NumberRange{0.01, 10}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_BlackFontSizeOverprintLimit, TPDF_NumberRange{0, 1000}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_BlackStrokeWidthOverprintLimit, TPDF_NumberRange{0, 100}, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_BlackFillOverprint, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_BlackBitmapOverprint, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_SmallFontSizeLimit, TPDF_NumberRange{0, 1000}, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_SmallFontTrapScaling, TPDF_NumberRange{0, 10}, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_ImageInternalTrapping, messages, false);
    TPDF_CheckNumberKey(object, TPDF_Key_ImageResolution, TPDF_NumberRange{10, 1000}, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_ImageToObjectTrapping, messages, false);
    TPDF_CheckNameKey(object, TPDF_Key_ImageTrapPlacement, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_ImageToImageTrapping, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_ClippedChoke3Color, messages, false);
    TPDF_CheckBooleanKey(object, TPDF_Key_MiterCorners3Color, messages, false);
    GLOB_Object zones;
    if (object.GetImpl()->DictGetIfKnown(object, TPDF_Key_ColorantZoneDetails, zones)) {
        if (zones.GetType() != GLOB_TypeDict) {
            std::ostream& out = messages.AddMessage("Key ")
                                << TPDF_Key_ColorantZoneDetails << " must specify a dictionary, found: ";
            zones.Print(out);
            out << " of type " << GLOB_GetTypeName(zones.GetType());
        } else {
            GLOB_KeyValueList list;
            zones.GetImpl()->DictGetKeyValues(zones, list, true);
            for (const auto& [name, value] : list) {
                std::string zoneReport;
                if (!TPDF_ColorantZoneDetail::Validate(value, &zoneReport))
                    messages.AddMessage("Colorant zone detail '") << name << "' is invalid: " << zoneReport;
            }
        }
    }
    return messages.IsEmpty();
}
