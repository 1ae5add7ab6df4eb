#include "TSIF/TSIF_ScreeningTables.h"

#include <iterator>
#include <map>

#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

struct Tables {
    std::vector<std::string> calibrations;
    std::map<std::string, TSIF_ScreenSystem> systems;  // std::string orders byte-wise
    // References into systems in key order; emptied whenever systems changes.
    std::vector<const TSIF_ScreenSystem*> positions;
    std::map<std::string, TSIF_ScreenTemplate> templates;
};

Tables& GetTables()
{
    static Tables tables;
    return tables;
}

const TSIF_ScreenSystem* SystemAt(int32_t position)
{
    Tables& tables = GetTables();
    if (tables.positions.empty())
        for (const auto& entry : tables.systems)
            tables.positions.push_back(&entry.second);
    if (position < 0 || static_cast<std::size_t>(position) >= tables.positions.size())
        return nullptr;
    return tables.positions[static_cast<std::size_t>(position)];
}

// The template of a system, stored empty when missing.
const TSIF_ScreenTemplate* TemplateOf(const TSIF_ScreenSystem& system)
{
    return &GetTables().templates[system.GetName()];
}

} // namespace

void TSIF_ClearTables()
{
    Tables& tables = GetTables();
    tables.calibrations.clear();
    tables.positions.clear();
    tables.systems.clear();
    tables.templates.clear();
}

void TSIF_AddCalibrationName(const std::string& name)
{
    GetTables().calibrations.push_back(name);
}

int32_t TSIF_GetCalibrationCount()
{
    return static_cast<int32_t>(GetTables().calibrations.size());
}

std::string TSIF_GetCalibrationName(int32_t position)
{
    const std::vector<std::string>& names = GetTables().calibrations;
    if (position < 0 || static_cast<std::size_t>(position) >= names.size())
        return std::string();
    return names[static_cast<std::size_t>(position)];
}

int32_t TSIF_FindCalibrationIndex(const std::string& name)
{
    const std::vector<std::string>& names = GetTables().calibrations;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

void TSIF_AddScreenSystem(const TSIF_ScreenSystem& system)
{
    Tables& tables = GetTables();
    tables.positions.clear();
    tables.systems[system.GetDisplayName()] = system;
}

int32_t TSIF_GetScreenSystemCount()
{
    return static_cast<int32_t>(GetTables().systems.size());
}

void TSIF_GetScreenSystem(TSIF_ScreenSystem& out, int32_t position)
{
    const TSIF_ScreenSystem* system = SystemAt(position);
    out = system ? *system : TSIF_ScreenSystem();
}

std::string TSIF_GetScreenSystemDisplayName(int32_t position)
{
    const TSIF_ScreenSystem* system = SystemAt(position);
    return system ? system->GetDisplayName() : std::string();
}

int32_t TSIF_FindScreenSystemIndex(const std::string& displayName)
{
    const auto& systems = GetTables().systems;
    const auto found = systems.find(displayName);
    if (found == systems.end())
        return -1;
    return static_cast<int32_t>(std::distance(systems.begin(), found));
}

bool TSIF_HasScreenSystem(const std::string& displayName)
{
    return GetTables().systems.count(displayName) != 0;
}

void TSIF_RemoveScreenSystem(const std::string& displayName)
{
    Tables& tables = GetTables();
    tables.positions.clear();
    tables.systems.erase(displayName);
}

void TSIF_GetScreenSystemByName(TSIF_ScreenSystem& out, const std::string& displayName)
{
    Tables& tables = GetTables();
    const auto [entry, added] = tables.systems.try_emplace(displayName);
    if (added)
        tables.positions.clear();
    out = entry->second;
}

void TSIF_AddTemplateColorant(const std::string& templateName, const std::string& colorant, double angle)
{
    GetTables().templates[templateName].AddColorant(colorant, angle);
}

TSIF_ScreenTemplate TSIF_FindScreenTemplate(const std::string& templateName)
{
    const auto& templates = GetTables().templates;
    const auto found = templates.find(templateName);
    return found == templates.end() ? TSIF_ScreenTemplate() : found->second;
}

int32_t TSIF_FindTemplateColorantIndex(int32_t systemPosition, const std::string& colorant)
{
    const TSIF_ScreenSystem* system = SystemAt(systemPosition);
    if (!system)
        return -1;
    return TemplateOf(*system)->FindColorant(colorant);
}

int32_t TSIF_FindColorantIndex(int32_t systemPosition, const std::string& colorant)
{
    const TSIF_ScreenSystem* system = SystemAt(systemPosition);
    if (!system)
        return -1;
    if (system->GetScreenType() != 2)
        return TSIF_FindTemplateColorantIndex(systemPosition, colorant);
    const std::vector<TSIF_ColorantEntry> entries = system->GetColorants();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == colorant)
            return static_cast<int32_t>(i);
    return -1;
}

void TSIF_MapColorantsToTemplate(std::vector<int32_t>& out, int32_t systemPosition,
                                 const std::vector<std::string>& colorants)
{
    out.clear();
    out.reserve(colorants.size());
    const TSIF_ScreenSystem* system = SystemAt(systemPosition);
    if (!system) {
        out.assign(colorants.size(), -1);
        return;
    }
    const TSIF_ScreenTemplate* screenTemplate = TemplateOf(*system);
    const int32_t fallback =
        screenTemplate->FindColorant(system->MapColorant(TSIF_DefaultColorantName));
    for (const std::string& colorant : colorants) {
        const int32_t position = screenTemplate->FindColorant(system->MapColorant(colorant));
        out.push_back(position != -1 ? position : fallback);
    }
}

double TSIF_GetTemplateColorantAngle(int32_t systemPosition, int32_t entryPosition)
{
    const TSIF_ScreenSystem* system = SystemAt(systemPosition);
    if (!system)
        return 0.0;
    return TemplateOf(*system)->GetColorantAngle(entryPosition);
}
