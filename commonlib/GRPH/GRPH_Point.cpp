#include "GRPH/GRPH_Point.h"

#include <cmath>
#include <ostream>

double GRPH_Point::Length() const { return std::sqrt(x * x + y * y); }

std::ostream& GRPH_WritePoint(std::ostream& os, const GRPH_Point& p) {
    return os << "( " << p.x << ", " << p.y << " )";
}

std::wostream& GRPH_WritePoint(std::wostream& os, const GRPH_Point& p) {
    return os << L"( " << p.x << L", " << p.y << L" )";
}
