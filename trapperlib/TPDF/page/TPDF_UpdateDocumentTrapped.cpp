#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CPDF_SeparationGroups.h"
#include "GLOB/GLOB_Impl.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"

namespace {

bool IsPageTrapped(const CPDF_Page& page, bool own)
{
    if (own)
        return TPDF_PageTrapInfo(page).HasTraps();
    const GLOB_Object tools = TPDF_HdagTools(page).GetToolsDict();
    return !tools.IsEmpty() && tools.GetImpl()->DictKnown(tools, "SaveContents");
}

} // namespace

void TPDF_UpdateDocumentTrapped(const CPDF_Doc& doc, bool own)
{
    const CPDF_SeparationGroups groups(doc);
    const std::vector<GLOB_Object>& pages = groups.GetPageDicts();
    const int32_t count = groups.GetGroupCount();
    int32_t trapped = 0;
    for (int32_t g = 0; g < count; ++g) {
        if (groups.GetGroupKind(g) == CPDF_SeparationGroups::kPlateSet)
            continue;
        const CPDF_Page page(pages.at(static_cast<size_t>(groups.GetGroup(g).front())));
        if (IsPageTrapped(page, own))
            ++trapped;
    }
    const char* state = trapped == count ? "True" : trapped == 0 ? "False" : "Unknown";
    doc.SetTrapped(state);
}
