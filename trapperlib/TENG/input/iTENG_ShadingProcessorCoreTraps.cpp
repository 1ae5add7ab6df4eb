// Traps of the shading core: new shadings of the same geometry limited to
// the trap's separations and clipped by the trap path, or sampled traps
// through an image core on request (mode bit 1).
#include "TENG/input/iTENG_ShadingProcessorCore.h"

#include <cmath>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/shading/CPDF_ShadingExtend.h"
#include "CPDF/function/CPDF_StitchingFunction.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"

namespace {

constexpr std::size_t kMaxShadingGroup = 8;
constexpr int32_t kSampledTraps = 1;
constexpr int kMaxAdjustDepth = 32;

void AdjustFunction(double tint, double weight, bool gray, GLOB_Object& object, int depth)
{
    CPDF_Function function(object);
    if (function.GetFunctionType() != CPDF_FT_ExpInterp) {
        if (function.GetFunctionType() != CPDF_FT_Stitching || depth >= kMaxAdjustDepth)
            return;
        CPDF_StitchingFunction stitching = function.GetStitchingFunction();
        for (int k = 0; k < stitching.GetNumSubfunctions(); ++k) {
            GLOB_Object part = stitching.GetFunction(k).GetObject();
            AdjustFunction(tint, weight, gray, part, depth + 1);
            stitching.SetFunction(k, CPDF_Function(part));
        }
        return;
    }
    CPDF_ExpInterpFunction exp = function.GetExpInterpFunction();
    if (tint > 0.0) {
        double low = 0.0, high = 1.0;
        if (exp.HasRange() && exp.GetRangeSet()->GetNumIntervals() > 0)
            exp.GetRangeSet()->GetInterval(0, low, high);
        const double pair[2] = {gray ? std::min(low, 1.0 - tint) : std::max(low, tint),
                                gray ? std::min(high, 1.0 - tint) : std::max(high, tint)};
        exp.SetRange(CPDF_FunctionCore::IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(pair, 1)));
    }
    if (std::fabs(weight - 1.0) <= TENG_kTintTolerance)
        return;
    CPDF_Color c0 = exp.GetC0(), c1 = exp.GetC1();
    auto scale = [&](CPDF_Color& c) {
        if (c.GetNumComponents() < 1)
            return;
        const double v = c.GetComponent(0);
        c.SetComponent(0, gray ? 1.0 - weight * (1.0 - v) : weight * v);
    };
    scale(c0);
    scale(c1);
    exp.SetC0C1(c0, c1);
}

}  // namespace

void TENG_AdjustTrapFunction(double tint, double weight, bool gray, GLOB_Object& function)
{
    AdjustFunction(tint, weight, gray, function, 0);
}

iTENG_ImageProcessorCore* iTENG_ShadingProcessorCore::MakeImageCore() const
{
    const std::vector<CPDF_ColorSpace> spaces(m_SeparationNames.size(), CPDF_ColorSpace::MakeDeviceCMYK());
    return new iTENG_ImageProcessorCore(m_SeparationNames, spaces, m_SeparationColors, m_Shading, m_State,
                                        m_ShadingMatrix, m_ResolutionDpi);
}

void iTENG_ShadingProcessorCore::WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution,
                                           int32_t mode, const TENG_TintVector& trapTints,
                                           const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                                           std::vector<CPDE_Element>& out)
{
    if (resolution > 0.0)
        m_ResolutionDpi = resolution;
    if (mode & kSampledTraps) {
        if (!m_ImageCore)
            m_ImageCore = TMPL_ReferenceCountPointer<iTENG_ImageProcessorCore>(MakeImageCore());
        const TENG_TrapFloorScope floor(*m_ImageCore, m_TrapFloor);
        m_ImageCore->WriteTrap(trapPath, offset, resolution, mode, trapTints, sampleWeights, resources, out);
        return;
    }
    out.clear();
    TENG_TintVector work = trapTints;
    TENG_TintVector flat;
    if (TENG_MoveFlatTrapTints(work, m_ComponentIndex, sampleWeights, flat))
        WriteFlatTraps(trapPath, offset, flat, resources, out);
    const std::size_t count = std::min(work.size(), m_ComponentIndex.size());

    TENG_TintVector batch(work.size(), CPDF_PaintedColorant{0.0, 0, 0});
    std::size_t members = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if ((work[i].painted & 1) && m_ComponentIndex[i] >= 0) {
            batch[i] = work[i];
            ++members;
        }
        if (members == 0 || (members < kMaxShadingGroup && i + 1 < count))
            continue;
        CPDE_Element element;
        WriteShadingElement(trapPath, offset, batch, sampleWeights, resources, element);
        if (element.GetKind() != CPDE_EK_None)
            out.push_back(element);
        std::fill(batch.begin(), batch.end(), CPDF_PaintedColorant{0.0, 0, 0});
        members = 0;
    }
}

