#include "CPDF/colour/iCPDF_ColorUtilsSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"

CPDF_Color iCPDF_FitColor(const CPDF_Color& color, int32_t count)
{
    const int32_t have = color.GetNumComponents();
    if (have == count)
        return color;
    CPDF_Color fitted(count);
    for (int32_t i = 0; i < std::min(have, count); ++i)
        fitted.SetComponent(i, color.GetComponent(i));
    return fitted;
}

uint32_t iCPDF_LookupIndex(const CPDF_Color& color)
{
    const double v = iCPDF_Component(color, 0);
    if (!(v > 0.0))
        return 0;
    if (v >= 4294967295.0)
        return 4294967295u;
    return static_cast<uint32_t>(v);
}

CPDF_Color iCPDF_IndexedLookup(const CPDF_ColorSpace& indexed, const CPDF_Color& color)
{
    const CPDF_ColorSpaceCore* core = indexed.GetCore();
    std::string report;
    if (!core->IsValidObject(core->GetObject(), &report))
        throw CPDF_Exception(1128003, "Unusable Indexed colorspace: " + report, __FILE__, __LINE__);
    return indexed.GetIndexedColorSpace().GetLookupColor(iCPDF_LookupIndex(color));
}

void iCPDF_EvaluatePoint(const CPDF_FunctionCore& function, const double* inputs, int32_t inputCount,
                         double* outputs, int32_t outputCount)
{
    constexpr int32_t kLocal = 32;
    const int32_t n = std::max(0, function.GetNumInputs());
    const int32_t m = std::max(0, function.GetNumOutputs());
    double localIn[kLocal];
    double localOut[kLocal];
    std::vector<double> heapIn, heapOut;
    double* in = localIn;
    double* out = localOut;
    if (n > kLocal) {
        heapIn.resize(static_cast<std::size_t>(n));
        in = heapIn.data();
    }
    if (m > kLocal) {
        heapOut.resize(static_cast<std::size_t>(m));
        out = heapOut.data();
    }
    const int32_t given = std::max(0, std::min(n, inputCount));
    std::copy(inputs, inputs + given, in);
    std::fill(in + given, in + n, 0.0);
    function.Evaluate(in, out, 1);
    const int32_t got = std::max(0, std::min(m, outputCount));
    std::copy(out, out + got, outputs);
    std::fill(outputs + got, outputs + std::max(0, outputCount), 0.0);
}

double iCPDF_EvaluateAt(const CPDF_Function& function, double x)
{
    const CPDF_FunctionCore* core = function.GetCore();
    if (!core)
        return x;
    double out = 0.0;
    iCPDF_EvaluatePoint(*core, &x, 1, &out, 1);
    return out;
}
