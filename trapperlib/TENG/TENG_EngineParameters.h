#pragma once
// TENG_EngineParameters: the separations of a job as the trap engine takes
// them over (names, recipe colour spaces and colours, weights, colorant
// types, trap order), with the display list's bitmap-trapping mode and
// timeout. Built with TPDF_MakeEngineParameters; the four vectors always
// have one element per separation name, in the same order.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "TENG/TENG_SeparationRecord.h"

struct TENG_EngineParameters {
    int32_t bitmapTrapping = 0;
    double complexBitmapTimeout = 0.0;
    std::vector<std::string> separationNames;
    std::vector<CPDF_ColorSpace> separationColorSpaces;
    std::vector<CPDF_Color> separationRecipeColors;
    std::vector<TENG_SeparationRecord> separationRecords;
    // Dots per inch at which the engine samples page content.
    double samplingResolution = 100.0;

    std::ostream& Dump(std::ostream& out) const;
};

std::ostream& operator<<(std::ostream& out, const TENG_EngineParameters& parameters);

