#pragma once
// The text and line-art checks of a preflight profile: small text (overall and
// in several separations), white text that does not knock out, black text
// that does not overprint, thin lines, blends, flatness and white objects.
// Every setter validates the group.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameTextLineArtParamsType = "TextLineArtParamsType";

class PPTL_TextLineArtParams : public iPPTL_GroupBase<PPTL_TextLineArtParams> {
public:
    PPTL_TextLineArtParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_TextLineArtParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameTextLineArtParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportSmallText)
    iPPTL_NUMBER_PAIR(SmallTextLimit)
    iPPTL_LEVEL_PAIR(ReportSmallTextSizeInNSeps)
    iPPTL_NUMBER_PAIR(SmallTextInNSepsLimit)
    iPPTL_INTEGER_PAIR(SmallTextNumSepsThreshold)
    iPPTL_LEVEL_PAIR(ReportNonKnockoutWhiteText)
    iPPTL_BOOLEAN_PAIR(KnockoutWhiteText)
    iPPTL_LEVEL_PAIR(ReportNonOverprintBlackText)
    iPPTL_BOOLEAN_PAIR(OverprintBlackText)
    iPPTL_NUMBER_PAIR(BlackTextLimit)
    iPPTL_LEVEL_PAIR(ReportThinLines)
    iPPTL_NUMBER_PAIR(LineWidthLimit)
    iPPTL_BOOLEAN_PAIR(IncreaseThinLines)
    iPPTL_LEVEL_PAIR(ReportThinLinesInNSeps)
    iPPTL_NUMBER_PAIR(ThinLinesInNSepsLimit)
    iPPTL_INTEGER_PAIR(ThinLinesNumSepsThreshold)
    iPPTL_BOOLEAN_PAIR(IncreaseThinLinesInNSeps)
    iPPTL_BOOLEAN_PAIR(ProtectBlends)
    iPPTL_LEVEL_PAIR(ReportInadequateFlatness)
    iPPTL_NUMBER_PAIR(FlatnessLimit)
    iPPTL_BOOLEAN_PAIR(ChangeFlatness)
    iPPTL_NUMBER_PAIR(FlatnessNewLimit)
    iPPTL_LEVEL_PAIR(ReportNonKnockoutWhiteObjects)
    iPPTL_BOOLEAN_PAIR(KnockoutWhiteObjects)
};
