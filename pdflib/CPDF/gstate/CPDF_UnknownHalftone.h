#pragma once
// CPDF_UnknownHalftone: a halftone of a type other than 1 and 5 (threshold
// arrays of types 6, 10 and 16), held as an opaque object.

#include "CPDF/gstate/CPDF_HalftoneCore.h"

class CPDF_UnknownHalftone : public CPDF_HalftoneCore {
public:
    CPDF_UnknownHalftone() = default;
    explicit CPDF_UnknownHalftone(const GLOB_Object& object) : CPDF_HalftoneCore(object) {}

    std::ostream& Dump(std::ostream& out) const override;
    // Every object passes.
    bool Validate(const GLOB_Object& object, std::string* report) const override;
};
