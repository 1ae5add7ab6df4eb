#pragma once
// TTSL_ContextMenuSelect: the page view's context menu of the screening tool,
// from which the operator selects objects by their screening: the object
// under the pointer, or all objects of its kind, its colour, its screen or
// its calibration curve; all objects of a kind, a screen or a curve; or
// nothing. Each entry carries the TTSL_ContextMenuSelectMsg to send.

#include "CPDF/colour/CPDF_Color.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "XCHG/XCHG_ContextMenu.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

// What an entry selects.
enum TTSL_SelectAction : std::int32_t
{
    TTSL_kSelectObject = 0,
    TTSL_kSelectSameKind = 1,
    TTSL_kSelectSameColor = 2,
    TTSL_kSelectSameScreen = 3,
    TTSL_kSelectSameCalibration = 4,
    TTSL_kDeselectAll = 5
};

class TTSL_ContextMenuSelect : public XCHG_ContextMenu
{
public:
    // baseCommand numbers the entries from it in creation order; kinds has
    // bit k for each object kind k on the page; pageScreen gives the page's
    // own screen and calibration; screens and calibrations are the indices
    // used on the page; objects the descriptions of the objects under the
    // pointer; selectType 1 extends the selection (Shift), 0 replaces it.
    TTSL_ContextMenuSelect(std::int32_t baseCommand, std::bitset<8> kinds, const TPDF_PageScreenInfo& pageScreen,
                           const std::vector<std::int32_t>& screens, const std::vector<std::int32_t>& calibrations,
                           const std::vector<TSIF_ObjectSpec>& objects, const std::vector<CPDF_Color>& colors,
                           std::int32_t selectType);

    const std::string& GetPageScreenLabel() const { return m_PageScreenLabel; }
    const std::string& GetPageCalibrationLabel() const { return m_PageCalibrationLabel; }

private:
    std::vector<CPDF_Color> m_Colors;
    std::int32_t m_SelectType;
    std::string m_PageScreenLabel;
    std::string m_PageCalibrationLabel;
};
