#pragma once
// Overprint helpers: turn on overprint of the stroke or the fill with
// overprint mode 1, and turn a grey of that side into the CMYK black of the
// same darkness (grey g becomes 0 0 0 1-g), so that it overprints as black.
// Colours in other spaces keep their colour.

class CPDF_GraphicsState;
class CPDF_Page;

void TPDF_SetStrokeOverprint(CPDF_GraphicsState& state);
void TPDF_SetFillOverprint(CPDF_GraphicsState& state);

// Whether the page is composited in process colours: true without a page
// group, or with a transparency group whose blending space is DeviceCMYK
// (or a four-colour ICC space). A page blended in RGB or grey turns every
// colour into that space before it reaches the plates, so overprint keeps
// no ink there, and the CMYK black written for a grey comes back as another
// colour than the grey's own.
bool TPDF_PageBlendsInProcessColours(const CPDF_Page& page);
