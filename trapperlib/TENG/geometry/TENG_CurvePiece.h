#pragma once
// Curve pieces: the engine treats every cubic by recursive halving at
// parameter 1/2 until each piece is flat enough to stand for its chord. A
// piece carries its control points, its piece position (piece `piece` of
// `pieces` equal parameter intervals) and the flatness tolerance that travels
// with it. Crossings, lengths and walks all speak of points on the chords of
// such pieces: (piece position, chord parameter t), curve parameter
// (piece - 1 + t) / pieces.
//
// Halving uses only sums and halvings, so the halves meet bit for bit (the
// left half's P3 is the right half's P0). Every recursion over pieces stops
// after TENG_kMaxHalvings halvings and takes a piece there as flat, so a
// non-finite or huge curve ends in bounded work and piece numbers stay within
// 16 bits.

#include <cstdint>

#include "TENG/geometry/TENG_PathRecords.h"

struct TENG_CurvePiece {
    TENG_Point ctrl[4];
    uint16_t pieces;  // parameter intervals at this depth: 1, 2, 4, ...
    uint16_t piece;   // 1-based
    int32_t flat;     // TENG_IsPieceFlat at `tolerance` (set by whoever keeps the piece)
    double tolerance;
};

// Halvings after which a piece counts as flat whatever its shape.
inline constexpr int TENG_kMaxHalvings = 15;
inline constexpr uint32_t TENG_kMaxPieces = 1u << TENG_kMaxHalvings;

// Flat by its own flag or because it may not be halved further.
inline bool TENG_PieceIsLeaf(const TENG_CurvePiece& p)
{
    return p.flat != 0 || p.pieces >= TENG_kMaxPieces;
}
inline TENG_PiecePos TENG_PositionOf(const TENG_CurvePiece& p)
{
    return TENG_MakePiecePos(p.pieces, p.piece);
}

// Relative flatness limit 0.25^2, degenerate-piece factor 0.05^2.
inline constexpr double TENG_kFlatRelLimit = 0.0625;
inline constexpr double TENG_kDegenerateFactor = 0.0025;
inline constexpr double TENG_kSqrt2 = 1.4142135623730951;

void TENG_InitPiece(const TENG_CurveRec& curve, double tolerance, TENG_CurvePiece& out);
// Splits at 1/2; left and right may be null or the input itself.
void TENG_HalvePiece(const TENG_CurvePiece& in, TENG_CurvePiece* left, TENG_CurvePiece* right);
int TENG_IsPieceFlat(const TENG_CurvePiece& piece, const double& tolerance);
// 1 with the band (the chord moved to the middle of the strip that holds the
// piece) and its full width when flat at tolerance; else 0, nothing written.
int TENG_FlatPieceBand(const TENG_CurvePiece& piece, double tolerance, double& width, TENG_LineRec& band);
// The first (whichEnd 0) or last (1) flat sub-piece: its position and its
// inner end point.
void TENG_EndFlatPiece(const TENG_CurvePiece& piece, int whichEnd, TENG_PiecePos& pos, TENG_Point& point);
void TENG_EndFlatPieceOfCurve(const TENG_CurveRec& curve, double tolerance, int whichEnd, TENG_PiecePos& pos,
                              TENG_Point& point);
// (1 - t) B((piece - 1) / pieces) + t B(piece / pieces).
void TENG_PieceChordPoint(TENG_Point& out, const TENG_CurveRec& curve, TENG_PiecePos pos, double t);
void TENG_PieceEndPoints(const TENG_CurveRec& curve, TENG_PiecePos pos, TENG_Point& start, TENG_Point& end);
// 2 same piece, 1 adjacent, 0 otherwise (a finer piece inside a coarser is 0).
int TENG_PositionsTouch(TENG_PiecePos a, TENG_PiecePos b);
int TENG_PositionsTouchOnSubPath(int32_t segA, TENG_PiecePos a, int32_t segB, TENG_PiecePos b, int32_t segCount);
// By end parameter when the piece counts differ (equal ends give -1), else by piece.
int TENG_ComparePositions(TENG_PiecePos a, TENG_PiecePos b);
