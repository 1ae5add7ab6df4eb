#pragma once
// Helpers of the shading-outline tests: shadings made from dictionary text
// (and mesh data packed here), and paths taken apart into subpaths.

#include "CPDF/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"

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

// One subpath: its operators and points in order.
struct SSHD_Subpath {
    std::vector<std::int32_t> ops;
    std::vector<GRPH_Point> points;

    // Shoelace area of the points, curve controls included; positive for a
    // subpath that is counter-clockwise by REND_IsClockwise.
    double Area() const {
        double a = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const GRPH_Point& p = points[i];
            const GRPH_Point& q = points[(i + 1) % points.size()];
            a += p.x * q.y - q.x * p.y;
        }
        return a / 2;
    }
    int Count(std::int32_t op) const { return static_cast<int>(std::count(ops.begin(), ops.end(), op)); }
    bool Closed() const { return !ops.empty() && ops.back() == GRPH_PathOperator::ClosePath; }
};

inline std::vector<SSHD_Subpath> SSHD_Split(const GRPH_Path& path) {
    std::vector<SSHD_Subpath> out;
    int point = 0;
    for (int k = 0; k < path.GetOperatorCount(); ++k) {
        const std::int32_t op = path.GetOperator(k);
        if (op == GRPH_PathOperator::MoveTo || out.empty()) out.emplace_back();
        out.back().ops.push_back(op);
        for (int i = 0; i < GRPH_PointsPerOperator(op); ++i) out.back().points.push_back(path.GetPoint(point++));
    }
    return out;
}
