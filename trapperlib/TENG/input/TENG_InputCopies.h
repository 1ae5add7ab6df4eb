#pragma once
// TENG_InputCopies: runs of white text copies united before they enter the
// map. A label drawn over a halo of hundreds of white copies of itself, each
// moved a hair from the last, otherwise puts every copy into the map, where
// each splits every other along its whole outline (work and memory growing
// with the square of the copies). Consecutive filled text strings that paint
// every separation with no ink, of one paint otherwise (the same screen,
// description and clip), whose boxes share at least half of the smaller one,
// wait in a run; a run of kMinCopies or more enters as one object, the union
// of their regions (one copy added per step to a result already planar),
// under the external ID, painting order and description of its topmost copy.
// White is trapped against nothing, so the traps stay those of every copy:
// only where the union meets other objects' outlines matters, and that is
// the same edge within the engine's tolerance. The copies' own regions stay
// with the context (TENG_CopyMembers), so that a point query still answers
// the topmost copy that paints the point. A shorter run enters copy by copy,
// as each would have entered alone.
//
// The run is ended, and entered, by any other object before it enters the
// map, and when the build flushes its held objects. Runs are made only while
// the build holds objects (TENG_BeginHolding); process-wide and not
// reentrant, like input's scratch.

#include <cstdint>
#include <memory>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TENG_EngineContext;

class TENG_InputCopies {
public:
    // Copies in a run below which they enter one by one.
    static constexpr std::size_t kMinCopies = 8;
    // Copies in one run at most; the next one starts a new run.
    static constexpr std::size_t kMaxCopies = 4096;

    static TENG_InputCopies& Instance();
    TENG_InputCopies();
    ~TENG_InputCopies();

    // Starts making runs (whatever an earlier build left is dropped).
    void Begin();
    // Stops: with keep, the run enters the map first, else it is dropped.
    void End(TENG_EngineContext& context, bool keep);
    bool Running() const { return m_Running; }
    bool Empty() const { return m_Ids.empty(); }

    // Takes a filled white text string as input would insert it (the path
    // set with its clip group, crossing options -1 and -1, non-zero rules)
    // into the run when it is a copy of the run's paint over the last one;
    // a string that is not ends the run first. False when it was not taken
    // (the caller enters it).
    bool Offer(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
               const TENG_InputObjectRecord& record, int32_t order, const float* colours, const uint8_t* painted,
               const TPDF_PageScreenInfo& screen);
    // Ends the run: it enters the map.
    void Flush(TENG_EngineContext& context);

    // Since Begin: runs entered united, the copies they held, and the
    // objects all runs put into the map.
    int64_t Runs() const { return m_Runs; }
    int64_t Copies() const { return m_Copies; }
    int64_t Entered() const { return m_Entered; }

private:
    bool SamePaint(const TENG_PathSet& paths, const TENG_EngineContext& context, const TENG_InputObjectRecord& record,
                   const float* colours, const uint8_t* painted, const TPDF_PageScreenInfo& screen) const;
    void EnterOneByOne(TENG_EngineContext& context);
    // The run as one object (copy by copy when the union fails).
    void EnterUnited(TENG_EngineContext& context);
    void Clear();

    bool m_Running = false;
    // The run: the clip group once, then each copy's own regions, copy k's
    // sub-paths with component k.
    TENG_PathSet m_Run;
    std::vector<int32_t> m_Ids;
    std::vector<int32_t> m_Orders;
    std::vector<int32_t> m_FirstSubPath;
    std::vector<TENG_Box> m_Boxes;
    TENG_InputObjectRecord m_Record;
    std::vector<float> m_Colours;
    std::vector<uint8_t> m_Painted;
    bool m_HasColours = false;
    bool m_HasPainted = false;
    TPDF_PageScreenInfo m_Screen;
    // The union and two scratch sets.
    TENG_PathSet m_Union;
    TENG_PathSet m_Work;
    TENG_PathSet m_Scratch[1];
    int64_t m_Runs = 0;
    int64_t m_Copies = 0;
    int64_t m_Entered = 0;
};
