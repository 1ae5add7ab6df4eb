#pragma once
// TRPR_ContextMenuSelect: the popup that the page view opens on a right click
// in the trap modes. It offers, for each object under the pointer, a submenu
// of ways to select it or objects like it; then the trap or border nearest
// the point; then selections derived from the current selection; and
// "Deselect all". Each entry carries, as its data, the ready-made message
// (TRPR_SelectByPropertyMsg or TRPR_SelectTrapsOrBordersMsg) that the page
// view sends when the operator picks it.

#include "CPDF/colour/CPDF_Color.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "XCHG/XCHG_ContextMenu.h"
#include "adm/ADM_Types.h"

#include <cstdint>
#include <string>
#include <vector>

class TRPR_ContextMenuSelect : public XCHG_ContextMenu
{
public:
    // The object property types of the records.
    enum PropertyType : std::int32_t
    {
        kFilled = 0,
        kStroked = 1,
        kText = 2,
        kImage = 3,
        kMaskedImage = 4,
        kGradient = 5,
        kCopydot = 6,
        kCTLW = 7,
        kComplexBitmap = 8,
        kPSBypass = 9,
        kOPIBypass = 10,
        kOPIProxy = 11,
        kTransparent = 12
    };
    static constexpr std::int32_t kMenuId = 2300;
    static constexpr std::int32_t kFirstEntryId = 2301;
    static constexpr std::int32_t kFirstSubmenuId = 2400;
    static constexpr std::int32_t kSubmenuIdStep = 6;
    // A record flag that suppresses the object's swatch.
    static constexpr std::uint32_t kNoSwatchFlag = 2;

    // objects: the records under the point, in query order; trapNear: a trap
    // or border lies within the selection distance; the three enables follow
    // the current selection; action 1 adds to the selection (Shift).
    TRPR_ContextMenuSelect(std::int32_t menuId, const std::vector<TSIF_ObjectSpec>& objects, bool trapNear,
                           const std::string& trapDescription, const std::vector<TPDF_BoundaryID>& traps,
                           const std::vector<TPDF_BoundaryID>& borders, bool selectTraps, bool selectBorders,
                           bool selectSpreadChoke, const std::vector<CPDF_Color>& colorantColors,
                           std::int32_t action);
    ~TRPR_ContextMenuSelect() override;

    // The display text of a property type, for the object's submenu title.
    static std::string PropertyTypeText(std::int32_t type);
    // The name of an object's colour: its tints in percent, separation by separation.
    static std::string ColorName(const TSIF_ObjectSpec& object);

private:
    void AddObjectSubmenu(const TSIF_ObjectSpec& object, std::int32_t submenuId);
    void AddTrapEntries(bool trapNear, const std::string& trapDescription);
    void AddSeparator();
    XCHG_ContextItem ObjectEntry(const TSIF_ObjectSpec& object, std::int32_t kind, const std::string& text,
                                 bool swatch);
    XCHG_ContextItem TrapEntry(std::int32_t kind, const std::string& text, bool enabled, bool swatches);
    ADM_RGBColor ObjectColor(const TSIF_ObjectSpec& object) const;
    ADM_RGBColor SideColor(bool firstSide) const;

    std::vector<TPDF_BoundaryID> m_Traps;
    std::vector<TPDF_BoundaryID> m_Borders;
    std::vector<CPDF_Color> m_ColorantColors;
    std::vector<TSIF_ObjectSpec> m_Objects;
    std::int32_t m_Action = 0;
    std::int32_t m_NextId = kFirstEntryId;
};
