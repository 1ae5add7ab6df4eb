#include "MATH/MATH_Utils.h"

#include "GRPH/GRPH_Matrix.h"

#include <cmath>

std::pair<double, double> MATH_TransformSizes(const GRPH_Matrix& m, double w, double h) {
    double px = w, py = 0.0, qx = 0.0, qy = h;
    m.TransformVector(px, py);
    m.TransformVector(qx, qy);
    double lp = std::hypot(px, py), lq = std::hypot(qx, qy);
    if (px * qx + py * qy < 1e-6) return {lp, lq};
    // |sin| of the angle between the axes, from the cross product, so that the
    // result does not depend on the direction into which either axis is mapped.
    double s = std::fabs(px * qy - py * qx) / (lp * lq);
    return {s * lp, s * lq};
}

double MATH_TransformMinSize(const GRPH_Matrix& m, double size) {
    auto r = MATH_TransformSizes(m, size, size);
    return r.first < r.second ? r.first : r.second;
}

std::uint16_t MATH_Crc16(std::uint16_t crc, const void* bytes, std::size_t length) {
    // Nibble table of the reflected polynomial 0xA001.
    static constexpr std::uint16_t kTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
                                                 0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4400};
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    unsigned v = crc;
    for (std::size_t i = 0; i < length; ++i) {
        v ^= p[i];
        v = (v >> 4) ^ kTable[v & 0xF];
        v = (v >> 4) ^ kTable[v & 0xF];
    }
    return static_cast<std::uint16_t>(v);
}
