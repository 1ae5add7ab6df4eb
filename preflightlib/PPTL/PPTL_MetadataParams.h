#pragma once
// The checks of interactive content and navigation aids: forms, thumbnails,
// bookmarks, article threads, unused destinations, marked content, scripts
// and actions, each reported and optionally removed. A profile may lack this
// group. Every setter validates the group.

#include "PPTL/iPPTL_Accessors.h"
#include "PPTL/iPPTL_GroupBase.h"

inline const std::string PPTL_NameMetadataParamsType = "MetadataParamsType";

class PPTL_MetadataParams : public iPPTL_GroupBase<PPTL_MetadataParams> {
public:
    PPTL_MetadataParams(const GLOB_Object& dict, bool validate) : iPPTL_GroupBase(dict, validate) {}
    explicit PPTL_MetadataParams(const GLOB_Doc& doc) : iPPTL_GroupBase(doc) {}

    static const std::string& TypeName() { return PPTL_NameMetadataParamsType; }
    static iPPTL_GroupStatics& Statics();

    iPPTL_LEVEL_PAIR(ReportInteractiveForm)
    iPPTL_BOOLEAN_PAIR(RemoveInteractiveForm)
    iPPTL_LEVEL_PAIR(ReportThumbnail)
    iPPTL_BOOLEAN_PAIR(RemoveThumbnail)
    iPPTL_LEVEL_PAIR(ReportBookmarks)
    iPPTL_BOOLEAN_PAIR(RemoveBookmarks)
    iPPTL_LEVEL_PAIR(ReportArticleThreads)
    iPPTL_BOOLEAN_PAIR(RemoveArticleThreads)
    iPPTL_LEVEL_PAIR(ReportUnusedDestinations)
    iPPTL_BOOLEAN_PAIR(RemoveUnusedDestinations)
    iPPTL_LEVEL_PAIR(ReportMarkedContent)
    iPPTL_BOOLEAN_PAIR(RemoveMarkedContent)
    iPPTL_LEVEL_PAIR(ReportJavaScript)
    iPPTL_BOOLEAN_PAIR(RemoveJavaScript)
    iPPTL_LEVEL_PAIR(ReportActions)
    iPPTL_BOOLEAN_PAIR(RemoveActions)
};
