#include "TENG/geometry/TENG_BatchedUnion.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "TENG/core/TENG_KeptList.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SimpleOutline.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"

namespace {

// One union step: src analysed, the union appended to dst. A step of one
// outline that cannot meet itself (a lone piece left over in a pass, say)
// is that outline, without the analysis.
int MergeUnion(TENG_PathSet& src, TENG_PathSet& dst, const std::vector<int32_t>& ranges)
{
    if (src.groupSplit <= 0 && TENG_CopySimpleOutline(src, TENG_kSimpleOutlineMargin * src.pardlim, dst))
        return 1;
    return simplify_path(src, dst, 0, 1, 1, 1, 1, ranges.empty() ? nullptr : ranges.data());
}

void DropCrumbs(TENG_PathSet& ps, double pardlim)
{
    TENG_RemoveSmallSubPaths(ps, 15, 4 * pardlim, 0.5 * pardlim);
}

// P cut back to its group 1, then the result appended as its second group.
void ReplaceSecondGroup(TENG_PathSet& p, const TENG_PathSet& result, bool resetWhenEmpty)
{
    if (p.groupSplit <= 0) {
        const double pardlim = p.pardlim, zero = p.zeroTolerance;
        const double same = p.sameDirOverlapFactor, opposite = p.oppositeDirOverlapFactor;
        TENG_BailOutState* budget = p.budget;
        if (resetWhenEmpty)
            p.Reset();
        else
            p.Clear();
        p.pardlim = pardlim, p.zeroTolerance = zero;
        p.sameDirOverlapFactor = same, p.oppositeDirOverlapFactor = opposite;
        p.budget = budget;
    } else {
        p.subPathCount = p.groupSplit;
        p.subPaths.count = p.groupSplit;
        const TENG_SubPath& last = p.SubPath(p.groupSplit - 1);
        p.segments.count = last.firstSeg + last.segCount;
        int32_t maxLine = 0, maxCurve = 0;
        for (int32_t s = 0; s < p.segments.count; ++s) {
            const int32_t geom = p.Segment(s).geom;
            if (geom > 0)
                maxLine = std::max(maxLine, geom);
            else
                maxCurve = std::max(maxCurve, -geom);
        }
        p.lines.count = maxLine + 1;
        p.curves.count = maxCurve + 1;
    }
    TENG_PathSet::AppendSubPaths(p, result, 0, -1);
}

// The common frame: up to two attempts, the second at pardlim x 0.05.
template <class Attempt>
int TwoAttempts(TENG_PathSet& p, std::initializer_list<TENG_PathSet*> scratch, bool resetWhenEmpty,
                Attempt attempt)
{
    // The merged set and at most three scratch sets: their tolerances are
    // kept on the stack, so that a union step allocates nothing for them.
    constexpr std::size_t kMaxSets = 4;
    if (scratch.size() + 1 > kMaxSets)
        return 0;
    for (int round = 0; round < 2; ++round) {
        struct Saved {
            TENG_PathSet* set;
            double value;
        };
        Saved kept[kMaxSets] = {};
        std::size_t keptCount = 0;
        kept[keptCount++] = {&p, p.pardlim};
        for (TENG_PathSet* s : scratch)
            kept[keptCount++] = {s, s->pardlim};
        const auto saved = std::span<Saved>(kept, keptCount);
        if (round == 1) {
            for (auto& [set, value] : saved)
                set->pardlim = value * 0.05;
        }
        for (TENG_PathSet* s : scratch) {
            const double pardlim = s->pardlim;
            s->Clear();
            s->pardlim = pardlim;
        }
        const TENG_PathSet* result = nullptr;
        bool ok = false;
        try {
            ok = attempt(round, result);
        } catch (...) {
            for (auto& [set, value] : saved)
                set->pardlim = value;
            throw;
        }
        for (auto& [set, value] : saved)
            set->pardlim = value;
        if (ok) {
            ReplaceSecondGroup(p, *result, resetWhenEmpty);
            return 1;
        }
    }
    return 0;
}

int32_t CountComponentRuns(const TENG_PathSet& ps)
{
    int32_t runs = 0;
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        if (s == 0 || ps.SubPath(s).component != ps.SubPath(s - 1).component)
            ++runs;
    }
    return runs;
}

