#pragma once
// TPDF_SelectionList: the operator's selection on one page: objects,
// boundaries between two colours and trapped boundaries (boundaries with the
// list of trap IDs on them), sorted into groups by their keys so that the
// dialogs show and edit a whole group at once. The list counts objects,
// traps and plain boundaries, remembers the group selected in the dialogs
// and whether properties were edited since the last reset.
//
// A value handle: copies share one core (32-bit count) until one of them
// changes; a changing operation first makes the core its own. A change that
// fails half way (a full colour table, exhausted memory) leaves the list,
// its counts and every copy as they were. A group index at or beyond
// GetNumGroups, or an object or boundary that is not selected where a
// selected one is required, is a FATAL log message (GLIB_FatalException).
//
// Summaries of groups are caches: reading operations may bring them up to
// date (and number their mixed colours) in a shared core.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectedTrapRef.h"
#include "TPDF/TPDF_SharedLists.h"
#include "TPDF/TPDF_TintRecord.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/TSIF_ObjectSpec.h"

class iTPDF_SelectionGroup;
class iTPDF_SelectionListCore;


class TPDF_SelectionList {
public:
    // An empty list of 0 separations over the process-wide base key maker,
    // trap lists numbered from 0: a placeholder to assign over.
    TPDF_SelectionList();
    // The list the tools fill: trap lists numbered from 4.
    TPDF_SelectionList(int32_t separationCount, const TPDF_ObjectKeyMaker& keyMaker);
    TPDF_SelectionList(const TPDF_SelectionList& other);
    TPDF_SelectionList& operator=(const TPDF_SelectionList& other);
    ~TPDF_SelectionList();

    // Makes the core this handle's own when it is shared.
    void MakeUnique();
    // " TPDF_SelectionList [ ", the core's dump, " ] ".
    std::ostream& Dump(std::ostream& out) const;
    // Handles sharing the core.
    uint32_t GetShareCount() const { return m_Core.GetCount(); }

    // Changes.
    // Adds the object, or removes it when it is selected; true when added.
    bool ToggleObject(const TSIF_ObjectSpec& spec);
    // Moves a selected object to the group of its new key.
    void UpdateObject(const TSIF_ObjectSpec& spec);
    // Adds or removes a boundary between two colours; true when added.
    bool ToggleBoundary(const TPDF_BoundaryID& boundary, const TPDF_TintList& colorA, const TPDF_TintList& colorB);
    bool ToggleTrappedBoundary(const TPDF_BoundaryID& boundary, const std::vector<int32_t>& trapIDs,
                               const TPDF_TintList& keyColorA, const TPDF_TintList& keyColorB,
                               const TPDF_TintList& sideColorA, const TPDF_TintList& sideColorB);
    // The selected object's op-mask takes the description's mode.
    void SetObjectOpMask(const TSIF_ObjectSpec& spec);
    // A selected boundary takes the trap of a record.
    void SetBoundaryTrap(const TPDF_TrapMark& mark, const TPDF_TintList& colorA, const TPDF_TintList& colorB);
    void SetTrappedBoundaryTrap(const TPDF_TrapMark& mark, const std::vector<int32_t>& trapIDs,
                                const TPDF_TintList& keyColorA, const TPDF_TintList& keyColorB,
                                const TPDF_TintList& sideColorA, const TPDF_TintList& sideColorB);
    // Drops the groups that hold nothing; the selected index keeps naming
    // its group, or the one before it when that group goes.
    void RemoveEmptyGroups();
    // Untraps the trapped boundaries that the list (in boundary order) holds.
    void UntrapBoundaries(const std::vector<TPDF_BoundaryID>& sortedBoundaries);
    void UntrapAll();
    void MarkAllObjectsModified();
    void ResetObjectChanges();
    void ResetTrapChanges();
    // Copies nothing when the index is unchanged.
    void SetSelectedGroup(uint32_t groupIndex);
    void ApplyObjectPropertiesToGroup(uint32_t groupIndex, const TSIF_ObjectSpec& spec);
    void ApplyTrapPropertiesToGroup(uint32_t groupIndex, const TPDF_TrapMark& mark);

    // Reading.
    uint32_t GetNumGroups() const;
    int32_t GetNumObjects() const;
    int32_t GetNumTraps() const;
    int32_t GetNumBoundaries() const;
    bool HasScreens() const;
    uint32_t GetSelectedGroup() const;
    bool HasChanges() const { return HasObjectChanges() || HasTrapChanges(); }
    bool HasObjectChanges() const;
    bool HasTrapChanges() const;
    // The index of the group whose key equals the member's; GetNumGroups
    // when there is none. Nothing is stored by a look-up.
    uint32_t GetGroupOfObject(const TSIF_ObjectSpec& spec) const;
    uint32_t GetGroupOfBoundary(const TPDF_TintList& colorA, const TPDF_TintList& colorB) const;
    uint32_t GetGroupOfTrappedBoundary(const std::vector<int32_t>& trapIDs, const TPDF_TintList& colorA,
                                       const TPDF_TintList& colorB) const;
    // Group by group, each ascending; all ascending when sorted.
    TPDF_ObjectIDList GetObjectIDs(bool sorted) const;
    TPDF_ObjectIDList GetObjectIDsOfGroup(uint32_t groupIndex) const;
    // Each list in boundary order; an absent output is left alone.
    void GetBoundaries(TPDF_BoundaryList* trapped, TPDF_BoundaryList* untrapped) const;
    // The boundaries in the order in which they were selected.
    void GetBoundariesOfGroup(uint32_t groupIndex, TPDF_BoundaryList* trapped, TPDF_BoundaryList* untrapped) const;
    void GetModifiedObjects(std::vector<TPDF_ModifiedObject>& out, bool sortByID) const;
    // The trapped boundaries whose trap changed, in boundary order.
    void GetChangedTraps(std::vector<TPDF_SelectedTrapRef>& out) const;
    TSIF_ObjectSpec GetObjectSpec(const TPDF_ModifiedObject& object) const;
    TSIF_ObjectSpec GetGroupObjectSpec(uint32_t groupIndex) const;
    TPDF_TrapMark GetTrapMark(const TPDF_SelectedTrapRef& trap) const;
    TPDF_TrapMark GetGroupTrapMark(uint32_t groupIndex) const;
    int32_t GetNumObjectsInGroup(uint32_t groupIndex) const;
    void GetGroupTrapCounts(uint32_t groupIndex, int32_t* traps, int32_t* boundaries) const;
    // Word 1 of the group key, and the colour of word 2.
    void GetGroupTypeAndColor(uint32_t groupIndex, int32_t& value, TPDF_TintList& color) const;
    // The colours of words 1 and 2; with useTrapColors, when one of them has
    // an image or gradient entry, the side colours of the group's trap
    // summary instead (true only then).
    bool GetGroupBoundaryColors(uint32_t groupIndex, TPDF_TintList& colorA, TPDF_TintList& colorB,
                                bool useTrapColors) const;
    bool GroupHasOp(uint32_t groupIndex) const;
    bool GroupHasChanges(uint32_t groupIndex) const;

private:
    iTPDF_SelectionGroup& Group(uint32_t groupIndex) const;
    iTPDF_SelectionListCore& Mutable();

    TMPL_ReferenceCountPointer<iTPDF_SelectionListCore> m_Core;
};
