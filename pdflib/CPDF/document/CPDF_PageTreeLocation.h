#pragma once
// Where a page sits in the page tree: its parent node and its position in
// that node's "Kids".

#include <cstdint>

#include "GLOB/GLOB_Object.h"

struct CPDF_PageTreeLocation {
    GLOB_Object m_Parent;
    uint32_t m_Index = 0;
};
