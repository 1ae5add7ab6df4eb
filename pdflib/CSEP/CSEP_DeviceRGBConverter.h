#pragma once
// CSEP_DeviceRGBConverter: DeviceRGB colours onto the process plates by full
// grey-component replacement; objects are refused.

#include "CSEP/CSEP_ToPressSpaceConverter.h"

class CSEP_DeviceRGBConverter : public CSEP_ToPressSpaceConverter {
public:
    void ConvertColor(const CPDF_Color& source, CPDF_Color& press) override;
    const char* GetName() const override { return "CSEP_DeviceRGBConverter"; }
};
