#pragma once
// iCPDF_ColorSpaceNesting: counts how deep colour spaces are asking the spaces
// they are built over (Pattern over its underlying space, Indexed over its
// base, Separation and DeviceN over their alternates). A space that leads back
// to itself through references would otherwise recurse without end; past a
// fixed depth the question ends in 1128003. One thread, one plain count.

#include <cstdint>

class iCPDF_ColorSpaceNesting {
public:
    static constexpr int32_t kMaxDepth = 32;

    // Raises 1128003 when kMaxDepth spaces are already being asked.
    iCPDF_ColorSpaceNesting();
    ~iCPDF_ColorSpaceNesting();
    iCPDF_ColorSpaceNesting(const iCPDF_ColorSpaceNesting&) = delete;
    iCPDF_ColorSpaceNesting& operator=(const iCPDF_ColorSpaceNesting&) = delete;
};
