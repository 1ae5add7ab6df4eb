#include "EXGM/EXGM_CropBoxTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_CropBoxTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_CropBoxTool"); }
bool EXGM_CropBoxTool::GetBox(HOST_PDPage page, HOST_FixedRect* rect) { return EXGM_GetCropBox(page, rect); }
void EXGM_CropBoxTool::SetBox(HOST_PDPage page, const HOST_FixedRect& rect) { EXGM_SetCropBox(page, rect); }
