#include "PPTL/PPTL_MetadataParams.h"

#include "PPTL/iPPTL_SpecText.h"

namespace {
std::string MetadataSpecification()
{
    return iPPTL_SpecText(PPTL_NameMetadataParamsType)
        .Level("ReportInteractiveForm")
        .Boolean("RemoveInteractiveForm")
        .Level("ReportThumbnail")
        .Boolean("RemoveThumbnail")
        .Level("ReportBookmarks")
        .Boolean("RemoveBookmarks")
        .Level("ReportArticleThreads")
        .Boolean("RemoveArticleThreads")
        .Level("ReportUnusedDestinations")
        .Boolean("RemoveUnusedDestinations")
        .Level("ReportMarkedContent")
        .Boolean("RemoveMarkedContent")
        .Level("ReportJavaScript")
        .Boolean("RemoveJavaScript")
        .Level("ReportActions")
        .Boolean("RemoveActions")
        .Type("ReportAction", std::string("<</Types[/Name]/Values<</Name") + iPPTL_SpecText::LevelNames() + ">>>>")
        .Text();
}

const char kMetadataDefaults[] =
    "<<"
    "/ReportInteractiveForm /Ignore/RemoveInteractiveForm false"
    "/ReportThumbnail /Ignore/RemoveThumbnail false"
    "/ReportBookmarks /Ignore/RemoveBookmarks false"
    "/ReportArticleThreads /Ignore/RemoveArticleThreads false"
    "/ReportUnusedDestinations /Ignore/RemoveUnusedDestinations false"
    "/ReportMarkedContent /Ignore/RemoveMarkedContent false"
    "/ReportJavaScript /Ignore/RemoveJavaScript false"
    "/ReportActions /Ignore/RemoveActions false"
    ">>";
}  // namespace

iPPTL_GroupStatics& PPTL_MetadataParams::Statics()
{
    static iPPTL_GroupStatics statics(MetadataSpecification, iPPTL_kParseAll, kMetadataDefaults);
    return statics;
}

#define C PPTL_MetadataParams
iPPTL_DEFINE_LEVEL(C, ReportInteractiveForm, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveInteractiveForm, true)
iPPTL_DEFINE_LEVEL(C, ReportThumbnail, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveThumbnail, true)
iPPTL_DEFINE_LEVEL(C, ReportBookmarks, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveBookmarks, true)
iPPTL_DEFINE_LEVEL(C, ReportArticleThreads, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveArticleThreads, true)
iPPTL_DEFINE_LEVEL(C, ReportUnusedDestinations, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveUnusedDestinations, true)
iPPTL_DEFINE_LEVEL(C, ReportMarkedContent, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveMarkedContent, true)
iPPTL_DEFINE_LEVEL(C, ReportJavaScript, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveJavaScript, true)
iPPTL_DEFINE_LEVEL(C, ReportActions, true)
iPPTL_DEFINE_BOOLEAN(C, RemoveActions, true)
#undef C
