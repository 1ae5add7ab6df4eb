#include "TPDF/selection/TPDF_SelectionList.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "GLIB/GLIB_Log.h"
#include "TPDF/selection/TPDF_TintPredicates.h"
#include "TPDF/selection/iTPDF_SelectionListCore.h"

namespace {

using GroupMap = iTPDF_SelectionListCore::GroupMap;
using GroupRef = iTPDF_SelectionListCore::GroupRef;
using GroupName = iTPDF_SelectionListCore::GroupName;

constexpr uint16_t kNoColor = 65535;

[[noreturn]] void ListMisuse(const std::string& text, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "iTPDF_SelectionListCore", line); // throws
    throw; // not reached: the FATAL level throws
}

// What a change added to the core, taken back when the change fails.
class ChangeUndo {
public:
    explicit ChangeUndo(iTPDF_SelectionListCore& core)
        : m_Core(core), m_ColorCount(core.m_Colors.GetColorCount()), m_NextNumber(core.m_NextTrapListNumber)
    {
    }
    void NumberedList(std::map<std::vector<int32_t>, uint16_t>::iterator entry) { m_Numbered = entry; }
    void MadeGroup(GroupRef group) { m_Group = group; }
    void Rollback()
    {
        if (m_Group) {
            std::vector<GroupRef>& list = m_Core.m_GroupList;
            const auto position = std::find(list.begin(), list.end(), *m_Group);
            if (position != list.end())
                list.erase(position);
            m_Core.m_GroupMap.erase(*m_Group);
        }
        if (m_Numbered)
            m_Core.m_TrapListNumbers.erase(*m_Numbered);
        m_Core.m_NextTrapListNumber = m_NextNumber;
        m_Core.m_Colors.ForgetColorsFrom(m_ColorCount);
    }

private:
    iTPDF_SelectionListCore& m_Core;
    int32_t m_ColorCount;
    uint16_t m_NextNumber;
    std::optional<std::map<std::vector<int32_t>, uint16_t>::iterator> m_Numbered;
    std::optional<GroupRef> m_Group;
};

// Runs a change; when it throws, what it added goes before the exception
// passes on.
template <typename Change>
auto Transact(iTPDF_SelectionListCore& core, Change change)
{
    ChangeUndo undo(core);
    try {
        return change(undo);
    } catch (...) {
        undo.Rollback();
        throw;
    }
}

GroupRef FindOrMakeGroup(iTPDF_SelectionListCore& core, const GroupName& key, bool objectGroup,
                         ChangeUndo& undo)
{
    const GroupRef found = core.m_GroupMap.find(key);
    if (found != core.m_GroupMap.end())
        return found;
    const GroupRef made = core.m_GroupMap.emplace(key, iTPDF_SelectionGroup(objectGroup)).first;
    try {
        core.m_GroupList.push_back(made);
    } catch (...) {
        core.m_GroupMap.erase(made);
        throw;
    }
    undo.MadeGroup(made);
    return made;
}

// The boundary key of two colours and the orientation (false when the
// second colour has the smaller index).
GroupName BoundaryKey(uint16_t a, uint16_t b, uint16_t trapListNumber, bool trapped, bool& orientation)
{
    orientation = !(b < a);
    const uint16_t low = orientation ? a : b;
    const uint16_t high = orientation ? b : a;
    return iTPDF_SelectionListCore::NameOf(trapped
                                               ? TPDF_ObjectKeyBase::MakeTrappedBoundaryKey(trapListNumber, low, high)
                                               : TPDF_ObjectKeyBase::MakeBoundaryKey(low, high));
}

uint16_t TrapListNumber(iTPDF_SelectionListCore& core, const std::vector<int32_t>& trapIDs, ChangeUndo& undo)
{
    const auto found = core.m_TrapListNumbers.find(trapIDs);
    if (found != core.m_TrapListNumbers.end())
        return found->second;
    const uint16_t number = core.m_NextTrapListNumber;
    undo.NumberedList(core.m_TrapListNumbers.emplace(trapIDs, number).first);
    ++core.m_NextTrapListNumber;
    return number;
}

