#include "SSHD/SSHD_RenderShading.h"

#include "SSHD/SSHD_MeshColorMap.h"

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/shading/CPDF_FunctionBasedShading.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshShading.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_Log.h"
#include "REND/REND_FunctionBasedColorMap.h"
#include "REND/REND_Graphics.h"
#include "REND/REND_SampledColorMap.h"
#include "REND/REND_TrivialColorMap.h"

#include <string>

namespace {

int NumColorComponents(const CPDF_ShadingCore& shading) {
    const CPDF_ColorSpace space = shading.GetColorSpace();
    const CPDF_ColorSpaceCore* core = space.GetCore();
    return core ? core->GetNumComponents() : 0;
}

CPDF_Function FunctionOf(const CPDF_ShadingCore& shading) {
    GLOB_Object object;
    if (!shading.FindFunction(&object)) return CPDF_Function();
    return CPDF_Function(object);
}

int NumOutputs(const CPDF_Function& function) {
    const CPDF_FunctionCore* core = function.GetCore();
    return core ? core->GetNumOutputs() : 0;
}

// Scales or stretches a built map to 8-bit samples and gives the decode array.
template <class Map>
CPDF_DecodeArray ToEightBits(Map& map, const CPDF_Function& function, bool fixedRange) {
    if (!fixedRange) return map.Normalise(8);
    map.ScaleToBits(8);
    return CPDF_DecodeArray(NumOutputs(function));
}

// A mesh vertex colour as the map's parameters: exactly as many values as
// the map has inputs (a mesh may carry fewer colour values than its colour
// space has components; the missing ones are 0), components times 255 for
// the trivial map, t normalised to the parameter range for the sampled one.
CPDF_Color MapParameters(const CPDF_Color& colour, const REND_ColorMap& map, bool trivial, double t0, double t1) {
    const int inputs = map.GetNumInputs();
    CPDF_Color out(inputs);
    const int have = colour.GetNumComponents();
    for (int k = 0; k < inputs && k < have; ++k) {
        const double v = colour.GetComponent(k);
        out.SetComponent(k, trivial ? v * 255.0 : SSHD_MeshParameter(v, t0, t1));
    }
    return out;
}

// The sampled map from an axial or radial shading's parameter t over its
// domain to colour; gives the decode array of the map's eight-bit values.
template <class TwoPointShading>
CPDF_DecodeArray BuildParameterMap(const TwoPointShading& shading, bool fixedRange, REND_SampledColorMap& map) {
    const CPDF_Function function = FunctionOf(shading);
    double domain[2];
    shading.GetDomain(domain);
    map.Build(function, domain[0], domain[1]);
    return ToEightBits(map, function, fixedRange);
}

// A mesh shading's colour map (trivial, or sampled from its function over
// its parameter range) and its vertex colours as that map's parameters.
class MeshColours {
public:
    explicit MeshColours(const CPDF_MeshShading& shading)
        : m_Map(SSHD_MeshColorMap(shading, m_TrivialMap, m_SampledMap)), m_Trivial(&m_Map == &m_TrivialMap) {
        if (!m_Trivial) SSHD_MeshParameterRange(shading, &m_T0, &m_T1);
    }
    MeshColours(const MeshColours&) = delete;
    MeshColours& operator=(const MeshColours&) = delete;

    const REND_ColorMap& Map() const { return m_Map; }
    CPDF_Color Parameters(const CPDF_Color& colour) const {
        return MapParameters(colour, m_Map, m_Trivial, m_T0, m_T1);
    }

private:
    REND_TrivialColorMap m_TrivialMap;
    REND_SampledColorMap m_SampledMap;
    const REND_ColorMap& m_Map;
    const bool m_Trivial;
    double m_T0 = 0.0, m_T1 = 1.0;
};

}  // namespace

CPDF_DecodeArray SSHD_RenderFunctionBased(REND_Graphics& graphics, const CPDF_FunctionBasedShading& shading,
                                          bool fixedRange) {
    const CPDF_Function function = FunctionOf(shading);
    const GRPH_Rect domain = shading.GetDomain();
    REND_FunctionBasedColorMap map;
    map.Build(function, domain);
    CPDF_DecodeArray decode = ToEightBits(map, function, fixedRange);
    graphics.FillFunctionRect(map, domain, shading.GetMatrix());
    return decode;
}

