#pragma once
// CPDF_CalGrayColorSpace: the calibrated gray family, [/CalGray dict] with
// WhitePoint (required), BlackPoint (default 0 0 0) and Gamma (default 1).
// Every value is read from the dictionary when asked. One component; it
// converts to the Black tint 1 - g, as DeviceGray does, and to CIE XYZ.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class GLOB_Doc;

class CPDF_CalGrayColorSpace : public CPDF_ColorSpaceCore {
public:
    // [/CalGray << /WhitePoint [1.0 1.0 1.0] >>] in the default in-memory document.
    CPDF_CalGrayColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_CalGrayColorSpace(const GLOB_Object& object);
    CPDF_CalGrayColorSpace(const CPDF_CalGrayColorSpace&) = default;
    CPDF_CalGrayColorSpace& operator=(const CPDF_CalGrayColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    // 1128002 when WhitePoint is absent or no array of numbers.
    CPDF_Color GetWhitePoint() const;
    // (0, 0, 0) when absent; 1128002 when present but no array of numbers.
    CPDF_Color GetBlackPoint() const;
    bool FindBlackPoint(CPDF_Color* point) const;
    double GetGamma() const;
    bool FindGamma(double* gamma) const;
    void SetWhitePoint(const CPDF_Color& point);
    void SetBlackPoint(const CPDF_Color& point);
    void SetGamma(double gamma);

    // (W0 A^G, W1 A^G, W2 A^G) for component A.
    CPDF_Color ConvertToXYZ(const CPDF_Color& color) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    // Greater than 0.
    static bool IsValidGamma(double gamma, std::string* report);
};
