#pragma once
// CPDF_OutlineItem: a node of the outline tree read during an outline copy.
// Copies of a handle share one counted body.

#include <memory>
#include <set>
#include <vector>

#include "CPDF/document/CPDF_OutlineDest.h"

class CPDF_OutlineItem;

struct iCPDF_OutlineItem {
    std::vector<CPDF_OutlineItem> children;  // kept children, last source sibling first
    GLOB_Object source;                      // source item dictionary, when kept
    GLOB_Object item;                        // new item dictionary in the destination
    bool keep = false;
    bool top = false;
    CPDF_OutlineDest dest;
};

class CPDF_OutlineItem {
public:
    explicit CPDF_OutlineItem(const CPDF_PageCopyMap* map);

    // Reads the item and its following siblings under parent (none for the
    // top node). Items met before in this read (a cyclic outline) are skipped.
    static void Read(const GLOB_Doc& source, const GLOB_Object& item, CPDF_OutlineItem* parent,
                     CPDF_OutlineItem& node, std::set<GLOB_ObjectId>& seen);
    void RetargetTree(const GLOB_Doc& dest);
    void MakeDicts(const GLOB_Doc& dest);
    // Writes "Parent", "First", "Last", "Prev", "Next" and "Count" of the subtree;
    // the top node goes under the destination's "Outlines" as "Bookmarks".
    static void Link(const GLOB_Doc& dest, CPDF_OutlineItem* parent, CPDF_OutlineItem& node);

    iCPDF_OutlineItem& Body() const { return *m_Body; }

private:
    std::shared_ptr<iCPDF_OutlineItem> m_Body;
};

// Copies the source outline items that lead to copied pages, with their
// ancestors, under a new "Bookmarks" item of the destination outline.
void CPDF_CopyOutline(const GLOB_Doc& dest, const GLOB_Doc& source, const CPDF_PageCopyMap& map);
