#include "TRPR/screening/TTSL_ObjectKey.h"

std::uint32_t TTSL_PackAssignment(const std::vector<std::int32_t>& assignment)
{
    std::uint32_t packed = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < assignment.size(); ++i)
    {
        const unsigned shift = 4 * static_cast<unsigned>(i % 8);
        packed = (packed & ~(0xFu << shift)) | ((static_cast<std::uint32_t>(assignment[i]) & 0xFu) << shift);
    }
    return packed;
}

TPDF_ObjectKey TTSL_ObjectKey::MakeKey(const TSIF_ObjectSpec& spec, uint16_t colorIndex) const
{
    return TPDF_ObjectKey(2, static_cast<uint16_t>(spec.GetKind() & 0xFFFF), colorIndex,
                          static_cast<uint16_t>(spec.GetScreenID() & 0xFFFF),
                          static_cast<uint16_t>(spec.GetCalibrationID() & 0xFFFF), TTSL_PackAssignment(spec.GetAngles()));
}
