#pragma once
// The font checks of a preflight profile: fonts of each technology in use,
// fonts not embedded (optionally ignoring the base-14 fonts) with fixes to
// embed, subset or outline them, and artificial styles. Per-font-name
// settings live under FontDefinition; validating the group validates each of
// them. Every setter validates.

#include <vector>

#include "PPTL/PPTL_FontDefinition.h"
#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameFontsParamsType = "FontsParamsType";

class PPTL_FontsParams : public iPPTL_GroupBase<PPTL_FontsParams> {
public:
    PPTL_FontsParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_FontsParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameFontsParamsType; }
    static iPPTL_GroupStatics& Statics();
    // The group's types with the font-definition types merged in.
    static GLOB_Object GetSpecification();

    iPPTL_LEVEL_PAIR(ReportType1IsUsed)
    iPPTL_LEVEL_PAIR(ReportType3IsUsed)
    iPPTL_LEVEL_PAIR(ReportTrueTypeIsUsed)
    iPPTL_LEVEL_PAIR(ReportMultiMasterIsUsed)
    iPPTL_LEVEL_PAIR(ReportCompositeIsUsed)
    iPPTL_LEVEL_PAIR(ReportFontNotEmbedded)
    iPPTL_BOOLEAN_PAIR(IgnoreBase14Fonts)
    iPPTL_BOOLEAN_PAIR(OutlineFonts)
    iPPTL_BOOLEAN_PAIR(EmbedFonts)
    iPPTL_BOOLEAN_PAIR(SubsetFonts)
    iPPTL_LEVEL_PAIR(ReportArtificialBoldStyle)
    iPPTL_LEVEL_PAIR(ReportArtificialItalicStyle)
    iPPTL_LEVEL_PAIR(ReportArtificialOutlineStyle)
    iPPTL_LEVEL_PAIR(ReportArtificialShadowStyle)
    iPPTL_LEVEL_PAIR(ReportArtificialOutlineAndShadowStyle)

    bool HasFontDefinition(const std::string& fontName) const;
    // Validated; throws 1464021 when there is none for the name.
    PPTL_FontDefinition GetFontDefinition(const std::string& fontName) const;
    void SetFontDefinition(const std::string& fontName, const PPTL_FontDefinition& definition) const;
    PPTL_FontDefinition NewFontDefinition() const;
    std::vector<std::string> GetFontDefinitionNames() const;
    // Removes every definition; does not validate.
    void ClearFontDefinitions() const;

private:
    GLOB_Object Definitions() const { return GetDict().Get("FontDefinition"); }
};
