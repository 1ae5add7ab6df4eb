#include "SSHD/SSHD_MeshColorMap.h"

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "REND/REND_SampledColorMap.h"
#include "REND/REND_TrivialColorMap.h"

#include <cmath>

void SSHD_MeshParameterRange(const CPDF_MeshShading& shading, double* t0, double* t1) {
    const CPDF_DecodeArray decode = shading.GetMeshEncoding().GetDecodeValues();
    *t0 = 0.0;
    *t1 = 1.0;
    if (decode.GetNumPairs() >= 3) {
        *t0 = decode.GetLow(2);
        *t1 = decode.GetHigh(2);
    }
}

double SSHD_MeshParameter(double t, double t0, double t1) {
    const double width = t1 - t0;
    if (width == 0.0 || !std::isfinite(width)) return 0.0;
    return (t - t0) / width;
}

const REND_ColorMap& SSHD_MeshColorMap(const CPDF_MeshShading& shading, REND_TrivialColorMap& trivial,
                                       REND_SampledColorMap& sampled) {
    GLOB_Object functionObject;
    if (shading.FindFunction(&functionObject)) {
        double t0, t1;
        SSHD_MeshParameterRange(shading, &t0, &t1);
        sampled.Build(CPDF_Function(functionObject), t0, t1);
        sampled.ScaleToBits(8);
        return sampled;
    }
    const CPDF_ColorSpace space = shading.GetColorSpace();
    const CPDF_ColorSpaceCore* core = space.GetCore();
    trivial.SetNumComponents(core ? core->GetNumComponents() : 0);
    return trivial;
}
