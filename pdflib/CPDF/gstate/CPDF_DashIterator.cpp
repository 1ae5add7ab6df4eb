#include "CPDF/gstate/CPDF_DashIterator.h"

#include <cmath>
#include <limits>

#include "CPDF/gstate/CPDF_DashPattern.h"

CPDF_DashIterator::CPDF_DashIterator(const CPDF_DashPattern& pattern) : m_Lengths(pattern.GetLengths())
{
    double sum = 0.0;
    for (double length : m_Lengths)
        sum += length;
    // Without a positive finite period no phase ever falls inside a segment:
    // such a pattern strokes solid, as an empty one does.
    if (!(sum > 0.0) || !std::isfinite(sum))
        m_Lengths.clear();
    if (m_Lengths.empty()) {
        m_Remaining = std::numeric_limits<double>::max();
        return;
    }

    double p = pattern.GetPhase();
    if (!std::isfinite(p))
        p = 0.0;
    // Fold the phase into one period, [0, sum): a negative phase counts back
    // from the end of the pattern.
    if (p < 0.0) {
        double c = std::fmod(-p, sum);
        if (c == 0.0)
            c = sum;
        p = sum - c;
    } else {
        p = std::fmod(p, sum);
    }

    // The running total of one period reaches sum > p, so this ends within
    // the first period; the bound only guards against rounding.
    const size_t limit = 2 * m_Lengths.size() + 2;
    size_t steps = 0;
    do {
        Advance();
        ++steps;
    } while (!(p < m_Remaining) && steps < limit);
    m_Remaining -= p;
}

void CPDF_DashIterator::Advance()
{
    m_Drawn = !m_Drawn;
    m_Remaining += m_Lengths[m_Index];
    m_Index = m_Index + 1 < m_Lengths.size() ? m_Index + 1 : 0;
}

double CPDF_DashIterator::Next(bool& drawn)
{
    const double result = m_Remaining;
    if (!m_Lengths.empty()) {
        m_Drawn = !m_Drawn;
        m_Remaining = m_Lengths[m_Index];
        m_Index = m_Index + 1 < m_Lengths.size() ? m_Index + 1 : 0;
    }
    drawn = m_Drawn;
    return result;
}

double CPDF_DashIterator::Next()
{
    bool drawn = false;
    return Next(drawn);
}
