#include "TENG/TENG_KeepAwaySettings.h"

#include "TENG/iTENG_Listing.h"
#include "TPDF/TPDF_EnumNames.h"

std::ostream& TENG_KeepAwaySettings::Dump(std::ostream& out) const
{
    auto line = [&out](const char* label) -> std::ostream& { return iTENG_Label(out, label, iTENG_KeepAwayWidth); };
    out << "Keep Away Parameters:\n";
    line("Bitmap Trapping:") << TPDF_GetBitmapTrappingName(bitmapTrapping) << "\n";
    line("Complex Bitmap Timeout:") << complexBitmapTimeout << " s\n";
    line("Keep Away Direction:") << TPDF_GetKeepAwayDirectionName(keepAwayDirection) << "\n";
    line("Line Join Style:") << TPDF_GetLineJoinStyleName(lineJoinStyle) << "\n";
    line("Miter Limit:") << miterLimit << "\n";
    line("Horizontal Keep Away Width:") << horizontalWidth << " points\n";
    line("Vertical Keep Away Width:") << verticalWidth << " points\n";
    return out;
}

std::ostream& operator<<(std::ostream& out, const TENG_KeepAwaySettings& settings) { return settings.Dump(out); }
