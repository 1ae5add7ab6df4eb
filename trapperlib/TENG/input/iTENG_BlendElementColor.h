#pragma once
// iTENG_BlendElementColor: the colour of one step of a blend as blend input
// records it while the steps arrive: the step's colour vector (one float per
// engine separation, in the engine's separation order), its colour in its
// own colour space, and the overprint settings of the paint that drew it.
// TENG_BlendColors later rewrites the colour and space of steps whose space
// is not the blend's common one. A plain value: copyable and assignable.

#include <cstdint>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"

class iTENG_BlendElementColor
{
public:
    iTENG_BlendElementColor() = default;
    // separationCount values are copied from values (missing values: 0).
    iTENG_BlendElementColor(int32_t separationCount, const float* values, const CPDF_Color& color,
                            const CPDF_ColorSpace& space, uint8_t overprintMode, uint8_t overprint)
        : values(static_cast<std::size_t>(separationCount > 0 ? separationCount : 0), 0.0f),
          color(color),
          space(space),
          overprintMode(overprintMode),
          overprint(overprint)
    {
        if (values)
            for (std::size_t i = 0; i < this->values.size(); ++i)
                this->values[i] = values[i];
    }

    std::vector<float> values;  // the step's colour vector
    CPDF_Color color;
    CPDF_ColorSpace space;
    uint8_t overprintMode = 0;  // 1: the step's state has overprint mode 1
    uint8_t overprint = 0;      // stroke overprint for a stroked step, else fill overprint
};
