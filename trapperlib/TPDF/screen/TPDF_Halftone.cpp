#include "TPDF/screen/TPDF_Halftone.h"

TPDF_Halftone::~TPDF_Halftone() = default;
