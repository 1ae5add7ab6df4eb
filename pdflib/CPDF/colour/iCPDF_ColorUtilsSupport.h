#pragma once
// Helpers of CPDF_ColorUtils for colours and functions from pages, which
// may have too few components, NaN tints or functions of unexpected sizes:
// every read stays inside the values that are there.

#include <cstdint>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/function/CPDF_Function.h"

// Component index, or 0 when the colour has no such component.
inline double iCPDF_Component(const CPDF_Color& color, int32_t index)
{
    return index < color.GetNumComponents() ? color.GetComponent(index) : 0.0;
}

// The colour with exactly count components: missing ones 0, extra ones dropped.
CPDF_Color iCPDF_FitColor(const CPDF_Color& color, int32_t count);

// The lookup index of an Indexed colour: its first component truncated
// toward zero; NaN and negative values give 0, huge ones the largest index.
uint32_t iCPDF_LookupIndex(const CPDF_Color& color);

// The base-space colour of an Indexed colour. A space whose entries do not
// pass the Indexed check (a lookup that is neither string nor stream, say)
// raises 1128003 instead of being read.
CPDF_Color iCPDF_IndexedLookup(const CPDF_ColorSpace& indexed, const CPDF_Color& color);

// One point through the function: inputs past inputCount are 0, and outputs
// past what the function gives are 0.
void iCPDF_EvaluatePoint(const CPDF_FunctionCore& function, const double* inputs, int32_t inputCount,
                         double* outputs, int32_t outputCount);

// The first output at (x, 0, 0 ...); x itself for the null function.
double iCPDF_EvaluateAt(const CPDF_Function& function, double x);
