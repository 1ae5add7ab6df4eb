#include "TENG/trapgen/TENG_TrapEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_Matrix.h"
#include "TENG/TENG_KeepAwaySettings.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_BuildAndWriteTraps.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_RewriteTrap.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"

namespace {

// Releases the two regions of a resolved boundary, also when collecting its
// candidates throws.
class ResolvedRegions
{
public:
    ResolvedRegions(TENG_EngineContext& context, int32_t a, int32_t b) : m_Context(context), m_A(a), m_B(b) {}
    ~ResolvedRegions() { TENG_ReleaseRegionIDs(m_Context, m_A, m_B); }
    ResolvedRegions(const ResolvedRegions&) = delete;
    ResolvedRegions& operator=(const ResolvedRegions&) = delete;

private:
    TENG_EngineContext& m_Context;
    int32_t m_A, m_B;
};

// One boundary candidate per run of the boundary's outline between its two
// regions; record and recordIndex for traps from records.
void CollectBoundary(TENG_EngineContext& context, const TPDF_BoundaryID& id, const TENG_TrapSettings* settings,
                     const TPDF_TrapMark* record, int32_t recordIndex, TENG_GVec& runs,
                     TENG_TrapColorRecord& colour, TENG_GVec& candidates)
{
    int32_t owner = 0, a = 0, b = 0, side = 0;
    if (!TENG_ResolveBoundaryID(id, context, owner, a, b, side))
        return;
    ResolvedRegions release(context, a, b);
    runs.count = 0;
    TENG_CollectBoundaryRuns(context, owner, a, b, runs);
    for (int32_t r = 0; r < runs.count; ++r) {
        const TENG_BoundaryRun run = runs.At<TENG_BoundaryRun>(r);
        TENG_AddBoundaryCandidate(context, run.subPath, run.firstPart, run.endPart, settings, record, recordIndex,
                                  colour, candidates);
    }
    runs.count = 0;
}

template <class T>
std::vector<T> Sorted(const std::vector<T>& list)
{
    std::vector<T> copy = list;
    if constexpr (std::is_same_v<T, TPDF_TrapMark>)
        std::stable_sort(copy.begin(), copy.end(),
                         [](const TPDF_TrapMark& x, const TPDF_TrapMark& y) { return x.m_Boundary < y.m_Boundary; });
    else
        std::sort(copy.begin(), copy.end());
    return copy;
}

bool UsableWidth(double w)
{
    return std::isfinite(w) && w >= 0.0;
}

// A record that can make a trap: a known kind and widths that are numbers
// of points (or not set, -1).
bool UsableRecord(const TPDF_TrapMark& r)
{
    if (r.m_Kind < 0 || r.m_Kind > 2)
        return false;
    auto widthOk = [](double w) { return w == -1.0 || UsableWidth(w); };
    return widthOk(r.m_Width) && widthOk(r.m_Height);
}

// Leaves increment mode without merging and puts back the removed entries
// when a rewrite throws.
class EditBracket
{
public:
    explicit EditBracket(TENG_TrapIds& ids) : m_Ids(ids) {}
    ~EditBracket()
    {
        if (m_Open) {
            m_Ids.abort_incr();
            m_Ids.restore_removed();
        }
    }
    EditBracket(const EditBracket&) = delete;
    EditBracket& operator=(const EditBracket&) = delete;
    void Start() { m_Ids.start_incr(); }
    int End()
    {
        const int n = m_Ids.end_incr();
        m_Open = false;
        return n;
    }
    void Cancel()
    {
        m_Ids.abort_incr();
        m_Ids.restore_removed();
        m_Open = false;
    }

private:
    TENG_TrapIds& m_Ids;
    bool m_Open = true;
};

}  // namespace

void TENG_TrapAllObjects(CPDE_ContentRewriter& rewriter, TENG_EngineContext& context,
                         const TENG_TrapSettings& settings, int32_t& count)
{
    count = 0;
    TENG_GVec candidates;
    TENG_InitCandidateTable(candidates, std::max(context.arcTable.Count() / 10, 10));
    TENG_TrapColorRecord colour(context.separationCount);
    ++context.trapPass;
    for (int32_t i = 1; i < context.objects.count; ++i) {
        TENG_PollCancel();
        TENG_CollectObjectCandidates(i, context, settings, colour, candidates);
    }
    if (settings.retrapCommonBoundaries)
        context.trapIds.clear(0);
    TENG_BuildAndWriteTraps(context, candidates, &settings, {}, !settings.retrapCommonBoundaries, rewriter, colour,
                            count);
}

int32_t TENG_TrapPage(TENG_EngineContext& context, const TENG_TrapSettings& settings, CPDE_ContentRewriter& rewriter,
                      GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    int32_t count = 0;
    TENG_TrapAllObjects(rewriter, context, settings, count);
    return count;
}

