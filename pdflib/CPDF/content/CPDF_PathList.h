#pragma once
// CPDF_PathList: an ordered list of paths with value semantics, such as the
// clipping paths of a graphics state. Copies share one counted body; every
// change first gives the changing handle a body of its own whose paths share
// their path bodies with the old one. Paths keep their own copy-on-write.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "CPDF/content/CPDF_Path.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class GRPH_Matrix;

class CPDF_PathList : public TMPL_RefCountPrivateBase<std::vector<CPDF_Path>> {
public:
    // An empty list with room for n paths.
    explicit CPDF_PathList(int reserve = 0);

    uint32_t GetCount() const { return static_cast<uint32_t>(GetCore().size()); }
    // Path i for change (the list is unshared first); callers keep i in range.
    CPDF_Path& GetPath(uint32_t index);
    const CPDF_Path& GetPathConst(uint32_t index) const { return GetCore()[index]; }

    void Append(const CPDF_Path& path);
    void AppendList(const CPDF_PathList& other);
    // Does nothing (and does not unshare) on an empty list.
    void RemoveLast();
    void Clear();
    void Transform(const GRPH_Matrix& m);

    // Union of the paths' boxes; a box so far not wider or higher than
    // 0.015 is replaced by the next one, so leading flat paths add nothing.
    GRPH_Rect GetBoundingBox() const;
    // The smallest rectangle holding both corners of every path's box.
    GRPH_Rect GetCornerBounds() const;

    // Same count and, position by position, equal paths within the tolerance.
    bool IsEqual(const CPDF_PathList& other, double tolerance) const;
    bool operator==(const CPDF_PathList& other) const;
    bool operator!=(const CPDF_PathList& other) const { return !(*this == other); }

    // This list's first paths equal all paths of the other (an empty other: true).
    bool StartsWith(const CPDF_PathList& other) const;
    // This list's leading paths equal to the other's at the same positions.
    CPDF_PathList GetCommonPrefix(const CPDF_PathList& other) const;
    // This list's paths after that common prefix.
    CPDF_PathList GetPathsAfterCommonPrefix(const CPDF_PathList& other) const;

    // The printed list at level INFO.
    void DumpToLog() const;

private:
    uint32_t CommonPrefixLength(const CPDF_PathList& other) const;
};

// A line feed, then "Path[i of n]:" and the path's dump for each path.
std::ostream& CPDF_PrintPathList(std::ostream& out, const CPDF_PathList& list);
