#include "PPTL/PPTL_MessageMap.h"

#include <stdexcept>

namespace {
PPTL_MessageMap* gMessageMap = nullptr;
bool gMessageMapDead = false;
}  // namespace

PPTL_MessageMap& PPTL_MessageMap::Instance()
{
    if (gMessageMap)
        return *gMessageMap;
    if (gMessageMapDead)
        throw std::runtime_error("Dead Reference Detected. Try to refer to dead PPTL_MessageMap.");
    static PPTL_MessageMap map;
    gMessageMap = &map;
    return map;
}

PPTL_MessageMap::~PPTL_MessageMap()
{
    m_Counts.clear();
    gMessageMap = nullptr;
    gMessageMapDead = true;
}

bool PPTL_MessageMap::ShouldDispatch(uint32_t code)
{
    const auto [it, inserted] = m_Counts.emplace(code, 1u);
    if (inserted)
        return true;
    const uint32_t count = it->second;
    it->second = count + 1;
    return count < m_Limit;
}

uint32_t PPTL_MessageMap::GetCount(uint32_t code) const
{
    const auto it = m_Counts.find(code);
    return it == m_Counts.end() ? 0u : it->second;
}