uint32_t PositionOf(const iTPDF_SelectionListCore& core, const GroupName& key)
{
    for (size_t i = 0; i < core.m_GroupList.size(); ++i)
        if (core.m_GroupList[i]->first == key)
            return static_cast<uint32_t>(i);
    return static_cast<uint32_t>(core.m_GroupList.size());
}

// Counts of a trap group's toggle and of its trap change.
void CountToggle(iTPDF_SelectionListCore& core, int32_t result, int line)
{
    switch (result) {
    case iTPDF_SelectionGroup::kAdded:
        ++core.m_BoundariesCount;
        break;
    case iTPDF_SelectionGroup::kRemovedUntrapped:
        --core.m_BoundariesCount;
        break;
    case iTPDF_SelectionGroup::kRemovedTrapped:
        --core.m_TrapsCount;
        break;
    default:
        ListMisuse("invalid merge result", line);
    }
}

void CountTrapChange(iTPDF_SelectionListCore& core, int32_t result, int line)
{
    switch (result) {
    case iTPDF_SelectionGroup::kTrapUnchanged:
        break;
    case iTPDF_SelectionGroup::kBecameTrapped:
        --core.m_BoundariesCount;
        ++core.m_TrapsCount;
        break;
    case iTPDF_SelectionGroup::kStoppedTrapped:
        --core.m_TrapsCount;
        ++core.m_BoundariesCount;
        break;
    default:
        ListMisuse("invalid init result", line);
    }
}

} // namespace

TPDF_SelectionList::TPDF_SelectionList()
    : m_Core(new iTPDF_SelectionListCore(0, TPDF_GetBaseKeyMaker(), 0))
{
}

TPDF_SelectionList::TPDF_SelectionList(int32_t separationCount, const TPDF_ObjectKeyMaker& keyMaker)
    : m_Core(new iTPDF_SelectionListCore(separationCount, keyMaker, 4))
{
}

TPDF_SelectionList::TPDF_SelectionList(const TPDF_SelectionList& other) = default;
TPDF_SelectionList& TPDF_SelectionList::operator=(const TPDF_SelectionList& other) = default;
TPDF_SelectionList::~TPDF_SelectionList() = default;

void TPDF_SelectionList::MakeUnique()
{
    if (m_Core.GetCount() > 1)
        m_Core = TMPL_ReferenceCountPointer<iTPDF_SelectionListCore>(new iTPDF_SelectionListCore(*m_Core));
}

iTPDF_SelectionListCore& TPDF_SelectionList::Mutable()
{
    MakeUnique();
    return *m_Core;
}

iTPDF_SelectionGroup& TPDF_SelectionList::Group(uint32_t groupIndex) const
{
    if (groupIndex >= m_Core->m_GroupList.size())
        ListMisuse("invalid group index " + std::to_string(groupIndex), __LINE__);
    return m_Core->m_GroupList[groupIndex]->second;
}

std::ostream& TPDF_SelectionList::Dump(std::ostream& out) const
{
    out << " TPDF_SelectionList [ ";
    m_Core->Dump(out);
    return out << " ] ";
}

bool TPDF_SelectionList::ToggleObject(const TSIF_ObjectSpec& spec)
{
    iTPDF_SelectionListCore& core = Mutable();
    return Transact(core, [&](ChangeUndo& undo) {
        const uint16_t color = core.m_Colors.GetColorIndex(spec.GetColorants(), false);
        const GroupName key =
            iTPDF_SelectionListCore::NameOf(core.m_KeyMaker->MakeKey(spec, color), spec.GetAngles());
        const GroupRef group = FindOrMakeGroup(core, key, true, undo);
        const int32_t id = spec.GetObjectID();
        if (group->second.ContainsObject(id)) {
            group->second.ToggleObject(spec);
            core.m_ObjectIndex.erase(id);
            --core.m_ObjectsCount;
            return false;
        }
        // The index entry first: it is the one step of the addition that
        // needs undoing when the group's insertion fails.
        const auto previous = core.m_ObjectIndex.find(id);
        std::optional<GroupRef> before;
        if (previous != core.m_ObjectIndex.end())
            before = previous->second;
        core.m_ObjectIndex[id] = group;
        try {
            group->second.ToggleObject(spec);
        } catch (...) {
            if (before)
                core.m_ObjectIndex[id] = *before;
            else
                core.m_ObjectIndex.erase(id);
            throw;
        }
        ++core.m_ObjectsCount;
        if (spec.GetScreenID() >= -1)
            core.m_HasScreens = true;
        return true;
    });
}

