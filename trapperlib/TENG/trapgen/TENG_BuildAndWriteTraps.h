#pragma once
// The trap building loop: the candidate table of one trap-generation call is
// put into output order, each candidate is built into a trap area with its
// colour and trap mark, consecutive pieces of one boundary are joined into
// one trap object (at most 20 pieces each), and every trap is handed to trap
// output, which writes it through the content rewriter and registers its
// boundary in the trap-ID set.
//
// The loop owns the set's start_incr / end_incr bracket. Whatever throws
// inside it (a cancel through the progress callback, out of memory, the
// rewriter) discards the increment, puts back what the calling entry
// removed from the set, clears the records and boundaries under rework and
// restores the tolerances before the exception goes on: the set then matches
// the traps in the page as it was before the call.
//
// The builders keep process-wide scratch (the settings of record traps, the
// object lists of both sides): nothing here is re-entrant.

#include <cstdint>
#include <vector>

class CPDE_ContentRewriter;
class CPDE_Element;
class CPDF_GraphicsState;
class CPDF_Path;
class TENG_EngineContext;
class TENG_PathSet;
class TENG_TrapColorRecord;
class TPDF_TrapMark;
struct TENG_GVec;
struct TENG_TrapCandidate;
struct TENG_TrapSettings;

// Builds and writes every candidate (TENG_TrapCandidate records). settings
// is null for traps from trap records; records are the caller's trap
// records that candidates refer to by index. With skipTrapped, a boundary
// already in the trap-ID set is passed over. count receives the number of
// distinct boundaries written (0 after an exception).
void TENG_BuildAndWriteTraps(TENG_EngineContext& context, TENG_GVec& candidates, const TENG_TrapSettings* settings,
                             const std::vector<TPDF_TrapMark>& records, bool skipTrapped,
                             CPDE_ContentRewriter& rewriter, TENG_TrapColorRecord& colour, int32_t& count);

// One boundary trap along the run of arcs (subPath, firstPart .. endPart):
// from the record when one is given (its sides must be the run's regions,
// in either order), else from the trap decision with the settings. The trap
// area goes to path, its colour to the colour record and its mark to mark.
// False when no trap is to be written.
bool TENG_BuildBoundaryTrap(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                            const TENG_TrapSettings* settings, const TPDF_TrapMark* record, TENG_PathSet& work1,
                            TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path, CPDF_GraphicsState& state,
                            TENG_TrapColorRecord& colour, TPDF_TrapMark& mark);

// The spread (direction > 0) or choke of a whole image object from a trap
// record: pixel steps that make the record's widths on the page (at least one
// pixel; more than 15 points is cut by one step), the record's colour with
// object-colour separations taken from the image, and the object's visible
// outline grown or shrunk by bands along it. False for an object that is no
// sampled image or for widths or an image too small to make a step.
bool TENG_BuildObjectTrap(TENG_EngineContext& context, const TPDF_TrapMark& record, int32_t object, double direction,
                          TENG_PathSet& work1, TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path,
                          CPDF_GraphicsState& state, TENG_TrapColorRecord& colour, TPDF_TrapMark& mark);

// The steps of the loop that reach beyond it: ordering, the two builders and
// trap output. The defaults are the engine's own; tests replace them to
// watch the loop alone.
struct TENG_TrapBuildSteps {
    void (*order)(TENG_EngineContext& context, TENG_TrapCandidate* candidates, int32_t count) = nullptr;
    bool (*buildBoundary)(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                          const TENG_TrapSettings* settings, const TPDF_TrapMark* record, TENG_PathSet& work1,
                          TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path, CPDF_GraphicsState& state,
                          TENG_TrapColorRecord& colour, TPDF_TrapMark& mark) = nullptr;
    bool (*buildObject)(TENG_EngineContext& context, const TPDF_TrapMark& record, int32_t object, double direction,
                        TENG_PathSet& work1, TENG_PathSet& work2, TENG_PathSet& work3, CPDF_Path& path,
                        CPDF_GraphicsState& state, TENG_TrapColorRecord& colour, TPDF_TrapMark& mark) = nullptr;
    void (*write)(TENG_EngineContext& context, const TPDF_TrapMark& mark, TENG_TrapColorRecord& colour,
                  double resolution, CPDF_Path& path, CPDE_Element& element, CPDE_ContentRewriter& rewriter,
                  CPDF_GraphicsState& state, bool first) = nullptr;

    static TENG_TrapBuildSteps& Instance();
    // The engine's own steps again.
    static void ResetForTests();
};

// Most pieces of one boundary written as one trap object.
inline constexpr int32_t TENG_kMaxTrapPieces = 20;
