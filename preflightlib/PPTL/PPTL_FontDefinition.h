#pragma once
// The settings kept for one font name in the fonts group: the report level
// when the name is found, and whether to replace the font by a target font.
// Every setter validates.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameFontDefinitionType = "FontDefinitionType";

class PPTL_FontDefinition : public iPPTL_GroupBase<PPTL_FontDefinition> {
public:
    PPTL_FontDefinition(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_FontDefinition(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameFontDefinitionType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportNameDetected)
    iPPTL_BOOLEAN_PAIR(ReplaceFont)
    // Only a string reads; a name, which the schema admits, throws 1151007.
    iPPTL_STRING_PAIR(TargetFont)
};
