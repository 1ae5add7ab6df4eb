#include "TENG/input/TENG_InputCopies.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "TENG/core/TENG_CopyMembers.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/TENG_PendingObjects.h"

namespace {

constexpr TENG_PathSetSteps kRunSteps{100, 1000, 1000, 1000, 100, 200, 100, 100, 1000, 100, 100, 100};

void TakeTolerances(TENG_PathSet& to, const TENG_PathSet& from)
{
    to.pardlim = from.pardlim;
    to.zeroTolerance = from.zeroTolerance;
    to.sameDirOverlapFactor = from.sameDirOverlapFactor;
    to.oppositeDirOverlapFactor = from.oppositeDirOverlapFactor;
    to.extent = from.extent;
    to.budget = nullptr;
}

double Area(const TENG_Box& b) { return std::max(0.0, b.xmax - b.xmin) * std::max(0.0, b.ymax - b.ymin); }

// The boxes of a copy and of the one before it share at least half of the
// smaller one.
bool OverlapsAsCopy(const TENG_Box& a, const TENG_Box& b)
{
    const double w = std::min(a.xmax, b.xmax) - std::max(a.xmin, b.xmin);
    const double h = std::min(a.ymax, b.ymax) - std::max(a.ymin, b.ymin);
    const double smaller = std::min(Area(a), Area(b));
    return w > 0.0 && h > 0.0 && smaller > 0.0 && w * h >= 0.5 * smaller;
}

bool SamePoints(const TENG_Point* a, const TENG_Point* b, int n)
{
    for (int k = 0; k < n; ++k)
        if (a[k].x != b[k].x || a[k].y != b[k].y)
            return false;
    return true;
}

// Sub-paths 0 .. count - 1 of the two sets are the same outlines, point for
// point (the closure is not copied with a sub-path and is not compared).
bool SameSubPaths(const TENG_PathSet& a, const TENG_PathSet& b, int32_t count)
{
    for (int32_t s = 0; s < count; ++s) {
        const TENG_SubPath& p = a.SubPath(s);
        const TENG_SubPath& q = b.SubPath(s);
        if (p.segCount != q.segCount)
            return false;
        for (int32_t k = 0; k < p.segCount; ++k) {
            const int32_t g = a.Segment(p.firstSeg + k).geom;
            const int32_t h = b.Segment(q.firstSeg + k).geom;
            if ((g > 0) != (h > 0))
                return false;
            if (g > 0 ? !SamePoints(a.Line(g).p, b.Line(h).p, 2) : !SamePoints(a.Curve(-g).p, b.Curve(-h).p, 4))
                return false;
        }
    }
    return true;
}

// The same description; the text size, read from each string's own text
// matrix, may differ in its last bits.
bool SameDescription(const TENG_InputObjectRecord& a, const TENG_InputObjectRecord& b)
{
    return a.type == b.type && a.flags == b.flags && a.strokeWidth == b.strokeWidth &&
           std::fabs(a.textSize - b.textSize) <= 1e-5f * std::fabs(b.textSize) && a.screenIndex == b.screenIndex &&
           a.screenKind == b.screenKind && a.reserved == b.reserved;
}

// Paints every separation with no ink: white that knocks out what lies
// under it.
bool PaintsNoInk(const float* colours, const uint8_t* painted, int32_t separations)
{
    if (!colours || painted || separations <= 0)
        return false;
    for (int32_t i = 0; i < separations; ++i)
        if (colours[i] != 0.0f)
            return false;
    return true;
}

}  // namespace

TENG_InputCopies& TENG_InputCopies::Instance()
{
    static TENG_InputCopies copies;
    return copies;
}

TENG_InputCopies::TENG_InputCopies()
{
    for (TENG_PathSet* s : {&m_Run, &m_Union, &m_Work, &m_Scratch[0]})
        s->Init(kRunSteps);
}

TENG_InputCopies::~TENG_InputCopies() = default;

void TENG_InputCopies::Begin()
{
    Clear();
    m_Running = true;
    m_Runs = m_Copies = m_Entered = 0;
}

void TENG_InputCopies::End(TENG_EngineContext& context, bool keep)
{
    if (keep)
        Flush(context);
    Clear();
    m_Running = false;
}

void TENG_InputCopies::Clear()
{
    m_Run.Clear();
    m_Ids.clear();
    m_Orders.clear();
    m_FirstSubPath.clear();
    m_Boxes.clear();
}

bool TENG_InputCopies::SamePaint(const TENG_PathSet& paths, const TENG_EngineContext& context,
                                 const TENG_InputObjectRecord& record, const float* colours, const uint8_t* painted,
                                 const TPDF_PageScreenInfo& screen) const
{
    const std::size_t n = static_cast<std::size_t>(std::max(context.separationCount, 0));
    if (!SameDescription(record, m_Record) || (colours != nullptr) != m_HasColours ||
        (painted != nullptr) != m_HasPainted || !(screen == m_Screen))
        return false;
    if (colours && !std::equal(colours, colours + n, m_Colours.begin()))
        return false;
    if (painted && !std::equal(painted, painted + n, m_Painted.begin()))
        return false;
    const int32_t clips = std::clamp(paths.groupSplit, 0, paths.subPathCount);
    return clips == m_Run.groupSplit && SameSubPaths(paths, m_Run, clips);
}

