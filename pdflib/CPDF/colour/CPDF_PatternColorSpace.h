#pragma once
// CPDF_PatternColorSpace: the Pattern family. Its object is the name Pattern
// (no underlying space) or an array [/Pattern] or [/Pattern underlying]; an
// underlying space is present exactly when the array has two elements. A
// colour of this family holds the underlying space's components (none
// without one); the pattern itself is held beside the colour by the graphics
// state. Components, initial colour, colorants and conversion are those of
// the underlying space; without one the space converts to no colorants.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_PatternColorSpace : public CPDF_ColorSpaceCore {
public:
    // The name Pattern, made in the default in-memory document.
    CPDF_PatternColorSpace();
    // [/Pattern underlying] in the default in-memory document.
    explicit CPDF_PatternColorSpace(const CPDF_ColorSpace& underlying);
    // Keeps the object, unchecked.
    explicit CPDF_PatternColorSpace(const GLOB_Object& object);
    CPDF_PatternColorSpace(const CPDF_PatternColorSpace&) = default;
    CPDF_PatternColorSpace& operator=(const CPDF_PatternColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    bool HasBaseColorSpace(CPDF_ColorSpace* base) const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    // Replaces the underlying space (element 1 of a two-element array, made
    // in the array's document), or makes the object [/Pattern space].
    void SetBaseColorSpace(const CPDF_ColorSpace& space);

    static bool IsValid(const GLOB_Object& object, std::string* report);
    // Any family but Pattern.
    static bool IsValidBaseColorSpace(const CPDF_ColorSpace& base, std::string* report);

private:
    static GLOB_Object MakePatternArray(const CPDF_ColorSpace& underlying);
};
