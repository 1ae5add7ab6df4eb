#include "TENG/input/TENG_BlendColors.h"

#include <algorithm>

#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "GLOB/GLOB_Doc.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"

namespace {

constexpr const char* kBlendColorSource = "iTENG_BlendElementColor";
// More collected colorants than this give no common space.
constexpr std::size_t kMaxBlendColorants = 8;

[[noreturn]] void RefuseBlendSpace(const CPDF_ColorSpace& space, int line)
{
    TENG_Refuse(TENG_ErrColorMatching,
                "Unsupported blend color space " + CPDF_ColorSpace::FamilyNameOrNull(space.GetFamily()),
                kBlendColorSource, line);
}

CPDF_Color BlendCmyk(double c, double m, double y, double k)
{
    const double v[4] = {c, m, y, k};
    return CPDF_Color(v, 4);
}

// An alternate colour in process colour, default black generation and
// undercolour removal.
CPDF_Color BlendToProcess(const CPDF_Color& color, const CPDF_ColorSpace& space)
{
    return CPDF_ColorUtils::ConvertToDeviceColor(color, space, CPDF_Function(), CPDF_Function());
}

}  // namespace

bool TENG_SameBlendSpace(const CPDF_ColorSpace& a, const CPDF_ColorSpace& b)
{
    if (a.GetFamily() != b.GetFamily())
        return false;
    switch (a.GetFamily()) {
    case CPDF_CST_Null:
    case CPDF_CST_DeviceCMYK:
    case CPDF_CST_DeviceGray:
    case CPDF_CST_DeviceRGB:
        return true;
    default:
        return a.IsEqual(b);
    }
}

void TENG_BlendColorants(const CPDF_ColorSpace& space, std::vector<std::string>& names,
                         std::vector<CPDF_Color>& cmyk)
{
    names.clear();
    cmyk.clear();
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceCMYK:
        names = {"Black", "Cyan", "Magenta", "Yellow"};
        cmyk = {BlendCmyk(0, 0, 0, 1), BlendCmyk(1, 0, 0, 0), BlendCmyk(0, 1, 0, 0), BlendCmyk(0, 0, 1, 0)};
        return;
    case CPDF_CST_DeviceGray:
        names = {"Black"};
        cmyk = {BlendCmyk(0, 0, 0, 1)};
        return;
    case CPDF_CST_Separation: {
        const CPDF_SeparationColorSpace separation = space.GetSeparationColorSpace();
        CPDF_ColorSpace alternate;
        CPDF_Color full;
        separation.GetAlternateColorAtFullTint(alternate, full);
        names.push_back(separation.GetColorantName());
        cmyk.push_back(BlendToProcess(full, alternate));
        return;
    }
    case CPDF_CST_DeviceN: {
        const CPDF_DeviceNColorSpace deviceN = space.GetDeviceNColorSpace();
        const CPDF_ColorSpace alternate = deviceN.GetAlternateColorSpace();
        names = space.GetColorantNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            CPDF_Color tints(static_cast<int32_t>(names.size()));
            tints.SetComponent(static_cast<int32_t>(i), 1.0);
            cmyk.push_back(BlendToProcess(deviceN.ConvertToAlternateColor(tints), alternate));
        }
        return;
    }
    default:
        RefuseBlendSpace(space, __LINE__);
    }
}

bool TENG_BlendColorantIndex(const std::string& name, const CPDF_ColorSpace& space, int32_t& index)
{
    index = -1;
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceCMYK: {
        static const char* const kProcess[4] = {"Black", "Cyan", "Magenta", "Yellow"};
        for (int32_t i = 0; i < 4; ++i)
            if (name == kProcess[i])
                index = i;
        break;
    }
    case CPDF_CST_DeviceGray:
        if (name == "Black")
            index = 0;
        break;
    case CPDF_CST_Separation:
        if (name == space.GetSeparationColorSpace().GetColorantName())
            index = 0;
        break;
    case CPDF_CST_DeviceN:
        index = space.GetColorantIndex(name);
        break;
    default:
        RefuseBlendSpace(space, __LINE__);
    }
    return index >= 0;
}

void TENG_BlendColors::Add(const iTENG_BlendElementColor& step)
{
    if (m_Steps.empty())
        m_FirstOverprintMode = step.overprintMode;
    m_Steps.push_back(step);
}

void TENG_BlendColors::Clear()
{
    m_Steps.clear();
    m_States.clear();
    m_FirstOverprintMode = 0;
}

