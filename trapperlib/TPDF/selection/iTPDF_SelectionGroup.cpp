#include "TPDF/selection/iTPDF_SelectionGroup.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "GLIB/GLIB_Log.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/iTPDF_SelectedColorsTable.h"

namespace {

[[noreturn]] void GroupMisuse(const char* text, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text, "iTPDF_SelectionGroup", line); // throws
    throw; // not reached: the FATAL level throws
}

} // namespace

TPDF_BoundaryID TPDF_InvertBoundaryOrder(const TPDF_BoundaryID& boundary)
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    boundary.GetSides(&side1, &side2);
    return TPDF_BoundaryID(side2, side1);
}

iTPDF_SelectionGroup::iTPDF_SelectionGroup(bool objectGroup) : m_Flags(objectGroup ? kObjectGroup : 0)
{
}

void iTPDF_SelectionGroup::CountBoundaries(int32_t* trapped, int32_t* untrapped) const
{
    int32_t traps = 0;
    for (const auto& [boundary, props] : m_Boundaries)
        if (props.HasTrap())
            ++traps;
    if (trapped)
        *trapped = traps;
    if (untrapped)
        *untrapped = static_cast<int32_t>(m_Boundaries.size()) - traps;
}

iTPDF_SelectedObjectProps iTPDF_SelectionGroup::GetObjectSummary() const
{
    return IsObjectGroup() ? m_ObjectSummary : iTPDF_SelectedObjectProps();
}

iTPDF_SelectedTrapProps iTPDF_SelectionGroup::GetTrapSummary() const
{
    return IsObjectGroup() ? iTPDF_SelectedTrapProps(true) : m_TrapSummary;
}

iTPDF_SelectedObjectProps& iTPDF_SelectionGroup::ObjectMember(int32_t objectID)
{
    const auto found = m_Objects.find(objectID);
    if (found == m_Objects.end())
        GroupMisuse(("object " + std::to_string(objectID) + " is not in the group").c_str(), __LINE__);
    return found->second;
}

const iTPDF_SelectedTrapProps& iTPDF_SelectionGroup::BoundaryMember(const TPDF_BoundaryID& boundary) const
{
    const auto found = m_Boundaries.find(boundary);
    if (found == m_Boundaries.end())
        GroupMisuse("the boundary is not in the group", __LINE__);
    return found->second;
}

iTPDF_SelectedTrapProps& iTPDF_SelectionGroup::BoundaryMember(const TPDF_BoundaryID& boundary)
{
    const auto found = m_Boundaries.find(boundary);
    if (found == m_Boundaries.end())
        GroupMisuse("the boundary is not in the group", __LINE__);
    return found->second;
}

void iTPDF_SelectionGroup::RefreshObjectSummary()
{
    iTPDF_SelectedObjectProps summary;
    if (!m_Objects.empty()) {
        const iTPDF_SelectedObjectProps& first = m_Objects.begin()->second;
        summary.SetOpMask(first.GetOpMask());
        summary.SetScreenID(first.GetScreenID());
        summary.SetCalibrationID(first.GetCalibrationID());
        summary.SetAngles(first.GetAngles());
        bool differs = false;
        bool op = false;
        for (const auto& [id, props] : m_Objects) {
            if (!differs && props.GetOpMask() != first.GetOpMask()) {
                differs = true;
                summary.SetOpMask(2);
            }
            op = op || props.HasOp();
            if (differs && op)
                break;
        }
        summary.SetOp(op);
    }
    m_ObjectSummary = summary;
    m_Flags |= kSummaryValid;
}

void iTPDF_SelectionGroup::RefreshTrapSummary(iTPDF_SelectedColorsTable& table)
{
    std::vector<iTPDF_SelectedTrapProps> records;
    records.reserve(m_Boundaries.size());
    for (const auto& [boundary, props] : m_Boundaries)
        records.push_back(props);
    m_TrapSummary = iTPDF_SelectedTrapProps::Summarize(records, table);
    m_Flags |= kSummaryValid;
}

bool iTPDF_SelectionGroup::HasOp()
{
    if (!(m_Flags & kSummaryValid))
        RefreshObjectSummary();
    return m_ObjectSummary.HasOp();
}

bool iTPDF_SelectionGroup::ToggleObject(const TSIF_ObjectSpec& spec)
{
    iTPDF_SelectedObjectProps props(spec);
    const int32_t id = spec.GetObjectID();
    const auto found = m_Objects.find(id);
    if (found != m_Objects.end()) {
        m_Objects.erase(found);
        Invalidate();
        return false;
    }
    m_Objects.emplace(id, std::move(props));
    Invalidate();
    return true;
}

void iTPDF_SelectionGroup::RemoveObject(int32_t objectID)
{
    m_Objects.erase(objectID);
    Invalidate();
}

void iTPDF_SelectionGroup::SetObjectOpMask(const TSIF_ObjectSpec& spec)
{
    iTPDF_SelectedObjectProps& props = ObjectMember(spec.GetObjectID());
    props.SetOpMask(spec.GetMode());
    props.SetModified(false);
    Invalidate();
}

