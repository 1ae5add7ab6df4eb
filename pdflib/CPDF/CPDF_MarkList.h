#pragma once
// CPDF_MarkList: the marked-content sequences open at a point of page
// content, outermost first. Copies share the list until one of them changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "CPDF/CPDF_Mark.h"

class CPDF_MarkList {
public:
    explicit CPDF_MarkList(uint32_t capacity = 0);

    uint32_t GetCount() const;
    const CPDF_Mark& GetMarkConst(uint32_t index) const;
    CPDF_Mark& GetMark(uint32_t index);
    // Opens a sequence inside the others (BMC, BDC).
    void AddMark(const CPDF_Mark& mark);
    // Closes the innermost sequence (EMC).
    void PopMark();
    void Clear();

private:
    void Detach();

    std::shared_ptr<std::vector<CPDF_Mark>> m_Marks;
};