void TPDF_SelectionList::UpdateObject(const TSIF_ObjectSpec& spec)
{
    const int32_t id = spec.GetObjectID();
    if (m_Core->m_ObjectIndex.count(id) == 0)
        ListMisuse("object " + std::to_string(id) + " is not selected", __LINE__);
    iTPDF_SelectionListCore& core = Mutable();
    Transact(core, [&](ChangeUndo& undo) {
        const uint16_t color = core.m_Colors.GetColorIndex(spec.GetColorants(), false);
        const GroupName key =
            iTPDF_SelectionListCore::NameOf(core.m_KeyMaker->MakeKey(spec, color), spec.GetAngles());
        const GroupRef current = core.m_ObjectIndex.find(id)->second;
        if (current->first == key)
            return 0;
        const bool existed = core.m_GroupMap.count(key) != 0;
        const uint32_t left = PositionOf(core, current->first);
        const GroupRef target = FindOrMakeGroup(core, key, true, undo);
        // Added to its new group first: removing it from the old one and
        // moving the index entry cannot fail.
        if (target->second.ContainsObject(id))
            target->second.RemoveObject(id);
        target->second.ToggleObject(spec);
        current->second.RemoveObject(id);
        core.m_ObjectIndex[id] = target;
        if (!existed) {
            if (spec.GetScreenID() >= -1)
                core.m_HasScreens = true;
            // The new group stands right after the group the object left.
            std::vector<GroupRef>& list = core.m_GroupList;
            if (left + 1 < list.size())
                std::rotate(list.begin() + left + 1, list.end() - 1, list.end());
        }
        return 0;
    });
}

bool TPDF_SelectionList::ToggleBoundary(const TPDF_BoundaryID& boundary, const TPDF_TintList& colorA,
                                        const TPDF_TintList& colorB)
{
    iTPDF_SelectionListCore& core = Mutable();
    return Transact(core, [&](ChangeUndo& undo) {
        const uint16_t a = core.m_Colors.GetColorIndex(colorA, false);
        const uint16_t b = core.m_Colors.GetColorIndex(colorB, false);
        bool orientation = true;
        const GroupName key = BoundaryKey(a, b, 0, false, orientation);
        const GroupRef group = FindOrMakeGroup(core, key, false, undo);
        const int32_t result = group->second.ToggleBoundary(boundary, colorA, colorB, orientation, core.m_Colors);
        CountToggle(core, result, __LINE__);
        return result == iTPDF_SelectionGroup::kAdded;
    });
}

bool TPDF_SelectionList::ToggleTrappedBoundary(const TPDF_BoundaryID& boundary, const std::vector<int32_t>& trapIDs,
                                               const TPDF_TintList& keyColorA, const TPDF_TintList& keyColorB,
                                               const TPDF_TintList& sideColorA, const TPDF_TintList& sideColorB)
{
    iTPDF_SelectionListCore& core = Mutable();
    return Transact(core, [&](ChangeUndo& undo) {
        const uint16_t a = core.m_Colors.GetColorIndex(keyColorA, false);
        const uint16_t b = core.m_Colors.GetColorIndex(keyColorB, false);
        const uint16_t number = TrapListNumber(core, trapIDs, undo);
        bool orientation = true;
        const GroupName key = BoundaryKey(a, b, number, true, orientation);
        const GroupRef group = FindOrMakeGroup(core, key, false, undo);
        const int32_t result =
            group->second.ToggleBoundary(boundary, sideColorA, sideColorB, orientation, core.m_Colors);
        CountToggle(core, result, __LINE__);
        return result == iTPDF_SelectionGroup::kAdded;
    });
}

