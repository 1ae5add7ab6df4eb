#include "EXGM/EXGM_BleedBoxTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_BleedBoxTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_BleedBoxTool"); }
bool EXGM_BleedBoxTool::GetBox(HOST_PDPage page, HOST_FixedRect* rect) { return EXGM_GetBleedBox(page, rect); }
void EXGM_BleedBoxTool::SetBox(HOST_PDPage page, const HOST_FixedRect& rect) { EXGM_SetBleedBox(page, rect); }
