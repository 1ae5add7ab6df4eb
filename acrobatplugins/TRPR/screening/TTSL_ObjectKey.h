#pragma once
// TTSL_ObjectKey: the screening tool's maker of object keys. Selected objects
// form one group exactly when they share kind, colour, screen, calibration
// curve and colorant assignment: the key is of kind 2 with those fields, the
// assignment packed one nibble per colorant.

#include "TPDF/selection/TPDF_ObjectKeyBase.h"

#include <cstdint>
#include <vector>

class TTSL_ObjectKey : public TPDF_ObjectKeyBase
{
public:
    // {2, kind, colour index, screen, calibration, packed assignment}.
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t colorIndex) const override;
};

// The assignment packed into nibbles: entry i's low four bits at bits
// 4 (i mod 8) to 4 (i mod 8) + 3, over a word of all bits set.
std::uint32_t TTSL_PackAssignment(const std::vector<std::int32_t>& assignment);
