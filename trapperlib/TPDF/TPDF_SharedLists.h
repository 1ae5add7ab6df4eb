#pragma once
// Lists that selections and page processors hand around by value: counted
// pointers to a list of object IDs and to a list of boundaries.

#include <cstdint>
#include <vector>

#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TPDF/TPDF_BoundaryID.h"

using TPDF_ObjectIDList = TMPL_ReferenceCountPointer<std::vector<int32_t>>;
using TPDF_BoundaryList = TMPL_ReferenceCountPointer<std::vector<TPDF_BoundaryID>>;
