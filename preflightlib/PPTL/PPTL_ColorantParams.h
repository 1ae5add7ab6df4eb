#pragma once
// The settings of one colorant of the spot-colour group: how it is reported
// and converted, whether the PDF's own definition is replaced (or forcibly
// replaced), by which definition, and to which target it maps. A replacing
// flag set to true requires a definition.

#include <vector>

#include "PPTL/PPTL_ColorantDefinition.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameColorantParamsType = "ColorantParamsType";

class PPTL_ColorantParams : public iPPTL_GroupBase<PPTL_ColorantParams> {
public:
    enum ConversionTypeEnum : int32_t {
        ConvertNone = 0,
        ConvertToProcess = 1,
        ConvertCustom = 2,
        ConvertSpecial = 3,
        ConvertRecipe = 4
    };
    // All and None convert, but the schema refuses them as values.
    enum SpecialColorantEnum : int32_t { Cyan = 0, Magenta = 1, Yellow = 2, Black = 3, All = 4, None = 5 };

    PPTL_ColorantParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    // Parsed from the defaults, then validated.
    explicit PPTL_ColorantParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) { ValidateGroup(); }

    static const std::string& TypeName() { return PPTL_NameColorantParamsType; }
    static iPPTL_GroupStatics& Statics();
    // The colorant-parameter types merged with the colorant-definition types,
    // built once.
    static GLOB_Object GetSpecification();

    PPTL_ReportLevel GetColorantReportLevel() const;
    void SetColorantReportLevel(PPTL_ReportLevel level) const;
    ConversionTypeEnum GetConversionType() const;
    void SetConversionType(ConversionTypeEnum type) const;
    SpecialColorantEnum GetSpecialColorantName() const;
    void SetSpecialColorantName(SpecialColorantEnum colorant) const;

    bool GetReplacePDFDefinition() const;
    bool GetForceReplacePDFDefinition() const;
    // Sets the flag to true and stores the definition, then validates.
    void SetReplacementDefinition(const PPTL_ColorantDefinition& definition) const;
    void SetForcedReplacementDefinition(const PPTL_ColorantDefinition& definition) const;
    // Sets the flag to false; the definition stays.
    void ClearReplacePDFDefinition() const;
    void ClearForceReplacePDFDefinition() const;

    bool HasDefinition() const;
    // Without validation; throws 1464021 when absent.
    PPTL_ColorantDefinition GetDefinition() const;
    void SetDefinition(const PPTL_ColorantDefinition& definition) const;
    bool HasMapTarget() const;
    std::string GetMapTarget() const;
    void SetMapTarget(const std::string& target) const;

    PPTL_ColorantDefinition NewColorantDefinition(PPTL_ColorantDefinition::ColorantTypeEnum type) const;

    static ConversionTypeEnum ConversionTypeFromName(const std::string& name);
    static std::string ConversionTypeName(ConversionTypeEnum type);
    static SpecialColorantEnum SpecialColorantFromName(const std::string& name);
    static std::string SpecialColorantName(SpecialColorantEnum colorant);
};
