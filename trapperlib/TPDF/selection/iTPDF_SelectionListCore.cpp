#include "TPDF/selection/iTPDF_SelectionListCore.h"

#include <algorithm>
#include <ostream>

namespace {
constexpr uint16_t kScreeningKey = 2;
// The largest assignment entry a nibble holds apart from -1, which is 15.
constexpr int32_t kLargestPackedEntry = 14;

bool FitsTheKey(const std::vector<int32_t>& assignment)
{
    return assignment.size() <= static_cast<size_t>(TPDF_ObjectKey::kMaxAngles) &&
           std::all_of(assignment.begin(), assignment.end(),
                       [](int32_t entry) { return entry >= -1 && entry <= kLargestPackedEntry; });
}
} // namespace

bool iTPDF_SelectionListCore::GroupName::operator<(const GroupName& other) const
{
    if (key < other.key)
        return true;
    if (other.key < key)
        return false;
    return assignment < other.assignment;
}

bool iTPDF_SelectionListCore::GroupName::operator==(const GroupName& other) const
{
    return key == other.key && assignment == other.assignment;
}

iTPDF_SelectionListCore::GroupName iTPDF_SelectionListCore::NameOf(const TPDF_ObjectKey& key,
                                                                   const std::vector<int32_t>& assignment)
{
    if (key.GetWord(0) != kScreeningKey || FitsTheKey(assignment))
        return GroupName{key, {}};
    return GroupName{key, assignment};
}

iTPDF_SelectionListCore::iTPDF_SelectionListCore(int32_t separationCount, const TPDF_ObjectKeyMaker& keyMaker,
                                                 uint16_t firstTrapListNumber)
    : m_Colors(separationCount), m_NextTrapListNumber(firstTrapListNumber), m_KeyMaker(keyMaker)
{
}

iTPDF_SelectionListCore::iTPDF_SelectionListCore(const iTPDF_SelectionListCore& other)
    : m_Colors(other.m_Colors), m_TrapListNumbers(other.m_TrapListNumbers),
      m_NextTrapListNumber(other.m_NextTrapListNumber), m_GroupMap(other.m_GroupMap),
      m_SelectedGroup(other.m_SelectedGroup), m_HasPropertyChanges(other.m_HasPropertyChanges),
      m_HasTrapPropertyChanges(other.m_HasTrapPropertyChanges), m_ObjectsCount(other.m_ObjectsCount),
      m_TrapsCount(other.m_TrapsCount), m_BoundariesCount(other.m_BoundariesCount), m_HasScreens(other.m_HasScreens),
      m_KeyMaker(other.m_KeyMaker)
{
    // The copy's entries of the same keys, in the same order.
    m_GroupList.reserve(other.m_GroupList.size());
    for (const GroupRef& group : other.m_GroupList)
        m_GroupList.push_back(m_GroupMap.find(group->first));
    for (const auto& [id, group] : other.m_ObjectIndex)
        m_ObjectIndex.emplace_hint(m_ObjectIndex.end(), id, m_GroupMap.find(group->first));
}

std::ostream& iTPDF_SelectionListCore::Dump(std::ostream& out) const
{
    out << "internal TPDF SelectionList Core [ " << " Group Map contains " << m_GroupMap.size() << " objects"
        << " Group List : [ ";
    for (size_t i = 0; i < m_GroupList.size(); ++i) {
        out << " #" << i << " [ ";
        m_GroupList[i]->first.key.Print(out);
        out << ", ";
        m_GroupList[i]->second.Dump(out);
        out << " ] ";
    }
    return out << " ] selected group : " << m_SelectedGroup << " has property changes : "
               << (m_HasPropertyChanges ? 1 : 0) << " has trap property changes : "
               << (m_HasTrapPropertyChanges ? 1 : 0) << " objects count : " << m_ObjectsCount
               << " traps count : " << m_TrapsCount << " boundaries count : " << m_BoundariesCount
               << " has screens : " << (m_HasScreens ? 1 : 0) << " ] ";
}
