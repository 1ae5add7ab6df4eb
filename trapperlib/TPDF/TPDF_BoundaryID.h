#pragma once
// TPDF_BoundaryID: names a boundary between page objects by the object IDs
// on its two sides (side 1 and side 2, each a list that may be empty).
//
// Two IDs are equal when they name the same two sets of objects, whichever
// side was given first; the order in which the sides were given is still
// remembered (the order flag), because trap properties such as the
// direction are read relative to it.
//
// Storage is canonical: each list sorted ascending (duplicates kept); the
// primary list is the one that does not compare smaller than the other
// (TPDF_CompareIDLists), and a lone non-empty side is always primary. Both
// lists share one block: inline room for up to two IDs, else one heap block
// with side 1 first. A failed allocation leaves the previous content intact.

#include <cstdint>
#include <vector>

// True when the counts are equal and the values agree position by position.
bool TPDF_IDListsEqual(const int32_t* a, uint32_t countA, const int32_t* b, uint32_t countB);
// Compares two ascending lists from their last elements backwards: -1, 0 or +1;
// when all compared elements agree, the longer list is the greater.
int TPDF_CompareIDLists(const int32_t* a, uint32_t countA, const int32_t* b, uint32_t countB);

class TPDF_BoundaryID {
public:
    TPDF_BoundaryID() = default;
    TPDF_BoundaryID(const int32_t* side1, uint32_t count1, const int32_t* side2, uint32_t count2);
    TPDF_BoundaryID(const std::vector<int32_t>& side1, const std::vector<int32_t>& side2);
    TPDF_BoundaryID(const TPDF_BoundaryID& other);
    TPDF_BoundaryID& operator=(const TPDF_BoundaryID& other);
    ~TPDF_BoundaryID();

    // Replaces the content; the inputs may point into the current content.
    void Set(const int32_t* side1, uint32_t count1, const int32_t* side2, uint32_t count2);
    void Set(const std::vector<int32_t>& side1, const std::vector<int32_t>& side2);
    // Empties both lists; the order flag stays.
    void Clear();

    bool IsEmpty() const { return m_PrimaryCount == 0 && m_SecondaryCount == 0; }
    uint32_t GetSide1Count() const { return m_Side1IsPrimary ? m_PrimaryCount : m_SecondaryCount; }
    uint32_t GetSide2Count() const { return m_Side1IsPrimary ? m_SecondaryCount : m_PrimaryCount; }
    // Copies side 1 and side 2 (ascending) into buffers sized by the counts;
    // returns the order flag (true when side 1 is the primary list).
    bool GetSides(int32_t* side1, int32_t* side2) const;
    // Replaces the content of each non-null vector with its side.
    void GetSides(std::vector<int32_t>* side1, std::vector<int32_t>* side2) const;

    bool ContainsObjectID(int32_t id) const;
    bool ContainsAnyObjectID(const std::vector<int32_t>& ids) const;

    // Equality and order ignore the order flag.
    bool operator==(const TPDF_BoundaryID& other) const;
    bool operator!=(const TPDF_BoundaryID& other) const { return !(*this == other); }
    bool operator<(const TPDF_BoundaryID& other) const { return Compare(other) < 0; }
    bool operator>(const TPDF_BoundaryID& other) const { return Compare(other) > 0; }
    bool operator<=(const TPDF_BoundaryID& other) const { return !(*this > other); }
    bool operator>=(const TPDF_BoundaryID& other) const { return !(*this < other); }

private:
    int Compare(const TPDF_BoundaryID& other) const;
    bool HasHeapBlock() const { return m_PrimaryCount + m_SecondaryCount > 2; }
    int32_t* Block() const;
    void TakeOver(TPDF_BoundaryID& other) noexcept;

    int32_t* m_Primary = nullptr;
    int32_t* m_Secondary = nullptr;
    uint32_t m_PrimaryCount = 0;
    uint32_t m_SecondaryCount = 0;
    bool m_Side1IsPrimary = true;
    int32_t m_Inline[2] = {0, 0};
};
