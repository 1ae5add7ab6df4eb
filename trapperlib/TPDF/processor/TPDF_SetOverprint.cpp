#include "TPDF/processor/TPDF_SetOverprint.h"

#include <vector>

#include "CPDE/CPDE_Utils.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"

namespace {

// The CMYK black that matches a grey.
CPDF_Color BlackOf(const CPDF_Color& grey)
{
    return CPDF_Color(std::vector<double>{0.0, 0.0, 0.0, 1.0 - grey.GetComponent(0)});
}

} // namespace

void TPDF_SetStrokeOverprint(CPDF_GraphicsState& state)
{
    state.SetStrokeOverprint(true);
    state.SetOverprintMode(1);
    if (state.GetStrokeColorSpace().GetFamily() == CPDF_CST_DeviceGray) {
        state.SetStrokeColor(BlackOf(state.GetStrokeColor()));
        state.SetStrokeColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    }
}

void TPDF_SetFillOverprint(CPDF_GraphicsState& state)
{
    state.SetFillOverprint(true);
    state.SetOverprintMode(1);
    if (state.GetFillColorSpace().GetFamily() == CPDF_CST_DeviceGray) {
        state.SetFillColor(BlackOf(state.GetFillColor()));
        state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    }
}

bool TPDF_PageBlendsInProcessColours(const CPDF_Page& page)
{
    const GLOB_Object& dict = page.GetDict();
    GLOB_Object group;
    return dict.IsEmpty() || !dict.GetImpl()->DictGetIfKnown(dict, "Group", group) ||
           CPDE_GroupBlendsInProcessColours(group);
}
