// The shading core's construction, the simple-shading test, the function
// split and the colour queries. Trap writing is in
// iTENG_ShadingProcessorCoreTraps.cpp.
#include "TENG/input/iTENG_ShadingProcessorCore.h"

#include <algorithm>
#include <cmath>

#include "CPDE/CPDE_ShadingElement.h"
#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/function/CPDF_StitchingFunction.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TENG/TENG_Exception.h"

namespace {

constexpr int kAverageGrid = 20;
constexpr int32_t kMaxSplitDepth = 32;

bool IsShadingFamily(int32_t family)
{
    return family == CPDF_CST_DeviceCMYK || family == CPDF_CST_DeviceGray || family == CPDF_CST_Separation ||
           family == CPDF_CST_DeviceN;
}

void SplitFunction(const CPDF_Function& function, std::vector<CPDF_Function>& out, int32_t depth)
{
    out.clear();
    if (function.IsNull())
        return;
    CPDF_FunctionCore* core = function.GetCore();
    const int n = core->GetNumOutputs();
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    if (n == 1) {
        out.push_back(function);
    } else if (function.GetFunctionType() == CPDF_FT_ExpInterp) {
        const CPDF_ExpInterpFunction exp = function.GetExpInterpFunction();
        const CPDF_Color c0 = exp.GetC0(), c1 = exp.GetC1();
        const CPDF_IntervalSet domain = *function.GetDomainSet();
        for (int i = 0; i < n; ++i) {
            const double a = i < c0.GetNumComponents() ? c0.GetComponent(i) : 0.0;
            const double b = i < c1.GetNumComponents() ? c1.GetComponent(i) : 1.0;
            out.emplace_back(CPDF_ExpInterpFunction(doc, CPDF_Color(&a, 1), CPDF_Color(&b, 1), exp.GetN(), domain));
        }
    } else if (function.GetFunctionType() == CPDF_FT_Stitching && depth < kMaxSplitDepth) {
        const CPDF_StitchingFunction stitching = function.GetStitchingFunction();
        std::vector<std::vector<CPDF_Function>> pieces(static_cast<std::size_t>(n));
        for (int k = 0; k < stitching.GetNumSubfunctions(); ++k) {
            std::vector<CPDF_Function> parts;
            SplitFunction(stitching.GetFunction(k), parts, depth + 1);
            for (int i = 0; i < n; ++i)
                pieces[static_cast<std::size_t>(i)].push_back(
                    i < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(i)] : CPDF_Function());
        }
        std::vector<double> boundaries;
        stitching.GetBoundaries(boundaries);
        for (int i = 0; i < n; ++i) {
            CPDF_StitchingFunction part(doc, pieces[static_cast<std::size_t>(i)], boundaries, stitching.GetEncode());
            part.SetDomain(function.GetDomainSet());
            out.emplace_back(part);
        }
    } else {
        throw TENG_Exception(TENG_ErrUnsupportedInput, "Shading function cannot be split by output", __FILE__,
                             __LINE__);
    }
    if (n > 1 && core->HasRange()) {
        const CPDF_FunctionCore::IntervalSetPtr range = function.GetRangeSet();
        for (std::size_t i = 0; i < out.size() && static_cast<int32_t>(i) < range->GetNumIntervals(); ++i) {
            double low = 0.0, high = 1.0;
            range->GetInterval(static_cast<int32_t>(i), low, high);
            const double pair[2] = {low, high};
            out[i].GetCore()->SetRange(
                CPDF_FunctionCore::IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(pair, 1)));
        }
    }
}

}  // namespace

int32_t TENG_GetFunctionType(const CPDF_Function& function)
{
    return function.IsNull() ? -1 : function.GetCore()->GetFunctionType();
}

bool TENG_IsSimpleShadingFunction(const CPDF_Function& function)
{
    const int32_t type = TENG_GetFunctionType(function);
    if (type == CPDF_FT_ExpInterp)
        return true;
    if (type != CPDF_FT_Stitching)
        return false;
    const CPDF_StitchingFunction stitching = function.GetStitchingFunction();
    for (int k = 0; k < stitching.GetNumSubfunctions(); ++k)
        if (TENG_GetFunctionType(stitching.GetFunction(k)) != CPDF_FT_ExpInterp)
            return false;
    return true;
}

bool TENG_IsSimpleShading(const CPDF_Shading& shading)
{
    const int32_t type = shading.Type();
    if (type == CPDF_ST_Radial) {
        const CPDF_RadialShading radial = shading.AsRadialShading();
        const GRPH_Point c0 = radial.GetStartCentre(), c1 = radial.GetEndCentre();
        const double d = std::hypot(c1.x - c0.x, c1.y - c0.y);
        if (!(d < std::fabs(radial.GetEndRadius() - radial.GetStartRadius())))
            return false;
    } else if (type != CPDF_ST_Axial) {
        return false;
    }
    GLOB_Object function;
    if (!shading.GetCore()->FindFunction(&function))
        return false;
    if (function.GetType() == GLOB_TypeArray) {
        const int32_t count = function.GetImpl()->ArrayLength(function);
        for (int32_t i = 0; i < count; ++i)
            if (!TENG_IsSimpleShadingFunction(CPDF_Function(function.GetAt(i))))
                return false;
    } else if (!TENG_IsSimpleShadingFunction(CPDF_Function(function))) {
        return false;
    }
    return IsShadingFamily(shading.GetColorSpace().GetFamily());
}

