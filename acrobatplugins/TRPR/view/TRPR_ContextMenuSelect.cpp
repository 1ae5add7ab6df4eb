#include "TRPR/view/TRPR_ContextMenuSelect.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_ContextTextSwatch.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cmath>

namespace
{
// Entry kinds: the query of the message an entry carries.
enum MenuKind : std::int32_t
{
    kMenuKind0 = 0,
    kMenuKind1 = 1,
    kMenuKind2 = 2,
    kMenuKind3 = 3,
    kMenuKind4 = 4,
    kMenuKind5 = 5,
    kMenuKind6 = 6
};

std::string MenuText(std::int32_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

std::string MenuFormat(std::int32_t id, const std::string& argument)
{
    return ADMW_FormatResourceString(id, argument.c_str());
}

// The one "select all" entry of the types that have no trap entries.
std::int32_t MenuSelectAllString(std::int32_t type)
{
    switch (type)
    {
    case TRPR_ContextMenuSelect::kCopydot: return 10145;
    case TRPR_ContextMenuSelect::kCTLW: return 10148;
    case TRPR_ContextMenuSelect::kPSBypass: return 10149;
    case TRPR_ContextMenuSelect::kOPIBypass: return 10150;
    case TRPR_ContextMenuSelect::kOPIProxy: return 10151;
    case TRPR_ContextMenuSelect::kTransparent: return 10152;
    default: return 0;
    }
}

// Select all objects of the type set to overprint, or to knock out.
std::int32_t MenuOverprintString(std::int32_t type, bool overprint)
{
    std::int32_t first = 0;
    switch (type)
    {
    case TRPR_ContextMenuSelect::kFilled: first = 10135; break;
    case TRPR_ContextMenuSelect::kStroked: first = 10133; break;
    case TRPR_ContextMenuSelect::kText: first = 10137; break;
    case TRPR_ContextMenuSelect::kImage: first = 10139; break;
    case TRPR_ContextMenuSelect::kMaskedImage: first = 10141; break;
    case TRPR_ContextMenuSelect::kGradient: first = 10143; break;
    case TRPR_ContextMenuSelect::kComplexBitmap: first = 10146; break;
    default: return 0;
    }
    return overprint ? first : first + 1;
}

// The colour-specific entry of fills, strokes and text.
std::int32_t MenuColorOverprintString(std::int32_t type, bool overprint)
{
    const std::int32_t first = type == TRPR_ContextMenuSelect::kFilled    ? 10157
                               : type == TRPR_ContextMenuSelect::kStroked ? 10155
                                                                          : 10159;
    return overprint ? first : first + 1;
}
}  // namespace

TRPR_ContextMenuSelect::TRPR_ContextMenuSelect(std::int32_t menuId, const std::vector<TSIF_ObjectSpec>& objects,
                                               bool trapNear, const std::string& trapDescription,
                                               const std::vector<TPDF_BoundaryID>& traps,
                                               const std::vector<TPDF_BoundaryID>& borders, bool selectTraps,
                                               bool selectBorders, bool selectSpreadChoke,
                                               const std::vector<CPDF_Color>& colorantColors, std::int32_t action)
    : XCHG_ContextMenu(menuId, 0), m_Traps(traps), m_Borders(borders), m_ColorantColors(colorantColors),
      m_Objects(objects), m_Action(action)
{
    std::int32_t submenuId = kFirstSubmenuId;
    for (const TSIF_ObjectSpec& object : objects)
    {
        AddObjectSubmenu(object, submenuId);
        submenuId += kSubmenuIdStep;
    }
    AddSeparator();
    AddTrapEntries(trapNear, trapDescription);
    AddSeparator();
    AddItem(TrapEntry(kMenuKind3, MenuText(10127), selectTraps, false));
    AddItem(TrapEntry(kMenuKind4, MenuText(10128), selectBorders, false));
    AddItem(TrapEntry(kMenuKind5, MenuText(10129), selectSpreadChoke, false));
    AddSeparator();
    AddItem(TrapEntry(kMenuKind6, MenuText(14004), true, false));
}

TRPR_ContextMenuSelect::~TRPR_ContextMenuSelect() = default;

std::string TRPR_ContextMenuSelect::PropertyTypeText(std::int32_t type)
{
    static const char* const kNames[] = {"filled object", "stroked object", "text",         "image",
                                         "masked image",  "gradient",       "copydot image", "CT/LW image",
                                         "complex bitmap", "PS bypass data", "OPI bypass data", "OPI proxy image",
                                         "transparent object"};
    return type >= 0 && type <= kTransparent ? kNames[type] : std::string();
}

std::string TRPR_ContextMenuSelect::ColorName(const TSIF_ObjectSpec& object)
{
    std::string name;
    for (const TPDF_TintRecord& tint : object.GetColorants())
    {
        if (!name.empty())
            name += "/";
        name += std::to_string(static_cast<int>(std::lround(tint.m_Tint * 100.0)));
    }
    return name;
}

void TRPR_ContextMenuSelect::AddSeparator()
{
    XCHG_ContextItem separator;
    separator.commandId = m_NextId++;
    separator.separator = 1;
    AddItem(separator);
}

void TRPR_ContextMenuSelect::AddObjectSubmenu(const TSIF_ObjectSpec& object, std::int32_t submenuId)
{
    const std::int32_t type = object.GetElementType();
    if (type < kFilled || type > kTransparent)
    {
        const std::string text = "Unexpected object property type " + std::to_string(type);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "TRPR_ContextMenuSelect", __LINE__);
    }
    // The opener takes its number before its entries.
    XCHG_ContextItem opener = ObjectEntry(object, kMenuKind0, MenuFormat(14003, PropertyTypeText(type)), true);
    XCHG_ContextMenu submenu(submenuId, 0);
    submenu.AddItem(ObjectEntry(object, kMenuKind0, MenuText(14005), false));
    if (const std::int32_t all = MenuSelectAllString(type))
        submenu.AddItem(ObjectEntry(object, kMenuKind4, MenuText(all), false));
    else
    {
        submenu.AddItem(ObjectEntry(object, kMenuKind1, MenuText(10130), false));
        submenu.AddItem(ObjectEntry(object, kMenuKind2, MenuText(10131), false));
        if (type == kComplexBitmap)
            submenu.AddItem(ObjectEntry(object, kMenuKind3, MenuText(10132), false));
        submenu.AddItem(ObjectEntry(object, kMenuKind4, MenuText(MenuOverprintString(type, object.GetMode() == 1)), false));
    }
    if (type == kFilled || type == kStroked || type == kText)
    {
        const bool overprint = object.GetMode() == 1;
        const std::string colour = ColorName(object);
        submenu.AddItem(ObjectEntry(object, kMenuKind5, MenuFormat(overprint ? 10153 : 10154, colour), true));
        submenu.AddItem(ObjectEntry(object, kMenuKind6, MenuFormat(MenuColorOverprintString(type, overprint), colour), true));
    }
    opener.submenu = submenu;
    AddItem(opener);
}

