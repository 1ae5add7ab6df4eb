#pragma once
// CPDF_PathListIterator: walks the paths of a list, which must stay unchanged
// and alive while it is walked.

#include <cstdint>

#include "CPDF/content/CPDF_PathList.h"

class CPDF_PathListIterator {
public:
    explicit CPDF_PathListIterator(const CPDF_PathList& list) : m_List(list) {}

    bool HasMore() const { return m_Position < m_List.GetCount(); }
    // The current path (sharing its body), then moves on.
    CPDF_Path Next() { return m_List.GetPathConst(m_Position++); }

private:
    const CPDF_PathList& m_List;
    uint32_t m_Position = 0;
};
