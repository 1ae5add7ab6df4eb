#include "TSIF/TSIF_ScreenTemplate.h"

#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

// 0 to 3 for the process colorants in their order, -1 for any other name.
int32_t ProcessRank(const std::string& name)
{
    const std::string* const process[] = {&TSIF_CyanName, &TSIF_MagentaName, &TSIF_YellowName, &TSIF_BlackName};
    for (int32_t i = 0; i < 4; ++i)
        if (*process[i] == name)
            return i;
    return -1;
}

} // namespace

int32_t TSIF_ScreenTemplate::FindColorant(const std::string& name) const
{
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

std::string TSIF_ScreenTemplate::GetColorantName(int32_t position) const
{
    return m_Entries.at(static_cast<std::size_t>(position)).name;
}

double TSIF_ScreenTemplate::GetColorantAngle(int32_t position) const
{
    return m_Entries.at(static_cast<std::size_t>(position)).angle;
}

void TSIF_ScreenTemplate::AddColorant(const std::string& name, double angle)
{
    for (const TSIF_TemplateColorant& entry : m_Entries)
        if (entry.name == name)
            return;
    const int32_t rank = ProcessRank(name);
    if (rank < 0) {
        m_Entries.push_back({name, angle});
        return;
    }
    // After the process colorants that precede this one and are present.
    std::size_t at = 0;
    for (const TSIF_TemplateColorant& entry : m_Entries) {
        const int32_t other = ProcessRank(entry.name);
        if (other >= 0 && other < rank)
            ++at;
    }
    m_Entries.insert(m_Entries.begin() + static_cast<std::ptrdiff_t>(at), {name, angle});
}
