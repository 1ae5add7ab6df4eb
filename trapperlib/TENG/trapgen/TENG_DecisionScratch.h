#pragma once
// TENG_DecisionScratch: the working storage of the trap decision, the side
// colours and the trap colour content, kept in the engine context so that a
// decision allocates nothing once warm. Every array is sized by the page's
// separation count n (object lists by n + 10, the most a region and its extra
// objects give) and refitted only when n changes. Each function owns its own
// arrays, so the nested calls (decision -> decision at a generated region ->
// plain decision -> side colours) never share one.

#include <cstdint>
#include <vector>

#include "GRPH/GRPH_Matrix.h"
#include "TENG/core/TENG_ContextScratch.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_DecisionSides.h"
#include "TENG/trapgen/TENG_SideColorRules.h"

class TENG_EngineContext;

// One distinct object that needs sampling along a boundary.
struct TENG_SamplerEntry {
    int32_t object = 0;
    int32_t sides = 0;   // 1 first side, 2 second side, 3 both
    int32_t source = -1; // index into the context's sampling sources; -1 none
    GRPH_Matrix matrix;  // page space into the source's space
};

// One side's object list and what the decision reads of each object.
struct TENG_SideObjects {
    std::vector<int32_t> objects;
    std::vector<int32_t> types;
    std::vector<int32_t> ranks;
    std::vector<TENG_DecisionObject> described;
    int32_t count = 0;
    int32_t typeCount = 0;

    void Fit(int32_t capacity);
};

class TENG_DecisionScratch : public TENG_ContextScratch
{
public:
    // The scratch of the context, created on first use and fitted to its
    // separation count.
    static TENG_DecisionScratch& Of(TENG_EngineContext& context);

    void Reset() override;
    void Fit(int32_t separations)
    {
        if ((separations > 0 ? separations : 0) != m_Fitted)
            Refit(separations);
    }
    int32_t Separations() const { return m_Fitted; }
    // Times the arrays were (re)sized; stays put once warm.
    int32_t FitCount() const { return m_FitCount; }
    // Capacity of an object list: n + 10.
    int32_t ListCapacity() const { return m_Fitted + 10; }

    // TENG_DecideTrap.
    std::vector<float> decideColours[2];
    std::vector<uint8_t> eligible;
    TENG_SideObjects decideSides[2];

    // TENG_DecideGeneratedTrap.
    std::vector<int32_t> stackList;
    std::vector<float> trialTints;
    std::vector<uint8_t> trialFlags;
    std::vector<float> stackColours[2];
    int32_t extras[2][10] = {};

    // TENG_SideColors.
    std::vector<int32_t> sampleObjects[2];  // per separation: the object to sample, 0 none
    std::vector<uint8_t> needsSampling[2];
    std::vector<TENG_SamplerEntry> samplers;
    int32_t samplerCount = 0;
    TENG_SideObjects sideLists[2];
    TENG_GVec runs;  // TENG_BoundaryRun
    TENG_TintVector sample;
    int32_t sideExtras[2][10] = {};
    TENG_ExtraObject extraObjects[10] = {};
    std::vector<int32_t> baseRanks;
    std::vector<int32_t> topRanks[2];
    std::vector<TENG_SeparationRecord> records;  // the page's records, padded to n

    // TENG_CollectBoundaryRuns: one ring copied into run parts.
    std::vector<TENG_RunPart> ringParts;
    std::vector<int32_t> ringArcs;

    // Trap colour content.
    std::vector<float> contentColours[2];
    int32_t contentExtras[2][10] = {};
    int32_t markExtras[2][10] = {};

    // Counters for tests and benchmarks.
    int64_t sampledBoundaries = 0;  // boundaries whose runs were sampled
    int64_t samplePoints = 0;       // points asked of sampling sources

private:
    void Refit(int32_t separations);

    int32_t m_Fitted = -1;
    int32_t m_FitCount = 0;
};
