#include "TENG/TENG_TrapSettings.h"

#include "TENG/iTENG_Listing.h"
#include "TPDF/TPDF_EnumNames.h"

std::ostream& TENG_TrapSettings::Dump(std::ostream& out) const
{
    auto line = [&out](const char* label) -> std::ostream& { return iTENG_Label(out, label, iTENG_TopWidth); };
    out << "Trapping Parameters:\n";
    line("Black Color Limit:") << blackColorLimit * 100 << "%\n";
    line("Black Font Size Overprint Limit:") << blackFontSizeOverprintLimit << " points\n";
    line("Black Bitmap Overprint:") << iTENG_Flag(blackBitmapOverprint) << "\n";
    line("Black Fill Overprint:") << iTENG_Flag(blackFillOverprint) << "\n";
    line("Black Stroke Width Overprint Limit:") << blackStrokeWidthOverprintLimit << " points\n";
    line("Black Width:") << blackWidthScaling * 100 << "%\n";
    line("Common Density Limit:") << commonDensityLimit << "\n";
    line("Clipped Choke for 3-Color Join:") << iTENG_Flag(clippedChoke3Color) << "\n";
    line("Image Internal Trapping:") << iTENG_Flag(imageInternalTrapping) << "\n";
    line("Image Resolution:") << imageResolution << " dpi\n";
    line("Image to Image Trapping:") << iTENG_Flag(imageToImageTrapping) << "\n";
    line("Image to Object Trapping:") << iTENG_Flag(imageToObjectTrapping) << "\n";
    line("Image Trap Placement:") << TPDF_GetImageTrapPlacementName(imageTrapPlacement) << "\n";
    line("Bitmap Trapping:") << TPDF_GetBitmapTrappingName(bitmapTrapping) << "\n";
    line("Complex Bitmap Timeout:") << complexBitmapTimeout << " s\n";
    line("Keep-Away Enabled:") << iTENG_Flag(keepAwayMode) << "\n";
    line("Keep-Away Direction:") << TPDF_GetKeepAwayDirectionName(keepAwayDirection) << "\n";
    line("Trap Shaping:") << TPDF_GetTrapShapingName(trapShaping) << "\n";
    line("Line Join Style:") << TPDF_GetLineJoinStyleName(lineJoinStyle) << "\n";
    line("Line Split Factor:") << lineSplitFactor << "\n";
    line("Mitered Corner for 3-Color Join:") << iTENG_Flag(miterCorners3Color) << "\n";
    line("Miter Limit for Line Joins:") << miterLimit << " points\n";
    line("Opacity Color Limit:") << opacityColorLimit * 100 << "%\n";
    line("Retrap Boundaris:") << iTENG_Flag(retrapCommonBoundaries) << "\n";
    line("Small Font Size Limit:") << smallFontSizeLimit << " points\n";
    line("Small Font Trap Width Ratio:") << smallFontTrapScaling * 100 << "%\n";
    line("Step Limit Absolute Threshold:") << stepLimitAbsolute * 100 << "%\n";
    line("Sliding Trap Limit:") << slidingTrapLimit << "\n";
    line("Horizontal Trap Width:") << trapWidth << " points\n";
    line("Vertical Trap Width:") << trapHeight << " points\n";

    const size_t n = colorantNames.size();
    for (size_t i = 0; i < n; ++i) {
        auto item = [&out](const char* label) -> std::ostream& {
            return iTENG_Label(out, label, iTENG_ColorantWidth);
        };
        out << "Colorant[" << i + 1 << " of " << n << "]:\n";
        item("    Name:") << colorantNames[i] << "\n";
        // The settings vector is as long as the names when built; a record
        // edited by hand may be shorter.
        if (i >= colorantSettings.size())
            continue;
        const TENG_ColorantSettings& settings = colorantSettings[i];
        item("    StepLimit:") << settings.stepLimit << "\n";
        item("    Trap Color Scaling:") << settings.trapColorScaling * 100 << "%\n";
        item("    Treat As Black:") << iTENG_Flag(settings.treatAsBlack) << "\n";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const TENG_TrapSettings& settings) { return settings.Dump(out); }
