#pragma once
// The PDF/X checks of a preflight profile: conformance to a chosen PDF/X
// version with conversion, PostScript fragments with removal, and output
// intents with a default, standard or custom CMYK target profile (the
// standard and custom choices require their profile's entry). Every setter
// validates.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NamePDFXParamsType = "PDFXParamsType";

class PPTL_PDFXParams : public iPPTL_GroupBase<PPTL_PDFXParams> {
public:
    PPTL_PDFXParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_PDFXParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NamePDFXParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportDocumentConformToPDFX)
    iPPTL_LEVEL_PAIR(ReportPostscriptFragments)
    iPPTL_LEVEL_PAIR(ReportOutputIntentsConformWithPDFX)
    iPPTL_ENUM_PAIR(PDFXVersion, PDFXVersion)
    iPPTL_BOOLEAN_PAIR(ConvertPDFToPDFX)
    iPPTL_BOOLEAN_PAIR(RemovePostscriptFragments)
    iPPTL_ENUM_PAIR(OutputIntentsType, OutputIntents)
    iPPTL_STRING_PAIR(CMYKStandardTargetProfile)
    iPPTL_STRING_PAIR(CMYKCustomTargetProfile)
    iPPTL_STRING_PAIR(CMYKStandardTargetProfilePath)
    iPPTL_STRING_PAIR(CMYKCustomTargetProfilePath)
};
