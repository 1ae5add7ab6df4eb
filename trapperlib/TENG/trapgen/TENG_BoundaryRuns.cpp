#include "TENG/trapgen/TENG_BoundaryRuns.h"

namespace {

int32_t Successor(const TENG_RingView& ring, int32_t p) {
    const int32_t next = ring.parts[p].next;
    return next < 0 ? ring.firstPart : next;
}

// The next visible part after p; -1 when none is found within the bound.
int32_t NextVisible(const TENG_RingView& ring, int32_t p) {
    int32_t q = p;
    for (int32_t steps = 0; steps <= ring.partCount; ++steps) {
        q = Successor(ring, q);
        if (q < 0 || q >= ring.partCount) return -1;
        if (ring.parts[q].hidden <= 0 || q == p) return q;
    }
    return -1;
}

bool SameIds(const TENG_RunPart& u, const TENG_RunPart& v, const void*) {
    return u.first == v.first && u.second == v.second;
}

bool AcceptAll(const TENG_RunPart&, const void*) { return true; }

}  // namespace

void TENG_InitRunTable(TENG_GVec& table) { table.Init(static_cast<int32_t>(sizeof(TENG_BoundaryRun)), 20, 1, 0); }

TENG_RunRules TENG_OutlineRunRules() {
    TENG_RunRules rules;
    rules.startSame = SameIds;
    rules.extend = SameIds;
    rules.accept = AcceptAll;
    return rules;
}

void TENG_WalkRingRuns(const TENG_RingView& ring, const TENG_RunRules& rules, TENG_GVec& table) {
    if (ring.parts == nullptr || ring.firstPart < 0 || ring.firstPart >= ring.partCount) return;
    const TENG_RunPart* parts = ring.parts;

    // 1. The first visible part.
    int32_t v = ring.firstPart;
    if (parts[v].hidden > 0) {
        v = NextVisible(ring, v);
        if (v < 0 || parts[v].hidden > 0) return;
    }

    // 2. Move the start to the beginning of a run.
    int32_t start = v;
    if (parts[v].exclusion == 0) {
        int32_t u = NextVisible(ring, v);
        for (int32_t steps = 0; u >= 0 && u != v && steps <= ring.partCount; ++steps) {
            if (parts[u].exclusion != 0 || !rules.startSame(parts[u], parts[v], rules.data)) break;
            u = NextVisible(ring, u);
        }
        if (u >= 0 && u != v) start = u;
    }

    // 3. Cut the ring into runs.
    int32_t current = start;
    for (int32_t guard = 0; guard <= ring.partCount; ++guard) {
        int32_t end = NextVisible(ring, current);
        if (end < 0) return;
        if (parts[current].exclusion == 0) {
            for (int32_t steps = 0; end != start && steps <= ring.partCount; ++steps) {
                if (parts[end].exclusion != 0 || !rules.extend(parts[current], parts[end], rules.data)) break;
                end = NextVisible(ring, end);
                if (end < 0) return;
            }
            if (rules.accept(parts[current], rules.data)) table.Append<TENG_BoundaryRun>({ring.subPath, current, end});
        }
        current = end;
        if (current == start) return;
    }
}
