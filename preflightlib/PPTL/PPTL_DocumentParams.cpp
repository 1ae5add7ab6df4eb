#include "PPTL/PPTL_DocumentParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string DocumentSpecification()
{
    return iPPTL_SpecText(PPTL_NameDocumentParamsType)
        .Typed("ReportEncryption", "ReportAction")
        .Names("EncryptionComparisonFunction", {"Equal", "NotEqual"})
        .Typed("ReportPrinting", "ReportAction")
        .Names("PrintingComparisonFunction", {"Equal", "NotEqual"})
        .Typed("ReportContentEditing", "ReportAction")
        .Names("ContentEditingComparisonFunction", {"Equal", "NotEqual"})
        .Typed("ReportEditAnnotationAndAuthoringForm", "ReportAction")
        .Names("EditAnnotationAndAuthoringFormComparisonFunction", {"Equal", "NotEqual"})
        .Typed("ReportPDFVersionCompatibility", "ReportAction")
        .Names("PDFVersionCompatibilityOptions", {"PDFVersion13", "PDFVersion14", "PDFVersion15"})
        .Typed("ReportNonOptimalCompression", "ReportAction")
        .Boolean("CompressStreamsWithZIP")
        .Typed("ReportDocumentASCIIEncoded", "ReportAction")
        .Boolean("RemoveASCIIEncoding")
        .Typed("ReportDocumentIsDamaged", "ReportAction")
        .Typed("ReportQuillaFiles", "ReportAction")
        .Type("ReportAction", std::string("<</Types[/Name]/Values<</Name") + iPPTL_SpecText::LevelNames() + ">>>>")
        .Text();
}

const char kDocumentDefaults[] =
    "<</ReportEncryption /Ignore/EncryptionComparisonFunction /Equal"
    "/ReportPrinting /Ignore/PrintingComparisonFunction /Equal"
    "/ReportContentEditing /Ignore/ContentEditingComparisonFunction /Equal"
    "/ReportEditAnnotationAndAuthoringForm /Ignore/EditAnnotationAndAuthoringFormComparisonFunction /Equal"
    "/ReportPDFVersionCompatibility /Ignore/PDFVersionCompatibilityOptions /PDFVersion13"
    "/ReportNonOptimalCompression /Notify/CompressStreamsWithZIP true"
    "/ReportDocumentASCIIEncoded /Notify/RemoveASCIIEncoding true"
    "/ReportDocumentIsDamaged /Notify/ReportQuillaFiles /Ignore>>";
}  // namespace

iPPTL_GroupStatics& PPTL_DocumentParams::Statics()
{
    static iPPTL_GroupStatics statics(DocumentSpecification, iPPTL_kParseAll, kDocumentDefaults);
    return statics;
}

#define C PPTL_DocumentParams
iPPTL_DEFINE_LEVEL(C, ReportEncryption, true)
iPPTL_DEFINE_ENUM(C, EncryptionComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportPrinting, true)
iPPTL_DEFINE_ENUM(C, PrintingComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportContentEditing, true)
iPPTL_DEFINE_ENUM(C, ContentEditingComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportEditAnnotationAndAuthoringForm, true)
iPPTL_DEFINE_ENUM(C, EditAnnotationAndAuthoringFormComparisonFunction, ComparisonFunction, true, true)
iPPTL_DEFINE_LEVEL(C, ReportPDFVersionCompatibility, true)
iPPTL_DEFINE_ENUM(C, PDFVersionCompatibilityOptions, PDFVersion, true, true)
iPPTL_DEFINE_LEVEL(C, ReportNonOptimalCompression, true)
iPPTL_DEFINE_BOOLEAN(C, CompressStreamsWithZIP, false)
iPPTL_DEFINE_LEVEL(C, ReportDocumentASCIIEncoded, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveASCIIEncoding, false)
iPPTL_DEFINE_LEVEL(C, ReportDocumentIsDamaged, true)
iPPTL_DEFINE_LEVEL(C, ReportQuillaFiles, true)
#undef C
