#pragma once
// CPDF_SeparationColorSpace: [/Separation name alternate tintTransform], one
// named ink painted with one tint. A Separation colour is the tint of its
// colorant, unchanged; the tint transform gives the alternate colour of a
// tint and is evaluated only for that. Every accessor reads the array afresh,
// so copies share the object and see the setters' changes.

#include <string>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_ColorSpace;
class CPDF_Function;
class GLOB_Doc;

class CPDF_SeparationColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the array, unchecked.
    explicit CPDF_SeparationColorSpace(const GLOB_Object& object);
    // A new direct array in the tint transform's document.
    CPDF_SeparationColorSpace(const std::string& colorant, const CPDF_ColorSpace& alternate,
                              const GLOB_Object& tintTransform);
    // A new array in doc, indirect on request.
    CPDF_SeparationColorSpace(const GLOB_Doc& doc, const std::string& colorant, const CPDF_ColorSpace& alternate,
                              const GLOB_Object& tintTransform, bool indirect);
    // A new array in doc whose tint transform is f(t) = t x fullTint, with
    // the Range n x [0 1] for the n components of fullTint.
    CPDF_SeparationColorSpace(const GLOB_Doc& doc, const std::string& colorant, const CPDF_ColorSpace& alternate,
                              const CPDF_Color& fullTint, bool indirect);
    CPDF_SeparationColorSpace(const CPDF_SeparationColorSpace&) = default;
    CPDF_SeparationColorSpace& operator=(const CPDF_SeparationColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    bool AppendColorantNames(std::vector<std::string>* names) const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    // The tint itself: the tint transform is not evaluated.
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    std::string GetColorantName() const;
    void SetColorantName(const std::string& name);
    CPDF_ColorSpace GetAlternateColorSpace() const;
    void SetAlternateColorSpace(const CPDF_ColorSpace& space);
    CPDF_Function GetTintTransform() const;
    void SetTintTransform(const GLOB_Object& function);
    // The alternate colour of the tint (component 0). The tint transform must
    // take one input and give at least the alternate's components, else 1128008.
    CPDF_Color ConvertToAlternateColor(const CPDF_Color& tint) const;
    // The alternate space and the alternate colour of the full tint 1.0.
    void GetAlternateColorAtFullTint(CPDF_ColorSpace& space, CPDF_Color& color) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    // DeviceCMYK, DeviceGray, DeviceRGB, ICCBased, CalGray, CalRGB or Lab.
    static bool IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, std::string* report);

private:
    static GLOB_Object MakeSeparationArray(const GLOB_Doc& doc, const std::string& colorant,
                                           const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform,
                                           bool indirect);
};
