#include "CPDF/gstate/CPDF_UnknownHalftone.h"

#include <ostream>

std::ostream& CPDF_UnknownHalftone::Dump(std::ostream& out) const
{
    return out << "Unknown Halftone (Type 6, 10 or 16)";
}

bool CPDF_UnknownHalftone::Validate(const GLOB_Object&, std::string*) const
{
    return true;
}
