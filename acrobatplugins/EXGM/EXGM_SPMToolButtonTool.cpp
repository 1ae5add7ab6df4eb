#include "EXGM/EXGM_SPMToolButtonTool.h"

#include "EXGM/EXGM_EditDialogTool.h"

bool EXGM_SPMToolButtonTool::OnComputeEnabled() { return EXGM_IsSinglePageView(EXGM_FrontPageView()); }
