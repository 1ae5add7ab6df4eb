#pragma once
// The check category of the document's format and security and of its
// interactive content: the document group first, then the metadata group.

#include "PPRP/PPRP_ListenerCategoryUtils.h"
#include "PPTL/PPTL_DocumentParams.h"
#include "PPTL/PPTL_MetadataParams.h"

class PPRP_ListenerDocumentFormatAndSecurityUtils : public PPRP_ListenerCategoryUtils {
public:
    PPRP_ListenerDocumentFormatAndSecurityUtils(const PPTL_DocumentParams& document, const PPTL_MetadataParams& metadata)
        : PPRP_ListenerCategoryUtils(1), m_Groups{document, metadata}
    {
    }

    bool GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const override;

    struct Groups {
        PPTL_DocumentParams document;
        PPTL_MetadataParams metadata;
    };

private:
    Groups m_Groups;
};
