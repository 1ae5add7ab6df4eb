#include "REND/REND_PatchToQuad.h"

#include "REND/REND_ColorMap.h"
#include "REND/REND_TensorPatch.h"

void REND_PatchToQuad(const REND_TensorPatch& patch, REND_ShadedVertex* vertices, const REND_ColorMap& map) {
    const GRPH_Point* corner[4] = {&patch.GetPoint(0, 0), &patch.GetPoint(0, 3), &patch.GetPoint(3, 3),
                                   &patch.GetPoint(3, 0)};
    const double uv[4][2] = {{patch.u0, patch.v0}, {patch.u0, patch.v1}, {patch.u1, patch.v1}, {patch.u1, patch.v0}};
    for (int k = 0; k < 4; ++k) {
        REND_ShadedVertex& v = vertices[k];
        v.x = REND_FixFromDouble(corner[k]->x);
        v.y = REND_FixFromDouble(corner[k]->y);
        const REND_FixedPoint parameters[2] = {REND_FixFromDouble(uv[k][0]), REND_FixFromDouble(uv[k][1])};
        map.MapColor(parameters, v.values);
    }
}
