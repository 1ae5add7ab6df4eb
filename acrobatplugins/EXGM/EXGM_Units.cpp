#include "EXGM/EXGM_Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const EXGM_UnitInfo kUnits[4] = {
    {1.0f, 1.0f, 0.005f, 2},
    {1.0f / 72.0f, 72.0f, 0.0005f, 3},
    {0.0352778f, 28.346457f, 0.0005f, 3},
    {0.352778f, 2.8346457f, 0.005f, 2},
};
}  // namespace

const EXGM_UnitInfo& EXGM_GetUnitInfo(int units) { return kUnits[units >= 0 && units < 4 ? units : 0]; }

float EXGM_FixedToFloat(HOST_Fixed value) { return static_cast<float>(value) / 65536.0f; }

HOST_Fixed EXGM_FloatToFixed(double value)
{
    if (std::isnan(value))
        return 0;
    double scaled = value * 65536.0;
    scaled = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
    scaled = std::clamp(scaled, double(std::numeric_limits<HOST_Fixed>::min()),
                        double(std::numeric_limits<HOST_Fixed>::max()));
    return static_cast<HOST_Fixed>(scaled);
}

HOST_FixedRect EXGM_ConvertRectToUnits(const HOST_FixedRect& rect, int units)
{
    const float f = EXGM_GetUnitInfo(units).pointsToUnit;
    auto convert = [f](HOST_Fixed v) { return EXGM_FloatToFixed(EXGM_FixedToFloat(v) * f); };
    return {convert(rect.left), convert(rect.top), convert(rect.right), convert(rect.bottom)};
}

HOST_Fixed EXGM_KeepOrConvert(HOST_Fixed typed, HOST_Fixed previous, float unitToPoints, float tolerance)
{
    const float shown = static_cast<float>(EXGM_FixedToFloat(previous) / unitToPoints);
    const float d = shown - EXGM_FixedToFloat(typed);
    if (-tolerance < d && d < tolerance)
        return previous;
    return EXGM_FloatToFixed(EXGM_FixedToFloat(typed) * unitToPoints);
}

HOST_FixedRect EXGM_ConvertRectFromUnits(const HOST_FixedRect& rect, int units, const HOST_FixedRect& previous)
{
    const EXGM_UnitInfo& u = EXGM_GetUnitInfo(units);
    return {EXGM_KeepOrConvert(rect.left, previous.left, u.unitToPoints, u.tolerance),
            EXGM_KeepOrConvert(rect.top, previous.top, u.unitToPoints, u.tolerance),
            EXGM_KeepOrConvert(rect.right, previous.right, u.unitToPoints, u.tolerance),
            EXGM_KeepOrConvert(rect.bottom, previous.bottom, u.unitToPoints, u.tolerance)};
}