// The end (exclusive) of the run of sub-paths from first on that covers at
// most k components.
int32_t RunEnd(const TENG_PathSet& ps, int32_t first, int32_t k, std::vector<int32_t>* ranges, int32_t offset)
{
    int32_t comps = 0;
    int32_t s = first;
    int32_t start = first;
    while (s < ps.subPathCount) {
        if (s == first || ps.SubPath(s).component != ps.SubPath(s - 1).component) {
            if (comps == k)
                break;
            if (s != first && ranges != nullptr) {
                ranges->push_back(start - first + offset);
                ranges->push_back(s - 1 - first + offset);
            }
            start = s;
            ++comps;
        }
        ++s;
    }
    if (ranges != nullptr && s > first) {
        ranges->push_back(start - first + offset);
        ranges->push_back(s - 1 - first + offset);
    }
    return s;
}

double BoxArea(const TENG_Box& b)
{
    return b.xmax > b.xmin && b.ymax > b.ymin ? (b.xmax - b.xmin) * (b.ymax - b.ymin) : 0.0;
}

// min(sum of the quick-box areas, area of their union) of sub-paths first on.
double BoxEstimate(const TENG_PathSet& ps, int32_t first)
{
    std::vector<TENG_Box> boxes;
    double sum = 0;
    for (int32_t s = first; s < ps.subPathCount; ++s) {
        TENG_Box b;
        TENG_SubPathBounds(ps.SubPath(s), ps, b, 1);
        if (BoxArea(b) <= 0)
            continue;
        boxes.push_back(b);
        sum += BoxArea(b);
    }
    std::vector<double> xs;
    for (const TENG_Box& b : boxes) {
        xs.push_back(b.xmin);
        xs.push_back(b.xmax);
    }
    std::sort(xs.begin(), xs.end());
    double united = 0;
    std::vector<std::pair<double, double>> spans;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double x0 = xs[i], x1 = xs[i + 1];
        if (x1 <= x0)
            continue;
        spans.clear();
        for (const TENG_Box& b : boxes) {
            if (b.xmin <= x0 && b.xmax >= x1)
                spans.emplace_back(b.ymin, b.ymax);
        }
        std::sort(spans.begin(), spans.end());
        double covered = 0, top = -1e300;
        for (const auto& [y0, y1] : spans) {
            const double lo = std::max(y0, top);
            if (y1 > lo)
                covered += y1 - lo;
            top = std::max(top, y1);
        }
        united += covered * (x1 - x0);
    }
    return std::min(sum, united);
}

void CutBack(TENG_PathSet& out, int32_t subPaths, int32_t segments, int32_t lines, int32_t curves)
{
    out.subPathCount = subPaths;
    out.subPaths.count = subPaths;
    out.segments.count = segments;
    out.lines.count = lines;
    out.curves.count = curves;
}

}  // namespace

int TENG_CheckUnionLoss(TENG_PathSet& src, TENG_PathSet& out, int32_t subPaths, int32_t segments, int32_t lines,
                        int32_t curves, double factor)
{
    const std::vector<int32_t> none;
    const auto areaHolds = [&]() {
        return out.subPathCount > subPaths && BoxEstimate(out, subPaths) >= 0.5 * BoxEstimate(src, 0);
    };
    const auto redoNormal = [&]() {
        CutBack(out, subPaths, segments, lines, curves);
        return MergeUnion(src, out, none);
    };
    if (out.subPathCount > subPaths && areaHolds())
        return 1;
    CutBack(out, subPaths, segments, lines, curves);
    const double srcPardlim = src.pardlim, outPardlim = out.pardlim;
    src.pardlim /= factor;
    out.pardlim /= factor;
    int fine = 0;
    try {
        fine = MergeUnion(src, out, none);
    } catch (...) {
        src.pardlim = srcPardlim, out.pardlim = outPardlim;
        throw;
    }
    src.pardlim = srcPardlim, out.pardlim = outPardlim;
    if (!fine)
        return redoNormal();
    if ((out.segments.count - segments) * 15 >= src.segments.count)
        return 1;
    if (areaHolds())
        return 1;
    return redoNormal();
}

