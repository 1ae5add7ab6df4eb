#include "GSTA/GSTA_LineSpan.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double kTolerance = 1.0 / 65535.0;

void Widen(double value, double& minimum, double& maximum)
{
    if (value < minimum)
        minimum = value;
    if (value > maximum)
        maximum = value;
}

// Crossing of the segment (a0, b0)-(a1, b1) with the line b = c, widening the
// span of a. A segment along the line adds both its end points.
void Cross(double a0, double b0, double a1, double b1, double c, double& minimum, double& maximum)
{
    const double db = b1 - b0;
    if (std::fabs(db) >= kTolerance) {
        const double t = (c - b0) / db;
        if (t < 0.0 || t > 1.0)
            return;
        Widen(a0 + t * (a1 - a0), minimum, maximum);
    } else if (std::fabs(b0 - c) <= kTolerance) {
        Widen(a0, minimum, maximum);
        Widen(a1, minimum, maximum);
    }
}

} // namespace

void GSTA_LineSpan::Init(Crossing crossingCallback, double lineCoordinate)
{
    coordinate = lineCoordinate;
    callback = crossingCallback;
    minimum = DBL_MAX;
    maximum = -DBL_MAX;
}

void GSTA_LineSpan::CrossHorizontal(double x0, double y0, double x1, double y1, double coordinate,
                                    double& minimum, double& maximum)
{
    Cross(x0, y0, x1, y1, coordinate, minimum, maximum);
}

void GSTA_LineSpan::CrossVertical(double x0, double y0, double x1, double y1, double coordinate,
                                  double& minimum, double& maximum)
{
    Cross(y0, x0, y1, x1, coordinate, minimum, maximum);
}