void iTENG_ShadingProcessorCore::WriteShadingElement(const CPDF_Path& trapPath, const GRPH_Point& offset,
                                                     const TENG_TintVector& batch, const CPDF_Color* sampleWeights,
                                                     CPDF_ResourcesDict& resources, CPDE_Element& out)
{
    out = CPDE_Element();
    resources.EnsureDictionary();
    const GLOB_Doc doc = resources.GetDictionary().GetDoc();
    std::vector<int32_t> components;
    std::vector<std::string> names;
    std::vector<CPDF_Color> colors;
    std::vector<double> tints, weights;
    for (std::size_t i = 0; i < batch.size() && i < m_ComponentIndex.size(); ++i) {
        const int32_t k = m_ComponentIndex[i];
        if (k < 0 || static_cast<std::size_t>(k) >= m_Functions.size() || !(batch[i].painted & 1))
            continue;
        components.push_back(k);
        names.push_back(m_SeparationNames[i]);
        colors.push_back(m_SeparationColors[i]);
        tints.push_back(batch[i].tint);
        weights.push_back(TENG_SampleWeight(sampleWeights, i));
    }
    if (components.empty())
        return;

    const std::size_t c = components.size();
    const CPDF_ColorSpace space = c == 1 && m_Functions.size() == 1
                                      ? m_Shading.GetColorSpace()
                                      : TENG_MakeColorantColorSpace(names, colors, resources);
    GLOB_Object function;
    if (c == 1) {
        function = doc.CopyObject(m_Functions[components[0]].GetObject(), true);
        if (sampleWeights)
            TENG_AdjustTrapFunction(tints[0], weights[0], m_Gray, function);
    } else {
        function = doc.NewArray(static_cast<int32_t>(c), false);
        for (std::size_t j = 0; j < c; ++j) {
            GLOB_Object copy = doc.CopyObject(m_Functions[components[j]].GetObject(), true);
            if (sampleWeights)
                TENG_AdjustTrapFunction(tints[j], weights[j], false, copy);
            function.GetImpl()->ArrayPut(function, static_cast<int32_t>(j), copy);
        }
    }

    CPDF_Shading shading;
    const GRPH_Point end(m_Start.x + m_Axis.x, m_Start.y + m_Axis.y);
    if (m_Type == CPDF_ST_Axial) {
        CPDF_AxialShading axial(doc, space, function, m_Start, end);
        axial.SetExtend(CPDF_ShadingExtend(true, true));
        axial.SetDomain(m_Domain);
        shading = CPDF_Shading::FromMeshShading(axial);
    } else {
        CPDF_RadialShading radial(doc, space, function, m_Start, m_StartRadius, end, m_StartRadius + m_RadiusGrowth);
        radial.SetExtend(CPDF_ShadingExtend(true, true));
        radial.SetDomain(m_Domain);
        shading = CPDF_Shading::FromMeshShading(radial);
    }

    std::string name;
    const GLOB_Object found = resources.FindShading(shading.GetObject(), &name);
    if (!found.IsEmpty() && found.GetType() != GLOB_TypeNull)
        shading = CPDF_Shading(found);
    else
        name = resources.AddShading(shading.GetObject(), "Sh");

    CPDF_GraphicsState state = m_State;
    GRPH_Matrix ctm = m_ShadingMatrix;
    ctm.e += offset.x;
    ctm.f += offset.y;
    state.SetCTM(ctm);
    state.SetFillOverprint(true);
    state.ResetClipPath();
    state.IntersectClipPath(TENG_TrapClipPath(trapPath));
    out = CPDE_Element::MakeShading(name, shading, state, CPDF_MarkList(), resources);
}
