#pragma once
// CPDF_CalRGBColorSpace: the calibrated RGB family, [/CalRGB dict] with
// WhitePoint (required), BlackPoint (default 0 0 0), Gamma (default [1 1 1])
// and Matrix (default the identity). Every value is read from the dictionary
// when asked. Three components; it converts to CIE XYZ, not to colorants.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "MATH/MATH_Matrix3.h"

class CPDF_CalRGBColorSpace : public CPDF_ColorSpaceCore {
public:
    // [/CalRGB << /WhitePoint [1.0 1.0 1.0] >>] in the default in-memory document.
    CPDF_CalRGBColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_CalRGBColorSpace(const GLOB_Object& object);
    CPDF_CalRGBColorSpace(const CPDF_CalRGBColorSpace&) = default;
    CPDF_CalRGBColorSpace& operator=(const CPDF_CalRGBColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    CPDF_Color GetWhitePoint() const;
    CPDF_Color GetBlackPoint() const;
    bool FindBlackPoint(CPDF_Color* point) const;
    // The Gamma array, or a new [1 1 1] in the default in-memory document.
    GLOB_Object GetGamma() const;
    bool FindGamma(GLOB_Object* gamma) const;
    bool FindGammaValues(double gamma[3]) const;
    // The three columns of Matrix, or of the identity.
    void GetMatrix(CPDF_Color& first, CPDF_Color& second, CPDF_Color& third) const;
    bool FindMatrix(CPDF_Color* first, CPDF_Color* second, CPDF_Color* third) const;
    // The nine numbers in array order, row by row.
    bool FindMatrix3(MATH_Matrix3& matrix) const;
    void SetWhitePoint(const CPDF_Color& point);
    void SetBlackPoint(const CPDF_Color& point);
    void SetGamma(const GLOB_Object& gamma);
    void SetMatrix(const CPDF_Color& first, const CPDF_Color& second, const CPDF_Color& third);

    // Components raised to the gammas, then through the matrix.
    CPDF_Color ConvertToXYZ(const CPDF_Color& color) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    static bool IsValidGamma(const GLOB_Object& gamma, std::string* report);
};
