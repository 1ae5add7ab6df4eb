#include "TENG/input/TENG_PendingObjects.h"

#include <algorithm>
#include <utility>

#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/TENG_PixelInput.h"

namespace {

constexpr TENG_PathSetSteps kHeldSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

void TakeTolerances(TENG_PathSet& to, const TENG_PathGeometry& from)
{
    to.pardlim = from.pardlim;
    to.zeroTolerance = from.zeroTolerance;
    to.sameDirOverlapFactor = from.sameDirOverlapFactor;
    to.oppositeDirOverlapFactor = from.oppositeDirOverlapFactor;
    to.budget = nullptr;
}

// The bitmap clock of a traced mask held back, for its entry now: running,
// with the deadlines its start set (the hard one only where complex
// bitmaps are ignored), counted from now, without deciding again whether
// the mask is complex.
void ResumeClock(TENG_BailOutState& clock, const double imageMatrix[6])
{
    const int64_t now = TENG_EngineMilliseconds();
    clock.enabled = 1;
    clock.aborted = 0;
    clock.start = now;
    if (clock.softDeadlineOn)
        clock.softDeadline = now + static_cast<int64_t>(TENG_BailOutState::kWarningDelaySeconds * 1000.0);
    clock.hardDeadlineOn = clock.trapMode == TENG_BailOutState::kTrapAll ? 0 : 1;
    if (clock.hardDeadlineOn)
        clock.hardDeadline = now + static_cast<int64_t>(clock.BudgetSeconds() * 1000.0);
    std::copy(imageMatrix, imageMatrix + 6, clock.imageMatrix);
}

bool Inside(const TENG_Box& inner, const TENG_Box& outer, double margin)
{
    return inner.xmin >= outer.xmin - margin && inner.xmax <= outer.xmax + margin && inner.ymin >= outer.ymin - margin &&
           inner.ymax <= outer.ymax + margin;
}

}  // namespace

struct TENG_PendingObjects::Held {
    TENG_PathSet paths{kHeldSteps};
    int32_t externalId = 0;
    TENG_InputObjectRecord record;
    int32_t order = 0;
    std::vector<float> colours;
    std::vector<uint8_t> painted;
    bool hasColours = false;
    bool hasPainted = false;
    TPDF_PageScreenInfo screen;
    TENG_Box box;         // the path's box within the clip's: holds the region
    bool hides = false;   // may hide the objects held before it
    bool hideable = false;
    bool regionTried = false;
    bool hasRegion = false;
    TENG_PathSet region{kHeldSteps};
    bool isMask = false;
    TENG_HeldMask mask;
};

TENG_PendingObjects& TENG_PendingObjects::Instance()
{
    static TENG_PendingObjects pending;
    return pending;
}

TENG_PendingObjects::TENG_PendingObjects()
{
    m_Work.Init(kHeldSteps);
    m_Difference.Init(kHeldSteps);
}

TENG_PendingObjects::~TENG_PendingObjects() = default;

std::unique_ptr<TENG_PendingObjects::Held> TENG_PendingObjects::Acquire()
{
    if (m_Free.empty())
        return std::make_unique<Held>();
    std::unique_ptr<Held> held = std::move(m_Free.back());
    m_Free.pop_back();
    return held;
}

void TENG_PendingObjects::Release(std::unique_ptr<Held> held)
{
    // Kept for the next object, storage and all: a page of many objects
    // would otherwise allocate two path sets for each. A mask's processor
    // goes with the object.
    held->mask = TENG_HeldMask{};
    if (m_Free.size() < kWindow + 1)
        m_Free.push_back(std::move(held));
}

void TENG_PendingObjects::Begin()
{
    m_Held.clear();
    m_Holding = true;
    m_Dropped = 0;
}

void TENG_PendingObjects::End(TENG_EngineContext& context, bool keep)
{
    if (keep)
        Flush(context);
    m_Held.clear();
    m_Holding = false;
}

void TENG_PendingObjects::Flush(TENG_EngineContext& context)
{
    while (!m_Held.empty()) {
        // Out of the window first: an insertion that throws leaves nothing
        // held twice.
        std::unique_ptr<Held> held = std::move(m_Held.front());
        m_Held.pop_front();
        Enter(*held, context);
        Release(std::move(held));
    }
}

