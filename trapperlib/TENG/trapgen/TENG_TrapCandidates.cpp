#include "TENG/trapgen/TENG_TrapCandidates.h"

void TENG_InitCandidateTable(TENG_GVec& table, int32_t step)
{
    table.Init(static_cast<int32_t>(sizeof(TENG_TrapCandidate)), step < 1 ? 1 : step, 1, 0);
}

void TENG_CollectObjectCandidates(int32_t, TENG_EngineContext&, const TENG_TrapSettings&, TENG_TrapColorRecord&,
                                  TENG_GVec&)
{
}

bool TENG_ResolveBoundaryID(const TPDF_BoundaryID&, TENG_EngineContext&, int32_t&, int32_t&, int32_t&, int32_t&)
{
    return false;
}

void TENG_GetBoundarySides(const TPDF_BoundaryID& id, uint32_t& count1, uint32_t& count2, std::vector<int32_t>& side1,
                           std::vector<int32_t>& side2)
{
    count1 = id.GetSide1Count();
    count2 = id.GetSide2Count();
    id.GetSides(&side1, &side2);
}

void TENG_AddBoundaryCandidate(TENG_EngineContext&, int32_t, int32_t, int32_t, const TENG_TrapSettings*,
                               const TPDF_TrapMark*, int32_t, TENG_TrapColorRecord&, TENG_GVec&)
{
}

bool TENG_AddObjectTrapCandidate(TENG_EngineContext&, const std::vector<TPDF_TrapMark>&, int32_t, TENG_GVec&)
{
    return false;
}

void TENG_OrderCandidates(TENG_EngineContext&, TENG_TrapCandidate*, int32_t) {}

void TENG_CandidateTrapBox(TENG_EngineContext&, const TENG_TrapCandidate&, float box[4])
{
    box[0] = box[1] = box[2] = box[3] = 0.0f;
}
