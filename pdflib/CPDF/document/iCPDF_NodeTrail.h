#pragma once
// The nodes met on one walk through linked dictionaries (page-tree kids and
// parents, nested resources). A node met a second time can only come from a
// loop; a walk deeper than any real file needs stops the same way where the
// nodes have no object numbers to recognise them by.

#include <vector>

#include "GLOB/GLOB_Object.h"

class iCPDF_NodeTrail {
public:
    static constexpr int kMaxDepth = 4096;

    // False when the node was entered before or the walk is too deep.
    bool Enter(const GLOB_Object& node);
    // Forgets the most recent node (for walks that come back up).
    void Leave();

private:
    std::vector<GLOB_ObjectId> m_Seen;  // numbered nodes, in walk order
    std::vector<bool> m_Numbered;       // per entered node: whether it is in m_Seen
};
