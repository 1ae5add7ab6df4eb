#include "TPDF/mark/TPDF_TrapMark.h"

#include <cmath>

namespace {

constexpr double kEpsilon = 1.0 / 65535.0;
constexpr double kTolerance = 0.00002;

bool InRange(double value, double low, double high)
{
    return value >= low - kEpsilon && value <= high + kEpsilon;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= kTolerance;
}

} // namespace

void TPDF_TrapMark::Set(const TPDF_BoundaryID& boundary, int32_t kind, double width, double height,
                        int32_t trapShaping, int32_t lineJoin, double miterLimit, int32_t miteredCorners,
                        int32_t clippedChokes, int32_t direction, int32_t edited, const TPDF_TintList& colors,
                        int32_t ownerID)
{
    m_Boundary = boundary;
    m_Kind = kind;
    m_Width = width;
    m_Height = height;
    m_TrapShaping = trapShaping;
    m_LineJoin = lineJoin;
    m_MiterLimit = miterLimit;
    m_MiteredCorners = miteredCorners;
    m_ClippedChokes = clippedChokes;
    m_Direction = direction;
    m_Edited = edited;
    m_Colors = colors;
    m_OwnerID = ownerID;
}

bool TPDF_TrapMark::IsValidProperties(int32_t kind, double width, double height, int32_t trapShaping,
                                      int32_t lineJoin, double miterLimit, int32_t direction)
{
    const auto length = [](double value) { return InRange(value, 0.0, 15.0) || value == -1.0 || value == -2.0; };
    const bool kindOk = kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 5;
    const bool shapingOk = trapShaping == 0 || trapShaping == 1 || trapShaping == 3 || trapShaping == 4;
    const bool joinOk = lineJoin == 0 || lineJoin == 1 || lineJoin == 2 || lineJoin == 4 || lineJoin == 5;
    const bool miterOk = InRange(miterLimit, 1.0, 100.0) || miterLimit == -1.0 || miterLimit == -2.0;
    const bool directionOk = (direction >= 0 && direction <= 3) || direction == 5 || direction == 6;
    return kindOk && length(width) && length(height) && shapingOk && joinOk && miterOk && directionOk;
}

bool TPDF_TrapMark::IsComplete(bool allowEmptyBoundary) const
{
    bool anyUsed = false;
    for (const TPDF_TintRecord& entry : m_Colors) {
        if (!(entry.m_Flags & 1))
            continue;
        anyUsed = true;
        if (entry.m_Kind < 0 || entry.m_Kind > 3)
            return false;
    }
    if (!anyUsed || m_Colors.empty())
        return false;
    if (!allowEmptyBoundary && m_Boundary.IsEmpty())
        return false;
    if (m_Kind < 0 || m_Kind > 2)
        return false;
    if (!InRange(m_Width, 0.0, 15.0) || !InRange(m_Height, 0.0, 15.0))
        return false;
    if ((m_TrapShaping != 0 && m_TrapShaping != 1) || m_LineJoin < 0 || m_LineJoin > 2)
        return false;
    if ((m_MiteredCorners != 0 && m_MiteredCorners != 1) || (m_ClippedChokes != 0 && m_ClippedChokes != 1))
        return false;
    if (m_LineJoin == 0 && !InRange(m_MiterLimit, 1.0, 100.0))
        return false;
    return m_Direction >= 0 && m_Direction <= 3 && (m_Edited == 0 || m_Edited == 1);
}

bool TPDF_TrapMark::Validate(bool mixedAllowed, std::vector<int32_t>* failed) const
{
    std::vector<int32_t> local;
    std::vector<int32_t>& codes = failed ? *failed : local;
    codes.clear();

    bool invalidEntry = false;
    bool counted = false;
    for (const TPDF_TintRecord& entry : m_Colors) {
        const int32_t kind = entry.m_Kind;
        if (kind < TPDF_TintKindAbsent || kind == -1 || kind > 3 || (kind == TPDF_TintKindMixed && !mixedAllowed)) {
            invalidEntry = true;
            break;
        }
        if (kind != TPDF_TintKindAbsent && (entry.m_Flags & 1))
            counted = true;
    }
    if (invalidEntry)
        codes.push_back(1);
    else if (!counted)
        codes.push_back(0);

    const auto choice = [mixedAllowed](int32_t value, int32_t high, int32_t mixed) {
        return (value >= -1 && value <= high) || (mixedAllowed && value == mixed);
    };
    const auto length = [mixedAllowed](double value) {
        return InRange(value, 0.0, 15.0) || (mixedAllowed && value == -2.0);
    };
    const auto flag = [mixedAllowed](int32_t value) {
        return value == 0 || value == 1 || (mixedAllowed && value == 2);
    };
    if (!choice(m_Kind, 2, 5))
        codes.push_back(2);
    if (!length(m_Width))
        codes.push_back(3);
    if (!length(m_Height))
        codes.push_back(4);
    if (!choice(m_TrapShaping, 1, 4))
        codes.push_back(5);
    if (!choice(m_LineJoin, 2, 5))
        codes.push_back(6);
    if (!flag(m_MiteredCorners))
        codes.push_back(7);
    if (!flag(m_ClippedChokes))
        codes.push_back(8);
    if (m_LineJoin == 0 && !(InRange(m_MiterLimit, 1.0, 100.0) || (mixedAllowed && m_MiterLimit == -2.0)))
        codes.push_back(9);
    if (!choice(m_Direction, 3, 6))
        codes.push_back(10);
    return codes.empty();
}

bool TPDF_TrapMark::operator==(const TPDF_TrapMark& other) const
{
    if (m_Colors.size() != other.m_Colors.size())
        return false;
    for (size_t i = 0; i < m_Colors.size(); ++i) {
        if (m_Colors[i].m_Kind != other.m_Colors[i].m_Kind || !Near(m_Colors[i].m_Tint, other.m_Colors[i].m_Tint))
            return false;
    }
    return m_Boundary == other.m_Boundary && m_Kind == other.m_Kind && Near(m_Width, other.m_Width) &&
           Near(m_Height, other.m_Height) && m_LineJoin == other.m_LineJoin &&
           Near(m_MiterLimit, other.m_MiterLimit) && m_MiteredCorners == other.m_MiteredCorners &&
           m_ClippedChokes == other.m_ClippedChokes && m_Direction == other.m_Direction &&
           m_Edited == other.m_Edited;
}
