#pragma once
// Helpers of the shading-outline tests: shadings made from dictionary text
// (and mesh data packed here); paths are taken apart by VX_SplitSubpaths.

#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "testsupport/VX_Subpaths.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Mesh data, most significant bit first.
class SSHD_BitWriter {
public:
    void Put(std::uint32_t value, int bits) {
        for (int k = bits - 1; k >= 0; --k) {
            if (m_Bit == 0) m_Bytes.push_back('\0');
            if ((value >> k) & 1) m_Bytes.back() = static_cast<char>(m_Bytes.back() | (0x80 >> m_Bit));
            m_Bit = (m_Bit + 1) % 8;
        }
    }
    void Align() { m_Bit = 0; }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
    int m_Bit = 0;
};

struct SSHD_TestDoc {
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    CPDF_Shading Dict(const std::string& text) const { return CPDF_Shading(doc.ParseObject(text.c_str(), 0)); }
    CPDF_Shading Stream(const std::string& dict, const std::string& data) const {
        return CPDF_Shading(doc.NewStream(GLOB_StreamData(data), doc.ParseObject(dict.c_str(), 0)));
    }
};
