#include "TENG/trapgen/TENG_ShapeScratch.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "TENG/core/TENG_EngineContext.h"

TENG_ShapeScratch& TENG_ShapeScratch::Of(TENG_EngineContext& context)
{
    // The slot only ever holds this type: a type check, not a cast
    // searching the hierarchy, on this path taken many times a band.
    TENG_ContextScratch* held = context.shapeScratch.get();
    TENG_ShapeScratch* scratch = nullptr;
    if (held != nullptr && typeid(*held) == typeid(TENG_ShapeScratch))
        scratch = static_cast<TENG_ShapeScratch*>(held);
    if (!scratch) {
        auto made = std::make_unique<TENG_ShapeScratch>();
        scratch = made.get();
        context.shapeScratch = std::move(made);
    }
    scratch->Fit(context.separationCount);
    return *scratch;
}

TENG_ShapeScratch::TENG_ShapeScratch()
    : bandWork(kSteps), bandPiece(kSteps), bandExtra(kSteps), keeper(kSteps), shapeWork1(kSteps), shapeWork2(kSteps),
      wideBase(kSteps), pieceBoundary(kSteps)
{
    flatLines.Init(sizeof(TENG_LineRec), 64, 1, 1000000);
}

void TENG_ShapeScratch::Reset()
{
    bandWork.Clear();
    bandPiece.Clear();
    bandExtra.Clear();
    keeper.Clear();
    shapeWork1.Clear();
    shapeWork2.Clear();
    pieceBoundary.Clear();
    wideBase.Close();
    createdArcs.clear();
    sortedA.clear();
    sortedB.clear();
    onlyA.clear();
    onlyB.clear();
}

void TENG_ShapeScratch::Fit(int32_t separations)
{
    separations = std::max(separations, 0);
    if (separations == m_Fitted)
        return;
    m_Fitted = separations;
    const std::size_t n = static_cast<std::size_t>(separations) + 10;
    objectsA.assign(n, 0);
    objectsB.assign(n, 0);
    only.assign(2 * n, 0);
}

void TENG_AdoptHeader(TENG_PathGeometry& dst, const TENG_PathGeometry& src)
{
    dst.pardlim = src.pardlim;
    dst.zeroTolerance = src.zeroTolerance;
    dst.sameDirOverlapFactor = src.sameDirOverlapFactor;
    dst.oppositeDirOverlapFactor = src.oppositeDirOverlapFactor;
}