bool TENG_InputCopies::Offer(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
                             const TENG_InputObjectRecord& record, int32_t order, const float* colours,
                             const uint8_t* painted, const TPDF_PageScreenInfo& screen)
{
    if (!m_Running)
        return false;
    const int32_t clips = std::clamp(paths.groupSplit, 0, paths.subPathCount);
    if (record.type != TENG_kObjectVector || record.flags != TENG_kFlagText || paths.subPathCount <= clips ||
        !PaintsNoInk(colours, painted, context.separationCount)) {
        Flush(context);
        return false;
    }
    TENG_Box box;
    TENG_PathSet::GetBounds(paths, clips, paths.subPathCount - 1, box, 1);
    if (!m_Ids.empty() && (m_Ids.size() >= kMaxCopies || !OverlapsAsCopy(box, m_Boxes.back()) ||
                           !SamePaint(paths, context, record, colours, painted, screen)))
        Flush(context);
    if (m_Ids.empty()) {
        // The objects held back were painted first.
        TENG_PendingObjects::Instance().Flush(context);
        m_Run.Clear();
        TakeTolerances(m_Run, paths);
        if (clips > 0)
            TENG_PathSet::AppendSubPaths(m_Run, paths, 0, clips);
        m_Run.groupSplit = clips;
        m_Record = record;
        const std::size_t n = static_cast<std::size_t>(std::max(context.separationCount, 0));
        m_HasColours = colours != nullptr;
        m_Colours.assign(colours, colours ? colours + n : colours);
        m_HasPainted = painted != nullptr;
        m_Painted.assign(painted, painted ? painted + n : painted);
        m_Screen = screen;
    }
    const int32_t first = m_Run.subPathCount;
    TENG_PathSet::AppendSubPaths(m_Run, paths, clips, -1);
    for (int32_t s = first; s < m_Run.subPathCount; ++s)
        m_Run.SubPath(s).component = static_cast<int32_t>(m_Ids.size());
    m_Ids.push_back(externalId);
    m_Orders.push_back(order);
    m_FirstSubPath.push_back(first);
    m_Boxes.push_back(box);
    return true;
}

void TENG_InputCopies::Flush(TENG_EngineContext& context)
{
    if (m_Ids.empty())
        return;
    if (m_Ids.size() < kMinCopies)
        EnterOneByOne(context);
    else
        EnterUnited(context);
    Clear();
}

void TENG_InputCopies::EnterOneByOne(TENG_EngineContext& context)
{
    TENG_PathSet& one = m_Work;
    const std::size_t count = m_Ids.size();
    for (std::size_t k = 0; k < count; ++k) {
        one.Clear();
        TakeTolerances(one, m_Run);
        if (m_Run.groupSplit > 0)
            TENG_PathSet::AppendSubPaths(one, m_Run, 0, m_Run.groupSplit);
        one.groupSplit = m_Run.groupSplit;
        const int32_t end = k + 1 < count ? m_FirstSubPath[k + 1] : m_Run.subPathCount;
        TENG_PathSet::AppendSubPaths(one, m_Run, m_FirstSubPath[k], end - m_FirstSubPath[k]);
        for (int32_t s = one.groupSplit; s < one.subPathCount; ++s)
            one.SubPath(s).component = 0;
        TENG_GetInsertObjectPaths()(one, context, -1, -1, 1, 1, m_Ids[k], &m_Record, m_Orders[k],
                                    m_HasColours ? m_Colours.data() : nullptr,
                                    m_HasPainted ? m_Painted.data() : nullptr);
        TENG_SetLastObjectProperty(context, m_Screen.GetCalibrationID(), m_Screen.GetScreenID(),
                                   m_Screen.GetAngles());
        ++m_Entered;
    }
}

void TENG_InputCopies::EnterUnited(TENG_EngineContext& context)
{
    TENG_PathSet& united = m_Union;
    united.Clear();
    TakeTolerances(united, m_Run);
    TENG_PathSet::AppendSubPaths(united, m_Run, 0, -1);
    united.groupSplit = m_Run.groupSplit;
    for (TENG_PathSet* s : {&m_Work, &m_Scratch[0]})
        TakeTolerances(*s, m_Run);
    // One copy per step: the result so far is planar, and each copy adds its
    // few outlines to it (steps of several copies lying a hair apart fail).
    const int32_t perCopy = std::max<int32_t>(
        1, (m_FirstSubPath.size() > 1 ? m_FirstSubPath[1] : m_Run.subPathCount) - m_FirstSubPath[0]);
    if (!TENG_UnionInBatches(united, m_Work, m_Scratch[0], perCopy) || united.subPathCount <= united.groupSplit) {
        EnterOneByOne(context);
        return;
    }
    for (int32_t s = united.groupSplit; s < united.subPathCount; ++s)
        united.SubPath(s).component = 0;

    auto members = std::make_unique<TENG_CopyMembers>();
    members->unitedId = m_Ids.back();
    members->ids = m_Ids;
    members->boxes = m_Boxes;
    TakeTolerances(members->regions, m_Run);
    TENG_PathSet::AppendSubPaths(members->regions, m_Run, m_Run.groupSplit, -1);
    for (int32_t first : m_FirstSubPath)
        members->firstSubPath.push_back(first - m_Run.groupSplit);

    const int32_t before = context.objects.count;
    TENG_GetInsertObjectPaths()(united, context, -1, -1, 1, 1, m_Ids.back(), &m_Record, m_Orders.back(),
                                m_HasColours ? m_Colours.data() : nullptr, m_HasPainted ? m_Painted.data() : nullptr);
    TENG_SetLastObjectProperty(context, m_Screen.GetCalibrationID(), m_Screen.GetScreenID(), m_Screen.GetAngles());
    ++m_Runs;
    m_Copies += static_cast<int64_t>(m_Ids.size());
    if (context.objects.count == before)
        return;
    ++m_Entered;
    // Set to overprint, the topmost copy would show the copies under it,
    // which the map holds only as their union.
    std::vector<int32_t>& hiding = context.hidingObjects;
    if (hiding.empty() || hiding.back() != m_Ids.back())
        hiding.push_back(m_Ids.back());
    context.copyMembers.push_back(std::move(members));
}
