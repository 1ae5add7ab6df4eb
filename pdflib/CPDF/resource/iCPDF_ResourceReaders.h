#pragma once
// Readers of resource objects for the resource signatures and searches:
// what they need of a colour space (its family code, number of components
// and the colorant names it paints) and of a shading (its type).

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

class CPDF_ColorSpace;

struct iCPDF_ColorSpaceFacts {
    int32_t family = -1;                 // CPDF_ColorSpaceType; -1 for the null space
    int32_t components = 0;
    std::vector<std::string> colorants;  // the names the space paints, when it paints named colorants
};

// What the space is and paints (Indexed and Pattern spaces paint the
// colorants of the space they are built over).
iCPDF_ColorSpaceFacts iCPDF_GetColorSpaceFacts(const CPDF_ColorSpace& colorSpace);
// The same of a colour-space object; reading it may throw (1128003 for an
// object that names no family).
iCPDF_ColorSpaceFacts iCPDF_ReadColorSpaceFacts(const GLOB_Object& object);

// "ShadingType" of a shading dictionary or stream; throws 1128012 otherwise.
int32_t iCPDF_ReadShadingType(const GLOB_Object& shading);
