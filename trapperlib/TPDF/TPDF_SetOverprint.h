#pragma once
// Overprint helpers: turn on overprint of the stroke or the fill with
// overprint mode 1, and turn a grey of that side into the CMYK black of the
// same darkness (grey g becomes 0 0 0 1-g), so that it overprints as black.
// Colours in other spaces keep their colour.

class CPDF_GraphicsState;

void TPDF_SetStrokeOverprint(CPDF_GraphicsState& state);
void TPDF_SetFillOverprint(CPDF_GraphicsState& state);
