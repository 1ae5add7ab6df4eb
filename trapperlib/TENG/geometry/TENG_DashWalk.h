#pragma once
// TENG_DashWalk: walks forward along one sub-path by given lengths, for the
// dash pattern of a stroke. A segment is measured once, when the walk enters
// it: a curve into the chords of its flat pieces at the tolerance (as every
// curve measure does), a line into one chord. Each step then costs the
// chords it passes over, however many dashes a curve holds; measuring the
// curve again for every dash made a long dashed curve cost its piece count
// per dash.
//
// Positions are those of TENG_AdvancePosition: a curve position names its
// flat piece and the parameter along that piece's chord.

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_PathGeometry;

class TENG_DashWalk
{
public:
    // The walk over segments 0..lastSeg of the sub-path.
    TENG_DashWalk(const TENG_PathGeometry& g, const TENG_SubPath& sp, int32_t lastSeg, double tolerance);

    struct State {
        int32_t seg;
        int32_t chord;
        double t;
    };
    // A place the walk may move to.
    struct Step {
        State state;
        TENG_PathPosition position;
    };

    // Moves to the position (a segment of the walk).
    void MoveTo(const TENG_PathPosition& at);
    const TENG_PathPosition& Position() const { return m_At.position; }
    // The place `length` (>= 0) further on; false when that lies past the
    // end of segment lastSeg. The walk itself stays where it is.
    bool Ahead(double length, Step& out);
    void Take(const Step& step) { m_At = step; }

private:
    struct Chord {
        TENG_PiecePos pos;
        double length;
    };
    void Load(int32_t seg);
    TENG_PathPosition PositionOf(const State& s) const;

    const TENG_PathGeometry& m_Geometry;
    const TENG_SubPath& m_SubPath;
    int32_t m_LastSeg;
    double m_Tolerance;
    int32_t m_Loaded = -1;
    std::vector<Chord> m_Chords;  // of the loaded segment, in order
    Step m_At{{0, 0, 0.0}, {}};
};
