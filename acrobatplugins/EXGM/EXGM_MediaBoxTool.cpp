#include "EXGM/EXGM_MediaBoxTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_MediaBoxTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_MediaBoxTool"); }
bool EXGM_MediaBoxTool::GetBox(HOST_PDPage page, HOST_FixedRect* rect) { return EXGM_GetMediaBox(page, rect); }
void EXGM_MediaBoxTool::SetBox(HOST_PDPage page, const HOST_FixedRect& rect) { EXGM_SetMediaBox(page, rect); }