int TENG_UnionInBatches(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, int32_t batchSize)
{
    const double entryPardlim = ps.pardlim;
    const int32_t k = std::max(batchSize, 1);
    return TwoAttempts(ps, {&scratch1, &scratch2}, true, [&](int, const TENG_PathSet*& result) {
        TENG_PathSet* r = &scratch1;
        TENG_PathSet* m = &scratch2;
        TENG_KeptList<int32_t, struct UnionRangesTag> keptRanges;
        std::vector<int32_t>& ranges = keptRanges.Get();
        for (int32_t b = ps.groupSplit; b < ps.subPathCount; b += k) {
            TENG_PathSet::AppendSubPaths(*r, ps, b, std::min(k, ps.subPathCount - b));
            const double pardlim = m->pardlim;
            m->Clear();
            m->pardlim = pardlim;
            if (!MergeUnion(*r, *m, ranges))
                return false;
            DropCrumbs(*m, entryPardlim);
            ranges.assign({0, m->subPathCount - 1, -1});
            if (m->subPathCount == 0)
                ranges.clear();
            std::swap(r, m);
        }
        result = r;
        return true;
    });
}

int simplify_incr2(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, TENG_PathSet& scratch3,
                   int32_t perMerge, int32_t componentsGiven, int32_t smoothPeriod, const TENG_SmoothParams* smoothing)
{
    const double entryPardlim = ps.pardlim;
    const int32_t k = std::max(perMerge, 1);
    const bool smooth = smoothPeriod > 0 && smoothing != nullptr;
    return TwoAttempts(ps, {&scratch1, &scratch2, &scratch3}, false, [&](int round, const TENG_PathSet*& result) {
        TENG_PathSet* w = &scratch1;
        TENG_PathSet* o = &scratch2;
        TENG_PathSet& s = scratch3;
        // The first pass reads the merged set itself: its runs are those of
        // the given components (or single sub-paths), and a run copied from
        // it is the same as one copied from a working copy of it.
        const int32_t inputFirst = ps.groupSplit;
        const int32_t inputCount = inputFirst < 0 ? 0 : std::max(ps.subPathCount - inputFirst, 0);
        int32_t components = 0;
        for (int32_t i = 0; i < inputCount; ++i) {
            if (!componentsGiven || i == 0 ||
                ps.SubPath(inputFirst + i).component != ps.SubPath(inputFirst + i - 1).component)
                ++components;
        }
        const auto firstPassRunEnd = [&](int32_t a) {
            if (!componentsGiven)
                return std::min(a + k, inputCount);
            return RunEnd(ps, inputFirst + a, k, nullptr, 0) - inputFirst;
        };
        if (components < 2) {
            TENG_PathSet::AppendSubPaths(*w, ps, ps.groupSplit, -1);
            for (int32_t i = 0; i < w->subPathCount; ++i)
                w->SubPath(i).component = componentsGiven ? 1 : i;
        }
        int32_t pass = 0;
        TENG_KeptList<int32_t, struct UnionRangesTag> keptRanges;
        std::vector<int32_t>& ranges = keptRanges.Get();
        while (components >= 2) {
            ++pass;
            {
                const double pardlim = o->pardlim;
                o->Clear();
                o->pardlim = pardlim;
            }
            int32_t next = 0;
            const bool fromInput = pass == 1;
            const int32_t runCount = fromInput ? inputCount : w->subPathCount;
            for (int32_t a = 0; a < runCount;) {
                ranges.clear();
                const int32_t b = fromInput ? firstPassRunEnd(a) : RunEnd(*w, a, k, &ranges, 0);
                if (!ranges.empty())
                    ranges.push_back(-1);
                const double pardlim = s.pardlim;
                s.Clear();
                s.pardlim = pardlim;
                if (fromInput)
                    TENG_PathSet::AppendSubPaths(s, ps, inputFirst + a, b - a);
                else
                    TENG_PathSet::AppendSubPaths(s, *w, a, b - a);
                const int32_t subs = o->subPathCount, segs = o->segments.count, lines = o->lines.count,
                              curves = o->curves.count;
                if (!MergeUnion(s, *o, ranges))
                    return false;
                if (round == 0 && (o->segments.count - segs) * 15 < s.segments.count) {
                    if (!TENG_CheckUnionLoss(s, *o, subs, segs, lines, curves, 20.0))
                        return false;
                }
                for (int32_t i = subs; i < o->subPathCount; ++i)
                    o->SubPath(i).component = next;
                ++next;
                a = b;
            }
            DropCrumbs(*o, entryPardlim);
            components = CountComponentRuns(*o);
            if (smooth && (pass % smoothPeriod == 0 || components <= 1)) {
                const double pardlim = w->pardlim;
                w->Clear();
                w->pardlim = pardlim;
                int32_t number = 0;
                for (int32_t a = 0; a < o->subPathCount;) {
                    int32_t b = a + 1;
                    while (b < o->subPathCount && o->SubPath(b).component == o->SubPath(a).component)
                        ++b;
                    const double sp = s.pardlim;
                    s.Clear();
                    s.pardlim = sp;
                    TENG_SmoothSubPaths(*o, s, a, b - a, 2, *smoothing);
                    const int32_t before = w->subPathCount;
                    if (!MergeUnion(s, *w, {}))
                        return false;
                    for (int32_t i = before; i < w->subPathCount; ++i)
                        w->SubPath(i).component = number;
                    ++number;
                    a = b;
                }
                components = CountComponentRuns(*w);
            } else {
                std::swap(w, o);
            }
        }
        result = w;
        return true;
    });
}

