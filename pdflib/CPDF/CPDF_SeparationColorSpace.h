#pragma once
// CPDF_SeparationColorSpace: [/Separation name alternate tintTransform], one
// named ink painted with one tint. A Separation colour is the tint of its
// colorant, unchanged; the tint transform gives the alternate colour of a
// tint and is evaluated only for that. Every accessor reads the array afresh,
// so copies share the object and see the setters' changes.

#include <string>

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_ColorSpace;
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
    void SetTintTransform(const GLOB_Object& function);

    static bool IsValid(const GLOB_Object& object, std::string* report);
    // DeviceCMYK, DeviceGray, DeviceRGB, ICCBased, CalGray, CalRGB or Lab.
    static bool IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, std::string* report);

private:
    static GLOB_Object MakeSeparationArray(const GLOB_Doc& doc, const std::string& colorant,
                                           const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform,
                                           bool indirect);
};
