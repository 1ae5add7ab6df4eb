#include "TPDF/TPDF_Halftone.h"

TPDF_Halftone::~TPDF_Halftone() = default;