void TPDF_SelectionList::SetObjectOpMask(const TSIF_ObjectSpec& spec)
{
    const int32_t id = spec.GetObjectID();
    if (m_Core->m_ObjectIndex.count(id) == 0)
        ListMisuse("object " + std::to_string(id) + " is not selected", __LINE__);
    Mutable().m_ObjectIndex.find(id)->second->second.SetObjectOpMask(spec);
}

void TPDF_SelectionList::SetBoundaryTrap(const TPDF_TrapMark& mark, const TPDF_TintList& colorA,
                                         const TPDF_TintList& colorB)
{
    const iTPDF_SelectedColorsTable& colors = m_Core->m_Colors;
    const uint16_t a = colors.FindColorIndex(colorA, false);
    const uint16_t b = colors.FindColorIndex(colorB, false);
    bool orientation = true;
    const GroupName key = BoundaryKey(a, b, 0, false, orientation);
    if (a == kNoColor || b == kNoColor || m_Core->m_GroupMap.count(key) == 0 ||
        !m_Core->m_GroupMap.find(key)->second.ContainsBoundary(mark.GetBoundaryID()))
        ListMisuse("the boundary is not selected", __LINE__);
    iTPDF_SelectionListCore& core = Mutable();
    Transact(core, [&](ChangeUndo&) {
        iTPDF_SelectionGroup& group = core.m_GroupMap.find(key)->second;
        CountTrapChange(core, group.SetTrapFromMark(mark, colorA, colorB, orientation, core.m_Colors), __LINE__);
        return 0;
    });
}

void TPDF_SelectionList::SetTrappedBoundaryTrap(const TPDF_TrapMark& mark, const std::vector<int32_t>& trapIDs,
                                                const TPDF_TintList& keyColorA, const TPDF_TintList& keyColorB,
                                                const TPDF_TintList& sideColorA, const TPDF_TintList& sideColorB)
{
    const iTPDF_SelectedColorsTable& colors = m_Core->m_Colors;
    const uint16_t a = colors.FindColorIndex(keyColorA, false);
    const uint16_t b = colors.FindColorIndex(keyColorB, false);
    const auto numbered = m_Core->m_TrapListNumbers.find(trapIDs);
    bool orientation = true;
    const GroupName key =
        BoundaryKey(a, b, numbered == m_Core->m_TrapListNumbers.end() ? 0 : numbered->second, true, orientation);
    if (a == kNoColor || b == kNoColor || numbered == m_Core->m_TrapListNumbers.end() ||
        m_Core->m_GroupMap.count(key) == 0 ||
        !m_Core->m_GroupMap.find(key)->second.ContainsBoundary(mark.GetBoundaryID()))
        ListMisuse("the trapped boundary is not selected", __LINE__);
    iTPDF_SelectionListCore& core = Mutable();
    Transact(core, [&](ChangeUndo&) {
        iTPDF_SelectionGroup& group = core.m_GroupMap.find(key)->second;
        CountTrapChange(core, group.SetTrapFromMark(mark, sideColorA, sideColorB, orientation, core.m_Colors),
                        __LINE__);
        return 0;
    });
}

void TPDF_SelectionList::RemoveEmptyGroups()
{
    bool anyEmpty = false;
    for (const GroupRef& group : m_Core->m_GroupList)
        anyEmpty = anyEmpty || group->second.IsEmpty();
    if (!anyEmpty)
        return;
    iTPDF_SelectionListCore& core = Mutable();
    std::vector<GroupRef> kept;
    kept.reserve(core.m_GroupList.size());
    std::vector<GroupRef> removed;
    uint32_t selected = core.m_SelectedGroup;
    for (const GroupRef& group : core.m_GroupList) {
        if (!group->second.IsEmpty()) {
            kept.push_back(group);
            continue;
        }
        removed.push_back(group);
        if (selected != 0 && selected >= kept.size())
            --selected;
    }
    // Nothing below can fail.
    core.m_GroupList.swap(kept);
    for (const GroupRef& group : removed)
        core.m_GroupMap.erase(group);
    core.m_SelectedGroup = selected;
}

