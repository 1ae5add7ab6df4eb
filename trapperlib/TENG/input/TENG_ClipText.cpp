#include "TENG/input/TENG_ClipText.h"

#include <utility>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_GlyphOutlineCache.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/input/TENG_PathReading.h"

namespace {

constexpr const char* kClipTextSource = "TENG_Input";

std::vector<int32_t>& GlyphRanges()
{
    static std::vector<int32_t> ranges;
    return ranges;
}

// A path of the list read into the set after what it holds; its rule (a
// path without one fills non-zero). 0 when the read failed.
int ReadClipPath(const CPDF_PathList& clips, uint32_t index, TENG_PathSet& into, double pardlim, int32_t& rule)
{
    CPDF_Path path = clips.GetPathConst(index);
    const double keep = into.pardlim;
    into.pardlim = pardlim;
    const int read = TENG_ReadPath(path, GRPH_Matrix(), 1.0, pardlim, into, rule);
    into.pardlim = keep;
    if (rule != 1 && rule != 2)
        rule = 1;
    return read;
}

int EmptyClip(TENG_PathSet& output, int result)
{
    output.Clear();
    output.groupSplit = 0;
    return result;
}

}  // namespace

const std::vector<int32_t>& TENG_LastGlyphRanges() { return GlyphRanges(); }

int simplify_clip(const CPDF_PathList& clips, int32_t n, TENG_PathSet& output, TENG_PathSet& scratch)
{
    output.Clear();
    output.groupSplit = 0;
    if (n <= 0)
        return 1;
    if (static_cast<uint32_t>(n) > clips.GetCount())
        n = static_cast<int32_t>(clips.GetCount());
    if (n <= 0)
        return 1;
    scratch.Clear();
    TENG_PathSet* p = &scratch;
    TENG_PathSet* q = &output;
    if (n >= 3 && n % 2 == 1)
        std::swap(p, q);
    const double tol = output.pardlim;

    int32_t r1 = 1, r2 = 1;
    if (!ReadClipPath(clips, 0, *p, tol, r1))
        return EmptyClip(output, 0);
    TENG_RemoveTwoLineSubPaths(*p, 0.0);
    if (p->subPathCount == 0)
        return EmptyClip(output, 1);
    if (n == 1) {
        p->groupSplit = 0;
        r2 = r1;
    } else {
        p->groupSplit = p->subPathCount;
        if (!ReadClipPath(clips, 1, *p, tol, r2))
            return EmptyClip(output, 0);
        TENG_RemoveTwoLineSubPaths(*p, 0.0);
        if (p->subPathCount == 0 || p->groupSplit >= p->subPathCount)
            return EmptyClip(output, 1);
    }
    q->Clear();
    if (!simplify_path(*p, *q, 1, 1, r1, r2, 1, nullptr)) {
        GLIB_LogMessage(GLIB_LOG_ERROR, " simplify_clip FAILED", kClipTextSource, __LINE__);
        return EmptyClip(output, 0);
    }
    bool reduced = p->reducedOverlaps != 0;
    if (q->subPathCount == 0)
        return EmptyClip(output, 1);
    q->groupSplit = q->subPathCount;
    for (int32_t k = 2; k < n; ++k) {
        int32_t r = 1;
        if (!ReadClipPath(clips, static_cast<uint32_t>(k), *q, tol, r))
            return EmptyClip(output, 0);
        TENG_RemoveTwoLineSubPaths(*q, 0.0);
        if (q->subPathCount == 0 || q->groupSplit >= q->subPathCount)
            return EmptyClip(output, 1);
        p->Clear();
        if (!simplify_path(*q, *p, 0, 1, 1, r, 1, nullptr)) {
            GLIB_LogMessage(GLIB_LOG_ERROR, " simplify_clip FAILED", kClipTextSource, __LINE__);
            return EmptyClip(output, 0);
        }
        reduced = reduced || q->reducedOverlaps != 0;
        if (p->subPathCount == 0)
            return EmptyClip(output, 1);
        p->groupSplit = p->subPathCount;
        std::swap(p, q);
    }
    output.groupSplit = output.subPathCount;
    output.reducedOverlaps = reduced ? 1 : 0;
    return 1;
}

int texttopath(const CPDE_Element& element, GRPH_Path& path)
{
    const CPDE_TextStringElement* text = element.AsTextStringElement();
    if (!text || !text->GetTextString().ForEachGlyph(path, false)) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "  texttopath: STRING'S OUTLINE CAN NOT BE FOUND", kClipTextSource,
                        __LINE__);
        return 0;
    }
    return 1;
}

