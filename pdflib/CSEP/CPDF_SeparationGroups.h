#pragma once
// CPDF_SeparationGroups: sorts the pages of a document into groups, in the
// order the document first reaches them: a plate set holds every page that
// one "SeparationInfo" /Pages array lists, a single page one composite page.
// Pages are told apart by the identity of their page dictionaries. The page
// that starts a plate set belongs to it even when its own /Pages does not
// list it (it is then not in the set's page list); a /Pages entry outside
// the page tree is recorded as page 0.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GLOB/GLOB_Object.h"

class CPDF_Doc;

class CPDF_SeparationGroups {
public:
    static constexpr int32_t kSinglePage = 0;
    static constexpr int32_t kPlateSet = 1;

    CPDF_SeparationGroups() = default;
    explicit CPDF_SeparationGroups(const CPDF_Doc& doc);

    // Rebuilds every field. An invalid "SeparationInfo" throws the document
    // model's 1128014 and keeps the groups completed before that page.
    void Build(const CPDF_Doc& doc);
    void Clear();

    bool IsBuilt() const { return m_Built; }
    bool HasCompositePages() const { return m_HasCompositePages; }
    bool HasSeparatedPages() const { return m_HasSeparatedPages; }
    int32_t GetGroupCount() const { return static_cast<int32_t>(m_Groups.size()); }
    int32_t GetGroupKind(int32_t group) const { return m_GroupKinds[static_cast<size_t>(group)]; }
    const std::vector<int32_t>& GetGroup(int32_t group) const { return m_Groups[static_cast<size_t>(group)]; }
    int32_t GetPageCount() const { return m_PageCount; }
    // Every page's dictionary in page order, read once for the groups.
    const std::vector<GLOB_Object>& GetPageDicts() const { return m_PageDicts; }
    // The first group whose page list holds the index; -1 when none does.
    int32_t FindGroupOfPage(int32_t pageIndex) const;

private:
    bool m_Built = false;
    bool m_HasCompositePages = false;
    bool m_HasSeparatedPages = false;
    std::vector<int32_t> m_GroupKinds;
    std::vector<std::vector<int32_t>> m_Groups;
    int32_t m_PageCount = 0;
    std::vector<GLOB_Object> m_PageDicts;
};
