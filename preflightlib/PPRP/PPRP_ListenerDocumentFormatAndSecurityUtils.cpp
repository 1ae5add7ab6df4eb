#include "PPRP/PPRP_ListenerDocumentFormatAndSecurityUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

using iPPRP_FormatGroups = PPRP_ListenerDocumentFormatAndSecurityUtils::Groups;

// The level and fix of a document-group or metadata-group key.
#define iPPRP_D(Getter) [](const iPPRP_FormatGroups& g) { return g.document.Get##Getter(); }
#define iPPRP_M(Getter) [](const iPPRP_FormatGroups& g) { return g.metadata.Get##Getter(); }

bool PPRP_ListenerDocumentFormatAndSecurityUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<iPPRP_FormatGroups>> rules = {
        {{1464086, 1464087}, iPPRP_D(ReportPDFVersionCompatibility), nullptr},
        {{1464088}, iPPRP_D(ReportNonOptimalCompression), iPPRP_D(CompressStreamsWithZIP)},
        {{1464089}, iPPRP_D(ReportDocumentASCIIEncoded), iPPRP_D(RemoveASCIIEncoding)},
        {{1464090}, iPPRP_D(ReportDocumentIsDamaged), nullptr},
        {{1464091}, iPPRP_D(ReportQuillaFiles), nullptr},
        {{1464092, 1464093}, iPPRP_D(ReportEncryption), nullptr},
        {{1464094, 1464095}, iPPRP_D(ReportPrinting), nullptr},
        {{1464096, 1464097}, iPPRP_D(ReportContentEditing), nullptr},
        {{1464098, 1464099}, iPPRP_D(ReportEditAnnotationAndAuthoringForm), nullptr},
        {{1464128}, iPPRP_M(ReportInteractiveForm), iPPRP_M(RemoveInteractiveForm)},
        {{1464129}, iPPRP_M(ReportBookmarks), iPPRP_M(RemoveBookmarks)},
        {{1464130}, iPPRP_M(ReportArticleThreads), iPPRP_M(RemoveArticleThreads)},
        {{1464131}, iPPRP_M(ReportJavaScript), iPPRP_M(RemoveJavaScript)},
        {{1464132}, iPPRP_M(ReportThumbnail), iPPRP_M(RemoveThumbnail)},
        {{1464133}, iPPRP_M(ReportUnusedDestinations), iPPRP_M(RemoveUnusedDestinations)},
        {{1464134}, iPPRP_M(ReportActions), iPPRP_M(RemoveActions)},
        {{1464135}, iPPRP_M(ReportMarkedContent), iPPRP_M(RemoveMarkedContent)},
    };
    return iPPRP_Answer(rules, m_Groups, code, settings);
}

#undef iPPRP_D
#undef iPPRP_M
