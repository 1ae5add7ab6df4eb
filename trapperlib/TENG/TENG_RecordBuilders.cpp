#include "TENG/TENG_RecordBuilders.h"

#include <algorithm>
#include <cmath>

#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

namespace {

// A trap width as the bounds below see it: within the 0.03 to 15 points
// that the parameter checks accept (NaN reads as the minimum). A width of
// 0, negative or beyond the range would otherwise make the bounds infinite
// or meaningless.
double LimitedWidth(double width)
{
    if (!(width >= 0.03))
        return 0.03;
    return width > 15.0 ? 15.0 : width;
}

// Clamps a ratio applied to both trap widths so that the scaled widths stay
// within 0.03 to 15 points; the upper bound is applied last and wins when
// the two bounds cross. NaN reads as the lower bound.
double ClampWidthRatio(double ratio, const TPDF_TrappingParameters& parameters)
{
    const double w = LimitedWidth(parameters.GetTrapWidth());
    const double h = LimitedWidth(parameters.GetTrapHeight());
    const double lower = 0.03 / std::min(w, h);
    const double upper = 15.0 / std::max(w, h);
    if (!(ratio >= lower))
        ratio = lower;
    if (!(ratio <= upper))
        ratio = upper;
    return ratio;
}

}  // namespace

void TPDF_MakeTrapSettings(const TPDF_ColorantDetails& details, const TPDF_TrappingParameters& parameters,
                           TENG_TrapSettings& out)
{
    const TPDF_TrappingParameters& p = parameters;
    // The getters run in this order, so that their warnings come out in it.
    out.bitmapTrapping = p.GetBitmapTrapping();
    out.blackColorLimit = p.GetBlackColorLimit();
    out.blackFontSizeOverprintLimit = p.GetBlackFontSizeOverprintLimit();
    out.blackBitmapOverprint = p.GetBlackBitmapOverprint();
    out.blackFillOverprint = p.GetBlackFillOverprint();
    out.blackStrokeWidthOverprintLimit = p.GetBlackStrokeWidthOverprintLimit();
    out.blackWidthScaling = ClampWidthRatio(p.GetBlackWidthScaling(), p);
    out.complexBitmapTimeout = p.GetComplexBitmapTimeout();
    out.commonDensityLimit = p.GetCommonDensityLimit();
    out.clippedChoke3Color = p.GetClippedChoke3Color();
    out.imageInternalTrapping = p.GetImageInternalTrapping();
    out.imageResolution = p.GetImageResolution();
    out.imageToImageTrapping = p.GetImageToImageTrapping();
    out.imageToObjectTrapping = p.GetImageToObjectTrapping();
    out.imageTrapPlacement = p.GetImageTrapPlacement();
    out.keepAwayMode = false;
    out.keepAwayDirection = p.GetKeepAwayDirection();
    out.trapShaping = p.GetTrapShaping();
    out.lineJoinStyle = p.GetLineJoinStyle();
    out.lineSplitFactor = p.GetLineSplitFactor();
    out.miterCorners3Color = p.GetMiterCorners3Color();
    out.miterLimit = p.GetMiterLimit();
    out.opacityColorLimit = p.GetOpacityColorLimit();
    out.smallFontSizeLimit = p.GetSmallFontSizeLimit();
    const double smallFontRatio = p.GetSmallFontTrapScaling();
    out.smallFontTrapScaling = smallFontRatio == 0.0 ? 0.0 : ClampWidthRatio(smallFontRatio, p);
    out.stepLimitAbsolute = p.GetStepLimitAbsolute();
    out.slidingTrapLimit = p.GetSlidingTrapLimit();
    out.trapWidth = p.GetTrapWidth();
    out.trapHeight = p.GetTrapHeight();
    out.retrapCommonBoundaries = p.GetRetrapCommonBoundaries();

    out.colorantNames = details.GetColorantNames();
    out.colorantSettings.resize(out.colorantNames.size());
    for (size_t i = 0; i < out.colorantNames.size(); ++i) {
        const std::string& name = out.colorantNames[i];
        const TPDF_ColorantZoneDetail zone = p.GetColorantZoneDetails(name);
        TENG_ColorantSettings& settings = out.colorantSettings[i];
        settings.stepLimit = zone.GetStepLimit();
        settings.trapColorScaling = zone.GetTrapColorScaling();
        settings.treatAsBlack = p.GetTreatAsBlack(name, details);
    }
}

void TPDF_MakeEngineParameters(const TPDF_ColorantDetails& details, int32_t bitmapTrapping,
                               double complexBitmapTimeout, TENG_EngineParameters& out)
{
    out.bitmapTrapping = bitmapTrapping;
    out.complexBitmapTimeout = complexBitmapTimeout;
    out.separationNames = details.GetColorantNames();
    const size_t n = out.separationNames.size();
    out.separationColorSpaces.resize(n);
    out.separationRecipeColors.resize(n);
    out.separationRecords.resize(n);
    const std::vector<std::string> order = details.GetTrapOrder();
    for (size_t i = 0; i < n; ++i) {
        const std::string& name = out.separationNames[i];
        const TPDF_DeviceColorant ink = details.FindColorant(name);
        TENG_SeparationRecord& record = out.separationRecords[i];
        record.trapOrderIndex = static_cast<int32_t>(std::find(order.begin(), order.end(), name) - order.begin());
        record.weight = 1.0 - std::pow(10.0, ink.GetNeutralDensity() * -0.6);
        record.colorantType = ink.GetColorantType();
        out.separationColorSpaces[i] = ink.GetColorSpace();
        out.separationRecipeColors[i] = ink.GetRecipe();
    }
    out.samplingResolution = 100.0;
}

void TPDF_MakeKeepAwaySettings(const TPDF_ColorantDetails&, const TPDF_TrappingParameters& parameters,
                               TENG_KeepAwaySettings& out)
{
    out.bitmapTrapping = parameters.GetBitmapTrapping();
    out.complexBitmapTimeout = parameters.GetComplexBitmapTimeout();
    out.keepAwayDirection = parameters.GetKeepAwayDirection();
    out.lineJoinStyle = parameters.GetLineJoinStyle();
    out.miterLimit = parameters.GetMiterLimit();
    out.horizontalWidth = parameters.GetTrapWidth();
    out.verticalWidth = parameters.GetTrapHeight();
}

bool TPDF_OverprintSettingsEqual(const TENG_TrapSettings& a, const TENG_TrapSettings& b)
{
    if (a.blackColorLimit != b.blackColorLimit || a.blackFontSizeOverprintLimit != b.blackFontSizeOverprintLimit ||
        a.blackBitmapOverprint != b.blackBitmapOverprint || a.blackFillOverprint != b.blackFillOverprint ||
        a.blackStrokeWidthOverprintLimit != b.blackStrokeWidthOverprintLimit)
        return false;
    if (a.colorantNames != b.colorantNames)
        return false;
    // Records built by TPDF_MakeTrapSettings hold one settings element per
    // name; a shorter vector on either side ends the comparison unequal.
    if (a.colorantSettings.size() != b.colorantSettings.size())
        return false;
    for (size_t i = 0; i < a.colorantSettings.size(); ++i)
        if (a.colorantSettings[i].treatAsBlack != b.colorantSettings[i].treatAsBlack)
            return false;
    return true;
}
