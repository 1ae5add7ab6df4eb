#include "TENG/trapgen/TENG_WriteTrap.h"

void TENG_WriteTrap(TENG_EngineContext&, const TPDF_TrapMark&, TENG_TrapColorRecord&, double, CPDF_Path&,
                    CPDE_Element&, CPDE_ContentRewriter&, CPDF_GraphicsState&, bool)
{
}

void TENG_SetTrapFillColor(bool, const TENG_EngineParameters&, int32_t, const float*, const uint8_t*,
                           CPDF_ResourcesDict&, CPDF_GraphicsState&)
{
}

void TENG_ResetTrapOutputState() {}