int TENG_UnionByComponents(TENG_PathSet& ps, TENG_PathSet& scratch1, TENG_PathSet& scratch2, int32_t perStep,
                           int32_t componentsGiven, int32_t smoothThreshold, const TENG_SmoothParams* smoothing)
{
    const int32_t c = std::max(perStep, 1);
    const bool smooth = smoothThreshold > 0 && smoothing != nullptr;
    return TwoAttempts(ps, {&scratch1, &scratch2}, false, [&](int, const TENG_PathSet*& result) {
        if (!componentsGiven) {
            for (int32_t i = ps.groupSplit; i < ps.subPathCount; ++i)
                ps.SubPath(i).component = i - ps.groupSplit;
        }
        TENG_PathSet* r = &scratch1;
        TENG_PathSet* m = &scratch2;
        TENG_KeptList<int32_t, struct UnionRangesTag> keptRanges;
        std::vector<int32_t>& ranges = keptRanges.Get();
        int32_t smoothedSegments = 0;
        bool smoothedLast = false;
        const auto clearSet = [](TENG_PathSet& set) {
            const double pardlim = set.pardlim;
            set.Clear();
            set.pardlim = pardlim;
        };
        const auto smoothAndMerge = [&]() -> bool {
            // Smooth the merged set into r, then unite it again into m.
            clearSet(*r);
            TENG_SmoothSubPaths(*m, *r, 0, -1, 2, *smoothing);
            clearSet(*m);
            if (!MergeUnion(*r, *m, {}))
                return false;
            smoothedSegments = m->segments.count;
            return true;
        };
        for (int32_t a = ps.groupSplit; a < ps.subPathCount;) {
            ranges.clear();
            if (r->subPathCount > 0) {
                ranges.push_back(0);
                ranges.push_back(r->subPathCount - 1);
            }
            const int32_t b = RunEnd(ps, a, c, &ranges, r->subPathCount);
            ranges.push_back(-1);
            TENG_PathSet::AppendSubPaths(*r, ps, a, b - a);
            clearSet(*m);
            if (!MergeUnion(*r, *m, ranges))
                return false;
            smoothedLast = false;
            if (smooth && m->segments.count > smoothedSegments + smoothThreshold) {
                if (!smoothAndMerge())
                    return false;
                smoothedLast = true;
            }
            std::swap(r, m);
            clearSet(*m);
            a = b;
        }
        if (smooth && !smoothedLast && r->subPathCount > 0) {
            std::swap(r, m);
            if (!smoothAndMerge())
                return false;
            std::swap(r, m);
        }
        result = r;
        return true;
    });
}
