#include "GRPH/GRPH_LineSegment.h"

#include "GRPH/GRPH_Matrix.h"

#include <ostream>

GRPH_Rect GRPH_LineSegment::GetBounds() const {
    GRPH_Rect r(start);
    r.AddPoint(end);
    return r;
}

void GRPH_LineSegment::Transform(const GRPH_Matrix& m) {
    m.TransformPoint(start);
    m.TransformPoint(end);
}

void GRPH_LineSegment::TransformVectors(const GRPH_Matrix& m) {
    m.TransformVector(start);
    m.TransformVector(end);
}

std::ostream& GRPH_WriteLine(std::ostream& os, const GRPH_LineSegment& l) {
    os << "Line [ ";
    GRPH_WritePoint(os, l.start) << " ";
    return GRPH_WritePoint(os, l.end) << " ]";
}

std::wostream& GRPH_WriteLine(std::wostream& os, const GRPH_LineSegment& l) {
    os << L"Line [ ";
    GRPH_WritePoint(os, l.start) << L" ";
    return GRPH_WritePoint(os, l.end) << L" ]";
}
