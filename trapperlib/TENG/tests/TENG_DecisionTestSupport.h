#pragma once
// Hand-built pages for the trap decision over the engine context: flat and
// image objects with their records, a sampling source whose colour is a
// known function of the point, and rectangles whose ring of arcs is cut into
// edges that border chosen regions.

#include <cmath>
#include <memory>
#include <vector>

#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG_RegionTestSupport.h"

// A sampling source over the page square 0..200: separation 0 reads the
// point's y / 200 in the core's unit square; the others are not valid.
class TENG_GradientCore : public iTENG_ProcessorCoreBase
{
public:
    explicit TENG_GradientCore(int32_t separations)
        : iTENG_ProcessorCoreBase({}, {}, {}, GLOB_Object(), GLOB_Object()), m_N(separations)
    {
    }
    int32_t GetElementKind() const override { return 2; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase&) const override { return false; }
    bool GetFillOverprint() const override { return false; }
    GRPH_Matrix GetMatrix() override { return GRPH_Matrix(200, 0, 0, 200, 0, 0); }
    GRPH_Matrix GetInverseMatrix() override { return GRPH_Matrix(1.0 / 200, 0, 0, 1.0 / 200, 0, 0); }
    CPDF_GraphicsState GetGraphicsState() const override { return CPDF_GraphicsState(); }
    void GetNominalColor(TENG_TintVector& out) const override { out.assign(static_cast<std::size_t>(m_N), {}); }
    void GetAverageColor(TENG_TintVector& out) override { out.assign(static_cast<std::size_t>(m_N), {}); }
    void GetColorAt(const GRPH_Point& p, TENG_TintVector& out) override
    {
        ++calls;
        points.push_back(p);
        out.assign(static_cast<std::size_t>(m_N), CPDF_PaintedColorant{0.0, 0, 1});
        out[0] = CPDF_PaintedColorant{nanAt >= 0 && calls == nanAt ? std::nan("") : p.y, 1, 1};
    }
    void WriteTrap(const CPDF_Path&, const GRPH_Point&, double, int32_t, const TENG_TintVector&, const CPDF_Color*,
                   CPDF_ResourcesDict&, std::vector<CPDE_Element>&) override
    {
    }
    uint64_t GetRasterSize() const override { return 0; }
    void ReleaseRaster() override {}

    int32_t calls = 0;
    int32_t nanAt = -1;  // the call that answers NaN
    std::vector<GRPH_Point> points;

private:
    int32_t m_N;
};

class TENG_DecisionPage : public TENG_RegionPage
{
public:
    explicit TENG_DecisionPage(int32_t separations) : TENG_RegionPage(separations)
    {
        for (auto& r : c.parameters.separationRecords)
            r.weight = 0.6;
    }

    // An object with its type and colour; order = its painting rank.
    int32_t Obj(int32_t order, std::vector<float> colour, int32_t type = 0, int32_t flags = 0)
    {
        return Object(1000 + order, order, flags, std::move(colour), type);
    }

    // Gives the object a gradient sampling source.
    TENG_GradientCore& Sample(int32_t object)
    {
        auto core = std::make_shared<TENG_GradientCore>(c.separationCount);
        c.Object(object).imagePlacement = static_cast<int32_t>(c.samplingSources.size());
        c.samplingSources.push_back(TENG_SamplingSource{core, 0.0, 0.0});
        return *core;
    }

    // A rectangle spath of the object cut at the given corners and points
    // (segment, t), the first arc beginning at the start; its arcs in ring order, all with right region `right`.
    std::vector<int32_t> Edges(int32_t object, double x0, double y0, double x1, double y1, int32_t right,
                               const std::vector<std::pair<int32_t, double>>& cuts)
    {
        const int32_t spath = Rect(object, x0, y0, x1, y1, right);
        TENG_Ring ring(c, spath);
        // The first crossing of a fresh ring moves its one arc: cut at the
        // start first, so that every further cut makes an arc.
        std::vector<std::pair<int32_t, double>> all{{0, 0.0}};
        all.insert(all.end(), cuts.begin(), cuts.end());
        for (const auto& [seg, t] : all) {
            const TENG_PathPosition p{seg, TENG_WholeCurve, t};
            TENG_Point point;
            TENG_SubPathPointAt(point, spath, p, c);
            ring.SplitArc(ring.FindArcAtPosition(p), p, point, -1, 0);
        }
        std::vector<int32_t> arcs;
        for (int32_t a = c.Spath(spath).firstArc; a >= 0; a = c.arcTable.At(a).next) {
            c.arcTable.At(a).right = right;
            arcs.push_back(a);
        }
        return arcs;
    }

    TENG_ArcRecord& Arc(int32_t a) { return c.arcTable.At(a); }
};
