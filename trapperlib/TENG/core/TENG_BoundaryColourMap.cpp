#include "TENG/core/TENG_BoundaryColourMap.h"

#include <algorithm>
#include <cstring>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"

void TENG_BoundaryColourMap::Init(TENG_EngineContext& context, int32_t step)
{
    m_Context = &context;
    m_Separations = context.separationCount;
    m_Colours.Reinit(static_cast<int32_t>(sizeof(float)) * std::max(m_Separations, 1), step, 1,
                     TENG_EngineContext::kTableByteLimit);
    m_Map.clear();
    for (std::vector<int32_t>& s : m_Scratch)
        s.assign(static_cast<std::size_t>(m_Separations), 0);
}

void TENG_BoundaryColourMap::Clear()
{
    m_Colours.count = 0;
    m_Map.clear();
}

int32_t TENG_BoundaryColourMap::AppendColour(const float* colour)
{
    if (!colour)
        return -1;
    float* record = static_cast<float*>(m_Colours.AppendRaw());
    std::memcpy(record, colour, sizeof(float) * static_cast<std::size_t>(m_Separations));
    return m_Colours.count - 1;
}

void TENG_BoundaryColourMap::Store(int32_t a, int32_t b, const float* colourA, const float* colourB)
{
    if (!m_Context)
        return;
    TPDF_BoundaryID id;
    TENG_BoundaryIdOfRegions(*m_Context, a, b, id);
    if (m_Map.find(id) != m_Map.end())
        return;
    const int32_t before = m_Colours.count;
    try {
        const int32_t ia = AppendColour(colourA);
        const int32_t ib = AppendColour(colourB);
        m_Map.emplace(id, std::make_pair(ia, ib));
    } catch (...) {
        m_Colours.count = before;
        throw;
    }
}

bool TENG_BoundaryColourMap::Fetch(int32_t a, int32_t b, float* colourA, float* colourB)
{
    if (!m_Context)
        return false;
    TPDF_BoundaryID query;
    TENG_BoundaryIdOfRegions(*m_Context, a, b, query);
    const auto it = m_Map.find(query);
    if (it == m_Map.end())
        return false;
    const TPDF_BoundaryID& stored = it->first;
    const uint32_t q1 = query.GetSide1Count(), q2 = query.GetSide2Count();
    const uint32_t t1 = stored.GetSide1Count(), t2 = stored.GetSide2Count();
    bool same = false;
    if (q1 == t1 && q2 == t2) {
        if (q1 != q2 || q1 == 0) {
            same = true;
        } else {
            // Equal counts on both sides: compare side 1 (scratch reused, so a
            // warm lookup allocates nothing).
            for (std::vector<int32_t>& v : m_Scratch)
                if (v.size() < q1)
                    v.resize(q1);
            query.GetSides(m_Scratch[0].data(), m_Scratch[1].data());
            stored.GetSides(m_Scratch[2].data(), m_Scratch[3].data());
            same = std::equal(m_Scratch[0].begin(), m_Scratch[0].begin() + q1, m_Scratch[2].begin());
        }
    }
    const int32_t forA = same ? it->second.first : it->second.second;
    const int32_t forB = same ? it->second.second : it->second.first;
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(m_Separations);
    if (forA >= 0 && colourA)
        std::memcpy(colourA, &m_Colours.At<float>(forA), bytes);
    if (forB >= 0 && colourB)
        std::memcpy(colourB, &m_Colours.At<float>(forB), bytes);
    return true;
}
