#pragma once
// Shaping pieces: what automatic trap shaping cuts a plain band with. From
// the sub-paths of a widened band, as the piece selection marked them (bit 1
// the piece along an open boundary, 2 along a closed loop, 4 a hole, in the
// flag word `flags2`), the centre-line engine traces dividing chains, and
// each chain bounds one piece:
//   - an open boundary gives an end cut piece: the stretch of the boundary
//     piece between the two end points, closed by the chain that divides the
//     piece's outline there;
//   - a closed loop with another plain piece gives a ring clip piece: the
//     closed chain between the two outlines;
//   - a hole inside the box of the boundary piece gives a clip piece against
//     the plain piece's box; any other hole a cut piece, the chain between
//     it and the outlines loaded before.
// Clip pieces are appended to the keeper before cut pieces, so that the
// shaping driver finds the clip pieces first.
//
// Every sub-path given to the engine is a reversed copy of the band's
// sub-path, marked closed. Not reentrant: the engines live in the context's
// shaping scratch.

#include <cstdint>

#include "TENG/geometry/TENG_PathRecords.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"

class TENG_EngineContext;
class TENG_MedialAxis;
class TENG_PathGeometry;
class TENG_PathSet;
struct TENG_Box;

// A hole already turned into a clip piece (a working bit of its own, set
// after the piece selection has cleared its working bits).
inline constexpr int16_t TENG_kPieceDone = 8;

// Appends the clip pieces (clipCount) and then the cut pieces (cutCount) of
// the widened band to keeper. first and second are the end points chosen by
// the shaping driver. 1 done (possibly with no pieces); 0 failed, with
// pieces possibly appended already (the caller drops them).
int32_t TENG_MakeShapingPieces(TENG_EngineContext& context, const TENG_Point& first, const TENG_Point& second,
                               TENG_PathSet& band, TENG_PathSet& keeper, int32_t& clipCount, int32_t& cutCount,
                               TENG_PathSet& scratch, TENG_PathSet& work1, TENG_PathSet& work2);

// The piece builders; each returns 1 when it appended a piece to target (or,
// for a boxed hole without target, left its state in the engine).
int32_t TENG_MakeEndCutPiece(TENG_EngineContext& context, const TENG_Point& first, const TENG_Point& second,
                             TENG_PathSet& band, int32_t boundary, TENG_MedialAxis& engine, TENG_PathSet& target,
                             TENG_PathSet& scratch, TENG_PathSet& work);
int32_t TENG_MakeRingClipPiece(TENG_PathSet& band, int32_t boundary, int32_t plain, TENG_MedialAxis& engine,
                               TENG_PathSet& target, TENG_PathSet& scratch, TENG_PathSet& work1, TENG_PathSet& work2);
int32_t TENG_MakeHoleCutPiece(TENG_PathSet& band, int32_t hole, TENG_MedialAxis& engine, TENG_PathSet& target,
                              TENG_PathSet& scratch);
// outer < 0: none. target null: the engine keeps the state of the hole
// against the box.
int32_t TENG_MakeBoxedHolePiece(TENG_PathSet& band, int32_t outer, int32_t hole, const TENG_Box& box,
                                TENG_MedialAxis& engine, TENG_PathSet* target, TENG_PathSet& scratch);

// Cuts the self-crossings out of the set's one sub-path: a small square
// (side 2 x pardlim) is united in at each proper crossing, at most
// maxCrossings of them. 1 when one clean sub-path replaced the set's content
// (reversed when asked), 0 failed or too many crossings, -1 no crossing to
// cut.
int32_t TENG_RemoveSelfCrossings(TENG_PathSet& set, int32_t reverse, int32_t maxCrossings, TENG_PathSet& work);

// Appends a closed sub-path of four lines: the square of side size around
// centre: for orientation 0 clockwise (y up), as the engine's outer
// contours run, so that a non-zero union adds it; counter-clockwise
// otherwise.
void TENG_AppendSquare(TENG_PathGeometry& set, const TENG_Point& centre, double size, int32_t orientation);

// Where probe1 (and probe2 when given) first cross sub-path subPath of set:
// found[i] gets the segment within the sub-path and the crossing's position
// for each probe found. Returns how many probes were found (0 .. 2; probe2
// counts only when given).
int32_t TENG_FindProbeCrossings(const TENG_PathGeometry& set, int32_t subPath, const TENG_LineRec& probe1,
                                const TENG_LineRec* probe2, double tolerance, TENG_PathPosition found[2],
                                int32_t foundMask[2]);