void TENG_PendingObjects::Enter(Held& held, TENG_EngineContext& context)
{
    if (held.isMask) {
        // As the mask road enters it: under the bitmap clock when it ran,
        // the path set's polls answering to it.
        TENG_HeldMask& mask = held.mask;
        TENG_BailOutState& clock = context.bailOut;
        if (mask.clock)
            ResumeClock(clock, mask.imageMatrix);
        held.paths.budget = &clock;
        int entered = 0;
        try {
            entered = TENG_EnterProcessorObject(context, mask.processor, mask.matrix, mask.separations, held.paths,
                                                mask.optionA, mask.optionB, 1, 1, held.externalId, held.record,
                                                held.order, m_Work);
        } catch (...) {
            held.paths.budget = nullptr;
            clock.Stop();
            throw;
        }
        held.paths.budget = nullptr;
        clock.Stop();
        if (entered)
            TENG_SetLastObjectProperty(context, held.screen.GetCalibrationID(), held.screen.GetScreenID(),
                                       held.screen.GetAngles());
        return;
    }
    TENG_GetInsertObjectPaths()(held.paths, context, -1, -1, 1, 1, held.externalId, &held.record, held.order,
                                held.hasColours ? held.colours.data() : nullptr,
                                held.hasPainted ? held.painted.data() : nullptr);
    TENG_SetLastObjectProperty(context, held.screen.GetCalibrationID(), held.screen.GetScreenID(),
                               held.screen.GetAngles());
}

std::unique_ptr<TENG_PendingObjects::Held> TENG_PendingObjects::Take(TENG_PathSet& paths, int32_t externalId,
                                                                     const TENG_InputObjectRecord& record,
                                                                     int32_t order,
                                                                     const TPDF_PageScreenInfo& screen)
{
    std::unique_ptr<Held> held = Acquire();
    held->paths.Clear();
    TakeTolerances(held->paths, paths);
    held->paths.extent = paths.extent;
    TENG_PathSet::AppendSubPaths(held->paths, paths, 0, -1);
    held->paths.groupSplit = std::clamp(paths.groupSplit, 0, held->paths.subPathCount);
    held->externalId = externalId;
    held->record = record;
    held->order = order;
    held->screen = screen;
    held->box = TENG_Box{};
    held->hides = held->hideable = false;
    held->regionTried = held->hasRegion = false;
    held->isMask = false;
    held->hasColours = held->hasPainted = false;
    held->colours.clear();
    held->painted.clear();
    return held;
}

void TENG_PendingObjects::Hold(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
                               const TENG_InputObjectRecord& record, int32_t order, const float* colours,
                               const uint8_t* painted, const TPDF_PageScreenInfo& screen)
{
    // Text, and paths of colorants "All" or "None" or seen through, neither
    // hide nor are left out: the held objects enter first.
    const bool plain = record.type == TENG_kObjectVector && (record.flags & ~TENG_kFlagStrokeOutline) == 0;
    if (!plain)
        Flush(context);
    if (!m_Holding || !plain) {
        TENG_GetInsertObjectPaths()(paths, context, -1, -1, 1, 1, externalId, &record, order, colours, painted);
        TENG_SetLastObjectProperty(context, screen.GetCalibrationID(), screen.GetScreenID(), screen.GetAngles());
        return;
    }
    std::unique_ptr<Held> held = Take(paths, externalId, record, order, screen);
    const std::size_t n = static_cast<std::size_t>(std::max(context.separationCount, 0));
    held->hasColours = colours != nullptr;
    held->colours.assign(colours, colours ? colours + n : colours);
    held->hasPainted = painted != nullptr;
    held->painted.assign(painted, painted ? painted + n : painted);
    // Paints every separation (painted flags come only with an ink left
    // unpainted), opaquely.
    Admit(std::move(held), context, colours && !painted);
}

void TENG_PendingObjects::HoldMask(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
                                   const TENG_InputObjectRecord& record, int32_t order, const TENG_HeldMask& mask,
                                   const TPDF_PageScreenInfo& screen)
{
    std::unique_ptr<Held> held = Take(paths, externalId, record, order, screen);
    held->isMask = true;
    held->mask = mask;
    held->colours = mask.colours;
    const bool seenThrough = (record.flags & (TENG_kFlagSeeThrough | TENG_kFlagAllOrNone)) != 0;
    if (!m_Holding) {
        Enter(*held, context);
        Release(std::move(held));
        return;
    }
    Admit(std::move(held), context, mask.paintsAll && !seenThrough);
}

