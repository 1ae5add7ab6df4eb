#include "TENG/trapgen/TENG_GeneratedStacks.h"

#include <cmath>

namespace {

constexpr double kSameDirection = 0.01;

bool Differ(double a, double b) { return std::fabs(a - b) > kSameDirection; }

}  // namespace

int32_t TENG_DecideGeneratedStacks(int32_t n, int32_t baseCount, int32_t total, bool stackedFirst,
                                   TENG_StackSource& stacks, TENG_TrapDecisionOutput& out, float* trialTints,
                                   uint8_t* trialFlags) {
    bool hasReference = baseCount <= 0;
    double reference = stackedFirst ? -1.0 : 1.0;
    const int32_t startK = baseCount > 0 ? 0 : 1;
    const int32_t nextK = baseCount > 0 ? baseCount + 1 : 2;
    bool found = false;

    // The starting pair, straight into the caller's outputs.
    const int32_t first = stacks.DecideStack(startK, out);
    if (first < 0) return 0;
    if (first == 1) {
        if (!hasReference) {
            out.generated = 1;
            return 1;
        }
        found = true;
    } else {
        int32_t comparison = 0;
        if (!stacks.CompareStack(startK, comparison)) return 0;
        reference = comparison >= 0 ? 1.0 : -1.0;
        hasReference = true;
    }

    TENG_TrapDecisionOutput trial;
    trial.tints = trialTints;
    trial.flags = trialFlags;
    for (int32_t k = nextK; k <= total; ++k) {
        const int32_t r = stacks.DecideStack(k, trial);
        if (r < 0) return 0;
        if (r == 0) {
            int32_t comparison = 0;
            if (!stacks.CompareStack(k, comparison)) return 0;
            const double direction = comparison >= 0 ? 1.0 : -1.0;
            if (hasReference && Differ(direction, reference)) return 0;
            if (!hasReference) reference = direction, hasReference = true;
            continue;
        }
        if (hasReference && Differ(trial.direction, reference)) return 0;
        if (!found) {
            out.width = trial.width;
            out.height = trial.height;
            out.direction = trial.direction;
            found = true;
        } else if (Differ(trial.direction, out.direction)) {
            return 0;
        }
    }
    if (!found) return 0;
    if (hasReference) {
        const bool away = stackedFirst ? out.direction <= -0.5 : out.direction >= 0.5;
        if (!away || Differ(out.direction, reference)) return 0;
    }
    out.generated = 1;
    for (int32_t i = 0; i < n; ++i) out.flags[i] = 0;
    out.path = TENG_TDP_Darkness;
    out.status = TENG_TDS_Nothing;
    return 1;
}
