#pragma once
// How a colorant (a named ink) is to be defined when the preflight replaces or
// forces the PDF's own definition: the kind of ink, an alternate colour space
// with the ink's values in it, and optionally a neutral density. It has no
// defaults text: a new definition is made for a colorant type.

#include <vector>

#include "PPTL/iPPTL_GroupBase.h"

class CPDF_ColorSpace;

inline const std::string PPTL_NameColorantDefinitionType = "ColorantDefinitionType";

class PPTL_ColorantDefinition : public iPPTL_GroupBase<PPTL_ColorantDefinition> {
public:
    enum ColorantTypeEnum : int32_t { Normal = 0, Transparent = 1, Opaque = 2, OpaqueIgnore = 3, Dieline = 4 };

    PPTL_ColorantDefinition(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    // A new dictionary in the document holding only the type; validated.
    PPTL_ColorantDefinition(const GLOB_Doc& doc, ColorantTypeEnum type);

    static const std::string& TypeName() { return PPTL_NameColorantDefinitionType; }
    static iPPTL_GroupStatics& Statics();
    // The text of the definition's types (merged into the colorant parameters').
    static std::string SpecificationText();

    ColorantTypeEnum GetColorantType() const;
    void SetColorantType(ColorantTypeEnum type) const;

    // Both AlternateColorSpace and AlternateColorValue are present.
    bool HasAlternate() const;
    // The family of the space's name, or of the first element of its array.
    PPTL_Types::ColorSpaceFamily GetAlternateColorSpaceFamily() const;
    void SetAlternateColorSpaceFamily(PPTL_Types::ColorSpaceFamily family) const;
    void SetAlternateColorSpace(const CPDF_ColorSpace& space) const;
    std::vector<double> GetAlternateColorValue() const;
    void SetAlternateColorValue(const std::vector<double>& values) const;
    void SetAlternate(PPTL_Types::ColorSpaceFamily family, const std::vector<double>& values) const;
    void SetAlternate(const CPDF_ColorSpace& space, const std::vector<double>& values) const;

    bool HasNeutralDensity() const;
    // The entry itself, unconverted.
    GLOB_Object GetNeutralDensity() const;
    void SetNeutralDensity(double density) const;

    static ColorantTypeEnum ColorantTypeFromName(const std::string& name);
    static std::string ColorantTypeName(ColorantTypeEnum type);
};
