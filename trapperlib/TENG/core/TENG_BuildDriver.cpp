#include "TENG/core/TENG_BuildDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"

namespace {

constexpr const char* kIoSource = "TENG_IO";
constexpr double kRetryAfterSeconds = 30.0;
constexpr int32_t kLastObjectId = 10000000;

// The work items of a string of a text object: the bytes it shows, at
// least one.
uint64_t StringItems(const CPDE_Element& string)
{
    if (const CPDE_TextStringElement* body = string.AsTextStringElement()) {
        try {
            return std::max<uint64_t>(body->GetTextString().GetText().size(), 1);
        } catch (const GLIB_Exception&) {
            // operands that fit no text operator: one item
        }
    }
    return 1;
}

double NowSeconds()
{
    return static_cast<double>(TENG_EngineMilliseconds()) / 1000.0;
}

const TENG_PathSetSteps kWorkSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

constexpr int64_t kDefaultMapByteLimit = int64_t{640} << 20;

int64_t& MapByteLimit()
{
    static int64_t limit = kDefaultMapByteLimit;
    return limit;
}

int64_t TableBytes(const TENG_GVec& table)
{
    return static_cast<int64_t>(table.allocated) * table.recordSize;
}

} // namespace

void TENG_CheckMapBytes(const TENG_EngineContext& context)
{
    const int64_t bytes = TENG_MapBytes(context);
    if (bytes <= MapByteLimit())
        return;
    const std::string text = "The page is too complex to trap: its map would hold more than " +
                             std::to_string(MapByteLimit() >> 20) + " MB";
    throw TENG_Exception(TENG_ErrUnsupportedInput, text.c_str(), kIoSource, __LINE__);
}

namespace {

// Rebuild with the context's current pardlim; false when it failed.
bool Rebuild(TENG_EngineContext& context)
{
    auto reboot = TENG_EngineServices::Instance().reboot_allgeo;
    return reboot && reboot(context, context.objects.count - 1, 0) != 0;
}

} // namespace

int64_t TENG_MapBytes(const TENG_EngineContext& context)
{
    int64_t bytes = context.arcTable.Bytes() + context.grid.MemoryBytes();
    for (const TENG_GVec* table :
         {&context.subPaths, &context.segments, &context.lines, &context.curves, &context.crossings,
          &context.crossingEnds, &context.crossingPoints, &context.objects, &context.objectColours,
          &context.regionColours, &context.idSubstitutions, &context.spathJournal})
        bytes += TableBytes(*table);
    return bytes;
}

int64_t TENG_MapByteLimit() { return MapByteLimit(); }

void TENG_SetMapByteLimit(int64_t bytes) { MapByteLimit() = bytes; }

void TENG_ResetMapByteLimit() { MapByteLimit() = kDefaultMapByteLimit; }

TENG_Complexity TENG_MeasureComplexity(const TENG_EngineContext& context)
{
    TENG_Complexity m;
    const TENG_RegionTables& t = context.regionTables;
    int32_t best = -1;
    for (std::size_t g = 1; g < t.groups.size(); ++g)
        if (t.groups[g].memberCount > m.largestGroup) {
            m.largestGroup = t.groups[g].memberCount;
            best = static_cast<int32_t>(g);
        }
    if (best > 0) {
        float box[4] = {1e30f, -1e30f, 1e30f, -1e30f};
        const TENG_RegionGroup& g = t.groups[static_cast<std::size_t>(best)];
        for (int32_t k = 0; k < g.memberCount; ++k) {
            const std::size_t at = static_cast<std::size_t>(g.firstMember + k);
            if (at >= t.groupMembers.size())
                break;
            const int32_t region = t.groupMembers[at];
            if (region <= 0 || region >= context.objects.count)
                continue;  // colour classes add no box of their own
            const float* b = context.objects.At<TENG_ObjectRecord>(region).box;
            box[0] = std::min(box[0], b[0]);
            box[1] = std::max(box[1], b[1]);
            box[2] = std::min(box[2], b[2]);
            box[3] = std::max(box[3], b[3]);
        }
        if (box[0] <= box[1] && box[2] <= box[3])
            m.groupDiagonal = std::hypot(static_cast<double>(box[1] - box[0]), static_cast<double>(box[3] - box[2]));
    }
    for (int32_t s = 0; s < context.subPaths.count; ++s) {
        const TENG_SpathRecord& r = context.subPaths.At<TENG_SpathRecord>(s);
        if (r.arcCount > m.longestRingArcs) {
            m.longestRingArcs = r.arcCount;
            m.longestRing = s;
        }
        if (r.arcCount > 200 && r.object > 0 && r.object < context.objects.count) {
            TENG_Box b;
            TENG_SubPathBounds(r.path, context, b, 1);
            const double ratio = 2.0 * ((b.xmax - b.xmin) + (b.ymax - b.ymin)) / r.arcCount;
            if (ratio < m.smallestRatio) {
                m.smallestRatio = ratio;
                m.ratioRing = s;
                m.ratioArcs = r.arcCount;
            }
        }
    }
    return m;
}