void TPDF_SelectionList::UntrapBoundaries(const std::vector<TPDF_BoundaryID>& sortedBoundaries)
{
    iTPDF_SelectionListCore& core = Mutable();
    // Collected first, so that the untrapping itself cannot fail half way.
    std::vector<std::pair<iTPDF_SelectionGroup*, TPDF_BoundaryID>> untrap;
    for (const GroupRef& group : core.m_GroupList) {
        if (group->second.IsObjectGroup())
            continue;
        std::vector<TPDF_BoundaryID> trapped;
        group->second.AppendBoundaries(&trapped, nullptr, false);
        for (const TPDF_BoundaryID& boundary : trapped)
            if (std::binary_search(sortedBoundaries.begin(), sortedBoundaries.end(), boundary))
                untrap.emplace_back(&group->second, boundary);
    }
    for (auto& [group, boundary] : untrap) {
        group->UntrapBoundary(boundary);
        --core.m_TrapsCount;
        ++core.m_BoundariesCount;
    }
}

void TPDF_SelectionList::UntrapAll()
{
    iTPDF_SelectionListCore& core = Mutable();
    for (const GroupRef& group : core.m_GroupList) {
        if (group->second.IsObjectGroup())
            continue;
        const int32_t untrapped = group->second.UntrapAll();
        core.m_TrapsCount -= untrapped;
        core.m_BoundariesCount += untrapped;
    }
}

void TPDF_SelectionList::MarkAllObjectsModified()
{
    for (const GroupRef& group : Mutable().m_GroupList)
        group->second.MarkAllModified();
}

void TPDF_SelectionList::ResetObjectChanges()
{
    iTPDF_SelectionListCore& core = Mutable();
    core.m_HasPropertyChanges = false;
    bool screens = false;
    for (const GroupRef& group : core.m_GroupList) {
        if (group->second.IsObjectGroup() && group->second.GetObjectSummary().GetScreenID() >= -1)
            screens = true;
        group->second.ClearModified();
    }
    core.m_HasScreens = screens;
}

void TPDF_SelectionList::ResetTrapChanges()
{
    iTPDF_SelectionListCore& core = Mutable();
    core.m_HasTrapPropertyChanges = false;
    for (const GroupRef& group : core.m_GroupList)
        group->second.ClearTrapChanges();
}

void TPDF_SelectionList::SetSelectedGroup(uint32_t groupIndex)
{
    if (m_Core->m_SelectedGroup == groupIndex)
        return;
    Mutable().m_SelectedGroup = groupIndex;
}

void TPDF_SelectionList::ApplyObjectPropertiesToGroup(uint32_t groupIndex, const TSIF_ObjectSpec& spec)
{
    Group(groupIndex);
    iTPDF_SelectionListCore& core = Mutable();
    iTPDF_SelectionGroup& group = Group(groupIndex);
    group.ApplyObjectProperties(spec);
    if (group.HasChanges())
        core.m_HasPropertyChanges = true;
}

void TPDF_SelectionList::ApplyTrapPropertiesToGroup(uint32_t groupIndex, const TPDF_TrapMark& mark)
{
    Group(groupIndex);
    iTPDF_SelectionListCore& core = Mutable();
    Transact(core, [&](ChangeUndo&) {
        iTPDF_SelectionGroup& group = Group(groupIndex);
        const int32_t trapped = group.ApplyTrapProperties(mark, core.m_Colors);
        core.m_TrapsCount += trapped;
        core.m_BoundariesCount -= trapped;
        if (group.HasChanges())
            core.m_HasTrapPropertyChanges = true;
        return 0;
    });
}

uint32_t TPDF_SelectionList::GetNumGroups() const
{
    return static_cast<uint32_t>(m_Core->m_GroupList.size());
}

int32_t TPDF_SelectionList::GetNumObjects() const
{
    return m_Core->m_ObjectsCount;
}

int32_t TPDF_SelectionList::GetNumTraps() const
{
    return m_Core->m_TrapsCount;
}

int32_t TPDF_SelectionList::GetNumBoundaries() const
{
    return m_Core->m_BoundariesCount;
}

bool TPDF_SelectionList::HasScreens() const
{
    return m_Core->m_HasScreens;
}

uint32_t TPDF_SelectionList::GetSelectedGroup() const
{
    return m_Core->m_SelectedGroup;
}

