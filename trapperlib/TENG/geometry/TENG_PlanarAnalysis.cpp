#include "TENG/geometry/TENG_PlanarAnalysis.h"


TENG_PlanarAnalysisState& TENG_PlanarAnalysisState::Instance()
{
    static TENG_PlanarAnalysisState state;
    return state;
}

void TENG_PlanarAnalysisState::Reset()
{
    Instance() = TENG_PlanarAnalysisState{};
}

int simplify_path(TENG_PathSet&, TENG_PathSet&, int32_t, int32_t, int32_t, int32_t, int32_t, const int32_t*)
{
    return 0;  // not built yet
}
