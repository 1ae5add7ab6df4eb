#pragma once
// The counted body of a CPDF_Mark.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

class iCPDF_MarkCore {
public:
    std::string m_Tag;
    GLOB_Object m_Properties;
    bool m_PropertiesInline = true;
    int32_t m_RefCount = 1;
};