bool TPDF_SelectionList::HasObjectChanges() const
{
    return m_Core->m_HasPropertyChanges;
}

bool TPDF_SelectionList::HasTrapChanges() const
{
    return m_Core->m_HasTrapPropertyChanges;
}

uint32_t TPDF_SelectionList::GetGroupOfObject(const TSIF_ObjectSpec& spec) const
{
    // A colour the table does not hold takes an index no group key has.
    const uint16_t color = m_Core->m_Colors.FindColorIndex(spec.GetColorants(), false);
    return PositionOf(*m_Core,
                      iTPDF_SelectionListCore::NameOf(m_Core->m_KeyMaker->MakeKey(spec, color), spec.GetAngles()));
}

uint32_t TPDF_SelectionList::GetGroupOfBoundary(const TPDF_TintList& colorA, const TPDF_TintList& colorB) const
{
    const uint16_t a = m_Core->m_Colors.FindColorIndex(colorA, false);
    const uint16_t b = m_Core->m_Colors.FindColorIndex(colorB, false);
    if (a == kNoColor || b == kNoColor)
        return GetNumGroups();
    bool orientation = true;
    return PositionOf(*m_Core, BoundaryKey(a, b, 0, false, orientation));
}

uint32_t TPDF_SelectionList::GetGroupOfTrappedBoundary(const std::vector<int32_t>& trapIDs,
                                                       const TPDF_TintList& colorA,
                                                       const TPDF_TintList& colorB) const
{
    // A trap-ID list without a number has no group yet; it is numbered
    // when a boundary with it is selected.
    const auto numbered = m_Core->m_TrapListNumbers.find(trapIDs);
    const uint16_t a = m_Core->m_Colors.FindColorIndex(colorA, false);
    const uint16_t b = m_Core->m_Colors.FindColorIndex(colorB, false);
    if (numbered == m_Core->m_TrapListNumbers.end() || a == kNoColor || b == kNoColor)
        return GetNumGroups();
    bool orientation = true;
    return PositionOf(*m_Core, BoundaryKey(a, b, numbered->second, true, orientation));
}

TPDF_ObjectIDList TPDF_SelectionList::GetObjectIDs(bool sorted) const
{
    TPDF_ObjectIDList ids(new std::vector<int32_t>());
    ids->reserve(static_cast<size_t>(std::max(m_Core->m_ObjectsCount, 0)));
    for (const GroupRef& group : m_Core->m_GroupList)
        group->second.AppendObjectIDs(*ids);
    if (sorted)
        std::sort(ids->begin(), ids->end());
    return ids;
}

TPDF_ObjectIDList TPDF_SelectionList::GetObjectIDsOfGroup(uint32_t groupIndex) const
{
    TPDF_ObjectIDList ids(new std::vector<int32_t>());
    Group(groupIndex).AppendObjectIDs(*ids);
    return ids;
}

void TPDF_SelectionList::GetBoundaries(TPDF_BoundaryList* trapped, TPDF_BoundaryList* untrapped) const
{
    TPDF_BoundaryList traps(new std::vector<TPDF_BoundaryID>());
    TPDF_BoundaryList others(new std::vector<TPDF_BoundaryID>());
    for (const GroupRef& group : m_Core->m_GroupList)
        group->second.AppendBoundaries(trapped ? traps.get() : nullptr, untrapped ? others.get() : nullptr, false);
    std::sort(traps->begin(), traps->end());
    std::sort(others->begin(), others->end());
    if (trapped)
        *trapped = traps;
    if (untrapped)
        *untrapped = others;
}

void TPDF_SelectionList::GetBoundariesOfGroup(uint32_t groupIndex, TPDF_BoundaryList* trapped,
                                              TPDF_BoundaryList* untrapped) const
{
    const iTPDF_SelectionGroup& group = Group(groupIndex);
    TPDF_BoundaryList traps(new std::vector<TPDF_BoundaryID>());
    TPDF_BoundaryList others(new std::vector<TPDF_BoundaryID>());
    group.AppendBoundaries(trapped ? traps.get() : nullptr, untrapped ? others.get() : nullptr, true);
    std::sort(traps->begin(), traps->end());
    std::sort(others->begin(), others->end());
    if (trapped)
        *trapped = traps;
    if (untrapped)
        *untrapped = others;
}

