#include "TRPR/screening/TTSL_ContextMenuSelect.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/TRPR_Utils.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "XCHG/XCHG_ContextTextSwatch.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>

namespace
{
std::string MenuString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

std::string Quoted(std::int64_t prefix, const std::string& label)
{
    const std::string quote = MenuString(12069);
    return MenuString(prefix) + quote + label + quote;
}

bool UsesIndex(const std::vector<std::int32_t>& values, std::int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The object's display colour; black without tints.
ADM_RGBColor DisplayColorOf(const TSIF_ObjectSpec& spec, const std::vector<CPDF_Color>& colors)
{
    ADM_RGBColor rgb{0, 0, 0};
    if (spec.TestFlag(TSIF_ObjectSpec::ColorantsDefined))
        TRPR_CompositeColorantTints(spec.GetColorants(), colors, rgb);
    return rgb;
}

TSIF_ObjectSpec KindSpec(std::int32_t kind)
{
    TSIF_ObjectSpec spec;
    spec.SetKind(kind);
    return spec;
}

TSIF_ObjectSpec ScreenSpec(std::int32_t screen)
{
    TSIF_ObjectSpec spec;
    spec.SetValueA(screen);
    return spec;
}

TSIF_ObjectSpec CalibrationSpec(std::int32_t calibration)
{
    TSIF_ObjectSpec spec;
    spec.SetValueB(calibration);
    return spec;
}
}  // namespace

TTSL_ContextMenuSelect::TTSL_ContextMenuSelect(std::int32_t baseCommand, std::bitset<8> kinds,
                                               const TPDF_PageScreenInfo& pageScreen,
                                               const std::vector<std::int32_t>& screens,
                                               const std::vector<std::int32_t>& calibrations,
                                               const std::vector<TSIF_ObjectSpec>& objects,
                                               const std::vector<CPDF_Color>& colors, std::int32_t selectType)
    : XCHG_ContextMenu(baseCommand, 0), m_Colors(colors), m_SelectType(selectType)
{
    const std::int32_t pageScreenIndex = pageScreen.GetScreenID();
    if (pageScreenIndex == -1)
        m_PageScreenLabel = MenuString(12065);
    else if (pageScreenIndex < 0)
        m_PageScreenLabel = MenuString(12062);
    else
        m_PageScreenLabel = MenuString(12063) + " ( " + TSIF_GetScreenSystemDisplayName(pageScreenIndex) + " ) ";
    const std::int32_t pageCalibration = pageScreen.GetCalibrationID();
    if (pageCalibration == -1)
        m_PageCalibrationLabel = MenuString(12066);
    else if (pageCalibration < 0)
        m_PageCalibrationLabel = MenuString(12062);
    else
        m_PageCalibrationLabel = MenuString(12064) + " ( " + TSIF_GetCalibrationName(pageCalibration) + " ) ";

    std::int32_t next = baseCommand + 1;
    const ADM_RGBColor black{0, 0, 0};

    // One entry: its drawer shows the text (with a swatch of the colour at
    // the marker), its data the message to send.
    auto entry = [&](const std::string& text, const ADM_RGBColor& color, std::int32_t action,
                     const TSIF_ObjectSpec& spec, bool enabled) {
        XCHG_ContextItem item;
        item.commandId = next++;
        item.enabled = enabled ? 1 : 0;
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(
            new XCHG_ContextTextSwatch(text, color.red, color.green, color.blue));
        item.data = TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>(
            new TTSL_ContextMenuSelectMsg(action, m_SelectType, spec));
        return item;
    };
    auto opener = [&](const std::string& text, const ADM_RGBColor& color, const XCHG_ContextMenu& submenu) {
        XCHG_ContextItem item;
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(
            new XCHG_ContextTextSwatch(text, color.red, color.green, color.blue));
        item.submenu = submenu;
        AddItem(item);
    };
    auto separator = [&] {
        XCHG_ContextItem item;
        item.separator = 1;
        AddItem(item);
    };

    // The objects under the pointer.
    const std::string swatch = XCHG_ContextTextSwatch::kMarker;
    for (const TSIF_ObjectSpec& spec : objects)
    {
        const ADM_RGBColor color = DisplayColorOf(spec, m_Colors);
        XCHG_ContextMenu submenu(next++, 0);
        submenu.AddItem(entry(MenuString(14005), color, TTSL_kSelectObject, spec, true));
        if (spec.TestFlag(TSIF_ObjectSpec::KindDefined))
        {
            static constexpr std::int64_t kKindStrings[] = {12058, 12057, 12059, 12060, 12059, 12059, 12059, 12059};
            const std::int32_t kind = spec.GetKind();
            if (kind >= 0 && kind <= 7)
                submenu.AddItem(entry(MenuString(kKindStrings[kind]), color, TTSL_kSelectSameKind, spec, true));
            else  // logged, not fatal: one odd object must not cost the whole menu
                GLIB_LogMessage(GLIB_LOG_ERROR,
                                ("Unexpected object property type " + std::to_string(spec.GetElementType())).c_str(),
                                "TTSL_ContextMenuSelect", __LINE__);
        }
        const std::int32_t type = spec.GetElementType();
        if (type == 0 || type == 1 || type == 2 || type == 8)
            submenu.AddItem(entry(ADMW_FormatResourceString(12061, swatch.c_str()), color, TTSL_kSelectSameColor, spec,
                                  true));
        if (spec.TestFlag(TSIF_ObjectSpec::ScreenDefined))
        {
            const std::int32_t screen = spec.GetScreenID();
            const std::string label = screen == -2   ? m_PageScreenLabel
                                      : screen == -1 ? MenuString(12065)
                                      : screen >= 0  ? TSIF_GetScreenSystemDisplayName(screen)
                                                     : std::string();
            if (screen >= -2)
                submenu.AddItem(entry(Quoted(12067, label), color, TTSL_kSelectSameScreen, spec, true));
        }
        if (spec.TestFlag(TSIF_ObjectSpec::CalibrationDefined))
        {
            const std::int32_t calibration = spec.GetCalibrationID();
            if (calibration >= -1)
            {
                const std::string label =
                    calibration == -1 ? MenuString(12066) : TSIF_GetCalibrationName(calibration);
                submenu.AddItem(entry(Quoted(12068, label), color, TTSL_kSelectSameCalibration, spec, true));
            }
        }
        opener(ADMW_FormatResourceString(14003, swatch.c_str()), color, submenu);
    }
    if (!objects.empty())
        separator();

    // All objects of a kind.
    {
        XCHG_ContextMenu submenu(next++, 0);
        struct KindEntry
        {
            std::int64_t text;
            std::int32_t kind;
        };
        for (const KindEntry& k : {KindEntry{12051, 1}, KindEntry{12052, 2}, KindEntry{12053, 0}, KindEntry{12054, 3}})
            submenu.AddItem(entry(MenuString(k.text), black, TTSL_kSelectSameKind, KindSpec(k.kind),
                                  kinds.test(static_cast<std::size_t>(k.kind))));
        opener(MenuString(12050), black, submenu);
    }

    // All objects of a screen.
    {
        XCHG_ContextMenu submenu(next++, 0);
        submenu.AddItem(entry(m_PageScreenLabel, black, TTSL_kSelectSameScreen, ScreenSpec(-2), UsesIndex(screens, -2)));
        submenu.AddItem(
            entry(MenuString(12065), black, TTSL_kSelectSameScreen, ScreenSpec(-1), UsesIndex(screens, -1)));
        for (std::int32_t screen : screens)
            if (screen >= 0)
                submenu.AddItem(entry(TSIF_GetScreenSystemDisplayName(screen), black, TTSL_kSelectSameScreen,
                                      ScreenSpec(screen), true));
        opener(MenuString(12055), black, submenu);
    }

    // All objects of a calibration curve.
    {
        XCHG_ContextMenu submenu(next++, 0);
        submenu.AddItem(entry(m_PageCalibrationLabel, black, TTSL_kSelectSameCalibration, CalibrationSpec(-2),
                              UsesIndex(calibrations, -2)));
        submenu.AddItem(entry(MenuString(12066), black, TTSL_kSelectSameCalibration, CalibrationSpec(-1),
                              UsesIndex(calibrations, -1)));
        for (std::int32_t calibration : calibrations)
            if (calibration >= 0)
                submenu.AddItem(entry(TSIF_GetCalibrationName(calibration), black, TTSL_kSelectSameCalibration,
                                      CalibrationSpec(calibration), true));
        opener(MenuString(12056), black, submenu);
    }

    separator();
    AddItem(entry(MenuString(14004), black, TTSL_kDeselectAll, TSIF_ObjectSpec(), true));
}
