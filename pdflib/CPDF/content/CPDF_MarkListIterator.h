#pragma once
// CPDF_MarkListIterator: walks the marks of a list, outermost first. The
// list must stay unchanged and alive while it is walked.

#include <cstdint>

#include "CPDF/content/CPDF_MarkList.h"

class CPDF_MarkListIterator {
public:
    explicit CPDF_MarkListIterator(const CPDF_MarkList& list) : m_List(list) {}

    bool HasMore() const { return m_Position < m_List.GetCount(); }
    // The current mark (sharing its body), then moves on.
    CPDF_Mark Next() { return m_List.GetMarkConst(m_Position++); }

private:
    const CPDF_MarkList& m_List;
    uint32_t m_Position = 0;
};