CPDF_DecodeArray SSHD_RenderAxial(REND_Graphics& graphics, const CPDF_AxialShading& shading, bool fixedRange) {
    REND_SampledColorMap map;
    CPDF_DecodeArray decode = BuildParameterMap(shading, fixedRange, map);
    const CPDF_ShadingExtend extend = shading.GetExtend();
    graphics.FillAxial(shading.GetStartPoint(), shading.GetEndPoint(), map, extend[0], extend[1]);
    return decode;
}

CPDF_DecodeArray SSHD_RenderRadial(REND_Graphics& graphics, const CPDF_RadialShading& shading, bool fixedRange) {
    REND_SampledColorMap map;
    CPDF_DecodeArray decode = BuildParameterMap(shading, fixedRange, map);
    const CPDF_ShadingExtend extend = shading.GetExtend();
    graphics.FillRadial(shading.GetStartCentre(), shading.GetStartRadius(), shading.GetEndCentre(),
                        shading.GetEndRadius(), map, extend[0], extend[1]);
    return decode;
}

CPDF_DecodeArray SSHD_RenderTriangleMesh(REND_Graphics& graphics, const CPDF_MeshShading& shading, bool) {
    const MeshColours colours(shading);

    CPDF_MeshReader reader(shading.GetStreamData(), shading.GetShadingType(), shading.GetMeshEncoding());
    CPDF_MeshVertex triangle;
    while (reader.ReadElement(triangle)) {
        if (triangle.points.size() < 3 || triangle.colors.size() < 3) break;
        const CPDF_Color parameters[3] = {colours.Parameters(triangle.colors[0]), colours.Parameters(triangle.colors[1]),
                                          colours.Parameters(triangle.colors[2])};
        graphics.FillTriangle(triangle.points.data(), parameters, colours.Map());
    }
    return CPDF_DecodeArray(NumColorComponents(shading));
}

CPDF_DecodeArray SSHD_RenderPatchMesh(REND_Graphics& graphics, const CPDF_MeshShading& shading, bool) {
    const MeshColours colours(shading);

    const int type = shading.GetShadingType();
    const std::size_t points = type == 6 ? 12 : 16;
    CPDF_MeshReader reader(shading.GetStreamData(), type, shading.GetMeshEncoding());
    CPDF_MeshVertex patch;
    std::vector<CPDF_Color> parameters(4);
    // The patches of the mesh share one budget of cuts.
    graphics.StartPatchMesh();
    while (reader.ReadElement(patch)) {
        if (patch.points.size() < points || patch.colors.size() < 4) break;
        REND_TensorPatch tensor;
        if (type == 6)
            tensor.SetFromCoons(patch.points.data());
        else
            tensor.SetFromTensor(patch.points.data());
        const REND_PatchList list{tensor};
        for (std::size_t k = 0; k < 4; ++k) parameters[k] = colours.Parameters(patch.colors[k]);
        graphics.FillPatches(list, parameters.data(), colours.Map());
    }
    return CPDF_DecodeArray(NumColorComponents(shading));
}

CPDF_DecodeArray SSHD_RenderShading(REND_Graphics& graphics, const CPDF_Shading& shading, bool fixedRange) {
    const int32_t type = shading.Type();
    switch (type) {
    case 1:
        return SSHD_RenderFunctionBased(graphics, shading.AsFunctionBasedShading(), fixedRange);
    case 2:
        return SSHD_RenderAxial(graphics, shading.AsAxialShading(), fixedRange);
    case 3:
        return SSHD_RenderRadial(graphics, shading.AsRadialShading(), fixedRange);
    case 4:
    case 5:
        return SSHD_RenderTriangleMesh(graphics, shading.AsMeshShading(), fixedRange);
    case 6:
    case 7:
        return SSHD_RenderPatchMesh(graphics, shading.AsMeshShading(), fixedRange);
    default: {
        const std::string text = "Unknown shading type encountered: " + std::to_string(type);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "SSHD_Render", __LINE__);
        return CPDF_DecodeArray();  // not reached: the fatal message throws
    }
    }
}