bool TENG_BlendColors::MarkPainted(int32_t i)
{
    const iTENG_BlendElementColor& step = Step(i);
    bool all = false;
    switch (step.space.GetFamily()) {
    case CPDF_CST_DeviceCMYK:
        all = !(m_FirstOverprintMode && step.overprint);
        break;
    case CPDF_CST_Separation:
        all = false;
        break;
    default:
        all = !step.overprint;
        break;
    }
    bool complete = true;
    for (std::size_t s = 0; s < m_States.size(); ++s) {
        if (m_States[s] == TENG_kBlendSepExcluded)
            continue;
        if (all || (s < step.values.size() && step.values[s] > 0.0f))
            m_States[s] = TENG_kBlendSepPainted;
        if (m_States[s] != TENG_kBlendSepPainted)
            complete = false;
    }
    return complete;
}

void TENG_BlendColors::ExcludeUnnamed(const std::vector<std::string>& separationNames,
                                      const std::vector<std::string>& firstNames,
                                      const std::vector<std::string>& lastNames)
{
    const std::size_t n = std::min(separationNames.size(), m_States.size());
    for (std::size_t s = 0; s < n; ++s) {
        const std::string& name = separationNames[s];
        if (std::find(firstNames.begin(), firstNames.end(), name) == firstNames.end() &&
            std::find(lastNames.begin(), lastNames.end(), name) == lastNames.end())
            m_States[s] = TENG_kBlendSepExcluded;
    }
}

CPDF_ColorSpace TENG_BlendColors::FindCommonColorSpace(const std::vector<std::string>& separationNames,
                                                       const GLOB_Doc& doc)
{
    if (m_Steps.empty())
        return CPDF_ColorSpace();
    m_States.assign(separationNames.size(), TENG_kBlendSepUnpainted);
    const int32_t count = Count();
    const CPDF_ColorSpace first = m_Steps.front().space;
    bool complete = MarkPainted(0);
    int32_t i = 1;
    for (; i < count && TENG_SameBlendSpace(m_Steps[static_cast<std::size_t>(i)].space, first); ++i)
        if (!complete)
            complete = MarkPainted(i);
    if (i == count)
        return first;
    for (; i < count && !complete; ++i)
        complete = MarkPainted(i);

    const CPDF_ColorSpace last = m_Steps.back().space;
    std::vector<std::string> firstNames, lastNames;
    std::vector<CPDF_Color> firstCmyk, lastCmyk;
    TENG_BlendColorants(first, firstNames, firstCmyk);
    TENG_BlendColorants(last, lastNames, lastCmyk);
    ExcludeUnnamed(separationNames, firstNames, lastNames);

    std::vector<std::string> names;
    std::vector<CPDF_Color> cmyk;
    std::vector<std::size_t> painted;
    for (std::size_t s = 0; s < m_States.size(); ++s) {
        if (m_States[s] != TENG_kBlendSepPainted)
            continue;
        painted.push_back(s);
        names.push_back(separationNames[s]);
        int32_t index = -1;
        if (TENG_BlendColorantIndex(separationNames[s], first, index))
            cmyk.push_back(firstCmyk[static_cast<std::size_t>(index)]);
        else if (TENG_BlendColorantIndex(separationNames[s], last, index))
            cmyk.push_back(lastCmyk[static_cast<std::size_t>(index)]);
        else
            cmyk.emplace_back(4);
    }

    CPDF_ColorSpace common;
    if (names == firstNames) {
        common = first;
    } else if (names == lastNames) {
        common = last;
    } else if (names.size() > kMaxBlendColorants) {
        return CPDF_ColorSpace();
    } else {
        const CPDF_ColorSpace process = CPDF_ColorSpace::MakeDeviceCMYK();
        const std::vector<std::string> processNames = process.GetConversionColorants();
        bool isProcess = names.size() == processNames.size();
        for (std::size_t k = 0; isProcess && k < processNames.size(); ++k)
            isProcess = std::find(names.begin(), names.end(), processNames[k]) != names.end();
        if (isProcess)
            common = process;
        else
            common = CPDF_ColorSpace(CPDF_DeviceNColorSpace(doc, names, process, cmyk, true));
    }

    const bool toProcess = common.GetFamily() == CPDF_CST_DeviceCMYK;
    for (iTENG_BlendElementColor& step : m_Steps) {
        if (TENG_SameBlendSpace(step.space, common))
            continue;
        if (toProcess) {
            step.color = BlendToProcess(step.color, step.space);
        } else {
            CPDF_Color values(static_cast<int32_t>(painted.size()));
            for (std::size_t k = 0; k < painted.size(); ++k)
                if (painted[k] < step.values.size())
                    values.SetComponent(static_cast<int32_t>(k), static_cast<double>(step.values[painted[k]]));
            step.color = values;
        }
        step.space = common;
    }
    return common;
}

std::vector<CPDF_Color> TENG_BlendColors::GetColors() const
{
    std::vector<CPDF_Color> colors;
    colors.reserve(m_Steps.size());
    for (const iTENG_BlendElementColor& step : m_Steps)
        colors.push_back(step.color);
    return colors;
}
