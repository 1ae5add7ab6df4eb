#include "PPRP/PPRP_ListenerColorCategoryUtils.h"

#include "PPRP/iPPRP_CodeTable.h"

using iPPRP_ColorGroups = PPRP_ListenerColorCategoryUtils::Groups;

#define iPPRP_C(Getter) [](const iPPRP_ColorGroups& g) { return g.color.Get##Getter(); }

bool PPRP_ListenerColorCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<iPPRP_ColorGroups>> rules = {
        {{1464017}, iPPRP_C(ReportNotAPressColorSpaceIsUsed),
         [](const iPPRP_ColorGroups& g) { return g.fixNotAPressColorSpace; }},
        {{1464022}, iPPRP_C(ReportInkCoverageIsHigherThan), nullptr},
        {{1464023}, iPPRP_C(ReportRenderingIntentForLineartIsNot), iPPRP_C(ChangeRenderingIntentForLineart)},
        {{1464024}, iPPRP_C(ReportRenderingIntentForImagesIsNot), iPPRP_C(ChangeRenderingIntentForImages)},
        {{1464025}, iPPRP_C(ReportCustomTransferFunction),
         [](const iPPRP_ColorGroups& g) {
             return g.color.GetRemoveCustomTransferFunction() || g.color.GetApplyTransferFunction();
         }},
        {{1464026, 1464027}, iPPRP_C(ReportCustomTransferFunction), nullptr},
        {{1464028}, iPPRP_C(ReportUCRFunction), iPPRP_C(RemoveUCRFunction)},
        {{1464029}, iPPRP_C(ReportCustomHalftoneFunction), iPPRP_C(RemoveCustomHalftoneFunction)},
        {{1464030}, iPPRP_C(ReportBGFunction), iPPRP_C(RemoveBGFunction)},
        {{1464039}, iPPRP_C(ReportRgbBlack), iPPRP_C(ReplaceWithGraySpaceBlack)},
        {{1464040}, iPPRP_C(ReportRgbGray), iPPRP_C(ReplaceWithGraySpaceGray)},
        {{1464042, 1464043}, iPPRP_C(ReportICCUsedInLineart),
         [](const iPPRP_ColorGroups& g) {
             return g.color.GetICCOperationForLineart() != PPTL_Types::ICCOperation::NoOperation;
         }},
        {{1464076, 1464077}, iPPRP_C(ReportICCUsedInImages),
         [](const iPPRP_ColorGroups& g) {
             return g.color.GetICCOperationForImages() != PPTL_Types::ICCOperation::NoOperation;
         }},
        {{1464100}, iPPRP_C(ReportPatternOrIndexedIsUsed), nullptr},
        {{1464153}, iPPRP_C(ReportInkCoverageIsLowerThan), nullptr},
    };
    return iPPRP_Answer(rules, m_Groups, code, settings);
}

#undef iPPRP_C