bool TENG_IsSimpleShadingElement(const CPDE_Element& element)
{
    if (element.GetKind() != CPDE_EK_Shading || !element.AsShadingElement())
        return false;
    const CPDE_ShadingElement::ShadingPointer shading = element.AsShadingElement()->GetShading();
    return shading && TENG_IsSimpleShading(*shading);
}

void TENG_SplitFunctionByOutput(const CPDF_Function& function, std::vector<CPDF_Function>& out)
{
    SplitFunction(function, out, 0);
}

iTENG_ShadingProcessorCore::iTENG_ShadingProcessorCore(const std::vector<std::string>& separationNames,
                                                       const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                       const std::vector<CPDF_Color>& separationColors,
                                                       const CPDF_Shading& shading, const CPDF_GraphicsState& state,
                                                       const GRPH_Matrix& shadingMatrix, double resolution)
    : iTENG_ProcessorCoreBase(separationNames, separationSpaces, separationColors, state.GetUndercolorRemoval(),
                              state.GetBlackGeneration()),
      m_Shading(shading),
      m_State(state),
      m_ShadingMatrix(shadingMatrix),
      m_InverseShadingMatrix(shadingMatrix.Invert()),
      m_ResolutionDpi(resolution),
      m_ComponentIndex(separationNames.size(), -1)
{
    const CPDF_ColorSpace space = m_Shading.GetColorSpace();
    const std::vector<std::string> colorants = TENG_ColorantsOfSpace(space);
    if (space.GetFamily() == CPDF_CST_DeviceGray)
        m_Gray = true;
    m_ComponentIndex = TENG_ComponentsOfSeparations(colorants, m_SeparationNames);
    const CPDF_Color none = TENG_NoInkColor(space, m_Gray);
    CPDF_ColorUtils::GetPaintedColorants(m_Tints, m_SeparationNames, space, none, m_State.GetTransfer(),
                                         GetFillOverprint(), 0, 3);

    m_Type = m_Shading.Type();
    GLOB_Object function;
    if (m_Type == CPDF_ST_Axial) {
        const CPDF_AxialShading axial = m_Shading.AsAxialShading();
        m_Start = axial.GetStartPoint();
        const GRPH_Point end = axial.GetEndPoint();
        m_Axis = GRPH_Point(end.x - m_Start.x, end.y - m_Start.y);
        axial.GetDomain(m_Domain);
        function = axial.GetFunctionObject();
    } else {
        const CPDF_RadialShading radial = m_Shading.AsRadialShading();
        m_Start = radial.GetStartCentre();
        const GRPH_Point end = radial.GetEndCentre();
        m_Axis = GRPH_Point(end.x - m_Start.x, end.y - m_Start.y);
        m_StartRadius = radial.GetStartRadius();
        m_RadiusGrowth = radial.GetEndRadius() - m_StartRadius;
        radial.GetDomain(m_Domain);
        function = radial.GetFunctionObject();
    }
    if (function.GetType() == GLOB_TypeArray) {
        const int32_t count = function.GetImpl()->ArrayLength(function);
        for (int32_t i = 0; i < count; ++i)
            m_Functions.emplace_back(function.GetAt(i));
    } else if (!function.IsEmpty() && function.GetType() != GLOB_TypeNull) {
        TENG_SplitFunctionByOutput(CPDF_Function(function), m_Functions);
    }
}

iTENG_ShadingProcessorCore::~iTENG_ShadingProcessorCore() = default;

bool iTENG_ShadingProcessorCore::IsEquivalent(const iTENG_ProcessorCoreBase& other) const
{
    const auto* core = dynamic_cast<const iTENG_ShadingProcessorCore*>(&other);
    if (!core || core->GetFillOverprint() != GetFillOverprint())
        return false;
    const GLOB_Object a = m_Shading.GetCore() ? m_Shading.GetObject() : GLOB_Object();
    const GLOB_Object b = core->m_Shading.GetCore() ? core->m_Shading.GetObject() : GLOB_Object();
    const bool aNull = a.IsEmpty() || a.GetType() == GLOB_TypeNull;
    const bool bNull = b.IsEmpty() || b.GetType() == GLOB_TypeNull;
    bool same = aNull && bNull;
    if (!aNull && !bNull)
        same = a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
    const GRPH_Matrix& m = m_ShadingMatrix;
    const GRPH_Matrix& o = core->m_ShadingMatrix;
    return same && GRPH_Rect(m.a, m.b, m.c, m.d).IsEqual(GRPH_Rect(o.a, o.b, o.c, o.d));
}

