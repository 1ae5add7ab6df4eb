#include "GRPH/GRPH_PathEnumerator.h"

#include "GRPH/iGRPH_Fail.h"

GRPH_PathEnumerator::GRPH_PathEnumerator(const GRPH_Path& path, bool closeAtEnd)
    : m_Path(path), m_CloseAtEnd(closeAtEnd) {}

void GRPH_PathEnumerator::Reset() {
    m_NextOperator = 0;
    m_NextPoint = 0;
    m_Last = kDone;
    m_NewSubpath = false;
    m_SubpathStart = GRPH_Point();
    for (GRPH_Point& p : m_Window) p = GRPH_Point();
    m_WindowStart = 0;
    m_WindowSize = 0;
}

bool GRPH_PathEnumerator::HasCurrentPointAwayFromStart() const {
    return m_WindowSize > 0 && !m_Window[0].IsClose(m_SubpathStart);
}

int GRPH_PathEnumerator::Next() {
    // Finish the previous segment.
    if (m_Last == kCubic) {
        m_Window[0] = m_Window[m_WindowStart + 3];
        m_WindowSize = 1;
    } else if (m_Last == kStraight) {
        ++m_WindowStart;
        --m_WindowSize;
        if (m_WindowSize >= 2) return kStraight;  // the next edge of a Rect
        m_Window[0] = m_Window[m_WindowStart];
        m_WindowSize = 1;
    }
    m_Last = kDone;
    m_WindowStart = 0;
    m_NewSubpath = false;

    const int count = m_Path.GetOperatorCount();
    if (m_NextOperator > count) return kDone;
    const std::int32_t* ops = m_Path.GetOperators();
    const GRPH_Point* pts = m_Path.GetPoints();
    const int pointCount = m_Path.GetPointCount();
    // Without a current point (a path that does not start with MoveTo or Rect)
    // segments start at the origin.
    if (m_WindowSize == 0) m_Window[0] = GRPH_Point();

    while (true) {
        if (m_NextOperator == count) {
            if (m_CloseAtEnd && HasCurrentPointAwayFromStart()) {
                m_Window[1] = m_SubpathStart;
                m_WindowSize = 2;
                m_NextOperator = count + 1;
                return m_Last = kStraight;
            }
            return kDone;
        }
        const std::int32_t code = ops[m_NextOperator];
        const int n = GRPH_PointsPerOperator(code);
        if (code < 0 || code >= GRPH_PathOperator::kCount) iGRPH_UNEXPECTED_OPERATOR(code);
        if (m_NextPoint + n > pointCount) return kDone;  // points missing: nothing more to walk
        const GRPH_Point* p = pts + m_NextPoint;
        ++m_NextOperator;
        m_NextPoint += n;
        switch (code) {
            case GRPH_PathOperator::MoveTo:
                m_SubpathStart = p[0];
                m_Window[0] = p[0];
                m_WindowSize = 1;
                m_NewSubpath = true;
                continue;
            case GRPH_PathOperator::LineTo:
                m_Window[1] = p[0];
                m_WindowSize = 2;
                return m_Last = kStraight;
            case GRPH_PathOperator::CurveTo:
                m_Window[1] = p[0];
                m_Window[2] = p[1];
                m_Window[3] = p[2];
                m_WindowSize = 4;
                return m_Last = kCubic;
            case GRPH_PathOperator::CurveToV:
                m_Window[1] = m_Window[0];
                m_Window[2] = p[0];
                m_Window[3] = p[1];
                m_WindowSize = 4;
                return m_Last = kCubic;
            case GRPH_PathOperator::CurveToY:
                m_Window[1] = p[0];
                m_Window[2] = p[1];
                m_Window[3] = p[1];
                m_WindowSize = 4;
                return m_Last = kCubic;
            case GRPH_PathOperator::ClosePath:
                if (HasCurrentPointAwayFromStart()) {
                    m_Window[1] = m_SubpathStart;
                    m_WindowSize = 2;
                    return m_Last = kStraight;
                }
                continue;
            case GRPH_PathOperator::Rect:
                m_SubpathStart = p[0];
                m_Window[0] = p[0];
                m_Window[1] = p[1];
                m_Window[2] = GRPH_Point(p[1].x + p[2].x - p[0].x, p[1].y + p[2].y - p[0].y);
                m_Window[3] = p[2];
                m_Window[4] = p[0];
                m_WindowSize = 5;
                m_NewSubpath = true;
                return m_Last = kStraight;
        }
    }
}
