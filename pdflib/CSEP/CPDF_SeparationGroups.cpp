#include "CSEP/CPDF_SeparationGroups.h"

#include <algorithm>
#include <map>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/document/CPDF_SeparationInfo.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

const std::string kSeparationInfo = "SeparationInfo";

GLOB_ObjectId IdOf(const GLOB_Object& object)
{
    GLOB_ObjectId id;
    if (!object.IsEmpty())
        object.GetImpl()->GetObjectId(id, object);
    return id;
}

} // namespace

CPDF_SeparationGroups::CPDF_SeparationGroups(const CPDF_Doc& doc)
{
    Build(doc);
}

void CPDF_SeparationGroups::Clear()
{
    m_Built = false;
    m_HasCompositePages = false;
    m_HasSeparatedPages = false;
    m_GroupKinds.clear();
    m_Groups.clear();
    m_PageCount = 0;
    m_PageDicts.clear();
}

void CPDF_SeparationGroups::Build(const CPDF_Doc& doc)
{
    Clear();
    std::map<GLOB_ObjectId, int32_t> pageIndex;
    m_PageDicts = doc.GetPageDicts();
    const std::vector<GLOB_Object>& dicts = m_PageDicts;
    const auto count = static_cast<uint32_t>(dicts.size());
    for (uint32_t i = 0; i < count; ++i)
        pageIndex[IdOf(dicts[i])] = static_cast<int32_t>(i);

    std::map<GLOB_ObjectId, int32_t> groupOf;
    for (uint32_t a = 0; a < count; ++a) {
        const GLOB_Object& page = dicts[a];
        const GLOB_ObjectId id = IdOf(page);
        if (groupOf.count(id))
            continue;
        const auto g = static_cast<int32_t>(m_Groups.size());
        groupOf[id] = g;
        GLOB_Object info;
        if (page.GetImpl()->DictGetIfKnown(page, kSeparationInfo, info)) {
            m_HasSeparatedPages = true;
            m_GroupKinds.push_back(kPlateSet);
            const GLOB_Object pages = CPDF_SeparationInfo(info).GetPages();
            std::vector<int32_t> members;
            const int32_t n = pages.GetImpl()->ArrayLength(pages);
            for (int32_t k = 0; k < n; ++k) {
                const GLOB_ObjectId member = IdOf(pages.GetAt(k));
                groupOf[member] = g;
                members.push_back(pageIndex[member]);  // unknown pages enter as index 0
            }
            m_Groups.push_back(std::move(members));
        } else {
            m_HasCompositePages = true;
            m_GroupKinds.push_back(kSinglePage);
            m_Groups.push_back({static_cast<int32_t>(a)});
        }
    }
    m_PageCount = static_cast<int32_t>(count);
    m_Built = true;
}

int32_t CPDF_SeparationGroups::FindGroupOfPage(int32_t pageIndex) const
{
    for (size_t g = 0; g < m_Groups.size(); ++g)
        if (std::find(m_Groups[g].begin(), m_Groups[g].end(), pageIndex) != m_Groups[g].end())
            return static_cast<int32_t>(g);
    return -1;
}