void TENG_ReduceComplexity(TENG_EngineContext& context, TENG_RetryState& state, int32_t elementCount)
{
    if (state.done || state.failed) {
        state.elementCount = elementCount;
        return;
    }
    const TENG_Complexity m = TENG_MeasureComplexity(context);
    const int32_t n = m.largestGroup;
    const bool retry = n >= 500 && (n >= 1000 || m.groupDiagonal >= 10.0 || m.smallestRatio <= 0.06) &&
                       0.1 * context.baseTolerance <= 0.99 * context.pardlim;
    if (!retry) {
        state.elementCount = elementCount;
        return;
    }
    GLIB_LogMessage(GLIB_LOG_WARNING, " VERY COMPLEX. REDUCING pardlim AND REBOOTING", kIoSource, __LINE__);
    state.savedPardlim = context.pardlim;
    context.pardlim = 0.1 * context.baseTolerance;
    if (Rebuild(context)) {
        const int32_t n2 = TENG_MeasureComplexity(context).largestGroup;
        if (n >= 1.2 * n2) {
            state.done = 1;
            state.elementCount = elementCount;
            return;
        }
        context.pardlim = state.savedPardlim;
        GLIB_LogMessage(GLIB_LOG_WARNING, " CHANGING PARDLIM WAS USELESS. UNDONE", kIoSource, __LINE__);
    } else {
        context.pardlim = state.savedPardlim;
        GLIB_LogMessage(GLIB_LOG_WARNING, " REBOOT FAILED", kIoSource, __LINE__);
    }
    state.failed = 1;
    state.elementCount = elementCount;
    // The undo must leave a whole map: when it fails too, the build fails.
    TENG_RebootAllOrThrow(context, context.objects.count - 1, 0, kIoSource);
}

bool TENG_BuildFromElements(const std::function<bool(CPDE_Element&)>& next, TENG_EngineContext& context,
                            const std::vector<std::string>& separationNames)
{
    // A cancel that came before the first element ends the build before any work.
    TENG_PollCancel();
    TENG_BuildWork work;
    for (TENG_PathSet& p : work.paths) {
        p.Init(kWorkSteps);
        p.pardlim = context.pardlim;
        p.zeroTolerance = context.zeroTolerance;
    }
    const std::size_t n = static_cast<std::size_t>(std::max(context.separationCount, 0));
    work.colours.assign(n, 0.0f);
    work.painted.assign(n, 0);
    TENG_RetryState retry;
    double t0 = NowSeconds();
    int32_t elementCount = 0;
    bool trapsAdded = false;
    CPDE_Element held;
    bool holding = false;
    const TENG_EngineServices& services = TENG_EngineServices::Instance();
    auto input = services.TENG_InputElement;
    // Objects a later one hides whole are left out of the map: input holds
    // the last few back, and everything held enters before the map is
    // measured or the page analysed.
    const auto flushHeld = [&] {
        if (services.TENG_FlushHeld)
            services.TENG_FlushHeld(context);
        TENG_CheckMapBytes(context);
    };
    if (services.TENG_BeginHolding)
        services.TENG_BeginHolding();

    auto feed = [&](const CPDE_Element& element, int32_t id) {
        if (input)
            input(element, holding ? &held : nullptr, context, id, work.paintingOrder, separationNames, work.paths[0],
                  work.paths[1], work.colours.data(), work.painted.data());
        if (holding) {
            held = CPDE_Element();
            holding = false;
        }
        TENG_CheckMapBytes(context);
    };

    try {
        CPDE_Element element;
        while (next(element)) {
            // Every element is a work item, except a text object, whose
            // strings count the bytes they show, each when it is in; the
            // cancel is polled at each.
            if (element.GetKind() != CPDE_EK_TextObject)
                TENG_ReportItemsDone(1);
            else
                TENG_PollCancel();
            ++elementCount;
            int32_t kind = 0;
            const int32_t id = TPDF_GetElementObjectID(element, &kind);
            if (kind == 0 && NowSeconds() - t0 > kRetryAfterSeconds) {
                flushHeld();
                TENG_ReduceComplexity(context, retry, elementCount);
                t0 = NowSeconds();
            }
            int32_t lastId = id;
            if (element.GetKind() != CPDE_EK_TextObject) {
                if (id == 0) {
                    const TPDF_TrapMark mark = TPDF_GetElementTrapMark(element);
                    const TPDF_BoundaryID boundary = mark.GetBoundaryID();
                    if (!boundary.IsEmpty()) {
                        if (!trapsAdded) {
                            context.trapIds.start_incr();
                            trapsAdded = true;
                        }
                        context.trapIds.add1(boundary, TENG_SideSign(mark.m_Direction));
                    }
                    if (!holding && TPDF_IsSingleObjectKind2Trap(element)) {
                        held = element;
                        holding = true;
                    }
                    continue;
                }
                if (id != -1)
                    feed(element, id);
            } else if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
                for (const CPDE_Element& string : text->GetSubElements()) {
                    const int32_t sid = TPDF_GetElementObjectID(string);
                    if (sid != 0) {
                        lastId = sid;
                        feed(string, sid);
                    }
                    TENG_ReportItemsDone(StringItems(string));
                    if (sid > kLastObjectId)
                        break;
                }
            }
            if (lastId > kLastObjectId)
                break;
        }
        if (services.TENG_EndHolding)
            services.TENG_EndHolding(context, true);
        TENG_CheckMapBytes(context);
        TENG_ReduceComplexity(context, retry, elementCount);
    } catch (...) {
        if (services.TENG_EndHolding)
            services.TENG_EndHolding(context, false);
        if (trapsAdded)
            context.trapIds.abort_incr();
        throw;
    }
    if (trapsAdded)
        context.trapIds.end_incr();
    genid2index(context);
    TENG_SubstituteExcludedIDs(context);
    TENG_BuildColourClasses(context);
    TENG_GroupRegions(context);
    TENG_CountArcsPerRegion(context);
    context.analysisComplete = 1;
    return true;
}

bool TENG_BuildDisplayList(CPDE_ElementParser* source, TENG_EngineContext& context,
                           const std::vector<std::string>& separationNames)
{
    if (!source)
        return TENG_BuildFromElements([](CPDE_Element&) { return false; }, context, separationNames);
    return TENG_BuildFromElements(
        [source](CPDE_Element& out) {
            if (!source->Next())
                return false;
            out = source->Current();
            return true;
        },
        context, separationNames);
}
