#include "TENG/input/TENG_BlendCollection.h"

namespace {

// The steps grow by hundreds of sub-paths; the clip box is one.
constexpr TENG_PathSetSteps kBlendStepTables{100, 500, 500, 500, 16, 16, 16, 16, 16, 16, 16, 16};
constexpr TENG_PathSetSteps kBlendNoTables{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

TENG_BlendCollection& TENG_BlendCollection::Instance()
{
    static TENG_BlendCollection collection;
    return collection;
}

void TENG_BlendCollection::ResetInstance() { Instance().Reset(); }

void TENG_BlendCollection::Open(const TENG_PathGeometry& tolerances, int32_t count)
{
    steps.Init(kBlendStepTables);
    steps.pardlim = tolerances.pardlim;
    steps.zeroTolerance = tolerances.zeroTolerance;
    steps.sameDirOverlapFactor = tolerances.sameDirOverlapFactor;
    steps.oppositeDirOverlapFactor = tolerances.oppositeDirOverlapFactor;
    clipBoxSet.Init(kBlendNoTables);
    clipBox = TENG_Box{};
    hasClip = false;
    ranges.clear();
    ranges.reserve(100);
    colorVectors.clear();
    colors.Clear();
    nextComponent = 0;
    separationCount = count > 0 ? count : 0;
    smoothing = TENG_SmoothParams{0.001 * tolerances.pardlim, 0.25 * tolerances.pardlim, 0.5 * tolerances.pardlim};
}

void TENG_BlendCollection::Reset()
{
    steps.Init(kBlendNoTables);
    clipBoxSet.Init(kBlendNoTables);
    clipBox = TENG_Box{};
    hasClip = false;
    std::vector<TENG_BlendStepRange>().swap(ranges);
    std::vector<float>().swap(colorVectors);
    colors.Clear();
    nextComponent = 0;
}

void TENG_BlendCollection::AddStep(const TENG_PathGeometry& src, int32_t first, const float* colorVector,
                                   const iTENG_BlendElementColor& color)
{
    const int32_t before = steps.subPathCount;
    const int32_t added = TENG_PathSet::AppendSubPaths(steps, src, first, -1);
    if (added <= 0)
        return;
    for (int32_t i = before; i < steps.subPathCount; ++i)
        steps.SubPath(i).component = nextComponent;
    ++nextComponent;
    ranges.push_back(TENG_BlendStepRange{added, before});
    for (int32_t s = 0; s < separationCount; ++s)
        colorVectors.push_back(colorVector ? colorVector[s] : 0.0f);
    colors.Add(color);
}
