#pragma once
// Walks a path as straight and cubic segments, resolving the shorthand
// operators (v, y, re, h) into plain segments.

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"

class GRPH_PathEnumerator {
public:
    enum Result { kDone = -1, kStraight = 0, kCubic = 1 };

    // Shares the path, so later changes to the caller's path do not disturb the
    // walk. With closeAtEnd, an open last subpath is closed by a final segment.
    GRPH_PathEnumerator(const GRPH_Path& path, bool closeAtEnd);

    // Advances to the next segment: 1 cubic, 0 straight, -1 when exhausted.
    int Next();
    // Point i of the current segment: 0 and 1 of a straight segment, 0 to 3 of a cubic one.
    const GRPH_Point& GetPoint(int i) const { return m_Window[m_WindowStart + i]; }
    // A MoveTo or Rect was read while producing the current segment.
    bool IsNewSubpath() const { return m_NewSubpath; }
    void Reset();

private:
    bool HasCurrentPointAwayFromStart() const;

    GRPH_Path m_Path;
    bool m_CloseAtEnd;
    int m_NextOperator = 0;
    int m_NextPoint = 0;
    int m_Last = kDone;
    bool m_NewSubpath = false;
    GRPH_Point m_SubpathStart;
    GRPH_Point m_Window[5];
    int m_WindowStart = 0;
    int m_WindowSize = 0;
};
