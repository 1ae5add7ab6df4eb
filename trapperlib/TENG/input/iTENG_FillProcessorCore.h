#pragma once
// iTENG_FillProcessorCore: the processor core of one flat fill colour taken
// from a graphics state, such as the fill of an image mask. Every colour
// question answers with the fill's own colour; traps are flat paths. On the
// fill's own colorants a trap with sample weights is drawn from the trap's
// tint towards the fill's tint, never below the trap's tint. A fill whose
// colour space needs colour matching is refused when the core is built.

#include "TENG/input/iTENG_ProcessorCoreBase.h"

class iTENG_FillProcessorCore : public iTENG_ProcessorCoreBase {
public:
    // The state is shared, not copied. Throws 1227002 for a fill colour space
    // that is not supported.
    iTENG_FillProcessorCore(const std::vector<std::string>& separationNames,
                            const std::vector<CPDF_ColorSpace>& separationSpaces,
                            const std::vector<CPDF_Color>& separationColors, const CPDF_GraphicsState& state);
    ~iTENG_FillProcessorCore() override;

    int32_t GetElementKind() const override { return 0; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase& other) const override;
    bool MayBeShared() const override { return false; }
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
    uint64_t GetRasterSize() const override { return 0; }
    void ReleaseRaster() override {}

    // Per separation, 1 when the fill colour space names it.
    const std::vector<int32_t>& GetOwnColorants() const { return m_OwnColorant; }

private:
    CPDF_GraphicsState m_State;
    TENG_TintVector m_Colors;
    std::vector<int32_t> m_OwnColorant;
};
