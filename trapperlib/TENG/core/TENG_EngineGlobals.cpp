#include "TENG/core/TENG_EngineGlobals.h"

#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"

TENG_EngineGlobals& TENG_EngineGlobals::Instance()
{
    static TENG_EngineGlobals globals;
    return globals;
}

void TENG_EngineGlobals::ResetForTests()
{
    TENG_EngineGlobals& g = Instance();
    delete g.currentContext;
    g.currentContext = nullptr;
    g.cancelCallback = nullptr;
    g.epsilon = 0.0;
    TENG_ResetEngineClockForTests();
    TENG_PlanarAnalysisState::Reset();
}
