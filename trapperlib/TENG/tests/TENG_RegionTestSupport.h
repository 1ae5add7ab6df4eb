#pragma once
// Hand-built engine contexts for the region tests: objects with their order,
// flags, type and colour row, rows of the region colour table, and polygon
// spaths (lines, owner set, a fresh ring, entered into the net) with their
// object's box.

#include <algorithm>
#include <cstring>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"

class TENG_RegionPage
{
public:
    // A page 0..200 with cells of cellSize and `separations` Normal separations.
    explicit TENG_RegionPage(int32_t separations, double cellSize = 50.0)
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 6, 1000, 1000, 100);
        c.parameters.separationRecords.assign(static_cast<std::size_t>(separations), TENG_SeparationRecord{});
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        c.InitForPage(separations, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, cellSize, cellSize);
        c.pardlim = 0.03;
        m_NetScratch.Init(static_cast<int32_t>(sizeof(TENG_CellId)), 64, 1, 0);
    }
    ~TENG_RegionPage()
    {
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    // The next object; a colour gives it a colour row (-1: not painted).
    int32_t Object(int32_t externalId, int32_t order, int32_t flags = 0, std::vector<float> colour = {},
                   int32_t type = 0)
    {
        TENG_ObjectRecord r{};
        r.externalId = externalId;
        r.description[0] = type;
        r.description[TENG_kObjectFlagsWord] = flags;
        r.order = order;
        r.firstSpath = c.subPaths.count;
        r.colourRow = -1;
        r.imagePlacement = -1;
        r.box[0] = r.box[2] = 1e30f;
        r.box[1] = r.box[3] = -1e30f;
        if (!colour.empty()) {
            colour.resize(static_cast<std::size_t>(std::max(c.separationCount, 1)), 0.0f);
            std::memcpy(c.objectColours.AppendRaw(), colour.data(), colour.size() * sizeof(float));
            r.colourRow = c.objectColours.count - 1;
        }
        c.objects.Append<TENG_ObjectRecord>(r);
        return c.objects.count - 1;
    }

    // A row of the region colour table; its region ID.
    int32_t Row(std::vector<int32_t> entries)
    {
        const int32_t row = TENG_NewRegionRow(c);
        std::copy(entries.begin(), entries.end(), TENG_RegionRow(c, row));
        return -row;
    }

    // A closed polygon spath of the object (points in order, inside on the
    // right: clockwise with y up) with a fresh ring of region `right`.
    int32_t Polygon(int32_t object, const std::vector<TENG_Point>& points, int32_t right)
    {
        const int32_t spath = c.subPaths.count;
        const int32_t firstSeg = c.segments.count;
        const int32_t n = static_cast<int32_t>(points.size());
        for (int32_t i = 0; i < n; ++i) {
            c.lines.Append<TENG_LineRec>(TENG_LineRec{{points[static_cast<std::size_t>(i)],
                                                       points[static_cast<std::size_t>((i + 1) % n)]}});
            c.segments.Append<TENG_Segment>(TENG_Segment{spath, i, c.lines.count - 1});
        }
        TENG_SpathRecord& s = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
        s.path.segCount = n;
        s.path.firstSeg = firstSeg;
        s.context = &c;
        s.object = object;
        c.subPathCount = c.subPaths.count;
        TENG_InitSpathRing(c, right, spath);
        // Into the net as an insertion enters them: the segments within the
        // grid radius, the spath at its start point.
        const double radius = c.pardlim / 2 + c.zeroTolerance;
        for (int32_t i = 0; i < n; ++i)
            c.grid.AddSegment(c, firstSeg + i, radius, m_NetScratch);
        c.grid.AddItemAt(spath, points.front().x, points.front().y);
        TENG_ObjectRecord& o = c.Object(object);
        if (o.spathCount == 0)
            o.firstSpath = spath;
        ++o.spathCount;
        for (const TENG_Point& p : points) {
            o.box[0] = std::min(o.box[0], static_cast<float>(p.x));
            o.box[1] = std::max(o.box[1], static_cast<float>(p.x));
            o.box[2] = std::min(o.box[2], static_cast<float>(p.y));
            o.box[3] = std::max(o.box[3], static_cast<float>(p.y));
        }
        c.objectBoxes.Changed(object);
        return spath;
    }

    // A clockwise rectangle.
    int32_t Rect(int32_t object, double x0, double y0, double x1, double y1, int32_t right)
    {
        return Polygon(object, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, right);
    }

    float* ColourOf(int32_t object) { return &c.objectColours.At<float>(c.Object(object).colourRow); }

    std::vector<int32_t> RowOf(int32_t id)
    {
        const int32_t* r = TENG_RegionRow(c, -id);
        return std::vector<int32_t>(r, r + c.separationCount);
    }

    TENG_EngineContext c;

private:
    TENG_GVec m_NetScratch;
};
