#pragma once
// CPDF_DeviceNColorSpace: [/DeviceN names alternate tintTransform attributes?],
// named inks painted together, one tint per colorant. A DeviceN colour is the
// list of its tints, unchanged; the tint transform gives the alternate colour
// of a list of tints and is evaluated only for that. The attributes'
// Colorants dictionary may give single colorants Separation spaces of their
// own. Every accessor reads the array afresh, so copies share the object.

#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_ColorSpace;
class CPDF_Function;
class GLOB_Doc;

class CPDF_DeviceNColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the array, unchecked.
    explicit CPDF_DeviceNColorSpace(const GLOB_Object& object);
    // A new direct array in the default in-memory document.
    CPDF_DeviceNColorSpace(const std::vector<std::string>& colorants, const CPDF_ColorSpace& alternate,
                           const GLOB_Object& tintTransform);
    // A new array in doc, indirect on request.
    CPDF_DeviceNColorSpace(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                           const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform, bool indirect);
    // A new array in doc whose tint transform is sampled from the full-tint
    // colours of the colorants (one per colorant, in the alternate space),
    // mixed at every corner, 16 bits per sample.
    CPDF_DeviceNColorSpace(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                           const CPDF_ColorSpace& alternate, const std::vector<CPDF_Color>& fullTints,
                           bool indirect);
    CPDF_DeviceNColorSpace(const CPDF_DeviceNColorSpace&) = default;
    CPDF_DeviceNColorSpace& operator=(const CPDF_DeviceNColorSpace&) = default;

    // The number of colorants; 1128003 above 65535.
    int32_t GetNumComponents() const override;
    // Every tint 1.0.
    CPDF_Color GetInitialColor() const override;
    bool AppendColorantNames(std::vector<std::string>* names) const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    // The tints themselves: the tint transform is not evaluated.
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    CPDF_ColorSpace GetAlternateColorSpace() const;
    void SetAlternateColorSpace(const CPDF_ColorSpace& space);
    CPDF_Function GetTintTransform() const;
    void SetTintTransform(const GLOB_Object& function);
    // The alternate colour of the tints, one per colorant. The tint transform
    // must take one input per colorant and give at least the alternate's
    // components, else 1128008.
    CPDF_Color ConvertToAlternateColor(const CPDF_Color& tints) const;
    // The alternate space and colour of colorant index alone at full tint;
    // with useAttributes, from the colorant's own Separation space when the
    // Colorants attribute gives one.
    void GetColorantAlternateColor(int32_t index, CPDF_ColorSpace& space, CPDF_Color& color,
                                   bool useAttributes) const;
    // The same by name; nothing for All, None and names of no colorant.
    void GetColorantAlternateColorByName(const std::string& name, CPDF_Color& color, bool useAttributes,
                                         CPDF_ColorSpace* space) const;
    void SetColorantNames(const std::vector<std::string>& names);
    // True when the Colorants attribute gives the colorant a Separation space.
    bool HasColorantSeparation(const std::string& name) const;
    // True when that Separation space has this space's alternate space.
    bool ColorantSharesAlternate(const std::string& name) const;
    // An entry of the attributes dictionary (element 4).
    bool GetAttribute(const std::string& key, GLOB_Object* value) const;

    // A new direct array of the names in doc.
    static GLOB_Object MakeColorantArray(const GLOB_Doc& doc, const std::vector<std::string>& names);

    static bool IsValid(const GLOB_Object& object, std::string* report);
    // DeviceCMYK, DeviceGray, DeviceRGB, ICCBased, CalGray, CalRGB or Lab.
    static bool IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, std::string* report);
    // Any names but All.
    static bool IsValidColorantList(const std::vector<std::string>& names, std::string* report);

private:
    static GLOB_Object MakeDeviceNArray(const GLOB_Doc& doc, const std::vector<std::string>& colorants,
                                        const CPDF_ColorSpace& alternate, const GLOB_Object& tintTransform,
                                        bool indirect);
    // The Separation space the Colorants attribute gives a colorant; false
    // when there is none or it cannot be read as a colour space.
    bool FindColorantSpace(const std::string& name, CPDF_ColorSpace& space) const;
};
