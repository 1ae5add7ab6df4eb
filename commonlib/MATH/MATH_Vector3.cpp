#include "MATH/MATH_Vector3.h"

#include "GRPH/GRPH_Point.h"

#include <cmath>
#include <ostream>

bool MATH_Vector3::IsEqual(const MATH_Vector3& o) const {
    return GRPH_IsClose(x, o.x) && GRPH_IsClose(y, o.y) && GRPH_IsClose(z, o.z);
}

double MATH_Vector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

std::ostream& MATH_WriteVector3(std::ostream& os, const MATH_Vector3& v) {
    return os << "[ " << v.x << " " << v.y << " " << v.z << "  ]";
}
