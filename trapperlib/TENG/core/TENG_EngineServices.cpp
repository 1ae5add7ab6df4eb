#include "TENG/core/TENG_EngineServices.h"

#include "TENG/core/TENG_InsertObject.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TENG/trapgen/TENG_TrapCandidates.h"
#include "TENG/trapgen/TENG_TrapEntryPoints.h"
#include "TENG/trapgen/TENG_VisibleOutlines.h"

namespace {

// The operations the engine provides itself.
TENG_EngineServices BuiltInServices()
{
    TENG_EngineServices services;
    services.reboot_allgeo = &reboot_allgeo;
    services.TENG_InputElement = &TENG_InputElement;
    services.TENG_BeginHolding = &TENG_BeginHolding;
    services.TENG_FlushHeld = &TENG_FlushHeld;
    services.TENG_EndHolding = &TENG_EndHolding;
    services.TENG_ResolveBoundaryID = &TENG_ResolveBoundaryID;
    services.TENG_SideColors = &TENG_SideColors;
    services.TENG_CollectBoundaryRuns = &TENG_CollectBoundaryRuns;
    services.TENG_TraceVisibleOutline = &TENG_TraceVisibleOutline;
    services.TENG_TrapPage = &TENG_TrapPage;
    services.TENG_TrapBoundaries = &TENG_TrapBoundaries;
    services.TENG_KeepAway = &TENG_KeepAway;
    services.TENG_WriteTrapRecords = &TENG_WriteTrapRecords;
    services.TENG_ApplyTrapEdits = &TENG_ApplyTrapEdits;
    services.TENG_EditTrapShape = &TENG_EditTrapShape;
    return services;
}

}  // namespace

TENG_EngineServices& TENG_EngineServices::Instance()
{
    static TENG_EngineServices services = BuiltInServices();
    return services;
}

void TENG_EngineServices::ResetForTests()
{
    Instance() = BuiltInServices();
}
