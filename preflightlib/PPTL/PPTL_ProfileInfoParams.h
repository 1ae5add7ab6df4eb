#pragma once
// The name, description and creator of a preflight profile, and whether it is
// the default one. Every setter validates.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameProfileInfoParamsType = "ProfileInfoParamsType";

class PPTL_ProfileInfoParams : public iPPTL_GroupBase<PPTL_ProfileInfoParams> {
public:
    PPTL_ProfileInfoParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_ProfileInfoParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameProfileInfoParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_STRING_PAIR(ProfileName)
    iPPTL_STRING_PAIR(ProfileDescription)
    iPPTL_STRING_PAIR(ProfileCreator)
    iPPTL_BOOLEAN_PAIR(ProfileIsDefault)
};
