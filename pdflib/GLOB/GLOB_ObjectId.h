#pragma once
// Identity of an indirect PDF object.

#include <cstdint>

struct GLOB_ObjectId {
    int32_t m_Number = -1;      // object number; -1 for a direct object
    int32_t m_Generation = -1;  // generation; -1 for a direct object

    GLOB_ObjectId() = default;
    GLOB_ObjectId(int32_t number, int32_t generation) : m_Number(number), m_Generation(generation) {}

    bool IsDirect() const { return m_Number == -1 && m_Generation == -1; }

    friend bool operator==(const GLOB_ObjectId& a, const GLOB_ObjectId& b)
    {
        return a.m_Number == b.m_Number && a.m_Generation == b.m_Generation;
    }
    // Ordered by object number, then generation.
    friend bool operator<(const GLOB_ObjectId& a, const GLOB_ObjectId& b)
    {
        return a.m_Number != b.m_Number ? a.m_Number < b.m_Number : a.m_Generation < b.m_Generation;
    }
};
