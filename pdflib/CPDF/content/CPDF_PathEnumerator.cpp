#include "CPDF/content/CPDF_PathEnumerator.h"

#include <sstream>

#include "CPDF/content/CPDF_Path.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

// States: 0 an ordinary operator, 1 an axis-parallel rectangle reported as
// re, 2 to 6 the m, l, l, l and h of a rectangle with oblique sides.
enum : int32_t {
    kPlain = 0,
    kRect = 1,
    kObliqueMove = 2,
    kObliqueLine1 = 3,
    kObliqueLine2 = 4,
    kObliqueLine3 = 5,
    kObliqueClose = 6
};

}  // namespace

CPDF_PathEnumerator::CPDF_PathEnumerator(const CPDF_Path& path) : m_Path(path) {}

bool CPDF_PathEnumerator::HasMore() const
{
    const uint32_t total = static_cast<uint32_t>(m_Path.GetOperatorCount());
    if (m_Consumed < total)
        return true;
    if (m_Consumed > total)
        return false;
    return m_State >= kObliqueMove && m_State <= kObliqueLine3;
}

int32_t CPDF_PathEnumerator::Next()
{
    switch (m_State) {
    case kObliqueMove: m_State = kObliqueLine1; return GRPH_PathOperator::LineTo;
    case kObliqueLine1: m_State = kObliqueLine2; return GRPH_PathOperator::LineTo;
    case kObliqueLine2: m_State = kObliqueLine3; return GRPH_PathOperator::LineTo;
    case kObliqueLine3: m_State = kObliqueClose; return GRPH_PathOperator::ClosePath;
    case kPlain:
    case kRect:
    case kObliqueClose: break;
    default: {
        std::ostringstream text;
        text << "Invalid state in path enumeration: " << m_State;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), __FILE__, __LINE__);
        return GRPH_PathOperator::ClosePath;
    }
    }
    if (m_Consumed > 0)
        m_FirstPoint += GRPH_PointsPerOperator(m_Code);
    m_Code = m_Path.GetOperator(static_cast<int>(m_Consumed));
    ++m_Consumed;
    if (m_Code == GRPH_PathOperator::Rect) {
        const GRPH_Point p0 = PointAt(0), p1 = PointAt(1), p2 = PointAt(2);
        if (p1.y == p0.y && p2.x == p0.x) {
            m_State = kRect;
            return GRPH_PathOperator::Rect;
        }
        m_State = kObliqueMove;
        return GRPH_PathOperator::MoveTo;
    }
    m_State = kPlain;
    return m_Code;
}

GRPH_Point CPDF_PathEnumerator::PointAt(int k) const
{
    const int index = m_FirstPoint + k;
    return index < m_Path.GetPointCount() ? m_Path.GetPoint(index) : GRPH_Point();
}

void CPDF_PathEnumerator::GetOperator(GRPH_Point& a, GRPH_Point& b, GRPH_Point& c) const
{
    switch (m_State) {
    case kPlain: {
        const int n = GRPH_PointsPerOperator(m_Code);
        if (n > 0) a = PointAt(0);
        if (n > 1) b = PointAt(1);
        if (n > 2) c = PointAt(2);
        break;
    }
    case kRect: {
        const GRPH_Point p0 = PointAt(0);
        a = p0;
        b = GRPH_Point(PointAt(1).x - p0.x, PointAt(2).y - p0.y);
        break;
    }
    case kObliqueMove: a = PointAt(0); break;
    case kObliqueLine1: a = PointAt(1); break;
    case kObliqueLine2: a = PointAt(1).Add(PointAt(2)).Subtract(PointAt(0)); break;
    case kObliqueLine3: a = PointAt(2); break;
    case kObliqueClose: break;
    default: {
        std::ostringstream text;
        text << "Invalid path enumeration state: " << m_State;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), __FILE__, __LINE__);
        break;
    }
    }
}
