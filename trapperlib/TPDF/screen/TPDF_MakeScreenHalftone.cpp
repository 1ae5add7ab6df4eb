#include "TPDF/screen/TPDF_MakeScreenHalftone.h"

#include <map>

#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "TPDF/screen/TPDF_ScreenNames.h"
#include "TSIF/TSIF_ScreeningConstants.h"
#include "TSIF/TSIF_ScreeningTables.h"

namespace {

// One type 1 halftone still to be written.
struct ColorantScreen {
    std::string colorant;  // page colorant; empty for the default
    double angle;
    std::string halftoneName;
};

bool InTemplate(const TSIF_ScreenTemplate& screenTemplate, int32_t position)
{
    return position >= 0 && position < screenTemplate.GetCount();
}

} // namespace

TPDF_Halftone TPDF_MakeScreenHalftone(const TPDF_PageScreenInfo& record, const std::vector<std::string>& colorants,
                                      const GLOB_Doc& doc)
{
    const int32_t systemIndex = record.GetScreenID();
    if (systemIndex < 0 || systemIndex >= TSIF_GetScreenSystemCount() || colorants.empty())
        return TPDF_Halftone();
    TSIF_ScreenSystem system;
    TSIF_GetScreenSystem(system, systemIndex);
    if (!system.IsValid())
        return TPDF_Halftone();
    const TSIF_ScreenTemplate screenTemplate = TSIF_FindScreenTemplate(system.GetName());

    if (system.GetOverwriteCalibration()) {
        // The operator's calibration replaces the system's own in this copy.
        const int32_t calibration = record.GetCalibrationID();
        const int32_t count = TSIF_GetCalibrationCount();
        if (count > 0 && (calibration < 0 || calibration >= count))
            return TPDF_Halftone();
        system.SetCalibration(TSIF_GetCalibrationName(calibration));
    }

    // Everything is named and checked before the first object is written.
    const int32_t defaultPosition =
        screenTemplate.FindColorant(system.MapColorant(TSIF_DefaultColorantName));
    if (!InTemplate(screenTemplate, defaultPosition))
        return TPDF_Halftone();
    const ColorantScreen defaultScreen{
        std::string(), screenTemplate.GetColorantAngle(defaultPosition),
        TPDF_MakeColorantScreenName(system, screenTemplate.GetColorantName(defaultPosition))};
    if (defaultScreen.halftoneName.empty())
        return TPDF_Halftone();

    const std::vector<int32_t> positions = record.GetAngles();
    if (positions.size() < colorants.size())
        return TPDF_Halftone();
    std::vector<ColorantScreen> screens;
    for (std::size_t i = 0; i < colorants.size(); ++i) {
        if (!InTemplate(screenTemplate, positions[i]))
            return TPDF_Halftone();
        const std::string templateName = screenTemplate.GetColorantName(positions[i]);
        ColorantScreen screen{colorants[i], screenTemplate.GetColorantAngle(positions[i]),
                              TPDF_MakeColorantScreenName(system,
                                                          templateName == colorants[i] ? std::string() : templateName)};
        if (screen.halftoneName.empty())
            return TPDF_Halftone();
        screens.push_back(std::move(screen));
    }
    const std::string setName = TPDF_MakeScreenSetName(system.GetName(), system.GetScreenName());
    if (setName.empty())
        return TPDF_Halftone();

    const std::string spotFunction = system.GetDotShapeName();
    const CPDF_Type1Halftone defaultHalftone(doc, system.GetFrequency(), defaultScreen.angle, spotFunction,
                                             defaultScreen.halftoneName);
    std::map<std::string, CPDF_Halftone> byColorant;
    for (const ColorantScreen& screen : screens) {
        if (byColorant.count(screen.colorant))
            continue;  // a repeated page colorant keeps its first halftone
        const CPDF_Type1Halftone halftone(doc, system.GetFrequency(), screen.angle, spotFunction,
                                          screen.halftoneName);
        byColorant.emplace(screen.colorant, CPDF_Halftone(halftone));
    }
    const CPDF_Type5Halftone set(doc, CPDF_Halftone(defaultHalftone), setName, byColorant);
    return TPDF_Halftone(CPDF_Halftone(set), system.GetDisplayName());
}
