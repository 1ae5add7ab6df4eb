#include "TPDF/selection/TPDF_ObjectKey.h"

#include <cstdio>
#include <ostream>

int32_t TPDF_ObjectKey::GetAngle(int32_t i) const
{
    const uint32_t nibble = (static_cast<uint32_t>(m_Tail) >> (4 * i)) & 15u;
    return nibble > 4 ? -1 : static_cast<int32_t>(nibble);
}

void TPDF_ObjectKey::SetAngle(int32_t i, int32_t code)
{
    const uint32_t shift = static_cast<uint32_t>(4 * i);
    const uint32_t tail = (static_cast<uint32_t>(m_Tail) & ~(15u << shift)) |
                          ((static_cast<uint32_t>(code) & 15u) << shift);
    m_Tail = static_cast<int32_t>(tail);
}

std::vector<int32_t> TPDF_ObjectKey::GetAngles() const
{
    std::vector<int32_t> angles;
    for (int32_t i = 0; i < kMaxAngles; ++i) {
        const int32_t angle = GetAngle(i);
        if (angle < 0)
            break;
        angles.push_back(angle);
    }
    return angles;
}

int32_t TPDF_ObjectKey::PackAngles(const std::vector<int32_t>& angles)
{
    TPDF_ObjectKey key;
    for (size_t i = 0; i < angles.size() && i < static_cast<size_t>(kMaxAngles); ++i)
        key.SetAngle(static_cast<int32_t>(i), angles[i]);
    return key.m_Tail;
}

std::ostream& TPDF_ObjectKey::Print(std::ostream& out) const
{
    char text[48];
    std::snprintf(text, sizeof text, "%04x::%04x:%04x:%04x:%04x:%08x", m_Words[0], m_Words[1], m_Words[2],
                  m_Words[3], m_Words[4], static_cast<unsigned>(static_cast<uint32_t>(m_Tail)));
    return out << text;
}

bool TPDF_ObjectKey::operator<(const TPDF_ObjectKey& other) const
{
    for (int i = 0; i < 5; ++i)
        if (m_Words[i] != other.m_Words[i])
            return m_Words[i] < other.m_Words[i];
    return m_Tail < other.m_Tail;
}

bool TPDF_ObjectKey::operator==(const TPDF_ObjectKey& other) const
{
    for (int i = 0; i < 5; ++i)
        if (m_Words[i] != other.m_Words[i])
            return false;
    return true;
}
