#pragma once
// Two trap contents compared as two ways of computing the same traps must
// agree: the same content operator for operator (order, marks, colours,
// graphics state), and every path of it within the engine's distance
// tolerance (pardlim, 0.03 pt) of the other: the Hausdorff distance of the
// two areas, as GEOS measures it, at most that. (The planar analysis merges
// edges closer than that tolerance, so a finer rule would tell apart unions
// grouped in another order.)

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "TENG/tests/TENG_GeosTestSupport.h"

namespace TENG_TrapContentCompare {

constexpr double kDistanceTolerance = 0.03;

// One item of written content: an operator with its operands as written, or
// the path built before a painting or clipping operator, as rings of points.
struct ContentItem {
    bool isPath = false;
    std::string text;
    std::vector<std::vector<TENG_Point>> rings;
};

inline bool IsDelimiter(char c)
{
    return c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '%' ||
           c == '{' || c == '}';
}

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The content's tokens; a string, a hex string and a name are one token each.
inline std::vector<std::string> Tokens(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == '%') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r')
                ++i;
        } else if (c == '(') {
            const std::size_t from = i++;
            for (int depth = 1; i < s.size() && depth > 0; ++i) {
                if (s[i] == '\\')
                    ++i;
                else if (s[i] == '(')
                    ++depth;
                else if (s[i] == ')')
                    --depth;
            }
            out.push_back(s.substr(from, i - from));
        } else if (c == '<' || c == '>') {
            if (i + 1 < s.size() && s[i + 1] == c) {
                out.push_back(s.substr(i, 2));
                i += 2;
            } else if (c == '<') {
                const std::size_t end = s.find('>', i);
                const std::size_t stop = end == std::string::npos ? s.size() : end + 1;
                out.push_back(s.substr(i, stop - i));
                i = stop;
            } else {
                out.push_back(">");
                ++i;
            }
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            out.push_back(std::string(1, c));
            ++i;
        } else {
            const std::size_t from = i++;
            while (i < s.size() && !IsSpace(s[i]) && !IsDelimiter(s[i]))
                ++i;
            out.push_back(s.substr(from, i - from));
        }
    }
    return out;
}

inline bool IsOperand(const std::string& t)
{
    const char c = t[0];
    return c == '/' || c == '(' || c == '<' || c == '[' || c == ']' || c == '-' || c == '+' || c == '.' ||
           (c >= '0' && c <= '9') || t == "true" || t == "false" || t == "null" || t == ">>";
}

// Splits written content into operators and paths. Curves are sampled by
// the GEOS helper's fixed steps.
inline std::vector<ContentItem> ContentItems(const std::string& content)
{
    std::vector<ContentItem> items;
    std::vector<std::string> operands;
    std::vector<std::vector<TENG_Point>> rings;
    TENG_Point current{0, 0};
    const auto number = [&operands](std::size_t k) { return std::strtod(operands[k].c_str(), nullptr); };
    const auto point = [&](std::size_t k) { return TENG_Point{number(k), number(k + 1)}; };
    for (const std::string& t : Tokens(content)) {
        if (IsOperand(t)) {
            operands.push_back(t);
            continue;
        }
        const std::size_t n = operands.size();
        if (t == "m" && n == 2) {
            current = point(0);
            rings.push_back({current});
        } else if (t == "l" && n == 2 && !rings.empty()) {
            current = point(0);
            rings.back().push_back(current);
        } else if ((t == "c" && n == 6) || (t == "v" && n == 4) || (t == "y" && n == 4)) {
            if (rings.empty())
                rings.push_back({current});
            const TENG_Point p1 = t == "v" ? current : point(0);
            const TENG_Point p2 = t == "c" ? point(2) : (t == "v" ? point(0) : point(2));
            const TENG_Point p3 = t == "c" ? point(4) : point(2);
            TENG_GeosOracle::Sample(current, p1, p2, p3, rings.back());
            current = p3;
        } else if (t == "h") {
            // Rings are closed when folded in.
        } else if (t == "re" && n == 4) {
            const double x = number(0), y = number(1), w = number(2), h = number(3);
            rings.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
            current = TENG_Point{x, y};
        } else {
            if (!rings.empty()) {
                ContentItem path;
                path.isPath = true;
                path.rings = std::move(rings);
                rings.clear();
                items.push_back(std::move(path));
            }
            ContentItem op;
            for (const std::string& o : operands)
                op.text += o + " ";
            op.text += t;
            items.push_back(std::move(op));
        }
        operands.clear();
    }
    return items;
}

// Whether two paths hold the same points in the same order: the same area,
// whatever GEOS makes of it (it fails to take the symmetric difference of
// some made-valid outlines, even of one with itself).
inline bool SameRings(const std::vector<std::vector<TENG_Point>>& a, const std::vector<std::vector<TENG_Point>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                          [](const TENG_Point& u, const TENG_Point& v) { return u.x == v.x && u.y == v.y; });
    });
}

// Empty when the two contents agree by the rules above; else the first
// difference, and how many paths were compared into paths.
inline std::string CompareContent(const std::string& before, const std::string& after, int& paths)
{
    const std::vector<ContentItem> a = ContentItems(before), b = ContentItems(after);
    paths = 0;
    if (a.size() != b.size())
        return "items " + std::to_string(a.size()) + " before, " + std::to_string(b.size()) + " after";
    TENG_GeosOracle geos;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].isPath != b[k].isPath || a[k].text != b[k].text)
            return "item " + std::to_string(k) + ": '" + a[k].text + "' before, '" + b[k].text + "' after";
        if (!a[k].isPath)
            continue;
        ++paths;
        if (SameRings(a[k].rings, b[k].rings))
            continue;
        GEOSGeometry* ga = geos.Area(a[k].rings);
        GEOSGeometry* gb = geos.Area(b[k].rings);
        // The symmetric difference is reported, not judged (GEOS cannot take
        // it of some made-valid outlines).
        GEOSGeometry* x = GEOSSymDifference_r(geos.h, ga, gb);
        const double area = geos.AreaOf(ga), differs = x ? geos.AreaOf(x) : -1.0;
        // Hausdorff distance under the tolerance: each area lies inside the
        // other grown by it (the grown outline's arcs are inscribed polygons,
        // so the test errs on the strict side). Unlike a distance between
        // sampled outlines this stays quick on outlines of thousands of points.
        bool near = GEOSisEmpty_r(geos.h, ga) == 1 && GEOSisEmpty_r(geos.h, gb) == 1;
        if (!near && GEOSisEmpty_r(geos.h, ga) != 1 && GEOSisEmpty_r(geos.h, gb) != 1) {
            GEOSGeometry* grownA = GEOSBuffer_r(geos.h, ga, kDistanceTolerance, 8);
            GEOSGeometry* grownB = GEOSBuffer_r(geos.h, gb, kDistanceTolerance, 8);
            near = grownA && grownB && GEOSCovers_r(geos.h, grownB, ga) == 1 && GEOSCovers_r(geos.h, grownA, gb) == 1;
            geos.Free(grownA);
            geos.Free(grownB);
        }
        geos.Free(x);
        geos.Free(ga);
        geos.Free(gb);
        if (!near) {
            std::ostringstream why;
            why << "path " << paths << " (item " << k << "): area " << area << ", symmetric difference " << differs
                << ", farther apart than the tolerance";
            return why.str();
        }
    }
    return "";
}

}  // namespace TENG_TrapContentCompare

using TENG_TrapContentCompare::CompareContent;
