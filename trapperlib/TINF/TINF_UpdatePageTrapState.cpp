#include "TINF/TINF_UpdatePageTrapState.h"

#include "TINF/TINF_DisplayList.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"

void TINF_UpdatePageTrapState(const TINF_DisplayList& list, bool overprintChanged)
{
    const CPDF_Page page = list.GetPageObject();
    const TPDF_PageTrapInfo trapInfo(page);
    trapInfo.SetHasTraps(list.HasTraps());
    TPDF_UpdateDocumentTrapped(list.GetDoc(), true);
    if (overprintChanged && trapInfo.HasTrappingInfo()) {
        // The stored trapping info is changed in place.
        TPDF_TrappingInfo info = trapInfo.GetTrappingInfo();
        if (info.HasParameterSet("OVERPRINTPARAMS"))
            info.RemoveParameterSet("OVERPRINTPARAMS");
    }
}
