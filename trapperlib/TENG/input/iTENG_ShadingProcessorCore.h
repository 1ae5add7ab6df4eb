#pragma once
// iTENG_ShadingProcessorCore: the processor core of a smooth shading that
// can be handled analytically: an axial shading, or a radial one whose two
// circles are nested, coloured by exponential functions (directly or
// stitched) in DeviceCMYK, DeviceGray, Separation or DeviceN. The colour
// questions are answered by evaluating the shading's functions (the average
// over the visible area on a 20 x 20 grid). Traps are new shadings of the
// same geometry restricted to the trap's separations, clipped by the trap
// path, their functions clamped at the trap's tints and scaled by the sample
// weights; separations the shading does not paint get flat paths. Mode bit 1
// asks for sampled traps, which an image core built on the same shading
// writes.

#include <cstdint>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class iTENG_ShadingProcessorCore : public iTENG_ProcessorCoreBase {
public:
    // The state's CTM is the identity for a shading element; the shading
    // matrix maps shading space to page space. Resolution in dpi.
    iTENG_ShadingProcessorCore(const std::vector<std::string>& separationNames,
                               const std::vector<CPDF_ColorSpace>& separationSpaces,
                               const std::vector<CPDF_Color>& separationColors, const CPDF_Shading& shading,
                               const CPDF_GraphicsState& state, const GRPH_Matrix& shadingMatrix, double resolution);
    ~iTENG_ShadingProcessorCore() override;

    int32_t GetElementKind() const override { return 8; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase& other) const override;
    bool GetFillOverprint() const override;
    GRPH_Matrix GetMatrix() override;
    GRPH_Matrix GetInverseMatrix() override;
    CPDF_GraphicsState GetGraphicsState() const override { return m_State; }
    void GetNominalColor(TENG_TintVector& out) const override;
    void GetAverageColor(TENG_TintVector& out) override;
    void GetColorAt(const GRPH_Point& point, TENG_TintVector& out) override;
    void WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution, int32_t mode,
                   const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                   std::vector<CPDE_Element>& out) override;
    uint64_t GetRasterSize() const override;
    void ReleaseRaster() override;

    // The shading parameter at a point of shading space: the axial
    // projection, or the radial circle's parameter (not clamped, not mapped
    // through the Domain).
    double ParameterAt(const GRPH_Point& point) const;
    // One trap shading element for a batch of at most eight painted
    // separations; the empty element when none of them is shaded.
    void WriteShadingElement(const CPDF_Path& trapPath, const GRPH_Point& offset, const TENG_TintVector& batch,
                             const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources, CPDE_Element& out);
    // The sampled form of the shading.
    iTENG_ImageProcessorCore* MakeImageCore() const;

    const std::vector<int32_t>& GetComponentIndex() const { return m_ComponentIndex; }
    const std::vector<CPDF_Function>& GetComponentFunctions() const { return m_Functions; }
    double GetResolution() const { return m_ResolutionDpi; }
    const iTENG_ImageProcessorCore* GetImageCore() const { return m_ImageCore.get(); }

private:
    double Evaluate(std::size_t component, double s) const;

    CPDF_Shading m_Shading;
    CPDF_GraphicsState m_State;
    GRPH_Matrix m_ShadingMatrix;
    GRPH_Matrix m_InverseShadingMatrix;
    double m_ResolutionDpi = 0.0;
    int32_t m_Type = 0;
    GRPH_Point m_Start;
    GRPH_Point m_Axis;
    double m_StartRadius = 0.0;
    double m_RadiusGrowth = 0.0;
    double m_Domain[2] = {0.0, 1.0};
    std::vector<CPDF_Function> m_Functions;
    bool m_AverageDone = false;
    TENG_TintVector m_Tints;
    std::vector<int32_t> m_ComponentIndex;
    bool m_Gray = false;
    TMPL_ReferenceCountPointer<iTENG_ImageProcessorCore> m_ImageCore;
};

// An axial shading, or a radial one with nested circles, with a Function of
// type 2 or of type 3 over type 2 (or an array of such), in DeviceCMYK,
// DeviceGray, Separation or DeviceN.
bool TENG_IsSimpleShading(const CPDF_Shading& shading);
// A shading element whose shading passes TENG_IsSimpleShading.
bool TENG_IsSimpleShadingElement(const CPDE_Element& element);
// Type 2, or type 3 all of whose sub-functions are of type 2.
bool TENG_IsSimpleShadingFunction(const CPDF_Function& function);
// One function of one output per output of the function (new ones in the
// default in-memory document).
void TENG_SplitFunctionByOutput(const CPDF_Function& function, std::vector<CPDF_Function>& out);
// The function's type, -1 for a function without a body.
int32_t TENG_GetFunctionType(const CPDF_Function& function);
// Clamps a copied trap function at the tint from below (from above for gray)
// and scales it by the weight, in place in its object.
void TENG_AdjustTrapFunction(double tint, double weight, bool gray, GLOB_Object& function);
