#include "PPTL/PPTL_TextLineArtParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string TextLineArtSpecification()
{
    return iPPTL_SpecText(PPTL_NameTextLineArtParamsType)
        .Level("ReportSmallText")
        .Number("SmallTextLimit", 0, 1000)
        .Level("ReportSmallTextSizeInNSeps")
        .Number("SmallTextInNSepsLimit", 0, 1000)
        .Integer("SmallTextNumSepsThreshold", 0, 1000)
        .Level("ReportNonKnockoutWhiteText")
        .Boolean("KnockoutWhiteText")
        .Level("ReportNonOverprintBlackText")
        .Boolean("OverprintBlackText")
        .Number("BlackTextLimit", 0, 1000)
        .Level("ReportThinLines")
        .Number("LineWidthLimit", 0, 20)
        .Boolean("IncreaseThinLines")
        .Level("ReportThinLinesInNSeps")
        .Number("ThinLinesInNSepsLimit", 0, 1000)
        .Integer("ThinLinesNumSepsThreshold", 0, 1000)
        .Boolean("IncreaseThinLinesInNSeps")
        .Boolean("ProtectBlends")
        .Level("ReportInadequateFlatness")
        .Number("FlatnessLimit", 0, 100)
        .Boolean("ChangeFlatness")
        .Number("FlatnessNewLimit", 0, 100)
        .Level("ReportNonKnockoutWhiteObjects")
        .Boolean("KnockoutWhiteObjects")
        .Text();
}

const char kTextLineArtDefaults[] =
    "<</ReportSmallText                /Ignore/SmallTextLimit                 4"
    "/ReportSmallTextSizeInNSeps     /Ignore/SmallTextInNSepsLimit          6"
    "/SmallTextNumSepsThreshold      2"
    "/ReportNonKnockoutWhiteText     /Ignore/KnockoutWhiteText              false"
    "/ReportNonOverprintBlackText    /Ignore/OverprintBlackText             false/BlackTextLimit 10"
    "/ReportThinLines                /Ignore/LineWidthLimit                 2.0/IncreaseThinLines false"
    "/ReportThinLinesInNSeps         /Ignore/ThinLinesInNSepsLimit          5.0"
    "/ThinLinesNumSepsThreshold      2/IncreaseThinLinesInNSeps false/ProtectBlends false"
    "/ReportInadequateFlatness       /Ignore/FlatnessLimit                  1.0"
    "/ChangeFlatness                 false/FlatnessNewLimit                 1.0"
    "/ReportNonKnockoutWhiteObjects  /Ignore/KnockoutWhiteObjects           false>>";
}  // namespace

iPPTL_GroupStatics& PPTL_TextLineArtParams::Statics()
{
    static iPPTL_GroupStatics statics(TextLineArtSpecification, iPPTL_kParseAll, kTextLineArtDefaults);
    return statics;
}

#define C PPTL_TextLineArtParams
iPPTL_DEFINE_LEVEL(C, ReportSmallText, true)
iPPTL_DEFINE_NUMBER(C, SmallTextLimit, true)
iPPTL_DEFINE_LEVEL(C, ReportSmallTextSizeInNSeps, true)
iPPTL_DEFINE_NUMBER(C, SmallTextInNSepsLimit, true)
iPPTL_DEFINE_INTEGER(C, SmallTextNumSepsThreshold, true)
iPPTL_DEFINE_LEVEL(C, ReportNonKnockoutWhiteText, true)
iPPTL_DEFINE_BOOLEAN(C, KnockoutWhiteText, true)
iPPTL_DEFINE_LEVEL(C, ReportNonOverprintBlackText, true)
iPPTL_DEFINE_BOOLEAN(C, OverprintBlackText, true)
iPPTL_DEFINE_NUMBER(C, BlackTextLimit, true)
iPPTL_DEFINE_LEVEL(C, ReportThinLines, true)
iPPTL_DEFINE_NUMBER(C, LineWidthLimit, true)
iPPTL_DEFINE_BOOLEAN(C, IncreaseThinLines, true)
iPPTL_DEFINE_LEVEL(C, ReportThinLinesInNSeps, true)
iPPTL_DEFINE_NUMBER(C, ThinLinesInNSepsLimit, true)
iPPTL_DEFINE_INTEGER(C, ThinLinesNumSepsThreshold, true)
iPPTL_DEFINE_BOOLEAN(C, IncreaseThinLinesInNSeps, true)
iPPTL_DEFINE_BOOLEAN(C, ProtectBlends, true)
iPPTL_DEFINE_LEVEL(C, ReportInadequateFlatness, true)
iPPTL_DEFINE_NUMBER(C, FlatnessLimit, true)
iPPTL_DEFINE_BOOLEAN(C, ChangeFlatness, true)
iPPTL_DEFINE_NUMBER(C, FlatnessNewLimit, true)
iPPTL_DEFINE_LEVEL(C, ReportNonKnockoutWhiteObjects, true)
iPPTL_DEFINE_BOOLEAN(C, KnockoutWhiteObjects, true)
#undef C