bool TENG_GlyphBoxesOverlap(const TENG_PathGeometry& g, const int32_t* ranges, int32_t count, double tol)
{
    if (count < 2)
        return false;
    TENG_Box before;
    for (int32_t i = 0; i < count; ++i) {
        TENG_Box box;
        TENG_PathSet::GetBounds(g, ranges[2 * i], ranges[2 * i + 1], box, 1);
        if (i > 0 && TENG_BoxesOverlap(box, before, tol))
            return true;
        TENG_UnionBox(box, before);
    }
    return false;
}

namespace {

// The whole string's outline, simplified into target: the road when a glyph
// could not be taken on its own.
int TextFallback(const CPDF_TextString& record, double degenerate, TENG_PathSet& target, TENG_PathSet& w2)
{
    CPDF_Path whole;
    if (!record.ForEachGlyph(whole, true)) {
        GLIB_LogMessage(GLIB_LOG_ERROR, "  texttosimpath: STRING'S OUTLINE CAN NOT BE FOUND", kClipTextSource,
                        __LINE__);
        return 0;
    }
    w2.Clear();
    int32_t rule = 1;
    if (!TENG_ReadPath(whole, GRPH_Matrix(), 1.0, target.pardlim, w2, rule))
        return whole.IsEmpty() ? 1 : 0;
    if (rule != 1 && rule != 2)
        rule = 1;
    TENG_RemoveTwoLineSubPaths(w2, degenerate);
    if (w2.subPathCount == 0)
        return 1;
    return simplify_path(w2, target, 0, 1, 1, rule, 1, nullptr) ? 1 : 0;
}

}  // namespace

int texttosimpath(const CPDE_Element& element, TENG_GlyphOutlineCache& cache, double degenerate,
                  TENG_PathSet& target, TENG_PathSet& w1, TENG_PathSet& w2)
{
    std::vector<int32_t>& ranges = GlyphRanges();
    ranges.clear();
    const CPDE_TextStringElement* text = element.AsTextStringElement();
    if (!text)
        return 0;
    const CPDF_TextString& record = text->GetTextString();
    CPDF_TextString::GlyphIterator it(record);
    if (!it.HasGlyph())
        return 0;
    w1.Clear();
    CPDF_Path work;
    bool fallback = false;
    for (; it.HasGlyph(); it.Next()) {
        const int32_t e = w1.subPathCount;
        const CPDF_GlyphPathID key = it.GetGlyphPathID(true);
        const GRPH_Matrix at = it.GetGlyphMatrix(true);
        if (cache.Find(key, at.e, at.f, w1)) {
            if (w1.subPathCount > e) {
                ranges.push_back(e);
                ranges.push_back(w1.subPathCount - 1);
            }
            continue;
        }
        work.Clear();
        if (!it.GetGlyphOutline(work, true))
            return 0;
        if (work.IsEmpty())
            continue;
        w2.Clear();
        int32_t rule = 1;
        if (!TENG_ReadPath(work, GRPH_Matrix(), 1.0, target.pardlim, w2, rule)) {
            fallback = true;
            break;
        }
        if (rule != 1 && rule != 2)
            rule = 1;
        TENG_RemoveTwoLineSubPaths(w2, degenerate);
        if (w2.subPathCount == 0)
            continue;
        if (!simplify_path(w2, w1, 0, 1, 1, rule, 1, nullptr)) {
            fallback = true;
            break;
        }
        if (w1.subPathCount > e) {
            ranges.push_back(e);
            ranges.push_back(w1.subPathCount - 1);
            cache.Store(key, at.e, at.f, w1, e, -1);
        }
    }
    if (!fallback) {
        const int32_t count = static_cast<int32_t>(ranges.size() / 2);
        ranges.push_back(-1);
        if (TENG_GlyphBoxesOverlap(w1, ranges.data(), count, 2.0 * target.pardlim)) {
            w1.groupSplit = 0;
            if (simplify_path(w1, target, 0, 1, 1, 1, 1, ranges.data()))
                return 1;
        } else {
            if (w1.subPathCount > 0)
                TENG_PathSet::AppendSubPaths(target, w1, 0, -1);
            return 1;
        }
    }
    return TextFallback(record, degenerate, target, w2);
}