void iTPDF_SelectionGroup::ApplyObjectProperties(const TSIF_ObjectSpec& spec)
{
    // Worked on a copy, so that a failure leaves the members as they were.
    std::map<int32_t, iTPDF_SelectedObjectProps> objects = m_Objects;
    const int32_t mode = spec.GetMode();
    const std::vector<int32_t> angles = spec.GetAngles();
    bool anyChanged = false;
    for (auto& [id, props] : objects) {
        bool changed = false;
        if ((mode == 0 || mode == 1) && mode != props.GetOpMask()) {
            props.SetOpMask(mode);
            changed = true;
        }
        if (spec.GetScreenID() != -3 && spec.GetScreenID() != props.GetScreenID()) {
            props.SetScreenID(spec.GetScreenID());
            changed = true;
        }
        if (spec.GetCalibrationID() != -3 && spec.GetCalibrationID() != props.GetCalibrationID()) {
            props.SetCalibrationID(spec.GetCalibrationID());
            changed = true;
        }
        if (props.GetAngles() != angles) {
            props.SetAngles(angles);
            changed = true;
        }
        if (changed) {
            props.SetModified(true);
            anyChanged = true;
        }
    }
    m_Objects.swap(objects);
    Invalidate();
    if (anyChanged)
        m_Flags |= kChanges;
}

void iTPDF_SelectionGroup::MarkAllModified()
{
    if (!IsObjectGroup())
        return;
    m_Flags |= kChanges;
    for (auto& [id, props] : m_Objects)
        props.SetModified(true);
}

void iTPDF_SelectionGroup::ClearModified()
{
    for (auto& [id, props] : m_Objects)
        props.SetModified(false);
}

void iTPDF_SelectionGroup::AppendObjectIDs(std::vector<int32_t>& ids) const
{
    for (const auto& [id, props] : m_Objects)
        ids.push_back(id);
}

void iTPDF_SelectionGroup::AppendModifiedObjects(int32_t groupIndex, std::vector<TPDF_ModifiedObject>& out) const
{
    for (const auto& [id, props] : m_Objects)
        if (props.IsModified())
            out.emplace_back(groupIndex, id);
}

TSIF_ObjectSpec iTPDF_SelectionGroup::GetObjectSpec(int32_t objectID, const TPDF_ObjectKey& key,
                                                    const iTPDF_SelectedColorsTable& table) const
{
    const auto found = m_Objects.find(objectID);
    if (found == m_Objects.end())
        GroupMisuse(("object " + std::to_string(objectID) + " is not in the group").c_str(), __LINE__);
    return TPDF_ObjectKeyBase::MakeObjectSpec(key, found->second, table.GetColor(key.GetWord(2)));
}

TSIF_ObjectSpec iTPDF_SelectionGroup::GetGroupSpec(const TPDF_ObjectKey& key, const iTPDF_SelectedColorsTable& table)
{
    if (!(m_Flags & kSummaryValid))
        RefreshObjectSummary();
    return TPDF_ObjectKeyBase::MakeObjectSpec(key, m_ObjectSummary, table.GetColor(key.GetWord(2)));
}

int32_t iTPDF_SelectionGroup::ToggleBoundary(const TPDF_BoundaryID& boundary, const TPDF_TintList& side1,
                                             const TPDF_TintList& side2, bool orientation,
                                             iTPDF_SelectedColorsTable& table)
{
    iTPDF_SelectedTrapProps props(side1, side2, orientation, table);
    const auto found = m_Boundaries.find(boundary);
    if (found != m_Boundaries.end()) {
        const bool trapped = found->second.HasTrap();
        m_Boundaries.erase(found);
        Invalidate();
        return trapped ? kRemovedTrapped : kRemovedUntrapped;
    }
    m_Boundaries.emplace(boundary, props);
    Invalidate();
    return kAdded;
}

int32_t iTPDF_SelectionGroup::SetTrapFromMark(const TPDF_TrapMark& mark, const TPDF_TintList& side1,
                                              const TPDF_TintList& side2, bool orientation,
                                              iTPDF_SelectedColorsTable& table)
{
    iTPDF_SelectedTrapProps& entry = BoundaryMember(mark.GetBoundaryID());
    const iTPDF_SelectedTrapProps props(mark, side1, side2, orientation, table);
    const bool before = entry.HasTrap();
    entry = props;
    Invalidate();
    const bool after = entry.HasTrap();
    return before == after ? kTrapUnchanged : after ? kBecameTrapped : kStoppedTrapped;
}

