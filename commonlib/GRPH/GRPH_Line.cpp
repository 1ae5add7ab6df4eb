#include "GRPH/GRPH_Line.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

#include <cmath>

namespace {

const char kLineSource[] = "GRPH_Line.cpp";

// Neither slope nor intercept exists when the x values lie within the tolerance.
void RequireSlope(const GRPH_Line& line, const char* text, int sourceLine) {
    if (std::fabs(line.start.x - line.end.x) > GRPH_kTolerance)
        return;
    GLIB_OStringStream message;
    message << text << kLineSource << ":" << sourceLine;
    throw GLIB_Exception(1125007, message.str(), kLineSource, sourceLine);
}

}  // namespace

bool GRPH_Line::IsHorizontal() const {
    return !IsDegenerate() && std::fabs(start.y - end.y) <= GRPH_kTolerance;
}

bool GRPH_Line::IsVertical() const {
    return !IsDegenerate() && std::fabs(start.x - end.x) <= GRPH_kTolerance;
}

double GRPH_Line::GetSlope() const {
    RequireSlope(*this, "Can not calculate the slope of a vertical line:  ", __LINE__);
    return (start.y - end.y) / (start.x - end.x);
}

double GRPH_Line::GetYIntercept() const {
    RequireSlope(*this, "Can not calculate the y-intercept of a vertical line:  ", __LINE__);
    return start.y - GetSlope() * start.x;
}

bool GRPH_IntersectLines(const GRPH_Line& a, const GRPH_Line& b, GRPH_Point& point) {
    const bool aHorizontal = a.IsHorizontal(), aVertical = a.IsVertical();
    const bool bHorizontal = b.IsHorizontal(), bVertical = b.IsVertical();
    if ((aHorizontal && bHorizontal) || (aVertical && bVertical))
        return false;
    if (aHorizontal && bVertical) {
        point = {b.start.x, a.start.y};
        return true;
    }
    if (aVertical && bHorizontal) {
        point = {a.start.x, b.start.y};
        return true;
    }
    if (aVertical) {
        const double x = a.start.x;
        point = {x, b.GetYIntercept() + b.GetSlope() * x};
        return true;
    }
    if (bVertical) {
        const double x = b.start.x;
        point = {x, a.GetYIntercept() + a.GetSlope() * x};
        return true;
    }
    const double d = a.GetSlope() - b.GetSlope();
    if (std::fabs(d) <= GRPH_kTolerance)
        return false;
    const double x = (b.GetYIntercept() - a.GetYIntercept()) / d;
    point = {x, a.GetYIntercept() + a.GetSlope() * x};
    return true;
}
