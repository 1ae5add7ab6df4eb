#pragma once
// The halftone writer of the screening feature: from a screen record (the
// screen system's position, the calibration's position and one template
// position per page colorant) it writes, in doc, a type 5 halftone with a
// type 1 halftone for the default and one for each page colorant, all named
// with screen names so that the screen can be recognised later.
//
// Anything the record or the tables cannot back (no such system, a
// template position or calibration outside its table, too few positions, no
// colorants, a name over its length limit) gives the null halftone with an
// empty name, and nothing is written to doc.

#include <string>
#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

TPDF_Halftone TPDF_MakeScreenHalftone(const TPDF_PageScreenInfo& record, const std::vector<std::string>& colorants,
                                      const GLOB_Doc& doc);
