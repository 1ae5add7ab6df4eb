// CPDE_BlendDetectorProcessor::StepRecord and the step test: whether a path
// follows the one before it at the same position of a blend, touching or
// enclosing it and moving by steady steps.

#include <algorithm>
#include <cmath>
#include <string>

#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_PathElement.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Utils.h"
#include "GSTA/GSTA_LineSpan.h"

namespace {

constexpr double kFlatness = 0.01;
constexpr double kEpsilon = 0x1p-52;
constexpr double kMinExtent = 0.015;

bool Closes(const CPDE_PathElement& path)
{
    const int32_t op = path.GetPaintOperator();
    return path.IsFillOperator() || op == CPDE_PathElement::kCloseFillStroke ||
           op == CPDE_PathElement::kCloseEvenOddFillStroke || op == CPDE_PathElement::kCloseStroke;
}

GRPH_Rect Grown(const GRPH_Rect& r, double by)
{
    return GRPH_Rect(r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by);
}

// The extent of a flattened path's crossings with the line y = coordinate.
void SpanAt(const GRPH_Path& flat, double coordinate, double& minimum, double& maximum)
{
    GSTA_LineSpan span;
    span.Init(GSTA_LineSpan::CrossHorizontal, coordinate);
    GRPH_Point current;
    for (int i = 0, p = 0; i < flat.GetOperatorCount(); ++i)
    {
        const int32_t code = flat.GetOperator(i);
        if (code == GRPH_PathOperator::MoveTo)
            current = flat.GetPoint(p++);
        else if (code == GRPH_PathOperator::LineTo)
        {
            const GRPH_Point& next = flat.GetPoint(p++);
            span.callback(current.x, current.y, next.x, next.y, span.coordinate, span.minimum, span.maximum);
            current = next;
        }
        else
        {
            const std::string text = "Flattened input path contains illegal operator: " + std::to_string(code);
            GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "GRPH_Utils", 177);
        }
    }
    minimum = span.minimum;
    maximum = span.maximum;
}

} // namespace

void CPDE_BlendDetectorProcessor::StepRecord::Load(const CPDE_Element& element)
{
    const CPDE_PathElement& pe = *element.AsPathElement();
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    stroke = pe.IsStrokeOperator();
    fill = pe.IsFillOperator();
    // 0.025 units of the page in the path's user space.
    double vx = 1.0, vy = 1.0;
    state.GetCTM().Invert().TransformVector(vx, vy);
    positionTolerance = 0.025 * std::max(std::fabs(vx), std::fabs(vy));
    extentTolerance = positionTolerance + (stroke ? state.GetLineWidth() / 2.0 : 0.0);
    path = pe.GetPath();
    closed = Closes(pe);
    GRPH_Point centre;
    GRPH_PathLengthAndCenter(path, closed, centre, length, kFlatness);
    centreX = centre.x;
    centreY = centre.y;
    lastDx = lastDy = lastStepLength = 0.0;
    sumLengthChanges = sumStepLengths = 0.0;
    stepsMatched = 0;
}

