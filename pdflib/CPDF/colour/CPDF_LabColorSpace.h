#pragma once
// CPDF_LabColorSpace: the CIE 1976 L*a*b* family, [/Lab dict] with
// WhitePoint (required), BlackPoint (default 0 0 0) and Range (default
// [-100 100 -100 100]). Every value is read from the dictionary when asked.
// Three components; it converts to CIE XYZ, not to colorants.

#include <utility>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_LabColorSpace : public CPDF_ColorSpaceCore {
public:
    using Pair = std::pair<double, double>;

    // [/Lab << /WhitePoint [1.0 1.0 1.0] >>] in the default in-memory document.
    CPDF_LabColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_LabColorSpace(const GLOB_Object& object);
    CPDF_LabColorSpace(const CPDF_LabColorSpace&) = default;
    CPDF_LabColorSpace& operator=(const CPDF_LabColorSpace&) = default;

    int32_t GetNumComponents() const override;
    // (0, amin, bmin).
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    // 1128002 when WhitePoint is absent or no array of numbers.
    CPDF_Color GetWhitePoint() const;
    bool HasBlackPoint(CPDF_Color* point) const;
    CPDF_Color GetBlackPoint() const;
    // False without Range; otherwise the pairs asked for.
    bool GetRange(double* aRange, double* bRange) const;
    Pair GetARange() const;
    Pair GetBRange() const;
    void SetWhitePoint(const CPDF_Color& point);
    void SetBlackPoint(const CPDF_Color& point);
    void SetRange(const Pair& a, const Pair& b);
    void SetARange(const Pair& a);
    void SetBRange(const Pair& b);

    // L limited to 0..100, a* and b* to their ranges, then to XYZ relative to
    // the white point.
    CPDF_Color ConvertToXYZ(const CPDF_Color& lab) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    static bool IsValidRange(double low, double high, std::string* report);
};
