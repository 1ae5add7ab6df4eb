#include "EXGM/EXGM_EditDialogTool.h"

#include "XCHG/XCHG_AVCalls5.h"

HOST_Word EXGM_FrontPageView()
{
    const HOST_Word doc = XCHG_AVCall12();
    return doc ? XCHG_AVCall49(doc) : 0;
}

bool EXGM_IsSinglePageView(HOST_Word pageView) { return pageView && XCHG_AVCall245(pageView) == 1; }

bool EXGM_EditDialogTool::OnComputeEnabled()
{
    const HOST_Word pageView = EXGM_FrontPageView();
    return !pageView || EXGM_IsSinglePageView(pageView);
}
