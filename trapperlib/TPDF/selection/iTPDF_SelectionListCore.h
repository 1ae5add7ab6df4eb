#pragma once
// iTPDF_SelectionListCore: the shared body of a selection list: the colour
// table, the numbering of trap-ID lists, the groups (a map by key and the
// list of groups in index order), the index from object ID to group, the
// selected group, the change flags and the counts of objects, traps and
// plain boundaries. Its copy rebuilds the group list and the object index
// over the copied groups.
//
// A group is named by its key and, for a screening key (kind 2) whose
// colorant assignment does not fit the key's eight nibbles (more than eight
// entries, or an entry outside -1 to 14), by that whole assignment too: the
// key alone would merge objects whose assignments differ in an entry that
// the packing drops or aliases.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <vector>

#include "TPDF/selection/TPDF_ObjectKey.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/iTPDF_SelectedColorsTable.h"
#include "TPDF/selection/iTPDF_SelectionGroup.h"

class iTPDF_SelectionListCore {
public:
    struct GroupName {
        TPDF_ObjectKey key;
        // Empty unless the key cannot hold the assignment.
        std::vector<int32_t> assignment;

        bool operator<(const GroupName& other) const;
        bool operator==(const GroupName& other) const;
    };
    // The name of the group of an object of that key and assignment.
    static GroupName NameOf(const TPDF_ObjectKey& key, const std::vector<int32_t>& assignment);
    static GroupName NameOf(const TPDF_ObjectKey& key) { return GroupName{key, {}}; }

    using GroupMap = std::map<GroupName, iTPDF_SelectionGroup>;
    using GroupRef = GroupMap::iterator;

    iTPDF_SelectionListCore(int32_t separationCount, const TPDF_ObjectKeyMaker& keyMaker,
                            uint16_t firstTrapListNumber);
    iTPDF_SelectionListCore(const iTPDF_SelectionListCore& other);
    iTPDF_SelectionListCore& operator=(const iTPDF_SelectionListCore&) = delete;

    // "internal TPDF SelectionList Core [ ... ] ".
    std::ostream& Dump(std::ostream& out) const;

    iTPDF_SelectedColorsTable m_Colors;
    std::map<std::vector<int32_t>, uint16_t> m_TrapListNumbers;
    uint16_t m_NextTrapListNumber;
    GroupMap m_GroupMap;
    std::vector<GroupRef> m_GroupList;
    std::map<int32_t, GroupRef> m_ObjectIndex;
    uint32_t m_SelectedGroup = 0;
    bool m_HasPropertyChanges = false;
    bool m_HasTrapPropertyChanges = false;
    int32_t m_ObjectsCount = 0;
    int32_t m_TrapsCount = 0;
    int32_t m_BoundariesCount = 0;
    bool m_HasScreens = false;
    TPDF_ObjectKeyMaker m_KeyMaker;
};
