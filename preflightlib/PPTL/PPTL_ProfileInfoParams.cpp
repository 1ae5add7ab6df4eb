#include "PPTL/PPTL_ProfileInfoParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string ProfileInfoSpecification()
{
    return iPPTL_SpecText(PPTL_NameProfileInfoParamsType)
        .String("ProfileName")
        .String("ProfileDescription")
        .String("ProfileCreator", false)
        .Boolean("ProfileIsDefault", false)
        .Text();
}

const char kProfileInfoDefaults[] =
    "<</ProfileName ()/ProfileDescription ()/ProfileCreator ()/ProfileIsDefault false>>";
}  // namespace

iPPTL_GroupStatics& PPTL_ProfileInfoParams::Statics()
{
    static iPPTL_GroupStatics statics(ProfileInfoSpecification, iPPTL_kParseDicts, kProfileInfoDefaults);
    return statics;
}

#define C PPTL_ProfileInfoParams
iPPTL_DEFINE_STRING(C, ProfileName, true)
iPPTL_DEFINE_STRING(C, ProfileDescription, true)
iPPTL_DEFINE_STRING(C, ProfileCreator, true)
iPPTL_DEFINE_BOOLEAN(C, ProfileIsDefault, true)
#undef C
