#include "EXGM/EXGM_TrimBoxTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"

HOST_Atom EXGM_TrimBoxTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_TrimBoxTool"); }
bool EXGM_TrimBoxTool::GetBox(HOST_PDPage page, HOST_FixedRect* rect) { return EXGM_GetTrimBox(page, rect); }

// The page is taken again by its number from its document for the change.
void EXGM_TrimBoxTool::SetBox(HOST_PDPage page, const HOST_FixedRect& rect)
{
    HOST_PDPage again = PDFL_PDCall84(PDFL_PDCall139(page), PDFL_PDCall137(page));
    try
    {
        EXGM_SetTrimBox(again, rect);
    }
    catch (...)
    {
        PDFL_PDCall138(again);
        throw;
    }
    PDFL_PDCall138(again);
}