int32_t iTPDF_SelectionGroup::ApplyTrapProperties(const TPDF_TrapMark& mark, iTPDF_SelectedColorsTable& table)
{
    // The new properties are made apart and installed once all are made.
    std::vector<iTPDF_SelectedTrapProps> applied;
    applied.reserve(m_Boundaries.size());
    int32_t becameTrapped = 0;
    bool anyChanged = false;
    for (const auto& [boundary, props] : m_Boundaries) {
        iTPDF_SelectedTrapProps entry = props;
        const bool before = entry.HasTrap();
        entry.ApplyTrapMark(mark, table, static_cast<int16_t>(iTPDF_SelectedColorsTable::kNoColorIndex), true);
        if (!before && entry.HasTrap())
            ++becameTrapped;
        anyChanged = anyChanged || entry.IsChanged();
        applied.push_back(entry);
    }
    size_t i = 0;
    for (auto& [boundary, props] : m_Boundaries)
        props = applied[i++];
    Invalidate();
    if (anyChanged)
        m_Flags |= kChanges;
    return becameTrapped;
}

int32_t iTPDF_SelectionGroup::UntrapBoundary(const TPDF_BoundaryID& boundary)
{
    iTPDF_SelectedTrapProps& entry = BoundaryMember(boundary);
    const bool trapped = entry.HasTrap();
    entry.ClearTrap();
    Invalidate();
    return trapped ? kRemovedTrapped : 0;
}

int32_t iTPDF_SelectionGroup::UntrapAll()
{
    int32_t trapped = 0;
    for (auto& [boundary, props] : m_Boundaries) {
        if (props.HasTrap())
            ++trapped;
        props.ClearTrap();
    }
    Invalidate();
    return trapped;
}

void iTPDF_SelectionGroup::ClearTrapChanges()
{
    for (auto& [boundary, props] : m_Boundaries)
        props.SetChanged(false);
}

void iTPDF_SelectionGroup::AppendBoundaries(std::vector<TPDF_BoundaryID>* trapped,
                                            std::vector<TPDF_BoundaryID>* untrapped, bool restoreOrientation) const
{
    for (const auto& [boundary, props] : m_Boundaries) {
        std::vector<TPDF_BoundaryID>* out = props.HasTrap() ? trapped : untrapped;
        if (!out)
            continue;
        out->push_back(restoreOrientation && !props.IsInGroupOrder() ? TPDF_InvertBoundaryOrder(boundary) : boundary);
    }
}

void iTPDF_SelectionGroup::AppendChangedTraps(int32_t groupIndex, std::vector<TPDF_SelectedTrapRef>& out,
                                              bool restoreOrientation) const
{
    for (const auto& [boundary, props] : m_Boundaries)
        if (props.HasTrap() && props.IsChanged())
            out.emplace_back(groupIndex, restoreOrientation && !props.IsInGroupOrder()
                                             ? TPDF_InvertBoundaryOrder(boundary)
                                             : boundary);
}

namespace {

// A trap record from selected trap properties, with the given direction.
TPDF_TrapMark RecordOf(const iTPDF_SelectedTrapProps& props, const TPDF_BoundaryID& boundary, int32_t direction,
                       const iTPDF_SelectedColorsTable& table)
{
    TPDF_TrapMark mark;
    mark.Set(boundary, props.GetKind(), props.GetWidth(), props.GetHeight(), props.GetTrapShaping(),
             props.GetLineJoinStyle(), props.GetMiterLimit(), props.GetMiteredCorners(), props.GetClippedChoke(),
             direction, props.GetShapeEdited(), props.GetTrapColor(table), 0);
    return mark;
}

} // namespace

TPDF_TrapMark iTPDF_SelectionGroup::GetTrapMark(const TPDF_BoundaryID& boundary,
                                                const iTPDF_SelectedColorsTable& table) const
{
    const iTPDF_SelectedTrapProps& props = BoundaryMember(boundary);
    return RecordOf(props, boundary, props.GetStoredDirection(), table);
}

TPDF_TrapMark iTPDF_SelectionGroup::GetGroupTrapMark(iTPDF_SelectedColorsTable& table)
{
    if (!(m_Flags & kSummaryValid))
        RefreshTrapSummary(table);
    return RecordOf(m_TrapSummary, TPDF_BoundaryID(), m_TrapSummary.GetDirection(), table);
}

void iTPDF_SelectionGroup::GetGroupTrapColors(iTPDF_SelectedColorsTable& table, TPDF_TintList& side1,
                                              TPDF_TintList& side2)
{
    if (!(m_Flags & kSummaryValid))
        RefreshTrapSummary(table);
    side1 = m_TrapSummary.GetSide1Color(table);
    side2 = m_TrapSummary.GetSide2Color(table);
}

std::ostream& iTPDF_SelectionGroup::Dump(std::ostream& out) const
{
    if (IsEmpty())
        return out << " <empty> ";
    if (!IsObjectGroup())
        return out << " [ Not yet implemented ] ";
    out << " [ ";
    for (const auto& [id, props] : m_Objects) {
        out << " objectID " << id << " objectprops ";
        props.Dump(out);
    }
    out << " summary ";
    m_ObjectSummary.Dump(out);
    return out << " ] ";
}
