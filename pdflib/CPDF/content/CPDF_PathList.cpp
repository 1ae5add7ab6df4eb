#include "CPDF/content/CPDF_PathList.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Matrix.h"

CPDF_PathList::CPDF_PathList(int reserve)
{
    if (reserve > 0)
        GetMutableCore().reserve(static_cast<size_t>(reserve));
}

CPDF_Path& CPDF_PathList::GetPath(uint32_t index)
{
    return GetMutableCore()[index];
}

void CPDF_PathList::Append(const CPDF_Path& path)
{
    GetMutableCore().push_back(path);
}

void CPDF_PathList::AppendList(const CPDF_PathList& other)
{
    // Copied first: the other list may be this one.
    const std::vector<CPDF_Path> paths = other.GetCore();
    std::vector<CPDF_Path>& own = GetMutableCore();
    own.insert(own.end(), paths.begin(), paths.end());
}

void CPDF_PathList::RemoveLast()
{
    if (GetCore().empty())
        return;
    GetMutableCore().pop_back();
}

void CPDF_PathList::Clear()
{
    GetMutableCore().clear();
}

void CPDF_PathList::Transform(const GRPH_Matrix& m)
{
    for (CPDF_Path& path : GetMutableCore())
        path.Transform(m);
}

GRPH_Rect CPDF_PathList::GetBoundingBox() const
{
    const std::vector<CPDF_Path>& paths = GetCore();
    if (paths.empty())
        return GRPH_Rect();
    GRPH_Rect box = paths[0].GetBoundingBox();
    for (const CPDF_Path& path : paths)
        box.Union(path.GetBoundingBox());
    return box;
}

GRPH_Rect CPDF_PathList::GetCornerBounds() const
{
    const std::vector<CPDF_Path>& paths = GetCore();
    if (paths.empty())
        return GRPH_Rect();
    GRPH_Rect box = paths[0].GetBoundingBox();
    for (const CPDF_Path& path : paths) {
        const GRPH_Rect r = path.GetBoundingBox();
        box.AddPoint(GRPH_Point(r.x0, r.y0));
        box.AddPoint(GRPH_Point(r.x1, r.y1));
    }
    return box;
}

bool CPDF_PathList::IsEqual(const CPDF_PathList& other, double tolerance) const
{
    const std::vector<CPDF_Path>& a = GetCore();
    const std::vector<CPDF_Path>& b = other.GetCore();
    if (&a == &b)
        return true;
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const GRPH_Path& p = a[i];
        const GRPH_Path& q = b[i];
        if (p.GetFillRule() != q.GetFillRule() || p.GetOperatorCount() != q.GetOperatorCount() ||
            p.GetPointCount() != q.GetPointCount())
            return false;
        if (!std::equal(p.GetOperators(), p.GetOperators() + p.GetOperatorCount(), q.GetOperators()))
            return false;
        for (int k = 0, n = p.GetPointCount(); k < n; ++k) {
            const GRPH_Point& u = p.GetPoint(k);
            const GRPH_Point& v = q.GetPoint(k);
            if (!(std::abs(u.x - v.x) <= tolerance && std::abs(u.y - v.y) <= tolerance))
                return false;
        }
    }
    return true;
}

bool CPDF_PathList::operator==(const CPDF_PathList& other) const
{
    return IsEqual(other, GRPH_kTolerance);
}

uint32_t CPDF_PathList::CommonPrefixLength(const CPDF_PathList& other) const
{
    const std::vector<CPDF_Path>& a = GetCore();
    const std::vector<CPDF_Path>& b = other.GetCore();
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i].IsEqual(b[i]))
        ++i;
    return static_cast<uint32_t>(i);
}

bool CPDF_PathList::StartsWith(const CPDF_PathList& other) const
{
    return GetCount() >= other.GetCount() && CommonPrefixLength(other) == other.GetCount();
}

CPDF_PathList CPDF_PathList::GetCommonPrefix(const CPDF_PathList& other) const
{
    CPDF_PathList prefix(static_cast<int>(std::min(GetCount(), other.GetCount())));
    const uint32_t n = CommonPrefixLength(other);
    for (uint32_t i = 0; i < n; ++i)
        prefix.Append(GetPathConst(i));
    return prefix;
}

CPDF_PathList CPDF_PathList::GetPathsAfterCommonPrefix(const CPDF_PathList& other) const
{
    CPDF_PathList rest(static_cast<int>(GetCount()));
    for (uint32_t i = CommonPrefixLength(other), n = GetCount(); i < n; ++i)
        rest.Append(GetPathConst(i));
    return rest;
}

void CPDF_PathList::DumpToLog() const
{
    std::ostringstream text;
    CPDF_PrintPathList(text, *this);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

std::ostream& CPDF_PrintPathList(std::ostream& out, const CPDF_PathList& list)
{
    out << "\n";
    const uint32_t n = list.GetCount();
    for (uint32_t i = 0; i < n; ++i) {
        out << "Path[" << (i + 1) << " of " << n << "]:\n";
        list.GetPathConst(i).Dump(out);
    }
    return out;
}
