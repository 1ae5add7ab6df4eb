#pragma once
// The spot-colour checks of a preflight profile: spot colours in use,
// ambiguous definitions, alternate spaces that are not press spaces, spot
// names with a catalogue suffix, the number of separations against a
// threshold, and conversion to process colours. It also keeps the settings of
// each named colorant under Colorants; validating the group validates every
// colorant and its definition.

#include <vector>

#include "PPTL/PPTL_ColorantParams.h"
#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameSpotColorParamsType = "SpotColorParamsType";

class PPTL_SpotColorParams : public iPPTL_GroupBase<PPTL_SpotColorParams> {
public:
    // The catalogue suffixes; values follow this order.
    enum SpotSuffixEnum : int32_t { C = 0, CV = 1, CVC = 2, CVS = 3, CVU = 4, CVP = 5 };

    PPTL_SpotColorParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_SpotColorParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameSpotColorParamsType; }
    static iPPTL_GroupStatics& Statics();
    // The group's types with the colorant-parameter types merged in.
    static GLOB_Object GetSpecification();

    iPPTL_LEVEL_PAIR(ReportSpotColorIsUsed)
    iPPTL_BOOLEAN_PAIR(ConvertSpotsToProcess)
    iPPTL_LEVEL_PAIR(ReportDefintionIsAmiguouse)
    iPPTL_BOOLEAN_PAIR(FixAmbiguousSpots)
    iPPTL_LEVEL_PAIR(ReportSpotACSIsNotPressSpace)
    iPPTL_LEVEL_PAIR(ReportSpotSuffix)
    iPPTL_BOOLEAN_PAIR(ResolveSpotSuffixConflict)
    iPPTL_LEVEL_PAIR(ReportSeparationsNumber)
    iPPTL_ENUM_PAIR(SeparationsNumberComparisonFunction, ComparisonFunction)
    iPPTL_INTEGER_PAIR(SeparationsNumberThreshold)
    iPPTL_BOOLEAN_PAIR(DontCountCMYK)
    iPPTL_BOOLEAN_PAIR(DontCountALL)
    iPPTL_BOOLEAN_PAIR(DontCountCustomSpot)
    iPPTL_STRING_PAIR(CustomSpotName)

    SpotSuffixEnum GetSpotSuffixName() const;
    std::string GetSpotSuffixNameText() const;
    void SetSpotSuffixName(SpotSuffixEnum suffix) const;

    bool HasColorant(const std::string& name) const;
    // Validated; throws 1464021 when the group has no such colorant.
    PPTL_ColorantParams GetColorantParams(const std::string& name) const;
    void SetColorantParams(const std::string& name, const PPTL_ColorantParams& params) const;
    // From the defaults, in the group's document; not yet stored.
    PPTL_ColorantParams NewColorantParams() const;
    std::vector<std::string> GetColorantNames() const;
    // Removes every colorant; does not validate.
    void ClearColorants() const;

private:
    GLOB_Object Colorants() const { return GetDict().Get("Colorants"); }
};
