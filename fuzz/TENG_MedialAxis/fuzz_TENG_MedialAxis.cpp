// Fuzzed polygons through the medial axis engine: outlines (closed or open,
// points on a coarse or fine grid or raw doubles, huge values included;
// non-finite ones become 0, as the page reader refuses them) are loaded into
// sites, split at two fuzzed points, the bisectors of neighbouring sites are
// built and met, and a chain over them is written out. Then a fresh engine
// loads the same outlines and runs the operation of the last byte (after a
// split when it is 1); a chain that passed is written out with finite points.
// Every call must end with a result in its range; bisector ranges are
// ordered and a meeting point lies inside its windows. One input holds at
// most 63 commands.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../FuzzMedialOutlines.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_MedialAxis.h"

namespace {

[[noreturn]] void MedialFuzzFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_MedialAxis: unexpected outcome at line %d\n", line);
    std::abort();
}


constexpr TENG_PathSetSteps kMedialFuzzSteps{8, 32, 32, 8, 8, 8, 8, 8, 8, 8, 8, 8};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The outlines (FuzzMedialOutlines.h), then the two split points.
    FuzzGeometryInput in{data, size};
    TENG_PathSet ps(kMedialFuzzSteps);
    const uint8_t header = FuzzReadMedialOutlines(in, ps);
    if (ps.subPathCount == 0)
        return 0;

    TENG_MedialAxis ma;
    const int32_t loaded = ma.Load(ps, 0, -1, (header & 64) ? 0.1 : 0.03);
    if (loaded != 0 && loaded != 1)
        MedialFuzzFail(__LINE__);
    if (loaded == 0 || ma.sites.count > TENG_MedialAxis::kMaxSites)
        return 0;
    if (ma.polygonCount != ps.subPathCount || ma.realSiteCount != ma.sites.count)
        MedialFuzzFail(__LINE__);

    const TENG_Point a = in.Point(), b = in.Point();
    TENG_Point cutA{0, 0}, cutB{0, 0};
    const int32_t polygonsBefore = ma.polygonCount;
    const int32_t split = ma.SplitAt(a, b, 1e-6, cutA, cutB);
    if (split < -1 || split > 1 || ma.polygonCount != polygonsBefore + (split == 1 ? 1 : 0))
        MedialFuzzFail(__LINE__);

    // Bisectors of neighbouring sites, and where consecutive ones meet.
    double scale = 1.0;
    for (int32_t i = 0; i < ma.sites.count; ++i)
        scale = std::fmax(scale, std::fmax(std::fabs(ma.Site(i).sx), std::fabs(ma.Site(i).sy)));
    ma.tolerance = 1e-13 * scale;
    int32_t previous = -1;
    for (int32_t i = 0; i + 1 < ma.sites.count && i < 64; ++i) {
        const int32_t k = ma.MakeBisector(i, i + 1);
        if (k < 0)
            continue;
        const TENG_MedialBisector& bk = ma.bisectors.At<TENG_MedialBisector>(k);
        if (!(bk.tmin <= bk.tmax + ma.tolerance))
            MedialFuzzFail(__LINE__);
        if (previous >= 0) {
            const TENG_MedialBisector& bp = ma.bisectors.At<TENG_MedialBisector>(previous);
            double ti = 0, tj = 0;
            if (ma.MeetBisectors(previous, k, bp.tmin, bp.tmax, bk.tmin, bk.tmax, ti, tj) == 1) {
                const double slack = 1e-9 * std::fmax(1.0, std::fabs(bp.tmin) + std::fabs(bp.tmax));
                if (!(ti >= bp.tmin - slack && ti <= bp.tmax + slack))
                    MedialFuzzFail(__LINE__);
            }
        }
        // A piece of each bounded bisector goes into the chain.
        if (bk.tmax < kMedialUnbounded && bk.tmin > -kMedialUnbounded) {
            const int32_t he = ma.halfEdges.count;
            ma.halfEdges.Append<TENG_MedialHalfEdge>({k, he + 1, bk.tmin, bk.tmax, -1, -1});
            ma.halfEdges.Append<TENG_MedialHalfEdge>({k, he, bk.tmax, bk.tmin, -1, -1});
            ma.resultChain.Append<TENG_MedialChainEntry>({he, he + 1});
        }
        previous = k;
    }
    TENG_PathSet out(kMedialFuzzSteps);
    TENG_PathSet::BeginSubPath(out);
    const int32_t written = ma.OutputChain(ma.resultChain, header >> 7, out);
    if (written != ma.resultChain.count || out.SubPath(0).segCount != written)
        MedialFuzzFail(__LINE__);

    // The construction on a fresh engine.
    const int32_t operation = in.Byte() & 3;
    TENG_MedialAxis mr;
    if (mr.Load(ps, 0, -1, (header & 64) ? 0.1 : 0.03) != 1)
        MedialFuzzFail(__LINE__);
    if (operation == 1 && mr.SplitAt(a, b, 1e-6, cutA, cutB) != 1)
        return 0;
    const int32_t polygons = mr.polygonCount;
    const int32_t ran = mr.Run(operation, 0);
    if (ran != 0 && ran != 1)
        MedialFuzzFail(__LINE__);
    if (operation == 1 && polygons == 2 && (mr.polygonCount != 1 || mr.Polygon(0).closed != 1))
        MedialFuzzFail(__LINE__);
    if (ran == 0)
        return 0;
    if (mr.resultChain.count <= 0 || (operation != 1 && mr.CheckChain(operation) != 1))
        MedialFuzzFail(__LINE__);
    TENG_PathSet chain(kMedialFuzzSteps);
    TENG_PathSet::BeginSubPath(chain);
    if (mr.OutputChain(mr.resultChain, 0, chain) != mr.resultChain.count)
        MedialFuzzFail(__LINE__);
    // Pieces of a chain that passed are bounded except at an open end.
    for (int32_t n = 1; n + 1 < mr.resultChain.count; ++n) {
        const int32_t geom = chain.Segment(chain.SubPath(0).firstSeg + n).geom;
        const TENG_Point p = geom > 0 ? chain.Line(geom).p[0] : chain.Curve(-geom).p[0];
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            MedialFuzzFail(__LINE__);
    }
    return 0;
}
