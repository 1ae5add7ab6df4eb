#include "TPDF/page/TPDF_GetPageTrappingInfo.h"

#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"

TPDF_TrappingInfo TPDF_GetPageTrappingInfo(const CPDF_Page& page, const TPDF_TrappingParameters& defaultSet)
{
    const TPDF_PageTrapInfo view(page);
    if (view.HasReadableTrappingInfo()) {
        TPDF_TrappingInfo copy(GLOB_CopyToDefaultDocWithoutCycles(view.GetTrappingInfo().GetObject()));
        if (!copy.HasTrapParams()) {
            if (copy.HasParameterSet("JTPPARAMS"))
                copy.SetTrapParams(copy.GetParameterSet("JTPPARAMS"));
            else
                copy.SetTrapParams(defaultSet);
        }
        return copy;
    }
    return TPDF_HdagTools(page).GetTrappingInfo(&defaultSet);
}