bool iTENG_ShadingProcessorCore::GetFillOverprint() const
{
    return m_State.GetFillOverprint();
}

GRPH_Matrix iTENG_ShadingProcessorCore::GetMatrix()
{
    return m_State.GetCTM();
}

GRPH_Matrix iTENG_ShadingProcessorCore::GetInverseMatrix()
{
    return m_State.GetCTM().Invert();
}

void iTENG_ShadingProcessorCore::GetNominalColor(TENG_TintVector& out) const
{
    out = m_Tints;
}

uint64_t iTENG_ShadingProcessorCore::GetRasterSize() const
{
    return m_ImageCore ? m_ImageCore->GetRasterSize() : 0;
}

void iTENG_ShadingProcessorCore::ReleaseRaster()
{
    if (m_ImageCore)
        m_ImageCore->ReleaseRaster();
}

double iTENG_ShadingProcessorCore::ParameterAt(const GRPH_Point& p) const
{
    const double qx = p.x - m_Start.x, qy = p.y - m_Start.y;
    const double dd = m_Axis.x * m_Axis.x + m_Axis.y * m_Axis.y;
    const double qd = qx * m_Axis.x + qy * m_Axis.y;
    if (m_Type == CPDF_ST_Axial)
        // Coincident points leave no axis to project on: the start.
        return dd > 0.0 ? qd / dd : 0.0;
    const double r0 = m_StartRadius, dr = m_RadiusGrowth;
    const double A = dd - dr * dr;
    const double B = -2.0 * (qd + r0 * dr);
    const double C = qx * qx + qy * qy - r0 * r0;
    if (A == 0.0)
        return B != 0.0 ? -C / B : 0.0;
    const double root = std::sqrt(std::max(B * B - 4.0 * A * C, 0.0));
    const double s1 = (-B - root) / (2.0 * A), s2 = (root - B) / (2.0 * A);
    const double larger = std::max(s1, s2), smaller = std::min(s1, s2);
    return r0 + dr * larger >= 0.0 ? larger : smaller;
}

double iTENG_ShadingProcessorCore::Evaluate(std::size_t component, double s) const
{
    if (component >= m_Functions.size() || m_Functions[component].IsNull())
        return 0.0;
    const CPDF_FunctionCore* core = m_Functions[component].GetCore();
    std::vector<double> outputs(static_cast<std::size_t>(std::max(core->GetNumOutputs(), 1)), 0.0);
    double input = s;
    core->Evaluate(&input, outputs.data(), 1);
    return outputs[0];
}

void iTENG_ShadingProcessorCore::GetAverageColor(TENG_TintVector& out)
{
    if (!m_AverageDone) {
        GRPH_Matrix combined = m_State.GetCTM();
        combined.Concatenate(m_ShadingMatrix);
        CPDF_PathList clip = m_State.GetClipPath();
        clip.Transform(combined.Invert());
        GRPH_Rect box = clip.GetBoundingBox();
        box.Normalize();
        std::vector<double> sums(m_Functions.size(), 0.0);
        const double step = 1.0 / (kAverageGrid - 1);
        for (int i = 0; i < kAverageGrid; ++i) {
            for (int j = 0; j < kAverageGrid; ++j) {
                const GRPH_Point p(box.x0 + i * (box.x1 - box.x0) * step, box.y0 + j * (box.y1 - box.y0) * step);
                const double s = ParameterAt(p);
                for (std::size_t k = 0; k < m_Functions.size(); ++k)
                    sums[k] += Evaluate(k, s);
            }
        }
        for (std::size_t i = 0; i < m_Tints.size() && i < m_ComponentIndex.size(); ++i) {
            const int32_t k = m_ComponentIndex[i];
            if (k < 0 || static_cast<std::size_t>(k) >= sums.size())
                continue;
            const double average = sums[k] / (kAverageGrid * kAverageGrid);
            m_Tints[i].tint = m_Gray ? 1.0 - average : average;
        }
        m_AverageDone = true;
    }
    out = m_Tints;
}

void iTENG_ShadingProcessorCore::GetColorAt(const GRPH_Point& point, TENG_TintVector& out)
{
    GRPH_Point p = point;
    m_InverseShadingMatrix.TransformPoint(p);
    const double s = ParameterAt(p);
    out = m_Tints;
    for (std::size_t i = 0; i < out.size() && i < m_ComponentIndex.size(); ++i) {
        const int32_t k = m_ComponentIndex[i];
        if (k < 0)
            continue;
        const double value = Evaluate(static_cast<std::size_t>(k), s);
        out[i].tint = m_Gray ? 1.0 - value : value;
    }
}
