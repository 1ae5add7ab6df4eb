#include "EXGM/EXGM_ArtBoxTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_ArtBoxTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_ArtBoxTool"); }
bool EXGM_ArtBoxTool::GetBox(HOST_PDPage page, HOST_FixedRect* rect) { return EXGM_GetArtBox(page, rect); }
void EXGM_ArtBoxTool::SetBox(HOST_PDPage page, const HOST_FixedRect& rect) { EXGM_SetArtBox(page, rect); }
