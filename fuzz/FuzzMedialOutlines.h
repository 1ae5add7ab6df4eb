#pragma once
// The outlines of a medial axis fuzz input, shared by the fuzz target and by
// the engine's tests that replay its slow seeds. Header byte: the number of
// commands (low 6 bits), the width (bit 6) and the output direction (bit 7).
// Commands: low 2 bits 0 a new sub-path (bit 4 closed), 1 a line, 2 and 3 a
// curve. The reader stops after the commands; the caller reads on.

#include <cstdint>

#include "FuzzGeometryInput.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

// Returns the header byte.
inline uint8_t FuzzReadMedialOutlines(FuzzGeometryInput& in, TENG_PathSet& ps)
{
    const uint8_t header = in.Byte();
    const int32_t commands = header & 63;
    TENG_Point current{0, 0};
    bool open = false;
    for (int32_t c = 0; c < commands && in.More(); ++c) {
        const uint8_t op = in.Byte();
        if ((op & 3) == 0 || !open) {
            TENG_PathSet::BeginSubPath(ps);
            ps.SubPath(ps.subPathCount - 1).closure = (op & 0x10) ? 2 : 0;
            current = in.Point();
            open = true;
            continue;
        }
        const int32_t owner = ps.subPathCount - 1;
        TENG_SubPath& sp = ps.SubPath(owner);
        if ((op & 3) == 1) {
            TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, sp.segCount);
            line.p[0] = current;
            line.p[1] = current = in.Point();
        } else {
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, sp.segCount);
            c.p[0] = current;
            c.p[1] = in.Point();
            c.p[2] = in.Point();
            c.p[3] = current = in.Point();
        }
        ++ps.SubPath(owner).segCount;
    }
    return header;
}
