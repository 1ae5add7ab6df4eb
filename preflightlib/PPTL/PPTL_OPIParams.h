#pragma once
// The OPI checks of a preflight profile: comments incompatible with the
// chosen OPI versions, OPI in use with removal above an image resolution, and
// missing OPI images with a recursive search. The group's own schema
// also admits a boolean report level; the whole profile's does not.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameOPIParamsType = "OPIParamsType";

class PPTL_OPIParams : public iPPTL_GroupBase<PPTL_OPIParams> {
public:
    PPTL_OPIParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_OPIParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameOPIParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(OPIIncompatible)
    iPPTL_ENUM_PAIR(OPIIncompatibleChoices, OPIVersion)
    iPPTL_LEVEL_PAIR(OPIUsed)
    iPPTL_BOOLEAN_PAIR(RemoveOPI)
    iPPTL_NUMBER_PAIR(RemoveOPIAboveImageResolutionThreshold)
    iPPTL_LEVEL_PAIR(DetectOPIMissingImage)
    iPPTL_BOOLEAN_PAIR(SearchOPIMissingImageRecursively)
};
