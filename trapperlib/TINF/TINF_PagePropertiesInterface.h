#pragma once
// TINF_PagePropertiesInterface: the page properties that the page view and
// the screening context menu ask of the trapping plug-in, which answers
// them from the page's display list.

#include <cstdint>
#include <vector>

#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TINF_PagePropertiesInterface {
public:
    virtual ~TINF_PagePropertiesInterface() = default;

    // Stores the object kinds found on the page (bits over nine kinds).
    virtual void SetObjectKinds(uint32_t kinds) = 0;
    // The calibration curves and screens in use on the page, ascending.
    virtual std::vector<int32_t> GetCalibrationCurves() const = 0;
    virtual std::vector<int32_t> GetScreens() const = 0;
    virtual TPDF_PageScreenInfo GetPageScreenInfo() const = 0;
    // The object kinds stored for the page (bits over nine kinds).
    virtual uint32_t GetObjectKinds() const = 0;
};