int32_t TENG_TrapBoundaries(TENG_EngineContext& context, const TENG_TrapSettings& settings,
                            const std::vector<TPDF_BoundaryID>& boundaries, CPDE_ContentRewriter& rewriter,
                            GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    TENG_GVec candidates, runs;
    TENG_InitCandidateTable(candidates, std::max(static_cast<int32_t>(boundaries.size()), 1));
    TENG_InitRunTable(runs);
    TENG_TrapColorRecord colour(context.separationCount);
    for (const TPDF_BoundaryID& id : boundaries) {
        TENG_PollCancel();
        if (!settings.retrapCommonBoundaries && context.trapIds.contains(id))
            continue;
        CollectBoundary(context, id, &settings, nullptr, -1, runs, colour, candidates);
    }
    // The set and the filter keep sorted lists.
    const std::vector<TPDF_BoundaryID> sorted = Sorted(boundaries);
    if (settings.retrapCommonBoundaries)
        context.trapIds.remove_ids(sorted, 0);
    context.trapIds.set_filter(sorted.data(), static_cast<int32_t>(sorted.size()));
    int32_t count = 0;
    TENG_BuildAndWriteTraps(context, candidates, &settings, {}, false, rewriter, colour, count);
    context.trapIds.clear_filter();
    return count;
}

int32_t TENG_KeepAway(TENG_EngineContext& context, const TENG_KeepAwaySettings& keepAway,
                      CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    TENG_TrapSettings settings;
    settings.keepAwayMode = true;
    const int32_t direction = keepAway.keepAwayDirection;
    settings.imageTrapPlacement = direction == 0 || direction == 2 ? direction : 1;
    settings.lineJoinStyle = keepAway.lineJoinStyle;
    settings.miterLimit = keepAway.miterLimit;
    settings.trapWidth = keepAway.horizontalWidth;
    settings.trapHeight = keepAway.verticalWidth;
    settings.retrapCommonBoundaries = true;
    int32_t count = 0;
    TENG_TrapAllObjects(rewriter, context, settings, count);
    return count;
}

void TENG_WriteTrapRecords(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& records,
                           CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    TENG_GVec candidates, runs;
    TENG_InitCandidateTable(candidates, std::max(static_cast<int32_t>(records.size()), 1));
    TENG_InitRunTable(runs);
    TENG_TrapColorRecord colour(context.separationCount);
    for (std::size_t i = 0; i < records.size(); ++i) {
        TENG_PollCancel();
        const TPDF_TrapMark& record = records[i];
        if (!UsableRecord(record))
            continue;
        if (record.m_Kind == 1 || record.m_Kind == 2)
            TENG_AddObjectTrapCandidate(context, records, static_cast<int32_t>(i), candidates);
        else
            CollectBoundary(context, record.m_Boundary, nullptr, &record, static_cast<int32_t>(i), runs, colour,
                            candidates);
    }
    // The records stay in the caller's order: candidates refer to them by
    // index. The set reads a sorted copy.
    const std::vector<TPDF_TrapMark> sorted = Sorted(records);
    context.trapIds.remove_records(sorted, 0);
    context.trapIds.set_edit_records(sorted.data(), static_cast<int32_t>(sorted.size()));
    int32_t count = 0;
    TENG_BuildAndWriteTraps(context, candidates, nullptr, records, false, rewriter, colour, count);
    context.trapIds.clear_edit_records();
}

int32_t TENG_ApplyTrapEdits(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& newRecords,
                            const std::vector<TPDF_TrapMark>& editedRecords,
                            const std::vector<std::vector<CPDE_Element>>& trapElements,
                            CPDE_ContentRewriter& rewriter, GNRC_CancelCallback* callback)
{
    if (!newRecords.empty())
        TENG_WriteTrapRecords(context, newRecords, rewriter, callback);
    if (editedRecords.empty())
        return 0;
    TENG_ProgressScope scope(callback);
    TENG_TrapIds& ids = context.trapIds;
    // Removed with a backup: a rewrite that throws puts every entry back, and
    // one that fails puts its own back.
    ids.remove_records(Sorted(editedRecords), 0);
    EditBracket bracket(ids);
    bracket.Start();
    const std::vector<CPDE_Element> none;
    const GRPH_Matrix identity;
    int32_t failed = 0;
    for (std::size_t k = 0; k < editedRecords.size(); ++k) {
        TENG_ReportProgress(static_cast<double>(k) / static_cast<double>(editedRecords.size()));
        const std::vector<CPDE_Element>& elements = k < trapElements.size() ? trapElements[k] : none;
        if (TENG_RewriteTrap(context, true, nullptr, identity, editedRecords[k], elements, rewriter))
            continue;
        ++failed;
        for (const TENG_TrapIds::Entry& e : ids.removed())
            if (*e.id == editedRecords[k].m_Boundary) {
                ids.add1(*e.id, e.side);
                break;
            }
    }
    bracket.End();
    return failed;
}

bool TENG_EditTrapShape(TENG_EngineContext& context, bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                        const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& rewriter,
                        GNRC_CancelCallback* callback)
{
    TENG_ProgressScope scope(callback);
    if (trapElements.empty())
        return false;
    const TPDF_TrapMark record = TPDF_GetElementTrapMark(trapElements[0]);
    TENG_TrapIds& ids = context.trapIds;
    ids.remove_records({record}, 0);
    EditBracket bracket(ids);
    bracket.Start();
    TENG_PollCancel();
    if (!TENG_RewriteTrap(context, add, &path, matrix, record, trapElements, rewriter)) {
        bracket.Cancel();
        return false;
    }
    bracket.End();
    return true;
}
