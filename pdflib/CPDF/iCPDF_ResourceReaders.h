#pragma once
// Readers of resource objects for the resource signatures and searches:
// what they need of a colour space (its family code, number of components
// and the colorant names it paints) and of a shading (its type), read
// straight from the PDF objects.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

struct iCPDF_ColorSpaceFacts {
    int32_t family = -1;                 // 0 DeviceCMYK .. 10 Pattern, -1 none
    int32_t components = 0;
    std::vector<std::string> colorants;  // Separation, DeviceN, or Indexed/Pattern over those
};

// Family code of a colour-space name: DeviceCMYK 0, DeviceGray 1, DeviceRGB 2,
// Separation 3, DeviceN 4, ICCBased 5, Indexed 6, CalGray 7, CalRGB 8, Lab 9,
// Pattern 10; -1 for any other text (whole, case-sensitive).
int32_t iCPDF_ColorSpaceFamilyFromName(const std::string& name);
// Family of a name, or of an array by its first element; -1 otherwise.
int32_t iCPDF_ColorSpaceFamilyOfObject(const GLOB_Object& object);
// Throws 1128003 "Unknown ColorSpace: " for an object that names no family or
// whose family entries cannot be read.
iCPDF_ColorSpaceFacts iCPDF_ReadColorSpaceFacts(const GLOB_Object& object);

// "ShadingType" of a shading dictionary or stream; throws 1128012 otherwise.
int32_t iCPDF_ReadShadingType(const GLOB_Object& shading);
