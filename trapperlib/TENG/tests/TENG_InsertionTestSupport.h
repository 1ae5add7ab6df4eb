#pragma once
// Pages built by inserting objects through TENG_InsertObjectPaths: a set-up
// context over a page box, polygon path sets (inside on the right, clockwise
// with y up) and the region found at a point of the finished map.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/geometry/TENG_PathSet.h"

class TENG_InsertionPage
{
public:
    TENG_EngineContext c;
    TENG_PathSet paths{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};

    TENG_InsertionPage(int32_t separations, double width, double height, double cell = 20.0)
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(static_cast<std::size_t>(separations), TENG_SeparationRecord{});
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        c.InitForPage(separations, 0.03, 1.0, 1.0, -1.0, -1.0, width + 1.0, height + 1.0, cell, cell);
        c.pardlim = 0.03;
    }
    ~TENG_InsertionPage()
    {
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    void Begin()
    {
        paths.Clear();
        paths.pardlim = c.pardlim;
        paths.zeroTolerance = c.zeroTolerance;
        paths.sameDirOverlapFactor = 1.0;
        paths.oppositeDirOverlapFactor = 1.0;
    }
    void Polygon(const std::vector<TENG_Point>& pts)
    {
        const int32_t sp = paths.subPathCount;
        const int32_t first = paths.segments.count;
        const int32_t n = static_cast<int32_t>(pts.size());
        for (int32_t i = 0; i < n; ++i) {
            paths.lines.Append<TENG_LineRec>(
                TENG_LineRec{{pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 1) % n)]}});
            paths.segments.Append<TENG_Segment>(TENG_Segment{sp, i, paths.lines.count - 1});
        }
        TENG_SubPath& s = paths.subPaths.Append<TENG_SubPath>(TENG_SubPath{});
        s.segCount = n;
        s.firstSeg = first;
        s.closure = 2;
        ++paths.subPathCount;
    }
    // Clockwise rectangle (inside on the right with y up).
    void Rect(double x0, double y0, double x1, double y1) { Polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}); }

    // Enters the path set as the next object (order = external ID = count).
    int32_t Insert(const std::vector<float>& colour = {}, const std::vector<uint8_t>& painted = {},
                   int32_t option = -1)
    {
        const int32_t id = c.objects.count;
        TENG_InsertObjectPaths(paths, c, option, option, 1, 1, id, nullptr, id, colour.empty() ? nullptr : colour.data(),
                               painted.empty() ? nullptr : painted.data());
        return c.objects.count - 1;
    }
    int32_t InsertRect(double x0, double y0, double x1, double y1)
    {
        Begin();
        Rect(x0, y0, x1, y1);
        return Insert();
    }

    // The region at the point (1 decided), read from every spath.
    int RegionAt(double x, double y, int32_t& region)
    {
        return TENG_RegionAtPoint(x, y, c, 0, c.subPathCount - 1, nullptr, 1, region);
    }
};

// Every table of the map as bytes, and the counters beside them, by name.
using TableBytes = std::vector<std::pair<std::string, std::string>>;

inline TableBytes MapTables(TENG_EngineContext& c)
{
    TableBytes out;
    auto table = [&out](const char* name, const TENG_GVec& t) {
        std::string bytes(reinterpret_cast<const char*>(&t.count), sizeof t.count);
        if (t.count > 0)
            bytes.append(reinterpret_cast<const char*>(t.storage),
                         static_cast<std::size_t>(t.count) * static_cast<std::size_t>(t.recordSize));
        out.emplace_back(name, bytes);
    };
    table("objects", c.objects);
    table("spaths", c.subPaths);
    table("segments", c.segments);
    table("lines", c.lines);
    table("curves", c.curves);
    table("region rows", c.regionColours);
    table("object colours", c.objectColours);
    table("crossing points", c.crossingPoints);
    table("generated IDs", c.generatedIds);
    table("generated members", c.generatedMembers);
    table("net cells", c.grid.cells);
    table("net segments", c.grid.segSlots);
    table("net items", c.grid.itemSlots);
    table("cluster groups", c.clusters.groups);
    table("cluster links", c.clusters.links);
    std::string arcs;
    for (int32_t i = 0; i < c.arcTable.Count(); ++i)
        arcs.append(reinterpret_cast<const char*>(&c.arcTable.At(i)), sizeof(TENG_ArcRecord));
    out.emplace_back("arcs", arcs);
    const std::pair<const char*, int32_t> counters[] = {
        {"spaths in use", c.subPathCount},      {"insertion stamp", c.insertionStamp},
        {"counted arcs", c.countedArcs},        {"fully counted arcs", c.fullyCountedArcs},
        {"excluded objects", c.excludedObjects}, {"ring indexes", static_cast<int32_t>(c.ringIndexes.size())}};
    for (const auto& [name, v] : counters)
        out.emplace_back(name, std::to_string(v));
    return out;
}

// The names of the tables that differ; empty when all are the same.
inline std::string ChangedTables(const TableBytes& a, const TableBytes& b)
{
    std::string names;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].second != b[i].second)
            names += a[i].first + "; ";
    return names;
}
