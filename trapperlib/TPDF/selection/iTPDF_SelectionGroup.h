#pragma once
// iTPDF_SelectionGroup: one group of a selection list. An object group holds
// selected objects by ID, each with its iTPDF_SelectedObjectProps; a trap
// group holds selected boundaries in boundary order, each with its trap
// properties (iTPDF_SelectedTrapProps; a boundary with complete properties
// counts as a trap). A summary of the members, which the property dialogs
// show and edit as one, is kept lazily: every change marks it out of date
// and the queries that need it refresh it first.
//
// Changes are all or nothing: a change that fails (a full colour table,
// exhausted memory) leaves the group as it was. Operations that name an
// object or boundary require it to be a member; one that is not is a FATAL
// log message (GLIB_FatalException).

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/selection/TPDF_ObjectKey.h"
#include "TPDF/selection/TPDF_SelectedTrapRef.h"
#include "TPDF/TPDF_TintRecord.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "TPDF/selection/iTPDF_SelectedObjectProps.h"
#include "TPDF/selection/iTPDF_SelectedTrapProps.h"

class iTPDF_SelectedColorsTable;

class iTPDF_SelectionGroup {
public:
    // Results of ToggleBoundary, SetTrapFromMark and UntrapBoundary.
    enum : int32_t { kAdded = 0, kRemovedUntrapped = 1, kRemovedTrapped = 2 };
    enum : int32_t { kTrapUnchanged = 0, kBecameTrapped = 1, kStoppedTrapped = 2 };

    explicit iTPDF_SelectionGroup(bool objectGroup);

    bool IsObjectGroup() const { return (m_Flags & kObjectGroup) != 0; }
    bool IsEmpty() const { return m_Objects.empty() && m_Boundaries.empty(); }
    bool HasChanges() const { return (m_Flags & kChanges) != 0; }
    int32_t GetNumObjects() const { return static_cast<int32_t>(m_Objects.size()); }
    void CountBoundaries(int32_t* trapped, int32_t* untrapped) const;
    bool ContainsObject(int32_t objectID) const { return m_Objects.count(objectID) != 0; }
    bool ContainsBoundary(const TPDF_BoundaryID& boundary) const { return m_Boundaries.count(boundary) != 0; }

    // The summaries as stored, without refreshing.
    iTPDF_SelectedObjectProps GetObjectSummary() const;
    iTPDF_SelectedTrapProps GetTrapSummary() const;
    // The op bit of the refreshed object summary.
    bool HasOp();

    // Objects.
    // Adds the object (true), or removes it when it is a member (false).
    bool ToggleObject(const TSIF_ObjectSpec& spec);
    void RemoveObject(int32_t objectID);
    // The member's op-mask takes the description's mode; its modified mark
    // is cleared.
    void SetObjectOpMask(const TSIF_ObjectSpec& spec);
    // Every member takes the description's op-mask (0 or 1), screen and
    // calibration curve (unless -3) and angles; members that change are
    // marked modified, and the group records that it has changes.
    void ApplyObjectProperties(const TSIF_ObjectSpec& spec);
    void MarkAllModified();
    void ClearModified();
    void AppendObjectIDs(std::vector<int32_t>& ids) const;
    void AppendModifiedObjects(int32_t groupIndex, std::vector<TPDF_ModifiedObject>& out) const;
    TSIF_ObjectSpec GetObjectSpec(int32_t objectID, const TPDF_ObjectKey& key,
                                  const iTPDF_SelectedColorsTable& table) const;
    TSIF_ObjectSpec GetGroupSpec(const TPDF_ObjectKey& key, const iTPDF_SelectedColorsTable& table);

    // Boundaries.
    // Adds an untrapped boundary (kAdded), or removes a member
    // (kRemovedUntrapped, kRemovedTrapped).
    int32_t ToggleBoundary(const TPDF_BoundaryID& boundary, const TPDF_TintList& side1, const TPDF_TintList& side2,
                           bool orientation, iTPDF_SelectedColorsTable& table);
    // The member of the record's boundary takes the record's trap.
    int32_t SetTrapFromMark(const TPDF_TrapMark& mark, const TPDF_TintList& side1, const TPDF_TintList& side2,
                            bool orientation, iTPDF_SelectedColorsTable& table);
    // Every member takes the record's set properties and colorants; returns
    // how many became trapped. The record holds one colour entry per
    // separation, of kind -4 where the trap colour stays.
    int32_t ApplyTrapProperties(const TPDF_TrapMark& mark, iTPDF_SelectedColorsTable& table);
    // kRemovedTrapped when the member was trapped, else 0.
    int32_t UntrapBoundary(const TPDF_BoundaryID& boundary);
    // The number of members that were trapped.
    int32_t UntrapAll();
    void ClearTrapChanges();
    // In boundary order; with restoreOrientation, members selected in
    // reverse order are handed out with their order flag inverted.
    void AppendBoundaries(std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped,
                          bool restoreOrientation) const;
    void AppendChangedTraps(int32_t groupIndex, std::vector<TPDF_SelectedTrapRef>& out, bool restoreOrientation) const;
    TPDF_TrapMark GetTrapMark(const TPDF_BoundaryID& boundary, const iTPDF_SelectedColorsTable& table) const;
    TPDF_TrapMark GetGroupTrapMark(iTPDF_SelectedColorsTable& table);
    void GetGroupTrapColors(iTPDF_SelectedColorsTable& table, TPDF_TintList& side1, TPDF_TintList& side2);

    // " <empty> ", or the members and summary of an object group.
    std::ostream& Dump(std::ostream& out) const;

private:
    static constexpr uint8_t kObjectGroup = 1;
    static constexpr uint8_t kSummaryValid = 2;
    static constexpr uint8_t kChanges = 4;

    void Invalidate() { m_Flags = static_cast<uint8_t>(m_Flags & ~kSummaryValid); }
    void RefreshObjectSummary();
    void RefreshTrapSummary(iTPDF_SelectedColorsTable& table);
    iTPDF_SelectedObjectProps& ObjectMember(int32_t objectID);
    iTPDF_SelectedTrapProps& BoundaryMember(const TPDF_BoundaryID& boundary);
    const iTPDF_SelectedTrapProps& BoundaryMember(const TPDF_BoundaryID& boundary) const;

    uint8_t m_Flags = 0;
    std::map<int32_t, iTPDF_SelectedObjectProps> m_Objects;
    std::map<TPDF_BoundaryID, iTPDF_SelectedTrapProps> m_Boundaries;
    iTPDF_SelectedObjectProps m_ObjectSummary;
    iTPDF_SelectedTrapProps m_TrapSummary{true};
};

// A boundary with its order flag inverted: the same sides read the other way.
TPDF_BoundaryID TPDF_InvertBoundaryOrder(const TPDF_BoundaryID& boundary);
