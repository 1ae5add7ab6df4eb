#include "TPDF/screen/TPDF_ScreenMarks.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningConstants.h"
#include "TSIF/TSIF_ScreeningTables.h"

bool TPDF_IsPageScreenMark(const CPDE_Element& element)
{
    const CPDE_MarkPointElement* point = element.AsMarkPointElement();
    return point && point->GetMark().GetTag() == TSIF_PageScreenedKey;
}

std::string TPDF_GetPageScreenMarkName(const CPDE_Element& element)
{
    const CPDE_MarkPointElement* point = element.AsMarkPointElement();
    if (!point)
        return std::string();
    const GLOB_Object& properties = point->GetMark().GetProperties();
    if (properties.IsEmpty() || properties.GetType() != GLOB_TypeDict)
        return std::string();
    GLOB_Object name;
    if (!properties.GetImpl()->DictGetIfKnown(properties, TSIF_ScreenNameKey, name) || name.IsEmpty() ||
        name.GetType() != GLOB_TypeString)
        return std::string();
    return name.GetText();
}

std::string TPDF_ScreenSystemName(const TPDF_PageScreenInfo& record)
{
    if (record.GetScreenID() < 0 || record.GetCalibrationID() == -1 || record.GetCalibrationID() == -3 ||
        record.GetScreenID() >= TSIF_GetScreenSystemCount())
        return std::string();
    TSIF_ScreenSystem system;
    TSIF_GetScreenSystem(system, record.GetScreenID());
    return system.GetDisplayName();
}
