#include "REND/REND_ColorMap.h"

#include "REND/REND_ShadedVertex.h"
#include "REND/REND_SpanStep.h"

void REND_ColorMap::MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count,
                            int components, std::uint8_t* out) const {
    const int n = REND_ClampInputs(GetNumInputs());
    REND_FixedPoint current[REND_ShadedVertex::kMaxValues];
    REND_FixedPoint colour[REND_ShadedVertex::kMaxValues] = {};
    for (int i = 0; i < n; ++i) current[i] = start[i];
    for (std::size_t p = 0; p < count; ++p, out += components) {
        MapColor(current, colour);
        for (int k = 0; k < components; ++k) out[k] = REND_RoundSample(colour[k]);
        for (int i = 0; i < n; ++i) current[i] = REND_FixWrapAdd(current[i], step[i]);
    }
}
