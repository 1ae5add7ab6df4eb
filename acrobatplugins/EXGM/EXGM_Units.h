#pragma once
// The units of the geometry dialogs (0 points, 1 inches, 2 centimeters,
// 3 millimeters) and the conversion of box rectangles between 16.16 points
// and 16.16 values in a unit. A value typed back unchanged (within the
// unit's tolerance of the stored one) keeps the exact stored value, so
// switching units back and forth never drifts.

#include "host/HOST_DocTypes.h"

struct EXGM_UnitInfo
{
    float pointsToUnit;
    float unitToPoints;
    float tolerance;
    int decimals;
};

// The unit's factors; an index outside 0-3 is taken as points.
const EXGM_UnitInfo& EXGM_GetUnitInfo(int units);

// 16.16 to float and back (rounded to the nearest step, held in range).
float EXGM_FixedToFloat(HOST_Fixed value);
HOST_Fixed EXGM_FloatToFixed(double value);

HOST_FixedRect EXGM_ConvertRectToUnits(const HOST_FixedRect& rect, int units);
HOST_FixedRect EXGM_ConvertRectFromUnits(const HOST_FixedRect& rectInUnits, int units,
                                         const HOST_FixedRect& previousInPoints);
HOST_Fixed EXGM_KeepOrConvert(HOST_Fixed typed, HOST_Fixed previous, float unitToPoints, float tolerance);
