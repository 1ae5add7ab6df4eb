#include "TENG/trapgen/TENG_RewriteTrap.h"

bool TENG_RewriteTrap(TENG_EngineContext&, bool, const CPDF_Path*, const GRPH_Matrix&, const TPDF_TrapMark&,
                      const std::vector<CPDE_Element>&, CPDE_ContentRewriter&)
{
    return false;
}
