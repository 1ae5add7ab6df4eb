#include "TPDF/processor/TPDF_ObjectIDMap.h"

#include <algorithm>
#include <limits>

namespace {

// old + 1 and new + 1 without leaving the 32-bit range.
int32_t Successor(int32_t id)
{
    return id == std::numeric_limits<int32_t>::max() ? id : id + 1;
}

} // namespace

std::vector<TPDF_ObjectIDMap::Run>::const_iterator TPDF_ObjectIDMap::FindRun(int32_t oldID) const
{
    return std::lower_bound(m_Runs.begin(), m_Runs.end(), oldID,
                            [](const Run& run, int32_t id) { return run.m_LastOld < id; });
}

void TPDF_ObjectIDMap::Add(int32_t oldID, int32_t newID)
{
    if (!m_Runs.empty() && oldID == m_NextOld && newID == m_NextNew && m_Runs[m_Current].m_LastOld != oldID) {
        m_Runs[m_Current].m_LastOld = oldID;
    } else {
        const auto position = m_Runs.begin() + (FindRun(oldID) - m_Runs.cbegin());
        const auto inserted = m_Runs.insert(position, Run{oldID, oldID, newID});
        m_Current = static_cast<size_t>(inserted - m_Runs.begin());
    }
    m_NextOld = Successor(oldID);
    m_NextNew = Successor(newID);
}

int32_t TPDF_ObjectIDMap::Lookup(int32_t oldID) const
{
    const auto run = FindRun(oldID);
    if (run == m_Runs.end() || oldID < run->m_FirstOld)
        return 0;
    return static_cast<int32_t>(static_cast<int64_t>(run->m_FirstNew) + oldID - run->m_FirstOld);
}

int32_t TPDF_ObjectIDMap::RemapIDs(std::vector<int32_t>& ids) const
{
    int32_t result = kUnchanged;
    for (int32_t& id : ids) {
        const int32_t mapped = Lookup(id);
        if (mapped == 0)
            return kUnmapped;
        if (mapped != id) {
            id = mapped;
            result = kChanged;
        }
    }
    return result;
}

int32_t TPDF_ObjectIDMap::RemapBoundaryID(TPDF_BoundaryID& boundary) const
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    boundary.GetSides(&side1, &side2);
    const int32_t first = RemapIDs(side1);
    if (first == kUnmapped)
        return kUnmapped;
    const int32_t second = RemapIDs(side2);
    if (second == kUnmapped)
        return kUnmapped;
    if (first == kChanged || second == kChanged) {
        boundary.Set(side1, side2);
        return kChanged;
    }
    return kUnchanged;
}

bool TPDF_ObjectIDMap::IsIdentity() const
{
    return m_Runs.empty() ||
           (m_Runs.size() == 1 && m_Runs[0].m_FirstOld <= 1 && m_Runs[0].m_LastOld >= 1 && Lookup(1) == 1);
}

int32_t TPDF_ObjectIDMap::GetLargestOldID() const
{
    return m_Runs.empty() ? 0 : m_Runs.back().m_LastOld;
}