bool CPDE_BlendDetectorProcessor::StepContinues(const CPDE_Element& element, bool outline, StepRecord& record)
{
    const CPDE_PathElement* pe = element.AsPathElement();
    if (!pe)
        return false;
    const bool strokeQ = pe->IsStrokeOperator();
    const bool fillQ = pe->IsFillOperator();
    if (strokeQ != record.stroke || fillQ != record.fill)
        return false;

    const double tQ =
        record.positionTolerance + (strokeQ ? element.GetGraphicsState().GetLineWidth() / 2.0 : 0.0);
    const bool closedQ = Closes(*pe);
    GRPH_Path q = pe->GetPath();
    GRPH_Point cQ;
    double lQ = 0.0;
    GRPH_PathLengthAndCenter(q, closedQ, cQ, lQ, kFlatness);

    const double dx = cQ.x - record.centreX;
    const double dy = cQ.y - record.centreY;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double dL = std::fabs(lQ - record.length);
    bool moved = d > record.positionTolerance;
    const double ux = dx / (d + kEpsilon);
    const double uy = dy / (d + kEpsilon);

    // Turn both paths so that the step points along +x, about the midpoint
    // of the two centres.
    GRPH_Path p = record.path;
    if (moved && std::fabs(uy) > std::sin(2.0 * M_PI / 180.0))
    {
        const double sx = cQ.x + record.centreX;
        const double sy = cQ.y + record.centreY;
        const GRPH_Matrix turn(ux, -uy, uy, ux, -(sx * ux + sy * uy) / 2.0, (sx * uy - sy * ux) / 2.0);
        p.Transform(turn);
        q.Transform(turn);
    }
    const GRPH_Rect bp = Grown(p.GetBounds(), record.extentTolerance);
    const GRPH_Rect bq = Grown(q.GetBounds(), tQ);

    GRPH_Rect u;
    if (!moved)
    {
        if (bp.IsWithin(bq, kMinExtent))
            u = bq;
        else if (bq.IsWithin(bp, kMinExtent))
            u = bp;
        else
            moved = true;
    }
    if (moved)
    {
        u = bp;
        u.Intersect(bq);
        if (!(u.x1 - u.x0 > kMinExtent && u.y1 - u.y0 > kMinExtent))
            return false;
    }

    bool accepted = false;
    const uint32_t n = record.stepsMatched;
    if (n < 2)
        accepted = !moved && dL <= std::max(8.0 * record.positionTolerance, 0.005 * (lQ + record.length));
    else
    {
        const double stepLimit = std::max(tQ + record.extentTolerance, record.sumStepLengths / n + kEpsilon);
        const double lengthLimit = std::max(0.005 * (lQ + record.length), record.sumLengthChanges / n + kEpsilon);
        const bool sameWay =
            !moved || (dx * record.lastDx + dy * record.lastDy) / (d * record.lastStepLength) >= 0.5;
        accepted = sameWay && d / stepLimit <= 3.0 && dL / lengthLimit <= 3.0;
    }

    if (!accepted)
    {
        // The extent test along the horizontal line through the middle of U.
        GRPH_Path flatP, flatQ;
        GRPH_FlattenPath(p, record.closed, flatP, kFlatness);
        GRPH_FlattenPath(q, closedQ, flatQ, kFlatness);
        const double line = (u.y0 + u.y1) / 2.0;
        double minP, maxP, minQ, maxQ;
        SpanAt(flatP, line, minP, maxP);
        SpanAt(flatQ, line, minQ, maxQ);
        if (!(minP <= maxP) || !(minQ <= maxQ))
            return false;
        if (!strokeQ || outline)
        {
            if (moved)
            {
                const double gap = minQ <= minP ? minP - maxQ : minQ - maxP;
                if (!(gap <= tQ + record.extentTolerance))
                    return false;
            }
            else
            {
                const double change = std::fabs((maxQ - minQ) - (maxP - minP));
                const double widthChange = std::fabs((bq.x1 - bq.x0) - (bp.x1 - bp.x0));
                if (!(change <= 2.0 * widthChange))
                    return false;
            }
        }
        else
        {
            const double t = record.positionTolerance + record.extentTolerance + tQ;
            if (!(std::fabs(minQ - minP) <= t && std::fabs(maxQ - maxP) <= t))
                return false;
        }
    }

    record.stroke = strokeQ;
    record.fill = fillQ;
    record.extentTolerance = tQ;
    record.path = pe->GetPath();
    record.closed = closedQ;
    record.centreX = cQ.x;
    record.centreY = cQ.y;
    record.length = lQ;
    record.lastDx = dx;
    record.lastDy = dy;
    record.lastStepLength = d;
    record.sumLengthChanges += dL;
    record.sumStepLengths += d;
    ++record.stepsMatched;
    return true;
}