void TPDF_SelectionList::GetModifiedObjects(std::vector<TPDF_ModifiedObject>& out, bool sortByID) const
{
    out.clear();
    for (size_t i = 0; i < m_Core->m_GroupList.size(); ++i)
        m_Core->m_GroupList[i]->second.AppendModifiedObjects(static_cast<int32_t>(i), out);
    if (sortByID)
        std::stable_sort(out.begin(), out.end(),
                         [](const TPDF_ModifiedObject& a, const TPDF_ModifiedObject& b) { return a.second < b.second; });
}

void TPDF_SelectionList::GetChangedTraps(std::vector<TPDF_SelectedTrapRef>& out) const
{
    out.clear();
    for (size_t i = 0; i < m_Core->m_GroupList.size(); ++i)
        m_Core->m_GroupList[i]->second.AppendChangedTraps(static_cast<int32_t>(i), out, true);
    std::stable_sort(out.begin(), out.end(), TPDF_EditedTrapLess);
}

TSIF_ObjectSpec TPDF_SelectionList::GetObjectSpec(const TPDF_ModifiedObject& object) const
{
    const iTPDF_SelectionGroup& group = Group(static_cast<uint32_t>(object.first));
    return group.GetObjectSpec(object.second, m_Core->m_GroupList[static_cast<size_t>(object.first)]->first.key,
                               m_Core->m_Colors);
}

TSIF_ObjectSpec TPDF_SelectionList::GetGroupObjectSpec(uint32_t groupIndex) const
{
    return Group(groupIndex).GetGroupSpec(m_Core->m_GroupList[groupIndex]->first.key, m_Core->m_Colors);
}

TPDF_TrapMark TPDF_SelectionList::GetTrapMark(const TPDF_SelectedTrapRef& trap) const
{
    return Group(static_cast<uint32_t>(trap.first)).GetTrapMark(trap.second, m_Core->m_Colors);
}

TPDF_TrapMark TPDF_SelectionList::GetGroupTrapMark(uint32_t groupIndex) const
{
    return Group(groupIndex).GetGroupTrapMark(m_Core->m_Colors);
}

int32_t TPDF_SelectionList::GetNumObjectsInGroup(uint32_t groupIndex) const
{
    return Group(groupIndex).GetNumObjects();
}

void TPDF_SelectionList::GetGroupTrapCounts(uint32_t groupIndex, int32_t* traps, int32_t* boundaries) const
{
    Group(groupIndex).CountBoundaries(traps, boundaries);
}

void TPDF_SelectionList::GetGroupTypeAndColor(uint32_t groupIndex, int32_t& value, TPDF_TintList& color) const
{
    Group(groupIndex);
    const TPDF_ObjectKey& key = m_Core->m_GroupList[groupIndex]->first.key;
    value = key.GetWord(1);
    color = m_Core->m_Colors.GetColor(key.GetWord(2));
}

bool TPDF_SelectionList::GetGroupBoundaryColors(uint32_t groupIndex, TPDF_TintList& colorA, TPDF_TintList& colorB,
                                                bool useTrapColors) const
{
    iTPDF_SelectionGroup& group = Group(groupIndex);
    const TPDF_ObjectKey& key = m_Core->m_GroupList[groupIndex]->first.key;
    colorA = m_Core->m_Colors.GetColor(key.GetWord(1));
    colorB = m_Core->m_Colors.GetColor(key.GetWord(2));
    if (!useTrapColors || !(TPDF_HasTintKindIorG(colorA) || TPDF_HasTintKindIorG(colorB)))
        return false;
    group.GetGroupTrapColors(m_Core->m_Colors, colorA, colorB);
    return true;
}

bool TPDF_SelectionList::GroupHasOp(uint32_t groupIndex) const
{
    return Group(groupIndex).HasOp();
}

bool TPDF_SelectionList::GroupHasChanges(uint32_t groupIndex) const
{
    return Group(groupIndex).HasChanges();
}