void TRPR_ContextMenuSelect::AddTrapEntries(bool trapNear, const std::string& trapDescription)
{
    if (!m_Traps.empty())
    {
        AddItem(TrapEntry(kMenuKind0, MenuFormat(10171, trapDescription), trapNear, true));
        AddItem(TrapEntry(kMenuKind2, MenuFormat(10172, trapDescription), trapNear, true));
    }
    else
    {
        AddItem(TrapEntry(kMenuKind0, MenuFormat(10173, trapDescription), trapNear, true));
        AddItem(TrapEntry(kMenuKind1, MenuFormat(10174, trapDescription), trapNear, true));
    }
}

XCHG_ContextItem TRPR_ContextMenuSelect::ObjectEntry(const TSIF_ObjectSpec& object, std::int32_t kind,
                                                     const std::string& text, bool swatch)
{
    XCHG_ContextItem item;
    item.commandId = m_NextId++;
    if (swatch)
    {
        const ADM_RGBColor c = ObjectColor(object);
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(new XCHG_ContextTextSwatch(
            std::string(XCHG_ContextTextSwatch::kMarker) + " " + text, c.red, c.green, c.blue));
    }
    else
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(new XCHG_ContextTextSwatch(text, 0, 0, 0));
    item.data = TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>(
        new TRPR_SelectByPropertyMsg(kind, m_Action, object));
    return item;
}

XCHG_ContextItem TRPR_ContextMenuSelect::TrapEntry(std::int32_t kind, const std::string& text, bool enabled,
                                                   bool swatches)
{
    XCHG_ContextItem item;
    item.commandId = m_NextId++;
    item.enabled = enabled ? 1 : 0;
    if (swatches)
    {
        const ADM_RGBColor first = SideColor(true), second = SideColor(false);
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(
            new XCHG_ContextTextSwatch(std::string(XCHG_ContextTextSwatch::kMarker) + " " + text, first.red,
                                       first.green, first.blue, second.red, second.green, second.blue));
    }
    else
        item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(new XCHG_ContextTextSwatch(text, 0, 0, 0));
    item.data = TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>(
        new TRPR_SelectTrapsOrBordersMsg(kind, m_Action, m_Traps, m_Borders));
    return item;
}

ADM_RGBColor TRPR_ContextMenuSelect::ObjectColor(const TSIF_ObjectSpec& object) const
{
    ADM_RGBColor rgb;
    if (object.GetFlags() & kNoSwatchFlag)
        return rgb;
    TRPR_CompositeColorantTints(object.GetColorants(), m_ColorantColors, rgb);
    return rgb;
}

// The colour of one side of the boundary found: the colour of its first
// object when that object is one of the records under the point; black otherwise.
ADM_RGBColor TRPR_ContextMenuSelect::SideColor(bool firstSide) const
{
    const std::vector<TPDF_BoundaryID>& list = m_Traps.empty() ? m_Borders : m_Traps;
    if (list.empty())
        return ADM_RGBColor();
    const TPDF_BoundaryID& id = list.front();
    std::vector<std::int32_t> side1(id.GetSide1Count()), side2(id.GetSide2Count());
    id.GetSides(side1.data(), side2.data());
    const std::vector<std::int32_t>& side = firstSide ? side1 : side2;
    if (side.empty())
        return ADM_RGBColor();
    for (const TSIF_ObjectSpec& object : m_Objects)
        if (object.GetObjectID() == side.front())
            return ObjectColor(object);
    return ADM_RGBColor();
}
