#include "CPDF/shading/CPDF_MeshVertex.h"

void CPDF_MeshVertex::Resize(int32_t newFlag, int32_t numPoints, int32_t numColors, int32_t components)
{
    flag = newFlag;
    numComponents = components;
    const size_t count = static_cast<size_t>(numColors);
    while (colors.size() > count) {
        m_SpareColors.push_back(colors.back());
        colors.pop_back();
    }
    while (colors.size() < count && !m_SpareColors.empty()) {
        colors.push_back(m_SpareColors.back());
        m_SpareColors.pop_back();
    }
    colors.resize(count);
    for (CPDF_Color& color : colors) {
        color.SetNumComponents(components);
        for (int32_t i = 0; i < components; ++i)
            color.SetComponent(i, 0.0);
    }
    points.assign(static_cast<size_t>(numPoints), GRPH_Point(0, 0));
}

bool CPDF_MeshVertex::HasShape(int32_t numPoints, int32_t numColors, int32_t components) const
{
    if (points.size() != static_cast<size_t>(numPoints) || colors.size() != static_cast<size_t>(numColors) ||
        numComponents != components)
        return false;
    for (const CPDF_Color& color : colors)
        if (color.GetNumComponents() != components)
            return false;
    return true;
}
