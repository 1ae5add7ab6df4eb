#include "TPDF/TPDF_BoundaryID.h"

#include <algorithm>
#include <cstring>
#include <memory>

bool TPDF_IDListsEqual(const int32_t* a, uint32_t countA, const int32_t* b, uint32_t countB)
{
    if (countA != countB)
        return false;
    for (uint32_t i = 0; i < countA; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

int TPDF_CompareIDLists(const int32_t* a, uint32_t countA, const int32_t* b, uint32_t countB)
{
    if (countA > 0 && countB > 0) {
        uint32_t i = countA;
        uint32_t j = countB;
        while (i > 0 && j > 0) {
            --i;
            --j;
            if (a[i] != b[j])
                return a[i] > b[j] ? 1 : -1;
        }
    }
    if (countA == countB)
        return 0;
    return countA > countB ? 1 : -1;
}

TPDF_BoundaryID::TPDF_BoundaryID(const int32_t* side1, uint32_t count1, const int32_t* side2, uint32_t count2)
{
    Set(side1, count1, side2, count2);
}

TPDF_BoundaryID::TPDF_BoundaryID(const std::vector<int32_t>& side1, const std::vector<int32_t>& side2)
{
    Set(side1, side2);
}

TPDF_BoundaryID::TPDF_BoundaryID(const TPDF_BoundaryID& other)
    : m_PrimaryCount(other.m_PrimaryCount), m_SecondaryCount(other.m_SecondaryCount),
      m_Side1IsPrimary(other.m_Side1IsPrimary)
{
    const uint32_t total = m_PrimaryCount + m_SecondaryCount;
    if (total == 0)
        return;
    int32_t* block = total <= 2 ? m_Inline : new int32_t[total];
    std::memcpy(block, other.Block(), total * sizeof(int32_t));
    // The lists keep their places inside the block.
    const int32_t* source = other.Block();
    m_Primary = other.m_Primary ? block + (other.m_Primary - source) : nullptr;
    m_Secondary = other.m_Secondary ? block + (other.m_Secondary - source) : nullptr;
}

TPDF_BoundaryID& TPDF_BoundaryID::operator=(const TPDF_BoundaryID& other)
{
    if (this != &other) {
        TPDF_BoundaryID copy(other);
        Clear();
        TakeOver(copy);
    }
    return *this;
}

TPDF_BoundaryID::~TPDF_BoundaryID()
{
    Clear();
}

int32_t* TPDF_BoundaryID::Block() const
{
    // Side 1 comes first in the block.
    if (m_PrimaryCount == 0)
        return nullptr;
    if (m_SecondaryCount == 0)
        return m_Primary;
    return m_Side1IsPrimary ? m_Primary : m_Secondary;
}

void TPDF_BoundaryID::TakeOver(TPDF_BoundaryID& other) noexcept
{
    // this is empty; other's block moves here (inline IDs are copied).
    m_PrimaryCount = other.m_PrimaryCount;
    m_SecondaryCount = other.m_SecondaryCount;
    m_Side1IsPrimary = other.m_Side1IsPrimary;
    if (other.HasHeapBlock()) {
        m_Primary = other.m_Primary;
        m_Secondary = other.m_Secondary;
    } else {
        std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        m_Primary = other.m_Primary ? m_Inline + (other.m_Primary - other.m_Inline) : nullptr;
        m_Secondary = other.m_Secondary ? m_Inline + (other.m_Secondary - other.m_Inline) : nullptr;
    }
    other.m_Primary = nullptr;
    other.m_Secondary = nullptr;
    other.m_PrimaryCount = 0;
    other.m_SecondaryCount = 0;
}

void TPDF_BoundaryID::Clear()
{
    if (HasHeapBlock())
        delete[] Block();
    m_Primary = nullptr;
    m_Secondary = nullptr;
    m_PrimaryCount = 0;
    m_SecondaryCount = 0;
}

void TPDF_BoundaryID::Set(const int32_t* side1, uint32_t count1, const int32_t* side2, uint32_t count2)
{
    if (!side1)
        count1 = 0;
    if (!side2)
        count2 = 0;
    const uint32_t total = count1 + count2;
    // Read the inputs completely before the old content goes: they may
    // point into it (including the inline room).
    int32_t staged[2] = {0, 0};
    std::unique_ptr<int32_t[]> heap;
    int32_t* block = staged;
    if (total > 2) {
        heap.reset(new int32_t[total]);
        block = heap.get();
    }
    if (count1)
        std::memcpy(block, side1, count1 * sizeof(int32_t));
    if (count2)
        std::memcpy(block + count1, side2, count2 * sizeof(int32_t));
    std::sort(block, block + count1);
    std::sort(block + count1, block + total);

    const bool keepFlag = m_Side1IsPrimary;
    Clear();
    if (total <= 2) {
        std::memcpy(m_Inline, staged, sizeof(m_Inline));
        block = m_Inline;
    } else {
        block = heap.release();
    }
    int32_t* first = count1 ? block : nullptr;
    int32_t* second = count2 ? block + count1 : nullptr;
    if (count1 && count2) {
        if (TPDF_CompareIDLists(first, count1, second, count2) == -1) {
            m_Primary = second;
            m_PrimaryCount = count2;
            m_Secondary = first;
            m_SecondaryCount = count1;
            m_Side1IsPrimary = false;
        } else {
            m_Primary = first;
            m_PrimaryCount = count1;
            m_Secondary = second;
            m_SecondaryCount = count2;
            m_Side1IsPrimary = true;
        }
    } else if (count1) {
        m_Primary = first;
        m_PrimaryCount = count1;
        m_Side1IsPrimary = true;
    } else if (count2) {
        m_Primary = second;
        m_PrimaryCount = count2;
        m_Side1IsPrimary = false;
    } else {
        m_Side1IsPrimary = keepFlag;
    }
}

void TPDF_BoundaryID::Set(const std::vector<int32_t>& side1, const std::vector<int32_t>& side2)
{
    const std::vector<int32_t> a(side1);
    const std::vector<int32_t> b(side2);
    Set(a.data(), static_cast<uint32_t>(a.size()), b.data(), static_cast<uint32_t>(b.size()));
}

bool TPDF_BoundaryID::GetSides(int32_t* side1, int32_t* side2) const
{
    const int32_t* s1 = m_Side1IsPrimary ? m_Primary : m_Secondary;
    const int32_t* s2 = m_Side1IsPrimary ? m_Secondary : m_Primary;
    if (GetSide1Count())
        std::memcpy(side1, s1, GetSide1Count() * sizeof(int32_t));
    if (GetSide2Count())
        std::memcpy(side2, s2, GetSide2Count() * sizeof(int32_t));
    return m_Side1IsPrimary;
}

void TPDF_BoundaryID::GetSides(std::vector<int32_t>* side1, std::vector<int32_t>* side2) const
{
    const int32_t* s1 = m_Side1IsPrimary ? m_Primary : m_Secondary;
    const int32_t* s2 = m_Side1IsPrimary ? m_Secondary : m_Primary;
    if (side1)
        side1->assign(s1, s1 + GetSide1Count());
    if (side2)
        side2->assign(s2, s2 + GetSide2Count());
}

bool TPDF_BoundaryID::ContainsObjectID(int32_t id) const
{
    for (uint32_t i = 0; i < m_PrimaryCount; ++i)
        if (m_Primary[i] == id)
            return true;
    for (uint32_t i = 0; i < m_SecondaryCount; ++i)
        if (m_Secondary[i] == id)
            return true;
    return false;
}

bool TPDF_BoundaryID::ContainsAnyObjectID(const std::vector<int32_t>& ids) const
{
    return std::any_of(ids.begin(), ids.end(), [this](int32_t id) { return ContainsObjectID(id); });
}

bool TPDF_BoundaryID::operator==(const TPDF_BoundaryID& other) const
{
    return TPDF_IDListsEqual(m_Primary, m_PrimaryCount, other.m_Primary, other.m_PrimaryCount) &&
           TPDF_IDListsEqual(m_Secondary, m_SecondaryCount, other.m_Secondary, other.m_SecondaryCount);
}

int TPDF_BoundaryID::Compare(const TPDF_BoundaryID& other) const
{
    const int primary = TPDF_CompareIDLists(m_Primary, m_PrimaryCount, other.m_Primary, other.m_PrimaryCount);
    if (primary != 0)
        return primary;
    return TPDF_CompareIDLists(m_Secondary, m_SecondaryCount, other.m_Secondary, other.m_SecondaryCount);
}
