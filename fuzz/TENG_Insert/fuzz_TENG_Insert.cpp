// Fuzzed objects inserted into the planar map of an engine context, then
// fuzzed points located in it. Each object is one to three polygon rings
// (coordinates on a coarse grid, so that edges abut and coincide, or raw
// doubles, huge ones included; a 0xFE byte gives a non-finite coordinate,
// which the insertion must refuse), entered through the rectangle-clip fast
// path or through the simplification, with or without per-separation paint
// flags. Every insertion must end with the object in the map or refused,
// the object count within what was offered, and every point located or left
// undecided. One input holds at most 8 objects of 12 points per ring.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "../FuzzGeometryInput.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

[[noreturn]] void InsertFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Insert: unexpected outcome at line %d\n", line);
    std::abort();
}

constexpr int kMaxObjects = 8;
constexpr int kMaxRings = 3;
constexpr int kMaxPoints = 12;
constexpr int kSeparations = 4;

double Coordinate(FuzzGeometryInput& in)
{
    if (in.More() && in.data[in.at] == 0xFE) {
        ++in.at;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return in.Coord();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    FuzzGeometryInput in{data, size};
    const uint8_t header = in.Byte();
    TENG_EngineContext c;
    c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 8, 1000, 1000, 100);
    c.parameters.separationRecords.assign(kSeparations, TENG_SeparationRecord{});
    for (auto& r : c.parameters.separationRecords)
        r.colorantType = 1;
    c.InitForPage(kSeparations, 0.03, 1.0, 1.0, -201.0, -201.0, 201.0, 201.0, 25.0, 25.0);
    c.pardlim = 0.03;
    TENG_PathSet paths(TENG_PathSetSteps{8, 32, 32, 16, 4, 4, 4, 4, 64, 4, 4, 4});
    int offered = 0;
    try {
        while (in.More() && offered < kMaxObjects) {
            const uint8_t op = in.Byte();
            paths.Clear();
            paths.pardlim = c.pardlim;
            paths.zeroTolerance = c.zeroTolerance;
            paths.sameDirOverlapFactor = 1.0;
            paths.oppositeDirOverlapFactor = 1.0;
            const int rings = 1 + op % kMaxRings;
            for (int r = 0; r < rings && in.More(); ++r) {
                // 0 points: an empty sub-path, which encloses nothing.
                const uint8_t count = in.Byte();
                const int points = count == 0x7F ? 0 : 3 + count % (kMaxPoints - 2);
                TENG_PathSet::BeginSubPath(paths);
                const int32_t owner = paths.subPathCount - 1;
                if (points == 0)
                    continue;
                TENG_Point first{Coordinate(in), Coordinate(in)}, pen = first;
                for (int k = 1; k <= points; ++k) {
                    const TENG_Point q = k == points ? first : TENG_Point{Coordinate(in), Coordinate(in)};
                    TENG_SubPath& sp = paths.SubPath(owner);
                    TENG_LineRec& l = TENG_AppendIndexedRecord(paths.segments, paths.lines, owner, sp.segCount);
                    l = TENG_LineRec{{pen, q}};
                    paths.SubPath(owner).segCount += 1;
                    pen = q;
                }
                paths.SubPath(owner).closure = 2;
            }
            std::vector<float> colour(kSeparations, 0.5f);
            std::vector<uint8_t> painted(kSeparations);
            for (int s = 0; s < kSeparations; ++s)
                painted[static_cast<std::size_t>(s)] = (op >> (3 + s)) & 1;
            const int32_t option = header & 1 ? 1 : -1;
            const int32_t before = c.objects.count;
            ++offered;
            TENG_InsertObjectPaths(paths, c, option, option, 1, 1, offered, nullptr, offered, colour.data(),
                                   op & 0x80 ? painted.data() : nullptr);
            if (c.objects.count != before && c.objects.count != before + 1)
                InsertFail(__LINE__);
        }
        if (c.objects.count > offered + 1)
            InsertFail(__LINE__);
        while (in.More()) {
            const double x = in.Coord(), y = in.Coord();
            int32_t region = 0;
            if (TENG_RegionAtPoint(x, y, c, 0, c.subPathCount - 1, nullptr, 1, region) == 1 &&
                region >= c.objects.count)
                InsertFail(__LINE__);
        }
        if (header & 2 && c.objects.count > 1 && reboot_allgeo(c, c.objects.count - 1, 1) != 1)
            InsertFail(__LINE__);
    } catch (const GLIB_FatalException&) {
        // An impossible configuration met by a FATAL check ends the input.
    }
    TENG_RegionScratch::ResetForTests();
    TENG_EngineGlobals::ResetForTests();
    return 0;
}
