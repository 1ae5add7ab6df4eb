#include "TENG/input/iTENG_FillProcessorCore.h"

#include <algorithm>

#include "CPDF/colour/CPDF_ColorUtils.h"

iTENG_FillProcessorCore::iTENG_FillProcessorCore(const std::vector<std::string>& separationNames,
                                                 const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                 const std::vector<CPDF_Color>& separationColors,
                                                 const CPDF_GraphicsState& state)
    : iTENG_ProcessorCoreBase(separationNames, separationSpaces, separationColors, state.GetUndercolorRemoval(),
                              state.GetBlackGeneration()),
      m_State(state),
      m_OwnColorant(separationNames.size(), 0)
{
    const CPDF_ColorSpace& space = m_State.GetFillColorSpace();
    if (!TENG_IsSupportedColorSpace(space))
        TENG_RefuseColorSpace(space, __FILE__, __LINE__);
    CPDF_ColorUtils::GetPaintedColorants(m_Colors, m_SeparationNames, space, m_State.GetFillColor(),
                                         m_State.GetTransfer(), m_State.GetFillOverprint(),
                                         m_State.GetOverprintMode(), 0);
    const std::vector<std::string> colorants = space.GetConversionColorants();
    for (std::size_t i = 0; i < m_SeparationNames.size(); ++i)
        if (std::find(colorants.begin(), colorants.end(), m_SeparationNames[i]) != colorants.end())
            m_OwnColorant[i] = 1;
}

iTENG_FillProcessorCore::~iTENG_FillProcessorCore() = default;

bool iTENG_FillProcessorCore::IsEquivalent(const iTENG_ProcessorCoreBase&) const
{
    return false;
}

bool iTENG_FillProcessorCore::GetFillOverprint() const
{
    return m_State.GetFillOverprint();
}

GRPH_Matrix iTENG_FillProcessorCore::GetMatrix()
{
    return m_State.GetCTM();
}

GRPH_Matrix iTENG_FillProcessorCore::GetInverseMatrix()
{
    return m_State.GetCTM().Invert();
}

void iTENG_FillProcessorCore::GetNominalColor(TENG_TintVector& out) const
{
    out = m_Colors;
}

void iTENG_FillProcessorCore::GetAverageColor(TENG_TintVector& out)
{
    out = m_Colors;
}

void iTENG_FillProcessorCore::GetColorAt(const GRPH_Point&, TENG_TintVector& out)
{
    out = m_Colors;
}

void iTENG_FillProcessorCore::WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double, int32_t,
                                        const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights,
                                        CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out)
{
    out.clear();
    TENG_TintVector work(trapTints.size(), CPDF_PaintedColorant{0.0, 0, 0});
    bool any = false;
    for (std::size_t i = 0; i < trapTints.size(); ++i) {
        if (!(trapTints[i].painted & 1))
            continue;
        any = true;
        work[i].painted = 1;
        const double b = trapTints[i].tint;
        const bool own = i < m_OwnColorant.size() && m_OwnColorant[i] != 0;
        const double c = i < m_Colors.size() ? m_Colors[i].tint : 0.0;
        if (!own)
            work[i].tint = b;
        else if (!sampleWeights)
            work[i].tint = c;
        else
            work[i].tint = std::clamp(b + TENG_SampleWeight(sampleWeights, i) * (std::max(b, c) - b),
                                      0.0, 1.0);
    }
    if (any)
        WriteFlatTraps(trapPath, offset, work, resources, out);
}
