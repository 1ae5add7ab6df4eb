#pragma once
// The counted body of a CPDF_Color: the component values.

#include <cstdint>
#include <vector>

class iCPDF_ColorCore {
public:
    std::vector<double> m_Components;
    int32_t m_RefCount = 1;
};
