#pragma once
// The document-wide checks of security settings, PDF version, stream
// compression and encoding, damaged files and files of a PDF-preparation
// tool. Every setter validates the group except those of
// CompressStreamsWithZIP and RemoveASCIIEncoding, which only store.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameDocumentParamsType = "DocumentParamsType";

class PPTL_DocumentParams : public iPPTL_GroupBase<PPTL_DocumentParams> {
public:
    PPTL_DocumentParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_DocumentParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameDocumentParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportEncryption)
    iPPTL_ENUM_PAIR(EncryptionComparisonFunction, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportPrinting)
    iPPTL_ENUM_PAIR(PrintingComparisonFunction, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportContentEditing)
    iPPTL_ENUM_PAIR(ContentEditingComparisonFunction, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportEditAnnotationAndAuthoringForm)
    iPPTL_ENUM_PAIR(EditAnnotationAndAuthoringFormComparisonFunction, ComparisonFunction)
    iPPTL_LEVEL_PAIR(ReportPDFVersionCompatibility)
    iPPTL_ENUM_PAIR(PDFVersionCompatibilityOptions, PDFVersion)
    iPPTL_LEVEL_PAIR(ReportNonOptimalCompression)
    iPPTL_BOOLEAN_PAIR(CompressStreamsWithZIP)
    iPPTL_LEVEL_PAIR(ReportDocumentASCIIEncoded)
    iPPTL_BOOLEAN_PAIR(RemoveASCIIEncoding)
    iPPTL_LEVEL_PAIR(ReportDocumentIsDamaged)
    iPPTL_LEVEL_PAIR(ReportQuillaFiles)
};
