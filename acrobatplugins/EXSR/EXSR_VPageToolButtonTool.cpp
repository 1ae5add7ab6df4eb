#include "EXSR/EXSR_VPageToolButtonTool.h"

#include "EXSR/EXSR_VPageTool.h"

bool EXSR_VPageToolButtonTool::OnComputeEnabled() { return EXSR_FrontViewIsSinglePage(); }