void TENG_PendingObjects::Admit(std::unique_ptr<Held> held, TENG_EngineContext& context, bool paintsAll)
{
    const int32_t clips = held->paths.groupSplit;
    if (held->paths.subPathCount > clips) {
        TENG_PathSet::GetBounds(held->paths, clips, held->paths.subPathCount - 1, held->box, 0);
        if (clips > 0) {
            TENG_Box clip;
            TENG_PathSet::GetBounds(held->paths, 0, clips - 1, clip, 0);
            held->box.xmin = std::max(held->box.xmin, clip.xmin);
            held->box.xmax = std::min(held->box.xmax, clip.xmax);
            held->box.ymin = std::max(held->box.ymin, clip.ymin);
            held->box.ymax = std::min(held->box.ymax, clip.ymax);
        }
        held->hideable = held->box.xmin <= held->box.xmax && held->box.ymin <= held->box.ymax;
        held->hides = held->hideable && paintsAll && !context.hasTransparentSeparation;
    }

    if (held->hides)
        for (auto it = m_Held.begin(); it != m_Held.end();) {
            if ((*it)->hideable && MayHide(*held, **it) && Covers(*held, **it, context)) {
                Release(std::move(*it));
                it = m_Held.erase(it);
                ++m_Dropped;
                std::vector<int32_t>& hiding = context.hidingObjects;
                if (hiding.empty() || hiding.back() != held->externalId)
                    hiding.push_back(held->externalId);
            } else {
                ++it;
            }
        }
    m_Held.push_back(std::move(held));
    while (m_Held.size() > kWindow) {
        std::unique_ptr<Held> oldest = std::move(m_Held.front());
        m_Held.pop_front();
        Enter(*oldest, context);
        Release(std::move(oldest));
    }
}

const TENG_PathSet* TENG_PendingObjects::Region(Held& held)
{
    if (held.regionTried)
        return held.hasRegion ? &held.region : nullptr;
    held.regionTried = true;
    m_Work.Clear();
    TakeTolerances(m_Work, held.paths);
    m_Work.extent = held.paths.extent;
    TENG_PathSet::AppendSubPaths(m_Work, held.paths, 0, -1);
    m_Work.groupSplit = held.paths.groupSplit;
    held.region.Clear();
    TakeTolerances(held.region, held.paths);
    // As the insertion simplifies it: the clip group and the object's own
    // regions are each planar already; without a clip the regions are
    // intersected among themselves.
    const int ok = m_Work.groupSplit > 0 ? simplify_path(m_Work, held.region, -1, -1, 1, 1, 1, nullptr)
                                         : simplify_path(m_Work, held.region, 0, 1, 1, 1, 1, nullptr);
    held.hasRegion = ok && held.region.subPathCount > 0;
    return held.hasRegion ? &held.region : nullptr;
}

bool TENG_PendingObjects::MayHide(const Held& upper, const Held& lower)
{
    // Regions keep the objects that make them up, hidden ones included, and
    // trap shaping walks regions by those objects: an object hidden under
    // another colour would change the shaped traps beside it. Only the same
    // colour hides.
    return upper.colours == lower.colours;
}

bool TENG_PendingObjects::Covers(Held& upper, Held& lower, const TENG_EngineContext& context)
{
    if (!Inside(lower.box, upper.box, context.pardlim))
        return false;
    const TENG_PathSet* below = Region(lower);
    const TENG_PathSet* above = Region(upper);
    if (!below || !above)
        return false;
    // What of the lower region lies outside the upper one: nothing at all.
    m_Work.Clear();
    TakeTolerances(m_Work, *below);
    TENG_PathSet::AppendSubPaths(m_Work, *below, 0, -1);
    m_Work.groupSplit = m_Work.subPathCount;
    TENG_PathSet::AppendSubPaths(m_Work, *above, 0, -1);
    m_Difference.Clear();
    TakeTolerances(m_Difference, *below);
    const int ok =
        simplify_path(m_Work, m_Difference, -1, -1, TENG_kRuleNonZero, TENG_kRuleOutsideNonZero, 1, nullptr);
    return ok && m_Difference.subPathCount == 0;
}
